// The three number-to-text forms used by everything that prints or lists a
// number.
//
// Digits: the shortest decimal digits that give back the value at its
// precision, at most 7 significant digits for a single and 15 for a double;
// no zero before the point for a magnitude below 1 (.5); negative zero is
// zero. The fixed form is kept while it needs at most 7 (single) or 15
// (double) digit places, leading zeros after the point included; beyond
// that the exponent form: a single 1E+07, 1E-08, 1.234567E-03; a double
// 1E+15, 1E-16, 1.42857142857143E-02.
#pragma once

#include <cstddef>
#include <string>

namespace xh {

// Print form (a number printed into a window or a chart file): "-" or one
// space, the digits, one space.
std::string PrintForm(float v);
std::string PrintForm(double v);
// Str form (list lines): "-" or one space, the digits, no trailing space.
std::string StrForm(float v);
std::string StrForm(double v);
// Plain form (a number put into a text box): the digits alone ("-" kept).
std::string PlainForm(float v);
std::string PlainForm(double v);

// The Str form appended to out, without a text of its own in between (for
// list lines built piece by piece); the same characters as StrForm.
void AppendStrForm(std::string& out, double v);

// Room that one form takes at most, in bytes.
inline constexpr std::size_t kFormRoom = 48;
// The Str form of v written at out (kFormRoom bytes); returns its end.
char* WriteStrForm(double v, char* out);

// Whole numbers go through the double forms; these keep an int argument from
// silently choosing a precision.
std::string PrintForm(int) = delete;
std::string StrForm(int) = delete;
std::string PlainForm(int) = delete;
void AppendStrForm(std::string&, int) = delete;

}  // namespace xh
