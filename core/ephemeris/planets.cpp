// Mercury to Pluto, the provisional Sun and the mean node from the
// Keplerian elements and coordinate corrections of planet.dat.

#include "core/ephemeris/planets.h"

#include <sys/stat.h>

#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <ctime>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/angle.h"
#include "core/polar.h"
#include "core/data_files.h"
#include "core/single.h"
#include "core/square_root.h"

namespace xh {

namespace {

// ---------------------------------------------------------------------------
// Reading the file

bool IsBlank(int c) { return c == ' ' || c == '\t'; }

// An optional sign, digits with an optional decimal point (at least one
// digit), an optional exponent with its own optional sign and digits.
bool IsNumberText(std::string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == n;
}

// The item as it may be shown in a message: printable ASCII only, short.
std::string Shown(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (out.size() >= 24) {
      out += "...";
      break;
    }
    out += (c >= 0x20 && c <= 0x7e) ? c : '?';
  }
  return out;
}

std::string Ordinal(std::size_t count, int line) {
  return "第 " + std::to_string(line) + " 行的第 " + std::to_string(count) + " 個數字";
}

// Longest item kept for conversion; a longer one is reported as not a number.
constexpr std::size_t kMaxItem = 256;

// ---------------------------------------------------------------------------
// The computation

// Walks through the numbers in file order, as the file is read.
class NumberCursor {
 public:
  explicit NumberCursor(const PlanetNumbers& numbers) : numbers_(numbers) {}
  double Double() { return numbers_[next_++]; }
  void Skip(std::size_t count) { next_ += count; }
  // A number read into a single-precision variable.
  float Single() { return Sng(numbers_[next_++]); }

