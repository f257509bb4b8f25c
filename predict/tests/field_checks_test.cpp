// What cannot be meant is refused in every dialog alike: a year, month,
// day, hour or minute with a fraction, and a zone, longitude or latitude
// (d.mm) whose minutes reach 60. The message names the field and says why.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "predict/lunation_periods.h"
#include "predict/return.h"
#include "predict/transit.h"

namespace xh {
namespace {

// The fields of the three dialogs, good values first; a case replaces one.
struct Dialog {
  const char* name;
  std::function<std::optional<BirthDataProblem>(const std::map<std::string, std::string>&)> check;
  std::map<std::string, std::string> good;
};

const Dialog kDialogs[] = {
    {"date dialog (流年星法, 次限法)",
     [](const std::map<std::string, std::string>& f) {
       return CheckTransitFields(f.at("year"), f.at("month"), f.at("day"), f.at("hour"), f.at("minute"),
                                 f.at("zone"));
     },
     {{"year", "2003"}, {"month", "6"}, {"day", "14"}, {"hour", "3"}, {"minute", "25"}, {"zone", "8"}}},
    {"return dialog",
     [](const std::map<std::string, std::string>& f) {
       return CheckReturnFields(f.at("year"), f.at("month"), f.at("day"), f.at("long"), f.at("lat"));
     },
     {{"year", "2003"}, {"month", "10"}, {"day", "5"}, {"long", "121.31"}, {"lat", "25.03"}}},
    {"lunation dialog",
     [](const std::map<std::string, std::string>& f) {
       return CheckLunationFields({f.at("year"), f.at("month"), f.at("day"), f.at("hour"),
                                   f.at("minute"), f.at("zone"), f.at("long"), f.at("lat")});
     },
     {{"year", "2024"},
      {"month", "1"},
      {"day", "15"},
      {"hour", "12"},
      {"minute", "0"},
      {"zone", "8"},
      {"long", "121.31"},
      {"lat", "25.03"}}},
};

struct Refusal {
  const char* field;
  const char* typed;
  const char* reason;  // words the message adds; nullptr: accepted
};

TEST(FieldChecks, FractionsAndMinutesOfSixtyRefusedInEveryDialog) {
  // clang-format off
  const Refusal cases[] = {
      {"year", "1961.5", "整數"},     {"year", "2003.0", nullptr},
      {"month", "6.5", "整數"},       {"day", "14.25", "整數"},
      {"hour", "3.5", "整數"},        {"minute", "25.5", "整數"},
      {"zone", "8.75", "00 至 59"},   {"zone", "-5.60", "00 至 59"},
      {"zone", "5.30", nullptr},      {"zone", "-3.30", nullptr},
      {"long", "121.75", "00 至 59"}, {"long", "-118.60", "00 至 59"},
      {"long", "121.59", nullptr},    {"lat", "25.75", "00 至 59"},
      {"lat", "-25.60", "00 至 59"},  {"lat", "25.59", nullptr},
  };
  // clang-format on
  for (const Dialog& d : kDialogs) {
    ASSERT_FALSE(d.check(d.good)) << d.name;
    for (const Refusal& c : cases) {
      if (!d.good.contains(c.field)) continue;
      std::map<std::string, std::string> fields = d.good;
      fields[c.field] = c.typed;
      const std::optional<BirthDataProblem> p = d.check(fields);
      const std::string what = std::string(d.name) + ": " + c.field + " " + c.typed;
      if (!c.reason) {
        EXPECT_FALSE(p) << what << " refused: " << p->expected;
        continue;
      }
      ASSERT_TRUE(p) << what;
      EXPECT_NE(p->expected.find(c.reason), std::string::npos) << what << ": " << p->expected;
    }
  }
}

// The field named is the one typed wrongly, with the dialog's own label.
TEST(FieldChecks, TheMessageNamesTheField) {
  EXPECT_EQ(CheckTransitFields("1961.5", "6", "14", "3", "25", "8")->field, "輸入 年");
  EXPECT_EQ(CheckTransitFields("2003", "6", "14", "3", "25", "8.75")->field, "時區");
  EXPECT_EQ(CheckReturnFields("2003", "10", "5", "121.75", "25.03")->field, "經度");
  EXPECT_EQ(CheckReturnFields("2003", "10", "5", "121.31", "25.75")->field, "緯度");
  EXPECT_EQ(CheckLunationFields({"2024", "1.5", "15", "12", "0", "8", "121.31", "25.03"})->field,
            "輸入 月");
}

// A day its month does not have is refused in the date and return dialogs
// (2027/2/29 once drew the chart of 1 March under the header 2027/2/29);
// leap days follow the charts' calendar, Gregorian before 1582 as after
// (1500/2/29 was accepted and drawn as 1 March). The lunation
// dialog moves its start on through the day counts instead.
TEST(FieldChecks, ADayTheMonthDoesNotHaveIsRefused) {
  struct Day {
    const char *year, *month, *day;
    bool exists;
  };
  // clang-format off
  const Day days[] = {{"2027", "2", "29", false}, {"2024", "2", "29", true},
                      {"2003", "4", "31", false}, {"2003", "4", "30", true},
                      {"1900", "2", "29", false}, {"2000", "2", "29", true},
                      {"1500", "2", "29", false}, {"2003", "12", "31", true},
                      {"2003", "2", "30", false}, {"-500", "2", "29", false},
                      {"1600", "2", "29", true},  {"-400", "2", "29", true}};
  // clang-format on
  for (const Dialog& d : kDialogs) {
    if (std::string_view(d.name) == "lunation dialog") continue;
    for (const Day& c : days) {
      std::map<std::string, std::string> fields = d.good;
      fields["year"] = c.year;
      fields["month"] = c.month;
      fields["day"] = c.day;
      const std::optional<BirthDataProblem> p = d.check(fields);
      const std::string what = std::string(d.name) + ": " + c.year + "/" + c.month + "/" + c.day;
      if (c.exists) {
        EXPECT_FALSE(p) << what << " refused: " << p->expected;
        continue;
      }
      ASSERT_TRUE(p) << what;
      EXPECT_EQ(p->field, d.name[0] == 'r' ? "輸入 日期" : "輸入 日") << what;
      EXPECT_NE(p->expected.find(std::string(c.month) + " 月沒有 " + c.day + " 日"), std::string::npos)
          << what << ": " << p->expected;
    }
  }
}

}  // namespace
}  // namespace xh
