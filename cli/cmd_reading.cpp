// xingheng-cli dignities / rulers: the readings of the natal chart beside
// its positions. dignities: the essential dignities of each body with their
// scores and the almutens of the Ascendant, Midheaven, Sun, Moon and Part of
// Fortune; rulers: the chart's ruler, each house's ruler and the house it
// falls in, mutual receptions and the dispositors. --modern takes 天王星,
// 海王星 and 冥王星 as the rulers of 水瓶, 雙魚 and 天蠍; --json for the values.
#include <iostream>

#include "cli/cmd_predict_common.h"
#include "cli/command.h"
#include "core/json_text.h"
#include "reading/balance.h"
#include "reading/dignities.h"
#include "reading/patterns.h"
#include "reading/rulers.h"

namespace xh::cli {

namespace {

using namespace xh::reading;

// Taken by the commands that go through ReadChart. The balance command puts together its own list,
// with the drawing options in place of these.
constexpr OptionInfo kReadingOptions[] = {
    {"json", false, XH_TR_NOOP("xh::cli::Help", "以 JSON 輸出"), "JSON output"},
    {"modern", false,
     XH_TR_NOOP("xh::cli::Help", "天王星、海王星、冥王星為水瓶、雙魚、天蠍之主星 (預設為傳統主星)"),
     "Uranus, Neptune and Pluto rule Aquarius, Pisces and Scorpio (default: the traditional rulers)"},
};

// Writes the body's name, so the JSON does not expose the numbers used inside the program.
std::string BodyJson(int b) { return JsonString(BodyName(b)); }

// Takes body numbers but writes their names as strings: two bodies give two quoted names parted by
// a comma, and an empty vector gives [].
std::string IntArrayJson(const std::vector<int>& bodies) {
  std::string out = "[";
  for (std::size_t i = 0; i < bodies.size(); ++i) out += (i ? ", " : "") + BodyJson(bodies[i]);
  return out + "]";
}

// The chart to read: the birth options computed as the natal command does.
std::optional<int> ReadChart(int argc, char** argv, int first, const char* name, std::string_view zh,
                             std::string_view en, Args& args, ReadingChart& c, ChartState& s) {
  // A value here means the command ends now with that status; otherwise args is filled and the
  // work goes on.
  if (std::optional<int> done = StartCommand(
          argc, argv, first, name, zh, en,
          {NatalSourceOptions(), TimeUnknownRefusedOption(), ReadingChartOptionOptions(),
           std::span<const OptionInfo>(kReadingOptions)},
          args))
    return *done;
  // Needs only the options, so it is settled before the chart is computed.
  if (std::optional<int> rc = RefuseAddedPoints(args, name)) return *rc;
  if (std::optional<int> rc = ComputeNatalFromArgs(args, s)) return *rc;
  // Each reading counts on the houses, the angles or day and night (the
  // stelliums of a house, the almutens, the chart's ruler).
  if (std::optional<int> rc = RefuseTimeUnknown(args, s, name, name)) return *rc;
  // Comes after the refusals, so a chart that is turned away does not also get this note.
  NoteUncheckedYears({&s});
  // Built from s as the last step, because it reads the positions that ComputeNatalFromArgs has
  // just put there.
  c = NatalReadingChart(s);
  return std::nullopt;
}

// Works out both tables first and then prints them in one of two forms, so the listing and the
// JSON rest on the same values.
int RunDignities(int argc, char** argv, int first) {
  Args args;
  ReadingChart c;
  ChartState s;
  if (std::optional<int> rc = ReadChart(
          argc, argv, first, "dignities",
          XH_TR_NOOP(
              "xh::cli::Help",
              "必然尊貴: 本命盤各星 (太陽至冥王星) 的廟、旺、三分性 (多羅西斯, 分日夜, 含協同主星)、\n"
              "界 (埃及界)、面 (迦勒底)、陷、落或外來, 分數 5、4、3、2、1、-5、-4 及合計;\n"
              "再列上升、中天、太陽、太陰、福點的勝利星。協同三分性主星列出而不計分。"),
          "Essential dignities of the natal chart's bodies (Sun to Pluto): domicile,\n"
          "exaltation, triplicity (Dorothean, by day and night, with the participating\n"
          "lord), terms (Egyptian), faces (Chaldean), detriment and fall, or peregrine,\n"
          "scored 5, 4, 3, 2, 1, -5, -4 with the total; then the almuten of the\n"
          "Ascendant, Midheaven, Sun, Moon and Part of Fortune. The participating\n"
          "triplicity lord is named but scores nothing.",
          args, c, s))
    return *rc;
  // The choice is also written to the JSON under "rulers", so a reader can tell which set the
  // scores were made with.
  const Rulers rulers = args.Has("modern") ? Rulers::Modern : Rulers::Traditional;
  const std::vector<BodyDignities> rows = EssentialDignities(c, rulers);
  // Takes no choice of rulers, so --modern changes the dignities above but not this table.
  const std::vector<Almuten> almutens = Almutens(c);
  if (!args.Has("json")) {
    // No aspect is used in this reading, so a changed orb profile is not named; a sidereal zodiac
    // is.
    PrintChoicesHeader(s, false);
    PrintSection(std::cout, "dignities", DignityLines(rows));
    PrintSection(std::cout, "almutens", AlmutenLines(almutens));
    return kExitOk;
  }
  std::string out = "{\"chart\": " + JsonString(s.PersonName) +
                    ",\n \"sect\": " + JsonString(c.day ? "day" : "night") + ",\n \"rulers\": " +
                    JsonString(rulers == Rulers::Modern ? "modern" : "traditional") +
                    ",\n \"bodies\": [";
  // The separator goes before each entry except the first, so there is no comma after the last
  // one, which JSON does not allow. The other loops here work the same way.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const BodyDignities& d = rows[i];
    out += (i ? ",\n  " : "\n  ");
    out += "{\"body\": " + BodyJson(d.body) + ", \"longitude\": " + JsonNumber(d.lon) +
           ", \"sign\": " + JsonString(SignName(SignOf(d.lon))) + ", \"dignities\": [";
    for (std::size_t k = 0; k < d.dignities.size(); ++k) {
      const Dignity x = d.dignities[k];
      // A participating lord is stored as the ordinary Triplicity together with a flag on the
      // body. Without this test it would read as a full triplicity lord, although it scores
      // nothing.
      const bool part = x == Dignity::Triplicity && d.participatingTriplicity;
      out += (k ? ", " : "") + JsonString(part ? "participating triplicity" : DignityKey(x));
    }
    // The std::string is needed because two character pointers cannot be joined with a plus sign.
    out += "], \"peregrine\": " + std::string(d.peregrine ? "true" : "false") +
           ", \"score\": " + std::to_string(d.score) + "}";
  }
  out += "\n ],\n \"almutens\": [";
  // The winner is written as an array because an almuten can hold more than one body; "points" is
  // one number for the whole entry.
  for (std::size_t i = 0; i < almutens.size(); ++i) {
    const Almuten& a = almutens[i];
    out += (i ? ",\n  " : "\n  ");
    out += "{\"point\": " + JsonString(a.point) + ", \"longitude\": " + JsonNumber(a.lon) +
           ", \"almuten\": " + IntArrayJson(a.bodies) + ", \"points\": " + std::to_string(a.points) +
           "}";
  }
  out += "\n ]}\n";
  std::cout << out;
  return kExitOk;
}

// The reading r holds body, sign and house numbers. They become names only on output, while houses
// stay numbers.
int RunRulers(int argc, char** argv, int first) {
  Args args;
  ReadingChart c;
  ChartState s;
  if (std::optional<int> rc = ReadChart(
          argc, argv, first, "rulers",
          XH_TR_NOOP("xh::cli::Help",
                     "宮主星: 命主星 (上升星座之主星), 各宮宮主星及其飛入之宮, 廟與旺之互容,\n"
                     "定位鏈及最終定位星 (若有)。宮位制同本命盤。"),
          "House rulers: the chart's ruler (of the Ascendant's sign), each house's\n"
          "ruler and the house it falls in, mutual receptions by domicile and by\n"
          "exaltation, the dispositor chains and the final dispositor where there is\n"
          "one. The houses are those of the natal chart.",
          args, c, s))
    return *rc;
  // Passed to HouseRulers, so the choice reaches the chart's ruler, the receptions and the chains
  // alike, as all of them come from that one reading.
  const Rulers rulers = args.Has("modern") ? Rulers::Modern : Rulers::Traditional;
  const RulerReading r = HouseRulers(c, rulers);
  if (!args.Has("json")) {
    PrintChoicesHeader(s, false);
    PrintSection(std::cout, "rulers", RulerLines(r, c));
    return kExitOk;
  }
  // The house of the chart's ruler is not part of the reading. It is looked up here from the
  // longitude in c, with the body number as the index.
  std::string out = "{\"chart\": " + JsonString(s.PersonName) + ",\n \"rulers\": " +
                    JsonString(rulers == Rulers::Modern ? "modern" : "traditional") +
                    ",\n \"chartRuler\": " + BodyJson(r.chartRuler) + ",\n \"chartRulerHouse\": " +
                    std::to_string(HouseOf(c, c.lon[static_cast<std::size_t>(r.chartRuler)])) +
                    ",\n \"houses\": [";
  // Each entry names the house, the sign on it, that sign's ruler and the house the ruler stands
  // in, so "house" and "fallsIn" are equal when a ruler stands in its own house.
  for (std::size_t i = 0; i < r.houses.size(); ++i) {
    const HouseRuler& h = r.houses[i];
    out += (i ? ",\n  " : "\n  ");
    out += "{\"house\": " + std::to_string(h.house) + ", \"sign\": " + JsonString(SignName(h.sign)) +
           ", \"ruler\": " + BodyJson(h.ruler) + ", \"fallsIn\": " + std::to_string(h.fallsIn) + "}";
  }
  out += "\n ],\n \"receptions\": [";
  for (std::size_t i = 0; i < r.receptions.size(); ++i) {
    const MutualReception& m = r.receptions[i];
    // Only domicile is tested, so any other kind of reception would be written as exaltation. A
    // third kind needs its own case here.
    out += (i ? ", " : "") + std::string("{\"bodies\": ") + IntArrayJson({m.a, m.b}) +
           ", \"by\": " + JsonString(m.by == Reception::Domicile ? "domicile" : "exaltation") + "}";
  }
  out += "],\n \"chains\": [";
  // Each chain becomes an array of its own, with the bodies in the order the reading gives them.
  for (std::size_t i = 0; i < r.chains.size(); ++i)
    out += (i ? ",\n  " : "\n  ") + IntArrayJson(r.chains[i]);
  // Body number 0 stands for no final dispositor and is written as null, not as a name.
  out += "\n ],\n \"finalDispositor\": " + (r.finalDispositor ? BodyJson(r.finalDispositor) : "null") +
         "}\n";
  std::cout << out;
  return kExitOk;
}

// Finds the configurations once and prints them as a listing or as JSON; the details that depend
// on the kind of pattern are added only in the JSON branch below.
int RunPatterns(int argc, char** argv, int first) {
  Args args;
  ReadingChart c;
  ChartState s;
  if (std::optional<int> rc = ReadChart(
          argc, argv, first, "patterns",
          XH_TR_NOOP("xh::cli::Help",
                     "相位格局: 本命盤各星 (太陽至冥王星) 的大三角、大十字、T三角、風箏、上帝之指、\n"
                     "神秘矩形及星群 (三星以上同一星座或同一宮), 各列其星體及交角誤差。\n"
                     "容許度同行星交角狀況 (會 9、沖 6、拱 4、刑 4、半合 2、四合 1 度)。"),
          "Configurations of the natal chart's bodies (Sun to Pluto): grand trine,\n"
          "grand cross, T-square, kite, yod, mystic rectangle and stellium (three or\n"
          "more bodies in one sign or one house), each with its bodies and the orbs\n"
          "of its aspects. The orbs are those of the aspect list.",
          args, c, s))
    return *rc;
  // The limits come from the chart's own orb profile, so a wider profile can yield more patterns
  // from the same positions.
  const std::vector<Pattern> patterns = FindPatterns(c, PatternOrbsOf(s.Orbs.chart));
  if (!args.Has("json")) {
    // Passes true, unlike the other readings here, because the orb profile decides which patterns
    // are found.
    PrintChoicesHeader(s, true);
    PrintSection(std::cout, "patterns", PatternLines(patterns));
    return kExitOk;
  }
  std::string out = "{\"chart\": " + JsonString(s.PersonName) + ",\n \"patterns\": [";
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    const Pattern& p = patterns[i];
    out += (i ? ",\n  " : "\n  ");
    out += "{\"kind\": " + JsonString(PatternKey(p.kind)) +
           ", \"name\": " + JsonString(PatternName(p.kind)) + ", \"bodies\": " + IntArrayJson(p.bodies);
    // where has two meanings, a sign number for one kind of stellium and a house number for the
    // other. It is written for these two kinds only, each under its own key.
    if (p.kind == PatternKind::SignStellium) out += ", \"sign\": " + JsonString(SignName(p.where));
    if (p.kind == PatternKind::HouseStellium) out += ", \"house\": " + std::to_string(p.where);
    out += ", \"aspects\": [";
    // The aspects that make up the pattern, each with its two bodies, its angle and its orb. A
    // pattern without any gives an empty array.
    for (std::size_t k = 0; k < p.aspects.size(); ++k) {
      const PatternAspect& a = p.aspects[k];
      out += (k ? ", " : "") + std::string("{\"bodies\": ") + IntArrayJson({a.a, a.b}) +
             ", \"angle\": " + std::to_string(a.angle) + ", \"orb\": " + JsonNumber(a.orb) + "}";
    }
    out += "]}";
  }
  // With no patterns the array closes on the same line as []; otherwise the bracket starts a new
  // line after the last entry.
  out += patterns.empty() ? "]}\n" : "\n ]}\n";
  std::cout << out;
  return kExitOk;
}

