// A canvas image written as a PNG, SVG or PDF file, the same for the
// command line's --png/--svg/--pdf and the windows' 匯出圖片: the picture of
// unitsX × unitsY user units at 96 dpi times scale, rendered into memory
// and written through a temporary file renamed over the target, so a
// failed write leaves the old file as it was and no empty or cut-off file.
#pragma once

#include <optional>
#include <string>

namespace xh {

class CanvasImage;

enum class ImageFileKind { Png, Svg, Pdf };

// "PNG", "SVG" or "PDF".
const char* ImageFileKindName(ImageFileKind kind);

// Writes the file; nothing on success, else the reason in Traditional
// Chinese (with the system's words where it gave some).
std::optional<std::string> WriteImageFile(const CanvasImage& image, double unitsX, double unitsY,
                                          double scale, ImageFileKind kind, const std::string& path);

}  // namespace xh
