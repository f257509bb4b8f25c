// The windows by keyboard and screen reader, through Qt's accessibility
// interface as a reader asks it: every control of every window the program
// opens has a name and is reached by Tab.
#include <QAccessible>
#include <QAbstractButton>
#include <QCheckBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QtTest>
#include <cmath>

#include "chart/tests/birth_1961.h"
#include "ui/birth_dialog.h"
#include "ui/calendar_panel.h"
#include "ui/canvas_widget.h"
#include "ui/chart_library_window.h"
#include "ui/contact_table_window.h"
#include "picture/canvas_image.h"
#include "ui/harmonic_dialog.h"
#include "ui/help_window.h"
#include "ui/look.h"
#include "ui/lunation_dialog.h"
#include "ui/lunation_periods_window.h"
#include "ui/lunation_table_window.h"
#include "ui/main_window.h"
#include "ui/solar_arc_window.h"
#include "ui/transit_dialog.h"
#include "ui/wheel_accessible.h"
#include "ui/wheel_answers.h"
#include "ui/tests/window_test_support.h"

using namespace xh;

namespace {

QString Describe(const QWidget* w) {
  return QStringLiteral("%1 \"%2\" in %3")
      .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
           w->window()->objectName());
}

// What a reader says a control is: its accessible name, the text of the
// label it is the buddy of (Qt gives a reader the label for it), or a
// button's own text. A combo box's text is its value, not its name.
QString SpokenName(QWidget* w) {
  if (!w->accessibleName().trimmed().isEmpty()) return w->accessibleName();
  for (QLabel* l : w->window()->findChildren<QLabel*>())
    if (l->buddy() == w && l->isVisibleTo(w->window()) && !l->text().trimmed().isEmpty())
      return l->text();
  if (qobject_cast<QAbstractButton*>(w) != nullptr) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a == nullptr ? QString() : a->text(QAccessible::Name).trimmed();
  }
  return {};
}

// The controls of window that take the focus by Tab and are shown (not
// the parts a control is made of, which give the focus to it); with
// enabledOnly those Tab should reach now.
QList<QWidget*> TabControls(QWidget* window, bool enabledOnly) {
  QList<QWidget*> out;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->window() != window || !w->isVisibleTo(window) || (enabledOnly && !w->isEnabled())) continue;
    if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() != nullptr) continue;
    out << w;
  }
  return out;
}

// Every action of menu and its submenus.
void CollectActions(QMenu* menu, QList<QAction*>& out) {
  for (QAction* a : menu->actions()) {
    if (a->menu() != nullptr) CollectActions(a->menu(), out);
    else if (!a->isSeparator()) out << a;
  }
}

// Every window the program opens from its menus (each entry that opens
// one: all but the check items and those that print, write a file or end
// the program), with the result windows their dialogs open.
void OpenEveryWindow(Form1& main) {
  QList<QAction*> entries;
  for (QAction* a : main.menuBar()->actions())
    if (a->menu() != nullptr) CollectActions(a->menu(), entries);
  const QStringList skipped = {"PrintChart", "ExportPicture", "ExitProgram"};
  int opened = 0;
  for (QAction* a : entries) {
    if (!a->isEnabled() || a->isCheckable() || a->objectName().isEmpty() ||
        skipped.contains(a->objectName()))
      continue;
    a->trigger();
    ++opened;
  }
  QVERIFY(opened >= 20);
  // The lunar date's boxes of the birth dialog shown.
  main.BirthDataDialog()->findChild<QCheckBox*>(QStringLiteral("lunar"))->setChecked(true);
  Form10* transit = Form10::Open(main, false);
  QVERIFY(transit->Sure_Click());
  Form11* lunation = Form11::Open(main);
  const QStringList fields = {"2024", "1", "15", "12", "0", "8", "121.31", "25.03"};
  QLineEdit* const edits[] = {lunation->Tyear,   lunation->Tmonth, lunation->Tdate, lunation->Thour,
                              lunation->Tminute, lunation->Tzone,  lunation->Llong, lunation->Llat};
  for (int i = 0; i < 8; ++i) edits[i]->setText(fields[i]);
  QVERIFY(lunation->Sure_Click());
  Form9* harmonic = Form9::Open(main);
  testing::Type(harmonic->Harmonics, QStringLiteral("5"));
  SolarArcDialog* arc = SolarArcDialog::Open(main);
  QVERIFY(arc->Years_Click());
  main.Pillars()->ShowTerms();
  ChartLibraryWindow::Open(main)->ImportPaths({QStringLiteral("/nonexistent/chart.aaf")});
  // The dialogs that close on their result, open again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Form10::Open(main, false);
  Form11::Open(main);
  Form2::ShowPeriods(main);
  QCoreApplication::processEvents();
  for (const char* name : {"Form10", "Form11", "Form4", "Form5", "Form7", "TimelineWindow", "OrbDialog",
                           "ImportReportDialog"})
    QVERIFY2(main.window()->findChild<QWidget*>(QString::fromLatin1(name)) != nullptr, name);
}

}  // namespace

