#include "cli/common.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <ostream>

#include "chart/field_value.h"
#include "core/data_files.h"
#include "core/json_text.h"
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

#include "ui/canvas_image.h"
#include "ui/image_files.h"
#include "ui/png_file.h"
#endif

namespace xh::cli {

namespace {

constexpr OptionInfo kDrawingOptions[] = {
    {"json", false, "以 JSON 輸出各段文字與命盤數值 (全精度)",
     "print the sections and the chart's numbers (full precision) as JSON"},
    {"png", true, "把星盤畫成 PNG 圖檔", "draw the chart canvas into a PNG file"},
    {"svg", true, "把星盤畫成 SVG 圖檔", "draw the chart canvas into an SVG file"},
    {"pdf", true, "把星盤畫成 PDF 檔", "draw the chart canvas into a PDF file"},
    {"scale", true, "圖檔解析度倍數, 0.1 到 20 (1 = 每吋 96 點, 預設 1)",
     "resolution factor of the image files, 0.1 to 20 (1 = 96 dots per inch, the default)"},
};

constexpr OptionInfo kChartOptionInfos[] = {
    {"precise", false, "精密星曆: 行星位置、宮位與 ΔT 取自瑞士星曆庫",
     "precise positions: bodies, cusps and Delta T from the Swiss Ephemeris library"},
    {"houses", true,
     "宮位制: placidus, koch, regiomontanus, campanus, porphyry, equal, whole-sign,\n"
     "                       alcabitius, topocentric-library (預設本程式的地誌制)",
     "house system: placidus, koch, regiomontanus, campanus, porphyry, equal,\n"
     "                       whole-sign, alcabitius, topocentric-library (default: the\n"
     "                       program's own Topocentric)"},
    {"points", true, "附加點, 以逗號分隔: chiron,lilith,true-node,fortune",
     "added points, separated by commas: chiron,lilith,true-node,fortune"},
};

constexpr OptionInfo kWheelLookInfos[] = {
    {"style", true, "盤面風格: classic (經典, 預設) 或 modern (現代)",
     "wheel style: classic (the default) or modern"},
    {"palette", true, "配色: light (淺色, 預設), dark (深色) 或 contrast (高對比)",
     "palette: light (the default), dark or contrast"},
};

constexpr OptionInfo kHelpOption = {"help", false, "顯示說明", "show this help"};

const OptionInfo* Find(std::initializer_list<std::span<const OptionInfo>> optionLists,
                       std::string_view name) {
  if (name == kHelpOption.name) return &kHelpOption;
  for (std::span<const OptionInfo> list : optionLists) {
    for (const OptionInfo& o : list) {
      if (o.name == name) return &o;
    }
  }
  return nullptr;
}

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
  double TextHeight(std::string_view) const override {
    return 1.2 * points_ * 20 / kMainTwipsPerUnitY;
  }
  void Line(double, double, double, double, int) override {}
  void Circle(double, double, double, int) override {}
  void Arc(double, double, double, double, double, int) override {}

 protected:
  void Erase() override {}
  void DrawText(double, double, std::string_view) override {}

 private:
  double points_ = 9;
};

// Prints text padded to 23 display columns (a Chinese character takes two).
void Column(std::ostream& os, const std::string& text) {
  const std::size_t columns = DisplayWidth(text);
  os << text << std::string(columns < 23 ? 23 - columns : 1, ' ');
}

}  // namespace

std::span<const OptionInfo> DrawingOptions() { return kDrawingOptions; }

std::span<const OptionInfo> JsonOption() {
  static constexpr OptionInfo kJson[] = {
      {"json", false, "以 JSON 輸出 (數值為全精度)", "print as JSON (numbers at full precision)"}};
  return kJson;
}

std::span<const OptionInfo> ChartOptionOptions() { return kChartOptionInfos; }

std::span<const OptionInfo> WheelLookOptions() { return kWheelLookInfos; }

std::optional<int> ReadWheelLook(const Args& args, WheelLook& look) {
  look = {};
  if (args.Has("style")) {
    const std::optional<WheelStyle> st = WheelStyleFromCli(args.Get("style"));
    if (!st) {
      std::cerr << "--style 不認識的盤面風格 / unknown wheel style: " << args.Get("style")
                << " (classic, modern)\n";
      return kExitBadInput;
    }
    look.style = *st;
  }
  if (args.Has("palette")) {
    const std::optional<WheelPalette> p = WheelPaletteFromCli(args.Get("palette"));
    if (!p) {
      std::cerr << "--palette 不認識的配色 / unknown palette: " << args.Get("palette")
                << " (light, dark, contrast)\n";
      return kExitBadInput;
    }
    look.palette = *p;
  }
  return std::nullopt;
}

