// Where the windows open and stay, on screens of 1280×800, 1920×1080 and
// 1000×650: every dialog and result window owned by the main window (above
// it, centred on it, below its menu bar), its place and size kept between
// runs, no row read by scrolling sideways, the 四柱 panel hidden and
// remembered, the wheel's band large beside the panel.
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include "chart/tests/birth_1961.h"
#include "ui/calendar_panel.h"
#include "ui/canvas_widget.h"
#include "ui/chart_library_window.h"
#include "ui/help_window.h"
#include "ui/language.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/tests/window_test_support.h"
#include "ui/transit_dialog.h"
#include "wheel/wheel.h"

using namespace xh;

namespace {

QScreen* Screen(const char* name) {
  for (QScreen* s : QGuiApplication::screens())
    if (s->name() == QLatin1String(name)) return s;
  qFatal("no screen %s", name);
}

QWidget* Shown(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName() == QLatin1String(name)) return w;
  return nullptr;
}

// The menu entries that open a window, and the window.
// clang-format off
const std::pair<const char*, const char*> kEntries[] = {
    {"DataInput", "Form4"},    {"SaveChart", "Form12"},  {"Chart", "Form3"},
    {"ChartLibrary", "ChartLibraryWindow"}, {"Harmonics", "Form9"}, {"Lunation", "Form11"},
    {"SolarReturn", "Form6"},  {"Transit", "Form10"},    {"plunation", "Form2"},
    {"Timeline", "TimelineWindow"}, {"UseIndex", "Form8"}, {"AspectGrid", "AspectGridWindow"},
};
// clang-format on

// Lines of a list that are not shown whole in its viewport.
QStringList HiddenLines(const QListWidget* list) {
  QStringList hidden;
  for (int i = 0; i < list->count(); ++i) {
    const QRect r = list->visualItemRect(list->item(i));
    if (!list->viewport()->rect().contains(r) || list->sizeHintForColumn(0) > list->viewport()->width())
      hidden << list->item(i)->text();
  }
  return hidden;
}

}  // namespace

class WindowPlacesTest : public QObject, protected testing::MainWindowFixture {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void windowsOpenOverTheMainWindowBelowItsMenuBar();
  void placeAndSizeAreKeptBetweenRuns();
  void timelineFitsTheSmallScreenInEveryLanguage();
  void noRowIsReadBySideways();
  void pillarsPanelHiddenAndRemembered();

 private:
  void Start(const char* screen);
  QTemporaryDir home_;
};

void WindowPlacesTest::initTestCase() {
  // The settings' folder first: the first QSettings fixes it for the run.
  QVERIFY(home_.isValid());
  qputenv("XDG_DATA_HOME", home_.filePath("data").toUtf8());
  qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());
  InstallChineseLook(*qApp);
  QVERIFY(QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng"))
              .fileName()
              .startsWith(home_.path()));
}

void WindowPlacesTest::init() {
  QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng")).clear();
}

void WindowPlacesTest::cleanup() {
  CloseMainWindow();
  InstallLanguage(QString::fromLatin1(kSourceLanguage));
}

// A main window on the named screen, shown maximised as at start-up.
void WindowPlacesTest::Start(const char* screen) {
  QVERIFY(StartMainWindow(testing::Birth1961()));
  QScreen* s = Screen(screen);
  main_->setScreen(s);
  main_->move(s->geometry().topLeft());
  main_->ShowMainWindow();
  QApplication::processEvents();
}

// Every window a menu entry opens is the main window's own (its native
// window transient for the main one, so a window manager keeps it above),
// lies on the screen below the menu bar, centred on the main window where
// it fits, and stays open when the main window is clicked.
void WindowPlacesTest::windowsOpenOverTheMainWindowBelowItsMenuBar() {
  Start("1280x800");
  const QRect area = Screen("1280x800")->availableGeometry();
  const int menuBottom = main_->menuBar()->mapToGlobal(QPoint(0, main_->menuBar()->height())).y();
  for (const auto& [entry, window] : kEntries) {
    main_->findChild<QAction*>(QString::fromLatin1(entry))->trigger();
    QApplication::processEvents();
    QWidget* w = Shown(window);
    QVERIFY2(w != nullptr, window);
    QCOMPARE(w->parentWidget(), main_.get());
    QVERIFY(w->windowHandle() != nullptr);
    QCOMPARE(w->windowHandle()->transientParent(), main_->windowHandle());
    const QRect r = w->frameGeometry();
    QVERIFY2(r.top() >= menuBottom && area.contains(r), window);
    if (r.width() < area.width() && r.height() < area.bottom() - menuBottom) {
      const QPoint off = r.center() - main_->frameGeometry().center();
      QVERIFY2(std::abs(off.x()) <= 2 && std::abs(off.y()) <= 2, window);
    }
  }
  QTest::mouseClick(main_->Surface(), Qt::LeftButton, {}, QPoint(50, 50));
  for (const auto& [entry, window] : kEntries) QVERIFY2(Shown(window) != nullptr, window);
}

// 流年時間表 at 1280×800: its row of dates, filters and buttons is wider
// than the screen in English (the buttons at its right end were off the
// screen); the window stays on the screen, in every language.
void WindowPlacesTest::timelineFitsTheSmallScreenInEveryLanguage() {
  Start("1280x800");
  const QRect area = Screen("1280x800")->availableGeometry();
  for (const LanguageName& language : Languages()) {
    QVERIFY(InstallLanguage(QString::fromLatin1(language.code)));
    main_->findChild<QAction*>(QStringLiteral("Timeline"))->trigger();
    QApplication::processEvents();
    QWidget* w = Shown("TimelineWindow");
    QVERIFY2(w != nullptr, language.code);
    const QRect r = w->frameGeometry();
    QVERIFY2(area.contains(r),
             qPrintable(QStringLiteral("%1: %2 wide").arg(language.code).arg(r.width())));
    delete w;  // opened again in the next language
  }
}

