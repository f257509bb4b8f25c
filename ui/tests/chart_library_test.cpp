// The chart library window driven as the user drives it, on a real
// database file in a temporary data folder: opened from the 檔案 menu, the
// current chart added, an AAF file imported, the list narrowed as a name is
// typed and sorted, notes and tags edited, a chart opened (and listed among
// the recent charts), a synastry with a library chart, a deletion asked
// first, and a database file that cannot be used.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "chart/natal.h"
#include "ui/birth_dialog.h"
#include "ui/chart_library_window.h"
#include "ui/data_table.h"
#include "ui/place_entry.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/messages.h"
#include "ui/tests/window_test_support.h"

using namespace xh;
using xh::testing::MessageLog;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Closes the windows it opened when it goes.
struct Window : testing::StartupWindow {
  ~Window() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != form.get()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

QStringList Column(const QTableWidget* t, int c) {
  QStringList out;
  for (int i = 0; i < t->rowCount(); ++i) out << t->item(i, c)->text();
  return out;
}

// Types text one character at a time, as the search box receives it.
void Type(QLineEdit* box, const QString& text) {
  for (const QChar c : text) box->insert(QString(c));
}

QString DataHome() { return qEnvironmentVariable("XDG_DATA_HOME"); }

void WriteAaf(const QString& path, int n) {
  std::ofstream out(path.toStdString(), std::ios::binary);
  const char* const surnames[] = {"王", "李", "陳", "林"};
  for (int i = 0; i < n; ++i) {
    out << "#A93:" << surnames[i % 4] << ",客" << i << ",f," << (1 + i % 28) << "." << (1 + i % 12)
        << "." << (1950 + i % 60) << "," << (i % 24) << ":" << (10 + i % 50) << ",台北,TW\n"
        << "#B93:*,25n03,121e31,8he,0\n";
  }
}

}  // namespace

class ChartLibraryTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { InstallChineseLook(*qApp); }
  void init() {
    SetChartLibraryPath(QString());
    QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng"))
        .remove(QStringLiteral("library/sort"));
    QFile::remove(DataHome() + "/xingheng/charts.sqlite");
  }
  void menuOpensTheLibraryOfTheDataFolder();
  void addImportSearchSortEdit();
  void openAddsToRecentChartsAndSynastryTakesTheSecondChart();
  void deleteAsksFirst();
  void unsavedNotesAreOfferedForSaving();
  void aChartOfAnAtlasPlaceKeepsThePlaceAndItsZone();
  void exportWritesEveryChartAndComesBack();
  void unusableDatabaseIsToldAndChartFilesStillWork();
  void longNamesAreElidedInTheListAndTheRecentCharts();
  void theSynastryHintStaysAsTheListChanges();
  void namesSortByStrokesOrPinyinAndTheChoiceIsKept();
};

// The order chosen is the window's next time too; by strokes or pinyin the
// names go as a reader of Chinese looks for them; 臺 finds 台.
void ChartLibraryTest::namesSortByStrokesOrPinyinAndTheChoiceIsKept() {
  QTemporaryDir tmp;
  const QString aaf = tmp.filePath("five.aaf");
  {
    std::ofstream out(aaf.toStdString(), std::ios::binary);
    for (const char* n : {"張三", "王五", "龔六", "丁一", "李四"})
      out << "#A93:" << n << ",*,f,1.2.1970,10:30,台北,TW\n#B93:*,25n03,121e31,8he,0\n";
  }
  {
    Window w;
    ChartLibraryWindow* lib = ChartLibraryWindow::Open(*w.form);
    QCOMPARE(lib->ImportPaths({aaf}).imported, std::size_t{5});
    QCOMPARE(lib->Sort->itemText(3), U("依姓名筆畫"));
    lib->Sort->setCurrentIndex(3);
    QCOMPARE(Column(lib->Table, 0),
             (QStringList{U("丁一"), U("王五"), U("李四"), U("張三"), U("龔六")}));
    Type(lib->Search, U("臺北"));
    QCOMPARE(lib->Table->rowCount(), 5);
  }
  Window w;
  ChartLibraryWindow* lib = ChartLibraryWindow::Open(*w.form);
  QCOMPARE(lib->Sort->currentIndex(), 3);
  QCOMPARE(Column(lib->Table, 0), (QStringList{U("丁一"), U("王五"), U("李四"), U("張三"), U("龔六")}));
  lib->Sort->setCurrentIndex(4);
  QCOMPARE(Column(lib->Table, 0), (QStringList{U("丁一"), U("龔六"), U("李四"), U("王五"), U("張三")}));
  QCOMPARE(
      QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng")).value("library/sort").toString(),
      QStringLiteral("pinyin"));
}