std::optional<int> ReadChartOptions(const Args& args, ChartOptions& o) {
  o = {};
  if (args.Has("precise")) o.ephemeris = EphemerisChoice::Precise;
  if (args.Has("houses")) {
    const std::optional<HouseSystem> h = HouseSystemFromCli(args.Get("houses"));
    if (!h) {
      std::cerr << "--houses 不認識的宮位制 / unknown house system: " << args.Get("houses")
                << " (placidus, koch, regiomontanus, campanus, porphyry, equal, whole-sign,"
                   " alcabitius, topocentric-library, topocentric)\n";
      return kExitBadInput;
    }
    o.houses = *h;
  }
  if (args.Has("points")) {
    const std::optional<AddedPoints> p = AddedPointsFromCli(args.Get("points"));
    if (!p) {
      std::cerr << "--points 不認識的附加點 / unknown added point: " << args.Get("points")
                << " (chiron, lilith, true-node, fortune)\n";
      return kExitBadInput;
    }
    o.points = *p;
  }
  return std::nullopt;
}

bool Args::Has(std::string_view name) const {
  return values.find(name) != values.end() || flags.find(name) != flags.end();
}

std::string Args::Get(std::string_view name, std::string_view fallback) const {
  auto it = values.find(name);
  return it != values.end() ? it->second : std::string(fallback);
}

std::optional<std::string> ParseArgs(int argc, char** argv, int first,
                                     std::initializer_list<std::span<const OptionInfo>> optionLists,
                                     Args& out) {
  for (int i = first; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "-h") {  // as xingheng-cli -h
      out.flags["help"] = true;
      continue;
    }
    if (arg.substr(0, 2) != "--") {
      return "多餘的參數 / unexpected argument: " + std::string(arg);
    }
    std::string_view name = arg.substr(2);
    std::optional<std::string> inlineValue;
    if (auto eq = name.find('='); eq != std::string_view::npos) {
      inlineValue = std::string(name.substr(eq + 1));
      name = name.substr(0, eq);
    }
    const OptionInfo* option = Find(optionLists, name);
    if (option == nullptr) return "不認識的選項 / unknown option: --" + std::string(name);
    // Which of two values was meant cannot be told: the later one would
    // silently win.
    if (name != kHelpOption.name && out.Has(name))
      return "選項重複 / option given more than once: --" + std::string(name);
    if (!option->takesValue) {
      if (inlineValue) return "選項不接受值 / option takes no value: --" + std::string(name);
      out.flags[std::string(name)] = true;
      continue;
    }
    if (inlineValue) {
      out.values[std::string(name)] = *inlineValue;
    } else if (i + 1 < argc) {
      out.values[std::string(name)] = argv[++i];
    } else {
      return "選項缺少值 / option needs a value: --" + std::string(name);
    }
  }
  return std::nullopt;
}

void PrintCommandHelp(std::ostream& os, std::string_view command, std::string_view summaryZh,
                      std::string_view summaryEn,
                      std::initializer_list<std::span<const OptionInfo>> optionLists) {
  auto options = [&](bool zh) {
    for (std::span<const OptionInfo> list : optionLists) {
      for (const OptionInfo& o : list) {
        Column(os, "  --" + std::string(o.name) + (o.takesValue ? (zh ? " 值" : " VALUE") : ""));
        os << (zh ? o.helpZh : o.helpEn) << '\n';
      }
    }
    Column(os, "  --help");
    os << (zh ? kHelpOption.helpZh : kHelpOption.helpEn) << '\n';
  };
  os << "用法: xingheng-cli " << command << " [選項]\n" << summaryZh << "\n\n選項:\n";
  options(true);
  os << "\nUsage: xingheng-cli " << command << " [options]\n" << summaryEn << "\n\nOptions:\n";
  options(false);
  os << '\n' << kLicenceLine << '\n';
}

void PrintSection(std::ostream& os, std::string_view name, const std::vector<std::string>& lines) {
  os << '[' << name << "]\n";
  for (const std::string& line : lines) os << line << '\n';
}

void JsonObject::Number(std::string_view key, double v) {
  members_.emplace_back(std::string(key), JsonNumber(v));
}

