#pragma once
// The figures placed by planetary time: the planetary lines and bars, the
// planetary chart slice and the planetary fans, with the angle texts and
// positions they share (figures/planetary_lines.cpp, planetary_slice.cpp,
// planetary_fans.cpp).
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace pendrel {

class TPrimitive;
class TTime_Set;
struct TDrawFrame;

// The AngleToStr style for an angle by its size: 3 below 1/6 degree, 2
// below one degree, else 1.
int AngleTextStyle(double v);
// A third of an arc second away from zero, so that a value just below a
// whole minute is written as that minute.
double NudgeAngleForText(double v);
// An angle written in whole cycles where it is long: "2 cyc", "5.56 cyc"
// past the charting options' critical number of cycles, else "2C", "5C "
// and the rest in degrees, or the plain angle up to three cycles.
std::string CycleAngleText(int style, double v);

// "Sun", or "Sun-Moon" for a pair of differing bodies.
std::string PlanetText(std::int32_t body1, std::int32_t body2);

// Whether the program's planetary time scale has its series loaded (it is
// loaded on first asking).
bool PlanetaryTimeAvailable();

// Body a's position counted without wrapping, less body b's when they
// differ, in the coordinate (0 geocentric, 1 heliocentric) at the moment,
// for the owner's place; 1e10 when either has none.
double BodyAngleAt(const TTime_Set* owner, int a, int b, int coordinate, double moment);

// Price units per degree of the fans' scale choice i: 10^(i - 6) for i in
// 0..10, nothing for any other index.
std::optional<double> FanScale(std::int32_t index);

// The kinds' branches of TPrimitive::Draw.
void DrawPlanetaryLines(TPrimitive& figure, const TDrawFrame& frame);
void DrawPlanetarySlice(TPrimitive& figure, const TDrawFrame& frame);
void DrawMultiPlanetaryFan(TPrimitive& figure, const TDrawFrame& frame);
void DrawPlanetaryFan(TPrimitive& figure, const TDrawFrame& frame);

}  // namespace pendrel
