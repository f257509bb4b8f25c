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

#include "chart/natal.h"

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

TEST(NatalBits, TwentyThousandChartsKeepEveryBit) {
  std::mt19937 gen(19610930);
  const auto pick = [&gen](int lo, int hi) { return lo + static_cast<int>(gen() % static_cast<unsigned>(hi - lo + 1)); };
  Fingerprint f;
  int computed = 0;
  for (int n = 0; n < 20000; ++n) {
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
    const EphemerisStatus st = ComputeNatalChart(s, t);
    f.Add(st.ok ? "ok" : st.message);
    if (!st.ok) continue;
    ++computed;
    for (double v : {s.ChartJD, s.ChartT, s.NatalJD, s.PrecessionValue, s.NatalPrecession, s.SunDailyMotion,
                     s.BirthLong.number, s.BirthLat.number})
      f.Add(v);
    for (const PosArray* a : {&s.PlanetLon, &s.PlanetLonSigned, &s.PlanetLat, &s.HouseCusp, &s.PlanetRA,
                              &s.PlanetDecl, &s.PointDecl, &s.PointAntiscion, &s.NatalLon, &s.NatalCuspLat,
                              &s.NatalCusp, &s.PointLon, &s.NatalCuspDecl})
      f.AddAll(*a);
    f.AddAll(s.NatalPlanetText);
    f.AddAll(s.NatalCuspText);
    for (const std::vector<std::string>* lines : {&t.header, &t.aspects, &t.antiscia, &t.parallels}) {
      f.Add(static_cast<double>(lines->size()));
      f.AddAll(*lines);
    }
  }
  EXPECT_EQ(computed, 20000);
  EXPECT_EQ(f.value(), 12820878162215022701u);
}

}  // namespace
}  // namespace xh
