// 星盤分析 driven through the real windows: the menu entry shows the natal
// chart's dignities and rulers as the command line lists them, 現代主星 is
// remembered and changes the rulers, and the window follows a new natal
// chart.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <QListWidget>
#include <QSettings>
#include <QtTest>

#include "chart/field_value.h"
#include "chart/tests/birth_1961.h"
#include "reading/rulers.h"
#include "picture/canvas_image.h"
#include "ui/canvas_widget.h"
#include "ui/chart_options_menu.h"
#include "ui/chart_document.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/print_form.h"
#include "wheel/recording_canvas.h"
#include "ui/reading_window.h"
#include "ui/tests/window_test_support.h"
#include "ui/wheel_answers.h"

using namespace xh;

class ReadingWindowTest : public QObject, protected testing::MainWindowFixture {
  Q_OBJECT
 private slots:
  void init() { QVERIFY(StartMainWindow(testing::Birth1961())); }
  void cleanup() {
    if (ReadingWindow* w = ReadingWindow::Current()) w->close();
    SetModernRulersChosen(false);
    SetMidpointChoices(0, 90);
    SetStarOrbMinutesChosen(60);
    SaveWheelLook({});
    QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng"))
        .remove(QStringLiteral("list/speedsAndBounds"));
    CloseMainWindow();
  }
  void showsTheNatalReadingsAndFollowsTheChart();
  void modernRulersRemembered();
  void chosenPatternDrawnOnTheWheel();
  void dignitiesNamedInTheWindowsLanguage();
  void midpointTreeOfTheChosenPointRemembered();
  void starsWithThePointsOnThem();
  void starsOnTheWheelOnChoiceRemembered();
  void speedsAndBoundsInThePositionListRemembered();
  void everyTabExportedAndPrinted();
};

// 匯出圖片 and 列印 for every tab: the picture holds the tab's name, the
// chart, the headings and every row (the balance tab its picture too),
// within its extent; PNG, SVG and PDF files are written; the printed pages
// (saved as PDF here) hold the same texts.
void ReadingWindowTest::everyTabExportedAndPrinted() {
  ReadingWindow* w = ReadingWindow::ShowNatal(*main_);
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  for (int i = 0; i < w->Tabs->count(); ++i) {
    const QString tab = w->Tabs->tabText(i);
    RecordingCanvas rec;
    double width = 0, height = 0;
    w->DrawTab(i, rec, width, height);
    QVERIFY2(width > 0 && height > 0, qPrintable(tab));
    QStringList texts;
    for (const std::string& call : rec.Calls()) {
      double x = 0, y = 0;
      if (std::sscanf(call.c_str(), "text %lf %lf", &x, &y) != 2) continue;
      QVERIFY2(x >= 0 && y >= 0 && x < width && y < height, call.c_str());
      const std::size_t q = call.find('"');
      texts << QString::fromStdString(call.substr(q + 1, call.rfind('"') - q - 1));
    }
    QVERIFY2(texts.contains(QString::fromUtf8("星盤分析  ") + tab), qPrintable(tab));
    QVERIFY2(texts.join(QString()).contains(QString::fromUtf8("測試")),
             qPrintable(tab));  // the chart's line
    const TextTableModel* m = w->Table(i)->Model();
    for (const QString& h : m->Headings())
      QVERIFY2(texts.contains(h), qPrintable(tab + QLatin1Char(' ') + h));
    for (int r = 0; r < m->rowCount(); ++r)
      QVERIFY2(texts.contains(m->Row(r)[0].text),
               qPrintable(tab + QLatin1Char(' ') + m->Row(r)[0].text));
    if (w->Picture(i) != nullptr) {
      for (const std::string& l : w->Picture(i)->Image().PrintedLines())
        QVERIFY2(texts.contains(QString::fromStdString(l)), l.c_str());
    }
    for (const char* ext : {"png", "svg", "pdf"}) {
      const QString path = dir.filePath(QStringLiteral("tab%1.%2").arg(i).arg(QLatin1String(ext)));
      QVERIFY2(w->ExportTab(i, path, 1), qPrintable(path));
      QVERIFY(QFileInfo(path).size() > 0);
    }
    const QImage png(dir.filePath(QStringLiteral("tab%1.png").arg(i)));
    // At 96 dpi a pixel is 15 twips: the picture's units, measured in the
    // window's fonts.
    CanvasImage image(CanvasScale{kPictureTwipsPerUnit, kPictureTwipsPerUnit});
    double imageWidth = 0, imageHeight = 0;
    w->DrawTab(i, image, imageWidth, imageHeight);
    QCOMPARE(png.width(), qRound(imageWidth));
    QCOMPARE(png.height(), qRound(imageHeight));
    const QString pdf = dir.filePath(QStringLiteral("print%1.pdf").arg(i));
    QVERIFY(SavePagesPdf(pdf, w->windowTitle(),
                         [w, i](QPainter& p, QPagedPaintDevice& d) { return w->PaintTab(i, p, d); }));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(printed.contains(tab), qPrintable(tab));
    QVERIFY2(printed.contains(m->Row(m->rowCount() - 1)[0].text.section(QLatin1Char(' '), 0, 0)),
             qPrintable(tab + QStringLiteral(": ") + printed.left(200)));
  }
}

