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

std::string PadToWidth(std::string_view text, std::size_t width) {
  std::string out(text);
  const std::size_t w = DisplayWidth(text);
  if (w < width) out.append(width - w, ' ');
  return out;
}

}  // namespace xh
