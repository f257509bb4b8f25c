#include "ui/chart_library_window.h"
#include "ui/data_table.h"
#include "ui/print_form.h"

#include <QApplication>
#include <cmath>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "civil/zone_names.h"
#include "predict/unknown_time.h"
#include "core/angle.h"
#include "core/numtext.h"
#include "library/formats.h"
#include "predict/transit.h"
#include "ui/chart_document.h"
#include "ui/contact_table_window.h"
#include "ui/last_chart.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/messages.h"
#include "ui/place_entry.h"

namespace xh {

namespace {

// The choices of the window's order, as the settings keep them (in the
// order of its list).
constexpr const char* kSortKeys[] = {"name", "date", "modified", "stroke", "pinyin"};

QString U(const char* s) { return QString::fromUtf8(s); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

QPointer<ChartLibraryWindow>& Instance() {
  static QPointer<ChartLibraryWindow> w;
  return w;
}

// The widest a column of the list grows: kWholeCellChars characters of
// Chinese text (longer cells are elided, with the whole text as tooltip).
constexpr int kWholeCellChars = 16;
int ColumnLimit(const QTableWidget& t) {
  return t.fontMetrics().horizontalAdvance(QString(kWholeCellChars, QChar(0x9577))) + 12;
}

// A name as a menu item shows it: at most kMenuNameChars characters, and
// an ampersand as itself rather than as the mark of a shortcut key.
constexpr int kMenuNameChars = 24;
QString MenuText(QString text) {
  if (text.size() > kMenuNameChars) text = text.left(kMenuNameChars - 1) + QChar(0x2026);
  return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString BirthText(const BirthFields& f) {
  QString minute = Q(f.minute);
  if (minute.size() == 1) minute.prepend(QLatin1Char('0'));
  QString text = Q(f.year) + "/" + Q(f.month) + "/" + Q(f.day) + " " + Q(f.hour) + ":" + minute;
  if (!f.second.empty()) text += ":" + Q(f.second.size() == 1 ? "0" + f.second : f.second);
  return text;
}

// The report as a table of its record lines (the lines xingheng-cli
// library import prints, tab-separated: 結果, 編號, 姓名, 來源, 說明), the
// library's failure and the counts below it.
void ShowReport(QWidget* parent, const library::ImportReport& rep) {
  auto* d = new QDialog(parent);
  d->setAttribute(Qt::WA_DeleteOnClose);
  d->setObjectName(QStringLiteral("ImportReportDialog"));
  d->setWindowTitle(ChartLibraryWindow::tr("匯入結果"));
  auto* model = new TextTableModel(
      {ChartLibraryWindow::tr("結果"), ChartLibraryWindow::tr("編號"), ChartLibraryWindow::tr("姓名"),
       ChartLibraryWindow::tr("來源"), ChartLibraryWindow::tr("說明")},
      d);
  const std::vector<std::string> lines = library::ImportReportLines(rep);
  std::vector<TableRow> rows;
  QStringList below;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i >= rep.lines.size()) {
      below << Q(lines[i]);
      continue;
    }
    const QStringList f = Q(lines[i]).split(QLatin1Char('\t'));
    TableRow row;
    for (qsizetype c = 0; c < f.size() && c < 5; ++c) row.push_back({f[c], {}});
    if (row.size() > 1) {
      bool ok = false;
      const qlonglong id = row[1].text.toLongLong(&ok);
      row[1].key = ok ? QVariant(id) : QVariant(-1);
    }
    rows.push_back(std::move(row));
  }
  model->SetRows(std::move(rows));
  auto* table = new DataTable(model, d);
  table->setObjectName(QStringLiteral("ImportReport"));
  table->setAccessibleName(ChartLibraryWindow::tr("匯入結果"));
  table->setFont(MingFont(10));
  // A long reason wraps within the window instead of scrolling sideways.
  table->SetWrappedColumn(4);
  table->FitColumns();
  auto* counts = new QLabel(below.join(QLatin1Char('\n')), d);
  counts->setObjectName(QStringLiteral("ImportCounts"));
  counts->setWordWrap(true);
  counts->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // 列印: every row, under the counts.
  auto* print = new QPushButton(ChartLibraryWindow::tr("列印"), d);
  print->setObjectName(QStringLiteral("PrintReport"));
  const std::string countsText = below.join(QStringLiteral("    ")).toStdString();
  QObject::connect(print, &QPushButton::clicked, d, [d, table, countsText] {
    PrintPages(d, d->windowTitle(), [table, countsText](QPainter& painter, QPagedPaintDevice& device) {
      return PaintTable(painter, device, countsText, *table);
    });
  });
  auto* ok = new QPushButton(ChartLibraryWindow::tr("確  定"), d);
  QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(print);
  buttons->addWidget(ok);
  auto* lay = new QVBoxLayout(d);
  lay->addWidget(table, 1);
  lay->addWidget(counts);
  lay->addLayout(buttons);
  d->resize(900, 420);
  d->show();
}

}  // namespace

QString ChartLibraryPath() {
  const QSettings settings(QStringLiteral("XingHeng"), QStringLiteral("xingheng"));
  const QString chosen = settings.value(QStringLiteral("library/path")).toString();
  return chosen.isEmpty() ? Q(library::DefaultLibraryPath()) : chosen;
}

void SetChartLibraryPath(const QString& path) {
  QSettings settings(QStringLiteral("XingHeng"), QStringLiteral("xingheng"));
  settings.setValue(QStringLiteral("library/path"), path);
}

std::unique_ptr<library::ChartLibrary> OpenChartLibrary(QWidget* parent) {
  library::Status st;
  auto lib = library::ChartLibrary::Open(ChartLibraryPath().toStdString(), st);
  if (!lib) ShowErrorMessage(parent, Q(st.message));
  return lib;
}

bool OpenLibraryChart(Form1& main, library::ChartLibrary& lib, const library::ChartRecord& r,
                      QWidget* parent) {
  ChartState& s = main.State();
  ChartState candidate = s;
  if (std::optional<BirthDataProblem> p = StoreBirthFields(candidate, r.fields)) {
    ShowErrorMessage(parent, Q(BirthDataMessage(*p)));
    return false;
  }
  // 時辰不詳 (the flag, or the tag of an AAF import): opened as a chart
  // without its birth time, at the moment of its day it is computed for.
  if (!SetTimeUnknownMoment(candidate)) {
    ShowErrorMessage(
        parent, QCoreApplication::translate("xh::Form4", "這一天在出生地太陽不升起, 無法以日出計。"));
    return false;
  }
  const ChartState before = s;
  s = candidate;
  NoteChartFromLibrary(main, r.id, r.fields);
  if (!main.ComputeNatalChart()) {
    s = before;
    return false;
  }
  lib.MarkOpened(r.id);
  main.raise();
  main.activateWindow();
  return true;
}

void InstallRecentChartsMenu(Form1& main, QMenu* menu) {
  QObject::connect(menu, &QMenu::aboutToShow, menu, [&main, menu] {
    menu->clear();
    library::Status st;
    auto lib = library::ChartLibrary::Open(ChartLibraryPath().toStdString(), st);
    const std::vector<library::ChartRecord> recent = lib ? lib->Recent(10)
                                                         : std::vector<library::ChartRecord>{};
    if (recent.empty()) {
      menu->addAction(lib ? ChartLibraryWindow::tr("(還沒有開啟過資料庫裡的命盤)")
                          : ChartLibraryWindow::tr("(命盤資料庫無法使用)"))
          ->setEnabled(false);
      return;
    }
    int n = 0;
    for (const library::ChartRecord& r : recent) {
      const QString text = QStringLiteral("&%1 ").arg(++n % 10) + MenuText(Q(r.fields.name)) + "  " +
                           BirthText(r.fields) + "  " + MenuText(Q(r.fields.place));
      const std::int64_t id = r.id;
      QObject::connect(menu->addAction(text), &QAction::triggered, &main, [&main, id] {
        auto lib2 = OpenChartLibrary(&main);
        if (!lib2) return;
        library::Status s2;
        if (const std::optional<library::ChartRecord> rec = lib2->Get(id, &s2))
          OpenLibraryChart(main, *lib2, *rec, &main);
        else ShowErrorMessage(&main, Q(s2.message));
      });
    }
  });
}

ChartLibraryWindow::ChartLibraryWindow(Form1& main) : QWidget(&main, Qt::Window), main_(main) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("ChartLibraryWindow"));
  setWindowTitle(tr("命盤資料庫"));
  setFont(MingFont(11));

  Search = new QLineEdit(this);
  Search->setObjectName(QStringLiteral("Search"));
  Search->setPlaceholderText(tr("輸入姓名、地點、備註或標籤的幾個字"));
  Search->setClearButtonEnabled(true);
  Sort = new QComboBox(this);
  Sort->setObjectName(QStringLiteral("Sort"));
  Sort->addItems({tr("依姓名"), tr("依出生日期"), tr("依最後修改"), tr("依姓名筆畫"), tr("依姓名拼音")});
  Sort->setToolTip(tr("名單的排序：依姓名的字碼、出生日期、最後修改，或依姓名的筆畫、拼音"));
  // The order is remembered between runs, as the program's other choices.
  {
    const QString kept = QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng"))
                             .value(QStringLiteral("library/sort"))
                             .toString();
    for (int i = 0; i < Sort->count(); ++i)
      if (kept == QLatin1String(kSortKeys[i])) Sort->setCurrentIndex(i);
  }
  Count = new QLabel(this);
  Count->setObjectName(QStringLiteral("Count"));

  Table = new QTableWidget(0, 6, this);
  Table->setObjectName(QStringLiteral("Table"));
  Table->setHorizontalHeaderLabels(
      {tr("姓名"), tr("出生日期時間"), tr("出生地"), tr("時區"), tr("經度 / 緯度"), tr("標籤")});
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  Table->setSelectionMode(QAbstractItemView::SingleSelection);
  Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table->setTabKeyNavigation(false);  // Tab leaves the list; the arrows move in it
  Table->setAccessibleName(tr("命盤資料庫"));
  Table->verticalHeader()->hide();
  Table->setWordWrap(false);
  Table->horizontalHeader()->setStretchLastSection(true);
  Table->setAlternatingRowColors(true);
  Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 8);

  Details = new QLabel(this);
  Details->setObjectName(QStringLiteral("Details"));
  Details->setWordWrap(true);
  Details->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Notes = new QPlainTextEdit(this);
  Notes->setObjectName(QStringLiteral("Notes"));
  Notes->setTabChangesFocus(true);  // Tab goes on to the tags, as in every other box
  Tags = new QLineEdit(this);
  Tags->setObjectName(QStringLiteral("Tags"));
  Tags->setPlaceholderText(tr("以逗號分開，例如 客戶, 2024"));
  SaveNotes = new QPushButton(tr("儲存備註與標籤"), this);
  SaveNotes->setObjectName(QStringLiteral("SaveNotes"));

  OpenButton = new QPushButton(tr("開啟命盤"), this);
  OpenButton->setObjectName(QStringLiteral("OpenButton"));
  SynastryButton = new QPushButton(tr("合盤"), this);
  SynastryButton->setObjectName(QStringLiteral("SynastryButton"));
  SynastryButton->setToolTip(tr("以選取的命盤為第二張命盤，畫在目前本命盤的外圈"));
  AddButton = new QPushButton(tr("加入目前命盤"), this);
  AddButton->setObjectName(QStringLiteral("AddButton"));
  DeleteButton = new QPushButton(tr("刪除"), this);
  DeleteButton->setObjectName(QStringLiteral("DeleteButton"));
  ImportButton = new QPushButton(tr("匯入…"), this);
  ImportButton->setObjectName(QStringLiteral("ImportButton"));
  auto* importMenu = new QMenu(ImportButton);
  connect(importMenu->addAction(tr("AAF 或 CSV 檔…")), &QAction::triggered, this,
          [this] { ChooseImport(false); });
  connect(importMenu->addAction(tr("命盤檔的資料夾…")), &QAction::triggered, this,
          [this] { ChooseImport(true); });
  ImportButton->setMenu(importMenu);
  ExportButton = new QPushButton(tr("匯出…"), this);
  ExportButton->setObjectName(QStringLiteral("ExportButton"));
  auto* exportMenu = new QMenu(ExportButton);
  connect(exportMenu->addAction(tr("AAF 檔…")), &QAction::triggered, this,
          [this] { ChooseExport(ExportForm::Aaf); });
  connect(exportMenu->addAction(tr("CSV 檔…")), &QAction::triggered, this,
          [this] { ChooseExport(ExportForm::Csv); });
  connect(exportMenu->addAction(tr("命盤檔的資料夾…")), &QAction::triggered, this,
          [this] { ChooseExport(ExportForm::ChartFolder); });
  ExportButton->setMenu(exportMenu);
  DatabaseButton = new QPushButton(tr("資料庫檔案…"), this);
  DatabaseButton->setObjectName(QStringLiteral("DatabaseButton"));
  CloseButton = new QPushButton(tr("關  閉"), this);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  PathLabel = new QLabel(this);
  PathLabel->setObjectName(QStringLiteral("PathLabel"));
  PathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* top = new QHBoxLayout;
  // Each box is its label's buddy: a screen reader says the label.
  auto* searchLabel = new QLabel(tr("搜尋："), this);
  searchLabel->setBuddy(Search);
  top->addWidget(searchLabel);
  top->addWidget(Search, 1);
  auto* sortLabel = new QLabel(tr("排序："), this);
  sortLabel->setBuddy(Sort);
  top->addWidget(sortLabel);
  top->addWidget(Sort);
  top->addWidget(Count);

  auto* side = new QWidget(this);
  auto* sideLay = new QVBoxLayout(side);
  sideLay->setContentsMargins(0, 0, 0, 0);
  sideLay->addWidget(Details);
  auto* notesLabel = new QLabel(tr("備註："), side);
  notesLabel->setBuddy(Notes);
  sideLay->addWidget(notesLabel);
  sideLay->addWidget(Notes, 1);
  auto* tagsLabel = new QLabel(tr("標籤："), side);
  tagsLabel->setBuddy(Tags);
  sideLay->addWidget(tagsLabel);
  sideLay->addWidget(Tags);
  sideLay->addWidget(SaveNotes, 0, Qt::AlignRight);

  auto* split = new QSplitter(this);
  split->addWidget(Table);
  split->addWidget(side);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 1);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {OpenButton, SynastryButton, AddButton, DeleteButton}) buttons->addWidget(b);
  buttons->addStretch(1);
  for (QPushButton* b : {ImportButton, ExportButton, DatabaseButton, CloseButton}) buttons->addWidget(b);

  auto* lay = new QVBoxLayout(this);
  lay->addLayout(top);
  lay->addWidget(split, 1);
  lay->addLayout(buttons);
  lay->addWidget(PathLabel);

  connect(Search, &QLineEdit::textChanged, this, [this] {
    limit_ = library::kFindPage;
    Refresh();
  });
  connect(Sort, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0 && i < static_cast<int>(std::size(kSortKeys)))
      QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng"))
          .setValue(QStringLiteral("library/sort"), QLatin1String(kSortKeys[i]));
    Refresh();
  });
  connect(Table, &QTableWidget::itemSelectionChanged, this, [this] { ShowDetails(); });
  connect(Table, &QTableWidget::cellDoubleClicked, this, [this] { OpenSelected(); });
  connect(Table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { MaybeFetchMore(); });
  connect(OpenButton, &QPushButton::clicked, this, [this] { OpenSelected(); });
  connect(SynastryButton, &QPushButton::clicked, this, [this] { SynastryWithSelected(); });
  connect(AddButton, &QPushButton::clicked, this, [this] { AddCurrentChart(); });
  connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteSelected(); });
  connect(SaveNotes, &QPushButton::clicked, this, [this] { SaveNotesAndTags(); });
  connect(DatabaseButton, &QPushButton::clicked, this, [this] { ChooseDatabase(); });
  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);

  lib_ = OpenChartLibrary(this);
  PathLabel->setText(tr("資料庫：") + ChartLibraryPath());
  resize(1100, 640);
  Refresh();
}

