#include "chart/field_value.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "chart/tables.h"
#include "core/utf8.h"

namespace xh {
namespace {

struct ValCase {
  const char* text;
  double expected;
};

TEST(Val, ReadsLikeTheBasicFunction) {
  const ValCase cases[] = {
      {"09", 9},          {" 12 ", 12},       {"1 2", 12},    {"\t-5.30", -5.3},
      {"12abc", 12},      {"abc", 0},         {"", 0},        {"-", 0},
      {".5", 0.5},        {"-.5", -0.5},      {"1.2.3", 1.2}, {"1e3", 1000},
      {"1D2", 100},       {"2e-1", 0.2},      {"1e", 1},      {"+3", 3},
      {"8.0", 8},         {"121.31", 121.31}, {"&H10", 16},   {"&HFFFF", -1},
      {"&H8000", -32768}, {"&H10000", 65536}, {"&O17", 15},   {"&Hzz", 0},
      {"1,5", 1},         {"１９６１", 0},
  };
  for (const auto& c : cases) {
    const double v = Val(c.text);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(c.expected))
        << "Val(\"" << c.text << "\") expected " << c.expected << " got " << v;
  }
  EXPECT_EQ(Val("1e999"), HUGE_VAL);
  EXPECT_EQ(Val("-1e999"), -HUGE_VAL);
  EXPECT_EQ(Val("&HFFFFFFFFF"), HUGE_VAL);
}

TEST(ParseNumber, AcceptsOnlyOneWholeFiniteNumber) {
  const ValCase accepted[] = {{"09", 9},     {" 121.31 ", 121.31}, {"-118.15", -118.15},
                              {"+8", 8},     {".5", 0.5},          {"5.", 5},
                              {"1e3", 1000}, {"-0.30", -0.3},      {"2.5E-1", 0.25}};
  for (const auto& c : accepted) {
    const auto v = ParseNumber(c.text);
    ASSERT_TRUE(v.has_value()) << "\"" << c.text << "\"";
    EXPECT_EQ(*v, c.expected) << "\"" << c.text << "\"";
  }
  const char* rejected[] = {"",      " ",    "abc", "12abc", "1 2", "1,5",   "inf",      "nan", "0x10",
                            "1e999", "&H10", "1e",  "-",     ".",   "1.2.3", "１９６１", "1D2"};
  for (const char* t : rejected) EXPECT_FALSE(ParseNumber(t).has_value()) << "\"" << t << "\"";
}

TEST(FieldValue, NumericReadingsAndTexts) {
  EXPECT_TRUE(FieldValue{}.IsEmpty());
  EXPECT_TRUE(FieldValue::Text("").IsEmpty());
  EXPECT_FALSE(FieldValue::Text("0").IsEmpty());
  EXPECT_FALSE(FieldValue::Double(0).IsEmpty());

  EXPECT_FALSE(FieldToSingle(FieldValue{}).has_value());
  EXPECT_FALSE(FieldToSingle(FieldValue::Text("")).has_value());
  EXPECT_FALSE(FieldToSingle(FieldValue::Text("7x")).has_value());
  EXPECT_FALSE(FieldToSingle(FieldValue::Double(1e300)).has_value());  // beyond a single
  EXPECT_FALSE(FieldToSingle(FieldValue::Double(std::nan(""))).has_value());
  EXPECT_EQ(FieldToSingle(FieldValue::Text("09")), 9.0f);
  EXPECT_EQ(FieldToSingle(FieldValue::Double(121.31)), 121.31f);

  EXPECT_EQ(ValSingle(FieldValue{}), 0.0f);
  EXPECT_EQ(ValSingle(FieldValue::Text("7x")), 7.0f);
  EXPECT_EQ(ValSingle(FieldValue::Text(" 25.03 ")), 25.03f);

  EXPECT_EQ(FieldPrintText(FieldValue::Text("09")), "09");
  EXPECT_EQ(FieldPrintText(FieldValue::Double(2003)), " 2003 ");
  EXPECT_EQ(FieldPrintText(FieldValue::Single(121.31f)), " 121.31 ");
  EXPECT_EQ(FieldPrintText(FieldValue::Double(-118.15)), "-118.15 ");
  EXPECT_EQ(FieldPrintText(FieldValue{}), "");
  EXPECT_EQ(FieldPlainText(FieldValue::Double(8)), "8");
  EXPECT_EQ(FieldPlainText(FieldValue::Single(-5.3f)), "-5.3");
  EXPECT_EQ(FieldPlainText(FieldValue::Text(" 9 ")), " 9 ");
}

TEST(Tables, EmptyElementsAndSignText) {
  EXPECT_TRUE(PlanetName[12].empty());
  EXPECT_TRUE(NatalAspectCode[10].empty());
  EXPECT_TRUE(AspectLabel[10].empty());
  EXPECT_EQ(TransitOrb[10], 0);
  for (int k = 10; k <= 12; ++k) EXPECT_TRUE(TransitAspectCode[static_cast<std::size_t>(k)].empty());
  EXPECT_EQ(PointName[11], "中天");
  EXPECT_EQ(PointName[12], "東昇");
  // Entries 8 and 9 of the transit codes stand in the opposite order.
  EXPECT_EQ(NatalAspectCode[8], "四合1030");
  EXPECT_EQ(TransitAspectCode[8], "四合1150");
  EXPECT_EQ(TransitAspectCode[9], "四合1030");

  EXPECT_EQ(Utf8Length(SignBranchText), 36u);
  EXPECT_EQ(Utf8Mid(SignBranchText, 4, 3), "金牛酉");
  EXPECT_EQ(Utf8Mid(SignBranchText, 34, 3), "雙魚亥");
  EXPECT_EQ(Utf8Left(PlanetName[8], 2), "天王");
  EXPECT_EQ(Utf8Right("天王星", 16), "天王星");
  // A malformed byte is one character; nothing is read past the end.
  EXPECT_EQ(Utf8Length("a\xE5"), 2u);
  EXPECT_EQ(Utf8Mid("ab", 5, 3), "");
}

}  // namespace
}  // namespace xh