 private:
  const PlanetNumbers& numbers_;
  std::size_t next_ = 0;
};

struct Vec3 {
  double x;
  double y;
  double z;
};

// The moment of a computation: T, and T^2 as std::pow gives it, taken
// once for the sixty polynomials of the file.
struct Moment {
  explicit Moment(double centuries) : t(centuries), t2(std::pow(centuries, 2)) {}
  double t;
  double t2;
};

// One polynomial c0 + c1*T + c2*T^2 of degrees (c2 single), at single
// precision, in radians.
double ReadElement(NumberCursor& in, const Moment& m) {
  const double c0 = in.Double();
  const double c1 = in.Double();
  const float c2 = in.Single();
  return DegToRad(Sng((c0 + c1 * m.t) + c2 * m.t2));
}
// Passes over one polynomial.
void SkipElement(NumberCursor& in) { in.Skip(3); }

struct Corrections {
  double q1 = 0;  // added to Y
  double q2 = 0;  // added to X
  double q3 = 0;  // added to Z
};

// The correction block of Jupiter (b = 6) to Pluto (b = 10): up to three
// parts, each a base polynomial and a fixed number of cosine terms.
Corrections ReadCorrections(NumberCursor& in, int b, const Moment& t) {
  const int terms = b == 6 ? 11 : (b == 7 ? 5 : 4);
  double q[3] = {0, 0, 0};
  for (int k = 1; k <= 3; ++k) {
    if (b == 6 && k == 3) {
      q[2] = 0;  // Jupiter has no Z part
      break;
    }
    const int n = k < 3 ? terms : terms - 1;
    const double base = ReadElement(in, t);
    float s = 0;
    for (int j = 0; j < n; ++j) {
      const double amp = in.Double();
      const double freq = in.Double();
      const double phase = in.Double();
      s = Sng(s + DegToRad(Sng(amp)) * std::cos(((freq * t.t + phase) * 3.1415926535898) / 180));
    }
    q[k - 1] = RadToDeg(Sng(base + s));
  }
  return {q[0], q[1], q[2]};
}

// Passes over the correction block of body b as ReadCorrections reads it.
void SkipCorrections(NumberCursor& in, int b) {
  const int terms = b == 6 ? 11 : (b == 7 ? 5 : 4);
  for (int k = 1; k <= 3; ++k) {
    if (b == 6 && k == 3) break;
    const int n = k < 3 ? terms : terms - 1;
    for (int j = 0; j < 3 + 3 * n; ++j) in.Double();
  }
}

// Orbit plane (x toward perihelion) to the ecliptic: turn by the argument of
// perihelion, tilt by the inclination about the line of nodes, turn by the
// longitude of the node; each rotation in polar form.
Vec3 OrbitToEcliptic(double x, double y, double omega, double node, double incl) {
  Polar p = RectToPolar(x, y);
  p.theta = p.theta + omega;
  const Rect r1 = PolarToRect(p.theta, p.r);
  const float s = Sng(r1.x);
  p = RectToPolar(r1.y, 0);
  p.theta = p.theta + incl;
  const Rect pq = PolarToRect(p.theta, p.r);
  const double z = pq.y;
  p = RectToPolar(s, pq.x);
  p.theta = p.theta + node;
  if (p.theta < 0) p.theta = p.theta + 2 * 3.1415926535898;
  const Rect xy = PolarToRect(p.theta, p.r);
  return {xy.x, xy.y, z};
}

// Light takes 0.0057683 days per astronomical unit, so we see a body where
// it stood delta*0.0057683 days ago: its apparent longitude lies behind the
// geometric one by the motion in that time. The correction, degrees, to add
// to the geometric longitude is therefore minus that motion. (Taken with the
// geocentric rate it also contains the aberration.)
double LightTimeCorrection(double delta, float rate) { return -((0.0057683 * delta) * RadToDeg(rate)); }

struct LonLat {
  double lon;
  double lat;
};

// Longitude (degrees, [0, 360)) and latitude (degrees, a single value) of a
// rectangular position, the longitude corrected by `correction` degrees;
// for the Earth (b = 1) the longitude of the Sun opposite it.
LonLat EclipticLonLat(double x, double y, double z, double correction, int b) {
  const Polar p = RectToPolar(x, y);
  const float rho = Sng(p.r);
  double lon = RadToDeg(Sng(p.theta)) + correction;
  if (b == 1) lon = Norm360(lon + 180);
  lon = Norm360(lon);
  // Norm360 of a tiny negative value is exactly 360; a longitude is < 360.
  if (lon == 360) lon = 0;
  double phi = PolarAngle(rho, z);
  if (phi > 0.35) phi = phi - 2 * 3.1415926535898;
  return {lon, RadToDeg(Sng(phi))};
}

// std::pow(a, 1.5) of body b's semi-major axis a. The axis is a number of
// planet.dat, the same chart after chart: the last power of each body is
// kept with the bits of its axis and given again for the same bits.
double PowThreeHalves(int b, double a) {
  struct Kept {
    std::uint64_t bits = 0;
    double power = 0;
    bool held = false;
  };
  thread_local std::array<Kept, 11> kept{};
  Kept& k = kept[static_cast<std::size_t>(b)];
  const auto bits = std::bit_cast<std::uint64_t>(a);
  if (!k.held || k.bits != bits) k = {bits, std::pow(a, 1.5), true};
  return k.power;
}

// PowHalf(1 - e^2) of body b's eccentricity e. The eccentricity is a
// single value that changes only every few days: the last root of each body
// is kept with the bits of its eccentricity and given again for the same
// bits.
double RootOneLessSquare(int b, double e) {
  struct Kept {
    std::uint64_t bits = 0;
    double root = 0;
    bool held = false;
  };
  thread_local std::array<Kept, 11> kept{};
  Kept& k = kept[static_cast<std::size_t>(b)];
  const auto bits = std::bit_cast<std::uint64_t>(e);
  if (!k.held || k.bits != bits) k = {bits, PowHalf(1 - e * e), true};
  return k.root;
}

// The elements ComputePlanetsFrom writes: 1, 3..10 (lon and lat), 11 (lon).
bool WrittenFinite(const PosArray& lon, const PosArray& lat) {
  for (std::size_t i = 1; i <= 11; ++i) {
    if (i == 2) continue;
    if (!std::isfinite(lon[i]) || (i <= 10 && !std::isfinite(lat[i]))) return false;
  }
  return true;
}

}  // namespace

