// What the readers of AAF and CSV files and of folders share: the text of
// an input file as UTF-8 (library/encodings.cpp), the records of a file
// that cannot be read, and the AAF records read a piece at a time
// (library/aaf.cpp).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "library/formats.h"

namespace xh::library {

// The text of an input file as UTF-8, told apart for the whole file: UTF-8
// (with or without a byte order mark), else Big5 (CP950), else
// Windows-1252, the code page of European exports. Big5 and Windows-1252
// both take most bytes; a file is Big5 when most of its two-byte pairs
// begin in Big5's symbols and frequent characters (A1 to C6), where
// Windows-1252's letters with accents (à to ÿ, E0 to FF) do not lie. A
// file with lines of UTF-8 among lines of another code page (a Big5 file
// that a UTF-8 tool added to) is read line by line. A line that fits
// neither its file's code page nor UTF-8 refuses the file: problem names
// it. Whatever is returned is valid UTF-8.
struct InputDecoding {
  std::string text;
  std::string encoding;  // "UTF-8", "Big5", "Windows-1252"
  bool mixed = false;    // lines of UTF-8 among lines of the code page
  std::string problem;   // the file cannot be read as text
};

InputDecoding DecodeInput(const std::string& bytes);

// The note of the file's encoding put before each record's own.
void AddEncodingNote(std::vector<SourceRecord>& recs, const InputDecoding& d);

// The records of a file that cannot be read as text: one, saying why.
std::vector<SourceRecord> Unreadable(const std::string& name, const std::string& why);

bool IsSpace(char c);
std::string Trim(const std::string& s);

// Hands the records of the AAF text on some thousand at a time, numbered
// and noted as ParseAaf numbers and notes them.
void AafPieces(const std::string& text, const std::string& name, const InputDecoding& decoded,
               const std::function<bool(std::vector<SourceRecord>&&)>& piece,
               const std::function<void(std::size_t)>& counted);

// The records of an AAF text of UTF-8 that read(block) hands on a block at
// a time (the bytes it put at the start of block, 0 at the end, -1 on a
// failure with errno), in pieces of pieceRecords records numbered and noted
// as AafPieces numbers and notes them, each left unparsed: what is held is
// a piece's text and a block or two.
void AafStreamPieces(const std::function<long(std::string&)>& read, std::size_t blockBytes,
                     const std::string& name, std::size_t pieceRecords,
                     const std::function<bool(InputPiece&&)>& piece);

// The records of a CSV text of UTF-8 (after its byte order mark, when it
// has one) handed on a block at a time as for AafStreamPieces, in pieces of
// pieceRecords rows after the header row, numbered and told as ParseCsv
// numbers and tells them, each left unparsed.
void CsvStreamPieces(const std::function<long(std::string&)>& read, std::size_t blockBytes,
                     const std::string& name, bool byteOrderMark, std::size_t pieceRecords,
                     const std::function<bool(InputPiece&&)>& piece);

}  // namespace xh::library
