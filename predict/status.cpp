#include "predict/status.h"

#include <cmath>

#include "core/angle.h"
#include "core/single.h"

namespace xh {

PredictStatus EphemerisFailure(const EphemerisStatus& es) {
  return {es.momentOutOfReach ? PredictStatus::Code::BadInput : PredictStatus::Code::Ephemeris,
          es.message};
}

std::optional<BirthDataProblem> CheckFields(const std::vector<FieldCheck>& fields) {
  for (const FieldCheck& f : fields) {
    const std::optional<double> v = ParseNumber(f.text);
    // The computations hold these values as singles: a number beyond the
    // single range would become infinite. A latitude is dd.mm.
    if (!v || !std::isfinite(Sng(*v)) || (f.latitude && !(std::fabs(DmToDeg(Sng(*v))) < 90)) ||
        (f.year && !YearInRange(Sng(*v))) ||
        (f.lo < f.hi && !(*v == std::floor(*v) && *v >= f.lo && *v <= f.hi)) ||
        (f.dmLo < f.dmHi && !(DmToDeg(Sng(*v)) >= f.dmLo && DmToDeg(Sng(*v)) <= f.dmHi)))
      return BirthDataProblem{f.label, f.expected};
  }
  return std::nullopt;
}

}  // namespace xh
