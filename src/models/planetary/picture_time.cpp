/*
 * Sums weighted planetary times into one curve, sampled at fixed steps over a price history, and
 * marks the moments at which that curve takes chosen values. AddTerm or ParsePicture supplies the
 * terms, ComputePicture then fills Curve and BarValues, and the line methods read Curve
 * afterwards; with an empty curve they find no crossings and no anchor values. The wave is built
 * from BarValues, Curve and the step of the lines, and the efficiency test compares Lines with the
 * turns of a zigzag. kMissing marks a value that does not exist and has to be tested before
 * arithmetic.
 */
#include "models/planetary/picture_time.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/time/planetary_time.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/glyph_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_memory.h"
#include "price/series/per_bar_table.h"

namespace pendrel {

namespace {

// BuildPictureText and ParsePicture share these marks: the first ends a part, the second a field
// within an entry, the third a whole term. Changing one makes texts built earlier unreadable.
constexpr char kPartSeparator = '\x01';
constexpr char kFieldSeparator = '\x02';
constexpr char kTermSeparator = '\x03';
constexpr std::size_t kMaxFormula = 255;
// The gauge and the message queue are served every this many values.
constexpr std::size_t kGaugeEvery = 90;

double Radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

// A decimal integer 0..255 and nothing else, or -1.
int ObjectNumber(std::string_view text) {
  // from_chars stops at the first character that is not a digit, so the end test is what rejects
  // "12a". An empty text and one too large for an int fail through the error code, and "256"
  // through the range test.
  int n = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || n < 0 || n > 255) return -1;
  return n;
}

std::string BodyGlyph(std::int32_t body) {
  std::string glyph;
  SignGroupsText(ObjectSet{body}, 0, glyph);
  return glyph;
}

}  // namespace

// A null scale selects the program's own one, so scale_ is never null and the methods below use it
// without a test.
TPlanetaryPicture::TPlanetaryPicture(TPerBarTable& table, TPlanetary_T* scale)
    : TargetSettings(DefaultPriceIndex()),
      ZigzagSettings(SharedZigzagSettings()),
      table_(table),
      scale_(scale != nullptr ? scale : &ProgramPlanetaryTime()) {}

// ---- the picture

void TPlanetaryPicture::AddTerm(int sign, bool divisor, std::int32_t m, std::int32_t body) {
  // The same range as ObjectNumber accepts, so a term taken here can be read back by ParsePicture.
  if (body < 0 || body > 255) return;
  // At least 1, because a divisor term stores 1.0 / m. Sign -1, divisor, m 4 and body 5 give the
  // text "-1/4*L5" and the coefficient -0.25; with m 1 the divisor flag makes no difference and
  // the text is "-L5".
  m = std::clamp<std::int32_t>(m, 1, 100);
  const bool plain = m == 1;
  const std::string number = std::to_string(m);
  const std::string sign_text = sign < 0 ? "-" : "+";
  std::string term = sign_text;
  if (plain)
    term += "L";
  else if (divisor)
    term += "1/" + number + "*L";
  else
    term += number + "*L";
  term += std::to_string(body);
  // The formula is a short string: a term that does not fit is not taken,
  // so that formula, glyphs and terms always tell the same picture.
  if (Formula.size() + term.size() > kMaxFormula) return;
  Formula += term;
  const std::string glyph = BodyGlyph(body);
  if (plain)
    Glyphs += sign_text + glyph;
  else if (divisor)
    Glyphs += sign_text + glyph + "/" + number;
  else
    Glyphs += sign_text + number + glyph;
  const double size = divisor ? 1.0 / m : static_cast<double>(m);
  Terms.push_back({sign < 0 ? -size : size, body});
  Objects.Add(body);
}

// Drops the results but keeps the terms. AddTerm does not call this, so after a new term Curve
// still describes the previous sum until ComputePicture runs.
void TPlanetaryPicture::ClearComputed() {
  Curve.clear();
  BarValues.clear();
  CurveEnd = kMissing;
  ClearLines();
  Efficiency.clear();
}