class AccessibilityTest : public QObject, public testing::MainWindowFixture {
  Q_OBJECT
 private slots:
  void initTestCase() { InstallChineseLook(*qApp); }
  void init() {
    ChartState s;
    SetStartupChart(s, LocalMoment{2026, 12, 22, 12, 0});
    QVERIFY(StartMainWindow(s));
    main_->ShowMainWindow();
  }
  void cleanup() { CloseMainWindow(); }
  void everyControlHasANameAndIsReachedByTab();
  void wheelListsItsBodiesCuspsAndAspects();
  void biWheelNamesTheRing();
  void helpTextReachesAReader();
  void windowsTakeThePalette_data();
  void windowsTakeThePalette();
};

void AccessibilityTest::everyControlHasANameAndIsReachedByTab() {
  OpenEveryWindow(*main_);
  QStringList unnamed, unreached;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    for (QWidget* w : TabControls(window, false))
      if (SpokenName(w).isEmpty()) unnamed << Describe(w);
    const QList<QWidget*> controls = TabControls(window, true);
    if (controls.isEmpty()) continue;
    // Tab from the first control around the window, as the user presses it.
    QSet<QWidget*> reached;
    QWidget* at = controls.first();
    at->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < controls.size() * 3 + 10; ++i) {
      QWidget* now = window->focusWidget();
      if (now == nullptr) break;
      reached.insert(now);
      QTest::keyClick(now, Qt::Key_Tab);
    }
    for (QWidget* w : controls)
      if (!reached.contains(w)) unreached << Describe(w);
  }
  QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("without a name:\n") + unnamed.join('\n')));
  QVERIFY2(unreached.isEmpty(),
           qPrintable(QStringLiteral("not reached by Tab:\n") + unreached.join('\n')));
}

// The names of the wheel's items as a reader finds them below it.
QStringList WheelNames(QAccessibleInterface* wheel) {
  QStringList names;
  for (int i = 0; i < wheel->childCount(); ++i) {
    QAccessibleInterface* c = wheel->child(i);
    if (c != nullptr && c->object() == nullptr) names << c->text(QAccessible::Name);
  }
  return names;
}

