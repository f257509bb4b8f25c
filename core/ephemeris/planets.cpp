// Mercury to Pluto, the provisional Sun and the mean node from the
// Keplerian elements and coordinate corrections of planet.dat.

#include "core/ephemeris/planets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/angle.h"
#include "core/polar.h"
#include "core/data_files.h"
#include "core/single.h"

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

// One polynomial c0 + c1*T + c2*T^2 of degrees (c2 single), at single
// precision, in radians.
double ReadElement(NumberCursor& in, double t) {
  const double c0 = in.Double();
  const double c1 = in.Double();
  const float c2 = in.Single();
  return DegToRad(Sng((c0 + c1 * t) + c2 * std::pow(t, 2)));
}

struct Corrections {
  double q1 = 0;  // added to Y
  double q2 = 0;  // added to X
  double q3 = 0;  // added to Z
};

// The correction block of Jupiter (b = 6) to Pluto (b = 10): up to three
// parts, each a base polynomial and a fixed number of cosine terms.
Corrections ReadCorrections(NumberCursor& in, int b, double t) {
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
      s = Sng(s + DegToRad(Sng(amp)) * std::cos(((freq * t + phase) * 3.1415926535898) / 180));
    }
    q[k - 1] = RadToDeg(Sng(base + s));
  }
  return {q[0], q[1], q[2]};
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
  double phi = RectToPolar(rho, z).theta;
  if (phi > 0.35) phi = phi - 2 * 3.1415926535898;
  return {lon, RadToDeg(Sng(phi))};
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
  MemoryBuffer(char* data, std::size_t size) { setg(data, data, data + size); }
};

// The bytes of the last planet.dat read without fault and the numbers they
// gave. The file is read on every computation, so a changed file counts at
// once; bytes the same as last time give the same numbers, which are then
// not converted again.
struct LastReading {
  std::mutex lock;
  std::string bytes;
  PlanetNumbers numbers{};
};

LastReading& Last() {
  static LastReading last;
  return last;
}

// Bytes of a planet.dat held for the comparison; a longer file is parsed
// straight from the file.
constexpr std::size_t kMaxHeld = 16384;

// Reads planet.dat at `place` and parses it, or takes the numbers of the
// last reading when the bytes are the same. Nothing when `place` is not a
// regular file that can be opened (opened without waiting, so a pipe of
// that name cannot hold the program up).
std::optional<EphemerisStatus> ReadPlanetDatFile(const std::filesystem::path& place, PlanetNumbers& out) {
  const int fd = ::open(place.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  const std::string fileName = place.string();
  if (info.st_size >= static_cast<off_t>(kMaxHeld)) {
    ::close(fd);
    std::ifstream file(place, std::ios::binary);
    if (!file) return std::nullopt;
    return ParsePlanetDat(file, fileName, out);
  }
  // The whole file, in one read when its size is known.
  std::array<char, kMaxHeld> bytes;
  std::size_t size = 0;
  while (size < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + size, bytes.size() - size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    size += static_cast<std::size_t>(got);
    if (info.st_size > 0 && size >= static_cast<std::size_t>(info.st_size)) break;
  }
  ::close(fd);
  if (size == bytes.size()) {  // grown since: read it from the file itself
    std::ifstream file(place, std::ios::binary);
    if (!file) return std::nullopt;
    return ParsePlanetDat(file, fileName, out);
  }
  const std::string_view held(bytes.data(), size);
  LastReading& last = Last();
  {
    const std::lock_guard<std::mutex> guard(last.lock);
    if (!last.bytes.empty() && last.bytes == held) {
      out = last.numbers;
      return EphemerisStatus{};
    }
  }
  MemoryBuffer buffer(bytes.data(), size);
  std::istream in(&buffer);
  EphemerisStatus status = ParsePlanetDat(in, fileName, out);
  if (status.ok) {
    const std::lock_guard<std::mutex> guard(last.lock);
    last.bytes.assign(held);
    last.numbers = out;
  }
  return status;
}

}  // namespace

EphemerisStatus ReadPlanetDat(PlanetNumbers& out) {
  namespace fs = std::filesystem;
  const auto readAt = [&out](const fs::path& place) { return ReadPlanetDatFile(place, out); };
  // The current directory is the first place; the program's own folders
  // are only worked out when it has no planet.dat.
  if (auto s = readAt(fs::path(kPlanetDatName))) return *std::move(s);
  const std::vector<fs::path> places = DataFilePlaces(kPlanetDatName);
  for (const fs::path& place : places)
    if (auto s = readAt(place)) return *std::move(s);
  std::string looked = "目前目錄";
  if (places.size() > 1) looked += "與 " + places[1].parent_path().string();
  return {false, std::string("找不到 ") + kPlanetDatName + "（已找過" + looked + "）"};
}

void ComputePlanetsFrom(const PlanetNumbers& numbers, double t, PosArray& lon, PosArray& lat,
                        HelioArray* helio) {
  NumberCursor in(numbers);
  Vec3 earth{0, 0, 0};  // P_E, the Earth's heliocentric position
  Vec3 w{0, 0, 0};      // W, the negated Earth velocity
  for (int b = 1; b <= 10; ++b) {
    if (b == 2) continue;  // the Moon has no record
    const double m = Norm2Pi(ReadElement(in, t));
    const double e = RadToDeg(Sng(ReadElement(in, t)));
    double ea = m;  // Kepler's equation, five fixed-point steps
    for (int k = 0; k < 5; ++k) ea = m + e * std::sin(ea);
    const double a = in.Double();
    const double nPrime = 0.0172021 / ((1 - e * std::cos(ea)) * std::pow(a, 1.5));
    const double u = -(a * nPrime) * std::sin(ea);
    const double v = ((a * nPrime) * std::pow(1 - e * e, 0.5)) * std::cos(ea);
    const double omega = ReadElement(in, t);
    const double node = ReadElement(in, t);
    const double incl = ReadElement(in, t);
    const Vec3 vel = OrbitToEcliptic(u, v, omega, node, incl);
    double gx = 0, gy = 0;
    if (b == 1) {
      w = {-vel.x, -vel.y, -vel.z};
    } else {
      gx = vel.x + w.x;
      gy = vel.y + w.y;
    }
    const double xo = a * (std::cos(ea) - e);
    const double yo = (a * std::sin(ea)) * std::pow(1 - e * e, 0.5);
    Vec3 p = OrbitToEcliptic(xo, yo, omega, node, incl);
    if (b >= 6) {
      const Corrections q = ReadCorrections(in, b, t);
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
  // The mean longitude of the Moon's ascending node, arc seconds to degrees;
  // Norm360 of a tiny negative sum is exactly 360, and a longitude is < 360.
  lon[11] = Norm360(((933060 - 6962910 * t) + (7.5 * t) * t) / 3600);
  if (lon[11] == 360) lon[11] = 0;
}

EphemerisStatus ComputePlanets(double t, PosArray& lon, PosArray& lat) {
  PlanetNumbers numbers{};
  EphemerisStatus status = ReadPlanetDat(numbers);
  if (!status.ok) return status;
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

}  // namespace xh
