// Where 開啟命盤 and 儲存命盤 start, and the program's own files kept out of
// them: the user's chart folder made on first use, the last folder
// remembered, the data files never listed and never replaced by a chart,
// any other file that is not a chart kept as it is.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "chart/chart_file.h"
#include "chart/tests/birth_1961.h"
#include "ui/look.h"
#include "ui/open_chart_dialog.h"
#include "ui/save_dialog.h"
#include "ui/tests/window_test_support.h"

using namespace xh;

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList Listed(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

}  // namespace

class ChartFolderTest : public QObject, protected testing::MainWindowFixture {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void dialogsStartInTheChartFolder();
  void dataFilesAreNeitherListedNorReplaced_data();
  void dataFilesAreNeitherListedNorReplaced();

 private:
  QTemporaryDir home_;
  QString programDir_;  // the data folder the tests run in
};

void ChartFolderTest::initTestCase() {
  // The settings' folder first: the first QSettings fixes it for the run.
  QVERIFY(home_.isValid());
  qputenv("XDG_DATA_HOME", home_.filePath("data").toUtf8());
  qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());
  InstallChineseLook(*qApp);
  QVERIFY(QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng"))
              .fileName()
              .startsWith(home_.path()));
  programDir_ = QDir::currentPath();
}

void ChartFolderTest::init() {
  QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng")).clear();
  QVERIFY(StartMainWindow(testing::Birth1961("現在時間")));
}

void ChartFolderTest::cleanup() {
  CloseMainWindow();
  QDir::setCurrent(programDir_);
}

// Both dialogs start in the chart folder of the data home, made on first
// use; after a chart is saved elsewhere they start there, and once that
// folder is gone in the chart folder again.
void ChartFolderTest::dialogsStartInTheChartFolder() {
  const QString folder = home_.filePath("data") + QStringLiteral("/xingheng/") +
                         QString::fromUtf8("命盤");
  QVERIFY(!QFileInfo::exists(folder));
  Form12* save = Form12::Open(*main_);
  QCOMPARE(save->Browser()->Path(), folder);
  QVERIFY(QFileInfo(folder).isDir());
  save->close();
  QCOMPARE(Form3::Open(*main_, false)->Browser()->Path(), folder);
  CloseMainWindow();

  auto elsewhere = std::make_unique<QTemporaryDir>();
  QVERIFY(StartMainWindow(testing::Birth1961("現在時間")));
  save = Form12::Open(*main_);
  save->Browser()->SetPath(elsewhere->path());
  save->Text1->setText("client");
  QVERIFY(save->Command1_Click());
  QCOMPARE(Form3::Open(*main_, false)->Browser()->Path(), QDir(elsewhere->path()).absolutePath());
  CloseMainWindow();

  elsewhere.reset();
  QVERIFY(StartMainWindow(testing::Birth1961("現在時間")));
  QCOMPARE(Form12::Open(*main_)->Browser()->Path(), folder);
}

void ChartFolderTest::dataFilesAreNeitherListedNorReplaced_data() {
  QTest::addColumn<QString>("name");  // typed into the save dialog
  QTest::addColumn<QString>("file");  // the file that must stay as it was
  // clang-format off
  QTest::newRow("planet.dat") << "planet.dat" << "planet.dat";
  QTest::newRow("Planet.DAT") << "Planet.DAT" << "planet.dat";
  QTest::newRow("atlas.tsv") << "atlas.tsv" << "atlas.tsv";
  QTest::newRow("ephemeris file") << "sepl_18.se1" << "sepl_18.se1";
  QTest::newRow("through a subfolder") << "sub/../planet.dat" << "planet.dat";
  QTest::newRow("a link to planet.dat") << "mine" << "planet.dat";
  QTest::newRow("not a chart") << "notes.txt" << "notes.txt";
  // clang-format on
}

// In the program's own folder (planet.dat, atlas.tsv, an ephemeris file, a
// chart, a note) the dialogs list the chart and the note only; a chart
// saved under a data file's name, through a link to one, or over the note
// is refused with a message, every file as it was, and the next chart
// computed as before.
void ChartFolderTest::dataFilesAreNeitherListedNorReplaced() {
  QFETCH(QString, name);
  QFETCH(QString, file);
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  QVERIFY(QFile::copy(programDir_ + QStringLiteral("/planet.dat"), dir.filePath("planet.dat")));
  for (const char* other : {"atlas.tsv", "sepl_18.se1", "notes.txt"}) {
    QFile f(dir.filePath(QString::fromLatin1(other)));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a chart\n");
  }
  QVERIFY(QDir(dir.path()).mkdir("sub"));
  QVERIFY(QFile::link(dir.filePath("planet.dat"), dir.filePath("mine")));
  QVERIFY(SaveChartFile(dir.filePath("client").toStdString(), state_).ok);
  QVERIFY(QDir::setCurrent(dir.path()));  // the copy is the planet.dat the program reads

  Form12* save = Form12::Open(*main_);
  save->Browser()->SetPath(dir.path());
  const QStringList charts{"client", "notes.txt"};
  QCOMPARE(Listed(save->File1), charts);
  Form3* open = Form3::Open(*main_, false);
  open->Browser()->SetPath(dir.path());
  QCOMPARE(Listed(open->File1), charts);
  open->close();

  const QByteArray before = ReadAll(dir.filePath(file));
  save->Text1->setText(name);
  QVERIFY(!save->Command1_Click());
  QCOMPARE(messages_.size(), size_t{1});
  QVERIFY(!messages_[0].question);
  QCOMPARE(messages_[0].caption, QString::fromUtf8("錯誤訊息!!"));
  QVERIFY(save->isVisible());
  QCOMPARE(ReadAll(dir.filePath(file)), before);
  QVERIFY(main_->ComputeNatal().ok);
}

QTEST_MAIN(ChartFolderTest)
#include "chart_folder_test.moc"
