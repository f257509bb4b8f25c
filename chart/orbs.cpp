/*
 * Keeps the orb tables of aspects and turns named profiles into text files and back. Each text
 * starts as a copy of the default profile, and its keys overwrite single entries, so parsing
 * depends on the default tables being built first, on first use. Storing writes a profile under
 * its own name; listing parses each file of the folder again and drops what does not parse. Lookup
 * tries the default name, then a path, then the stored list. Failures come back as an empty result
 * or false, in most cases with a message for the user, and no state is kept besides the one
 * default profile.
 */
#include "chart/orbs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "chart/aspects.h"
#include "chart/tables.h"
#include "core/utf8.h"

namespace xh {

namespace {

namespace fs = std::filesystem;

// Entry 0 is a filler so that the aspect numbers 1 to 9 index directly. It holds 0, the same angle
// as aspect 1, which is why searches start at 1.
constexpr std::array<int, kOrbKinds + 1> kAngles = {0, 0, 180, 120, 90, 45, 135, 60, 30, 150};
// Parallel to kAngles: the key at k names the aspect whose angle is kAngles[k]. These words are
// the file format, so changing one makes stored files that use it fail to parse.
constexpr std::array<std::string_view, kOrbKinds + 1> kKindKeys = {
    "",           "conjunction",    "opposition", "trine",       "square",
    "semisquare", "sesquiquadrate", "sextile",    "semisextile", "quincunx"};
// In the order of the BodyClass enumerators, since Index casts a class straight to a position here
// and in the rows of OrbTable.
constexpr std::array<std::string_view, kBodyClasses> kClassKeys = {"luminaries", "personal", "outer",
                                                                   "points"};

std::size_t Index(BodyClass c) { return static_cast<std::size_t>(c); }

// Shifts from the 1-based aspect numbers to the 0-based rows of deg; byKind[0] is not read.
OrbTable Uniform(const std::array<double, kOrbKinds + 1>& byKind) {
  OrbTable t;
  for (std::size_t k = 1; k <= kOrbKinds; ++k) t.deg[k - 1].fill(byKind[k]);
  return t;
}

// Both tables get one orb per aspect for all classes. The chart orbs are already in the numbering
// used here; the pair orbs have to be renumbered.
OrbProfile MakeDefault() {
  OrbProfile p;
  p.name = std::string(kDefaultOrbProfileName);
  std::array<double, kOrbKinds + 1> chart{}, pair{};
  for (std::size_t k = 1; k <= kOrbKinds; ++k) chart[k] = AspectCodeOrb(NatalAspectCode[k]);
  // The contact table numbers 150 and 30 the other way round: by angle.
  for (std::size_t k = 1; k <= kOrbKinds; ++k) {
    // Going through the angle puts each orb under this file's number: a code for 150 lands at 9
    // and one for 30 at 8, wherever the contact table has them. An angle that is no aspect would
    // give 0, which Uniform skips.
    const int kind = OrbKindOfAngle(AspectCodeAngle(TransitAspectCode[k]));
    pair[static_cast<std::size_t>(kind)] = TransitOrb[k];
  }
  p.chart = Uniform(chart);
  p.pair = Uniform(pair);
  return p;
}

// Strips carriage returns too, so files with Windows line ends parse the same. Returns a view into
// s, which must outlive it.
std::string_view Trim(std::string_view s) {
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  const auto b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// The whole text must be a number: "2.5" passes, while "2.5 deg", "+2" and an empty value do not.
// The fixed format stops at an exponent, so "1e1" is refused as well.
std::optional<double> ReadOrb(std::string_view v) {
  double x = 0;
  const auto r = std::from_chars(v.data(), v.data() + v.size(), x, std::chars_format::fixed);
  if (r.ec != std::errc{} || r.ptr != v.data() + v.size()) return std::nullopt;
  // Written as a negated range so that "nan", which from_chars accepts, fails the comparison and
  // is refused.
  if (!(x >= 0 && x <= kMaxOrbDeg)) return std::nullopt;
  return x + 0.0;  // no negative zero
}

// Without a precision, to_chars gives the shortest digits that identify the double, whatever the
// locale: 10 is written "10" and 2.5 "2.5". 32 characters hold the longest such form.
std::string OrbText(double x) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}

// A row of 10, 10, 10, 10 becomes one line without a class; 12, 10, 10, 10 becomes four lines, one
// for each class.
void WriteTable(std::string& out, std::string_view set, const OrbTable& t) {
  for (std::size_t k = 1; k <= kOrbKinds; ++k) {
    const auto& row = t.deg[k - 1];
    const bool same = std::all_of(row.begin(), row.end(), [&](double x) { return x == row[0]; });
    std::string key = std::string(set) + "." + std::string(kKindKeys[k]);
    if (same) {
      out += key + " = " + OrbText(row[0]) + "\n";
      continue;
    }
    for (std::size_t c = 0; c < kBodyClasses; ++c)
      out += key + "." + std::string(kClassKeys[c]) + " = " + OrbText(row[c]) + "\n";
  }
}

}  // namespace

// Bodies 1 and 2 are luminaries, 3 to 5 personal, 6 to 10 outer. Zero, negative and larger indices
// fall through to Point, so any int is accepted.
BodyClass ClassOfBody(int body) {
  if (body == 1 || body == 2) return BodyClass::Luminary;
  if (body >= 3 && body <= 5) return BodyClass::Personal;
  if (body >= 6 && body <= 10) return BodyClass::Outer;
  return BodyClass::Point;
}

int OrbKindOfAngle(int angleDeg) {
  for (std::size_t k = 1; k <= kOrbKinds; ++k)
    if (kAngles[k] == angleDeg) return static_cast<int>(k);
  return 0;
}

int AngleOfOrbKind(int k) {
  return k >= 1 && k <= static_cast<int>(kOrbKinds) ? kAngles[static_cast<std::size_t>(k)] : 0;
}

// With 12 for luminaries and 8 for outer bodies, a pair of one each gets 12. The order of a and b
// makes no difference.
double OrbTable::Of(int k, BodyClass a, BodyClass b) const {
  if (k < 1 || k > static_cast<int>(kOrbKinds)) return 0;
  const auto& row = deg[static_cast<std::size_t>(k - 1)];
  return std::max(row[Index(a)], row[Index(b)]);
}

double OrbTable::Widest(int k) const {
  if (k < 1 || k > static_cast<int>(kOrbKinds)) return 0;
  const auto& row = deg[static_cast<std::size_t>(k - 1)];
  return *std::max_element(row.begin(), row.end());
}

// Built on the first call and shared afterwards, so the reference stays valid for callers that
// hold it.
const OrbProfile& DefaultOrbProfile() {
  static const OrbProfile p = MakeDefault();
  return p;
}

// Compares the doubles exactly; an orb that differs in its last bit already counts as changed.
bool OrbProfile::HasDefaultOrbs() const {
  const OrbProfile& d = DefaultOrbProfile();
  return chart == d.chart && pair == d.pair;
}

std::string_view OrbKindKey(int k) {
  return k >= 1 && k <= static_cast<int>(kOrbKinds) ? kKindKeys[static_cast<std::size_t>(k)] : "";
}

std::string_view BodyClassKey(BodyClass c) { return kClassKeys[Index(c)]; }

// The name becomes a file name, so separators and a leading dot are refused. Bytes of multibyte
// UTF-8 characters are 0x80 or above and pass the control check.
bool ValidOrbProfileName(std::string_view name) {
  if (name.empty() || name == kDefaultOrbProfileName || name.front() == '.') return false;
  if (Utf8Length(name) > 40) return false;
  for (const char ch : name) {
    const auto u = static_cast<unsigned char>(ch);
    if (u < 0x20 || u == 0x7f || ch == '/' || ch == '\\') return false;
  }
  // The parser trims the value of the name line, so a name with blanks at its ends would not read
  // back as itself.
  return Trim(name) == name;
}

// Works in two stages: the lines are checked and collected, then applied. The first bad line ends
// the parse, and error is written only on failure. An empty text is valid and gives the default
// orbs under fallbackName.
std::optional<OrbProfile> ParseOrbProfile(std::string_view text, std::string_view fallbackName,
                                          std::string& error) {
  OrbProfile p = DefaultOrbProfile();
  p.name = std::string(fallbackName);
  // Keys with a class are applied after those without.
  struct Setting {
    OrbTable* table;
    std::size_t k;
    int cls;  // -1: every class
    double orb;
  };
  std::vector<Setting> settings;
  // Drops a UTF-8 byte order mark, which would otherwise become part of the first key.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int lineNo = 0;
  while (!text.empty()) {
    ++lineNo;
    const auto nl = text.find('\n');
    const std::string_view raw = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    const std::string where = "第 " + std::to_string(lineNo) + " 行";
    // Splits at the first "=", so a value, such as a name, may itself contain one.
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) {
      error = where + "沒有「=」: " + std::string(line);
      return std::nullopt;
    }
    const std::string_view key = Trim(line.substr(0, eq));
    const std::string_view value = Trim(line.substr(eq + 1));
    if (key == "name") {
      p.name = std::string(value);
      continue;
    }
    OrbTable* table = nullptr;
    std::string_view rest;
    if (key.substr(0, 6) == "chart.") {
      table = &p.chart;
      rest = key.substr(6);
    } else if (key.substr(0, 5) == "pair.") {
      table = &p.pair;
      rest = key.substr(5);
    }
    // Stays 0 until a known aspect is found. An unknown prefix, aspect or class all end with kind
    // 0 and share one error below.
    std::size_t kind = 0;
    int cls = -1;
    if (table != nullptr) {
      const auto dot = rest.find('.');
      const std::string_view kindKey = rest.substr(0, dot);
      for (std::size_t k = 1; k <= kOrbKinds; ++k)
        if (kKindKeys[k] == kindKey) kind = k;
      if (dot != std::string_view::npos) {
        const std::string_view clsKey = rest.substr(dot + 1);
        for (std::size_t c = 0; c < kBodyClasses; ++c)
          if (kClassKeys[c] == clsKey) cls = static_cast<int>(c);
        // A dot promises a class, so "chart.trine." and "chart.trine.foo" are refused rather than
        // taken as keys for all classes.
        if (cls < 0) kind = 0;
      }
    }
    if (kind == 0) {
      error = where + "不認識的項目: " + std::string(key);
      return std::nullopt;
    }
    const std::optional<double> orb = ReadOrb(value);
    if (!orb) {
      error = where + "容許度須為 0 至 30 度的數: " + std::string(value);
      return std::nullopt;
    }
    settings.push_back({table, kind, cls, *orb});
  }
  // Pass 0 fills whole rows, pass 1 sets single classes. With "chart.trine.outer = 4" before
  // "chart.trine = 6", the row ends as 6, 6, 4, 6. Of two equal keys the later line wins.
  for (int pass = 0; pass < 2; ++pass)
    for (const Setting& s : settings) {
      if ((s.cls >= 0) != (pass == 1)) continue;
      auto& row = s.table->deg[s.k - 1];
      if (s.cls < 0) {
        row.fill(s.orb);
      } else {
        row[static_cast<std::size_t>(s.cls)] = s.orb;
      }
    }
  // Checked after all lines, as the name line may stand anywhere and the fallback name must pass
  // too. The default name is let through here for the next check to judge.
  if (!ValidOrbProfileName(p.name) && p.name != kDefaultOrbProfileName) {
    error = "容許度設定的名稱不能用: 「" + p.name + "」";
    return std::nullopt;
  }
  // A text may carry the default name only if its orbs equal the default's, so that name can't
  // stand for other values.
  if (p.name == kDefaultOrbProfileName && !p.HasDefaultOrbs()) {
    error = "「預設」是本程式的容許度, 不能改: 請另取名稱";
    return std::nullopt;
  }
  return p;
}

