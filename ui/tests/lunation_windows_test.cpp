// The lunation windows driven as the user drives them: the lunation dialog
// refusing bad fields, the table growing with each confirmation, a line
// chosen and its chart drawn in the main window, and the progressed
// lunation periods with their contact table.
#include <QCheckBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QScrollBar>
#include <QtTest>

#include "chart/field_value.h"
#include "picture/canvas_image.h"
#include "ui/main_window.h"
#include "ui/eclipse_window.h"
#include "lunation/eclipses.h"
#include "ui/lunation_dialog.h"
#include "ui/lunation_periods_window.h"
#include "ui/contact_table_window.h"
#include "ui/data_table.h"
#include <QHeaderView>
#include "ui/lunation_table_window.h"
#include "ui/messages.h"
#include "ui/tests/window_test_support.h"

using namespace xh;

namespace {

// Birth 1990-06-15 at 4:00 Greenwich time in Taipei's place.
void SetBirth1990(ChartState& s, const char* day) {
  s.BirthYear = FieldValue::Text("1990");
  s.BirthMonth = FieldValue::Text("6");
  s.BirthDay = FieldValue::Text(day);
  s.BirthHour = FieldValue::Text("4");
  s.BirthMinute = FieldValue::Text("00");
  s.BirthZone = 0;
  s.BirthLong = FieldValue::Text("121.31");
  s.BirthLat = FieldValue::Text("25.03");
  s.BirthPlace = FieldValue::Text("Taipei");
  s.PersonName = "測試";
}

void Type(Form11* f, const char* year, const char* month, const char* day, const char* lat) {
  f->Tyear->setText(QString::fromUtf8(year));
  f->Tmonth->setText(QString::fromUtf8(month));
  f->Tdate->setText(QString::fromUtf8(day));
  f->Thour->setText("12");
  f->Tminute->setText("0");
  f->Tzone->setText("8");
  f->Llong->setText("121.31");
  f->Llat->setText(QString::fromUtf8(lat));
}

QString Item(QListWidget* l, int i) { return l->item(i) ? l->item(i)->text() : QString(); }

// Every column of the table fits its width: no digit of a Julian day is cut off.
void ShownWhole(DataTable* t) {
  for (int c = 0; c < t->Model()->columnCount(); ++c) {
    int widest = 0;
    for (int r = 0; r < t->Model()->rowCount(); ++r)
      widest = std::max(widest, t->fontMetrics().horizontalAdvance(
                                    t->Model()->Row(r)[static_cast<std::size_t>(c)].text));
    QVERIFY2(
        widest < t->columnWidth(c),
        qPrintable(
            QStringLiteral("column %1: %2 px, shown %3 px").arg(c).arg(widest).arg(t->columnWidth(c))));
  }
  QVERIFY(t->columnViewportPosition(4) + t->columnWidth(4) <= t->viewport()->width());
}

// Every line of the list fits its width: no digit of a Julian day is cut off.
void ShownWhole(QListWidget* l) {
  QVERIFY2(l->sizeHintForColumn(0) <= l->viewport()->width(),
           qPrintable(QStringLiteral("%1: longest line %2 px, list %3 px")
                          .arg(l->objectName())
                          .arg(l->sizeHintForColumn(0))
                          .arg(l->viewport()->width())));
}

}  // namespace

class LunationWindowsTest : public QObject, protected testing::MainWindowFixture {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void dialogRefusesBadFieldsAndKeepsThem();
  void tableAppendsAndDrawsTheChosenLine();
  void periodsAndTheirContacts();
  void lunationChartOfAChartWithoutItsTime();
  void eclipsesMarkedAndListed();
  void longEclipseListShowsProgressAndCancels();
};

void LunationWindowsTest::init() {
  ChartState start;
  SetBirth1990(start, "15");
  QVERIFY(StartMainWindow(start));
}

void LunationWindowsTest::cleanup() { CloseMainWindow(); }

