// xingheng-cli grid: the aspect grid (相位表) of the natal chart (its bodies
// and switched-on added points), or with --second / --second-library-id the
// square of the second chart's bodies around the natal points (合盤). One
// tab-separated line per row under a line of the column names, each cell
// the aspect, its orb (D°MM') and 入 or 出; --json for the cells; --png,
// --svg, --pdf for the picture.
#include <iostream>

#include "chart/aspect_grid.h"
#include "chart/chart_positions.h"
#include "cli/cmd_predict_common.h"
#include "cli/command.h"
#include "core/json_text.h"
#include "predict/transit.h"
#include "wheel/aspect_grid_picture.h"

namespace xh::cli {

namespace {

// Computes the aspects inside one chart, or between two, and writes them as a tab-separated table,
// as JSON or as a picture. RunGrid loads the natal ChartState, builds one AspectGrid from it and
// hands that same grid to PrintGrid, PrintGridJson or DrawAspectGrid, so the forms cannot
// disagree. For two charts the transit computation must first put the second chart's positions
// into the natal state, because the grid's two sides are both read from there. CellText and the
// JSON writer share the same label, orb and motion helpers.
std::string CellText(const GridCell& c) {
  std::string out = GridAspectLabel(c.k) + " " + GridOrbText(c);
  const std::string motion = MotionText(c.motion);
  // Motion can be empty, and then no trailing space is left in the cell.
  if (!motion.empty()) out += " " + motion;
  return out;
}

// Builds the whole table in one string and writes it once. Every row has as many tabs as the
// header, whether or not its cells are filled.
void PrintGrid(const AspectGrid& g) {
  std::string out;
  // The tab goes before each name, which leaves an empty first field above the row names: columns
  // A and B give a tab, A, a tab, B.
  for (const GridBody& b : g.cols) out += "\t" + b.name;
  out += '\n';
  for (std::size_t r = 0; r < g.rows.size(); ++r) {
    out += g.rows[r].name;
    for (std::size_t c = 0; c < g.cols.size(); ++c) {
      out += '\t';
      // At gives null where the two bodies have no cell. The tab is already written by then, so
      // the columns after an empty cell stay in place.
      if (const GridCell* cell = g.At(static_cast<int>(r), static_cast<int>(c))) out += CellText(*cell);
    }
    out += '\n';
  }
  std::cout << out;
}

// Unlike the table, this lists just the cells that exist, each with its row and column number
// beside the two name lists. A reader must place cells by those numbers and not by their order in
// the array.
void PrintGridJson(const AspectGrid& g) {
  const auto names = [](const std::vector<GridBody>& side) {
    std::string out = "[";
    for (std::size_t i = 0; i < side.size(); ++i) out += (i ? ", " : "") + JsonString(side[i].name);
    return out + "]";
  };
  std::string out = "{\"kind\": ";
  // square tells a grid of two charts from the triangle of one.
  out += JsonString(g.square ? "pair" : "chart");
  out += ",\n \"rows\": " + names(g.rows);
  out += ",\n \"columns\": " + names(g.cols);
  out += ",\n \"cells\": [";
  for (std::size_t i = 0; i < g.cells.size(); ++i) {
    const GridCell& c = g.cells[i];
    out += i == 0 ? "\n" : ",\n";
    out += "  {\"row\": " + std::to_string(c.row) + ", \"column\": " + std::to_string(c.col);
    out += ", \"aspect\": " + JsonString(GridAspectLabel(c.k));
    out += ", \"angle\": " + JsonNumber(c.angleDeg);
    out += ", \"orb\": " + JsonString(GridOrbText(c));
    out += ", \"orbDegrees\": " + JsonNumber(c.orbDeg);
    const std::string motion = MotionText(c.motion);
    // An empty motion becomes a bare null, so a reader can tell it from a text. The std::string
    // around null gives both branches of the choice the same type.
    out += ", \"motion\": " + (motion.empty() ? std::string("null") : JsonString(motion)) + "}";
  }
  out += g.cells.empty() ? "]}\n" : "\n ]}\n";
  std::cout << out;
}

// "相位表  NAME", and the zodiac and the orb profile when they are not the
// program's.
std::string GridTitle(const ChartState& s) {
  std::string title = "相位表  " + s.PersonName;
  // An empty note adds nothing, not even the two spaces before it.
  if (const std::string note = ChoicesNote(s.Options, s.Orbs); !note.empty()) title += "  " + note;
  return title;
}

// Option checks come first, then the natal chart, then the grid, then output. Both branches below
// leave their result in grid and subtitle, and the code after them no longer cares which one ran,
// apart from the note on years.
int RunGrid(int argc, char** argv, int first) {
  Args args;
  if (std::optional<int> done = StartCommand(
          argc, argv, first, "grid",
          XH_TR_NOOP(
              "xh::cli::Help",
              "相位表: 本命盤各星 (太陽至冥王星) 及所開附加點之間的交角, 以三角形排列;\n"
              "給 --second 或 --second-library-id 時為第二張命盤各星 (列) 與本命十二點 (欄) 的方格 (合盤)。\n"
              "每格為交角、誤差 (度°分') 及 入 (入相位) 或 出 (出相位), 以定位字元分隔。\n"
              "交角與容許度同行星交角狀況 (合盤同交角表)。"),
          "Aspect grid: the aspects between the natal chart's bodies (Sun to Pluto) and\n"
          "its added points in a triangle; with --second or --second-library-id the\n"
          "second chart's bodies (rows) against the twelve natal points (columns).\n"
          "Each cell: the aspect, its orb (D°MM') and 入 (applying) or 出\n"
          "(separating), tab-separated. The aspects and orbs are those of the aspect\n"
          "list (for two charts, of the contact table).",
          {NatalSourceOptions(), TimeUnknownOptions(), SecondChartOptions(), ChartOptionOptions(),
           DrawingOptions()},
          args))
    return *done;
  const bool pair = HasSecondChart(args);
  if (pair) {
    // A mistake in the second chart's options is told before the natal chart is computed.
    if (std::optional<int> rc = CheckSecondChartOptions(args)) return *rc;
  }
  ChartState s;
  if (std::optional<int> rc = ComputeNatalFromArgs(args, s)) return *rc;
  AspectGrid grid;
  std::string subtitle;
  if (pair) {
    ChartState second;
    std::optional<TransitRequest> req;
    if (std::optional<int> rc = LoadSecondChart(args, second, req)) return *rc;
    // Must run before PairGridSides, which is given only s and takes the outer and the natal
    // bodies from it. From second itself just the name is used here, for the subtitle.
    const PredictStatus st = ComputeTransitPositions(s, *req);
    if (!st.ok()) {
      std::cerr << st.message << '\n';
      return st.code == PredictStatus::Code::BadInput ? kExitBadInput : kExitFailure;
    }
    std::vector<GridBody> outer, natal;
    const EphemerisStatus es = PairGridSides(s, outer, natal);
    if (!es.ok) return TellEphemerisFailure(es);
    // Two charts are judged by the pair orbs, one chart by the chart orbs, so the same angle may
    // count in one grid and not in the other.
    grid = PairAspectGrid(outer, natal, s.Orbs.pair);
    subtitle = "合盤  外圈: " + second.PersonName + "  內圈: " + s.PersonName;
  } else {
    std::vector<GridBody> bodies;
    const EphemerisStatus es = NatalGridBodies(s, bodies);
    if (!es.ok) return TellEphemerisFailure(es);
    grid = ChartAspectGrid(bodies, s.Orbs.chart);
  }
  // A pair's grid reads both charts (the second as the outer one).
  if (NeedsUncheckedYearsNote(s.ChartJD, s.Source) ||
      (pair && NeedsUncheckedYearsNote(s.NatalJD, s.NatalSource)))
    std::cerr << kUncheckedYearsNote << '\n';

  // A picture replaces the plain table but not the JSON: --json with --png gives both, --png alone
  // prints no table.
  const bool files = args.Has("png") || args.Has("svg") || args.Has("pdf");
  if (args.Has("json")) {
    PrintGridJson(grid);
  } else if (!files) {
    PrintGrid(grid);
  }
  if (!files) return kExitOk;
  PictureSize size;
  // One scale for both axes keeps the picture's proportions.
  size.twipsPerUnitX = size.twipsPerUnitY = kAspectGridTwipsPerUnit;
  DrawingSession session(args, size);
  const AspectGridPicture pic = DrawAspectGrid(session.canvas(), grid, GridTitle(s), subtitle);
  // The picture's width and height are known only once it is drawn, so the extent is set between
  // drawing and finishing.
  session.SetExtent(pic.width, pic.height);
  return FinishDrawing(session);
}

}  // namespace

const Command& GridCommand() {
  static const Command c{
      "grid", XH_TR_NOOP("xh::cli::Help", "相位表: 本命盤或合盤的交角方格, 含入相位與出相位"),
      "aspect grid of the natal chart or of two charts, applying and separating", RunGrid};
  return c;
}

}  // namespace xh::cli
