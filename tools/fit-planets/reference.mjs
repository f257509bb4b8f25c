// Reference positions for fitting and checking planet.dat. Used by the tools
// only, never by the program.
//
//   node reference.mjs OUT FROM_YEAR TO_YEAR COUNT [SEED]
//
// For COUNT moments (universal time) spread over the years, writes one line
// each: the Julian day (UT), the Julian day (TT = UT + Delta T), the nutation
// in longitude, the Earth's heliocentric position and the heliocentric
// positions of Mercury .. Pluto (geometric, ecliptic and mean equinox of date,
// AU), then the geocentric longitude and latitude (degrees) of the Sun, the
// Moon and Mercury .. Pluto. Geocentric positions are apparent (light time and
// aberration) and referred to the mean ecliptic and equinox of date, without
// nutation.
//
// Sources: VSOP87D (Mercury .. Neptune and the Earth; the few terms of the
// Uranus and Neptune series that are not numbers are dropped), ELP/MPP02 for
// the Moon, and a numerically integrated Pluto with the Delta T model of the
// second package.

import fs from 'node:fs'
import * as A from 'astronomia'
import vsopEarth from 'astronomia/data/vsop87Dearth'
import vsopMercury from 'astronomia/data/vsop87Dmercury'
import vsopVenus from 'astronomia/data/vsop87Dvenus'
import vsopMars from 'astronomia/data/vsop87Dmars'
import vsopJupiter from 'astronomia/data/vsop87Djupiter'
import vsopSaturn from 'astronomia/data/vsop87Dsaturn'
import vsopUranus from 'astronomia/data/vsop87Duranus'
import vsopNeptune from 'astronomia/data/vsop87Dneptune'
import elpData from 'astronomia/data/elpMppDeFull'
import * as E from 'astronomy-engine'

const [out, fromYear, toYear, countText, seedText] = process.argv.slice(2)
if (!out || !fromYear || !toYear || !countText) {
  console.error('usage: node reference.mjs OUT FROM_YEAR TO_YEAR COUNT [SEED]')
  process.exit(2)
}
const count = Number(countText)
const seed = Number(seedText ?? 0)

// Drop the terms that are not numbers (a few in the Uranus and Neptune data).
function clean (series) {
  const copy = { name: series.name, type: series.type }
  for (const k of ['L', 'B', 'R']) {
    copy[k] = {}
    for (const power of Object.keys(series[k])) {
      copy[k][power] = series[k][power].filter((t) => t.every(Number.isFinite))
    }
  }
  return copy
}

const earth = new A.planetposition.Planet(clean(vsopEarth))
const vsop = {
  3: new A.planetposition.Planet(clean(vsopMercury)),
  4: new A.planetposition.Planet(clean(vsopVenus)),
  5: new A.planetposition.Planet(clean(vsopMars)),
  6: new A.planetposition.Planet(clean(vsopJupiter)),
  7: new A.planetposition.Planet(clean(vsopSaturn)),
  8: new A.planetposition.Planet(clean(vsopUranus)),
  9: new A.planetposition.Planet(clean(vsopNeptune))
}
const moon = new A.elp.Moon(elpData)

const C_AUDAY = 173.1446326846693 // speed of light, AU per day
const J2000 = 2451545.0
const OBLIQUITY_J2000 = 84381.406 / 3600 * Math.PI / 180

function rect (lon, lat, r) {
  const c = Math.cos(lat)
  return [r * c * Math.cos(lon), r * c * Math.sin(lon), r * Math.sin(lat)]
}
function lonLat (v) {
  let lon = Math.atan2(v[1], v[0]) * 180 / Math.PI
  if (lon < 0) lon += 360
  const lat = Math.atan2(v[2], Math.hypot(v[0], v[1])) * 180 / Math.PI
  return [lon, lat]
}
const sub = (a, b) => [a[0] - b[0], a[1] - b[1], a[2] - b[2]]
const norm = (a) => Math.hypot(a[0], a[1], a[2])

// Ecliptic J2000 longitude and latitude (radians) to the mean ecliptic and
// equinox of the date jde.
function ofDate (lon, lat, jde) {
  const e = A.precess.eclipticPosition(new A.coord.Ecliptic(lon, lat), 2000, A.base.JDEToJulianYear(jde))
  return [e.lon, e.lat]
}

