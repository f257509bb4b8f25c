// xingheng-cli midpoints: the midpoints of every pair of the natal chart's
// bodies, Ascendant and Midheaven sorted on the 90° dial, every point that
// stands on a midpoint within the orb (--orb D.MM, default 1.30: 1°30'),
// and with --tree POINT that point's midpoint tree; --json for the values.
#include <cmath>
#include <iostream>

#include "cli/cmd_predict_common.h"
#include "cli/command.h"
#include "cli/reading_options.h"
#include "core/json_text.h"
#include "reading/midpoints.h"

namespace xh::cli {

namespace {

using namespace xh::reading;

// Two limits in these texts live elsewhere as well: the default 1.30 in kMidpointOrbDeg and the 10
// degrees in the ReadOrbOption call of RunMidpoints. Change them together.
constexpr OptionInfo kMidpointOptions[] = {
    {"json", false, XH_TR_NOOP("xh::cli::Help", "以 JSON 輸出"), "JSON output"},
    {"orb", true, XH_TR_NOOP("xh::cli::Help", "容許度, 度.分 (預設 1.30 即 1°30', 至多 10 度)"),
     "orb in degrees.minutes (default 1.30: 1°30'; at most 10 degrees)"},
    {"tree", true,
     XH_TR_NOOP("xh::cli::Help",
                "列出此點的中點樹: 太陽 .. 冥王星、上升、中天 (或 sun .. pluto, asc, mc)"),
     "list the midpoint tree of this point: sun .. pluto, asc, mc (or the Chinese names)"},
};

// The two ends are kept as point numbers and written as names. Longitude and dial place are both
// given because the 90° dial folds the circle in four: 10°, 100°, 190° and 280° fall on one place
// there.
std::string MidpointJson(const Midpoint& m) {
  return "{\"a\": " + JsonString(MidPointName(m.a)) + ", \"b\": " + JsonString(MidPointName(m.b)) +
         ", \"longitude\": " + JsonNumber(m.lon) + ", \"dial\": " + JsonNumber(m.dial) + "}";
}

// Serves both the contacts and the tree. The comma goes before an entry, not after it, so none
// trails at the end; an empty list gives "[]" on one line.
std::string ContactsJson(const std::vector<MidpointContact>& list) {
  std::string out = "[";
  for (std::size_t i = 0; i < list.size(); ++i) {
    const MidpointContact& k = list[i];
    out += (i ? ",\n  " : "\n  ");
    out += "{\"point\": " + JsonString(MidPointName(k.point)) +
           ", \"midpoint\": " + MidpointJson(k.mid) + ", \"orb\": " + JsonNumber(k.orb) + "}";
  }
  return out + (list.empty() ? "]" : "\n ]");
}

// Settles the options first, then computes the natal chart, and derives the midpoints, the
// contacts and, if asked for, the tree from one ReadingChart, so the lists agree with each other.
int RunMidpoints(int argc, char** argv, int first) {
  Args args;
  if (std::optional<int> done = StartCommand(
          argc, argv, first, "midpoints",
          XH_TR_NOOP("xh::cli::Help",
                     "中點: 本命盤十星、上升、中天兩兩之中點 (取較短之弧), 依 90° 盤排列;\n"
                     "再列站在中點上 (90° 盤上相距在容許度內, 即合、刑、沖) 的各點。\n"
                     "--tree 點 另列該點之中點樹。"),
          "Midpoints: of every pair of the natal chart's ten bodies, Ascendant and\n"
          "Midheaven (on the shorter arc), sorted on the 90° dial; then every point\n"
          "standing on a midpoint (within the orb on the dial: conjunction, square or\n"
          "opposition). --tree POINT also lists that point's midpoint tree.",
          {NatalSourceOptions(), TimeUnknownRefusedOption(), ReadingChartOptionOptions(),
           std::span<const OptionInfo>(kMidpointOptions)},
          args))
    return *done;
  if (std::optional<int> rc = RefuseAddedPoints(args, "midpoints")) return *rc;
  // Holds the default unless --orb is given. The option is typed as degrees.minutes: 1.30 means
  // 1°30', that is 1.5 degrees, not 1.3.
  double orb = kMidpointOrbDeg;
  if (std::optional<int> rc = ReadOrbOption(args, "orb", 10, orb)) return *rc;
  // 0 means that no tree was asked for. MidPointByName also gives 0 for a name it does not know,
  // and that case leaves the command below, so later a tree other than 0 is a known point.
  int tree = 0;
  if (args.Has("tree")) {
    tree = MidPointByName(args.Get("tree"));
    if (tree == 0) {
      std::cerr << FillArgs(XhTr("xh::cli::Message",
                                 "--tree: 沒有此點 / no such point: %1 (太陽 .. 冥王星, 上升, 中天; "
                                 "sun .. pluto, asc, mc)"),
                            {args.Get("tree")})
                << '\n';
      return kExitBadInput;
    }
  }
  ChartState s;
  // The state must be filled before the next check, which is given both the options and the state.
  if (std::optional<int> rc = ComputeNatalFromArgs(args, s)) return *rc;
  // The dial holds the Ascendant and the Midheaven.
  if (std::optional<int> rc = RefuseTimeUnknown(args, s, "midpoints", "midpoints")) return *rc;
  NoteUncheckedYears({&s});
  const ReadingChart c = NatalReadingChart(s);
  const std::vector<Midpoint> mids = Midpoints(c);
  // The orb bears on the contacts and the tree; the list of midpoints is taken from the chart
  // alone and stays the same whatever --orb says.
  const std::vector<MidpointContact> contacts = MidpointContacts(c, orb);
  // The text form opens with the choices header; the JSON form leaves it out and carries the
  // chart's name and the orb instead.
  if (!args.Has("json")) {
    PrintChoicesHeader(s, false);
    PrintSection(std::cout, "midpoints", MidpointLines(mids));
    if (tree != 0) PrintSection(std::cout, "tree", MidpointContactLines(MidpointTree(c, tree, orb)));
    PrintSection(std::cout, "contacts", MidpointContactLines(contacts));
    return kExitOk;
  }
  // The JSON is put together by hand, so each part below begins with its own comma and must keep
  // the brackets balanced.
  std::string out = "{\"chart\": " + JsonString(s.PersonName) + ",\n \"orb\": " + JsonNumber(orb) +
                    ",\n \"midpoints\": [";
  for (std::size_t i = 0; i < mids.size(); ++i) out += (i ? ",\n  " : "\n  ") + MidpointJson(mids[i]);
  out += "\n ]";
  // Without --tree the key is absent, not empty; a reader of the JSON has to allow for that.
  if (tree != 0)
    out += ",\n \"tree\": {\"point\": " + JsonString(MidPointName(tree)) +
           ", \"midpoints\": " + ContactsJson(MidpointTree(c, tree, orb)) + "}";
  out += ",\n \"contacts\": " + ContactsJson(contacts) + "}\n";
  std::cout << out;
  return kExitOk;
}

}  // namespace

const Command& MidpointsCommand() {
  // One object for the whole run of the program, built when first asked for, so callers may keep
  // the reference.
  static const Command c{
      "midpoints", XH_TR_NOOP("xh::cli::Help", "中點: 兩兩中點依 90° 盤排列、中點樹、站在中點上的各點"),
      "midpoints sorted on the 90° dial, midpoint trees, points standing on midpoints", RunMidpoints};
  return c;
}

}  // namespace xh::cli
