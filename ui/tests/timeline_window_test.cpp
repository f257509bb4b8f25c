// The timeline window as the user drives it: opened from 推運 > 流年時間表
// it lists a year, the filters narrow list and picture together, a bad day
// is refused with the error box and the old list kept, choosing a row or a
// mark draws that moment's transit chart in the main window.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QClipboard>
#include <QSortFilterProxyModel>
#include <QtTest>

#include "chart/tables.h"
#include "chart/tests/birth_1961.h"
#include "ui/canvas_widget.h"
#include "ui/chart_document.h"
#include "ui/contact_table_window.h"
#include "ui/main_window.h"
#include "ui/messages.h"
#include "ui/tests/window_test_support.h"
#include "ui/timeline_window.h"

using namespace xh;

namespace {

void SetSpan(TimelineWindow* w, int y0, int m0, int d0, int y1, int m1, int d1) {
  w->FromYear->setText(QString::number(y0));
  w->FromMonth->setText(QString::number(m0));
  w->FromDay->setText(QString::number(d0));
  w->ToYear->setText(QString::number(y1));
  w->ToMonth->setText(QString::number(m1));
  w->ToDay->setText(QString::number(d1));
}

}  // namespace

class TimelineWindowTest : public QObject, protected testing::MainWindowFixture {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void menuEntryOpensAYearFromToday();
  void filtersNarrowListAndPicture();
  void badDaysAreRefusedAndTheListKept();
  void choosingARowOrAMarkDrawsThatMoment();
  void aNewNatalChartIsSearchedAgain();
  void aRowOfTheChartBeforeDrawsNothing();
};

void TimelineWindowTest::init() { QVERIFY(StartMainWindow(testing::Birth1961())); }

void TimelineWindowTest::cleanup() { CloseMainWindow(); }

void TimelineWindowTest::menuEntryOpensAYearFromToday() {
  QAction* entry = main_->findChild<QAction*>(QStringLiteral("Timeline"));
  QVERIFY(entry != nullptr);
  QVERIFY(entry->isEnabled());
  QVERIFY(main_->Solunar->actions().contains(entry));
  // 2027-01-03 20:00 UTC: already the 4th on the chart's clock (zone 8).
  SetPresentClockForTesting([] { return std::int64_t{1799006400}; });
  entry->trigger();
  SetPresentClockForTesting({});
  auto* w = qobject_cast<TimelineWindow*>([] {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->objectName() == "TimelineWindow") return t;
    return static_cast<QWidget*>(nullptr);
  }());
  QVERIFY(w != nullptr);
  QCOMPARE(w->windowTitle(),
           QString::fromUtf8("流年時間表 — 2027/1/4 – 2028/1/3 — 測試 1961/9/30 7:09 時區 8"));
  const QStringList span{w->FromYear->text(), w->FromMonth->text(), w->FromDay->text(),
                         w->ToYear->text(),   w->ToMonth->text(),   w->ToDay->text()};
  QCOMPARE(span.join('/'), QStringLiteral("2027/1/4/2028/1/3"));
  QVERIFY(!w->Entries().empty());
  QCOMPARE(w->List->Proxy()->rowCount(), static_cast<int>(w->Entries().size()));
  QCOMPARE(w->List->Model()->columnCount(), 8);
  QCOMPARE(w->List->Model()->Headings().at(7), QString::fromUtf8("解釋"));
  // The Moon is off until switched on.
  for (const TimelineEntry& e : w->Entries()) QVERIFY(e.body != 2);
  QVERIFY(!w->Moon->isChecked());
  QVERIFY(!w->Picture().bars.empty());
}