std::string OrbProfileText(const OrbProfile& p) {
  std::string out = "# 星衡 容許度 (orb profile)\n";
  out += "name = " + p.name + "\n";
  WriteTable(out, "chart", p.chart);
  WriteTable(out, "pair", p.pair);
  return out;
}

// An empty or relative XDG_DATA_HOME counts as unset, and an empty HOME likewise; the current
// directory is the last resort. The folder is only named here; SaveOrbProfile creates it.
fs::path OrbProfileFolder() {
  fs::path base;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x && fs::path(x).is_absolute()) {
    base = x;
  } else if (const char* h = std::getenv("HOME"); h && *h) {
    base = fs::path(h) / ".local" / "share";
  } else {
    base = fs::current_path();
  }
  return base / "xingheng" / fs::path(u8"容許度");
}

namespace {

// An empty file gives an empty string, not a failure.
std::optional<std::string> ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

// Goes through u8string so that the bytes are taken as UTF-8 whatever the platform's narrow
// encoding. The name must have passed ValidOrbProfileName, or it could point outside the folder.
fs::path FileOf(const fs::path& folder, std::string_view name) {
  return folder / fs::path(std::u8string(name.begin(), name.end()) + u8".txt");
}

std::string StemOf(const fs::path& path) {
  const std::u8string s = path.stem().u8string();
  return std::string(s.begin(), s.end());
}

}  // namespace