ChartLibraryWindow::~ChartLibraryWindow() = default;

void ChartLibraryWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && lib_) {
    // Notes or tags typed and not yet saved are never thrown away.
    if (!Edited()) Refresh();
  }
}

void ChartLibraryWindow::closeEvent(QCloseEvent* event) {
  OfferToSave();
  QWidget::closeEvent(event);
}

bool ChartLibraryWindow::Edited() const {
  return shown_ && (Notes->toPlainText() != Q(shown_->notes) ||
                    Tags->text() != Q(library::JoinTags(shown_->tags)));
}

void ChartLibraryWindow::OfferToSave() {
  if (!Edited() || !lib_) return;
  const library::ChartRecord r = *shown_;
  const std::string notes = Notes->toPlainText().toStdString();
  const std::vector<std::string> tags = library::SplitTags(Tags->text().toStdString());
  shown_.reset();  // asked once
  if (!AskQuestion(this, tr("備註與標籤"),
                   tr("「%1」的備註或標籤還沒有儲存，要儲存嗎？").arg(Q(r.fields.name))))
    return;
  const library::Status st = lib_->SetNotesAndTags(r.id, notes, tags);
  if (!st) {
    ShowErrorMessage(this, Q(st.message));
    return;
  }
  // The list's copy of the chart, and its tags cell, as saved.
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].id != r.id) continue;
    rows_[i].notes = notes;
    rows_[i].tags = tags;
    if (QTableWidgetItem* cell = Table->item(static_cast<int>(i), 5))
      cell->setText(Q(library::JoinTags(tags)));
  }
}

