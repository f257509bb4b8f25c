// Every bit the natal computation gives, over many charts, stays what it
// was: the work that made it faster (the square roots, the reuse of the
// bodies' declinations for the points, the list texts) must not move a
// digit. The fingerprint below was taken from the computation before that
// work; a change that alters any value or text, for any of these charts,
// changes it.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <tuple>

#include "chart/chart_positions.h"
#include "chart/natal.h"
#include "core/precise/library_ephemeris.h"

namespace xh {
namespace {

// 64-bit FNV-1a.
class Fingerprint {
 public:
  void Add(std::string_view s) {
    for (unsigned char c : s) Byte(c);
    Byte(0xff);  // ends the text, so that "ab"+"c" differs from "a"+"bc"
  }
  void Add(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 64; i += 8) Byte(static_cast<unsigned char>(bits >> i));
  }
  template <typename Array>
  void AddAll(const Array& a) {
    for (const auto& v : a) Add(v);
  }
  std::uint64_t value() const { return h_; }

 private:
  void Byte(unsigned char c) { h_ = (h_ ^ c) * 1099511628211u; }
  std::uint64_t h_ = 14695981039346656037u;
};

// How a test computes a chart: the state and its texts, or the failure.
using Compute = EphemerisStatus (*)(ChartState&, NatalTexts&);

// The fingerprint of every value and text of n varied charts computed by
// compute.
std::uint64_t ChartsFingerprint(Compute compute, int n, int& computed) {
  std::mt19937 gen(19610930);
  const auto pick = [&gen](int lo, int hi) {
    return lo + static_cast<int>(gen() % static_cast<unsigned>(hi - lo + 1));
  };
  Fingerprint f;
  computed = 0;
  for (int i = 0; i < n; ++i) {
    ChartState s;
    s.BirthYear = FieldValue::Text(std::to_string(pick(1000, 3000)));
    s.BirthMonth = FieldValue::Text(std::to_string(pick(1, 12)));
    s.BirthDay = FieldValue::Text(std::to_string(pick(1, 28)));
    s.BirthHour = FieldValue::Text(std::to_string(pick(0, 23)));
    s.BirthMinute = FieldValue::Text(std::to_string(pick(0, 59)));
    s.BirthZone = static_cast<float>(pick(-12, 14));
    // ddd.mm and dd.mm, beyond the polar circles too. The minutes are
    // picked before the degrees, each in a statement of its own: the
    // operands of one expression may be evaluated in either order, and
    // gcc and clang differ (the fingerprint was taken with this order).
    const int lonMinutes = pick(10, 59);
    const int lonDegrees = pick(-179, 179);
    s.BirthLong = FieldValue::Text(std::to_string(lonDegrees) + "." + std::to_string(lonMinutes));
    const int latMinutes = pick(10, 59);
    const int latDegrees = pick(-89, 89);
    s.BirthLat = FieldValue::Text(std::to_string(latDegrees) + "." + std::to_string(latMinutes));
    s.BirthPlace = FieldValue::Text("Place");
    s.PersonName = "測試";
    NatalTexts t;
    const EphemerisStatus st = compute(s, t);
    f.Add(st.ok ? "ok" : st.message);
    if (!st.ok) continue;
    ++computed;
    for (double v : {s.ChartJD, s.ChartT, s.NatalJD, s.PrecessionValue, s.NatalPrecession,
                     s.SunDailyMotion, s.BirthLong.number, s.BirthLat.number})
      f.Add(v);
    for (const PosArray* a : {&s.PlanetLon, &s.PlanetLonSigned, &s.PlanetLat, &s.HouseCusp, &s.PlanetRA,
                              &s.PlanetDecl, &s.PointDecl, &s.PointAntiscion, &s.NatalLon,
                              &s.NatalCuspLat, &s.NatalCusp, &s.PointLon, &s.NatalCuspDecl})
      f.AddAll(*a);
    f.AddAll(s.NatalPlanetText);
    f.AddAll(s.NatalCuspText);
    for (const std::vector<std::string>* lines : {&t.header, &t.aspects, &t.antiscia, &t.parallels}) {
      f.Add(static_cast<double>(lines->size()));
      f.AddAll(*lines);
    }
  }
  return f.value();
}

TEST(NatalBits, TwentyThousandChartsKeepEveryBit) {
  int computed = 0;
  EXPECT_EQ(ChartsFingerprint(ComputeNatalChart, 20000, computed), 12820878162215022701u);
  EXPECT_EQ(computed, 20000);
}

// The values computed alone and the lists made from them afterwards are
// the chart computed at once, to the bit and the byte, even when another
// chart (a transit's bodies) was computed into the state in between.
TEST(NatalBits, ValuesThenListsAreTheWholeChart) {
  const Compute valuesThenLists = [](ChartState& s, NatalTexts& t) {
    const EphemerisStatus st = ComputeNatalChartValues(s);
    if (!st.ok) return st;
    // The values leave the lists as they were.
    if (!s.NatalPlanetText[1].empty()) return EphemerisStatus{false, "a list was made with the values"};
    ChartState transit = s;
    if (!ComputeBodiesAt(transit, s.ChartJD + 1000).ok) return EphemerisStatus{false, "no transit"};
    const PosArray natalLon = s.PlanetLon, natalLonSigned = s.PlanetLonSigned, natalDecl = s.PlanetDecl;
    s.PlanetLon = transit.PlanetLon;
    s.PlanetLonSigned = transit.PlanetLonSigned;
    s.PlanetDecl = transit.PlanetDecl;
    MakeNatalTexts(s, t);
    s.PlanetLon = natalLon;
    s.PlanetLonSigned = natalLonSigned;
    s.PlanetDecl = natalDecl;
    return st;
  };
  int computed = 0;
  EXPECT_EQ(ChartsFingerprint(valuesThenLists, 20000, computed), 12820878162215022701u);
  EXPECT_EQ(computed, 20000);
}

// With the library's ephemeris and every added point (the points' lines
// are made with the lists), and for a moment and a place.
TEST(NatalBits, ValuesThenListsWithThePointsAndAtAMoment) {
  if (!LibraryFilesFound()) GTEST_SKIP() << "the Swiss Ephemeris files are not installed";
  for (const bool precise : {false, true}) {
    ChartState a;
    a.BirthYear = FieldValue::Text("1961");
    a.BirthMonth = FieldValue::Text("9");
    a.BirthDay = FieldValue::Text("30");
    a.BirthHour = FieldValue::Text("7");
    a.BirthMinute = FieldValue::Text("09");
    a.BirthZone = 8;
    a.BirthLong = FieldValue::Text("121.31");
    a.BirthLat = FieldValue::Text("25.03");
    a.PersonName = "測試";
    if (precise) a.Options.ephemeris = EphemerisChoice::Precise;
    a.Options.points = {true, true, true, true};
    ChartState b = a, c = a, d = a;
    NatalTexts ta, tb, tc, td;
    ASSERT_TRUE(ComputeNatalChart(a, ta).ok);
    ASSERT_TRUE(ComputeNatalChartValues(b).ok);
    EXPECT_TRUE(b.NatalPoints.at(0).line.empty());
    MakeNatalTexts(b, tb);
    ASSERT_TRUE(ComputeNatalChartAt(c, a.ChartJD, 121.31f, 25.03f, "line", tc).ok);
    ASSERT_TRUE(ComputeNatalChartValuesAt(d, a.ChartJD, 121.31f, 25.03f).ok);
    MakeNatalTexts(d, "line", td);
    for (const auto& [x, tx, y, ty] : {std::tie(a, ta, b, tb), std::tie(c, tc, d, td)}) {
      ASSERT_EQ(x.NatalPoints.size(), 4u);
      ASSERT_EQ(y.NatalPoints.size(), 4u);
      for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(x.NatalPoints[i].line, y.NatalPoints[i].line);
        EXPECT_EQ(x.ChartPoints[i].line, y.ChartPoints[i].line);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(x.NatalPoints[i].decl),
                  std::bit_cast<std::uint64_t>(y.NatalPoints[i].decl));
      }
      EXPECT_EQ(x.NatalPlanetText, y.NatalPlanetText);
      EXPECT_EQ(x.NatalCuspText, y.NatalCuspText);
      for (auto m : {&NatalTexts::header, &NatalTexts::options, &NatalTexts::points,
                     &NatalTexts::aspects, &NatalTexts::antiscia, &NatalTexts::parallels})
        EXPECT_EQ(tx.*m, ty.*m);
      EXPECT_EQ(x.PointDecl, y.PointDecl);
    }
  }
}

}  // namespace
}  // namespace xh
