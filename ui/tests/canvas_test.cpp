// The painter canvas and the persistent image: user scale through the
// device resolution, arc direction, palette colours, text placement and
// the replay of the recorded image.
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <cmath>

#include "picture/canvas_image.h"
#include "picture/qt_canvas.h"

using xh::CanvasImage;
using xh::CanvasScale;
using xh::QtCanvas;

namespace {

// The image carries its own resolution because Qt sizes point fonts by it. Metres come from inches
// through 0.0254, so 96 dpi is stored as 3780 dots per metre. The fill is needed since a new
// QImage holds undefined pixels.
QImage WhiteImage(int w, int h, double dpi) {
  QImage img(w, h, QImage::Format_ARGB32);
  const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
  img.setDotsPerMeterX(dpm);
  img.setDotsPerMeterY(dpm);
  img.fill(Qt::white);
  return img;
}

CanvasScale MainScale(double dpi) {
  return CanvasScale{xh::kMainTwipsPerUnitX, xh::kMainTwipsPerUnitY, dpi, dpi};
}

// Flooring picks the pixel that contains the point, so 72.7 reads column 72. There is no bounds
// check, so callers must stay inside the image.
bool Dark(const QImage& img, double x, double y) {
  return qGray(img.pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)))) < 128;
}

// QRect's right and bottom are inclusive, hence the <= in both loops. The limit of 200, against
// 128 in Dark, also counts the grey edge pixels of smoothed text.
int DarkPixels(const QImage& img, const QRect& r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      if (qGray(img.pixel(x, y)) < 200) ++n;
    }
  }
  return n;
}

// A little of everything the wheel draws; texts are placed without
// measuring, so any resolution puts them at the same user positions.
void DrawSample(xh::Canvas& c) {
  // Drawing goes through the base class, so the same calls can reach a painter or a recording and
  // the two results can be compared.
  c.Clear();
  c.SetFontSize(9);
  c.SetTextColour(0);
  c.Print(" 1961 / 9 / 30   7.09 <-8 >", true);
  c.PrintAt(0, 20, "太陽 天秤");
  c.SetDrawWidth(2);
  c.Circle(280, 290, 155, 13);
  c.Arc(280, 290, 40, 0.3, 2.5, 9);
  c.SetDrawWidth(1);
  c.Line(280, 290, 1, 290, 0);
  c.SetTextColour(12);
  c.PrintAt(100, 300, "12");
}

}  // namespace

class CanvasTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test pairs this slot with the test of the same name by its _data suffix and runs that test
  // once for each row.
  void userScaleFollowsDeviceResolution_data();
  void userScaleFollowsDeviceResolution();
  void arcRunsCounterclockwiseFromThreeOclock();
  void paletteColoursAndDrawWidth();
  void textTopLeftAtCurrentPositionAndMovesOn();
  void recordedImageReplaysAsDrawnAtAnyResolution();
  void clearKeepsDrawingSettings();
  void replayIsSharpAtDevicePixelRatioTwo();
  void printedLinesJoinPiecesOfOneLine();
  void nonFiniteCallsDrawNothing();
};

void CanvasTest::userScaleFollowsDeviceResolution_data() {
  QTest::addColumn<double>("dpi");
  QTest::newRow("96 dpi") << 96.0;
  QTest::newRow("144 dpi") << 144.0;
  QTest::newRow("192 dpi") << 192.0;
}

// A horizontal line from x = 100 to 300 units at y = 200 units lands at
// 100 * 10.90034 twips .. 300 * 10.90034 twips across and 200 * 10.88 down.
void CanvasTest::userScaleFollowsDeviceResolution() {
  QFETCH(double, dpi);
  QImage img = WhiteImage(800, 800, dpi);
  {
    // The inner block destroys the painter before the pixels are read, so all painting is finished
    // by then.
    QPainter p(&img);
    QtCanvas c(p, MainScale(dpi));
    c.Line(100, 200, 300, 200, 0);
  }
  // There are 1440 twips to the inch, so these are pixels per user unit. At 96 dpi kx is about
  // 0.727, which puts the line's ends near pixels 72.7 and 218.
  const double kx = 10.90034 * dpi / 1440, ky = 10.88 * dpi / 1440;
  const double y = 200 * ky;
  QVERIFY2(Dark(img, 200 * kx, y), "line missing at its middle");
  // Probing 2 pixels inside and 3 outside each end leaves room for rounding while still pinning
  // the length.
  QVERIFY(Dark(img, 100 * kx + 2, y));
  QVERIFY(Dark(img, 300 * kx - 2, y));
  QVERIFY2(!Dark(img, 100 * kx - 3, y), "line starts too far left");
  QVERIFY2(!Dark(img, 300 * kx + 3, y), "line ends too far right");
  QVERIFY(!Dark(img, 200 * kx, y - 4));
  QVERIFY(!Dark(img, 200 * kx, y + 4));
}

