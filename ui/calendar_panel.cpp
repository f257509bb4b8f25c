#include "ui/calendar_panel.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "chart/birth_clock.h"
#include "chart/field_value.h"
#include "civil/solar_term.h"
#include "core/angle.h"
#include "core/single.h"
#include "ui/look.h"
#include "ui/window_places.h"

namespace xh {

namespace {

QLabel* Big(QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setFont(MingFont(18));
  l->setAlignment(Qt::AlignCenter);
  return l;
}

// "+8", "+5:30", "+8:09:50" for a zone in decimal hours.
QString ZoneText(double hours) {
  const long seconds = std::lround(std::fabs(hours) * 3600);
  QString t = QString(hours < 0 ? QChar('-') : QChar('+')) + QString::number(seconds / 3600);
  if (seconds % 3600 != 0) t += QStringLiteral(":%1").arg(seconds / 60 % 60, 2, 10, QChar('0'));
  if (seconds % 60 != 0) t += QStringLiteral(":%1").arg(seconds % 60, 2, 10, QChar('0'));
  return t;
}

// A zone typed as hours.minutes, in decimal hours; nothing for a text that
// is not one, minutes of 60 or more (8.75) or a zone beyond -12..14.
std::optional<double> TypedZone(const QString& text) {
  const std::optional<double> v = ParseNumber(text.toStdString());
  if (!v || !MinutesBelowSixty(Sng(*v))) return std::nullopt;
  const double hours = DmToDeg(Sng(*v));
  if (!(hours >= -12 && hours <= 14)) return std::nullopt;
  return hours;
}

}  // namespace

TermsWindow::TermsWindow() : QWidget(OwningMainWindow(), Qt::Window) {
  setObjectName(QStringLiteral("TermsWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("二十四節氣"));
  setFont(MingFont(12));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* yearLabel = new QLabel(tr("西元年:"), this);
  yearBox = new QSpinBox(this);
  yearBox->setObjectName(QStringLiteral("termsYear"));
  // Any year can be typed (a year the box refused would leave the list of
  // another year under it); one without terms is said in the caption.
  yearBox->setRange(-9999, 9999);
  auto* zoneLabel = new QLabel(tr("時區:"), this);
  zoneBox = new QLineEdit(this);
  zoneBox->setObjectName(QStringLiteral("termsZone"));
  zoneBox->setToolTip(tr("時區, 時.分 (台灣 8.0, 印度 5.30)"));
  // As wide as the longest offset a clock gives (-10.454679 for true solar
  // time in Hawaii), with the field's frame and margins.
  zoneBox->setFixedWidth(zoneBox->fontMetrics().horizontalAdvance(QStringLiteral("-10.454679")) +
                         zoneBox->fontMetrics().averageCharWidth() * 2);
  yearLabel->setBuddy(yearBox);
  zoneLabel->setBuddy(zoneBox);
  top->addWidget(yearLabel);
  top->addWidget(yearBox);
  top->addWidget(zoneLabel);
  top->addWidget(zoneBox);
  top->addStretch(1);
  layout->addLayout(top);
  caption = new QLabel(this);
  caption->setObjectName(QStringLiteral("termsCaption"));
  caption->setFont(MingFont(10));
  caption->setWordWrap(true);
  layout->addWidget(caption);
  list = new QListWidget(this);
  list->setObjectName(QStringLiteral("termsList"));
  list->setAccessibleName(tr("二十四節氣"));
  list->setFont(MingFont(12));
  list->setTextElideMode(Qt::ElideNone);
  layout->addWidget(list, 1);
  // The text as typed, also while it is not yet a number ("", "-").
  connect(yearBox, &QSpinBox::textChanged, this, [this] { Relist(); });
  connect(zoneBox, &QLineEdit::textEdited, this, [this](const QString& text) {
    zoneHours_ = TypedZone(text);
    Relist();
  });
}

void TermsWindow::ShowYear(int year, double zoneHours) {
  zoneHours_ = zoneHours;
  zoneBox->setText(QString::fromStdString(ClockZoneText(zoneHours)));
  zoneBox->setCursorPosition(0);
  {
    // Also over a text being typed that is not yet a number.
    const QSignalBlocker block(yearBox);
    yearBox->setValue(year);
  }
  Relist();
}

void TermsWindow::Relist() {
  list->clear();
  if (!zoneHours_) {
    caption->setText(tr("時區請打 -12 到 14 之間的 時.分, 分為 00 到 59 (台灣 8.0, 印度 5.30)"));
    return;
  }
  bool whole = false;
  const int year = yearBox->cleanText().toInt(&whole);
  std::vector<TermMoment> terms;
  if (!whole || SolarTermsOfYear(year, terms) != SolarTermStatus::kOk) {
    caption->setText(
        tr("節氣只列西元 %1 到 %2 年, 請打其間的西元年").arg(kTermFirstYear).arg(kTermLastYear));
    return;
  }
  caption->setText(
      tr("%1 年, 時區 %2 的交節時刻 (到分, 已作 ΔT 修正)").arg(year).arg(ZoneText(*zoneHours_)));
  // The title names the year and the zone listed.
  setWindowTitle(tr("二十四節氣 — %1 年 時區 %2").arg(year).arg(ZoneText(*zoneHours_)));
  for (const TermMoment& t : terms) list->addItem(QString::fromStdString(TermLine(t, *zoneHours_)));
  // Every line whole, without a scroll bar.
  const int rows = list->sizeHintForRow(0) * list->count() + 2 * list->frameWidth();
  list->setMinimumSize(list->sizeHintForColumn(0) + 2 * list->frameWidth() + 8, rows);
}

namespace {
const char* const kPillarHeads[4] = {
    QT_TRANSLATE_NOOP("xh::PillarsPanel", "年柱"), QT_TRANSLATE_NOOP("xh::PillarsPanel", "月柱"),
    QT_TRANSLATE_NOOP("xh::PillarsPanel", "日柱"), QT_TRANSLATE_NOOP("xh::PillarsPanel", "時柱")};
}  // namespace

PillarsPanel::PillarsPanel(QWidget* parent) : QDockWidget(tr("四柱"), parent) {
  setObjectName(QStringLiteral("pillarsPanel"));
  setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
              QDockWidget::DockWidgetClosable);
  setFont(MingFont(10));
  auto* body = new QWidget(this);
  auto* grid = new QGridLayout(body);
  for (int i = 0; i < 4; ++i) {
    auto* head = heads[i] = new QLabel(tr(kPillarHeads[i]), body);
    head->setAlignment(Qt::AlignCenter);
    grid->addWidget(head, 0, i);
    stems[i] = Big(body);
    stems[i]->setObjectName(QStringLiteral("stem%1").arg(i));
    branches[i] = Big(body);
    branches[i]->setObjectName(QStringLiteral("branch%1").arg(i));
    grid->addWidget(stems[i], 1, i);
    grid->addWidget(branches[i], 2, i);
  }
  ziRule = new QComboBox(body);
  ziRule->setObjectName(QStringLiteral("ziRule"));
  ziRule->setAccessibleName(tr("換日的時刻"));
  ziRule->setSizeAdjustPolicy(QComboBox::AdjustToContents);  // wide as its longest item in any language
  ziRule->addItem(tr("子初換日 (23時起為次日)"));
  ziRule->addItem(tr("子正換日 (午夜換日)"));
  grid->addWidget(ziRule, 3, 0, 1, 4);
  note = new QLabel(body);
  note->setObjectName(QStringLiteral("pillarsNote"));
  note->setWordWrap(true);
  grid->addWidget(note, 4, 0, 1, 4);
  termsButton = new QPushButton(tr("本年二十四節氣"), body);
  termsButton->setObjectName(QStringLiteral("termsButton"));
  grid->addWidget(termsButton, 5, 0, 1, 4);
  grid->setRowStretch(6, 1);
  setWidget(body);
  // The setting is remembered between runs, beside the chart options.
  QSettings settings(QStringLiteral("XingHeng"), QStringLiteral("xingheng"));
  if (settings.value(QStringLiteral("calendar/zi")).toString() == QStringLiteral("midnight"))
    ziRule->setCurrentIndex(1);
  connect(ziRule, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
    QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng"))
        .setValue(QStringLiteral("calendar/zi"),
                  Rule() == ZiRule::kMidnight ? QStringLiteral("midnight") : QStringLiteral("23"));
    Refresh();
  });
  connect(termsButton, &QPushButton::clicked, this, [this] { ShowTerms(); });
}

void PillarsPanel::changeEvent(QEvent* event) {
  QDockWidget::changeEvent(event);
  if (event->type() != QEvent::LanguageChange) return;
  // The title names the menu entry too; the main window names that one.
  const QString entry = toggleViewAction()->text();
  setWindowTitle(tr("四柱"));
  toggleViewAction()->setText(entry);
  for (int i = 0; i < 4; ++i) heads[i]->setText(tr(kPillarHeads[i]));
  ziRule->setAccessibleName(tr("換日的時刻"));
  ziRule->setItemText(0, tr("子初換日 (23時起為次日)"));
  ziRule->setItemText(1, tr("子正換日 (午夜換日)"));
  termsButton->setText(tr("本年二十四節氣"));
  Refresh();
}

ZiRule PillarsPanel::Rule() const {
  return ziRule->currentIndex() == 1 ? ZiRule::kMidnight : ZiRule::kAt23;
}

void PillarsPanel::ShowBirth(const ChartState& s) {
  // An open terms window follows a birth of another year or zone; within
  // the same year (a step of a minute or a day) it keeps the year shown.
  const bool otherYear = FieldPlainText(s.BirthYear) != FieldPlainText(birth_.BirthYear) ||
                         s.BirthZone != birth_.BirthZone;
  birth_ = s;
  Refresh();
  if (otherYear && !terms_.isNull() && terms_->isVisible()) ShowBirthYear();
}

void PillarsPanel::ShowBirthYear() {
  // The birth's own year, also one without terms (the window says so).
  const float year = ValSingle(birth_.BirthYear);
  const int y = std::isfinite(year) && std::fabs(year) <= 9999 ? static_cast<int>(year) : kTermFirstYear;
  terms_->ShowYear(y, DmToDeg(birth_.BirthZone));
}

void PillarsPanel::Refresh() {
  FourPillars p;
  const PillarStatus st = BirthPillars(birth_, Rule(), p);
  if (st != PillarStatus::kOk) {
    for (int i = 0; i < 4; ++i) {
      stems[i]->clear();
      branches[i]->clear();
    }
    note->setText(QString::fromStdString(PillarStatusText(st)));
    text_.clear();
  } else {
    const Ganzhi g[4] = {p.year, p.month, p.day, p.hour};
    for (int i = 0; i < 4; ++i) {
      const QString pair = QString::fromStdString(GanzhiText(g[i]));
      stems[i]->setText(pair.left(1));
      branches[i]->setText(pair.mid(1));
    }
    note->setText(tr("讀入時區 %1").arg(ZoneText(DmToDeg(birth_.BirthZone))));
    text_ = QString::fromStdString(xh::PillarsText(p));
    // Without a birth time (時辰不詳) there is no hour pillar.
    if (birth_.BirthTimeUnknown != TimeUnknown::Known) {
      stems[3]->setText(QStringLiteral("？"));
      branches[3]->setText(QStringLiteral("？"));
      text_ = QString::fromStdString(GanzhiText(p.year) + " " + GanzhiText(p.month) + " " +
                                     GanzhiText(p.day)) +
              QLatin1Char(' ') + tr("時柱不詳");
    }
  }
  emit PillarsChanged(text_);
}

TermsWindow* PillarsPanel::ShowTerms() {
  if (terms_.isNull()) terms_ = new TermsWindow();
  ShowBirthYear();
  terms_->adjustSize();
  terms_->show();
  terms_->raise();
  terms_->activateWindow();
  return terms_;
}

}  // namespace xh