function earthAt (jde) {
  const p = earth.position(jde)
  return rect(p.lon, p.lat, p.range)
}

// Heliocentric ecliptic position of date, AU, at the TT Julian day jde.
function helio (body, jde) {
  if (body === 10) {
    const v = E.HelioVector(E.Body.Pluto, E.AstroTime.FromTerrestrialTime(jde - J2000))
    // Equator J2000 -> ecliptic J2000 -> ecliptic of date.
    const ce = Math.cos(OBLIQUITY_J2000)
    const se = Math.sin(OBLIQUITY_J2000)
    const x = v.x
    const y = ce * v.y + se * v.z
    const z = -se * v.y + ce * v.z
    const r = Math.hypot(x, y, z)
    const [lon, lat] = ofDate(Math.atan2(y, x), Math.asin(z / r), jde)
    return rect(lon, lat, r)
  }
  const p = vsop[body].position(jde)
  return rect(p.lon, p.lat, p.range)
}

// Apparent direction: the body where it was when the light left it, seen
// from the Earth now, then the aberration of the Earth's velocity.
function apparent (bodyAt, jde, earthNow, earthVel) {
  let g = sub(bodyAt(jde), earthNow)
  for (let k = 0; k < 4; k++) g = sub(bodyAt(jde - norm(g) / C_AUDAY), earthNow)
  const d = norm(g)
  const u = [g[0] / d + earthVel[0] / C_AUDAY, g[1] / d + earthVel[1] / C_AUDAY, g[2] / d + earthVel[2] / C_AUDAY]
  return lonLat(u)
}

function moonAt (jde) {
  let tau = 0
  let v
  for (let k = 0; k < 2; k++) {
    v = moon.positionXYZ(jde - tau)
    tau = norm([v.x, v.y, v.z]) / 149597870.7 / C_AUDAY
  }
  const r = Math.hypot(v.x, v.y, v.z)
  const [lon, lat] = ofDate(Math.atan2(v.y, v.x), Math.asin(v.z / r), jde)
  return [((lon * 180 / Math.PI) % 360 + 360) % 360, lat * 180 / Math.PI]
}

// Julian day (UT) of 1 January of a year (Gregorian, 0h).
function jdOfYear (year) {
  return A.julian.CalendarGregorianToJD(year, 1, 1)
}

const start = jdOfYear(Number(fromYear))
const span = jdOfYear(Number(toYear) + 1) - start
const golden = 0.6180339887498949
const lines = ['# jd_ut jd_tt dpsi_deg earth_xyz mercury_xyz .. pluto_xyz sun_lon sun_lat moon_lon moon_lat mercury_lon mercury_lat .. pluto_lon pluto_lat']
for (let k = 0; k < count; k++) {
  // Evenly spread, each moment moved by a quasi-random part of its step.
  const jitter = (k * golden + seed * 0.7548776662466927) % 1
  const jdUt = start + span * (k + jitter) / count
  const time = E.MakeTime(jdUt - J2000)
  const jde = J2000 + time.tt
  const earthNow = earthAt(jde)
  const earthVel = sub(earthAt(jde + 0.05), earthAt(jde - 0.05)).map((x) => x / 0.1)
  const dpsi = A.nutation.nutation(jde)[0] * 180 / Math.PI
  const row = [jdUt.toFixed(8), jde.toFixed(8), dpsi.toExponential(12), ...earthNow.map((x) => x.toExponential(15))]
  for (let b = 3; b <= 10; b++) row.push(...helio(b, jde).map((x) => x.toExponential(15)))
  row.push(...apparent(() => [0, 0, 0], jde, earthNow, earthVel).map((x) => x.toFixed(12)))
  row.push(...moonAt(jde).map((x) => x.toFixed(12)))
  for (let b = 3; b <= 10; b++) {
    row.push(...apparent((t) => helio(b, t), jde, earthNow, earthVel).map((x) => x.toFixed(12)))
  }
  lines.push(row.join(' '))
}
fs.writeFileSync(out, lines.join('\n') + '\n')
