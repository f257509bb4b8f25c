// The civil time rule of a birth place: from an IANA zone id and the local
// date and time as typed, the offset from Greenwich in force at that local
// moment (daylight-saving time included), read from the system's tz database
// through QTimeZone. QtCore only: the birth data dialog and the command line
// both use it.
#pragma once

#include <QString>

#include "chart/natal.h"  // LocalMoment: year, month, day, hour, minute as typed

namespace xh {

// How the local moment stands against the zone's clock changes.
enum class LocalTimeKind {
  kNormal,   // happened once
  kSkipped,  // does not exist: the clocks were moved forward over it
  kRepeated  // happened twice: the clocks were moved back over it
};

enum class ZoneStatus {
  kOk,
  kUnknownZone,  // the id is not in the tz database
  kBadMoment     // no such date, or hour not 0..23, minute not 0..59
};

struct ZoneReading {
  QString zoneId;       // as given
  QString canonicalId;  // the tz database's name of the zone (Asia/Kolkata for Asia/Calcutta)
  // Offset in force, seconds east of Greenwich. For a skipped moment the
  // offset before the clocks moved; for a repeated one, its first occurrence.
  int offsetSeconds = 0;
  bool daylight = false;       // the offset includes daylight-saving time
  bool localMeanTime = false;  // before the zone's first standard time
  LocalTimeKind kind = LocalTimeKind::kNormal;
  // For kSkipped and kRepeated: the offsets before and after the change.
  int beforeSeconds = 0;
  int afterSeconds = 0;
  // The time zone field's text, hours east as h.mm: "8", "9", "5.30", "-5".
  QString fieldText;
  // "Asia/Taipei, 夏令時間 UTC+9"; the canonical name, then the name given
  // when it differs: "Asia/Kolkata (Asia/Calcutta), 標準時間 UTC+5:30".
  QString line;
  // Empty for kNormal; otherwise says what happened to the clocks and which
  // offset the field now holds.
  QString warning;
};

// Reads the rule of zoneId at the local moment. On any status but kOk, out
// is untouched.
ZoneStatus ReadZoneRule(const QString& zoneId, const LocalMoment& local, ZoneReading& out);

// An offset in seconds east as the time zone field takes it (h.mm, rounded
// to the whole minute): 28800 -> "8", 19800 -> "5.30", -12600 -> "-3.30".
QString ZoneFieldText(int offsetSeconds);
// The same as written after "UTC": "+8", "+5:30", "-3:30", "+0".
QString UtcOffsetText(int offsetSeconds);

}  // namespace xh