// 展示 > 速度與界外: each body's line of the position list with its daily
// motion (cli/tests/natal_2024_speeds.out) and the Moon of 2024/12/15 at
// +28° marked 界外; remembered; off again, the lines are the program's own.
void ReadingWindowTest::speedsAndBoundsInThePositionListRemembered() {
  const auto lines = [this] {
    QStringList out;
    for (int i = 0; i < 11; ++i) out << main_->List1->item(i)->text();
    return out;
  };
  const QStringList plain = lines();
  auto* speeds = main_->findChild<QAction*>(QStringLiteral("SpeedsAndBounds"));
  QVERIFY(speeds && speeds->isCheckable() && !speeds->isChecked());
  speeds->trigger();
  QCOMPARE(lines()[0], plain[0] + QStringLiteral("  +00°59'"));
  QCOMPARE(lines()[1], plain[1] + QStringLiteral("  +12°49'"));
  state_.BirthYear = FieldValue::Text("2024");
  state_.BirthMonth = FieldValue::Text("12");
  state_.BirthDay = FieldValue::Text("15");
  state_.BirthHour = FieldValue::Text("12");
  state_.BirthMinute = FieldValue::Text("00");
  QVERIFY(main_->ComputeNatal().ok);
  QCOMPARE(lines()[1], QString::fromUtf8("太陰   雙子申20度52分    +28 00  +14°20'  界外"));
  QCOMPARE(lines()[2], QString::fromUtf8("水星   射手寅06度26分 逆 -18 34  -00°07'"));
  CloseMainWindow();
  QVERIFY(StartMainWindow(testing::Birth1961()));
  QVERIFY(main_->findChild<QAction*>(QStringLiteral("SpeedsAndBounds"))->isChecked());
  QCOMPARE(lines()[0], plain[0] + QStringLiteral("  +00°59'"));
  main_->findChild<QAction*>(QStringLiteral("SpeedsAndBounds"))->trigger();
  QCOMPARE(lines(), plain);
}

// 展示 > 盤面風格 > 恆星 marks the stars on the natal wheel, named where the
// 1961 chart's points are on them (cli/tests/stars_1961.out), in both
// styles; remembered by the next window; off again, the page is as before.
void ReadingWindowTest::starsOnTheWheelOnChoiceRemembered() {
  if (!QFile::exists(QStringLiteral("/usr/share/libswe/ephe/sefstars.txt")))
    QSKIP("the star catalogue (swe-basic-data) is not installed");
  const auto printed = [this] {
    QStringList out;
    for (const std::string& l : main_->Image().PrintedLines()) out << QString::fromStdString(l);
    return out;
  };
  const QStringList before = printed();
  QVERIFY(!before.contains(QString::fromUtf8("軒轅十四")));
  auto* stars = main_->findChild<QAction*>(QStringLiteral("FixedStars"));
  QVERIFY(stars && stars->isCheckable() && !stars->isChecked());
  stars->trigger();
  QVERIFY(main_->View().look.fixedStars);
  for (const char* name : {"軒轅十四", "軒轅十二", "大角", "南河三"})
    QVERIFY2(printed().contains(QString::fromUtf8(name)), name);
  QVERIFY(!printed().contains(QString::fromUtf8("天狼星")));  // nothing on it
  main_->findChild<QAction*>(QStringLiteral("style_modern"))->trigger();
  QVERIFY(printed().contains(QString::fromUtf8("軒轅十四")));
  main_->findChild<QAction*>(QStringLiteral("style_classic"))->trigger();
  CloseMainWindow();
  QVERIFY(StartMainWindow(testing::Birth1961()));
  QVERIFY(main_->View().look.fixedStars);
  QVERIFY(main_->findChild<QAction*>(QStringLiteral("FixedStars"))->isChecked());
  QVERIFY(printed().contains(QString::fromUtf8("大角")));
  main_->findChild<QAction*>(QStringLiteral("FixedStars"))->trigger();
  QCOMPARE(printed(), before);
}

