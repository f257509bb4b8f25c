// Writes, for every Gregorian day from FIRST to LAST (default 1901-01-01 to
// 2100-12-31), the lunar date an independent converter gives, one line each:
//   YYYY MM DD  lunar-year month leap(0/1) day
import lunar from 'lunar-javascript';

const { Solar } = lunar;
const first = process.argv[2] ?? '1901-01-01';
const last = process.argv[3] ?? '2100-12-31';
const [fy, fm, fd] = first.split('-').map(Number);
const [ly, lm, ld] = last.split('-').map(Number);

const out = [];
const day = new Date(Date.UTC(fy, fm - 1, fd));
const end = Date.UTC(ly, lm - 1, ld);
while (day.getTime() <= end) {
  const y = day.getUTCFullYear();
  const m = day.getUTCMonth() + 1;
  const d = day.getUTCDate();
  const l = Solar.fromYmd(y, m, d).getLunar();
  const month = l.getMonth();  // negative: the leap month after |month|
  out.push(`${y} ${m} ${d} ${l.getYear()} ${Math.abs(month)} ${month < 0 ? 1 : 0} ${l.getDay()}`);
  day.setUTCDate(d + 1);
}
process.stdout.write(out.join('\n') + '\n');
