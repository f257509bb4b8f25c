// The PNG files of the drawings: a painted chart page comes back pixel for
// pixel the same as Qt's own PNG of it gives, as RGB without alpha and with
// its resolution; an image that is not opaque keeps its alpha.
#include <QtTest>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "chart/natal.h"
#include "chart/tests/birth_1961.h"
#include "picture/canvas_image.h"
#include "picture/png_file.h"
#include "wheel/main_view.h"
#include "wheel/pages.h"

using namespace xh;

class PngFileTest : public QObject {
  Q_OBJECT
 private slots:
  void chartPageComesBackTheSame();
  void imageWithAlphaKeepsIt();
};

namespace {

QImage Decoded(const std::string& bytes) {
  return QImage::fromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), "PNG");
}

// Byte 25 of a PNG file: the colour type of its IHDR (2 RGB, 6 RGBA).
int ColourType(const std::string& bytes) { return static_cast<unsigned char>(bytes.at(25)); }

}  // namespace

void PngFileTest::chartPageComesBackTheSame() {
  ChartState s = testing::Birth1961();
  CanvasImage page;
  MainView view(page);
  QVERIFY(ShowNatalChart(s, view).ok);
  // Antialiased lines and letters in several colours, at --scale 2.
  QImage img(873, 871, QImage::Format_ARGB32_Premultiplied);
  img.setDotsPerMeterX(7559);
  img.setDotsPerMeterY(7559);
  QPainter p(&img);
  page.Paint(p, 192, 192);
  p.end();

  const std::optional<std::string> png = PngBytes(img);
  QVERIFY(png.has_value());
  QCOMPARE(png->substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  QCOMPARE(ColourType(*png), 2);
  const QImage back = Decoded(*png);
  QVERIFY(!back.isNull());
  QCOMPARE(back.size(), img.size());
  QCOMPARE(back.dotsPerMeterX(), 7559);
  QCOMPARE(back.dotsPerMeterY(), 7559);
  QCOMPARE(back.hasAlphaChannel(), false);
  // The same pixels as the image itself and as Qt's PNG of it.
  QByteArray qtBytes;
  QBuffer buffer(&qtBytes);
  QVERIFY(buffer.open(QIODevice::WriteOnly));
  QVERIFY(img.save(&buffer, "PNG"));
  const QImage qtBack = QImage::fromData(qtBytes, "PNG").convertToFormat(QImage::Format_RGB32);
  const QImage ours = back.convertToFormat(QImage::Format_RGB32);
  QCOMPARE(ours, img.convertToFormat(QImage::Format_RGB32));
  QCOMPARE(ours, qtBack);
  // Not one colour only: the test would prove little on a blank page.
  QVERIFY(img.convertToFormat(QImage::Format_Indexed8).colorCount() > 16);
}

void PngFileTest::imageWithAlphaKeepsIt() {
  QImage img(40, 30, QImage::Format_ARGB32);
  img.fill(Qt::white);
  img.setPixel(3, 4, qRgba(10, 20, 30, 128));
  const std::optional<std::string> png = PngBytes(img);
  QVERIFY(png.has_value());
  QCOMPARE(ColourType(*png), 6);
  const QImage back = Decoded(*png).convertToFormat(QImage::Format_ARGB32);
  QCOMPARE(back, img);
}

QTEST_MAIN(PngFileTest)
#include "png_file_test.moc"
