// Charts in and out of the library: folders of chart files, AAF files
// (#A93 records with their #B93, #ZNAM and #COM chunks) and CSV files with a
// header row naming the columns.
//
// AAF, as read here: a record starts with "#A93:" in the first column
// (name, first name, sex, date d.m.y, time h:mm, place, country; the sex
// may be left out), followed by "#B93:" (Julian day in universal time,
// latitude as 49n05, longitude as 8e11, zone as 1he, 5hw30 or 0e21:48,
// daylight-saving hours), "#ZNAM:" (the zone's abbreviation) and "#COM:"
// (comment, kept as notes). "*" marks a value as unknown; lines that do not
// start with "#" continue the chunk above; "#:" lines are comments. When
// the #B93 Julian day and the #A93 date and time disagree, the Julian day
// wins and the date and time are worked out from it. "#XHNAME:" and
// "#XHPLACE:" hold the name and place whole where this program's export
// could not put them into the #A93 fields as typed (a comma, a number
// sign); they win over the #A93 fields.
//
// The text of AAF and CSV files may be UTF-8 (with or without a byte order
// mark), Big5 (CP950) or Windows-1252, told apart for the whole file (lines
// of UTF-8 among lines of Big5 or Windows-1252 are read line by line); a
// line that fits none refuses the file with its number. Every text read is
// valid UTF-8.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "library/chart_library.h"

namespace xh::library {

// One record of an input: the chart read from it, or why it cannot be.
struct SourceRecord {
  std::string source;                 // file and record ("a.aaf 第 3 筆")
  std::optional<ChartRecord> record;  // nothing when it cannot be used
  std::string problem;                // why not (when record is empty)
  std::string note;                   // something changed on the way in
};

std::vector<SourceRecord> ParseAaf(const std::string& bytes, const std::string& name);
std::vector<SourceRecord> ParseCsv(const std::string& bytes, const std::string& name);

// The records of a path: a folder of chart files (its regular files, in
// name order; .aaf and .csv files among them give their records), an AAF
// file (.aaf or a first chunk "#"), a CSV file (.csv), or one chart file.
std::vector<SourceRecord> ReadInputPath(const std::string& path);

// The text of AAF and CSV files of charts (UTF-8; the CSV with a byte
// order mark, for spreadsheets).
std::string AafText(const std::vector<ChartRecord>& charts);
std::string CsvText(const std::vector<ChartRecord>& charts);

// Writes one chart file per chart into folder (created when missing),
// named by the chart's id and name. A chart that cannot be a chart file
// (a line break in its name) is passed over and named in the status at the
// end, the others written; a name or place too long for a chart file's
// size limit is cut to fit, and the status's message (ok) says which.
// progress(done, total) between files may return false to stop.
Status WriteChartFolder(const std::string& folder, const std::vector<ChartRecord>& charts,
                        std::size_t* written = nullptr,
                        const std::function<bool(std::size_t, std::size_t)>& progress = {});

// The records of a path as ReadInputPath gives them, handed on a piece at
// a time: an AAF file in pieces of some thousand records (its text is held,
// its records a piece at a time, so that a file of a million records does
// not need their memory all at once), any other path in one piece. piece
// may return false to stop. counted(n), when given, is told the number of
// records of a file before its first piece.
void ReadInputPathInPieces(const std::string& path,
                           const std::function<bool(std::vector<SourceRecord>&&)>& piece,
                           const std::function<void(std::size_t)>& counted = {});

// A piece of a path's records for a reader that leaves the parsing to
// others (the batch's workers): its records parsed, or the text of some
// records of an AAF file that parse() makes into them (on any thread,
// once), numbered and noted as ReadInputPathInPieces gives them.
struct InputPiece {
  std::size_t records = 0;           // what parse() gives
  std::vector<SourceRecord> parsed;  // when there is no parse
  std::function<std::vector<SourceRecord>()> parse;
};

// The records of a path as ReadInputPathInPieces gives them. An AAF or CSV
// file of UTF-8 (the most common) is read a block at a time, pieceRecords
// records in each piece and only those in memory, whatever the file's
// size, and so are those of a folder, its other entries' records handed
// on between them in the folder's order; any other path (an AAF or CSV file
// of Big5 or Windows-1252, an AAF file with a byte order mark, a chart
// file) comes in the pieces ReadInputPathInPieces makes. piece may return
// false to stop.
void StreamInputPath(const std::string& path, std::size_t pieceRecords,
                     const std::function<bool(InputPiece&&)>& piece);

// Writes bytes to path through a temporary file renamed over it
// (WriteFileSafely: through a link to its target, never over a read-only
// file, the old file's permissions kept).
Status WriteFileAtomically(const std::string& path, const std::string& bytes);

// What an import did with each record.
struct ImportLine {
  std::string source;
  std::string name;
  bool imported = false;
  std::int64_t id = 0;  // the new chart, or the one already there
  std::string reason;   // why skipped, or a note on what was changed
};
struct ImportReport {
  std::vector<ImportLine> lines;
  std::size_t imported = 0, skipped = 0;
  Status status;  // a failure of the library itself: nothing was imported
};

// Imports the records in one transaction. A record that cannot be used, or
// whose chart (same name, moment and place) is already in the library, is
// skipped with its reason. progress(done, total) may return false to cancel.
ImportReport ImportRecords(ChartLibrary& lib, const std::vector<SourceRecord>& records,
                           const std::function<bool(std::size_t, std::size_t)>& progress = {});

// An import of paths too large to hold (a file of a million records): read
// a piece at a time (ReadInputPathInPieces) and imported in one
// transaction all the same. The report goes to told, one line per record as
// ImportReportLines writes them and then the counts, only once the import
// has ended (the lines wait in a temporary file meanwhile); the failure of
// the library is not among them but in status. progress(done, known) is
// called between records, known being the records found so far.
struct StreamedImport {
  std::size_t imported = 0, skipped = 0;
  std::size_t existing = 0;     // of the skipped, those already in the library
  bool unreadablePath = false;  // a path named that is no file or folder to read
  Status status;
};
StreamedImport ImportPaths(ChartLibrary& lib, const std::vector<std::string>& paths,
                           const std::function<void(std::size_t, std::size_t)>& progress,
                           const std::function<void(const std::string&)>& told);

// The report as lines for the user: one per record, the failure of the
// library (unless withFailure is false: the caller tells it apart), then
// the counts.
std::vector<std::string> ImportReportLines(const ImportReport& r, bool withFailure = true);

}  // namespace xh::library
