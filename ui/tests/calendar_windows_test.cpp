// The Chinese calendar beside the chart, driven as the user drives it: the
// clock of the birth data dialog (local mean and true solar time), the
// panel of the four pillars with the 子時 setting, the status bar, and the
// year's solar terms opened from the status bar's term.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtTest>

#include "chart/field_value.h"
#include "chart/natal.h"
#include "ui/birth_dialog.h"
#include "ui/calendar_panel.h"
#include "picture/canvas_image.h"
#include "ui/clock_entry.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/messages.h"
#include "ui/tests/window_test_support.h"
#include "ui/place_entry.h"
#include "ui/step_bar.h"

using namespace xh;
using xh::testing::MessageLog;
using xh::testing::Type;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

void TypeBirth(Form4* d, const char* year, const char* month, const char* day, const char* hour,
               const char* minute) {
  Type(d->pname, U("測試"));
  Type(d->bplace, U("台北"));
  Type(d->year, QString::fromLatin1(year));
  Type(d->month, QString::fromLatin1(month));
  Type(d->date, QString::fromLatin1(day));
  Type(d->hour, QString::fromLatin1(hour));
  Type(d->minute, QString::fromLatin1(minute));
  Type(d->tzone, QStringLiteral("8"));
  Type(d->Longi, QStringLiteral("121.31"));
  Type(d->Lati, QStringLiteral("25.03"));
}

struct Window : testing::StartupWindow {
  Form4* Dialog() {
    form->DataInput->trigger();
    return form->BirthDataDialog();
  }
};

QString StatusText(Form1& f, const char* name) {
  auto* l = f.findChild<QLabel*>(QString::fromLatin1(name));
  return l ? l->text() : QString();
}

QString PanelPillars(PillarsPanel* p) {
  QStringList pairs;
  for (int i = 0; i < 4; ++i) pairs << p->stems[i]->text() + p->branches[i]->text();
  return pairs.join(QLatin1Char(' '));
}

}  // namespace

class CalendarWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // The settings of a test run, apart from the user's.
    QStandardPaths::setTestModeEnabled(true);
    QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng")).clear();
    InstallChineseLook(*qApp);
  }
  void localMeanTimeFillsTheZoneAndSaysSo();
  void trueSolarTimeInNovember();
  void aFieldTheClockNeedsIsNamed();
  void aChartFileGivesTheZonesTimeBack();
  void aPlaceChosenMeanwhileKeepsItsZoneForLater();
  void pillarsInThePanelAndTheStatusBar();
  void termsOfTheYearFromTheStatusBar();
  void termsWindowFollowsAChartOfAnotherYear();
  void clockAndPanelFitTheirTexts();
  void termsWindowTakesTheYearAndZoneAsTyped();
  void trueSolarTimeBeyondTheZonesIsSaid();
  void theClockFollowsTheLastFieldTyped();
};

void CalendarWindowsTest::localMeanTimeFillsTheZoneAndSaysSo() {
  Window w;
  Form4* d = w.Dialog();
  auto* clock = d->findChild<ClockEntry*>();
  QVERIFY(clock != nullptr);
  QCOMPARE(clock->clock->currentText(), U("標準時間"));
  TypeBirth(d, "1890", "5", "10", "9", "00");
  clock->clock->setCurrentIndex(1);  // 地方平時
  QCOMPARE(d->tzone->currentText(), QStringLiteral("8.060667"));
  QVERIFY(d->tzone->lineEdit()->isReadOnly());
  QCOMPARE(clock->clockLine->text(),
           U("出生時間以地方平時讀入 (東經 121°31′), 相當於時區 +8時06分04秒"));
  // Another longitude: the zone follows.
  Type(d->Longi, QStringLiteral("120.00"));
  QCOMPARE(d->tzone->currentText(), QStringLiteral("8"));
  Type(d->Longi, QStringLiteral("121.31"));

  QTest::mouseClick(d->cmd_chk, Qt::LeftButton);
  const QStringList printed = [&] {
    QStringList out;
    for (const std::string& s : w.form->Image().PrintedLines()) out << QString::fromStdString(s);
    return out;
  }();
  QCOMPARE(printed.value(0), QStringLiteral(" 1890 / 5 / 10   9 <-8.060667 >"));
  QCOMPARE(w.state.BirthZone, 8.060667f);

  // The zone's time again: the zone field has what it held before.
  clock->clock->setCurrentIndex(0);
  QCOMPARE(d->tzone->currentText(), QStringLiteral("8"));
  QVERIFY(!d->tzone->lineEdit()->isReadOnly());
  QVERIFY(clock->clockLine->text().isEmpty());
  // A zone typed key by key comes in as typed (the field once moved the
  // cursor to its start at each key).
  Type(d->tzone, QStringLiteral("-10.30"));
  QCOMPARE(d->tzone->currentText(), QStringLiteral("-10.30"));
}