ChartLibraryWindow* ChartLibraryWindow::Open(Form1& main) {
  QPointer<ChartLibraryWindow>& w = Instance();
  if (w.isNull()) w = new ChartLibraryWindow(main);
  if (w->forSynastry_) {  // opened for a synastry before, now for itself
    w->forSynastry_ = false;
    w->SynastryButton->setDefault(false);
    if (!w->Edited()) w->Refresh();
  }
  w->show();
  w->raise();
  w->activateWindow();
  return w;
}

void ChartLibraryWindow::ForSynastry() {
  SynastryButton->setDefault(true);
  forSynastry_ = true;
  Refresh();
  Search->setFocus();
}

void ChartLibraryWindow::Refresh() {
  const std::optional<library::ChartRecord> keep = Selected();
  rows_.clear();
  more_ = false;
  const bool usable = lib_ != nullptr;
  for (QWidget* w : std::initializer_list<QWidget*>{Search, Sort, Table, AddButton, ImportButton,
                                                    ExportButton, Notes, Tags, SaveNotes})
    w->setEnabled(usable);
  if (lib_) {
    static constexpr library::SortBy kSorts[] = {library::SortBy::Name, library::SortBy::BirthDate,
                                                 library::SortBy::Modified, library::SortBy::Stroke,
                                                 library::SortBy::Pinyin};
    library::Status st;
    rows_ = lib_->Find(Search->text().toStdString(), kSorts[std::max(0, Sort->currentIndex())],
                       limit_ + 1, &st);
    if (!st) ShowErrorMessage(this, Q(st.message));
    if (rows_.size() > limit_) {
      more_ = true;
      rows_.resize(limit_);
    }
  }
  const QSignalBlocker block(Table);
  Table->setRowCount(static_cast<int>(rows_.size()));
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
    const library::ChartRecord& r = rows_[static_cast<std::size_t>(i)];
    const QString cells[] = {Q(r.fields.name),
                             BirthText(r.fields),
                             Q(r.fields.place),
                             Q(r.fields.zone),
                             Q(r.fields.longitude) + " / " + Q(r.fields.latitude),
                             Q(library::JoinTags(r.tags))};
    for (int c = 0; c < 6; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      if (cells[c].size() > kWholeCellChars) item->setToolTip(cells[c]);
      if (c == 0) item->setData(Qt::UserRole, static_cast<qlonglong>(r.id));
      Table->setItem(i, c, item);
    }
  }
  // Every cell whole: the columns as wide as their texts, but none wider
  // than a long name (a name of hundreds of characters would push the
  // birth time and the place out of sight); the rest of a longer text is
  // elided and shown whole in the cell's tooltip and beside the list.
  Table->resizeColumnsToContents();
  const int widest = ColumnLimit(*Table);
  for (int c = 0; c < Table->columnCount(); ++c)
    if (Table->columnWidth(c) > widest) Table->setColumnWidth(c, widest);
  // (the fitting takes the last column out of stretching: put it back)
  Table->horizontalHeader()->setStretchLastSection(false);
  Table->horizontalHeader()->setStretchLastSection(true);
  const long long total = lib_ ? lib_->Count() : 0;
  QString count = tr("資料庫無法使用");
  if (lib_ && Search->text().trimmed().isEmpty())
    count = more_ ? tr("共 %1 張，顯示前 %2 張 (捲動看更多)").arg(total).arg(rows_.size())
                  : tr("共 %1 張").arg(total);
  else if (lib_)
    count = more_ ? tr("符合的前 %1 張 (捲動看更多)，資料庫共 %2 張").arg(rows_.size()).arg(total)
                  : tr("符合 %1 張，資料庫共 %2 張").arg(rows_.size()).arg(total);
  // Opened for a synastry: the hint stays as the list changes.
  if (lib_ && forSynastry_) count += tr("　選一張命盤，按「合盤」");
  Count->setText(count);
  if (keep) SelectId(keep->id);
  ShowDetails();
}

