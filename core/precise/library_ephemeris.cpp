#include "core/precise/library_ephemeris.h"

#include <swephexp.h>
#include <sys/stat.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/data_files.h"

namespace xh {

namespace {

// The library keeps its state (the folder of its files, the open files,
// its caches) per thread (thread-local storage, as Debian builds it):
// threads compute side by side, each with its own; a thread other than the
// main one closes its files with LibraryThreadDone before it ends.

// The folder of the library's files: that of the first place of
// DataFilePlaces holding sepl_18.se1 in any form (a named pipe there is
// told, not passed over for a file elsewhere), else the folder of Debian's
// swe-basic-data when it holds the file; the current directory when there
// is none (the library then falls back to its analytic ephemeris).
const std::string& LibraryFolder() {
  static const std::string folder = [] {
    std::vector<std::filesystem::path> places = DataFilePlaces(kLibraryPlanetFile);
    places.push_back(std::filesystem::path(kDebianEpheFolder) / kLibraryPlanetFile);
    for (const std::filesystem::path& p : places) {
      struct stat sb;
      if (::stat(p.c_str(), &sb) == 0)
        return p.parent_path().empty() ? std::string(".") : p.parent_path().string();
    }
    return std::string(".");
  }();
  return folder;
}

// The three files' places, worked out once.
const std::array<std::string, 3>& FilePlaces() {
  static const std::array<std::string, 3> places = {
      (std::filesystem::path(LibraryFolder()) / kLibraryPlanetFile).string(),
      (std::filesystem::path(LibraryFolder()) / kLibraryMoonFile).string(),
      (std::filesystem::path(LibraryFolder()) / kLibraryAsteroidFile).string()};
  return places;
}

// The library opens its files itself and would wait for ever on a named
// pipe in the place of one: each is looked at before every computation
// (a file that is missing is no fault: the analytic ephemeris answers).
std::optional<EphemerisStatus> LookAtFiles() {
  for (const std::string& p : FilePlaces()) {
    struct stat sb;
    if (::stat(p.c_str(), &sb) != 0 || S_ISREG(sb.st_mode)) continue;
    const char* kind = S_ISFIFO(sb.st_mode)  ? "具名管道 (FIFO)"
                       : S_ISDIR(sb.st_mode) ? "目錄"
                                             : "特殊檔案";
    return EphemerisStatus{false, "精密星曆的檔案 " + p + " 是" + kind +
                                      "，不是一般檔案，無法讀取；請換上瑞士星曆檔，或關閉精密星曆"};
  }
  return std::nullopt;
}

// LibraryFilesScope: how many stand on this thread, and what the files
// were found to be at the first look within them.
struct FilesLook {
  int scopes = 0;
  bool looked = false;
  std::optional<EphemerisStatus> fault;
};
FilesLook& ThreadLook() {
  thread_local FilesLook look;
  return look;
}

// The files looked at: before every computation, or once within a
// LibraryFilesScope.
std::optional<EphemerisStatus> FileFault() {
  FilesLook& look = ThreadLook();
  if (look.scopes == 0) return LookAtFiles();
  if (!look.looked) {
    look.fault = LookAtFiles();
    look.looked = true;
  }
  return look.fault;
}

}  // namespace

bool LongFilesInstalled() {
  static const bool installed = [] {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(kDebianEpheFolder) / kLongPlanetFile,
                                            ec);
  }();
  return installed;
}

