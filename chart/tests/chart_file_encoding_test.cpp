// The encoding of a chart file is decided so that UTF-8 files (with or
// without a byte order mark) and the Big5 files of existing users both come
// back as written. The names are built from common Chinese surnames and
// given-name characters, encoded to Big5 (CP950) by ICU, independently of
// the converter the reader uses.
#include <gtest/gtest.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <optional>
#include <string>
#include <vector>

#include "chart/chart_file.h"
#include "core/utf8.h"

namespace xh {
namespace {

// Surnames, most common first as Taiwan's household registers count them,
// then the common ones of the mainland and Hong Kong; 凃 and 温 are surnames
// that CP950 cannot hold (their files are written in UTF-8).
constexpr const char* kSurnames =
    "陳林黃張李王吳劉蔡楊許鄭謝洪郭邱曾廖賴徐周葉蘇莊呂江何蕭羅高潘簡朱鍾游彭詹胡施沈余盧梁趙"
    "顏柯翁魏孫戴范方宋鄧杜傅侯曹薛丁卓阮馬董温唐藍石蔣古紀姚連馮歐程湯田康姜白汪鄒尤巫鐘黎涂"
    "龔嚴韓袁金童陸夏柳凃邵錢伍倪溫于譚駱熊任甘秦顧毛章史官萬俞雷粘饒闕凌崔尹孔辛武辜陶段龍韋"
    "葛池孟褚殷麥賀賈莫文管關向包丘梅華利裴樊房全佘左花魯安鮑郝穆塗邢蒲成谷常閻練盛鄔耿聶符申"
    "祝繆陽解曲岳齊籃應單舒畢喬龐聞滕焦車項米郁易卜仇祁強晏晉景寧樂冷鄞鄂勞麻扶屈桂秋竇宗邊宮"
    "湛柏桑云苗臧陰壽歸計崇尚戚廉刁蒙牛支勾查荊莆危凡叢郎覃商姬牟鞏";

// Characters of given names.
constexpr const char* kGivenNameCharacters =
    "志明俊傑家豪建宏雅婷怡君淑芬美玲惠文偉華欣宜佳蓉宗翰冠宇承恩品妤子涵柏廷詩思庭瑋靜雯秀英麗"
    "珠國強正雄彬世昌春嬌玉蘭鳳德福祥瑞平和順興旺富貴榮耀光輝亮智勇仁義禮信忠孝潔慧敏聰穎琪瑜琳"
    "珮珊瑩璇瑄萱蓁芸芷茹菁蕙蘋薇馨恬婕妍姿嫻婉娟娜媛嬿霖霏霞露雪晴曉晨昱晟暉曜皓勳凱銘鈞鋒錦鴻"
    "鵬麟凰泰峰嵐山川河海洋清源淵濤潤澤浩瀚杰哲軒宸睿翔辰均誠毅剛彥斌賢達威權振中民生立人天佑永"
    "壽慶豐年祿喜樂善良真心月星陽雲霓虹紅綠青藍紫丹彩翠碧珍寶鑫銀鐵鋼鈺鑽琦瑤璋璟琛瑾璐瑛玟玫琴"
    "瑟書畫棋詠歌舞韻律音聲筠竹松梅菊荷蓮桂楓樺杉楨楷模範欽敬崴嶸巍峻崑崙岡巖磊石堅實宥侑祐禎禧"
    "祺綺緯維綸紘紹絃綾緹縈繡紋素純絹綢彤頤頌顯煒炫焜煌熙燁燦爍勛勤劭勁勵助功加力捷揚撼擎拓軍兵"
    "將帥士聖遠航帆舟飛鶴鷹燕鶯鳴鴿麒龍虎豹熊鹿駿騏驊騰馳驥毓育教學師友伶俐伊依儀倩倫傳億兆嘉喬"
    "圓堂培基城堯墨壯大太夫奕奎奐奮妮姍姮娥婧媚嫣嬋孟季守安定宣容寬寧審尉尊";

std::vector<std::string> Characters(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size(); i += Utf8CharBytes(text, i)) {
    std::string c(text.substr(i, Utf8CharBytes(text, i)));
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  }
  return out;
}

// The Big5 (CP950) bytes of a UTF-8 text by ICU; nullopt when a character
// has no place in it.
class Big5Encoder {
 public:
  Big5Encoder() {
    UErrorCode e = U_ZERO_ERROR;
    cnv_ = ucnv_open("windows-950", &e);
    EXPECT_TRUE(U_SUCCESS(e)) << u_errorName(e);
    ucnv_setFromUCallBack(cnv_, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &e);
  }
  ~Big5Encoder() { ucnv_close(cnv_); }
  std::optional<std::string> operator()(const std::string& utf8) const {
    UErrorCode e = U_ZERO_ERROR;
    std::u16string u(utf8.size() + 1, u'\0');
    int32_t len = 0;
    u_strFromUTF8(reinterpret_cast<UChar*>(u.data()), static_cast<int32_t>(u.size()), &len, utf8.data(),
                  static_cast<int32_t>(utf8.size()), &e);
    if (U_FAILURE(e)) return std::nullopt;
    std::string out(utf8.size() * 2 + 8, '\0');
    ucnv_resetFromUnicode(cnv_);
    const int32_t n = ucnv_fromUChars(cnv_, out.data(), static_cast<int32_t>(out.size()),
                                      reinterpret_cast<const UChar*>(u.data()), len, &e);
    if (U_FAILURE(e)) return std::nullopt;
    out.resize(static_cast<std::size_t>(n));
    return out;
  }

