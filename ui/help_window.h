// Form8, the help window: how to type the birth data, and the
// acknowledgement.
#pragma once

#include <QWidget>

class QPushButton;

namespace xh {

class CanvasWidget;
class CanvasImage;

class Form8 : public QWidget {
  Q_OBJECT
 public:
  explicit Form8(QWidget* parent = nullptr);

  // Prints the help lines from the top left (done once, when created).
  void PrintHelp();
  // Clears the window and prints the acknowledgement at 13 points.
  void PrintAcknowledgement();

  CanvasImage& Image();

  QPushButton* Command1;

 private:
  void FitText();
  CanvasWidget* canvas_;
};

}  // namespace xh
