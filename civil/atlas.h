// The atlas of birth places (data/atlas.tsv, built by tools/atlas): names in
// Traditional Chinese and English, coordinates and IANA zone, searched by a
// few keystrokes of either name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace xh {

struct Place {
  std::string zh;       // Traditional Chinese name (臺 as officially written)
  std::string en;       // English name as GeoNames or Taiwan's township boundaries have it
  std::string country;  // ISO 3166 code
  double latDeg = 0;    // north positive
  double lonDeg = 0;    // east positive
  std::string zone;     // IANA zone, e.g. Asia/Taipei
  // Other names the place is found by: the full Chinese name (臺北市,
  // 新北市板橋區), the short one of a qualified name (中正區), other
  // romanisations (Tamsui, Panchiao).
  std::vector<std::string> aliases;
};

struct AtlasStatus {
  bool ok = true;
  std::string message;  // for the user, in the window's language
  // A fault of the file (missing, not a regular file, too large, a line
  // that is not a place) rather than of the system (permissions, I/O).
  bool badInput = false;
};

// The atlas shipped holds some 141,000 places in under 9 MB; a file beyond
// this is not an atlas.
inline constexpr std::size_t kMaxAtlasBytes = 16 * 1024 * 1024;

class Atlas {
 public:
  // Reads the atlas file (a regular file of at most kMaxAtlasBytes). On
  // failure the atlas keeps what it had.
  AtlasStatus Load(const std::string& path);
  // The same from the file's text; name is used in messages.
  AtlasStatus Parse(std::string_view text, const std::string& name = "atlas.tsv");

  // Places matching a query, best first, at most limit: a Chinese query
  // matches the start of a Chinese name, then any part of it, with 台 and 臺
  // taken as one; any other query (Köln as well as Koln) matches the start
  // of the English name, then the start of any of its words, ignoring case,
  // accents and apostrophes. Within each, the atlas's order: the curated
  // places first, then the world's by population.
  // The other names of a place count as its names; each place is offered
  // once, at the better of its matches.
  std::vector<const Place*> Search(std::string_view query, std::size_t limit = 20) const;

  const std::vector<Place>& Places() const { return places_; }

 private:
  // The names of each place as the search compares them, folded when the
  // file is read: Latin names in lower case without accents, Chinese names
  // with 臺 as 台. Kept only in the index's keys.
  struct Folded {
    std::vector<std::string> latin;
    std::vector<std::string> chinese;
  };
  // The search's index: every folded name, and every later word of a
  // Latin name or later character of a Chinese name, as a key in one pool
  // (each ended by a zero byte), sorted, so that a query finds its matches
  // by binary search whatever the size of the atlas.
  struct Key {
    std::uint32_t offset;  // into pool_
    std::uint32_t place;   // the place's index; the top bit set: not at the name's start
  };
  void BuildIndex(const std::vector<Folded>& folded);
  std::vector<Place> places_;
  std::string pool_;
  std::vector<Key> latinKeys_, chineseKeys_;
  // The places with a name in Chinese characters, for a Chinese query that
  // begins with a Latin letter or digit (A區), which the keys cannot find.
  std::vector<std::uint32_t> chinesePlaces_;
};

// 臺 written as 台, for comparing Chinese names.
std::string FoldTai(std::string_view text);

// Degrees as the birth data fields take them, degrees.minutes rounded to the
// whole minute with 60 minutes carried: 121.52639 -> "121.32",
// -74.00597 -> "-74.00", 29.9999 -> "30.00". Empty for NaN or infinity.
std::string DmText(double deg);

}  // namespace xh
