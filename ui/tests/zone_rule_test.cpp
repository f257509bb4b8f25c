// The offset in force at a typed local moment, from the tz database: the
// summer times of Taiwan, Hong Kong and mainland China, a New Zealand summer,
// the western hemisphere, half-hour zones, a skipped and a repeated hour.
#include <QtTest>

#include "civil/atlas.h"
#include "core/data_files.h"
#include "zones/zone_rule.h"

using namespace xh;

Q_DECLARE_METATYPE(xh::LocalTimeKind)

class ZoneRuleTest : public QObject {
  Q_OBJECT
 private slots:
  void offsets_data();
  void offsets();
  void warnings();
  void refusals();
  void fieldTexts();
  void publishedBirths();
};

void ZoneRuleTest::offsets_data() {
  QTest::addColumn<QString>("zone");
  QTest::addColumn<int>("year");
  QTest::addColumn<int>("month");
  QTest::addColumn<int>("day");
  QTest::addColumn<int>("hour");
  QTest::addColumn<int>("minute");
  QTest::addColumn<QString>("field");
  QTest::addColumn<LocalTimeKind>("kind");
  QTest::addColumn<QString>("line");

  const LocalTimeKind once = LocalTimeKind::kNormal;
  const LocalTimeKind skipped = LocalTimeKind::kSkipped;
  const LocalTimeKind twice = LocalTimeKind::kRepeated;
  auto row = [](const char* tag, const char* zone, int y, int mo, int d, int h, int mi,
                const char* field, LocalTimeKind kind, const char* line) {
    QTest::newRow(tag) << QString::fromUtf8(zone) << y << mo << d << h << mi << QString::fromUtf8(field)
                       << kind << QString::fromUtf8(line);
  };
  // Taiwan: summer time 1974 and 1975, standard time by 1980; Japanese
  // standard time +9 in 1940 is not summer time; local mean time before 1896.
  // clang-format off
  row("Taipei 1974 summer", "Asia/Taipei", 1974, 7, 1, 12, 0, "9", once, "Asia/Taipei, 夏令時間 UTC+9");
  row("Taipei 1980 summer", "Asia/Taipei", 1980, 7, 1, 12, 0, "8", once, "Asia/Taipei, 標準時間 UTC+8");
  row("Taipei 1979 July", "Asia/Taipei", 1979, 7, 15, 8, 0, "9", once, "Asia/Taipei, 夏令時間 UTC+9");
  row("Taipei 1940 JST", "Asia/Taipei", 1940, 7, 1, 12, 0, "9", once, "Asia/Taipei, 標準時間 UTC+9");
  row("Taipei 1890 LMT", "Asia/Taipei", 1890, 1, 1, 12, 0, "8.06", once, "Asia/Taipei, 地方平時 UTC+8:06");
  // Hong Kong: 1941 summer and its half-hour winter time, the occupation's
  // +9 as standard time, summer times to 1979.
  row("Hong Kong 1941 summer", "Asia/Hong_Kong", 1941, 7, 1, 12, 0, "9", once, "Asia/Hong_Kong, 夏令時間 UTC+9");
  row("Hong Kong 1941 winter time", "Asia/Hong_Kong", 1941, 11, 1, 12, 0, "8.30", once, "Asia/Hong_Kong, 夏令時間 UTC+8:30");
  row("Hong Kong 1943 JST", "Asia/Hong_Kong", 1943, 7, 1, 12, 0, "9", once, "Asia/Hong_Kong, 標準時間 UTC+9");
  row("Hong Kong 1965 summer", "Asia/Hong_Kong", 1965, 7, 1, 12, 0, "9", once, "Asia/Hong_Kong, 夏令時間 UTC+9");
  row("Hong Kong 1965 winter", "Asia/Hong_Kong", 1965, 1, 15, 12, 0, "8", once, "Asia/Hong_Kong, 標準時間 UTC+8");
  row("Hong Kong 1979 summer", "Asia/Hong_Kong", 1979, 7, 1, 12, 0, "9", once, "Asia/Hong_Kong, 夏令時間 UTC+9");
  row("Hong Kong 1980 summer", "Asia/Hong_Kong", 1980, 7, 1, 12, 0, "8", once, "Asia/Hong_Kong, 標準時間 UTC+8");
  // Mainland China: summer time 1986 to 1991 only.
  row("Shanghai 1986 summer", "Asia/Shanghai", 1986, 7, 1, 12, 0, "9", once, "Asia/Shanghai, 夏令時間 UTC+9");
  row("Shanghai 1991 summer", "Asia/Shanghai", 1991, 7, 1, 12, 0, "9", once, "Asia/Shanghai, 夏令時間 UTC+9");
  row("Shanghai 1992 summer", "Asia/Shanghai", 1992, 7, 1, 12, 0, "8", once, "Asia/Shanghai, 標準時間 UTC+8");
  row("Shanghai 1988 winter", "Asia/Shanghai", 1988, 12, 1, 12, 0, "8", once, "Asia/Shanghai, 標準時間 UTC+8");
  // New Zealand summer: thirteen hours east.
  row("Auckland summer", "Pacific/Auckland", 2025, 1, 15, 9, 30, "13", once, "Pacific/Auckland, 夏令時間 UTC+13");
  row("Auckland winter", "Pacific/Auckland", 2025, 7, 15, 9, 30, "12", once, "Pacific/Auckland, 標準時間 UTC+12");
  // Western hemisphere: negative zones.
  row("New York winter", "America/New_York", 2024, 1, 15, 12, 0, "-5", once, "America/New_York, 標準時間 UTC-5");
  row("New York summer", "America/New_York", 2024, 7, 4, 12, 0, "-4", once, "America/New_York, 夏令時間 UTC-4");
  row("St John's winter", "America/St_Johns", 2024, 1, 15, 12, 0, "-3.30", once, "America/St_Johns, 標準時間 UTC-3:30");
  // Negative savings in the database: the winter is the standard time.
  row("Dublin winter", "Europe/Dublin", 2024, 1, 15, 12, 0, "0", once, "Europe/Dublin, 標準時間 UTC+0");
  row("Dublin summer", "Europe/Dublin", 2024, 7, 15, 12, 0, "1", once, "Europe/Dublin, 夏令時間 UTC+1");
  row("London summer", "Europe/London", 2024, 7, 15, 12, 0, "1", once, "Europe/London, 夏令時間 UTC+1");
  row("London 1970 all-year", "Europe/London", 1970, 1, 15, 12, 0, "1", once, "Europe/London, 標準時間 UTC+1");
  row("Windhoek 1995 winter", "Africa/Windhoek", 1995, 7, 1, 12, 0, "1", once, "Africa/Windhoek, 標準時間 UTC+1");
  row("Windhoek 1995 summer", "Africa/Windhoek", 1995, 12, 1, 12, 0, "2", once, "Africa/Windhoek, 夏令時間 UTC+2");
  row("Dublin skipped", "Europe/Dublin", 2024, 3, 31, 1, 30, "0", skipped, "Europe/Dublin, 標準時間 UTC+0");
  // Zones with minutes.
  row("Kolkata", "Asia/Kolkata", 1990, 5, 5, 5, 5, "5.30", once, "Asia/Kolkata, 標準時間 UTC+5:30");
  row("Kathmandu", "Asia/Kathmandu", 2000, 1, 1, 0, 0, "5.45", once, "Asia/Kathmandu, 標準時間 UTC+5:45");
  // Taipei 1974: clocks forward at 04-01 00:00 to 01:00, back at 10-01
  // 00:00 to 09-30 23:00. The minutes on each side of the changes.
  row("Taipei before forward", "Asia/Taipei", 1974, 3, 31, 23, 59, "8", once, "Asia/Taipei, 標準時間 UTC+8");
  row("Taipei skipped start", "Asia/Taipei", 1974, 4, 1, 0, 0, "8", skipped, "Asia/Taipei, 標準時間 UTC+8");
  row("Taipei skipped end", "Asia/Taipei", 1974, 4, 1, 0, 59, "8", skipped, "Asia/Taipei, 標準時間 UTC+8");
  row("Taipei after forward", "Asia/Taipei", 1974, 4, 1, 1, 0, "9", once, "Asia/Taipei, 夏令時間 UTC+9");
  row("Taipei before back", "Asia/Taipei", 1974, 9, 30, 22, 59, "9", once, "Asia/Taipei, 夏令時間 UTC+9");
  row("Taipei repeated start", "Asia/Taipei", 1974, 9, 30, 23, 0, "9", twice, "Asia/Taipei, 夏令時間 UTC+9");
  row("Taipei repeated end", "Asia/Taipei", 1974, 9, 30, 23, 59, "9", twice, "Asia/Taipei, 夏令時間 UTC+9");
  row("Taipei after back", "Asia/Taipei", 1974, 10, 1, 0, 0, "8", once, "Asia/Taipei, 標準時間 UTC+8");
  // New York 2024: forward 03-10 02:00, back 11-03 02:00; Auckland forward
  // 2024-09-29 02:00 in the southern spring.
  row("New York skipped", "America/New_York", 2024, 3, 10, 2, 30, "-5", skipped, "America/New_York, 標準時間 UTC-5");
  row("New York repeated", "America/New_York", 2024, 11, 3, 1, 30, "-4", twice, "America/New_York, 夏令時間 UTC-4");
  row("Auckland skipped", "Pacific/Auckland", 2024, 9, 29, 2, 30, "12", skipped, "Pacific/Auckland, 標準時間 UTC+12");
  // The tz database's older names: the rule of the zone they name, the
  // canonical name shown with the name as given.
  row("US/Eastern", "US/Eastern", 2024, 7, 1, 12, 0, "-4", once, "America/New_York (US/Eastern), 夏令時間 UTC-4");
  row("Asia/Calcutta", "Asia/Calcutta", 1970, 1, 1, 12, 0, "5.30", once, "Asia/Kolkata (Asia/Calcutta), 標準時間 UTC+5:30");
  row("Pacific/Samoa", "Pacific/Samoa", 2012, 1, 1, 12, 0, "-11", once, "Pacific/Pago_Pago (Pacific/Samoa), 標準時間 UTC-11");
  row("Europe/Kiev", "Europe/Kiev", 1985, 1, 1, 12, 0, "3", once, "Europe/Kyiv (Europe/Kiev), 標準時間 UTC+3");
  row("GB 1970", "GB", 1970, 1, 1, 12, 0, "1", once, "Europe/London (GB), 標準時間 UTC+1");
  row("ROC", "ROC", 1974, 7, 1, 12, 0, "9", once, "Asia/Taipei (ROC), 夏令時間 UTC+9");
  // clang-format on
}

