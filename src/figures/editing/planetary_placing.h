#pragma once
// The arithmetic of the planetary lines' editing page: the planetary-time
// step between a figure's two anchors and the angle of its first anchor as
// texts, placing either anchor at a typed step or angle, and the steps that
// cut the circle into equal parts. Every query goes to the program's
// planetary time scale at the owner's place; without its series nothing is
// computed and nothing moves.
#include <optional>
#include <string>
#include <string_view>

namespace pendrel {

class TPrimitive;

// An anchor's axis value as a moment: itself for a figure laid out by time,
// the owner's time axis at that position for one laid out by bar; 1e10 when
// there is none.
double AnchorMoment(const TPrimitive& figure, double axis_value);
// A moment as the figure's axis value (the time-axis position by bar).
double AxisValueOfMoment(const TPrimitive& figure, double moment);

// An angle in degrees as the page writes it: D.MMSS with four decimals,
// no padding ("15.3000", "-10.0000").
std::string PackedAngleFieldText(double degrees);

struct TPlanetaryAnchorTexts {
  std::string step;           // planetary time from the first anchor to the second
  std::string initial_angle;  // the first anchor's angle (within its sign for one body)
  int sign = -1;              // 0 Aries .. 11 Pisces; -1 when the sign list is not shown
};
// The texts of the figure's two anchors; nothing without the scale's series
// or when either anchor has no planetary time.
std::optional<TPlanetaryAnchorTexts> PlanetaryAnchorTexts(const TPrimitive& figure);

// Moves the second anchor to where the planetary time has gone the typed
// step (D.MMSS, "." or ",") from the first anchor: forwards for one body,
// backwards for a pair, as the step text is shown. False, with the anchors
// as they were, when the text is no number, there is no scale or no
// planetary time at the first anchor, or the moment is not found.
bool PlaceSecondAnchorByStep(TPrimitive& figure, std::string_view step_text);

// Moves the first anchor by the shortest arc to the typed angle (D.MMSS;
// for one body counted from the start of `sign`, for a pair the angle as
// the page shows it), then places the second anchor by `step_text`. False,
// with the anchors as they were, when the angle is no number or the first
// anchor has no moment or planetary time.
bool PlaceFirstAnchorByAngle(TPrimitive& figure, std::string_view angle_text, int sign,
                             std::string_view step_text);

// The circle cut into n equal steps, each preceded by a blank: a whole
// number where the D.MMSS value has no fraction, else four decimals
// (" 30 60 ... 360"; n = 7 begins " 51.2543"). Empty for n below 1.
std::string EqualStepsText(int n);

}  // namespace pendrel
