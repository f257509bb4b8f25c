// The step bar of the main window (步進, at the right of its menu bar, so
// that the page keeps its height): 往前 and 往後 move the chart by
// one unit (分, 時, 日, 月, 年), 現在 sets it to the present moment on the
// clock of its zone. The chart moved is the moving chart of a transit or
// progression bi-wheel when the main window shows one, the natal chart
// otherwise. A step is a change of the chart document: the wheel and the
// lists are drawn again at once, an open contact table follows a stepped
// bi-wheel, and every result window follows a stepped natal chart (it
// computes again or says whose chart it still shows); an open birth dialog
// shows the stepped birth data.
//
// Keys: Ctrl+Right and Ctrl+Left step forward and back, Ctrl+Up and
// Ctrl+Down choose the next larger and smaller unit, Ctrl+Home is 現在.
#pragma once

#include <QWidget>
#include <functional>

#include "chart/step.h"

class QAction;
class QComboBox;
class QLabel;

namespace xh {

class Form1;

class StepBar : public QWidget {
  Q_OBJECT
 public:
  explicit StepBar(Form1& main);

  StepUnit Unit() const;
  void SetUnit(StepUnit unit);
  // Moves the chart by count units of the bar's unit. A chart that cannot
  // be stepped (a birth time that is not whole numbers) or computed (a
  // year outside the ephemeris) is told in the "錯誤訊息!!" box and nothing
  // changes; false then.
  bool Step(int count);
  // 現在: the chart at the present moment, on its own zone's clock.
  bool Now();

  QComboBox* UnitBox;
  QAction* Back;
  QAction* Forward;
  QAction* NowEntry;
  QAction* LargerUnit;
  QAction* SmallerUnit;

 protected:
  // The bar is part of the main window: it takes a new language at once.
  void changeEvent(QEvent* event) override;

 private:
  void Retranslate();

  QLabel* Caption;
  // The moment moved, or set (now), on the chart that steps.
  bool Move(const std::function<LocalMoment(const LocalMoment&, float zone)>& to);

  Form1& main_;
};

}  // namespace xh
