#include "chart/chart_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "chart/natal.h"

namespace xh {
namespace {

namespace fs = std::filesystem;

// A fresh directory for the files of one test.
class ChartFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("xh_chart_file_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  fs::path dir_;
};

// The chart typed as in the dialog, after its natal computation turned the
// longitude and latitude into singles.
ChartState Example() {
  ChartState s;
  s.PersonName = "現在時間";
  s.BirthPlace = FieldValue::Text("Taipei");
  s.BirthYear = FieldValue::Text("1961");
  s.BirthMonth = FieldValue::Text("9");
  s.BirthDay = FieldValue::Text("30");
  s.BirthHour = FieldValue::Text("7");
  s.BirthMinute = FieldValue::Text("09");
  s.BirthLong = FieldValue::Single(121.31f);
  s.BirthLat = FieldValue::Single(25.03f);
  s.BirthZone = 8;
  return s;
}

const std::string kExampleBytes =
    "\xB2\x7B\xA6\x62\xAE\xC9\xB6\xA1\r\nTaipei\r\n1961\r\n9\r\n30\r\n7\r\n09\r\n"
    " 121.31 \r\n 25.03 \r\n 8 \r\n";

TEST_F(ChartFileTest, ExampleChartByteForByteAndBack) {
  const std::string path = Path("chart1");
  ASSERT_TRUE(SaveChartFile(path, Example()).ok);
  EXPECT_EQ(Bytes(path), kExampleBytes);

  ChartState r;
  const FileStatus st = OpenChartFile(path, r);
  ASSERT_TRUE(st.ok) << st.message;
  EXPECT_EQ(r.PersonName, "現在時間");
  EXPECT_EQ(FieldPlainText(r.BirthPlace), "Taipei");
  // "09" comes back as the number 9; longitude and latitude as numbers.
  EXPECT_EQ(r.BirthMinute.kind, FieldValue::Kind::Double);
  EXPECT_EQ(FieldPlainText(r.BirthMinute), "9");
  EXPECT_EQ(FieldPlainText(r.BirthYear), "1961");
  EXPECT_EQ(*FieldToSingle(r.BirthLong), 121.31f);
  EXPECT_EQ(*FieldToSingle(r.BirthLat), 25.03f);
  EXPECT_EQ(r.BirthZone, 8.0f);

  // The chart read back is the same chart.
  ChartState a = Example(), b = r;
  NatalTexts ta, tb;
  ASSERT_TRUE(ComputeNatalChart(a, ta).ok);
  ASSERT_TRUE(ComputeNatalChart(b, tb).ok);
  EXPECT_EQ(a.ChartJD, b.ChartJD);
  EXPECT_EQ(a.NatalCuspText, b.NatalCuspText);
  EXPECT_EQ(a.NatalPlanetText, b.NatalPlanetText);
}

// Seconds of the time: an eleventh line after the ten, read back into the
// chart's moment; a reader of ten lines gets the chart to the minute. A
// chart without seconds is written as ever (the example above).
TEST_F(ChartFileTest, SecondsOnAnEleventhLine) {
  ChartState s = Example();
  s.BirthSecond = FieldValue::Text("30");
  const std::string path = Path("seconds");
  ASSERT_TRUE(SaveChartFile(path, s).ok);
  EXPECT_EQ(Bytes(path), kExampleBytes + "30\r\n");

  ChartState r;
  ASSERT_TRUE(OpenChartFile(path, r).ok);
  EXPECT_EQ(FieldPlainText(r.BirthSecond), "30");
  ChartState a = Example(), b = r;
  NatalTexts ta, tb;
  ASSERT_TRUE(ComputeNatalChart(a, ta).ok);
  ASSERT_TRUE(ComputeNatalChart(b, tb).ok);
  EXPECT_NEAR((b.ChartJD - a.ChartJD) * 86400, 30, 0.1);

  // The ten lines alone, as an older file or program has them: no seconds;
  // an eleventh line that is no second is not one.
  for (const std::string& bytes : {kExampleBytes, kExampleBytes + "61\r\n", kExampleBytes + "x\r\n"}) {
    ChartState t;
    t.BirthSecond = FieldValue::Text("5");
    ASSERT_TRUE(ReadChartFileBytes(bytes, "ten", t).ok);
    EXPECT_TRUE(t.BirthSecond.IsEmpty()) << bytes;
  }
  // Seconds beyond the clock are refused as any field.
  ChartState bad = Example();
  bad.BirthSecond = FieldValue::Text("75");
  EXPECT_TRUE(CheckBirthData(bad));
}

// 時辰不詳 on a twelfth line (the eleventh empty, or the seconds): read
// back as the flag; a reader of ten or eleven lines gets the chart of the
// moment it was computed for, and a twelfth line of anything else is no
// flag.
TEST_F(ChartFileTest, TimeUnknownOnATwelfthLine) {
  for (const TimeUnknown at : {TimeUnknown::Noon, TimeUnknown::Sunrise}) {
    ChartState s = Example();
    s.BirthHour = FieldValue::Text(at == TimeUnknown::Noon ? "12" : "6");
    s.BirthMinute = FieldValue::Text(at == TimeUnknown::Noon ? "0" : "2");
    s.BirthTimeUnknown = at;
    const std::string path = Path("unknown");
    ASSERT_TRUE(SaveChartFile(path, s).ok);
    const std::string bytes = Bytes(path);
    ChartState r;
    ASSERT_TRUE(OpenChartFile(path, r).ok);
    EXPECT_EQ(r.BirthTimeUnknown, at);
    EXPECT_EQ(FieldPlainText(r.BirthHour), FieldPlainText(s.BirthHour));
    EXPECT_TRUE(r.BirthSecond.IsEmpty());

    // The first ten lines alone are the chart of that moment.
    const std::size_t tenth = [&] {
      std::size_t pos = 0;
      for (int i = 0; i < 10; ++i) pos = bytes.find("\r\n", pos) + 2;
      return pos;
    }();
    EXPECT_EQ(bytes.substr(tenth, 2), "\r\n") << "an empty eleventh line";
    ChartState ten;
    ASSERT_TRUE(ReadChartFileBytes(bytes.substr(0, tenth), "ten", ten).ok);
    EXPECT_EQ(ten.BirthTimeUnknown, TimeUnknown::Known);
    NatalTexts ta, tb;
    ASSERT_TRUE(ComputeNatalChart(ten, ta).ok);
    ASSERT_TRUE(ComputeNatalChart(r, tb).ok);
    EXPECT_EQ(ten.ChartJD, r.ChartJD);
    EXPECT_EQ(tb.header[0],
              ta.header[0] + "  時辰不詳 (以" + (at == TimeUnknown::Noon ? "正午" : "日出") + "計)");
    EXPECT_EQ(TimeUnknownLine(r), std::string("時辰不詳 (以") +
                                      (at == TimeUnknown::Noon ? "正午 12:00" : "日出 6:02") + " 計)");
  }
  // Seconds and the flag together keep both lines; a twelfth line that is
  // not the flag's is none.
  ChartState s = Example();
  s.BirthSecond = FieldValue::Text("30");
  s.BirthTimeUnknown = TimeUnknown::Noon;
  std::string text;
  ASSERT_TRUE(ChartFileBytes(s, text).ok);
  ChartState r;
  ASSERT_TRUE(ReadChartFileBytes(text, "both", r).ok);
  EXPECT_EQ(FieldPlainText(r.BirthSecond), "30");
  EXPECT_EQ(r.BirthTimeUnknown, TimeUnknown::Noon);
  ChartState other;
  other.BirthTimeUnknown = TimeUnknown::Noon;
  ASSERT_TRUE(ReadChartFileBytes(kExampleBytes + "\r\nnoon\r\n", "other", other).ok);
  EXPECT_EQ(other.BirthTimeUnknown, TimeUnknown::Known);
}

TEST_F(ChartFileTest, NumbersInPrintFormNegativeAndStartUp) {
  ChartState s;
  SetStartupChart(s, {2003, 6, 14, 3, 0});
  s.BirthLong = FieldValue::Double(-118.15);
  s.BirthZone = -8;
  std::string bytes;
  ASSERT_TRUE(ChartFileBytes(s, bytes).ok);
  EXPECT_EQ(bytes,
            "\xB2\x7B\xA6\x62\xAE\xC9\xB6\xA1\r\nTaipei\r\n 2003 \r\n 6 \r\n 14 \r\n 3 \r\n 0 \r\n"
            "-118.15 \r\n 25.03 \r\n-8 \r\n");
  ChartState r;
  ASSERT_TRUE(ReadChartFileBytes(bytes, "x", r).ok);
  EXPECT_EQ(r.BirthLong.number, -118.15);
  EXPECT_EQ(r.BirthZone, -8.0f);
  EXPECT_EQ(r.BirthMinute.number, 0);
  EXPECT_FALSE(r.BirthMinute.IsEmpty());  // 0 is a chart entered
}

TEST_F(ChartFileTest, TextsComeBackWhole) {
  const char* names[] = {
      "Chen, Mei", "say \"hi\"", "\"quoted\"",  " padded ", "\"",
      ",",         "",           "陳,美\"麗\"", "这个"};  // the last cannot be held by Big5
  for (const char* name : names) {
    ChartState s = Example();
    s.PersonName = name;
    s.BirthPlace = FieldValue::Text(std::string(name) + " 台北");
    const std::string path = Path("texts");
    ASSERT_TRUE(SaveChartFile(path, s).ok) << name;
    ChartState r;
    const FileStatus st = OpenChartFile(path, r);
    ASSERT_TRUE(st.ok) << name << ": " << st.message;
    EXPECT_EQ(r.PersonName, name);
    EXPECT_EQ(FieldPlainText(r.BirthPlace), std::string(name) + " 台北") << name;
    EXPECT_EQ(Bytes(path).rfind("\xEF\xBB\xBF", 0) == 0, std::string(name) == "这个") << name;
  }
  // A file of the older writer, value with a comma written verbatim.
  ChartState r;
  ASSERT_TRUE(ReadChartFileBytes("Chen, Mei\nTaipei\n1961\n9\n30\n7\n9\n121.31\n25.03\n8", "x", r).ok);
  EXPECT_EQ(r.PersonName, "Chen, Mei");
  EXPECT_EQ(r.BirthZone, 8.0f);
}

TEST_F(ChartFileTest, BadFilesChangeNothing) {
  struct Bad {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  const Bad cases[] = {
      {"nine lines", "a\r\nb\r\n1961\r\n9\r\n30\r\n7\r\n9\r\n121.31\r\n25.03\r\n", "只有 9 行"},
      {"empty", "", "只有 0 行"},
      {"zone not a number", "a\r\nb\r\n1961\r\n9\r\n30\r\n7\r\n9\r\n121.31\r\n25.03\r\nabc\r\n",
       "第 10 行"},
      {"year not a number", "a\r\nb\r\nabc\r\n9\r\n30\r\n7\r\n9\r\n121.31\r\n25.03\r\n8\r\n", "第 3 行"},
      {"empty minute", "a\r\nb\r\n1961\r\n9\r\n30\r\n7\r\n\r\n121.31\r\n25.03\r\n8\r\n", "第 7 行"},
      {"not text", std::string("\xFF\xFE\x00\x01", 4), "不是"},
  };
  for (const auto& c : cases) {
    const std::string path = Path("bad");
    Write(path, c.bytes);
    ChartState s = Example();
    const FileStatus st = OpenChartFile(path, s);
    EXPECT_FALSE(st.ok) << c.what;
    EXPECT_NE(st.message.find(path), std::string::npos) << c.what << ": " << st.message;
    EXPECT_NE(st.message.find(c.reason), std::string::npos) << c.what << ": " << st.message;
    EXPECT_EQ(s.PersonName, "現在時間") << c.what;
    EXPECT_EQ(s.BirthMinute.text, "09") << c.what;
  }
  ChartState s = Example();
  EXPECT_FALSE(OpenChartFile(Path("missing"), s).ok);
  // Each kind of file that is not a chart file has its own reason; /dev/zero
  // and a FIFO are refused before anything is read (a FIFO once blocked).
  const std::string fifo = Path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  Write(Path("big"), std::string(kMaxChartFileBytes + 1, '1'));
  const struct {
    std::string path;
    const char* reason;
  } kinds[] = {
      // clang-format off
      {Path("missing"), "找不到這個檔案"},
      {dir_.string(), "這是一個目錄，不是一般檔案"},
      {fifo, "這是具名管道 (FIFO)，不是一般檔案"},
      {"/dev/zero", "這是裝置，不是一般檔案"},
      {Path("big"), "檔案太大 (超過 65536 位元組)"},
  };
  // clang-format on
  for (const auto& k : kinds) {
    const FileStatus st = OpenChartFile(k.path, s);
    EXPECT_FALSE(st.ok);
    EXPECT_TRUE(st.badInput) << k.path;
    EXPECT_EQ(st.message, "無法開啟檔案 " + k.path + ": " + k.reason);
  }
  EXPECT_EQ(s.BirthMinute.text, "09");
}

TEST_F(ChartFileTest, FailedSaveKeepsTheOldFile) {
  const std::string path = Path("chart1");
  ASSERT_TRUE(SaveChartFile(path, Example()).ok);

  // The file system refuses the write (file size limit).
  ChartState other = Example();
  other.PersonName = "另一個";
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const FileStatus st = SaveChartFile(path, other);
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(st.ok);
  EXPECT_NE(st.message.find(path), std::string::npos) << st.message;
  EXPECT_NE(st.message.find("檔案超過允許的大小"), std::string::npos) << st.message;
  EXPECT_EQ(Bytes(path), kExampleBytes);

  // A value that cannot stay on one line; a directory that does not exist.
  other.PersonName = "two\nlines";
  EXPECT_FALSE(SaveChartFile(path, other).ok);
  EXPECT_EQ(Bytes(path), kExampleBytes);
  const FileStatus noDir = SaveChartFile(Path("no/such/chart"), Example());
  EXPECT_FALSE(noDir.ok);
  EXPECT_NE(noDir.message.find("no/such/chart"), std::string::npos) << noDir.message;
  EXPECT_NE(noDir.message.find("找不到這個檔案或目錄"), std::string::npos) << noDir.message;
  EXPECT_FALSE(SaveChartFile("", Example()).ok);

  // Nothing but the chart file is left in the directory.
  std::size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir_)) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 1u);
}

