// The canvas of xingheng-cli's drawing commands: recorded for the text
// output, rendered to PNG, SVG or PDF files through the window's painter.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "cli/options.h"
#include "wheel/canvas.h"

namespace xh::cli {

// Options of the commands that draw into the main window's canvas:
// --json, --png, --svg, --pdf, --scale.
std::span<const OptionInfo> DrawingOptions();

// The canvas a command draws into. When --png, --svg or --pdf is given it
// is the window's persistent image (the Qt offscreen platform is started),
// otherwise a canvas that only measures texts; WriteFiles renders it.
// The user scale and the extent of what a session draws; the default is the
// main window's image (the wheel with its header and the angle lines, 600 x
// 600 user units).
struct PictureSize {
  double twipsPerUnitX = kMainTwipsPerUnitX;
  double twipsPerUnitY = kMainTwipsPerUnitY;
  double unitsX = 600;
  double unitsY = 600;
};

class DrawingSession {
 public:
  explicit DrawingSession(const Args& args, const PictureSize& size = {});
  // The extent of the drawing, user units, when it is known only after
  // drawing.
  void SetExtent(double unitsX, double unitsY);
  ~DrawingSession();
  DrawingSession(const DrawingSession&) = delete;
  DrawingSession& operator=(const DrawingSession&) = delete;

  Canvas& canvas();
  // Writes the requested files; on failure a message for standard error.
  std::optional<std::string> WriteFiles() const;

  // True when this build can write image files.
  static bool CanRender();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// Checks --scale and the file options before any work; an error text for
// standard error, or nothing.
std::optional<std::string> CheckDrawingOptions(const Args& args);

// Writes the image files and gives the exit status.
int FinishDrawing(const DrawingSession& session);

}  // namespace xh::cli
