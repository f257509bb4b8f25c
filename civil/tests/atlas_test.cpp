// The atlas: reading the file strictly, finding places by a few keystrokes
// of either name, and the degrees.minutes texts that fill the fields.
#include "civil/atlas.h"
#include "civil/zone_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace xh {
namespace {

constexpr std::string_view kFixture =
    "# comment line\n"
    "臺北\tTaipei\tTW\t25.05306\t121.52639\tAsia/Taipei\n"
    "臺中\tTaichung\tTW\t24.1469\t120.6839\tAsia/Taipei\n"
    "新北\tNew Taipei City\tTW\t25.06199\t121.45703\tAsia/Taipei\n"
    "蘇黎世\tZürich\tCH\t47.36667\t8.55\tEurope/Zurich\n"
    "西安\tXi’an\tCN\t34.25833\t108.92861\tAsia/Shanghai\n"
    "紐約\tNew York City\tUS\t40.71427\t-74.00597\tAmerica/New_York\n"
    "聖保羅\tSão Paulo\tBR\t-23.5475\t-46.63611\tAmerica/Sao_Paulo\r\n";

std::vector<std::string> Names(const std::vector<const Place*>& found) {
  std::vector<std::string> out;
  for (const Place* p : found) out.push_back(p->zh);
  return out;
}

class AtlasTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(atlas_.Parse(kFixture).ok); }
  Atlas atlas_;
};

TEST_F(AtlasTest, ReadsEveryField) {
  ASSERT_EQ(atlas_.Places().size(), 7u);
  const Place& p = atlas_.Places()[5];
  EXPECT_EQ(p.zh, "紐約");
  EXPECT_EQ(p.en, "New York City");
  EXPECT_EQ(p.country, "US");
  EXPECT_EQ(p.latDeg, 40.71427);
  EXPECT_EQ(p.lonDeg, -74.00597);
  EXPECT_EQ(p.zone, "America/New_York");
  EXPECT_EQ(atlas_.Places()[6].zone, "America/Sao_Paulo");  // CR LF line
}

TEST_F(AtlasTest, FindsChineseWithEitherTai) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Names(atlas_.Search("台")), (V{"臺北", "臺中"}));
  EXPECT_EQ(Names(atlas_.Search("臺北")), (V{"臺北"}));
  EXPECT_EQ(Names(atlas_.Search("台北")), (V{"臺北"}));
  // The start of a name first, then a name that has it inside.
  EXPECT_EQ(Names(atlas_.Search("北")), (V{"臺北", "新北"}));
  EXPECT_EQ(Names(atlas_.Search(" 新 ")), (V{"新北"}));
  EXPECT_TRUE(atlas_.Search("高雄").empty());
}

TEST_F(AtlasTest, FindsEnglishByPrefixIgnoringCaseAndAccents) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Names(atlas_.Search("tai")), (V{"臺北", "臺中", "新北"}));
  EXPECT_EQ(Names(atlas_.Search("NEW")), (V{"新北", "紐約"}));
  EXPECT_EQ(Names(atlas_.Search("taipei")), (V{"臺北", "新北"}));  // a later word
  EXPECT_EQ(Names(atlas_.Search("zur")), (V{"蘇黎世"}));
  EXPECT_EQ(Names(atlas_.Search("xian")), (V{"西安"}));
  EXPECT_EQ(Names(atlas_.Search("xi'an")), (V{"西安"}));
  EXPECT_EQ(Names(atlas_.Search("sao p")), (V{"聖保羅"}));
  // Typed with its accents: the same as without.
  EXPECT_EQ(Names(atlas_.Search("Zür")), (V{"蘇黎世"}));
  EXPECT_EQ(Names(atlas_.Search("São")), (V{"聖保羅"}));
  EXPECT_TRUE(atlas_.Search("").empty());
  EXPECT_EQ(atlas_.Search("t", 1).size(), 1u);
}

