// The names that the plain C++ layers hold as data (house systems, added
// points) in the window's language: their Traditional Chinese name is the
// source text of the context "xh::Terms" in the catalogues.
#pragma once

#include <QString>
#include <vector>

namespace xh {

inline constexpr const char* kTermsContext = "xh::Terms";

// The translation of a layer's name (its zh text).
QString TermText(const char* zh);
// Every name of the layers that the windows show, as lupdate collects them.
const std::vector<const char*>& TermSources();

}  // namespace xh
