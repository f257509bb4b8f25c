// Starting where one left off: 啟動時開啟上次的命盤 opens the chart shown
// last (from a file, the library or typed) at the next start, a chart that
// is gone starts the present moment with a line in the status bar and no
// message box; the main window comes back at its size and place.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "chart/tests/birth_1961.h"
#include "library/chart_library.h"
#include "ui/birth_dialog.h"
#include "ui/calendar_panel.h"
#include "ui/chart_document.h"
#include "ui/chart_library_window.h"
#include "ui/last_chart.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/open_chart_dialog.h"
#include "ui/tests/window_test_support.h"

using namespace xh;

namespace {

void WriteChartFile(const QString& path, const char* name) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  for (const char* l : {name, "Taipei", "1975", "3", "21", "14", "05", " 121.31 ", " 25.03 ", " 8 "})
    f.write(QByteArray(l) + "\r\n");
}

}  // namespace

class LastChartTest : public QObject, public testing::MainWindowFixture {
  Q_OBJECT
 private slots:
  void initTestCase() { InstallChineseLook(*qApp); }
  void init() {
    SetReopenLastChartOnStart(true);
    QVERIFY(Start());
  }
  void cleanup() { CloseMainWindow(); }

  void reopensTheChartShownLast_data();
  void reopensTheChartShownLast();
  void aChartThatIsGoneStartsThePresentMoment_data();
  void aChartThatIsGoneStartsThePresentMoment();
  void offStartsThePresentMoment();
  void mainWindowKeepsItsSizeAndPlace();

 private:
  // The program started again: a new main window over the present moment's
  // chart, as Main makes it.
  bool Start() {
    CloseMainWindow();
    messages_.clear();
    SetMessageSink([this](const ShownMessage& m) {
      messages_.push_back(m);
      return false;
    });
    state_ = ChartState();
    SetStartupChart(state_, LocalMoment{2026, 12, 22, 12, 0});
    main_ = std::make_unique<Form1>(state_);
    return ComputeStartupChart(*main_).ok;
  }
  // The file name in dir opened from 開啟命盤 and confirmed in the birth
  // dialog, after the edit given (none: as read).
  void OpenFile(const QTemporaryDir& dir, const QString& name, const QString& newName = {}) {
    Form3* open = Form3::Open(*main_, false);
    open->Browser()->SetPath(dir.path());
    const auto items = open->File1->findItems(name, Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    open->File1->setCurrentItem(items.first());
    open->Text1->setText(name);
    QVERIFY(open->Command1_Click());
    Form4* birth = main_->BirthDataDialog();
    if (!newName.isEmpty()) birth->pname->setText(newName);
    birth->Confirm();
  }
  std::int64_t AddToLibrary(const char* name) {
    library::Status st;
    auto db = library::ChartLibrary::Open(ChartLibraryPath().toStdString(), st);
    if (!db) return 0;
    library::ChartRecord r;
    r.fields = {name, "高雄", "1975", "3", "21", "14", "05", "8", "120.17", "22.37"};
    return db->Add(r) ? r.id : 0;
  }
  void OpenFromLibrary(std::int64_t id) {
    library::Status st;
    auto db = library::ChartLibrary::Open(ChartLibraryPath().toStdString(), st);
    QVERIFY(db);
    const std::optional<library::ChartRecord> r = db->Get(id, &st);
    QVERIFY(r);
    QVERIFY(OpenLibraryChart(*main_, *db, *r, main_.get()));
  }
};

void LastChartTest::reopensTheChartShownLast_data() {
  QTest::addColumn<QString>("origin");
  QTest::addColumn<QString>("name");
  QTest::newRow("chart file") << "file" << QStringLiteral("檔案裡的人");
  QTest::newRow("file edited in the birth dialog") << "edited" << QStringLiteral("改過的名字");
  QTest::newRow("library") << "library" << QStringLiteral("資料庫裡的人");
  QTest::newRow("typed") << "typed" << QStringLiteral("測試");
  QTest::newRow("typed without its birth time") << "typed, time unknown" << QStringLiteral("測試");
}

// Each reopens the chart itself: the file and the library chart as they are
// at the start (a file changed meanwhile gives its new data), the typed
// and the edited chart as they were drawn.
void LastChartTest::reopensTheChartShownLast() {
  QFETCH(QString, origin);
  QFETCH(QString, name);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("chart"));
  if (origin == "file" || origin == "edited") {
    WriteChartFile(file, "檔案裡的人");
    OpenFile(dir, QStringLiteral("chart"), origin == "edited" ? name : QString());
  } else if (origin == "library") {
    const std::int64_t id = AddToLibrary("資料庫裡的人");
    QVERIFY(id > 0);
    OpenFromLibrary(id);
  } else {
    state_ = testing::Birth1961();
    // Drawn at sunrise: the hour and minute then hold the sunrise's, not a
    // birth time to come back with.
    if (origin == "typed, time unknown") state_.BirthTimeUnknown = TimeUnknown::Sunrise;
    QVERIFY(main_->ComputeNatalChart());
  }
  QCOMPARE(QString::fromStdString(state_.PersonName), name);
  const BirthFields shown = BirthFieldsOf(state_);
  // Changing the chart options draws the same chart again: still its origin.
  main_->findChild<QAction*>(QStringLiteral("point_fortune"))->trigger();
  if (origin == "file") WriteChartFile(file, "改了的檔案");

