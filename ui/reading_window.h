// 星盤分析, the readings of the natal chart beside its positions: one tab per
// reading (必然尊貴, 宮主星, ...), each a table filled from the same lines and
// values the command-line program prints (xingheng-cli dignities, rulers).
// 現代主星 takes 天王星, 海王星 and 冥王星 as rulers of 水瓶, 雙魚 and 天蠍
// (remembered). Choosing a configuration on the 相位格局 tab draws it over
// the main window's wheel while that shows the natal chart. 中點 lists the
// midpoints on the 90° dial, 中點樹 the tree of a chosen point (or of every
// point) within a chosen orb (both remembered), 恆星 the fixed stars with
// the bodies and angles within a chosen orb of each (remembered). 列印 prints the tab in sight, 結束 closes the window. The
// window follows the document's natal chart. A reading is added as one entry
// of the tab list in reading_window.cpp (ReadingTabs).
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

#include "reading/dignities.h"
#include "reading/midpoints.h"
#include "reading/reading_chart.h"
#include "reading/stars.h"
#include "ui/data_table.h"

class QCheckBox;
class QPagedPaintDevice;
class QPainter;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace xh {

class CanvasWidget;
class Form1;
class Canvas;

// What every tab is made of: the chart and the user's choices.
struct ReadingInput {
  reading::ReadingChart chart;
  reading::Rulers rulers = reading::Rulers::Traditional;
  // 中點樹: the point whose tree is shown (1..12, 0: every point) and the
  // orb on the dial, degrees.
  int midpointPoint = 0;
  double midpointOrbDeg = reading::kMidpointOrbDeg;
  // 恆星: the stars at the chart's moment (empty with starsMessage saying
  // why when they could not be computed) and the orb, degrees.
  std::vector<FixedStarPosition> stars;
  std::string starsMessage;
  double starOrbDeg = reading::kStarOrbDeg;
  OrbTable orbs = DefaultOrbProfile().chart;  // the chart's orbs within one chart
  // False for a chart without its birth time (時辰不詳): the tabs that need
  // it (必然尊貴, 宮主星, 元素與模式) are empty and disabled, and a note says
  // what the others hold of the angles and houses of noon or sunrise.
  bool timeKnown = true;
};

// The choices a tab shows beside its table (ReadingTab::choices).
inline constexpr unsigned kMidpointChoices = 1, kStarChoices = 2;

// One tab: its object name, its caption (a source text of tr() in the
// ReadingWindow context), its headings and its rows.
struct ReadingTab {
  const char* objectName;
  const char* caption;
  QStringList (*headings)();
  std::vector<TableRow> (*rows)(const ReadingInput&);
  // A picture beside the table, or nullptr: draws into the canvas and gives
  // its extent in user units of kPictureTwipsPerUnit.
  void (*picture)(Canvas&, const ReadingInput&, double& width, double& height) = nullptr;
  // The choices shown while the tab is in sight (kMidpointChoices ...).
  unsigned choices = 0;
  // The readings need the birth time (houses, angles, day and night).
  bool needsTime = false;
};
inline constexpr double kPictureTwipsPerUnit = 15;
// The tabs in their order.
const std::vector<ReadingTab>& ReadingTabs();

// The rows of the readings, as the tabs show them.
std::vector<TableRow> DignityTableRows(const ReadingInput& in);
std::vector<TableRow> RulerTableRows(const ReadingInput& in);
std::vector<TableRow> PatternTableRows(const ReadingInput& in);
std::vector<TableRow> BalanceTableRows(const ReadingInput& in);
std::vector<TableRow> MidpointTableRows(const ReadingInput& in);
std::vector<TableRow> MidpointTreeTableRows(const ReadingInput& in);
std::vector<TableRow> StarTableRows(const ReadingInput& in);

class ReadingWindow : public QWidget {
  Q_OBJECT
 public:
  ReadingWindow();

  // The readings of the natal chart of main, following it.
  static ReadingWindow* ShowNatal(Form1& main);
  static ReadingWindow* Current();

  // Shows the readings of in on every tab.
  void ShowReadings(const ReadingInput& in);
  const ReadingInput& Input() const { return input_; }
  // Table of tab i (in the order of ReadingTabs).
  DataTable* Table(int i) const { return tables_[static_cast<std::size_t>(i)]; }
  // The picture of tab i, or nullptr.
  CanvasWidget* Picture(int i) const { return pictures_[static_cast<std::size_t>(i)]; }
  // The index of a tab by its object name, -1 when there is none.
  int TabIndex(const char* objectName) const;
  // The picture of tab i as 匯出圖片 writes and 列印 prints it: the tab's
  // name and the chart above its table (headings and every row in the
  // order shown), then the tab's picture when it has one; its extent in
  // user units of kPictureTwipsPerUnit.
  void DrawTab(int i, Canvas& canvas, double& width, double& height) const;
  // Writes tab i's picture to path (.png at scale, .svg, .pdf); false when
  // it could not be written (told in a message box).
  bool ExportTab(int i, const QString& path, double scale = 1);
  // What 列印 prints of tab i.
  bool PaintTab(int i, QPainter& painter, QPagedPaintDevice& device) const;

  QTabWidget* Tabs;
  QLabel* TimeNote;           // shown for a chart without its birth time
  QCheckBox* ModernRulers;    // 現代主星
  QComboBox* MidpointPoint;   // 中點樹: 全部, 太陽 .. 中天 (remembered)
  QSpinBox* MidpointOrb;      // its orb in minutes, shown as 1°30' (remembered)
  QSpinBox* StarOrb;          // 恆星's orb in minutes (remembered)
  QPushButton* ExportButton;  // 匯出圖片
  QPushButton* PrintButton;
  QPushButton* CloseButton;

 private:
  void PrintCurrent();
  void ShowChosenPattern();
  void ShowChoicesOfTab();
  void ChoicesChanged();
  std::vector<QWidget*> midpointChoices_, starChoices_;
  std::vector<DataTable*> tables_;
  std::vector<TextTableModel*> models_;
  std::vector<CanvasWidget*> pictures_;
  ReadingInput input_;
  QPointer<Form1> main_;
};

// Whether the readings take the modern rulers (remembered in the settings).
bool ModernRulersChosen();
void SetModernRulersChosen(bool modern);
// The midpoint tree's point (0: every point) and orb (minutes), remembered.
int MidpointPointChosen();
int MidpointOrbMinutesChosen();
void SetMidpointChoices(int point, int orbMinutes);
// The fixed stars' orb (minutes), remembered.
int StarOrbMinutesChosen();
void SetStarOrbMinutesChosen(int minutes);

}  // namespace xh
