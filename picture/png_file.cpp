#include "picture/png_file.h"

#include <png.h>
#include <zlib.h>

#include <QBuffer>
#include <QImage>
#include <csetjmp>
#include <vector>

namespace xh {
namespace {

bool Opaque(const QImage& image) {
  if (!image.hasAlphaChannel()) return true;
  for (int y = 0; y < image.height(); ++y) {
    const auto* p = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(p[x]) != 255) return false;
  }
  return true;
}

void Append(png_structp png, png_bytep data, png_size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}

void NoFlush(png_structp) {}

// Writes the rows of an opaque 32-bit image (0xffRRGGBB) through png as RGB.
// Nothing here owns memory: libpng leaves by longjmp on an error, and every
// object that needs its destructor lives in the caller. row holds 3 * width
// bytes.
bool WriteRgb(png_structp png, png_infop info, const QImage& image, png_bytep row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
               static_cast<png_uint_32>(image.height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
    png_set_pHYs(png, info, static_cast<png_uint_32>(image.dotsPerMeterX()),
                 static_cast<png_uint_32>(image.dotsPerMeterY()), PNG_RESOLUTION_METER);
  // A chart is lines and letters on a plain ground: long runs of one
  // colour, which run-length compression of the unfiltered rows takes fast
  // and well.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_strategy(png, Z_RLE);
  png_write_info(png, info);
  for (int y = 0; y < image.height(); ++y) {
    const auto* p = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      row[3 * x] = static_cast<png_byte>(qRed(p[x]));
      row[3 * x + 1] = static_cast<png_byte>(qGreen(p[x]));
      row[3 * x + 2] = static_cast<png_byte>(qBlue(p[x]));
    }
    png_write_row(png, row);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

std::optional<std::string> PngBytes(const QImage& image) {
  if (image.isNull()) return std::nullopt;
  if (!Opaque(image)) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return std::nullopt;
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  }
  // Opaque: as 32-bit pixels 0xffRRGGBB (premultiplied or not, the same).
  const QImage rgb = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32 ||
                             image.format() == QImage::Format_ARGB32_Premultiplied
                         ? image
                         : image.convertToFormat(QImage::Format_RGB32);
  std::string out;
  std::vector<png_byte> row(3 * static_cast<std::size_t>(rgb.width()));
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  bool ok = info != nullptr;
  if (ok) {
    png_set_write_fn(png, &out, Append, NoFlush);
    ok = WriteRgb(png, info, rgb, row.data());
  }
  png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace xh
