// The lunar months from ICU's Chinese calendar with the published
// calendar's exceptions: what civil/lunar_table.inc is made from and
// checked against.
#pragma once

#include <vector>

#include "civil/lunar_months.h"

namespace xh {

// Every month from 正月 1901 to 正月 2100; empty if ICU failed or gave a
// month that is not 29 or 30 days.
std::vector<LunarMonthStart> LunarMonthsFromIcu();

}  // namespace xh
