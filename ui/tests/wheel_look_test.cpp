// The wheel's look and its answers, driven through the real main window:
// 展示 > 盤面風格 draws the chart again in 現代 and in each palette, is
// remembered, and back at 經典 淺色 gives the program's own page again;
// hovering a body or a cusp tells its place, house, speed and aspects, a
// click marks the body's chords and rows, Esc clears them (classic and
// modern alike).
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QProcess>
#include <QImage>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include "ui/aspect_grid_window.h"
#include "picture/canvas_image.h"
#include "ui/canvas_widget.h"
#include "ui/chart_options_menu.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "picture/qt_canvas.h"
#include "ui/wheel_answers.h"
#include "wheel/recording_canvas.h"
#include "window_test_support.h"

using namespace xh;

namespace {

QStringList Printed(Form1& f) {
  QStringList out;
  for (const std::string& s : f.Image().PrintedLines()) out << QString::fromStdString(s);
  return out;
}

void Trigger(Form1& f, const char* name) {
  QAction* a = f.findChild<QAction*>(QString::fromLatin1(name));
  QVERIFY2(a != nullptr, name);
  a->trigger();
}

const WheelTarget* FindTarget(Form1& f, WheelTarget::Kind kind, int index) {
  for (const WheelTarget& t : f.View().map.targets)
    if (t.kind == kind && t.index == index && t.ring == 0) return &t;
  return nullptr;
}

QPoint WidgetPoint(Form1& f, double x, double y) { return f.Surface()->ToWidget(x, y).toPoint(); }

}  // namespace

class WheelLookTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY(config_.isValid());
    qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
    InstallChineseLook(*qApp);
  }
  void stylesAndPalettesRedrawAndAreRemembered();
  void theWheelAnswersTheMouse_data();
  void theWheelAnswersTheMouse();

 private:
  QTemporaryDir config_;
};

void WheelLookTest::stylesAndPalettesRedrawAndAreRemembered() {
  testing::StartupWindow w;
  Form1& f = *w.form;
  const QStringList classic = Printed(f);
  QCOMPARE(f.Image().Background(), QColor(Qt::white));

  Trigger(f, "style_modern");
  QCOMPARE(f.View().look.style, WheelStyle::Modern);
  // The modern labels print degrees and minutes beside the characters.
  QVERIFY(Printed(f).join(QString()).contains(QStringLiteral("°")));
  QVERIFY(!classic.join(QString()).contains(QStringLiteral("°")));

  Trigger(f, "palette_dark");
  const WheelColours& dark = ColoursOf({WheelStyle::Modern, WheelPalette::Dark});
  QCOMPARE(f.Image().Background(), CanvasColour(dark.background));
  QCOMPARE(f.List1->palette().color(QPalette::Base), CanvasColour(dark.background));
  QCOMPARE(QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng"))
               .value(QStringLiteral("wheel/style"))
               .toString(),
           QStringLiteral("modern"));

  // A new window starts in the remembered look.
  // On paper the dark drawing keeps its dark page (its light lines would
  // not show on white), the lists beside it stay black on white.
  {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("dark.pdf"));
    QVERIFY(f.SaveChartPdf(pdf));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
    QVERIFY(render.waitForFinished(30000));
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    QVERIFY(!page.isNull());
    // A point inside the wheel, left of its centre, and one at the page's
    // lower right, beside the lists.
    const QColor inside = page.pixelColor(page.width() / 10, page.height() / 3);
    const QColor outside = page.pixelColor(page.width() - 3, page.height() - 3);
    QVERIFY2(inside.lightness() < 80, qPrintable(inside.name()));
    QVERIFY2(outside.lightness() > 200, qPrintable(outside.name()));
  }
  {
    testing::StartupWindow again;
    QCOMPARE(again.form->View().look, (WheelLook{WheelStyle::Modern, WheelPalette::Dark}));
    QCOMPARE(again.form->Image().Background(), CanvasColour(dark.background));
  }

  // Back to the program's own look: the same page as at first.
  Trigger(f, "palette_light");
  Trigger(f, "style_classic");
  QCOMPARE(Printed(f), classic);
  QCOMPARE(f.Image().Background(), QColor(Qt::white));
}

void WheelLookTest::theWheelAnswersTheMouse_data() {
  QTest::addColumn<QString>("style");
  QTest::newRow("classic") << QStringLiteral("style_classic");
  QTest::newRow("modern") << QStringLiteral("style_modern");
}

