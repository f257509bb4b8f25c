// The result tables as tables, driven through the real windows: the
// contact table (交角), the progressed lunation periods (大運法), the
// timeline list (流年時間表) and the library's import report, each filled
// from the rows the command-line program prints, sorted by number where a
// column holds numbers, copied as tab-separated text and printed whole.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QtTest>

#include "chart/field_value.h"
#include "predict/contacts.h"
#include "ui/contact_table_window.h"
#include "ui/data_table.h"
#include "ui/main_window.h"
#include "ui/tests/window_test_support.h"

using namespace xh;

namespace {

// Birth 1990-06-15 at 4:00 Greenwich time in Taipei's place.
ChartState Birth1990() {
  ChartState s;
  s.BirthYear = FieldValue::Text("1990");
  s.BirthMonth = FieldValue::Text("6");
  s.BirthDay = FieldValue::Text("15");
  s.BirthHour = FieldValue::Text("4");
  s.BirthMinute = FieldValue::Text("00");
  s.BirthZone = 0;
  s.BirthLong = FieldValue::Text("121.31");
  s.BirthLat = FieldValue::Text("25.03");
  s.BirthPlace = FieldValue::Text("Taipei");
  s.PersonName = "測試";
  return s;
}

// The items of a tab-separated line, each trimmed.
QStringList Fields(const std::string& line) {
  QStringList out;
  for (const QString& f : QString::fromStdString(line).split(QLatin1Char('\t'))) out << f.trimmed();
  return out;
}

// The texts of view column c from the top.
QStringList Column(const DataTable* t, int c) {
  QStringList out;
  for (int r = 0; r < t->Proxy()->rowCount(); ++r) out << t->Proxy()->index(r, c).data().toString();
  return out;
}

QList<double> Keys(const DataTable* t, int c) {
  QList<double> out;
  for (int r = 0; r < t->Proxy()->rowCount(); ++r)
    out << t->Proxy()->index(r, c).data(Qt::UserRole).toDouble();
  return out;
}

}  // namespace

class TablesTest : public QObject, protected testing::MainWindowFixture {
  Q_OBJECT
 private slots:
  void init() { QVERIFY(StartMainWindow(Birth1990())); }
  void cleanup() { CloseMainWindow(); }
  void contactTableHoldsTheListedRows();
};

// The contacts of the 1990 birth's third period (the rows xingheng-cli
// period-contacts prints): one table row per printed line with the same
// items, sorting by 誤差 as numbers, copying and printing every row.
void TablesTest::contactTableHoldsTheListedRows() {
  std::vector<ContactRow> rows;
  QVERIFY(ShowPeriodTransits(state_, 2448080.5587681, rows).ok);
  QVERIFY(rows.size() > 20);
  Form5* f = ShowTransitTableWindow(rows);
  DataTable* t = f->Table();
  QCOMPARE(t->Model()->Headings(),
           QStringList({"行運星", "行運位置", "交角", "本命點", "本命位置", "誤差", "吉凶", "解釋"}));
  QCOMPARE(t->Proxy()->rowCount(), static_cast<int>(rows.size()));

  // Each row holds the printed line's items: the body and its position
  // (for 緯照 its declination), the label, the point, its position, the
  // orb with 分, the tag and the text.
  bool parallelSeen = false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    QStringList printed = Fields(ContactRowTabText(rows[i]));
    const TableRow& row = t->Model()->Row(static_cast<int>(i));
    QStringList cells;
    for (const TableText& c : row) cells << c.text;
    QStringList expected;
    if (rows[i].kind == ContactKind::Parallel) {
      parallelSeen = true;
      expected = {printed[0], printed[1], printed[2], printed[3], printed[4], printed[5] + printed[6],
                  printed[7], printed[8]};
    } else {
      // The body's text is its two-character name and its position.
      const QString body = printed[0];
      QVERIFY2(body.startsWith(cells[0].left(2)), qPrintable(body));
      expected = {cells[0],   body.mid(2).trimmed(),   printed[1], printed[2],
                  printed[3], printed[4] + printed[5], printed[6], printed[7]};
    }
    QCOMPARE(cells, expected);
  }
  QVERIFY(parallelSeen);

  // 誤差 sorts as a number of minutes (115分 after 14分), both ways; the
  // model's order comes back with 原來次序.
  const QStringList original = Column(t, 5);
  t->horizontalHeader()->setSortIndicator(5, Qt::AscendingOrder);
  QList<double> minutes = Keys(t, 5);
  QVERIFY(std::is_sorted(minutes.begin(), minutes.end()));
  QVERIFY(minutes.front() < minutes.back());
  t->horizontalHeader()->setSortIndicator(5, Qt::DescendingOrder);
  minutes = Keys(t, 5);
  QVERIFY(std::is_sorted(minutes.rbegin(), minutes.rend()));
  t->OriginalOrderAction->trigger();
  QCOMPARE(Column(t, 5), original);

  // Ctrl+C copies the chosen rows in the order shown, tab-separated.
  t->selectRow(2);
  t->selectionModel()->select(t->Proxy()->index(0, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
  QApplication::clipboard()->clear();
  t->setFocus();
  QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
  const QStringList copied = QApplication::clipboard()->text().split(QLatin1Char('\n'),
                                                                     Qt::SkipEmptyParts);
  QCOMPARE(copied.size(), 2);
  QStringList first;
  for (const TableText& c : t->Model()->Row(0)) first << c.text;
  QCOMPARE(copied[0], first.join(QLatin1Char('\t')));
  QCOMPARE(copied[1].split(QLatin1Char('\t')).size(), 8);
  // 全部複製: the headings and every row.
  t->CopyAllAction->trigger();
  QCOMPARE(QApplication::clipboard()->text().count(QLatin1Char('\n')),
           static_cast<qsizetype>(rows.size() + 1));

  // A long interpretation wraps within 解釋: its row grows taller than a
  // row without one, and the window does not grow past the screen for it.
  std::vector<ContactRow> longer = rows;
  for (int i = 0; i < 12; ++i) longer[1].text += " 心煩,苦惱";
  f->ShowTable(longer);
  f->resize(600, f->height());
  QApplication::processEvents();
  int plain = -1;
  for (int r = 0; r < t->Proxy()->rowCount() && plain < 0; ++r)
    if (t->Proxy()->index(r, 7).data().toString().isEmpty()) plain = r;
  QVERIFY(plain >= 0);
  QVERIFY(t->fontMetrics().horizontalAdvance(t->Model()->Row(1)[7].text) > t->columnWidth(7));
  QVERIFY(t->rowHeight(1) > 2 * t->rowHeight(plain));

  // Printed: the headings and every row, not only those in sight.
  const auto columns = t->PrintedColumns();
  QCOMPARE(columns.size(), std::size_t{8});
  for (const auto& c : columns) QCOMPARE(c.size(), rows.size() + 1);
  QCOMPARE(columns[7].front(), std::string("解釋"));
}

QTEST_MAIN(TablesTest)
#include "tables_test.moc"