// The 1961 chart's fixed stars as xingheng-cli stars lists them
// (cli/tests/stars_1961.out): 天王星 on 軒轅十二 and 軒轅十四, the
// Ascendant on 大角, the Midheaven on 南河三; the orb is remembered.
void ReadingWindowTest::starsWithThePointsOnThem() {
  if (!QFile::exists(QStringLiteral("/usr/share/libswe/ephe/sefstars.txt")))
    QSKIP("the star catalogue (swe-basic-data) is not installed");
  ReadingWindow* w = ReadingWindow::ShowNatal(*main_);
  const int tab = w->TabIndex("StarsTab");
  QVERIFY(tab >= 0);
  const TextTableModel* m = w->Table(tab)->Model();
  QCOMPARE(m->rowCount(), static_cast<int>(FixedStarNames().size()));
  const auto row = [&m](const char* zh) {
    for (int r = 0; r < m->rowCount(); ++r)
      if (m->Row(r)[0].text.startsWith(QString::fromUtf8(zh))) return m->Row(r);
    return TableRow{};
  };
  QCOMPARE(row("軒轅十四")[0].text, QString::fromUtf8("軒轅十四 (Regulus)"));
  QCOMPARE(row("軒轅十四")[1].text, QString::fromUtf8("獅子 29°17'"));
  QCOMPARE(row("軒轅十四")[2].text, QStringLiteral("1.40"));
  QCOMPARE(row("軒轅十四")[3].text, QString::fromUtf8("天王星 0°41'"));
  QCOMPARE(row("大角")[3].text, QString::fromUtf8("上升 0°52'"));
  QCOMPARE(row("南河三")[3].text, QString::fromUtf8("中天 0°01'"));
  w->Tabs->setCurrentIndex(tab);
  QVERIFY(w->StarOrb->isVisible() && !w->MidpointOrb->isVisible());
  w->StarOrb->setValue(30);  // 0°30': 天王星 stays on 軒轅十二 only
  QCOMPARE(row("軒轅十四")[3].text, QString());
  QCOMPARE(row("軒轅十二")[3].text, QString::fromUtf8("天王星 0°28'"));
  QCOMPARE(row("大角")[3].text, QString());
  w->close();
  QTRY_VERIFY(ReadingWindow::Current() == nullptr);
  w = ReadingWindow::ShowNatal(*main_);
  QCOMPARE(w->Input().starOrbDeg, 0.5);
  // The same moment kept without its birth time: the Ascendant and the
  // Midheaven are not the chart's, their contacts are left out, the
  // bodies' stay.
  w->StarOrb->setValue(60);
  state_.BirthTimeUnknown = TimeUnknown::Noon;
  QVERIFY(main_->ComputeNatal().ok);
  w = ReadingWindow::ShowNatal(*main_);
  m = w->Table(w->TabIndex("StarsTab"))->Model();
  QCOMPARE(row("軒轅十四")[3].text, QString::fromUtf8("天王星 0°41'"));
  QCOMPARE(row("大角")[3].text, QString());
  QCOMPARE(row("南河三")[3].text, QString());
}

