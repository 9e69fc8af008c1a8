/*
 * Translates between anchor positions and planetary time, in both directions. Reading goes from
 * axis value to moment to planetary time to packed text; placing parses the text, computes a
 * target planetary time, asks the scale for its moment and writes that back as an axis value. A
 * missing value at any stage ends the work before the anchor concerned is written. One body and a
 * pair use opposite signs, and the texts and the placing functions must keep to the same
 * convention.
 */
#include "figures/editing/planetary_placing.h"

#include <cmath>

#include "astro_kernel/time/planetary_time.h"
#include "figures/kinds/planetary_figures.h"
#include "figures/primitive.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

// The planetary time of the figure's pair at a moment, at the owner's place
// (kept packed in the history, decimal for the scale).
double PairTimeAt(const TPrimitive& f, double moment) {
  // Passes a missing moment through, so callers need to test only the final result.
  if (IsMissing(moment)) return kMissing;
  const double longitude = f.Owner != nullptr ? PackedDMSToDecimal(f.Owner->DLongitude) : 0;
  const double latitude = f.Owner != nullptr ? PackedDMSToDecimal(f.Owner->DLatitude) : 0;
  return ProgramPlanetaryTime().PlanetaryTime(f.Pl_Time_Lines_Obj1, f.Pl_Time_Lines_Obj2, longitude,
                                              latitude, moment, f.Pl_Time_Lines_Zod);
}

double PairMomentOf(const TPrimitive& f, double start, double value) {
  const double longitude = f.Owner != nullptr ? PackedDMSToDecimal(f.Owner->DLongitude) : 0;
  const double latitude = f.Owner != nullptr ? PackedDMSToDecimal(f.Owner->DLatitude) : 0;
  return ProgramPlanetaryTime().UniversalTime(f.Pl_Time_Lines_Obj1, f.Pl_Time_Lines_Obj2, longitude,
                                              latitude, start, value, f.Pl_Time_Lines_Zod);
}

bool SameBody(const TPrimitive& f) {
  return f.Pl_Time_Lines_Obj1 == f.Pl_Time_Lines_Obj2;
}

bool ReadNumber(std::string_view text, double& value) {
  return TryStrToFloatAnySep(TrimShort(text), value, 0);
}

// In [0, 360): the foundation's modulus gives 360 for exact negative turns.
double Normalized(double degrees) {
  const double a = FloatMod(360, degrees);
  return a >= 360 ? 0 : a;
}

}  // namespace

double AnchorMoment(const TPrimitive& f, double axis_value) {
  if (IsMissing(axis_value)) return kMissing;
  if (f.TimeBar != 1) return axis_value;
  if (f.Owner == nullptr) return kMissing;
  return f.Owner->AxisPositionToTime(false, axis_value);
}

double AxisValueOfMoment(const TPrimitive& f, double moment) {
  // Without an owner there is no axis to convert with, so the moment is returned unchanged even
  // for a figure laid out by bar.
  if (f.TimeBar != 1 || f.Owner == nullptr) return moment;
  return f.Owner->TimeToAxisPosition(moment);
}

std::string PackedAngleFieldText(double degrees) {
  return TrimShort(FloatToFixed(10, 4, DecimalToPackedDMS(degrees)));
}

std::optional<TPlanetaryAnchorTexts> PlanetaryAnchorTexts(const TPrimitive& f) {
  if (!PlanetaryTimeAvailable()) return std::nullopt;
  const double p1 = PairTimeAt(f, AnchorMoment(f, f.t_min));
  const double p2 = PairTimeAt(f, AnchorMoment(f, f.t_max));
  if (IsMissing(p1) || IsMissing(p2)) return std::nullopt;
  TPlanetaryAnchorTexts texts;
  if (SameBody(f)) {
    // One body shows the gain from first to second anchor, a pair the reverse difference below;
    // PlaceSecondAnchorByStep undoes this by negating a pair's step.
    texts.step = PackedAngleFieldText(p2 - p1);
    const double a = Normalized(p1);
    // A position of 95.5 gives sign 3 and leaves 5.5 degrees, written "5.3000".
    texts.sign = static_cast<int>(std::trunc(a)) / 30;
    // The angle within the sign from the same normalised value, so that a
    // position on a sign's first degree reads 0 and never 30.
    texts.initial_angle = PackedAngleFieldText(a - 30.0 * texts.sign);
  } else {
    texts.step = PackedAngleFieldText(p1 - p2);
    // A pair shows the complement of its angle, so 350 reads "10.0000"; a position of exactly 0
    // reads "360.0000".
    texts.initial_angle = PackedAngleFieldText(360 - Normalized(p1));
  }
  return texts;
}

bool PlaceSecondAnchorByStep(TPrimitive& f, std::string_view step_text) {
  if (!PlanetaryTimeAvailable()) return false;
  double step = 0;
  if (!ReadNumber(step_text, step)) return false;
  const double p1 = PairTimeAt(f, AnchorMoment(f, f.t_min));
  if (IsMissing(p1)) return false;
  const double target =
      SameBody(f) ? p1 + PackedDMSToDecimal(step) : p1 + PackedDMSToDecimal(-step);
  // The second anchor's present moment is the start value handed to the scale, so that anchor
  // needs a usable position too.
  const double moment = PairMomentOf(f, AnchorMoment(f, f.t_max), target);
  if (IsMissing(moment)) return false;
  f.t_max = AxisValueOfMoment(f, moment);
  return true;
}

bool PlaceFirstAnchorByAngle(TPrimitive& f, std::string_view angle_text, int sign,
                             std::string_view step_text) {
  if (!PlanetaryTimeAvailable()) return false;
  double angle = 0;
  if (!ReadNumber(angle_text, angle)) return false;
  const double target =
      SameBody(f) ? PackedDMSToDecimal(30.0 * sign + angle) : 360 - PackedDMSToDecimal(angle);
  const double m = AnchorMoment(f, f.t_min);
  if (IsMissing(m)) return false;
  const double p = PairTimeAt(f, m);
  if (IsMissing(p)) return false;
  // The target is expressed relative to p, not as a bare angle: from 350 to 10 the short arc is
  // 20, so the scale is asked for 370.
  const double moment = PairMomentOf(f, m, p + ArcDifference(p, target));
  if (IsMissing(moment)) return false;
  f.t_min = AxisValueOfMoment(f, moment);
  // Runs after the first anchor is stored, because the step is measured from it. Its result is not
  // passed on: with a step text that is no number, the first anchor stays moved, the second stays
  // put and the function returns true.
  PlaceSecondAnchorByStep(f, step_text);
  return true;
}

std::string EqualStepsText(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) {
    // Each step is computed from i, not by adding up rounded values, so the last is exactly 360.
    // With n = 16 the first is 22.5 degrees, written 22.3000.
    const double d = DecimalToPackedDMS(360.0 * i / n);
    text += " ";
    text += d == std::trunc(d) ? StrFormat("%.0f", d) : TrimShort(StrFormat("%8.4f", d));
  }
  return text;
}

}  // namespace pendrel
