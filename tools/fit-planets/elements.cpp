/*
 * Turns planet.dat into index arithmetic over one flat array, fills that array with starting mean
 * elements and prints it as text. The counts of terms and parts give the block sizes, these give
 * the record and part offsets, and the filling, the printing and the single-precision test all
 * find their numbers through those offsets. Changing a count therefore moves the numbers of the
 * bodies that follow. Nothing but constant tables is shared, so the functions need no order of
 * calls.
 */
#include "tools/fit-planets/elements.h"

#include <cmath>
#include <cstdio>

#include "core/single.h"

namespace xh::fit {

int CorrectionTerms(int body) { return body == 6 ? 11 : (body == 7 ? 5 : (body >= 8 ? 4 : 0)); }

int PartCount(int body) { return body == 6 ? 2 : (body >= 7 ? 3 : 0); }

// Two full parts of 3 base coefficients and 3 numbers per term, then the shorter third part if
// there is one. Jupiter: 2 * (3 + 33) = 72; Saturn: 2 * (3 + 15) + 3 + 12 = 51; Uranus to Pluto:
// 30 + 12 = 42.
std::size_t CorrectionBlockSize(int body) {
  if (body < 6) return 0;
  const auto n = static_cast<std::size_t>(CorrectionTerms(body));
  std::size_t size = 2 * (3 + 3 * n);
  if (PartCount(body) == 3) size += 3 + 3 * (n - 1);
  return size;
}

// Adds up the records and blocks of the bodies before this one: Jupiter starts at 4 * 16 = 64,
// Saturn at 64 + 16 + 72 = 152.
std::size_t RecordOffset(int body) {
  std::size_t offset = 0;
  for (int b : kRecordBodies) {
    if (b == body) return offset;
    offset += kRecordSize + CorrectionBlockSize(b);
  }
  // A body without a record, such as 2, ends here with the total length, 393, which is no valid
  // start of a record.
  return offset;
}

// Stepping by full parts is enough because only the last part is shorter. Saturn's parts start at
// 168, 186 and 204. k counts from 1 and is not checked.
std::size_t PartOffset(int body, int k) {
  const auto n = static_cast<std::size_t>(CorrectionTerms(body));
  std::size_t offset = RecordOffset(body) + kRecordSize;
  for (int j = 1; j < k; ++j) offset += 3 + 3 * n;
  return offset;
}

// The semi-major axis is left out because it is one constant, not a polynomial. In the correction
// parts only the base polynomial has such a field; the terms A, B, C do not.
bool IsSingleField(std::size_t index) {
  for (int b : kRecordBodies) {
    const std::size_t r = RecordOffset(b);
    for (std::size_t f : {kM, kE, kOmega, kNode, kIncl})
      if (index == r + f + 2) return true;
    for (int k = 1; k <= PartCount(b); ++k)
      if (index == PartOffset(b, k) + 2) return true;
  }
  return false;
}

namespace {

// a0 + a1*Tj + a2*Tj^2 + a3*Tj^3 with Tj centuries from J2000.
struct Poly {
  double a0, a1, a2, a3;
};

// Angles are in degrees. peri is the longitude of perihelion, measured through the node, so M is l
// - peri and omega is peri - node.
struct MeanOrbit {
  int body;
  Poly l, a, e, i, node, peri;
};

// Table 31.A (mean equinox of date). The Earth's orbit has no node; its
// inclination is zero and omega is the longitude of perihelion. Pluto:
// osculating J2000 elements and rates, with the general precession of
// 1.396971 degrees per century added to L, varpi and the node.
const MeanOrbit kOrbits[] = {
    {1,
     {100.466457, 36000.7698278, 0.00030322, 0.000000020},
     {1.000001018, 0, 0, 0},
     {0.01670863, -0.000042037, -0.0000001267, 0.00000000014},
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     {102.937348, 1.7195366, 0.00045688, -0.000000018}},
    {3,
     {252.250906, 149474.0722491, 0.00030350, 0.000000018},
     {0.387098310, 0, 0, 0},
     {0.20563175, 0.000020407, -0.0000000283, -0.00000000018},
     {7.004986, 0.0018215, -0.00001810, 0.000000056},
     {48.330893, 1.1861883, 0.00017542, 0.000000215},
     {77.456119, 1.5564776, 0.00029544, 0.000000009}},
    {4,
     {181.979801, 58519.2130302, 0.00031014, 0.000000015},
     {0.723329820, 0, 0, 0},
     {0.00677192, -0.000047765, 0.0000000981, 0.00000000046},
     {3.394662, 0.0010037, -0.00000088, -0.000000007},
     {76.679920, 0.9011206, 0.00040618, -0.000000093},
     {131.563703, 1.4022288, -0.00107618, -0.000005678}},
    {5,
     {355.433000, 19141.6964471, 0.00031052, 0.000000016},
     {1.523679342, 0, 0, 0},
     {0.09340065, 0.000090484, -0.0000000806, -0.00000000025},
     {1.849726, -0.0006011, 0.00001276, -0.000000007},
     {49.558093, 0.7720959, 0.00001557, 0.000002267},
     {336.060234, 1.8410449, 0.00013477, 0.000000536}},
    {6,
     {34.351519, 3036.3027748, 0.00022330, 0.000000037},
     {5.202603209, 0.0000001913, 0, 0},
     {0.04849793, 0.000163225, -0.0000004714, -0.00000000201},
     {1.303267, -0.0054965, 0.00000466, -0.000000002},
     {100.464407, 1.0209774, 0.00040315, 0.000000404},
     {14.331207, 1.6126352, 0.00103042, -0.000004464}},
    {7,
     {50.077444, 1223.5110686, 0.00051908, -0.000000030},
     {9.554909192, -0.0000021390, 0.000000004, 0},
     {0.05554814, -0.000346641, -0.0000006436, 0.00000000340},
     {2.488879, -0.0037362, -0.00001519, 0.000000087},
     {113.665503, 0.8770880, -0.00012176, -0.000002249},
     {93.057237, 1.9637613, 0.00083753, 0.000004928}},
    {8,
     {314.055005, 429.8640561, 0.00030390, 0.000000026},
     {19.218446062, -0.0000000372, 0.00000000098, 0},
     {0.04638122, -0.000027293, 0.0000000789, 0.00000000024},
     {0.773197, 0.0007744, 0.00003749, -0.000000092},
     {74.005957, 0.5211278, 0.00133947, 0.000018484},
     {173.005291, 1.4863790, 0.00021406, 0.000000434}},
    {9,
     {304.348665, 219.8833092, 0.00030882, 0.000000018},
     {30.110386869, -0.0000001663, 0.00000000069, 0},
     {0.00945575, 0.000006033, 0, -0.00000000005},
     {1.769953, -0.0093082, -0.00000708, 0.000000027},
     {131.784057, 1.1022039, 0.00025952, -0.000000637},
     {48.120276, 1.4262957, 0.00038434, 0.000000020}},
    {10,
     {238.92903833, 145.20780515 + 1.396971, 0, 0},
     {39.48211675, 0, 0, 0},
     {0.24882730, 0.00005170, 0, 0},
     {17.14001206, 0.00004818, 0, 0},
     {110.30393684, -0.01183482 + 1.396971, 0, 0},
     {224.06891629, -0.04062942 + 1.396971, 0, 0}},
};

// The same polynomial in T = Tj + 1 (centuries from JD 2415020), the cubic
// term dropped after the shift.
void Shift(const Poly& p, double* c) {
  // Putting Tj = T - 1 into the cubic and collecting powers of T gives these three sums; only
  // a3*T^3 is left out.
  c[0] = p.a0 - p.a1 + p.a2 - p.a3;
  c[1] = p.a1 - 2 * p.a2 + 3 * p.a3;
  c[2] = Sng(p.a2 - 3 * p.a3);  // read as a single
}

Poly Minus(const Poly& x, const Poly& y) { return {x.a0 - y.a0, x.a1 - y.a1, x.a2 - y.a2, x.a3 - y.a3}; }

}  // namespace

PlanetNumbers MeanElements() {
  PlanetNumbers n{};
  for (const MeanOrbit& o : kOrbits) {
    // The offset is looked up by body, so the order of kOrbits does not matter.
    double* r = n.data() + RecordOffset(o.body);
    Shift(Minus(o.l, o.peri), r + kM);
    // The mean anomaly is narrowed to single precision: take the whole turns
    // out so it is smallest in the middle of 1900-2100.
    const double atMiddle = r[kM] + r[kM + 1] + r[kM + 2];
    // Neptune: 304.35 - 48.12 is about 256.23 degrees at T = 1; 256.23 / 360 rounds to 1, so one
    // turn is removed and about -103.77 remains.
    r[kM] -= 360 * std::round(atMiddle / 360);
    Shift(o.e, r + kE);
    r[kA] = o.a.a0 + o.a.a1;  // the value in 2000 (one constant)
    Shift(o.body == 1 ? o.peri : Minus(o.peri, o.node), r + kOmega);
    Shift(o.node, r + kNode);
    Shift(o.i, r + kIncl);
  }
  return n;
}

std::string FormatPlanetDat(const PlanetNumbers& numbers) {
  std::string out;
  char buf[40];
  auto put = [&](std::size_t from, std::size_t count) {
    for (std::size_t j = 0; j < count; ++j) {
      std::snprintf(buf, sizeof buf, "%.17g", numbers[from + j]);
      if (j > 0) out += ", ";
      out += buf;
    }
    out += "\n";
  };
  // The lines must follow the order of the offsets, since the text carries no labels.
  for (int b : kRecordBodies) {
    const std::size_t r = RecordOffset(b);
    put(r + kM, 3);
    put(r + kE, 3);
    put(r + kA, 1);
    put(r + kOmega, 3);
    put(r + kNode, 3);
    put(r + kIncl, 3);
    for (int k = 1; k <= PartCount(b); ++k) {
      const std::size_t p = PartOffset(b, k);
      put(p, 3);
      const int terms = k < 3 ? CorrectionTerms(b) : CorrectionTerms(b) - 1;
      for (int j = 0; j < terms; ++j) put(p + 3 + 3 * static_cast<std::size_t>(j), 3);
    }
  }
  return out;
}

}  // namespace xh::fit
