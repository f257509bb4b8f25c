// Printing a window's image (the drawing and the lists as they stand) on
// the default printer without a dialog. Where no printer is set up, the
// user is told so and may save the same image as a PDF file instead.
#pragma once

#include <QRect>
#include <QString>

class QPainter;
class QPaintDevice;
class QWidget;

namespace xh {

// The part of w that holds its image: from the top left to the far edges
// of its children (and at least the widget's own drawing area when it has
// no children).
QRect ImageArea(const QWidget* w);

// Paints the image of w on an active painter of device, at its real size
// (the window's twips) or smaller to fit pageWidth x pageHeight device pixels.
void RenderImage(QPainter& painter, const QPaintDevice& device, QWidget* w, double pageWidth,
                 double pageHeight);

// Writes the image of w as a one-page PDF file; false when the file cannot
// be written.
bool SaveImagePdf(QWidget* w, const QString& path);

// PrintForm: prints the image of w; parent owns the messages.
void PrintForm(QWidget* parent, QWidget* w);

}  // namespace xh
