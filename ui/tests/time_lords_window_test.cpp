// 小限 and 法達 as the user opens them from 推運: the lists of the natal chart,
// the months of a typed year, a bad age refused with the rows kept, the
// pages saved as PDF, and both lists computed again for another chart.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "chart/field_value.h"
#include "predict/unknown_time.h"
#include "ui/chart_document.h"
#include "ui/main_window.h"
#include "ui/messages.h"
#include "ui/tests/window_test_support.h"
#include "ui/time_lords_window.h"
#include "ui/time_unknown_window.h"

using namespace xh;

namespace {

// 1961-09-30 7:09 in Taipei: 天秤 rising, the Sun just above the horizon.
ChartState Birth1961(const char* hour) {
  ChartState s;
  s.BirthYear = FieldValue::Text("1961");
  s.BirthMonth = FieldValue::Text("9");
  s.BirthDay = FieldValue::Text("30");
  s.BirthHour = FieldValue::Text(hour);
  s.BirthMinute = FieldValue::Text("09");
  s.BirthZone = 8;
  s.BirthLong = FieldValue::Text("121.31");
  s.BirthLat = FieldValue::Text("25.03");
  s.BirthPlace = FieldValue::Text("Taipei");
  s.PersonName = "測試";
  return s;
}

TimeLordsWindow* Shown(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(name) && w->isVisible())
      return static_cast<TimeLordsWindow*>(w);
  return nullptr;
}

QString Cell(TimeLordsWindow* w, int r, int c) {
  return w->Table->Model()->Row(r)[static_cast<std::size_t>(c)].text;
}

}  // namespace

class TimeLordsWindowTest : public QObject, protected testing::MainWindowFixture {
  Q_OBJECT
 private slots:
  void init() { QVERIFY(StartMainWindow(Birth1961("7"))); }
  void cleanup() { CloseMainWindow(); }
  void listsFollowTheNatalChart();
  void timeUnknownDayOfTheChart();
};

void TimeLordsWindowTest::listsFollowTheNatalChart() {
  main_->findChild<QAction*>(QStringLiteral("Profections"))->trigger();
  main_->findChild<QAction*>(QStringLiteral("Firdaria"))->trigger();
  TimeLordsWindow* p = Shown("Profections");
  TimeLordsWindow* f = Shown("Firdaria");
  QVERIFY(p && f);
  QVERIFY(p->windowTitle().contains(QString::fromUtf8("測試")));
  QCOMPARE(p->Table->Model()->rowCount(), 100);
  QCOMPARE(Cell(p, 0, 2), QString::fromUtf8("天秤"));
  QCOMPARE(Cell(p, 0, 3), QString::fromUtf8("金星"));
  QCOMPARE(Cell(p, 3, 1), QStringLiteral("1964-09-30"));
  QCOMPARE(Cell(p, 3, 4), QString::fromUtf8("第 4 宮"));

  p->Age->setText("25");
  QVERIFY(p->Compute());
  QCOMPARE(p->Table->Model()->rowCount(), 12);
  QCOMPARE(Cell(p, 0, 1), QStringLiteral("1986-09-30"));
  QCOMPARE(Cell(p, 0, 2), QString::fromUtf8("天蠍"));
  QCOMPARE(Cell(p, 1, 1), QStringLiteral("1986-10-30"));
  for (const char* bad : {"abc", "-1", "151", "2.5"}) {
    p->Age->setText(QString::fromUtf8(bad));
    QVERIFY(!p->Compute());
    QCOMPARE(p->Table->Model()->rowCount(), 12);
  }
  QCOMPARE(messages_.size(), size_t{4});
  QCOMPARE(messages_[0].caption, QString::fromUtf8("錯誤訊息!!"));
  p->Age->setText("25");
  QVERIFY(p->Compute());

  QCOMPARE(f->Table->Model()->rowCount(), 9 + 7 * 7);
  QCOMPARE(Cell(f, 0, 0), QString::fromUtf8("太陽"));
  QCOMPARE(Cell(f, 0, 3), QStringLiteral("1971-09-30"));
  QVERIFY(f->Note->text().startsWith(QString::fromUtf8("日生")));
  QTemporaryDir dir;
  QVERIFY(f->SavePdf(dir.filePath("f.pdf")));
  QVERIFY(QFileInfo(dir.filePath("f.pdf")).size() > 1000);

  // Another chart, born at night: both lists are computed for it.
  state_.BirthHour = FieldValue::Text("22");
  QVERIFY(main_->ComputeNatal().ok);
  QVERIFY(f->Note->text().startsWith(QString::fromUtf8("夜生")));
  QCOMPARE(Cell(f, 0, 0), QString::fromUtf8("太陰"));
  QVERIFY(!ChartBinding::Of(f)->Stale());
  QCOMPARE(p->Table->Model()->rowCount(), 12);
  QVERIFY(Cell(p, 0, 2) != QString::fromUtf8("天蠍"));
}