void ChartLibraryWindow::MaybeFetchMore() {
  QScrollBar* bar = Table->verticalScrollBar();
  if (!more_ || bar->value() < bar->maximum()) return;
  const int value = bar->value();
  limit_ += library::kFindPage;
  Refresh();
  bar->setValue(value);
}

std::optional<library::ChartRecord> ChartLibraryWindow::Selected() const {
  const QList<QTableWidgetItem*> sel = Table->selectedItems();
  if (sel.isEmpty()) return std::nullopt;
  const int row = sel.front()->row();
  if (row < 0 || row >= static_cast<int>(rows_.size())) return std::nullopt;
  return rows_[static_cast<std::size_t>(row)];
}

void ChartLibraryWindow::SelectId(std::int64_t id) {
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
    if (rows_[static_cast<std::size_t>(i)].id == id) {
      Table->selectRow(i);
      Table->scrollToItem(Table->item(i, 0));
      return;
    }
  }
}

void ChartLibraryWindow::ShowDetails() {
  OfferToSave();
  const std::optional<library::ChartRecord> r = Selected();
  shown_ = r;
  for (QWidget* w :
       std::initializer_list<QWidget*>{OpenButton, SynastryButton, DeleteButton, Notes, Tags, SaveNotes})
    w->setEnabled(r.has_value());
  if (!r) {
    Details->setText(rows_.empty() && lib_ ? tr("沒有符合的命盤。") : QString());
    Notes->clear();
    Tags->clear();
    return;
  }
  const BirthFields& f = r->fields;
  QString text = tr("<b>%1</b><br>%2　時區 %3<br>%4　經度 %5　緯度 %6")
                     .arg(Q(f.name).toHtmlEscaped(), BirthText(f), Q(f.zone), Q(f.place).toHtmlEscaped(),
                          Q(f.longitude), Q(f.latitude));
  if (!r->atlasPlace.empty() || !r->ianaZone.empty()) {
    // The zone as kept, after its canonical name when that differs
    // (Asia/Kolkata for Asia/Calcutta).
    QString zone = Q(r->ianaZone).toHtmlEscaped();
    if (const std::optional<std::string> c = CanonicalZoneName(r->ianaZone); c && *c != r->ianaZone)
      zone = Q(*c).toHtmlEscaped() + QStringLiteral(" (") + zone + QStringLiteral(")");
    text += tr("<br>地名庫：%1 %2").arg(Q(r->atlasPlace).toHtmlEscaped(), zone);
  }
  if (!r->zoneName.empty()) text += tr("<br>時區名稱：%1").arg(Q(r->zoneName).toHtmlEscaped());
  const auto local = [](const std::string& utc) {
    const QDateTime t = QDateTime::fromString(Q(utc), Qt::ISODate);
    return t.isValid() ? t.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) : Q(utc);
  };
  text += tr("<br><small>編號 %1<br>建立 %2<br>修改 %3</small>")
              .arg(r->id)
              .arg(local(r->created), local(r->modified));
  Details->setText(text);
  Notes->setPlainText(Q(r->notes));
  Tags->setText(Q(library::JoinTags(r->tags)));
}

