// Character-wise access to UTF-8 texts. The list texts count characters
// (a Chinese character is one character, two display columns), so taking
// "the first two characters" of a name or "the last 16 characters" of a
// position text works on code points, never on bytes. Malformed bytes count
// as one character each, so no call reads past the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace xh {

// Byte length of the character starting at s[i] (1 for a malformed byte).
inline std::size_t Utf8CharBytes(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  std::size_t n = 1;
  if (c >= 0xF0 && c < 0xF8) n = 4;
  else if (c >= 0xE0) n = c < 0xF0 ? 3 : 1;
  else if (c >= 0xC0) n = 2;
  if (i + n > s.size()) return 1;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

// Number of characters.
inline std::size_t Utf8Length(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); i += Utf8CharBytes(s, i)) ++count;
  return count;
}

// Characters start..start+count-1, counted from 1 (Mid$); a range beyond
// the end is cut at the end.
inline std::string Utf8Mid(std::string_view s, std::size_t start, std::size_t count) {
  if (start < 1) start = 1;
  std::size_t i = 0, ch = 1;
  while (i < s.size() && ch < start) {
    i += Utf8CharBytes(s, i);
    ++ch;
  }
  const std::size_t from = i;
  for (std::size_t k = 0; k < count && i < s.size(); ++k) i += Utf8CharBytes(s, i);
  return std::string(s.substr(from, i - from));
}

// The first count characters (Left$).
inline std::string Utf8Left(std::string_view s, std::size_t count) { return Utf8Mid(s, 1, count); }

// The last count characters (Right$); the whole text when it is shorter.
inline std::string Utf8Right(std::string_view s, std::size_t count) {
  const std::size_t len = Utf8Length(s);
  return len <= count ? std::string(s) : Utf8Mid(s, len - count + 1, count);
}

// The text cut to at most maxBytes bytes, between characters (a name
// shortened to a limit of bytes never ends inside a character).
inline void Utf8CutToBytes(std::string& s, std::size_t maxBytes) {
  if (s.size() <= maxBytes) return;
  std::size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
  s.resize(cut);
}

// True when s is well-formed UTF-8: no stray or missing continuation
// bytes, no overlong forms, no surrogates, nothing beyond U+10FFFF.
inline bool IsValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t n;
    unsigned lo = 0x80, hi = 0xBF;  // range of the second byte
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c == 0xE0) n = 3, lo = 0xA0;
    else if (c == 0xED) n = 3, hi = 0x9F;
    else if (c >= 0xE1 && c <= 0xEF) n = 3;
    else if (c == 0xF0) n = 4, lo = 0x90;
    else if (c == 0xF4) n = 4, hi = 0x8F;
    else if (c >= 0xF1 && c <= 0xF3) n = 4;
    else return false;
    if (i + n > s.size()) return false;
    const auto c1 = static_cast<unsigned char>(s[i + 1]);
    if (c1 < lo || c1 > hi) return false;
    for (std::size_t k = 2; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// Display width in columns, the one measure of the listings and of the
// drawings without fonts: a character below U+0080 takes one column, any
// other character (Chinese, a full-width sign, ° or an accented letter)
// two. Counted by lead bytes: a stray continuation byte adds nothing, a
// stray lead byte two.
inline std::size_t DisplayWidth(std::string_view s) {
  std::size_t columns = 0;
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) columns += 1;
    else if (c >= 0xC0) columns += 2;
  }
  return columns;
}

}  // namespace xh
