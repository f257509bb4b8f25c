// The dialogs of the predictive charts and the chart files, driven as the
// user drives them: bad fields refused with the error box and kept, the
// progressed moment in the header, the contact table window, the menu
// entries' options, saving and opening chart files, synastry without the
// birth data dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "chart/chart_file.h"
#include "chart/tests/birth_1961.h"
#include "picture/canvas_image.h"
#include "ui/main_window.h"
#include "ui/transit_dialog.h"
#include "ui/solar_arc_window.h"
#include "ui/relationship_dialog.h"
#include "ui/chart_document.h"
#include "predict/solar_arc.h"
#include "ui/save_dialog.h"
#include "ui/open_chart_dialog.h"
#include "ui/birth_dialog.h"
#include "ui/contact_table_window.h"
#include "ui/return_dialog.h"
#include "ui/harmonic_dialog.h"
#include "ui/messages.h"
#include "ui/tests/window_test_support.h"

using namespace xh;

namespace {

// A chart file of ten lines, as the save dialog writes them (ASCII only).
void WriteChartFile(const QString& path, const QStringList& lines) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  for (const QString& l : lines) f.write((l + QStringLiteral("\r\n")).toLatin1());
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void SelectFile(QListWidget* list, const QString& name) {
  const auto items = list->findItems(name, Qt::MatchExactly);
  QVERIFY(!items.isEmpty());
  list->setCurrentItem(items.first());
  items.first()->setSelected(true);
}

}  // namespace

class PredictWindowsTest : public QObject, protected testing::MainWindowFixture {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void transitBadFieldsAreRefusedAndKept();
  void transitOutsideTheCheckedYearsIsNoted();
  void progressionHeaderAndContactTable();
  void tertiaryProgressionFromTheDateDialog();
  void solarArcChartTableAndYears();
  void relationshipChartsOfTheSecondChart();
  void relationshipChartsOfAChartWithoutItsTime();
  void returnDialogOptionsAndBadLatitude();
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void harmonicDialog();
  void saveAndOpenChartFile();
  void fileListsShowUnderscores();
  void synastryWithoutTheBirthDialog();
  void secondChartCheckedAsABirthChart_data();
  void secondChartCheckedAsABirthChart();
  void refusedChartFileThenCancelChangesNothing();
  void openWithoutSelectionAndFailedSave();
  void savingOverAFileAsksFirst();
  void nameBoxAndSelectionNameTheSameFile();
  void chartFileWithABig5NameIsListedAndOpened();
  void menuEntriesOpenTheirDialogs();
  void driveDirectoryAndFileListsInStep();
};

void PredictWindowsTest::init() { QVERIFY(StartMainWindow(testing::Birth1961("現在時間"))); }

void PredictWindowsTest::cleanup() { CloseMainWindow(); }

void PredictWindowsTest::transitBadFieldsAreRefusedAndKept() {
  Form10* f = Form10::Open(*main_, false);
  const ChartState before = state_;
  for (const char* bad : {"", "abc", "19x1", "6.5"}) {
    messages_.clear();
    f->Tmonth->setText(QString::fromUtf8(bad));
    QVERIFY(!f->Sure_Click());
    QCOMPARE(messages_.size(), size_t{1});
    QCOMPARE(messages_[0].caption, QString::fromUtf8("錯誤訊息!!"));
    QCOMPARE(f->Tmonth->text(), QString::fromUtf8(bad));
    QVERIFY(f->isVisible());
    QCOMPARE(state_.ChartJD, before.ChartJD);
  }
}

// A transit to 2500 is drawn, with the status bar's note that positions
// outside 1600..2400 are not checked; one to 2000 clears it again.
void PredictWindowsTest::transitOutsideTheCheckedYearsIsNoted() {
  const auto* note = main_->statusBar()->findChild<QLabel*>(QStringLiteral("uncheckedYears"));
  QVERIFY(note != nullptr);
  QCOMPARE(note->text(), QString());
  for (const char* year : {"2500", "2000"}) {
    Form10* f = Form10::Open(*main_, false);
    f->Tyear->setText(year);
    f->Tmonth->setText("6");
    f->Tdate->setText("1");
    f->Thour->setText("12");
    f->Tminute->setText("0");
    f->Tzone->setText("8");
    QVERIFY(f->Sure_Click());
    QVERIFY(messages_.empty());
    QCOMPARE(note->text(),
             std::string_view(year) == "2500"
                 ? QString::fromUtf8("注意：西元 1600 到 2400 年以外的星位未經核對，僅供參考")
                 : QString());
  }
}