bool ChartLibraryWindow::OpenSelected() {
  const std::optional<library::ChartRecord> r = Selected();
  if (!r || !lib_) return false;
  return OpenLibraryChart(main_, *lib_, *r, this);
}

bool ChartLibraryWindow::SynastryWithSelected() {
  const std::optional<library::ChartRecord> r = Selected();
  if (!r || !lib_) return false;
  ChartState& s = main_.State();
  ChartState read = s;
  if (std::optional<BirthDataProblem> p = StoreBirthFields(read, r->fields)) {
    ShowErrorMessage(this, Q(BirthDataMessage(*p)));
    return false;
  }
  std::optional<TransitRequest> req = SynastryRequest(read);
  if (!req) {
    ShowErrorMessage(this, tr("「%1」的出生時間不是數字。").arg(Q(r->fields.name)));
    return false;
  }
  // The second chart is checked as a birth chart is (read) and drawn
  // around the natal chart; it never becomes the birth data.
  std::vector<ContactRow> rows;
  ChartState computed = s;
  main_.ShowMainWindow();
  const PredictStatus st = ComputeTransitChart(computed, *req, main_.View(), rows);
  if (!st.ok()) {
    ShowErrorMessage(this, Q(st.message));
    return false;
  }
  s = computed;
  main_.RefreshLists();
  main_.Document().SetMainView([] { return tr("合盤"); }, ChartIdentity{r->fields});
  ShowTransitTableWindow(main_, rows);
  main_.raise();
  lib_->MarkOpened(r->id);
  return true;
}

