// The chart library on real SQLite files in a temporary folder.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <thread>

#include "library/chart_library.h"
#include "library/formats.h"
#include "core/text_lines.h"
#include "core/utf8.h"

namespace xh::library {
namespace {

namespace fs = std::filesystem;

class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("xh-library-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name = "charts.sqlite") const { return (dir_ / name).string(); }

  std::unique_ptr<ChartLibrary> OpenOk(const std::string& path) {
    Status st;
    auto lib = ChartLibrary::Open(path, st);
    EXPECT_TRUE(st.ok) << st.message;
    return lib;
  }

  static ChartRecord Chart(std::string name, std::string place, std::string year,
                           std::string minute = "09") {
    ChartRecord r;
    r.fields = {
        std::move(name), std::move(place), std::move(year), "9", "30", "7", std::move(minute), "8",
        "121.31",        "25.03"};
    return r;
  }

  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  static std::set<std::string> Identities(ChartLibrary& lib) {
    std::set<std::string> ids;
    lib.ForEach([&](const ChartRecord& r) { ids.insert(ChartIdentity(r.fields)); });
    return ids;
  }

  fs::path dir_;
};

TEST_F(LibraryTest, ChartComesBackAsTypedAndTwiceIsOnce) {
  auto lib = OpenOk(Path());
  ChartRecord r = Chart("王小明", "台北市 大安區", "1961", "09");
  r.fields.longitude = "121.310";
  r.notes = "第一次諮詢\n問事業";
  r.tags = {"客戶", "2024"};
  r.atlasPlace = "臺北市";
  r.ianaZone = "Asia/Taipei";
  ASSERT_TRUE(lib->Add(r)) << "add";
  ASSERT_GT(r.id, 0);

  const std::optional<ChartRecord> back = lib->Get(r.id);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->fields.name, "王小明");
  EXPECT_EQ(back->fields.minute, "09");
  EXPECT_EQ(back->fields.longitude, "121.310");
  EXPECT_EQ(back->notes, "第一次諮詢\n問事業");
  EXPECT_EQ(back->tags, (std::vector<std::string>{"客戶", "2024"}));
  EXPECT_EQ(back->atlasPlace, "臺北市");
  EXPECT_EQ(back->ianaZone, "Asia/Taipei");
  EXPECT_FALSE(back->created.empty());

  // The same name, moment and place typed another way is the same chart.
  ChartRecord again = Chart("王小明", "Taipei", "1961", "9");
  std::int64_t dup = 0;
  ASSERT_TRUE(lib->Add(again, &dup));
  EXPECT_EQ(dup, r.id);
  EXPECT_EQ(lib->Count(), 1);

