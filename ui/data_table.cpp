#include "ui/data_table.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <algorithm>
#include <utility>

#include "ui/print_form.h"

namespace xh {

namespace {

// A cell's text on one line of tab-separated text.
QString OneLine(QString s) {
  s.replace(QLatin1Char('\t'), QLatin1Char(' '));
  s.replace(QLatin1Char('\n'), QLatin1Char(' '));
  s.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return s;
}

// Sorts by the cells' keys: numbers as numbers, texts as texts; rows that
// compare equal keep the model's order.
class KeyProxy : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  bool lessThan(const QModelIndex& a, const QModelIndex& b) const override {
    const QVariant ka = a.data(Qt::UserRole), kb = b.data(Qt::UserRole);
    const bool na = ka.typeId() != QMetaType::QString, nb = kb.typeId() != QMetaType::QString;
    if (na && nb) {
      const double x = ka.toDouble(), y = kb.toDouble();
      if (x != y) return x < y;
    } else if (na != nb) {
      return na;  // numbers before texts
    } else {
      const int c = QString::compare(ka.toString(), kb.toString());
      if (c != 0) return c < 0;
    }
    return a.row() < b.row();
  }
};

}  // namespace

TextTableModel::TextTableModel(QStringList headings, QObject* parent)
    : QAbstractTableModel(parent), headings_(std::move(headings)) {}

void TextTableModel::SetRows(std::vector<TableRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  for (TableRow& r : rows_) r.resize(static_cast<std::size_t>(headings_.size()));
  endResetModel();
}

void TextTableModel::AppendRows(std::vector<TableRow> rows) {
  if (rows.empty()) return;
  const int first = static_cast<int>(rows_.size());
  beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
  for (TableRow& r : rows) {
    r.resize(static_cast<std::size_t>(headings_.size()));
    rows_.push_back(std::move(r));
  }
  endInsertRows();
}

int TextTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headings_.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const TableText& cell =
      rows_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
  switch (role) {
    case Qt::DisplayRole: return cell.text;
    case Qt::UserRole: return cell.key.isValid() ? cell.key : QVariant(cell.text);
    case Qt::ForegroundRole: return cell.colour;
    default: return {};
  }
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal)
    return section >= 0 && section < headings_.size() ? QVariant(headings_[section]) : QVariant();
  return section + 1;
}

DataTable::DataTable(TextTableModel* model, QWidget* parent)
    : QTableView(parent), model_(model), proxy_(new KeyProxy(this)) {
  proxy_->setSourceModel(model_);
  setModel(proxy_);
  setSortingEnabled(true);
  // Until a heading is clicked the rows stand in the model's order.
  sortByColumn(-1, Qt::AscendingOrder);
  horizontalHeader()->setSortIndicatorShown(false);
  connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
          [this](int c, Qt::SortOrder) { horizontalHeader()->setSortIndicatorShown(c >= 0); });
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab goes on to the window's next control (the arrow keys move among
  // the cells), not through every cell of a table of thousands of rows.
  setTabKeyNavigation(false);
  setAlternatingRowColors(true);
  setTextElideMode(Qt::ElideNone);
  setWordWrap(false);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setStretchLastSection(true);
  verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Rows one line high (the style's default is taller than a line of text).
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);

  CopyAction = new QAction(tr("複製"), this);
  CopyAction->setShortcut(QKeySequence::Copy);
  CopyAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(CopyAction, &QAction::triggered, this, [this] { CopySelection(); });
  addAction(CopyAction);
  CopyAllAction = new QAction(tr("全部複製"), this);
  connect(CopyAllAction, &QAction::triggered, this, [this] { CopyAll(); });
  OriginalOrderAction = new QAction(tr("原來次序"), this);
  connect(OriginalOrderAction, &QAction::triggered, this,
          [this] { sortByColumn(-1, Qt::AscendingOrder); });
}

int DataTable::SourceRow(int viewRow) const {
  return proxy_->mapToSource(proxy_->index(viewRow, 0)).row();
}

QString DataTable::Lines(const std::vector<int>& viewRows, bool headings) const {
  QString out;
  const int columns = model_->columnCount();
  if (headings) {
    QStringList h;
    for (int c = 0; c < columns; ++c) h << OneLine(model_->Headings()[c]);
    out += h.join(QLatin1Char('\t')) + QLatin1Char('\n');
  }
  for (int r : viewRows) {
    QStringList cells;
    for (int c = 0; c < columns; ++c) cells << OneLine(proxy_->index(r, c).data().toString());
    out += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
  }
  return out;
}

QString DataTable::SelectedText() const {
  std::vector<int> rows;
  for (const QModelIndex& i : selectionModel()->selectedRows()) rows.push_back(i.row());
  std::sort(rows.begin(), rows.end());
  return Lines(rows, false);
}

QString DataTable::AllText() const {
  std::vector<int> rows(static_cast<std::size_t>(proxy_->rowCount()));
  for (std::size_t r = 0; r < rows.size(); ++r) rows[r] = static_cast<int>(r);
  return Lines(rows, true);
}

void DataTable::CopySelection() const {
  const QString text = SelectedText();
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

void DataTable::CopyAll() const { QApplication::clipboard()->setText(AllText()); }

std::vector<std::vector<std::string>> DataTable::PrintedColumns() const {
  std::vector<std::vector<std::string>> columns;
  for (int c = 0; c < model_->columnCount(); ++c) {
    std::vector<std::string> column{model_->Headings()[c].toStdString()};
    for (int r = 0; r < proxy_->rowCount(); ++r)
      column.push_back(OneLine(proxy_->index(r, c).data().toString()).toStdString());
    columns.push_back(std::move(column));
  }
  return columns;
}

void DataTable::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange)
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void DataTable::SetWrappedColumn(int c) {
  wrapped_ = c;
  setWordWrap(true);
  verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void DataTable::FitColumns() {
  // A column is as wide as its texts, up to sixteen characters; a longer
  // text (a file's path) wraps within it rather than pushing the table
  // sideways.
  const int widest = 16 * fontMetrics().horizontalAdvance(QChar(0x4E00));
  for (int c = 0; c < model_->columnCount(); ++c) {
    if (c == wrapped_) continue;
    resizeColumnToContents(c);
    if (columnWidth(c) > widest) {
      setColumnWidth(c, widest);
      setWordWrap(true);
      verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
  }
}

void DataTable::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  CopyAction->setEnabled(selectionModel()->hasSelection());
  menu.addAction(CopyAction);
  menu.addAction(CopyAllAction);
  menu.addSeparator();
  OriginalOrderAction->setEnabled(horizontalHeader()->sortIndicatorSection() >= 0 &&
                                  horizontalHeader()->isSortIndicatorShown());
  menu.addAction(OriginalOrderAction);
  menu.exec(event->globalPos());
  CopyAction->setEnabled(true);
}

void DataTable::keyPressEvent(QKeyEvent* event) {
  // The view by itself would copy the current cell only.
  if (event == QKeySequence::Copy) {
    CopySelection();
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void DataTable::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  // The wrapped column that is not the last takes the width left over.
  if (wrapped_ >= 0 && wrapped_ != model_->columnCount() - 1) {
    int others = 0;
    for (int c = 0; c < model_->columnCount(); ++c)
      if (c != wrapped_) others += columnWidth(c);
    setColumnWidth(wrapped_, std::max(60, viewport()->width() - others));
  }
}

bool PaintTable(QPainter& painter, QPagedPaintDevice& device, const std::string& heading,
                const DataTable& table) {
  return PaintColumns(painter, device, heading, table.PrintedColumns());
}

}  // namespace xh
