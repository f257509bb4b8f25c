// Relationship charts of two people's charts (chosen by the user as 合盤
// chooses its second chart):
//  - 組合盤 (composite): the nearer midpoint of each pair of bodies, added
//    points and Midheavens; the houses from the composite Midheaven (its
//    right ascension with the obliquity of the mean moment) at the mean of
//    the two birth latitudes, in the chart options' house system.
//  - 時空盤 (Davison): the real chart of the moment midway between the two
//    births, at the midpoint of the two birthplaces on the great circle
//    between them.
//  - 馬盤 (Marks): the real chart midway in time and place (again on the
//    great circle) between the first person's birth and the Davison moment
//    and place.
// Each is a chart of its own (a wheel with the three lists) and can be drawn
// around either person's natal chart with the contact table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "chart/natal.h"
#include "predict/contacts.h"
#include "predict/status.h"
#include "wheel/main_view.h"

namespace xh {

enum class RelationshipKind { Composite, Davison, Marks };

// "組合盤", "時空盤", "馬盤".
std::string RelationshipName(RelationshipKind kind);

// Longitude midway between a and b (degrees) on the shorter arc, in
// [0, 360); for points exactly opposite, a + 90.
double NearerMidpoint(double aDeg, double bDeg);

// The midpoint of two places on the great circle between them: latitudes
// and longitudes in degrees (east, north positive). nullopt for places
// exactly opposite each other (no one midpoint).
struct GeoPoint {
  double latDeg = 0, lonDeg = 0;
};
std::optional<GeoPoint> GreatCircleMidpoint(const GeoPoint& a, const GeoPoint& b);

// A relationship chart: chart holds it as a natal chart is held (NatalJD
// and ChartJD its moment, the mean of the two for the composite; NatalLon,
// NatalCusp, PointLon, PointDecl, PointAntiscion, NatalPlanetText,
// NatalCuspText, NatalPoints; PlanetLonSigned, PlanetLon, PlanetLat,
// HouseCusp of the chart); texts its header (three lines: the moment in
// GMT; the place (Davison, Marks) or 組合盤; the two names, with 時空盤 or
// 馬盤), lists, and the lines of the page's lower left (how the chart was
// made: the house method and mean latitude of the composite, the midpoint
// of the others; then the options' lines); bodyDecl the bodies'
// declinations 1..11.
struct RelationshipChart {
  RelationshipKind kind = RelationshipKind::Composite;
  ChartState chart;
  NatalTexts texts;
  PosArray bodyDecl{};
  GeoPoint place;  // Davison, Marks: the chart's place; composite: the mean latitude (longitude 0)
};

// The chart of the two people's birth data (first: the chart of the main
// window; second: the one chosen beside it), both computed again with the
// first's options. Birth data that cannot be computed, or places exactly
// opposite: BadInput (the message names whose chart), nothing written.
PredictStatus ComputeRelationshipChart(RelationshipKind kind, const ChartState& first,
                                       const ChartState& second, RelationshipChart& out);

// Draws the chart as a natal chart is drawn (header, chords, wheel, the
// three lists).
void DrawRelationshipChart(RelationshipChart& r, MainView& view);

// Draws r around person's natal chart (person: the birth data of one of the
// two, computed again with its options): r's bodies on the outer ring against
// the person's houses, the person's bodies inside, the header (four lines:
// "外圈: " and the technique, the two names, "內圈: " and the person,
// "內圈本命星"); person then holds r's bodies as the current positions and
// its own natal arrays, and rows the contacts of r's bodies with the
// person's natal points. Nothing drawn when person's chart cannot be
// computed.
PredictStatus DrawRelationshipAgainst(const RelationshipChart& r, ChartState& person, MainView& view,
                                      std::vector<ContactRow>& rows);

}  // namespace xh
