// The main window at the size of the screen: the page drawn at the largest
// scale that fits, every body and cusp line in view, the zoom keys, resizing
// without drawing again; the pages printed as vectors with every list line;
// the SVG file's font families.
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "chart/natal.h"
#include "picture/canvas_image.h"
#include "ui/canvas_widget.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/print_form.h"
#include "picture/qt_canvas.h"
#include "wheel/main_view.h"
#include "wheel/pages.h"
#include "wheel/wheel.h"

using namespace xh;

namespace {

// Outer radius of the zodiac band, user units.
constexpr double kBandRadius = 270;

struct Window {
  Window() {
    SetStartupChart(state, LocalMoment{2026, 12, 22, 12, 0});
    form = std::make_unique<Form1>(state);
    if (!form->ComputeNatal().ok) qFatal("start-up chart failed");
    form->show();
  }
  void Resize(QSize size) {
    form->resize(size);
    QApplication::processEvents();
  }
  ChartState state;
  std::unique_ptr<Form1> form;
};

// The band's box on the widget that shows the surface, pixels.
QRectF BandBox(Form1& f) {
  const CanvasWidget* c = f.Surface();
  return QRectF(c->ToWidget(kWheelX - kBandRadius, kWheelY - kBandRadius),
                c->ToWidget(kWheelX + kBandRadius, kWheelY + kBandRadius));
}

QRect ViewportRect(Form1& f) {
  const auto* scroll = f.findChild<QScrollArea*>(QStringLiteral("View"));
  return QRect(scroll->viewport()->mapTo(&f, QPoint(0, 0)), scroll->viewport()->size());
}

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

QStringList ListLines(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

// The text of a PDF file (pdftotext), without white space, and its pages.
struct PdfText {
  QString text;
  int pages = 0;
};
PdfText ReadPdf(const QString& path) {
  PdfText out;
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                        QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  if (!p.waitForFinished(30000)) return out;
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  out.pages = static_cast<int>(text.count(QLatin1Char('\f')));
  out.text = text;
  out.text.remove(QRegularExpression(QStringLiteral("\\s")));
  return out;
}

QString Squeezed(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }

}  // namespace

class ScalingTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void pageFitsTheWindow_data();
  void pageFitsTheWindow();
  void zoomKeys();
  void resizingDrawsNothingAgain();
  void printedPageHasEveryListLine();
  void tablesPrintEveryRow();
  void svgNamesInstalledFamilies();
  void longSurfacePaintsWhereExposed();
  void firstPaintIsTheLaterPaints();
};

void ScalingTest::initTestCase() {
  InstallChineseLook(*qApp);
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    QFAIL("pdftotext (poppler-utils) is missing: make deps");
}

void ScalingTest::pageFitsTheWindow_data() {
  QTest::addColumn<QSize>("size");
  QTest::newRow("1280x800") << QSize(1280, 800);
  QTest::newRow("1600x1000") << QSize(1600, 1000);
  QTest::newRow("1920x1080") << QSize(1920, 1080);
  QTest::newRow("2560x1440") << QSize(2560, 1440);
  QTest::newRow("1080x1920 upright") << QSize(1080, 1920);
}

// The band fills at least 80% of the height on a landscape screen; the
// wheel, every body and every cusp line are in view without scrolling; the
// fonts grow with the scale.
void ScalingTest::pageFitsTheWindow() {
  QFETCH(QSize, size);
  Window w;
  Form1& f = *w.form;
  w.Resize(size);
  QCOMPARE(f.size(), size);
  const QRectF band = BandBox(f);
  const QRect view = ViewportRect(f);
  if (size.width() > size.height()) {
    QVERIFY2(band.height() >= 0.8 * f.height(),
             qPrintable(QStringLiteral("band %1 of %2").arg(band.height()).arg(f.height())));
  } else {
    // Upright, the width binds: the band takes most of the drawing's width.
    QVERIFY2(band.width() >= 0.6 * view.width(),
             qPrintable(QStringLiteral("band %1 of %2").arg(band.width()).arg(view.width())));
  }
  QVERIFY(QRectF(view).contains(band.translated(view.topLeft())));
  for (QListWidget* l : {f.List1, f.List2, f.List3}) {
    const QRect r(l->mapTo(&f, QPoint(0, 0)), l->size());
    QVERIFY2(view.contains(r), qPrintable(l->objectName()));
  }
  QCOMPARE(f.List1->count(), 11);
  QCOMPARE(f.List2->count(), 12);
  QCOMPARE(HiddenLines(f.List1), QStringList());
  QCOMPARE(HiddenLines(f.List2), QStringList());
  if (size.width() > size.height()) {
    QVERIFY(f.ViewScale() > 1.6);
    QVERIFY(f.List1->font().pointSizeF() > 9);
  }
  // The labels grow too, every character in its place.
  for (const QLabel* l : {f.Label1, f.Label2, f.Label3}) {
    QVERIFY(l->font().pointSizeF() > 12 * 0.8 * f.ViewScale());
    QVERIFY2(l->sizeHint().height() <= l->height(), qPrintable(l->objectName()));
  }
  // The lists keep their places beside the wheel: List1's left edge is
  // where 6480 twips fall on the scaled page.
  const double x = f.Surface()->ViewOrigin().x() + 6480 * f.logicalDpiX() / 1440.0 * f.ViewScale();
  QVERIFY(std::abs(f.List1->x() - x) <= 1);
}

