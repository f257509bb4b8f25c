#include "core/json_text.h"

#include <gtest/gtest.h>

namespace xh {
namespace {

TEST(JsonText, StringsEscapedNumbersShortest) {
  EXPECT_EQ(JsonString("王 \"小\" a\\b"), "\"王 \\\"小\\\" a\\\\b\"");
  EXPECT_EQ(JsonString("a\nb\tc\rd\x01"
                       "e"),
            "\"a\\nb\\tc\\rd\\u0001e\"");
  EXPECT_EQ(JsonString(""), "\"\"");
  // Every byte that is escaped, at every place of a text read eight bytes
  // at a time, among ASCII, UTF-8 and high bytes.
  const std::string filler =
      "ab王\x7f"
      "cd 1\xff";
  for (const char special : {'"', '\\', '\n', '\x1f', '\x00'}) {
    for (std::size_t at = 0; at < 20; ++at) {
      std::string text = filler + filler + filler;
      text.insert(at, 1, special);
      std::string want = "\"";
      for (const char c : text) {
        if (c == '"') want += "\\\"";
        else if (c == '\\') want += "\\\\";
        else if (c == '\n') want += "\\n";
        else if (c == '\x1f') want += "\\u001f";
        else if (c == '\x00') want += "\\u0000";
        else want += c;
      }
      EXPECT_EQ(JsonString(text), want + "\"") << at << " " << static_cast<int>(special);
    }
  }
  EXPECT_EQ(JsonNumber(0.1), "0.1");
  EXPECT_EQ(JsonNumber(1.0 / 0.0), "null");
}

}  // namespace
}  // namespace xh
