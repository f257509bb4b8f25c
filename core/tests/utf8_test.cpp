// The display width of the listings and of the drawings without fonts.
#include "core/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace xh {
namespace {

TEST(DisplayWidth, AsciiOneColumnEveryOtherCharacterTwo) {
  struct Case {
    std::string_view text;
    std::size_t columns;
  };
  // clang-format off
  const Case cases[] = {
      {"", 0},
      {"121.31   25.03", 14},
      {"太陽", 4},                        // three-byte characters
      {"天秤辰06度33分", 14},             // mixed
      {"\xC2\xB0", 2},                    // ° of two bytes
      {"\xF0\xA0\x80\x80", 2},            // a supplementary ideograph of four
      {"Z\xC3\xBCrich", 7},               // an accented letter
      {"\x80\xBF", 0},                    // stray continuation bytes add nothing
      {"\xE5", 2},                        // a lead byte cut off at the end
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(DisplayWidth(c.text), c.columns) << c.text;
}

}  // namespace
}  // namespace xh
