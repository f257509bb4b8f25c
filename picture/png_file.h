// PNG files of the drawings (xingheng-cli --png): the bytes of the file, to
// be written by the caller.
#pragma once

#include <optional>
#include <string>

class QImage;

namespace xh {

// The PNG file of image, with its resolution. A drawing on the canvas is
// opaque (the background is painted first): it is written as 8-bit RGB
// without an alpha channel, the rows unfiltered and compressed by runs,
// which takes a fifth of the time of Qt's default writer for a smaller
// file; the pixels read back are the same. An image with any pixel not
// fully opaque goes through Qt's writer with its alpha. Nothing on failure.
std::optional<std::string> PngBytes(const QImage& image);

}  // namespace xh