void PredictWindowsTest::progressionHeaderAndContactTable() {
  Form10* f = Form10::Open(*main_, true);
  QVERIFY(f->SD->isChecked());
  f->Tyear->setText("1991");
  f->Tmonth->setText("09");
  f->Tdate->setText("30");
  f->Thour->setText("7");
  f->Tminute->setText("9");
  f->Tzone->setText("8");
  f->Reverse->setChecked(true);
  QVERIFY(f->Sure_Click());
  QVERIFY(messages_.empty());
  const auto lines = main_->Image().PrintedLines();
  QVERIFY(lines.size() >= 4);
  QCOMPARE(lines[0], std::string("1961/8/31"));
  QCOMPARE(lines[1], std::string("1:8 < 8 >"));
  QCOMPARE(lines[2], std::string("次限法"));
  Form5* table = Form5::Current();
  QVERIFY(table && table->isVisible());
  QVERIFY(!table->Rows().empty());
  QCOMPARE(table->Table()->Model()->rowCount(), static_cast<int>(table->Rows().size()));
  // Resizable, and open wide enough for every column up to 解釋.
  QVERIFY(table->minimumSize() != table->maximumSize());
  const DataTable* view = table->Table();
  QVERIFY(view->columnViewportPosition(7) + 40 < view->viewport()->width());
  // 列印 goes to the printer, or where none is set up offers a PDF instead.
  if (QPrinterInfo::defaultPrinter().isNull()) {
    QTest::mouseClick(table->perform5, Qt::LeftButton);
    QVERIFY(!messages_.empty());
    QCOMPARE(messages_.back().caption, QString::fromUtf8("錯誤訊息!!"));
  }
}

// 三限法 from its menu entry: the Moon's return month of life per day.
void PredictWindowsTest::tertiaryProgressionFromTheDateDialog() {
  main_->findChild<QAction*>(QStringLiteral("Tertiary"))->trigger();
  Form10* f = Form10::Open(*main_, kTechniqueTertiary);
  QVERIFY(f->Tertiary->isChecked());
  f->Tyear->setText("1991");
  f->Tmonth->setText("9");
  f->Tdate->setText("30");
  f->Thour->setText("7");
  f->Tminute->setText("9");
  f->Tzone->setText("8");
  QVERIFY(f->Sure_Click());
  const auto lines = main_->Image().PrintedLines();
  QVERIFY(lines.size() >= 4);
  QCOMPARE(lines[2], std::string("三限法"));
  // 10957 days of life over 27.321582: 401.03 days after the birth.
  QVERIFY(std::fabs(state_.ChartJD - state_.NatalJD - 10957 / 27.321582) < 1e-6);
  QVERIFY(main_->windowTitle().contains(QString::fromUtf8("三限法")));
  QVERIFY(Form5::Current() && !Form5::Current()->Rows().empty());
}

// 太陽弧: bad fields refused, the directed chart with its angles in the
// body list and the contact table, then the list of the years, which
// follows a new natal chart.
void PredictWindowsTest::solarArcChartTableAndYears() {
  main_->findChild<QAction*>(QStringLiteral("SolarArc"))->trigger();
  SolarArcDialog* f = SolarArcDialog::Open(*main_);
  QVERIFY(f->isVisible());
  const double before = state_.ChartJD;
  f->Tmonth->setText("13");
  QVERIFY(!f->Sure_Click());
  QCOMPARE(messages_.size(), size_t{1});
  QCOMPARE(state_.ChartJD, before);
  messages_.clear();
  f->Tyear->setText("1991");
  f->Tmonth->setText("9");
  f->Tdate->setText("30");
  f->Thour->setText("7");
  f->Tminute->setText("9");
  f->Tzone->setText("8");
  QVERIFY(f->Sure_Click());
  QVERIFY(messages_.empty());
  const auto lines = main_->Image().PrintedLines();
  QCOMPARE(lines.at(2), std::string("太陽弧 29度39分"));
  QCOMPARE(main_->List1->count(), 13);
  QVERIFY(main_->List1->item(11)->text().startsWith(QString::fromUtf8("中天")));
  Form5* table = Form5::Current();
  QVERIFY(table && !table->Rows().empty());
  QVERIFY(table->gridButton->isEnabled());
  QVERIFY(table->ShowAspectGrid());
  QVERIFY(main_->windowTitle().contains(QString::fromUtf8("太陽弧")));

  for (const auto& [from, to] : {std::pair{"50", "40"}, std::pair{"0", "121"}, std::pair{"x", "9"}}) {
    messages_.clear();
    f->FromAge->setText(from);
    f->ToAge->setText(to);
    QVERIFY(!f->Years_Click());
    QCOMPARE(messages_.size(), size_t{1});
  }
  QVERIFY(SolarArcYearsWindow::Current() == nullptr || !SolarArcYearsWindow::Current()->isVisible());
  f->FromAge->setText("20");
  f->ToAge->setText("30");
  QVERIFY(f->Years_Click());
  SolarArcYearsWindow* years = SolarArcYearsWindow::Current();
  QVERIFY(years && years->isVisible());
  std::vector<SolarArcContact> expect;
  QVERIFY(ListSolarArcContacts(state_, false, 20, 30, expect).ok());
  QCOMPARE(years->Table()->Model()->rowCount(), static_cast<int>(expect.size()));
  QCOMPARE(years->Table()->Model()->Row(0)[0].text.toStdString(),
           SolarArcContactCells(state_, expect[0]).date);
  // Another natal chart: the list is computed for it.
  state_.BirthYear = FieldValue::Text("1975");
  QVERIFY(main_->ComputeNatal().ok);
  QVERIFY(ListSolarArcContacts(state_, false, 20, 30, expect).ok());
  QCOMPARE(years->Table()->Model()->rowCount(), static_cast<int>(expect.size()));
  QCOMPARE(years->Table()->Model()->Row(0)[0].text.toStdString(),
           SolarArcContactCells(state_, expect[0]).date);
  QVERIFY(!ChartBinding::Of(years)->Stale());
}