void ZoneRuleTest::offsets() {
  QFETCH(QString, zone);
  QFETCH(int, year);
  QFETCH(int, month);
  QFETCH(int, day);
  QFETCH(int, hour);
  QFETCH(int, minute);
  QFETCH(QString, field);
  QFETCH(LocalTimeKind, kind);
  QFETCH(QString, line);
  ZoneReading r;
  QCOMPARE(ReadZoneRule(zone, {year, month, day, hour, minute}, r), ZoneStatus::kOk);
  QCOMPARE(r.fieldText, field);
  QCOMPARE(r.kind, kind);
  QCOMPARE(r.line, line);
  QCOMPARE(r.warning.isEmpty(), kind == LocalTimeKind::kNormal);
}

void ZoneRuleTest::warnings() {
  ZoneReading r;
  QCOMPARE(ReadZoneRule(QStringLiteral("Asia/Taipei"), {1974, 4, 1, 0, 30}, r), ZoneStatus::kOk);
  QCOMPARE(r.beforeSeconds, 8 * 3600);
  QCOMPARE(r.afterSeconds, 9 * 3600);
  QCOMPARE(r.warning, QString::fromUtf8("注意: 當地時間 1974-04-01 00:30 不存在 (時鐘由 UTC+8 撥快為 "
                                        "UTC+9), 時區欄填入撥快前的 8"));
  QCOMPARE(ReadZoneRule(QStringLiteral("America/New_York"), {2024, 11, 3, 1, 5}, r), ZoneStatus::kOk);
  QCOMPARE(r.offsetSeconds, -4 * 3600);
  QCOMPARE(r.afterSeconds, -5 * 3600);
  QCOMPARE(r.warning, QString::fromUtf8("注意: 當地時間 2024-11-03 01:05 出現兩次 (時鐘由 UTC-4 撥回為 "
                                        "UTC-5), 時區欄填入第一次的 -4"));
}

