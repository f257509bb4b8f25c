// The windows bound to the chart they were computed from, driven as the user
// drives them: 大運法 computed again when another chart is chosen in the
// library (its 交角 never tables one person's period against another's
// chart), the contact table greyed under a line naming the chart it still
// shows, the titles and printed pages naming chart, technique and settings,
// and synastry naming both people.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "chart/tests/birth_1961.h"
#include "lunation/selection.h"
#include "ui/birth_dialog.h"
#include "ui/chart_document.h"
#include "ui/chart_library_window.h"
#include "ui/contact_table_window.h"
#include "ui/data_table.h"
#include "ui/harmonic_dialog.h"
#include "ui/look.h"
#include "ui/lunation_periods_window.h"
#include "ui/main_window.h"
#include "ui/return_dialog.h"
#include "ui/step_bar.h"
#include "ui/transit_dialog.h"
#include "ui/tests/window_test_support.h"

using namespace xh;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

const char* const kChartA = "甲 1961/9/30 7:09 時區 8";
const char* const kChartB = "乙 1975/3/21 14:05 時區 8";

QStringList Heading(const Form5* t) {
  QStringList out;
  for (const std::string& l : t->PrintedHeading()) out << QString::fromStdString(l);
  return out;
}

void Transit(Form1& main, bool progression, bool converse) {
  Form10* f = Form10::Open(main, progression);
  f->Tyear->setText("2027");
  f->Tmonth->setText("1");
  f->Tdate->setText("3");
  f->Thour->setText("14");
  f->Tminute->setText("5");
  f->Tzone->setText("8");
  f->Reverse->setChecked(converse);
  QVERIFY(f->Sure_Click());
}

}  // namespace

class ChartDocumentTest : public QObject, protected testing::MainWindowFixture {
  Q_OBJECT
 private slots:
  void initTestCase() { InstallChineseLook(*qApp); }
  void init() {
    QVERIFY(StartMainWindow(testing::Birth1961("甲")));
    // A library of its own with the second person, a real file.
    QVERIFY(dir_.isValid());
    SetChartLibraryPath(dir_.filePath("charts.sqlite"));
    library::Status st;
    auto db = library::ChartLibrary::Open(ChartLibraryPath().toStdString(), st);
    QVERIFY(db);
    library::ChartRecord b;
    b.fields = {"乙", "高雄", "1975", "3", "21", "14", "05", "8", "120.17", "22.37"};
    QVERIFY(db->Add(b));
  }
  void cleanup() {
    CloseMainWindow();
    QFile::remove(ChartLibraryPath());
  }
  void periodsFollowTheChartChosenInTheLibrary();
  void contactTableGreysUntilItsChartIsBack();
  void titlesNameTheTechniqueAndItsSettings();
  void synastryNamesBothPeople();
  void stepsMoveTheChartAndTheWindowsFollow();
  void stepsMoveTheMovingChartOfABiWheel();
  void aStepOutsideTheYearsChangesNothing();

 private:
  ChartLibraryWindow* ChooseInLibrary(const char* name) {
    ChartLibraryWindow* lib = ChartLibraryWindow::Open(*main_);
    lib->Search->setText(U(name));
    if (lib->Table->rowCount() != 1) return nullptr;
    lib->Table->selectRow(0);
    return lib;
  }
  QTemporaryDir dir_;
};

