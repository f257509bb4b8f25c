// Writes, for every year from FIRST to LAST (default 1901 to 2100), what two
// independent sources give for the Chinese calendar of the chart, one item a
// line:
//   T year k jdUT y m d h mi s jdTT
//                                the k-th term of the year (0 小寒 .. 23 冬至):
//                                its moment (UT Julian day) from a precise
//                                ephemeris (astronomy-engine), the local
//                                time at UTC+8 of lunar-javascript, and the
//                                same moment in terrestrial time
//   P y m d h mi sect Y M D H    the four pillars lunar-javascript gives for a
//                                clock time at UTC+8 (sect 1: 23:00 is the
//                                next day; 2: midnight changes the day)
//   E jdUT minutes               the equation of time (astronomy-engine's
//                                apparent solar time at Greenwich less UT)
import lunar from 'lunar-javascript';
import * as A from 'astronomy-engine';

const { Solar } = lunar;
const first = Number(process.argv[2] ?? 1901);
const last = Number(process.argv[3] ?? 2100);

// lunar-javascript's names of the 24 terms, 小寒 .. 冬至 (its own spelling).
const names = ['小寒', '大寒', '立春', '雨水', '惊蛰', '春分', '清明', '谷雨', '立夏', '小满',
  '芒种', '夏至', '小暑', '大暑', '立秋', '处暑', '白露', '秋分', '寒露', '霜降', '立冬', '小雪',
  '大雪', '冬至'];
const JD_UNIX = 2440587.5;
const jdOf = (date) => date.getTime() / 86400000 + JD_UNIX;

// A pseudo-random sequence, the same on every run.
let seed = 12345;
const random = () => {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed / 2147483648;
};

const out = [];
const pillars = (date8, sect) => {
  // date8: a Date whose UTC fields are the clock at UTC+8.
  const y = date8.getUTCFullYear(), m = date8.getUTCMonth() + 1, d = date8.getUTCDate();
  const h = date8.getUTCHours(), mi = date8.getUTCMinutes();
  const e = Solar.fromYmdHms(y, m, d, h, mi, 0).getLunar().getEightChar();
  e.setSect(sect);
  out.push(`P ${y} ${m} ${d} ${h} ${mi} ${sect} ${e.getYear()} ${e.getMonth()} ${e.getDay()} ${e.getTime()}`);
};

for (let year = first; year <= last; ++year) {
  const table = Solar.fromYmd(year, 7, 1).getLunar().getJieQiTable();
  let guess = A.MakeTime(new Date(Date.UTC(year, 0, 1)));
  for (let k = 0; k < 24; ++k) {
    const lon = (285 + 15 * k) % 360;
    const found = A.SearchSunLongitude(lon, guess, 40);
    const s = table[k === 23 ? 'DONG_ZHI' : names[k]];  // 冬至 is the one before the year
    out.push(`T ${year} ${k} ${jdOf(found.date).toFixed(7)} ${s.getYear()} ${s.getMonth()} ` +
             `${s.getDay()} ${s.getHour()} ${s.getMinute()} ${s.getSecond()} ` +
             `${(found.tt + 2451545).toFixed(7)}`);
    guess = found.AddDays(10);
    // Around each 節 (the even k): five minutes before and after, at UTC+8.
    if (k % 2 === 0) {
      for (const minutes of [-5, 5]) {
        const t = new Date(found.date.getTime() + (8 * 60 + minutes) * 60000);
        t.setUTCSeconds(0, 0);
        pillars(t, 1);
      }
    }
  }
  // Random clock times of the year, and the hour from 23:00 under both rules.
  for (let i = 0; i < 12; ++i) {
    const t = new Date(Date.UTC(year, 0, 1) + Math.floor(random() * 365 * 1440) * 60000);
    pillars(t, 1);
    t.setUTCHours(23, Math.floor(random() * 60));
    pillars(t, 1);
    pillars(t, 2);
  }
  // The equation of time every ten days.
  for (let day = 0; day < 365; day += 10) {
    const t = A.MakeTime(new Date(Date.UTC(year, 0, 1 + day, Math.floor(random() * 24))));
    const ha = A.HourAngle(A.Body.Sun, t, new A.Observer(0, 0, 0));
    const ut = (t.date.getTime() / 3600000) % 24;
    let eot = ((ha + 12 - ut) % 24 + 24) % 24;
    if (eot > 12) eot -= 24;
    out.push(`E ${jdOf(t.date).toFixed(7)} ${(eot * 60).toFixed(4)}`);
  }
}
process.stdout.write(out.join('\n') + '\n');
