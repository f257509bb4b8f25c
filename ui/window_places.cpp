#include "ui/window_places.h"

#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <algorithm>

namespace xh {

namespace {

// Set on a window once it has been placed: shown again while it lives, it
// stays where the user left it.
constexpr const char* kPlacedProperty = "xhPlaced";
// Set while a window is being opened centred.
constexpr const char* kCentringProperty = "xhCentring";

QString Key(const QWidget* w) { return QStringLiteral("Windows/") + w->objectName(); }

QSettings Settings() { return QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng")); }

bool Resizable(const QWidget* w) { return w->minimumSize() != w->maximumSize(); }

}  // namespace

QWidget* OwningMainWindow() {
  QWidget* any = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->parentWidget() != nullptr || w->objectName() != QLatin1String("Form1")) continue;
    if (w->isVisible()) return w;
    if (any == nullptr) any = w;
  }
  return any;
}

WindowPlaces::WindowPlaces(QMainWindow& main) : QObject(&main), main_(main) {
  qApp->installEventFilter(this);
}

// The program's own windows: those made with the main window as parent, but
// not the message boxes and file dialogs (which place themselves) nor the
// floating panels.
bool WindowPlaces::Owned(const QWidget* w) const {
  return w->isWindow() && w->parentWidget() == &main_ && !w->objectName().isEmpty() &&
         qobject_cast<const QDialog*>(w) == nullptr && qobject_cast<const QDockWidget*>(w) == nullptr &&
         (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog);
}

bool WindowPlaces::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type == QEvent::Show || type == QEvent::Hide || type == QEvent::Resize) &&
      watched->isWidgetType()) {
    auto* w = static_cast<QWidget*>(watched);
    if (Owned(w)) {
      if (type == QEvent::Show) Place(w);
      else if (type == QEvent::Hide) Remember(w);
      else KeepInside(w);
    }
  }
  return QObject::eventFilter(watched, event);
}

QRect WindowPlaces::Fit(QSize size, QRect wanted) const {
  const QScreen* screen = main_.screen();
  QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  // Never over the main window's menu bar.
  if (main_.isVisible() && main_.menuBar() != nullptr) {
    const QMenuBar* bar = main_.menuBar();
    const int below = bar->mapToGlobal(QPoint(0, bar->height())).y();
    if (below > area.top() && below < area.bottom()) area.setTop(below);
  }
  size = size.boundedTo(area.size());
  QPoint at = wanted.isEmpty()
                  ? main_.frameGeometry().center() - QPoint(size.width() / 2, size.height() / 2)
                  : wanted.topLeft();
  at.setX(std::clamp(at.x(), area.left(), area.right() + 1 - size.width()));
  at.setY(std::clamp(at.y(), area.top(), area.bottom() + 1 - size.height()));
  return QRect(at, size);
}

void WindowPlaces::Place(QWidget* w) {
  if (w->property(kPlacedProperty).toBool()) return;
  w->setProperty(kPlacedProperty, true);
  const QSettings settings = Settings();
  const QRect saved = settings.value(Key(w)).toRect();
  // The frame's width and height beyond the window's own (known once the
  // window has been shown; none before).
  const QSize frame = w->frameGeometry().size() - w->size();
  QSize size = w->size();
  if (!saved.isEmpty() && Resizable(w)) size = saved.size().expandedTo(w->minimumSizeHint());
  size = size.expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
  const QRect r = Fit(size + frame, saved.isEmpty() ? QRect() : QRect(saved.topLeft(), size + frame));
  if (Resizable(w)) w->resize(r.size() - frame);
  w->move(r.topLeft());
  // Opened without a remembered place, a window that grows to its
  // contents while it is being opened is centred again.
  if (saved.isEmpty()) {
    w->setProperty(kCentringProperty, true);
    QTimer::singleShot(0, w, [w] { w->setProperty(kCentringProperty, false); });
  }
}

// A window that grows to its contents once shown (a table, a picture)
// is moved back onto the screen below the menu bar, and made smaller where
// it cannot fit.
void WindowPlaces::KeepInside(QWidget* w) {
  if (!w->isVisible() || !w->property(kPlacedProperty).toBool() || w->isMaximized() || w->isFullScreen())
    return;
  const QRect frame = w->frameGeometry();
  const QRect fit = Fit(frame.size(), w->property(kCentringProperty).toBool() ? QRect() : frame);
  if (fit == frame) return;
  const QSize border = frame.size() - w->size();
  if (fit.size() != frame.size()) w->resize(fit.size() - border);
  w->move(fit.topLeft());
}

void WindowPlaces::Remember(const QWidget* w) const {
  if (!w->property(kPlacedProperty).toBool() || w->isMinimized()) return;
  QSettings settings = Settings();
  settings.setValue(Key(w), QRect(w->pos(), w->size()));
}

}  // namespace xh
