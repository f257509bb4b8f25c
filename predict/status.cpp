#include "predict/status.h"

#include <cmath>

#include "chart/field_value.h"
#include "core/angle.h"
#include "core/calendar.h"
#include "core/numtext.h"
#include "core/single.h"
#include "core/text.h"

namespace xh {

PredictStatus EphemerisFailure(const EphemerisStatus& es) {
  return {es.momentOutOfReach ? PredictStatus::Code::BadInput : PredictStatus::Code::Ephemeris,
          es.message};
}

std::optional<BirthDataProblem> CheckFields(const std::vector<FieldCheck>& fields) {
  for (const FieldCheck& f : fields) {
    const std::optional<double> v = ParseNumber(f.text);
    const BirthDataProblem problem{f.label, f.expected};
    // The computations hold these values as singles: a number beyond the
    // single range would become infinite. A latitude is dd.mm.
    if (!v || !std::isfinite(Sng(*v))) return problem;
    const float single = Sng(*v);
    const bool dm = f.latitude || f.dmLo < f.dmHi;
    if ((f.year || f.whole || f.lo < f.hi) && !IsWholeNumber(*v))
      return BirthDataProblem{
          f.label, XhTr("xh::Input", f.expected.c_str()) + std::string(XhTr("xh::Input", "；須為整數"))};
    if (dm && !MinutesBelowSixty(single))
      return BirthDataProblem{f.label, XhTr("xh::Input", f.expected.c_str()) +
                                           std::string(XhTr("xh::Input", "；小數點後為分, 00 至 59"))};
    if ((f.latitude && !(std::fabs(DmToDeg(single)) < 90)) || (f.year && !YearInRange(single)) ||
        (f.lo < f.hi && !(*v >= f.lo && *v <= f.hi)) ||
        (f.dmLo < f.dmHi && !(DmToDeg(single) >= f.dmLo && DmToDeg(single) <= f.dmHi)))
      return problem;
  }
  return std::nullopt;
}

std::optional<BirthDataProblem> CheckDayOfMonth(const std::string& label, const std::string& year,
                                                const std::string& month, const std::string& day) {
  const auto value = [](const std::string& t) {
    return static_cast<double>(Sng(ParseNumber(t).value_or(0)));
  };
  if (IsCalendarDate(value(year), value(month), value(day))) return std::nullopt;
  return BirthDataProblem{
      label,
      FillArgs(XhTr("xh::Input", "日期數字 1 至該月的天數 (%1 年 %2 月沒有 %3 日)"),
               {PlainForm(Sng(value(year))), PlainForm(Sng(value(month))), PlainForm(Sng(value(day)))})};
}

}  // namespace xh
