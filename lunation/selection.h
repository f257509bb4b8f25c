// The line chosen in a lunation list (the lunation table or the lunation
// periods), remembered in SelectedLunationJD for 繪圖 and 交角.
#pragma once

#include <string>
#include <vector>

#include "chart/chart_state.h"

namespace xh {

// The message of 繪圖 and 交角 when no line has been chosen since start-up.
inline constexpr const char* kChooseLunationLineFirst = "請先在表中點選一行, 再按此鈕。";

// A click on line i of a lunation list: SelectedLunationJD becomes the
// numeric value of the Julian-day text of that line. Returns false (nothing
// changed) for an index outside the list.
bool SelectLunationLine(ChartState& s, const std::vector<std::string>& jdTexts, int i);

}  // namespace xh
