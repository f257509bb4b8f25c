// xingheng-cli harmonic: the harmonic chart (數律圖) of the natal chart.
#include <iostream>

#include "chart/field_value.h"
#include "chart/chart_positions.h"
#include "cli/cmd_predict_common.h"
#include "cli/command.h"
#include "predict/harmonic.h"
#include "chart/birth_input.h"

namespace xh::cli {

namespace {

constexpr OptionInfo kHarmonicOptions[] = {
    {"number", true, XH_TR_NOOP("xh::cli::Help", "數律圖號碼 (例如 4, 5, 7, 9, 11, 13; 必要)"),
     "harmonic number (e.g. 4, 5, 7, 9, 11, 13; required)"},
};

int RunHarmonic(int argc, char** argv, int first) {
  Args args;
  if (std::optional<int> done = StartCommand(
          argc, argv, first, "harmonic",
          XH_TR_NOOP("xh::cli::Help",
                     "數律圖: 本命星的黃經乘以號碼, 畫在由白羊 0 度起的十二等宮上; 沒有標題與交角表。"),
          "Harmonic chart: the natal longitudes times the number, against twelve equal\n"
          "houses from 0 Aries; no header and no contact table.",
          {NatalSourceOptions(), TimeUnknownOptions(), kHarmonicOptions, ChartOptionOptions(),
           WheelLookOptions(), DrawingOptions()},
          args))
    return *done;
  const std::string number = args.Get("number");
  if (std::optional<BirthDataProblem> p = CheckHarmonicField(number)) return TellBadField(*p);
  ChartState s;
  if (std::optional<int> rc = ComputeNatalFromArgs(args, s)) return *rc;
  DrawingSession session(args);
  MainView view(session.canvas());
  if (std::optional<int> rc = ReadWheelLook(args, view.look)) return *rc;
  const PredictStatus st = ComputeHarmonicChart(s, ValSingle(FieldValue::Text(number)), view);
  if (!st.ok()) {
    std::cerr << st.message << '\n';
    return kExitBadInput;
  }
  // The harmonic chart changes no chart state: its longitudes and equal
  // cusps are given beside the natal numbers.
  PosArray lon, cusps;
  HarmonicPositions(s, ValSingle(FieldValue::Text(number)), lon, cusps);
  PrintPredictiveChart(args, s, view, nullptr, true, [&](JsonObject& j) {
    j.Array("HarmonicLon", lon, 1, 11);
    j.Array("HarmonicCusp", cusps, 1, 12);
  });
  return FinishDrawing(session);
}

}  // namespace

const Command& HarmonicCommand() {
  static const Command c{"harmonic", XH_TR_NOOP("xh::cli::Help", "數律圖"), "harmonic chart",
                         RunHarmonic};
  return c;
}

}  // namespace xh::cli