EphemerisStatus ParsePlanetDat(std::istream& in, const std::string& fileName, PlanetNumbers& out) {
  std::streambuf* buf = in.rdbuf();
  if (buf == nullptr) return {false, fileName + " 無法讀取"};
  using Traits = std::streambuf::traits_type;
  int line = 1;
  std::size_t count = 0;
  // The item being read, at most kMaxItem characters of it.
  char item[kMaxItem];
  std::size_t itemSize = 0;
  bool itemTooLong = false;
  int itemLine = 1;
  bool afterBreak = false;  // the last character read ended a line
  auto finishItem = [&](bool endOfLine) -> EphemerisStatus {
    // Blanks around the number are ignored.
    std::size_t b = 0, e = itemSize;
    while (b < e && IsBlank(item[b])) ++b;
    while (e > b && IsBlank(item[e - 1])) --e;
    const std::string_view text(item + b, e - b);
    if (text.empty() && !itemTooLong) {
      // A blank line, or nothing after a comma at the end of a line.
      if (endOfLine) return {};
      ++count;
      return {false, fileName + " " + Ordinal(count, itemLine) + "是空的"};
    }
    ++count;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    double value = 0;
    if (itemTooLong || !IsNumberText(text))
      return {false, fileName + " " + Ordinal(count, itemLine) + "「" + Shown(text) + "」不是數字"};
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last || !std::isfinite(value))
      return {false, fileName + " " + Ordinal(count, itemLine) + "「" + Shown(text) + "」超出範圍"};
    out[count - 1] = value;
    return {};
  };
  // The stream is taken a buffer-full at a time (what it holds in hand, so
  // the characters can be handed back); an item ends at a comma, a line
  // break (\n, \r or \r\n) or the end of the file.
  char chunk[8192];
  const char* p = chunk;
  const char* end = chunk;
  bool atEnd = false;
  bool lfOfCrLf = false;  // a \r ended the last chunk: a \n starting the next belongs to it
  for (;;) {
    if (p == end && !atEnd) {
      std::streamsize got = 0;
      if (!Traits::eq_int_type(buf->sgetc(), Traits::eof())) {
        std::streamsize avail = buf->in_avail();
        if (avail < 1) avail = 1;
        if (avail > static_cast<std::streamsize>(sizeof chunk)) avail = sizeof chunk;
        got = buf->sgetn(chunk, avail);
      }
      p = chunk;
      end = chunk + (got > 0 ? got : 0);
      atEnd = p == end;
      if (lfOfCrLf && p != end && *p == '\n') ++p;
      lfOfCrLf = false;
      continue;
    }
    const char* stop = p;
    while (stop != end && *stop != '\n' && *stop != '\r' && *stop != ',') ++stop;
    const std::size_t room = kMaxItem - itemSize;
    const auto run = static_cast<std::size_t>(stop - p);
    if (run > room) itemTooLong = true;
    if (run > 0) afterBreak = false;
    std::memcpy(item + itemSize, p, run < room ? run : room);
    itemSize += run < room ? run : room;
    p = stop;
    if (p == end && !atEnd) continue;  // the item goes on in the next chunk
    const char c = p == end ? '\0' : *p++;
    const bool endOfLine = c != ',';
    EphemerisStatus s = finishItem(endOfLine);
    if (!s.ok) return s;
    if (count == kPlanetDatCount) {
      // Nothing after the last number is read: the rest goes back.
      while (end != p) buf->sputbackc(*--end);
      return {};
    }
    if (p == end && atEnd) break;
    if (c == '\r') {
      if (p != end) {
        if (*p == '\n') ++p;
      } else {
        lfOfCrLf = true;
      }
    }
    if (endOfLine) ++line;
    afterBreak = endOfLine;
    itemSize = 0;
    itemTooLong = false;
    itemLine = line;
  }
  // A file that ends with a line break ends on the line before.
  const int lastLine = afterBreak && line > 1 ? line - 1 : line;
  return {false, fileName + " 只有 " + std::to_string(count) + " 個數字，少於 " +
                     std::to_string(kPlanetDatCount) + " 個：第 " + std::to_string(count + 1) +
                     " 個數字缺少（檔案在第 " + std::to_string(lastLine) + " 行結束）"};
}

namespace {

// A stream over bytes already in memory.
class MemoryBuffer : public std::streambuf {
 public:
  MemoryBuffer(const char* data, std::size_t size) {
    char* p = const_cast<char*>(data);  // only read through the get area
    setg(p, p, p + size);
  }
};

// What tells, without reading a file, that it is still the file as it was:
// which file (device and inode), its size, and the times of its last
// change of data (mtime) and of any change at all (ctime), to the
// nanosecond. A write to the file, a rename over it or a replacement moves
// at least one of them; ctime cannot be set back by a program.
struct FileStamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  struct timespec mtime {};
  struct timespec ctime {};
  bool operator==(const FileStamp& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec &&
           ctime.tv_nsec == o.ctime.tv_nsec;
  }
};

