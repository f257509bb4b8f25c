#include "chart/field_value.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/numtext.h"
#include "core/single.h"

namespace xh {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal text of the form [-]digits[.digits][e[-]digits] (already checked)
// to a double, independent of the process locale. Overflow gives infinity,
// underflow zero.
double DecimalToDouble(const std::string& t) {
  double v = 0;
  const char* first = t.data();
  const char* last = t.data() + t.size();
  const auto r = std::from_chars(first, last, v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    const auto e = t.find('e');
    const bool negExp = e != std::string::npos && e + 1 < t.size() && t[e + 1] == '-';
    const bool neg = !t.empty() && t[0] == '-';
    return negExp ? (neg ? -0.0 : 0.0) : (neg ? -HUGE_VAL : HUGE_VAL);
  }
  if (r.ec != std::errc()) return 0;
  return v;
}

// Whole number of the radix prefixes: 16-bit two's complement when it fits
// in four hex (six octal) digits' worth, else 32-bit; more is an overflow.
double RadixValue(std::uint64_t u, bool overflow) {
  if (overflow || u > 0xFFFFFFFFull) return HUGE_VAL;
  if (u <= 0xFFFF) return u > 0x7FFF ? static_cast<double>(u) - 65536.0 : static_cast<double>(u);
  return u > 0x7FFFFFFFull ? static_cast<double>(u) - 4294967296.0 : static_cast<double>(u);
}

}  // namespace

double Val(std::string_view s) {
  std::string c;  // the text without blanks
  c.reserve(s.size());
  for (char ch : s)
    if (!IsBlank(ch)) c += ch;

  if (c.size() >= 2 && c[0] == '&' && (c[1] == 'H' || c[1] == 'h' || c[1] == 'O' || c[1] == 'o')) {
    const bool hex = c[1] == 'H' || c[1] == 'h';
    std::uint64_t u = 0;
    bool overflow = false;
    for (std::size_t i = 2; i < c.size(); ++i) {
      int d;
      const char ch = c[i];
      if (IsDigit(ch)) d = ch - '0';
      else if (hex && ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
      else if (hex && ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
      else break;
      if (!hex && d > 7) break;
      u = u * (hex ? 16 : 8) + static_cast<unsigned>(d);
      if (u > 0xFFFFFFFFull) overflow = true;
      if (overflow) u = 0x100000000ull;  // keep it bounded
    }
    return RadixValue(u, overflow);
  }

  std::string t;  // normalised [-]digits[.digits][e[-]digits]
  std::size_t i = 0;
  if (i < c.size() && (c[i] == '+' || c[i] == '-')) {
    if (c[i] == '-') t += '-';
    ++i;
  }
  bool digits = false, point = false;
  for (; i < c.size(); ++i) {
    if (IsDigit(c[i])) {
      t += c[i];
      digits = true;
    } else if (c[i] == '.' && !point) {
      t += '.';
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0;
  if (i < c.size() && (c[i] == 'e' || c[i] == 'E' || c[i] == 'd' || c[i] == 'D')) {
    std::size_t j = i + 1;
    std::string e = "e";
    if (j < c.size() && (c[j] == '+' || c[j] == '-')) {
      if (c[j] == '-') e += '-';
      ++j;
    }
    bool expDigits = false;
    for (; j < c.size() && IsDigit(c[j]); ++j) {
      e += c[j];
      expDigits = true;
    }
    if (expDigits) t += e;
  }
  if (t[0] == '.' || (t[0] == '-' && t.size() > 1 && t[1] == '.')) t.insert(t[0] == '-' ? 1 : 0, "0");
  return DecimalToDouble(t);
}

std::optional<double> ParseNumber(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  const std::string_view t = s.substr(b, e - b);
  std::size_t i = 0;
  std::string n;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') n += '-';
    ++i;
  }
  bool digits = false, point = false;
  for (; i < t.size(); ++i) {
    if (IsDigit(t[i])) {
      n += t[i];
      digits = true;
    } else if (t[i] == '.' && !point) {
      n += '.';
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return std::nullopt;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    n += 'e';
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
      if (t[i] == '-') n += '-';
      ++i;
    }
    bool expDigits = false;
    for (; i < t.size() && IsDigit(t[i]); ++i) {
      n += t[i];
      expDigits = true;
    }
    if (!expDigits) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  if (n[0] == '.' || (n[0] == '-' && n[1] == '.')) n.insert(n[0] == '-' ? 1 : 0, "0");
  const double v = DecimalToDouble(n);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

float ValSingle(const FieldValue& v) {
  switch (v.kind) {
    case FieldValue::Kind::Text: return Sng(Val(v.text));
    case FieldValue::Kind::Single:
    case FieldValue::Kind::Double: return Sng(v.number);
    case FieldValue::Kind::Empty: break;
  }
  return 0;
}

std::optional<float> FieldToSingle(const FieldValue& v) {
  double d = 0;
  switch (v.kind) {
    case FieldValue::Kind::Empty: return std::nullopt;
    case FieldValue::Kind::Text: {
      const auto p = ParseNumber(v.text);
      if (!p) return std::nullopt;
      d = *p;
      break;
    }
    case FieldValue::Kind::Single:
    case FieldValue::Kind::Double: d = v.number; break;
  }
  const float f = Sng(d);
  if (!std::isfinite(f)) return std::nullopt;  // also a double beyond the single range
  return f;
}

bool IsWholeNumber(double v) { return std::isfinite(v) && v == std::floor(v); }

bool MinutesBelowSixty(float dm) {
  if (!std::isfinite(dm)) return false;
  // Within the rounding of a single: the single nearest 5.60 lies a hair
  // below it (59.99999 minutes) and is 60 minutes all the same, while 59.9999
  // minutes written out (a clock's zone) stays below.
  const float m = std::fabs(dm);
  const double a = m;
  const double ulp = static_cast<double>(std::nextafter(m, HUGE_VALF)) - a;
  return (a - std::floor(a)) * 100 < 60 - 51 * ulp;
}

std::string FieldPrintText(const FieldValue& v) {
  switch (v.kind) {
    case FieldValue::Kind::Text: return v.text;
    case FieldValue::Kind::Single: return PrintForm(Sng(v.number));
    case FieldValue::Kind::Double: return PrintForm(v.number);
    case FieldValue::Kind::Empty: break;
  }
  return {};
}

std::string FieldPlainText(const FieldValue& v) {
  switch (v.kind) {
    case FieldValue::Kind::Text: return v.text;
    case FieldValue::Kind::Single: return PlainForm(Sng(v.number));
    case FieldValue::Kind::Double: return PlainForm(v.number);
    case FieldValue::Kind::Empty: break;
  }
  return {};
}

}  // namespace xh
