// The contact table for the moment of a progressed lunation period.
#include <cmath>

#include "chart/chart_positions.h"
#include "core/text.h"
#include "predict/contacts.h"

namespace xh {

EphemerisStatus ShowPeriodTransits(ChartState& s, double jd, std::vector<ContactRow>& rows) {
  rows.clear();
  if (!std::isfinite(jd)) return {false, XhTr("xh::Messages", "交角: 所選的儒略日不是數字")};
  EphemerisStatus st = ComputeBodiesAt(s, jd);
  if (!st.ok) return st;
  rows = ShowTransitTable(s, s.PlanetLon, s.PointLon);
  return st;
}

}  // namespace xh
