// The birth data dialog's seconds and 時辰不詳, driven as the user drives
// them: seconds move the chart's moment and are kept through a chart file;
// 時辰不詳 takes the time fields away, computes noon or sunrise and draws the
// chart without houses; a file or a library chart that carries it opens
// that way.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "chart/chart_file.h"
#include "chart/field_value.h"
#include "library/chart_library.h"
#include "library/formats.h"
#include "predict/unknown_time.h"
#include "ui/birth_dialog.h"
#include "ui/calendar_panel.h"
#include "picture/canvas_image.h"
#include "ui/chart_library_window.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/open_chart_dialog.h"
#include "ui/reading_window.h"
#include "ui/return_dialog.h"
#include "ui/step_bar.h"
#include "ui/time_lords_window.h"
#include "ui/tests/window_test_support.h"

using namespace xh;
using xh::testing::MessageLog;
using xh::testing::Type;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

void TypeBirth(Form4* d, const char* hour, const char* minute, const char* second,
               const char* lat = "25.03") {
  Type(d->pname, U("測試"));
  Type(d->bplace, U("台北"));
  Type(d->year, QStringLiteral("1961"));
  Type(d->month, QStringLiteral("9"));
  Type(d->date, QStringLiteral("30"));
  Type(d->hour, QString::fromLatin1(hour));
  Type(d->minute, QString::fromLatin1(minute));
  Type(d->second, QString::fromLatin1(second));
  Type(d->tzone, QStringLiteral("8"));
  Type(d->Longi, QStringLiteral("121.31"));
  Type(d->Lati, QString::fromLatin1(lat));
}

struct Window : testing::StartupWindow {
  Form4* Dialog() {
    form->DataInput->trigger();
    return form->BirthDataDialog();
  }
  std::vector<std::string> Printed() const { return form->Image().PrintedLines(); }
};

}  // namespace

class BirthDialogTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng")).clear();
    InstallChineseLook(*qApp);
  }
  void secondsMoveTheMomentAndZeroChangesNothing();
  void timeUnknownAtNoonOrSunrise();
  void aChartFileKeepsSecondsAndTimeUnknown();
  void aLibraryChartOfUnknownTimeOpensSo();
};

// Seconds typed: the moment 30 s later; 0 or nothing: the chart and its
// header exactly as without the field; a second beyond the clock is
// refused by name and nothing changes.
void BirthDialogTest::secondsMoveTheMomentAndZeroChangesNothing() {
  Window w;
  MessageLog log;
  Form4* d = w.Dialog();
  QVERIFY(d->second->isEnabled());
  TypeBirth(d, "7", "09", "");
  QTest::mouseClick(d->cmd_chk, Qt::LeftButton);
  const double plain = w.state.ChartJD;
  const std::vector<std::string> printed = w.Printed();
  QVERIFY(w.state.BirthSecond.IsEmpty());

  Type(d->second, QStringLiteral("0"));
  QTest::mouseClick(d->cmd_chk, Qt::LeftButton);
  QCOMPARE(w.state.ChartJD, plain);
  QVERIFY(w.Printed() == printed);
  QVERIFY(w.state.BirthSecond.IsEmpty());

  Type(d->second, QStringLiteral("30"));
  QTest::mouseClick(d->cmd_chk, Qt::LeftButton);
  QVERIFY(log.shown.empty());
  QVERIFY(std::fabs((w.state.ChartJD - plain) * 86400 - 30) < 0.1);
  QCOMPARE(QString::fromStdString(FieldPlainText(w.state.BirthSecond)), QStringLiteral("30"));

  const double kept = w.state.ChartJD;
  Type(d->second, QStringLiteral("61"));
  QTest::mouseClick(d->cmd_chk, Qt::LeftButton);
  QCOMPARE(log.shown.size(), size_t{1});
  QVERIFY(log.shown[0].text.contains(U("秒")));
  QCOMPARE(w.state.ChartJD, kept);
}

