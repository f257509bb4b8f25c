// 相位表 driven through the real windows: the menu entry shows the natal
// chart's triangle and follows a new natal chart; the contact table's
// button shows the square of its two charts, greyed when the natal chart
// changes; the picture saved as PNG, SVG and PDF files.
#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "chart/aspects.h"
#include "chart/field_value.h"
#include "chart/tests/birth_1961.h"
#include "ui/aspect_grid_window.h"
#include "ui/canvas_widget.h"
#include "ui/chart_document.h"
#include "ui/contact_table_window.h"
#include "ui/main_window.h"
#include "ui/transit_dialog.h"
#include "ui/tests/window_test_support.h"

using namespace xh;

namespace {

// Whether a text of the picture contains s.
bool Drawn(const AspectGridWindow* w, const QString& s) {
  for (const std::string& line : w->Surface()->Image().PrintedLines())
    if (QString::fromStdString(line).contains(s)) return true;
  return false;
}

}  // namespace

class AspectGridWindowTest : public QObject, protected testing::MainWindowFixture {
  Q_OBJECT
 private slots:
  void init() { QVERIFY(StartMainWindow(testing::Birth1961())); }
  void cleanup() { CloseMainWindow(); }
  void natalTriangleFollowsTheChart();
  void contactTableShowsTheSquareOfItsCharts();
  void pictureSavedAsPngSvgAndPdf();
  void converseProgressionMovesBackward();
};

void AspectGridWindowTest::natalTriangleFollowsTheChart() {
  auto* entry = main_->findChild<QAction*>(QStringLiteral("AspectGrid"));
  QVERIFY(entry && entry->isEnabled());
  entry->trigger();
  AspectGridWindow* w = AspectGridWindow::Current();
  QVERIFY(w && w->isVisible());
  QVERIFY(!w->Grid().square);
  QCOMPARE(w->Grid().rows.size(), std::size_t{10});
  // As many cells as the aspect list has aspects, each drawn with its orb.
  QCOMPARE(w->Grid().cells.size(), ListAspects(state_.NatalLon).size());
  for (const GridCell& c : w->Grid().cells)
    QVERIFY2(Drawn(w, QString::fromStdString(GridOrbText(c))), GridOrbText(c).c_str());
  QVERIFY(Drawn(w, QString::fromUtf8("入")) || Drawn(w, QString::fromUtf8("出")));
  QVERIFY(w->windowTitle().contains(QString::fromUtf8("相位表")));
  // The picture is shown whole or scrolls: the surface is as large as it.
  QVERIFY(w->Surface()->minimumWidth() > 0);

  // Another natal chart: the window draws its grid.
  const std::vector<GridCell> before = w->Grid().cells;
  state_.BirthYear = FieldValue::Text("1975");
  state_.BirthMonth = FieldValue::Text("3");
  QVERIFY(main_->ComputeNatal().ok);
  QCOMPARE(AspectGridWindow::Current(), w);
  QCOMPARE(w->Grid().cells.size(), ListAspects(state_.NatalLon).size());
  bool changed = w->Grid().cells.size() != before.size();
  for (std::size_t i = 0; !changed && i < before.size(); ++i)
    changed = before[i].k != w->Grid().cells[i].k || before[i].orbDeg != w->Grid().cells[i].orbDeg;
  QVERIFY(changed);
  QVERIFY(!ChartBinding::Of(w)->Stale());
}

