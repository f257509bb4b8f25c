// 匯出圖片: a window's picture written as a PNG (at a chosen scale), SVG or
// PDF file, as the command line writes them (picture/image_files.h). The kind
// follows the file name's ending.
#pragma once

#include <QString>

class QWidget;

namespace xh {

class CanvasImage;

// Writes image (unitsX × unitsY user units) to path; a name that ends in
// none of .png, .svg, .pdf or a failed write is told in a message box
// owned by parent, and false is returned (an old file stays as it was).
bool ExportPicture(QWidget* parent, const CanvasImage& image, double unitsX, double unitsY,
                   const QString& path, double scale);

// Asks for the file (suggestedName in the pictures folder) and, for a PNG,
// the scale, then writes it; false when nothing was written.
bool ChooseAndExportPicture(QWidget* parent, const CanvasImage& image, double unitsX, double unitsY,
                            const QString& suggestedName);

}  // namespace xh
