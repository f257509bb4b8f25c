// A birth-data field keeps the form in which its value came: the text typed
// into a dialog or read from a chart file, or a number (a whole number from
// the start-up default, a single after the natal computation, or a number
// read back from a chart file).
#pragma once

#include <optional>
#include <string>

namespace xh {

struct FieldValue {
  enum class Kind { Empty, Text, Single, Double };
  Kind kind = Kind::Empty;
  std::string text;    // Kind::Text
  double number = 0;   // Kind::Single (holds a float value) or Kind::Double

  static FieldValue Text(std::string t) { return {Kind::Text, std::move(t), 0}; }
  static FieldValue Single(float v) { return {Kind::Single, {}, v}; }
  static FieldValue Double(double v) { return {Kind::Double, {}, v}; }

  // Empty: an unset value or the empty text.
  bool IsEmpty() const { return kind == Kind::Empty || (kind == Kind::Text && text.empty()); }
};

// The value as a single-precision number, as the computations convert it at
// the point of use; nullopt for an empty or non-numeric text.
std::optional<float> FieldToSingle(const FieldValue& v);

// The value as held, for headers and chart files: a text verbatim, a number
// in print form.
std::string FieldPrintText(const FieldValue& v);

// The value as put into a text box: a text verbatim, a number in plain form.
std::string FieldPlainText(const FieldValue& v);

// Parses a typed number: optional blanks, sign, digits with an optional
// decimal point, optional exponent, optional blanks. nullopt otherwise.
std::optional<double> ParseNumber(const std::string& s);

}  // namespace xh