// The file's stamp, or nothing when it cannot be looked at (missing,
// a folder on the path missing or closed).
std::optional<FileStamp> StampOf(const std::filesystem::path& place) {
  struct stat info {};
  if (::stat(place.c_str(), &info) != 0) return std::nullopt;
  FileStamp s;
  s.dev = info.st_dev;
  s.ino = info.st_ino;
  s.size = info.st_size;
  s.mtime = info.st_mtim;
  s.ctime = info.st_ctim;
  return s;
}

// A file's times come from a clock that may run up to a tick behind the
// real one and are kept to the file system's own grain (down to whole
// seconds on some). A stamp taken while the file's last change is this
// recent could be given again by a change made just after the reading, so
// such a reading is not trusted by its stamp alone.
constexpr long kSettledSeconds = 2;

std::atomic<WallClock> g_clock{nullptr};

struct timespec Now() {
  if (const WallClock clock = g_clock.load()) return clock();
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return now;
}

bool SettledBefore(const FileStamp& s, const struct timespec& now) {
  const long long ns = (static_cast<long long>(now.tv_sec) - s.ctime.tv_sec) * 1000000000LL +
                       (now.tv_nsec - s.ctime.tv_nsec);
  return ns > kSettledSeconds * 1000000000LL;
}

// The places planet.dat is looked for, worked out once (the program does
// not move while it runs): the current directory first, then beside the
// running program.
const std::vector<std::filesystem::path>& Places() {
  static const std::vector<std::filesystem::path> places = DataFilePlaces(kPlanetDatName);
  return places;
}

// The last planet.dat read without fault: where, its stamp, its bytes and
// the numbers they gave. A reading whose place and stamp are the same as
// last time (and the last reading settled) takes the numbers without
// reading the file; otherwise the file is read, and bytes the same as last
// time give the same numbers without converting them again.
struct LastReading {
  std::mutex lock;
  bool held = false;
  std::size_t place = 0;  // index into Places()
  FileStamp stamp;
  bool settled = false;
  std::string bytes;
  PlanetNumbers numbers{};
};

LastReading& Last() {
  static LastReading last;
  return last;
}

// Whether something of that name may stand at a place (anything but a
// plain "no such file": a folder that cannot be searched may hide one).
bool MayExist(const std::filesystem::path& place) {
  struct stat info {};
  if (::stat(place.c_str(), &info) == 0) return true;
  return errno != ENOENT && errno != ENOTDIR;
}

// The numbers of the last reading when nothing can have changed: the file
// of the last reading, at the same place, with the same stamp, settled,
// and no planet.dat at a place looked at before it. One stat in the usual
// case (planet.dat in the current directory).
bool TakeUnchanged(PlanetNumbers& out) {
  LastReading& last = Last();
  const std::lock_guard<std::mutex> guard(last.lock);
  if (!last.held || !last.settled) return false;
  const std::vector<std::filesystem::path>& places = Places();
  for (std::size_t i = 0; i < last.place; ++i)
    if (MayExist(places[i])) return false;
  const std::optional<FileStamp> now = StampOf(places[last.place]);
  if (!now || !(*now == last.stamp)) return false;
  out = last.numbers;
  return true;
}

// Bytes of a planet.dat read whole; a longer file is refused (ours has
// some 8,000).
constexpr std::size_t kMaxPlanetDat = 1 << 20;

}  // namespace

void SetPlanetDatClock(WallClock clock) { g_clock.store(clock); }

