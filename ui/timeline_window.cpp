#include "ui/timeline_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "chart/chart_positions.h"
#include "chart/tables.h"
#include "core/numtext.h"
#include "predict/transit.h"
#include "ui/canvas_widget.h"
#include "ui/export_picture.h"
#include "ui/chart_document.h"
#include "ui/contact_table_window.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/messages.h"
#include "ui/print_form.h"

namespace xh {

namespace {

QPointer<TimelineWindow>& Instance() {
  static QPointer<TimelineWindow> form;
  return form;
}

std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

enum Column { kBody, kContact, kPoint, kEnter, kExact, kLeave, kTag, kText, kColumns };

QLineEdit* DayBox(QWidget* parent, const char* name, int value, int width) {
  auto* e = new QLineEdit(QString::number(value), parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setFixedWidth(width);
  return e;
}

bool ReadDay(const QLineEdit* e, int& out) {
  bool ok = false;
  out = e->text().trimmed().toInt(&ok);
  return ok;
}

}  // namespace

TimelineWindow::TimelineWindow(Form1& main) : QWidget(&main, Qt::Window), main_(main) {
  setObjectName(QStringLiteral("TimelineWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("流年時間表"));
  setFont(MingFont(10));

  // A year from today as the chart's own zone reads the date.
  const LocalMoment today = PresentMomentInZone(main.State().BirthZone);
  const TimelineDays year = OneYearFrom(today.year, today.month, today.day);
  const int yw = fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12;
  const int dw = fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12;
  FromYear = DayBox(this, "FromYear", year.fromYear, yw);
  FromMonth = DayBox(this, "FromMonth", year.fromMonth, dw);
  FromDay = DayBox(this, "FromDay", year.fromDay, dw);
  ToYear = DayBox(this, "ToYear", year.toYear, yw);
  ToMonth = DayBox(this, "ToMonth", year.toMonth, dw);
  ToDay = DayBox(this, "ToDay", year.toDay, dw);
  Moon = new QCheckBox(tr("含太陰"), this);
  Moon->setObjectName(QStringLiteral("Moon"));
  ComputeButton = new QPushButton(tr("計算"), this);
  ComputeButton->setObjectName(QStringLiteral("ComputeButton"));

  BodyFilter = new QComboBox(this);
  BodyFilter->setObjectName(QStringLiteral("BodyFilter"));
  BodyFilter->addItem(tr("全部行運星"), 0);
  for (int p = 1; p <= 10; ++p)
    BodyFilter->addItem(Q(std::string(PlanetName[static_cast<std::size_t>(p)])), p);
  PointFilter = new QComboBox(this);
  PointFilter->setObjectName(QStringLiteral("PointFilter"));
  PointFilter->addItem(tr("全部本命點"), 0);
  for (int q = 1; q <= 12; ++q)
    PointFilter->addItem(Q(std::string(PointName[static_cast<std::size_t>(q)])), q);
  PointFilter->addItem(tr("留與入宮"), -1);
  TagFilter = new QComboBox(this);
  TagFilter->setObjectName(QStringLiteral("TagFilter"));
  // Shown in the window's language; the item's data is the tag the filter
  // compares.
  for (const char* t :
       {QT_TR_NOOP("全部吉凶"), QT_TR_NOOP("吉吉"), QT_TR_NOOP("吉"), QT_TR_NOOP("凶"),
        QT_TR_NOOP("凶凶"), QT_TR_NOOP("吉與吉吉"), QT_TR_NOOP("凶與凶凶"), QT_TR_NOOP("無吉凶")})
    TagFilter->addItem(tr(t), QString::fromUtf8(t));

  // The names a screen reader says for the boxes: the labels around the
  // dates are split over them; the filters take their columns' headings.
  FromYear->setAccessibleName(tr("開始年"));
  FromMonth->setAccessibleName(tr("開始月"));
  FromDay->setAccessibleName(tr("開始日"));
  ToYear->setAccessibleName(tr("結束年"));
  ToMonth->setAccessibleName(tr("結束月"));
  ToDay->setAccessibleName(tr("結束日"));
  BodyFilter->setAccessibleName(tr("行運星"));
  PointFilter->setAccessibleName(tr("本命點"));
  TagFilter->setAccessibleName(tr("吉凶"));

  TableButton = new QPushButton(tr("交角表"), this);
  TableButton->setObjectName(QStringLiteral("TableButton"));
  TableButton->setEnabled(false);
  TableButton->setToolTip(tr("主視窗所畫時刻的交角表"));
  PrintButton = new QPushButton(tr("列印"), this);
  PrintButton->setObjectName(QStringLiteral("PrintButton"));
  ExportButton = new QPushButton(tr("匯出圖片"), this);
  ExportButton->setObjectName(QStringLiteral("ExportButton"));
  CloseButton = new QPushButton(tr("結束"), this);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  Status = new QLabel(this);
  Status->setObjectName(QStringLiteral("Status"));

  // The dates on the left, the filters and buttons on the right; on a
  // screen too narrow for both in one row (1280×800 in English) the second
  // part goes below the first, so that no button is off the screen.
  auto* bar = new QBoxLayout(QBoxLayout::LeftToRight);
  auto* dates = new QHBoxLayout;
  auto* tools = new QHBoxLayout;
  const auto label = [this](const QString& t) { return new QLabel(t, this); };
  dates->addWidget(label(tr("開始")));
  dates->addWidget(FromYear);
  dates->addWidget(label(tr("年")));
  dates->addWidget(FromMonth);
  dates->addWidget(label(tr("月")));
  dates->addWidget(FromDay);
  dates->addWidget(label(tr("日  至")));
  dates->addWidget(ToYear);
  dates->addWidget(label(tr("年")));
  dates->addWidget(ToMonth);
  dates->addWidget(label(tr("月")));
  dates->addWidget(ToDay);
  dates->addWidget(label(tr("日")));
  dates->addWidget(Moon);
  dates->addWidget(ComputeButton);
  dates->addSpacing(16);
  dates->addStretch(1);
  tools->addWidget(BodyFilter);
  tools->addWidget(PointFilter);
  tools->addWidget(TagFilter);
  tools->addStretch(1);
  tools->addWidget(TableButton);
  tools->addWidget(PrintButton);
  tools->addWidget(ExportButton);
  tools->addWidget(CloseButton);
  bar->addLayout(dates);
  bar->addLayout(tools, 1);

  model_ = new TextTableModel(
      {tr("行運星"), tr("交角"), tr("本命點"), tr("入"), tr("正相位"), tr("出"), tr("吉凶"), tr("解釋")},
      this);
  List = new DataTable(model_, this);
  List->setObjectName(QStringLiteral("List"));
  List->setAccessibleName(tr("流年時間表"));
  // 解釋 wraps in the room the other columns leave: a row is read whole
  // without scrolling sideways.
  List->SetWrappedColumn(kText);
  List->setSelectionMode(QAbstractItemView::ExtendedSelection);
  List->setFont(MingFont(10));
  List->sortByColumn(kEnter, Qt::AscendingOrder);

  surface_ = new CanvasWidget(kTimelineTwipsPerUnit, kTimelineTwipsPerUnit, Qt::white);
  surface_->setObjectName(QStringLiteral("Surface"));
  surface_->installEventFilter(this);
  scroll_ = new QScrollArea(this);
  scroll_->setWidget(surface_);
  scroll_->setAccessibleName(tr("流年時間圖"));
  scroll_->setWidgetResizable(false);
  scroll_->setBackgroundRole(QPalette::Base);

  auto* split = new QSplitter(Qt::Horizontal, this);
  split->setObjectName(QStringLiteral("Panes"));
  split->addWidget(List);
  split->addWidget(scroll_);
  split->setStretchFactor(0, 2);
  split->setStretchFactor(1, 3);
  split->setChildrenCollapsible(false);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(split, 1);
  layout->addWidget(Status);

  connect(ComputeButton, &QPushButton::clicked, this, [this] { Compute(); });
  for (QComboBox* f : {BodyFilter, PointFilter, TagFilter})
    connect(f, &QComboBox::currentIndexChanged, this, [this] { ApplyFilters(); });
  connect(List, &QAbstractItemView::activated, this,
          [this](const QModelIndex& i) { RowChosen(EntryAt(i.row())); });
  connect(List, &QAbstractItemView::clicked, this,
          [this](const QModelIndex& i) { RowChosen(EntryAt(i.row())); });
  connect(TableButton, &QPushButton::clicked, this,
          [this] { ShowTransitTableWindow(main_, rows_, rowsSource_, rowsState_); });
  connect(PrintButton, &QPushButton::clicked, this, [this] { Print(); });
  connect(ExportButton, &QPushButton::clicked, this, [this] {
    ChooseAndExportPicture(this, surface_->Image(), picture_.width, picture_.height, tr("流年時間表"));
  });
  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);

  const QRect avail = QGuiApplication::primaryScreen()
                          ? QGuiApplication::primaryScreen()->availableGeometry()
                          : QRect(0, 0, 1280, 800);
  resize(std::min(avail.width() - 40, 1800), std::min(avail.height() - 60, 1000));
  if (bar->sizeHint().width() + layout->contentsMargins().left() + layout->contentsMargins().right() >
      width())
    bar->setDirection(QBoxLayout::TopToBottom);
  // The list gets two fifths, the picture the rest.
  split->setSizes({width() * 2 / 5, width() * 3 / 5});
}

TimelineWindow* TimelineWindow::Open(Form1& main) {
  QPointer<TimelineWindow>& f = Instance();
  const bool created = f.isNull();
  if (created) f = new TimelineWindow(main);
  f->show();
  f->raise();
  f->activateWindow();
  // A new natal chart (or other chart options) since the last search:
  // search again.
  if (created || f->Stale()) f->Compute();
  return f;
}

bool TimelineWindow::Stale() const {
  const ChartState& s = main_.State();
  return natalJD_ != s.NatalJD || points_ != s.PointLon || !(options_ == s.Options) ||
         !(orbs_ == s.Orbs.pair);
}

bool TimelineWindow::Compute() {
  TimelineDays d;
  if (!ReadDay(FromYear, d.fromYear) || !ReadDay(FromMonth, d.fromMonth) ||
      !ReadDay(FromDay, d.fromDay) || !ReadDay(ToYear, d.toYear) || !ReadDay(ToMonth, d.toMonth) ||
      !ReadDay(ToDay, d.toDay)) {
    ShowErrorMessage(this, tr("開始與結束的年、月、日須為整數"));
    return false;
  }
  const ChartState& s = main_.State();
  TimelineOptions opt;
  opt.moon = Moon->isChecked();
  if (std::optional<std::string> err = SetTimelineDays(d, s.BirthZone, opt)) {
    ShowErrorMessage(this, Q(*err));
    return false;
  }
  std::vector<TimelineEntry> found;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Status->setText(tr("計算中…"));
  Status->repaint();
  TimelineStats stats;
  const EphemerisStatus st = FindTimeline(s, opt, found, &stats);
  QApplication::restoreOverrideCursor();
  if (!st.ok) {
    Status->clear();
    ShowErrorMessage(this, Q(st.message));
    return false;
  }
  opt_ = opt;
  natalJD_ = s.NatalJD;
  points_ = s.PointLon;
  options_ = s.Options;
  orbs_ = s.Orbs.pair;
  entries_ = std::move(found);
  source_ = stats.source;
  const auto day = [&](double jd) {
    return LocalMinuteText(LocalMinuteOf(jd, opt_.zone)).substr(0, 10);
  };
  title_ = tr("流年時間表  %1  %2 – %3  (時區 %4)")
               .arg(Q(s.PersonName), Q(day(opt_.fromJD)), Q(day(opt_.toJD - 1)),
                    Q(PrintForm(s.BirthZone)))
               .toStdString();
  if (const std::string note = ChoicesNote(s.Options, s.Orbs); !note.empty()) title_ += "  " + note;
  ApplyFilters();
  // Bound to the chart searched: another natal chart greys the list and
  // the picture until 計算 searches again (the span and 計算 stay usable).
  QString technique = tr("%1/%2/%3 – %4/%5/%6")
                          .arg(d.fromYear)
                          .arg(d.fromMonth)
                          .arg(d.fromDay)
                          .arg(d.toYear)
                          .arg(d.toMonth)
                          .arg(d.toDay);
  if (opt.moon) technique += tr(" 含太陰");
  ChartBinding::Bind(this, main_.Document(), tr("流年時間表"),
                     main_.Document().Source(technique, {}, OrbUse::Always), {},
                     {FromYear, FromMonth, FromDay, ToYear, ToMonth, ToDay, Moon, ComputeButton,
                      PrintButton, ExportButton, CloseButton});
  return true;
}

// The picture's pages, its month labels repeated at the top of each.
bool TimelineWindow::PaintPages(QPainter& painter, QPagedPaintDevice& device) const {
  const double perUnit = surface_->Image().Scale().twipsPerUnitY;
  // The chart and the technique above the picture, as the bound window
  // prints them.
  const ChartBinding* binding = ChartBinding::Of(this);
  const std::vector<std::string> lines = binding != nullptr ? binding->PrintedLines(false)
                                                            : std::vector<std::string>{};
  return PaintImageLines(painter, device, surface_->Image(), lines, picture_.axisTop * perUnit,
                         picture_.axisBottom * perUnit);
}

QString TimelineWindow::PageHeading() const { return xh::PageHeading(windowTitle(), main_.State()); }

void TimelineWindow::Print() {
  PrintPages(
      this, windowTitle(),
      [this](QPainter& painter, QPagedPaintDevice& device) { return PaintPages(painter, device); },
      PageHeading());
}

bool TimelineWindow::SavePdf(const QString& path) {
  return SavePagesPdf(
      path, windowTitle(),
      [this](QPainter& painter, QPagedPaintDevice& device) { return PaintPages(painter, device); },
      nullptr, PageHeading());
}

bool TimelineWindow::ExportPicture(const QString& path, double scale) {
  return xh::ExportPicture(this, surface_->Image(), picture_.width, picture_.height, path, scale);
}

void TimelineWindow::ApplyFilters() {
  const int body = BodyFilter->currentData().toInt();
  const int point = PointFilter->currentData().toInt();
  const std::string tag = TagFilter->currentData().toString().toStdString();
  shown_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const TimelineEntry& e = entries_[i];
    const bool event = e.kind == TimelineKind::Station || e.kind == TimelineKind::Ingress;
    if (body != 0 && e.body != body) continue;
    if (point > 0 && e.point != point) continue;
    if (point < 0 && !event) continue;
    const std::string t = Trim(e.tag);
    if (tag != "全部吉凶") {
      if (event) continue;
      if (tag == "無吉凶"     ? !t.empty()
          : tag == "吉與吉吉" ? (t != "吉" && t != "吉吉")
          : tag == "凶與凶凶" ? (t != "凶" && t != "凶凶")
                              : t != tag)
        continue;
    }
    shown_.push_back(static_cast<int>(i));
  }

  std::vector<TableRow> rows;
  rows.reserve(shown_.size());
  const auto when = [&](double jd) { return Q(LocalMinuteText(LocalMinuteOf(jd, opt_.zone))); };
  for (int i : shown_) {
    const TimelineEntry& e = entries_[static_cast<std::size_t>(i)];
    const bool event = e.kind == TimelineKind::Station || e.kind == TimelineKind::Ingress;
    // Moments sort by time, bodies and points by number; rows that tie
    // keep the order of their first moment.
    const double first = TimelineFirstMoment(e, opt_.fromJD), last = TimelineLastMoment(e, opt_.toJD);
    QStringList exact;
    for (double jd : e.exact) exact << when(jd);
    for (const TimelineClosest& c : e.closest) exact << Q(TimelineClosestText(c, opt_.zone));
    const Rgb c = QbColour(TimelineTagColour(e.tag));
    rows.push_back({
        {Q(TimelineBodyName(e.body)), e.body},
        {Q(TimelineContactName(e)), {}},
        {Q(TimelinePointName(e.point)), e.point},
        {event     ? QString()
         : e.enter ? when(*e.enter)
                   : tr("(已在容許度內)"),
         first},
        {exact.join(QStringLiteral(", ")), !e.exact.empty()     ? e.exact.front()
                                           : !e.closest.empty() ? e.closest.front().jd
                                                                : first},
        {event     ? QString()
         : e.leave ? when(*e.leave)
                   : tr("(仍在容許度內)"),
         last},
        {Q(TimelineTagText(e)),
         {},
         !event && !Trim(e.tag).empty() ? QVariant(QColor(c.r, c.g, c.b)) : QVariant()},
        {Q(TimelineEntryText(e)), {}},
    });
  }
  model_->SetRows(std::move(rows));
  List->FitColumns();
  ArrangePanes();
  Status->setText(tr("共 %1 項, 顯示 %2 項。點選一列或圖上的記號, 主視窗即畫出該時刻的流年盤。")
                      .arg(entries_.size())
                      .arg(shown_.size()));
  DrawPicture();
}

void TimelineWindow::DrawPicture() {
  CanvasImage& image = surface_->Image();
  const double perUnit = image.Scale().PixelsPerUnitX();
  // The months take what the scroll area leaves beside the labels, and
  // beside its vertical scroll bar when the rows are taller than the pane
  // (so that no row runs out to the right).
  const double first = 1000;
  picture_ = DrawTimelinePicture(image, entries_, shown_, opt_, title_, source_, first);
  const QSize pane = scroll_->maximumViewportSize();
  int across = pane.width() - 6;
  if (picture_.height * image.Scale().PixelsPerUnitY() > pane.height())
    across -= scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
  const double room = across / perUnit;
  const double plotWidth = std::max(500.0, first + (room - picture_.width));
  if (plotWidth != first)
    picture_ = DrawTimelinePicture(image, entries_, shown_, opt_, title_, source_, plotWidth);
  surface_->resize(static_cast<int>(std::ceil(picture_.width * perUnit)),
                   static_cast<int>(std::ceil(picture_.height * image.Scale().PixelsPerUnitY())));
  surface_->update();
}

// The list beside the picture where the window is wide enough for the
// list's columns with room for 解釋 and for the picture's months; above it
// otherwise (at 1280×800), so that no row is read by scrolling sideways.
void TimelineWindow::ArrangePanes() {
  auto* split = findChild<QSplitter*>(QStringLiteral("Panes"));
  if (split == nullptr) return;
  constexpr int kExplanationRoom = 240, kPictureRoom = 720;
  int columns = 2 * List->frameWidth() + List->verticalHeader()->width() +
                List->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, List);
  for (int c = 0; c < kColumns; ++c)
    if (c != kText && !List->isColumnHidden(c)) columns += List->columnWidth(c);
  const bool beside = width() >= columns + kExplanationRoom + kPictureRoom;
  const Qt::Orientation o = beside ? Qt::Horizontal : Qt::Vertical;
  if (split->orientation() == o && split->property("arranged").toBool()) return;
  split->setProperty("arranged", true);
  split->setOrientation(o);
  if (beside)
    split->setSizes({columns + kExplanationRoom,
                     std::max(kPictureRoom, split->width() - columns - kExplanationRoom)});
  else split->setSizes({split->height() / 2, split->height() - split->height() / 2});
}

void TimelineWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ArrangePanes();
  if (!entries_.empty() || !title_.empty()) DrawPicture();
}