void JsonObject::Lines(std::string_view key, const std::vector<std::string>& lines) {
  std::string v = "[";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    v += (i ? ",\n    " : "\n    ") + JsonString(lines[i]);
  }
  v += lines.empty() ? "]" : "\n  ]";
  members_.emplace_back(std::string(key), v);
}

void JsonObject::String(std::string_view key, std::string_view text) {
  members_.emplace_back(std::string(key), JsonString(text));
}

void JsonObject::Raw(std::string_view key, std::string json) {
  members_.emplace_back(std::string(key), std::move(json));
}

void JsonObject::Array(std::string_view key, const PosArray& a, int first, int last) {
  std::string v = "[";
  for (int i = first; i <= last; ++i) {
    if (i > first) v += ", ";
    v += JsonNumber(a[static_cast<std::size_t>(i)]);
  }
  members_.emplace_back(std::string(key), v + "]");
}

std::string JsonObject::Text() const {
  std::string out = "{";
  for (std::size_t i = 0; i < members_.size(); ++i) {
    out += (i ? ",\n  " : "\n  ") + JsonString(members_[i].first) + ": " + members_[i].second;
  }
  return out + "\n}\n";
}

std::optional<std::string> CheckDrawingOptions(const Args& args) {
  const bool files = args.Has("png") || args.Has("svg") || args.Has("pdf");
  if (files && !DrawingSession::CanRender()) {
    return "這個版本沒有 Qt, 無法輸出圖檔 / this build has no Qt and cannot write image files";
  }
  if (args.Has("scale")) {
    const std::optional<double> s = ParseNumber(args.Get("scale"));
    // Below a tenth the chart is a few dozen pixels (and at 1e-300 the SVG
    // said its size was infinite).
    if (!s || !std::isfinite(*s) || *s < 0.1 || *s > 20) {
      return "--scale 須為 0.1 到 20 的數字 / --scale must be a number from 0.1 to 20";
    }
  }
  for (const char* name : {"png", "svg", "pdf"}) {
    if (args.Has(name) && args.Get(name).empty()) {
      return "--" + std::string(name) + " 需要檔名 / needs a file name";
    }
  }
  return std::nullopt;
}

std::optional<int> StartCommand(int argc, char** argv, int first, std::string_view name,
                                std::string_view summaryZh, std::string_view summaryEn,
                                std::initializer_list<std::span<const OptionInfo>> optionLists,
                                Args& args) {
  if (std::optional<std::string> err = ParseArgs(argc, argv, first, optionLists, args)) {
    std::cerr << *err << '\n';
    return kExitBadInput;
  }
  if (args.Has("help")) {
    PrintCommandHelp(std::cout, name, summaryZh, summaryEn, optionLists);
    return kExitOk;
  }
  if (std::optional<std::string> err = CheckDrawingOptions(args)) {
    std::cerr << *err << '\n';
    return kExitBadInput;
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

bool WholeNumber(const std::string& text, int& out) {
  std::size_t used = 0;
  try {
    const long n = std::stol(text, &used);
    if (used != text.size() || n < -1000000 || n > 1000000) return false;
    out = static_cast<int>(n);
    return true;
  } catch (...) {
    return false;
  }
}

std::optional<int> ReadWholeNumbers(
    const Args& args, std::initializer_list<std::pair<const char*, int*>> fields) {
  for (const auto& [name, target] : fields) {
    if (!args.Has(name)) {
      std::cerr << "需要 --" << name << " / --" << name << " is required\n";
      return kExitBadInput;
    }
    if (!WholeNumber(args.Get(name), *target)) {
      std::cerr << "--" << name << " 須為整數 / must be a whole number\n";
      return kExitBadInput;
    }
  }
  return std::nullopt;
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
                            QString::fromLocal8Bit(qgetenv("USER").isEmpty() ? QByteArray("xingheng") : qgetenv("USER"));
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
  // renamed over the target (ui/image_files.h), as the windows' 匯出圖片.
  for (const auto& [option, kind] : {std::pair{"png", ImageFileKind::Png}, std::pair{"svg", ImageFileKind::Svg},
                                     std::pair{"pdf", ImageFileKind::Pdf}}) {
    if (!impl_->args.Has(option)) continue;
    const std::string path = impl_->args.Get(option);
    if (const std::optional<std::string> reason =
            WriteImageFile(*impl_->image, impl_->size.unitsX, impl_->size.unitsY, impl_->Scale(), kind, path)) {
      const std::string name = ImageFileKindName(kind);
      return "無法寫入" + name + "檔 / cannot write " + name + " file: " + path + ": " + *reason;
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