EphemerisStatus ReadPlanetDat(PlanetNumbers& out) {
  if (TakeUnchanged(out)) return {};
  const std::vector<std::filesystem::path>& places = Places();
  for (std::size_t i = 0; i < places.size(); ++i) {
    const std::filesystem::path& place = places[i];
    // The clock before the stamp, the stamp before the bytes: a change
    // after either moves the stamp away from the one kept.
    const struct timespec now = Now();
    const std::optional<FileStamp> stamp = StampOf(place);
    std::string bytes;
    const std::string fileName = place.string();
    // Only a place with nothing of that name is passed over: whatever stands
    // there (a folder, a pipe, a file that cannot be read or is too long) is
    // what the user put in place of the file, and is told.
    const FileResult read = ReadRegularFile(place, kMaxPlanetDat, bytes);
    if (read.problem == FileProblem::NotFound) continue;
    if (!read.ok()) return {false, fileName + " 無法讀取：" + read.reason};
    LastReading& last = Last();
    {
      const std::lock_guard<std::mutex> guard(last.lock);
      if (last.held && last.bytes == bytes) {
        out = last.numbers;
        last.place = i;
        last.settled = stamp.has_value() && SettledBefore(*stamp, now);
        last.stamp = stamp.value_or(FileStamp{});
        return {};
      }
    }
    MemoryBuffer buffer(bytes.data(), bytes.size());
    std::istream in(&buffer);
    EphemerisStatus status = ParsePlanetDat(in, fileName, out);
    if (status.ok) {
      const std::lock_guard<std::mutex> guard(last.lock);
      last.held = true;
      last.place = i;
      last.settled = stamp.has_value() && SettledBefore(*stamp, now);
      last.stamp = stamp.value_or(FileStamp{});
      last.bytes = std::move(bytes);
      last.numbers = out;
    }
    return status;
  }
  std::string looked = "目前目錄";
  if (places.size() > 1) looked += "與 " + places[1].parent_path().string();
  return {false, std::string("找不到 ") + kPlanetDatName + "（已找過" + looked + "）"};
}

namespace {

// The positions of ComputePlanetsFrom; with `only` (3..10) the Earth and
// that body alone (-1: the Earth alone), the other records passed over (their eccentricities
// still checked: false when one leaves the range of real orbits, as the
// whole computation would have written a non-finite value for it).
bool PlanetsFrom(const PlanetNumbers& numbers, double centuries, PosArray& lon, PosArray& lat,
                 HelioArray* helio, int only) {
  const double t = centuries;
  const Moment at(centuries);
  NumberCursor in(numbers);
  Vec3 earth{0, 0, 0};  // P_E, the Earth's heliocentric position
  Vec3 w{0, 0, 0};      // W, the negated Earth velocity
  for (int b = 1; b <= 10; ++b) {
    if (b == 2) continue;  // the Moon has no record
    if (only != 0 && b != 1 && b != only) {
      SkipElement(in);  // the mean anomaly
      const double e = RadToDeg(Sng(ReadElement(in, at)));
      // Whether PowHalf(1 - e^2) would be finite: the root of a number
      // from minus infinity to 1 is finite exactly when that is not
      // negative (and not NaN).
      if (!(1 - e * e >= 0)) return false;
      in.Double();                                  // a
      for (int k = 0; k < 3; ++k) SkipElement(in);  // omega, node, incl
      if (b >= 6) SkipCorrections(in, b);
      continue;
    }
    const double m = Norm2Pi(ReadElement(in, at));
    const double e = RadToDeg(Sng(ReadElement(in, at)));
    double ea = m;  // Kepler's equation, five fixed-point steps
    for (int k = 0; k < 5; ++k) ea = m + e * std::sin(ea);
    const double a = in.Double();
    // Each of these is taken once and used wherever the formulas name it.
    const double sinE = std::sin(ea);
    const double cosE = std::cos(ea);
    const double root = RootOneLessSquare(b, e);  // sqrt(1 - e^2), as pow gives it
    const double nPrime = 0.0172021 / ((1 - e * cosE) * PowThreeHalves(b, a));
    const double u = -(a * nPrime) * sinE;
    const double v = ((a * nPrime) * root) * cosE;
    const double omega = ReadElement(in, at);
    const double node = ReadElement(in, at);
    const double incl = ReadElement(in, at);
    const Vec3 vel = OrbitToEcliptic(u, v, omega, node, incl);
    double gx = 0, gy = 0;
    if (b == 1) {
      w = {-vel.x, -vel.y, -vel.z};
    } else {
      gx = vel.x + w.x;
      gy = vel.y + w.y;
    }
    const double xo = a * (cosE - e);
    const double yo = (a * sinE) * root;
    Vec3 p = OrbitToEcliptic(xo, yo, omega, node, incl);
    if (b >= 6) {
      const Corrections q = ReadCorrections(in, b, at);
      p.x = p.x + q.q2;
      p.y = p.y + q.q1;
      p.z = p.z + q.q3;
    }
    if (helio != nullptr) (*helio)[static_cast<std::size_t>(b)] = {p.x, p.y, p.z};
    float rate = Sng((vel.y * p.x - vel.x * p.y) / (p.x * p.x + p.y * p.y));
    if (b == 1) {
      earth = p;
    } else {
      p.x = p.x - earth.x;
      p.y = p.y - earth.y;
      p.z = p.z - earth.z;
      rate = Sng((gy * p.x - gx * p.y) / (p.x * p.x + p.y * p.y));
    }
    const double delta = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    const LonLat ll = EclipticLonLat(p.x, p.y, p.z, LightTimeCorrection(delta, rate), b);
    const auto i = static_cast<std::size_t>(b);
    // A negative longitude marks a retrograde body; 0 cannot carry the mark.
    lon[i] = (rate < 0 && ll.lon != 0) ? -ll.lon : ll.lon;
    // The latitude array holds singles.
    lat[i] = Sng(ll.lat);
  }
  if (only != 0) return true;
  // The mean longitude of the Moon's ascending node, arc seconds to degrees;
  // Norm360 of a tiny negative sum is exactly 360, and a longitude is < 360.
  lon[11] = Norm360(((933060 - 6962910 * t) + (7.5 * t) * t) / 3600);
  if (lon[11] == 360) lon[11] = 0;
  return true;
}

}  // namespace