void LunationWindowsTest::dialogRefusesBadFieldsAndKeepsThem() {
  QVERIFY(main_->Lunation->isEnabled());
  main_->Lunation->trigger();
  Form11* f = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "Form11" && w->isVisible()) f = static_cast<Form11*>(w);
  QVERIFY2(f != nullptr, "the menu entry opens the lunation dialog");
  QCOMPARE(f->windowTitle(), QString::fromUtf8("朔望計算 — 輸入 年月日時"));
  struct Bad {
    const char* year;
    const char* lat;
    const char* month = "1";
    const char* day = "15";
  };
  // A month or day that shifts the start out of the accepted years (1e7
  // once listed the year -249191676054) is refused like the table's fields.
  for (const Bad& b :
       {Bad{"", "25.03"}, Bad{"2024年", "25.03"}, Bad{"2024", "95"}, Bad{"2024", "25.03", "1e7"},
        Bad{"2024", "25.03", "1", "1e9"}, Bad{"6749", "25.03", "13"}, Bad{"2024.5", "25.03"},
        Bad{"2024", "25.75"}, Bad{"2024", "25.03", "1.5"}, Bad{"2024", "25.03", "1", "15.5"}}) {
    messages_.clear();
    Type(f, b.year, b.month, b.day, b.lat);
    QVERIFY(!f->Sure_Click());
    QCOMPARE(messages_.size(), size_t{1});
    QCOMPARE(messages_[0].caption, QString::fromUtf8("錯誤訊息!!"));
    QCOMPARE(f->Tyear->text(), QString::fromUtf8(b.year));
    QVERIFY(f->isVisible());
    QVERIFY(Form7::Current() == nullptr);
    QCOMPARE(state_.LunationLong, 0.0f);
  }
}

