// The chart options of the 展示 menu driven as the user drives them: 精密星曆,
// 宮位制 and 附加點 redraw the chart, say which ephemeris drew it on the page
// and in the status bar, are remembered in the settings, and switched off
// again give the program's own chart line for line.
#include <QAction>
#include <cmath>
#include <string>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include "chart/natal.h"
#include "core/precise/library_ephemeris.h"
#include "picture/canvas_image.h"
#include "ui/chart_options_menu.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/messages.h"

using namespace xh;

namespace {

QStringList Items(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

struct Shown {
  QStringList list1, list2, list3, printed;
  bool operator==(const Shown&) const = default;
};

Shown Capture(Form1& f) {
  QStringList printed;
  for (const std::string& s : f.Image().PrintedLines()) printed << QString::fromStdString(s);
  return {Items(f.List1), Items(f.List2), Items(f.List3), printed};
}

QAction* Find(Form1& f, const char* name) {
  QAction* a = f.findChild<QAction*>(QString::fromLatin1(name));
  if (a == nullptr) qFatal("no action %s", name);
  return a;
}

QString StatusLine(Form1& f) {
  const auto* l = f.findChild<QLabel*>(QStringLiteral("ephemerisLine"));
  return l ? l->text() : QString();
}

// The text of a PDF file (pdftotext), without white space.
QString PdfText(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"),
          {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  if (!p.waitForFinished(30000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("\\s")));
}

}  // namespace

class ChartOptionsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY(config_.isValid());
    qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
    InstallChineseLook(*qApp);
  }
  void optionsRedrawRememberAndSwitchBackExactly();
  void uncheckedYearsNoteOnlyForTheProgramsOwnEphemeris();
  void everyPrintedChartSaysWhatDrewIt();
  void anOptionTheChartCannotTakeIsNotKept();
  void eachAddedPointHasOneName();

 private:
  QTemporaryDir config_;
};

void ChartOptionsTest::optionsRedrawRememberAndSwitchBackExactly() {
  if (!LibraryFilesFound()) QSKIP("the Swiss Ephemeris files (swe-basic-data) are not installed");
  ChartState state;
  SetStartupChart(state, LocalMoment{1961, 9, 30, 7, 9});
  Form1 f(state);
  QVERIFY(f.ComputeNatal().ok);
  const Shown own = Capture(f);
  QCOMPARE(own.list1.size(), 11);
  QVERIFY(StatusLine(f).contains(QString::fromUtf8("本程式星曆")));
  QVERIFY(!Find(f, "PreciseEphemeris")->isChecked());
  QVERIFY(Find(f, "houses_topocentric")->isChecked());

  Find(f, "PreciseEphemeris")->trigger();
  QCOMPARE(state.Options.ephemeris, EphemerisChoice::Precise);
  Shown precise = Capture(f);
  QVERIFY(precise.printed.contains(QString::fromUtf8("精密星曆")));
  QVERIFY(precise.printed.contains(QString::fromUtf8("瑞士星曆表")));
  QVERIFY(StatusLine(f).contains(QString::fromUtf8("瑞士星曆表")));
  QVERIFY(precise.list1 != own.list1);  // the Moon's declination moves by 2'

  Find(f, "houses_placidus")->trigger();
  QVERIFY(!Find(f, "houses_topocentric")->isChecked());
  QCOMPARE(state.Options.houses, HouseSystem::Placidus);
  QVERIFY(Capture(f).printed.contains(QString::fromUtf8("普拉西度制")));

  Find(f, "point_chiron")->trigger();
  Find(f, "point_fortune")->trigger();
  QCOMPARE(f.List1->count(), 13);
  QVERIFY(f.List1->item(11)->text().startsWith(QString::fromUtf8("凱龍")));

  // 恆星黃道 (Lahiri): every longitude less the ayanamsa, said on the page
  // and in the status bar; the declinations stay.
  const PosArray tropicalLon = state.NatalLon;
  const PosArray tropicalDecl = state.PointDecl;
  QVERIFY(Find(f, "zodiac_tropical")->isChecked());
  Find(f, "sidereal_lahiri")->trigger();
  QVERIFY(state.Options.zodiac.sidereal);
  QVERIFY(!Find(f, "zodiac_tropical")->isChecked());
  QVERIFY(Capture(f).printed.contains(QString::fromUtf8("恆星黃道 (Lahiri)")));
  QVERIFY(StatusLine(f).contains(QString::fromUtf8("恆星黃道 (Lahiri)")));
  for (std::size_t i = 1; i <= 10; ++i) {
    double d = std::fmod(tropicalLon[i] - state.NatalLon[i] + 360, 360.0);
    QVERIFY2(std::fabs(d - 23.3) < 0.1, std::to_string(d).c_str());
    QVERIFY(std::fabs(tropicalDecl[i] - state.PointDecl[i]) < 1e-9);
  }

  // Remembered for the next start.
  const ChartOptions saved = LoadChartOptions();
  QCOMPARE(saved.ephemeris, EphemerisChoice::Precise);
  QCOMPARE(saved.houses, HouseSystem::Placidus);
  QVERIFY(saved.points.chiron && saved.points.fortune && !saved.points.lilith);
  QVERIFY(saved.zodiac == (Zodiac{true, state.Options.zodiac.ayanamsa}));

  // Everything off again: the program's own chart, line for line.
  Find(f, "zodiac_tropical")->trigger();
  Find(f, "point_chiron")->trigger();
  Find(f, "point_fortune")->trigger();
  Find(f, "houses_topocentric")->trigger();
  Find(f, "PreciseEphemeris")->trigger();
  QVERIFY(state.Options.IsDefault());
  QVERIFY(Capture(f) == own);
  QVERIFY(LoadChartOptions().IsDefault());
}

