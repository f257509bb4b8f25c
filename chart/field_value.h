// A birth-data field keeps the form in which its value came: the text typed
// into a dialog or read from a chart file, or a number (a whole number from
// the start-up default, a single after the natal computation, or a number
// read back from a chart file).
//
// Two readings of a field as a number exist side by side:
// - ValSingle reads it the way the BASIC Val function reads a text (blanks
//   anywhere ignored, reading stops at the first character that cannot be
//   part of a number, nothing readable gives 0); it is total and never
//   fails, so nothing that reaches it can trap.
// - FieldToSingle is the strict reading the dialogs check before a
//   computation: the whole text must be one finite number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace xh {

struct FieldValue {
  enum class Kind { Empty, Text, Single, Double };
  Kind kind = Kind::Empty;
  std::string text;   // Kind::Text
  double number = 0;  // Kind::Single (holds a float value) or Kind::Double

  static FieldValue Text(std::string t) { return {Kind::Text, std::move(t), 0}; }
  static FieldValue Single(float v) { return {Kind::Single, {}, v}; }
  static FieldValue Double(double v) { return {Kind::Double, {}, v}; }

  // Empty: an unset value or the empty text.
  bool IsEmpty() const { return kind == Kind::Empty || (kind == Kind::Text && text.empty()); }
  bool IsNumber() const { return kind == Kind::Single || kind == Kind::Double; }
};

// BASIC Val of a text: blanks, tabs and line feeds anywhere are skipped; an
// optional sign, digits with at most one decimal point and an optional
// exponent (E or D, optional sign, digits) are read up to the first other
// character; "&H" and "&O" read hexadecimal and octal whole numbers
// (16-bit, then 32-bit two's complement as the digits require). Nothing
// readable gives 0. A magnitude too large for a double gives +/-infinity
// (where the original stops with an overflow).
double Val(std::string_view s);

// Strict number: optional blanks, sign, digits with an optional decimal
// point (at least one digit), optional exponent e/E with optional sign and
// digits, optional blanks. nullopt for anything else, and for a value that
// is not finite as a double.
std::optional<double> ParseNumber(std::string_view s);

// The field as a single the way a computation converts it: a number
// narrowed with Sng, a text through Val and Sng, an empty field 0.
float ValSingle(const FieldValue& v);

// The field as a single when it holds one finite number (strict reading of
// a text); nullopt for an empty or non-numeric field.
std::optional<float> FieldToSingle(const FieldValue& v);

// A whole number: no fraction (1961, not 1961.5). False for a value that
// is not finite.
bool IsWholeNumber(double v);

// A degrees.minutes (or hours.minutes) value whose minutes, the digits
// after the point, are below 60 (25.59 yes, 25.75 and 25.60 no), read from
// the value held as a single as the computation reads it: minutes within
// the single's rounding of 60 count as 60. False for a value that is not
// finite.
bool MinutesBelowSixty(float dm);

// The value as held, for headers and chart files: a text verbatim, a number
// in print form, an empty field as nothing.
std::string FieldPrintText(const FieldValue& v);

// The value as put into a text box: a text verbatim, a number in plain form.
std::string FieldPlainText(const FieldValue& v);

}  // namespace xh
