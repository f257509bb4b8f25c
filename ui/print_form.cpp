#include "ui/print_form.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <algorithm>

#include "chart/birth_input.h"
#include "core/data_files.h"
#include "ui/chart_document.h"
#include "picture/canvas_image.h"
#include "ui/canvas_widget.h"
#include "ui/messages.h"
#include "picture/qt_canvas.h"

namespace xh {

namespace {

constexpr double kColumnPoints = 9;
constexpr double kColumnGapTwips = 240;
constexpr double kFramePoints = 9;

// The print job being painted (one at a time, in the window thread): the
// heading each page carries at its top and the pages begun so far, each
// numbered at its foot.
struct PageFrame {
  QString heading;
  int pages = 0;
};
PageFrame* g_frame = nullptr;

struct FrameScope {
  explicit FrameScope(const QString& heading) : frame{heading, 0} { g_frame = &frame; }
  ~FrameScope() { g_frame = nullptr; }
  FrameScope(const FrameScope&) = delete;
  FrameScope& operator=(const FrameScope&) = delete;
  PageFrame frame;
};

// The heading's and the page number's bands, twips of the paper.
double FrameBandTwips(double dpi) {
  return 1.5 * MeasureText("", kFramePoints, CanvasScale{1, 1, dpi, dpi}).height;
}

void DecoratePage(QPainter& painter, QPagedPaintDevice& device, const PageFrame& frame) {
  const double dpi = device.logicalDpiY();
  const QRect page = device.pageLayout().paintRectPixels(device.logicalDpiY());
  const QFont font = CanvasFont(kFramePoints, dpi);
  const QFontMetricsF fm(font);
  painter.save();
  painter.resetTransform();
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QPointF(0, fm.ascent()), frame.heading);
  const QString number = QCoreApplication::translate("xh::PrintForm", "第 %1 頁").arg(frame.pages);
  painter.drawText(
      QPointF((page.width() - fm.horizontalAdvance(number)) / 2, page.height() - fm.descent()), number);
  painter.restore();
}

}  // namespace

QString ChartHeading(const ChartState& s) {
  const BirthFields f = BirthFieldsOf(s);
  QString minute = QString::fromStdString(f.minute);
  if (minute.size() == 1) minute.prepend(QLatin1Char('0'));
  return QCoreApplication::translate("xh::PrintForm", "%1　%2　%3/%4/%5 %6:%7　時區 %8")
      .arg(QString::fromStdString(f.name), QString::fromStdString(f.place),
           QString::fromStdString(f.year), QString::fromStdString(f.month),
           QString::fromStdString(f.day), QString::fromStdString(f.hour), minute,
           QString::fromStdString(f.zone));
}

QString PageHeading(const QString& title, const ChartState& s) {
  // A caption that names the chart already (name, moment and zone) gets
  // only the place; any other gets the whole chart line.
  const BirthFields f = BirthFieldsOf(s);
  const QString date = QString::fromStdString(f.year + "/" + f.month + "/" + f.day);
  if (title.contains(QString::fromStdString(f.name)) && title.contains(date))
    return title + QString::fromUtf8("　") + QString::fromStdString(f.place);
  return title + QString::fromUtf8("　") + ChartHeading(s);
}

PrintedPages::PrintedPages(QPainter& painter, QPagedPaintDevice& device, double scale)
    : painter_(painter), device_(device), scale_(scale > 0 ? scale : 1) {
  dpi_ = device.logicalDpiY();
  const QRect page = device.pageLayout().paintRectPixels(device.logicalDpiY());
  width_ = page.width() * 1440.0 / dpi_ / scale_;
  height_ = page.height() * 1440.0 / dpi_ / scale_;
  // Within a print job the heading's band at the top and the page number's
  // at the foot are not the content's; the first page is framed at once.
  if (g_frame != nullptr) {
    const double band = FrameBandTwips(dpi_) / scale_;
    top_ = band;
    height_ = std::max(0.0, height_ - 2 * band);
    if (g_frame->pages == 0) {
      g_frame->pages = 1;
      DecoratePage(painter_, device_, *g_frame);
    }
  }
}

bool PrintedPages::NewPage() {
  if (!device_.newPage()) return false;
  if (g_frame != nullptr) {
    ++g_frame->pages;
    DecoratePage(painter_, device_, *g_frame);
  }
  return true;
}

