// Benchmarks of the main window's drawing: the wheel drawn into an image and
// the persistent image painted again (a repaint of the window). The natal
// computation without drawing is measured in the chart layer's benchmarks.
// Run from the folder that holds planet.dat.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "chart/natal.h"
#include "ui/canvas_image.h"
#include "ui/qt_canvas.h"
#include "wheel/pages.h"
#include "wheel/wheel.h"

namespace {

xh::ChartState Chart1961() {
  xh::ChartState s;
  s.BirthYear = xh::FieldValue::Text("1961");
  s.BirthMonth = xh::FieldValue::Text("9");
  s.BirthDay = xh::FieldValue::Text("30");
  s.BirthHour = xh::FieldValue::Text("7");
  s.BirthMinute = xh::FieldValue::Text("09");
  s.BirthLong = xh::FieldValue::Text("121.31");
  s.BirthLat = xh::FieldValue::Text("25.03");
  s.BirthZone = 8;
  s.BirthPlace = xh::FieldValue::Text("Taipei");
  s.PersonName = "測試";
  return s;
}

QImage WheelImage() {
  QImage img(460, 460, QImage::Format_ARGB32_Premultiplied);
  img.setDotsPerMeterX(3780);  // 96 dpi
  img.setDotsPerMeterY(3780);
  return img;
}

// The wheel with its chords drawn straight into a 96 dpi image.
void BM_WheelToImage(benchmark::State& st) {
  xh::ChartState s = Chart1961();
  xh::NatalTexts texts;
  if (!xh::ComputeNatalChart(s, texts).ok) {
    st.SkipWithError("planet.dat");
    return;
  }
  QImage img = WheelImage();
  for (auto _ : st) {
    QPainter p(&img);
    xh::QtCanvas canvas(p, xh::CanvasScale{});
    xh::MainView view(canvas);
    canvas.Clear();
    xh::DrawAspectLines(canvas, s.PlanetLon, s.HouseCusp);
    xh::DrawChartWheel(view, s.PlanetLon, s.HouseCusp, s.NatalPlanetText, s.NatalCuspText);
    p.end();
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_WheelToImage)->Unit(benchmark::kMillisecond);

// A repaint of the main window: the recorded natal page painted again.
void BM_RepaintRecordedImage(benchmark::State& st) {
  xh::ChartState s = Chart1961();
  xh::CanvasImage image;
  xh::MainView view(image);
  if (!xh::ShowNatalChart(s, view).ok) {
    st.SkipWithError("planet.dat");
    return;
  }
  QImage img = WheelImage();
  for (auto _ : st) {
    QPainter p(&img);
    image.Paint(p, 96, 96);
    p.end();
    benchmark::DoNotOptimize(img.constBits());
  }
  st.counters["operations"] = static_cast<double>(image.OperationCount());
}
BENCHMARK(BM_RepaintRecordedImage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
