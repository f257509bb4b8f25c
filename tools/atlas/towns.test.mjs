// Taiwan's townships from the boundary data, on small fixtures:
// node --test tools/atlas/towns.test.mjs (the interior point also needs
// npm polylabel, from npm ci; without it that test is skipped).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { addTownships, findTownships, interiorPoint, parseTownshipRows } from './towns.mjs';

const polylabel = (await import('polylabel').catch(() => null))?.default;

// A township: a square part of side s (degrees) at lon, lat.
const square = (lon, lat, s) => [[[lon, lat], [lon + s, lat], [lon + s, lat + s], [lon, lat + s], [lon, lat]]];
const town = (county, name, en, geometry = { type: 'Polygon', coordinates: square(121, 25, 0.01) }) =>
  ({ type: 'Feature', properties: { COUNTYNAME: county, TOWNNAME: name, TOWNENG: en }, geometry });
const firstVertex = (poly) => poly[0][0];

test('finds each township once by county and name, 臺 and 台 alike, and refuses the rest', () => {
  const features = [
    town('臺北市', '大安區', "Da'an District"),
    town('台東縣', '成功鎮', 'Chenggong Township', { type: 'Polygon', coordinates: square(121.3, 23.1, 0.1) }),
    town('新竹市', '東區', 'East District'),
    town('臺中市', '東區', 'East District'),
    town('臺南市', '北區', 'North District'),
    town('台南市', '北區', 'North District'),
  ];
  const rows = parseTownshipRows('# county, township\n臺北市\t大安區\n臺東縣\t成功鎮\n新竹市\t東區\n' +
                                 '臺南市\t北區\n臺北市\t信義區\n');
  const { towns, errors } = findTownships(rows, features, firstVertex);
  assert.deepEqual(towns.map((t) => [t.county + t.township, t.en]),
                   [['臺北市大安區', "Da'an District"], ['臺東縣成功鎮', 'Chenggong Township'], ['新竹市東區', 'East District']]);
  assert.deepEqual([towns[1].lat, towns[1].lon], [23.1, 121.3]);
  assert.deepEqual(errors, ['taiwan.tsv line 5: 臺南市北區: 2 townships in the boundary data',
                            'taiwan.tsv line 6: 臺北市信義區: no such township in the boundary data']);
  assert.throws(() => parseTownshipRows('臺北市大安區\n'), /needs county and township/);
});

// Whether [lon, lat] lies inside a ring (even-odd rule).
function inside([x, y], ring) {
  let c = false;
  for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
    const [xi, yi] = ring[i];
    const [xj, yj] = ring[j];
    if ((yi > y) !== (yj > y) && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) c = !c;
  }
  return c;
}

test('the point lies inside the largest part, also where the centre of the outline does not',
     { skip: !polylabel && 'npm polylabel not installed' }, () => {
  // A U whose centroid (121.015, 23.0136) falls in its notch.
  const u = [[121, 23], [121.03, 23], [121.03, 23.03], [121.02, 23.03], [121.02, 23.01], [121.01, 23.01],
             [121.01, 23.03], [121, 23.03], [121, 23]];
  const p = interiorPoint({ type: 'Polygon', coordinates: [u] }, polylabel);
  assert.ok(inside([p.lon, p.lat], u), `${p.lon},${p.lat} outside the U`);
  assert.ok(!inside([121.015, 23.0136], u));
  // A small island listed before the main part: the point is on the main part.
  const main = square(121.5, 22, 0.2)[0];
  const q = interiorPoint({ type: 'MultiPolygon', coordinates: [square(120, 22, 0.01), [main]] }, polylabel);
  assert.ok(inside([q.lon, q.lat], main), `${q.lon},${q.lat} not on the main part`);
  assert.ok(Math.abs(q.lat - 22.1) < 1e-4 && Math.abs(q.lon - 121.6) < 1e-4, `${q.lon},${q.lat}`);
  assert.throws(() => interiorPoint({ type: 'LineString', coordinates: [] }, polylabel), /no polygon/);
});

test('adds only the townships no place names, after the places of Taiwan, named in full', () => {
  const places = [
    { zh: '臺北', en: 'Taipei', country: 'TW', lat: 25.05, lon: 121.52, zone: 'Asia/Taipei', aliases: ['臺北市'] },
    { zh: '板橋', en: 'Banqiao', country: 'TW', lat: 25.01, lon: 121.46, zone: 'Asia/Taipei', aliases: ['新北市板橋區'] },
    { zh: '香港東區', en: 'Eastern District', country: 'HK', lat: 22.28, lon: 114.22, zone: 'Asia/Hong_Kong', aliases: ['東區'] },
  ];
  const before = structuredClone(places);
  const towns = [
    { county: '新北市', township: '板橋區', en: 'Banqiao District', lat: 25.0, lon: 121.4 },  // GeoNames has it
    { county: '臺北市', township: '大安區', en: "Da'an District", lat: 25.03, lon: 121.54 },
    { county: '新竹市', township: '東區', en: null, lat: 24.8, lon: 121.0 },
  ];
  const hans = { 臺北市大安區: '台北市大安区', 新竹市東區: '新竹市东区' };
  const r = addTownships(places, towns, new Map([['新竹市', 'Hsinchu City']]), (z) => hans[z] ?? z);
  assert.deepEqual(r.errors, []);
  assert.deepEqual(places, before);
  assert.deepEqual(r.places.map((p) => p.zh), ['臺北', '板橋', '臺北市大安區', '新竹市東區', '香港東區']);
  assert.deepEqual(r.places[0], before[0]);
  assert.deepEqual(r.places[1], before[1]);  // kept where GeoNames has it
  const [daan, east] = r.added;
  assert.deepEqual([daan.en, daan.lat, daan.lon, daan.zone, daan.aliases],
                   ["Da'an District", 25.03, 121.54, 'Asia/Taipei', ['大安區', '大安', '台北市大安区']]);
  // No one-character short name (東); English from the county where the data have none.
  assert.deepEqual([east.en, east.enFromCounty, east.aliases], ['Hsinchu City 東區', true, ['東區', '新竹市东区']]);
  // A township listed twice is refused, once.
  const twice = addTownships(places, [towns[1], towns[1]], new Map(), (z) => z);
  assert.deepEqual([twice.added.length, twice.errors], [1, ['臺北市大安區: listed twice in taiwan.tsv']]);
});
