#include "zones/zone_rule.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "civil/zone_names.h"

namespace xh {

namespace {

// Clock changes are looked for this far on either side of the local moment:
// more than any offset from Greenwich.
constexpr qint64 kWindowSeconds = 2 * 86400;

QDateTime Utc(qint64 secs) { return QDateTime::fromSecsSinceEpoch(secs, Qt::UTC); }

// Whole minutes of an offset, rounded half away from zero.
int OffsetMinutes(int offsetSeconds) {
  const int a = std::abs(offsetSeconds);
  const int m = (a + 30) / 60;
  return offsetSeconds < 0 ? -m : m;
}

QString MomentText(const LocalMoment& m) {
  return QStringLiteral("%1-%2-%3 %4:%5")
      .arg(m.year)
      .arg(m.month, 2, 10, QLatin1Char('0'))
      .arg(m.day, 2, 10, QLatin1Char('0'))
      .arg(m.hour, 2, 10, QLatin1Char('0'))
      .arg(m.minute, 2, 10, QLatin1Char('0'));
}

// Whether the offset in force at a moment is summer time. Zones written with
// a negative saving (Dublin, Windhoek: the winter time is the "saving") are
// read the way their clocks were set: the winter time is the standard time
// and the summer's offset, the standard of the winter on either side, is
// summer time.
bool InSummerTime(const QTimeZone& zone, const QDateTime& at, const QTimeZone::OffsetData& d) {
  if (d.daylightTimeOffset != 0) return d.daylightTimeOffset > 0;
  const QTimeZone::OffsetData next = zone.nextTransition(at);
  const QTimeZone::OffsetData started = zone.previousTransition(at.addSecs(1));
  const QTimeZone::OffsetData before = started.atUtc.isValid() ? zone.previousTransition(started.atUtc)
                                                               : started;
  for (const QTimeZone::OffsetData& n : {next, before})
    if (n.atUtc.isValid() && n.daylightTimeOffset < 0 && n.standardTimeOffset == d.offsetFromUtc)
      return true;
  return false;
}

// The kind of time an offset in force at utcSecs is.
void Describe(const QTimeZone& zone, qint64 utcSecs, ZoneReading& r) {
  const QDateTime at = Utc(utcSecs);
  const QTimeZone::OffsetData d = zone.offsetData(at);
  r.daylight = InSummerTime(zone, at, d);
  r.localMeanTime = d.abbreviation == QLatin1String("LMT");
}

}  // namespace

QString ZoneFieldText(int offsetSeconds) {
  const int m = OffsetMinutes(offsetSeconds);
  const int a = std::abs(m);
  QString s = m < 0 ? QStringLiteral("-") : QString();
  s += QString::number(a / 60);
  if (a % 60 != 0) s += QStringLiteral(".%1").arg(a % 60, 2, 10, QLatin1Char('0'));
  return s;
}

QString UtcOffsetText(int offsetSeconds) {
  const int m = OffsetMinutes(offsetSeconds);
  const int a = std::abs(m);
  QString s = m < 0 ? QStringLiteral("-") : QStringLiteral("+");
  s += QString::number(a / 60);
  if (a % 60 != 0) s += QStringLiteral(":%1").arg(a % 60, 2, 10, QLatin1Char('0'));
  return s;
}

ZoneStatus ReadZoneRule(const QString& zoneId, const LocalMoment& local, ZoneReading& out) {
  // The name as given (an older name such as US/Eastern or Asia/Calcutta
  // is the zone its link names in the tz database), read by the canonical
  // name.
  const QByteArray id = zoneId.trimmed().toUtf8();
  if (id.isEmpty()) return ZoneStatus::kUnknownZone;
  QByteArray canonical = id;
  if (const std::optional<std::string> c = CanonicalZoneName(id.toStdString())) {
    canonical = QByteArray::fromStdString(*c);
  } else if (!QTimeZone::isTimeZoneIdAvailable(id)) {
    return ZoneStatus::kUnknownZone;
  }
  const QTimeZone zone(canonical);
  if (!zone.isValid()) return ZoneStatus::kUnknownZone;
  const QDate date(local.year, local.month, local.day);
  if (!date.isValid() || local.hour < 0 || local.hour > 23 || local.minute < 0 || local.minute > 59)
    return ZoneStatus::kBadMoment;

  // The local clock reading counted as if it were Greenwich time; a moment
  // with offset o is then the instant wall - o, and it happened exactly when
  // the zone's offset at that instant is o.
  const qint64 wall = QDateTime(date, QTime(local.hour, local.minute), Qt::UTC).toSecsSinceEpoch();
  const QTimeZone::OffsetDataList changes = zone.transitions(Utc(wall - kWindowSeconds),
                                                             Utc(wall + kWindowSeconds));
  std::vector<int> candidates{zone.offsetFromUtc(Utc(wall - kWindowSeconds))};
  for (const QTimeZone::OffsetData& c : changes) candidates.push_back(c.offsetFromUtc);
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

  std::vector<qint64> instants;  // the instants at which the clocks showed the moment
  for (int o : candidates)
    if (zone.offsetFromUtc(Utc(wall - o)) == o) instants.push_back(wall - o);
  std::sort(instants.begin(), instants.end());

  ZoneReading r;
  r.zoneId = QString::fromUtf8(id);
  r.canonicalId = QString::fromUtf8(canonical);
  if (!instants.empty()) {
    r.offsetSeconds = static_cast<int>(wall - instants.front());
    Describe(zone, instants.front(), r);
    if (instants.size() > 1) {
      r.kind = LocalTimeKind::kRepeated;
      r.beforeSeconds = r.offsetSeconds;
      r.afterSeconds = static_cast<int>(wall - instants.back());
    }
  } else {
    // The clocks jumped over the moment: the change whose old and new
    // readings enclose it. The offset kept is the one before the change.
    r.kind = LocalTimeKind::kSkipped;
    bool found = false;
    for (const QTimeZone::OffsetData& c : changes) {
      const qint64 at = c.atUtc.toSecsSinceEpoch();
      const int before = zone.offsetFromUtc(Utc(at - 1));
      const int after = c.offsetFromUtc;
      if (after > before && wall >= at + before && wall < at + after) {
        r.beforeSeconds = before;
        r.afterSeconds = after;
        r.offsetSeconds = before;
        Describe(zone, at - 1, r);
        found = true;
        break;
      }
    }
    // Not expected: the database contradicts itself; take the offset in
    // force at the moment read with the standard offset.
    if (!found) {
      r.offsetSeconds = zone.offsetFromUtc(Utc(wall - zone.standardTimeOffset(Utc(wall))));
      r.beforeSeconds = r.afterSeconds = r.offsetSeconds;
      Describe(zone, wall - r.offsetSeconds, r);
    }
  }

  r.fieldText = ZoneFieldText(r.offsetSeconds);
  const char* kindText = r.localMeanTime ? QT_TRANSLATE_NOOP("xh::ZoneRule", "地方平時")
                         : r.daylight    ? QT_TRANSLATE_NOOP("xh::ZoneRule", "夏令時間")
                                         : QT_TRANSLATE_NOOP("xh::ZoneRule", "標準時間");
  r.line = r.canonicalId +
           (r.canonicalId == r.zoneId ? QString()
                                      : QStringLiteral(" (") + r.zoneId + QStringLiteral(")")) +
           QStringLiteral(", ") + QCoreApplication::translate("xh::ZoneRule", kindText) +
           QStringLiteral(" UTC") + UtcOffsetText(r.offsetSeconds);
  const QString before = QStringLiteral("UTC") + UtcOffsetText(r.beforeSeconds);
  const QString after = QStringLiteral("UTC") + UtcOffsetText(r.afterSeconds);
  if (r.kind == LocalTimeKind::kSkipped) {
    r.warning = QCoreApplication::translate(
                    "xh::ZoneRule",
                    "注意: 當地時間 %1 不存在 (時鐘由 %2 撥快為 %3), 時區欄填入撥快前的 %4")
                    .arg(MomentText(local), before, after, r.fieldText);
  } else if (r.kind == LocalTimeKind::kRepeated) {
    r.warning = QCoreApplication::translate(
                    "xh::ZoneRule",
                    "注意: 當地時間 %1 出現兩次 (時鐘由 %2 撥回為 %3), 時區欄填入第一次的 %4")
                    .arg(MomentText(local), before, after, r.fieldText);
  }
  out = r;
  return ZoneStatus::kOk;
}

}  // namespace xh