void AccessibilityTest::wheelListsItsBodiesCuspsAndAspects() {
  main_->State() = testing::Birth1961();
  QVERIFY(main_->ComputeNatalChart());
  CanvasWidget* surface = main_->Surface();
  QAccessibleInterface* wheel = QAccessible::queryAccessibleInterface(surface);
  QVERIFY(wheel != nullptr);
  QCOMPARE(wheel->role(), QAccessible::Graphic);
  QCOMPARE(wheel->text(QAccessible::Name), QStringLiteral("星盤"));
  // The lists on the wheel stay its children beside the items.
  QVERIFY(wheel->indexOfChild(QAccessible::queryAccessibleInterface(main_->List1)) >= 0);
  // The bodies in their order, then the cusps, then the aspects, as the
  // lists give their signs, degrees and minutes (1961-09-30 7:09 Taipei).
  const QStringList names = WheelNames(wheel);
  QCOMPARE(names.value(0), QStringLiteral("太陽 天秤座 6度33分 第12宮"));
  QCOMPARE(names.value(1), QStringLiteral("太陰 雙子座 17度49分 第8宮"));
  QCOMPARE(names.value(11), QStringLiteral("計都 水瓶座 24度57分 第4宮"));
  QCOMPARE(names.value(12), QStringLiteral("第1宮起點 天秤座 24度33分"));
  QCOMPARE(names.value(23), QStringLiteral("第12宮起點 處女座 27度21分"));
  QVERIFY2(names.contains(QStringLiteral("火星 刑 木星 容許度 1度21分")), qPrintable(names.join('\n')));
  QVERIFY(names.contains(QStringLiteral("太陰 半刑 水星 容許度 0度28分")));
  // An item's description is the wheel's tooltip for it.
  const int first = wheel->childCount() - static_cast<int>(names.size());
  QAccessibleInterface* sun = wheel->child(first);
  QVERIFY(sun->text(QAccessible::Description).contains(QStringLiteral("速度 每日")));
  QVERIFY(surface->rect().contains(surface->mapFromGlobal(sun->rect().center())));

  // By keyboard: the arrows step through the items, the one stepped to is
  // the reader's focus; Enter chooses its body as a click does.
  main_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(main_.get()));
  surface->setFocus();
  QVERIFY(surface->hasFocus());
  QTest::keyClick(surface, Qt::Key_Right);
  QCOMPARE(wheel->focusChild(), sun);
  QVERIFY(sun->state().focused);
  QTest::keyClick(surface, Qt::Key_Left);
  QCOMPARE(wheel->focusChild()->text(QAccessible::Name), names.last());
  QTest::keyClick(surface, Qt::Key_Home);
  QTest::keyClick(surface, Qt::Key_Right);
  QTest::keyClick(surface, Qt::Key_Return);
  WheelAnswers* answers = WheelAnswers::Of(*main_);
  QVERIFY(answers->Chosen().has_value());
  QCOMPARE(answers->Chosen()->index, 2);  // 太陰
  // A key a list on the wheel leaves to it steps nothing.
  main_->List2->setFocus();
  QTest::keyClick(main_->List2, Qt::Key_Right);
  QCOMPARE(CurrentWheelItem(surface), 1);

  // Another chart: the same items tell its places, the keyboard starts again.
  main_->State() = testing::Birth1961();
  main_->State().BirthMonth = FieldValue::Text("12");
  QVERIFY(main_->ComputeNatalChart());
  QVERIFY(sun->isValid());
  QVERIFY2(sun->text(QAccessible::Name).startsWith(QStringLiteral("太陽 摩羯座 8度")),
           qPrintable(sun->text(QAccessible::Name)));
  QCOMPARE(CurrentWheelItem(surface), -1);
}

// A transit's bi-wheel: each body says its ring, the natal bodies first.
void AccessibilityTest::biWheelNamesTheRing() {
  main_->State() = testing::Birth1961();
  QVERIFY(main_->ComputeNatalChart());
  Form10* transit = Form10::Open(*main_, false);
  transit->Tyear->setText(QStringLiteral("1991"));
  QVERIFY(transit->Sure_Click());
  const QStringList names = WheelNames(QAccessible::queryAccessibleInterface(main_->Surface()));
  QVERIFY2(names.value(0).startsWith(QStringLiteral("太陽 外圈 ")), qPrintable(names.value(0)));
  QVERIFY(names.contains(QStringLiteral("太陽 內圈 (本命) 天秤座 6度33分 第12宮")));
  QVERIFY(names.filter(QStringLiteral("第1宮起點")).size() == 1);
}

