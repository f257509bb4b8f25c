// Form5, the contact table (" 交 角"): the rows of the contact table at
// their twip columns on a light yellow surface, printable with 列印, closed
// with 結束. One window at a time; each new table clears it first.
#pragma once

#include <QWidget>
#include <vector>

#include "predict/contacts.h"

class QPushButton;
class QScrollArea;

namespace xh {

class CanvasImage;
class CanvasWidget;

class Form5 : public QWidget {
  Q_OBJECT
 public:
  Form5();

  // Clears the surface and draws the table of rows.
  void ShowTable(const std::vector<ContactRow>& rows);
  // The printed lines of the surface (for tests).
  std::vector<std::string> PrintedLines() const;
  const CanvasImage& Image() const;

  // The open table window, created when first needed and shown.
  static Form5* Open();
  // The open window, or nullptr.
  static Form5* Current();

  QPushButton* perform5;
  QPushButton* cancel;

 private:
  CanvasWidget* surface_;
  QScrollArea* scroll_;
};

// Shows the table window with rows (the computations' last step).
Form5* ShowTransitTableWindow(const std::vector<ContactRow>& rows);

}  // namespace xh