// Other names: the full Chinese names, the short name of a qualified
// district, an older romanisation.
TEST(Atlas, FindsPlacesByTheirOtherNamesOnce) {
  Atlas atlas;
  const AtlasStatus s = atlas.Parse(
      "臺北\tTaipei\tTW\t25.05306\t121.52639\tAsia/Taipei\t臺北市|Taipei City|Taibei\n"
      "臺北市中正區\tZhongzheng\tTW\t25.03\t121.52\tAsia/Taipei\t中正區\n"
      "基隆市中正區\tZhongzheng\tTW\t25.14\t121.77\tAsia/Taipei\t中正區\n"
      "淡水\tDanshui\tTW\t25.16806\t121.44139\tAsia/Taipei\t新北市淡水區|淡水區|Tamsui\n"
      // Names a search must find as well: one without a Chinese name in its
      // Chinese column, one with blanks around it, one beginning with a hyphen.
      "Ærøskøbing\tAeroskobing\tDK\t54.89\t10.41\tEurope/Copenhagen\n"
      " 竹北 \tZhubei\tTW\t24.84\t121.0\tAsia/Taipei\n"
      "-Sainte\tSainte\tFR\t45.1\t1.1\tEurope/Paris\n");
  ASSERT_TRUE(s.ok) << s.message;
  EXPECT_EQ(atlas.Places()[0].aliases, (std::vector<std::string>{"臺北市", "Taipei City", "Taibei"}));
  using V = std::vector<std::string>;
  const struct {
    const char* query;
    V found;
  } cases[] = {
      {"台北市", {"臺北", "臺北市中正區"}},  // 臺北 by its full name, once
      {"中正區", {"臺北市中正區", "基隆市中正區"}},
      {"中正", {"臺北市中正區", "基隆市中正區"}},
      {"新北市淡", {"淡水"}},
      {"水區", {"淡水"}},
      {"tamsui", {"淡水"}},
      {"TAIBEI", {"臺北"}},
      {"taipei", {"臺北"}},  // by its English name and again by Taipei City: once
      {"city", {"臺北"}},
      {"kee", {}},
      {"Ærø", {"Ærøskøbing"}},
      {"竹北", {" 竹北 "}},
      {"-sain", {"-Sainte"}},
      {"-", {}},
      {"’", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Names(atlas.Search(c.query)), c.found) << c.query;
}

TEST(Atlas, RefusesABadFileAndKeepsWhatItHad) {
  Atlas atlas;
  ASSERT_TRUE(atlas.Parse(kFixture).ok);
  struct Bad {
    std::string_view text;
    const char* message;
  };
  const Bad cases[] = {
      {"臺北\tTaipei\tTW\t25.05\t121.52\tAsia/Taipei\n臺中\tTaichung\tTW\t24.1\n",
       "地名資料檔 t.tsv 第 2 行有誤"},
      {"臺北\tTaipei\tTW\tnan\t121.52\tAsia/Taipei\n", "地名資料檔 t.tsv 第 1 行有誤"},
      {"臺北\tTaipei\tTW\t25.05x\t121.52\tAsia/Taipei\n", "地名資料檔 t.tsv 第 1 行有誤"},
      {"臺北\tTaipei\tTW\t95\t121.52\tAsia/Taipei\n", "地名資料檔 t.tsv 第 1 行有誤"},
      {"臺北\tTaipei\tTW\t25.05\t121.52\t\n", "地名資料檔 t.tsv 第 1 行有誤"},
      {"臺北\tTaipei\tTW\t25.05\t121.52\tAsia/Taipei\t臺北市||Taibei\n", "地名資料檔 t.tsv 第 1 行有誤"},
      {"臺北\tTaipei\tTW\t25.05\t121.52\tAsia/Taipei\t臺北市|\n", "地名資料檔 t.tsv 第 1 行有誤"},
      {"臺北\tTaipei\tTW\t25.05\t121.52\tAsia/Taipei\t\n", "地名資料檔 t.tsv 第 1 行有誤"},
      {"臺北\tTaipei\tTW\t25.05\t121.52\tAsia/Taipei\t臺北市\tx\n", "地名資料檔 t.tsv 第 1 行有誤"},
      {"# only a comment\n", "地名資料檔 t.tsv 沒有地名"},
      {std::string_view(
           "臺北\tTaipei\tTW\t25.05\t121.52\tAsia/Taipei\n臺\0中\tTaichung\tTW\t24.1\t120.7\tAsia/Taipei\n",
           85),
       "地名資料檔 t.tsv 第 2 行有誤"},
  };
  for (const Bad& b : cases) {
    const AtlasStatus s = atlas.Parse(b.text, "t.tsv");
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.message, b.message);
    EXPECT_EQ(atlas.Places().size(), 7u);
  }
  EXPECT_FALSE(atlas.Load("no-such-atlas.tsv").ok);
}