void LunationWindowsTest::tableAppendsAndDrawsTheChosenLine() {
  Form11* f = Form11::Open(*main_);
  Type(f, "2024", "1", "15", "25.03");
  QPointer<Form11> dialog(f);
  QVERIFY(f->Sure_Click());
  QVERIFY(messages_.empty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY2(dialog.isNull(), "確定 closes the dialog");
  Form7* t = Form7::Current();
  QVERIFY(t && t->isVisible());
  QCOMPARE(t->windowTitle(),
           QString::fromUtf8("朔望表 — 2024/1/15 12:00 時區 8 經度 121.31 緯度 25.03"));
  QCOMPARE(t->lune1->count(), 41);
  QCOMPARE(t->lune2->count(), 41);
  ShownWhole(t->lune1);
  ShownWhole(t->lune2);
  QCOMPARE(Item(t->lune1, 0), QString::fromUtf8("朔 2024/ 1/ 11  11: 58"));
  // Resizable; its two lists scroll together, either one moving the other.
  QVERIFY(t->minimumSize() != t->maximumSize());
  QVERIFY(QTest::qWaitForWindowExposed(t));
  QCoreApplication::processEvents();
  QVERIFY(t->lune2->verticalScrollBar()->maximum() > 0);
  t->lune2->verticalScrollBar()->setValue(10);
  QCOMPARE(t->lune1->verticalScrollBar()->value(), 10);
  t->lune1->scrollToBottom();
  QCOMPARE(t->lune2->verticalScrollBar()->value(), t->lune1->verticalScrollBar()->value());
  QCOMPARE(t->lune2->indexAt(QPoint(2, 2)).row(), t->lune1->indexAt(QPoint(2, 2)).row());
  t->lune1->scrollToTop();
  QCOMPARE(state_.LunationLong, 121.31f);
  QCOMPARE(state_.LunationLat, 25.03f);

  // 繪圖 before any line was chosen: a request to choose one, nothing drawn.
  const std::vector<std::string> before = main_->Image().PrintedLines();
  QVERIFY(!t->LChart_Click());
  QCOMPARE(messages_.size(), size_t{1});
  QCOMPARE(main_->Image().PrintedLines(), before);

  // A line chosen: the same line of lune2, both texts in Text1.
  t->lune1_Click(0);
  QCOMPARE(t->lune2->currentRow(), 0);
  QCOMPARE(t->Text1->text(), Item(t->lune1, 0) + Item(t->lune2, 0));
  QCOMPARE(state_.SelectedLunationJD, Val(Item(t->lune2, 0).toStdString()));
  QVERIFY(t->LChart_Click());
  const std::vector<std::string> header = main_->Image().PrintedLines();
  QVERIFY(header.size() >= 2);
  QCOMPARE(header[0], std::string(" 2024 / 1 / 11    11 : 58 : 44 GMT"));
  QCOMPARE(header[1], std::string(" 121.31   25.03 "));
  QVERIFY(!main_->List3->findItems(QString::fromUtf8("太陽 會  太陰"), Qt::MatchStartsWith).isEmpty());
  // The status bar follows the chart drawn: the new moon of 2024-01-11
  // stands in 小寒 (began 2024-01-05 about 20:49 UT), not the natal term.
  const auto* term = main_->statusBar()->findChild<QLabel*>(QStringLiteral("solarTerm"));
  QVERIFY(term != nullptr);
  QVERIFY2(term->text().startsWith(QString::fromUtf8("節氣: 小寒 (交節後 5 日")),
           qPrintable(term->text()));

  // Confirming the dialog again appends another forty-one lines.
  Form11* again = Form11::Open(*main_);
  // It opens on the present moment in the chart's zone (here 0), the
  // place empty.
  QCOMPARE(again->Tzone->text(), QStringLiteral("0"));
  QVERIFY(again->Llong->text().isEmpty());
  Type(again, "2024", "1", "15", "25.03");
  QVERIFY(again->Sure_Click());
  QCOMPARE(Form7::Current(), t);
  QCOMPARE(t->lune1->count(), 82);
  QCOMPARE(Item(t->lune1, 41), Item(t->lune1, 0));
}

// A lunation chart is the chart of its own moment and place: drawn from a
// natal chart without its birth time it has its houses and angles.
void LunationWindowsTest::lunationChartOfAChartWithoutItsTime() {
  state_.BirthTimeUnknown = TimeUnknown::Noon;
  QVERIFY(main_->ComputeNatal().ok);
  Form11* f = Form11::Open(*main_);
  Type(f, "2024", "1", "15", "25.03");
  QVERIFY(f->Sure_Click());
  Form7* t = Form7::Current();
  t->lune1_Click(0);
  QVERIFY(t->LChart_Click());
  const std::vector<std::string> lines = main_->Image().PrintedLines();
  QCOMPARE(lines.at(0), std::string(" 2024 / 1 / 11    11 : 58 : 44 GMT"));
  QVERIFY(main_->View().map.houses);
  QCOMPARE(main_->List2->count(), 12);
  QVERIFY(!main_->windowTitle().contains(QString::fromUtf8("時辰不詳")));
}

void LunationWindowsTest::periodsAndTheirContacts() {
  QVERIFY(main_->plunation->isEnabled());
  Form2* f = Form2::ShowPeriods(*main_);
  QVERIFY(f && f->isVisible());
  QCOMPARE(f->Lines(1).size(), 19);
  QCOMPARE(f->Lines(1).at(0), QString::fromUtf8("朔 1990/ 6/ 22  18: 56"));
  QCOMPARE(f->Lines(2).at(0), QString::fromUtf8("歲數: 7  1998/ 2/ 4"));
  // The table's row of the first phase: its items in their columns.
  QStringList first;
  for (const TableText& c : f->Table()->Model()->Row(0)) first << c.text;
  QCOMPARE(first, QStringList({QString::fromUtf8("朔"), QString::fromUtf8("1990/ 6/ 22  18: 56"), "7",
                               QString::fromUtf8("1998/ 2/ 4"), f->Lines(3).at(0).trimmed()}));
  QCOMPARE(f->Table()->Model()->rowCount(), 19);
  ShownWhole(f->Table());

  // 交角 before any line was chosen: a request to choose one, no table.
  QVERIFY(!f->angle_Click());
  QCOMPARE(messages_.size(), size_t{1});
  QVERIFY(Form5::Current() == nullptr);

  // Sorted by age from the oldest, the row chosen is still line 2.
  f->Table()->horizontalHeader()->setSortIndicator(2, Qt::DescendingOrder);
  f->List1_Click(2);
  QCOMPARE(f->ChosenLine(), 2);
  QCOMPARE(f->Table()->SourceRow(f->Table()->currentIndex().row()), 2);
  QCOMPARE(f->Table()->currentIndex().row(), 16);
  QCOMPARE(state_.SelectedLunationJD, Val(f->Lines(3).at(2).toStdString()));
  // Choosing a row with the keyboard chooses its line.
  f->Table()->setFocus();
  QTest::keyClick(f->Table(), Qt::Key_Down);
  QCOMPARE(f->ChosenLine(), 1);
  QCOMPARE(state_.SelectedLunationJD, Val(f->Lines(3).at(1).toStdString()));
  QVERIFY(f->angle_Click());
  QVERIFY(Form5::Current() && Form5::Current()->isVisible());

  // The menu entry again: nineteen more lines in the same window.
  main_->plunation->trigger();
  QCOMPARE(Form2::Current(), f);
  QCOMPARE(f->Lines(1).size(), 38);

  // A birth date that is not a number: the error box, the window unchanged.
  messages_.clear();
  state_.BirthDay = FieldValue::Text("x");
  QVERIFY(Form2::ShowPeriods(*main_) == nullptr);
  QCOMPARE(messages_.size(), size_t{1});
  QCOMPARE(f->Lines(1).size(), 38);
}

// 標出日食、月食 marks the eclipsed new and full moons, the rest of the
// table as without it; 日月食表 lists a span, refuses a bad one keeping its
// rows, and writes its pages to a PDF file.
void LunationWindowsTest::eclipsesMarkedAndListed() {
  Form11* f = Form11::Open(*main_);
  QVERIFY(!f->Eclipses->isChecked());
  f->Eclipses->setChecked(true);
  Type(f, "2024", "3", "1", "25.03");
  QVERIFY(f->Sure_Click());
  Form7* t = Form7::Current();
  QVERIFY(t != nullptr);
  int marked = 0;
  for (int i = 0; i < t->lune1->count(); ++i)
    if (Item(t->lune1, i).contains(QString::fromUtf8("食甚"))) ++marked;
  QCOMPARE(marked, 4);
  QVERIFY(!t->lune1
               ->findItems(QString::fromUtf8("朔 2024/ 4/ 8  18: 24  日全食 食甚 2024/ 4/ 8  18: 17"),
                           Qt::MatchExactly)
               .isEmpty());
  QVERIFY(QTest::qWaitForWindowExposed(t));
  ShownWhole(t->lune1);
  t->close();

  QAction* menu = main_->findChild<QAction*>(QStringLiteral("Eclipses"));
  QVERIFY(menu != nullptr);
  menu->trigger();
  EclipseWindow* w = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "EclipseWindow" && top->isVisible()) w = static_cast<EclipseWindow*>(top);
  QVERIFY(w != nullptr);
  w->FromYear->setText("2024");
  w->ToYear->setText("2025");
  QVERIFY(w->List());
  QCOMPARE(w->Table->Model()->rowCount(), 8);
  QCOMPARE(w->Table->Model()->Row(1)[0].text, QString::fromUtf8("日全食"));
  QCOMPARE(w->Table->Model()->Row(1)[1].text, QString::fromUtf8("2024/ 4/ 8  18: 17"));
  messages_.clear();
  for (const char* bad : {"2023", "", "2024.5", "3000"}) {
    w->ToYear->setText(QString::fromUtf8(bad));
    QVERIFY(!w->List());
    QCOMPARE(w->Table->Model()->rowCount(), 8);
  }
  QCOMPARE(messages_.size(), size_t{4});
  QCOMPARE(messages_[0].caption, QString::fromUtf8("錯誤訊息!!"));
  QTemporaryDir dir;
  const QString pdf = dir.filePath("eclipses.pdf");
  QVERIFY(w->SavePdf(pdf));
  QVERIFY(QFileInfo(pdf).size() > 1000);
  w->close();
}