// The help and the acknowledgement are drawn; a reader gets their lines.
void AccessibilityTest::helpTextReachesAReader() {
  Form8* help = main_->ShowHelp();
  auto* text = help->findChild<QWidget*>(QStringLiteral("HelpText"));
  QVERIFY(text != nullptr);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(text);
  const std::vector<std::string> lines = help->Image().PrintedLines();
  QVERIFY(lines.size() > 5);
  QVERIFY(a->text(QAccessible::Description).contains(QString::fromStdString(lines[2])));
  main_->ShowAcknowledgement();
  QCOMPARE(a->text(QAccessible::Name), QStringLiteral("致謝"));
  QVERIFY(a->text(QAccessible::Description).startsWith(QStringLiteral("感謝")));
}

// The contrast of two colours (1 to 21), by their relative luminance.
double Contrast(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    const auto lin = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void Trigger(Form1& main, const char* name) {
  QAction* a = main.findChild<QAction*>(QString::fromLatin1(name));
  QVERIFY2(a != nullptr, name);
  a->trigger();
}

void AccessibilityTest::windowsTakeThePalette_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<double>("least");  // the least contrast of text on its ground
  QTest::newRow("高對比") << QStringLiteral("palette_contrast") << 7.0;
  QTest::newRow("深色") << QStringLiteral("palette_dark") << 4.5;
}

void AccessibilityTest::windowsTakeThePalette() {
  QFETCH(QString, entry);
  QFETCH(double, least);
  const QPalette system = QApplication::palette();
  Form5* table = ShowTransitTableWindow(*main_, {});
  const QColor yellow = table->palette().color(QPalette::Window);
  Trigger(*main_, entry.toLatin1().constData());
  QCoreApplication::processEvents();  // the windows take it as an event
  const QPalette app = QApplication::palette();
  QVERIFY(app != system);
  const QPalette::ColorRole pairs[][2] = {
      {QPalette::WindowText, QPalette::Window},         {QPalette::Text, QPalette::Base},
      {QPalette::Text, QPalette::AlternateBase},        {QPalette::ButtonText, QPalette::Button},
      {QPalette::HighlightedText, QPalette::Highlight}, {QPalette::ToolTipText, QPalette::ToolTipBase}};
  for (const auto& [fore, ground] : pairs)
    QVERIFY2(Contrast(app.color(fore), app.color(ground)) >= least,
             qPrintable(QStringLiteral("roles %1 on %2").arg(fore).arg(ground)));
  QVERIFY(Contrast(app.color(QPalette::Disabled, QPalette::Text), app.color(QPalette::Base)) >= 3);
  // The windows open, and those opened afterwards, take it: the contact
  // table gives up its yellow, the lists of the main window are readable.
  QCOMPARE(table->palette().color(QPalette::Window), app.color(QPalette::Window));
  Form4* birth = main_->ShowBirthDataDialog();
  QCOMPARE(birth->pname->palette().color(QPalette::Base), app.color(QPalette::Base));
  QCOMPARE(birth->pname->palette().color(QPalette::Text), app.color(QPalette::Text));
  const QPalette list = main_->List1->palette();
  QVERIFY(Contrast(list.color(QPalette::Text), list.color(QPalette::Base)) >= least);
  QCOMPARE(main_->menuBar()->palette().color(QPalette::Window), app.color(QPalette::Window));

  // Chosen at the last run, the windows start in it.
  CloseMainWindow();
  ChartState s;
  SetStartupChart(s, LocalMoment{2026, 12, 22, 12, 0});
  QVERIFY(StartMainWindow(s));
  QCOMPARE(QApplication::palette(), app);
  // 淺色 gives the system's colours back, the table its yellow.
  table = ShowTransitTableWindow(*main_, {});
  Trigger(*main_, "palette_light");
  QCOMPARE(QApplication::palette(), system);
  QCOMPARE(table->palette().color(QPalette::Window), yellow);
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
