// 相位表, the aspect grid window: for the natal chart (展示 > 相位表) the
// triangle of its bodies and switched-on added points, following the
// document's natal chart; for a bi-wheel (交角表's 相位表 button) the square
// of its outer bodies against the natal points, greyed when the natal chart
// changes. 列印 prints the picture, 匯出圖片 saves it as PNG, SVG or PDF, 結束
// closes the window. One window at a time; each grid replaces the last.
#pragma once

#include <QWidget>

#include "chart/aspect_grid.h"
#include "chart/chart_state.h"
#include "wheel/aspect_grid_picture.h"

class QPushButton;
class QScrollArea;

namespace xh {

class CanvasWidget;
class Form1;
struct ResultSource;

class AspectGridWindow : public QWidget {
  Q_OBJECT
 public:
  AspectGridWindow();

  // The triangle of the natal chart of main; nullptr with a message box
  // when planet.dat cannot be read.
  static AspectGridWindow* ShowNatal(Form1& main);
  // The square of a bi-wheel: pair holds the chart computed last (its
  // outer bodies at ChartJD, moving as motion says) and the natal points;
  // source names both.
  static AspectGridWindow* ShowPair(Form1& main, const ChartState& pair, const ResultSource& source,
                                    OuterMotion motion = OuterMotion::Ephemeris);
  static AspectGridWindow* Current();
  // An open window showing a bi-wheel's square draws the square of pair in
  // its place (the bi-wheel stepped), without coming forward; nothing
  // otherwise.
  static void FollowPair(Form1& main, const ChartState& pair, const ResultSource& source,
                         OuterMotion motion);

  const AspectGrid& Grid() const { return grid_; }
  const AspectGridPicture& Picture() const { return picture_; }
  CanvasWidget* Surface() const { return surface_; }
  // Writes the picture to path, PNG, SVG or PDF by its suffix; false with
  // the reason when it cannot be written (the old file is kept).
  bool SavePicture(const QString& path, QString* reason = nullptr) const;

  QPushButton* PrintButton;
  QPushButton* SaveButton;
  QPushButton* CloseButton;

 private:
  static AspectGridWindow* Open(bool bringForward = true);
  static AspectGridWindow* DrawPair(Form1& main, const ChartState& pair, const ResultSource& source,
                                    OuterMotion motion, bool bringForward);
  void Show(const AspectGrid& grid, const std::string& title, const std::string& subtitle);
  void AskAndSave();

  CanvasWidget* surface_;
  QScrollArea* scroll_;
  AspectGrid grid_;
  AspectGridPicture picture_;
};

}  // namespace xh