// The atlas place the birth data dialog filled the current chart's place
// and coordinates from, if it did and they were not changed since.
const Place* AtlasPlaceOf(const ChartState& s) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    const auto* entry = w->findChild<PlaceEntry*>();
    if (!entry || !entry->Chosen()) continue;
    const Place& p = *entry->Chosen();
    const std::optional<float> lon = FieldToSingle(s.BirthLong), lat = FieldToSingle(s.BirthLat);
    const bool same = FieldPlainText(s.BirthPlace) == p.zh && lon && lat &&
                      std::fabs(static_cast<double>(DmToDeg(*lon)) - p.lonDeg) < 1.0 / 60 &&
                      std::fabs(static_cast<double>(DmToDeg(*lat)) - p.latDeg) < 1.0 / 60;
    if (same) return &p;
  }
  return nullptr;
}

bool ChartLibraryWindow::AddCurrentChart() {
  if (!lib_) return false;
  library::ChartRecord r;
  r.fields = BirthFieldsOf(main_.State());
  if (const Place* p = AtlasPlaceOf(main_.State())) {
    r.atlasPlace = p->zh + (p->en.empty() ? "" : " (" + p->en + ", " + p->country + ")");
    r.ianaZone = p->zone;
  }
  std::int64_t dup = 0;
  const library::Status st = lib_->Add(r, &dup);
  if (!st) {
    ShowErrorMessage(this, Q(st.message));
    return false;
  }
  Search->clear();
  Refresh();
  SelectId(dup ? dup : r.id);
  if (dup) {
    ShowErrorMessage(
        this, tr("「%1」同一時刻、同一地點的命盤已在資料庫中，沒有再加入。").arg(Q(r.fields.name)));
    return false;
  }
  return true;
}

