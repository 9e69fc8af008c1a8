#pragma once
// Planetary picture time. A picture is a weighted sum of bodies,
// P(t) = sum of c_i T_i(t), T_i the planetary-time value of body n_i (its
// continuous angle in degrees, from the program's planetary time scale) and
// c_i a signed whole multiplier or divisor. A step of S degrees of P is one
// unit of picture time. TPlanetaryPicture computes P every half day over the
// span of a per-bar table and at every price bar ("OK" of the "Planetary
// Picture Time" window), and then, from these stored series alone, the time
// lines where P reaches an anchor's value plus or minus whole steps, a
// harmonic wave in P fitted to a price indicator and how close the latest
// price turning points lie to the lines. Nothing here computes a position
// again after ComputePicture, so the lines follow a dragged anchor at once.
//
// Moments are Julian centuries (UT) from JD 2415020.0; 1e10 is no value.
//
// Text forms. The formula writes each term, in the order added, as its sign
// "+" or "-" and then "L" n (multiplier 1), m "*L" n (multiplier m = 2..100)
// or "1/" m "*L" n (divisor m); the glyph text as sign + glyph, sign + m +
// glyph or sign + glyph + "/" + m. The picture text (the window's settings
// key and every library entry) is
//   formula #1 glyphs #1 {body #2 coefficient #3}... #1 {object #2}... #1
// with the coefficient as FloatToAdaptive text; an empty formula gives "".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/chart/object_set.h"
#include "foundation/program/price_index_record.h"
#include "price/series/temp_array.h"

namespace pendrel {

class TPerBarTable;
class TPlanetary_T;
class TTableProgress;

// Half a day, the curve's step.
inline constexpr double kPictureStep = 1.3689253935e-05;
// The colour of every crossing after a value's first (red FF, green 80, blue
// C0; blue in the high byte).
inline constexpr std::int32_t kPictureShadowColor = 0xC080FF;
inline constexpr int kPictureMaxOvertones = 50;

struct TPictureTerm {
  double Coefficient = 0;  // +m, -m, +1/m or -1/m
  std::int32_t Body = 0;   // object number 0..255
};

struct TPictureLine {
  double Moment = 0;
  std::int32_t Color = 0;
};

struct TEfficiencyHit {
  double OffsetDays = 0;  // turning point minus line
  std::int32_t Kind = 0;  // 1 top, -1 bottom
};

enum class TPictureLineMode : std::uint8_t { kVariableStep = 0, kFixedStep = 1 };
enum class TPictureLabelMode : std::uint8_t { kStep = 0, kPosition = 1 };
enum class TWaveBars : std::uint8_t { kWholeHistory = 0, kSelectedInterval = 1 };

// What the window's controls set for the line operations.
struct TPictureLineSettings {
  TPictureLineMode Mode = TPictureLineMode::kVariableStep;
  TPictureLabelMode Labels = TPictureLabelMode::kStep;
  std::int32_t ForwardCount = 10;
  std::int32_t BackCount = 10;
  std::int32_t ForwardColor = 0x0000FF;
  std::int32_t BackColor = 0xFF0000;
  std::int32_t ShadowColor = kPictureShadowColor;
  bool Wave = false;
  std::int32_t Overtones = 4;
  TWaveBars WaveBars = TWaveBars::kSelectedInterval;
  bool Efficiency = true;
  std::int32_t LastTurns = 10;
  double EfficiencyDays = 10;
};

// The three fields the variable step writes back into the window: the step
// and the initial angle within its sign, both packed D.MMSS, and the sign
// (0 Aries .. 11 Pisces).
struct TPictureFields {
  double StepDms = 15;
  double InitialDms = 0;
  std::int32_t Sign = 0;
  bool operator==(const TPictureFields&) const = default;
};

class TPlanetaryPicture {
 public:
  // The table (its price history and its span) is the window's; `scale`
  // the program's planetary time scale unless a test gives another.
  explicit TPlanetaryPicture(TPerBarTable& table, TPlanetary_T* scale = nullptr);

