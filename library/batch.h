// The batch computation: the natal chart of many records, on every core,
// one JSON line per chart with the fields of the natal chart's JSON (header,
// the three lists, ChartJD, ChartT, PlanetLonSigned, PlanetLat, PlanetDecl,
// HouseCusp, PointLon, PointDecl) after the record's id and name. A record
// that cannot be computed gives a line with its error instead.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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

// Computes every record on `threads` workers (0: every core) and hands the
// lines to write in the order of the records, in pieces of many lines.
// Gives the number of error lines.
std::size_t RunBatch(const std::vector<BatchRecord>& records, unsigned threads,
                     const std::function<void(std::string_view)>& write);

}  // namespace xh::library
