// The lunation Sun and Moon series against values computed apart from this
// code, step by step with the same single-precision narrowings, from the
// series tables themselves. The elongation tests elsewhere allow a
// hundredth of a degree; here a last-digit change of any coefficient of the
// Moon's fifty terms or of the thirteen nutation terms moves the Moon's
// longitude or the nutation at one of these moments by more than 1e-12.
#include <gtest/gtest.h>

#include <iomanip>

#include "lunation/series.h"

namespace xh {
namespace {

struct SeriesRow {
  double T;
  double sunDeg;       // LunationSunLongitude
  double moonRad;      // LunationMoonSeries: geometric longitude, radians
  double nutationDeg;  // LunationMoonSeries: nutation in longitude
};

constexpr SeriesRow kRows[] = {
    {-4.37, 276.43535026284667, 4.423757191856895, -0.004426030208780438},
    {-1.2345, 116.17781581313677, 2.5676437445740614, -0.0035630930988654447},
    {-0.15, 279.5367479194859, 1.368705747190659, 0.000890395784590721},
    {0.0, 279.64179622891504, 4.630243543549644, 0.0048257504261230355},
    {0.2401, 283.5413424711623, 4.61873261856641, -0.0019208350005414962},
    {0.8733, 40.870120538203025, 1.4579035591803269, -0.0011426767974309815},
    {1.05, 280.4196454923109, 2.727147763065883, -0.0020697452987859352},
    {3.9, 282.51951885062664, 3.0681427675034243, 0.004912667323713352},
};

TEST(LunationSeries, AgreeWithAnIndependentEvaluation) {
  for (const SeriesRow& row : kRows) {
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << "T " << row.T);
    double sun = 0;
    double lambda = 0;
    double dpsi = 0;
    LunationSunLongitude(row.T, row.T * row.T, sun);
    LunationMoonSeries(row.T, lambda, dpsi);
    EXPECT_NEAR(sun, row.sunDeg, 1e-11);
    EXPECT_NEAR(lambda, row.moonRad, 1e-12);
    EXPECT_NEAR(dpsi, row.nutationDeg, 1e-12);
  }
}

}  // namespace
}  // namespace xh