bool ChartLibraryWindow::SaveNotesAndTags() {
  const std::optional<library::ChartRecord> r = Selected();
  if (!r || !lib_) return false;
  const library::Status st = lib_->SetNotesAndTags(r->id, Notes->toPlainText().toStdString(),
                                                   library::SplitTags(Tags->text().toStdString()));
  if (!st) {
    ShowErrorMessage(this, Q(st.message));
    return false;
  }
  shown_.reset();  // saved: nothing to ask about
  Refresh();
  SelectId(r->id);
  return true;
}

bool ChartLibraryWindow::DeleteSelected() {
  const std::optional<library::ChartRecord> r = Selected();
  if (!r || !lib_) return false;
  if (!AskQuestion(this, tr("刪除命盤"),
                   tr("確定要從資料庫刪除「%1」(%2) 的命盤嗎？\n刪除後無法復原。")
                       .arg(Q(r->fields.name), BirthText(r->fields))))
    return false;
  const library::Status st = lib_->Remove(r->id);
  if (!st) {
    ShowErrorMessage(this, Q(st.message));
    return false;
  }
  Refresh();
  return true;
}

library::ImportReport ChartLibraryWindow::ImportPaths(const QStringList& paths) {
  library::ImportReport rep;
  if (!lib_) return rep;
  std::vector<library::SourceRecord> records;
  for (const QString& p : paths) {
    std::vector<library::SourceRecord> more = library::ReadInputPath(p.toStdString());
    records.insert(records.end(), std::make_move_iterator(more.begin()),
                   std::make_move_iterator(more.end()));
  }
  QProgressDialog progress(tr("匯入命盤…"), tr("取消"), 0, static_cast<int>(records.size()), this);
  progress.setWindowTitle(tr("匯入"));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(300);
  rep = library::ImportRecords(*lib_, records, [&](std::size_t done, std::size_t) {
    if (done % 64 == 0) {
      progress.setValue(static_cast<int>(done));
      QCoreApplication::processEvents();
    }
    return !progress.wasCanceled();
  });
  progress.setValue(static_cast<int>(records.size()));
  if (!rep.status) ShowErrorMessage(this, Q(rep.status.message));
  Refresh();
  ShowReport(this, rep);
  return rep;
}

