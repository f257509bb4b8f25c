// 恆星 on the wheel: off by default (the natal page is the same drawing), on
// a tick per star outside the band and the names of the stars a body or
// angle is on, none over another, over the band or the page's lines, and
// all on the page even when many stars are named close together.
#include "wheel/star_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/natal.h"
#include "chart/tests/birth_1961.h"
#include "core/precise/library_ephemeris.h"
#include "wheel/pages.h"
#include "wheel/recording_canvas.h"
#include "wheel/wheel.h"

namespace xh {
namespace {

struct Box {
  double x, y, w, h;
  std::string text;
};

// Texts of font size f as the recording canvas measures them.
std::vector<Box> Texts(const RecordingCanvas& c, double size) {
  std::vector<Box> out;
  for (const std::string& call : c.Calls()) {
    double x = 0, y = 0, f = 0;
    int colour = 0;
    char text[128] = "";
    if (std::sscanf(call.c_str(), "text %lf %lf c=%d f=%lf \"%127[^\"]\"", &x, &y, &colour, &f, text) !=
            5 ||
        f != size)
      continue;
    RecordingCanvas m;
    m.SetFontSize(f);
    out.push_back({x, y, m.TextWidth(text), m.TextHeight(text), text});
  }
  return out;
}

bool Overlap(const Box& a, const Box& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Distance from the wheel's centre to the nearest point of a box.
double NearestRadius(const Box& b) {
  const double dx = std::max({b.x - kWheelX, 0.0, kWheelX - (b.x + b.w)});
  const double dy = std::max({b.y - kWheelY, 0.0, kWheelY - (b.y + b.h)});
  return std::hypot(dx, dy);
}

// The ticks from radius r (those cut short by a page line too).
int CountLinesFrom(const RecordingCanvas& c, double r) {
  int n = 0;
  for (const std::string& call : c.Calls()) {
    double x1, y1, x2, y2;
    if (std::sscanf(call.c_str(), "line %lf %lf %lf %lf", &x1, &y1, &x2, &y2) == 4 &&
        std::fabs(std::hypot(x1 - kWheelX, y1 - kWheelY) - r) < 1e-3 &&
        std::hypot(x2 - kWheelX, y2 - kWheelY) > r + 1 &&
        std::hypot(x2 - kWheelX, y2 - kWheelY) < kStarTickRadius + 1e-3)
      ++n;
  }
  return n;
}

void ExpectClear(const std::vector<Box>& names, const std::vector<Box>& lines) {
  for (std::size_t a = 0; a < names.size(); ++a) {
    const Box& n = names[a];
    EXPECT_GE(n.x, 0) << n.text;
    EXPECT_GE(n.y, 0) << n.text;
    EXPECT_LE(n.x + n.w, 600) << n.text;
    EXPECT_LE(n.y + n.h, 600) << n.text;
    EXPECT_GE(NearestRadius(n), kOuterRingRadius) << n.text;
    for (std::size_t b = a + 1; b < names.size(); ++b)
      EXPECT_FALSE(Overlap(n, names[b])) << n.text << " " << names[b].text;
    for (const Box& l : lines) EXPECT_FALSE(Overlap(n, l)) << n.text << " over " << l.text;
  }
}

TEST(StarMarks, CrowdedNamesStayClearOfEachOtherAndThePage) {
  PosArray cusps{};
  for (std::size_t h = 1; h <= 12; ++h) cusps[h] = 30.0 * static_cast<double>(h - 1) + 7;
  // Twenty names within 20 degrees at the top (where the page is nearest),
  // thirty spread round the wheel, ten unnamed.
  std::vector<StarMark> marks;
  for (int i = 0; i < 20; ++i) marks.push_back({277.0 + i, "軒轅十四", true});
  for (int i = 0; i < 30; ++i) marks.push_back({12.0 * i + 3, "天市右垣七", true});
  for (int i = 0; i < 10; ++i) marks.push_back({36.0 * i, "角宿一", false});
  const std::vector<std::string> header = {"1961 / 9 / 30   7.09 <-8 >", " 121.31   25.03",
                                           "測試  Taipei"};
  const std::vector<std::string> options = {"精密星曆 (瑞士星曆檔)"};
  RecordingCanvas canvas;
  MainView view(canvas);
  DrawStarMarks(view, marks, cusps, header, options);
  EXPECT_EQ(CountLinesFrom(canvas, kOuterRingRadius), static_cast<int>(marks.size()));  // a tick each
  const std::vector<Box> names = Texts(canvas, kStarNamePoints);
  EXPECT_GT(names.size(), 20u);  // most find a place
  for (const Box& n : names) EXPECT_NE(n.text, "角宿一");
  // The page's lines as StartChartPage prints them: the header from the top,
  // the options at the bottom, in 9 points.
  RecordingCanvas page;
  page.SetFontSize(9);
  std::vector<Box> lines;
  double y = 0;
  for (const std::string& l : header) {
    lines.push_back({0, y, page.TextWidth(l), page.TextHeight(l), l});
    y += page.TextHeight(l);
  }
  lines.push_back({0, 600 - page.TextHeight(options[0]), page.TextWidth(options[0]),
                   page.TextHeight(options[0]), options[0]});
  ExpectClear(names, lines);
}

// The ticks, too, stay off the page's lines: a long first line (a chart
// without its birth time, or one of local mean time) reaches over the rim,
// and the ticks there were drawn across its characters. A tick is cut short
// where a line begins; the ticks elsewhere are whole.
TEST(StarMarks, TicksStopShortOfThePageLines) {
  PosArray cusps{};
  for (std::size_t h = 1; h <= 12; ++h) cusps[h] = 30.0 * static_cast<double>(h - 1);
  std::vector<StarMark> marks;
  for (int i = 0; i < 720; ++i) marks.push_back({0.5 * i, "角宿一", false});
  const std::vector<std::string> header = {
      "1961 / 9 / 30   6.15 <-8 >  時辰不詳（以日出計）時辰不詳（以日出計）", " 115.26   30.14",
      "測試甲  蘄春縣（黃岡市，湖北省）"};
  const std::vector<std::string> options = {"本程式星曆",
                                            "恆星黃道 (Lahiri) 恆星黃道 (Lahiri) 恆星黃道 (Lahiri)"};
  RecordingCanvas canvas;
  MainView view(canvas);
  DrawStarMarks(view, marks, cusps, header, options);
  RecordingCanvas page;
  page.SetFontSize(9);
  std::vector<Box> lines;
  double y = 0;
  for (const std::string& l : header) {
    lines.push_back({0, y, page.TextWidth(l), page.TextHeight(l), l});
    y += page.TextHeight(l);
  }
  y = 600;
  for (auto l = options.rbegin(); l != options.rend(); ++l) {
    y -= page.TextHeight(*l);
    lines.push_back({0, y, page.TextWidth(*l), page.TextHeight(*l), *l});
  }
  int ticks = 0, whole = 0;
  for (const std::string& call : canvas.Calls()) {
    double x1, y1, x2, y2;
    if (std::sscanf(call.c_str(), "line %lf %lf %lf %lf", &x1, &y1, &x2, &y2) != 4) continue;
    ++ticks;
    if (std::fabs(std::hypot(x2 - kWheelX, y2 - kWheelY) - kStarTickRadius) < 1e-3) ++whole;
    for (int k = 0; k <= 20; ++k) {
      const Box point{x1 + (x2 - x1) * k / 20, y1 + (y2 - y1) * k / 20, 0, 0, ""};
      for (const Box& l : lines)
        EXPECT_FALSE(point.x > l.x && point.x < l.x + l.w && point.y > l.y && point.y < l.y + l.h)
            << call << " over " << l.text;
    }
  }
  EXPECT_LE(ticks, 720);
  EXPECT_GT(whole, 600);  // only those by the lines are shorter or left out
  EXPECT_LT(whole, 720);  // the lines do reach the rim here
}

TEST(StarMarks, NatalPageOnlyOnChoiceNamingTheStarsOnItsPoints) {
  if (!std::filesystem::exists(std::filesystem::path(kDebianEpheFolder) / kLibraryStarFile))
    GTEST_SKIP() << "the star catalogue (swe-basic-data) is not installed";
  ChartState s = testing::Birth1961();
  RecordingCanvas plain, starred;
  MainView a(plain), b(starred);
  ASSERT_TRUE(ShowNatalChart(s, a).ok);
  b.look.fixedStars = true;
  ASSERT_TRUE(ShowNatalChart(s, b).ok);
  EXPECT_TRUE(Texts(plain, kStarNamePoints).empty());
  EXPECT_EQ(CountLinesFrom(plain, kOuterRingRadius), 0);
  EXPECT_EQ(CountLinesFrom(starred, kOuterRingRadius), static_cast<int>(FixedStarNames().size()));
  // The 1961 chart (cli/tests/stars_1961.out): 天王星 on 軒轅十二 and
  // 軒轅十四, the Ascendant on 大角, the Midheaven on 南河三.
  std::vector<std::string> named;
  for (const Box& n : Texts(starred, kStarNamePoints)) named.push_back(n.text);
  std::sort(named.begin(), named.end());
  EXPECT_EQ(named, (std::vector<std::string>{"南河三", "大角", "軒轅十二", "軒轅十四"}));
  // Everything else is the same drawing, the lists too.
  EXPECT_EQ(a.List1, b.List1);
  EXPECT_EQ(a.List3, b.List3);
  // The marks come after the whole natal drawing, which is unchanged.
  ASSERT_GT(starred.Calls().size(), plain.Calls().size());
  EXPECT_TRUE(std::equal(plain.Calls().begin(), plain.Calls().end(), starred.Calls().begin()));
}

// In a sidereal chart the stars move back with the bodies and the cusps:
// the same stars are named, each tick by the ayanamsa from its tropical
// place on the turned wheel.
TEST(StarMarks, SiderealChartNamesTheSameStars) {
  if (!std::filesystem::exists(std::filesystem::path(kDebianEpheFolder) / kLibraryStarFile))
    GTEST_SKIP() << "the star catalogue (swe-basic-data) is not installed";
  const auto named = [](bool sidereal) {
    ChartState s = testing::Birth1961();
    s.Options.zodiac.sidereal = sidereal;
    RecordingCanvas canvas;
    MainView view(canvas);
    view.look.fixedStars = true;
    EXPECT_TRUE(ShowNatalChart(s, view).ok);
    std::vector<std::string> out;
    for (const Box& n : Texts(canvas, kStarNamePoints)) out.push_back(n.text);
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(named(true), named(false));
}

}  // namespace
}  // namespace xh
