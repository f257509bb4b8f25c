// Benchmarks of the main window's drawing: the wheel drawn into an image,
// the persistent image painted again (a repaint of the window), the whole
// main window at 1920 x 1080 painted, and its resizing (laid out again; the
// chart is neither computed nor drawn again, counted by the image's
// revision); a step of the step bar redrawn at 1920 x 1080; and the PNG
// file of a large drawing. The natal computation
// without drawing is measured in the chart layer's benchmarks. Run from the
// folder that holds planet.dat.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "chart/natal.h"
#include "chart/tests/birth_1961.h"
#include "picture/canvas_image.h"
#include "picture/png_file.h"
#include "ui/canvas_widget.h"
#include "ui/main_window.h"
#include "ui/lunation_periods_window.h"
#include "picture/qt_canvas.h"
#include "ui/step_bar.h"
#include "wheel/pages.h"
#include "wheel/wheel.h"

namespace {

QImage WheelImage() {
  QImage img(460, 460, QImage::Format_ARGB32_Premultiplied);
  img.setDotsPerMeterX(3780);  // 96 dpi
  img.setDotsPerMeterY(3780);
  return img;
}

// The wheel with its chords drawn straight into a 96 dpi image.
void BM_WheelToImage(benchmark::State& st) {
  xh::ChartState s = xh::testing::Birth1961();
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
  xh::ChartState s = xh::testing::Birth1961();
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

// The natal page at --scale 4 (384 dpi, 1745 x 1741 pixels), as
// xingheng-cli natal --png --scale 4 paints it before the encoding.
QImage Scale4Page() {
  xh::ChartState s = xh::testing::Birth1961();
  xh::CanvasImage image;
  xh::MainView view(image);
  if (!xh::ShowNatalChart(s, view).ok) return {};
  QImage img(1745, 1741, QImage::Format_ARGB32_Premultiplied);
  img.setDotsPerMeterX(15118);
  img.setDotsPerMeterY(15118);
  QPainter p(&img);
  image.Paint(p, 384, 384);
  p.end();
  return img;
}

// Its PNG file as written now: RGB, unfiltered rows, run-length compression.
void BM_PngOfScale4Page(benchmark::State& st) {
  const QImage img = Scale4Page();
  if (img.isNull()) {
    st.SkipWithError("planet.dat");
    return;
  }
  std::size_t size = 0;
  for (auto _ : st) {
    const std::optional<std::string> png = xh::PngBytes(img);
    size = png ? png->size() : 0;
    benchmark::DoNotOptimize(size);
  }
  st.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_PngOfScale4Page)->Unit(benchmark::kMillisecond);

// The same by Qt's default PNG writer (RGBA, adaptive filters, zlib level
// 6): what the file cost before.
void BM_QtPngOfScale4Page(benchmark::State& st) {
  const QImage img = Scale4Page();
  if (img.isNull()) {
    st.SkipWithError("planet.dat");
    return;
  }
  qsizetype size = 0;
  for (auto _ : st) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    size = bytes.size();
    benchmark::DoNotOptimize(size);
  }
  st.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_QtPngOfScale4Page)->Unit(benchmark::kMillisecond);

// The whole PNG at --scale 4 as xingheng-cli natal --png --scale 4 makes
// it: the chart computed, its page painted at 384 dpi and encoded; beside
// it the same page through Qt's PNG writer.
void PngFileOfScale4Page(benchmark::State& st, bool qtWriter) {
  std::size_t size = 0;
  for (auto _ : st) {
    const QImage img = Scale4Page();
    if (img.isNull()) {
      st.SkipWithError("planet.dat");
      return;
    }
    if (qtWriter) {
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      img.save(&buffer, "PNG");
      size = static_cast<std::size_t>(bytes.size());
    } else {
      const std::optional<std::string> png = xh::PngBytes(img);
      size = png ? png->size() : 0;
    }
    benchmark::DoNotOptimize(size);
  }
  st.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK_CAPTURE(PngFileOfScale4Page, ours, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PngFileOfScale4Page, qt_writer, true)->Unit(benchmark::kMillisecond);

// The main window with the 1961 chart at a size, shown.
struct MainWindowAt {
  explicit MainWindowAt(QSize size) : state(xh::testing::Birth1961()), form(state) {
    ok = form.ComputeNatal().ok;
    form.show();
    form.resize(size);
    QApplication::processEvents();
  }
  xh::ChartState state;
  xh::Form1 form;
  bool ok = false;
};

// A full redraw of the main window at 1920 x 1080 (uncovered, or repainted):
// the scaled page and the three lists painted into an image of the
// window's size.
void BM_MainWindowRedraw1920(benchmark::State& st) {
  MainWindowAt w(QSize(1920, 1080));
  if (!w.ok) {
    st.SkipWithError("planet.dat");
    return;
  }
  QImage img(w.form.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : st) {
    w.form.render(&img);
    benchmark::DoNotOptimize(img.constBits());
  }
  st.counters["scale"] = w.form.ViewScale();
}
BENCHMARK(BM_MainWindowRedraw1920)->Unit(benchmark::kMillisecond);

// The first paint after a new chart, zoom or size: the recorded page
// rasterised at the 1920 x 1080 window's scale.
void BM_RasteriseScaledPage1920(benchmark::State& st) {
  MainWindowAt w(QSize(1920, 1080));
  if (!w.ok) {
    st.SkipWithError("planet.dat");
    return;
  }
  QImage img(w.form.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : st) {
    QPainter p(&img);
    p.translate(w.form.Surface()->ViewOrigin());
    p.scale(w.form.ViewScale(), w.form.ViewScale());
    w.form.Image().Paint(p, 96, 96);
    p.end();
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_RasteriseScaledPage1920)->Unit(benchmark::kMillisecond);

// Resizing between 1920 x 1080 and 1280 x 800 and painting: the layout only.
// "redraws" counts the changes of the chart's image: zero.
void BM_MainWindowResize(benchmark::State& st) {
  MainWindowAt w(QSize(1920, 1080));
  if (!w.ok) {
    st.SkipWithError("planet.dat");
    return;
  }
  const std::uint64_t revision = w.form.Image().Revision();
  QImage img(QSize(1920, 1080), QImage::Format_ARGB32_Premultiplied);
  bool small = false;
  for (auto _ : st) {
    small = !small;
    w.form.resize(small ? QSize(1280, 800) : QSize(1920, 1080));
    QApplication::processEvents();
    w.form.render(&img);
    benchmark::DoNotOptimize(img.constBits());
  }
  st.counters["redraws"] = static_cast<double>(w.form.Image().Revision() - revision);
}
BENCHMARK(BM_MainWindowResize)->Unit(benchmark::kMillisecond);

// One step of the step bar (a minute forward, then back) at 1920 x 1080:
// the natal chart computed and drawn again, the lists filled, the chart
// document told, and the window painted into an image of its size. With
// argument 1, 大運法 is open and computes its periods again on each step.
void BM_StepRedraw1920(benchmark::State& st) {
  MainWindowAt w(QSize(1920, 1080));
  if (!w.ok) {
    st.SkipWithError("planet.dat");
    return;
  }
  if (st.range(0) == 1 && xh::Form2::ShowPeriods(w.form) == nullptr) {
    st.SkipWithError("大運法");
    return;
  }
  QImage img(w.form.size(), QImage::Format_ARGB32_Premultiplied);
  int direction = 1;
  for (auto _ : st) {
    if (!w.form.Stepper()->Step(direction)) {
      st.SkipWithError("step");
      return;
    }
    direction = -direction;
    w.form.render(&img);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_StepRedraw1920)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
