// 檔案 > 匯出圖片 and the timeline's 匯出圖片: the chart's picture and the
// timeline's written as PNG at the chosen scale, SVG and PDF, the same
// picture the command line writes; a name of another kind or a failed
// write told, the old file kept. On paper: every page headed by the chart
// and numbered, the timeline's months on each page, the natal page filled.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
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

// The text of each page of a PDF file (pdftotext), without white space.
QStringList PdfPages(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                        QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  if (!p.waitForFinished(30000)) return {};
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
  for (QString& page : pages) page.remove(QRegularExpression(QStringLiteral("\\s")));
  return pages;
}

// The longest run of blank rows of page 1 of a PDF file, as a share of the
// page's height (pdftoppm at 20 dpi).
double LongestBlankShare(const QString& pdf, const QString& dir) {
  QProcess p;
  p.start(QStringLiteral("pdftoppm"),
          {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-f"), QStringLiteral("1"),
           QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
           QStringLiteral("-singlefile"), pdf, dir + QStringLiteral("/page")});
  if (!p.waitForFinished(30000)) return 1;
  const QImage img(dir + QStringLiteral("/page.png"));
  if (img.isNull()) return 1;
  int run = 0, longest = 0;
  for (int y = 0; y < img.height(); ++y) {
    bool blank = true;
    for (int x = 0; x < img.width() && blank; ++x) blank = qGray(img.pixel(x, y)) > 240;
    run = blank ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return double(longest) / img.height();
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
  void printedPagesAreHeadedAndNumbered();
  void timelinePagesRepeatTheMonths();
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
  QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
           QStringList{"taken.png"});
}

// The natal page (the aspects of every added point running onto a second
// page) names the chart and its number on each page, and wheel and lists
// fill the first: no blank band of a third of its height.
void ExportPictureTest::printedPagesAreHeadedAndNumbered() {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("natal.pdf");
  QVERIFY(main_->SaveChartPdf(pdf));
  const QStringList pages = PdfPages(pdf);
  QVERIFY(!pages.isEmpty());
  for (int i = 0; i < pages.size(); ++i) {
    QVERIFY2(pages[i].contains(QString::fromUtf8("測試")) &&
                 pages[i].contains(QStringLiteral("Taipei")) &&
                 pages[i].contains(QString::fromUtf8("1961/9/307:09時區8")),
             qPrintable(pages[i]));
    QVERIFY2(pages[i].contains(QString::fromUtf8("第%1頁").arg(i + 1)), qPrintable(pages[i]));
  }
  const double blank = LongestBlankShare(pdf, dir.path());
  QVERIFY2(blank < 0.33, qPrintable(QString::number(blank)));
}

// Three years of transits print on several pages, each with the month
// labels above its rows, its heading and its number.
void ExportPictureTest::timelinePagesRepeatTheMonths() {
  TimelineWindow* t = TimelineWindow::Open(*main_);
  t->FromYear->setText("2020");
  t->FromMonth->setText("1");
  t->FromDay->setText("1");
  t->ToYear->setText("2023");
  t->ToMonth->setText("1");
  t->ToDay->setText("1");
  QVERIFY(t->Compute());
  QTemporaryDir dir;
  const QString pdf = dir.filePath("timeline.pdf");
  QVERIFY(t->SavePdf(pdf));
  const QStringList pages = PdfPages(pdf);
  QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
  for (int i = 0; i < pages.size(); ++i) {
    QVERIFY2(pages[i].contains(QStringLiteral("2021/1")) && pages[i].contains(QString::fromUtf8("7月")),
             qPrintable(pages[i]));
    QVERIFY(pages[i].contains(QString::fromUtf8("第%1頁").arg(i + 1)));
    QVERIFY(pages[i].contains(QString::fromUtf8("1961/9/30")));
  }
}

QTEST_MAIN(ExportPictureTest)
#include "export_picture_test.moc"