// 大運法 of 甲, then 乙 opened from the library: the periods are 乙's, and
// 交角 waits for a line of them instead of tabling 甲's period moment
// against 乙's chart.
void ChartDocumentTest::periodsFollowTheChartChosenInTheLibrary() {
  Form2* periods = Form2::ShowPeriods(*main_);
  QVERIFY(periods != nullptr);
  QCOMPARE(periods->windowTitle(), U("大運法 — ") + U(kChartA));
  const QStringList ofA = periods->Lines(1);
  periods->List1_Click(3);

  ChartLibraryWindow* lib = ChooseInLibrary("乙");
  QVERIFY(lib != nullptr);
  QVERIFY(lib->OpenSelected());
  QCOMPARE(main_->Document().Natal().Text(), U(kChartB));

  QCOMPARE(periods->windowTitle(), U("大運法 — ") + U(kChartB));
  QVERIFY(!ChartBinding::Of(periods)->Stale());
  const QStringList ofB = periods->Lines(1);
  QVERIFY(!ofB.isEmpty());
  QVERIFY(ofB != ofA);
  QCOMPARE(ofB.size(), periods->Lines(3).size());
  QCOMPARE(periods->Table()->Model()->rowCount(), ofB.size());
  QCOMPARE(periods->ChosenLine(), -1);

  QVERIFY(!periods->angle_Click());
  QCOMPARE(messages_.size(), std::size_t{1});
  QCOMPARE(messages_.back().text, U(kChooseLunationLineFirst));
  QVERIFY(Form5::Current() == nullptr);

  periods->List1_Click(3);
  QVERIFY(periods->angle_Click());
  Form5* table = Form5::Current();
  QVERIFY(table != nullptr);
  QCOMPARE(table->windowTitle(), U("交角 — 大運法 ") + ofB[3].trimmed() + U(" — ") + U(kChartB));
}

// A transit table of 甲 left open while 乙 is typed into the birth dialog:
// greyed under a line naming 甲, printing and closing still possible; 甲
// typed again makes it current.
void ChartDocumentTest::contactTableGreysUntilItsChartIsBack() {
  Transit(*main_, false, false);
  Form5* table = Form5::Current();
  QVERIFY(table != nullptr);
  const QString title = U("交角 — 流年星法 2027/1/3 14:05 時區 8 — ") + U(kChartA);
  QCOMPARE(table->windowTitle(), title);
  QCOMPARE(Heading(table),
           (QStringList{U("命盤: ") + U(kChartA), U("方法: 流年星法 2027/1/3 14:05 時區 8")}));
  ChartBinding* binding = ChartBinding::Of(table);
  QVERIFY(binding && !binding->Stale());
  QVERIFY(binding->StaleLine()->isHidden());

  Form4* birth = main_->ShowBirthDataDialog();
  const BirthFields a{"甲", "Taipei", "1961", "9", "30", "7", "09", "8", "121.31", "25.03"};
  birth->SetFields({"乙", "高雄", "1975", "3", "21", "14", "05", "8", "120.17", "22.37"});
  birth->Confirm();
  QVERIFY(messages_.empty());
  QVERIFY(binding->Stale());
  QVERIFY(!binding->StaleLine()->isHidden());
  QVERIFY(binding->StaleLine()->text().contains(U(kChartA)));
  QVERIFY(binding->StaleLine()->text().contains(U(kChartB)));
  QCOMPARE(table->windowTitle(), U("（舊）") + title);
  QVERIFY(!table->Table()->isEnabled());
  QVERIFY(table->perform5->isEnabled());
  QVERIFY(table->cancel->isEnabled());
  // The page still says whose table it is.
  QCOMPARE(Heading(table).value(0), U("命盤: ") + U(kChartA));

  birth->SetFields(a);
  birth->Confirm();
  QVERIFY(messages_.empty());
  QVERIFY(!binding->Stale());
  QVERIFY(binding->StaleLine()->isHidden());
  QVERIFY(table->Table()->isEnabled());
  QCOMPARE(table->windowTitle(), title);
}