void ChartLibraryTest::menuOpensTheLibraryOfTheDataFolder() {
  Window w;
  w.form->ChartLibrary->trigger();
  auto* lib = w.form->findChild<ChartLibraryWindow*>();
  if (!lib) {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* l = qobject_cast<ChartLibraryWindow*>(t)) lib = l;
  }
  QVERIFY(lib != nullptr);
  QVERIFY(lib->isVisible());
  QCOMPARE(lib->windowTitle(), U("命盤資料庫"));
  QVERIFY(QFile::exists(DataHome() + "/xingheng/charts.sqlite"));
  QVERIFY(lib->PathLabel->text().endsWith("xingheng/charts.sqlite"));
  QCOMPARE(lib->Table->rowCount(), 0);
}

void ChartLibraryTest::addImportSearchSortEdit() {
  Window w;
  MessageLog log;
  ChartLibraryWindow* lib = ChartLibraryWindow::Open(*w.form);
  QVERIFY(lib->AddCurrentChart());
  QCOMPARE(Column(lib->Table, 0), QStringList{U("現在時間")});
  QVERIFY(!lib->AddCurrentChart());  // the same chart is not added twice
  QCOMPARE(log.shown.size(), std::size_t{1});
  QVERIFY(log.shown[0].text.contains(U("已在資料庫中")));
  QCOMPARE(lib->Table->rowCount(), 1);

  QTemporaryDir tmp;
  const QString aaf = tmp.filePath("clients.aaf");
  WriteAaf(aaf, 300);
  const library::ImportReport rep = lib->ImportPaths({aaf});
  QCOMPARE(rep.imported, std::size_t{300});
  QCOMPARE(rep.skipped, std::size_t{0});
  QCOMPARE(lib->Count->text(), U("共 301 張，顯示前 200 張 (捲動看更多)"));
  lib->resize(900, 500);
  lib->Table->verticalScrollBar()->setValue(lib->Table->verticalScrollBar()->maximum());
  QCOMPARE(lib->Table->rowCount(), 301);  // scrolled to the end: the rest
  QCOMPARE(lib->Count->text(), U("共 301 張"));
  auto* report = [] {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* e = t->findChild<DataTable*>("ImportReport")) return e;
    return static_cast<DataTable*>(nullptr);
  }();
  QVERIFY(report != nullptr);
  // One row per record under its headings, the counts below the table.
  QCOMPARE(report->Model()->rowCount(), 300);
  QCOMPARE(report->Model()->Headings().size(), 5);
  const std::vector<std::string> printed = library::ImportReportLines(rep);
  QStringList first;
  for (const TableText& c : report->Model()->Row(0)) first << c.text;
  while (!first.isEmpty() && first.back().isEmpty()) first.removeLast();
  QCOMPARE(first.join(QLatin1Char('\t')), QString::fromStdString(printed.front()));
  auto* counts = report->window()->findChild<QLabel*>("ImportCounts");
  QVERIFY(counts != nullptr);
  QVERIFY(counts->text().contains(U("imported 300, skipped 0")));
  // 列印 goes to the printer, or where none is set up offers the pages as
  // a PDF file instead.
  auto* print = report->window()->findChild<QPushButton*>("PrintReport");
  QVERIFY(print != nullptr);
  if (QPrinterInfo::defaultPrinter().isNull()) {
    const std::size_t before = log.shown.size();
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(log.shown.size(), before + 1);
  }
  // 編號 sorts as a number: 300 after 12 from the top down.
  report->horizontalHeader()->setSortIndicator(1, Qt::DescendingOrder);
  QCOMPARE(report->Proxy()->index(0, 1).data().toString(), report->Model()->Row(299)[1].text);

  // Narrowed as typed: a surname, then more of the name.
  Type(lib->Search, U("王"));
  QCOMPARE(lib->Table->rowCount(), 75);
  Type(lib->Search, U("客1"));
  for (const QString& name : Column(lib->Table, 0))
    QVERIFY2(name.startsWith(U("王客1")), qPrintable(name));
  QCOMPARE(lib->Table->rowCount(), 27);  // 王客12, 王客16, 王客100..王客196 (every fourth)
  lib->Search->clear();
  Type(lib->Search, U("王客4"));
  lib->Sort->setCurrentIndex(1);  // birth date
  const QStringList dates = Column(lib->Table, 1);
  QCOMPARE(dates.size(), 4);  // 王客4, 王客40, 王客44, 王客48
  QCOMPARE(dates, (QStringList{U("1954/5/5 4:14"), U("1990/5/13 16:50"), U("1994/9/17 20:54"),
                               U("1998/1/21 0:58")}));

  // Notes and tags, found by the search.
  lib->Table->selectRow(0);
  lib->Notes->setPlainText(U("問事業"));
  lib->Tags->setText(U("VIP，回診"));
  QVERIFY(lib->SaveNotesAndTags());
  lib->Search->clear();
  lib->Sort->setCurrentIndex(2);  // last change first
  QCOMPARE(lib->Table->item(0, 0)->text(), U("王客4"));
  QCOMPARE(lib->Table->item(0, 5)->text(), U("VIP, 回診"));
  Type(lib->Search, U("回診"));
  QCOMPARE(Column(lib->Table, 0), QStringList{U("王客4")});
  QCOMPARE(lib->Notes->toPlainText(), U("問事業"));
}