// A save over a link writes the linked file (the link stays a link), a
// read-only chart is refused and kept, and a name of the longest length the
// folder allows is saved again and again.
TEST_F(ChartFileTest, SaveThroughALinkNotOverAReadOnlyFileAndWithTheLongestName) {
  const std::string real = Path("real");
  ASSERT_TRUE(SaveChartFile(real, ChartState{}).ok);
  fs::create_symlink("real", Path("link"));
  ASSERT_TRUE(SaveChartFile(Path("link"), Example()).ok);
  EXPECT_TRUE(fs::is_symlink(Path("link")));
  EXPECT_EQ(Bytes(real), kExampleBytes);

  const std::string ro = Path("ro");
  ASSERT_TRUE(SaveChartFile(ro, ChartState{}).ok);
  const std::string before = Bytes(ro);
  fs::permissions(ro, fs::perms::owner_read | fs::perms::group_read);
  const FileStatus st = SaveChartFile(ro, Example());
  EXPECT_FALSE(st.ok);
  EXPECT_FALSE(st.badInput);
  EXPECT_EQ(st.message, "無法儲存檔案 " + ro + ": 檔案是唯讀的，不能覆寫");
  EXPECT_EQ(Bytes(ro), before);
  EXPECT_EQ(fs::status(ro).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read);

  for (std::size_t len : {249u, 255u}) {
    const std::string name = (dir_ / std::string(len, 'c')).string();
    ASSERT_TRUE(SaveChartFile(name, Example()).ok) << len;
    ASSERT_TRUE(SaveChartFile(name, Example()).ok) << len;
    EXPECT_EQ(Bytes(name), kExampleBytes);
  }
}

}  // namespace
}  // namespace xh