  // A chart that cannot be computed is refused with the dialog's words.
  ChartRecord bad = Chart("x", "y", "1961");
  bad.fields.month = "13";
  const Status st = lib->Add(bad);
  EXPECT_FALSE(st.ok);
  EXPECT_NE(st.message.find("月份"), std::string::npos) << st.message;
}

TEST_F(LibraryTest, SearchSortEditRemoveAndRecent) {
  auto lib = OpenOk(Path());
  ChartRecord a = Chart("王小明", "台北", "1961"), b = Chart("Anna Berg", "Kandel/Pfalz", "1970"),
              c = Chart("王大同", "高雄", "1950");
  c.notes = "喜歡占星";
  for (ChartRecord* r : {&a, &b, &c}) ASSERT_TRUE(lib->Add(*r));
  ASSERT_TRUE(lib->SetNotesAndTags(b.id, "moved to Berlin", {"client", "VIP"}));

  const auto names = [&](const std::string& q, SortBy s = SortBy::Name) {
    std::vector<std::string> out;
    for (const ChartRecord& r : lib->Find(q, s, 0)) out.push_back(r.fields.name);
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(names("王"), (V{"王大同", "王小明"}));  // one character
  EXPECT_EQ(names("王小"), (V{"王小明"}));          // two
  EXPECT_EQ(names("kandel"), (V{"Anna Berg"}));     // place, any case
  EXPECT_EQ(names("berlin"), (V{"Anna Berg"}));     // notes
  EXPECT_EQ(names("VIP"), (V{"Anna Berg"}));        // tags
  EXPECT_EQ(names("喜歡占星"), (V{"王大同"}));
  EXPECT_EQ(names("王 高雄"), (V{"王大同"}));  // every word
  EXPECT_EQ(names("100%"), V{});               // no wildcard
  EXPECT_EQ(names(""), (V{"Anna Berg", "王大同", "王小明"}));
  EXPECT_EQ(names("", SortBy::BirthDate), (V{"王大同", "王小明", "Anna Berg"}));
  EXPECT_EQ(names("", SortBy::Modified).front(), "Anna Berg");  // the last changed

  // Tags replaced; an edit of a missing chart is told.
  ASSERT_TRUE(lib->SetNotesAndTags(b.id, "", {"VIP"}));
  EXPECT_EQ(names("client"), V{});
  EXPECT_FALSE(lib->SetNotesAndTags(9999, "", {}).ok);

  ASSERT_TRUE(lib->MarkOpened(a.id));
  ASSERT_TRUE(lib->MarkOpened(c.id));
  ASSERT_TRUE(lib->MarkOpened(a.id));
  std::vector<std::int64_t> recent;
  for (const ChartRecord& r : lib->Recent()) recent.push_back(r.id);
  EXPECT_EQ(recent, (std::vector<std::int64_t>{a.id, c.id}));

  ASSERT_TRUE(lib->Remove(a.id));
  EXPECT_FALSE(lib->Get(a.id));
  EXPECT_EQ(names("王"), (V{"王大同"}));
  EXPECT_EQ(lib->Recent().size(), 1u);  // the foreign key took it out of the recent list
  const Status gone = lib->Remove(a.id);
  EXPECT_FALSE(gone.ok);
  EXPECT_TRUE(gone.noSuchChart);
}

// 台 and 臺 find each other in names, places and notes, one character or
// within words; names sort by code point, by strokes or by pinyin, with
// the limit of the window's first page.
TEST_F(LibraryTest, VariantsFindEachOtherAndNamesSortByStrokesOrPinyin) {
  auto lib = OpenOk(Path());
  // Strokes 2, 4, 7, 11, 22; pinyin ding, wang, li, zhang, gong.
  for (const char* n : {"張三", "王五", "龔六", "丁一", "李四"}) {
    ChartRecord r = Chart(n, "台北", "1961");
    ASSERT_TRUE(lib->Add(r));
  }
  ChartRecord t = Chart("臺生", "臺中市", "1970");
  t.notes = "在台南長大";
  ASSERT_TRUE(lib->Add(t));
  const auto names = [&](const std::string& q, SortBy s, std::size_t limit = 0) {
    std::vector<std::string> out;
    for (const ChartRecord& r : lib->Find(q, s, limit)) out.push_back(r.fields.name);
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(names("臺北", SortBy::Name), (V{"丁一", "張三", "李四", "王五", "龔六"}));
  EXPECT_EQ(names("台中", SortBy::Name), V{"臺生"});
  EXPECT_EQ(names("台", SortBy::Name).size(), 6u);
  EXPECT_EQ(names("臺南", SortBy::Name), V{"臺生"});
  EXPECT_EQ(names("台生", SortBy::Name), V{"臺生"});
  EXPECT_EQ(names("台北", SortBy::Stroke), (V{"丁一", "王五", "李四", "張三", "龔六"}));
  EXPECT_EQ(names("台北", SortBy::Pinyin), (V{"丁一", "龔六", "李四", "王五", "張三"}));
  EXPECT_EQ(names("台北", SortBy::Stroke, 2), (V{"丁一", "王五"}));
}

// A search that many charts match walks the index of the order: the same
// first rows, in the same order, as sorting every match.
TEST_F(LibraryTest, ManyMatchesComeInTheSameOrder) {
  auto lib = OpenOk(Path());
  std::vector<ChartRecord> many;
  for (int i = 0; i < 2600; ++i) {
    ChartRecord r = Chart("客" + std::to_string(i), i % 5 ? "台北" : "高雄",
                          std::to_string(1900 + (i * 37) % 120));
    r.fields.day = std::to_string(1 + i % 28);
    many.push_back(r);
  }
  ASSERT_TRUE(lib->AddMany(many, {}));
  for (SortBy sort : {SortBy::Name, SortBy::BirthDate, SortBy::Modified}) {
    const std::vector<ChartRecord> page = lib->Find("台北", sort, 200);
    const std::vector<ChartRecord> all = lib->Find("台北", sort, 0);
    ASSERT_EQ(page.size(), 200u);
    ASSERT_EQ(all.size(), 2080u);
    for (std::size_t i = 0; i < page.size(); ++i) ASSERT_EQ(page[i].id, all[i].id) << i;
  }
}

TEST_F(LibraryTest, OlderSchemaIsUpgradedNewerAndForeignFilesAreRefused) {
  // A file of the first version, as the first program wrote it.
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path("v1.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, SchemaSteps()[0].c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO charts(name, place, year, month, day, hour, minute, zone, "
                           "longitude, latitude, notes, identity, created, modified) VALUES('舊命盤', "
                           "'台中', '1980', '1', '2', '3', '04', '8', '120.40', '24.09', '老客戶', "
                           "'x', '2020-01-01T00:00:00Z', '2020-01-01T00:00:00Z');"
                           "PRAGMA user_version = 1;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  {
    auto lib = OpenOk(Path("v1.sqlite"));
    ASSERT_TRUE(lib);
    const auto found = lib->Find("老客戶", SortBy::Name, 0);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].fields.name, "舊命盤");
    EXPECT_EQ(lib->Find("臺中", SortBy::Name, 0).size(), 1u);  // the index rebuilt folded
  }
  // Newer than this program: refused, and the file is left as it was.
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path("new.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE future(x); PRAGMA user_version = 7;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  Status st;
  EXPECT_FALSE(ChartLibrary::Open(Path("new.sqlite"), st));
  EXPECT_NE(st.message.find("較新版本"), std::string::npos) << st.message;

  Write(Path("junk.sqlite"), std::string(8192, 'x'));
  EXPECT_FALSE(ChartLibrary::Open(Path("junk.sqlite"), st));
  EXPECT_NE(st.message.find("已損壞"), std::string::npos) << st.message;

  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path("other.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE photos(x);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  EXPECT_FALSE(ChartLibrary::Open(Path("other.sqlite"), st));
  EXPECT_NE(st.message.find("不是命盤資料庫"), std::string::npos) << st.message;
  // Left as it was: not put into the write-ahead log (bytes 18 and 19 of
  // the header are 2 there, 1 in the rollback journal's mode).
  {
    std::ifstream in(Path("other.sqlite"), std::ios::binary);
    char header[20] = {};
    in.read(header, sizeof header);
    EXPECT_EQ(header[18], 1);
    EXPECT_EQ(header[19], 1);
  }
  // Another program's database that numbers its versions as this one does.
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path("other2.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE photos(x); PRAGMA user_version = 2;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  EXPECT_FALSE(ChartLibrary::Open(Path("other2.sqlite"), st));
  EXPECT_NE(st.message.find("不是命盤資料庫"), std::string::npos) << st.message;
}

TEST_F(LibraryTest, AafRecordsAsTheFormatDefinesThem) {
  const std::string aaf =
      "#: two records and some that cannot be used\n"
      "#A93:Ferber,Tobias,m,27.9.1970,11:04,Kandel/Pfalz,D\n"
      "#B93:*,49n05,8e11,1he,0\n"
      "#ZNAM:CET\n"
      "#COM:Programmierer\n"
      "der AAF-DLL\n"
      "\n"
      "#A93:Cezanne,Paul,m,19.1.1839,1:00,Aix-En-Provence,F\n"
      "#B93:2392758.526528,43n31,5e27,0e21:48,m\n"
      "#ZNAM:LMT\n"
      "#A93:Garms,Martin,11.10.1958,1.10,Brilon-Wald, D\n"
      "#B93: *,51n21,9e35,1,0\n"
      "#A93:Sommer,Eva,f,1.7.1983,14:30,Wien,A\n"
      "#B93:*,48n12,16e22,1he,1\n"
      "#A93:Noch,Unbekannt,f,*,*,Bern,CH\n"
      "#B93:*,46n57,7e26,1he,0\n"
      "#A93:Ohne,Ort,m,1.1.1990,12:00,*,*\n"
      "#B93:*,*,*,1he,0\n"
      "#A93:Nur,A93,m,1.1.1990,12:00,Bern,CH\n"
      "#A93:West,Coast,m,4.7.1976,9:15,San Francisco,USA\n"
      "#B93:*,37n47,122w25,8hw,1\n"
      "#A93:Wien,Alt,m,1.7.1880,9:15,Wien,A\n"
      "#B93:*,48n12,16e22,1e05,0\n";
  const std::vector<SourceRecord> recs = ParseAaf(aaf, "test.aaf");
  ASSERT_EQ(recs.size(), 9u);

  ASSERT_TRUE(recs[0].record) << recs[0].problem;
  const ChartRecord& f = *recs[0].record;
  EXPECT_EQ(f.fields.name, "Tobias Ferber");
  EXPECT_EQ(f.fields.place, "Kandel/Pfalz, D");
  EXPECT_EQ(f.fields.year, "1970");
  EXPECT_EQ(f.fields.month, "9");
  EXPECT_EQ(f.fields.day, "27");
  EXPECT_EQ(f.fields.hour, "11");
  EXPECT_EQ(f.fields.minute, "04");
  EXPECT_EQ(f.fields.latitude, "49.05");
  EXPECT_EQ(f.fields.longitude, "8.11");
  EXPECT_EQ(f.fields.zone, "1.00");
  EXPECT_EQ(f.zoneName, "CET");
  EXPECT_EQ(f.notes, "Programmierer\nder AAF-DLL");
  EXPECT_NE(recs[0].source.find("第 1 筆 (第 2 行)"), std::string::npos) << recs[0].source;

  // The zone of 21 minutes 48 seconds east, and the Julian day that fixes
  // the moment: 1839-01-19 01:00 local mean time is 00:38:12 UT.
  ASSERT_TRUE(recs[1].record) << recs[1].problem;
  const BirthFields& c = recs[1].record->fields;
  EXPECT_EQ(c.zone, "0.218");
  EXPECT_EQ(c.longitude, "5.27");
  EXPECT_EQ(c.hour + ":" + c.minute, "1:00");
  ASSERT_TRUE(BirthJulianDay(c));
  EXPECT_NEAR(*BirthJulianDay(c), 2392758.526528, 1.0 / 1440);

  // No sex field, a plain zone, the time as h.mm.
  ASSERT_TRUE(recs[2].record) << recs[2].problem;
  EXPECT_EQ(recs[2].record->fields.hour + ":" + recs[2].record->fields.minute, "1:10");
  EXPECT_EQ(recs[2].record->fields.place, "Brilon-Wald, D");

  // Summer time puts the clock an hour further ahead.
  ASSERT_TRUE(recs[3].record) << recs[3].problem;
  EXPECT_EQ(recs[3].record->fields.zone, "2.00");

  EXPECT_FALSE(recs[4].record);
  EXPECT_NE(recs[4].problem.find("不明"), std::string::npos) << recs[4].problem;
  EXPECT_FALSE(recs[5].record);
  EXPECT_NE(recs[5].problem.find("經緯度不明"), std::string::npos);
  EXPECT_FALSE(recs[6].record);
  EXPECT_NE(recs[6].problem.find("#B93"), std::string::npos);

  ASSERT_TRUE(recs[7].record) << recs[7].problem;
  EXPECT_EQ(recs[7].record->fields.longitude, "-122.25");
  EXPECT_EQ(recs[7].record->fields.zone, "-7.00");
  ASSERT_TRUE(recs[8].record) << recs[8].problem;
  EXPECT_EQ(recs[8].record->fields.zone, "1.05");  // 1e05: one hour five minutes east
}

// Runs of digits far too long for a degree, an hour or a second are told
// as the field that cannot be read, never thrown.
TEST_F(LibraryTest, AafDigitsBeyondAnyNumberAreToldAsTheirField) {
  const std::string many(400, '9');
  const struct {
    const char* what;
    std::string time, b93;
    const char* told;
  } cases[] = {
      {"degrees", "11:04", "*," + many + "n05,8e11,1he,0", "緯度"},
      {"degrees of longitude", "11:04", "*,49n05,1234e11,1he,0", "經度"},
      {"zone hours", "11:04", "*,49n05,8e11," + many + "he,0", "時區"},
      {"zone minutes", "11:04", "*,49n05,8e11,1he" + many + ",0", "時區"},
      {"zone seconds", "11:04", "*,49n05,8e11,0e21:" + many + ",0", "時區"},
      {"seconds of the time", "11:04:" + many, "*,49n05,8e11,1he,0", "時間"},
  };
  for (const auto& c : cases) {
    const std::string aaf = "#A93:Lang,Zahl,m,1.2.1999," + c.time + ",Kandel,D\n#B93:" + c.b93 + "\n";
    std::vector<SourceRecord> recs;
    ASSERT_NO_THROW(recs = ParseAaf(aaf, "n.aaf")) << c.what;
    ASSERT_EQ(recs.size(), 1u) << c.what;
    EXPECT_FALSE(recs[0].record) << c.what;
    EXPECT_NE(recs[0].problem.find(c.told), std::string::npos) << c.what << ": " << recs[0].problem;
  }
}

// The time forms other programs write, seconds kept, and names in other
// scripts.
TEST_F(LibraryTest, AafTimesAndNamesAsOtherProgramsWriteThem) {
  const struct {
    const char* name;
    const char* time;
    const char* jd;     // the #B93 Julian day, or *
    const char* shown;  // hour:minute:second kept, or nothing when refused
    const char* joined;
  } cases[] = {
      {"Muller,Jurgen", "22h30", "*", "22:30:", "Jurgen Muller"},
      {"Müller,Jürgen", "21h55:00", "*", "21:55:", "Jürgen Müller"},
      {"García,José", "08:37:30", "*", "08:37:30", "José García"},
      {"Петров,Иван", "8H05", "*", "8:05:", "Иван Петров"},
      {"李,四", "22h", "*", "22:00:", "李四"},
      {"山田,太郎", "7:09:29", "*", "7:09:29", "山田太郎"},
      // Seconds that the Julian day confirms are kept.
      {"Jd,Sekunden", "11:04:30", "2440856.919792", "11:04:30", "Sekunden Jd"},
      {"Bad,Colon", "22h30:", "*", nullptr, ""},
      {"Bad,Dot", "8.30:15", "*", nullptr, ""},
      {"Bad,Sixty", "8:30:60", "*", nullptr, ""},
      {"Bad,Hour", "123h00", "*", nullptr, ""},
  };
  for (const auto& c : cases) {
    const std::string aaf = std::string("#A93:") + c.name + ",m,27.9.1970," + c.time +
                            ",Kandel,D\n#B93:" + c.jd + ",49n05,8e11,1he,0\n";
    const std::vector<SourceRecord> recs = ParseAaf(aaf, "t.aaf");
    ASSERT_EQ(recs.size(), 1u) << c.time;
    if (!c.shown) {
      EXPECT_FALSE(recs[0].record) << c.time;
      EXPECT_NE(recs[0].problem.find(std::string("「") + c.time + "」"), std::string::npos)
          << recs[0].problem;
      continue;
    }
    ASSERT_TRUE(recs[0].record) << c.time << ": " << recs[0].problem;
    const BirthFields& f = recs[0].record->fields;
    EXPECT_EQ(f.hour + ":" + f.minute + ":" + f.second, c.shown) << c.time;
    EXPECT_EQ(f.name, c.joined);
  }
}

// Seconds in the chart's moment, in the library, in every export and back;
// a chart file keeps its ten lines for a program that reads ten.
TEST_F(LibraryTest, SecondsGoThroughTheLibraryAndEveryExport) {
  const std::vector<SourceRecord> recs = ParseAaf(
      "#A93:García,José,m,27.9.1970,08:37:30,Kandel,D\n#B93:*,49n05,8e11,1he,0\n", "s.aaf");
  ASSERT_TRUE(recs.at(0).record) << recs[0].problem;
  ChartRecord withSeconds = *recs[0].record;
  ChartRecord minuteOnly = withSeconds;
  minuteOnly.fields.second.clear();
  ASSERT_TRUE(BirthJulianDay(withSeconds.fields) && BirthJulianDay(minuteOnly.fields));
  EXPECT_NEAR((*BirthJulianDay(withSeconds.fields) - *BirthJulianDay(minuteOnly.fields)) * 86400, 30,
              0.5);

  auto lib = OpenOk(Path());
  ASSERT_TRUE(lib);
  ASSERT_TRUE(lib->Add(withSeconds));
  const std::optional<ChartRecord> back = lib->Get(withSeconds.id);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->fields.second, "30");

  ASSERT_TRUE(WriteChartFolder(Path("charts"), {*back}));
  ASSERT_TRUE(WriteFileAtomically(Path("all.aaf"), AafText({*back})));
  ASSERT_TRUE(WriteFileAtomically(Path("all.csv"), CsvText({*back})));
  for (const char* form : {"charts", "all.aaf", "all.csv"}) {
    const std::vector<SourceRecord> again = ReadInputPath(Path(form));
    ASSERT_EQ(again.size(), 1u) << form;
    ASSERT_TRUE(again[0].record) << form << ": " << again[0].problem;
    EXPECT_EQ(again[0].record->fields.second, "30") << form;
    EXPECT_EQ(again[0].record->fields.minute, "37") << form;
  }
  // The chart file: ten lines as ever, the seconds on an eleventh.
  std::string bytes;
  for (const auto& e : fs::directory_iterator(Path("charts"))) {
    std::ifstream in(e.path(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 11) << bytes;
  EXPECT_NE(bytes.find("\r\n37\r\n"), std::string::npos) << bytes;
  // A library of whole minutes exports its CSV as before, without the column.
  EXPECT_EQ(CsvText({minuteOnly}).find("second"), std::string::npos);
}

// What AAF export writes reads back to itself: blank lines of the notes and
// a zone name the file would read as unknown are not written (they came back
// otherwise as other notes, or no zone name, and a second export differed).
TEST_F(LibraryTest, AafExportReadsBackToTheSameFile) {
  const std::vector<SourceRecord> recs = ParseAaf(
      "#A93:Ferber,Tobias,m,27.9.1970,11:04,Kandel/Pfalz,D\n#B93:*,49n05,8e11,1he,0\n"
      "#ZNAM:#\n#COM:first\n#COM:\n  \n#COM: more\n",
      "n.aaf");
  ASSERT_EQ(recs.size(), 1u);
  ASSERT_TRUE(recs[0].record) << recs[0].problem;
  const std::string written = AafText({*recs[0].record});
  EXPECT_EQ(written.find("#ZNAM"), std::string::npos) << written;
  const std::vector<SourceRecord> back = ParseAaf(written, "again.aaf");
  ASSERT_EQ(back.size(), 1u);
  ASSERT_TRUE(back[0].record) << back[0].problem;
  EXPECT_EQ(AafText({*back[0].record}), written);
}

// A time marked unknown (*) with a date and no Julian day: noon, said in the
// chart's notes and in the report; without a date still refused.
TEST_F(LibraryTest, AafUnknownTimeIsNoonAndSaysSo) {
  const std::vector<SourceRecord> recs = ParseAaf(
      "#A93:Ohne,Zeit,f,3.4.1950,*,Bern,CH\n#B93:*,46n57,7e26,1he,0\n#COM:Mutter weiss es nicht\n"
      "#A93:Ohne,Tag,f,*,*,Bern,CH\n#B93:*,46n57,7e26,1he,0\n",
      "u.aaf");
  ASSERT_EQ(recs.size(), 2u);
  ASSERT_TRUE(recs[0].record) << recs[0].problem;
  EXPECT_EQ(recs[0].record->fields.hour + ":" + recs[0].record->fields.minute, "12:00");
  EXPECT_EQ(recs[0].record->notes,
            "出生時間不明：以正午 12:00 記錄 (AAF 的時間為 *)\nMutter weiss es nicht");
  EXPECT_NE(recs[0].note.find("出生時間不明"), std::string::npos);
  // It carries the flag, and goes out again with its time unknown: read
  // back, the same chart of unknown time (no Julian day made up from noon).
  EXPECT_TRUE(TimeUnknown(*recs[0].record));
  const std::string again = AafText({*recs[0].record});
  EXPECT_NE(again.find(",3.4.1950,*,"), std::string::npos) << again;
  EXPECT_NE(again.find("#B93:*,"), std::string::npos) << again;
  const std::vector<SourceRecord> back = ParseAaf(again, "again.aaf");
  ASSERT_EQ(back.size(), 1u);
  ASSERT_TRUE(back[0].record) << back[0].problem;
  EXPECT_TRUE(TimeUnknown(*back[0].record));
  EXPECT_EQ(back[0].record->notes, recs[0].record->notes);
  EXPECT_EQ(back[0].record->fields.hour + ":" + back[0].record->fields.minute, "12:00");
  // A chart of known time is written with it, flagged or not as before.
  EXPECT_FALSE(TimeUnknown(ChartRecord{}));
  EXPECT_FALSE(recs[1].record);
  EXPECT_NE(recs[1].problem.find("日期不明"), std::string::npos) << recs[1].problem;
}

// 時辰不詳 kept in a real library file as the chart's tag: a chart added with
// the flag gets the tag (once) and comes back flagged, noon at 12:00 and
// sunrise otherwise; an AAF import of a time * is flagged at noon; a chart
// of known time is not; removing the tag is removing the flag.
TEST_F(LibraryTest, TimeUnknownIsKeptAsTheTag) {
  auto lib = OpenOk(Path());
  ASSERT_TRUE(lib);
  ChartRecord noon = Chart("正午", "台北", "1961");
  noon.fields.hour = "12";
  noon.fields.minute = "0";
  noon.fields.timeUnknown = xh::TimeUnknown::Noon;
  ChartRecord sunrise = Chart("日出", "台北", "1961");
  sunrise.fields.hour = "5";
  sunrise.fields.minute = "51";
  sunrise.fields.timeUnknown = xh::TimeUnknown::Sunrise;
  sunrise.tags = {kTimeUnknownTag, "客戶"};
  ChartRecord known = Chart("已知", "台北", "1961");
  known.fields.hour = "12";
  known.fields.minute = "0";
  std::vector<SourceRecord> aaf = ParseAaf(
      "#A93:Ohne,Zeit,f,3.4.1950,*,Bern,CH\n#B93:*,46n57,7e26,1he,0\n", "u.aaf");
  ASSERT_EQ(aaf.size(), 1u);
  ASSERT_TRUE(aaf[0].record);
  EXPECT_EQ(aaf[0].record->fields.timeUnknown, xh::TimeUnknown::Noon);
  ChartRecord imported = *aaf[0].record;
  for (ChartRecord* r : {&noon, &sunrise, &known, &imported}) ASSERT_TRUE(lib->Add(*r));
  lib.reset();

  lib = OpenOk(Path());
  const struct {
    const ChartRecord* added;
    xh::TimeUnknown at;
    std::vector<std::string> tags;
  } cases[] = {{&noon, xh::TimeUnknown::Noon, {kTimeUnknownTag}},
               {&sunrise, xh::TimeUnknown::Sunrise, {kTimeUnknownTag, "客戶"}},
               {&known, xh::TimeUnknown::Known, {}},
               {&imported, xh::TimeUnknown::Noon, {kTimeUnknownTag}}};
  for (const auto& c : cases) {
    const std::optional<ChartRecord> r = lib->Get(c.added->id);
    ASSERT_TRUE(r) << c.added->fields.name;
    EXPECT_EQ(r->fields.timeUnknown, c.at) << r->fields.name;
    EXPECT_EQ(r->tags, c.tags) << r->fields.name;
    EXPECT_EQ(TimeUnknown(*r), c.at != xh::TimeUnknown::Known) << r->fields.name;
  }
  ASSERT_TRUE(lib->SetNotesAndTags(noon.id, "", {}));
  EXPECT_EQ(lib->Get(noon.id)->fields.timeUnknown, xh::TimeUnknown::Known);
}

// Each file read in one encoding, told apart for the whole file; whatever is
// read is valid UTF-8.
TEST_F(LibraryTest, AafAndCsvInUtf8Big5OrWindows1252) {
  const auto in = [](const std::string& utf8, const char* page) {
    return *ConvertText(utf8, page, "UTF-8");
  };
  const std::string european =
      "#A93:Müller,Jürgen,m,1.2.1960,10:00,Köln,D\n#B93:*,50n56,6e57,1he,0\n#COM:persönliche Notiz für Jürgen\n";
  const std::string chinese =
      "#A93:王,小明,m,1.2.1960,10:00,臺北,TW\n#B93:*,25n03,121e31,8he,0\n#COM:客戶的備註\n";
  const struct {
    const char* what;
    std::string bytes;
    const char* name;
    const char* notes;
    const char* told;  // the note on the encoding, or nothing for UTF-8
  } cases[] = {
      {"UTF-8", european, "Jürgen Müller", "persönliche Notiz für Jürgen", nullptr},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + chinese, "王小明", "客戶的備註", nullptr},
      {"Windows-1252", in(european, "CP1252"), "Jürgen Müller", "persönliche Notiz für Jürgen",
       "Windows-1252"},
      {"Big5", in(chinese, "CP950"), "王小明", "客戶的備註", "Big5"},
  };
  for (const auto& c : cases) {
    const std::vector<SourceRecord> recs = ParseAaf(c.bytes, "e.aaf");
    ASSERT_EQ(recs.size(), 1u) << c.what;
    ASSERT_TRUE(recs[0].record) << c.what << ": " << recs[0].problem;
    EXPECT_EQ(recs[0].record->fields.name, c.name) << c.what;
    EXPECT_EQ(recs[0].record->notes, c.notes) << c.what;
    EXPECT_EQ(recs[0].note.find(c.told ? c.told : "讀入") != std::string::npos, c.told != nullptr)
        << c.what << ": " << recs[0].note;
  }
  const std::vector<SourceRecord> csv = ParseCsv(
      in("name,place,year,month,day,hour,minute,zone,longitude,latitude,notes\n"
         "José García,Málaga,1970,5,6,7,08,1,-4.25,36.43,Señora Muñoz\n",
         "CP1252"),
      "e.csv");
  ASSERT_TRUE(csv.at(0).record) << csv[0].problem;
  EXPECT_EQ(csv[0].record->fields.place, "Málaga");
  EXPECT_EQ(csv[0].record->notes, "Señora Muñoz");

  // A Big5 file that a UTF-8 tool added a record to: line by line.
  const std::vector<SourceRecord> mixed = ParseAaf(
      in(chinese, "CP950") + "#A93:李,四,m,1.3.1990,10:00,臺中,TW\n#B93:*,24n09,120e40,8he,0\n",
      "m.aaf");
  ASSERT_EQ(mixed.size(), 2u);
  for (const SourceRecord& r : mixed) ASSERT_TRUE(r.record) << r.problem;
  EXPECT_EQ(mixed[0].record->fields.name, "王小明");
  EXPECT_EQ(mixed[1].record->fields.place, "臺中, TW");
  EXPECT_NE(mixed[1].note.find("逐行"), std::string::npos) << mixed[1].note;

  // A line that fits neither the file's code page nor UTF-8: the file is
  // refused with that line, and nothing invalid comes out.
  const std::vector<SourceRecord> bad = ParseAaf(in(european, "CP1252") + "#COM:\x81\x8D kaputt\n",
                                                 "bad.aaf");
  ASSERT_EQ(bad.size(), 1u);
  EXPECT_FALSE(bad[0].record);
  EXPECT_NE(bad[0].problem.find("第 4 行"), std::string::npos) << bad[0].problem;
  EXPECT_TRUE(IsValidUtf8(bad[0].problem));
}

// A zone name of the tz database's backward file is kept as given; a name it
// lacks is kept and told.
TEST_F(LibraryTest, CsvZoneNamesAreKeptAsGiven) {
  const std::vector<SourceRecord> recs = ParseCsv(
      "name,place,year,month,day,hour,minute,zone,longitude,latitude,iana_zone\n"
      "A,Kolkata,1970,1,1,12,00,5.30,88.22,22.34,Asia/Calcutta\n"
      "B,Nowhere,1970,1,1,12,00,5.30,88.22,22.34,Asia/Kalkota\n",
      "z.csv");
  ASSERT_EQ(recs.size(), 2u);
  ASSERT_TRUE(recs[0].record && recs[1].record);
  EXPECT_EQ(recs[0].record->ianaZone, "Asia/Calcutta");
  EXPECT_EQ(recs[0].note, "");
  EXPECT_EQ(recs[1].record->ianaZone, "Asia/Kalkota");
  EXPECT_NE(recs[1].note.find("不在系統的時區資料中"), std::string::npos) << recs[1].note;
}

TEST_F(LibraryTest, TheJulianDayWinsOverTheCivilFields) {
  // The date says 10:00, the Julian day (and so the chart) says 12:30 UT
  // = 20:30 in zone 8.
  const std::string aaf =
      "#A93:李,四,m,1.3.1990,10:00,台北,TW\n"
      "#B93:2447952.020833,25n03,121e31,8he,0\n"
      "#A93:張,三,m,*,*,台北,TW\n"
      "#B93:2447952.020833,25n03,121e31,8he,0\n";
  const std::vector<SourceRecord> recs = ParseAaf(aaf, "jd.aaf");
  ASSERT_EQ(recs.size(), 2u);
  for (const SourceRecord& r : recs) {
    ASSERT_TRUE(r.record) << r.problem;
    const BirthFields& f = r.record->fields;
    EXPECT_EQ(f.year + "/" + f.month + "/" + f.day + " " + f.hour + ":" + f.minute, "1990/3/1 20:30");
  }
  EXPECT_EQ(recs[0].record->fields.name, "李四");
  EXPECT_NE(recs[0].note.find("以儒略日為準"), std::string::npos) << recs[0].note;
}

TEST_F(LibraryTest, CsvWithAHeaderRow) {
  const std::string csv =
      "\xEF\xBB\xBF"
      "姓名,出生地,year,month,day,hour,minute,zone,long,lat,notes,tags,extra\r\n"
      "測試,Taipei,1961,9,30,7,09,8,121.31,25.03,\"說明, 含逗號\n與換行\",\"a; b\",x\r\n"
      "\"Doe, John\",\"New York, NY\",1950,1,2,3,4,-5,-73.59,40.43,,,\r\n"
      "壞的,x,1961,9,31,7,09,8,121.31,25.03,,,\r\n"
      "短的,x,1961,9,30,7\r\n";
  const std::vector<SourceRecord> recs = ParseCsv(csv, "c.csv");
  ASSERT_EQ(recs.size(), 4u);
  ASSERT_TRUE(recs[0].record) << recs[0].problem;
  EXPECT_EQ(recs[0].record->fields.minute, "09");
  EXPECT_EQ(recs[0].record->notes, "說明, 含逗號\n與換行");
  EXPECT_EQ(recs[0].record->tags, (std::vector<std::string>{"a", "b"}));
  ASSERT_TRUE(recs[1].record) << recs[1].problem;
  EXPECT_EQ(recs[1].record->fields.name, "Doe, John");
  EXPECT_EQ(recs[1].record->fields.place, "New York, NY");
  EXPECT_EQ(recs[1].source, "c.csv 第 4 行");
  EXPECT_FALSE(recs[2].record);
  EXPECT_NE(recs[2].problem.find("日期"), std::string::npos) << recs[2].problem;
  EXPECT_FALSE(recs[3].record);
  EXPECT_EQ(recs[3].problem, "這一行只有 6 個欄位，缺少 minute, zone, longitude, latitude");

  const std::vector<SourceRecord> bad = ParseCsv("name,place\nx,y\n", "bad.csv");
  ASSERT_EQ(bad.size(), 1u);
  EXPECT_NE(bad[0].problem.find("缺少欄位"), std::string::npos) << bad[0].problem;
}

// A cell a spreadsheet would run as a formula is written as text (after an
// apostrophe); plain numbers stay numbers; every text reads back as it was,
// apostrophes of its own included.
TEST_F(LibraryTest, CsvExportWritesFormulasAsTextAndReadsThemBack) {
  struct Case {
    std::string typed, cell;  // the text, and how its cell begins in the file
  };
  const std::vector<Case> cases = {
      {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK("},
      {"+886 2", "'+886 2"},
      {"-1+2", "'-1+2"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"'=已是文字", "''=已是文字"},
      {"'平常的", "'平常的,"},
      {"\t=x", "'\t=x"},
      {"王=小明", "王=小明"},
  };
  std::vector<ChartRecord> charts;
  for (const Case& c : cases) {
    ChartRecord r = Chart(c.typed, c.typed, "1961");
    r.fields.zone = "-5";
    r.fields.longitude = "-73.59";
    r.notes = c.typed;
    r.tags = {c.typed};
    charts.push_back(r);
  }
  const std::string text = CsvText(charts);
  for (const Case& c : cases)
    EXPECT_NE(text.find("\n" + c.cell), std::string::npos) << c.typed << "\n" << text;
  EXPECT_NE(text.find(",-5,-73.59,25.03,"), std::string::npos) << text;
  const std::vector<SourceRecord> back = ParseCsv(text, "out.csv");
  ASSERT_EQ(back.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    ASSERT_TRUE(back[i].record) << back[i].problem;
    const ChartRecord& r = *back[i].record;
    EXPECT_EQ(r.fields.name, cases[i].typed);
    EXPECT_EQ(r.fields.place, cases[i].typed);
    EXPECT_EQ(r.notes, cases[i].typed);
    EXPECT_EQ(r.fields.zone, "-5");
    EXPECT_EQ(r.fields.longitude, "-73.59");
  }
  EXPECT_EQ(back[1].record->tags, std::vector<std::string>{"+886 2"});
}

TEST_F(LibraryTest, ImportReportsEachRecordAndExportsComeBackTheSame) {
  auto lib = OpenOk(Path());
  // A folder of chart files: one Big5, one UTF-8, one that is no chart.
  fs::create_directories(dir_ / "charts");
  Write(
      (dir_ / "charts" / "a").string(),
      "\xA4\xFD\xA4p\xA9\xFA\r\n\"Kaohsiung, Taiwan\"\r\n1975\r\n3\r\n21\r\n14\r\n05\r\n 120.17 \r\n 22.37 \r\n 8 \r\n");
  Write((dir_ / "charts" / "b").string(),
        "\xEF\xBB\xBF"
        "李四\r\nTaipei\r\n1961\r\n9\r\n30\r\n7\r\n09\r\n 121.31 \r\n 25.03 \r\n 8 \r\n");
  Write((dir_ / "charts" / "c").string(), "not a chart\r\n");
  Write((dir_ / "charts" / "d.aaf").string(),
        "#A93:Ferber,Tobias,m,27.9.1970,11:04,Kandel/Pfalz,D\n#B93:*,49n05,8e11,1he,0\n");
  ImportReport rep = ImportRecords(*lib, ReadInputPath((dir_ / "charts").string()));
  ASSERT_TRUE(rep.status) << rep.status.message;
  EXPECT_EQ(rep.imported, 3u);
  EXPECT_EQ(rep.skipped, 1u);
  EXPECT_EQ(rep.lines[0].name, "王小明");
  EXPECT_FALSE(rep.lines[2].imported);
  EXPECT_FALSE(rep.lines[2].reason.empty());
  EXPECT_EQ(rep.lines[3].name, "Tobias Ferber");

  // Again: nothing new, each told why.
  rep = ImportRecords(*lib, ReadInputPath((dir_ / "charts").string()));
  EXPECT_EQ(rep.imported, 0u);
  EXPECT_NE(rep.lines[0].reason.find("已在資料庫中"), std::string::npos) << rep.lines[0].reason;

  ChartRecord w = Chart("West", "San Francisco, USA", "1976");
  w.fields.zone = "-7";
  w.fields.longitude = "-122.25";
  w.fields.latitude = "37.47";
  w.notes = "#1 line\nsecond";
  w.tags = {"t1", "t2"};
  ASSERT_TRUE(lib->Add(w));
  ChartRecord lmt = Chart("LMT", "Aix", "1839");
  lmt.fields.zone = "0.218";
  ASSERT_TRUE(lib->Add(lmt));
  std::vector<ChartRecord> all;
  lib->ForEach([&](const ChartRecord& r) { all.push_back(r); });
  const std::set<std::string> want = Identities(*lib);
  ASSERT_EQ(want.size(), 5u);

  ASSERT_TRUE(WriteFileAtomically(Path("out.aaf"), AafText(all)));
  ASSERT_TRUE(WriteFileAtomically(Path("out.csv"), CsvText(all)));
  ASSERT_TRUE(WriteChartFolder(Path("out-charts"), all));
  for (const char* out : {"out.aaf", "out.csv", "out-charts"}) {
    auto other = OpenOk(Path(std::string(out) + ".sqlite"));
    const ImportReport back = ImportRecords(*other, ReadInputPath(Path(out)));
    EXPECT_EQ(back.imported, 5u) << out;
    EXPECT_EQ(Identities(*other), want) << out;
  }
  // CSV keeps every field as typed, the notes and the tags.
  auto csvBack = OpenOk(Path("csv2.sqlite"));
  ImportRecords(*csvBack, ReadInputPath(Path("out.csv")));
  const auto found = csvBack->Find("West", SortBy::Name, 0);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].notes, w.notes);
  EXPECT_EQ(found[0].tags, w.tags);
  EXPECT_EQ(found[0].fields.minute, "09");
}

// A name or place that AAF fields cannot hold (a comma, a number sign,
// blanks around it, a lone "*") comes back from the export as typed: into
// the same library nothing is imported twice, into another the same texts.
TEST_F(LibraryTest, AafExportKeepsNamesAndPlacesTheFieldsCannotHold) {
  auto lib = OpenOk(Path());
  const std::vector<std::pair<std::string, std::string>> typed = {{"Smith, John", "London"},
                                                                  {"#2 王", "Taipei,TW"},
                                                                  {" 李四 ", "台北, 大安, TW"},
                                                                  {"*", "*"},
                                                                  {"Tobias Ferber", "Kandel/Pfalz, D"}};
  for (std::size_t i = 0; i < typed.size(); ++i) {
    ChartRecord r = Chart(typed[i].first, typed[i].second, std::to_string(1961 + i));
    ASSERT_TRUE(lib->Add(r)) << typed[i].first;
  }
  std::vector<ChartRecord> all;
  lib->ForEach([&](const ChartRecord& r) { all.push_back(r); });
  const std::string aaf = AafText(all);
  // The plain ones have the #A93 fields alone.
  EXPECT_EQ(aaf.find("#XHNAME:Tobias"), std::string::npos) << aaf;
  EXPECT_EQ(aaf.find("#XHPLACE:Kandel"), std::string::npos) << aaf;

  const ImportReport again = ImportRecords(*lib, ParseAaf(aaf, "out.aaf"));
  EXPECT_EQ(again.imported, 0u);
  EXPECT_EQ(again.skipped, typed.size());
  EXPECT_EQ(lib->Count(), static_cast<std::int64_t>(typed.size()));

  auto other = OpenOk(Path("other.sqlite"));
  EXPECT_EQ(ImportRecords(*other, ParseAaf(aaf, "out.aaf")).imported, typed.size());
  std::vector<std::pair<std::string, std::string>> back;
  other->ForEach([&](const ChartRecord& r) { back.emplace_back(r.fields.name, r.fields.place); });
  EXPECT_EQ(back, typed);
}

// An empty path or ":memory:" would be a database in memory, whose charts
// are lost when the program ends: the first is refused, the second is a
// file of that name.
TEST_F(LibraryTest, NoLibraryLivesInMemoryOnly) {
  Status st;
  EXPECT_FALSE(ChartLibrary::Open("", st));
  EXPECT_FALSE(st.ok);
  EXPECT_NE(st.message.find("路徑"), std::string::npos) << st.message;

  const fs::path before = fs::current_path();
  fs::current_path(dir_);
  {
    auto lib = OpenOk(":memory:");
    ChartRecord r = Chart("留下", "台北", "1961");
    ASSERT_TRUE(lib && lib->Add(r));
  }
  EXPECT_TRUE(fs::is_regular_file(dir_ / ":memory:"));
  EXPECT_EQ(OpenOk(":memory:")->Count(), 1);
  fs::current_path(before);
}

// A damaged file (a page of it zeroed, as a failing disk leaves it) is
// told by its check, and takes no write: the file stays byte for byte as
// it was, whichever write is tried.
TEST_F(LibraryTest, ADamagedLibraryTakesNoWrites) {
  {
    auto lib = OpenOk(Path());
    std::vector<ChartRecord> many;
    for (int i = 0; i < 400; ++i) many.push_back(Chart("人" + std::to_string(i), "台中", "1980"));
    ASSERT_TRUE(lib->AddMany(many, {}));
  }
  std::string bytes;
  {
    std::ifstream in(Path(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(bytes.size(), 40u * 4096);
  std::fill_n(bytes.begin() + 20 * 4096, 4096, '\0');
  Write(Path(), bytes);

  auto lib = OpenOk(Path());
  ASSERT_TRUE(lib);
  const Status check = lib->Check();
  EXPECT_FALSE(check.ok);
  EXPECT_NE(check.message.find("已損壞"), std::string::npos) << check.message;
  ChartRecord r = Chart("新的", "台北", "1990");
  std::vector<ChartRecord> batch = {Chart("匯入的", "台北", "1991")};
  const std::vector<std::pair<const char*, std::function<Status()>>> writes = {
      {"add", [&] { return lib->Add(r); }},
      {"import", [&] { return lib->AddMany(batch, {}); }},
      {"remove", [&] { return lib->Remove(1); }},
      {"notes", [&] { return lib->SetNotesAndTags(1, "x", {"y"}); }},
      {"opened", [&] { return lib->MarkOpened(1); }},
  };
  for (const auto& [what, write] : writes) {
    const Status st = write();
    EXPECT_FALSE(st.ok) << what;
    EXPECT_NE(st.message.find("已損壞"), std::string::npos) << what << ": " << st.message;
  }
  lib.reset();
  std::string after;
  {
    std::ifstream in(Path(), std::ios::binary);
    after.assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_TRUE(after == bytes);
}

// A file that cannot be made is told in the window's language.
TEST_F(LibraryTest, AFileThatCannotBeMadeIsToldInChinese) {
  Write(Path("plain"), "x");
  Status st;
  EXPECT_FALSE(ChartLibrary::Open(Path("plain") + "/charts.sqlite", st));
  EXPECT_NE(st.message.find("無法開啟或建立檔案"), std::string::npos) << st.message;
  EXPECT_EQ(st.message.find("unable"), std::string::npos) << st.message;
}

// What a folder holds besides files is told, not passed over; a chart
// file's name is cut between characters.
TEST_F(LibraryTest, FolderImportTellsOfFoldersInsideAndNamesFilesWhole) {
  const fs::path in = dir_ / "in";
  fs::create_directories(in / "2019");
  Write((in / "a").string(),
        "李四\r\nTaipei\r\n1961\r\n9\r\n30\r\n7\r\n09\r\n 121.31 \r\n 25.03 \r\n 8 \r\n");
  Write((in / "2019" / "b").string(), "x");
  fs::create_symlink(dir_ / "nowhere", in / "link");
  const std::vector<SourceRecord> recs = ReadInputPath(in.string());
  ASSERT_EQ(recs.size(), 3u);
  EXPECT_EQ(recs[0].source, (in / "2019").string());  // 2019 sorts before a
  EXPECT_FALSE(recs[0].record);
  EXPECT_NE(recs[0].problem.find("資料夾"), std::string::npos) << recs[0].problem;
  EXPECT_TRUE(recs[1].record) << recs[1].problem;
  EXPECT_FALSE(recs[2].record);
  EXPECT_NE(recs[2].problem.find("不是一般檔案"), std::string::npos) << recs[2].problem;

  // "a" and 60 characters of three bytes: 120 bytes end inside the 40th.
  ChartRecord r = Chart("a", "台北", "1961");
  for (int i = 0; i < 60; ++i) r.fields.name += "長";
  r.id = 1;
  ASSERT_TRUE(WriteChartFolder(Path("out"), {r}));
  const std::string file = fs::directory_iterator(dir_ / "out")->path().filename().string();
  EXPECT_EQ(file, "00001 " + r.fields.name.substr(0, 1 + 3 * 39) + ".txt");
}

// An export into a folder that holds another chart under the same file
// name (chart 1 of another library) keeps that file; the same chart
// exported again is the same file.
// One chart that cannot be a chart file does not stop the export; a name
// beyond a chart file's size is cut so that the file reads back; a chart
// file is no larger than its limit also when named alone.
TEST_F(LibraryTest, ChartFolderExportGoesOnAndWritesOnlyFilesItCanRead) {
  ChartRecord broken = Chart("斷\n行", "台北", "1990");
  broken.id = 1;
  ChartRecord longName = Chart(std::string(100000, 'x'), "台北", "1991");
  longName.id = 2;
  ChartRecord plain = Chart("王小明", "台北", "1992");
  plain.id = 3;
  std::size_t written = 0;
  const Status st = WriteChartFolder(Path("out"), {broken, longName, plain}, &written);
  EXPECT_FALSE(st.ok);
  EXPECT_NE(st.message.find("1 張命盤無法存成命盤檔"), std::string::npos) << st.message;
  EXPECT_NE(st.message.find("截短 (編號 2)"), std::string::npos) << st.message;
  EXPECT_EQ(written, 2u);
  const std::vector<SourceRecord> back = ReadInputPath(Path("out"));
  ASSERT_EQ(back.size(), 2u);
  for (const SourceRecord& r : back) {
    ASSERT_TRUE(r.record) << r.source << ": " << r.problem;
    EXPECT_TRUE(IsValidUtf8(r.record->fields.name));
  }
  EXPECT_EQ(back[1].record->fields.name, "王小明");

  std::string big = "王\r\n台中\r\n1980\r\n1\r\n2\r\n3\r\n04\r\n 120.40 \r\n 24.09 \r\n 8 \r\n";
  big += std::string(70 * 1024, ' ');
  Write(Path("big.txt"), big);
  const std::vector<SourceRecord> one = ReadInputPath(Path("big.txt"));
  ASSERT_EQ(one.size(), 1u);
  EXPECT_FALSE(one[0].record);
  EXPECT_NE(one[0].problem.find("64 kB"), std::string::npos) << one[0].problem;
}

TEST_F(LibraryTest, ChartFolderExportReplacesNoOtherChart) {
  ChartRecord a = Chart("王小明", "台北", "1961"), b = Chart("王小明", "高雄", "1975");
  a.id = b.id = 1;
  ASSERT_TRUE(WriteChartFolder(Path("out"), {a}));
  ASSERT_TRUE(WriteChartFolder(Path("out"), {b}));
  ASSERT_TRUE(WriteChartFolder(Path("out"), {a}));
  std::set<std::string> files;
  for (const auto& e : fs::directory_iterator(dir_ / "out")) files.insert(e.path().filename().string());
  EXPECT_EQ(files, (std::set<std::string>{"00001 王小明.txt", "00001 王小明 (2).txt"}));
  auto lib = OpenOk(Path());
  EXPECT_EQ(ImportRecords(*lib, ReadInputPath(Path("out"))).imported, 2u);
}

// A child process imports a large file and is killed partway; the library
// keeps the charts of the earlier import whole and nothing of the other.
TEST_F(LibraryTest, AnImportKilledHalfwayLeavesNothingHalfWritten) {
  {
    auto lib = OpenOk(Path());
    ChartRecord early = Chart("早先的", "台北", "1961");
    ASSERT_TRUE(lib->Add(early));
  }
  std::string aaf;
  for (int i = 0; i < 20000; ++i)
    aaf += "#A93:N" + std::to_string(i) + ",*,m,1.1.1980,12:00,Bern,CH\n#B93:*,46n57,7e26,1he,0\n";
  const std::vector<SourceRecord> recs = ParseAaf(aaf, "big.aaf");
  int pipefd[2];
  ASSERT_EQ(::pipe(pipefd), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipefd[0]);
    Status st;
    auto lib = ChartLibrary::Open(Path(), st);
    if (!lib) ::_exit(3);
    ImportRecords(*lib, recs, [&](std::size_t done, std::size_t) {
      if (done == 5000) {
        const char c = 'x';
        (void)!::write(pipefd[1], &c, 1);
        ::pause();  // killed here, in the middle of the transaction
      }
      return true;
    });
    ::_exit(0);
  }
  ::close(pipefd[1]);
  char c = 0;
  ASSERT_EQ(::read(pipefd[0], &c, 1), 1);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(pipefd[0]);
  ASSERT_TRUE(WIFSIGNALED(status));

  auto lib = OpenOk(Path());
  ASSERT_TRUE(lib);
  EXPECT_EQ(lib->Count(), 1);
  EXPECT_EQ(lib->Find("早先的", SortBy::Name, 0).size(), 1u);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "ok");
  sqlite3_finalize(q);
  sqlite3_close(db);

  // The same import run to its end keeps every record.
  const ImportReport rep = ImportRecords(*lib, recs);
  EXPECT_EQ(rep.imported, 20000u);
  EXPECT_EQ(lib->Count(), 20001);
}

// A large AAF file read a piece at a time gives the records that reading it
// whole gives (numbers, lines, notes, refusals), and its streamed import
// the same report and charts as the import of them all at once.
TEST_F(LibraryTest, AnAafFileReadInPiecesIsTheFileReadWhole) {
  std::string aaf = "#: 一個大檔\r\n";
  for (int i = 0; i < 9000; ++i) {
    aaf += "#A93:N" + std::to_string(i) + ",*,m,1.1.1980," + (i % 997 == 5 ? "xx" : "12:00") +
           ",Bern,CH\r\n#B93:*,46n57,7e" + std::to_string(i % 60) + ",1he,0\r\n";
    if (i % 3 == 0) aaf += "#COM:第一行\r\n 第二行\r";
  }
  aaf += "#A93:N0,*,m,1.1.1980,12:00,Bern,CH\n#B93:*,46n57,7e0,1he,0\n";  // already there
  Write(Path("big.aaf"), aaf);
  const std::vector<SourceRecord> whole = ReadInputPath(Path("big.aaf"));
  std::vector<SourceRecord> pieces;
  std::size_t counted = 0, calls = 0;
  ReadInputPathInPieces(
      Path("big.aaf"),
      [&](std::vector<SourceRecord>&& p) {
        ++calls;
        for (SourceRecord& r : p) pieces.push_back(std::move(r));
        return true;
      },
      [&](std::size_t n) { counted += n; });
  EXPECT_GT(calls, 1u);
  EXPECT_EQ(counted, whole.size());
  ASSERT_EQ(pieces.size(), whole.size());
  for (std::size_t i = 0; i < whole.size(); ++i) {
    EXPECT_EQ(pieces[i].source, whole[i].source);
    EXPECT_EQ(pieces[i].problem, whole[i].problem);
    EXPECT_EQ(pieces[i].note, whole[i].note);
    ASSERT_EQ(!pieces[i].record, !whole[i].record) << whole[i].source;
    if (whole[i].record) {
      EXPECT_EQ(ChartIdentity(pieces[i].record->fields), ChartIdentity(whole[i].record->fields));
      EXPECT_EQ(pieces[i].record->notes, whole[i].record->notes);
    }
  }

  auto atOnce = OpenOk(Path("once.sqlite"));
  const std::vector<std::string> expected = ImportReportLines(ImportRecords(*atOnce, whole));
  auto streamed = OpenOk(Path("streamed.sqlite"));
  std::vector<std::string> told;
  const StreamedImport rep = ImportPaths(*streamed, {Path("big.aaf")}, {},
                                         [&](const std::string& l) { told.push_back(l); });
  ASSERT_TRUE(rep.status) << rep.status.message;
  EXPECT_EQ(told, expected);
  EXPECT_EQ(rep.existing, 1u);
  EXPECT_EQ(Identities(*streamed), Identities(*atOnce));
}

// An AAF or CSV file of UTF-8 streamed a block at a time gives, in pieces
// of any size, the records that reading it whole gives: for AAF a line
// break \r\n split between two blocks, a character split between two, a
// record's "#A93:" split between two, lone \r, lowercase #a93,
// continuation lines, lines before the first record and refused records;
// for CSV the cases below. Any other path comes as ReadInputPathInPieces
// gives it.
TEST_F(LibraryTest, AStreamedInputPathIsThePathReadWhole) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  std::string aaf = "#: ";
  aaf += std::string(kMiB - 1 - aaf.size(), 'x') + "\r\n";  // the \r ends the first block
  int n = 0;
  const auto records = [&](std::size_t until) {
    while (aaf.size() + 200 < until) {
      aaf += (n % 5 == 1 ? "#a93:N" : "#A93:N") + std::to_string(n) + ",*,m,1.1.1980," +
             (n % 97 == 5 ? "xx" : "12:00") + ",Bern,CH\r\n#B93:*,46n57,7e" + std::to_string(n % 60) +
             ",1he,0" + (n % 7 == 3 ? "\r" : "\n");
      if (n % 3 == 0) aaf += "#COM:第一行\n 第二行\r\n";
      ++n;
    }
  };
  const auto padTo = [&](std::size_t at) {  // a comment line ending just before at
    const std::size_t room = at - aaf.size() - 7;
    aaf += "#COM:" + std::string(room, 'y') + "\r\n";
  };
  records(2 * kMiB);
  padTo(2 * kMiB - 1);
  aaf += "測\n";  // its three bytes across the second block's end
  records(3 * kMiB);
  padTo(3 * kMiB - 2);
  records(3 * kMiB + 10000);  // "#A" ends the third block
  ASSERT_EQ(aaf[3 * kMiB - 2], '#');
  ASSERT_EQ(aaf.substr(3 * kMiB, 3), "93:");
  Write(Path("big.aaf"), aaf);
  Write(Path("none.aaf"), "");
  Write(Path("text.txt"), "#: no records here\n");
  Write(Path("big5.aaf"),
        "#A93:\xA4\xFD,\xA4p\xA9\xFA,m,1.1.1980,12:00,Bern,CH\n#B93:*,46n57,7e26,1he,0\n");
  Write(Path("bom.aaf"), "\xEF\xBB\xBF#A93:N,*,m,1.1.1980,12:00,Bern,CH\n#B93:*,46n57,7e26,1he,0\n");
  Write(Path("in.csv"),
        "name,year,month,day,hour,minute,zone,longitude,latitude\nA,1980,1,1,12,0,1,7.26,46.57\n");
  // A CSV file of UTF-8 with its byte order mark: quoted fields over lines
  // (\n counted, \r\n too), "" split between two blocks, a \r ending the
  // second block, blank lines, rows too short or refused, no line break at
  // the end.
  std::string csv =
      "\xEF\xBB\xBF\r\nname,place,year,month,day,hour,minute,zone,longitude,latitude,notes\r\n";
  int m = 0;
  const auto rows = [&](std::size_t until) {
    while (csv.size() + 200 < until) {
      csv += "N" + std::to_string(m) + ",Bern," + (m % 89 == 7 ? "19x0" : "1980") + ",1,1,12," +
             std::to_string(m % 60) + ",1,7.26,46.57";
      csv += m % 5 == 0    ? ",\"第一行\n第二行\r\n \"\"引\"\"\"\r\n"
             : m % 7 == 0  ? "\r"
             : m % 11 == 0 ? "\n\n"
                           : "\n";
      if (m % 53 == 9) csv += "short,row\n";
      ++m;
    }
  };
  const std::string prefix = "P,Bern,1980,1,1,12,0,1,7.26,46.57,";
  rows(kMiB);
  csv += prefix + "\"" + std::string(kMiB - 1 - csv.size() - prefix.size() - 1, 'y') + "\"\"z\"\n";
  ASSERT_EQ(csv.substr(kMiB - 1, 2), "\"\"");
  rows(2 * kMiB);
  csv += prefix + std::string(2 * kMiB - 1 - csv.size() - prefix.size(), 'y') + "\r\n";
  ASSERT_EQ(csv[2 * kMiB - 1], '\r');
  rows(2 * kMiB + 50000);
  csv += "Last,Bern,1980,1,1,12,0,1,7.26,46.57,\"no end";
  Write(Path("big.csv"), csv);
  Write(Path("semi.csv"),
        "name;year;month;day;hour;minute;zone;longitude;latitude\nA;1980;1;1;12;0;1;7.26;46.57");
  Write(Path("header.csv"), "name,year,month\nA,1980,1\n");
  Write(Path("headonly.csv"), "\n\nname,year,month,day,hour,minute,zone,longitude,latitude\r\n\r\n");
  Write(Path("blank.csv"), "\r\n\n");
  Write(
      Path("big5.csv"),
      "name,place,year,month,day,hour,minute,zone,longitude,latitude\n\xA4\xFD,Bern,1980,1,1,12,0,1,7.26,46.57\n");
  // Folders: their AAF and CSV files among chart files, a folder inside,
  // a hidden file; one that holds nothing to read.
  fs::create_directories(Path("folder/inner"));
  fs::create_directories(Path("empty"));
  fs::create_directories(Path("headers"));
  Write(Path("folder/b.aaf"), aaf);
  Write(Path("folder/d.csv"), csv);
  Write(Path("folder/e big5.aaf"),
        "#A93:\xA4\xFD,x,m,1.1.1980,12:00,Bern,CH\n#B93:*,46n57,7e26,1he,0\n");
  Write(Path("folder/a.chart"),
        "測試\r\nTaipei\r\n1961\r\n9\r\n30\r\n7\r\n09\r\n 121.31 \r\n 25.03 \r\n 8 \r\n");
  Write(Path("folder/c.txt"), "not a chart");
  for (int i = 0; i < 9; ++i)
    Write(Path("folder/f" + std::to_string(i)),
          "測試\r\nTaipei\r\n1961\r\n9\r\n30\r\n7\r\n09\r\n 121.31 \r\n 25.03 \r\n 8 \r\n");
  Write(Path("folder/.hidden.aaf"), aaf);
  Write(Path("headers/h.csv"), "name,year,month,day,hour,minute,zone,longitude,latitude\n");
  const struct {
    std::string file;
    std::size_t pieceRecords;
  } cases[] = {{"big.aaf", 1},     {"big.aaf", 7},       {"big.aaf", 256},    {"big.aaf", 1000000},
               {"none.aaf", 256},  {"text.txt", 256},    {"big5.aaf", 256},   {"bom.aaf", 256},
               {"in.csv", 256},    {"missing.aaf", 256}, {"big.csv", 1},      {"big.csv", 7},
               {"big.csv", 256},   {"semi.csv", 256},    {"header.csv", 256}, {"headonly.csv", 256},
               {"blank.csv", 256}, {"big5.csv", 256},    {"folder", 7},       {"folder", 256},
               {"empty", 256},     {"headers", 256}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + " in pieces of " + std::to_string(c.pieceRecords));
    const std::vector<SourceRecord> whole = ReadInputPath(Path(c.file));
    std::vector<SourceRecord> streamed;
    StreamInputPath(Path(c.file), c.pieceRecords, [&](InputPiece&& p) {
      EXPECT_LE(p.records, std::max<std::size_t>(c.pieceRecords, whole.size()));
      std::vector<SourceRecord> got = p.parse ? p.parse() : std::move(p.parsed);
      EXPECT_EQ(got.size(), p.records);
      for (SourceRecord& r : got) streamed.push_back(std::move(r));
      return true;
    });
    ASSERT_EQ(streamed.size(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
      EXPECT_EQ(streamed[i].source, whole[i].source);
      EXPECT_EQ(streamed[i].problem, whole[i].problem);
      EXPECT_EQ(streamed[i].note, whole[i].note);
      ASSERT_EQ(!streamed[i].record, !whole[i].record) << whole[i].source;
      if (whole[i].record) {
        EXPECT_EQ(ChartIdentity(streamed[i].record->fields), ChartIdentity(whole[i].record->fields));
        EXPECT_EQ(streamed[i].record->notes, whole[i].record->notes);
      }
    }
  }
  // A reader that stops is handed nothing more.
  std::size_t pieces = 0;
  StreamInputPath(Path("big.aaf"), 100, [&](InputPiece&&) { return ++pieces < 3; });
  EXPECT_EQ(pieces, 3u);
}

// The search rows of an import are made once its charts are all in: each
// imported chart is found by its name, place and notes, a removed chart
// whose id an imported one takes is not, and the charts already there
// still are; also when a chart holds the highest id there can be, so that
// new charts take free ids below it.
TEST_F(LibraryTest, ImportedChartsAreFoundByTheSearch) {
  Write(Path("in.aaf"),
        "#A93:新,客戶,m,1.1.1980,12:00,Bern,CH\n#B93:*,46n57,7e26,1he,0\n#COM:備註文字\n"
        "#A93:陳,大文,f,2.2.1990,08:30,台中市,TW\n#B93:*,24n09,120e41,8he,0\n");
  const auto found = [](ChartLibrary& lib, const std::string& q) {
    std::vector<std::string> names;
    for (const ChartRecord& r : lib.Find(q, SortBy::Name, 0)) names.push_back(r.fields.name);
    return names;
  };
  using Names = std::vector<std::string>;
  const struct {
    const char* what;
    bool streamed, atTheEnd;
  } cases[] = {{"at once", false, false}, {"streamed", true, false}, {"below the last id", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Path(std::string(c.what) + ".sqlite");
    auto lib = OpenOk(path);
    ChartRecord old = Chart("舊客戶", "高雄", "1970");
    ASSERT_TRUE(lib->Add(old));
    ChartRecord gone = Chart("走了的", "花蓮", "1971");
    ASSERT_TRUE(lib->Add(gone));
    ASSERT_TRUE(lib->Remove(gone.id));  // the import's first chart takes its id
    std::int64_t last = 0;
    if (c.atTheEnd) {
      last = std::numeric_limits<std::int64_t>::max();
      sqlite3* h = nullptr;
      ASSERT_EQ(sqlite3_open(path.c_str(), &h), SQLITE_OK);
      const std::string sql =
          "INSERT INTO charts(id, name, place, year, month, day, hour, minute, zone, longitude, "
          "latitude, identity, created, modified) VALUES(" +
          std::to_string(last) +
          ", '最末', '台東', '1960', '1', '1', '12', '0', '8', '121.09', '22.45', 'x', '', '')";
      EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(h);
      ASSERT_TRUE(lib->SetNotesAndTags(last, "", {"末"}));  // its search row
    }
    if (c.streamed) {
      const StreamedImport rep = ImportPaths(*lib, {Path("in.aaf")}, {}, [](const std::string&) {});
      ASSERT_TRUE(rep.status) << rep.status.message;
      EXPECT_EQ(rep.imported, 2u);
    } else {
      const ImportReport rep = ImportRecords(*lib, ReadInputPath(Path("in.aaf")));
      ASSERT_TRUE(rep.status) << rep.status.message;
      EXPECT_EQ(rep.imported, 2u);
    }
    if (!c.atTheEnd) {
      EXPECT_EQ(lib->Find("新客戶", SortBy::Name, 0).at(0).id, gone.id);
    }
    EXPECT_EQ(found(*lib, "新客戶"), Names{"新客戶"});
    EXPECT_EQ(found(*lib, "陳"), Names{"陳大文"});
    EXPECT_EQ(found(*lib, "Bern"), Names{"新客戶"});
    EXPECT_EQ(found(*lib, "備註"), Names{"新客戶"});
    EXPECT_EQ(found(*lib, "台中"), Names{"陳大文"});
    EXPECT_EQ(found(*lib, "舊客戶"), Names{"舊客戶"});
    EXPECT_EQ(found(*lib, "走了"), Names{});
    if (c.atTheEnd) {
      EXPECT_EQ(found(*lib, "末"), Names{"最末"});
    }
    // The last changed first: the import's in the order of the file.
    Names changed;
    for (const ChartRecord& r : lib->Find("", SortBy::Modified, 0)) changed.push_back(r.fields.name);
    const Names order = c.atTheEnd ? Names{"陳大文", "新客戶", "最末", "舊客戶"}
                                   : Names{"陳大文", "新客戶", "舊客戶"};
    EXPECT_EQ(changed, order);
    {
      // Each change has a number of its own.
      sqlite3* h = nullptr;
      ASSERT_EQ(sqlite3_open(path.c_str(), &h), SQLITE_OK);
      sqlite3_stmt* q = nullptr;
      sqlite3_prepare_v2(h, "SELECT count(DISTINCT change_seq) = count(*) FROM charts", -1, &q, nullptr);
      EXPECT_EQ(sqlite3_step(q), SQLITE_ROW);
      EXPECT_EQ(sqlite3_column_int(q, 0), 1);
      sqlite3_finalize(q);
      sqlite3_close(h);
    }
    // Imported again: nothing new, the search the same.
    EXPECT_EQ(ImportRecords(*lib, ReadInputPath(Path("in.aaf"))).imported, 0u);
    EXPECT_EQ(found(*lib, "新客戶"), Names{"新客戶"});
  }
}

// What a caller does when told that another program is writing: try again,
// a bounded number of times. Any other failure is given at once.
template <class Write>
Status Retrying(Write&& write) {
  Status st;
  for (int attempt = 0; attempt < 20; ++attempt) {
    st = write();
    if (st.ok || !st.busy) break;
  }
  return st;
}

// Two processes writing at once: each write succeeds, or is told to retry
// and then succeeds; every chart is there.
TEST_F(LibraryTest, TwoWritersAtOnce) {
  { OpenOk(Path()); }
  std::vector<pid_t> kids;
  for (int k = 0; k < 2; ++k) {
    const pid_t p = ::fork();
    ASSERT_GE(p, 0);
    if (p == 0) {
      const auto fail = [](const char* what, const Status& st, int code) {
        std::fprintf(stderr, "%s: %s\n", what, st.message.c_str());
        ::_exit(code);
      };
      std::unique_ptr<ChartLibrary> lib;
      const Status opened = Retrying([&] {
        Status st;
        lib = ChartLibrary::Open(Path(), st);
        return st;
      });
      if (!lib) fail("open", opened, 3);
      for (int i = 0; i < 150; ++i) {
        const std::string n = std::to_string(k) + "-" + std::to_string(i);
        ChartRecord r = Chart("writer" + n, "x", "1961");
        if (Status st = Retrying([&] { return lib->Add(r); }); !st) fail("add", st, 4);
        std::vector<ChartRecord> many{Chart("bulk" + n, "x", "1962")};
        if (Status st = Retrying([&] { return lib->AddMany(many, {}); }); !st) fail("add many", st, 5);
      }
      ::_exit(0);
    }
    kids.push_back(p);
  }
  for (pid_t p : kids) {
    int status = 0;
    ::waitpid(p, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  EXPECT_EQ(OpenOk(Path())->Count(), 600);
}

// A writer that cannot wait long enough for another is told to retry, and
// nothing of its change is kept; afterwards the same change goes in.
TEST_F(LibraryTest, AWriterThatCannotWaitIsToldToRetry) {
  Status st;
  auto lib = ChartLibrary::Open(Path(), st, 50);
  ASSERT_TRUE(lib) << st.message;
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(Path().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  ChartRecord r = Chart("等一下", "台北", "1961");
  st = lib->Add(r);
  EXPECT_FALSE(st.ok);
  EXPECT_TRUE(st.busy);
  EXPECT_NE(st.message.find("請稍後再試"), std::string::npos) << st.message;
  // An import that cannot wait tells of every record that it was not kept.
  SourceRecord good{"a.csv 第 2 行", r, "", ""}, bad{"a.csv 第 3 行", std::nullopt, "日期不對", ""};
  const ImportReport rep = ImportRecords(*lib, {good, bad});
  EXPECT_FALSE(rep.status);
  ASSERT_EQ(rep.lines.size(), 2u);
  EXPECT_FALSE(rep.lines[0].imported);
  EXPECT_NE(rep.lines[0].reason.find("沒有存入"), std::string::npos) << rep.lines[0].reason;
  EXPECT_EQ(rep.lines[1].reason, "日期不對");
  EXPECT_EQ(rep.skipped, 2u);
  EXPECT_EQ(lib->Count(), 0);  // reading goes on meanwhile
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(lib->Add(r));
  EXPECT_EQ(lib->Count(), 1);

  // One that may wait long enough goes in once the other has committed.
  auto patient = ChartLibrary::Open(Path(), st, 60000);
  ASSERT_TRUE(patient) << st.message;
  ASSERT_EQ(sqlite3_open(Path().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread commit([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  ChartRecord later = Chart("等到了", "台北", "1962");
  st = patient->Add(later);
  commit.join();
  sqlite3_close(other);
  EXPECT_TRUE(st.ok) << st.message;
  EXPECT_EQ(patient->Count(), 2);
}

}  // namespace
}  // namespace xh::library