void ChartLibraryTest::openAddsToRecentChartsAndSynastryTakesTheSecondChart() {
  Window w;
  MessageLog log;
  {
    library::Status st;
    auto db = library::ChartLibrary::Open(ChartLibraryPath().toStdString(), st);
    QVERIFY(db);
    library::ChartRecord a, b;
    a.fields = {"測試", "Taipei", "1961", "9", "30", "7", "09", "8", "121.31", "25.03"};
    b.fields = {"第二", "高雄", "1975", "3", "21", "14", "05", "8", "120.17", "22.37"};
    QVERIFY(db->Add(a));
    QVERIFY(db->Add(b));
  }
  ChartLibraryWindow* lib = ChartLibraryWindow::Open(*w.form);
  Type(lib->Search, U("測試"));
  QCOMPARE(lib->Table->rowCount(), 1);
  lib->Table->selectRow(0);
  QVERIFY(lib->OpenSelected());
  QCOMPARE(w.form->View().List1.size(), std::size_t{11});
  QCOMPARE(w.state.PersonName, std::string("測試"));
  QCOMPARE(w.state.NatalJD, *library::BirthJulianDay({"測試", "Taipei", "1961", "9", "30", "7", "09",
                                                      "8", "121.31", "25.03"}));
  QCOMPARE(w.form->View().List1.front(), std::string("太陽   天秤辰06度33分    -02 36"));

  // The recent charts of the 檔案 menu, the latest first.
  emit w.form->RecentCharts->aboutToShow();
  QList<QAction*> recent = w.form->RecentCharts->actions();
  QCOMPARE(recent.size(), 1);
  QVERIFY(recent[0]->text().contains(U("測試")));

  lib->Search->clear();
  Type(lib->Search, U("第二"));
  lib->Table->selectRow(0);
  const double natal = w.state.NatalJD;
  QVERIFY(lib->SynastryWithSelected());
  QCOMPARE(w.state.NatalJD, natal);                   // the natal chart stays inside
  QCOMPARE(w.state.PersonName, std::string("測試"));  // and the birth data the user's own
  QCOMPARE(FieldPrintText(w.state.BirthYear), std::string("1961"));
  emit w.form->RecentCharts->aboutToShow();
  recent = w.form->RecentCharts->actions();
  QCOMPARE(recent.size(), 2);
  QVERIFY(recent[0]->text().contains(U("第二")));
  recent[1]->trigger();  // opens 測試 again
  QCOMPARE(w.state.PersonName, std::string("測試"));
  QVERIFY(log.shown.empty());
}

void ChartLibraryTest::deleteAsksFirst() {
  Window w;
  MessageLog log;
  ChartLibraryWindow* lib = ChartLibraryWindow::Open(*w.form);
  QVERIFY(lib->AddCurrentChart());
  lib->Table->selectRow(0);
  log.answer = false;
  QVERIFY(!lib->DeleteSelected());
  QCOMPARE(log.shown.size(), std::size_t{1});
  QVERIFY(log.shown[0].question);
  QVERIFY(log.shown[0].text.contains(U("現在時間")));
  QCOMPARE(lib->Table->rowCount(), 1);
  log.answer = true;
  lib->Table->selectRow(0);
  QVERIFY(lib->DeleteSelected());
  QCOMPARE(lib->Table->rowCount(), 0);
}