void WheelLookTest::theWheelAnswersTheMouse() {
  QFETCH(QString, style);
  testing::StartupWindow w;
  Form1& f = *w.form;
  Trigger(f, style.toLatin1().constData());
  QVERIFY(QTest::qWaitForWindowExposed(&f));
  WheelAnswers* answers = WheelAnswers::Of(f);
  QVERIFY(answers != nullptr);
  CanvasWidget* surface = f.Surface();

  // Hovering the Sun's marker: its place as List1 gives it, its house, its
  // speed (about a degree a day) and its aspects.
  const WheelTarget* sun = FindTarget(f, WheelTarget::Kind::Body, 1);
  QVERIFY(sun != nullptr);
  const QPoint at = WidgetPoint(f, sun->markerX, sun->markerY);
  QTest::mouseMove(surface, at);
  const QString tip = QToolTip::text();
  QVERIFY2(tip.startsWith(QStringLiteral("太陽")), qPrintable(tip));
  const QString line1 = f.List1->item(0)->text();  // 太陽   射手寅00度22分 ...
  const QString sign = line1.mid(5, 2), deg = line1.mid(8, 2), min = line1.mid(11, 2);
  QVERIFY2(tip.contains(QStringLiteral("%1 %2°%3′").arg(sign).arg(deg.toInt()).arg(min)),
           qPrintable(tip + QStringLiteral(" / ") + line1));
  QVERIFY2(
      tip.contains(QStringLiteral("第 %1 宮").arg(HouseOf(f.View().map.cusps, f.State().PlanetLon[1]))),
      qPrintable(tip));
  QVERIFY2(tip.contains(QStringLiteral("速度 每日 1°0")), qPrintable(tip));
  int sunAspects = 0;
  for (int i = 0; i < f.List3->count(); ++i) {
    const QString t = f.List3->item(i)->text();
    if (t.contains(QStringLiteral("太陽")) && !t.contains(QStringLiteral("映")) &&
        !t.contains(QStringLiteral("緯照"))) {
      ++sunAspects;
      QVERIFY2(tip.contains(t.simplified()), qPrintable(tip));
    }
  }

  // A cusp line, where no body is near it: its house and its place.
  bool cuspTold = false;
  for (int h = 1; h <= 12 && !cuspTold; ++h) {
    const WheelTarget* cusp = FindTarget(f, WheelTarget::Kind::Cusp, h);
    QVERIFY(cusp != nullptr);
    for (double k : {0.5, 0.3, 0.7}) {
      const QPoint p = WidgetPoint(f, cusp->innerX + (cusp->markerX - cusp->innerX) * k,
                                   cusp->innerY + (cusp->markerY - cusp->innerY) * k);
      const WheelTarget* t = answers->TargetAt(p);
      if (t == nullptr || t->kind != WheelTarget::Kind::Cusp) continue;
      QTest::mouseMove(surface, p);
      QVERIFY2(QToolTip::text().startsWith(QStringLiteral("第 %1 宮起點").arg(t->index)),
               qPrintable(QToolTip::text()));
      cuspTold = true;
      break;
    }
  }
  QVERIFY(cuspTold);

  // A click chooses the Sun: told, its row and aspect rows marked, its
  // chords drawn over the wheel; Esc clears all of it.
  Trigger(f, "AspectGrid");
  AspectGridWindow* grid = AspectGridWindow::Current();
  QVERIFY(grid != nullptr);
  QSignalSpy chosen(answers, &WheelAnswers::BodyChosen), cleared(answers, &WheelAnswers::ChoiceCleared);
  QTest::mouseClick(surface, Qt::LeftButton, {}, at);
  // The grid marks the Sun's row and column: in one chart's triangle the
  // Sun has a column only, the cells under it.
  QVERIFY(grid->Surface()->findChild<QWidget*>(QStringLiteral("GridMarks")) != nullptr);
  const std::vector<CharacterBox> cells = MarkedGridCells(*grid, *answers->Chosen(), false);
  QCOMPARE(int(cells.size()), int(grid->Grid().rows.size()) - 1);
  QCOMPARE(cells.front().x, grid->Picture().left);
  QCOMPARE(chosen.count(), 1);
  QCOMPARE(chosen.at(0).at(2).toInt(), 1);
  QVERIFY(answers->Chosen() && answers->Chosen()->index == 1);
  QVERIFY(f.List1->item(0)->data(Qt::BackgroundRole).isValid());
  QVERIFY(!f.List1->item(1)->data(Qt::BackgroundRole).isValid());
  int marked = 0;
  for (int i = 0; i < f.List3->count(); ++i)
    marked += f.List3->item(i)->data(Qt::BackgroundRole).isValid() ? 1 : 0;
  QCOMPARE(marked, sunAspects);
  RecordingCanvas rec;
  DrawHighlight(rec, f.View().map, *answers->Chosen(), ColoursOf(f.View().look));
  int chords = 0;
  for (const WheelChord& c : f.View().map.chords) chords += (c.p == 1 || c.q == 1) ? 1 : 0;
  int lines = 0;
  for (const std::string& call : rec.Calls()) lines += call.starts_with("line ") ? 1 : 0;
  QCOMPARE(lines, chords);

  f.activateWindow();
  QTest::keyClick(&f, Qt::Key_Escape);
  QVERIFY(!answers->Chosen());
  QCOMPARE(cleared.count(), 1);
  QVERIFY(!f.List1->item(0)->data(Qt::BackgroundRole).isValid());

  // Far from everything there is nothing to tell.
  QTest::mouseMove(surface, WidgetPoint(f, 580, 10));
  QVERIFY(answers->TargetAt(WidgetPoint(f, 580, 10)) == nullptr);
  grid->close();
  Trigger(f, "style_classic");
}

QTEST_MAIN(WheelLookTest)
#include "wheel_look_test.moc"
