// 命盤資料庫: the window of the chart library. A search box narrows the list
// as the user types (names, places, notes, tags); the list sorts by name,
// birth date or last change; the selected chart opens (its natal chart is
// computed), becomes the second chart of a synastry (合盤), has its notes
// and tags edited, or is deleted after a question. The current chart is
// added with one button; import and export of chart files, AAF and CSV run
// from here with a progress bar and a report of every record.
//
// The database file is the user's library (the XDG data home,
// xingheng/charts.sqlite) unless the setting "library/path" names another;
// the window's 資料庫檔案… button changes that setting.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "library/chart_library.h"
#include "library/formats.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace xh {

class Form1;

// The library file the window program uses.
QString ChartLibraryPath();
void SetChartLibraryPath(const QString& path);

// Opens the library of ChartLibraryPath(); on failure tells why in a
// message box over parent and gives nothing.
std::unique_ptr<library::ChartLibrary> OpenChartLibrary(QWidget* parent);

// Fills menu with the ten charts opened last (rebuilt each time it is
// about to show); choosing one opens it as the library window does.
void InstallRecentChartsMenu(Form1& main, QMenu* menu);

// Stores the chart's birth fields into the main window's chart state and
// computes the natal chart; a chart that cannot be computed is told and
// changes nothing. Marks the chart as opened.
bool OpenLibraryChart(Form1& main, library::ChartLibrary& lib, const library::ChartRecord& r,
                      QWidget* parent);

class ChartLibraryWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ChartLibraryWindow(Form1& main);
  ~ChartLibraryWindow() override;

  // Shows the one library window (created on first use).
  static ChartLibraryWindow* Open(Form1& main);

  // Opened from 合盤 (命盤資料庫): the synastry button is the default.
  void ForSynastry();
  // Runs the search again (after a change made elsewhere).
  void Refresh();
  // The chart of the selected row, if any.
  std::optional<library::ChartRecord> Selected() const;
  void SelectId(std::int64_t id);

  // The buttons' actions.
  bool OpenSelected();
  bool SynastryWithSelected();
  bool AddCurrentChart();
  bool SaveNotesAndTags();
  bool DeleteSelected();
  // Imports the given paths (files or folders); the report is shown in a
  // window and returned.
  library::ImportReport ImportPaths(const QStringList& paths);
  enum class ExportForm { Aaf, Csv, ChartFolder };
  bool ExportTo(ExportForm form, const QString& path);
  // Uses another database file (and keeps it in the settings).
  bool UseDatabase(const QString& path);

  library::ChartLibrary* Library() { return lib_.get(); }

  QLineEdit* Search;
  QComboBox* Sort;
  QTableWidget* Table;
  QLabel* Count;
  QLabel* Details;
  QPlainTextEdit* Notes;
  QLineEdit* Tags;
  QPushButton* SaveNotes;
  QPushButton* OpenButton;
  QPushButton* SynastryButton;
  QPushButton* AddButton;
  QPushButton* DeleteButton;
  QPushButton* ImportButton;
  QPushButton* ExportButton;
  QPushButton* DatabaseButton;
  QPushButton* CloseButton;
  QLabel* PathLabel;

 protected:
  // Coming back to the window shows what the command line or another
  // window changed meanwhile.
  void changeEvent(QEvent* event) override;
  // Notes or tags not yet saved are offered for saving first.
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowDetails();
  // True when the notes or tags shown differ from the chart's.
  bool Edited() const;
  // Asks whether to save edited notes and tags of the chart shown, and
  // saves them when the user says so.
  void OfferToSave();
  void MaybeFetchMore();
  void ChooseImport(bool folder);
  void ChooseExport(ExportForm form);
  void ChooseDatabase();

  Form1& main_;
  std::unique_ptr<library::ChartLibrary> lib_;
  std::vector<library::ChartRecord> rows_;
  std::optional<library::ChartRecord> shown_;  // the chart whose notes and tags are shown
  std::size_t limit_ = library::kFindPage;
  bool more_ = false;
  bool forSynastry_ = false;  // opened from 合盤 (命盤資料庫)
};

}  // namespace xh