// A missing folder sets ec and gives an empty list. Parse messages are dropped, so one bad file
// does not hide the others.
std::vector<OrbProfile> StoredOrbProfiles(const fs::path& folder) {
  std::vector<OrbProfile> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    if (path.extension() != ".txt" || !it->is_regular_file(ec)) continue;
    const std::optional<std::string> text = ReadWhole(path);
    if (!text) continue;
    std::string error;
    std::optional<OrbProfile> p = ParseOrbProfile(*text, StemOf(path), error);
    // The default profile is not a stored one, even when a file repeats it faithfully.
    if (!p || p->name == kDefaultOrbProfileName) continue;
    if (std::any_of(out.begin(), out.end(), [&](const OrbProfile& o) { return o.name == p->name; }))
      continue;
    out.push_back(std::move(*p));
  }
  // Directory order is unspecified; sorting by the names' bytes makes the list the same on each
  // call.
  std::sort(out.begin(), out.end(),
            [](const OrbProfile& a, const OrbProfile& b) { return a.name < b.name; });
  return out;
}

bool SaveOrbProfile(const fs::path& folder, const OrbProfile& p, std::string& error) {
  if (!ValidOrbProfileName(p.name)) {
    error = "容許度設定的名稱不能用: 「" + p.name + "」";
    return false;
  }
  std::error_code ec;
  // Its result isn't checked here: if the folder can't be made, opening the temporary file fails
  // and reports it.
  fs::create_directories(folder, ec);
  const fs::path target = FileOf(folder, p.name);
  fs::path temp = target;
  // The file ends in ".txt.tmp", so StoredOrbProfiles, which wants the extension ".txt", passes
  // over a leftover. It lies in the same folder, as a rename can't cross file systems.
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << OrbProfileText(p);
    // Closing before the test flushes the buffer, so a full disk shows up while the old file is
    // still in place.
    out.close();
    if (!out) {
      fs::remove(temp, ec);
      error = "無法寫入容許度設定檔: " + target.string();
      return false;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    error = "無法寫入容許度設定檔: " + target.string();
    return false;
  }
  return true;
}

