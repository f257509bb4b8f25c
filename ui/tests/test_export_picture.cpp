// 檔案 > 匯出圖片 and the timeline's 匯出圖片: the chart's picture and the
// timeline's written as PNG at the chosen scale, SVG and PDF, the same
// picture the command line writes; a name of another kind or a failed
// write told, the old file kept.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "chart/tests/birth_1961.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/tests/window_test_support.h"
#include "ui/timeline_window.h"
#include "wheel/canvas.h"

using namespace xh;

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class ExportPictureTest : public QObject, protected testing::MainWindowFixture {
  Q_OBJECT
 private slots:
  void initTestCase() { InstallChineseLook(*qApp); }
  void init() { QVERIFY(StartMainWindow(testing::Birth1961())); }
  void cleanup() { CloseMainWindow(); }
  void chartPictureInEachKind_data();
  void chartPictureInEachKind();
  void timelinePicture();
  void otherKindsAndFailedWritesAreTold();
};

void ExportPictureTest::chartPictureInEachKind_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<double>("scale");
  QTest::addColumn<QByteArray>("start");  // the file's first bytes
  QTest::newRow("PNG at 1") << "chart.png" << 1.0 << QByteArray("\x89PNG");
  QTest::newRow("PNG at 2.5") << "chart.PNG" << 2.5 << QByteArray("\x89PNG");
  QTest::newRow("SVG") << "chart.svg" << 1.0 << QByteArray("<?xml");
  QTest::newRow("PDF") << "chart.pdf" << 1.0 << QByteArray("%PDF");
}

// The entry is in the 檔案 menu; the file is the wheel with its header,
// 600 × 600 units as the command line draws it, a PNG that many pixels at
// 96 dpi times the scale.
void ExportPictureTest::chartPictureInEachKind() {
  QFETCH(QString, name);
  QFETCH(double, scale);
  QFETCH(QByteArray, start);
  QAction* entry = main_->findChild<QAction*>(QStringLiteral("ExportPicture"));
  QVERIFY(entry != nullptr && entry->isEnabled());
  QVERIFY(main_->FileManage->actions().contains(entry));
  QTemporaryDir dir;
  const QString path = dir.filePath(name);
  QVERIFY(main_->ExportChartPicture(path, scale));
  QVERIFY(messages_.empty());
  const QByteArray bytes = ReadAll(path);
  QVERIFY(bytes.startsWith(start));
  if (start.startsWith("\x89PNG")) {
    const QImage img = QImage::fromData(bytes);
    QCOMPARE(img.width(), static_cast<int>(std::ceil(600 * kMainTwipsPerUnitX * 96 * scale / 1440)));
    QCOMPARE(img.height(), static_cast<int>(std::ceil(600 * kMainTwipsPerUnitY * 96 * scale / 1440)));
    // Drawn, not blank: the wheel's black circles are there.
    int dark = 0;
    for (int y = 0; y < img.height(); y += 4)
      for (int x = 0; x < img.width(); x += 4) dark += qGray(img.pixel(x, y)) < 64;
    QVERIFY(dark > 100);
  } else if (start == "<?xml") {
    QVERIFY(bytes.contains("<svg"));
  }
}

// The timeline's picture as shown, a pixel per unit at scale 1.
void ExportPictureTest::timelinePicture() {
  TimelineWindow* t = TimelineWindow::Open(*main_);
  QVERIFY(t->ExportButton->isEnabled());
  QTemporaryDir dir;
  QVERIFY(t->ExportPicture(dir.filePath("timeline.png"), 1));
  const QImage img = QImage::fromData(ReadAll(dir.filePath("timeline.png")));
  QCOMPARE(img.width(), static_cast<int>(std::ceil(t->Picture().width)));
  QCOMPARE(img.height(), static_cast<int>(std::ceil(t->Picture().height)));
  QVERIFY(t->ExportPicture(dir.filePath("timeline.pdf"), 1));
  QVERIFY(ReadAll(dir.filePath("timeline.pdf")).startsWith("%PDF"));
}

// A name without .png, .svg or .pdf, and a folder in the file's place, are
// told in the error box; an existing file stays as it was when the write
// fails, and nothing else is left in the folder.
void ExportPictureTest::otherKindsAndFailedWritesAreTold() {
  QTemporaryDir dir;
  QVERIFY(!main_->ExportChartPicture(dir.filePath("chart.gif"), 1));
  QVERIFY(QDir(dir.path()).mkdir("taken.png"));
  QVERIFY(!main_->ExportChartPicture(dir.filePath("taken.png"), 1));
  QVERIFY(!main_->ExportChartPicture(dir.filePath("no such folder/chart.svg"), 1));
  QCOMPARE(messages_.size(), size_t{3});
  for (const auto& m : messages_) QCOMPARE(m.caption, QString::fromUtf8("錯誤訊息!!"));
  QVERIFY(QFileInfo(dir.filePath("taken.png")).isDir());
  QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"taken.png"});
}

QTEST_MAIN(ExportPictureTest)
#include "test_export_picture.moc"
