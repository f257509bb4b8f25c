#include "predict/lunation_periods.h"

#include <cmath>
#include <optional>

#include "chart/field_value.h"
#include "core/angle.h"
#include "core/calendar.h"
#include "core/numtext.h"
#include "lunation/table.h"

namespace xh {

PredictStatus ComputeProgressedLunations(ChartState& s, ProgressedLunations& out) {
  const std::optional<float> year = FieldToSingle(s.BirthYear);
  const std::optional<float> month = FieldToSingle(s.BirthMonth);
  const std::optional<float> day = FieldToSingle(s.BirthDay);
  if (!year || !month || !day || !std::isfinite(s.NatalJD))
    return {PredictStatus::Code::BadInput, "出生年月日必須是數字"};

  out.k0 = FirstLunationNumber(*year, *month, *day);
  for (const LunationPhase& p : ListLunationPhases(out.k0, kProgressedLunationCount)) {
    const double J = p.jd;
    s.ChartJD = J;
    out.List1.push_back(p.line);
    out.List3.push_back(p.jdText);
    const double D = s.NatalJD + kLunationProgressionFactor * (J - s.NatalJD);
    const CivilDate c = CalendarDate(D);
    out.List2.push_back("歲數:" + StrForm(Int(J - s.NatalJD)) + " " + StrForm(c.year) + "/" +
                        StrForm(c.month) + "/" + StrForm(c.day));
  }
  return {};
}

PredictStatus ShowSelectedPeriodTransits(ChartState& s, std::vector<ContactRow>& rows) {
  if (s.SelectedLunationJD == 0)
    return {PredictStatus::Code::BadInput, kChooseLunationLineFirst};
  const EphemerisStatus es = ShowPeriodTransits(s, s.SelectedLunationJD, rows);
  if (!es.ok) return {PredictStatus::Code::Ephemeris, es.message};
  return {};
}

}  // namespace xh