void TimelineWindowTest::filtersNarrowListAndPicture() {
  TimelineWindow* w = TimelineWindow::Open(*main_);
  SetSpan(w, 2027, 1, 1, 2027, 12, 31);
  QVERIFY(w->Compute());
  const int all = w->List->Proxy()->rowCount();
  w->BodyFilter->setCurrentIndex(w->BodyFilter->findText(QString::fromUtf8("土星")));
  const int saturn = w->List->Proxy()->rowCount();
  QVERIFY(saturn > 0 && saturn < all);
  for (int r = 0; r < saturn; ++r) QCOMPARE(w->CellText(r, 0), QString::fromUtf8("土星"));
  for (const TimelinePicture::Bar& b : w->Picture().bars)
    QCOMPARE(w->Entries()[static_cast<std::size_t>(b.entry)].body, 7);
  w->TagFilter->setCurrentIndex(w->TagFilter->findText(QString::fromUtf8("凶凶")));
  QVERIFY(w->List->Proxy()->rowCount() > 0);
  for (int r = 0; r < w->List->Proxy()->rowCount(); ++r) {
    QCOMPARE(w->CellText(r, 0), QString::fromUtf8("土星"));
    QCOMPARE(w->CellText(r, 6), QString::fromUtf8("凶凶"));
  }
  w->BodyFilter->setCurrentIndex(0);
  w->TagFilter->setCurrentIndex(0);
  w->PointFilter->setCurrentIndex(w->PointFilter->findText(QString::fromUtf8("留與入宮")));
  for (int r = 0; r < w->List->Proxy()->rowCount(); ++r) {
    const QString c = w->CellText(r, 1);
    QVERIFY(c == QString::fromUtf8("留") || c == QString::fromUtf8("入"));
  }
  w->PointFilter->setCurrentIndex(0);
  QCOMPARE(w->List->Proxy()->rowCount(), all);
  // Sorted by the enter column, the moments run in order; by body, the
  // bodies in their order.
  w->List->sortByColumn(3, Qt::AscendingOrder);
  double prev = -1e300;
  for (int r = 0; r < all; ++r) {
    const double t = w->List->Proxy()->index(r, 3).data(Qt::UserRole).toDouble();
    QVERIFY(t >= prev);
    prev = t;
  }
  w->List->sortByColumn(0, Qt::DescendingOrder);
  QCOMPARE(w->CellText(0, 0), QString::fromUtf8("冥王星"));
  // Ctrl+C copies the chosen row as tab-separated text, as shown.
  w->List->selectRow(0);
  w->List->setFocus();
  QTest::keyClick(w->List, Qt::Key_C, Qt::ControlModifier);
  QStringList cells;
  for (int c = 0; c < 8; ++c) cells << w->CellText(0, c);
  QCOMPARE(QApplication::clipboard()->text(), cells.join(QLatin1Char('\t')) + QLatin1Char('\n'));
}

void TimelineWindowTest::badDaysAreRefusedAndTheListKept() {
  TimelineWindow* w = TimelineWindow::Open(*main_);
  const std::size_t before = w->Entries().size();
  for (const auto& [field, text] : std::vector<std::pair<QLineEdit*, const char*>>{
           {w->FromMonth, "13"}, {w->ToDay, "abc"}, {w->ToYear, "1900"}}) {
    const QString old = field->text();
    messages_.clear();
    field->setText(QString::fromUtf8(text));
    QVERIFY(!w->Compute());
    QCOMPARE(messages_.size(), size_t{1});
    QCOMPARE(messages_[0].caption, QString::fromUtf8("錯誤訊息!!"));
    QCOMPARE(w->Entries().size(), before);
    field->setText(old);
  }
}

