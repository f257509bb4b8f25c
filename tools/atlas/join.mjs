// Joins the curated Chinese names to GeoNames places and gives each place its
// IANA zone. Pure functions: build.mjs feeds them the real files, the tests
// small fixtures.

// Great-circle distance in km.
export function distanceKm(lat1, lon1, lat2, lon2) {
  const r = Math.PI / 180;
  const a = Math.sin(((lat2 - lat1) * r) / 2) ** 2 +
            Math.cos(lat1 * r) * Math.cos(lat2 * r) * Math.sin(((lon2 - lon1) * r) / 2) ** 2;
  return 2 * 6371 * Math.asin(Math.min(1, Math.sqrt(a)));
}

// Places of one name further apart than this are different places.
export const SAME_PLACE_KM = 30;

// names.tsv text -> [{line, zh, en, country, admin1, admin2, zone, near, aliases, shown}]
// en is the name GeoNames lists the place under; shown, when given, is the
// English name the atlas shows instead (Hsinchu County for the county found
// at its seat Zhubei, Yiyang for the city GeoNames lists by its district
// Heshan).
// where is COUNTRY, COUNTRY.ADMIN1, COUNTRY.ADMIN1.ADMIN2 or COUNTRY..ADMIN2
// (GeoNames codes: TW..TPE is Taipei City, CN.30 Guangdong).
export function parseNames(text) {
  const rows = [];
  text.split('\n').forEach((raw, i) => {
    const line = raw.replace(/\r$/, '');
    if (line.trim() === '' || line.startsWith('#')) return;
    const [zh, en, where, zone, near, other, shown] = line.split('\t');
    if (!zh || !en || !where) throw new Error(`names line ${i + 1}: needs Chinese name, English name and country: ${line}`);
    const [country, admin1, admin2] = where.split('.');
    const aliases = other ? other.split('|') : [];
    if (aliases.some((a) => a.trim() === '' || a !== a.trim())) throw new Error(`names line ${i + 1}: empty or padded other name in "${other}"`);
    let nearAt = null;
    if (near) {
      const [la, lo] = near.split(',').map(Number);
      if (!Number.isFinite(la) || !Number.isFinite(lo)) throw new Error(`names line ${i + 1}: bad "near" ${near}`);
      nearAt = { lat: la, lon: lo };
    }
    rows.push({ line: i + 1, zh, en, country, admin1: admin1 || null, admin2: admin2 || null,
                zone: zone || null, near: nearAt, aliases, shown: shown || null });
  });
  return rows;
}

// ±DDMM±DDDMM or ±DDMMSS±DDDMMSS -> {lat, lon}
function iso6709(s) {
  const m = /^([+-])(\d{2})(\d{2})(\d{2})?([+-])(\d{3})(\d{2})(\d{2})?$/.exec(s);
  if (!m) throw new Error(`zone1970.tab: bad coordinates ${s}`);
  const v = (sign, d, mi, se) => (sign === '-' ? -1 : 1) * (Number(d) + Number(mi) / 60 + Number(se ?? 0) / 3600);
  return { lat: v(m[1], m[2], m[3], m[4]), lon: v(m[5], m[6], m[7], m[8]) };
}

// zone1970.tab or zone.tab text -> [{countries, lat, lon, zone}]
export function parseZones(text) {
  return text.split('\n').filter((l) => l && !l.startsWith('#')).map((l) => {
    const [cc, coord, zone] = l.split('\t');
    return { countries: cc.split(','), ...iso6709(coord), zone };
  });
}

// Countries whose official time is one zone although tzdata lists more:
// all of China keeps Beijing time by law (Asia/Urumqi is the unofficial
// Xinjiang time).
const COUNTRY_ZONE = { CN: 'Asia/Shanghai' };