// 關係盤: without a second chart nothing is drawn; the second chart of a
// 合盤 is taken up; each chart alone or around the second person, whose
// chart never becomes the natal one.
void PredictWindowsTest::relationshipChartsOfTheSecondChart() {
  main_->findChild<QAction*>(QStringLiteral("Relationship"))->trigger();
  RelationshipDialog* f = RelationshipDialog::Current();
  QVERIFY(f && f->isVisible());
  QVERIFY(!f->Sure_Click());
  QCOMPARE(messages_.size(), size_t{1});
  messages_.clear();
  BirthFields second{"乙", "Kaohsiung", "1975", "3", "21", "14", "05", "8", "120.17", "22.37"};
  main_->Document().SetMainView(QString::fromUtf8("合盤"), ChartIdentity{second});
  QVERIFY(f->Second() && f->Second()->fields.year == "1975");
  const double natalJD = state_.NatalJD;
  f->Composite->setChecked(true);
  f->Alone->setChecked(true);
  QVERIFY(f->Sure_Click());
  QVERIFY(messages_.empty());
  auto lines = main_->Image().PrintedLines();
  QCOMPARE(lines.at(1), std::string("組合盤"));
  QCOMPARE(main_->List1->count(), 11);
  QVERIFY(main_->windowTitle().contains(QString::fromUtf8("組合盤")));
  f->Davison->setChecked(true);
  f->AgainstSecond->setChecked(true);
  QVERIFY(f->Sure_Click());
  lines = main_->Image().PrintedLines();
  QCOMPARE(lines.at(0), std::string("外圈: 時空盤"));
  QCOMPARE(lines.at(2), std::string("內圈: 乙"));
  QVERIFY(Form5::Current() && !Form5::Current()->Rows().empty());
  QCOMPARE(state_.NatalJD, natalJD);
  // Around the first person: the main window's chart takes the outer
  // bodies and keeps what the other dialogs left in it.
  state_.SelectedLunationJD = 2450000.5;
  f->Marks->setChecked(true);
  f->AgainstFirst->setChecked(true);
  QVERIFY(f->Sure_Click());
  QCOMPARE(state_.SelectedLunationJD, 2450000.5);
  QCOMPARE(state_.NatalJD, natalJD);
  // 馬盤's moment: a quarter of the way from the first birth to the second
  // (1975-03-21 6:05 GMT, JD 2442492.7535).
  QVERIFY(std::fabs(state_.ChartJD - (natalJD + (2442492.7535 - natalJD) / 4)) < 1e-3);
  // A second chart that cannot be computed is named and nothing is drawn.
  second.month = "13";
  f->SetSecond(ChartIdentity{second});
  QVERIFY(!f->Sure_Click());
  QCOMPARE(messages_.size(), size_t{1});
}

