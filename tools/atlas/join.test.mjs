// The atlas join on small fixtures: node --test tools/atlas/join.test.mjs
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { joinNames, missingTownships, parseNames, parseTownships, parseZones } from './join.mjs';

const cities = [
  { name: 'Taipei', lat: '25.05306', lng: '121.52639', country: 'TW', admin1: '04' },
  { name: 'Fuzhou', lat: '26.06139', lng: '119.30611', country: 'CN', admin1: '07' },
  { name: 'Fuzhou', lat: '27.94806', lng: '116.35722', country: 'CN', admin1: '03' },
  { name: 'Springfield', lat: '39.80172', lng: '-89.64371', country: 'US', admin1: 'IL' },
  { name: 'Springfield', lat: '42.10148', lng: '-72.58981', country: 'US', admin1: 'MA' },
  { name: 'Munich', lat: '48.13743', lng: '11.57549', country: 'DE', admin1: '02' },
];
const zoneTab = parseZones([
  'TW\t+2503+12130\tAsia/Taipei',
  'CN\t+3114+12128\tAsia/Shanghai',
  'CN\t+4348+08735\tAsia/Urumqi',
  'US\t+404251-0740023\tAmerica/New_York',
  'US\t+415100-0873900\tAmerica/Chicago',
  'DE\t+5230+01322\tEurope/Berlin',
  'DE\t+4742+00841\tEurope/Busingen',
].join('\n'));

const join = (text) => joinNames(parseNames(text), cities, zoneTab, []);

test('joins by English name and country, with the zone', () => {
  const { places, errors } = join('臺北\tTaipei\tTW\n福州\tFuzhou\tCN.07\n');
  assert.deepEqual(errors, []);
  assert.equal(places.length, 2);
  assert.deepEqual([places[0].zh, places[0].lat, places[0].lon, places[0].zone], ['臺北', 25.05306, 121.52639, 'Asia/Taipei']);
  assert.equal(places[1].lat, 26.06139);
  assert.equal(places[1].zone, 'Asia/Shanghai');
});

test('refuses a name it cannot match, in the country or at all', () => {
  const { places, errors } = join('臺北\tTaibei\tTW\n臺北市\tTaipei\tCN\n臺北縣\tTaipei\tTW\n');
  assert.equal(places.length, 1);
  assert.equal(errors.length, 2);
  assert.match(errors[0], /line 1: 臺北 = Taibei, TW: no such place/);
  assert.match(errors[1], /line 2: .*no such place/);
});

test('refuses places of one name far apart unless the province or "near" says which', () => {
  const amb = join('福州\tFuzhou\tCN\n春田\tSpringfield\tUS\n');
  assert.equal(amb.places.length, 0);
  assert.equal(amb.errors.length, 2);
  assert.match(amb.errors[0], /2 places of that name/);
  const ok = join('撫州\tFuzhou\tCN.03\n春田\tSpringfield\tUS\tAmerica/New_York\t42.1,-72.6\n');
  assert.deepEqual(ok.errors, []);
  assert.equal(ok.places[0].lat, 27.94806);
  assert.equal(ok.places[1].lat, 42.10148);
});

test('zone: China is Beijing time throughout; a curated zone must be the country\'s', () => {
  const cn = join('烏魯木齊\tFuzhou\tCN.03\n');  // any Chinese place
  assert.equal(cn.places[0].zone, 'Asia/Shanghai');
  const bad = join('慕尼黑\tMunich\tDE\tAsia/Taipei\n');
  assert.match(bad.errors[0], /Asia\/Taipei is not a zone of DE/);
  // Nearest principal city alone would give Munich Büsingen's zone.
  assert.equal(join('慕尼黑\tMunich\tDE\n').places[0].zone, 'Europe/Busingen');
  assert.equal(join('慕尼黑\tMunich\tDE\tEurope/Berlin\n').places[0].zone, 'Europe/Berlin');
});

test('a names line without its country is an error, not skipped', () => {
  assert.throws(() => parseNames('臺北\tTaipei\n'), /line 1: needs/);
});

test('a county code picks among places of one name; other names are kept', () => {
  const tw = [
    { name: 'Dongshi', lat: '23.45722', lng: '120.15', country: 'TW', admin1: '04', admin2: 'CYQ' },
    { name: 'Dongshi', lat: '24.25806', lng: '120.82778', country: 'TW', admin1: '04', admin2: 'TXG' },
  ];
  const run = (text) => joinNames(parseNames(text), tw, zoneTab, []);
  assert.match(run('東石\tDongshi\tTW\n').errors[0], /2 places of that name/);
  const { places, errors } = run('東勢\tDongshi\tTW..TXG\t\t\t臺中市東勢區|東勢區\n' +
                                  '東石\tDongshi\tTW.04.CYQ\n' +
                                  '東石鄉\tDongshi\tTW..CYQ\t\t\tDongshi|東石\tDongshi Township\n');
  assert.deepEqual(errors, []);
  // A place shown under another English name keeps its GeoNames name among
  // its other names, each name once.
  assert.deepEqual(places.map((p) => [p.zh, p.en, p.lat, p.aliases]),
                   [['東勢', 'Dongshi', 24.25806, ['臺中市東勢區', '東勢區']], ['東石', 'Dongshi', 23.45722, []],
                    ['東石鄉', 'Dongshi Township', 23.45722, ['Dongshi', '東石']]]);
  assert.match(run('東石\tDongshi\tTW..KHH\n').errors[0], /東石 = Dongshi, TW\.\.KHH: no such place/);
  assert.throws(() => parseNames('東勢\tDongshi\tTW..TXG\t\t\t臺中市東勢區||東勢區\n'), /line 1: empty/);
});

test('refuses a Chinese name given twice: such places are written in full', () => {
  const { places, errors } = join('臺北\tTaipei\tTW\n臺北\tTaipei\tTW\n');
  assert.equal(places.length, 1);
  assert.match(errors[0], /line 2: 臺北 = Taipei, TW: 臺北 already named on line 1; qualify it/);
});

test('lists the townships of Taiwan that no place names, 臺 and 台 alike', () => {
  const towns = parseTownships('# county, township\n臺北市\t內湖區\n臺北市\t中正區\n新北市\t板橋區\n');
  assert.deepEqual(towns, ['臺北市內湖區', '臺北市中正區', '新北市板橋區']);
  const places = [{ zh: '台北市內湖區', aliases: [] }, { zh: '板橋', aliases: ['新北市板橋區'] }];
  assert.deepEqual(missingTownships(places, towns), ['臺北市中正區']);
});