void TPlanetaryPicture::ClearPicture() {
  Formula.clear();
  Glyphs.clear();
  Terms.clear();
  Objects.Clear();
  ClearComputed();
}

std::string TPlanetaryPicture::ReadableText() const {
  std::string text;
  GlyphText(Glyphs, text);
  return text;
}

// Four parts, each closed by the part mark: formula, glyphs, terms as body and coefficient, and
// the object numbers in ascending order. A picture of twice body 5 has the formula "+2*L5", one
// term entry for 5 and one object entry for 5.
std::string TPlanetaryPicture::BuildPictureText() const {
  if (Formula.empty()) return {};
  std::string text = Formula + kPartSeparator + Glyphs + kPartSeparator;
  for (const TPictureTerm& term : Terms)
    text += std::to_string(term.Body) + kFieldSeparator + FloatToAdaptive(false, term.Coefficient) +
            kTermSeparator;
  text += kPartSeparator;
  for (int n = 0; n < 256; ++n)
    if (Objects.Contains(n)) text += std::to_string(n) + kFieldSeparator;
  text += kPartSeparator;
  return text;
}

// The old picture goes first, so unreadable text leaves an empty or partial one. The parts are not
// checked against each other: values come from the terms part alone, while the objects part
// decides whether ComputePicture starts.
void TPlanetaryPicture::ParsePicture(const std::string& text) {
  ClearPicture();
  const CharSet parts{kPartSeparator};
  // Cut to the length AddTerm enforces, so its size test holds for terms added to a parsed picture
  // too.
  Formula = ExtractWord(1, text, parts).substr(0, kMaxFormula);
  Glyphs = ExtractWord(2, text, parts);
  const std::string terms = ExtractWord(3, text, parts);
  for (std::string_view entry : SplitWords(terms, CharSet{kTermSeparator})) {
    const std::vector<std::string_view> fields = SplitWords(entry, CharSet{kFieldSeparator});
    if (fields.empty()) continue;
    const int body = ObjectNumber(fields[0]);
    if (body < 0) continue;
    // An entry with a body but no coefficient field stays a term with weight 0 and adds nothing to
    // the sum.
    double coefficient = 0;
    if (fields.size() > 1) TryStrToFloatAnySep(fields[1], coefficient, 0);
    Terms.push_back({coefficient, body});
  }
  const std::string objects = ExtractWord(4, text, parts);
  for (std::string_view entry : SplitWords(objects, CharSet{kFieldSeparator})) {
    const int n = ObjectNumber(entry);
    if (n >= 0) Objects.Add(n);
  }
}

// ---- values

double TPlanetaryPicture::PictureValue(double moment, int kind) {
  // Asks the scale directly instead of reading Curve, so it works for any moment and kind without
  // ComputePicture. A term without a time is skipped; if none has one the result is 0, not
  // kMissing.
  const TTime_Set& history = table_.History();
  const double longitude = PackedDMSToDecimal(history.DLongitude);
  const double latitude = PackedDMSToDecimal(history.DLatitude);
  double sum = 0;
  for (const TPictureTerm& term : Terms) {
    const double t = scale_->PlanetaryTime(term.Body, term.Body, longitude, latitude, moment, kind);
    if (!IsMissing(t)) sum += term.Coefficient * t;
  }
  return sum;
}