// What is not a regular file is refused before anything is read: /dev/zero
// once read until memory ran out, a FIFO blocked for ever, a directory was
// said to hold no places.
TEST(Atlas, OnlyARegularFileIsRead) {
  const std::string dir = ::testing::TempDir() + "xh_atlas_load_" + std::to_string(::getpid());
  ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
  const std::string fifo = dir + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    const char* reason;
    bool badInput;
  } cases[] = {
      {"/dev/zero", "這是裝置，不是一般檔案", true},
      {fifo, "這是具名管道 (FIFO)，不是一般檔案", true},
      {dir, "這是一個目錄，不是一般檔案", true},
      {dir + "/none.tsv", "找不到這個檔案", true},
  };
  Atlas atlas;
  ASSERT_TRUE(atlas.Parse("台北\tTaipei\tTW\t25.05\t121.53\tAsia/Taipei\n").ok);
  for (const auto& c : cases) {
    const AtlasStatus s = atlas.Load(c.path);
    EXPECT_FALSE(s.ok) << c.path;
    EXPECT_EQ(s.message, "無法開啟地名資料檔 " + c.path + ": " + c.reason);
    EXPECT_EQ(s.badInput, c.badInput) << c.path;
    EXPECT_EQ(atlas.Places().size(), 1u);
  }
  ::unlink(fifo.c_str());
  ::rmdir(dir.c_str());
}

TEST(Atlas, TheShippedAtlasLoadsAndHasTheNamedRegions) {
  Atlas atlas;  // the tests run in data/
  const AtlasStatus s = atlas.Load("atlas.tsv");
  ASSERT_TRUE(s.ok) << s.message;
  const struct {
    const char* query;
    const char* zh;  // the first place offered
    const char* zone;
  } cases[] = {
      // clang-format off
      {"台北", "臺北", "Asia/Taipei"},
      {"台北市", "臺北", "Asia/Taipei"},
      {"內湖區", "臺北市內湖區", "Asia/Taipei"},  // a district of Taipei
      {"新北市鶯歌", "鶯歌", "Asia/Taipei"},        // a district of New Taipei
      {"彰化縣田尾鄉", "田尾", "Asia/Taipei"},      // a township
      {"tamsui", "淡水", "Asia/Taipei"},            // older romanisation
      {"臺北縣鶯歌鎮", "鶯歌", "Asia/Taipei"},      // its name before 2010
      {"連江縣", "連江縣", "Asia/Taipei"},
      {"中環", "中環", "Asia/Hong_Kong"},
      {"東區", "新竹市東區", "Asia/Taipei"},         // Taiwan's districts before Hong Kong's
      {"eastern", "香港東區", "Asia/Hong_Kong"},     // a Hong Kong district, qualified
      {"葵青", "葵青區", "Asia/Hong_Kong"},
      {"Coloane", "路環", "Asia/Macau"},
      {"嘉模堂區", "氹仔", "Asia/Macau"},
      {"風順堂區", "澳門", "Asia/Macau"},           // a parish of the peninsula
      {"牡丹江", "牡丹江", "Asia/Shanghai"},        // a prefecture-level city
      {"延邊", "延吉", "Asia/Shanghai"},            // an autonomous prefecture at its seat
      {"乌鲁木齐", "烏魯木齊", "Asia/Shanghai"},    // typed in simplified characters
      {"澳門", "澳門", "Asia/Macau"},
      {"烏魯木齊", "烏魯木齊", "Asia/Shanghai"},
      {"紐約", "紐約", "America/New_York"},
      {"纽约", "紐約", "America/New_York"},
      {"calgary", "卡加利", "America/Edmonton"},
      {"奧克蘭", "奧克蘭", "Pacific/Auckland"},
  };
  // clang-format on
  for (const auto& c : cases) {
    const auto found = atlas.Search(c.query, 1);
    ASSERT_EQ(found.size(), 1u) << c.query;
    EXPECT_EQ(found[0]->zh, c.zh) << c.query;
    EXPECT_EQ(found[0]->zone, c.zone) << c.query;
  }
}