// Each added point is called by one name: its menu entry's, shortened to
// its first two characters in 各行星所在的位置 and the aspect lines (as 天王
// for 天王星) and used whole in the parallels (緯照), as the bodies are.
void ChartOptionsTest::eachAddedPointHasOneName() {
  if (!LibraryFilesFound()) QSKIP("the Swiss Ephemeris files (swe-basic-data) are not installed");
  ChartState state;
  SetStartupChart(state, LocalMoment{1961, 9, 30, 7, 9});
  Form1 f(state);
  QVERIFY(f.ComputeNatal().ok);
  QStringList names;
  for (const char* point : {"point_chiron", "point_lilith", "point_true-node", "point_fortune"}) {
    QAction* entry = Find(f, point);
    entry->trigger();
    names << entry->text();
  }
  QCOMPARE(f.List1->count(), 15);
  QStringList aspects;
  for (int i = 0; i < f.List3->count(); ++i) aspects << f.List3->item(i)->text();
  for (int i = 0; i < names.size(); ++i) {
    const QString& name = names[i];
    QVERIFY2(f.List1->item(11 + i)->text().startsWith(name.left(2)), qPrintable(name));
    // A parallel of the point names it whole; no other name of it is used.
    for (const QString& line : aspects) {
      if (!line.contains(QString::fromUtf8("緯照")) || !line.contains(name.left(2))) continue;
      QVERIFY2(line.contains(name), qPrintable(line));
    }
  }
  for (const char* point : {"point_chiron", "point_lilith", "point_true-node", "point_fortune"})
    Find(f, point)->trigger();
  QVERIFY(state.Options.IsDefault());
}

// The note on the years outside 1600..2400 speaks of the program's own
// ephemeris: a precise chart of 1500 does without it and says in the status
// bar that the library's analytic ephemeris drew it; switched back, the
// note returns.
void ChartOptionsTest::uncheckedYearsNoteOnlyForTheProgramsOwnEphemeris() {
  ChartState state;
  SetStartupChart(state, LocalMoment{1500, 3, 1, 12, 0});
  Form1 f(state);
  QVERIFY(f.ComputeNatal().ok);
  const auto* note = f.statusBar()->findChild<QLabel*>(QStringLiteral("uncheckedYears"));
  QVERIFY(note != nullptr);
  QCOMPARE(note->text(), QString::fromUtf8(kUncheckedYearsNote));
  Find(f, "PreciseEphemeris")->trigger();
  // (The files of swe-standard-data draw it where that package is installed.)
  const bool longFiles = LongFilesInstalled();
  QCOMPARE(state.Source,
           longFiles ? EphemerisSource::LibraryLongFiles : EphemerisSource::LibraryAnalytic);
  QCOMPARE(note->text(), QString());
  QVERIFY(StatusLine(f).contains(QString::fromUtf8(longFiles ? "長期星曆表" : "解析星曆")));
  QVERIFY(Capture(f).printed.contains(QString::fromUtf8(longFiles ? "瑞士長期星曆表" : "瑞士解析星曆")));
  Find(f, "PreciseEphemeris")->trigger();
  QCOMPARE(note->text(), QString::fromUtf8(kUncheckedYearsNote));
}