void ComputePlanetsFrom(const PlanetNumbers& numbers, double t, PosArray& lon, PosArray& lat,
                        HelioArray* helio) {
  PlanetsFrom(numbers, t, lon, lat, helio, 0);
}

namespace {
thread_local const PlanetNumbers* t_planetDat = nullptr;
}  // namespace

PlanetDatScope::PlanetDatScope(const PlanetNumbers& numbers) : previous_(t_planetDat) {
  t_planetDat = &numbers;
}

PlanetDatScope::~PlanetDatScope() { t_planetDat = previous_; }

const PlanetNumbers* PlanetDatInScope() { return t_planetDat; }

EphemerisStatus ComputePlanets(double t, PosArray& lon, PosArray& lat) {
  PlanetNumbers read;  // all filled by a reading that succeeds
  EphemerisStatus status;
  if (!t_planetDat) {
    status = ReadPlanetDat(read);
    if (!status.ok) return status;
  }
  const PlanetNumbers& numbers = t_planetDat ? *t_planetDat : read;
  PosArray newLon = lon;
  PosArray newLat = lat;
  ComputePlanetsFrom(numbers, t, newLon, newLat);
  if (!WrittenFinite(newLon, newLat)) {
    // The element polynomials leave the range of real orbits far from the
    // years they were fitted to (an eccentricity of 1 or more). When the
    // same file gives positions for 1900, the moment is to blame, not the
    // file, and the message must say so.
    PosArray lon1900 = lon;
    PosArray lat1900 = lat;
    ComputePlanetsFrom(numbers, 0, lon1900, lat1900);
    if (WrittenFinite(lon1900, lat1900))
      return {false,
              std::string("這個時刻離現代太遠，") + kPlanetDatName +
                  " 的軌道要素算不出行星的位置（結果不是有限的數）",
              true};
    return {false, std::string(kPlanetDatName) + " 的數值算不出位置（結果不是有限的數）"};
  }
  lon = newLon;
  lat = newLat;
  return status;
}

EphemerisStatus ComputePlanet(double t, int body, PosArray& lon, PosArray& lat) {
  PlanetNumbers read;
  if (!t_planetDat) {
    const EphemerisStatus status = ReadPlanetDat(read);
    if (!status.ok) return status;
  }
  const PlanetNumbers& numbers = t_planetDat ? *t_planetDat : read;
  PosArray newLon = lon;
  PosArray newLat = lat;
  const auto i = static_cast<std::size_t>(body == 0 ? 1 : body);
  if (!PlanetsFrom(numbers, t, newLon, newLat, nullptr, body == 0 ? -1 : body) ||
      !std::isfinite(newLon[i]) || !std::isfinite(newLat[i]))
    return ComputePlanets(t, lon, lat);  // its message, from the whole computation
  if (body == 0) return {};
  lon[i] = newLon[i];
  lat[i] = newLat[i];
  return {};
}

}  // namespace xh