namespace {

// The star catalogue is not beside the library's files but in the folder of
// swe-basic-data.
bool StarFileOnlyInDebian() {
  static const bool only = [] {
    std::error_code ec;
    return !std::filesystem::exists(std::filesystem::path(LibraryFolder()) / kLibraryStarFile, ec) &&
           std::filesystem::is_regular_file(std::filesystem::path(kDebianEpheFolder) / kLibraryStarFile,
                                            ec);
  }();
  return only;
}

// Points the library at the folder of our files before it computes. While
// one of them is no regular file the library is pointed at a folder that
// does not exist (its analytic ephemeris answers whatever it is asked
// without a file, never opening the pipe: even setting the folder reads
// the files), and the computations of bodies tell of the file.
// The folder this thread's library state was pointed at.
std::string& CurrentFolder() {
  thread_local std::string current;
  return current;
}

// fault: one of the files is no regular file (FileFault).
void SetFolder(bool fault) {
  std::string& current = CurrentFolder();
  const std::string& folder = LibraryFolder();
  if (fault) {
    const std::string path = folder + "/.xh-no-files";
    if (path == current) return;
    swe_set_ephe_path(path.c_str());
    current = path;
    return;
  }
  // The files of swe-standard-data (5400 BC to AD 5400) beside Debian's
  // swe-basic-data answer the moments outside 1800-2400 when installed.
  // So do the star catalogue of swe-basic-data and, where the files are
  // elsewhere, that package's folder after them.
  const bool withLong = folder != kDebianEpheFolder && (LongFilesInstalled() || StarFileOnlyInDebian());
  const std::size_t size = folder.size() + (withLong ? 1 + std::strlen(kDebianEpheFolder) : 0);
  if (current.size() == size && current.starts_with(folder) &&
      (!withLong || current.ends_with(kDebianEpheFolder)))
    return;
  std::string path = folder;
  if (withLong) path += std::string(":") + kDebianEpheFolder;
  swe_set_ephe_path(path.c_str());
  current = path;
}

// Points the library at its folder for a call that has no status to tell
// a fault with (the library answers from no files then).
void PointLibrary() { SetFolder(FileFault().has_value()); }

constexpr int kBodyOf[12] = {0,          SE_SUN,    SE_MOON,   SE_MERCURY, SE_VENUS, SE_MARS,
                             SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO, SE_MEAN_NODE};

constexpr int kFlags = SEFLG_SWIEPH | SEFLG_SPEED;

struct One {
  double x[6] = {};
  bool analytic = false;
  bool longFiles = false;  // drawn from a file of swe-standard-data
};

// One body; false with the library's message when it has no position.
// The library pointed at its files (SetFolder) before.
bool Calc(int body, double jd, bool tt, One& out, std::string& message) {
  char err[AS_MAXCH] = "";
  const int32 rc = tt ? swe_calc(jd, body, kFlags, out.x, err)
                      : swe_calc_ut(jd, body, kFlags, out.x, err);
  if (rc < 0) {
    message = err;
    return false;
  }
  for (double v : out.x)
    if (!std::isfinite(v)) {
      message = "not a number";
      return false;
    }
  out.analytic = (rc & SEFLG_MOSEPH) != 0;
  if (!out.analytic) {
    // The planets' file the library read for this moment: another than
    // sepl_18.se1 is one of swe-standard-data's.
    double start = 0, end = 0;
    int32 denum = 0;
    const char* used = swe_get_current_file_data(0, &start, &end, &denum);
    if (used != nullptr) {
      const char* slash = std::strrchr(used, '/');
      out.longFiles = std::strcmp(slash != nullptr ? slash + 1 : used, kLibraryPlanetFile) != 0;
    }
  }
  return true;
}

// The library's own message (English, naming its files) is not shown: the
// moment is what is out of reach. A file of the library that is cut short
// or damaged is told as such (the program's data, not the moment, is at
// fault).
EphemerisStatus OutOfReach(const std::string& message) {
  // (The library names its planets' file even when the Moon's is the one
  // cut short: the folder is named, with the library's words.)
  if (message.find(" is damaged") != std::string::npos) {
    return {false, "精密星曆的檔案 (在 " + LibraryFolder() +
                       ") 不完整或已損壞，無法讀取；請換上完整的瑞士星曆檔，或關閉精密星曆。\n(" +
                       message + ")"};
  }
  EphemerisStatus st{false,
                     LongFilesInstalled()
                         ? "精密星曆無法計算這個時刻: 瑞士星曆庫只能計算西元前 5400 年至西元 5400 年"
                         : "精密星曆無法計算這個時刻: 瑞士星曆庫只能計算西元前 3000 年至西元 3000 年"};
  st.momentOutOfReach = true;
  return st;
}

EphemerisStatus Bodies(double jdUt, std::size_t last, PosArray& lonSigned, PosArray& lat,
                       double& sunDailyMotion, EphemerisSource& source, bool tt = false) {
  if (std::optional<EphemerisStatus> fault = FileFault()) return *fault;
  SetFolder(false);
  PosArray lon = lonSigned, la = lat;
  bool analytic = false, longFiles = false;
  double sunSpeed = 0;
  for (std::size_t i = 1; i <= last; ++i) {
    One b;
    std::string message;
    if (!Calc(kBodyOf[i], jdUt, tt, b, message)) return OutOfReach(message);
    analytic = analytic || b.analytic;
    longFiles = longFiles || b.longFiles;
    lon[i] = b.x[0] >= 360 ? b.x[0] - 360 : b.x[0];
    if (b.x[3] < 0 && i != 11 && lon[i] != 0) lon[i] = -lon[i];
    la[i] = b.x[1];
    if (i == 1) sunSpeed = b.x[3];
  }
  lonSigned = lon;
  lat = la;
  sunDailyMotion = sunSpeed;
  source = analytic    ? EphemerisSource::LibraryAnalytic
           : longFiles ? EphemerisSource::LibraryLongFiles
                       : EphemerisSource::LibraryFiles;
  return {};
}

int LetterOf(HouseSystem h) {
  switch (h) {
    case HouseSystem::Placidus: return 'P';
    case HouseSystem::Koch: return 'K';
    case HouseSystem::Regiomontanus: return 'R';
    case HouseSystem::Campanus: return 'C';
    case HouseSystem::Porphyry: return 'O';
    case HouseSystem::Equal: return 'A';
    case HouseSystem::WholeSign: return 'W';
    case HouseSystem::Alcabitius: return 'B';
    case HouseSystem::LibraryTopocentric: return 'T';
    case HouseSystem::Own: break;
  }
  return 'O';
}

}  // namespace