  // ---- the picture
  // Appends a term: sign +1 or -1, a multiplier (divisor false) or divisor
  // m clamped to 1..100, body 0..255; formula, glyph text and objects grow.
  void AddTerm(int sign, bool divisor, std::int32_t m, std::int32_t body);
  // Formula, glyphs, terms, objects and every computed series emptied.
  void ClearPicture();
  // Curve, price-bar values, wave, lines and labels emptied: the picture
  // changed.
  void ClearComputed();
  bool HasPicture() const { return !Formula.empty(); }
  // The readable text of the glyph text.
  std::string ReadableText() const;

  std::string BuildPictureText() const;
  // Empties the picture first. A term or object whose number is not a
  // decimal integer 0..255 is skipped.
  void ParsePicture(const std::string& text);

  // ---- values
  // P at the moment for the coordinate kind (0 geocentric, 1
  // heliocentric); a term without value adds nothing.
  double PictureValue(double moment, int kind);
  // Fills curve and price-bar values and empties the wave; false (both
  // empty) without picture objects or without the planetary time scale.
  // The lines are left alone. Gauge every 90th value; `progress` may be
  // null.
  bool ComputePicture(TTableProgress* progress);
  bool HasCurve() const { return !Curve.empty(); }
  double CurveMoment(std::size_t j) const { return first_ + static_cast<double>(j) * kPictureStep; }
  // P from the parabola through three curve points; 1e10 before the first
  // curve moment and from the last two steps on.
  double PictureValueAt(double moment) const;
  // The crossing of the value (or the angle modulo 360 on the shorter arc)
  // nearest the reference moment; 1e10 when there is none.
  double TimeOfValue(double value, double reference) const;
  double TimeOfAngle(double angle, double reference) const;

  // ---- lines
  std::string PositionLabel(double value) const;
  static std::string StepLabel(double offset);
  // A line at every crossing in curve order (a pair of neighbouring curve
  // values on either side of the value, or one equal to it; a value equal
  // to a curve value is one crossing): the first in `color`, the others in
  // the shadow colour, each with the label.
  void AddLinesForValue(std::int32_t color, const std::string& label, double value);
  void AddAnchorLines(double value2, double value1, double moment2, double moment1);
  void VariableStepLines(double moment2, double moment1);
  // Moment 2 snaps to the crossing of value 1 + step nearest it.
  void FixedStepLines(double step, double moment2, double moment1);
  // With keep_fields false the three fields are put back afterwards.
  void RecomputeLines(bool keep_fields, double moment2, double moment1);
  // Lines from the crossing of the angle nearest `moment` (1e10: nothing).
  void InitialStepLines(double step, double angle, double moment);
  void ClearLines();
  // The fields the variable step shows for a step and the first anchor's
  // value: the initial angle is the value within its sign.
  static TPictureFields AnchorFields(double step, double value1);
  void ComputeWave(double step);
  void EfficiencyTest();

  // ---- the data (the window reads it to draw)
  std::vector<TPictureTerm> Terms;
  ObjectSet Objects;
  std::string Formula;  // at most 255 characters
  std::string Glyphs;
  std::int32_t Kind = 0;  // 0 geocentric, 1 heliocentric

  std::vector<double> Curve;      // P at first + j h
  double CurveEnd = 1e10;         // the moment of the last curve value
  std::vector<double> BarValues;  // entry 0 none, b = P at bar b
  std::vector<double> Wave;       // one value per curve value
  std::array<double, kPictureMaxOvertones + 1> WaveSin{}, WaveCos{};
  TTempArray Target{0};
  TIndicatorSettings TargetSettings;
  TIndicatorSettings ZigzagSettings;

  std::vector<TPictureLine> Lines;
  std::vector<std::string> Labels;
  double Moment1 = 1e10, Moment2 = 1e10;
  std::int32_t BarPosition1 = 0, BarPosition2 = 0;
  std::vector<TEfficiencyHit> Efficiency;

  TPictureLineSettings Settings;
  TPictureFields Fields;

 private:
  template <class Visit>
  void ForEachCrossing(double value, Visit&& visit) const;
  std::string ValueLabel(double value, double offset) const;
  void AddLine(double moment, std::int32_t color, const std::string& label);
  void ValueAndStepLines(double q, double p1, double step);

  TPerBarTable& table_;
  TPlanetary_T* scale_;
  double first_ = 0;  // the table's first moment when the curve was made
};

}  // namespace pendrel
