// Layout of planet.dat for the fitting tools: where each body's record and
// correction block start, the published mean elements the fit starts from,
// and the text form the file is written in.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "core/ephemeris/planets.h"

namespace xh::fit {

// Bodies with a record, in file order (PosArray indices).
inline constexpr std::array<int, 9> kRecordBodies{1, 3, 4, 5, 6, 7, 8, 9, 10};

// Offsets of the numbers inside a body record.
enum RecordField : std::size_t { kM = 0, kE = 3, kA = 6, kOmega = 7, kNode = 10, kIncl = 13 };
inline constexpr std::size_t kRecordSize = 16;

// Cosine terms per part of the correction block (part 3 has one fewer;
// Jupiter has no part 3).
int CorrectionTerms(int body);
// Numbers in the correction block of a body (0 for the Earth .. Mars).
std::size_t CorrectionBlockSize(int body);
// Offset of the body's record in the file.
std::size_t RecordOffset(int body);
// Offset of part k (1..3) of the body's correction block: its base
// polynomial, then the terms A, B, C.
std::size_t PartOffset(int body, int k);
// Number of parts (2 for Jupiter, 3 for Saturn .. Pluto).
int PartCount(int body);
// Is this number read into a single-precision variable (the third
// coefficient of a polynomial)?
bool IsSingleField(std::size_t index);

// Mean elements referred to the mean equinox and ecliptic of date (the
// polynomials of Meeus, Astronomical Algorithms, Table 31.A; Pluto from
// osculating J2000 elements with the general precession added), converted
// to centuries from JD 2415020 with M = L - varpi and omega = varpi - node.
// The corrections are zero.
PlanetNumbers MeanElements();

// The file text: one polynomial, constant or term per line, 17 significant
// digits, so every double reads back exactly.
std::string FormatPlanetDat(const PlanetNumbers& numbers);

}  // namespace xh::fit
