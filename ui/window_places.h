// The program's windows belong to the main window: each dialog and result
// window is made with the main window as its parent, so it stays above it
// (a click in the main window never hides it) and goes with it. When such a
// window is shown, WindowPlaces puts it where it was last time (its size
// too, when it can be resized) or, the first time, centred on the main
// window; always on the main window's screen and below its menu bar (also
// when it grows to its contents once shown). Its
// place and size are remembered when it is hidden or closed, between runs
// too (the settings' group Windows, by the window's object name).
#pragma once

#include <QObject>
#include <QRect>

class QMainWindow;
class QWidget;

namespace xh {

// The main window that owns the other windows: the one named Form1, the
// visible one first; null when there is none (a window made on its own).
QWidget* OwningMainWindow();

class WindowPlaces : public QObject {
  Q_OBJECT
 public:
  // Watches the windows of main from now on.
  explicit WindowPlaces(QMainWindow& main);

  // The rectangle a window of size size (frame included) is given on the
  // main window's screen: at wanted's top left when given (empty: centred
  // on the main window), moved to lie within the screen's working area and
  // below the menu bar, and made smaller where it cannot fit.
  QRect Fit(QSize size, QRect wanted = {}) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Owned(const QWidget* w) const;
  void Place(QWidget* w);
  void KeepInside(QWidget* w);
  void Remember(const QWidget* w) const;

  QMainWindow& main_;
};

}  // namespace xh