 private:
  UConverter* cnv_ = nullptr;
};

std::string FileOf(const std::string& nameBytes, const std::string& placeBytes) {
  return nameBytes + "\r\n" + placeBytes +
         "\r\n1961\r\n9\r\n30\r\n7\r\n09\r\n 121.31 \r\n 25.03 \r\n 8 \r\n";
}

// The name and place as the reader gives them back.
std::pair<std::string, std::string> ReadBack(const std::string& bytes) {
  ChartState s;
  const FileStatus st = ReadChartFileBytes(bytes, "t", s);
  EXPECT_TRUE(st.ok) << st.message;
  return {s.PersonName, s.BirthPlace.text};
}

TEST(ChartFileEncoding, ZhangDeInUtf8WithoutAMarkIsNotReadAsBig5) {
  // E5 BC B5 E5 BE B7 is also Big5 for 撘萄噸.
  EXPECT_EQ(ReadBack(FileOf("張德", "臺北")).first, "張德");
  EXPECT_EQ(ReadBack("\xEF\xBB\xBF" + FileOf("張德", "臺北")).first, "張德");
  EXPECT_EQ(ReadBack(FileOf("\xB1\x69\xBC\x77", "Taipei")).first, "張德");  // Big5
}

// Every surname alone and with every given-name character, and with two of
// them, in Big5, in UTF-8 and in UTF-8 behind the mark, as the name and as
// the place: none comes back changed.
TEST(ChartFileEncoding, CommonNamesComeBackInEveryEncoding) {
  const std::vector<std::string> surnames = Characters(kSurnames);
  const std::vector<std::string> given = Characters(kGivenNameCharacters);
  std::vector<std::string> all = surnames;
  for (const std::string& c : given)
    if (std::find(all.begin(), all.end(), c) == all.end()) all.push_back(c);
  ASSERT_GE(all.size(), 500u);

  std::vector<std::string> names = all;  // one character: 蘇 in Big5 is C4 AC, UTF-8 for Ĭ
  for (std::size_t i = 0; i < surnames.size(); ++i) {
    for (std::size_t j = 0; j < given.size(); ++j) {
      names.push_back(surnames[i] + given[j]);
      names.push_back(surnames[i] + given[j] + given[(i + 7 * j + 1) % given.size()]);
    }
  }
  const Big5Encoder big5;
  std::size_t big5Names = 0, misread = 0;
  for (const std::string& name : names) {
    const auto expect = [&](const std::string& bytes, const char* how) {
      const auto [n, p] = ReadBack(bytes);
      if (n != name || p != name) {
        if (++misread <= 10) ADD_FAILURE() << how << " " << name << " came back as " << n << " / " << p;
      }
    };
    if (const std::optional<std::string> b = big5(name)) {
      ++big5Names;
      expect(FileOf(*b, *b), "Big5");
    }
    expect(FileOf(name, name), "UTF-8");
    expect("\xEF\xBB\xBF" + FileOf(name, name), "UTF-8 with the mark");
  }
  EXPECT_EQ(misread, 0u) << "of " << names.size() << " names";
  EXPECT_GT(big5Names, names.size() * 9 / 10);
}

// Latin names with accents in UTF-8 without the mark (as other editors
// write them) are UTF-8; a Big5 file of the two-byte look-alikes is Big5.
TEST(ChartFileEncoding, AccentedLatinNamesAndBig5LookAlikes) {
  for (const char* name : {"José", "Zürich", "Françoise", "Bjørn Ødegård", "São Paulo"})
    EXPECT_EQ(ReadBack(FileOf(name, "x")).first, name);
  const Big5Encoder big5;
  for (const char* name : {"蘇", "羅", "簡", "聶", "蘇羅", "簡聶", "羅 簡"}) {
    const std::string b = *big5(name);
    ASSERT_TRUE(IsValidUtf8(b)) << name << " is one of the look-alikes";
    EXPECT_EQ(ReadBack(FileOf(b, b)).first, name);
  }
  // A look-alike right after a Latin letter would read as an accented
  // letter ("A" C3 B9 is Aù): the writer saves such a name in UTF-8.
  for (const char* name : {"A羅", "Su羅", "Amy蘇"}) {
    ChartState s;
    ASSERT_TRUE(ReadChartFileBytes(FileOf("x", "y"), "t", s).ok);
    s.PersonName = name;
    std::string bytes;
    ASSERT_TRUE(ChartFileBytes(s, bytes).ok);
    EXPECT_EQ(ReadBack(bytes).first, name);
    const bool lookAlike = std::string_view(name) != "Amy蘇";  // 蘇 reads as Ĭ, not Latin-1
    EXPECT_EQ(bytes.compare(0, 3, "\xEF\xBB\xBF") == 0, lookAlike) << name;
  }
}

}  // namespace
}  // namespace xh
