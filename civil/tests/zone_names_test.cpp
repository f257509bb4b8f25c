// Zone names: the canonical names and the backward names of the system's tz
// database, and the links of a small tzdata.zi of the test's own.
#include "civil/zone_names.h"

#include <gtest/gtest.h>

namespace xh {
namespace {

TEST(ZoneNames, BackwardNamesLeadToTheirZone) {
  ASSERT_TRUE(ZoneNamesAvailable()) << "tzdata.zi of the system's tz database not found";
  const struct {
    const char* given;
    const char* canonical;
  } cases[] = {
      // clang-format off
      {"Asia/Taipei", "Asia/Taipei"},     {"US/Eastern", "America/New_York"},
      {"Asia/Calcutta", "Asia/Kolkata"},  {"Pacific/Samoa", "Pacific/Pago_Pago"},
      {"Europe/Kiev", "Europe/Kyiv"},     {"GB", "Europe/London"},
      {"ROC", "Asia/Taipei"},             {"Asia/Saigon", "Asia/Ho_Chi_Minh"},
  };
  // clang-format on
  for (const auto& c : cases)
    EXPECT_EQ(CanonicalZoneName(c.given).value_or("-"), c.canonical) << c.given;
  for (const char* unknown : {"", "Asia/Taipe", "asia/taipei", "Mars/Olympus", "UTC+08:00"})
    EXPECT_FALSE(CanonicalZoneName(unknown)) << unknown;
}

TEST(ZoneNames, LinksAreFollowedAndLoopsEndInNothing) {
  constexpr std::string_view zi =
      "# version 2099a\n"
      "Z Asia/Kolkata 5:53:28 - LMT 1854 Jun 28\n"
      "L Asia/Kolkata Asia/Calcutta\n"
      "L Asia/Calcutta Old/Name\n"
      "L Loop/A Loop/B\n"
      "L Loop/B Loop/A\n"
      "R Asia 1942 o - S 1 0 1 -\n";
  EXPECT_EQ(CanonicalZoneNameIn(zi, "Old/Name").value_or("-"), "Asia/Kolkata");
  EXPECT_FALSE(CanonicalZoneNameIn(zi, "Loop/A"));
  EXPECT_FALSE(CanonicalZoneNameIn(zi, "Asia"));
}

}  // namespace
}  // namespace xh
