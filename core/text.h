// The user-facing texts of the plain layers in the user's language. The
// texts are written in Traditional Chinese as used in Taiwan; a program
// with a translation (the windows, the command line) installs a translator
// that looks each one up in its catalogues, and without one every text is
// its source, byte for byte.
//
// Mark a text with XhTr(context, source) where it is used, or with
// XH_TR_NOOP(context, source) where it is data (a table) and pass it
// through XhTr where it is shown; the catalogues' lupdate finds both.
#pragma once

#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace xh {

// Returns the translation of source (both UTF-8); the text it returns stays
// valid for the rest of the program.
using TextTranslator = const char* (*)(const char* context, const char* source);

namespace text_detail {
// The translator installed (read inline: the listings ask for every line).
inline std::atomic<TextTranslator> installed{nullptr};
inline std::atomic<unsigned> language{0};
const char* Translate(TextTranslator t, const char* context, const char* source);
}  // namespace text_detail

// Installs translate (nullptr: every text is its source) and counts a new
// language (TextLanguage()).
void SetTextTranslator(TextTranslator translate);
// True while a translator is installed.
inline bool TranslatingTexts() { return text_detail::installed.load() != nullptr; }
// A number that changes with every SetTextTranslator: texts made once and
// kept are made again when it is not the one they were made for.
inline unsigned TextLanguage() { return text_detail::language.load(); }

// The translation of source in context; source itself without a translator
// ("" for a null source).
inline const char* XhTr(const char* context, const char* source) {
  const TextTranslator t = text_detail::installed.load();
  if (t == nullptr) return source != nullptr ? source : "";
  return text_detail::Translate(t, context, source);
}
// The same for a text of a table (a string_view over a whole NUL-terminated
// literal); an empty one is "".
inline const char* XhTr(const char* context, std::string_view source) {
  return source.empty() ? "" : XhTr(context, source.data());
}

// pattern with %1 … %9 replaced by args[0] … args[8] in one pass (a %N in
// an argument stays as it is; a %N without its argument is left).
std::string FillArgs(std::string_view pattern, std::initializer_list<std::string_view> args);

// text padded with blanks on the right to width display columns (core/utf8.h
// DisplayWidth); a wider text is left as it is.
std::string PadToWidth(std::string_view text, std::size_t width);

}  // namespace xh

// Marks a text of a table for the catalogues; it stays the source text.
#define XH_TR_NOOP(context, source) source