// 關係盤 when the first chart has no birth time (時辰不詳): the noon
// Midheavens and moment give no houses or angles; the composite is the
// bodies' midpoints, the Davison and Marks moments are approximate, and
// the header says so.
void PredictWindowsTest::relationshipChartsOfAChartWithoutItsTime() {
  state_.BirthTimeUnknown = TimeUnknown::Noon;
  state_.BirthHour = FieldValue::Text("12");
  state_.BirthMinute = FieldValue::Text("00");
  QVERIFY(main_->ComputeNatal().ok);
  main_->findChild<QAction*>(QStringLiteral("Relationship"))->trigger();
  RelationshipDialog* f = RelationshipDialog::Current();
  BirthFields second{"乙", "Kaohsiung", "1975", "3", "21", "14", "05", "8", "120.17", "22.37"};
  f->SetSecond(ChartIdentity{second});
  const struct {
    QRadioButton* kind;
    const char* note;
  } cases[] = {{f->Composite, "時辰不詳: 只取星體的中點, 無宮位與四角"},
               {f->Davison, "時辰不詳: 時刻約略, 無宮位與四角"},
               {f->Marks, "時辰不詳: 時刻約略, 無宮位與四角"}};
  for (const auto& c : cases) {
    c.kind->setChecked(true);
    f->Alone->setChecked(true);
    QVERIFY(f->Sure_Click());
    QVERIFY(messages_.empty());
    const std::vector<std::string> lines = main_->Image().PrintedLines();
    QVERIFY2(lines.at(0).ends_with(std::string("  ") + c.note), lines.at(0).c_str());
    QVERIFY(!main_->View().map.houses);
    QCOMPARE(main_->List2->count(), 0);  // no cusp list
    for (const std::string& l : lines) QVERIFY2(l.find("中天") == std::string::npos, l.c_str());
  }
  // Around the second person: that chart keeps its houses, the corner
  // names the outer chart's missing time.
  f->AgainstSecond->setChecked(true);
  QVERIFY(f->Sure_Click());
  QVERIFY(main_->View().map.houses);
  const std::vector<std::string> lines = main_->Image().PrintedLines();
  QVERIFY(std::find(lines.begin(), lines.end(), "外圈時辰不詳: 時刻約略") != lines.end());
}

void PredictWindowsTest::returnDialogOptionsAndBadLatitude() {
  Form6* f = Form6::Open(*main_, false);
  QVERIFY(f->Solar->isChecked());
  QVERIFY(f->Longitude->currentText().isEmpty());
  QVERIFY(!f->OK_Click());  // the place starts empty
  QCOMPARE(messages_.size(), size_t{1});
  f->Longitude->setEditText("121.31");
  f->Latitude->setEditText("90");
  QVERIFY(!f->OK_Click());
  QCOMPARE(messages_.size(), size_t{2});
  QCOMPARE(f->Latitude->currentText(), QString("90"));
  f->Latitude->setEditText("25.75");  // 75 minutes
  QVERIFY(!f->OK_Click());
  QCOMPARE(messages_.size(), size_t{3});
  QVERIFY(messages_.back().text.contains(QString::fromUtf8("「緯度」")));
  // 太陰返照 selects the lunar option even when the dialog is open.
  QCOMPARE(Form6::Open(*main_, true), f);
  QVERIFY(f->Lunar->isChecked());
  f->Latitude->setEditText("25.03");
  f->Year->setEditText("2003");
  f->Month->setEditText("10");
  f->Date->setEditText("5");
  QVERIFY(f->OK_Click());
  QVERIFY(f->isVisible());  // stays open for another date or place
  QCOMPARE(main_->Image().PrintedLines().at(2), std::string("太陰返照"));
  QVERIFY(Form5::Current());
}

void PredictWindowsTest::harmonicDialog() {
  Form9* f = Form9::Open(*main_);
  f->Harmonics->setText("abc");
  QVERIFY(!f->OK2_Click());
  QCOMPARE(messages_.size(), size_t{1});
  QVERIFY(f->isVisible());
  f->Harmonics->setText("0");
  QVERIFY(f->OK2_Click());
  QCOMPARE(main_->List1->count(), 11);
}

void PredictWindowsTest::saveAndOpenChartFile() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  Form12* save = Form12::Open(*main_);
  save->Browser()->SetPath(dir.path());
  QCOMPARE(save->Browser()->Path(), QDir(dir.path()).absolutePath());
  save->Text1->setText("chart1");
  QVERIFY(save->Command1_Click());
  QVERIFY(QFile::exists(dir.filePath("chart1")));

  Form3* open = Form3::Open(*main_, false);
  open->Browser()->SetPath(dir.path());
  SelectFile(open->File1, "chart1");
  QTest::mouseClick(open->File1->viewport(), Qt::LeftButton, {},
                    open->File1->visualItemRect(open->File1->currentItem()).center());
  QCOMPARE(open->Text1->text(), QString("chart1"));
  QVERIFY(open->Command1_Click());
  Form4* birth = main_->BirthDataDialog();
  QVERIFY(birth->isVisible());
  QCOMPARE(birth->minute->currentText(), QString("9"));  // "09" comes back as the number 9
  QCOMPARE(birth->Longi->currentText(), QString("121.31"));
  QCOMPARE(birth->tzone->currentText(), QString("8"));
  QCOMPARE(birth->pname->text(), QString::fromUtf8("現在時間"));
}

