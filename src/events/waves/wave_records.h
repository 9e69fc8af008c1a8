#pragma once
// The wave record of the wave event kind (41): a sum of up to twelve sine
// and cosine terms of an angle made of objects, of time or of bars, in one
// of the wave forms (0 sine, 1 square, 2 triangle, 3 sawtooth). Its text form
// is what event settings store under the key UWAVE: fields separated by the
// character 1, a term's three numbers by the character 2.
//
// Moments are Julian centuries, periods days (time waves) or bars (bar
// waves). A wave of time or bars with a period of 0 has no value (1e10).
#include <string>
#include <string_view>

#include "events/records/event_records.h"
#include "foundation/chart/object_set.h"

namespace pendrel {

inline constexpr char kWaveFieldSeparator = '\x01';
inline constexpr char kWaveTermSeparator = '\x02';

// "a<2>b<2>c", each with adaptive decimals.
std::string WaveTermToText(const TWaveTerm& term);
// Unreadable or missing numbers: a and b 0, c 1.0.
TWaveTerm TextToWaveTerm(std::string_view text);
// Type, period, coordinate, the four multipliers, the four objects, form and
// the twelve terms, each followed by the character 1.
std::string WaveRecordToText(const TWaveRecord& record);
// The reverse; empty fields do not count, and unreadable or missing values
// give 0 (integers), 30.0 (the period) and terms (0, 0, 1.0). Numbers take
// "." or "," as decimal separator.
TWaveRecord TextToWaveRecord(std::string_view text);

// Same type and form and, by type, the same coordinate, multipliers and
// objects (0) or the same period (1); bar and metric-time waves (2, 3) are
// never the same. The terms are not compared.
bool SameWaveRecord(const TWaveRecord& a, const TWaveRecord& b);
// The objects whose multiplier is not 0.
ObjectSet WaveRecordObjects(const TWaveRecord& record);

// The term at the angle x c: a sin + b cos in the wave form, except that the
// triangle (form 2) is taken as its amplitude hypot(a, b) at the angle plus
// the phase of (a, b).
double WaveTermOfAngle(const TWaveTerm& term, int form, double x);
// The term of a time wave at the moment: the angle c 360 moment / period
// (period in days); the triangle and the sawtooth take the amplitude and
// phase form. 1e10 for a period of 0.
double WaveTermOfTime(const TWaveTerm& term, int form, double moment, double period);
// The term of a bar wave at the bar: the angle c 360 bar / period; only the
// triangle takes the amplitude and phase form. 1e10 for a period of 0.
double WaveTermOfBar(const TWaveTerm& term, int form, int bar, double period);
// Sums of the twelve terms: at the angle x; at the metric time x (the angle
// period x); of a time or bar wave (type 2 by bar, the others by moment;
// terms whose a and b are 0 left out), 1e10 for a period of 0.
double WaveOfAngle(const TWaveRecord& record, double x);
double WaveOfMetricTime(const TWaveRecord& record, double x);
double WaveOfTime(const TWaveRecord& record, int bar, double moment);

// The planetary metric time of the record's first two objects at the moment
// (Julian centuries) on the program's planetary time scale: geocentric for
// coordinate 0, heliocentric for 1; 1e10 for other coordinates and where
// the scale has no value. The place (degrees, east and north positive)
// serves pairs with the ascendant or the midheaven.
double EventMetricTime(const TWaveRecord& record, double moment, double longitude = 0,
                       double latitude = 0);

// The sine and cosine parts of one term for fitting its coefficients, the
// triangle taken as the sine. Both are 0 when the term's period is not above
// the shortest period, and for a wave period of 0.
struct TWaveParts {
  double Sin = 0;
  double Cos = 0;
  bool operator==(const TWaveParts&) const = default;
};
// The angle of WaveTermOfTime; the term's period is period / c days.
TWaveParts WaveTermPartsOfTime(const TWaveTerm& term, int form, double shortest, double moment,
                               double period);
// The angle of WaveTermOfBar; the term's period is period / c bars.
TWaveParts WaveTermPartsOfBar(const TWaveTerm& term, int bar, int form, double shortest,
                              double period);
// The angle c rate x; the term's period is 360 days / (c scale rate).
TWaveParts WaveTermPartsOfRate(const TWaveTerm& term, int form, double shortest, double scale,
                               double x, double rate);

// All twelve terms 0.
void ClearWaveTerms(TWaveRecord& record);
// Type 0, period 1.0, coordinate, multipliers and objects 0; form and terms
// stay.
void ClearWaveHead(TWaveRecord& record);

// The display text of a wave event, at most 255 characters: the period and
// phase of a time or bar wave, the objects (as glyphs), coordinate and
// harmonic of an angle or metric-time wave. Empty for other types.
std::string WaveEventText(const TWaveRecord& record);

}  // namespace pendrel
