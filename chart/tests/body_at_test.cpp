// One body computed by itself (ComputeBodyAt, what the timeline's probes
// ask for), and the bodies without the node and the added points
// (ComputePlanetsAt, its samples, with and without the Moon), give the bits
// ComputeBodiesAt gives those bodies, at moments
// spread over the years planet.dat is read for and beyond them, where the
// orbits break down and both must fail alike.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "chart/chart_positions.h"
#include "chart/tests/birth_1961.h"

namespace xh {
namespace {

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

TEST(BodyAt, EachBodyAloneHasTheBitsOfAllBodiesTogether) {
  std::mt19937 gen(20270104);
  std::vector<double> moments;
  for (int i = 0; i < 400; ++i)  // 1000 .. 3000, to a fraction of a minute
    moments.push_back(2086308.0 + static_cast<double>(gen() % 730000) +
                      static_cast<double>(gen() % 1440) / 1440.0);
  for (double jd : {2415020.5, 2461406.75, 0.0, 1e7})  // 1900, 2027, far before and after
    moments.push_back(jd);
  int failures = 0;
  for (double jd : moments) {
    ChartState all = testing::Birth1961();
    const EphemerisStatus allSt = ComputeBodiesAt(all, jd);
    if (!allSt.ok) ++failures;
    ChartState planets = testing::Birth1961(), planetsMoon = testing::Birth1961();
    const EphemerisStatus planetsSt = ComputePlanetsAt(planets, jd, false);
    const EphemerisStatus planetsMoonSt = ComputePlanetsAt(planetsMoon, jd, true);
    for (int body = 1; body <= 10; ++body) {
      ChartState one = testing::Birth1961();
      const EphemerisStatus oneSt = ComputeBodyAt(one, jd, body);
      SCOPED_TRACE(::testing::Message() << "jd " << jd << " body " << body);
      for (const auto& [st, s] :
           {std::pair{&planetsSt, &planets}, std::pair{&planetsMoonSt, &planetsMoon}}) {
        ASSERT_EQ(st->ok, allSt.ok);
        EXPECT_EQ(st->message, allSt.message);
        if (!allSt.ok || (body == 2 && s == &planets)) continue;
        const auto b = static_cast<std::size_t>(body);
        EXPECT_EQ(Bits(s->PlanetLonSigned[b]), Bits(all.PlanetLonSigned[b]));
        EXPECT_EQ(Bits(s->PlanetLon[b]), Bits(all.PlanetLon[b]));
        EXPECT_EQ(Bits(s->PlanetLat[b]), Bits(all.PlanetLat[b]));
        EXPECT_EQ(Bits(s->PlanetRA[b]), Bits(all.PlanetRA[b]));
        EXPECT_EQ(Bits(s->PlanetDecl[b]), Bits(all.PlanetDecl[b]));
        EXPECT_EQ(Bits(s->SunDailyMotion), Bits(all.SunDailyMotion));
      }
      ASSERT_EQ(oneSt.ok, allSt.ok);
      EXPECT_EQ(oneSt.message, allSt.message);
      if (!allSt.ok) continue;
      const auto b = static_cast<std::size_t>(body);
      EXPECT_EQ(Bits(one.PlanetLonSigned[b]), Bits(all.PlanetLonSigned[b]));
      EXPECT_EQ(Bits(one.PlanetLon[b]), Bits(all.PlanetLon[b]));
      EXPECT_EQ(Bits(one.PlanetLat[b]), Bits(all.PlanetLat[b]));
      EXPECT_EQ(Bits(one.PlanetRA[b]), Bits(all.PlanetRA[b]));
      EXPECT_EQ(Bits(one.PlanetDecl[b]), Bits(all.PlanetDecl[b]));
      EXPECT_EQ(Bits(one.ChartT), Bits(all.ChartT));
      if (body == 1) {
        EXPECT_EQ(Bits(one.SunDailyMotion), Bits(all.SunDailyMotion));
      }
    }
  }
  EXPECT_GT(failures, 0);  // the moments far away did test the failure
}

}  // namespace
}  // namespace xh
