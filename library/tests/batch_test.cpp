// The batch lines against the reviewed JSON of the natal command.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <span>
#include <stdexcept>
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

// The streamed batch writes the lines of the records in the order they
// were read, whatever the pieces (held and cut, seen, made on a worker,
// empty) and the threads; the reader is held back while the lines are not
// written, so that the records read and not written stay a few pieces per
// worker; what the reader throws comes out once the lines before it are
// written, and what the writing throws at once, without a hang.
TEST(Batch, AStreamKeepsTheOrderAndStaysWithinItsPieces) {
  // Mostly records that cannot be read (their lines are quick), every
  // tenth a chart.
  std::vector<BatchRecord> recs;
  for (int i = 0; i < 40000; ++i) {
    BirthFields f = kTest;
    f.minute = std::to_string(i % 60);
    if (i % 10 == 0) recs.push_back({i + 1, "r" + std::to_string(i), f, {}});
    else
      recs.push_back({i + 1, "r" + std::to_string(i), std::nullopt, "第 " + std::to_string(i) + " 筆"});
  }
  std::string expected;
  for (const BatchRecord& r : recs) expected += BatchLine(r) + '\n';
  for (const unsigned threads : {1u, 2u, 15u}) {
    SCOPED_TRACE(threads);
    std::atomic<std::size_t> read{0};
    std::size_t written = 0, mostAhead = 0;
    std::string all;
    const std::size_t errors = RunBatchStream(
        [&](const BatchHand& hand) {
          std::size_t at = 0, k = 0;
          while (at < recs.size()) {
            const std::size_t size = std::min(recs.size() - at, std::size_t{k % 4 == 3 ? 700u : 90u});
            const std::span<const BatchRecord> part(recs.data() + at, size);
            BatchPiece piece;
            if (k % 4 == 0) piece.records.assign(part.begin(), part.end());
            else if (k % 4 == 1)
              piece.make = [part] { return std::vector<BatchRecord>(part.begin(), part.end()); };
            else piece.view = part;
            hand(std::move(piece));
            if (k % 5 == 0) hand({});
            at += size;
            read += size;
            ++k;
          }
        },
        threads,
        [&](std::string_view lines) {
          all += lines;
          written += static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n'));
          const std::size_t r = read.load();
          mostAhead = std::max(mostAhead, r > written ? r - written : 0);
        });
    EXPECT_EQ(all, expected);
    EXPECT_EQ(errors, 36000u);
    EXPECT_LE(mostAhead, (6 * threads + 16) * kBatchPieceRecords);
  }
  for (const unsigned threads : {1u, 4u}) {
    std::string all;
    EXPECT_THROW(RunBatchStream(
                     [&](const BatchHand& hand) {
                       for (int k = 0; k < 3; ++k) {
                         BatchPiece piece;
                         piece.records = {recs[static_cast<std::size_t>(k)]};
                         hand(std::move(piece));
                       }
                       throw std::runtime_error("磁碟讀不到");
                     },
                     threads, [&](std::string_view lines) { all += lines; }),
                 std::runtime_error);
    EXPECT_EQ(all, expected.substr(
                       0, expected.find('\n', expected.find('\n', expected.find('\n') + 1) + 1) + 1));
    // A write that fails ends the run with its failure, however much is
    // left to read.
    std::size_t pieces = 0;
    EXPECT_THROW(RunBatchStream(
                     [&](const BatchHand& hand) {
                       for (const BatchRecord& r : recs) {
                         BatchPiece piece;
                         piece.records = {r};
                         hand(std::move(piece));
                       }
                     },
                     threads,
                     [&](std::string_view) {
                       if (++pieces == 2) throw std::runtime_error("磁碟已滿");
                     }),
                 std::runtime_error);
    EXPECT_EQ(pieces, 2u);
  }
}

// A name of bytes that are no UTF-8 (kept by an older version from a Big5
// file) gives a line of valid UTF-8, the bytes as U+FFFD, the rest whole.
TEST(Batch, EveryLineIsValidUtf8) {
  BirthFields f = kTest;
  f.name = "\xA4\xFD\xA4p\xA9\xFA";  // 王小明 in Big5
  f.place = "K\xF6ln";               // Köln in Windows-1252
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
