// A result table as a real table: a model of text cells (each with its own
// sort key) behind a sortable table view, with headings over aligned
// columns, rows copied as tab-separated text (Ctrl+C and the context
// menu) and long texts wrapped within their column. The windows fill the
// model from the same rows the command-line program prints.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <QVariant>
#include <string>
#include <vector>

class QAction;
class QSortFilterProxyModel;
class QPainter;
class QPagedPaintDevice;

namespace xh {

// One cell: the text shown and copied, and what it sorts by (a number for
// numeric columns; the text itself when the key is not valid).
struct TableText {
  QString text;
  QVariant key;
  QVariant colour = {};  // a QColor for the text, or nothing
};
using TableRow = std::vector<TableText>;

class TextTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TextTableModel(QStringList headings, QObject* parent = nullptr);

  // Replaces the rows (a row shorter than the headings gets empty cells).
  void SetRows(std::vector<TableRow> rows);
  void AppendRows(std::vector<TableRow> rows);
  const TableRow& Row(int r) const { return rows_[static_cast<std::size_t>(r)]; }
  const QStringList& Headings() const { return headings_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  // DisplayRole: the text; Qt::UserRole: the sort key; ForegroundRole: the
  // colour when given.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  QStringList headings_;
  std::vector<TableRow> rows_;
};

class DataTable : public QTableView {
  Q_OBJECT
 public:
  // The view of model (not owned; give it a parent), rows in the model's
  // order until a heading is clicked.
  explicit DataTable(TextTableModel* model, QWidget* parent = nullptr);

  TextTableModel* Model() const { return model_; }
  QSortFilterProxyModel* Proxy() const { return proxy_; }
  // Model row of view row r.
  int SourceRow(int viewRow) const;

  // The selected rows as tab-separated lines in the order shown, one line
  // per row, ending with a line break; empty when nothing is selected.
  QString SelectedText() const;
  // The headings and every row in the order shown, tab-separated.
  QString AllText() const;
  // Puts SelectedText (or AllText) on the clipboard.
  void CopySelection() const;
  void CopyAll() const;
  // The columns as printed: each column's heading, then its texts in the
  // order shown.
  std::vector<std::vector<std::string>> PrintedColumns() const;

  // Column c wraps its long texts: it takes the room left to it and the
  // rows grow to their wrapped height.
  void SetWrappedColumn(int c);
  // Widens the columns to their contents (the wrapped one excepted), each
  // up to sixteen characters; longer texts wrap.
  void FitColumns();

  QAction* CopyAction;           // 複製 (Ctrl+C)
  QAction* CopyAllAction;        // 全部複製
  QAction* OriginalOrderAction;  // 原來次序

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString Lines(const std::vector<int>& viewRows, bool headings) const;
  TextTableModel* model_;
  QSortFilterProxyModel* proxy_;
  int wrapped_ = -1;
};

// Pages of a table under a heading line: its headings and all its rows (not
// only those in sight), in the order shown.
bool PaintTable(QPainter& painter, QPagedPaintDevice& device, const std::string& heading,
                const DataTable& table);

}  // namespace xh