EphemerisStatus LibraryBodies(double jdUt, PosArray& lonSigned, PosArray& lat, double& sunDailyMotion,
                              EphemerisSource& source) {
  return Bodies(jdUt, 11, lonSigned, lat, sunDailyMotion, source);
}

EphemerisStatus LibraryBodiesTt(double jdTt, PosArray& lonSigned, PosArray& lat, double& sunDailyMotion,
                                EphemerisSource& source) {
  return Bodies(jdTt, 11, lonSigned, lat, sunDailyMotion, source, true);
}

EphemerisStatus LibrarySunMoon(double jdUt, PosArray& lonSigned, PosArray& lat, double& sunDailyMotion,
                               EphemerisSource& source) {
  return Bodies(jdUt, 2, lonSigned, lat, sunDailyMotion, source);
}

EphemerisStatus LibrarySun(double jdUt, double& lonDeg, double& speedDegPerDay,
                           EphemerisSource& source) {
  PosArray lon{}, lat{};
  const EphemerisStatus st = Bodies(jdUt, 1, lon, lat, speedDegPerDay, source);
  if (st.ok) lonDeg = std::fabs(lon[1]);
  return st;
}

EphemerisStatus LibraryPointAt(AddedPoint p, double jdUt, LibraryPointPosition& out,
                               EphemerisSource& source) {
  if (std::optional<EphemerisStatus> fault = FileFault()) return *fault;
  const int body = p == AddedPoint::Chiron   ? SE_CHIRON
                   : p == AddedPoint::Lilith ? SE_MEAN_APOG
                                             : SE_TRUE_NODE;
  SetFolder(false);
  One b;
  std::string message;
  if (!Calc(body, jdUt, false, b, message)) {
    if (message.find(" is damaged") != std::string::npos) return OutOfReach(message);
    if (p == AddedPoint::Chiron)
      return {false, LongFilesInstalled() ? "凱龍星只在瑞士星曆檔的年份 (675-4650) 內可以計算"
                                          : "凱龍星只在瑞士星曆檔的年份 (1800-2400) 內可以計算"};
    return OutOfReach(message);
  }
  out = {b.x[0] >= 360 ? b.x[0] - 360 : b.x[0], b.x[1], b.x[3]};
  source = b.analytic    ? EphemerisSource::LibraryAnalytic
           : b.longFiles ? EphemerisSource::LibraryLongFiles
                         : EphemerisSource::LibraryFiles;
  return {};
}

double LibraryTrueObliquityDeg(double jdUt) {
  double x[6] = {};
  char err[AS_MAXCH] = "";
  PointLibrary();
  if (swe_calc_ut(jdUt, SE_ECL_NUT, 0, x, err) < 0) return NAN;
  return x[0];
}

double LibraryRamcDeg(double jdUt, double lonDeg) {
  PointLibrary();
  const double deg = swe_sidtime(jdUt) * 15 + lonDeg;
  return swe_degnorm(deg);
}

int LibraryAyanamsaCount() { return SE_NSIDM_PREDEF; }

std::string LibraryAyanamsaName(int mode) {
  if (mode < 0 || mode >= SE_NSIDM_PREDEF) return {};
  const char* name = swe_get_ayanamsa_name(mode);
  return name == nullptr ? std::string() : std::string(name);
}

double LibraryAyanamsaDeg(int mode, double jdUt) {
  if (mode < 0 || mode >= SE_NSIDM_PREDEF || !std::isfinite(jdUt)) return NAN;
  PointLibrary();
  swe_set_sid_mode(mode, 0, 0);
  double aya = NAN;
  char err[AS_MAXCH] = "";
  if (swe_get_ayanamsa_ex_ut(jdUt, SEFLG_SWIEPH, &aya, err) < 0) return NAN;
  return aya;
}

double LibraryDeltaTSeconds(double jdUt) {
  PointLibrary();
  return swe_deltat(jdUt) * 86400;
}

