#include "civil/atlas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/data_files.h"
#include "core/text.h"

namespace xh {
namespace {

constexpr std::string_view kTaiTraditional = "臺";
constexpr std::string_view kTaiSimple = "台";

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Lower case Latin letters without accents, apostrophes dropped: "Xi’an"
// -> "xian", "Zürich" -> "zurich", "São Paulo" -> "sao paulo".
std::string FoldLatin(std::string_view s) {
  struct Accent {
    std::string_view from;
    char to;
  };
  static constexpr Accent kAccents[] = {
      {"à", 'a'}, {"á", 'a'}, {"â", 'a'}, {"ã", 'a'}, {"ä", 'a'}, {"å", 'a'}, {"ç", 'c'},
      {"è", 'e'}, {"é", 'e'}, {"ê", 'e'}, {"ë", 'e'}, {"ì", 'i'}, {"í", 'i'}, {"î", 'i'},
      {"ï", 'i'}, {"ñ", 'n'}, {"ò", 'o'}, {"ó", 'o'}, {"ô", 'o'}, {"õ", 'o'}, {"ö", 'o'},
      {"ø", 'o'}, {"ù", 'u'}, {"ú", 'u'}, {"û", 'u'}, {"ü", 'u'}, {"ý", 'y'}, {"Ü", 'u'},
      {"Ö", 'o'}, {"Ä", 'a'}, {"É", 'e'}, {"Å", 'a'}, {"Ø", 'o'},
  };
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      if (c != '\'') out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      ++i;
      continue;
    }
    if (s.substr(i, 3) == "’" || s.substr(i, 3) == "‘") {
      i += 3;
      continue;
    }
    bool done = false;
    for (const Accent& a : kAccents) {
      if (s.substr(i, a.from.size()) == a.from) {
        out += a.to;
        i += a.from.size();
        done = true;
        break;
      }
    }
    if (!done) out += s[i++];
  }
  return out;
}

// Whether s holds a character of the Chinese, Japanese or Korean scripts
// (or their punctuation): such a query is matched against the Chinese names.
bool HasEastAsian(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // Lead bytes of U+2E80 and above: E2 BA 80 ..., and every E3..EF, F0..F4.
    if (c >= 0xE3) return true;
    if (c == 0xE2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0xBA) return true;
  }
  return false;
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

bool ReadDouble(std::string_view s, double& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

}  // namespace

