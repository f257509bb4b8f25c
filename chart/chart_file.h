// Chart files: the ten birth-data values of a chart, one per line, each
// line ended by CR LF, in the system's Traditional Chinese code page
// (CP950, Big5):
//   1 PersonName  2 BirthPlace  3 BirthYear  4 BirthMonth  5 BirthDay
//   6 BirthHour  7 BirthMinute  8 BirthLong (ddd.mm)  9 BirthLat (dd.mm)
//   10 BirthZone
// and, only when the time has seconds (an imported 08:37:30), an eleventh
// line with them: a program that reads ten lines reads the chart to the
// minute, as before. A chart whose birth time is not known (時辰不詳) has a
// twelfth line, "時辰不詳 正午" or "時辰不詳 日出" (the eleventh then empty
// when there are no seconds); its hour and minute hold the moment it is
// computed for, so a program that reads fewer lines reads that chart.
// Each value is written in the form the chart state holds it: a text
// verbatim, a number in print form (" 121.31 ", "-118.15 ").
//
// So that every value comes back whole:
// - a text with a blank at either end, or one that starts and ends with a
//   double quote, is written enclosed in double quotes; the reader removes
//   one pair of quotes only when they enclose the whole value. Commas and
//   quotes inside a value are kept as they are (one value per line).
// - a name or place that the code page cannot hold makes the writer save
//   the whole file in UTF-8 behind a byte order mark; the reader accepts
//   both.
// Saving writes a temporary file beside the target and renames it over the
// target, so a failed save leaves the old file as it was; a symbolic link is
// saved through to its target, a read-only file is refused, the old file's
// permissions are kept. Reading checks
// the whole file before it changes the chart state.
#pragma once

#include <cstddef>
#include <string>

#include "chart/chart_state.h"

namespace xh {

// Outcome of a file operation: ok, or a message naming the file and the
// reason, for the window to show.
struct FileStatus {
  bool ok = true;
  std::string message;
  // A fault of the input: a file to open that is missing, not a regular
  // file, too large or not a chart file, or data that cannot be saved. A
  // file that cannot be written (permissions, a full disk) is not.
  bool badInput = false;
};

// The twelfth line of a chart without its birth time.
inline constexpr const char* kTimeUnknownNoonLine = "時辰不詳 正午";
inline constexpr const char* kTimeUnknownSunriseLine = "時辰不詳 日出";

// A chart file is ten short lines; a larger file is some other file.
inline constexpr std::size_t kMaxChartFileBytes = 64 * 1024;

// The bytes of the chart file of the birth data of s. A text holding a line
// break cannot be kept on one line: the status says which value.
FileStatus ChartFileBytes(const ChartState& s, std::string& bytes);

// Writes the chart file at path (replacing an existing file).
FileStatus SaveChartFile(const std::string& path, const ChartState& s);

// Reads the chart file at path into the ten birth-data fields of s. Line 1
// is a text; lines 2 to 9 are numbers (FieldValue::Double) when they read
// as one number and texts otherwise; line 10 is a single. A file that
// cannot be read, has fewer than ten lines, or whose lines 3 to 10 are not
// numbers gives a status, and s is left unchanged.
FileStatus OpenChartFile(const std::string& path, ChartState& s);

// The same from the bytes of a file; name is used in the messages.
FileStatus ReadChartFileBytes(const std::string& bytes, const std::string& name, ChartState& s);

}  // namespace xh