// Returns false with Curve, BarValues and Wave empty when there are no terms, no objects, no valid
// range or no scale.
bool TPlanetaryPicture::ComputePicture(TTableProgress* progress) {
  // The lines stay: the caller decides whether they go or are recomputed.
  Curve.clear();
  BarValues.clear();
  Wave.clear();
  CurveEnd = kMissing;
  first_ = table_.FirstMoment();
  const double last = table_.LastMoment();
  if (Objects.Empty() || Terms.empty() || IsMissing(first_) || IsMissing(last) || last < first_)
    return false;
  // The first query loads the scale (or finds that there is none).
  scale_->PlanetaryTime(0, 0, 0, 0, first_, Kind);
  if (!scale_->Loaded()) return false;

  TTime_Set& history = table_.History();
  const double longitude = PackedDMSToDecimal(history.DLongitude);
  const double latitude = PackedDMSToDecimal(history.DLatitude);
  // The same sum as PictureValue, with the place converted once because this runs for every sample
  // and every bar. A change to the summing rule has to be made in both.
  const auto value = [&](double moment) {
    double sum = 0;
    for (const TPictureTerm& term : Terms) {
      const double t =
          scale_->PlanetaryTime(term.Body, term.Body, longitude, latitude, moment, Kind);
      if (!IsMissing(t)) sum += term.Coefficient * t;
    }
    return sum;
  };
  const double span = last - first_;
  const auto percent = [&](double moment) {
    return span > 0 ? static_cast<std::int32_t>(std::lround(100 * (moment - first_) / span)) : 100;
  };

  if (progress != nullptr) progress->Show("Calculate ...", "");
  // The curve ends with the first step past the last moment.
  Curve.reserve(static_cast<std::size_t>(span / kPictureStep) + 2);
  double t = first_;
  for (std::size_t j = 0;; ++j) {
    t = CurveMoment(j);
    Curve.push_back(value(t));
    if (progress != nullptr && j % kGaugeEvery == 0) progress->Step(percent(t));
    // Tested after the push, so the sample beyond the end is kept. A range shorter than one step
    // therefore gives two samples, too few for PictureValueAt.
    if (t > last) break;
  }
  CurveEnd = t;

  const std::int32_t n = history.BarCount();
  // Bars count from 1; entry 0 stays kMissing so that the index is the bar number.
  BarValues.assign(static_cast<std::size_t>(n) + 1, kMissing);
  for (std::int32_t b = 1; b <= n; ++b) {
    BarValues[static_cast<std::size_t>(b)] = value(history.Bar(b)->Moment);
    if (progress != nullptr && b % static_cast<std::int32_t>(kGaugeEvery) == 0)
      progress->Step(static_cast<std::int32_t>(100LL * b / n));
  }
  if (progress != nullptr) progress->Close();
  return true;
}

// Lays a parabola through the sample at or before the moment and the next two. With 10 samples the
// last usable starting index is 7; later moments give kMissing.
double TPlanetaryPicture::PictureValueAt(double moment) const {
  if (IsMissing(moment) || Curve.size() < 3) return kMissing;
  // The floor, not the truncation: a moment less than a step before the
  // first curve value has none, rather than an extrapolated one.
  const double i = std::floor((moment - first_) / kPictureStep);
  // Written as a negation so that NaN is refused as well, and placed before the cast, which is
  // undefined for a negative number.
  if (!(i >= 0) || i > static_cast<double>(Curve.size() - 3)) return kMissing;
  const auto j = static_cast<std::size_t>(i);
  return ParabolaThrough3(Curve[j], Curve[j + 1], Curve[j + 2], CurveMoment(j), CurveMoment(j + 1),
                          CurveMoment(j + 2), moment);
}

// Visits, in time order, the moments at which the straight line between neighbouring samples meets
// the value. Values are compared without reducing them to a circle, so 10 and 370 are different.
// Samples 10 and 14 with value 11 give a quarter of a step after the first.
template <class Visit>
void TPlanetaryPicture::ForEachCrossing(double value, Visit&& visit) const {
  for (std::size_t j = 0; j + 1 < Curve.size(); ++j) {
    const double c0 = Curve[j], c1 = Curve[j + 1];
    if ((value - c0) * (value - c1) > 0) continue;
    // A value equal to a curve value was already met by the pair ending
    // there: one crossing, not a second line over the first.
    if (j > 0 && c0 == value) continue;
    const double t = CurveMoment(j);
    // Equal samples get here only at the start of the curve, since later ones were skipped above;
    // taking t avoids 0 / 0.
    visit(c1 == c0 ? t : t + kPictureStep * (value - c0) / (c1 - c0));
  }
}