void CalendarWindowsTest::trueSolarTimeInNovember() {
  Window w;
  Form4* d = w.Dialog();
  auto* clock = d->findChild<ClockEntry*>();
  TypeBirth(d, "2024", "11", "3", "12", "00");
  clock->clock->setCurrentIndex(2);  // 真太陽時
  // Noon by the Sun is 16 min 27 s before noon of local mean time.
  const double zone = d->tzone->currentText().toDouble();
  QVERIFY2(std::fabs(zone - 8.2252) < 0.0002, qPrintable(d->tzone->currentText()));
  QVERIFY(clock->clockLine->text().contains(U("均時差 +16分27秒")));
  QTest::mouseClick(d->cmd_chk, Qt::LeftButton);
  QCOMPARE(QString::number(w.state.BirthZone, 'f', 6), d->tzone->currentText());
}

void CalendarWindowsTest::aFieldTheClockNeedsIsNamed() {
  Window w;
  MessageLog log;
  Form4* d = w.Dialog();
  auto* clock = d->findChild<ClockEntry*>();
  TypeBirth(d, "1890", "5", "10", "9", "00");
  clock->clock->setCurrentIndex(1);
  Type(d->Longi, U("東經121"));
  QVERIFY(clock->clockLine->text().contains(U("打完")));
  const ChartState before = w.state;
  QTest::mouseClick(d->cmd_chk, Qt::LeftButton);
  QCOMPARE(log.shown.size(), std::size_t{1});
  QCOMPARE(log.shown[0].caption, U("錯誤訊息!!"));
  QVERIFY2(log.shown[0].text.contains(U("「經度」")), qPrintable(log.shown[0].text));
  QCOMPARE(w.state.BirthYear.number, before.BirthYear.number);
  QCOMPARE(w.state.NatalJD, before.NatalJD);
}

void CalendarWindowsTest::aChartFileGivesTheZonesTimeBack() {
  Window w;
  Form4* d = w.Dialog();
  auto* clock = d->findChild<ClockEntry*>();
  TypeBirth(d, "1890", "5", "10", "9", "00");
  clock->clock->setCurrentIndex(1);
  BirthFields f = d->Fields();
  f.zone = std::string(1, '9');  // (a plain "9" trips a false -Wrestrict of g++ 12)
  d->SetFields(f);
  QCOMPARE(clock->clock->currentIndex(), 0);
  QCOMPARE(d->tzone->currentText(), QStringLiteral("9"));
  QVERIFY(!d->tzone->lineEdit()->isReadOnly());
}

void CalendarWindowsTest::aPlaceChosenMeanwhileKeepsItsZoneForLater() {
  Window w;
  Form4* d = w.Dialog();
  auto* clock = d->findChild<ClockEntry*>();
  auto* place = d->findChild<PlaceEntry*>();
  const std::vector<const Place*> found = BirthAtlas().Search("香港", 1);
  if (found.empty()) QSKIP("no atlas.tsv here");
  // The atlas's zone of the moment under the zone's time.
  TypeBirth(d, "1890", "5", "10", "9", "00");
  place->Choose(*found[0]);
  const QString atlasZone = d->tzone->currentText();
  Type(d->tzone, QStringLiteral("8"));
  clock->clock->setCurrentIndex(1);
  place->Choose(*found[0]);
  // The zone field follows the place's longitude by the chosen clock ...
  const double lonDeg = found[0]->lonDeg;
  const double zone = d->tzone->currentText().toDouble();
  const double hours = std::trunc(zone) + (zone - std::trunc(zone)) * 100 / 60;
  QVERIFY2(std::fabs(hours - lonDeg / 15) < 1.0 / 60, qPrintable(d->tzone->currentText()));
  // ... and the atlas's zone comes back with the zone's time.
  clock->clock->setCurrentIndex(0);
  QCOMPARE(d->tzone->currentText(), atlasZone);
  QVERIFY(place->ZoneFromAtlas());
}