bool LibraryHouses(HouseSystem system, double ramcDeg, double latDeg, double epsDeg, PosArray& cusps,
                   double& ascDeg, double& mcDeg) {
  double c[13] = {}, ascmc[10] = {};
  PointLibrary();
  int rc = swe_houses_armc(ramcDeg, latDeg, epsDeg, LetterOf(system), c, ascmc);
  const bool ok = rc >= 0;
  if (!ok) swe_houses_armc(ramcDeg, latDeg, epsDeg, 'O', c, ascmc);
  for (std::size_t i = 1; i <= 12; ++i) cusps[i] = c[i];
  ascDeg = ascmc[SE_ASC];
  mcDeg = ascmc[SE_MC];
  return ok;
}

void LibraryEquatorial(double epsDeg, double lonDeg, double latDeg, double& raDeg, double& declDeg) {
  double in[3] = {lonDeg, latDeg, 1}, out[3] = {};
  swe_cotrans(in, out, -epsDeg);
  raDeg = swe_degnorm(out[0]);
  declDeg = out[1];
}

EphemerisStatus LibraryNextEclipse(bool solar, double jdUt, LibraryEclipse& out) {
  if (std::optional<EphemerisStatus> fault = FileFault()) return *fault;
  double tret[10] = {};
  char err[AS_MAXCH] = "";
  int32 rc = 0;
  {
    SetFolder(false);
    rc = solar ? swe_sol_eclipse_when_glob(jdUt, SEFLG_SWIEPH, 0, tret, 0, err)
               : swe_lun_eclipse_when(jdUt, SEFLG_SWIEPH, 0, tret, 0, err);
  }
  if (rc <= 0 || !std::isfinite(tret[0])) return OutOfReach(err);
  LibraryEclipse e;
  e.jdUt = tret[0];
  if (solar) {
    e.kind = (rc & SE_ECL_ANNULAR_TOTAL) ? EclipseKind::SolarHybrid
             : (rc & SE_ECL_TOTAL)       ? EclipseKind::SolarTotal
             : (rc & SE_ECL_ANNULAR)     ? EclipseKind::SolarAnnular
                                         : EclipseKind::SolarPartial;
  } else {
    e.kind = (rc & SE_ECL_TOTAL)     ? EclipseKind::LunarTotal
             : (rc & SE_ECL_PARTIAL) ? EclipseKind::LunarPartial
                                     : EclipseKind::LunarPenumbral;
  }
  out = e;
  return {};
}

EphemerisStatus LibraryFixedStars(std::span<const char* const> stars, double jdUt,
                                  std::vector<LibraryStarPosition>& out) {
  out.clear();
  if (std::optional<EphemerisStatus> fault = FileFault()) return *fault;
  if (!std::isfinite(jdUt)) return EphemerisStatus{false, "恆星的時刻不是數字", true};
  std::vector<LibraryStarPosition> result(stars.size());
  SetFolder(false);
  for (std::size_t i = 0; i < stars.size(); ++i) {
    // The library writes the star's full name back into its argument.
    char name[2 * SE_MAX_STNAME + 2] = "";
    std::snprintf(name, sizeof name, "%s", stars[i]);
    char err[AS_MAXCH] = "";
    double x[6] = {};
    if (swe_fixstar2_ut(name, jdUt, SEFLG_SWIEPH, x, err) < 0)
      // The catalogue missing or the star not in it: the program's data is
      // at fault, not the moment.
      return EphemerisStatus{
          false, std::string("恆星表 ") + kLibraryStarFile + " 中找不到 " + stars[i] + ": " + err};
    if (!std::isfinite(x[0]) || !std::isfinite(x[1]))
      return EphemerisStatus{false, std::string("恆星 ") + stars[i] + " 的位置不是數字", true};
    std::snprintf(name, sizeof name, "%s", stars[i]);
    double mag = NAN;
    if (swe_fixstar2_mag(name, &mag, err) < 0) mag = NAN;
    result[i] = {swe_degnorm(x[0]), x[1], mag};
  }
  out = std::move(result);
  return EphemerisStatus{};
}

LibraryFilesScope::LibraryFilesScope() { ++ThreadLook().scopes; }

LibraryFilesScope::~LibraryFilesScope() {
  FilesLook& look = ThreadLook();
  if (--look.scopes == 0) {
    look.looked = false;
    look.fault.reset();
  }
}

void LibraryThreadDone() {
  swe_close();
  CurrentFolder().clear();
}

bool LibraryFilesFound() {
  for (const char* f : {kLibraryPlanetFile, kLibraryMoonFile, kLibraryAsteroidFile}) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(LibraryFolder()) / f, ec)) return false;
  }
  return true;
}

std::string LibraryVersion() {
  char v[AS_MAXCH] = "";
  swe_version(v);
  return v;
}

}  // namespace xh