// The main window and the contact table name the technique with its
// settings (逆向, 消歲差, the harmonic number); the printed page too.
void ChartDocumentTest::titlesNameTheTechniqueAndItsSettings() {
  struct Case {
    const char* technique;
    bool table;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"本命盤", false, [this] { main_->NatalChart->trigger(); }},
      {"次限法 逆向 2027/1/3 14:05 時區 8", true, [this] { Transit(*main_, true, true); }},
      {"太陽返照 2003/10/5 經度 121.31 緯度 25.03 消歲差", true,
       [this] {
         Form6* f = Form6::Open(*main_, false);
         f->Year->setEditText("2003");
         f->Month->setEditText("10");
         f->Date->setEditText("5");
         f->Longitude->setEditText("121.31");
         f->Latitude->setEditText("25.03");
         f->Sidereal->setChecked(true);
         QVERIFY(f->OK_Click());
       }},
      {"數律圖 5", false,
       [this] {
         Form9* f = Form9::Open(*main_);
         f->Harmonics->setText("5");
         QVERIFY(f->OK2_Click());
       }},
  };
  for (const Case& c : cases) {
    c.run();
    QVERIFY2(messages_.empty(), c.technique);
    const QString technique = U(c.technique);
    QCOMPARE(main_->windowTitle(), U("星衡占星程式 — ") + technique + U(" — ") + U(kChartA));
    const std::vector<std::string> printed = main_->PrintedLines();
    QVERIFY2(printed.size() >= 2, c.technique);
    QCOMPARE(QString::fromStdString(printed[1]), U("方法: ") + technique);
    if (c.table) {
      QCOMPARE(Form5::Current()->windowTitle(), U("交角 — ") + technique + U(" — ") + U(kChartA));
      QCOMPARE(Heading(Form5::Current()).value(1), U("方法: ") + technique);
    }
  }
}

// 合盤 with 乙 of the library: both people in the titles and on paper; the
// natal chart stays 甲's, so the table is not greyed.
void ChartDocumentTest::synastryNamesBothPeople() {
  ChartLibraryWindow* lib = ChooseInLibrary("乙");
  QVERIFY(lib != nullptr);
  QVERIFY(lib->SynastryWithSelected());
  const QString pair = U(kChartA) + U(" ＋ ") + U(kChartB);
  QCOMPARE(main_->windowTitle(), U("星衡占星程式 — 合盤 — ") + pair);
  Form5* table = Form5::Current();
  QVERIFY(table != nullptr);
  QCOMPARE(table->windowTitle(), U("交角 — 合盤 — ") + pair);
  QCOMPARE(Heading(table),
           (QStringList{U("命盤: ") + U(kChartA), U("第二張命盤: ") + U(kChartB), U("方法: 合盤")}));
  QVERIFY(!ChartBinding::Of(table)->Stale());
}

// Stepping the natal chart with the bar and its keys: the chart, the lists,
// 大運法 and an open birth dialog follow at once; a contact table of the
// chart before is greyed; 現在 is the chart zone's present minute.
void ChartDocumentTest::stepsMoveTheChartAndTheWindowsFollow() {
  StepBar* bar = main_->Stepper();
  QVERIFY(bar != nullptr);
  Form2* periods = Form2::ShowPeriods(*main_);
  Transit(*main_, false, false);
  Form5* table = Form5::Current();
  main_->NatalChart->trigger();  // back to the natal chart: it is the one that steps
  Form4* birth = main_->ShowBirthDataDialog();
  QCOMPARE(birth->Fields().minute, std::string("09"));  // it opened on the chart
  const std::vector<std::string> before = main_->View().List1;

  main_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(main_.get()));
  QTest::keyClick(main_.get(), Qt::Key_Right, Qt::ControlModifier);  // 1 分
  QCOMPARE(main_->Document().Natal().Text(), U("甲 1961/9/30 7:10 時區 8"));
  QVERIFY(main_->View().List1 != before);
  QCOMPARE(main_->windowTitle(), U("星衡占星程式 — 本命盤 — 甲 1961/9/30 7:10 時區 8"));
  QCOMPARE(periods->windowTitle(), U("大運法 — 甲 1961/9/30 7:10 時區 8"));
  QVERIFY(ChartBinding::Of(table)->Stale());
  QCOMPARE(birth->Fields().minute, std::string("10"));
  QCOMPARE(birth->Fields().name, std::string("甲"));

  struct Row {
    StepUnit unit;
    int count;
    const char* chart;
  };
  const Row rows[] = {
      {StepUnit::Day, 1, "甲 1961/10/1 7:10 時區 8"},
      {StepUnit::Month, -1, "甲 1961/9/1 7:10 時區 8"},
      {StepUnit::Year, 1, "甲 1962/9/1 7:10 時區 8"},
      {StepUnit::Hour, -8, "甲 1962/8/31 23:10 時區 8"},
  };
  for (const Row& row : rows) {
    bar->SetUnit(row.unit);
    QVERIFY(bar->Step(row.count));
    QCOMPARE(main_->Document().Natal().Text(), U(row.chart));
    QCOMPARE(periods->windowTitle(), U("大運法 — ") + U(row.chart));
  }
  // The unit keys: Ctrl+Up from 時 is 日.
  QTest::keyClick(main_.get(), Qt::Key_Up, Qt::ControlModifier);
  QCOMPARE(bar->Unit(), StepUnit::Day);

  // 2027-01-03 20:30 UTC is 2027-01-04 04:30 on the chart's clock.
  SetPresentClockForTesting([] { return std::int64_t{1799008200}; });
  QTest::keyClick(main_.get(), Qt::Key_Home, Qt::ControlModifier);
  SetPresentClockForTesting({});
  QCOMPARE(main_->Document().Natal().Text(), U("甲 2027/1/4 4:30 時區 8"));
  QVERIFY(messages_.empty());
}