void ChartLibraryTest::unsavedNotesAreOfferedForSaving() {
  Window w;
  MessageLog log;
  ChartLibraryWindow* lib = ChartLibraryWindow::Open(*w.form);
  QTemporaryDir tmp;
  WriteAaf(tmp.filePath("a.aaf"), 3);
  lib->ImportPaths({tmp.filePath("a.aaf")});
  lib->Table->selectRow(0);
  const QString first = lib->Table->item(0, 0)->text();
  lib->Notes->setPlainText(U("還沒存"));
  log.answer = true;
  lib->Table->selectRow(1);  // another chart: asked, and saved
  QCOMPARE(log.shown.size(), std::size_t{1});
  QVERIFY(log.shown[0].question);
  QVERIFY(log.shown[0].text.contains(first));
  lib->Table->selectRow(0);
  QCOMPARE(lib->Notes->toPlainText(), U("還沒存"));
  lib->Tags->setText(U("不要"));
  log.answer = false;
  lib->close();  // asked again; not saved
  QCOMPARE(log.shown.size(), std::size_t{2});
  library::Status st;
  auto db = library::ChartLibrary::Open(ChartLibraryPath().toStdString(), st);
  QVERIFY(db->Find("不要", library::SortBy::Name, 0).empty());
  QCOMPARE(db->Find("還沒存", library::SortBy::Name, 0).size(), std::size_t{1});
}

void ChartLibraryTest::aChartOfAnAtlasPlaceKeepsThePlaceAndItsZone() {
  Window w;
  MessageLog log;
  const std::vector<const Place*> found = BirthAtlas().Search("香港", 1);
  if (found.empty()) QSKIP("no atlas.tsv here");
  w.form->DataInput->trigger();
  Form4* d = w.form->BirthDataDialog();
  BirthFields f = d->Fields();
  f.year = "1990";
  f.month = "5";
  f.day = "10";
  f.hour = "9";
  f.minute = "00";
  d->SetFields(f);
  d->findChild<PlaceEntry*>()->Choose(*found[0]);
  d->cmd_chk->click();
  QVERIFY(log.shown.empty());
  ChartLibraryWindow* lib = ChartLibraryWindow::Open(*w.form);
  QVERIFY(lib->AddCurrentChart());
  const std::optional<library::ChartRecord> r = lib->Selected();
  QVERIFY(r);
  QVERIFY(QString::fromStdString(r->atlasPlace).startsWith(QString::fromStdString(found[0]->zh)));
  QCOMPARE(QString::fromStdString(r->ianaZone), QString::fromStdString(found[0]->zone));
  QCOMPARE(QString::fromStdString(r->fields.place), QString::fromStdString(found[0]->zh));
}

void ChartLibraryTest::exportWritesEveryChartAndComesBack() {
  Window w;
  MessageLog log;
  ChartLibraryWindow* lib = ChartLibraryWindow::Open(*w.form);
  QTemporaryDir tmp;
  WriteAaf(tmp.filePath("in.aaf"), 40);
  lib->ImportPaths({tmp.filePath("in.aaf")});
  using F = ChartLibraryWindow::ExportForm;
  QVERIFY(lib->ExportTo(F::Aaf, tmp.filePath("out.aaf")));
  QVERIFY(lib->ExportTo(F::Csv, tmp.filePath("out.csv")));
  QVERIFY(lib->ExportTo(F::ChartFolder, tmp.filePath("folder")));
  QCOMPARE(QDir(tmp.filePath("folder")).entryList(QDir::Files).size(), 40);
  // Into another library, each form gives the same 40 charts.
  for (const char* out : {"out.aaf", "out.csv", "folder"}) {
    QVERIFY(lib->UseDatabase(tmp.filePath(QString::fromLatin1(out) + ".sqlite")));
    const library::ImportReport rep = lib->ImportPaths({tmp.filePath(out)});
    QCOMPARE(rep.imported, std::size_t{40});
  }
  QVERIFY(!lib->ExportTo(F::Aaf, tmp.filePath("no/such/folder/out.aaf")));
  QCOMPARE(log.shown.size(), std::size_t{1});
  QCOMPARE(log.shown[0].caption, U("錯誤訊息!!"));
}

