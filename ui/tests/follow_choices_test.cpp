// The open result windows follow a change of the chart options (黃道) and
// of the orb profile as they follow a change of the chart: 星盤分析 and the
// natal 相位表 compute again and name 恆星黃道 (Lahiri) and the profile in
// their titles and printed headings; the contact table and a two-chart
// 相位表, which cannot, grey under a line naming the choices they still
// show. Driven through the real windows.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <filesystem>

#include "chart/tests/birth_1961.h"
#include "picture/canvas_image.h"
#include "ui/aspect_grid_window.h"
#include "ui/canvas_widget.h"
#include "ui/chart_document.h"
#include "ui/contact_table_window.h"
#include "ui/main_window.h"
#include "ui/orb_dialog.h"
#include "ui/reading_window.h"
#include "ui/transit_dialog.h"
#include "ui/tests/window_test_support.h"

using namespace xh;

namespace {

const QString kLahiri = QStringLiteral("恆星黃道 (Lahiri)");

QStringList Q(const std::vector<std::string>& lines) {
  QStringList out;
  for (const std::string& l : lines) out << QString::fromStdString(l);
  return out;
}

// The heading lines 星盤分析 draws above its first tab (exported and
// printed alike).
QStringList ReadingHeading(const ReadingWindow& w) {
  CanvasImage image(CanvasScale{15, 15});
  double width = 0, height = 0;
  w.DrawTab(0, image, width, height);
  return Q(image.PrintedLines()).mid(0, 5);
}

bool Greyed(const QWidget* w) {
  const ChartBinding* b = ChartBinding::Of(w);
  return b != nullptr && b->Stale() && !b->StaleLine()->isHidden() &&
         w->windowTitle().startsWith(QStringLiteral("（舊）"));
}

}  // namespace

class FollowChoicesTest : public QObject, protected testing::MainWindowFixture {
  Q_OBJECT
 private slots:
  void init() {
    std::filesystem::remove_all(OrbProfileFolder());
    QVERIFY(StartMainWindow(testing::Birth1961()));
  }
  void cleanup() {
    // The options are remembered: the next test starts tropical.
    if (state_.Options.zodiac.sidereal) Action("zodiac_tropical")->trigger();
    CloseMainWindow();
  }
  void theZodiacIsFollowedOrGreyedAndNamed();
  void anOrbProfileGreysOnlyWhatTakesIt();
  void aTitleSetsItsChoicesApartLikeItsOtherParts();

 private:
  QAction* Action(const char* name) {
    QAction* a = main_->findChild<QAction*>(QString::fromLatin1(name));
    if (a == nullptr) qFatal("no action %s", name);
    return a;
  }
  // A progression to 1991 with its contact table, as the user asks for it.
  Form5* Progression() {
    Form10* f = Form10::Open(*main_, true);
    f->Tyear->setText("1991");
    f->Tmonth->setText("09");
    f->Tdate->setText("30");
    f->Thour->setText("7");
    f->Tminute->setText("9");
    f->Tzone->setText("8");
    if (!f->Sure_Click()) return nullptr;
    return Form5::Current();
  }
};

void FollowChoicesTest::theZodiacIsFollowedOrGreyedAndNamed() {
  Form5* table = Progression();
  QVERIFY(table && !table->Rows().empty());
  const QStringList tropicalHeading = Q(table->PrintedHeading());
  const QString tropicalTableTitle = table->windowTitle();
  ReadingWindow* reading = ReadingWindow::ShowNatal(*main_);
  const QString tropicalTitle = reading->windowTitle();
  const QStringList tropicalReading = ReadingHeading(*reading);
  for (const QString& l :
       tropicalHeading + tropicalReading + QStringList{tropicalTitle, tropicalTableTitle})
    QVERIFY2(!l.contains(QStringLiteral("黃道")) && !l.contains(QStringLiteral("選項")), qPrintable(l));
  const std::vector<ContactRow> tropicalRows = table->Rows();

  Action("sidereal_lahiri")->trigger();
  QVERIFY(messages_.empty());
  // 星盤分析 computed again for the sidereal chart and says so.
  QVERIFY(!ChartBinding::Of(reading)->Stale());
  QVERIFY(reading->windowTitle().endsWith(QStringLiteral(" — ") + kLahiri));
  QVERIFY(ReadingHeading(*reading).contains(QStringLiteral("選項: ") + kLahiri));
  // The contact table holds the tropical progression: greyed, its line
  // naming both zodiacs, its rows as they were, printing still possible.
  QVERIFY(Greyed(table));
  const QString line = ChartBinding::Of(table)->StaleLine()->text();
  QVERIFY2(line.contains(QStringLiteral("回歸黃道")) && line.contains(kLahiri), qPrintable(line));
  QVERIFY(!table->Table()->isEnabled() && table->perform5->isEnabled());
  QCOMPARE(table->Rows().size(), tropicalRows.size());

  // Computed again it is current, of the sidereal chart, and named so.
  table = Progression();
  QVERIFY(table && !Greyed(table));
  QVERIFY(table->Table()->isEnabled());
  QVERIFY(Q(table->PrintedHeading()).contains(QStringLiteral("選項: ") + kLahiri));
  QVERIFY(table->windowTitle().endsWith(kLahiri));

  // Back to the tropical zodiac: every title and heading as before, byte
  // for byte.
  Action("zodiac_tropical")->trigger();
  reading = ReadingWindow::Current();
  QCOMPARE(reading->windowTitle(), tropicalTitle);
  QCOMPARE(ReadingHeading(*reading), tropicalReading);
  QVERIFY(Greyed(table));
  table = Progression();
  QCOMPARE(Q(table->PrintedHeading()), tropicalHeading);
  QCOMPARE(table->windowTitle(), tropicalTableTitle);
}