// A transit bi-wheel steps its transit moment around the same natal chart:
// the same positions as the transit typed for that moment, and the open
// contact table follows without greying.
void ChartDocumentTest::stepsMoveTheMovingChartOfABiWheel() {
  Transit(*main_, false, false);
  const double natalJD = state_.NatalJD;
  StepBar* bar = main_->Stepper();
  bar->SetUnit(StepUnit::Day);
  QVERIFY(bar->Step(1));
  QCOMPARE(state_.NatalJD, natalJD);
  const QString technique = U("流年星法 2027/1/4 14:05 時區 8");
  QCOMPARE(main_->windowTitle(), U("星衡占星程式 — ") + technique + U(" — ") + U(kChartA));
  Form5* table = Form5::Current();
  QCOMPARE(table->windowTitle(), U("交角 — ") + technique + U(" — ") + U(kChartA));
  QVERIFY(!ChartBinding::Of(table)->Stale());
  const PosArray stepped = state_.PlanetLon;
  const std::vector<ContactRow> steppedRows = table->Rows();

  Form10* f = Form10::Open(*main_, false);
  f->Tdate->setText("4");
  f->Thour->setText("14");
  f->Tminute->setText("5");
  f->Tzone->setText("8");
  QVERIFY(f->Sure_Click());
  QCOMPARE(state_.PlanetLon, stepped);
  QCOMPARE(Form5::Current()->Rows().size(), steppedRows.size());
  QVERIFY(messages_.empty());
}

// A step past the ephemeris's last year is told; nothing changes.
void ChartDocumentTest::aStepOutsideTheYearsChangesNothing() {
  Form4* birth = main_->ShowBirthDataDialog();
  birth->SetFields({"甲", "Taipei", "6749", "12", "31", "23", "59", "8", "121.31", "25.03"});
  birth->Confirm();
  QVERIFY(messages_.empty());
  const QString last = U("甲 6749/12/31 23:59 時區 8");
  QCOMPARE(main_->Document().Natal().Text(), last);
  QVERIFY(!main_->Stepper()->Step(1));
  QCOMPARE(messages_.size(), std::size_t{1});
  QCOMPARE(main_->Document().Natal().Text(), last);
  QCOMPARE(FieldPlainText(state_.BirthYear), std::string("6749"));
  QCOMPARE(birth->Fields().year, std::string("6749"));
}

int main(int argc, char** argv) {
  QTemporaryDir home;
  qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
  qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
  QApplication app(argc, argv);
  ChartDocumentTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "chart_document_test.moc"
