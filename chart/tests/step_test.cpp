// Stepping a clock moment: across midnight, month and year ends, leap days
// and years before 0; months and years keep the day or take the month's
// last; the birth fields read as whole numbers of a real date only.
#include "chart/step.h"

#include <gtest/gtest.h>

#include <string>

namespace xh {
namespace {

// The parts are joined without padding, so 7:09 prints as "7:9"; the expected strings below are
// written that way.
std::string Text(const LocalMoment& m) {
  return std::to_string(m.year) + "/" + std::to_string(m.month) + "/" + std::to_string(m.day) + " " +
         std::to_string(m.hour) + ":" + std::to_string(m.minute);
}

TEST(StepMoment, UnitsAcrossTheCalendar) {
  struct Row {
    LocalMoment from;
    StepUnit unit;
    int count;
    const char* expected;
  };
  // Years are counted through 0: a day before 1/1/1 is 0/12/31, and a month before January of -1
  // is December of -2. Month and year steps shorten the day only when the target month lacks it:
  // 2024/1/31 plus a month gives 2/29, while 2024/2/29 less four years stays on the 29th.
  const Row rows[] = {
      {{2026, 12, 31, 23, 59}, StepUnit::Minute, 1, "2027/1/1 0:0"},
      {{2027, 1, 1, 0, 0}, StepUnit::Minute, -1, "2026/12/31 23:59"},
      {{2024, 3, 1, 0, 30}, StepUnit::Hour, -1, "2024/2/29 23:30"},
      {{2023, 2, 28, 12, 0}, StepUnit::Day, 1, "2023/3/1 12:0"},
      {{2024, 2, 28, 12, 0}, StepUnit::Day, 1, "2024/2/29 12:0"},
      {{2024, 1, 31, 7, 9}, StepUnit::Month, 1, "2024/2/29 7:9"},
      {{2023, 1, 31, 7, 9}, StepUnit::Month, 1, "2023/2/28 7:9"},
      {{2024, 1, 15, 7, 9}, StepUnit::Month, -1, "2023/12/15 7:9"},
      {{2024, 2, 29, 7, 9}, StepUnit::Year, 1, "2025/2/28 7:9"},
      {{2024, 2, 29, 7, 9}, StepUnit::Year, -4, "2020/2/29 7:9"},
      {{1, 1, 1, 0, 0}, StepUnit::Day, -1, "0/12/31 0:0"},
      {{-1, 1, 15, 0, 0}, StepUnit::Month, -1, "-2/12/15 0:0"},
      {{-2786, 3, 1, 0, 0}, StepUnit::Minute, -1, "-2786/2/28 23:59"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Text(StepMoment(r.from, r.unit, r.count)), r.expected)
        << Text(r.from) << " unit " << static_cast<int>(r.unit) << " count " << r.count;
  }
}

TEST(BirthMoment, WholeNumbersOfARealDateOnly) {
  ChartState s;
  s.BirthYear = FieldValue::Text("1961");
  s.BirthMonth = FieldValue::Text("9");
  s.BirthDay = FieldValue::Text("30");
  s.BirthHour = FieldValue::Text("7");
  s.BirthMinute = FieldValue::Text("09");
  ASSERT_TRUE(BirthMoment(s));
  EXPECT_EQ(Text(*BirthMoment(s)), "1961/9/30 7:9");
  // Nine minutes off 7:09 leaves 7:00 in the fields, so the checks after it see the form written
  // back: the minute with two digits, the hour with none added.
  SetBirthMoment(s, StepMoment(*BirthMoment(s), StepUnit::Minute, -9));
  EXPECT_EQ(FieldPlainText(s.BirthMinute), "00");
  EXPECT_EQ(FieldPlainText(s.BirthHour), "7");

  // Each row spoils one field of the valid 1961/9/30 7:00.
  for (const auto& [field, text] :
       {std::pair{&ChartState::BirthMinute, "9.5"}, std::pair{&ChartState::BirthDay, "31"},  // no 9/31
        std::pair{&ChartState::BirthDay, "300"}, std::pair{&ChartState::BirthHour, "24"},
        std::pair{&ChartState::BirthYear, ""}}) {
    // A fresh copy for each row, so that a refusal can come only from that row's field.
    ChartState bad = s;
    bad.*field = FieldValue::Text(text);
    EXPECT_FALSE(BirthMoment(bad)) << text;
  }
}

}  // namespace
}  // namespace xh
