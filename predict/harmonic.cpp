#include "predict/harmonic.h"

#include <cmath>
#include <cstddef>

#include "core/angle.h"
#include "core/text.h"

namespace xh {

std::optional<BirthDataProblem> CheckHarmonicField(const std::string& number) {
  return CheckFields({{XH_TR_NOOP("xh::Input", "數律圖號碼"), number,
                       XH_TR_NOOP("xh::Input", "數字, 例如 4, 5, 7, 9, 11, 13")}});
}

void HarmonicPositions(const ChartState& s, float h, PosArray& lon, PosArray& cusps) {
  lon = {};
  cusps = {};
  for (std::size_t i = 1; i <= 12; ++i) cusps[i] = 30 * (static_cast<double>(i) - 1);
  for (std::size_t i = 1; i <= 11; ++i) {
    const double x = s.NatalLon[i] * h;
    double l = Norm360(x);
    // Far beyond a few turns the floor formula loses the digits of the
    // remainder and can leave the circle; fmod is exact.
    if (!(l >= 0 && l <= 360)) {
      l = std::fmod(x, 360.0);
      if (l < 0) l += 360;
    }
    lon[i] = l;
  }
}

}  // namespace xh
