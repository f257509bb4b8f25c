#include "wheel/recording_canvas.h"

#include <charconv>
#include <system_error>

#include "core/utf8.h"

namespace xh {
namespace {

// Appends v with a fixed count of decimals; independent of the C locale, so
// the decimal point is always '.'.
void AppendFixed(std::string& out, double v, int decimals) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  if (r.ec == std::errc()) {
    out.append(buf, r.ptr);
  } else {
    out += "overflow";
  }
}

// Builds one recorded line: a name, numbers, then the colour and width.
class Call {
 public:
  explicit Call(const char* name) : s_(name) {}
  Call& Num(double v, int decimals = 3) {
    s_ += ' ';
    AppendFixed(s_, v, decimals);
    return *this;
  }
  Call& Tail(int qb, int width) {
    s_ += " c=" + ColourText(qb) + " w=" + std::to_string(width);
    return *this;
  }
  std::string str() { return std::move(s_); }

 private:
  std::string s_;
};

}  // namespace

std::string ColourText(int colour) {
  if (!IsRgbColour(colour)) return std::to_string(colour);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s = "#";
  for (int shift = 20; shift >= 0; shift -= 4) s += kHex[colour >> shift & 15];
  return s;
}

void RecordingCanvas::SetLineDash(bool dashed) { calls_.push_back(dashed ? "dash 1" : "dash 0"); }

void RecordingCanvas::SetBackground(int colour) {
  if (colour == background_) return;
  background_ = colour;
  calls_.push_back("background " + ColourText(colour));
}

void RecordingCanvas::SetDrawWidth(int width) {
  width_ = width;
  calls_.push_back("width " + std::to_string(width));
}

void RecordingCanvas::SetFontSize(double points) {
  points_ = points;
  calls_.push_back(Call("font").Num(points).str());
}

void RecordingCanvas::SetTextColour(int qb) {
  colour_ = qb;
  calls_.push_back("colour " + ColourText(qb));
}

double RecordingCanvas::TextWidth(std::string_view text) const {
  // A display column is half an em.
  const auto halfEms = static_cast<double>(DisplayWidth(text));
  return halfEms * points_ * 10.0 / kMainTwipsPerUnitX;
}

double RecordingCanvas::TextHeight(std::string_view) const {
  return points_ * 24.0 / kMainTwipsPerUnitY;
}

void RecordingCanvas::Line(double x1, double y1, double x2, double y2, int qb) {
  calls_.push_back(Call("line").Num(x1).Num(y1).Num(x2).Num(y2).Tail(qb, width_).str());
}

void RecordingCanvas::Circle(double cx, double cy, double r, int qb) {
  calls_.push_back(Call("circle").Num(cx).Num(cy).Num(r).Tail(qb, width_).str());
}

void RecordingCanvas::Arc(double cx, double cy, double r, double startRad, double endRad, int qb) {
  calls_.push_back(
      Call("arc").Num(cx).Num(cy).Num(r).Num(startRad, 7).Num(endRad, 7).Tail(qb, width_).str());
}

std::string RecordingCanvas::Text() const {
  std::string all;
  for (const std::string& call : calls_) {
    all += call;
    all += '\n';
  }
  return all;
}

void RecordingCanvas::Erase() { calls_.push_back("clear"); }

void RecordingCanvas::DrawText(double x, double y, std::string_view text) {
  std::string s = Call("text").Num(x).Num(y).str();
  s += " c=" + ColourText(colour_) + " f=";
  AppendFixed(s, points_, 3);
  s += " \"";
  s += text;
  s += '"';
  calls_.push_back(std::move(s));
}

}  // namespace xh