// The world's places of 1,000 people or more: found by either spelling, in
// their own zone; the curated places still come first; mainland China's
// towns by their Chinese names too. Every zone is one the tz database has.
TEST(Atlas, TheShippedAtlasHasTheWorldsPlaces) {
  Atlas atlas;
  ASSERT_TRUE(atlas.Load("atlas.tsv").ok);
  EXPECT_GT(atlas.Places().size(), 130000u);
  const struct {
    const char* query;
    const char* en;
    const char* country;
    const char* zone;
  } cases[] = {
      // clang-format off
      {"Liverpool", "Liverpool", "GB", "Europe/London"},   {"ulm", "Ulm", "DE", "Europe/Berlin"},
      {"Sarajevo", "Sarajevo", "BA", "Europe/Sarajevo"},   {"Owensboro", "Owensboro", "US", "America/Chicago"},
      {"Ushuaia", "Ushuaia", "AR", "America/Argentina/Ushuaia"}, {"Apia", "Apia", "WS", "Pacific/Apia"},
      {"Koln", "Köln", "DE", "Europe/Berlin"},            {"Köln", "Köln", "DE", "Europe/Berlin"},
      {"北京", "Beijing", "CN", "Asia/Shanghai"},          // the curated place first
      {"江達鎮", "Jomda", "CN", "Asia/Shanghai"},          // a county seat of Tibet, on Beijing time
      {"上杭縣", "Linjiang", "CN", "Asia/Shanghai"},       // a county, at its seat
      {"江达镇", "Jomda", "CN", "Asia/Shanghai"},          // in simplified characters
  };
  // clang-format on
  for (const auto& c : cases) {
    const auto found = atlas.Search(c.query, 1);
    ASSERT_EQ(found.size(), 1u) << c.query;
    EXPECT_EQ(found[0]->en, c.en) << c.query;
    EXPECT_EQ(found[0]->country, c.country) << c.query;
    EXPECT_EQ(found[0]->zone, c.zone) << c.query;
  }
  std::set<std::string> zones;
  for (const Place& p : atlas.Places()) zones.insert(p.zone);
  for (const std::string& z : zones) EXPECT_TRUE(CanonicalZoneName(z)) << z;
}

// Kilometres between two points (a sphere is close enough here).
double Km(double lat1, double lon1, double lat2, double lon2) {
  const double r = std::acos(-1.0) / 180;
  const double a = std::pow(std::sin((lat2 - lat1) * r / 2), 2) +
                   std::cos(lat1 * r) * std::cos(lat2 * r) *
                       std::pow(std::sin((lon2 - lon1) * r / 2), 2);
  return 2 * 6371 * std::asin(std::sqrt(a));
}