void ZoneRuleTest::refusals() {
  ZoneReading r;
  r.fieldText = QStringLiteral("untouched");
  const LocalMoment fine{1974, 7, 1, 12, 0};
  QCOMPARE(ReadZoneRule(QStringLiteral("Asia/Taipeh"), fine, r), ZoneStatus::kUnknownZone);
  QCOMPARE(ReadZoneRule(QString(), fine, r), ZoneStatus::kUnknownZone);
  const QString taipei = QStringLiteral("Asia/Taipei");
  QCOMPARE(ReadZoneRule(taipei, {1974, 2, 29, 12, 0}, r), ZoneStatus::kBadMoment);
  QCOMPARE(ReadZoneRule(taipei, {1974, 13, 1, 12, 0}, r), ZoneStatus::kBadMoment);
  QCOMPARE(ReadZoneRule(taipei, {1974, 7, 1, 24, 0}, r), ZoneStatus::kBadMoment);
  QCOMPARE(ReadZoneRule(taipei, {1974, 7, 1, 12, 60}, r), ZoneStatus::kBadMoment);
  QCOMPARE(ReadZoneRule(taipei, {1974, 7, 1, -1, 0}, r), ZoneStatus::kBadMoment);
  QCOMPARE(r.fieldText, QStringLiteral("untouched"));
}