// A window moved and resized, and a fixed dialog moved, open there again
// after the program has been closed and started again; a place saved over
// the menu bar (a smaller screen's, an older run's) comes below it.
void WindowPlacesTest::placeAndSizeAreKeptBetweenRuns() {
  Start("1280x800");
  QWidget* help = main_->ShowHelp();
  QApplication::processEvents();  // opened; then the user moves it
  help->setGeometry(300, 200, 700, 420);
  main_->findChild<QAction*>(QStringLiteral("SaveChart"))->trigger();
  QWidget* save = Shown("Form12");
  save->move(60, 400);
  const QRect saveAt = save->frameGeometry();
  main_->close();  // as 離開本程式: every window closes with it
  CloseMainWindow();

  Start("1280x800");
  QCOMPARE(main_->ShowHelp()->geometry(), QRect(300, 200, 700, 420));
  main_->findChild<QAction*>(QStringLiteral("SaveChart"))->trigger();
  QCOMPARE(Shown("Form12")->frameGeometry(), saveAt);
  CloseMainWindow();

  QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng"))
      .setValue(QStringLiteral("Windows/Form8"), QRect(1200, 0, 700, 420));
  Start("1280x800");
  const QRect r = main_->ShowHelp()->frameGeometry();
  QVERIFY(r.top() >= main_->menuBar()->mapToGlobal(QPoint(0, main_->menuBar()->height())).y());
  QVERIFY(Screen("1280x800")->availableGeometry().contains(r));
}

// At 1280×800 every window fits the screen and no list, table, text or
// picture scrolls sideways (the import report wraps a long reason, the
// timeline's rows end beside the scroll bar).
void WindowPlacesTest::noRowIsReadBySideways() {
  Start("1280x800");
  for (const auto& [entry, window] : kEntries)
    main_->findChild<QAction*>(QString::fromLatin1(entry))->trigger();
  auto* transit = qobject_cast<Form10*>(Shown("Form10"));
  QVERIFY(transit->Sure_Click());  // the contact table of now
  auto* library = qobject_cast<ChartLibraryWindow*>(Shown("ChartLibraryWindow"));
  library->ImportPaths({home_.filePath(QString(300, QLatin1Char('x')) + QStringLiteral(".aaf"))});
  QApplication::processEvents();
  QVERIFY(Shown("Form5") != nullptr);
  QVERIFY(Shown("ImportReportDialog") != nullptr);
  const QRect area = Screen("1280x800")->availableGeometry();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || w == main_.get()) continue;
    QVERIFY2(area.contains(w->frameGeometry()), qPrintable(w->objectName()));
    for (const QAbstractScrollArea* a : w->findChildren<QAbstractScrollArea*>()) {
      // Nothing lies beyond the right edge, shown or not.
      QVERIFY2(!a->horizontalScrollBar()->isVisible() && a->horizontalScrollBar()->maximum() == 0,
               qPrintable(w->objectName() + QLatin1Char(' ') + a->objectName()));
    }
  }
}

// At 1000×650 檢視 > 四柱面板 hides the panel, and the next run starts
// without it; the lists show every line whole at a font no smaller than
// beside the panel. At 1920×1080 beside the panel the zodiac band spans at
// least 72% of the screen's height.
void WindowPlacesTest::pillarsPanelHiddenAndRemembered() {
  Start("1000x650");
  QVERIFY(main_->Pillars()->isVisible());
  const double besidePanel = main_->List1->font().pointSizeF();
  auto* entry = main_->findChild<QAction*>(QStringLiteral("PillarsPanelEntry"));
  QVERIFY(entry != nullptr && entry->isChecked());
  entry->trigger();
  QApplication::processEvents();
  QVERIFY(!main_->Pillars()->isVisible());
  CloseMainWindow();

  Start("1000x650");
  QVERIFY(!main_->Pillars()->isVisible());
  QVERIFY(!main_->findChild<QAction*>(QStringLiteral("PillarsPanelEntry"))->isChecked());
  QVERIFY(main_->List1->font().pointSizeF() >= besidePanel);
  QCOMPARE(HiddenLines(main_->List1), QStringList());
  QCOMPARE(HiddenLines(main_->List2), QStringList());
  main_->findChild<QAction*>(QStringLiteral("PillarsPanelEntry"))->trigger();
  CloseMainWindow();

  Start("1920x1080");
  QVERIFY(main_->Pillars()->isVisible());
  const CanvasWidget* c = main_->Surface();
  const double band = c->ToWidget(kWheelX, kWheelY + 270).y() - c->ToWidget(kWheelX, kWheelY - 270).y();
  QVERIFY2(band >= 0.72 * 1080, qPrintable(QString::number(band)));
}

// Three screens side by side, as the offscreen platform is told.
int main(int argc, char** argv) {
  QTemporaryDir dir;
  QFile f(dir.filePath("screens.json"));
  if (!f.open(QIODevice::WriteOnly)) return 1;
  f.write(R"({"screens": [
 {"name": "1280x800", "x": 0, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96},
 {"name": "1920x1080", "x": 1280, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96},
 {"name": "1000x650", "x": 3200, "y": 0, "width": 1000, "height": 650, "logicalDpi": 96}]})");
  f.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + f.fileName()).toUtf8());
  QApplication app(argc, argv);
  WindowPlacesTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "window_places_test.moc"
