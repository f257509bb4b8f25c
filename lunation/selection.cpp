#include "lunation/selection.h"

#include "chart/field_value.h"

namespace xh {

bool SelectLunationLine(ChartState& s, const std::vector<std::string>& jdTexts, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= jdTexts.size()) return false;
  s.SelectedLunationJD = Val(jdTexts[static_cast<std::size_t>(i)]);
  return true;
}

}  // namespace xh