// Does not use ReadChart, because it takes the drawing options, but it keeps the same order:
// options, refusal of added points, computation, refusal of an unknown birth time, then the note.
// A change to that order in one place belongs in the other too.
int RunBalance(int argc, char** argv, int first) {
  Args args;
  if (std::optional<int> done = StartCommand(
          argc, argv, first, "balance",
          XH_TR_NOOP(
              "xh::cli::Help",
              "元素與模式的平衡: 本命盤各星 (太陽至冥王星) 按元素 (火土風水)、模式 (基本、固定、變動)、\n"
              "半球 (東西南北, 依宮位) 及象限的個數與星體; --png、--svg、--pdf 畫成小圖。"),
          "Balance: the natal chart's bodies (Sun to Pluto) counted by element (fire,\n"
          "earth, air, water), mode (cardinal, fixed, mutable), hemisphere (east, west,\n"
          "south, north, from the houses) and quadrant; --png, --svg, --pdf draw it.",
          {NatalSourceOptions(), TimeUnknownRefusedOption(), ReadingChartOptionOptions(),
           DrawingOptions()},
          args))
    return *done;
  if (std::optional<int> rc = RefuseAddedPoints(args, "balance")) return *rc;
  ChartState s;
  if (std::optional<int> rc = ComputeNatalFromArgs(args, s)) return *rc;
  // The hemispheres and quadrants are the houses'.
  if (std::optional<int> rc = RefuseTimeUnknown(args, s, "balance", "balance")) return *rc;
  // Told before any output form is chosen, so it accompanies the listing, the JSON and the picture
  // alike.
  NoteUncheckedYears({&s});
  const ReadingChart c = NatalReadingChart(s);
  const Balance b = ChartBalance(c);
  // Decides two things below: whether the plain listing is held back and whether a picture is
  // drawn.
  const bool files = args.Has("png") || args.Has("svg") || args.Has("pdf");
  // JSON and pictures can be had together: --json --png prints the values and draws the file,
  // --png alone prints no listing, and with neither the listing is printed.
  if (args.Has("json")) {
    // A generic lambda, so the same code serves all four groupings; it needs only a list whose
    // items have a name and bodies. The count is the length of bodies, so the two cannot disagree.
    const auto groups = [](const auto& list) {
      std::string out = "[";
      for (std::size_t i = 0; i < list.size(); ++i)
        out += (i ? ", " : "") + std::string("{\"name\": ") + JsonString(list[i].name) +
               ", \"count\": " + std::to_string(list[i].bodies.size()) +
               ", \"bodies\": " + IntArrayJson(list[i].bodies) + "}";
      return out + "]";
    };
    std::cout << "{\"chart\": " << JsonString(s.PersonName) << ",\n \"elements\": " << groups(b.elements)
              << ",\n \"modes\": " << groups(b.modes) << ",\n \"hemispheres\": " << groups(b.hemispheres)
              << ",\n \"quadrants\": " << groups(b.quadrants) << "}\n";
  } else if (!files) {
    PrintChoicesHeader(s, false);
    PrintSection(std::cout, "balance", BalanceLines(b));
  }
  // Without a picture file the command ends here and no drawing session is opened.
  if (!files) return kExitOk;
  PictureSize size;
  // One scale for both directions keeps the picture's proportions. It has to be set before the
  // session is made, which takes the size in its constructor.
  size.twipsPerUnitX = size.twipsPerUnitY = kBalanceTwipsPerUnit;
  DrawingSession session(args, size);
  const BalancePicture pic = DrawBalance(
      session.canvas(), b, std::string(XhTr("xh::Reading", "元素與模式")) + "  " + s.PersonName);
  // The width and height are known only once the picture is drawn, and they must reach the session
  // before FinishDrawing.
  session.SetExtent(pic.width, pic.height);
  return FinishDrawing(session);
}

}  // namespace

