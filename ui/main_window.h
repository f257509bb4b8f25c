// Form1, the main window: the drawing surface with the chart wheel and its
// header, the three lists (positions, house cusps, aspects) with their
// vertical labels, and the menu bar from which every function is reached.
//
// Menu entries whose windows are not part of this file start disabled;
// the code that provides such a window enables its entry with Connect().
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "core/ephemeris/planets.h"
#include "wheel/main_view.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QScrollArea;

namespace xh {

class CanvasWidget;
class CanvasImage;
class ChartDocument;
class Form4;
class Form8;
class StepBar;
class PillarsPanel;

class Form1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit Form1(ChartState& state, QWidget* parent = nullptr);
  ~Form1() override;

  ChartState& State() { return state_; }
  // The chart the user works on and what the main window draws of it
  // (ui/chart_document.h): every result window binds itself to it. Set by
  // ComputeNatal and RedisplayNatalChart; a window that draws another
  // technique into the main window names it with SetMainView.
  ChartDocument& Document() { return *document_; }
  // The drawing surface and the lists as the chart procedures fill them;
  // after drawing, RefreshLists() puts the lists into the list boxes.
  MainView& View() { return view_; }
  CanvasImage& Image();
  CanvasWidget* Surface() { return canvas_; }
  void RefreshLists();
  // The status bar's solar term for a chart drawn by another window (the
  // lunation chart): the term of its moment jd (SolarTermAt).
  void ShowChartSolarTerm(double jd);

  // The panel of the four pillars of the natal birth (and the status bar's
  // 四柱, which follows it).
  PillarsPanel* Pillars() { return pillars_; }

  // Shows the window if it is hidden (the first time where it was closed at
  // the last run, maximised at the very first); does not raise it over the
  // dialogs. Closing it remembers its size and place.
  void ShowMainWindow();

  // The natal computation from the birth data: draws the chart and fills
  // the lists. A planet.dat failure is returned, nothing is drawn.
  EphemerisStatus ComputeNatal();
  // As ComputeNatal; a failure is shown in a message box.
  bool ComputeNatalChart();
  // Redisplays the saved natal chart (menu 本命盤).
  void RedisplayNatalChart();

  // The birth data dialog: created on first use filled with the current
  // chart, kept while open. OpenBirthDataDialog: the dialog if it is open.
  Form4* BirthDataDialog();
  Form4* OpenBirthDataDialog() const;
  // The step bar (步進) over the chart.
  StepBar* Stepper() { return stepBar_; }
  Form4* ShowBirthDataDialog();
  // The help window (menu 使用說明) and the acknowledgement (menu 致謝).
  Form8* ShowHelp();
  void ShowAcknowledgement();
  // Prints the window's page (menu 列印): the drawing and every line of the
  // three lists, as vectors, across pages where the lists need them.
  void PrintChartImage();
  // 檔案 > 匯出圖片 without its questions: the chart's picture (the wheel
  // with its header, as the command line draws it) as a PNG at scale, an
  // SVG or a PDF, by the name's ending; false, told in a message box, when
  // nothing was written.
  bool ExportChartPicture(const QString& path, double scale);
  // The same pages written to a PDF file; false when it cannot be written.
  bool SaveChartPdf(const QString& path);
  // The lines the printed page adds at the drawing's lower left.
  std::vector<std::string> PrintedLines() const;

  // The view: the drawing and the lists are shown at the largest scale at
  // which the page fits the window, times the zoom (1 = fit). Every resize
  // lays them out again; nothing is drawn or computed again.
  double ViewScale() const;
  double Zoom() const { return zoom_; }
  void ZoomIn();
  void ZoomOut();
  void ZoomToFit();

  // Enables a menu entry and runs handler when it is chosen.
  void Connect(QAction* entry, std::function<void()> handler);

 signals:
  // After every natal chart ComputeNatal drew.
  void NatalComputed();

 public:
  // Menus and their entries, in menu bar order.
  QMenu* Data;
  QAction* DataInput;
  QAction* SaveChart;
  QMenu* FileManage;
  QAction* Chart;
  QAction* ChartLibrary;  // 命盤資料庫
  QMenu* RecentCharts;    // the ten charts of the library opened last
  QAction* PrintChart;
  QAction* ExitProgram;
  QMenu* Display;
  QAction* Harmonics;
  QAction* NatalChart;
  QAction* syna;
  QAction* synaLibrary;  // synastry with a chart of the library
  QAction* Lunation;
  QMenu* Solunar;
  QAction* SolarReturn;
  QAction* LunarReturn;
  QAction* Transit;
  QAction* Second_Direction;
  QAction* plunation;
  QMenu* Help;
  QAction* UseIndex;
  QAction* acknowledge;
  QMenu* ViewMenu;
  QAction* ZoomInEntry;
  QAction* ZoomOutEntry;
  QAction* ZoomFitEntry;

  QListWidget* List1;
  QListWidget* List2;
  QListWidget* List3;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;

 protected:
  // Closing the main window ends the program: every other window goes too.
  void closeEvent(QCloseEvent* event) override;
  // A new language (展示 > 語言): the labels and the title in it (the menus
  // follow through SetTranslatedText).
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildControls();
  void NameLists();
  void ShowBirthPillars();
  void FitStatusBar();
  void BuildZoomEntries();
  void LayOut();
  void FitListFont(double maxPoints);

  ChartState& state_;
  ChartDocument* document_;
  QScrollArea* scroll_;
  CanvasWidget* canvas_;
  double zoom_ = 1;
  bool layingOut_ = false;
  MainView view_;
  QPointer<Form4> form4_;
  StepBar* stepBar_ = nullptr;
  // The name the natal chart was last shown under (本命盤 in the language
  // of that moment), to name it again when the language changes.
  QString natalTechnique_;
  QPointer<Form8> form8_;
  PillarsPanel* pillars_ = nullptr;
  bool shownOnce_ = false;
  bool closing_ = false;  // the window is being closed: its panel goes with it
};

}  // namespace xh