void ZoneRuleTest::fieldTexts() {
  struct Case {
    int seconds;
    const char* field;
    const char* utc;
  };
  const Case cases[] = {{0, "0", "+0"},
                        {28800, "8", "+8"},
                        {46800, "13", "+13"},
                        {-18000, "-5", "-5"},
                        {19800, "5.30", "+5:30"},
                        {-12600, "-3.30", "-3:30"},
                        {29143, "8.06", "+8:06"},  // Shanghai mean time 8:05:43
                        {-1800, "-0.30", "-0:30"},
                        {29, "0", "+0"}};
  for (const Case& c : cases) {
    QVERIFY2(ZoneFieldText(c.seconds) == QLatin1String(c.field),
             qPrintable(QStringLiteral("%1 s: %2").arg(c.seconds).arg(ZoneFieldText(c.seconds))));
    QVERIFY2(UtcOffsetText(c.seconds) == QLatin1String(c.utc),
             qPrintable(QStringLiteral("%1 s: %2").arg(c.seconds).arg(UtcOffsetText(c.seconds))));
  }
}

// Published birth data, through the shipped atlas (the first place a search
// offers) and the zone's rule at the birth: the offset the birth record's
// clock showed.
void ZoneRuleTest::publishedBirths() {
  Atlas atlas;
  QVERIFY(atlas.Load(FindDataFile("atlas.tsv").string()).ok);
  const struct {
    const char* source;
    const char* place;
    const char* country;
    LocalMoment local;
    const char* field;  // the zone field the rule gives
  } births[] = {
      // Certificate of live birth, State of Hawaii (released 2011): Honolulu,
      // 1961-08-04 7:24 p.m., Hawaii standard time, no summer time.
      {"Hawaii certificate 1961", "Honolulu", "US", {1961, 8, 4, 19, 24}, "-10"},
      // Birth certificate, Liverpool, 1940-10-09 6:30 p.m.: British summer
      // time was kept through the winter of 1940.
      {"Liverpool certificate 1940", "Liverpool", "GB", {1940, 10, 9, 18, 30}, "1"},
      // Taipei 1974-07-01: the summer time of 1974 and 1975 (Ministry of the
      // Interior's announcement).
      {"Taiwan summer time 1974", "臺北", "TW", {1974, 7, 1, 12, 0}, "9"},
      // Mainland China's summer time of 1986 to 1991 (State Council, 1986).
      {"China summer time 1988", "北京", "CN", {1988, 7, 1, 12, 0}, "9"},
  };
  for (const auto& b : births) {
    const Place* place = nullptr;
    for (const Place* p : atlas.Search(b.place, 20))
      if (p->country == b.country) {
        place = p;
        break;
      }
    QVERIFY2(place, b.source);
    ZoneReading r;
    QCOMPARE(ReadZoneRule(QString::fromStdString(place->zone), b.local, r), ZoneStatus::kOk);
    QVERIFY2(r.fieldText == QString::fromUtf8(b.field), b.source);
  }
}

QTEST_GUILESS_MAIN(ZoneRuleTest)
#include "zone_rule_test.moc"
