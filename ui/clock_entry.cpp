#include "ui/clock_entry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "core/text.h"
#include "ui/birth_dialog.h"
#include "ui/look.h"

namespace xh {

ClockEntry::ClockEntry(Form4& dialog)
    : QObject(&dialog), clock(new QComboBox(&dialog)), clockLine(new QLabel(&dialog)), dialog_(dialog) {
  setObjectName(QStringLiteral("clockEntry"));
  clock->setObjectName(QStringLiteral("clock"));
  for (BirthClock c : {BirthClock::kZone, BirthClock::kLocalMean, BirthClock::kTrueSolar})
    clock->addItem(QString::fromUtf8(XhTr("xh::BirthClock", BirthClockName(c))));
  clock->setToolTip(
      tr("出生時間所用的時間: 時區的標準時間, 出生地經度的地方平時,"
         " 或真太陽時 (地方平時加均時差)"));
  PlaceTwips(clock, 3240, 3240, 1260, 336);
  // Beside the zone: named for a screen reader, reached by Tab after it.
  clock->setAccessibleName(tr("出生時間所用的時間"));
  QWidget::setTabOrder(dialog.tzone, clock);
  clock->resize(std::max(clock->width(), clock->sizeHint().width()), clock->height());
  zoneWidth_ = dialog.tzone->width();
  connect(dialog.tzone, &QComboBox::editTextChanged, this, &ClockEntry::FitZoneField);
  clockLine->setObjectName(QStringLiteral("clockLine"));
  clockLine->setFont(MingFont(9));
  clockLine->setWordWrap(true);
  clockLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PlaceTwips(clockLine, 120, 5220 + 600, 6420, kClockLineTwips);

  connect(clock, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
    QLineEdit* zone = dialog_.tzone->lineEdit();
    if (Clock() == BirthClock::kZone) {
      zone->setReadOnly(false);
      writing_ = true;
      dialog_.tzone->setEditText(standardZone_);
      writing_ = false;
      clockLine->clear();
      FitZoneField();
      return;
    }
    if (!zone->isReadOnly()) {
      standardZone_ = dialog_.tzone->currentText();
      zone->setReadOnly(true);
    }
    Update();
  });
  // Every field the reading checks (the latitude too), so that the zone
  // and the line follow whichever is typed last.
  for (QComboBox* c :
       {dialog.year, dialog.month, dialog.date, dialog.hour, dialog.minute, dialog.Longi, dialog.Lati})
    connect(c, &QComboBox::editTextChanged, this, &ClockEntry::Update);
}

BirthClock ClockEntry::Clock() const {
  switch (clock->currentIndex()) {
    case 1: return BirthClock::kLocalMean;
    case 2: return BirthClock::kTrueSolar;
    default: return BirthClock::kZone;
  }
}

void ClockEntry::SetClock(BirthClock c) {
  clock->setCurrentIndex(c == BirthClock::kLocalMean ? 1 : c == BirthClock::kTrueSolar ? 2 : 0);
}

void ClockEntry::SetStandardZone(const QString& zone) {
  if (Clock() == BirthClock::kZone) {
    dialog_.tzone->setEditText(zone);
  } else {
    standardZone_ = zone;
  }
}

void ClockEntry::Reset() {
  standardZone_ = dialog_.tzone->currentText();
  SetClock(BirthClock::kZone);
}

std::optional<BirthDataProblem> ClockEntry::Read(BirthFields& f) {
  if (Clock() == BirthClock::kZone) return std::nullopt;
  ClockReading r;
  if (std::optional<BirthDataProblem> p = ReadBirthClock(Clock(), f, r)) return p;
  f.zone = r.zone;
  writing_ = true;
  dialog_.tzone->setEditText(QString::fromStdString(r.zone));
  writing_ = false;
  clockLine->setText(QString::fromStdString(r.line));
  return std::nullopt;
}

void ClockEntry::FitZoneField() {
  QComboBox* zone = dialog_.tzone;
  int width = zoneWidth_;
  if (Clock() != BirthClock::kZone) {
    // The text, the list's arrow (about as wide as the field is high) and the frames.
    width = std::max(width,
                     zone->fontMetrics().horizontalAdvance(zone->currentText()) + zone->height() + 16);
  }
  zone->resize(width, zone->height());
  // The offset a clock shows is read from its start; a zone being typed
  // keeps its cursor (moving it sent "8.75" in as "57.8").
  if (Clock() != BirthClock::kZone) zone->lineEdit()->setCursorPosition(0);
  const int gap = TwipsToPixels(&dialog_, 3240) - (zone->x() + zoneWidth_);
  clock->move(zone->x() + width + gap, clock->y());
}

void ClockEntry::Update() {
  if (Clock() == BirthClock::kZone || writing_) return;
  BirthFields f = dialog_.Fields();
  if (std::optional<BirthDataProblem> p = Read(f)) {
    // No offset shown that the fields as typed do not give.
    writing_ = true;
    dialog_.tzone->setEditText(QString());
    writing_ = false;
    // An offset beyond the zones is said as it is; any other problem is a
    // field still being typed.
    const std::string name = BirthClockName(Clock());
    clockLine->setText(p->expected.rfind(name, 0) == 0
                           ? QString::fromStdString(p->expected)
                           : tr("%1: 打完出生年月日、時間與經度後算出時區")
                                 .arg(QString::fromUtf8(XhTr("xh::BirthClock", name))));
  }
}

}  // namespace xh
