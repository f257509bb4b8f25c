#include "ui/contact_table_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "chart/listing_text.h"
#include "chart/tables.h"
#include "core/utf8.h"
#include "ui/chart_document.h"
#include "ui/main_window.h"
#include "ui/aspect_grid_window.h"
#include "ui/look.h"
#include "ui/window_places.h"
#include "ui/print_form.h"

namespace xh {

namespace {

// The window's first size, twips.
constexpr double kWidthTwips = 5676, kHeightTwips = 7284;

QPointer<Form5>& Instance() {
  static QPointer<Form5> form;
  return form;
}

QString Trimmed(const std::string& s) { return QString::fromStdString(s).trimmed(); }

// The text of the cell at column x of a row ("" when it has none).
std::string CellAt(const ContactRow& row, int x) {
  for (const TableCell& c : row.cells)
    if (c.x == x) return c.text;
  return {};
}

// Degrees of a d.mm text, for sorting.
QVariant DmKey(const std::string& dm) {
  bool ok = false;
  const double v = QString::fromStdString(dm).trimmed().toDouble(&ok);
  return ok ? QVariant(v) : QVariant();
}

}  // namespace

QStringList ContactTableHeadings() {
  return {Form5::tr("行運星"),   Form5::tr("行運位置"), Form5::tr("交角"), Form5::tr("本命點"),
          Form5::tr("本命位置"), Form5::tr("誤差"),     Form5::tr("吉凶"), Form5::tr("解釋")};
}

std::vector<TableRow> ContactTableRows(const std::vector<ContactRow>& rows) {
  std::vector<TableRow> out;
  out.reserve(rows.size());
  for (const ContactRow& r : rows) {
    const std::size_t p = static_cast<std::size_t>(std::clamp(r.p, 0, 12));
    const std::size_t q = static_cast<std::size_t>(std::clamp(r.q, 0, 12));
    // The outer body's text: its name (two characters) and its position,
    // or for 緯照 the name and the declination as cells of their own.
    const std::string body = CellAt(r, kContactColBody);
    std::string position;
    QVariant positionKey;
    if (r.kind == ContactKind::Parallel) {
      position = CellAt(r, kContactColBodyDecl);
      positionKey = DmKey(position);
    } else {
      // The name as the lists give it (two characters, or a translation).
      const std::string& name = ListBodyName(r.p);
      position = !name.empty() && body.starts_with(name) ? body.substr(name.size())
                                                         : Utf8Mid(body, 3, Utf8Length(body));
      positionKey = QVariant();
    }
    // Aspect rows sort by their kind (會 … 四合), then 映, then 緯照.
    const int kindKey = r.kind == ContactKind::Aspect ? r.k : r.kind == ContactKind::Antiscion ? 10 : 11;
    const std::string natalPos = CellAt(r, kContactColPointPos);
    TableRow row{
        {QString::fromStdString(ListPointName(r.p)), static_cast<int>(p)},
        {Trimmed(position), positionKey},
        {Trimmed(CellAt(r, kContactColAspect)), kindKey},
        {Trimmed(CellAt(r, kContactColPoint)), static_cast<int>(q)},
        {Trimmed(natalPos), DmKey(natalPos)},
        {Trimmed(CellAt(r, kContactColOrb)) + Trimmed(CellAt(r, kContactColMinute)), r.minutes},
        {Trimmed(r.tag), {}},
        {Trimmed(r.text), {}},
    };
    out.push_back(std::move(row));
  }
  return out;
}

Form5::Form5() : QWidget(OwningMainWindow(), Qt::Window) {
  setObjectName(QStringLiteral("Form5"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr(" 交 角"));
  setFont(MingFont(9));
  // Pale yellow in the light palette; 深色 and 高對比 keep their own.
  TintForPalette(this, QPalette::Window, QColor(255, 255, 192), QColor(), QColor());
  setAutoFillBackground(true);

  model_ = new TextTableModel(ContactTableHeadings(), this);
  table_ = new DataTable(model_, this);
  table_->setObjectName(QStringLiteral("Table"));
  table_->setAccessibleName(tr(" 交 角").simplified());
  table_->setFont(MingFont(10));
  table_->SetWrappedColumn(7);

  perform5 = new QPushButton(tr("列印"), this);
  perform5->setObjectName(QStringLiteral("perform5"));
  cancel = new QPushButton(tr("結束"), this);
  cancel->setObjectName(QStringLiteral("cancel"));
  gridButton = new QPushButton(tr("相位表"), this);
  gridButton->setObjectName(QStringLiteral("gridButton"));
  gridButton->setEnabled(false);
  // The buttons keep their places from the left, below the table.
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(0);
  buttons->addSpacing(TwipsToPixels(this, 1200));
  buttons->addWidget(perform5);
  buttons->addSpacing(TwipsToPixels(this, 3360 - 1200 - 1092));
  buttons->addWidget(cancel);
  buttons->addSpacing(TwipsToPixels(this, 240));
  buttons->addWidget(gridButton);
  buttons->addStretch(1);
  for (QPushButton* b : {perform5, cancel, gridButton})
    b->setFixedSize(TwipsToPixels(this, 1092), TwipsToPixels(this, 492, true));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, TwipsToPixels(this, 88, true));
  layout->setSpacing(TwipsToPixels(this, 120, true));
  layout->addWidget(table_, 1);
  layout->addLayout(buttons);
  resize(TwipsToPixels(this, kWidthTwips), TwipsToPixels(this, kHeightTwips, true));
  connect(perform5, &QPushButton::clicked, this, [this] {
    PrintPages(this, windowTitle(), [this](QPainter& painter, QPagedPaintDevice& device) {
      // The page's heading names the chart(s) and the technique.
      std::string heading;
      for (const std::string& l : PrintedHeading()) heading += (heading.empty() ? "" : "    ") + l;
      return PaintTable(painter, device, heading, *table_);
    });
  });
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);
  connect(gridButton, &QPushButton::clicked, this, [this] { ShowAspectGrid(); });
}