std::string FoldTai(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i, kTaiTraditional.size()) == kTaiTraditional) {
      out += kTaiSimple;
      i += kTaiTraditional.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

AtlasStatus Atlas::Load(const std::string& path) {
  std::string bytes;
  if (const FileResult r = ReadRegularFile(path, kMaxAtlasBytes, bytes); !r.ok())
    return {false, FillArgs(XhTr("xh::Atlas", "無法開啟地名資料檔 %1: %2"), {path, r.reason}),
            r.BadInput()};
  return Parse(bytes, path);
}

AtlasStatus Atlas::Parse(std::string_view text, const std::string& name) {
  std::vector<Place> places;
  std::size_t lineNo = 0;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string_view> f;
    for (std::size_t start = 0;;) {
      const std::size_t tab = line.find('\t', start);
      f.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    Place p;
    const auto bad = [&] {
      return AtlasStatus{
          false,
          FillArgs(XhTr("xh::Atlas", "地名資料檔 %1 第 %2 行有誤"), {name, std::to_string(lineNo)}),
          true};
    };
    // A NUL byte is no text of a place (and would end its name in the index).
    if (line.find('\0') != std::string_view::npos) return bad();
    if (f.size() < 6 || f.size() > 7 || f[0].empty() || f[1].empty() || f[2].empty() || f[5].empty())
      return bad();
    if (f.size() == 7) {
      std::string_view rest = f[6];
      for (;;) {
        const std::size_t bar = rest.find('|');
        const std::string_view alias = rest.substr(0, bar);
        if (alias.empty()) return bad();
        p.aliases.emplace_back(alias);
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
      }
    }
    if (!ReadDouble(f[3], p.latDeg) || !ReadDouble(f[4], p.lonDeg)) return bad();
    if (std::fabs(p.latDeg) > 90 || std::fabs(p.lonDeg) > 180) return bad();
    p.zh = f[0];
    p.en = f[1];
    p.country = f[2];
    p.zone = f[5];
    places.push_back(std::move(p));
  }
  if (places.empty())
    return {false, FillArgs(XhTr("xh::Atlas", "地名資料檔 %1 沒有地名"), {name}), true};
  std::vector<Folded> folded(places.size());
  for (std::size_t i = 0; i < places.size(); ++i) {
    const Place& p = places[i];
    // The other names are of either script (臺北市, Taibei): a Latin query
    // cannot match a Chinese name nor a Chinese query a Latin one, so each
    // goes to both.
    // Blanks around a name are no part of it, as they are none of a query.
    const std::string_view zh = Trim(p.zh);
    folded[i].chinese.push_back(FoldTai(zh));
    folded[i].latin.push_back(FoldLatin(Trim(p.en)));
    // A name in the Chinese column without a Chinese character is found
    // as the Latin names are (a query like it is taken for Latin).
    if (!HasEastAsian(zh)) {
      std::string zhLatin = FoldLatin(zh);
      if (zhLatin != folded[i].latin.front()) folded[i].latin.push_back(std::move(zhLatin));
    }
    for (const std::string& a : p.aliases) {
      folded[i].latin.push_back(FoldLatin(Trim(a)));
      folded[i].chinese.push_back(FoldTai(Trim(a)));
    }
  }
  places_ = std::move(places);
  BuildIndex(folded);
  return {};
}

namespace {

bool IsWordStart(std::string_view s, std::size_t i) {
  return i == 0 || s[i - 1] == ' ' || s[i - 1] == '-';
}

}  // namespace

void Atlas::BuildIndex(const std::vector<Folded>& folded) {
  pool_.clear();
  latinKeys_.clear();
  chineseKeys_.clear();
  chinesePlaces_.clear();
  constexpr std::uint32_t kInside = 0x80000000u;
  const auto add = [&](std::vector<Key>& keys, std::string_view name, std::size_t at,
                       std::uint32_t place) {
    keys.push_back({static_cast<std::uint32_t>(pool_.size()), place | (at == 0 ? 0u : kInside)});
    pool_.append(name.substr(at));
    pool_.push_back('\0');
  };
  for (std::size_t i = 0; i < folded.size(); ++i) {
    const auto place = static_cast<std::uint32_t>(i);
    for (const std::string& n : folded[i].latin)
      for (std::size_t k = 0; k < n.size(); ++k)
        if (IsWordStart(n, k) && n[k] != ' ' && n[k] != '-') add(latinKeys_, n, k, place);
    // A Chinese query holds a Chinese character, so a match begins at a
    // character beyond ASCII: every such character of a name that has one.
    bool chinese = false;
    for (const std::string& n : folded[i].chinese) {
      if (!HasEastAsian(n)) continue;
      chinese = true;
      for (std::size_t k = 0; k < n.size(); ++k) {
        const auto c = static_cast<unsigned char>(n[k]);
        if (k == 0 || (c >= 0xC0)) add(chineseKeys_, n, k, place);
      }
    }
    if (chinese) chinesePlaces_.push_back(place);
  }
  const char* pool = pool_.data();
  const auto less = [pool](const Key& a, const Key& b) {
    const int c = std::strcmp(pool + a.offset, pool + b.offset);
    return c != 0 ? c < 0 : a.place < b.place;
  };
  std::sort(latinKeys_.begin(), latinKeys_.end(), less);
  std::sort(chineseKeys_.begin(), chineseKeys_.end(), less);
}

std::vector<const Place*> Atlas::Search(std::string_view query, std::size_t limit) const {
  query = Trim(query);
  if (query.empty() || limit == 0) return {};
  // 2: a name starts with the query, 1: a name has it inside (a later word
  // of an English name, any later part of a Chinese one), 0: no match. A
  // query without Chinese characters is Latin: Köln is found as Koln.
  const bool latin = !HasEastAsian(query);
  std::string q = latin ? FoldLatin(query) : FoldTai(query);
  // The Latin keys begin at a word, after any blanks and hyphens: so does
  // the query ("-Foo" finds -Foo).
  if (latin) q.erase(0, q.find_first_not_of(" -"));
  if (q.empty()) return {};
  std::vector<unsigned char> best(places_.size(), 0);
  std::size_t found = 0;
  if (!latin && static_cast<unsigned char>(q[0]) < 0x80) {
    // A Chinese query that begins with ASCII (A區): the index's keys begin
    // at Chinese characters, so every name is looked at.
    for (const std::uint32_t i : chinesePlaces_) {
      const Place& p = places_[i];
      const auto look = [&](const std::string& name) {
        const std::string n = FoldTai(name);
        const int r = StartsWith(n, q) ? 2 : n.find(q) != std::string::npos ? 1 : 0;
        best[i] = static_cast<unsigned char>(std::max<int>(best[i], r));
      };
      look(p.zh);
      for (const std::string& a : p.aliases) look(a);
      found += best[i] != 0;
    }
  } else {
    const std::vector<Key>& keys = latin ? latinKeys_ : chineseKeys_;
    const char* pool = pool_.data();
    auto it = std::lower_bound(keys.begin(), keys.end(), q, [pool](const Key& k, const std::string& v) {
      return std::strcmp(pool + k.offset, v.c_str()) < 0;
    });
    for (; it != keys.end() && std::strncmp(pool + it->offset, q.data(), q.size()) == 0; ++it) {
      const std::uint32_t place = it->place & 0x7FFFFFFFu;
      const unsigned char r = (it->place & 0x80000000u) ? 1 : 2;
      if (best[place] == 0) ++found;
      best[place] = std::max(best[place], r);
    }
  }
  // In the atlas's order: the places whose name starts with the query, then
  // the others.
  std::vector<const Place*> out;
  for (const unsigned char rank : {2, 1}) {
    for (std::size_t i = 0; i < places_.size() && out.size() < limit && found > 0; ++i)
      if (best[i] == rank) out.push_back(&places_[i]);
  }
  return out;
}

std::string DmText(double deg) {
  if (!std::isfinite(deg)) return {};
  const bool negative = deg < 0;
  const double a = std::fabs(deg);
  double whole = std::floor(a);
  double minutes = std::round((a - whole) * 60);
  if (minutes >= 60) {
    whole += 1;
    minutes -= 60;
  }
  const bool zero = whole == 0 && minutes == 0;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s%.0f.%02.0f", negative && !zero ? "-" : "", whole, minutes);
  return buf;
}

}  // namespace xh