// 時辰不詳 lists the day of the chart's birth date without touching the main
// window's chart, and follows another date.
void TimeLordsWindowTest::timeUnknownDayOfTheChart() {
  const double ascBefore = state_.PointLon[12];
  main_->findChild<QAction*>(QStringLiteral("TimeUnknown"))->trigger();
  TimeUnknownWindow* w = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "TimeUnknown" && top->isVisible()) w = static_cast<TimeUnknownWindow*>(top);
  QVERIFY(w != nullptr);
  QCOMPARE(state_.PointLon[12], ascBefore);
  const auto has = [w](const QString& what, const QString& text) {
    for (int r = 0; r < w->Table->Model()->rowCount(); ++r)
      if (w->Table->Model()->Row(r)[0].text == what && w->Table->Model()->Row(r)[1].text == text)
        return true;
    return false;
  };
  QVERIFY(has(QString::fromUtf8("太陰一日"), QString::fromUtf8("太陰 雙子13度–26度")));
  QVERIFY(has(QString::fromUtf8("相位"), QString::fromUtf8("木星 會  土星 全日")));
  QVERIFY(has(QString::fromUtf8("上升 (當地時間)"), QString::fromUtf8("05:20 東昇入 天秤")));
  // No house, Ascendant or Midheaven among the noon positions.
  for (int r = 0; r < w->Table->Model()->rowCount(); ++r)
    QVERIFY(!w->Table->Model()->Row(r)[1].text.startsWith(QString::fromUtf8("第")));
  // At sunrise (5:49 there): the bodies of that moment, the day the same.
  w->Sunrise->setChecked(true);
  QVERIFY(has(QString::fromUtf8("日出 5:49 位置"),
              QString::fromStdString(std::string("太陽   天秤辰06度30分    -02 35"))));
  QVERIFY(has(QString::fromUtf8("太陰一日"), QString::fromUtf8("太陰 雙子13度–26度")));
  state_.BirthDay = FieldValue::Text("1");
  state_.BirthMonth = FieldValue::Text("10");
  QVERIFY(main_->ComputeNatal().ok);
  QVERIFY(!has(QString::fromUtf8("太陰一日"), QString::fromUtf8("太陰 雙子13度–26度")));
  QVERIFY(!ChartBinding::Of(w)->Stale());
  // A chart kept without its birth time is listed as it was taken: at noon
  // or at sunrise, whether the window was open or opened afterwards.
  for (const TimeUnknown at : {TimeUnknown::Noon, TimeUnknown::Sunrise}) {
    w->Sunrise->setChecked(at == TimeUnknown::Noon);
    state_.BirthTimeUnknown = at;
    QVERIFY(SetTimeUnknownMoment(state_));
    QVERIFY(main_->ComputeNatal().ok);
    QCOMPARE(w->Sunrise->isChecked(), at == TimeUnknown::Sunrise);
    QCOMPARE(w->Table->Model()->Row(0)[0].text == QString::fromUtf8("正午位置"),
             at == TimeUnknown::Noon);
  }
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  state_.BirthTimeUnknown = TimeUnknown::Sunrise;
  QVERIFY(SetTimeUnknownMoment(state_));
  QVERIFY(main_->ComputeNatal().ok);
  main_->findChild<QAction*>(QStringLiteral("TimeUnknown"))->trigger();
  w = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "TimeUnknown" && top->isVisible()) w = static_cast<TimeUnknownWindow*>(top);
  QVERIFY(w != nullptr);
  QVERIFY(w->Sunrise->isChecked());
  QVERIFY(w->Table->Model()->Row(0)[0].text.startsWith(QString::fromUtf8("日出 ")));
}

QTEST_MAIN(TimeLordsWindowTest)
#include "time_lords_window_test.moc"