// Townships GeoNames lacks come from the township boundaries: found by their
// full and short names, inside their own township, with the boundary
// data's English name.
TEST(Atlas, TheShippedAtlasHasTheTownshipsFromTheBoundaries) {
  Atlas atlas;
  ASSERT_TRUE(atlas.Load("atlas.tsv").ok);
  const struct {
    const char* query;
    const char* zh;
    const char* en;
    double lat, lon, km;  // roughly the middle of the township, and how far from it the point may lie
  } cases[] = {
      {"臺北市大安", "臺北市大安區", "Da'an District", 25.026, 121.543, 2},  // a district of a city
      {"台北市大安区", "臺北市大安區", "Da'an District", 25.026, 121.543, 2},
      {"前鎮區", "高雄市前鎮區", "Qianzhen District", 22.595, 120.315, 3},
      {"信義鄉", "南投縣信義鄉", "Xinyi Township", 23.65, 121.0,
       25},  // a mountain township, not 臺北市信義區
      {"那瑪夏", "高雄市那瑪夏區", "Namaxia District", 23.25, 120.72, 12},
  };
  for (const auto& c : cases) {
    const auto found = atlas.Search(c.query, 1);
    ASSERT_EQ(found.size(), 1u) << c.query;
    const Place& p = *found[0];
    EXPECT_EQ(p.zh, c.zh) << c.query;
    EXPECT_EQ(p.en, c.en) << c.query;
    EXPECT_EQ(p.zone, "Asia/Taipei") << c.query;
    EXPECT_LT(Km(p.latDeg, p.lonDeg, c.lat, c.lon), c.km)
        << c.query << ": " << p.latDeg << "," << p.lonDeg;
  }
}

// Mainland China's counties from the counties package, at their seats:
// found by their Traditional and their Simplified names, shown with their
// prefecture and province, on Beijing time also in Xinjiang and Tibet. The
// seats as GeoNames places them (cities1000.txt, the seat town's own
// record, named here); 5 km allows for the town's extent, GeoNames'
// rounding and the package's GCJ-02 datum.
TEST(Atlas, TheShippedAtlasHasTheCountiesAtTheirSeats) {
  Atlas atlas;
  ASSERT_TRUE(atlas.Load("atlas.tsv").ok);
  const struct {
    const char* hant;
    const char* hans;
    const char* zh;   // as shown
    double lat, lon;  // the seat town in GeoNames
  } cases[] = {
      // clang-format off
      {"蘄春縣", "蕲春县", "蘄春縣（黃岡市，湖北省）", 30.2297, 115.4335},                  // 漕河镇 Caohe
      {"全椒縣", "全椒县", "全椒縣（滁州市，安徽省）", 32.0909, 118.2500},                  // 襄河镇 Xianghe
      {"鳳陽縣", "凤阳县", "鳳陽縣（滁州市，安徽省）", 32.8797, 117.5447},                  // 府城镇 Fuchengzhen
      {"陽朔縣", "阳朔县", "陽朔縣（桂林市，廣西）", 24.7808, 110.4897},                    // 阳朔镇 Yangshuo
      {"鳳凰縣", "凤凰县", "鳳凰縣（湘西土家族苗族自治州，湖南省）", 27.9547, 109.5680},    // 沱江镇 Tuojiang
      {"嶽池縣", "岳池县", "嶽池縣（廣安市，四川省）", 30.5362, 106.4371},                  // 九龙镇 Jiulong
      {"劍閣縣", "剑阁县", "劍閣縣（廣元市，四川省）", 32.2900, 105.5133},                  // 下寺镇 Xiasi
      {"義烏市", "义乌市", "義烏市（金華市，浙江省）", 29.3151, 120.0768},                  // 稠城 Yiwu
      {"若羌縣", "若羌县", "若羌縣（巴音郭楞蒙古自治州，新疆）", 39.0200, 88.1647},          // 若羌镇 Ruoqiang
      {"墨脫縣", "墨脱县", "墨脫縣（林芝市，西藏）", 29.3133, 95.3074},                      // 墨脱镇 Motuo
      // clang-format on
  };
  for (const auto& c : cases) {
    for (const char* query : {c.hant, c.hans}) {
      const Place* county = nullptr;
      for (const Place* p : atlas.Search(query)) county = p->zh == c.zh ? p : county;
      ASSERT_NE(county, nullptr) << query;
      EXPECT_EQ(county->country, "CN") << query;
      EXPECT_EQ(county->zone, "Asia/Shanghai") << query;
      EXPECT_LT(Km(county->latDeg, county->lonDeg, c.lat, c.lon), 5)
          << query << ": " << county->latDeg << "," << county->lonDeg;
    }
  }
}