void ScalingTest::zoomKeys() {
  Window w;
  Form1& f = *w.form;
  w.Resize(QSize(1280, 800));
  f.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  const double fit = f.ViewScale();
  QTest::keyClick(&f, Qt::Key_Equal, Qt::ControlModifier);
  QCOMPARE(f.Zoom(), 1.25);
  QVERIFY(std::abs(f.ViewScale() - 1.25 * fit) < 1e-9);
  // Larger than the window: it scrolls.
  const auto* scroll = f.findChild<QScrollArea*>(QStringLiteral("View"));
  QVERIFY(f.Surface()->height() > scroll->viewport()->height());
  QTest::keyClick(&f, Qt::Key_Plus, Qt::ControlModifier);
  QCOMPARE(f.Zoom(), 1.25 * 1.25);
  QTest::keyClick(&f, Qt::Key_Minus, Qt::ControlModifier);
  QTest::keyClick(&f, Qt::Key_Minus, Qt::ControlModifier);
  QTest::keyClick(&f, Qt::Key_Minus, Qt::ControlModifier);
  QCOMPARE(f.Zoom(), 0.8);
  QVERIFY(f.ViewScale() < fit);
  QTest::keyClick(&f, Qt::Key_0, Qt::ControlModifier);
  QCOMPARE(f.Zoom(), 1.0);
  QCOMPARE(f.ViewScale(), fit);
  QCOMPARE(HiddenLines(f.List2), QStringList());
}

// Resizing and zooming lay the window out again; the image, and so the
// chart, is neither drawn nor computed again.
void ScalingTest::resizingDrawsNothingAgain() {
  Window w;
  Form1& f = *w.form;
  const std::uint64_t revision = f.Image().Revision();
  const std::vector<std::string> lines = f.Image().PrintedLines();
  const QStringList cusps = ListLines(f.List2);
  const double jd = f.State().ChartJD;
  for (QSize s : {QSize(1280, 800), QSize(1920, 1080), QSize(700, 500), QSize(1600, 1000)}) {
    w.Resize(s);
    f.ZoomIn();
    f.ZoomToFit();
    QApplication::processEvents();
  }
  QCOMPARE(f.Image().Revision(), revision);
  QVERIFY(f.Image().PrintedLines() == lines);
  QCOMPARE(ListLines(f.List2), cusps);
  QCOMPARE(f.State().ChartJD, jd);
}

// 列印's PDF: the wheel's texts and every line of the three lists as text
// (vectors, not a picture), the lists running on to a second page where
// they need it.
void ScalingTest::printedPageHasEveryListLine() {
  Window w;
  Form1& f = *w.form;
  // Many aspect lines: the list reaches past the first page.
  for (int i = 0; i < 60; ++i) f.View().List3.push_back("測試交角第 " + std::to_string(i) + " 行");
  f.RefreshLists();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("chart.pdf"));
  QVERIFY(f.SaveChartPdf(path));
  const PdfText pdf = ReadPdf(path);
  QVERIFY(pdf.pages >= 2);
  QStringList missing;
  for (const QListWidget* l : {f.List1, f.List2, f.List3}) {
    for (const QString& line : ListLines(l)) {
      if (!pdf.text.contains(Squeezed(line))) missing << line;
    }
  }
  for (const std::string& line : f.Image().PrintedLines()) {
    const QString text = Squeezed(QString::fromStdString(line));
    if (!text.isEmpty() && !pdf.text.contains(text)) missing << QString::fromStdString(line);
  }
  QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
  QVERIFY(pdf.text.contains(QString::fromUtf8("各宮起點")));
}

