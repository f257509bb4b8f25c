// libFuzzer target: any bytes as a chart file. The reader must neither crash
// nor accept a file without giving a reason when it refuses it; a file it
// accepts, written back and read again, gives the same fields: the same
// kinds, texts and numbers as the dialogs show and the file holds them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "chart/chart_file.h"
#include "chart/field_value.h"
#include "core/numtext.h"
#include "core/utf8.h"

namespace {

bool Same(const xh::FieldValue& a, const xh::FieldValue& b) {
  return a.kind == b.kind && a.text == b.text && xh::FieldPrintText(a) == xh::FieldPrintText(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  xh::ChartState s;
  const xh::FileStatus st = xh::ReadChartFileBytes(bytes, "fuzz", s);
  if (!st.ok) {
    if (st.message.empty()) __builtin_trap();
    return 0;
  }
  // What was read is text: it goes into windows, files and JSON.
  if (!xh::IsValidUtf8(s.PersonName) || !xh::IsValidUtf8(s.BirthPlace.text)) __builtin_trap();

  std::string written;
  const xh::FileStatus w = xh::ChartFileBytes(s, written);
  if (!w.ok) __builtin_trap();  // every value read fits on its line
  xh::ChartState again;
  if (!xh::ReadChartFileBytes(written, "fuzz", again).ok) __builtin_trap();
  if (again.PersonName != s.PersonName) __builtin_trap();
  const xh::FieldValue xh::ChartState::*fields[] = {
      &xh::ChartState::BirthPlace, &xh::ChartState::BirthYear, &xh::ChartState::BirthMonth,
      &xh::ChartState::BirthDay,   &xh::ChartState::BirthHour, &xh::ChartState::BirthMinute,
      &xh::ChartState::BirthLong,  &xh::ChartState::BirthLat};
  for (auto f : fields)
    if (!Same(s.*f, again.*f)) __builtin_trap();
  if (xh::PrintForm(s.BirthZone) != xh::PrintForm(again.BirthZone)) __builtin_trap();
  // Written again, the file is byte for byte the same.
  std::string twice;
  if (!xh::ChartFileBytes(again, twice).ok || twice != written) __builtin_trap();
  return 0;
}