// "a_b" and "a b" must not look alike in the directory and file lists of
// either dialog: the underscore below the baseline is inside its row.
void PredictWindowsTest::fileListsShowUnderscores() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  for (const char* name : {"a_b", "a b"}) {
    QVERIFY(QDir(dir.path()).mkdir(QString::fromLatin1(name)));
    QFile f(dir.filePath(QStringLiteral("f") + QString::fromLatin1(name)));
    QVERIFY(f.open(QIODevice::WriteOnly));
  }
  Form12* save = Form12::Open(*main_);
  save->Browser()->SetPath(dir.path());
  Form3* open = Form3::Open(*main_, false);
  open->Browser()->SetPath(dir.path());
  for (QListWidget* list : {save->Dir1, save->File1, open->Dir1, open->File1}) {
    const QString prefix = list == save->File1 || list == open->File1 ? "f" : "";
    QListWidgetItem* underscore = nullptr;
    QListWidgetItem* space = nullptr;
    for (int i = 0; i < list->count(); ++i) {
      const QString t = list->item(i)->text().trimmed();
      if (t == prefix + "a_b") underscore = list->item(i);
      if (t == prefix + "a b") space = list->item(i);
    }
    QVERIFY(underscore && space);
    list->clearSelection();
    list->setCurrentItem(nullptr);
    const QImage a = list->viewport()->grab(list->visualItemRect(underscore)).toImage();
    const QImage b = list->viewport()->grab(list->visualItemRect(space)).toImage();
    QCOMPARE(a.size(), b.size());
    QVERIFY2(a != b, qPrintable(list->objectName()));
  }
}

void PredictWindowsTest::synastryWithoutTheBirthDialog() {
  QTemporaryDir dir;
  ChartState second = state_;
  second.BirthYear = FieldValue::Text("1975");
  second.BirthMonth = FieldValue::Text("3");
  second.BirthDay = FieldValue::Text("21");
  Form12* save = Form12::Open(*main_);
  save->Browser()->SetPath(dir.path());
  save->Text1->setText("second");
  const ChartState natal = state_;
  state_.BirthYear = second.BirthYear;
  state_.BirthMonth = second.BirthMonth;
  state_.BirthDay = second.BirthDay;
  QVERIFY(save->Command1_Click());
  state_ = natal;

  Form3* open = Form3::Open(*main_, true);
  QVERIFY(open->syna->isChecked());
  open->Browser()->SetPath(dir.path());
  SelectFile(open->File1, "second");
  open->Text1->setText("second");
  QVERIFY(open->Command1_Click());
  QVERIFY(messages_.empty());
  QVERIFY(!main_->BirthDataDialog()->isVisible());
  QCOMPARE(main_->Image().PrintedLines().at(0), std::string(" 1975 / 3 / 21 "));
  QVERIFY(Form5::Current());
  // The birth data and the natal arrays stay the user's own.
  QCOMPARE(FieldPrintText(state_.BirthYear), std::string("1961"));
  QCOMPARE(FieldPrintText(state_.BirthDay), std::string("30"));
  QCOMPARE(state_.NatalLon, natal.NatalLon);
  // 本命盤 redraws the user's chart; 儲存命盤 saves it.
  main_->NatalChart->trigger();
  QCOMPARE(main_->Image().PrintedLines().at(0), std::string("1961/9/30 7:09< 8 >"));
  Form12* again = Form12::Open(*main_);
  again->Browser()->SetPath(dir.path());
  again->Text1->setText("after");
  QVERIFY(again->Command1_Click());
  const QList<QByteArray> saved = ReadAll(dir.filePath("after")).split('\n');
  QVERIFY(saved.size() >= 5);
  QCOMPARE(saved[2], QByteArray("1961\r"));
  QCOMPARE(saved[4], QByteArray("30\r"));
  // 開啟命盤 after 合盤 switches the box off again.
  QVERIFY(!Form3::Open(*main_, false)->syna->isChecked());
}

// The second chart of 合盤 is checked as a birth chart is: the field named
// in "錯誤訊息!!", nothing computed, nothing changed.
void PredictWindowsTest::secondChartCheckedAsABirthChart_data() {
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QString>("named");
  const QStringList good = {"B",  "Kaohsiung", "1975",     "3",       "21",
                            "14", "05",        " 120.17 ", " 22.37 ", " 8 "};
  const auto with = [&](int line, const char* value) {
    QStringList l = good;
    l[line] = QString::fromLatin1(value);
    return l;
  };
  const auto u = [](const char* s) { return QString::fromUtf8(s); };
  QTest::newRow("year 1975.5") << with(2, "1975.5") << u("「出生年(2001)」");
  QTest::newRow("month 13") << with(3, "13") << u("「出生月份」");
  QTest::newRow("day 32") << with(4, "32") << u("「出生日期」");
  QTest::newRow("hour 25") << with(5, "25") << u("「時間(24小時單位)」");
  QTest::newRow("minute 60") << with(6, "60") << u("「分」");
  QTest::newRow("longitude 120.75") << with(7, " 120.75 ") << u("「經度」");
  QTest::newRow("latitude 22.75") << with(8, " 22.75 ") << u("「緯度」");
  QTest::newRow("latitude 90") << with(8, " 90 ") << u("「緯度」");
  QTest::newRow("zone 8.75") << with(9, " 8.75 ") << u("「時區」");
}

