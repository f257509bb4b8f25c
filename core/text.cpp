#include "core/text.h"

#include <atomic>

#include "core/utf8.h"

namespace xh {

namespace {

std::atomic<TextTranslator> g_translator{nullptr};
std::atomic<unsigned> g_language{0};

}  // namespace

void SetTextTranslator(TextTranslator translate) {
  g_translator.store(translate);
  g_language.fetch_add(1);
}

bool TranslatingTexts() { return g_translator.load() != nullptr; }

unsigned TextLanguage() { return g_language.load(); }

const char* XhTr(const char* context, const char* source) {
  const TextTranslator t = g_translator.load();
  if (source == nullptr) return "";
  if (t == nullptr || *source == '\0') return source;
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
