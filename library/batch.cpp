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
#include <deque>
#include <exception>
#include <iterator>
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
  std::size_t last = 0;                                      // written: 1 to last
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
    const std::size_t n = c < 0x80             ? 1
                          : (c & 0xE0) == 0xC0 ? 2
                          : (c & 0xF0) == 0xE0 ? 3
                          : (c & 0xF8) == 0xF0 ? 4
                                               : 0;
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

namespace {

// The lines of a piece's records, each ended by a line break, as valid
// UTF-8; bad counts the error lines.
std::string PieceLines(BatchPiece& piece, std::size_t& bad) {
  if (piece.records.empty() && piece.view.empty() && piece.make) piece.records = piece.make();
  const std::span<const BatchRecord> recs = piece.records.empty()
                                                ? piece.view
                                                : std::span<const BatchRecord>(piece.records);
  std::string out;
  out.reserve(recs.size() * 4096);
  for (const BatchRecord& r : recs) {
    if (!AppendLine(out, r)) ++bad;
    out += '\n';
  }
  if (!IsValidUtf8(out)) out = ValidUtf8Text(out);
  return out;
}

// Pieces of held records no larger than kBatchPieceRecords.
template <typename Hand>
void CutPiece(BatchPiece&& piece, const Hand& hand) {
  const auto cut = [&](auto& recs, auto part) {
    for (std::size_t b = 0; b < recs.size(); b += kBatchPieceRecords)
      hand(part(b, std::min(recs.size(), b + kBatchPieceRecords)));
  };
  if (piece.records.size() > kBatchPieceRecords) {
    cut(piece.records, [&](std::size_t b, std::size_t e) {
      BatchPiece p;
      p.records.assign(std::make_move_iterator(piece.records.begin() + static_cast<std::ptrdiff_t>(b)),
                       std::make_move_iterator(piece.records.begin() + static_cast<std::ptrdiff_t>(e)));
      return p;
    });
  } else if (piece.records.empty() && piece.view.size() > kBatchPieceRecords) {
    cut(piece.view, [&](std::size_t b, std::size_t e) {
      BatchPiece p;
      p.view = piece.view.subspan(b, e - b);
      return p;
    });
  } else {
    hand(std::move(piece));
  }
}

}  // namespace

std::size_t RunBatchStream(const std::function<void(const BatchHand&)>& read, unsigned threads,
                           const std::function<void(std::string_view)>& write) {
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  // planet.dat read once for the run, not found and read again for every
  // chart; when it cannot be read, each chart tells why as before.
  PlanetNumbers planetDat{};
  const bool havePlanetDat = ReadPlanetDat(planetDat).ok;
  std::size_t errors = 0;
  const auto alone = [&] {
    std::optional<PlanetDatScope> pinned;
    if (havePlanetDat) pinned.emplace(planetDat);
    read([&](BatchPiece&& piece) {
      CutPiece(std::move(piece), [&](BatchPiece&& p) { write(PieceLines(p, errors)); });
    });
    return errors;
  };
  if (threads == 1) return alone();

  // The pieces go through a queue of at most kQueued read and not taken,
  // are taken in their order, and a worker takes piece n only while n is
  // within kWindow of the next to write, so that the lines done and not
  // written fit the ring of kWindow places.
  const std::size_t kQueued = threads + 4;
  const std::size_t kWindow = 4 * std::size_t{threads} + 8;
  struct Queued {
    std::size_t n;
    BatchPiece piece;
  };
  std::mutex lock;
  std::condition_variable readerCv, workerCv, writerCv;
  std::deque<Queued> queue;
  std::vector<std::optional<std::string>> ring(kWindow);
  std::size_t handed = 0, written = 0;
  bool readDone = false, stop = false;
  std::exception_ptr readFailure;
  std::atomic<std::size_t> bad{0};

  const auto work = [&] {
    std::optional<PlanetDatScope> pinned;
    if (havePlanetDat) pinned.emplace(planetDat);
    for (;;) {
      Queued q;
      {
        std::unique_lock<std::mutex> g(lock);
        workerCv.wait(g, [&] {
          return stop || (!queue.empty() && queue.front().n < written + kWindow) ||
                 (readDone && queue.empty());
        });
        if (stop || queue.empty()) return;
        q = std::move(queue.front());
        queue.pop_front();
      }
      readerCv.notify_one();
      std::size_t n = 0;
      std::string lines = PieceLines(q.piece, n);
      bad += n;
      q.piece = {};
      {
        const std::lock_guard<std::mutex> g(lock);
        ring[q.n % kWindow] = std::move(lines);
      }
      writerCv.notify_one();
    }
  };
  // As many workers as the system gives (a process at its limit of
  // threads gets none, and then this thread does it all).
  std::vector<std::jthread> pool;
  try {
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
  } catch (const std::system_error&) {
  }
  const auto release = [&] {
    {
      const std::lock_guard<std::mutex> g(lock);
      stop = true;
    }
    workerCv.notify_all();
    pool.clear();
  };
  if (pool.empty()) return alone();
  std::jthread reader;
  try {
    reader = std::jthread([&] {
      try {
        read([&](BatchPiece&& piece) {
          CutPiece(std::move(piece), [&](BatchPiece&& p) {
            {
              std::unique_lock<std::mutex> g(lock);
              readerCv.wait(g, [&] { return stop || queue.size() < kQueued; });
              if (stop) return;  // the writing failed: the rest is not computed
              queue.push_back({handed++, std::move(p)});
            }
            workerCv.notify_one();
          });
        });
      } catch (...) {
        readFailure = std::current_exception();
      }
      {
        const std::lock_guard<std::mutex> g(lock);
        readDone = true;
      }
      workerCv.notify_all();
      writerCv.notify_one();
    });
  } catch (const std::system_error&) {
    release();
    return alone();
  }
  // The lines in the order of the records, as soon as each piece is done.
  std::exception_ptr writeFailure;
  try {
    for (std::size_t n = 0;; ++n) {
      std::string lines;
      {
        std::unique_lock<std::mutex> g(lock);
        writerCv.wait(g, [&] { return ring[n % kWindow].has_value() || (readDone && n == handed); });
        if (!ring[n % kWindow]) break;
        lines = std::move(*ring[n % kWindow]);
        ring[n % kWindow].reset();
        written = n + 1;
      }
      workerCv.notify_all();
      write(lines);
    }
  } catch (...) {
    writeFailure = std::current_exception();
  }
  // A write that failed stops the reader and the workers where they are.
  {
    const std::lock_guard<std::mutex> g(lock);
    stop = true;
  }
  readerCv.notify_all();
  reader.join();
  release();
  if (writeFailure) std::rethrow_exception(writeFailure);
  if (readFailure) std::rethrow_exception(readFailure);
  return bad.load();
}

std::size_t RunBatch(const std::vector<BatchRecord>& records, unsigned threads,
                     const std::function<void(std::string_view)>& write) {
  return RunBatchStream(
      [&](const BatchHand& hand) {
        BatchPiece all;
        all.view = records;
        hand(std::move(all));
      },
      threads, write);
}

}  // namespace xh::library
