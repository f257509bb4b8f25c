// Plain-text helpers shared by the file readers: lines of a text and
// character set conversion.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace xh {

// Lines ended by CR LF (a lone LF or CR is accepted too); text after the
// last line break is a line when it is not empty.
std::vector<std::string> SplitLines(const std::string& text);

// Converts between character sets (iconv names); nullopt when some
// character has no place in the target set or the input is malformed.
std::optional<std::string> ConvertText(const std::string& in, const char* to, const char* from);

}  // namespace xh
