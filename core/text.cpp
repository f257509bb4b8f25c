#include "core/text.h"

#include "core/utf8.h"

namespace xh {

void SetTextTranslator(TextTranslator translate) {
  text_detail::installed.store(translate);
  text_detail::language.fetch_add(1);
}

const char* text_detail::Translate(TextTranslator t, const char* context, const char* source) {
  if (source == nullptr) return "";
  if (*source == '\0') return source;
  return t(context, source);
}

std::string FillArgs(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size() + 32);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (n < args.size()) {
        out += *(args.begin() + n);
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

std::string PadToWidth(std::string_view text, std::size_t width) {
  std::string out(text);
  const std::size_t w = DisplayWidth(text);
  if (w < width) out.append(width - w, ' ');
  return out;
}

}  // namespace xh
