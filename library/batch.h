// The batch computation: the natal chart of many records, on every core,
// one JSON line per chart with the fields of the natal chart's JSON (header,
// the three lists, ChartJD, ChartT, PlanetLonSigned, PlanetLat, PlanetDecl,
// HouseCusp, PointLon, PointDecl) after the record's id and name. A record
// that cannot be computed gives a line with its error instead.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chart/birth_input.h"

namespace xh::library {

struct BatchRecord {
  std::int64_t id = 0;
  std::string name;
  std::optional<BirthFields> fields;  // nothing: the record could not be read
  std::string problem;                // why, when fields is empty
};

// The line of one record (without the line break).
std::string BatchLine(const BatchRecord& r);

// The records of one piece of a batch (a few hundred): held, seen in the
// caller's memory, or made by make() on the worker that computes them (an
// AAF piece parsed there rather than on the thread that reads the file).
struct BatchPiece {
  std::vector<BatchRecord> records;
  std::span<const BatchRecord> view;               // when records is empty
  std::function<std::vector<BatchRecord>()> make;  // when both are empty
};
using BatchHand = std::function<void(BatchPiece&&)>;

// The size of the pieces a reader best hands on (larger ones of held
// records are cut to it).
inline constexpr std::size_t kBatchPieceRecords = 256;

// The batch as a stream: read(hand) runs on a reader thread and hands the
// pieces on in the order of the records; `threads` workers (0: every core)
// compute them while this thread hands the lines to write in that order.
// The pieces read but not computed and the lines computed but not written
// are a few per worker, so the memory stays the same whatever the input's
// size. On one thread, or when no thread can be made, everything runs on
// this thread, a piece at a time. Gives the number of error lines; what
// read throws is thrown here once the pieces handed on are written, what
// write throws at once (nothing more is read or computed).
std::size_t RunBatchStream(const std::function<void(const BatchHand&)>& read, unsigned threads,
                           const std::function<void(std::string_view)>& write);

// RunBatchStream of records held in memory.
std::size_t RunBatch(const std::vector<BatchRecord>& records, unsigned threads,
                     const std::function<void(std::string_view)>& write);

}  // namespace xh::library