void CanvasTest::arcRunsCounterclockwiseFromThreeOclock() {
  QImage img = WhiteImage(600, 600, 96);
  {
    QPainter p(&img);
    QtCanvas c(p, CanvasScale{15, 15, 96, 96});  // one unit = one pixel
    c.SetDrawWidth(3);
    c.Arc(300, 300, 100, 0, std::acos(-1.0) / 2, 0);                        // 3 o'clock up to 12 o'clock
    // The start is 315 degrees and the end 45, so the sweep has to wrap through 0 and cover 90
    // degrees.
    c.Arc(300, 300, 200, 7 * std::acos(-1.0) / 4, std::acos(-1.0) / 4, 0);  // through 3 o'clock
  }
  // The 45 degree point of the radius 100 arc is about 70.7 pixels from the centre on both axes.
  // Image y grows downwards, so upper right is +d, -d.
  const double d = 100 / std::sqrt(2.0);
  QVERIFY2(Dark(img, 300 + d, 300 - d), "quarter arc missing upper right");
  QVERIFY2(!Dark(img, 300 + d, 300 + d), "quarter arc drawn clockwise");
  QVERIFY(!Dark(img, 300 - d, 300 - d));
  QVERIFY2(Dark(img, 499, 300), "arc ending below its start must pass 3 o'clock");
  // This is the 9 o'clock side, which would be dark if the second arc ran the long way from 315
  // back to 45 degrees.
  QVERIFY(!Dark(img, 101, 300));
}

void CanvasTest::paletteColoursAndDrawWidth() {
  QImage img = WhiteImage(200, 200, 96);
  {
    QPainter p(&img);
    QtCanvas c(p, CanvasScale{15, 15, 96, 96});
    c.SetDrawWidth(5);
    c.Line(20, 50, 180, 50, 12);
    c.SetDrawWidth(1);
    c.Line(20, 150, 180, 150, 9);
  }
  QCOMPARE(QColor(img.pixel(100, 50)), QColor(255, 0, 0));
  QCOMPARE(QColor(img.pixel(100, 48)), QColor(255, 0, 0));  // five pixels wide
  QCOMPARE(QColor(img.pixel(100, 51)), QColor(255, 0, 0));
  QVERIFY(QColor(img.pixel(100, 150)).blue() > 200);
  QCOMPARE(QColor(img.pixel(100, 153)), QColor(Qt::white));  // one pixel wide
}

void CanvasTest::textTopLeftAtCurrentPositionAndMovesOn() {
  QImage img = WhiteImage(600, 300, 96);
  QPainter p(&img);
  QtCanvas c(p, MainScale(96));
  c.SetFontSize(9);
  // The height of an empty string serves as the line height, which the later checks expect a line
  // break to add to the current y.
  const double h = c.TextHeight("");
  // 9 points at 96 dpi are 12 pixels: about 16 to 20 user units down.
  QVERIFY2(h > 14 && h < 20, qPrintable(QString("line height %1 units").arg(h)));
  c.SetCurrentX(100);
  c.SetCurrentY(100);
  c.Print("太陽", false);
  const double w = c.TextWidth("太陽");
  // Without a line break, x advances by the text's width and y stays. The empty Print with a break
  // then returns x to 0 and moves y down one line.
  QCOMPARE(c.CurrentX(), 100 + w);
  QCOMPARE(c.CurrentY(), 100.0);
  c.Print("", true);
  QCOMPARE(c.CurrentX(), 0.0);
  QCOMPARE(c.CurrentY(), 100 + h);
  // The painter lives until the function ends, so it is closed by hand before the pixels are read.
  // Nothing may be drawn through the canvas after this.
  p.end();
  const double kx = 10.90034 * 96 / 1440, ky = 10.88 * 96 / 1440;
  const QRect box(static_cast<int>(100 * kx), static_cast<int>(100 * ky),
                  static_cast<int>(std::ceil(w * kx)), static_cast<int>(std::ceil(h * ky)));
  QVERIFY2(DarkPixels(img, box) > 20, "text not inside its box");
  // Subtracting the ink in the box, grown by one pixel for smoothed edges, from the ink of the
  // whole image must leave nothing outside.
  QCOMPARE(DarkPixels(img, img.rect()) - DarkPixels(img, box.adjusted(-1, -1, 1, 1)), 0);
}