// Counties of one name in several prefectures are each offered, told apart
// by their prefecture and hundreds of kilometres apart.
TEST(Atlas, CountiesOfOneNameAreToldApartByPrefecture) {
  Atlas atlas;
  ASSERT_TRUE(atlas.Load("atlas.tsv").ok);
  const struct {
    const char* query;
    std::vector<std::string> shown;
  } cases[] = {
      {"西湖區", {"西湖區（南昌市，江西省）", "西湖區（杭州市，浙江省）"}},
      {"西湖区", {"西湖區（南昌市，江西省）", "西湖區（杭州市，浙江省）"}},
      {"鼓樓區", {"鼓樓區（開封市，河南省）", "鼓樓區（徐州市，江蘇省）", "鼓樓區（南京市，江蘇省）"}},
  };
  for (const auto& c : cases) {
    std::vector<const Place*> found;
    for (const Place* p : atlas.Search(c.query))
      if (std::find(c.shown.begin(), c.shown.end(), p->zh) != c.shown.end()) found.push_back(p);
    ASSERT_EQ(found.size(), c.shown.size()) << c.query;
    for (std::size_t i = 0; i < found.size(); ++i)
      for (std::size_t j = i + 1; j < found.size(); ++j)
        EXPECT_GT(Km(found[i]->latDeg, found[i]->lonDeg, found[j]->latDeg, found[j]->lonDeg), 100)
            << c.query;
  }
}

// Every township and district of Taiwan, as the build tool lists them, is
// in the shipped atlas under its full name.
TEST(Atlas, TheShippedAtlasHasEveryTownshipOfTaiwan) {
  Atlas atlas;
  ASSERT_TRUE(atlas.Load("atlas.tsv").ok);
  std::ifstream in("../tools/atlas/taiwan.tsv");
  ASSERT_TRUE(in) << "tools/atlas/taiwan.tsv";
  std::string line;
  int townships = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    const std::string full = line.substr(0, tab) + line.substr(tab + 1);
    ++townships;
    bool named = false;
    for (const Place& p : atlas.Places()) {
      named = named || FoldTai(p.zh) == FoldTai(full);
      for (const std::string& a : p.aliases) named = named || FoldTai(a) == FoldTai(full);
    }
    EXPECT_TRUE(named) << full;
  }
  EXPECT_EQ(townships, 368);
}

TEST(Atlas, DegreesMinutesTexts) {
  const struct {
    double deg;
    const char* text;
  } cases[] = {{121.52639, "121.32"}, {25.05306, "25.03"}, {-74.00597, "-74.00"},
               {-46.63611, "-46.38"}, {29.9999, "30.00"},  {-0.2, "-0.12"},
               {-0.001, "0.00"},      {0, "0.00"},         {8.5, "8.30"}};
  for (const auto& c : cases) EXPECT_EQ(DmText(c.deg), c.text) << c.deg;
  EXPECT_EQ(DmText(std::numeric_limits<double>::quiet_NaN()), "");
}

}  // namespace
}  // namespace xh