void AspectGridWindowTest::contactTableShowsTheSquareOfItsCharts() {
  Form10* d = Form10::Open(*main_, false);
  d->Tyear->setText("2027");
  d->Tmonth->setText("1");
  d->Tdate->setText("3");
  d->Thour->setText("12");
  d->Tminute->setText("0");
  d->Tzone->setText("8");
  QVERIFY(d->Sure_Click());
  Form5* table = Form5::Current();
  QVERIFY(table && table->gridButton->isEnabled());
  QTest::mouseClick(table->gridButton, Qt::LeftButton);
  AspectGridWindow* w = AspectGridWindow::Current();
  QVERIFY(w && w->Grid().square);
  QCOMPARE(w->Grid().rows.size(), std::size_t{10});
  QCOMPARE(w->Grid().cols.size(), std::size_t{12});
  // The grid's cells are the table's aspect rows.
  std::size_t aspects = 0;
  for (const ContactRow& r : table->Rows())
    if (r.kind == ContactKind::Aspect) {
      ++aspects;
      const GridCell* c = w->Grid().At(r.p - 1, r.q - 1);
      QVERIFY(c != nullptr);
      QCOMPARE(c->k, r.k);
      QCOMPARE(c->orbD * 60 + c->orbM, r.minutes);
    }
  QCOMPARE(w->Grid().cells.size(), aspects);
  QVERIFY(Drawn(w, QString::fromUtf8("東昇")));

  // A new natal chart: the square of the old one is greyed, printing and
  // saving still possible; the table's button too is off.
  state_.BirthYear = FieldValue::Text("1975");
  QVERIFY(main_->ComputeNatal().ok);
  QVERIFY(ChartBinding::Of(w)->Stale());
  QVERIFY(w->SaveButton->isEnabled() && w->PrintButton->isEnabled());
  QVERIFY(!table->gridButton->isEnabled());
  QVERIFY(!table->ShowAspectGrid());
}

void AspectGridWindowTest::pictureSavedAsPngSvgAndPdf() {
  AspectGridWindow* w = AspectGridWindow::ShowNatal(*main_);
  QVERIFY(w != nullptr);
  QTemporaryDir dir;
  struct Case {
    const char* name;
    QByteArray start;
  };
  for (const Case& c :
       {Case{"grid.png", "\x89PNG"}, Case{"grid.svg", "<?xml"}, Case{"grid.pdf", "%PDF"}}) {
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    QString reason;
    QVERIFY2(w->SavePicture(path, &reason), qPrintable(reason));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY2(f.read(c.start.size()) == c.start, c.name);
  }
  // A name without one of the three endings is refused with the reason.
  QString reason;
  QVERIFY(!w->SavePicture(dir.filePath(QStringLiteral("grid.txt")), &reason));
  QVERIFY(reason.contains(QStringLiteral(".png")));
  QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("grid.txt"))));
}

// A converse progression: as life goes on the progressed moment goes back,
// so every 入 of the ephemeris' motion is 出 in the grid, and every 出 入.
void AspectGridWindowTest::converseProgressionMovesBackward() {
  Form10* d = Form10::Open(*main_, true);
  d->Tyear->setText("2027");
  d->Tmonth->setText("1");
  d->Tdate->setText("3");
  d->Thour->setText("12");
  d->Tminute->setText("0");
  d->Tzone->setText("8");
  d->Reverse->setChecked(true);
  QVERIFY(d->Sure_Click());
  Form5* table = Form5::Current();
  QVERIFY(table != nullptr);
  QVERIFY(table->ShowAspectGrid());
  const AspectGrid& shown = AspectGridWindow::Current()->Grid();
  std::vector<GridBody> outer, natal;
  QVERIFY(PairGridSides(state_, outer, natal, OuterMotion::Ephemeris).ok);
  const AspectGrid ephemeris = PairAspectGrid(outer, natal);
  QCOMPARE(shown.cells.size(), ephemeris.cells.size());
  QVERIFY(!shown.cells.empty());
  for (std::size_t i = 0; i < shown.cells.size(); ++i) {
    const AspectMotion m = ephemeris.cells[i].motion;
    const AspectMotion opposite = m == AspectMotion::Applying     ? AspectMotion::Separating
                                  : m == AspectMotion::Separating ? AspectMotion::Applying
                                                                  : AspectMotion::None;
    QCOMPARE(shown.cells[i].motion, opposite);
  }
}

QTEST_MAIN(AspectGridWindowTest)
#include "aspect_grid_window_test.moc"