// A long span is listed in steps under a progress dialog: the listing is
// the one of the whole span at once, and 取消 leaves the rows, the entries
// and the page heading as they were, the window ready for the next one.
void LunationWindowsTest::longEclipseListShowsProgressAndCancels() {
  EclipseWindow* w = EclipseWindow::Open(*main_);
  QVERIFY(w != nullptr);
  w->FromYear->setText("1990");
  w->ToYear->setText("2029");
  QVERIFY(w->List());
  std::vector<EclipseEntry> whole;
  QVERIFY(ListEclipseYears(1990, 2029, whole).ok);
  QCOMPARE(w->Entries().size(), whole.size());
  for (std::size_t i = 0; i < whole.size(); ++i) {
    QCOMPARE(w->Entries()[i].eclipse.jdUt, whole[i].eclipse.jdUt);
    QCOMPARE(w->Entries()[i].line, whole[i].line);
  }
  const int rows = w->Table->Model()->rowCount();
  QCOMPARE(rows, static_cast<int>(whole.size()));
  const QString firstRow = w->Table->Model()->Row(0)[1].text;

  // The user cancels as soon as the progress dialog is there.
  bool sawProgress = false;
  QTimer poll;
  connect(&poll, &QTimer::timeout, w, [&] {
    if (QProgressDialog* p = w->findChild<QProgressDialog*>()) {
      sawProgress = true;
      p->cancel();
    }
  });
  poll.start(0);
  w->FromYear->setText("1500");
  w->ToYear->setText("1999");
  messages_.clear();
  QVERIFY(!w->List());
  poll.stop();
  QVERIFY(sawProgress);
  QVERIFY(messages_.empty());
  QCOMPARE(w->Entries().size(), whole.size());
  QCOMPARE(w->Table->Model()->rowCount(), rows);
  QCOMPARE(w->Table->Model()->Row(0)[1].text, firstRow);
  QVERIFY(w->findChild<QProgressDialog*>() == nullptr);
  QVERIFY(w->isEnabled() && w->ListButton->isEnabled());

  // Listing again works.
  w->FromYear->setText("2024");
  w->ToYear->setText("2025");
  QVERIFY(w->List());
  QCOMPARE(w->Table->Model()->rowCount(), 8);
  w->close();
}

QTEST_MAIN(LunationWindowsTest)
#include "lunation_windows_test.moc"