void PredictWindowsTest::secondChartCheckedAsABirthChart() {
  QFETCH(QStringList, lines);
  QFETCH(QString, named);
  QTemporaryDir dir;
  WriteChartFile(dir.filePath("second"), lines);
  const ChartState before = state_;
  const std::vector<std::string> printed = main_->Image().PrintedLines();
  Form3* open = Form3::Open(*main_, true);
  open->Browser()->SetPath(dir.path());
  SelectFile(open->File1, "second");
  open->Text1->setText("second");
  QVERIFY(!open->Command1_Click());
  QCOMPARE(messages_.size(), size_t{1});
  QCOMPARE(messages_[0].caption, QString::fromUtf8("錯誤訊息!!"));
  QVERIFY2(messages_[0].text.contains(named), qPrintable(messages_[0].text));
  QCOMPARE(main_->Image().PrintedLines(), printed);
  QCOMPARE(state_.ChartJD, before.ChartJD);
  QCOMPARE(state_.PlanetLon, before.PlanetLon);
  QCOMPARE(FieldPrintText(state_.BirthYear), FieldPrintText(before.BirthYear));
  QVERIFY(!Form5::Current());
  QVERIFY(open->isVisible());
}

// 開啟命盤 of a file whose fields are refused, then 取 消: the header of
// 本命盤 and what 儲存命盤 writes are the chart's as before.
void PredictWindowsTest::refusedChartFileThenCancelChangesNothing() {
  QTemporaryDir dir;
  Form12* save = Form12::Open(*main_);
  save->Browser()->SetPath(dir.path());
  save->Text1->setText("before");
  QVERIFY(save->Command1_Click());
  main_->NatalChart->trigger();
  const std::vector<std::string> header = main_->Image().PrintedLines();
  WriteChartFile(dir.filePath("refused"),
                 {"X", "Y", "1961.5", "9", "30", "7", "09", " 121.75 ", " 25.75 ", " 8 "});

  Form3* open = Form3::Open(*main_, false);
  open->Browser()->SetPath(dir.path());
  SelectFile(open->File1, "refused");
  open->Text1->setText("refused");
  QVERIFY(open->Command1_Click());
  Form4* birth = main_->BirthDataDialog();
  QVERIFY(birth->isVisible());
  QCOMPARE(birth->year->currentText(), QString("1961.5"));
  QTest::mouseClick(birth->cmd_chk, Qt::LeftButton);
  QCOMPARE(messages_.size(), size_t{1});
  QVERIFY(messages_[0].text.contains(QString::fromUtf8("「出生年(2001)」")));
  QTest::mouseClick(birth->cmd_cnl, Qt::LeftButton);

  main_->NatalChart->trigger();
  QCOMPARE(main_->Image().PrintedLines(), header);
  Form12* after = Form12::Open(*main_);
  after->Browser()->SetPath(dir.path());
  after->Text1->setText("after");
  QVERIFY(after->Command1_Click());
  QCOMPARE(ReadAll(dir.filePath("after")), ReadAll(dir.filePath("before")));

  // The open dialog cancelled: nothing read, nothing changed.
  open = Form3::Open(*main_, false);
  open->Browser()->SetPath(dir.path());
  SelectFile(open->File1, "refused");
  QTest::mouseClick(open->Command2, Qt::LeftButton);
  main_->NatalChart->trigger();
  QCOMPARE(main_->Image().PrintedLines(), header);
}

void PredictWindowsTest::openWithoutSelectionAndFailedSave() {
  QTemporaryDir dir;
  Form3* open = Form3::Open(*main_, false);
  open->Browser()->SetPath(dir.path());
  open->Text1->setText("typed but not selected");
  const ChartState before = state_;
  QVERIFY(!open->Command1_Click());
  QCOMPARE(messages_.back().text, QString::fromUtf8("未選擇檔案名稱!!"));
  QCOMPARE(state_.BirthYear.text, before.BirthYear.text);

  Form12* save = Form12::Open(*main_);
  save->Browser()->SetPath(dir.path());
  QVERIFY(!save->Command1_Click());
  QCOMPARE(messages_.back().text, QString::fromUtf8("未輸入檔案名稱!!"));
  save->Text1->setText("gone/chart");  // a directory that does not exist
  QVERIFY(!save->Command1_Click());
  QCOMPARE(messages_.back().caption, QString::fromUtf8("錯誤訊息!!"));
  QVERIFY(messages_.back().text.contains("chart"));
  QVERIFY(save->isVisible());
}

