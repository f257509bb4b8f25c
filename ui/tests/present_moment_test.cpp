// "Now" is the present moment on the clock of the chart's own zone,
// whatever the computer's zone: ctest runs this program under TZ=UTC,
// Asia/Taipei and America/New_York. The clock is set by the test, at a
// moment on which the three zones' dates differ.
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include "chart/tests/birth_1961.h"
#include "ui/chart_document.h"
#include "ui/lunation_dialog.h"
#include "ui/main_window.h"
#include "ui/return_dialog.h"
#include "ui/startup.h"
#include "ui/timeline_window.h"
#include "ui/transit_dialog.h"
#include "ui/tests/window_test_support.h"

using namespace xh;

namespace {

// 2027-01-03 20:30 UTC: 2027-01-04 04:30 in Taipei, 2027-01-03 15:30 in
// New York.
constexpr std::int64_t kNow = 1799008200;

QString Moment(const QLineEdit* y, const QLineEdit* m, const QLineEdit* d, const QLineEdit* h,
               const QLineEdit* min, const QLineEdit* zone) {
  return QStringLiteral("%1/%2/%3 %4:%5 %6")
      .arg(y->text(), m->text(), d->text(), h->text(), min->text(), zone->text());
}

}  // namespace

class PresentMomentTest : public QObject, protected testing::MainWindowFixture {
  Q_OBJECT
 private slots:
  void init() {
    SetPresentClockForTesting([] { return kNow; });
  }
  void cleanup() {
    CloseMainWindow();
    SetPresentClockForTesting({});
  }
  void transitForNowOverTheStartupChartIsTheNatalChart();
  void everyNowIsTheChartZones_data();
  void everyNowIsTheChartZones();
};

// The start-up chart is now in Taipei; 流年星法 opens on the same minute in
// the same zone, so every transiting body stands on its natal place.
void PresentMomentTest::transitForNowOverTheStartupChartIsTheNatalChart() {
  ChartState start;
  SetStartupChartNow(start);
  QVERIFY(StartMainWindow(start));
  QCOMPARE(FieldPlainText(state_.BirthDay), std::string("4"));
  QCOMPARE(FieldPlainText(state_.BirthHour), std::string("4"));
  QCOMPARE(FieldPlainText(state_.BirthMinute), std::string("30"));
  const PosArray natal = state_.NatalLon;

  Form10* f = Form10::Open(*main_, false);
  QCOMPARE(Moment(f->Tyear, f->Tmonth, f->Tdate, f->Thour, f->Tminute, f->Tzone),
           QStringLiteral("2027/1/4 4:30 8"));
  QVERIFY(f->Sure_Click());
  QVERIFY(messages_.empty());
  for (int b = 1; b <= 11; ++b) {
    const auto i = static_cast<std::size_t>(b);
    QVERIFY2(state_.PlanetLon[i] == natal[i], qPrintable(QStringLiteral("body %1: transit %2, natal %3")
                                                             .arg(b)
                                                             .arg(state_.PlanetLon[i], 0, 'f', 9)
                                                             .arg(natal[i], 0, 'f', 9)));
  }
}

void PresentMomentTest::everyNowIsTheChartZones_data() {
  QTest::addColumn<float>("zone");
  QTest::addColumn<QString>("now");  // y/m/d h:mm of the zone's clock
  QTest::newRow("Taipei") << 8.0f << QStringLiteral("2027/1/4 4:30");
  QTest::newRow("New York") << -5.0f << QStringLiteral("2027/1/3 15:30");
  QTest::newRow("Greenwich") << 0.0f << QStringLiteral("2027/1/3 20:30");
  QTest::newRow("Kathmandu") << 5.45f << QStringLiteral("2027/1/4 2:15");
}

// 流年星法, the lunation table's start, the return's date and the
// timeline's span all begin now in the chart's zone.
void PresentMomentTest::everyNowIsTheChartZones() {
  QFETCH(float, zone);
  QFETCH(QString, now);
  ChartState chart = testing::Birth1961();
  chart.BirthZone = zone;
  QVERIFY(StartMainWindow(chart));
  const QString zoneText = QString::fromStdString(PlainForm(zone));
  const QString date = now.section(' ', 0, 0);

  Form10* transit = Form10::Open(*main_, false);
  QCOMPARE(Moment(transit->Tyear, transit->Tmonth, transit->Tdate, transit->Thour, transit->Tminute,
                  transit->Tzone),
           now + ' ' + zoneText);
  Form11* lunation = Form11::Open(*main_);
  QCOMPARE(Moment(lunation->Tyear, lunation->Tmonth, lunation->Tdate, lunation->Thour, lunation->Tminute,
                  lunation->Tzone),
           now + ' ' + zoneText);
  Form6* ret = Form6::Open(*main_, false);
  QCOMPARE(QStringLiteral("%1/%2/%3")
               .arg(ret->Year->currentText(), ret->Month->currentText(), ret->Date->currentText()),
           date);
  auto* timeline = new TimelineWindow(*main_);
  QCOMPARE(QStringLiteral("%1/%2/%3")
               .arg(timeline->FromYear->text(), timeline->FromMonth->text(), timeline->FromDay->text()),
           date);
  timeline->close();
}

QTEST_MAIN(PresentMomentTest)
#include "present_moment_test.moc"
