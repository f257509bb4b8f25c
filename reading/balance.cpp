/*
 * Sorts the bodies into groups by sign and by house, then turns the groups into text lines or a
 * drawing. ChartBalance fills a whole Balance from the chart, while BalanceLines and DrawBalance
 * only read that value, so either can be used without the other and neither looks at the chart
 * again. The group names are fetched through XhTr when the balance is built, the line headings and
 * compass labels when it is output.
 */
#include "reading/balance.h"

#include <algorithm>

#include "core/text.h"

namespace xh::reading {

Balance ChartBalance(const ReadingChart& c) {
  Balance b;
  const char* elements[] = {XhTr("xh::Reading", "火"), XhTr("xh::Reading", "土"),
                            XhTr("xh::Reading", "風"), XhTr("xh::Reading", "水")};
  const char* modes[] = {XhTr("xh::Reading", "基本"), XhTr("xh::Reading", "固定"),
                         XhTr("xh::Reading", "變動")};
  const char* hemispheres[] = {XhTr("xh::Reading", "東"), XhTr("xh::Reading", "西"),
                               XhTr("xh::Reading", "南"), XhTr("xh::Reading", "北")};
  const char* quadrants[] = {XhTr("xh::Reading", "第一象限"), XhTr("xh::Reading", "第二象限"),
                             XhTr("xh::Reading", "第三象限"), XhTr("xh::Reading", "第四象限")};
  for (std::size_t i = 0; i < 4; ++i) {
    b.elements[i].name = elements[i];
    b.hemispheres[i].name = hemispheres[i];
    b.quadrants[i].name = quadrants[i];
  }
  for (std::size_t i = 0; i < 3; ++i) b.modes[i].name = modes[i];
  for (int body = 1; body <= kBodies; ++body) {
    const double lon = c.lon[static_cast<std::size_t>(body)];
    // Signs count from 0 at 白羊; the elements repeat every four signs and the modes every three. A
    // body at 157.69 has sign 5, so 5 % 4 = 1 puts it in 土 and 5 % 3 = 2 in 變動.
    const int sign = SignOf(lon);
    b.elements[static_cast<std::size_t>(sign % 4)].bodies.push_back(body);
    b.modes[static_cast<std::size_t>(sign % 3)].bodies.push_back(body);
    // The house must be 1..12, as (h - 1) / 3 indexes the quadrants directly. House 10 counts as 東
    // and 南 and falls in quadrant (10 - 1) / 3 = 3, 第四象限.
    const int h = HouseOf(c, lon);
    const bool east = h >= 10 || h <= 3;
    // A body is entered twice in hemispheres, once for 東/西 and once for 南/北, so the four counts
    // add up to twice the number of bodies.
    b.hemispheres[east ? 0 : 1].bodies.push_back(body);
    b.hemispheres[h >= 7 ? 2 : 3].bodies.push_back(body);
    b.quadrants[static_cast<std::size_t>((h - 1) / 3)].bodies.push_back(body);
  }
  return b;
}

std::vector<std::string> BalanceLines(const Balance& b) {
  std::vector<std::string> out;
  const auto add = [&](const char* what, const BalanceGroup& g) {
    std::string line = std::string(what) + " " + g.name + " " + std::to_string(g.bodies.size());
    // Together with the blank before each name this makes two after the count; an empty group ends
    // at its 0 with no trailing blank.
    if (!g.bodies.empty()) line += " ";
    for (int body : g.bodies) line += " " + std::string(BodyName(body));
    out.push_back(line);
  };
  for (const BalanceGroup& g : b.elements) add(XhTr("xh::Reading", "元素"), g);
  for (const BalanceGroup& g : b.modes) add(XhTr("xh::Reading", "模式"), g);
  for (const BalanceGroup& g : b.hemispheres) add(XhTr("xh::Reading", "半球"), g);
  for (const BalanceGroup& g : b.quadrants) add(XhTr("xh::Reading", "象限"), g);
  return out;
}

BalancePicture DrawBalance(Canvas& c, const Balance& b, const std::string& title) {
  c.Clear();
  // Set before anything is measured, because the row height and label width below depend on the
  // font and drive the layout.
  c.SetFontSize(10);
  c.SetTextColour(0);
  const double line = c.TextHeight("火");
  // The widest name of a bar and a blank (基本 in Chinese; in another
  // language its widest name and two, Cardinal …).
  double label = c.TextWidth("基本 ");
  if (TranslatingTexts()) {
    for (const BalanceGroup& g : b.elements) label = std::max(label, c.TextWidth(g.name + "  "));
    for (const BalanceGroup& g : b.modes) label = std::max(label, c.TextWidth(g.name + "  "));
  }
  const double unit = 24;  // bar length of one body
  const double left = 20;
  double y = 12;
  if (!title.empty()) {
    c.PrintAt(left, y, title);
    y += line * 1.6;
  }
  // Fire red, earth olive, air yellowish, water blue; the modes grey.
  const int elementColour[] = {12, 6, RgbColour(200, 160, 0), 9};
  // Draws one row at the current y and then moves y down, so the order of the calls is the order
  // of the rows.
  const auto bar = [&](const BalanceGroup& g, int colour) {
    c.SetTextColour(0);
    c.PrintAt(left, y, g.name);
    const double x0 = left + label;
    const double mid = y + line / 2;
    const double len = unit * static_cast<double>(g.bodies.size());
    // The bar is one thick line through the middle of the text row; the width goes back to 1 so
    // that later lines stay thin. An empty group gets only its name and a 0.
    c.SetDrawWidth(static_cast<int>(line * 0.7));
    if (len > 0) c.Line(x0, mid, x0 + len, mid, colour);
    c.SetDrawWidth(1);
    c.PrintAt(x0 + len + 6, y, std::to_string(g.bodies.size()));
    y += line * 1.3;
  };
  for (std::size_t i = 0; i < 4; ++i) bar(b.elements[i], elementColour[i]);
  y += line * 0.5;
  for (const BalanceGroup& g : b.modes) bar(g, 8);
  // Room for the longest possible bar, with every body in one group (24 * 10 = 240), and 40 for
  // its count, so the square does not shift with the counts.
  const double barsWidth = left + label + unit * kBodies + 40;

  // The quadrants: a square cut by the horizon and the meridian, the
  // Ascendant on the left as on the wheel (I lower left, II lower right,
  // III upper right, IV upper left).
  const double side = 140;
  const double qx = barsWidth + 20, qy = 12 + (title.empty() ? 0 : line * 1.6);
  c.SetDrawWidth(1);
  c.Line(qx, qy, qx + side, qy, 0);
  c.Line(qx + side, qy, qx + side, qy + side, 0);
  c.Line(qx + side, qy + side, qx, qy + side, 0);
  c.Line(qx, qy + side, qx, qy, 0);
  c.Line(qx, qy + side / 2, qx + side, qy + side / 2, 0);
  c.Line(qx + side / 2, qy, qx + side / 2, qy + side, 0);
  // Upper left corners of the cells in the order of b.quadrants; y grows downwards, so qy + side /
  // 2 is the lower row.
  const double cx[] = {qx, qx + side / 2, qx + side / 2, qx};
  const double cy[] = {qy + side / 2, qy + side / 2, qy, qy};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string n = std::to_string(b.quadrants[i].bodies.size());
    c.PrintAt(cx[i] + (side / 2 - c.TextWidth(n)) / 2, cy[i] + (side / 2 - line) / 2, n);
  }
  const std::string east = XhTr("xh::Reading", "東"), west = XhTr("xh::Reading", "西");
  const std::string south = XhTr("xh::Reading", "南"), north = XhTr("xh::Reading", "北");
  c.PrintAt(qx - c.TextWidth(east) - 4, qy + side / 2 - line / 2, east);
  c.PrintAt(qx + side + 4, qy + side / 2 - line / 2, west);
  c.PrintAt(qx + side / 2 - c.TextWidth(south) / 2, qy - line - 2, south);
  c.PrintAt(qx + side / 2 - c.TextWidth(north) / 2, qy + side + 2, north);
  BalancePicture p;
  p.width = qx + side + std::max(40.0, c.TextWidth(west) + 12);
  // The bars or the 北 label under the square, whichever reaches lower, and a margin.
  p.height = std::max(y, qy + side + line + 8) + 10;
  return p;
}

}  // namespace xh::reading
