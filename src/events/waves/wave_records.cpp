/*
 * Evaluates wave records, converts them to and from their stored text and builds their display
 * text. A value is the sum of the record's terms: each term's angle is worked out from an angle, a
 * moment or a bar, and TermAt then applies the wave form. The functions that return TWaveParts use
 * the same time and bar angles but give the sine and cosine without the coefficients, so that
 * these can be fitted. Writing and reading the text depend on one fixed field order, which both
 * sides must share.
 */
#include "events/waves/wave_records.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "astro_kernel/cycles/wave_forms.h"
#include "astro_kernel/time/planetary_time.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

constexpr double kDefaultWavePeriod = 30.0;

// The phase of (a, b) in degrees, 0..360.
double TermPhase(const TWaveTerm& term) {
  return ArcTanFull(term.B, term.A) * kRadiansToDegrees;
}

// The term at the angle t: a sin + b cos of the form, or, in the amplitude
// and phase form, hypot(a, b) times the sine form at t plus the phase.
double TermAt(const TWaveTerm& term, int form, double t, bool amplitude_phase) {
  // For the sine form both ways give the same value: a = 3, b = 4 is 5 times the sine of t + 53.13
  // degrees. For the other forms the sum of two shifted waves is in general not a wave of the same
  // shape, whereas this form keeps the shape.
  if (amplitude_phase)
    return std::hypot(double{term.A}, double{term.B}) * WaveFormSin(form, t + TermPhase(term));
  return term.A * WaveFormSin(form, t) + term.B * WaveFormCos(form, t);
}

double TimeAngle(const TWaveTerm& term, double moment, double period) {
  // With c 2, a period of 30 days and a moment 7.5 days from zero the angle is 180 degrees. The
  // callers must rule out a period of 0 first.
  return FloatMod(360, term.C * 360 * moment / (period * DayInCenturies));
}

double BarAngle(const TWaveTerm& term, int bar, double period) {
  return FloatMod(360, term.C * 360 * bar / period);
}

// A harmonic of 0 stands for a constant term: its period has no end.
double TermPeriod(double period, double c) {
  // Infinity passes the test against any finite shortest period, so Parts keeps the constant term.
  return c == 0 ? std::numeric_limits<double>::infinity() : period / c;
}

TWaveParts Parts(int form, double t, double term_period, double shortest) {
  // The negated comparison also turns away a NaN period. A period of 30 with c 12 gives a term
  // period of 2.5, so a shortest period of 3 yields two zeros.
  if (!(term_period > shortest)) return {};
  const int f = form == 2 ? 0 : form;
  return {WaveFormSin(f, t), WaveFormCos(f, t)};
}

// A whole number of the text in low..high, else 0.
std::int32_t IntField(std::string_view text, std::int32_t low, std::int32_t high) {
  std::int32_t v = 0;
  // A value out of range is replaced by 0, not moved to the nearest limit: 300 for a byte field
  // gives 0.
  if (!StrToIntCheck(text, v) || v < low || v > high) return 0;
  return v;
}

// A number that fits a float, else the default.
float FloatField(std::string_view text, float default_value) {
  double v = 0;
  // The limit is checked before the cast, because converting a double beyond the float range is
  // undefined. The negated form catches NaN as well.
  if (!TryStrToFloatAnySep(text, v, default_value) || !(std::fabs(v) <= FLT_MAX))
    return default_value;
  return static_cast<float>(v);
}

std::string Glyph(int object) {
  return object >= 0 && object < kChartObjectCount
             ? ObjectGlyphs()[static_cast<std::size_t>(object)]
             : std::string();
}

// Only the sign is shown, so multipliers of 1 and 2 both give "+".
std::string SignText(int multiplier) {
  return multiplier < 0 ? "-" : multiplier > 0 ? "+" : "";
}

}  // namespace

std::string WaveTermToText(const TWaveTerm& term) {
  return FloatToAdaptive(false, term.A) + kWaveTermSeparator + FloatToAdaptive(false, term.B) +
         kWaveTermSeparator + FloatToAdaptive(false, term.C);
}

TWaveTerm TextToWaveTerm(std::string_view text) {
  const std::vector<std::string_view> words = SplitWords(text, CharSet{kWaveTermSeparator});
  // A word past the end reads as empty text, which FloatField turns into the default. A text
  // holding only "5" therefore gives the term (5, 0, 1).
  auto word = [&](std::size_t i) { return i < words.size() ? words[i] : std::string_view(); };
  return {FloatField(word(0), 0), FloatField(word(1), 0), FloatField(word(2), 1.0f)};
}