// 時辰不詳 ticked: the time fields cannot be typed into; 確  認 computes noon
// (正午) or sunrise (日出) of the day, shows that moment in the fields, and
// the main window has no cusp list, its header says which moment; where
// the Sun does not rise that day 日出 is refused and the chart stays.
// Unticked, the time is typed again and the chart has its houses.
void BirthDialogTest::timeUnknownAtNoonOrSunrise() {
  Window w;
  MessageLog log;
  Form4* d = w.Dialog();
  TypeBirth(d, "7", "09", "30");
  QVERIFY(!d->timeUnknownAt->isEnabled());
  d->timeUnknown->setChecked(true);
  for (QWidget* f : {static_cast<QWidget*>(d->hour), static_cast<QWidget*>(d->minute),
                     static_cast<QWidget*>(d->second)})
    QVERIFY(!f->isEnabled());
  QVERIFY(d->timeUnknownAt->isEnabled());

  QTest::mouseClick(d->cmd_chk, Qt::LeftButton);
  QVERIFY(log.shown.empty());
  QCOMPARE(w.state.BirthTimeUnknown, TimeUnknown::Noon);
  QCOMPARE(d->hour->currentText(), QStringLiteral("12"));
  QCOMPARE(d->minute->currentText(), QStringLiteral("0"));
  QVERIFY(w.state.BirthSecond.IsEmpty());
  QVERIFY(w.form->View().List2.empty());
  QVERIFY(!w.form->View().map.houses);
  QVERIFY(QString::fromStdString(w.Printed().at(0)).endsWith(U("時辰不詳 (以正午計)")));
  // The title names it, and the four pillars have no hour pillar.
  QVERIFY(w.form->windowTitle().contains(U("時辰不詳")));
  auto* pillars = w.form->findChild<PillarsPanel*>();
  QVERIFY(pillars != nullptr);
  QCOMPARE(pillars->stems[3]->text(), U("？"));
  QVERIFY(!pillars->stems[2]->text().isEmpty() && pillars->stems[2]->text() != U("？"));
  // A return and the time lords need the birth time: refused with a message,
  // the main window's chart as it was.
  const double noonJD = w.state.ChartJD;
  Form6* ret = Form6::Open(*w.form, false);
  Type(ret->Longitude, QStringLiteral("121.31"));
  Type(ret->Latitude, QStringLiteral("25.03"));
  QVERIFY(!ret->OK_Click());
  QCOMPARE(log.shown.size(), size_t{1});
  QVERIFY(log.shown[0].text.contains(U("出生時間")));
  QCOMPARE(w.state.ChartJD, noonJD);
  ret->close();
  TimeLordsWindow* lords = TimeLordsWindow::Open(*w.form, TimeLordsWindow::Kind::Firdaria);
  QCOMPARE(lords->Table->model()->rowCount(), 0);
  QVERIFY(lords->Note->text().contains(U("出生時間")));
  lords->close();
  log.shown.clear();
  // 星盤分析: the readings that need the birth time are empty and cannot be
  // chosen, the others shown with a note.
  ReadingWindow* readings = ReadingWindow::ShowNatal(*w.form);
  const int rulersTab = readings->TabIndex("RulersTab"), patternsTab = readings->TabIndex("PatternsTab");
  QVERIFY(!readings->Tabs->isTabEnabled(rulersTab));
  QCOMPARE(readings->Table(rulersTab)->model()->rowCount(), 0);
  QVERIFY(readings->Tabs->isTabEnabled(patternsTab));
  QVERIFY(!readings->TimeNote->isHidden());
  // Nothing of the houses or angles of noon: no house stellium, no midpoint
  // or tree of 上升 or 中天 (the command line refuses those readings).
  const auto column = [&readings](const char* tab, int c) {
    QStringList cells;
    QAbstractItemModel* m = readings->Table(readings->TabIndex(tab))->model();
    for (int r = 0; r < m->rowCount(); ++r) cells << m->index(r, c).data().toString();
    return cells.join(QLatin1Char('|'));
  };
  const auto noAngles = [&](const char* tab, int c) {
    const QString cells = column(tab, c);
    return !cells.contains(U("上升")) && !cells.contains(U("中天"));
  };
  QVERIFY2(!column("PatternsTab", 0).contains(U("宮")), qPrintable(column("PatternsTab", 0)));
  QVERIFY2(noAngles("MidpointsTab", 0) && !column("MidpointsTab", 0).isEmpty(),
           qPrintable(column("MidpointsTab", 0)));
  QVERIFY2(noAngles("MidpointTreeTab", 0) && noAngles("MidpointTreeTab", 1),
           qPrintable(column("MidpointTreeTab", 1)));

  d->timeUnknownAt->setCurrentIndex(1);  // 日出
  QTest::mouseClick(d->cmd_chk, Qt::LeftButton);
  QVERIFY(log.shown.empty());
  QCOMPARE(w.state.BirthTimeUnknown, TimeUnknown::Sunrise);
  ChartState day = w.state;
  const double m = SunriseMinutes(day.Options, 1961, 9, 30, 8, 121.31f, 25.03f);
  QCOMPARE(d->hour->currentText().toInt() * 60 + d->minute->currentText().toInt(), static_cast<int>(m));
  QVERIFY(QString::fromStdString(w.Printed().at(0)).endsWith(U("時辰不詳 (以日出計)")));
  QVERIFY(w.form->View().List2.empty());

  // Beyond the polar circle in December the Sun's degree does not rise.
  const double before = w.state.ChartJD;
  Type(d->Lati, QStringLiteral("78.00"));
  Type(d->month, QStringLiteral("12"));
  Type(d->date, QStringLiteral("21"));
  QTest::mouseClick(d->cmd_chk, Qt::LeftButton);
  QCOMPARE(log.shown.size(), size_t{1});
  QCOMPARE(log.shown[0].caption, U("錯誤訊息!!"));
  QCOMPARE(w.state.ChartJD, before);
  QCOMPARE(QString::fromStdString(FieldPlainText(w.state.BirthLat)).left(5), QStringLiteral("25.03"));

  Type(d->Lati, QStringLiteral("25.03"));
  Type(d->month, QStringLiteral("9"));
  Type(d->date, QStringLiteral("30"));

  // Stepped a day: still without its time, at the next day's sunrise;
  // stepped an hour: the chart of that time.
  StepBar* bar = w.form->Stepper();
  bar->SetUnit(StepUnit::Day);
  QVERIFY(bar->Step(1));
  QCOMPARE(w.state.BirthTimeUnknown, TimeUnknown::Sunrise);
  const double next = SunriseMinutes(day.Options, 1961, 10, 1, 8, 121.31f, 25.03f);
  QCOMPARE(ValSingle(w.state.BirthHour) * 60 + ValSingle(w.state.BirthMinute), static_cast<float>(next));
  bar->SetUnit(StepUnit::Hour);
  QVERIFY(bar->Step(1));
  QCOMPARE(w.state.BirthTimeUnknown, TimeUnknown::Known);
  QVERIFY(w.form->View().map.houses);

  d->timeUnknown->setChecked(false);
  QVERIFY(d->hour->isEnabled());
  Type(d->hour, QStringLiteral("7"));
  Type(d->minute, QStringLiteral("09"));
  QTest::mouseClick(d->cmd_chk, Qt::LeftButton);
  QCOMPARE(w.state.BirthTimeUnknown, TimeUnknown::Known);
  QCOMPARE(w.form->View().List2.size() >= 12, true);
  QVERIFY(w.form->View().map.houses);
  QVERIFY(!w.form->windowTitle().contains(U("時辰不詳")));
  QVERIFY(pillars->stems[3]->text() != U("？"));
  // The readings follow the chart with its time.
  readings = ReadingWindow::Current();
  QVERIFY(readings != nullptr);
  QVERIFY(readings->Tabs->isTabEnabled(rulersTab));
  QVERIFY(readings->Table(rulersTab)->model()->rowCount() > 0);
  QVERIFY(readings->TimeNote->isHidden());
  QVERIFY(!noAngles("MidpointsTab", 0));
}

