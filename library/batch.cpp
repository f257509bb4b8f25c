#include "library/batch.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "chart/natal.h"
#include "core/ephemeris/planets.h"
#include "core/json_text.h"
#include "core/utf8.h"

namespace xh::library {

namespace {

void Key(std::string& out, const char* key) {
  out += ",\"";
  out += key;
  out += "\":";
}

void Lines(std::string& out, const char* key, const std::vector<std::string>& a,
           const std::vector<std::string>* b = nullptr, const std::vector<std::string>* c = nullptr) {
  Key(out, key);
  out += '[';
  bool first = true;
  for (const std::vector<std::string>* v : {&a, b, c}) {
    if (!v) continue;
    for (const std::string& l : *v) {
      if (!first) out += ',';
      first = false;
      AppendJsonString(out, l);
    }
  }
  out += ']';
}

void Texts(std::string& out, const char* key, const TextArray& t, std::size_t last) {
  Key(out, key);
  out += '[';
  for (std::size_t i = 1; i <= last; ++i) {
    if (i > 1) out += ',';
    AppendJsonString(out, t[i]);
  }
  out += ']';
}

// Where each number of an array stands in the line, so that a later array
// holding the same value at the same place copies its text (the points
// repeat the bodies' longitudes and declinations).
struct NumberSpans {
  const PosArray* values = nullptr;
  std::size_t last = 0;                                       // written: 1 to last
  std::array<std::pair<std::size_t, std::size_t>, 16> at{};  // offset, length
};

void Numbers(std::string& out, const char* key, const PosArray& a, std::size_t last,
             NumberSpans* spans = nullptr, const NumberSpans* same = nullptr) {
  Key(out, key);
  out += '[';
  for (std::size_t i = 1; i <= last; ++i) {
    if (i > 1) out += ',';
    const std::size_t start = out.size();
    if (same && i <= same->last &&
        std::bit_cast<std::uint64_t>((*same->values)[i]) == std::bit_cast<std::uint64_t>(a[i])) {
      const auto [offset, length] = same->at[i];
      out.append(out, offset, length);
    } else {
      AppendJsonNumber(out, a[i]);
    }
    if (spans) spans->at[i] = {start, out.size() - start};
  }
  out += ']';
  if (spans) {
    spans->values = &a;
    spans->last = last;
  }
}

// The text with every byte that is not part of a UTF-8 character (a name
// an older version kept from a file of another code page) as U+FFFD: JSON
// is UTF-8, and such bytes are never its quotes, commas or brackets.
std::string ValidUtf8Text(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 16);
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (n > 0 && i + n <= s.size() && IsValidUtf8(s.substr(i, n))) {
      out.append(s.substr(i, n));
      i += n;
    } else {
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

// Appends the line of r; false when it is an error line.
bool AppendLine(std::string& out, const BatchRecord& r) {
  out += "{\"id\":";
  out += std::to_string(r.id);
  out += ",\"name\":";
  AppendJsonString(out, r.name);
  const auto error = [&](const std::string& why) {
    out += ",\"error\":";
    AppendJsonString(out, why);
    out += '}';
    return false;
  };
  if (!r.fields) return error(r.problem);
  ChartState s;
  if (std::optional<BirthDataProblem> p = StoreBirthFields(s, *r.fields))
    return error(BirthDataMessage(*p));
  NatalTexts texts;
  const EphemerisStatus st = ComputeNatalChart(s, texts);
  if (!st.ok) return error(st.message);
  // The members of the natal chart's JSON, in its order.
  Lines(out, "header", texts.header);
  Texts(out, "List1", s.NatalPlanetText, 11);
  Texts(out, "List2", s.NatalCuspText, 12);
  Lines(out, "List3", texts.aspects, &texts.antiscia, &texts.parallels);
  Key(out, "ChartJD");
  AppendJsonNumber(out, s.ChartJD);
  Key(out, "ChartT");
  AppendJsonNumber(out, s.ChartT);
  NumberSpans lon, decl;
  Numbers(out, "PlanetLonSigned", s.PlanetLonSigned, 11, &lon);
  Numbers(out, "PlanetLat", s.PlanetLat, 11);
  Numbers(out, "PlanetDecl", s.PlanetDecl, 12, &decl);
  Numbers(out, "HouseCusp", s.HouseCusp, 12);
  Numbers(out, "PointLon", s.PointLon, 12, nullptr, &lon);
  Numbers(out, "PointDecl", s.PointDecl, 12, nullptr, &decl);
  out += '}';
  return true;
}

}  // namespace

std::string BatchLine(const BatchRecord& r) {
  std::string out;
  AppendLine(out, r);
  return IsValidUtf8(out) ? out : ValidUtf8Text(out);
}

std::size_t RunBatch(const std::vector<BatchRecord>& records, unsigned threads,
                     const std::function<void(std::string_view)>& write) {
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  constexpr std::size_t kChunk = 256;
  const std::size_t chunks = (records.size() + kChunk - 1) / kChunk;
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(chunks, 1)));
  std::vector<std::string> done(chunks);
  std::vector<char> ready(chunks, 0);
  std::mutex lock;
  std::condition_variable cv;
  std::atomic<std::size_t> next{0}, errors{0};
  // planet.dat read once for the run, not found and read again for every
  // chart; when it cannot be read, each chart tells why as before.
  PlanetNumbers planetDat{};
  const bool havePlanetDat = ReadPlanetDat(planetDat).ok;
  const auto work = [&] {
    std::optional<PlanetDatScope> pinned;
    if (havePlanetDat) pinned.emplace(planetDat);
    for (std::size_t c; (c = next.fetch_add(1)) < chunks;) {
      std::string out;
      out.reserve(kChunk * 3000);
      const std::size_t end = std::min(records.size(), (c + 1) * kChunk);
      std::size_t bad = 0;
      for (std::size_t i = c * kChunk; i < end; ++i) {
        if (!AppendLine(out, records[i])) ++bad;
        out += '\n';
      }
      if (!IsValidUtf8(out)) out = ValidUtf8Text(out);
      errors += bad;
      {
        const std::lock_guard<std::mutex> g(lock);
        done[c] = std::move(out);
        ready[c] = 1;
      }
      cv.notify_all();
    }
  };
  // As many workers as the system gives (a process at its limit of
  // threads gets none): the pieces left are computed on this thread.
  std::vector<std::jthread> pool;
  try {
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
  } catch (const std::system_error&) {
  }
  if (pool.empty()) work();
  // The lines in the order of the records, as soon as each piece is done.
  for (std::size_t c = 0; c < chunks; ++c) {
    std::string piece;
    {
      std::unique_lock<std::mutex> g(lock);
      cv.wait(g, [&] { return ready[c] != 0; });
      piece = std::move(done[c]);
    }
    write(piece);
  }
  pool.clear();
  return errors.load();
}

}  // namespace xh::library