bool Form5::ShowAspectGrid() {
  const ChartBinding* b = ChartBinding::Of(this);
  if (main_ == nullptr || !pair_ || b == nullptr || b->Stale()) return false;
  return AspectGridWindow::ShowPair(*main_, *pair_, b->Source(), motion_) != nullptr;
}

void Form5::SetCharts(Form1& main, const ChartState& pair, const ResultSource& source,
                      OuterMotion motion) {
  main_ = &main;
  pair_ = pair;
  motion_ = motion;
  gridButton->setEnabled(true);
  AspectGridWindow::FollowPair(main, pair, source, motion);
}

void Form5::ShowTable(const std::vector<ContactRow>& rows) {
  rows_ = rows;
  model_->SetRows(ContactTableRows(rows));
  table_->FitColumns();
  // The window opens wide enough for every column with room for the
  // interpretations, and as tall as the table, within the screen.
  int columns = table_->verticalHeader()->width() + 2 * table_->frameWidth() +
                table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  for (int c = 0; c < 7; ++c) columns += table_->columnWidth(c);
  columns += table_->fontMetrics().horizontalAdvance(QString(12, QChar(0x4E00)));
  int rowsHeight = table_->horizontalHeader()->height() + 2 * table_->frameWidth();
  for (int r = 0; r < model_->rowCount(); ++r) rowsHeight += table_->rowHeight(r);
  const QRect screen = this->screen() != nullptr ? this->screen()->availableGeometry()
                                                 : QRect(0, 0, 1920, 1080);
  const int buttons = height() - table_->height();
  const int w = std::min(screen.width() - 40, std::max(width(), columns));
  const int h = std::min(screen.height() - 80, std::max(height(), rowsHeight + buttons));
  if (w != width() || h != height()) resize(w, h);
}

std::vector<std::string> Form5::PrintedHeading() const {
  const ChartBinding* b = ChartBinding::Of(this);
  if (b == nullptr) return {windowTitle().trimmed().toStdString()};
  return b->PrintedLines();
}

Form5* Form5::Open() {
  QPointer<Form5>& f = Instance();
  if (f.isNull()) f = new Form5();
  f->show();
  f->raise();
  return f;
}

Form5* Form5::Current() { return Instance().data(); }

Form5* ShowTransitTableWindow(const std::vector<ContactRow>& rows) {
  Form5* f = Form5::Open();
  f->ShowTable(rows);
  f->pair_.reset();
  f->gridButton->setEnabled(false);
  return f;
}

ResultSource ContactSource(ResultSource source) {
  source.orbs = OrbUse::Contacts;
  return source;
}

OuterMotion MotionOfRequest(const std::optional<TransitRequest>& moving) {
  if (!moving) return OuterMotion::Ephemeris;
  const bool converse = moving->reverse == 1;
  switch (moving->technique) {
    case kTechniqueSolarArc: return converse ? OuterMotion::ArcShrinking : OuterMotion::ArcGrowing;
    case kTechniqueProgression:
    case kTechniqueTertiary: return converse ? OuterMotion::Reversed : OuterMotion::Ephemeris;
    default: return OuterMotion::Ephemeris;
  }
}

Form5* ShowTransitTableWindow(Form1& main, const std::vector<ContactRow>& rows) {
  return ShowTransitTableWindow(main, rows, main.Document().MainView(), main.State(),
                                MotionOfRequest(main.Document().Moving()));
}

Form5* ShowTransitTableWindow(Form1& main, const std::vector<ContactRow>& rows,
                              const ResultSource& source) {
  return ShowTransitTableWindow(main, rows, source, main.State());
}

Form5* ShowTransitTableWindow(Form1& main, const std::vector<ContactRow>& rows,
                              const ResultSource& source, const ChartState& pair, OuterMotion motion) {
  Form5* f = Form5::Open();
  f->ShowTable(rows);
  f->SetCharts(main, pair, source, motion);
  ChartBinding::Bind(f, main.Document(), Form5::tr("交角"), ContactSource(source), {},
                     {f->perform5, f->cancel});
  return f;
}

}  // namespace xh
