// Form5, the contact table (" 交 角"): one row per contact under the
// headings 行運星, 行運位置, 交角, 本命點, 本命位置, 誤差, 吉凶 and 解釋,
// sortable by any column, copied as tab-separated text (Ctrl+C, context
// menu), printed whole with 列印; 結束 closes it. One window at a time; each
// new table replaces the rows. The rows are those the command-line program
// prints under [Form5].
// The window is bound to the chart(s) and technique of its table (its
// title and printed page name them); a change of the natal chart greys it.
#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "chart/aspect_grid.h"
#include "chart/chart_state.h"
#include "predict/transit.h"

#include "predict/contacts.h"
#include "ui/data_table.h"

class QPushButton;

namespace xh {

// The table's cells of the contact rows, in their order: the outer body,
// its position (longitude, or declination for 緯照), the aspect label (映,
// 緯照), the natal point, its position (longitude, antiscion or
// declination), the orb in whole minutes, the tag and the interpretation;
// numbers sort as numbers, bodies and points in their order.
std::vector<TableRow> ContactTableRows(const std::vector<ContactRow>& rows);
QStringList ContactTableHeadings();

class Form1;
struct ResultSource;

class Form5 : public QWidget {
  Q_OBJECT
 public:
  Form5();

  // Replaces the rows of the table.
  void ShowTable(const std::vector<ContactRow>& rows);
  const std::vector<ContactRow>& Rows() const { return rows_; }
  DataTable* Table() const { return table_; }
  // The line above the table on paper: its chart(s) and technique.
  std::vector<std::string> PrintedHeading() const;

  // The open table window, created when first needed and shown.
  static Form5* Open();
  // The open window, or nullptr.
  static Form5* Current();

  // 相位表: the aspect grid of the table's two charts (disabled for a
  // table shown without them).
  bool ShowAspectGrid();
  // The table's two charts now pair (its rows were replaced for them, as
  // the step bar does), source naming them; an open square grid follows.
  void SetCharts(Form1& main, const ChartState& pair, const ResultSource& source, OuterMotion motion);

  QPushButton* perform5;
  QPushButton* cancel;
  QPushButton* gridButton;

 private:
  friend Form5* ShowTransitTableWindow(const std::vector<ContactRow>& rows);
  friend Form5* ShowTransitTableWindow(Form1& main, const std::vector<ContactRow>& rows,
                                       const ResultSource& source, const ChartState& pair,
                                       OuterMotion motion);
  Form1* main_ = nullptr;
  std::optional<ChartState> pair_;  // the charts of the table, for its grid
  OuterMotion motion_ = OuterMotion::Ephemeris;
  TextTableModel* model_;
  DataTable* table_;
  std::vector<ContactRow> rows_;
};

// Shows the table window with rows (the computations' last step), bound to
// source: by default what the main window has just drawn (and then its
// grid's bodies move as that drawing's technique moves them: a converse
// progression backward, a solar arc with the arc). Without the main window
// the table is shown unbound (its title names no chart).
Form5* ShowTransitTableWindow(const std::vector<ContactRow>& rows);
Form5* ShowTransitTableWindow(Form1& main, const std::vector<ContactRow>& rows);
Form5* ShowTransitTableWindow(Form1& main, const std::vector<ContactRow>& rows,
                              const ResultSource& source);
// The same, the table's two charts (for its 相位表) those of pair: the
// chart computed last at its ChartJD and the natal points, the outer
// bodies moving as motion says. The overloads above take them from the
// main window's state, which holds the charts just drawn.
Form5* ShowTransitTableWindow(Form1& main, const std::vector<ContactRow>& rows,
                              const ResultSource& source, const ChartState& pair,
                              OuterMotion motion = OuterMotion::Ephemeris);
// A contact table's source: its orbs are the profile's only when 交角表也採用
// is on.
ResultSource ContactSource(ResultSource source);
// How the bodies of the outer chart of a request move (a request of the
// date dialogs, the step bar or the solar arc window).
OuterMotion MotionOfRequest(const std::optional<TransitRequest>& moving);

}  // namespace xh