void CalendarWindowsTest::pillarsInThePanelAndTheStatusBar() {
  Window w;
  PillarsPanel* p = w.form->Pillars();
  QVERIFY(p->isVisible());
  Form4* d = w.Dialog();
  TypeBirth(d, "2024", "2", "10", "23", "30");
  QTest::mouseClick(d->cmd_chk, Qt::LeftButton);
  QCOMPARE(p->ziRule->currentIndex(), 0);  // 子初換日
  QCOMPARE(PanelPillars(p), U("甲辰 丙寅 乙巳 丙子"));
  QCOMPARE(StatusText(*w.form, "pillars"), U("四柱: 甲辰 丙寅 乙巳 丙子"));
  p->ziRule->setCurrentIndex(1);  // the day changes at midnight
  QCOMPARE(PanelPillars(p), U("甲辰 丙寅 甲辰 丙子"));
  QCOMPARE(StatusText(*w.form, "pillars"), U("四柱: 甲辰 丙寅 甲辰 丙子"));
  // The setting is remembered: the next window starts with it.
  {
    Window again;
    QCOMPARE(again.form->Pillars()->ziRule->currentIndex(), 1);
  }
  // The redisplay keeps them; the status bar's term stays as it was.
  w.form->NatalChart->trigger();
  QCOMPARE(PanelPillars(p), U("甲辰 丙寅 甲辰 丙子"));
  QVERIFY(StatusText(*w.form, "solarTerm").startsWith(U("節氣: 立春")));
  // A birth before the years of the terms: said, no pillars.
  Type(d->year, QStringLiteral("1500"));
  QTest::mouseClick(d->cmd_chk, Qt::LeftButton);
  QCOMPARE(PanelPillars(p), QStringLiteral("   "));
  QVERIFY(p->note->text().contains(U("1600")));
  QVERIFY(StatusText(*w.form, "pillars").isEmpty());
  p->ziRule->setCurrentIndex(0);
}

void CalendarWindowsTest::termsOfTheYearFromTheStatusBar() {
  Window w;
  Form4* d = w.Dialog();
  TypeBirth(d, "2024", "2", "10", "23", "30");
  QTest::mouseClick(d->cmd_chk, Qt::LeftButton);
  auto* term = w.form->findChild<QLabel*>(QStringLiteral("solarTerm"));
  QTest::mouseClick(term, Qt::LeftButton);
  auto* terms = qobject_cast<TermsWindow*>([] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == QStringLiteral("TermsWindow") && top->isVisible()) return top;
    return static_cast<QWidget*>(nullptr);
  }());
  QVERIFY(terms != nullptr);
  QCOMPARE(terms->list->count(), 24);
  QCOMPARE(terms->list->item(2)->text(), U("立春 2024-02-04 16:27"));
  QCOMPARE(terms->list->item(23)->text(), U("冬至 2024-12-21 17:20"));
  QCOMPARE(terms->zoneBox->text(), QStringLiteral("8"));
  // Another zone, as typed in the zone field: 5.30 is 5 h 30 min.
  Type(terms->zoneBox, QStringLiteral("5.30"));
  QCOMPARE(terms->list->item(2)->text(), U("立春 2024-02-04 13:57"));
  Type(terms->zoneBox, QStringLiteral("8h"));
  QCOMPARE(terms->list->count(), 0);
  QVERIFY(terms->caption->text().contains(U("時區")));
  Type(terms->zoneBox, QStringLiteral("8"));
  terms->yearBox->setValue(2025);
  QCOMPARE(terms->list->item(2)->text().left(13), U("立春 2025-02-03"));
  // The panel's button opens the same window.
  QTest::mouseClick(w.form->Pillars()->termsButton, Qt::LeftButton);
  QCOMPARE(terms->yearBox->value(), 2024);
  terms->close();
}

