// The modern style of the wheel: a zodiac band with the signs in their
// element colours and ticks of 1, 5 and 10 degrees, house lines that stop
// at the aspect circle, and for each body a label beside its true degree:
// its character, the degree, the sign glyph, the minute and ℞, stacked
// towards the centre. Labels of bodies close together fan out both ways
// around their degrees, stay in their own house where it has room for them
// and are joined to their markers by a leader line. The aspect chords of
// every kind the list names are drawn in the colour of their kind, the
// minor ones dashed. A bi-wheel has two bands of labels: the chart's
// outside, the natal chart's inside.
//
// Every colour comes from ColoursOf(view.look).
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "chart/aspects.h"
#include "chart/format.h"
#include "core/angle.h"
#include "wheel/geometry.h"
#include "wheel/wheel.h"

namespace xh::wheel_detail {

namespace {

// Radii (user units) and sizes of one band of labels.
struct Band {
  double markerR;     // the body's dot
  double labelOuter;  // the labels' outer edge
  double labelInner;  // the room of the labels ends here
  double charPoints;  // the body's character
  double textPoints;  // degree, minute, ℞
  double glyphScale;  // the sign glyph of the label
};

struct Layout {
  double signInner;  // the zodiac band from here to the outer ring
  double glyphR, glyphScale;
  double tick1, tick5, tick10;  // tick lengths inward from signInner
  Band bands[2];
  double divider;      // a bi-wheel's circle between its bands (0: none)
  double houseCircle;  // the house numbers between this circle and the next
  double houseNumberR;
  double aspectR;  // the inner circle: chords, the end of the house lines
  double housePoints;
};

// The two-row labels leave the inner half of a single wheel to the house
// numbers and the chords; a bi-wheel's two bands leave it a third.
// clang-format off
constexpr Layout kSingle{236, 253, 0.8, 3, 6, 9,
                         {{230, 223, 154, 10, 6.5, 0.45}, {0, 0, 0, 0, 0, 0}},
                         0, 152, 142, 132, 7.5};
constexpr Layout kBi{250, 260, 0.6, 2, 4, 6,
                     {{245, 240, 181, 8.5, 6, 0.38}, {174, 168, 109, 8.5, 6, 0.38}},
                     178, 106, 97, 86, 7};
// clang-format on

const Layout& LayoutOf(const WheelMap& map) { return map.biWheel ? kBi : kSingle; }

constexpr double kDotRadius = 2;
constexpr double kItemGap = 1;        // between the items of a label, user units
constexpr double kLabelGapDeg = 0.6;  // between two labels, degrees
constexpr double kHouseMarginDeg = 0.5;

// The wheel angle of a point of the canvas (the inverse of WheelPoint).
double AngleOf(double x, double y) {
  double a = std::atan2(y - kWheelY, kWheelX - x) * kRadToDeg;
  if (a < 0) a += 360;
  return a;
}

// a - b folded into (-180, 180].
double Diff(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

struct Item {
  bool glyph = false;
  std::string text;  // a text item
  double points = 0;
  double width = 0, height = 0;
};

struct Label {
  WheelTarget::Kind kind = WheelTarget::Kind::Body;
  int index = 0;
  double lonSigned = 0;
  double theta = 0;  // the true wheel angle
  int sign = 1;
  int colour = 0;
  int house = 0;  // 1..12, 0: no houses
  std::vector<Item> items;
  double x = 0;  // the angle it is drawn at
};

// The items of a label in the canvas's fonts: character, degree, glyph,
// minute and, for a retrograde body, ℞.
std::vector<Item> MakeItems(Canvas& c, const Band& band, const char* character, double lonSigned,
                            int& sign) {
  const PositionParts p = SplitPositionParts(lonSigned);
  sign = p.sign;
  std::vector<Item> items;
  const auto text = [&](std::string t, double points) {
    c.SetFontSize(points);
    Item it;
    it.text = std::move(t);
    it.points = points;
    it.width = c.TextWidth(it.text);
    it.height = c.TextHeight(it.text);
    items.push_back(std::move(it));
  };
  text(character, band.charPoints);
  text(std::to_string(p.deg) + "°", band.textPoints);
  Item g;
  g.glyph = true;
  g.width = g.height = 30 * band.glyphScale;  // every glyph stays within 15 of its anchor
  items.push_back(g);
  text((p.min < 10 ? "0" : "") + std::to_string(p.min) + "′", band.textPoints);
  if (lonSigned < 0) text("℞", band.textPoints);
  return items;
}

// The boxes of a label's items drawn at angle x, in two rows: the
// character with the degree beside it, below them the sign glyph with the
// minute (and ℞) beside it; the character and the glyph share a column.
// The block stands centred on the ray of x, touching the band's outer edge.
std::vector<CharacterBox> Boxes(const Label& l, const Band& band, double x) {
  const std::vector<Item>& it = l.items;
  const double col1 = std::max(it[0].width, it[2].width);
  double rest2 = 0, h2 = 0;
  for (std::size_t i = 3; i < it.size(); ++i) {
    rest2 += (i > 3 ? kItemGap : 0) + it[i].width;
    h2 = std::max(h2, it[i].height);
  }
  h2 = std::max(h2, it[2].height);
  const double h1 = std::max(it[0].height, it[1].height);
  const double width = col1 + kItemGap + std::max(it[1].width, rest2);
  const double height = h1 + kItemGap + h2;
  const double cx = std::fabs(std::cos(kDegToRad * x)), sy = std::fabs(std::sin(kDegToRad * x));
  const Point c = WheelPoint(band.labelOuter - (width * cx + height * sy) / 2, x);
  const double left = c.x - width / 2, top = c.y - height / 2;
  std::vector<CharacterBox> boxes;
  const auto put = [&](const Item& i, double bx, double rowTop, double rowHeight) {
    boxes.push_back({bx, rowTop + (rowHeight - i.height) / 2, i.width, i.height});
  };
  put(it[0], left + (col1 - it[0].width) / 2, top, h1);
  put(it[1], left + col1 + kItemGap, top, h1);
  const double top2 = top + h1 + kItemGap;
  put(it[2], left + (col1 - it[2].width) / 2, top2, h2);
  double bx = left + col1 + kItemGap;
  for (std::size_t i = 3; i < it.size(); ++i) {
    put(it[i], bx, top2, h2);
    bx += it[i].width + kItemGap;
  }
  return boxes;
}

// How far the label's boxes reach either side of x, degrees.
double HalfWidth(const Label& l, const Band& band, double x) {
  double w = 0;
  for (const CharacterBox& b : Boxes(l, band, x)) {
    for (double px : {b.x, b.x + b.width})
      for (double py : {b.y, b.y + b.height}) w = std::max(w, std::fabs(Diff(AngleOf(px, py), x)));
  }
  return w;
}

// The houses as wheel angles: start and span of house h (1..12); false when
// a cusp is not finite.
struct Houses {
  bool ok = false;
  double start[13]{}, span[13]{};
  int Of(double theta) const {
    if (!ok) return 0;
    for (int h = 1; h <= 12; ++h)
      if (Diff(theta, start[h]) >= 0 && Diff(theta, start[h]) < span[h]) return h;
    return 0;
  }
};

Houses HousesOf(const PosArray& cusps) {
  Houses hs;
  for (int h = 1; h <= 12; ++h) {
    const double a = cusps[static_cast<std::size_t>(h)];
    const double b = cusps[static_cast<std::size_t>(h == 12 ? 1 : h + 1)];
    if (!std::isfinite(a) || !std::isfinite(b)) return hs;
    hs.start[h] = WheelAngle(a, cusps[1]);
    hs.span[h] = Norm360(b - a + 360);
  }
  hs.ok = true;
  return hs;
}

// Pool-adjacent-violators: the nondecreasing sequence nearest to y (least
// squares).
std::vector<double> Isotonic(const std::vector<double>& y) {
  struct Block {
    double sum;
    int count;
  };
  std::vector<Block> blocks;
  for (double v : y) {
    blocks.push_back({v, 1});
    while (blocks.size() > 1 && blocks[blocks.size() - 2].sum / blocks[blocks.size() - 2].count >
                                    blocks.back().sum / blocks.back().count) {
      blocks[blocks.size() - 2].sum += blocks.back().sum;
      blocks[blocks.size() - 2].count += blocks.back().count;
      blocks.pop_back();
    }
  }
  std::vector<double> out;
  for (const Block& b : blocks)
    out.insert(out.end(), static_cast<std::size_t>(b.count), b.sum / b.count);
  return out;
}

// Places the labels round the circle: in the order of their true angles,
// each at least its half width plus a gap from its neighbours, as near to
// its true angle as the others allow (least squares, so a group spreads
// both ways about its middle), and inside its own house when the labels of
// that house fit there. Where the labels pushed out of a crowded house find
// no room between the houses that keep theirs, those houses give up their
// bounds too.
void Fan(std::vector<Label>& labels, const Band& band, const Houses& houses) {
  const std::size_t n = labels.size();
  if (n == 0) return;
  std::vector<std::size_t> seq(n);
  for (std::size_t i = 0; i < n; ++i) seq[i] = i;
  std::stable_sort(seq.begin(), seq.end(),
                   [&](std::size_t a, std::size_t b) { return labels[a].theta < labels[b].theta; });
  // Start after the widest empty arc.
  std::size_t first = 0;
  double widest = labels[seq[0]].theta + 360 - labels[seq[n - 1]].theta;
  for (std::size_t k = 0; k + 1 < n; ++k) {
    const double gap = labels[seq[k + 1]].theta - labels[seq[k]].theta;
    if (gap > widest) {
      widest = gap;
      first = k + 1;
    }
  }
  std::rotate(seq.begin(), seq.begin() + static_cast<std::ptrdiff_t>(first), seq.end());
  std::vector<double> t(n), w(n), x(n);
  for (std::size_t i = 0; i < n; ++i) {
    t[i] = labels[seq[i]].theta;
    if (i > 0 && t[i] < t[i - 1]) t[i] += 360;
    w[i] = HalfWidth(labels[seq[i]], band, t[i]);
    x[i] = t[i];
  }
  // A house that has let its labels go keeps them free in the later
  // passes, so that the passes settle.
  bool bounded[13];
  for (int h = 0; h <= 12; ++h) bounded[h] = h > 0 && houses.ok;
  for (int pass = 0; pass < 24; ++pass) {
    // Houses whose labels fit in them keep them.
    double need[13]{};
    for (std::size_t i = 0; i < n; ++i) need[labels[seq[i]].house] += 2 * w[i] + kLabelGapDeg;
    for (int h = 0; h <= 12; ++h)
      bounded[h] = bounded[h] && need[h] + 2 * kHouseMarginDeg <= houses.span[h];
    std::vector<double> S(n, 0);
    for (std::size_t i = 1; i < n; ++i) S[i] = S[i - 1] + w[i - 1] + w[i] + kLabelGapDeg;
    constexpr double kInf = std::numeric_limits<double>::infinity();
    std::vector<double> L(n), U(n);
    for (;;) {
      for (std::size_t i = 0; i < n; ++i) {
        const int h = labels[seq[i]].house;
        if (!bounded[h]) {
          L[i] = -kInf;
          U[i] = kInf;
          continue;
        }
        const double start = t[i] - Norm360(Diff(t[i], houses.start[h]) + 360);
        L[i] = start + w[i] + kHouseMarginDeg - S[i];
        U[i] = start + houses.span[h] - w[i] - kHouseMarginDeg - S[i];
      }
      std::vector<double> lo(n), hi(n);
      for (std::size_t i = 0; i < n; ++i) lo[i] = i ? std::max(lo[i - 1], L[i]) : L[i];
      for (std::size_t i = n; i-- > 0;) hi[i] = i + 1 < n ? std::min(hi[i + 1], U[i]) : U[i];
      std::size_t bad = n;
      for (std::size_t i = 0; i < n && bad == n; ++i)
        if (lo[i] > hi[i]) bad = i;
      if (bad == n) {
        std::vector<double> y(n);
        for (std::size_t i = 0; i < n; ++i) y[i] = t[i] - S[i];
        const std::vector<double> fit = Isotonic(y);
        for (std::size_t i = 0; i < n; ++i) x[i] = std::clamp(fit[i], lo[i], hi[i]) + S[i];
        break;
      }
      // The labels from the one whose lower bound binds to the one whose
      // upper bound binds do not fit between: of the two houses that bind,
      // the one beside a crowded house lets its labels go (they are the
      // ones a crowd may take room from), else the one with more room to
      // spare.
      std::size_t j = bad, k = bad;
      while (j > 0 && L[j] != lo[bad]) --j;
      while (k + 1 < n && U[k] != hi[bad]) ++k;
      const int hj = labels[seq[j]].house, hk = labels[seq[k]].house;
      const auto besideCrowd = [&](int h) {
        for (int o : {h % 12 + 1, (h + 10) % 12 + 1})
          if (need[o] + 2 * kHouseMarginDeg > houses.span[o]) return true;
        return false;
      };
      const double spareJ = houses.span[hj] - need[hj], spareK = houses.span[hk] - need[hk];
      const bool crowdJ = besideCrowd(hj), crowdK = besideCrowd(hk);
      bounded[crowdJ != crowdK ? (crowdJ ? hj : hk) : spareJ >= spareK ? hj : hk] = false;
    }
    // The widths where the labels now stand; again until they hold there
    // (in the last passes a width only grows, so the passes end).
    bool changed = false;
    for (std::size_t i = 0; i < n; ++i) {
      const double now = HalfWidth(labels[seq[i]], band, x[i]);
      if (pass < 16 ? std::fabs(now - w[i]) > 1e-6 : now > w[i] + 1e-9) {
        w[i] = pass < 16 ? now : std::max(now, w[i]);
        changed = true;
      }
    }
    if (!changed) break;
  }
  for (std::size_t i = 0; i < n; ++i) labels[seq[i]].x = Norm360(x[i] + 720);
}

// Draws a label at its angle: the items, then its leader from the marker's
// dot to the label's outer end, along the ring so that it crosses no other
// label. Records it in map.
void DrawLabel(Canvas& c, const Label& l, const Band& band, const WheelColours& col, int ring,
               WheelMap& map) {
  const std::vector<CharacterBox> boxes = Boxes(l, band, l.x);
  for (std::size_t i = 0; i < l.items.size(); ++i) {
    const Item& it = l.items[i];
    const CharacterBox& b = boxes[i];
    if (it.glyph) {
      c.SetDrawWidth(1);
      DrawSignGlyph(c, l.sign, b.x + b.width / 2, b.y + b.height / 2,
                    col.element[static_cast<std::size_t>(SignElement(l.sign))], band.glyphScale);
      continue;
    }
    c.SetFontSize(it.points);
    c.SetTextColour(i == 0 ? l.colour : col.text);
    c.PrintAt(b.x, b.y, it.text);
  }
  // The marker and the leader.
  const Point m = WheelPoint(band.markerR, l.theta);
  c.SetDrawWidth(2);
  c.Circle(m.x, m.y, kDotRadius, l.colour);
  c.SetDrawWidth(1);
  const double from = band.markerR - kDotRadius, to = band.labelOuter + 1.5;
  const double turn = Diff(l.x, l.theta);
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(turn) / 2)));
  Point a = WheelPoint(from, l.theta);
  for (int s = 1; s <= steps; ++s) {
    const double f = static_cast<double>(s) / steps;
    const Point b = WheelPoint(from + (to - from) * f, l.theta + turn * f);
    c.Line(a.x, a.y, b.x, b.y, col.leader);
    a = b;
  }
  WheelTarget t;
  t.kind = l.kind;
  t.ring = ring;
  t.index = l.index;
  t.lonSigned = l.lonSigned;
  t.markerX = m.x;
  t.markerY = m.y;
  t.boxes = boxes;
  map.targets.push_back(std::move(t));
}