void CanvasTest::recordedImageReplaysAsDrawnAtAnyResolution() {
  for (double dpi : {96.0, 192.0, 288.0}) {
    const int side = static_cast<int>(600 * 10.9 * dpi / 1440);
    QImage direct = WhiteImage(side, side, dpi);
    {
      QPainter p(&direct);
      QtCanvas c(p, MainScale(dpi));
      DrawSample(c);
    }
    // The recording is always made at 96 dpi while the direct drawing uses the loop's dpi, so
    // replay has to rescale the calls and match pixel for pixel.
    CanvasImage image(MainScale(96));
    DrawSample(image);
    QImage replayed = WhiteImage(side, side, dpi);
    {
      QPainter p(&replayed);
      image.Paint(p, dpi, dpi);
    }
    QVERIFY2(direct == replayed, qPrintable(QString("replay differs at %1 dpi").arg(dpi)));
  }
}

void CanvasTest::clearKeepsDrawingSettings() {
  CanvasImage image(CanvasScale{15, 15, 96, 96});
  image.SetTextColour(12);
  image.SetDrawWidth(5);
  image.Line(0, 0, 10, 10, 0);
  image.Clear();
  QCOMPARE(image.CurrentX(), 0.0);
  QCOMPARE(image.CurrentY(), 0.0);
  image.PrintAt(10, 10, "紅");
  image.Line(10, 100, 190, 100, 9);
  QImage img = WhiteImage(200, 200, 96);
  {
    QPainter p(&img);
    image.Paint(p, 96, 96);
  }
  // Row 101 is covered by a five pixel line centred on 100, but not by one a single pixel wide.
  QCOMPARE(QColor(img.pixel(100, 101)), QColor(0, 0, 255));  // still five pixels wide
  bool red = false;
  // Glyph shapes depend on the font, so a 20 by 20 square at the text's corner is searched for any
  // reddish pixel.
  for (int y = 10; y < 30 && !red; ++y) {
    for (int x = 10; x < 30 && !red; ++x) {
      const QColor px(img.pixel(x, y));
      red = px.red() > 200 && px.green() < 120 && px.blue() < 120;
    }
  }
  QVERIFY2(red, "text colour lost by Clear");
  // Pixel (5, 5) lies on the diagonal drawn from (0, 0) to (10, 10) before Clear.
  QCOMPARE(QColor(img.pixel(5, 5)), QColor(Qt::white));  // the line before Clear is gone
}

// On a screen of device pixel ratio 2 the image is drawn at the device's
// resolution: a line of draw width 1 covers two device pixels with hard
// edges, where a doubled bitmap would smear it over four.
void CanvasTest::replayIsSharpAtDevicePixelRatioTwo() {
  CanvasImage image(CanvasScale{15, 15, 96, 96});  // one unit = one logical pixel
  image.Line(10, 50.5, 190, 50.5, 0);
  QImage img(400, 400, QImage::Format_ARGB32);
  img.setDevicePixelRatio(2);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    image.Paint(p, 96, 96);
  }
  QStringList column;
  // Logical y 50.5 is device y 101, and a width of two device pixels spans 100 to 102. Rows 100
  // and 101 are therefore black, the fourth and fifth entries of the column.
  for (int y = 97; y <= 104; ++y) column << QString::number(qGray(img.pixel(200, y)));
  QCOMPARE(column, (QStringList{"255", "255", "255", "0", "0", "255", "255", "255"}));
}

void CanvasTest::printedLinesJoinPiecesOfOneLine() {
  CanvasImage image;
  // This line is there to be wiped: Clear must drop recorded text too, so "x" is absent from the
  // expected list.
  image.Print("x", true);
  image.Clear();
  image.Print(" 1961 /", false);
  image.Print(" 9 ", false);
  image.Print("<-8 >", true);
  image.Print(" 121.31   25.03 ", true);
  // Both texts share y = 40, yet each PrintAt is expected as an entry of its own.
  image.PrintAt(200, 40, "1");
  image.PrintAt(220, 40, "2");
  const std::vector<std::string> expected = {" 1961 / 9 <-8 >", " 121.31   25.03 ", "1", "2"};
  QCOMPARE(image.PrintedLines(), expected);
}

void CanvasTest::nonFiniteCallsDrawNothing() {
  QImage img = WhiteImage(100, 100, 96);
  {
    QPainter p(&img);
    QtCanvas c(p, CanvasScale{15, 15, 96, 96});
    // Each call has one non-finite argument in a different role: a line coordinate, a radius, an
    // end angle and a text position.
    const double nan = std::nan("");
    c.Line(nan, 0, 50, 50, 0);
    c.Circle(50, 50, INFINITY, 0);
    c.Arc(50, 50, 20, 0, nan, 0);
    c.PrintAt(nan, 10, "X");
  }
  QCOMPARE(DarkPixels(img, img.rect()), 0);
}

// The macro supplies main and the application object that font work needs. The moc include follows
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(CanvasTest)
#include "canvas_test.moc"