  QVERIFY(Start());
  QVERIFY(messages_.empty());
  QCOMPARE(StartNote(*main_), QString());
  if (origin == "file") {
    QCOMPARE(QString::fromStdString(state_.PersonName), QStringLiteral("改了的檔案"));
  } else {
    QVERIFY(ChartIdentity{BirthFieldsOf(state_)}.SameChart(ChartIdentity{shown}));
    QCOMPARE(state_.BirthTimeUnknown, shown.timeUnknown);
  }
  QCOMPARE(main_->Document().Natal().fields.name, state_.PersonName);
  // Started so, it is the chart remembered again.
  QVERIFY(Start());
  QCOMPARE(main_->Document().Natal().fields.year, shown.year);
}

void LastChartTest::aChartThatIsGoneStartsThePresentMoment_data() {
  QTest::addColumn<QString>("origin");
  QTest::addColumn<QString>("said");
  QTest::newRow("file removed") << "file" << QStringLiteral("上次的命盤「");
  QTest::newRow("file of no chart") << "garbage" << QStringLiteral("無法開啟");
  QTest::newRow("library chart deleted") << "library" << QStringLiteral("已不在資料庫裡");
}

void LastChartTest::aChartThatIsGoneStartsThePresentMoment() {
  QFETCH(QString, origin);
  QFETCH(QString, said);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("chart"));
  if (origin == "library") {
    const std::int64_t id = AddToLibrary("刪掉的人");
    QVERIFY(id > 0);
    OpenFromLibrary(id);
    library::Status st;
    auto db = library::ChartLibrary::Open(ChartLibraryPath().toStdString(), st);
    QVERIFY(db && db->Remove(id).ok);
  } else {
    WriteChartFile(file, "檔案裡的人");
    OpenFile(dir, QStringLiteral("chart"));
    QFile::remove(file);
    if (origin == "garbage") {
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("not\r\na chart\r\n");
    }
  }
  QVERIFY(Start());
  QVERIFY(messages_.empty());  // nothing in the way at start
  QCOMPARE(QString::fromStdString(state_.PersonName), QStringLiteral("現在時間"));
  QVERIFY2(StartNote(*main_).contains(said), qPrintable(StartNote(*main_)));
  QVERIFY(StartNote(*main_).contains(QStringLiteral("以現在的時間起盤")));
  // Short enough for the status bar, the whole reason in its tooltip.
  const QString reason = main_->findChild<QLabel*>(QStringLiteral("startNote"))->toolTip();
  QVERIFY2(origin == "library" ? reason == ChartLibraryPath() : reason.startsWith(file),
           qPrintable(reason));
  QVERIFY(!StartNote(*main_).contains(dir.path()));
  // The next chart drawn takes the line away.
  state_ = testing::Birth1961();
  QVERIFY(main_->ComputeNatalChart());
  QCOMPARE(StartNote(*main_), QString());
}

void LastChartTest::offStartsThePresentMoment() {
  state_ = testing::Birth1961();
  QVERIFY(main_->ComputeNatalChart());
  QAction* item = main_->findChild<QAction*>(QStringLiteral("ReopenLastChart"));
  QVERIFY(item->isChecked());
  item->trigger();
  QVERIFY(!ReopenLastChartOnStart());
  QVERIFY(Start());
  QCOMPARE(QString::fromStdString(state_.PersonName), QStringLiteral("現在時間"));
  QVERIFY(!main_->findChild<QAction*>(QStringLiteral("ReopenLastChart"))->isChecked());
  // The present moment's chart of that start is not remembered over it.
  SetReopenLastChartOnStart(true);
  QVERIFY(Start());
  QCOMPARE(QString::fromStdString(state_.PersonName), QStringLiteral("測試"));
}

void LastChartTest::mainWindowKeepsItsSizeAndPlace() {
  main_->ShowMainWindow();
  main_->showNormal();
  const QRect place(60, 40, 900, 640);
  main_->setGeometry(place);
  QCOMPARE(main_->geometry(), place);
  main_->close();
  QVERIFY(Start());
  main_->ShowMainWindow();
  QCOMPARE(main_->geometry(), place);
  // The panel beside the chart closed with the window is not taken as
  // hidden by the user.
  QVERIFY(main_->Pillars()->isVisible());
  // Maximised, it opens maximised.
  main_->showMaximized();
  QVERIFY(main_->isMaximized());
  main_->close();
  QVERIFY(Start());
  main_->ShowMainWindow();
  QVERIFY(main_->isMaximized());
}

QTEST_MAIN(LastChartTest)
#include "last_chart_test.moc"
