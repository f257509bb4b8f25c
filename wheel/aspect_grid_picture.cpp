/*
 * Lays out and draws a grid of aspects on a canvas, and maps a position on that picture back to a
 * grid cell. DrawAspectGrid first measures sample texts and names to fix one cell size, then draws
 * from top to bottom: titles, names, frames, aspects, key. The geometry it returns is what At
 * divides by, so At must be given the same grid and the same user units. Text sizes depend on the
 * canvas's current font, so each measurement must follow the matching SetFontSize.
 */
#include "wheel/aspect_grid_picture.h"

#include <algorithm>
#include <cmath>

#include "core/text.h"

namespace xh {

namespace {

constexpr double kTitlePoints = 12;
constexpr double kNamePoints = 10;
constexpr double kLabelPoints = 11;
constexpr double kOrbPoints = 9;
constexpr int kGridColour = 8;  // grey
constexpr int kTextColour = 0;
constexpr int kNotComparedColour = 7;  // light grey

// Prints text centred across [x, x + w] with its top at y.
void Centred(Canvas& c, double x, double w, double y, const std::string& text) {
  // A text of width 40 in a w of 60 starts at x + 10; one wider than w overhangs equally on both
  // sides.
  c.SetCurrentX(x + (w - c.TextWidth(text)) / 2);
  c.SetCurrentY(y);
  c.Print(text, false);
}

void Rect(Canvas& c, double x, double y, double w, double h, int colour) {
  c.Line(x, y, x + w, y, colour);
  c.Line(x + w, y, x + w, y + h, colour);
  c.Line(x + w, y + h, x, y + h, colour);
  c.Line(x, y + h, x, y, colour);
}

}  // namespace

int GridAspectColour(int k) {
  switch (k) {
    case 1: return 1;
    case 2:
    case 4:
    case 5:
    case 6: return 4;
    case 3:
    case 7: return 2;
    case 8:
    case 9: return 5;
    default: return kTextColour;
  }
}

AspectGridPicture::Place AspectGridPicture::At(const AspectGrid& g, double x, double y) const {
  Place p;
  // A picture not yet drawn has zero cell sizes and yields -1, -1, which also prevents a division
  // by zero. Positions left of or above the grid must be rejected here, because the casts below
  // round toward zero and would turn -0.4 into cell 0.
  if (cellWidth <= 0 || cellHeight <= 0 || x < left || y < top) return p;
  const int col = static_cast<int>((x - left) / cellWidth);
  const int row = static_cast<int>((y - top) / cellHeight);
  const int rows = static_cast<int>(g.rows.size()), cols = static_cast<int>(g.cols.size());
  if (row >= rows || col >= cols) return p;
  // In a triangle the diagonal holds names and nothing lies above it, so row 3 answers for columns
  // 0 to 2 only.
  if (!g.square && col >= row) return p;
  p.row = row;
  p.col = col;
  return p;
}

AspectGridPicture DrawAspectGrid(Canvas& c, const AspectGrid& g, const std::string& title,
                                 const std::string& subtitle) {
  AspectGridPicture pic;
  c.Clear();
  c.SetDrawWidth(1);
  c.SetTextColour(kTextColour);

  // The cell fits the widest name, label and orb line.
  c.SetFontSize(kNamePoints);
  // Starting from this name gives a minimum width, so short names do not narrow the cells.
  double nameWidth = c.TextWidth("冥王星");
  for (const GridBody& b : g.rows) nameWidth = std::max(nameWidth, c.TextWidth(b.name));
  for (const GridBody& b : g.cols) nameWidth = std::max(nameWidth, c.TextWidth(b.name));
  const double nameHeight = c.TextHeight("");
  c.SetFontSize(kOrbPoints);
  const double orbWidth = c.TextWidth("10°00' 入");
  const double orbHeight = c.TextHeight("");
  c.SetFontSize(kLabelPoints);
  const double labelHeight = c.TextHeight("");
  const double pad = orbHeight / 3;
  // The label is measured here while the label font is still set; nameWidth and orbWidth were
  // taken earlier in their own fonts.
  pic.cellWidth = std::max({nameWidth, orbWidth, c.TextWidth("半刑")}) + 2 * pad;
  // With label height 15, orb height 12 and name height 13, pad is 4 and the cell is max(27, 26) +
  // 8 = 35 high.
  pic.cellHeight = std::max(labelHeight + orbHeight, 2 * nameHeight) + 2 * pad;

  // Title lines.
  double y = 2 * pad;
  c.SetFontSize(kTitlePoints);
  const double margin = c.TextHeight("");
  if (!title.empty()) {
    c.PrintAt(margin, y, title);
    y = c.CurrentY();
  }
  c.SetFontSize(kNamePoints);
  if (!subtitle.empty()) {
    c.PrintAt(margin, y, subtitle);
    y = c.CurrentY();
  }
  y += pad;

  const int rows = static_cast<int>(g.rows.size()), cols = static_cast<int>(g.cols.size());
  // A square: the natal points across the top, the outer bodies down the
  // left. A triangle: each name on the diagonal, its cells to the left.
  const double nameColumn = g.square ? pic.cellWidth : 0;
  pic.left = margin + nameColumn;
  // In a square, y is the top of the row of names, so the cells start one cell height lower; a
  // triangle needs no such row.
  pic.top = g.square ? y + pic.cellHeight : y;
  const auto cellX = [&](int col) { return pic.left + col * pic.cellWidth; };
  const auto cellY = [&](int row) { return pic.top + row * pic.cellHeight; };
  const double nameTop = (pic.cellHeight - nameHeight) / 2;

  c.SetFontSize(kNamePoints);
  c.SetTextColour(kTextColour);
  if (g.square) {
    for (int col = 0; col < cols; ++col)
      Centred(c, cellX(col), pic.cellWidth, y + nameTop, g.cols[static_cast<std::size_t>(col)].name);
    for (int row = 0; row < rows; ++row)
      Centred(c, margin, nameColumn, cellY(row) + nameTop, g.rows[static_cast<std::size_t>(row)].name);
  } else {
    for (int row = 0; row < rows; ++row)
      Centred(c, cellX(row), pic.cellWidth, cellY(row) + nameTop,
              g.rows[static_cast<std::size_t>(row)].name);
  }

  // The cells' frames: every cell of the square, the cells below the
  // diagonal and the diagonal of the triangle.
  for (int row = 0; row < rows; ++row) {
    // Triangle row 3 gets frames for columns 0 to 3, the last being its name cell.
    const int last = g.square ? cols - 1 : row;
    for (int col = 0; col <= last; ++col)
      Rect(c, cellX(col), cellY(row), pic.cellWidth, pic.cellHeight, kGridColour);
  }

  // A square's cells of a body with its own natal place are not compared
  // (the contact table never sets them against each other): struck through.
  if (g.square) {
    // Stops at the shorter list, so no stroke falls outside the grid when the two differ in
    // length.
    for (int i = 0; i < std::min(rows, cols); ++i)
      c.Line(cellX(i), cellY(i) + pic.cellHeight, cellX(i) + pic.cellWidth, cellY(i),
             kNotComparedColour);
  }

  // The aspects.
  for (const GridCell& cell : g.cells) {
    const double x = cellX(cell.col), top = cellY(cell.row);
    // The height left over is split evenly above and below the two lines. In a cell 35 high with
    // lines of 15 and 12 it is 8, so the label starts 4 down and the orb 19 down, leaving 4 below.
    const double inner = pic.cellHeight - labelHeight - orbHeight;
    c.SetFontSize(kLabelPoints);
    c.SetTextColour(GridAspectColour(cell.k));
    Centred(c, x, pic.cellWidth, top + inner / 2, GridAspectLabel(cell.k));
    c.SetFontSize(kOrbPoints);
    c.SetTextColour(kTextColour);
    std::string orb = GridOrbText(cell);
    const std::string motion = MotionText(cell.motion);
    if (!motion.empty()) orb += " " + motion;
    Centred(c, x, pic.cellWidth, top + inner / 2 + labelHeight, orb);
  }

  // The key below.
  const double bottom = cellY(rows) + 2 * pad;
  c.SetFontSize(kOrbPoints);
  c.SetTextColour(kTextColour);
  std::string key = XhTr("xh::Grid", "入: 入相位 (容許度漸小)   出: 出相位 (容許度漸大)");
  if (g.square) key += XhTr("xh::Grid", "   斜線: 同一星不相比");
  c.PrintAt(margin, bottom, key);
  pic.height = c.CurrentY() + 2 * pad;
  // The key must be measured before the title font is set on the next line. A triangle is as many
  // cells wide as it has rows, because its diagonal is drawn too.
  pic.width = std::max(cellX(g.square ? cols : rows) + margin, margin + c.TextWidth(key) + margin);
  c.SetFontSize(kTitlePoints);
  if (!title.empty()) pic.width = std::max(pic.width, 2 * margin + c.TextWidth(title));
  return pic;
}

}  // namespace xh