// 儲存命盤 onto a name already in the folder (a click in the file list puts
// it into the box) asks first, naming the client whose chart is there: 否
// leaves that chart as it was and the dialog open, 是 replaces it.
void PredictWindowsTest::savingOverAFileAsksFirst() {
  QTemporaryDir dir;
  const QStringList other = {"許功蓋", "Kaohsiung", "1975",     "3",       "21",
                             "14",     "05",        " 120.17 ", " 22.37 ", " 8 "};
  QFile f(dir.filePath("client 7.chart"));
  QVERIFY(f.open(QIODevice::WriteOnly));
  for (const QString& l : other) f.write(l.toUtf8() + "\r\n");
  f.close();
  const QByteArray before = ReadAll(dir.filePath("client 7.chart"));

  bool answer = false;
  SetMessageSink([&](const ShownMessage& m) {
    messages_.push_back(m);
    return answer;
  });
  Form12* save = Form12::Open(*main_);
  save->Browser()->SetPath(dir.path());
  SelectFile(save->File1, "client 7.chart");
  QTest::mouseClick(save->File1->viewport(), Qt::LeftButton, {},
                    save->File1->visualItemRect(save->File1->currentItem()).center());
  QCOMPARE(save->Text1->text(), QString("client 7.chart"));
  QVERIFY(!save->Command1_Click());
  QCOMPARE(messages_.size(), size_t{1});
  QVERIFY(messages_[0].question);
  QVERIFY2(messages_[0].text.contains(QString::fromUtf8("「許功蓋」")) &&
               messages_[0].text.contains(QString::fromUtf8("「現在時間」")),
           qPrintable(messages_[0].text));
  QCOMPARE(ReadAll(dir.filePath("client 7.chart")), before);
  QVERIFY(save->isVisible());

  answer = true;
  QVERIFY(save->Command1_Click());
  QCOMPARE(messages_.size(), size_t{2});
  ChartState read;
  QVERIFY(OpenChartFile(dir.filePath("client 7.chart").toStdString(), read).ok);
  QCOMPARE(read.PersonName, state_.PersonName);

  // A new name is saved without a question; a folder's name is refused
  // without one.
  save = Form12::Open(*main_);
  save->Browser()->SetPath(dir.path());
  save->Text1->setText("client 8.chart");
  QVERIFY(save->Command1_Click());
  QCOMPARE(messages_.size(), size_t{2});
  QVERIFY(QDir(dir.path()).mkdir("folder"));
  save = Form12::Open(*main_);
  save->Browser()->SetPath(dir.path());
  save->Text1->setText("folder");
  QVERIFY(!save->Command1_Click());
  QCOMPARE(messages_.size(), size_t{3});
  QVERIFY(!messages_[2].question);
  QCOMPARE(messages_[2].caption, QString::fromUtf8("錯誤訊息!!"));
  QVERIFY2(messages_[2].text.contains(QString::fromUtf8("目錄")), qPrintable(messages_[2].text));
}

// The open dialog reads the file selected in the list; the name box and
// the selection never name two different clients: a typed name selects
// its file (or none), a file chosen with the arrow keys is named in the
// box, and a file saved while the dialog is open is listed when it is
// shown again, the selection kept.
void PredictWindowsTest::nameBoxAndSelectionNameTheSameFile() {
  QTemporaryDir dir;
  const auto chart = [](const char* name) {
    return QStringList{name, "Taipei", "1975", "3", "21", "14", "05", " 121.31 ", " 25.03 ", " 8 "};
  };
  WriteChartFile(dir.filePath("A"), chart("Alice"));
  WriteChartFile(dir.filePath("B"), chart("Bob"));
  Form3* open = Form3::Open(*main_, false);
  open->Browser()->SetPath(dir.path());
  const auto click = [&](const char* name) {
    SelectFile(open->File1, name);
    QTest::mouseClick(open->File1->viewport(), Qt::LeftButton, {},
                      open->File1->visualItemRect(open->File1->currentItem()).center());
  };
  click("A");
  QCOMPARE(open->Text1->text(), QString("A"));
  open->Text1->clear();
  QTest::keyClicks(open->Text1, "B");
  QCOMPARE(open->Browser()->SelectedFile(), QString("B"));
  QVERIFY(open->Command1_Click());
  QCOMPARE(main_->BirthDataDialog()->pname->text(), QString("Bob"));

  open = Form3::Open(*main_, false);
  open->Browser()->SetPath(dir.path());
  click("A");
  QTest::keyClick(open->File1, Qt::Key_Down);
  QCOMPARE(open->Browser()->SelectedFile(), QString("B"));
  QCOMPARE(open->Text1->text(), QString("B"));
  QTest::keyClicks(open->Text1, "x");  // "Bx": no such file
  QCOMPARE(open->Browser()->SelectedFile(), QString());
  QVERIFY(!open->Command1_Click());
  QCOMPARE(messages_.back().text, QString::fromUtf8("未選擇檔案名稱!!"));

  click("A");
  WriteChartFile(dir.filePath("C"), chart("Carol"));
  open = Form3::Open(*main_, false);
  QCOMPARE(open->File1->count(), 3);
  QCOMPARE(open->Browser()->SelectedFile(), QString("A"));
  QVERIFY(open->Command1_Click());
  QCOMPARE(main_->BirthDataDialog()->pname->text(), QString("Alice"));
}