// The terms window names its year and zone; a chart of another year brings
// it to that year, a step within the year keeps the year the user chose.
void CalendarWindowsTest::termsWindowFollowsAChartOfAnotherYear() {
  Window w;
  TermsWindow* terms = w.form->Pillars()->ShowTerms();
  QCOMPARE(terms->windowTitle(), U("二十四節氣 — 2026 年 時區 +8"));
  terms->yearBox->setValue(2030);
  QCOMPARE(terms->windowTitle(), U("二十四節氣 — 2030 年 時區 +8"));
  QVERIFY(w.form->Stepper()->Step(1));
  QCOMPARE(terms->yearBox->value(), 2030);
  Form4* d = w.Dialog();
  TypeBirth(d, "1961", "9", "30", "7", "09");
  QTest::mouseClick(d->cmd_chk, Qt::LeftButton);
  QCOMPARE(terms->yearBox->value(), 1961);
  QCOMPARE(terms->windowTitle(), U("二十四節氣 — 1961 年 時區 +8"));
  terms->close();
}

void CalendarWindowsTest::clockAndPanelFitTheirTexts() {
  Window w;
  Form4* d = w.Dialog();
  auto* clock = d->findChild<ClockEntry*>();
  TypeBirth(d, "2024", "2", "11", "12", "00");
  for (int i = 0; i < 3; ++i) {
    clock->clock->setCurrentIndex(i);
    QVERIFY(clock->clock->width() >= clock->clock->sizeHint().width());
    // The zone field shows its whole text, and the list stays right of it
    // inside the dialog.
    const int text = d->tzone->fontMetrics().horizontalAdvance(d->tzone->currentText());
    QVERIFY2(d->tzone->lineEdit()->width() >= text, qPrintable(d->tzone->currentText()));
    QVERIFY(clock->clock->x() > d->tzone->geometry().right());
    QVERIFY(clock->clock->geometry().right() < d->width());
  }
  PillarsPanel* p = w.form->Pillars();
  for (QLabel* l : p->findChildren<QLabel*>())
    if (!l->wordWrap()) QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
  QVERIFY(p->ziRule->width() >= p->ziRule->sizeHint().width());
  // A window that is not maximised still shows every status bar text whole.
  w.form->showNormal();
  w.form->resize(400, 300);
  TypeBirth(d, "1890", "5", "10", "9", "00");
  clock->clock->setCurrentIndex(2);
  QTest::mouseClick(d->cmd_chk, Qt::LeftButton);
  QCoreApplication::processEvents();  // the layout of the new size
  for (QLabel* l : w.form->statusBar()->findChildren<QLabel*>()) {
    if (l->text().isEmpty() || !l->isVisible()) continue;
    QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
  }
}

void CalendarWindowsTest::termsWindowTakesTheYearAndZoneAsTyped() {
  Window w;
  Form4* d = w.Dialog();
  TypeBirth(d, "2024", "2", "10", "23", "30");
  QTest::mouseClick(d->cmd_chk, Qt::LeftButton);
  TermsWindow* terms = w.form->Pillars()->ShowTerms();
  auto* year = terms->yearBox->findChild<QLineEdit*>();
  const auto refused = [&](const char* words) {
    return terms->list->count() == 0 && terms->caption->text().contains(U(words));
  };
  // The year as typed: one the list has, one it has not (never the list of
  // the year before under it), a field being emptied.
  struct YearCase {
    const char* typed;
    const char* firstLine;  // nullptr: refused with the years of the list
  };
  const YearCase years[] = {
      {"1990", "小寒 1990-01-05 22:33"},
      {"2500", nullptr},
      {"1599", nullptr},
      {"", nullptr},
      {"1600", "小寒 1600-01-06 06:06"},
      {"2401", nullptr},
      {"2400", "小寒 2400-01-06 10:57"},
  };
  for (const YearCase& c : years) {
    Type(year, QString::fromLatin1(c.typed));
    if (c.firstLine == nullptr) {
      QVERIFY2(refused("1600 到 2400"), c.typed);
    } else {
      QCOMPARE(terms->list->count(), 24);
      QCOMPARE(terms->list->item(0)->text(), U(c.firstLine));
      QVERIFY(terms->caption->text().startsWith(QString::fromLatin1(c.typed)));
    }
  }
  // A zone whose minutes reach 60 is refused as the birth data's is, and a
  // year typed meanwhile lists nothing at the zone before it.
  Type(terms->zoneBox, QStringLiteral("8.75"));
  QVERIFY(refused("分為 00 到 59"));
  Type(year, QStringLiteral("2024"));
  QVERIFY(refused("時區"));
  Type(terms->zoneBox, QStringLiteral("-3.30"));
  QCOMPARE(terms->list->item(2)->text(), U("立春 2024-02-04 04:57"));
  QVERIFY(terms->caption->text().contains(QStringLiteral("-3:30")));

  // The zone of a clock shows whole in its field (true solar time in
  // Hawaii in February: -10.454679).
  terms->ShowYear(2024, -(10 + 45.4679 / 60));
  terms->show();
  QCOMPARE(terms->zoneBox->text(), QStringLiteral("-10.454679"));
  QStyleOptionFrame frame;
  frame.initFrom(terms->zoneBox);
  const QRect room = terms->zoneBox->style()
                         ->subElementRect(QStyle::SE_LineEditContents, &frame, terms->zoneBox)
                         .marginsRemoved(terms->zoneBox->textMargins());
  QVERIFY2(room.width() - 4 >=  // QLineEdit's own margin of 2 pixels either side
               terms->zoneBox->fontMetrics().horizontalAdvance(terms->zoneBox->text()),
           qPrintable(QString::number(room.width())));

  // A birth outside the years of the terms opens the window on its own
  // year, and says the list has none.
  Type(d->year, QStringLiteral("1500"));
  QTest::mouseClick(d->cmd_chk, Qt::LeftButton);
  QCOMPARE(w.form->Pillars()->ShowTerms(), terms);
  QCOMPARE(terms->yearBox->value(), 1500);
  QVERIFY(refused("1600 到 2400"));
  terms->close();
}