bool ChartLibraryWindow::ExportTo(ExportForm form, const QString& path) {
  if (!lib_) return false;
  std::vector<library::ChartRecord> all;
  library::Status st = lib_->ForEach([&](const library::ChartRecord& r) { all.push_back(r); });
  if (st) {
    const std::string p = path.toStdString();
    switch (form) {
      case ExportForm::Aaf: st = library::WriteFileAtomically(p, library::AafText(all)); break;
      case ExportForm::Csv: st = library::WriteFileAtomically(p, library::CsvText(all)); break;
      case ExportForm::ChartFolder: {
        QProgressDialog progress(tr("匯出命盤檔…"), tr("停止"), 0, static_cast<int>(all.size()), this);
        progress.setWindowTitle(tr("匯出"));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(300);
        std::size_t written = 0;
        st = library::WriteChartFolder(p, all, &written, [&](std::size_t done, std::size_t) {
          if (done % 16 == 0) {
            progress.setValue(static_cast<int>(done));
            QCoreApplication::processEvents();
          }
          return !progress.wasCanceled();
        });
        progress.setValue(static_cast<int>(all.size()));
        break;
      }
    }
  }
  if (!st) {
    ShowErrorMessage(this, Q(st.message));
    return false;
  }
  return true;
}

bool ChartLibraryWindow::UseDatabase(const QString& path) {
  library::Status st;
  auto lib = library::ChartLibrary::Open(path.toStdString(), st);
  if (!lib) {
    ShowErrorMessage(this, Q(st.message));
    return false;
  }
  lib_ = std::move(lib);
  SetChartLibraryPath(path);
  PathLabel->setText(tr("資料庫：") + path);
  limit_ = library::kFindPage;
  Refresh();
  return true;
}

void ChartLibraryWindow::ChooseImport(bool folder) {
  QStringList paths;
  if (folder) {
    const QString dir = QFileDialog::getExistingDirectory(this, tr("選擇命盤檔所在的資料夾"),
                                                          QDir::homePath());
    if (!dir.isEmpty()) paths << dir;
  } else {
    paths = QFileDialog::getOpenFileNames(this, tr("選擇要匯入的 AAF 或 CSV 檔"), QDir::homePath(),
                                          tr("AAF 或 CSV (*.aaf *.AAF *.csv *.CSV);;所有檔案 (*)"));
  }
  if (!paths.isEmpty()) ImportPaths(paths);
}

void ChartLibraryWindow::ChooseExport(ExportForm form) {
  QString path;
  if (form == ExportForm::ChartFolder) {
    path = QFileDialog::getExistingDirectory(this, tr("選擇匯出命盤檔的資料夾"), QDir::homePath());
  } else {
    const bool aaf = form == ExportForm::Aaf;
    path = QFileDialog::getSaveFileName(this, aaf ? tr("匯出成 AAF 檔") : tr("匯出成 CSV 檔"),
                                        QDir::homePath() + (aaf ? "/charts.aaf" : "/charts.csv"),
                                        aaf ? U("AAF (*.aaf)") : U("CSV (*.csv)"));
  }
  if (!path.isEmpty()) ExportTo(form, path);
}

void ChartLibraryWindow::ChooseDatabase() {
  const QString path = QFileDialog::getSaveFileName(
      this, tr("選擇或新建命盤資料庫檔案"), ChartLibraryPath(),
      tr("命盤資料庫 (*.sqlite);;所有檔案 (*)"), nullptr, QFileDialog::DontConfirmOverwrite);
  if (!path.isEmpty()) UseDatabase(path);
}

}  // namespace xh