bool TimelineWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == surface_ && event->type() == QEvent::MouseButtonPress) {
    const auto* me = static_cast<QMouseEvent*>(event);
    const CanvasScale& sc = surface_->Image().Scale();
    const double x = me->position().x() / sc.PixelsPerUnitX();
    const double y = me->position().y() / sc.PixelsPerUnitY();
    const TimelinePicture::Choice c = picture_.At(x, y);
    if (c.entry >= 0) {
      for (int r = 0; r < List->Proxy()->rowCount(); ++r) {
        if (EntryAt(r) == c.entry) {
          const QModelIndex at = List->Proxy()->index(r, 0);
          List->selectionModel()->setCurrentIndex(
              at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
          List->scrollTo(at);
          break;
        }
      }
      ShowMoment(c.jd);
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

QString TimelineWindow::CellText(int row, int column) const {
  return List->Proxy()->index(row, column).data().toString();
}

int TimelineWindow::EntryAt(int row) const {
  const int r = List->SourceRow(row);
  return r >= 0 && r < static_cast<int>(shown_.size()) ? shown_[static_cast<std::size_t>(r)] : -1;
}

void TimelineWindow::ChooseRow(int row) {
  const QModelIndex at = List->Proxy()->index(row, 0);
  if (!at.isValid()) return;
  List->selectionModel()->setCurrentIndex(
      at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  RowChosen(EntryAt(row));
}

void TimelineWindow::RowChosen(int i) {
  if (i < 0 || i >= static_cast<int>(entries_.size())) return;
  const TimelineEntry& e = entries_[static_cast<std::size_t>(i)];
  double jd = 0;
  if (!e.exact.empty()) {
    jd = e.exact.front();
  } else if (!e.closest.empty()) {
    jd = e.closest.front().jd;
  } else {
    // A pass that is never exact: its middle, to the minute.
    const double mid = 0.5 * (TimelineFirstMoment(e, opt_.fromJD) + TimelineLastMoment(e, opt_.toJD));
    jd = LocalMinuteJD(LocalMinuteOf(mid, opt_.zone), opt_.zone);
  }
  ShowMoment(jd);
}

bool TimelineWindow::ShowMoment(double jd) {
  if (Stale()) {
    if (Compute())
      Status->setText(tr("主視窗的本命盤已更換, 時間表已為它重新計算; 請再點選一列或圖上的記號。"));
    return false;
  }
  const LocalMinute m = LocalMinuteOf(jd, opt_.zone);
  TransitRequest req = TransitDialogRequest(
      std::to_string(m.year), std::to_string(m.month), std::to_string(m.day), std::to_string(m.hour),
      std::to_string(m.minute), PlainForm(opt_.zone), false, false);
  std::vector<ContactRow> rows;
  main_.ShowMainWindow();
  const TransitRequest typed = req;
  const PredictStatus st = ComputeTransitChart(main_.State(), req, main_.View(), rows);
  if (!st.ok()) {
    ShowErrorMessage(this, Q(st.message));
    return false;
  }
  main_.RefreshLists();
  main_.Document().SetMainView(ChartDocument::TransitTechnique(typed), {}, typed);
  rowsSource_ = main_.Document().MainView();
  rowsState_ = main_.State();
  // An open contact table follows the chart.
  if (Form5::Current() != nullptr) ShowTransitTableWindow(main_, rows, rowsSource_);
  rows_ = std::move(rows);
  TableButton->setEnabled(true);
  Status->setText(
      tr("主視窗: %1 的流年盤 (時區 %2)").arg(Q(LocalMinuteText(m))).arg(Q(PrintForm(opt_.zone))));
  return true;
}

}  // namespace xh