// Saved with 儲存命盤's file and opened with 開啟命盤: the dialog shows the
// seconds, and 時辰不詳 ticked at 日出, as they were saved.
void BirthDialogTest::aChartFileKeepsSecondsAndTimeUnknown() {
  Window w;
  MessageLog log;
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const struct {
    const char* file;
    const char* second;
    TimeUnknown at;
  } cases[] = {{"seconds", "30", TimeUnknown::Known}, {"sunrise", "", TimeUnknown::Sunrise}};
  for (const auto& c : cases) {
    ChartState s = w.state;
    s.BirthHour = FieldValue::Text(c.at == TimeUnknown::Known ? "7" : "5");
    s.BirthMinute = FieldValue::Text(c.at == TimeUnknown::Known ? "09" : "51");
    s.BirthSecond = FieldValue::Text(c.second);
    s.BirthTimeUnknown = c.at;
    QVERIFY(SaveChartFile(dir.filePath(c.file).toStdString(), s).ok);
  }
  for (const auto& c : cases) {
    Form3* open = Form3::Open(*w.form, false);
    open->Browser()->SetPath(dir.path());
    const QList<QListWidgetItem*> items = open->File1->findItems(QString::fromLatin1(c.file),
                                                                 Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    open->File1->setCurrentItem(items.first());
    QVERIFY(open->Command1_Click());
    Form4* d = w.form->BirthDataDialog();
    QCOMPARE(d->second->currentText(), QString::fromLatin1(c.second));
    QCOMPARE(d->timeUnknown->isChecked(), c.at != TimeUnknown::Known);
    QCOMPARE(d->hour->isEnabled(), c.at == TimeUnknown::Known);
    if (c.at != TimeUnknown::Known) QCOMPARE(d->timeUnknownAt->currentText(), U("日出"));
    QTest::mouseClick(d->cmd_chk, Qt::LeftButton);
    QVERIFY(log.shown.empty());
    QCOMPARE(w.state.BirthTimeUnknown, c.at);
    QCOMPARE(QString::fromStdString(FieldPlainText(w.state.BirthSecond)), QString::fromLatin1(c.second));
  }
}

// A chart imported from AAF with its time unknown (the 時辰不詳 tag), opened
// from the library window: drawn without houses, the flag on the chart;
// the birth data dialog then shows 時辰不詳 ticked at noon.
void BirthDialogTest::aLibraryChartOfUnknownTimeOpensSo() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  SetChartLibraryPath(dir.filePath("charts.sqlite"));
  {
    library::Status st;
    auto lib = library::ChartLibrary::Open(dir.filePath("charts.sqlite").toStdString(), st);
    QVERIFY(lib);
    std::vector<library::SourceRecord> recs = library::ParseAaf(
        "#A93:Ohne,Zeit,f,3.4.1950,*,Bern,CH\n#B93:*,46n57,7e26,1he,0\n", "u.aaf");
    QCOMPARE(recs.size(), size_t{1});
    QVERIFY(recs[0].record);
    QVERIFY(lib->Add(*recs[0].record));
  }
  Window w;
  MessageLog log;
  ChartLibraryWindow* lib = ChartLibraryWindow::Open(*w.form);
  QVERIFY(lib != nullptr);
  QCOMPARE(lib->Table->rowCount(), 1);
  lib->Table->selectRow(0);
  QVERIFY(lib->OpenSelected());
  QVERIFY(log.shown.empty());
  QCOMPARE(w.state.BirthTimeUnknown, TimeUnknown::Noon);
  QVERIFY(w.form->View().List2.empty());
  QVERIFY(QString::fromStdString(w.Printed().at(0)).endsWith(U("時辰不詳 (以正午計)")));
  lib->close();
  Form4* d = w.Dialog();
  QVERIFY(d->timeUnknown->isChecked());
  QCOMPARE(d->timeUnknownAt->currentText(), U("正午"));
}

QTEST_MAIN(BirthDialogTest)
#include "birth_dialog_test.moc"