// The labels of bodies 1..count (count 12: the south node too).
std::vector<Label> BodyLabels(Canvas& c, const Band& band, const PosArray& lon, const PosArray& cusps,
                              const TextArray& bodyTexts, int count, const std::array<int, 13>& colours,
                              const Houses& houses) {
  std::vector<Label> labels;
  for (int b = 1; b <= count; ++b) {
    const double abs = lon[static_cast<std::size_t>(b)];
    const float theta = WheelAngle(abs, cusps[1]);
    if (!std::isfinite(theta)) continue;
    // The list's own mark says which bodies are retrograde; the south node
    // moves as the node.
    const std::string& text = bodyTexts[static_cast<std::size_t>(b == 12 ? 11 : b)];
    const bool retro = text.find("逆") != std::string::npos;
    Label l;
    l.index = b;
    l.lonSigned = retro ? -abs : abs;
    l.theta = theta;
    l.colour = colours[static_cast<std::size_t>(b)];
    l.items = MakeItems(c, band, BodyCharacter(b), l.lonSigned, l.sign);
    l.house = houses.Of(theta);
    labels.push_back(std::move(l));
  }
  Fan(labels, band, houses);
  return labels;
}

// The wedges (first, last wheel angle) of the labels already on a ring.
struct Wedge {
  double mid, half;
};
std::vector<Wedge> PlacedWedges(const WheelMap& map, int ring) {
  std::vector<Wedge> out;
  for (const WheelTarget& t : map.targets) {
    if (t.ring != ring || t.kind == WheelTarget::Kind::Cusp || t.boxes.empty()) continue;
    // The middle and half of the angles of its boxes' corners.
    const CharacterBox& b0 = t.boxes.front();
    const double first = AngleOf(b0.x + b0.width / 2, b0.y + b0.height / 2);
    double lo = 0, hi = 0;
    for (const CharacterBox& b : t.boxes)
      for (double px : {b.x, b.x + b.width})
        for (double py : {b.y, b.y + b.height}) {
          const double d = Diff(AngleOf(px, py), first);
          lo = std::min(lo, d);
          hi = std::max(hi, d);
        }
    out.push_back({first + (lo + hi) / 2, (hi - lo) / 2});
  }
  return out;
}