// The crossing nearest the reference, the earlier one on a tie, or kMissing when the curve never
// reaches the value.
double TPlanetaryPicture::TimeOfValue(double value, double reference) const {
  double best = kMissing, distance = 1e14;
  ForEachCrossing(value, [&](double t) {
    if (std::fabs(t - reference) < distance) {
      distance = std::fabs(t - reference);
      best = t;
    }
  });
  return best;
}

// Unlike TimeOfValue this matches on any turn: a curve value of 370 counts as 10. Both samples are
// reduced before the arc test.
double TPlanetaryPicture::TimeOfAngle(double angle, double reference) const {
  const double target = FloatMod(360, angle);
  double best = kMissing, distance = 1e14;
  for (std::size_t j = 0; j + 1 < Curve.size(); ++j) {
    const double a0 = FloatMod(360, Curve[j]), a1 = FloatMod(360, Curve[j + 1]);
    if (!IsBetweenArc(a0, target, a1)) continue;
    const double t = InterpolateTimeOfAngle(CurveMoment(j), CurveMoment(j + 1), a0, a1, target);
    if (std::fabs(t - reference) < distance) {
      distance = std::fabs(t - reference);
      best = t;
    }
  }
  return best;
}

// ---- lines

std::string TPlanetaryPicture::PositionLabel(double value) const {
  // The small addition lifts a position just under a boundary over it: 29.999995 becomes
  // 30.000005.
  return ZodiacPosToStr(201, FloatMod(360, value) + 0.00001);
}

std::string TPlanetaryPicture::StepLabel(double offset) {
  return AngleToStr(1, offset);
}

std::string TPlanetaryPicture::ValueLabel(double value, double offset) const {
  return Settings.Labels == TPictureLabelMode::kStep ? StepLabel(offset) : PositionLabel(value);
}

// Lines and Labels run in parallel, the label of a line having the same index; adding to one alone
// would shift the pairs.
void TPlanetaryPicture::AddLine(double moment, std::int32_t color, const std::string& label) {
  Lines.push_back({moment, color});
  Labels.push_back(label);
}

// The wave goes too, because it was computed for the step of these lines.
void TPlanetaryPicture::ClearLines() {
  Lines.clear();
  Labels.clear();
  Wave.clear();
}

// The earliest crossing takes the given colour, the later ones the shadow colour.
void TPlanetaryPicture::AddLinesForValue(std::int32_t color, const std::string& label,
                                         double value) {
  bool first = true;
  ForEachCrossing(value, [&](double t) {
    AddLine(t, first ? color : Settings.ShadowColor, label);
    first = false;
  });
}

// The anchors are drawn at their own moments. The crossing search finds them again at slightly
// different times, so crossings within a day of an anchor are left out.
void TPlanetaryPicture::AddAnchorLines(double value2, double value1, double moment2,
                                       double moment1) {
  const std::string label1 = PositionLabel(value1);
  const std::string label2 = ValueLabel(value2, value2 - value1);
  AddLine(moment1, Settings.ForwardColor, label1);
  AddLine(moment2, Settings.ForwardColor, label2);
  ForEachCrossing(value1, [&](double t) {
    if (std::fabs(t - moment1) > DayInCenturies) AddLine(t, Settings.ShadowColor, label1);
  });
  ForEachCrossing(value2, [&](double t) {
    if (std::fabs(t - moment2) > DayInCenturies) AddLine(t, Settings.ShadowColor, label2);
  });
}

// q is the second anchor, one step from p1, hence the offset of k + 1 steps. With p1 100 and step
// 10, the first forward value is 120 with offset 20, the first backward one 90 with offset -10.
void TPlanetaryPicture::ValueAndStepLines(double q, double p1, double step) {
  for (std::int32_t k = 1; k <= Settings.ForwardCount; ++k) {
    const double v = q + k * step;
    AddLinesForValue(Settings.ForwardColor, ValueLabel(v, (k + 1) * step), v);
  }
  for (std::int32_t k = 1; k <= Settings.BackCount; ++k) {
    const double v = p1 - k * step;
    AddLinesForValue(Settings.BackColor, ValueLabel(v, -k * step), v);
  }
  if (Settings.Wave) ComputeWave(step);
}