bool DeleteOrbProfile(const fs::path& folder, std::string_view name) {
  if (!ValidOrbProfileName(name)) return false;
  std::error_code ec;
  return fs::remove(FileOf(folder, name), ec);
}

// The default name is tested first, so a file called that in the current directory is not read. An
// existing file wins over a stored profile of the same name, and if it fails to parse the stored
// ones are not tried.
std::optional<OrbProfile> FindOrbProfile(std::string_view nameOrFile, const fs::path& folder,
                                         std::string& error) {
  if (nameOrFile == kDefaultOrbProfileName) return DefaultOrbProfile();
  const fs::path asPath(std::u8string(nameOrFile.begin(), nameOrFile.end()));
  std::error_code ec;
  if (fs::is_regular_file(asPath, ec)) {
    const std::optional<std::string> text = ReadWhole(asPath);
    if (!text) {
      error = "無法讀取容許度設定檔: " + std::string(nameOrFile);
      return std::nullopt;
    }
    std::optional<OrbProfile> p = ParseOrbProfile(*text, StemOf(asPath), error);
    if (!p) error = std::string(nameOrFile) + ": " + error;
    return p;
  }
  for (OrbProfile& p : StoredOrbProfiles(folder))
    if (p.name == nameOrFile) return std::move(p);
  error = "沒有這個容許度設定: " + std::string(nameOrFile);
  return std::nullopt;
}

}  // namespace xh