void PrintedPages::Text(double x, double y, const std::string& text, double points) {
  const double k = dpi_ / 1440.0 * scale_;
  const QFont font = CanvasFont(points * scale_, dpi_);
  const QFontMetricsF fm(font);
  painter_.setFont(font);
  painter_.setPen(Qt::black);
  painter_.drawText(QPointF(x * k, (y + top_) * k + fm.ascent()), QString::fromStdString(text));
}

double PrintedPages::TextWidth(const std::string& text, double points) const {
  return MeasureText(text, points, CanvasScale{1, 1, dpi_, dpi_}).width;
}

double PrintedPages::LineHeight(double points) const {
  return MeasureText("", points, CanvasScale{1, 1, dpi_, dpi_}).height;
}

void PrintedPages::Image(const CanvasImage& image, double x, double y, double fromY, double toY) {
  const double k = dpi_ / 1440.0 * scale_;
  painter_.save();
  painter_.translate(x * k, (y + top_ - fromY) * k);
  painter_.scale(scale_, scale_);
  if (toY > fromY) {
    const double perUnit = image.Scale().twipsPerUnitY;
    image.PaintBand(painter_, dpi_, dpi_, fromY / perUnit, toY / perUnit);
  } else {
    // A drawing on a coloured page (a dark palette) takes its page with it,
    // as far as it reaches: its colours are chosen for that ground.
    if (image.Background() != QColor(Qt::white)) {
      const CanvasImage::Extent e = image.DrawnExtent();
      painter_.fillRect(QRectF(0, 0, e.right * dpi_ / 1440.0, e.bottom * dpi_ / 1440.0),
                        image.Background());
    }
    image.Paint(painter_, dpi_, dpi_, false);
  }
  painter_.restore();
}

std::vector<std::string> PrintedChartLines(const ChartOptions& o, EphemerisSource source) {
  if (!o.IsDefault() || source != EphemerisSource::Own) return {};
  return {"本程式星曆", NameOf(HouseSystem::Own).zh};
}

void PrintLinesAbove(PrintedPages& pages, double bottomTwips, const std::vector<std::string>& lines) {
  constexpr double kOptionPoints = 9;
  const double line = pages.LineHeight(kOptionPoints);
  double y = bottomTwips - line * static_cast<double>(lines.size());
  for (const std::string& text : lines) {
    pages.Text(0, y, text, kOptionPoints);
    y += line;
  }
}

bool PaintColumns(QPainter& painter, QPagedPaintDevice& device, const std::string& heading,
                  const std::vector<std::vector<std::string>>& columns) {
  PrintedPages pages(painter, device);
  std::vector<double> left{0};
  std::size_t rows = 0;
  for (const auto& column : columns) {
    double widest = 0;
    for (const std::string& line : column)
      widest = std::max(widest, pages.TextWidth(line, kColumnPoints));
    left.push_back(left.back() + widest + kColumnGapTwips);
    rows = std::max(rows, column.size());
  }
  const double line = pages.LineHeight(kColumnPoints);
  double y = 0;
  if (!heading.empty()) {
    pages.Text(0, y, heading, kColumnPoints);
    y += 2 * line;
  }
  for (std::size_t r = 0; r < rows; ++r) {
    if (y + line > pages.Height() && y > 0) {
      if (!pages.NewPage()) return false;
      y = 0;
    }
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (r < columns[c].size()) pages.Text(left[c], y, columns[c][r], kColumnPoints);
    }
    y += line;
  }
  return true;
}