// The static object is built on the first call and lives until the program ends, so the returned
// reference stays valid. Its name is repeated in RunBalance for the help and the refusals; change
// both together.
const Command& BalanceCommand() {
  static const Command c{
      "balance",
      XH_TR_NOOP("xh::cli::Help", "元素與模式的平衡: 按元素、模式、半球及象限的星數, 可畫成圖"),
      "balance of elements, modes, hemispheres and quadrants, listed or drawn", RunBalance};
  return c;
}

// The name here and the one RunPatterns passes to ReadChart are separate strings and have to stay
// the same.
const Command& PatternsCommand() {
  static const Command c{
      "patterns",
      XH_TR_NOOP("xh::cli::Help", "相位格局: 大三角、大十字、T三角、風箏、上帝之指、神秘矩形、星群"),
      "configurations: grand trine, grand cross, T-square, kite, yod, mystic rectangle, stellium",
      RunPatterns};
  return c;
}

// Holds only the short description; the long help text is given in RunDignities, so a change of
// behaviour may need both texts altered.
const Command& DignitiesCommand() {
  static const Command c{
      "dignities", XH_TR_NOOP("xh::cli::Help", "必然尊貴: 本命盤各星的廟旺陷落、分數及勝利星"),
      "essential dignities of the natal chart's bodies, their scores and the almutens", RunDignities};
  return c;
}

// Filled by position like the others: name, Chinese summary, English summary and the function to
// run.
const Command& RulersCommand() {
  static const Command c{
      "rulers", XH_TR_NOOP("xh::cli::Help", "宮主星: 命主星、宮主星飛入、互容及定位星"),
      "house rulers: the chart ruler, where each house's ruler falls, receptions, dispositors",
      RunRulers};
  return c;
}

}  // namespace xh::cli
