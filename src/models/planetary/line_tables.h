#pragma once
// The tables the planetary price lines share: the coordinates a line can
// follow, the chart tags and sign characters of captions, the texts of the
// quantities, the scales (price units per degree) the windows offer, the
// numeral systems of the lines analyzer and the layout of the line charts.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pendrel {

// Coordinates 0..7 of a line's bodies.
inline constexpr int kLineCoordinateCount = 8;
inline constexpr int kCoordinateGeo = 0;
inline constexpr int kCoordinateHelio = 1;
inline constexpr int kCoordinateRightAscension = 2;
inline constexpr int kCoordinateDeclination = 3;
inline constexpr int kCoordinateGeoLatitude = 4;
inline constexpr int kCoordinateHelioLatitude = 5;
inline constexpr int kCoordinateSidereal = 6;
inline constexpr int kCoordinateDeclinationLongitude = 7;
// The declination longitude exists for the bodies 0..9 only.
inline constexpr int kDeclinationLongitudeBodies = 10;

// "Geo", "Helio", ...; empty outside 0..7.
std::string_view LineCoordinateName(int coordinate);

// Chart codes: where a body's position comes from.
inline constexpr int kChartNatal = 0;
inline constexpr int kChartTransit = 1;
// " NAT " and " TRS "; empty for other codes.
std::string_view ChartTag(int chart);
// "-" for -1, a blank otherwise.
std::string_view SignCharacter(int sign);

// Quantities of a line.
inline constexpr int kQuantityPosition = 0;
inline constexpr int kQuantityVelocity = 1;
inline constexpr int kQuantityAcceleration = 2;
// Empty for the position, "VELOCITY", "ACCELER.".
std::string_view QuantityText(int quantity);

// The scales: index 0 is 10000 degrees to one price unit, index 8 one degree
// to 10000 units.
inline constexpr int kScaleCount = 9;
// The caption text of a scale; empty outside 0..8.
std::string_view ScaleText(int index);
// Price units per degree of a scale; 0 outside 0..8.
double ScaleMultiplier(int index);

// Numeral systems (the base of NumeralPower), chosen in the lines analyzer.
inline constexpr int kNumeralSystemCount = 5;
std::string_view NumeralSystemName(int index);
int NumeralSystemBase(int index);
// The program-wide index of the current system, 0 at start.
int& CurrentNumeralSystem();
// base^n of the current system: the base multiplied n times into 1 for
// n > 0, divided |n| times for n < 0, 1 for n = 0. An index outside the
// table counts as system 0.
double NumeralPower(int n);

// Layout of the line charts of the editor and the analyzer: the value axis
// takes this share of the picture's width, the time axis of its height.
inline constexpr double kLineChartValueAxisShare = 0.12;
inline constexpr double kLineChartTimeAxisShare = 0.15;

}  // namespace pendrel