// On paper the program's own chart names its ephemeris and house system
// at the drawing's lower left, which the window's drawing does without;
// a chart of other options prints its drawing's own lines, once.
void ChartOptionsTest::everyPrintedChartSaysWhatDrewIt() {
  ChartState state;
  SetStartupChart(state, LocalMoment{1961, 9, 30, 7, 9});
  Form1 f(state);
  QVERIFY(f.ComputeNatal().ok);
  QVERIFY(state.Options.IsDefault());
  QVERIFY(!Capture(f).printed.contains(QString::fromUtf8("本程式星曆")));
  QTemporaryDir dir;
  const QString own = dir.filePath(QStringLiteral("own.pdf"));
  QVERIFY(f.SaveChartPdf(own));
  const QString ownText = PdfText(own);
  QVERIFY2(ownText.contains(QString::fromUtf8("本程式星曆地誌制(本程式)")), qPrintable(ownText));

  Find(f, "PreciseEphemeris")->trigger();
  Find(f, "houses_whole-sign")->trigger();
  const QString other = dir.filePath(QStringLiteral("other.pdf"));
  QVERIFY(f.SaveChartPdf(other));
  const QString otherText = PdfText(other);
  QCOMPARE(otherText.count(QString::fromUtf8("精密星曆")), 1);
  QCOMPARE(otherText.count(QString::fromUtf8(NameOf(HouseSystem::WholeSign).zh)), 1);
  QVERIFY(!otherText.contains(QString::fromUtf8("本程式星曆")));
  Find(f, "houses_topocentric")->trigger();
  Find(f, "PreciseEphemeris")->trigger();
  QVERIFY(state.Options.IsDefault());
}

// 精密星曆 for a chart of 6000, beyond the library's years (to AD 3000, or
// AD 5400 with swe-standard-data installed): the message says
// why, and the chart, the menu, the status bar and the settings stay with
// the program's own ephemeris that drew it (before, the menu and the
// settings said 精密星曆 under a chart the program's ephemeris had drawn).
void ChartOptionsTest::anOptionTheChartCannotTakeIsNotKept() {
  ChartState state;
  SetStartupChart(state, LocalMoment{6000, 9, 30, 7, 9});
  Form1 f(state);
  QVERIFY(f.ComputeNatal().ok);
  const Shown before = Capture(f);
  const QString line = StatusLine(f);
  QStringList shown;
  SetMessageSink([&](const ShownMessage& m) {
    shown << m.caption + QStringLiteral(": ") + m.text;
    return true;
  });
  Find(f, "PreciseEphemeris")->trigger();
  SetMessageSink({});
  QCOMPARE(shown.size(), 1);
  QVERIFY2(shown[0].startsWith(QString::fromUtf8(kErrorCaption)) &&
               shown[0].contains(QString::fromUtf8(LongFilesInstalled() ? "5400" : "3000")),
           qPrintable(shown[0]));
  QVERIFY(!Find(f, "PreciseEphemeris")->isChecked());
  QVERIFY(state.Options.IsDefault());
  QVERIFY(LoadChartOptions().IsDefault());
  QCOMPARE(StatusLine(f), line);
  QVERIFY(Capture(f) == before);
  // The item works as before once the chart can take it.
  state.BirthYear = FieldValue::Double(1961);
  QVERIFY(f.ComputeNatal().ok);
  Find(f, "PreciseEphemeris")->trigger();
  QVERIFY(Find(f, "PreciseEphemeris")->isChecked());
  QCOMPARE(state.Options.ephemeris, EphemerisChoice::Precise);
  Find(f, "PreciseEphemeris")->trigger();
  QVERIFY(state.Options.IsDefault());
}

QTEST_MAIN(ChartOptionsTest)
#include "chart_options_test.moc"
