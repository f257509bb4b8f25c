// Lists every new moon and principal solar term (中氣, a multiple of 30° of
// the Sun's apparent longitude) from 1901 to 2100 that falls within LIMIT
// minutes (default 30) of a midnight at UTC+8, from a precise ephemeris
// (astronomy-engine). These are the days where an approximate calendar can
// put a month start or a leap month one day or one month off; the
// exceptions of civil/lunar_calendar.cpp are among them.
import * as A from 'astronomy-engine';

const limit = Number(process.argv[2] ?? 30);
const cst = (t) => new Date(t.date.getTime() + 8 * 3600e3);
const report = (what, t) => {
  const c = cst(t);
  const min = c.getUTCHours() * 60 + c.getUTCMinutes() + c.getUTCSeconds() / 60;
  const off = min < 720 ? min : min - 1440;
  if (Math.abs(off) <= limit) {
    console.log(`${c.toISOString().slice(0, 16).replace('T', ' ')} UTC+8  ${what}  ${off.toFixed(1)} min from midnight`);
  }
};
let t = A.MakeTime(new Date(Date.UTC(1901, 0, 1)));
const end = new Date(Date.UTC(2101, 0, 1)).getTime();
while (t.date.getTime() < end) {
  const nm = A.SearchMoonPhase(0, t, 40);
  report('new moon', nm);
  t = nm.AddDays(1);
}
for (let y = 1901; y <= 2100; ++y) {
  for (let lon = 0; lon < 360; lon += 30) {
    report(`Sun ${lon}°`, A.SearchSunLongitude(lon, new Date(Date.UTC(y, 0, 1)), 366));
  }
}