// The box round each label as drawn (a line stopped at its items would
// leave bits of itself between them).
std::vector<CharacterBox> LabelBoxes(const std::vector<Label>& labels, const Band& band) {
  std::vector<CharacterBox> out;
  for (const Label& l : labels) {
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (const CharacterBox& b : Boxes(l, band, l.x)) {
      x0 = std::min(x0, b.x);
      y0 = std::min(y0, b.y);
      x1 = std::max(x1, b.x + b.width);
      y1 = std::max(y1, b.y + b.height);
    }
    out.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  return out;
}

// The house lines from radius outer to radius inner (the angles stronger),
// each broken where it would run through a label, so that no line is
// drawn through a text.
void DrawHouseLines(Canvas& c, const PosArray& cusps, double outer, double inner,
                    const std::vector<CharacterBox>& boxes, const WheelColours& col) {
  constexpr double kPad = 1.5;  // the line stops this far from a label
  for (int h = 1; h <= 12; ++h) {
    const float theta = WheelAngle(cusps[static_cast<std::size_t>(h)], cusps[1]);
    const Point a = WheelPoint(outer, theta), b = WheelPoint(inner, theta);
    if (!Finite(a) || !Finite(b)) continue;
    const bool angular = h == 1 || h == 4 || h == 7 || h == 10;
    c.SetDrawWidth(angular ? 2 : 1);
    // The stretches of the line (0 at a, 1 at b) inside a label's box.
    std::vector<std::pair<double, double>> gaps;
    const double dx = b.x - a.x, dy = b.y - a.y;
    for (const CharacterBox& box : boxes) {
      double t0 = 0, t1 = 1;
      const double p[4] = {-dx, dx, -dy, dy};
      const double q[4] = {a.x - (box.x - kPad), box.x + box.width + kPad - a.x, a.y - (box.y - kPad),
                           box.y + box.height + kPad - a.y};
      bool inside = true;
      for (int k = 0; k < 4 && inside; ++k) {
        if (std::fabs(p[k]) < 1e-12) {
          inside = q[k] >= 0;
        } else if (p[k] < 0) {
          t0 = std::max(t0, q[k] / p[k]);
        } else {
          t1 = std::min(t1, q[k] / p[k]);
        }
      }
      if (inside && t0 < t1) gaps.emplace_back(t0, t1);
    }
    std::sort(gaps.begin(), gaps.end());
    double from = 0;
    const auto piece = [&](double t0, double t1) {
      if (t1 - t0 > 1e-9)
        c.Line(a.x + dx * t0, a.y + dy * t0, a.x + dx * t1, a.y + dy * t1,
               angular ? col.angularCusp : col.otherCusp);
    };
    for (const auto& g : gaps) {
      piece(from, g.first);
      from = std::max(from, g.second);
    }
    piece(from, 1);
  }
}

// Whether a box stands on a house line (a cusp's angle lies between the
// angles of its corners).
bool OnAHouseLine(const CharacterBox& b, const Houses& houses) {
  const double mid = AngleOf(b.x + b.width / 2, b.y + b.height / 2);
  double lo = 0, hi = 0;
  for (double px : {b.x - 1.5, b.x + b.width + 1.5})
    for (double py : {b.y - 1.5, b.y + b.height + 1.5}) {
      const double d = Diff(AngleOf(px, py), mid);
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
  for (int h = 1; h <= 12; ++h) {
    const double d = Diff(houses.start[h], mid);
    if (d >= lo && d <= hi) return true;
  }
  return false;
}

// How far past the outer ring an angle's mark at wheel angle theta reaches:
// 12 units, less where it would come within a unit of one of the page's
// texts; 0 when less than 3 would be left.
double MarkReach(const std::vector<CharacterBox>& texts, double theta) {
  constexpr double kFull = 12, kShortest = 3, kStep = 0.25;
  double reach = 0;
  for (double r = 0; r <= kFull; r += kStep) {
    const Point p = WheelPoint(kOuterRingRadius + r, theta);
    for (const CharacterBox& t : texts)
      if (p.x > t.x - 1 && p.x < t.x + t.width + 1 && p.y > t.y - 1 && p.y < t.y + t.height + 1)
        return reach >= kShortest ? reach : 0;
    reach = r;
  }
  return kFull;
}

// House numbers in the middle of their houses, between the house circle
// and the aspect circle (a bi-wheel's drawn after its inner band); where a long label reaches in, a little further in
// or aside, clear of every label.
void DrawHouseNumbers(MainView& view, const Layout& g, const Houses& houses) {
  Canvas& c = view.canvas;
  const WheelColours& col = ColoursOf(view.look);
  if (g.houseNumberR > 0 && houses.ok) {
    std::vector<CharacterBox> taken;
    for (const WheelTarget& t : view.map.targets)
      taken.insert(taken.end(), t.boxes.begin(), t.boxes.end());
    c.SetFontSize(g.housePoints);
    c.SetTextColour(col.text);
    for (int h = 1; h <= 12; ++h) {
      const std::string number = std::to_string(h);
      const double w = c.TextWidth(number), ht = c.TextHeight(number);
      const double mid = houses.start[h] + houses.span[h] / 2;
      CharacterBox box{};
      bool found = false;
      // Radii from the ring's own inward to the aspect circle.
      const double innermost = g.aspectR + 4;
      const int radii = std::max(1, static_cast<int>((g.houseNumberR - innermost) / 2) + 1);
      for (int step = 0; step < radii * 8 && !found; ++step) {
        const double r = g.houseNumberR - 2.0 * (step % radii);
        // Aside by about 4 units at a time (3 degrees on a single wheel).
        const double unit = std::max(3.0, 4 / r * kRadToDeg);
        const int k = step / radii;
        const double aside = (k % 2 == 0 ? 1 : -1) * unit * ((k + 1) / 2);
        const Point p = WheelPoint(r, mid + aside);
        box = {p.x - w / 2, p.y - ht / 2, w, ht};
        // Wholly outside the aspect circle, where the chords run.
        const double reach = (w * std::fabs(std::cos(kDegToRad * (mid + aside))) +
                              ht * std::fabs(std::sin(kDegToRad * (mid + aside)))) /
                             2;
        found = r - reach > g.aspectR + 1 && !OverlapsAny(box, taken.data(), taken.size()) &&
                !OnAHouseLine(box, houses);
      }
      if (!found) continue;  // no clear place: the lines tell the house
      c.PrintAt(box.x, box.y, number);
      for (WheelTarget& t : view.map.targets)
        if (t.kind == WheelTarget::Kind::Cusp && t.index == h && t.ring == 0) t.boxes.push_back(box);
      taken.push_back(box);
    }
  }
}

}  // namespace

void DrawModernWheel(MainView& view, const PosArray& lon, const PosArray& cusps,
                     const TextArray& bodyTexts) {
  Canvas& c = view.canvas;
  const WheelColours& col = ColoursOf(view.look);
  const Layout& g = LayoutOf(view.map);
  const double asc = cusps[1];
  const Point centre{kWheelX, kWheelY};

  c.SetDrawWidth(1);
  c.Circle(kWheelX, kWheelY, kOuterRingRadius, col.bandRing);
  c.Circle(kWheelX, kWheelY, g.signInner, col.bandRing);
  if (g.houseCircle > 0) c.Circle(kWheelX, kWheelY, g.houseCircle, col.houseRing);
  c.Circle(kWheelX, kWheelY, g.aspectR, col.bodyRing);
  if (g.divider > 0) c.Circle(kWheelX, kWheelY, g.divider, col.innerRing);

  // The zodiac band on the exact Ascendant: boundaries, glyphs, ticks.
  if (std::isfinite(asc)) {
    for (int s = 1; s <= 12; ++s) {
      const double beta = 30.0 * (s - 1) - asc;
      SafeLine(c, WheelPoint(kOuterRingRadius, beta), WheelPoint(g.signInner, beta), col.signBoundary);
      const Point anchor = WheelPoint(g.glyphR, beta + 15);
      c.SetDrawWidth(2);
      DrawSignGlyph(c, s, anchor.x, anchor.y, col.element[static_cast<std::size_t>(SignElement(s))],
                    g.glyphScale);
      c.SetDrawWidth(1);
    }
    for (int d = 0; d < 360; ++d) {
      const double len = d % 10 == 0 ? g.tick10 : d % 5 == 0 ? g.tick5 : g.tick1;
      SafeLine(c, WheelPoint(g.signInner, d - asc), WheelPoint(g.signInner - len, d - asc),
               d % 5 == 0 ? col.tickMajor : col.tickMinor);
    }
  }

  // The bodies with the south node, placed first so that the house lines
  // from the zodiac band to the aspect circle (a bi-wheel's to its divider
  // here, the rest with the inner band) stop at their labels.
  const Houses houses = HousesOf(cusps);
  std::vector<Label> labels = BodyLabels(c, g.bands[0], lon, cusps, bodyTexts, 12, col.bodyMain, houses);
  if (view.map.houses)
    DrawHouseLines(c, cusps, g.signInner, g.divider > 0 ? g.divider : g.aspectR,
                   LabelBoxes(labels, g.bands[0]), col);
  // The angles past the outer ring too.
  for (int h = 1; h <= 12 && view.map.houses; ++h) {
    const double cusp = cusps[static_cast<std::size_t>(h)];
    const float theta = WheelAngle(cusp, asc);
    const bool angular = h == 1 || h == 4 || h == 7 || h == 10;
    c.SetDrawWidth(angular ? 2 : 1);
    if (angular) {
      // Shortened, or left out, where it would reach the page's header or
      // option lines.
      const double reach = MarkReach(view.map.pageTexts, theta);
      if (reach > 0)
        SafeLine(c, WheelPoint(kOuterRingRadius, theta), WheelPoint(kOuterRingRadius + reach, theta),
                 col.angularCusp);
    }
    AddCuspTarget(view.map, h, cusp, WheelPoint(g.signInner, theta), WheelPoint(g.aspectR, theta));
  }
  (void)centre;
  for (const Label& l : labels) DrawLabel(c, l, g.bands[0], col, 0, view.map);

  if (!view.map.biWheel) DrawHouseNumbers(view, g, houses);
  c.SetDrawWidth(2);
  c.SetFontSize(12);
}

void DrawModernInnerRing(MainView& view, const PosArray& lon, const PosArray& cusps,
                         const TextArray& bodyTexts) {
  Canvas& c = view.canvas;
  const WheelColours& col = ColoursOf(view.look);
  const Layout& g = kBi;
  std::vector<Label> labels = BodyLabels(c, g.bands[1], lon, cusps, bodyTexts, 11, col.bodyInner,
                                         HousesOf(cusps));
  // The house lines of the wheel across the inner band.
  if (view.map.houses)
    DrawHouseLines(c, view.map.cusps, g.divider, g.aspectR, LabelBoxes(labels, g.bands[1]), col);
  for (const Label& l : labels) DrawLabel(c, l, g.bands[1], col, 1, view.map);
  DrawHouseNumbers(view, g, HousesOf(cusps));
  c.SetDrawWidth(1);
  c.SetFontSize(12);
}

void DrawModernPoints(MainView& view, const std::vector<PointPosition>& points, const PosArray& cusps,
                      int ring) {
  Canvas& c = view.canvas;
  const WheelColours& col = ColoursOf(view.look);
  const Layout& g = ring == 1 ? kBi : LayoutOf(view.map);
  const Band& band = g.bands[ring == 1 ? 1 : 0];
  const Houses houses = HousesOf(cusps);
  std::vector<Wedge> placed = PlacedWedges(view.map, ring);
  for (const PointPosition& p : points) {
    if (!p.ok) continue;
    const float theta = WheelAngle(std::fabs(p.lonSigned), cusps[1]);
    if (!std::isfinite(theta)) continue;
    Label l;
    l.kind = WheelTarget::Kind::Point;
    l.index = static_cast<int>(p.point);
    l.lonSigned = p.lonSigned;
    l.theta = theta;
    l.colour = col.point[static_cast<std::size_t>(p.point)];
    l.items = MakeItems(c, band, NameOf(p.point).mark, p.lonSigned, l.sign);
    l.house = houses.Of(theta);
    // The nearest place either way where it meets no label placed before
    // and stands on no house line: inside its house if there is one there,
    // else anywhere; failing that, anywhere clear of the labels.
    bool found = false;
    const bool lines = view.map.houses && houses.ok;
    for (int pass = 0; pass < 3 && !found; ++pass) {
      for (int k = 0; k <= 720 && !found; ++k) {
        const double x = theta + (k % 2 == 0 ? 0.5 : -0.5) * ((k + 1) / 2);
        const double half = HalfWidth(l, band, x);
        if (pass == 0 && l.house > 0) {
          const double into = Norm360(Diff(x, houses.start[l.house]) + 360);
          if (into - half < kHouseMarginDeg || into + half > houses.span[l.house] - kHouseMarginDeg)
            continue;
        }
        if (pass < 2 && lines) {
          bool onLine = false;
          for (const CharacterBox& b : Boxes(l, band, x)) onLine = onLine || OnAHouseLine(b, houses);
          if (onLine) continue;
        }
        bool clear = true;
        for (const Wedge& w : placed)
          if (std::fabs(Diff(x, w.mid)) < half + w.half + kLabelGapDeg) clear = false;
        if (!clear) continue;
        l.x = Norm360(x + 720);
        placed.push_back({l.x, half});
        found = true;
      }
    }
    if (!found) continue;  // no room on the ring: not drawn
    DrawLabel(c, l, band, col, ring, view.map);
  }
  c.SetDrawWidth(2);
  c.SetFontSize(12);
}

void DrawModernChords(MainView& view, const PosArray& lon, const PosArray& cusps) {
  Canvas& c = view.canvas;
  const WheelColours& col = ColoursOf(view.look);
  const double r = LayoutOf(view.map).aspectR;
  c.SetDrawWidth(1);
  for (const AspectChord& chord : FindAspectChords(lon, 9)) {
    if (chord.k == 1) continue;  // a conjunction has no length to show
    const Point a = WheelPoint(r, WheelAngle(lon[static_cast<std::size_t>(chord.p)], cusps[1]));
    const Point b = WheelPoint(r, WheelAngle(lon[static_cast<std::size_t>(chord.q)], cusps[1]));
    if (!Finite(a) || !Finite(b)) continue;
    const bool minor = MinorAspect(chord.k);
    if (minor) c.SetLineDash(true);
    c.Line(a.x, a.y, b.x, b.y, col.aspect[static_cast<std::size_t>(chord.k)]);
    if (minor) c.SetLineDash(false);
    view.map.chords.push_back({0, chord.p, chord.q, chord.k, a.x, a.y, b.x, b.y});
  }
}

}  // namespace xh::wheel_detail
