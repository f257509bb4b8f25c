// The wheel answers the mouse: hovering a body, an added point or a cusp
// of the main window's wheel shows a tooltip with its sign, degree and
// minute, house, speed and aspects; a click on a body or point chooses it:
// its chords are drawn over the wheel in the look's highlight colour and
// its rows in the lists are marked; Esc (or a click where nothing is)
// clears the choice. A new drawing clears it too. With the focus on the
// wheel (Tab) the arrow keys step through its bodies, points, cusps and
// aspects, showing each one's text, and Enter chooses the body stepped to
// (ui/wheel_accessible.h tells a screen reader the same items).
//
// An open aspect grid window (相位表) marks the chosen body's row and
// column over its picture. The choice is also told by BodyChosen /
// ChoiceCleared, for other views of the chart.
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/arrays.h"
#include "wheel/wheel_map.h"

namespace xh {

class AspectGridWindow;
class Form1;
struct CharacterBox;

class WheelAnswers : public QObject {
  Q_OBJECT
 public:
  // Watches main's drawing surface; a child of main.
  explicit WheelAnswers(Form1& main);
  static WheelAnswers* Of(Form1& main);

  // The target under a point of the surface (widget pixels); nullptr where
  // nothing is.
  const WheelTarget* TargetAt(QPointF widgetPos) const;
  // The tooltip's text for a target.
  QString Describe(const WheelTarget& t) const;
  // Chooses a target (a body or point; a cusp shows only its line), or
  // clears the choice.
  void Choose(const WheelTarget* t);
  void Clear();
  const std::optional<WheelTarget>& Chosen() const { return chosen_; }

  // A figure of the chart's bodies (a configuration chosen in 星盤分析)
  // drawn over the wheel: its bodies ringed, its aspects as lines, on the
  // ring of the given number. Clear() and a new drawing remove it.
  struct Figure {
    int ring = 0;
    std::vector<int> bodies;
    std::vector<std::pair<int, int>> lines;
  };
  void ShowFigure(Figure f);
  const std::optional<Figure>& ShownFigure() const { return figure_; }

 signals:
  // ring 0: the chart's body, 1: the natal body of a bi-wheel's inner
  // ring; kind and index as in WheelTarget.
  void BodyChosen(int ring, int kind, int index);
  void ChoiceCleared();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MarkRows();
  bool StepByKey(int key);
  // Degrees per day of body (1..12) of ring, NaN when not known.
  double Speed(int ring, int body) const;

  Form1& main_;
  QWidget* surface_ = nullptr;  // main's drawing surface, kept: events reach
                                // it while main is being taken down
  QPointer<QWidget> overlay_;
  std::optional<WheelTarget> chosen_;
  std::optional<Figure> figure_;
  // The speeds of the rings as last computed, and for which moment.
  mutable double speedJD_[2] = {NAN, NAN};
  mutable PosArray speeds_[2]{};
};

// The cells of the aspect grid that a chosen target marks: a body's row
// and column of one chart's triangle; in a bi-wheel's square the row of an
// outer body, the column of a natal one. Grid user units.
std::vector<CharacterBox> MarkedGridCells(const AspectGridWindow& grid, const WheelTarget& t,
                                          bool biWheel);

}  // namespace xh