std::string WaveRecordToText(const TWaveRecord& record) {
  std::string text;
  // The order of these calls is the storage format. TextToWaveRecord reads by position: 0 type, 1
  // period, 2 coordinate, 3 to 6 multipliers, 7 to 10 objects, 11 form, and the terms from 12 on.
  // Moving or inserting a field would make stored texts read wrongly.
  auto field = [&](const std::string& s) {
    text += s;
    text += kWaveFieldSeparator;
  };
  field(std::to_string(record.Type));
  field(FloatToAdaptive(false, record.Period));
  field(std::to_string(record.Coordinate));
  for (const std::int8_t m : record.Multipliers) field(std::to_string(m));
  for (const std::uint8_t o : record.Objects) field(std::to_string(o));
  field(std::to_string(record.Form));
  for (const TWaveTerm& term : record.Terms) field(WaveTermToText(term));
  return text;
}

TWaveRecord TextToWaveRecord(std::string_view text) {
  // Splitting on the field separator leaves each term in one piece, since the numbers inside it
  // are parted by a different character. As empty fields are dropped, the fields after one move
  // down by a position.
  const std::vector<std::string_view> words = SplitWords(text, CharSet{kWaveFieldSeparator});
  auto word = [&](std::size_t i) { return i < words.size() ? words[i] : std::string_view(); };
  TWaveRecord r;
  r.Type = static_cast<std::uint8_t>(IntField(word(0), 0, 255));
  // The result is not checked, because unreadable text leaves the default period in place.
  TryStrToFloatAnySep(word(1), r.Period, kDefaultWavePeriod);
  r.Coordinate = static_cast<std::uint8_t>(IntField(word(2), 0, 255));
  for (std::size_t i = 0; i < 4; ++i)
    r.Multipliers[i] = static_cast<std::int8_t>(IntField(word(3 + i), -128, 127));
  for (std::size_t i = 0; i < 4; ++i)
    r.Objects[i] = static_cast<std::uint8_t>(IntField(word(7 + i), 0, 255));
  r.Form = IntField(word(11), std::numeric_limits<std::int32_t>::min(),
                    std::numeric_limits<std::int32_t>::max());
  // A term absent from the text gets a and b of 0 and so adds nothing to the sums.
  for (std::size_t i = 0; i < r.Terms.size(); ++i) r.Terms[i] = TextToWaveTerm(word(12 + i));
  return r;
}

bool SameWaveRecord(const TWaveRecord& a, const TWaveRecord& b) {
  if (a.Type != b.Type || a.Form != b.Form) return false;
  switch (a.Type) {
    case 0:
      return a.Coordinate == b.Coordinate && a.Multipliers == b.Multipliers &&
             a.Objects == b.Objects;
    case 1:
      return a.Period == b.Period;
    // Bar and metric-time waves come out as different even when a record is compared with itself,
    // so a true result cannot be expected for identical copies of them.
    default:
      return false;
  }
}

ObjectSet WaveRecordObjects(const TWaveRecord& record) {
  ObjectSet set;
  // Slots with a multiplier of 0 may still hold an object number, which must not be counted. An
  // object used in two slots appears once in the set.
  for (std::size_t i = 0; i < 4; ++i)
    if (record.Multipliers[i] != 0) set.Add(record.Objects[i]);
  return set;
}

double WaveTermOfAngle(const TWaveTerm& term, int form, double x) {
  return TermAt(term, form, x * term.C, form == 2);
}

double WaveTermOfTime(const TWaveTerm& term, int form, double moment, double period) {
  if (period == 0) return kMissing;
  return TermAt(term, form, TimeAngle(term, moment, period), form == 2 || form == 3);
}

double WaveTermOfBar(const TWaveTerm& term, int form, int bar, double period) {
  if (period == 0) return kMissing;
  return TermAt(term, form, BarAngle(term, bar, period), form == 2);
}

double WaveOfAngle(const TWaveRecord& record, double x) {
  double sum = 0;
  for (const TWaveTerm& term : record.Terms) sum += WaveTermOfAngle(term, record.Form, x);
  return sum;
}

double WaveOfMetricTime(const TWaveRecord& record, double x) {
  // Period acts here as degrees per unit of metric time, not as a length: a period of 2 at x 190
  // gives 380, reduced to 20 degrees.
  const double angle = FloatMod(360, record.Period * x);
  double sum = 0;
  for (const TWaveTerm& term : record.Terms) sum += WaveTermOfAngle(term, record.Form, angle);
  return sum;
}

double WaveOfTime(const TWaveRecord& record, int bar, double moment) {
  // Checked before the loop because the terms would each return the missing value, and a sum of
  // several would no longer be recognised as missing.
  if (record.Period == 0) return kMissing;
  double sum = 0;
  for (const TWaveTerm& term : record.Terms) {
    if (term.A == 0 && term.B == 0) continue;
    // Only type 2 uses the bar; every other type is evaluated by the moment.
    sum += record.Type == 2 ? WaveTermOfBar(term, record.Form, bar, record.Period)
                            : WaveTermOfTime(term, record.Form, moment, record.Period);
  }
  return sum;
}