void ChartLibraryTest::unusableDatabaseIsToldAndChartFilesStillWork() {
  Window w;
  MessageLog log;
  QTemporaryDir tmp;
  const QString junk = tmp.filePath("junk.sqlite");
  { std::ofstream(junk.toStdString()) << std::string(4096, 'x'); }
  SetChartLibraryPath(junk);
  ChartLibraryWindow* lib = ChartLibraryWindow::Open(*w.form);
  QCOMPARE(log.shown.size(), std::size_t{1});
  QCOMPARE(log.shown[0].caption, U("錯誤訊息!!"));
  QVERIFY(log.shown[0].text.contains(U("已損壞")));
  QVERIFY(!lib->Search->isEnabled());
  QVERIFY(!lib->AddCurrentChart());
  // Another file chosen in the window works and is kept.
  QVERIFY(lib->UseDatabase(tmp.filePath("other.sqlite")));
  QVERIFY(lib->AddCurrentChart());
  QCOMPARE(ChartLibraryPath(), tmp.filePath("other.sqlite"));
  QVERIFY(w.form->Chart->isEnabled());
}

// A name of hundreds of characters leaves the birth time, place, zone and
// coordinates in sight beside it, whole in its tooltip; the recent charts
// show it shortened, its ampersand as itself.
void ChartLibraryTest::longNamesAreElidedInTheListAndTheRecentCharts() {
  Window w;
  MessageLog log;
  QString name = U("A & B ");
  for (int i = 0; i < 300; ++i) name += U("長");
  {
    library::Status st;
    auto db = library::ChartLibrary::Open(ChartLibraryPath().toStdString(), st);
    QVERIFY(db);
    library::ChartRecord r;
    r.fields = {name.toStdString(), "Taipei", "1961", "9", "30", "7", "09", "8", "121.31", "25.03"};
    QVERIFY(db->Add(r));
  }
  ChartLibraryWindow* lib = ChartLibraryWindow::Open(*w.form);
  lib->resize(1100, 640);
  lib->layout()->activate();
  lib->Refresh();
  QCOMPARE(lib->Table->rowCount(), 1);
  int used = 0;
  for (int c = 0; c < 5; ++c) used += lib->Table->columnWidth(c);
  QVERIFY2(used < lib->Table->viewport()->width(),
           qPrintable(QStringLiteral("%1 of %2").arg(used).arg(lib->Table->viewport()->width())));
  QCOMPARE(lib->Table->item(0, 0)->toolTip(), name);
  QCOMPARE(lib->Table->item(0, 1)->toolTip(), QString());  // short texts need none

  lib->Table->selectRow(0);
  QVERIFY(lib->OpenSelected());
  emit w.form->RecentCharts->aboutToShow();
  const QString item = w.form->RecentCharts->actions().at(0)->text();
  QVERIFY2(item.startsWith(U("&1 A && B 長長")), qPrintable(item));
  QVERIFY2(item.contains(U("…  1961/9/30 7:09  Taipei")), qPrintable(item));
  QVERIFY2(item.size() < 60, qPrintable(item));
}

// Opened from 合盤 (命盤資料庫), the window says what to do however the
// list changes; opened from the 檔案 menu, it does not.
void ChartLibraryTest::theSynastryHintStaysAsTheListChanges() {
  Window w;
  MessageLog log;
  w.form->synaLibrary->trigger();
  ChartLibraryWindow* lib = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* l = qobject_cast<ChartLibraryWindow*>(t)) lib = l;
  QVERIFY(lib != nullptr);
  const QString hint = U("選一張命盤，按「合盤」");
  QVERIFY2(lib->Count->text().contains(hint), qPrintable(lib->Count->text()));
  lib->Refresh();  // as when the window is active again
  QVERIFY2(lib->Count->text().contains(hint), qPrintable(lib->Count->text()));
  Type(lib->Search, U("王"));
  QVERIFY2(lib->Count->text().contains(hint), qPrintable(lib->Count->text()));
  QVERIFY(lib->SynastryButton->isDefault());
  w.form->ChartLibrary->trigger();
  QVERIFY2(!lib->Count->text().contains(hint), qPrintable(lib->Count->text()));
  QVERIFY(!lib->SynastryButton->isDefault());
}

int main(int argc, char** argv) {
  // A data and settings folder of the test's own.
  QTemporaryDir home;
  qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
  qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
  QApplication app(argc, argv);
  ChartLibraryTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "chart_library_test.moc"