void FollowChoicesTest::anOrbProfileGreysOnlyWhatTakesIt() {
  Form5* table = Progression();
  QVERIFY(table && table->ShowAspectGrid());
  AspectGridWindow* pairGrid = AspectGridWindow::Current();
  QVERIFY(pairGrid && pairGrid->Grid().square);
  ReadingWindow* reading = ReadingWindow::ShowNatal(*main_);

  // A copy of 預設 named 寬鬆 with 12° conjunctions, the contact table
  // keeping its own orbs.
  main_->findChild<QAction*>(QStringLiteral("OrbSettings"))->trigger();
  OrbDialog* d = nullptr;
  for (OrbDialog* x : main_->findChildren<OrbDialog*>())
    if (x->isVisible()) d = x;
  QVERIFY(d);
  d->askName = [](const QString&, const QString&) { return QStringLiteral("寬鬆"); };
  QTest::mouseClick(d->CopyButton, Qt::LeftButton);
  for (BodyClass c : {BodyClass::Luminary, BodyClass::Personal, BodyClass::Outer, BodyClass::Point}) {
    d->Cell(0, 1, c)->setValue(12);
    d->Cell(1, 1, c)->setValue(12);
  }
  QVERIFY(!d->ContactsFollow->isChecked());
  QTest::mouseClick(d->OkButton, Qt::LeftButton);
  QVERIFY(messages_.empty());

  // The table's orbs are its own: it stays current. The two-chart grid
  // drew the profile's orbs between charts: greyed, naming both profiles.
  QVERIFY(!Greyed(table));
  QVERIFY(Greyed(pairGrid));
  const QString line = ChartBinding::Of(pairGrid)->StaleLine()->text();
  QVERIFY2(
      line.contains(QStringLiteral("容許度: 預設")) && line.contains(QStringLiteral("容許度: 寬鬆")),
      qPrintable(line));
  // 星盤分析 took the profile and names it.
  QVERIFY(!ChartBinding::Of(reading)->Stale());
  QVERIFY(reading->windowTitle().endsWith(QStringLiteral("容許度: 寬鬆")));
  QVERIFY(ReadingHeading(*reading).contains(QStringLiteral("選項: 容許度: 寬鬆")));

  // 交角表也採用 switched on: now the table's orbs were the old ones.
  main_->findChild<QAction*>(QStringLiteral("OrbSettings"))->trigger();
  for (OrbDialog* x : main_->findChildren<OrbDialog*>())
    if (x->isVisible()) d = x;
  d->ContactsFollow->setChecked(true);
  QTest::mouseClick(d->OkButton, Qt::LeftButton);
  QVERIFY(messages_.empty());
  QVERIFY(Greyed(table));
}

QTEST_MAIN(FollowChoicesTest)
// The zodiac and the orb profile in a window title are parts of it like the
// chart, " — " between, not the two spaces of a listing's heading.
void FollowChoicesTest::aTitleSetsItsChoicesApartLikeItsOtherParts() {
  ResultSource source;
  source.personal = false;
  source.choices.options.zodiac.sidereal = true;
  source.choices.orbs.name = "寬鬆";
  source.choices.orbs.chart.deg[1][0] += 2;
  source.orbs = OrbUse::Always;
  const QString title = ChartDocument::Title(QStringLiteral("星衡占星程式"), source);
  QVERIFY2(title.startsWith(QStringLiteral("星衡占星程式 — 恆星黃道 (")) &&
               title.endsWith(QStringLiteral(") — 容許度: 寬鬆")) &&
               !title.contains(QStringLiteral("  ")),
           qPrintable(title));
}

#include "follow_choices_test.moc"
