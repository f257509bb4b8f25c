// JSON text of strings and numbers, as the command line and the batch
// writer print them: a string in quotes with controls, quote and backslash
// escaped (other bytes, UTF-8 included, as they are); a number in the
// shortest form that reads back the same double, null when not finite.
#pragma once

#include <string>
#include <string_view>

namespace xh {

void AppendJsonString(std::string& out, std::string_view s);
void AppendJsonNumber(std::string& out, double v);
std::string JsonString(std::string_view s);
std::string JsonNumber(double v);

}  // namespace xh