bool PaintImageLines(QPainter& painter, QPagedPaintDevice& device, const CanvasImage& image,
                     const std::vector<std::string>& heading, double repeatFromTwips,
                     double repeatToTwips) {
  // At its real size, or narrower to fit the paper's width.
  const CanvasImage::Extent extent = image.DrawnExtent();
  const double paperWidth = PrintedPages(painter, device).Width();
  const double scale = extent.right > paperWidth ? paperWidth / extent.right : 1.0;
  PrintedPages pages(painter, device, scale);
  // The heading (whose chart, by which technique) above the first page's
  // part of the image.
  constexpr double kHeadingPoints = 9;
  double top = 0;
  for (const std::string& h : heading) {
    pages.Text(0, top, h, kHeadingPoints);
    top += pages.LineHeight(kHeadingPoints);
  }
  if (!heading.empty()) top += pages.LineHeight(kHeadingPoints) / 2;
  // The band printed again at the top of every later page (a picture's
  // axis), when it is shorter than half a page.
  double repeat = repeatToTwips > repeatFromTwips ? repeatToTwips - repeatFromTwips : 0;
  if (repeat >= pages.Height() / 2) repeat = 0;
  const std::vector<CanvasImage::LineBox> lines = image.LineBoxes();
  double from = 0;
  for (const CanvasImage::LineBox& l : lines) {
    if (top + l.bottom - from > pages.Height() && l.top > from) {
      pages.Image(image, 0, top, from, l.top);
      if (!pages.NewPage()) return false;
      from = l.top;
      top = 0;
      if (repeat > 0) {
        pages.Image(image, 0, 0, repeatFromTwips, repeatToTwips);
        top = repeat;
      }
    }
  }
  pages.Image(image, 0, top, from, std::max(extent.bottom + 1, from + 1));
  return true;
}

bool SavePagesPdf(const QString& path, const QString& title, const PagePainter& paint, QString* reason,
                  const QString& heading) {
  const FrameScope frame(heading.isEmpty() ? title : heading);
  // Painted into memory, then written through a temporary file renamed
  // over the target: a failed write leaves no empty file and keeps the old.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    if (!pdf.setPageSize(QPageSize(QPageSize::A4)) || !pdf.setPageOrientation(QPageLayout::Landscape)) {
      return false;
    }
    pdf.setResolution(1200);
    pdf.setCreator(QString::fromUtf8("星衡占星程式"));
    pdf.setTitle(title);
    QPainter painter;
    if (!painter.begin(&pdf)) return false;
    const bool ok = paint(painter, pdf);
    if (!painter.end() || !ok) return false;
  }
  const FileResult r = WriteFileSafely(
      path.toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (!r.ok() && reason != nullptr) *reason = QString::fromStdString(r.reason);
  return r.ok();
}

void PrintPages(QWidget* parent, const QString& title, const PagePainter& paint,
                const QString& heading) {
  const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
  if (!printerInfo.isNull()) {
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(title);
    QPainter painter;
    if (painter.begin(&printer)) {
      const FrameScope frame(heading.isEmpty() ? title : heading);
      const bool ok = paint(painter, printer);
      if (painter.end() && ok) return;
    }
    ShowErrorMessage(parent, QCoreApplication::translate("xh::PrintForm", "無法在印表機「%1」列印。")
                                 .arg(printerInfo.printerName()));
    return;
  }
  if (!AskQuestion(parent, QCoreApplication::translate("xh::Messages", kErrorCaption),
                   QCoreApplication::translate("xh::PrintForm",
                                               "這部電腦沒有設定印表機, 無法列印。\n"
                                               "要把同樣的內容存成 PDF 檔嗎?"))) {
    return;
  }
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString path = QFileDialog::getSaveFileName(
      parent, QCoreApplication::translate("xh::PrintForm", "存成 PDF 檔"),
      dir + QLatin1Char('/') + QCoreApplication::translate("xh::PrintForm", "命盤.pdf"),
      QCoreApplication::translate("xh::PrintForm", "PDF 檔 (*.pdf)"), nullptr,
      QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return;
  QString reason;
  if (!SavePagesPdf(path, title, paint, &reason, heading)) {
    ShowErrorMessage(
        parent,
        QCoreApplication::translate("xh::PrintForm", "無法寫入檔案「%1」。%2").arg(path, reason));
  }
}

void PrintForm(QWidget* parent, const CanvasWidget* surface, const QString& heading) {
  // A window bound to its chart names it, and its technique, above the
  // drawing (whose title names the zodiac and the orb profile).
  const ChartBinding* binding = ChartBinding::Of(parent->window());
  const std::vector<std::string> lines = binding != nullptr ? binding->PrintedLines(false)
                                                            : std::vector<std::string>{};
  PrintPages(
      parent, parent->window()->windowTitle(),
      [surface, lines](QPainter& painter, QPagedPaintDevice& device) {
        return PaintImageLines(painter, device, surface->Image(), lines);
      },
      heading);
}

}  // namespace xh
