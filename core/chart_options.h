// The options a chart is drawn with: which ephemeris gives the bodies,
// which house system the cusps, which points are added to the eleven
// bodies. The window (展示 menu, remembered in its settings) or the command
// line (--precise, --houses, --points) builds one value and hands it to the
// computations through the chart state. The default value is the program's
// own chart: planet.dat and the refined Sun and Moon, the program's
// Topocentric cusps, no added points.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace xh {

enum class EphemerisChoice {
  Own,      // planet.dat, the Sun and Moon series (the program's own)
  Precise,  // 精密星曆: the Swiss Ephemeris library
};

enum class HouseSystem {
  Own,  // the program's own Topocentric cusps
  Placidus,
  Koch,
  Regiomontanus,
  Campanus,
  Porphyry,
  Equal,
  WholeSign,
  Alcabitius,
  LibraryTopocentric,  // the library's Topocentric (Polich-Page)
};

// Points added to the eleven bodies, each switched on alone.
struct AddedPoints {
  bool chiron = false;    // 凱龍星
  bool lilith = false;    // 莉莉絲, the mean Black Moon (mean lunar apogee)
  bool trueNode = false;  // 真羅喉, the osculating ascending node
  bool fortune = false;   // 福點, the Part of Fortune, day and night rule
  bool Any() const { return chiron || lilith || trueNode || fortune; }
  bool operator==(const AddedPoints&) const = default;
};

// The zodiac the longitudes are counted in: 回歸黃道 (tropical, from the
// equinox of date: the default) or 恆星黃道 (sidereal), every longitude and
// cusp less the ayanamsa of the moment. ayanamsa: the library's number of
// it (its sidereal modes: 0 Fagan/Bradley, 1 Lahiri, 3 Raman, 5
// Krishnamurti, ...), kept while the tropical zodiac is chosen and then
// not compared.
struct Zodiac {
  bool sidereal = false;
  int ayanamsa = 1;
  bool operator==(const Zodiac& o) const {
    return sidereal == o.sidereal && (!sidereal || ayanamsa == o.ayanamsa);
  }
};

struct ChartOptions {
  EphemerisChoice ephemeris = EphemerisChoice::Own;
  HouseSystem houses = HouseSystem::Own;
  AddedPoints points;
  Zodiac zodiac;
  // True for the program's own chart, which every listing of the default
  // reproduces byte for byte.
  bool IsDefault() const { return *this == ChartOptions{}; }
  bool operator==(const ChartOptions&) const = default;
};

// Which ephemeris drew a chart's bodies.
enum class EphemerisSource {
  Own,               // planet.dat and the program's series
  LibraryFiles,      // the library's compressed files (1800 to 2400)
  LibraryAnalytic,   // the library's built-in analytic ephemeris (Moshier)
  LibraryLongFiles,  // the files of Debian's swe-standard-data (5400 BC to AD 5400)
};

// A house system's names: on the command line, in the menu (as Taiwanese
// practitioners name it) and in English.
struct HouseSystemName {
  HouseSystem system;
  const char* cli;
  const char* zh;
  const char* en;
};
std::span<const HouseSystemName> HouseSystemNames();
const HouseSystemName& NameOf(HouseSystem h);
// The system of a command-line name; nothing for an unknown name.
std::optional<HouseSystem> HouseSystemFromCli(std::string_view name);

// An added point's names and its command-line name.
enum class AddedPoint { Chiron, Lilith, TrueNode, Fortune };
struct AddedPointName {
  AddedPoint point;
  const char* cli;
  const char* zh;    // the name in the lists
  const char* mark;  // the one character on the wheel
  const char* en;
};
std::span<const AddedPointName> AddedPointNames();
const AddedPointName& NameOf(AddedPoint p);
bool IsOn(const AddedPoints& on, AddedPoint p);
void SetOn(AddedPoints& on, AddedPoint p, bool value);
// "chiron,lilith,true-node,fortune" (any of them, in any order) to points;
// nothing when a name is unknown or the list is empty.
std::optional<AddedPoints> AddedPointsFromCli(std::string_view list);

// The line that says what drew a chart: the ephemeris, and the house
// system when it is not the program's own.
std::string EphemerisLine(EphemerisSource source);
std::string OptionsLine(const ChartOptions& o, EphemerisSource source);

// The library's ayanamsas: its number, its name ("Lahiri",
// "Fagan/Bradley") and the command-line name made of it ("lahiri",
// "fagan-bradley").
struct AyanamsaName {
  int number;
  std::string name;
  std::string cli;
};
const std::vector<AyanamsaName>& AyanamsaNames();
// The ayanamsa of a command-line name, a library name (any case) or its
// number; nothing for anything else.
std::optional<int> AyanamsaFromCli(std::string_view name);
// "恆星黃道 (Lahiri)", or "回歸黃道" for the tropical zodiac.
std::string ZodiacLine(const Zodiac& z);

}  // namespace xh