// The 1961 chart's midpoints as xingheng-cli midpoints lists them
// (cli/tests/midpoints_1961_tree.out); the tree's point and orb are
// remembered.
void ReadingWindowTest::midpointTreeOfTheChosenPointRemembered() {
  ReadingWindow* w = ReadingWindow::ShowNatal(*main_);
  const int all = w->TabIndex("MidpointsTab"), tree = w->TabIndex("MidpointTreeTab");
  QVERIFY(all >= 0 && tree >= 0);
  const TextTableModel* mids = w->Table(all)->Model();
  QCOMPARE(mids->rowCount(), 66);
  QCOMPARE(mids->Row(0)[0].text, QString::fromUtf8("水星/天王星"));
  QCOMPARE(mids->Row(0)[1].text, QString::fromUtf8("天秤 00°29'"));
  QCOMPARE(mids->Row(65)[2].text, QString::fromUtf8("88°40'"));
  // The choices are in sight on the tree's tab only.
  w->Tabs->setCurrentIndex(all);
  QVERIFY(!w->MidpointOrb->isVisible());
  w->Tabs->setCurrentIndex(tree);
  QVERIFY(w->MidpointOrb->isVisible());
  QCOMPARE(w->MidpointOrb->text(), QString::fromUtf8("1°30'"));
  w->MidpointPoint->setCurrentIndex(reading::kMidMidheaven);
  const TextTableModel* t = w->Table(tree)->Model();
  QCOMPARE(t->rowCount(), 2);
  QCOMPARE(t->Row(0)[1].text, QString::fromUtf8("木星/土星"));
  QCOMPARE(t->Row(0)[3].text, QString::fromUtf8("0°02'"));
  QCOMPARE(t->Row(1)[1].text, QString::fromUtf8("火星/上升"));
  // 1°00': the 1°22' of 火星/上升 is beyond it; 0°00' leaves nothing, and
  // the table says so.
  w->MidpointOrb->setValue(60);
  QCOMPARE(t->rowCount(), 1);
  w->MidpointOrb->setValue(0);
  QCOMPARE(t->rowCount(), 1);
  QVERIFY(t->Row(0)[1].text.contains(QString::fromUtf8("沒有站在中點上的點")));
  w->MidpointOrb->setValue(60);
  w->close();
  QTRY_VERIFY(ReadingWindow::Current() == nullptr);
  w = ReadingWindow::ShowNatal(*main_);
  QCOMPARE(w->MidpointPoint->currentData().toInt(), reading::kMidMidheaven);
  QCOMPARE(w->Input().midpointOrbDeg, 1.0);
  QCOMPARE(w->Table(tree)->Model()->rowCount(), 1);
}

// Saturn in 摩羯 23°14': the dignities in the language of the window, all
// of them (in English the 外來 beside them was English, 廟 and 界 not).
void ReadingWindowTest::dignitiesNamedInTheWindowsLanguage() {
  const auto saturn = [this] {
    main_->findChild<QAction*>(QStringLiteral("Readings"))->trigger();
    const QString text = ReadingWindow::Current()->Table(0)->Model()->Row(6)[2].text;
    ReadingWindow::Current()->close();
    return text;
  };
  QCOMPARE(saturn(), QString::fromUtf8("廟 +5  界 +2"));
  QVERIFY(InstallLanguage(QStringLiteral("en")));
  const QString english = saturn();
  QVERIFY(InstallLanguage(QString::fromLatin1(kSourceLanguage)));
  QCOMPARE(english, QStringLiteral("Domicile +5  Term +2"));
}

void ReadingWindowTest::showsTheNatalReadingsAndFollowsTheChart() {
  auto* entry = main_->findChild<QAction*>(QStringLiteral("Readings"));
  QVERIFY(entry && entry->isEnabled());
  entry->trigger();
  ReadingWindow* w = ReadingWindow::Current();
  QVERIFY(w && w->isVisible());
  QCOMPARE(w->Tabs->count(), static_cast<int>(ReadingTabs().size()));
  QVERIFY(w->windowTitle().contains(QString::fromUtf8("星盤分析")));

  // 1961/9/30 7:09 Taipei (cli/tests/dignities_1961.out): Saturn in 摩羯
  // 23°14' scores 7; the Ascendant's almutens tie at 7.
  const TextTableModel* dig = w->Table(0)->Model();
  QCOMPARE(dig->rowCount(), 15);
  QCOMPARE(dig->Row(6)[0].text, QString::fromUtf8("土星"));
  QCOMPARE(dig->Row(6)[1].text, QString::fromUtf8("摩羯 23°14'"));
  QCOMPARE(dig->Row(6)[3].text, QStringLiteral("7"));
  QCOMPARE(dig->Row(10)[2].text, QString::fromUtf8("勝利星 金星、土星"));
  // Rulers: the chart ruler Venus falls in the 11th, Mars and Saturn in
  // mutual reception by exaltation.
  const TextTableModel* rul = w->Table(1)->Model();
  QCOMPARE(rul->Row(0)[1].text, QString::fromUtf8("金星"));
  QCOMPARE(rul->Row(0)[2].text, QString::fromUtf8("天秤上升 飛入 第11宮"));
  QCOMPARE(rul->Row(13)[0].text, QString::fromUtf8("互容 (旺)"));
  QCOMPARE(rul->Row(13)[1].text, QString::fromUtf8("火星、土星"));

  // Another natal chart: the readings follow it.
  const QString before = dig->Row(0)[1].text;
  state_.BirthYear = FieldValue::Text("1975");
  state_.BirthMonth = FieldValue::Text("3");
  QVERIFY(main_->ComputeNatal().ok);
  QCOMPARE(ReadingWindow::Current(), w);
  QVERIFY(w->Table(0)->Model()->Row(0)[1].text != before);
  QVERIFY(!ChartBinding::Of(w)->Stale());
}

