#include "cli/common.h"

#include <iostream>
#include <ostream>

#include "core/json_text.h"

namespace xh::cli {

void PrintSection(std::ostream& os, std::string_view name, const std::vector<std::string>& lines) {
  os << '[' << name << "]\n";
  for (const std::string& line : lines) os << line << '\n';
}

void JsonObject::Number(std::string_view key, double v) {
  members_.emplace_back(std::string(key), JsonNumber(v));
}

void JsonObject::Lines(std::string_view key, const std::vector<std::string>& lines) {
  std::string v = "[";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    v += (i ? ",\n    " : "\n    ") + JsonString(lines[i]);
  }
  v += lines.empty() ? "]" : "\n  ]";
  members_.emplace_back(std::string(key), v);
}

void JsonObject::String(std::string_view key, std::string_view text) {
  members_.emplace_back(std::string(key), JsonString(text));
}

void JsonObject::Raw(std::string_view key, std::string json) {
  members_.emplace_back(std::string(key), std::move(json));
}

void JsonObject::Array(std::string_view key, const PosArray& a, int first, int last) {
  std::string v = "[";
  for (int i = first; i <= last; ++i) {
    if (i > first) v += ", ";
    v += JsonNumber(a[static_cast<std::size_t>(i)]);
  }
  members_.emplace_back(std::string(key), v + "]");
}

std::string JsonObject::Text() const {
  std::string out = "{";
  for (std::size_t i = 0; i < members_.size(); ++i) {
    out += (i ? ",\n  " : "\n  ") + JsonString(members_[i].first) + ": " + members_[i].second;
  }
  return out + "\n}\n";
}

std::optional<int> StartCommand(int argc, char** argv, int first, std::string_view name,
                                std::string_view summaryZh, std::string_view summaryEn,
                                std::initializer_list<std::span<const OptionInfo>> optionLists,
                                Args& args) {
  if (std::optional<std::string> err = ParseArgs(argc, argv, first, optionLists, args)) {
    std::cerr << *err << '\n';
    return kExitBadInput;
  }
  if (args.Has("help")) {
    PrintCommandHelp(std::cout, name, summaryZh, summaryEn, optionLists);
    return kExitOk;
  }
  if (std::optional<std::string> err = CheckDrawingOptions(args)) {
    std::cerr << *err << '\n';
    return kExitBadInput;
  }
  return std::nullopt;
}


}  // namespace xh::cli