void TimelineWindowTest::choosingARowOrAMarkDrawsThatMoment() {
  TimelineWindow* w = TimelineWindow::Open(*main_);
  SetSpan(w, 2027, 1, 1, 2027, 12, 31);
  QVERIFY(w->Compute());
  // The first row with an exact moment: the main window shows the transit
  // chart of that minute.
  int row = -1;
  std::size_t entry = 0;
  for (int r = 0; r < w->List->Proxy()->rowCount() && row < 0; ++r) {
    entry = static_cast<std::size_t>(w->EntryAt(r));
    if (!w->Entries()[entry].exact.empty() && w->Entries()[entry].kind == TimelineKind::Aspect) row = r;
  }
  QVERIFY(row >= 0);
  w->ChooseRow(row);
  QVERIFY(std::fabs(state_.ChartJD - w->Entries()[entry].exact.front()) < 1e-6);
  QVERIFY(main_->List1->count() > 0);
  // 交角表 shows the contact table of that moment: the contact at 0 分.
  QVERIFY(Form5::Current() == nullptr);
  QVERIFY(w->TableButton->isEnabled());
  QTest::mouseClick(w->TableButton, Qt::LeftButton);
  QVERIFY(Form5::Current() != nullptr);
  const std::string point(PointName[static_cast<std::size_t>(w->Entries()[entry].point)]);
  // A row of the table: the natal point and the orb.
  const TextTableModel* table = Form5::Current()->Table()->Model();
  bool zero = false;
  for (int r = 0; r < table->rowCount(); ++r)
    zero = zero || (table->Row(r)[3].text == QString::fromStdString(point) &&
                    table->Row(r)[5].text == QString::fromUtf8("0分"));
  QVERIFY(zero);

  // A mark in the picture: a click on it draws its moment.
  TimelinePicture::Mark m{};
  for (const TimelinePicture::Mark& k : w->Picture().marks) {
    const TimelineEntry& e = w->Entries()[static_cast<std::size_t>(k.entry)];
    if (e.kind == TimelineKind::Aspect && !e.exact.empty() && e.exact.back() == k.jd) m = k;
  }
  QVERIFY(m.jd > 0);
  const CanvasScale& sc = w->Surface()->Image().Scale();
  QTest::mouseClick(w->Surface(), Qt::LeftButton, {},
                    QPoint(static_cast<int>(std::lround(m.x * sc.PixelsPerUnitX())),
                           static_cast<int>(std::lround(m.y * sc.PixelsPerUnitY()))));
  const TimelinePicture::Choice c = w->Picture().At(
      std::lround(m.x * sc.PixelsPerUnitX()) / sc.PixelsPerUnitX(),
      std::lround(m.y * sc.PixelsPerUnitY()) / sc.PixelsPerUnitY());
  QVERIFY(c.entry >= 0);
  QVERIFY(std::fabs(state_.ChartJD - c.jd) < 1e-6);
  QCOMPARE(w->EntryAt(w->List->currentIndex().row()), c.entry);
  QVERIFY(messages_.empty());
}

void TimelineWindowTest::aNewNatalChartIsSearchedAgain() {
  TimelineWindow* w = TimelineWindow::Open(*main_);
  const std::vector<TimelineEntry> before = w->Entries();
  state_.BirthYear = FieldValue::Text("1975");
  QVERIFY(main_->ComputeNatal().ok);
  QCOMPARE(TimelineWindow::Open(*main_), w);
  QVERIFY(w->Entries().size() != before.size() || w->Entries().front().exact != before.front().exact);
  // The precise ephemeris chosen: its moments.
  const std::vector<TimelineEntry> own = w->Entries();
  state_.Options.ephemeris = EphemerisChoice::Precise;
  QVERIFY(main_->ComputeNatal().ok);
  TimelineWindow::Open(*main_);
  bool differ = own.size() != w->Entries().size();
  for (std::size_t i = 0; !differ && i < own.size(); ++i) differ = own[i].exact != w->Entries()[i].exact;
  QVERIFY(differ);
}

// The window left open while another natal chart is entered: choosing a row
// of the old list draws nothing over the new chart (its moment is the other
// chart's) and searches the new chart instead; its rows then draw as usual.
void TimelineWindowTest::aRowOfTheChartBeforeDrawsNothing() {
  TimelineWindow* w = TimelineWindow::Open(*main_);
  SetSpan(w, 2027, 1, 1, 2027, 3, 31);
  QVERIFY(w->Compute());
  const std::vector<TimelineEntry> before = w->Entries();
  state_.BirthYear = FieldValue::Text("1975");
  QVERIFY(main_->ComputeNatal().ok);
  const double natal = state_.ChartJD;
  QVERIFY(w->List->Proxy()->rowCount() > 0);
  w->ChooseRow(0);
  QCOMPARE(state_.ChartJD, natal);
  QVERIFY(!w->TableButton->isEnabled());
  QVERIFY(w->Status->text().contains(QString::fromUtf8("重新計算")));
  QVERIFY(w->Entries().size() != before.size() || w->Entries().front().exact != before.front().exact);
  QCOMPARE(w->FromMonth->text(), QStringLiteral("1"));
  QCOMPARE(w->ToMonth->text(), QStringLiteral("3"));
  w->ChooseRow(0);
  QVERIFY(state_.ChartJD != natal);
  QVERIFY(w->TableButton->isEnabled());
  QVERIFY(messages_.empty());
}

QTEST_MAIN(TimelineWindowTest)
#include "timeline_window_test.moc"
