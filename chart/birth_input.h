// Birth data typed into the birth data dialog or given to the command-line
// program: stored as the dialog stores it, after the checks the natal
// computation needs. Qt-free, shared by the window and the command line.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "chart/chart_state.h"
#include "chart/field_value.h"
#include "chart/natal.h"
#include "core/numtext.h"
#include "core/single.h"
#include "core/text.h"

namespace xh {

// The ten fields as typed, the seconds of the time that an import may
// give (empty: none), and whether the time is known (時辰不詳: hour and
// minute then hold the moment the chart is computed for).
struct BirthFields {
  std::string name, place, year, month, day, hour, minute, zone, longitude, latitude;
  std::string second = {};
  TimeUnknown timeUnknown = TimeUnknown::Known;
};

// Label and expected form of the time zone, the one field the dialog
// converts itself.
// (same words as the checks of the other fields).
inline BirthDataProblem ZoneProblem() {
  return {XH_TR_NOOP("xh::Input", "  時區  :"),
          XH_TR_NOOP("xh::Input", "台灣或中國大陸生者 請打 8.0，西半球生者時區為負數, 美國紐約 為-5.0")};
}

// The message shown for a field that cannot be used: the field's label
// without its blanks and colon, and the form expected, in the installed
// language (core/text.h, context "xh::Input"; the problem keeps the label
// as written, by which the dialogs find the field).
inline std::string BirthDataMessage(const BirthDataProblem& p) {
  std::string name = XhTr("xh::Input", p.field.c_str());
  const auto keep = [](char c) { return c != ' ' && c != ':'; };
  while (!name.empty() && !keep(name.back())) name.pop_back();
  std::size_t start = 0;
  while (start < name.size() && !keep(name[start])) ++start;
  return FillArgs(XhTr("xh::Input", "「%1」的資料無法使用。\n請輸入: %2"),
                  {name.substr(start), XhTr("xh::Input", p.expected.c_str())});
}

// The ten fields of the birth data of s as the chart state holds them;
// zone is the text given for the time zone.
inline BirthFields BirthFieldsOf(const ChartState& s, std::string zone) {
  return {s.PersonName,
          FieldPlainText(s.BirthPlace),
          FieldPlainText(s.BirthYear),
          FieldPlainText(s.BirthMonth),
          FieldPlainText(s.BirthDay),
          FieldPlainText(s.BirthHour),
          FieldPlainText(s.BirthMinute),
          std::move(zone),
          FieldPlainText(s.BirthLong),
          FieldPlainText(s.BirthLat),
          FieldPlainText(s.BirthSecond),
          s.BirthTimeUnknown};
}
// The same with the zone in plain form.
inline BirthFields BirthFieldsOf(const ChartState& s) {
  return BirthFieldsOf(s, PlainForm(s.BirthZone));
}

// Puts the fields into the birth data of s as texts, with the given zone,
// without checking them.
inline void SetBirthFields(ChartState& s, const BirthFields& f, float zone) {
  s.BirthMonth = FieldValue::Text(f.month);
  s.BirthDay = FieldValue::Text(f.day);
  s.BirthHour = FieldValue::Text(f.hour);
  s.BirthMinute = FieldValue::Text(f.minute);
  s.BirthSecond = FieldValue::Text(f.second);
  s.BirthYear = FieldValue::Text(f.year);
  s.BirthLong = FieldValue::Text(f.longitude);
  s.BirthLat = FieldValue::Text(f.latitude);
  s.BirthZone = zone;
  s.BirthTimeUnknown = f.timeUnknown;
  s.BirthPlace = FieldValue::Text(f.place);
  s.PersonName = f.name;
}

// Stores the fields into the birth data in the dialog's order (month, day,
// hour, minute, year, longitude, latitude as texts; the zone converted to a
// single; place; name), unless a field cannot be used: then the problem is
// returned and s is left exactly as it was.
inline std::optional<BirthDataProblem> StoreBirthFields(ChartState& s, const BirthFields& f) {
  const std::optional<double> zone = ParseNumber(f.zone);
  if (!zone || !std::isfinite(*zone)) return ZoneProblem();
  ChartState candidate = s;
  SetBirthFields(candidate, f, Sng(*zone));
  if (std::optional<BirthDataProblem> p = CheckBirthData(candidate)) return p;
  s.BirthMonth = candidate.BirthMonth;
  s.BirthDay = candidate.BirthDay;
  s.BirthHour = candidate.BirthHour;
  s.BirthMinute = candidate.BirthMinute;
  s.BirthSecond = candidate.BirthSecond;
  s.BirthYear = candidate.BirthYear;
  s.BirthLong = candidate.BirthLong;
  s.BirthLat = candidate.BirthLat;
  s.BirthZone = candidate.BirthZone;
  s.BirthTimeUnknown = candidate.BirthTimeUnknown;
  s.BirthPlace = candidate.BirthPlace;
  s.PersonName = candidate.PersonName;
  return std::nullopt;
}

}  // namespace xh
