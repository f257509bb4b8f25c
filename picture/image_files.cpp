/*
 * Turns a CanvasImage into the bytes of one picture file and writes them to disk. WriteImageFile
 * derives the pixel size from user units, paints through the branch for the requested kind into
 * memory, and reaches WriteFileSafely only when that branch succeeded, so a rendering failure
 * never touches the target path.
 */
#include "picture/image_files.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

#include "core/data_files.h"
#include "picture/canvas_image.h"
#include "picture/png_file.h"

namespace xh {

const char* ImageFileKindName(ImageFileKind kind) {
  switch (kind) {
    case ImageFileKind::Png: return "PNG";
    case ImageFileKind::Svg: return "SVG";
    case ImageFileKind::Pdf: return "PDF";
  }
  // Reached only by a value outside the enumerators.
  return "";
}

// The reasons are in the window's language (xingheng-cli installs no
// catalogue: its reasons stay as written).
std::optional<std::string> WriteImageFile(const CanvasImage& image, double unitsX, double unitsY,
                                          double scale, ImageFileKind kind, const std::string& path) {
  const double dpi = 96.0 * scale;
  // Units become twips, then pixels at 1440 twips to the inch: 100 units of 15 twips give 100
  // pixels at scale 1 and 200 at scale 2.
  const double widthPx = unitsX * image.Scale().twipsPerUnitX * dpi / 1440.0;
  const double heightPx = unitsY * image.Scale().twipsPerUnitY * dpi / 1440.0;
  // Rounded up so that a fraction of a pixel at the right or bottom edge is not cut off.
  const QSize size(static_cast<int>(std::ceil(widthPx)), static_cast<int>(std::ceil(heightPx)));
  QByteArray bytes;
  if (kind == ImageFileKind::Png) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    // PNG stores its resolution per metre: 96 dpi becomes 3780 dots.
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    QPainter p(&img);
    image.Paint(p, dpi, dpi);
    // The painter has to let go of the image before it is encoded.
    p.end();
    const std::optional<std::string> png = PngBytes(img);
    if (!png) return QCoreApplication::translate("xh::ImageFiles", "無法編碼圖檔").toStdString();
    bytes = QByteArray(png->data(), static_cast<qsizetype>(png->size()));
  } else if (kind == ImageFileKind::Svg) {
    bytes = ImageSvg(image, size, dpi, QString::fromUtf8("星衡占星程式"));
    if (bytes.isEmpty())
      return QCoreApplication::translate("xh::ImageFiles", "無法產生圖檔").toStdString();
  } else {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    constexpr double kPdfDpi = 1200;
    pdf.setResolution(static_cast<int>(kPdfDpi));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    // The scale cancels out here: 960 pixels at 96 dpi and 1920 at 192 dpi both make 720 points.
    // ExactMatch keeps Qt from snapping to a similar standard paper size.
    pdf.setPageSize(QPageSize(QSizeF(widthPx / dpi * 72.0, heightPx / dpi * 72.0), QPageSize::Point,
                              QString(), QPageSize::ExactMatch));
    pdf.setCreator(QString::fromUtf8("星衡占星程式"));
    QPainter p;
    if (!p.begin(&pdf))
      return QCoreApplication::translate("xh::ImageFiles", "無法產生 PDF").toStdString();
    // This must equal the writer's resolution, or the drawing would not fill the page.
    image.Paint(p, kPdfDpi, kPdfDpi);
    if (!p.end()) return QCoreApplication::translate("xh::ImageFiles", "無法產生 PDF").toStdString();
  }
  const FileResult r = WriteFileSafely(
      path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (!r.ok()) return r.reason;
  return std::nullopt;
}

}  // namespace xh
