// 容許度: the orbs the aspects are taken with, per aspect and per class of
// body, kept as named profiles. The profile 預設 holds the program's fixed
// orbs: the aspect list's (the orb digits of NatalAspectCode) for the
// aspects within one chart, the contact table's (TransitOrb) for those
// between two charts, the same for every class. A chart computed with it
// lists exactly what the program always listed.
//
// A profile is stored as a small UTF-8 text file, one "key = value" a line
// ("#" starts a comment line):
//
//   name = 寬鬆
//   chart.conjunction = 10
//   chart.conjunction.luminaries = 12
//   pair.trine = 2
//
// "chart." keys are the orbs within one chart (the aspect list, the grid of
// a chart, the configurations), "pair." keys those between two charts (the
// grid of two charts, the timeline, the contact table when it follows the
// profile). The aspect is one of conjunction, opposition, trine, square,
// semisquare, sesquiquadrate, sextile, semisextile, quincunx; the class, if
// given, one of luminaries (太陽 太陰), personal (水星 金星 火星), outer
// (木星 to 冥王星), points (中天, 東昇 and the added points). A key without a
// class sets all four; a key with one wins over it, whatever their order.
// Orbs are degrees from 0 to 30; what a file does not name keeps 預設's.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xh {

enum class BodyClass { Luminary, Personal, Outer, Point };
inline constexpr std::size_t kBodyClasses = 4;
// The aspects, numbered 1..9 as the aspect list numbers them: 會 0, 沖 180,
// 拱 120, 刑 90, 半刑 45, 半刑 135, 半合 60, 四合 30, 四合 150.
inline constexpr std::size_t kOrbKinds = 9;
// The largest orb a profile takes, degrees.
inline constexpr double kMaxOrbDeg = 30;

// The class of body 1..10 of the chart arrays; Point for any other index
// (11 中天, 12 東昇 of the natal points, the added points).
BodyClass ClassOfBody(int body);

// The aspect (1..9, the aspect list's numbering) of an exact angle in whole
// degrees; 0 for an angle that is none of them.
int OrbKindOfAngle(int angleDeg);
// The exact angle of aspect k (1..9), degrees.
int AngleOfOrbKind(int k);

// Orbs in degrees of the nine aspects for each class. The orb of a pair is
// the larger of its two bodies' classes.
struct OrbTable {
  std::array<std::array<double, kBodyClasses>, kOrbKinds> deg{};
  // k: 1..9; 0 for any other k.
  double Of(int k, BodyClass a, BodyClass b) const;
  // The widest orb of aspect k over the classes.
  double Widest(int k) const;
  bool operator==(const OrbTable&) const = default;
};

struct OrbProfile {
  std::string name;
  OrbTable chart;  // aspects within one chart
  OrbTable pair;   // aspects between two charts
  // True when the orbs are the program's (whatever the name).
  bool HasDefaultOrbs() const;
  bool operator==(const OrbProfile&) const = default;
};

// The name of the program's profile.
inline constexpr std::string_view kDefaultOrbProfileName = "預設";
// 預設: the aspect list's orbs within a chart, the contact table's between
// two charts.
const OrbProfile& DefaultOrbProfile();

// The file keys of the aspects (conjunction ..) and classes (luminaries ..).
std::string_view OrbKindKey(int k);
std::string_view BodyClassKey(BodyClass c);

// Reads a profile's text. fallbackName: the name when the text has no name
// line (the file's stem). Nothing, and a message naming the line, for an
// unknown key, a value that is not a number from 0 to kMaxOrbDeg, a line
// without "=", or an unusable name.
std::optional<OrbProfile> ParseOrbProfile(std::string_view text, std::string_view fallbackName,
                                          std::string& error);
// The text of a profile in the form above (every orb written; one key for
// an aspect whose classes agree).
std::string OrbProfileText(const OrbProfile& p);

// A name a stored profile can take: not empty, at most 40 characters, no
// "/", "\\" or control character, not starting with "." and not 預設.
bool ValidOrbProfileName(std::string_view name);

// The folder of the stored profiles: $XDG_DATA_HOME/xingheng/容許度 (or
// $HOME/.local/share/xingheng/容許度).
std::filesystem::path OrbProfileFolder();

// The stored profiles (each NAME.txt of the folder that reads), by name. A
// file that does not read is left where it is and not listed.
std::vector<OrbProfile> StoredOrbProfiles(const std::filesystem::path& folder);
// Writes p to the folder as NAME.txt (through a temporary file, so a
// failure leaves the old file whole); false and a message on failure.
bool SaveOrbProfile(const std::filesystem::path& folder, const OrbProfile& p, std::string& error);
// Removes the stored profile of that name; false when there was none.
bool DeleteOrbProfile(const std::filesystem::path& folder, std::string_view name);

// The profile a command line names: 預設, a file (a path to a readable
// file), or a stored profile's name. Nothing and a message otherwise.
std::optional<OrbProfile> FindOrbProfile(std::string_view nameOrFile,
                                         const std::filesystem::path& folder, std::string& error);

}  // namespace xh