// A chart copied with its Big5 file name (許 is B3 5C, 功蓋 A5 5C BB 5C)
// is listed under its Chinese name and opened by the bytes of that name.
void PredictWindowsTest::chartFileWithABig5NameIsListedAndOpened() {
  QTemporaryDir dir;
  const std::string folder = dir.path().toStdString() + "/";
  const auto write = [&](const std::string& name, const char* person) {
    std::ofstream f(folder + name, std::ios::binary);
    f << person << "\r\nTaipei\r\n1975\r\n3\r\n21\r\n14\r\n05\r\n 121.31 \r\n 25.03 \r\n 8 \r\n";
  };
  write("\xB3\x5C.chart", "Hsu");
  write("\xA5\x5C\xBB\x5C.chart", "Kung");
  write("plain.chart", "Plain");
  Form3* open = Form3::Open(*main_, false);
  open->Browser()->SetPath(dir.path());
  QCOMPARE(open->File1->count(), 3);
  for (const char* name : {"許.chart", "功蓋.chart"}) {
    const QString shown = QString::fromUtf8(name);
    QVERIFY2(!open->File1->findItems(shown, Qt::MatchExactly).isEmpty(), name);
  }
  SelectFile(open->File1, QString::fromUtf8("功蓋.chart"));
  QTest::mouseClick(open->File1->viewport(), Qt::LeftButton, {},
                    open->File1->visualItemRect(open->File1->currentItem()).center());
  QCOMPARE(open->Text1->text(), QString::fromUtf8("功蓋.chart"));
  QVERIFY(open->Command1_Click());
  QVERIFY(messages_.empty());
  QCOMPARE(main_->BirthDataDialog()->pname->text(), QString("Kung"));
}

void PredictWindowsTest::menuEntriesOpenTheirDialogs() {
  main_->Transit->trigger();
  QVERIFY(Form10::Open(*main_, false)->Transit->isChecked());
  main_->Second_Direction->trigger();  // selects 次限法 in the open dialog
  QVERIFY(Form10::Open(*main_, false)->SD->isChecked());
  main_->SolarReturn->trigger();
  QVERIFY(Form6::Open(*main_, false)->Solar->isChecked());
  main_->LunarReturn->trigger();
  QVERIFY(Form6::Open(*main_, false)->Lunar->isChecked());
  main_->syna->trigger();
  QVERIFY(Form3::Open(*main_, true)->syna->isChecked());
  main_->Chart->trigger();
  QVERIFY(!Form3::Open(*main_, false)->syna->isChecked());
  for (QAction* a : {main_->SaveChart, main_->Harmonics}) {
    QVERIFY(a->isEnabled());
    a->trigger();
  }
  bool save = false, harmonic = false;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    save = save || (qobject_cast<Form12*>(w) && w->isVisible());
    harmonic = harmonic || (qobject_cast<Form9*>(w) && w->isVisible());
  }
  QVERIFY(save);
  QVERIFY(harmonic);
}

void PredictWindowsTest::driveDirectoryAndFileListsInStep() {
  QTemporaryDir dir;
  QVERIFY(QDir(dir.path()).mkdir("sub"));
  QFile f(dir.filePath("sub/inside"));
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.close();
  Form3* open = Form3::Open(*main_, false);
  QVERIFY(open->Drive1->count() > 0);
  open->Browser()->SetPath(dir.path());
  QCOMPARE(open->Drive1->currentData().toString(), QStorageInfo(dir.path()).rootPath());
  QVERIFY(open->File1->findItems("inside", Qt::MatchExactly).isEmpty());
  const auto subs = open->Dir1->findItems("sub", Qt::MatchEndsWith);
  QVERIFY(!subs.isEmpty());
  emit open->Dir1->itemActivated(subs.first());
  QCOMPARE(open->Browser()->Path(), QDir(dir.filePath("sub")).absolutePath());
  QCOMPARE(open->File1->count(), 1);
  QCOMPARE(open->File1->item(0)->text(), QString("inside"));
  // Choosing another drive shows its root.
  if (open->Drive1->count() > 1) {
    open->Drive1->setCurrentIndex(open->Drive1->currentIndex() == 0 ? 1 : 0);
    QCOMPARE(open->Browser()->Path(), QDir(open->Drive1->currentData().toString()).absolutePath());
  }
}

QTEST_MAIN(PredictWindowsTest)
#include "predict_windows_test.moc"