double EventMetricTime(const TWaveRecord& record, double moment, double longitude,
                       double latitude) {
  // Coordinates 2 and 3, which WaveEventText can label, have no metric time here.
  if (record.Coordinate > 1) return kMissing;
  // The scale takes the place before the moment and the kind last.
  return ProgramPlanetaryTime().PlanetaryTime(record.Objects[0], record.Objects[1], longitude,
                                              latitude, moment, record.Coordinate);
}

TWaveParts WaveTermPartsOfTime(const TWaveTerm& term, int form, double shortest, double moment,
                               double period) {
  // A period of 0 gives zero parts and not the missing value that WaveTermOfTime returns, so a sum
  // over these parts is not upset.
  if (period == 0) return {};
  return Parts(form, TimeAngle(term, moment, period), TermPeriod(period, term.C), shortest);
}

TWaveParts WaveTermPartsOfBar(const TWaveTerm& term, int bar, int form, double shortest,
                              double period) {
  if (period == 0) return {};
  return Parts(form, BarAngle(term, bar, period), TermPeriod(period, term.C), shortest);
}

TWaveParts WaveTermPartsOfRate(const TWaveTerm& term, int form, double shortest, double scale,
                               double x, double rate) {
  // The scale affects only the term period that is compared with the shortest one; the angle is
  // made of c, rate and x alone. A speed of 0 never completes a turn and counts as an endless
  // period.
  const double speed = term.C * scale * rate;
  const double term_period =
      speed == 0 ? std::numeric_limits<double>::infinity() : 360 * DayInCenturies / speed;
  return Parts(form, FloatMod(360, term.C * rate * x), term_period, shortest);
}

void ClearWaveTerms(TWaveRecord& record) {
  record.Terms.fill(TWaveTerm{});
}

void ClearWaveHead(TWaveRecord& record) {
  record.Type = 0;
  // The period is 1.0 because 0 would make WaveOfTime return the missing value.
  record.Period = 1.0;
  record.Coordinate = 0;
  record.Multipliers.fill(0);
  record.Objects.fill(0);
}

std::string WaveEventText(const TWaveRecord& record) {
  const TWaveTerm& first = record.Terms[0];
  // The phase comes from the first term alone, even if others are in use, and only the time and
  // bar texts include it.
  const std::string phase = " PHASE:" + AngleToStr(1, TermPhase(first));
  switch (record.Type) {
    case 1:
      return CutToShort(UpperAscii(PeriodToStr(0, record.Period)) + " WAVE" + phase);
    case 2:
      return CutToShort(TrimShort(UpperAscii(StrFormat("%8.4f", record.Period))) + " BARS WAVE" +
                        phase);
    case 0:
    case 3:
      break;
    default:
      return {};
  }
  const auto& m = record.Multipliers;
  const auto& o = record.Objects;
  std::string text;
  // One object against itself, with the last two slots unused, is shown as a single glyph,
  // whatever the first two multipliers are.
  if (o[0] == o[1] && m[2] == 0 && m[3] == 0) {
    text = Glyph(o[0]);
  } else {
    if (m[0] == -1) text = "-" + Glyph(o[0]);
    if (m[0] == 1) text = Glyph(o[0]);
    for (std::size_t i = 1; i < 4; ++i) {
      // A metric-time wave measures the first two objects as a pair, as EventMetricTime does, so
      // the second is shown with a minus without regard to its multiplier.
      if (i == 1 && record.Type == 3)
        text += "-" + Glyph(o[1]);
      else if (m[i] != 0)
        text += SignText(m[i]) + Glyph(o[i]);
    }
  }
  if (record.Coordinate == 1) text += " HELIO";
  if (record.Coordinate == 2) text += " IN MUNDO";
  if (record.Coordinate == 3) text += " PHASE";
  // The harmonic is named only if the first term alone has a c other than 0; with several, no
  // single angle would describe the wave.
  bool single_harmonic = first.C != 0;
  for (std::size_t i = 1; i < record.Terms.size(); ++i)
    if (record.Terms[i].C != 0) single_harmonic = false;
  if (single_harmonic) {
    // A c of 4 is shown as an angle of 90 degrees.
    text += " " + AngleToStr(1, 360 / first.C);
    if (first.A != 0 && first.B == 0) text += " SIN";
    if (first.A == 0 && first.B != 0) text += " COS";
  }
  if (record.Type == 0) {
    text += " WAVE";
  } else {
    // A metric-time wave without a period has no period to show.
    if (record.Period != 0) text += " " + AngleToStr(1, 360 / record.Period);
    text += " TIME WAVE";
  }
  return CutToShort(text);
}

}  // namespace pendrel