void ReadingWindowTest::modernRulersRemembered() {
  ReadingWindow* w = ReadingWindow::ShowNatal(*main_);
  QVERIFY(!w->ModernRulers->isChecked());
  // The 2nd house of the 1961 chart has 天蠍 on its cusp: Mars, or Pluto by
  // the modern rulers.
  QCOMPARE(w->Table(1)->Model()->Row(2)[1].text, QString::fromUtf8("火星"));
  w->ModernRulers->setChecked(true);
  QCOMPARE(w->Input().rulers, reading::Rulers::Modern);
  QCOMPARE(w->Table(1)->Model()->Row(2)[1].text, QString::fromUtf8("冥王星"));
  w->close();
  QTRY_VERIFY(ReadingWindow::Current() == nullptr);
  QVERIFY(ModernRulersChosen());
  w = ReadingWindow::ShowNatal(*main_);
  QVERIFY(w->ModernRulers->isChecked());
  QCOMPARE(w->Table(1)->Model()->Row(2)[1].text, QString::fromUtf8("冥王星"));
}

void ReadingWindowTest::chosenPatternDrawnOnTheWheel() {
  ReadingWindow* w = ReadingWindow::ShowNatal(*main_);
  const int tab = w->TabIndex("PatternsTab");
  QVERIFY(tab >= 0);
  // The 1961 chart: 水星, 火星 and 海王星 in the 1st house (cli/tests/patterns_1961_json.out).
  DataTable* table = w->Table(tab);
  QCOMPARE(table->Model()->rowCount(), 2);
  QCOMPARE(table->Model()->Row(0)[1].text, QString::fromUtf8("水星 火星 海王星"));
  WheelAnswers* answers = WheelAnswers::Of(*main_);
  QVERIFY(answers && !answers->ShownFigure());
  w->Tabs->setCurrentIndex(tab);
  table->setCurrentIndex(table->model()->index(0, 0));
  QVERIFY(answers->ShownFigure());
  QCOMPARE(answers->ShownFigure()->bodies, (std::vector<int>{3, 5, 9}));
  // The balance tab: its rows and its picture (the counts printed in it).
  const int balance = w->TabIndex("BalanceTab");
  QVERIFY(balance >= 0 && w->Picture(balance) != nullptr);
  QCOMPARE(w->Table(balance)->Model()->Row(1)[2].text, QStringLiteral("4"));  // 土: 4 bodies
  bool drawn = false;
  for (const std::string& line : w->Picture(balance)->Image().PrintedLines())
    drawn = drawn || line == "4";
  QVERIFY(drawn);
  // A new drawing of the wheel takes it away.
  QVERIFY(main_->ComputeNatal().ok);
  QVERIFY(!answers->ShownFigure());

  // A chart without any configuration says so, and choosing that row draws
  // nothing.
  ReadingInput none;
  const double lon[] = {0, 10, 123, 342, 201, 233, 315, 47, 160, 275, 77};
  for (int b = 1; b <= 10; ++b) none.chart.lon[static_cast<std::size_t>(b)] = lon[b];
  for (int h = 1; h <= 12; ++h) none.chart.cusp[static_cast<std::size_t>(h)] = 30.0 * (h - 1);
  w->ShowReadings(none);
  QCOMPARE(table->Model()->rowCount(), 1);
  QCOMPARE(table->Model()->Row(0)[1].text, QString::fromUtf8("本命盤沒有相位格局"));
  table->setCurrentIndex(table->model()->index(0, 1));
  QVERIFY(!answers->ShownFigure());
}

QTEST_MAIN(ReadingWindowTest)
#include "reading_window_test.moc"
