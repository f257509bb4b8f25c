#include "cli/pictures.h"

#include <cmath>
#include <iostream>
#include <string_view>
#include <utility>

#include "chart/field_value.h"
#include "core/utf8.h"

#ifdef XH_CLI_QT
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QDir>
#include <QFile>

#include "picture/canvas_image.h"
#include "picture/image_files.h"
#include "picture/png_file.h"
#endif

namespace xh::cli {

namespace {

constexpr OptionInfo kDrawingOptions[] = {
    {"json", false, XH_TR_NOOP("xh::cli::Help", "以 JSON 輸出各段文字與命盤數值 (全精度)"),
     "print the sections and the chart's numbers (full precision) as JSON"},
    {"png", true, XH_TR_NOOP("xh::cli::Help", "把星盤畫成 PNG 圖檔"),
     "draw the chart canvas into a PNG file"},
    {"svg", true, XH_TR_NOOP("xh::cli::Help", "把星盤畫成 SVG 圖檔"),
     "draw the chart canvas into an SVG file"},
    {"pdf", true, XH_TR_NOOP("xh::cli::Help", "把星盤畫成 PDF 檔"),
     "draw the chart canvas into a PDF file"},
    {"scale", true, XH_TR_NOOP("xh::cli::Help", "圖檔解析度倍數, 0.1 到 20 (1 = 每吋 96 點, 預設 1)"),
     "resolution factor of the image files, 0.1 to 20 (1 = 96 dots per inch, the default)"},
};

// The canvas of the text output without a window system: it draws
// nothing (the listings come from the chart's own lines and lists) and
// measures texts as the recording canvas of the tests does (half an em
// below U+0080, one em otherwise), so the wheel is laid out as there.
class TextCanvas : public Canvas {
 public:
  void SetDrawWidth(int) override {}
  void SetFontSize(double points) override {
    if (std::isfinite(points) && points > 0) points_ = points;
  }
  void SetTextColour(int) override {}
  double TextWidth(std::string_view text) const override {
    const double ems = static_cast<double>(DisplayWidth(text)) / 2;  // a column is half an em
    return ems * points_ * 20 / kMainTwipsPerUnitX;
  }
  double TextHeight(std::string_view) const override { return 1.2 * points_ * 20 / kMainTwipsPerUnitY; }
  void Line(double, double, double, double, int) override {}
  void Circle(double, double, double, int) override {}
  void Arc(double, double, double, double, double, int) override {}

 protected:
  void Erase() override {}
  void DrawText(double, double, std::string_view) override {}

 private:
  double points_ = 9;
};

}  // namespace

std::span<const OptionInfo> DrawingOptions() { return kDrawingOptions; }

std::optional<std::string> CheckDrawingOptions(const Args& args) {
  const bool files = args.Has("png") || args.Has("svg") || args.Has("pdf");
  if (files && !DrawingSession::CanRender()) {
    return XhTr("xh::cli::Message",
                "這個版本沒有 Qt, 無法輸出圖檔 / this build has no Qt and cannot write image files");
  }
  if (args.Has("scale")) {
    const std::optional<double> s = ParseNumber(args.Get("scale"));
    // Below a tenth the chart is a few dozen pixels (and at 1e-300 the SVG
    // said its size was infinite).
    if (!s || !std::isfinite(*s) || *s < 0.1 || *s > 20) {
      return XhTr("xh::cli::Message",
                  "--scale 須為 0.1 到 20 的數字 / --scale must be a number from 0.1 to 20");
    }
  }
  for (const char* name : {"png", "svg", "pdf"}) {
    if (args.Has(name) && args.Get(name).empty()) {
      return FillArgs(XhTr("xh::cli::Message", "--%1 需要檔名 / needs a file name"), {name});
    }
  }
  return std::nullopt;
}

int FinishDrawing(const DrawingSession& session) {
  if (std::optional<std::string> err = session.WriteFiles()) {
    std::cerr << *err << '\n';
    return kExitFailure;
  }
  return kExitOk;
}

#ifdef XH_CLI_QT

struct DrawingSession::Impl {
  Impl(const Args& a, const PictureSize& s) : args(a), size(s) {
    if (Rendering()) {
      // No display is needed: the offscreen platform has the fonts.
      qputenv("QT_QPA_PLATFORM", "offscreen");
      // Without a session's runtime folder Qt warns on standard error and
      // uses a private one of its own; take that one without the warning.
      if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString dir = QDir::tempPath() + QStringLiteral("/runtime-") +
                            QString::fromLocal8Bit(qgetenv("USER").isEmpty() ? QByteArray("xingheng")
                                                                             : qgetenv("USER"));
        if (QDir().mkpath(dir)) {
          QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
          qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
        }
      }
      app = std::make_unique<QGuiApplication>(argc, argv);
      CanvasScale scale;
      scale.twipsPerUnitX = size.twipsPerUnitX;
      scale.twipsPerUnitY = size.twipsPerUnitY;
      image = std::make_unique<CanvasImage>(scale);
    }
  }
  bool Rendering() const { return args.Has("png") || args.Has("svg") || args.Has("pdf"); }
  double Scale() const { return ParseNumber(args.Get("scale", "1")).value_or(1); }

  const Args& args;
  PictureSize size;
  int argc = 1;
  char arg0[16] = "xingheng-cli";
  char* argv[2] = {arg0, nullptr};
  std::unique_ptr<QGuiApplication> app;
  std::unique_ptr<CanvasImage> image;
  TextCanvas text;
};

bool DrawingSession::CanRender() { return true; }

Canvas& DrawingSession::canvas() {
  if (impl_->image) return *impl_->image;
  return impl_->text;
}

std::optional<std::string> DrawingSession::WriteFiles() const {
  if (!impl_->image) return std::nullopt;
  // Each file is rendered into memory and written through a temporary file
  // renamed over the target (picture/image_files.h), as the windows' 匯出圖片.
  for (const auto& [option, kind] :
       {std::pair{"png", ImageFileKind::Png}, std::pair{"svg", ImageFileKind::Svg},
        std::pair{"pdf", ImageFileKind::Pdf}}) {
    if (!impl_->args.Has(option)) continue;
    const std::string path = impl_->args.Get(option);
    if (const std::optional<std::string> reason = WriteImageFile(
            *impl_->image, impl_->size.unitsX, impl_->size.unitsY, impl_->Scale(), kind, path)) {
      const std::string name = ImageFileKindName(kind);
      return FillArgs(XhTr("xh::cli::Message", "無法寫入%1檔 / cannot write %1 file: %2: %3"),
                      {name, path, *reason});
    }
  }
  return std::nullopt;
}

#else

struct DrawingSession::Impl {
  Impl(const Args&, const PictureSize& s) : size(s) {}
  PictureSize size;
  TextCanvas text;
};

bool DrawingSession::CanRender() { return false; }
Canvas& DrawingSession::canvas() { return impl_->text; }
std::optional<std::string> DrawingSession::WriteFiles() const { return std::nullopt; }

#endif

DrawingSession::DrawingSession(const Args& args, const PictureSize& size)
    : impl_(std::make_unique<Impl>(args, size)) {}

void DrawingSession::SetExtent(double unitsX, double unitsY) {
  impl_->size.unitsX = unitsX;
  impl_->size.unitsY = unitsY;
}
DrawingSession::~DrawingSession() = default;

}  // namespace xh::cli