// The result tables on paper: a drawn table and a table of lists print
// every row, across pages.
void ScalingTest::tablesPrintEveryRow() {
  CanvasImage table(CanvasScale{1, 1, 96, 96}, QColor(255, 255, 192));
  table.SetFontSize(8);
  std::vector<std::string> rows;
  for (int i = 0; i < 150; ++i) {
    rows.push_back("第 " + std::to_string(i) + " 行 太陽 合 月亮 " + std::to_string(100 + i) + " 分");
    table.Print(rows.back(), true);
  }
  QTemporaryDir dir;
  const QString drawn = dir.filePath(QStringLiteral("table.pdf"));
  QVERIFY(SavePagesPdf(drawn, QStringLiteral("t"),
                       [&](QPainter& p, QPagedPaintDevice& d) { return PaintImageLines(p, d, table); }));
  PdfText pdf = ReadPdf(drawn);
  QVERIFY(pdf.pages >= 3);
  for (const std::string& r : rows)
    QVERIFY2(pdf.text.count(Squeezed(QString::fromStdString(r))) == 1, r.c_str());

  std::vector<std::string> phases, days;
  for (int i = 0; i < 120; ++i) {
    phases.push_back("朔 2024/ 1/ " + std::to_string(i));
    days.push_back(std::to_string(2460000 + i) + ".5");
  }
  const QString columns = dir.filePath(QStringLiteral("columns.pdf"));
  QVERIFY(SavePagesPdf(columns, QStringLiteral("t"), [&](QPainter& p, QPagedPaintDevice& d) {
    return PaintColumns(p, d, "朔望表", {phases, days});
  }));
  pdf = ReadPdf(columns);
  QVERIFY(pdf.pages >= 2);
  for (std::size_t i = 0; i < phases.size(); ++i)
    QVERIFY2(pdf.text.contains(Squeezed(QString::fromStdString(phases[i] + days[i]))),
             phases[i].c_str());
}

void ScalingTest::svgNamesInstalledFamilies() {
  Window w;
  const QString svg = QString::fromUtf8(
      ImageSvg(w.form->Image(), QSize(600, 600), 96, QStringLiteral("t")));
  QVERIFY(svg.contains(QString::fromUtf8("現在時間")));
  const QRegularExpression family(QStringLiteral("font-family=\"([^\"]*)\""));
  int count = 0;
  for (auto m = family.globalMatch(svg); m.hasNext(); ++count) {
    const QString list = m.next().captured(1);
    QVERIFY2(list.endsWith(QStringLiteral(", serif")), qPrintable(list));
    const QString first = list.section(QLatin1Char(','), 0, 0).remove(QLatin1Char('\''));
    QVERIFY2(QFontDatabase::hasFamily(first), qPrintable(first));
    QCOMPARE(first, QFontInfo(MingFont(9)).family());
  }
  QVERIFY(count > 10);
}

// A surface far taller than a screen (a long table) paints its rows where
// it is shown, without an image of its whole size.
void ScalingTest::longSurfacePaintsWhereExposed() {
  CanvasWidget surface(1, 1, Qt::white);
  CanvasImage& image = surface.Image();
  image.SetFontSize(12);
  for (int i = 0; i < 3000; ++i) image.Print("第 " + std::to_string(i) + " 行 ████████", true);
  const int bottom = static_cast<int>(image.CurrentY() * surface.logicalDpiY() / 1440.0);
  surface.resize(800, bottom + 10);
  QImage shot(800, 100, QImage::Format_ARGB32);
  shot.fill(Qt::red);
  surface.render(&shot, QPoint(), QRegion(0, bottom - 100, 800, 100));
  int dark = 0, red = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      if (c == Qt::red) ++red;
      if (c.lightness() < 64) ++dark;
    }
  }
  QCOMPARE(red, 0);
  QVERIFY(dark > 500);
}

// The first paint of a surface, drawn straight onto it, shows the pixels
// that the later paints copy from its rasterised image, at the window's
// size and zoomed about an origin.
void ScalingTest::firstPaintIsTheLaterPaints() {
  for (const double zoom : {1.0, 1.7}) {
    CanvasWidget surface(kMainTwipsPerUnitX, kMainTwipsPerUnitY, Qt::white);
    ChartState state;
    SetStartupChart(state, LocalMoment{2026, 12, 22, 12, 0});
    MainView view(surface.Image());
    QVERIFY(ShowNatalChart(state, view).ok);
    surface.resize(900, 700);
    surface.SetView(zoom, QPointF(-35.5, 12.25));
    const auto shot = [&] {
      QImage img(surface.size(), QImage::Format_ARGB32);
      img.fill(Qt::red);
      surface.render(&img);
      return img;
    };
    const QImage first = shot();
    surface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&surface));
    QApplication::processEvents();
    const QImage later = shot();
    QCOMPARE(later, first);
    QVERIFY(first.pixelColor(0, 0) != QColor(Qt::red));
  }
}

QTEST_MAIN(ScalingTest)
#include "scaling_test.moc"
