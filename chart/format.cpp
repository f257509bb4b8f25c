#include "chart/format.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "chart/listing_text.h"
#include "chart/tables.h"
#include "core/angle.h"
#include "core/numtext.h"
#include "core/single.h"
#include "core/text.h"
#include "core/utf8.h"

namespace xh {

namespace {

// Appends n as two digits (0..99; a number beyond takes its own digits).
void AppendTwoDigits(std::string& out, int n) {
  if (n >= 0 && n <= 99) {
    const char digits[2] = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    out.append(digits, 2);
  } else {
    out += std::to_string(n);
  }
}

// The first two characters of each name, 0..12, taken once.
const std::array<std::string, 13>& ShortNames() {
  static const std::array<std::string, 13> names = [] {
    std::array<std::string, 13> n;
    for (std::size_t i = 1; i <= 12; ++i) n[i] = Utf8Left(PlanetName[i], 2);
    return n;
  }();
  return names;
}

// Sign and branch of signs 1..12, three characters each, taken once.
const std::array<std::string, 13>& SignTexts() {
  static const std::array<std::string, 13> signs = [] {
    std::array<std::string, 13> t;
    for (std::size_t s = 1; s <= 12; ++s) t[s] = Utf8Mid(SignBranchText, 3 * s - 2, 3);
    return t;
  }();
  return signs;
}

// Sign 1..12, degrees 0..29 and minutes 0..59 of |value| rounded to single;
// not `finite` for a value that is not a number or infinite.
struct SignDegMin {
  bool finite = false;
  int sign = 0, deg = 0, min = 0;
};

SignDegMin SplitPosition(double value) {
  SignDegMin out;
  const float a = Sng(std::fabs(value));
  if (!std::isfinite(a)) return out;
  out.finite = true;
  const double whole = Int(a);  // a >= 0, whole degrees, exact
  // Sign from the degrees modulo 360: exactly 360 (a normalisation that
  // rounds up) is 0 of 白羊.
  if (whole < 4294967296.0) {  // 2^32: the usual case, in 32-bit arithmetic
    const auto n = static_cast<std::uint32_t>(whole);
    out.sign = static_cast<int>(n % 360 / 30) + 1;  // 1..12
    out.deg = static_cast<int>(n % 30);             // 0..29
  } else if (whole < 9007199254740992.0) {          // 2^53: the whole degrees as an exact integer
    const auto n = static_cast<std::uint64_t>(whole);
    out.sign = static_cast<int>(n % 360 / 30) + 1;  // 1..12
    out.deg = static_cast<int>(n % 30);             // 0..29
  } else {
    out.sign = static_cast<int>(std::fmod(whole, 360.0) / 30) + 1;
    out.deg = static_cast<int>(std::fmod(whole, 30.0));
  }
  // 60 * (A - D) is formed in single; the half-up rounding in double.
  const float sixty = Sng(60 * (static_cast<double>(a) - whole));
  out.min = static_cast<int>(Int(static_cast<double>(sixty) + 0.5));  // 0..60
  if (out.min >= 60) out.min = 59;                                    // no carry into the degrees
  return out;
}

// Writes n (0..99) as two digits at out.
char* PutTwoDigits(char* out, int n) {
  out[0] = static_cast<char>('0' + n / 10);
  out[1] = static_cast<char>('0' + n % 10);
  return out + 2;
}

// Appends the short text, "+DD MM" / "-DD MM" (" -- --" for no value).
void AppendShortText(std::string& out, double value) {
  const SignDegMin p = SplitPosition(value);
  if (!p.finite) {
    out += " -- --";
    return;
  }
  // A declination (magnitude up to 90) shows its whole degrees, +31 01 as
  // well as +01 01; a larger magnitude is no declination and keeps the
  // degrees within its sign. Two digits each, minutes 0..59.
  const double whole = Int(Sng(std::fabs(value)));
  const int deg = whole <= 90 ? static_cast<int>(whole) : p.deg;
  char text[6];
  text[0] = value < 0 ? '-' : '+';
  PutTwoDigits(text + 1, deg);
  text[3] = ' ';
  PutTwoDigits(text + 4, p.min);
  out.append(text, sizeof text);
}

std::string ShortText(double value) {
  std::string out;
  AppendShortText(out, value);
  return out;
}

}  // namespace

namespace {

const std::string& NameOf(int index) {
  static const std::string kNoName;
  if (TranslatingTexts()) return ListBodyName(index);
  return (index >= 1 && index <= 12) ? ShortNames()[static_cast<std::size_t>(index)] : kNoName;
}

// AppendBody in the installed language: the sign and the words translated,
// the same numbers; returns the characters appended.
std::size_t AppendTranslatedBody(std::string& out, double value) {
  const bool negative = value < 0;
  const SignDegMin p = SplitPosition(value);
  const std::size_t at = out.size();
  out += "   ";
  if (p.finite) {
    out += ListSignText(p.sign);
    AppendTwoDigits(out, p.deg);
  } else {
    out += PadToWidth("－－－", DisplayWidth(ListSignText(1)));
    out += "--";
  }
  out += XhTr("xh::Listing", "度");
  if (p.finite) AppendTwoDigits(out, p.min);
  else out += "--";
  out += XhTr("xh::Listing", "分");
  out += negative ? XhTr("xh::Listing", " 逆 ") : "    ";
  return Utf8Length(std::string_view(out).substr(at));
}

// Appends the text after the name: three blanks, sign and branch (three
// characters), DD, 度, MM, 分 and the mark; returns its characters.
std::size_t AppendBody(std::string& out, double value) {
  if (TranslatingTexts()) return AppendTranslatedBody(out, value);
  const bool negative = value < 0;
  const SignDegMin p = SplitPosition(value);
  if (p.finite) {
    // Degrees 0..29 and minutes 0..59: two digits each; one append.
    constexpr std::string_view kDeg = "度", kMin = "分";
    const std::string_view sign = SignTexts()[static_cast<std::size_t>(p.sign)];
    const std::string_view mark = negative ? " 逆 " : "    ";
    char text[64];
    char* at = text;
    const auto put = [&at](std::string_view s) {
      std::memcpy(at, s.data(), s.size());
      at += s.size();
    };
    put("   ");
    put(sign);
    at = PutTwoDigits(at, p.deg);
    put(kDeg);
    at = PutTwoDigits(at, p.min);
    put(kMin);
    put(mark);
    out.append(text, static_cast<std::size_t>(at - text));
    return 3 + 3 + 2 + 1 + 2 + 1 + (negative ? 3 : 4);
  }
  out += "   ";
  out += p.finite ? std::string_view(SignTexts()[static_cast<std::size_t>(p.sign)]) : "－－－";
  // The digits are ASCII: as many characters as bytes.
  const std::size_t ddAt = out.size();
  if (p.finite) AppendTwoDigits(out, p.deg);
  else out += "--";
  const std::size_t ddChars = out.size() - ddAt;
  out += "度";
  const std::size_t mmAt = out.size();
  if (p.finite) AppendTwoDigits(out, p.min);
  else out += "--";
  const std::size_t mmChars = out.size() - mmAt;
  out += "分";
  out += negative ? " 逆 " : "    ";
  return 3 + 3 + ddChars + 1 + mmChars + 1 + (negative ? 3 : 4);
}

// Appends the last 16 characters of name + body. The body starts with a
// blank, so its characters are the same inside the full text: the last
// ones of the name that it leaves room for, then the body.
void AppendTail(std::string& out, const std::string& name, double value) {
  const std::size_t at = out.size();
  const std::size_t bodyChars = AppendBody(out, value);
  if (TranslatingTexts()) return;  // the whole body: its width is the translation's
  if (bodyChars > 16) {
    const std::string tail = Utf8Right(std::string_view(out).substr(at), 16);
    out.resize(at);
    out += tail;
  } else if (bodyChars < 16) {
    out.insert(at, Utf8Right(name, 16 - bodyChars));
  }
}

}  // namespace

PositionParts SplitPositionParts(double value) {
  const SignDegMin p = SplitPosition(value);
  return {p.finite, p.sign, p.deg, p.min};
}

PositionText FormatPosition(int index, double value) {
  const std::string& name = NameOf(index);
  PositionText out;
  out.short_ = ShortText(value);
  out.full.reserve(name.size() + 40);
  out.full = name;
  AppendBody(out.full, value);
  out.tail.reserve(44);
  AppendTail(out.tail, name, value);
  return out;
}

TextArray FormatPlanetList(const PosArray& signedLon, const PosArray& decl) {
  TextArray texts{};
  FormatPlanetListInto(signedLon, decl, texts);
  return texts;
}

void FormatPlanetListInto(const PosArray& signedLon, const PosArray& decl, TextArray& texts) {
  for (int i = 1; i <= 11; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // The full text of the body and the short text of its declination.
    std::string& t = texts[k];
    t.clear();
    t.reserve(56);
    t += NameOf(i);
    AppendBody(t, signedLon[k]);
    AppendShortText(t, decl[k]);
  }
}

std::string FormatNamedPosition(const std::string& name, double signedLon, double decl) {
  // Translated, the name (東昇, 中天 or an added point's) as wide as the bodies'.
  std::string t = TranslatingTexts()
                      ? PadToWidth(XhTr("xh::Listing", name.c_str()), DisplayWidth(ListBodyName(1)))
                      : name;
  AppendBody(t, signedLon);
  t += ShortText(decl);
  return t;
}

TextArray ListCusps(const PosArray& cusps, const PosArray& cuspDecl) {
  TextArray texts{};
  ListCuspsInto(cusps, cuspDecl, texts);
  return texts;
}

void ListCuspsInto(const PosArray& cusps, const PosArray& cuspDecl, TextArray& texts) {
  // "第" + Str(n) + "宮 " of houses 1..12, made once.
  static const std::array<std::string, 13> heads = [] {
    std::array<std::string, 13> h;
    for (std::size_t n = 1; n <= 12; ++n) h[n] = "第" + StrForm(static_cast<double>(n)) + "宮 ";
    return h;
  }();
  for (int i = 1; i <= 12; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // The head, the tail of the cusp, the short text of its declination.
    std::string& t = texts[k];
    t.clear();
    t.reserve(64);
    if (TranslatingTexts()) {
      const std::string n = StrForm(static_cast<double>(i));
      std::string head = XhTr("xh::Listing", "第%1宮 ");
      if (const std::size_t mark = head.find("%1"); mark != std::string::npos) head.replace(mark, 2, n);
      t += head;
    } else {
      t += heads[k];
    }
    AppendTail(t, NameOf(i), cusps[k]);
    AppendShortText(t, cuspDecl[k]);
  }
}

}  // namespace xh
