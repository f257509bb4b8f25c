// The batch lines against the reviewed JSON of the natal command.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/utf8.h"
#include "library/batch.h"

namespace xh::library {
namespace {

// The JSON text without the blanks and line breaks between its tokens.
std::string Compact(const std::string& json) {
  std::string out;
  bool inString = false;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (inString) {
      out += c;
      if (c == '\\') out += json[++i];
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
      out += c;
    } else if (c != ' ' && c != '\n') {
      out += c;
    }
  }
  return out;
}

const BirthFields kTest{"測試", "Taipei", "1961", "9", "30", "7", "09", "8", "121.31", "25.03"};

TEST(Batch, LineHoldsTheNatalJsonAfterIdAndName) {
  std::ifstream in(XH_CLI_GOLDEN "/natal_1961_json.out");
  ASSERT_TRUE(in);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string golden = Compact(ss.str());
  const std::string line = BatchLine({42, "測試", kTest, {}});
  const std::string prefix = "{\"id\":42,\"name\":\"測試\",";
  ASSERT_EQ(line.substr(0, prefix.size()), prefix);
  EXPECT_EQ("{" + line.substr(prefix.size()), golden);
}

TEST(Batch, ErrorsAreLinesAndTheOrderIsKept) {
  std::vector<BatchRecord> recs;
  for (int i = 0; i < 1000; ++i) {
    BirthFields f = kTest;
    f.year = std::to_string(1900 + i % 120);
    if (i % 97 == 5) f.month = "13";
    recs.push_back({i + 1, "r" + std::to_string(i), f, {}});
  }
  recs.push_back({1001, "unreadable", std::nullopt, "第 3 行看不懂"});
  std::string all;
  RunBatch(recs, 4, [&](std::string_view piece) { all += piece; });
  std::istringstream lines(all);
  std::string l;
  std::size_t n = 0;
  while (std::getline(lines, l)) {
    const BatchRecord& r = recs[n++];
    ASSERT_EQ(l.rfind("{\"id\":" + std::to_string(r.id) + ",", 0), 0u) << l;
    const bool bad = !r.fields || r.fields->month == "13";
    EXPECT_EQ(l.find("\"error\":") != std::string::npos, bad) << l;
    if (!bad) {
      EXPECT_EQ(l, BatchLine(r));
    }
  }
  EXPECT_EQ(n, recs.size());
  EXPECT_NE(all.find("第 3 行看不懂"), std::string::npos);
}

// A name of bytes that are no UTF-8 (kept by an older version from a Big5
// file) gives a line of valid UTF-8, the bytes as U+FFFD, the rest whole.
TEST(Batch, EveryLineIsValidUtf8) {
  BirthFields f = kTest;
  f.name = "\xA4\xFD\xA4p\xA9\xFA";  // 王小明 in Big5
  f.place = "K\xF6ln";                   // Köln in Windows-1252
  std::string all;
  RunBatch({{7, f.name, f, {}}, {8, "x\xFF", std::nullopt, "bad \xFE"}}, 1,
           [&](std::string_view piece) { all += piece; });
  EXPECT_TRUE(IsValidUtf8(all)) << all;
  EXPECT_NE(all.find("K\xEF\xBF\xBDln"), std::string::npos) << all;
  EXPECT_NE(all.find("\"id\":8"), std::string::npos);
  EXPECT_TRUE(IsValidUtf8(BatchLine({7, f.name, f, {}})));
}

}  // namespace
}  // namespace xh::library
