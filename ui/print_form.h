// Printing a window's pages on the default printer without a dialog. Where
// no printer is set up, the user is told so and may save the same pages as
// a PDF file instead. Pages are vector drawings: the canvas images through
// the painter canvas, list lines as text, every line in full, across as
// many pages as they need.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "core/chart_options.h"

class QPainter;
class QPagedPaintDevice;
class QWidget;

namespace xh {

class CanvasImage;
class CanvasWidget;

// What a window prints: paints every page on an active painter of device,
// calling device.newPage() between pages; false on failure.
using PagePainter = std::function<bool(QPainter& painter, QPagedPaintDevice& device)>;

// The printable area of a paged device in twips, at a scale (1 = real
// size; smaller to fit content of a larger size): texts and images placed
// in twips from its top left.
class PrintedPages {
 public:
  PrintedPages(QPainter& painter, QPagedPaintDevice& device, double scale = 1);
  // The printable area, twips of the content (divided by the scale).
  double Width() const { return width_; }
  double Height() const { return height_; }
  double Scale() const { return scale_; }
  // Starts the next page; false when the device refuses.
  bool NewPage();
  // Prints text in the canvas font at points with its top left at x, y.
  void Text(double x, double y, const std::string& text, double points);
  double TextWidth(const std::string& text, double points) const;
  double LineHeight(double points) const;
  // Paints image (its own user scale) with its top left at x, y, without
  // its background; only what lies between twips fromY and toY of the image
  // (all of it when toY <= fromY), with fromY at y.
  void Image(const CanvasImage& image, double x, double y, double fromY = 0, double toY = 0);
  QPainter& Painter() { return painter_; }

 private:
  QPainter& painter_;
  QPagedPaintDevice& device_;
  double scale_;
  double dpi_;
  double width_ = 0, height_ = 0;
  double top_ = 0;  // the content's top below the page's heading, twips
};

// The lines a chart's page adds on paper to say which ephemeris and house
// system drew it where its drawing does not: the program's own chart (the
// default options) gets "本程式星曆" and its house system's name; any other
// chart's drawing already carries its lines, and none are added.
std::vector<std::string> PrintedChartLines(const ChartOptions& o, EphemerisSource source);

// Prints lines in 9 points from the left edge, the last one ending at
// bottomTwips (twips of the content), as a chart's drawing places its own
// option lines at the lower left of its page.
void PrintLinesAbove(PrintedPages& pages, double bottomTwips, const std::vector<std::string>& lines);

// Pages of text columns under a heading line: row i holds line i of every
// column, each column starting where the widest line of the one before it
// ends; as many rows per page as fit.
bool PaintColumns(QPainter& painter, QPagedPaintDevice& device, const std::string& heading,
                  const std::vector<std::vector<std::string>>& columns);

// Pages of a canvas image drawn in twips (a result table): page breaks fall
// between its printed lines, so every line is printed whole once. The
// heading lines, when given, stand above it on the first page; the band
// repeatFromTwips..repeatToTwips of the image (a picture's axis) is printed
// again at the top of every later page.
bool PaintImageLines(QPainter& painter, QPagedPaintDevice& device, const CanvasImage& image,
                     const std::vector<std::string>& heading = {}, double repeatFromTwips = 0,
                     double repeatToTwips = 0);

// Writes the pages to a PDF file (A4 landscape), through a temporary file
// renamed over the target (an old file stays whole on failure); false when
// the file cannot be written, with the reason in *reason when given.
// Every page carries heading (the title when empty) at its top and its
// number (第 n 頁) at its foot, outside the room PrintedPages gives.
bool SavePagesPdf(const QString& path, const QString& title, const PagePainter& paint,
                  QString* reason = nullptr, const QString& heading = QString());

// Prints the pages (A4 landscape); parent owns the messages.
void PrintPages(QWidget* parent, const QString& title, const PagePainter& paint,
                const QString& heading = QString());

// Prints the image of a window's drawing surface (PaintImageLines), titled
// with the window's caption; a window bound to its chart (ChartBinding)
// has the chart and the technique printed above the drawing.
void PrintForm(QWidget* parent, const CanvasWidget* surface, const QString& heading = QString());

// The part of a printed page's heading that names the chart: name, place,
// birth moment and zone, "現在時間　Taipei　1961/9/30 7:09　時區 8".
QString ChartHeading(const ChartState& s);
// The heading of the pages of a window captioned title that shows the
// chart of s: the caption with the chart line, or only the place where the
// caption names the chart already.
QString PageHeading(const QString& title, const ChartState& s);

}  // namespace xh
