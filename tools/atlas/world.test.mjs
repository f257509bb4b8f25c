// The world's places on fixtures: what is added, what is passed over, the
// zones and the names.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { foldLatin, parseCity, parseZoneLinks, worldPlaces } from './world.mjs';

const zi = 'Z Europe/London 0 - GMT\nZ Asia/Kolkata 5:30 - IST\nL Asia/Kolkata Asia/Calcutta\nL Europe/London GB\nZ Europe/Berlin 1 - CET\nZ Asia/Shanghai 8 - CST\nZ Asia/Urumqi 6 - XJT\n';
const line = (id, name, ascii, alt, lat, lon, country, pop, tz) =>
  [id, name, ascii, alt, lat, lon, 'P', 'PPL', country, '', '01', '', '', '', pop, '', '0', tz, '2013-01-01'].join('\t');

test('zone links lead to their zone', () => {
  const z = parseZoneLinks(zi);
  assert.equal(z.get('Asia/Calcutta'), 'Asia/Kolkata');
  assert.equal(z.get('GB'), 'Europe/London');
  assert.equal(z.get('Europe/Berlin'), 'Europe/Berlin');
  assert.equal(z.get('Mars/Base'), undefined);
});

test('places are added by population, curated ones passed over, zones canonical', () => {
  const cities = [
    line(1, 'Köln', 'Koln', 'Cologne,Koeln', 50.93, 6.95, 'DE', 1000000, 'Europe/Berlin'),
    line(2, 'Ulm', 'Ulm', '', 48.4, 9.98, 'DE', 120000, 'Europe/Berlin'),
    line(3, 'Liverpool', 'Liverpool', '', 53.41, -2.98, 'GB', 468945, 'Europe/London'),
    line(4, 'Calcutta', 'Calcutta', 'Kolkata', 22.57, 88.36, 'IN', 4600000, 'Asia/Calcutta'),
    line(5, 'Banqiao', 'Banqiao', '', 25.01, 121.46, 'TW', 543342, 'Asia/Taipei'),
    line(6, 'Kashgar', 'Kashgar', '喀什,喀什市', 39.47, 75.99, 'CN', 350000, 'Asia/Kashgar'),
    line(7, 'Nowhere', 'Nowhere', '', 1, 1, 'XX', 5000, 'Mars/Base'),
  ].map(parseCity);
  const curated = [{ zh: '科隆', en: 'Cologne', country: 'DE', lat: 50.94, lon: 6.96, aliases: [] }];
  const { places, errors } = worldPlaces(cities, curated, parseZoneLinks(zi), (s) => (s === '喀什市' ? '喀什市' : s));
  assert.deepEqual(places.map((p) => p.en), ['Calcutta', 'Liverpool', 'Kashgar', 'Ulm']);
  assert.equal(places[0].zone, 'Asia/Kolkata');
  assert.equal(places[2].zone, 'Asia/Shanghai');
  assert.equal(places[2].zh, '喀什');
  assert.deepEqual(places[2].aliases, ['Kashgar', '喀什市']);
  assert.equal(places[3].zh, 'Ulm');
  assert.equal(errors.length, 1);
  assert.match(errors[0], /Mars\/Base/);
});

test('accents folded', () => {
  assert.equal(foldLatin('Köln'), 'koln');
  assert.equal(foldLatin('São Paulo'), 'sao paulo');
});
