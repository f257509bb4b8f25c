#include "ui/birth_dialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/numtext.h"
#include "predict/unknown_time.h"

#include "ui/main_window.h"
#include "ui/clock_entry.h"
#include "ui/lunar_entry.h"
#include "ui/look.h"
#include "ui/messages.h"
#include "ui/place_entry.h"

namespace xh {

namespace {

std::string Typed(const QLineEdit* e) { return e->text().toStdString(); }
std::string Typed(const QComboBox* c) { return c->currentText().toStdString(); }

void SetTyped(QLineEdit* e, const std::string& s) { e->setText(QString::fromStdString(s)); }
void SetTyped(QComboBox* c, const std::string& s) { c->setEditText(QString::fromStdString(s)); }

QComboBox* FreeText(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  return c;
}

QLabel* Caption(QWidget* parent, const QString& text, double left, double top, double width,
                double height) {
  auto* l = new QLabel(text, parent);
  PlaceTwips(l, left, top, width, height);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return l;
}

}  // namespace

Form4::Form4(Form1& main) : QWidget(&main, Qt::Window), main_(main) {
  setObjectName(QStringLiteral("Form4"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("請 輸 入 命 盤 資 料"));
  setFont(MingFont(12));
  // Taller by the line that warns of a local time the clocks skipped or
  // repeated, and by the line of the clock the time is read in.
  // Taller also by the row of 時辰不詳.
  setFixedSize(
      TwipsToPixels(this, 6660),
      TwipsToPixels(this, 5556 + kZoneWarningTwips + kClockLineTwips + kTimeUnknownRowTwips, true));

  // Labels sit left of their fields, from the left margin to the field;
  // each field is its label's buddy, which a screen reader says for it.
  constexpr double kLabelLeft = 120, kLabelWidth = 2000;
  pname = new QLineEdit(this);
  pname->setObjectName(QStringLiteral("pname"));
  PlaceTwips(pname, 2160, 120, 1332, 360);
  Caption(this, tr("姓   名  :"), kLabelLeft, 120, kLabelWidth, 360)->setBuddy(pname);
  bplace = new QLineEdit(this);
  bplace->setObjectName(QStringLiteral("bplace"));
  PlaceTwips(bplace, 2160, 600, 1332, 372);
  Caption(this, tr("出生地   : "), kLabelLeft, 600, kLabelWidth, 372)->setBuddy(bplace);
  year = FreeText(this, "year");
  PlaceTwips(year, 2160, 1080, 1212, 336);
  Caption(this, tr("出生年(2001):"), kLabelLeft, 1080, kLabelWidth, 336)->setBuddy(year);
  month = FreeText(this, "month");
  PlaceTwips(month, 2160, 1560, 972, 360);
  Caption(this, tr("出生月份 :"), kLabelLeft, 1560, kLabelWidth, 360)->setBuddy(month);
  date = FreeText(this, "date");
  PlaceTwips(date, 2160, 2040, 972, 360);
  Caption(this, tr("出生日期 :"), kLabelLeft, 2040, kLabelWidth, 360)->setBuddy(date);
  hour = FreeText(this, "hour");
  PlaceTwips(hour, 2160, 2520, 972, 336);
  Caption(this, tr("時間(24小時單位)"), kLabelLeft, 2520, kLabelWidth, 336)->setBuddy(hour);
  QLabel* colon = Caption(this, ":", 3180, 2520, 260, 336);
  QFont bold = MingFont(14.4);
  bold.setBold(true);
  colon->setFont(bold);
  colon->setAlignment(Qt::AlignCenter);
  minute = FreeText(this, "minute");
  PlaceTwips(minute, 3480, 2520, 600, 336);
  Caption(this, tr("分"), 4110, 2520, 480, 336)->setBuddy(minute);
  second = FreeText(this, "second");
  second->setToolTip(tr("秒 (可不填, 即 0 秒)"));
  PlaceTwips(second, 4620, 2520, 600, 336);
  Caption(this, tr("秒"), 5250, 2520, 480, 336)->setBuddy(second);
  timeUnknown = new QCheckBox(tr("時辰不詳"), this);
  timeUnknown->setObjectName(QStringLiteral("timeUnknown"));
  timeUnknown->setToolTip(tr("出生時間不詳: 以正午或日出之時計算, 不畫宮位、上升與中天"));
  PlaceTwips(timeUnknown, 2160, 2940, 1900, 336);
  timeUnknownAt = new QComboBox(this);
  timeUnknownAt->setObjectName(QStringLiteral("timeUnknownAt"));
  timeUnknownAt->setAccessibleName(tr("時辰不詳時所用的時刻"));
  timeUnknownAt->addItem(tr("正午"));
  timeUnknownAt->addItem(tr("日出"));
  PlaceTwips(timeUnknownAt, 4140, 2940, 1100, 336);
  timeUnknownAt->resize(std::max(timeUnknownAt->width(), timeUnknownAt->sizeHint().width()),
                        timeUnknownAt->height());
  timeUnknownAt->setEnabled(false);
  connect(timeUnknown, &QCheckBox::toggled, this, &Form4::TimeUnknownSwitched);
  tzone = FreeText(this, "tzone");
  PlaceTwips(tzone, 2160, 3240, 972, 336);
  Caption(this, tr("  時區  :"), kLabelLeft, 3240, kLabelWidth, 336)->setBuddy(tzone);
  Longi = FreeText(this, "Longi");
  PlaceTwips(Longi, 2160, 3960, 1572, 336);
  Caption(this, tr("  經度  :"), kLabelLeft, 3960, kLabelWidth, 336)->setBuddy(Longi);
  Lati = FreeText(this, "Lati");
  PlaceTwips(Lati, 2160, 4560, 1572, 336);
  Caption(this, tr("  緯度  :"), kLabelLeft, 4560, kLabelWidth, 336)->setBuddy(Lati);

  cmd_chk = new QPushButton(tr("確  認"), this);
  cmd_chk->setObjectName(QStringLiteral("cmd_chk"));
  PlaceTwips(cmd_chk, 4560, 3600, 1092, 612);
  cmd_cnl = new QPushButton(tr("取 消"), this);
  cmd_cnl->setObjectName(QStringLiteral("cmd_cnl"));
  PlaceTwips(cmd_cnl, 4560, 4560, 1092, 615);
  connect(cmd_chk, &QPushButton::clicked, this, &Form4::Confirm);
  connect(cmd_cnl, &QPushButton::clicked, this, &QWidget::close);

  // Places from the atlas with their zone rule; the lunar-calendar date.
  new PlaceEntry(*this);
  new LunarEntry(*this);
  // The clock of the typed time (zone, local mean or true solar time).
  new ClockEntry(*this);

  // The rows from the zone down sit below the row of 時辰不詳.
  const int rowTop = TwipsToPixels(this, 3200, true),
            shift = TwipsToPixels(this, kTimeUnknownRowTwips, true);
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w->y() >= rowTop) w->move(w->x(), w->y() + shift);
  FitToCaptions();
}

// The column of captions as wide as its longest caption in the font at hand,
// the fields right of it; the time row's boxes wide enough for two digits.
// The dialog grows by what that takes, so no caption or field is cut.
void Form4::FitToCaptions() {
  const int gap = TwipsToPixels(this, 40);
  const int fieldLeft = pname->x();
  int widest = 0;
  QList<QLabel*> captions;
  for (QLabel* l : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
    if (l->buddy() != nullptr && l->x() < fieldLeft) {
      captions << l;
      widest = std::max(widest, l->sizeHint().width());
    }
  const int grow = std::max(0,
                            captions.isEmpty() ? 0 : captions.front()->x() + widest + gap - fieldLeft);
  if (grow > 0) {
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (w->x() >= fieldLeft) w->move(w->x() + grow, w->y());
    for (QLabel* l : captions) l->resize(l->width() + grow, l->height());
  }
  // The time row, left to right: hour, colon, minute, 分, second, 秒.
  int x = hour->x() + hour->width();
  QList<QWidget*> row;
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w->y() == hour->y() && w->x() > hour->x()) row << w;
  std::sort(row.begin(), row.end(), [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
  for (QComboBox* c : {minute, second}) {
    c->setMinimumContentsLength(2);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  }
  for (QWidget* w : row) {
    const int width = std::max(
        w->width(),
        w == minute || w == second || qobject_cast<QLabel*>(w) != nullptr ? w->sizeHint().width() : 0);
    w->setGeometry(std::max(w->x(), x + (qobject_cast<QLabel*>(w) != nullptr ? 0 : 1)), w->y(), width,
                   w->height());
    x = w->x() + w->width();
  }
  int right = 0;
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w->isVisibleTo(this) && w->x() >= fieldLeft) right = std::max(right, w->x() + w->width());
  const int wide = std::max(width() + grow, right + gap * 3);
  if (wide != width()) {
    for (QLabel* l : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
      if (l->x() < fieldLeft && l->buddy() == nullptr && l->x() + l->width() > width() / 2)
        l->resize(l->width() + wide - width(), l->height());  // the full-width notes
    setFixedWidth(wide);
  }
}

void Form4::TimeUnknownSwitched() {
  const bool unknown = timeUnknown->isChecked();
  for (QWidget* w :
       {static_cast<QWidget*>(hour), static_cast<QWidget*>(minute), static_cast<QWidget*>(second)})
    w->setEnabled(!unknown);
  timeUnknownAt->setEnabled(unknown);
}

BirthFields Form4::Fields() const {
  BirthFields f;
  f.name = Typed(pname);
  f.place = Typed(bplace);
  f.year = Typed(year);
  f.month = Typed(month);
  f.day = Typed(date);
  f.hour = Typed(hour);
  f.minute = Typed(minute);
  f.zone = Typed(tzone);
  f.longitude = Typed(Longi);
  f.latitude = Typed(Lati);
  // Seconds are optional: none typed, or 0, is the time to the minute.
  f.second = Typed(second);
  if (const std::optional<double> sec = ParseNumber(f.second); sec && *sec == 0) f.second.clear();
  if (timeUnknown->isChecked())
    f.timeUnknown = timeUnknownAt->currentIndex() == 1 ? TimeUnknown::Sunrise : TimeUnknown::Noon;
  return f;
}

void Form4::SetFields(const BirthFields& f) {
  // Filled from elsewhere: the zone is no longer the atlas's.
  if (auto* p = findChild<PlaceEntry*>()) p->Forget();
  if (auto* c = findChild<ClockEntry*>()) c->Reset();
  SetTyped(pname, f.name);
  SetTyped(bplace, f.place);
  SetTyped(year, f.year);
  SetTyped(month, f.month);
  SetTyped(date, f.day);
  SetTyped(hour, f.hour);
  SetTyped(minute, f.minute);
  SetTyped(tzone, f.zone);
  SetTyped(Longi, f.longitude);
  SetTyped(Lati, f.latitude);
  SetTyped(second, f.second);
  timeUnknownAt->setCurrentIndex(f.timeUnknown == TimeUnknown::Sunrise ? 1 : 0);
  timeUnknown->setChecked(f.timeUnknown != TimeUnknown::Known);
  TimeUnknownSwitched();
}

void Form4::Confirm() {
  // With 農曆 ticked the lunar date is the one meant: converted first, or
  // refused (its message shown) before anything is stored.
  if (auto* lunar = findChild<LunarEntry*>(); lunar && lunar->lunar->isChecked() && !lunar->Convert())
    return;
  ChartState& s = main_.State();
  const ChartState before = s;
  BirthFields f = Fields();
  std::optional<BirthDataProblem> p;
  if (auto* c = findChild<ClockEntry*>()) p = c->Read(f);
  // 時辰不詳: the moment of the day the chart is computed for, whatever the
  // time fields hold (noon first, so that the other fields are checked).
  if (f.timeUnknown != TimeUnknown::Known) {
    f.hour = "12";
    f.minute = "0";
    f.second.clear();
  }
  if (!p) p = StoreBirthFields(s, f);
  if (p) {
    ShowErrorMessage(this, QString::fromStdString(BirthDataMessage(*p)));
    return;
  }
  if (!SetTimeUnknownMoment(s)) {
    s = before;
    ShowErrorMessage(this, tr("這一天在出生地太陽不升起, 無法以日出計。"));
    return;
  }
  // A chart that cannot be computed leaves the birth data as they were, so
  // the header of 本命盤 and 儲存命盤 keep the chart shown.
  if (!main_.ComputeNatalChart()) {
    s = before;
    return;
  }
  // The time fields show the moment computed for.
  if (s.BirthTimeUnknown != TimeUnknown::Known) {
    SetTyped(hour, FieldPlainText(s.BirthHour));
    SetTyped(minute, FieldPlainText(s.BirthMinute));
    SetTyped(second, "");
  }
}

}  // namespace xh
