/*
 * Hands out the short names that the listings put in their lines, from tables whose slots count
 * from 1, slot 0 staying empty. Without a translator a caller gets the program's own text, cut
 * once from the chart tables. With one, each thread keeps a translated copy and makes it again on
 * the first call after the language number changes. The references returned point into these
 * tables, so a caller that needs a text across a language change must copy it.
 */
#include "chart/listing_text.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "chart/aspects.h"
#include "chart/tables.h"
#include "core/text.h"
#include "core/utf8.h"

namespace xh {

namespace {

using Table = std::array<std::string, 13>;

// The source texts of a table, made once; with a translator, its
// translations padded to the widest, made again in each thread whenever
// the language has changed.
template <typename Source>
const Table& InLanguage(Source source, std::size_t count, bool pad) {
  // Each lambda passed as source has a type of its own, so each calling function gets its own
  // instance of this template, with its own tables. Two sources of one type, such as plain
  // function pointers, would share the first one's texts.
  static const Table own = [&] {
    Table t;
    for (std::size_t i = 1; i <= count; ++i) t[i] = source(i);
    return t;
  }();
  if (!TranslatingTexts()) return own;
  thread_local Table translated;
  thread_local unsigned madeFor = 0;  // TextLanguage() is at least 1 once a translator is installed
  const unsigned now = TextLanguage();
  if (madeFor != now) {
    std::size_t widest = 0;
    for (std::size_t i = 1; i <= count; ++i) {
      // An empty slot, such as body 12, stays empty: it is neither looked up nor padded below.
      translated[i] = own[i].empty() ? std::string() : XhTr(kListingContext, own[i].c_str());
      widest = std::max(widest, DisplayWidth(translated[i]));
    }
    if (pad)
      for (std::size_t i = 1; i <= count; ++i)
        if (!translated[i].empty()) translated[i] = PadToWidth(translated[i], widest);
    // Noted only once the table is complete, so an exception on the way leaves it to be made again
    // at the next call.
    madeFor = now;
  }
  return translated;
}

// The texts of the lists for the catalogues: the tables hold them cut from
// longer ones, so that lupdate does not see them there.
[[maybe_unused]] constexpr const char* kListedTexts[] = {
    XH_TR_NOOP("xh::Listing", "太陽"),   XH_TR_NOOP("xh::Listing", "太陰"),
    XH_TR_NOOP("xh::Listing", "水星"),   XH_TR_NOOP("xh::Listing", "金星"),
    XH_TR_NOOP("xh::Listing", "火星"),   XH_TR_NOOP("xh::Listing", "木星"),
    XH_TR_NOOP("xh::Listing", "土星"),   XH_TR_NOOP("xh::Listing", "天王"),
    XH_TR_NOOP("xh::Listing", "海王"),   XH_TR_NOOP("xh::Listing", "冥王"),
    XH_TR_NOOP("xh::Listing", "羅喉"),   XH_TR_NOOP("xh::Listing", "天王星"),
    XH_TR_NOOP("xh::Listing", "海王星"), XH_TR_NOOP("xh::Listing", "冥王星"),
    XH_TR_NOOP("xh::Listing", "中天"),   XH_TR_NOOP("xh::Listing", "東昇"),
    XH_TR_NOOP("xh::Listing", "白羊戌"), XH_TR_NOOP("xh::Listing", "金牛酉"),
    XH_TR_NOOP("xh::Listing", "雙子申"), XH_TR_NOOP("xh::Listing", "巨蟹未"),
    XH_TR_NOOP("xh::Listing", "獅子午"), XH_TR_NOOP("xh::Listing", "處女巳"),
    XH_TR_NOOP("xh::Listing", "天秤辰"), XH_TR_NOOP("xh::Listing", "天蠍卯"),
    XH_TR_NOOP("xh::Listing", "射手寅"), XH_TR_NOOP("xh::Listing", "摩羯丑"),
    XH_TR_NOOP("xh::Listing", "水瓶子"), XH_TR_NOOP("xh::Listing", "雙魚亥"),
};

}  // namespace

const std::string& ListBodyName(int body) {
  static const std::string kNone;
  if (body < 1 || body > 12) return kNone;
  const Table& t = InLanguage([](std::size_t i) { return Utf8Left(PlanetName[i], 2); }, 12, true);
  return t[static_cast<std::size_t>(body)];
}

const std::string& ListPointName(int point) {
  static const std::string kNone;
  if (point < 1 || point > 12) return kNone;
  const Table& t = InLanguage([](std::size_t i) { return std::string(PointName[i]); }, 12, false);
  return t[static_cast<std::size_t>(point)];
}

const std::string& ListSignText(int sign) {
  static const std::string kNone;
  if (sign < 1 || sign > 12) return kNone;
  // Three characters for each sign, counted from 1: sign 1 starts at character 1, sign 2 at 4,
  // sign 12 at 34.
  const Table& t = InLanguage([](std::size_t s) { return Utf8Mid(SignBranchText, 3 * s - 2, 3); }, 12,
                              true);
  return t[static_cast<std::size_t>(sign)];
}

// The aspect labels for the catalogues, one context for each kind: 半刑 is
// both 45 and 135 degrees, 四合 both 30 and 150, in other languages two names.
constexpr const char* kAspectContexts[] = {"",
                                           "xh::Aspect0",
                                           "xh::Aspect180",
                                           "xh::Aspect120",
                                           "xh::Aspect90",
                                           "xh::Aspect45",
                                           "xh::Aspect135",
                                           "xh::Aspect60",
                                           "xh::Aspect30",
                                           "xh::Aspect150"};
// Not read by the code here; each entry must have the same text and context that ListAspectLabel
// looks up, blanks included, or its translation is not found.
[[maybe_unused]] constexpr const char* kAspectTexts[] = {
    XH_TR_NOOP("xh::Aspect0", " 會  "),   XH_TR_NOOP("xh::Aspect180", " 沖  "),
    XH_TR_NOOP("xh::Aspect120", " 拱  "), XH_TR_NOOP("xh::Aspect90", " 刑  "),
    XH_TR_NOOP("xh::Aspect45", "半刑 "),  XH_TR_NOOP("xh::Aspect135", "半刑 "),
    XH_TR_NOOP("xh::Aspect60", "半合 "),  XH_TR_NOOP("xh::Aspect30", "四合 "),
    XH_TR_NOOP("xh::Aspect150", "四合 "),
};

// InLanguage looks all its texts up in one context, but here the context changes with the kind, so
// the tables are kept separately.
const std::string& ListAspectLabel(int kind) {
  static const std::string kNone;
  static const Table own = [] {
    Table t;
    for (std::size_t k = 1; k <= 9; ++k) t[k] = Utf8Left(AspectLabel[k], 4);
    return t;
  }();
  if (kind < 1 || kind > 9) return kNone;
  const auto i = static_cast<std::size_t>(kind);
  if (!TranslatingTexts()) return own[i];
  thread_local Table translated;
  thread_local unsigned madeFor = 0;
  const unsigned now = TextLanguage();
  if (madeFor != now) {
    std::size_t widest = 0;
    for (std::size_t k = 1; k <= 9; ++k) {
      translated[k] = XhTr(kAspectContexts[k], own[k].c_str());
      widest = std::max(widest, DisplayWidth(translated[k]));
    }
    for (std::size_t k = 1; k <= 9; ++k) translated[k] = PadToWidth(translated[k], widest);
    madeFor = now;
  }
  return translated[i];
}

std::string ListAspectOfAngle(int angle) {
  for (int k = 1; k <= 9; ++k) {
    if (AspectAngle(k) != angle) continue;
    const std::string& label = ListAspectLabel(k);
    // Positions are bytes, and a blank is never part of a longer UTF-8 character. For " 會  " the
    // first other byte is 1 and the last is 3, so substr(1, 3) gives the three bytes of 會.
    const std::size_t first = label.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return label.substr(first, label.find_last_not_of(' ') - first + 1);
  }
  return {};
}

}  // namespace xh