// A value of 75 gives 15 degrees in sign 2, signs counting from 0. The remainder by 12 keeps a
// quotient of 12 from leaving that range.
TPictureFields TPlanetaryPicture::AnchorFields(double step, double value1) {
  TPictureFields fields;
  fields.StepDms = DecimalToPackedDMSCarry(step);
  fields.InitialDms = DecimalToPackedDMSCarry(FloatMod(30, value1));
  fields.Sign = static_cast<std::int32_t>(std::trunc(FloatMod(360, value1) / 30)) % 12;
  return fields;
}

// The step is the difference of the curve at the two anchors and may be negative. Lines are
// cleared before the test, so an anchor off the curve leaves none, with Fields unchanged.
void TPlanetaryPicture::VariableStepLines(double moment2, double moment1) {
  ClearLines();
  const double p1 = PictureValueAt(moment1);
  const double p2 = PictureValueAt(moment2);
  if (IsMissing(p1) || IsMissing(p2)) return;
  const double step = p2 - p1;
  AddAnchorLines(p2, p1, moment2, moment1);
  Fields = AnchorFields(step, p1);
  ValueAndStepLines(p2, p1, step);
}

// moment2 is only a hint: the second anchor moves to the nearest crossing of the first value plus
// the step. If there is none, the lines stay empty and Moment1 and Moment2 keep their values.
void TPlanetaryPicture::FixedStepLines(double step, double moment2, double moment1) {
  ClearLines();
  const double p1 = PictureValueAt(moment1);
  if (IsMissing(p1)) return;
  const double q = p1 + step;
  const double t2 = TimeOfValue(q, moment2);
  if (IsMissing(t2)) return;
  Moment1 = moment1;
  Moment2 = t2;
  // The wave's selected interval ends at the anchor where it now is.
  BarPosition2 =
      static_cast<std::int32_t>(std::lround(table_.History().TimeToAxisPosition(Moment2)));
  AddAnchorLines(q, p1, t2, moment1);
  ValueAndStepLines(q, p1, step);
}

// With keep_fields true, the Fields that VariableStepLines derives from the anchors stay; with
// false, the earlier ones are put back.
void TPlanetaryPicture::RecomputeLines(bool keep_fields, double moment2, double moment1) {
  const TPictureFields saved = Fields;
  Moment1 = moment1;
  Moment2 = moment2;
  const TTime_Set& history = table_.History();
  // Missing, non-finite and huge positions become 0, since rounding them into 32 bits would not
  // give a usable number.
  const auto position = [&](double moment) {
    if (IsMissing(moment)) return std::int32_t{0};
    const double p = history.TimeToAxisPosition(moment);
    return std::isfinite(p) && std::fabs(p) < 2e9 ? static_cast<std::int32_t>(std::lround(p))
                                                  : std::int32_t{0};
  };
  // Set before the lines are made, because ComputeWave, called from there, takes its selected
  // interval from them.
  BarPosition1 = position(moment1);
  BarPosition2 = position(moment2);
  if (Settings.Mode == TPictureLineMode::kVariableStep)
    VariableStepLines(moment2, moment1);
  else
    FixedStepLines(PackedDMSToDecimal(Fields.StepDms), moment2, moment1);
  if (Settings.Efficiency) EfficiencyTest();
  if (!keep_fields) Fields = saved;
}

void TPlanetaryPicture::InitialStepLines(double step, double angle, double moment) {
  const double t = TimeOfAngle(angle, moment);
  if (IsMissing(t)) {
    ClearLines();
    return;
  }
  // The reference one day later favours a second anchor just after the first.
  FixedStepLines(step, t + DayInCenturies, t);
}