// The zone of a place: the curated one (which must be one of the
// country's), the country's only zone, or the zone whose principal city lies
// nearest. countryZones is zone.tab, one row per zone and country, which
// keeps each country's own zone (Europe/Amsterdam, Asia/Kuala_Lumpur) with
// its history before 1970 that birth charts need; zone1970.tab merges such
// zones into a neighbour's and serves only to accept a curated zone.
export function zoneOf(countryZones, zones1970, country, lat, lon, curated) {
  const mine = countryZones.filter((z) => z.countries.includes(country));
  if (mine.length === 0) throw new Error(`no zone in zone.tab for country ${country}`);
  if (curated) {
    const known = [...mine, ...zones1970.filter((z) => z.countries.includes(country))];
    if (!known.some((z) => z.zone === curated)) throw new Error(`${curated} is not a zone of ${country}`);
    return { zone: curated, rule: 'curated' };
  }
  if (COUNTRY_ZONE[country]) return { zone: COUNTRY_ZONE[country], rule: 'country' };
  if (mine.length === 1) return { zone: mine[0].zone, rule: 'country' };
  let best = null;
  for (const z of mine) {
    const d = distanceKm(lat, lon, z.lat, z.lon);
    if (!best || d < best.d) best = { zone: z.zone, d };
  }
  return { zone: best.zone, rule: 'nearest' };
}

// Joins every curated row to exactly one place. Returns {places, errors}:
// a row with no place of its English name in its country (and province), or
// with places of that name too far apart to be one, is an error, never a
// guess. So is a Chinese name given twice: places that share a name (the
// many 中正區, 東區) are written qualified, 臺北市中正區, and keep the short
// name among their other names.
export function joinNames(rows, cities, countryZones, zones1970 = []) {
  const byKey = new Map();
  for (const c of cities) {
    const key = `${c.country}\t${c.name}`;
    if (!byKey.has(key)) byKey.set(key, []);
    byKey.get(key).push(c);
  }
  const places = [];
  const errors = [];
  const zhLine = new Map();
  for (const r of rows) {
    let cand = (byKey.get(`${r.country}\t${r.en}`) ?? [])
      .filter((c) => (!r.admin1 || c.admin1 === r.admin1) && (!r.admin2 || c.admin2 === r.admin2));
    if (r.near) cand = cand.filter((c) => distanceKm(r.near.lat, r.near.lon, +c.lat, +c.lng) <= SAME_PLACE_KM);
    const code = [r.country, r.admin1 ?? '', r.admin2 ?? ''].join('.').replace(/\.+$/, '');
    const where = `names line ${r.line}: ${r.zh} = ${r.en}, ${code}`;
    if (zhLine.has(r.zh)) {
      errors.push(`${where}: ${r.zh} already named on line ${zhLine.get(r.zh)}; qualify it (臺北市中正區)`);
      continue;
    }
    zhLine.set(r.zh, r.line);
    if (cand.length === 0) {
      errors.push(`${where}: no such place`);
      continue;
    }
    const first = cand[0];
    const far = cand.find((c) => distanceKm(+first.lat, +first.lng, +c.lat, +c.lng) > SAME_PLACE_KM);
    if (far) {
      errors.push(`${where}: ${cand.length} places of that name, ${far.lat},${far.lng} far from ${first.lat},${first.lng}; give the province or "near"`);
      continue;
    }
    try {
      const z = zoneOf(countryZones, zones1970, r.country, +first.lat, +first.lng, r.zone);
      // The GeoNames name of a place shown under another stays findable.
      const en = r.shown ?? r.en;
      const aliases = [...new Set([...r.aliases, r.en])].filter((a) => a !== en && a !== r.zh);
      places.push({ zh: r.zh, en, country: r.country, lat: +first.lat, lon: +first.lng, zone: z.zone, rule: z.rule,
                    aliases });
    } catch (e) {
      errors.push(`${where}: ${e.message}`);
    }
  }
  return { places, errors };
}

// taiwan.tsv text -> full names of the townships and districts, 新北市板橋區.
export function parseTownships(text) {
  return text.split('\n').map((l) => l.replace(/\r$/, '')).filter((l) => l && !l.startsWith('#')).map((l) => {
    const [county, township] = l.split('\t');
    if (!county || !township) throw new Error(`taiwan.tsv: needs county and township: ${l}`);
    return county + township;
  });
}

// The townships (full names) that no place of the atlas has as its Chinese
// name or among its other names, with 臺 and 台 taken as one.
export function missingTownships(places, townships) {
  const fold = (s) => s.replaceAll('臺', '台');
  const named = new Set(places.flatMap((p) => [p.zh, ...p.aliases].map(fold)));
  return townships.filter((t) => !named.has(fold(t)));
}