void CalendarWindowsTest::trueSolarTimeBeyondTheZonesIsSaid() {
  // At 180°W in February true solar time runs 12 h 14 min behind
  // Greenwich, beyond the zones a chart takes: the clock's line says so,
  // and 確  認 names the longitude (the zone field is not typed into) and
  // changes nothing. 180°E is 11 h 46 min ahead and is computed.
  Window w;
  MessageLog log;
  Form4* d = w.Dialog();
  auto* clock = d->findChild<ClockEntry*>();
  TypeBirth(d, "2024", "2", "14", "12", "00");
  clock->clock->setCurrentIndex(2);
  Type(d->Longi, QStringLiteral("-180"));
  QVERIFY2(clock->clockLine->text().contains(U("-12時14分")), qPrintable(clock->clockLine->text()));
  QVERIFY(clock->clockLine->text().contains(U("請改用標準時間")));
  const ChartState before = w.state;
  QTest::mouseClick(d->cmd_chk, Qt::LeftButton);
  QCOMPARE(log.shown.size(), std::size_t{1});
  QCOMPARE(log.shown[0].caption, U("錯誤訊息!!"));
  QVERIFY2(log.shown[0].text.contains(U("「經度」")), qPrintable(log.shown[0].text));
  QCOMPARE(w.state.NatalJD, before.NatalJD);
  QCOMPARE(ValSingle(w.state.BirthLong), ValSingle(before.BirthLong));

  Type(d->Longi, QStringLiteral("180"));
  QTest::mouseClick(d->cmd_chk, Qt::LeftButton);
  QCOMPARE(log.shown.size(), std::size_t{1});
  QVERIFY(d->tzone->currentText().startsWith(QStringLiteral("11.45")));
  QCOMPARE(ValSingle(w.state.BirthLong), 180.0f);
}

void CalendarWindowsTest::theClockFollowsTheLastFieldTyped() {
  // The clock chosen first, the fields typed after it: the zone and the
  // line follow whichever field is typed last, the latitude too (the
  // reading checks it), and a time typed wrong takes back the zone.
  Window w;
  Form4* d = w.Dialog();
  auto* clock = d->findChild<ClockEntry*>();
  clock->clock->setCurrentIndex(1);
  TypeBirth(d, "1890", "5", "10", "9", "00");
  Type(d->Lati, QString());
  QVERIFY(clock->clockLine->text().contains(U("打完")));
  Type(d->Lati, QStringLiteral("25.03"));
  QCOMPARE(d->tzone->currentText(), QStringLiteral("8.060667"));
  QVERIFY(clock->clockLine->text().contains(U("+8時06分04秒")));
  Type(d->hour, QStringLiteral("25"));
  QVERIFY(clock->clockLine->text().contains(U("打完")));
  QVERIFY(d->tzone->currentText().isEmpty());
}

QTEST_MAIN(CalendarWindowsTest)
#include "calendar_windows_test.moc"