// Correlates the target indicator with sines and cosines of the picture's phase, then adds the
// overtones up at every curve sample, so Wave[i] belongs to Curve[i]. The sums are not divided by
// the number of bars, so the height grows with the interval.
void TPlanetaryPicture::ComputeWave(double step) {
  Wave.clear();
  if (step == 0 || Curve.empty()) return;
  const std::int32_t overtones = std::clamp(Settings.Overtones, 1, kPictureMaxOvertones);
  TTime_Set& history = table_.History();
  const std::int32_t n = history.BarCount();
  Target.SetCount(n);
  if (history.ComputeIndicator(TargetSettings, &Target) != 1) return;
  WaveSin.fill(0);
  WaveCos.fill(0);
  std::int32_t from = 1, to = n;
  // The upper bound is at least 1 because clamp needs ordered bounds even for an empty history;
  // the swap allows anchors given in reverse order.
  if (Settings.WaveBars == TWaveBars::kSelectedInterval) {
    from = std::clamp(BarPosition1, 1, std::max(n, 1));
    to = std::clamp(BarPosition2, 1, std::max(n, 1));
    if (from > to) std::swap(from, to);
  }
  // One step is a full cycle: with step 30 the factor is 12, so a value of 45 gives 540, reduced
  // to 180 degrees. A negative step gives the same wave, as the sign of the sines cancels between
  // the two passes.
  const double turns_per_degree = 360.0 / step;
  const auto phase = [&](std::int32_t k, double x) {
    return Radians(std::fmod(k * x * turns_per_degree, 360.0));
  };
  for (std::int32_t b = from; b <= to && b < static_cast<std::int32_t>(BarValues.size()); ++b) {
    const double y = Target[b];
    const double x = BarValues[static_cast<std::size_t>(b)];
    if (IsMissing(y) || IsMissing(x)) continue;
    for (std::int32_t k = 1; k <= overtones; ++k) {
      const double phi = phase(k, x);
      WaveSin[static_cast<std::size_t>(k)] += std::sin(phi) * y;
      WaveCos[static_cast<std::size_t>(k)] += std::cos(phi) * y;
    }
  }
  Wave.reserve(Curve.size());
  for (const double x : Curve) {
    double w = 0;
    for (std::int32_t k = 1; k <= overtones; ++k) {
      const double phi = phase(k, x);
      w += WaveSin[static_cast<std::size_t>(k)] * std::sin(phi) +
           WaveCos[static_cast<std::size_t>(k)] * std::cos(phi);
    }
    Wave.push_back(w);
  }
}

// Needs Lines to be complete. Each turn is recorded once for every line it lies near, as days from
// the line, positive when the turn comes later.
void TPlanetaryPicture::EfficiencyTest() {
  Efficiency.clear();
  TTime_Set& history = table_.History();
  const std::int32_t n = history.BarCount();
  if (n < 3) return;
  TTempArray zigzag(n);
  if (history.ComputeIndicator(ZigzagSettings, &zigzag) != 1) return;
  struct Turn {
    double moment;
    std::int32_t kind;
  };
  std::vector<Turn> turns;
  // From the newest bar back: the "Last" count keeps the latest turns.
  for (std::int32_t b = n - 1;
       b >= 2 && static_cast<std::int32_t>(turns.size()) < Settings.LastTurns; --b) {
    const double z0 = zigzag[b - 1], z = zigzag[b], z1 = zigzag[b + 1];
    if (IsMissing(z0) || IsMissing(z) || IsMissing(z1)) continue;
    // Positive only if the bar is above both neighbours or below both: 10, 12, 11 gives 2 * 1, a
    // top. A level neighbour gives 0 and no turn.
    if ((z - z0) * (z - z1) > 0) turns.push_back({history.Bar(b)->Moment, z > z0 ? 1 : -1});
  }
  const double window = Settings.EfficiencyDays * DayInCenturies;
  for (const TPictureLine& line : Lines)
    for (const Turn& turn : turns)
      if ((turn.moment - (line.Moment - window)) * (turn.moment - (line.Moment + window)) <= 0)
        Efficiency.push_back({(turn.moment - line.Moment) / DayInCenturies, turn.kind});
}

}  // namespace pendrel
