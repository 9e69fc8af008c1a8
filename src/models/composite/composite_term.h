#pragma once
// The arithmetic of one astro composite term, shared by the composite
// windows of both generations and their Composite Boxes: a term is two chart
// objects (or one, when both are the same), a coordinate and a harmonic
// factor H; its value at a point of the per-bar table is the difference or
// the mid-point of the two objects' coordinate values, on a cyclic
// coordinate reduced to the term's cycle of 360 / H degrees.
//
// Coordinate codes: 0 geocentric longitude, 1 right ascension, 2
// heliocentric longitude, 4 geocentric latitude, 5 declination, 6
// heliocentric latitude, 7 phase (the object's angle from the Sun), 8 in
// mundo, 10 sidereal. 4 to 6 are linear, the others cyclic. 1e10 marks a
// missing value throughout.
#include <cstdint>
#include <span>
#include <string>

#include "foundation/chart/element_record.h"

namespace pendrel {

class TDArray;
class TFindDynamic;
struct TChartRec;

enum TTermCoordinate : std::int32_t {
  kTermGeo = 0,
  kTermRightAscension = 1,
  kTermHelio = 2,
  kTermGeoLatitude = 4,
  kTermDeclination = 5,
  kTermHelioLatitude = 6,
  kTermPhase = 7,
  kTermInMundo = 8,
  kTermSidereal = 10,
};

bool TermCoordinateIsLinear(std::int32_t code);

// The harmonic list: items 0..63 are "1H".."64H", 64..72 the fractions 1/2,
// 1/3, 2/3, 1/4, 3/4, 1/5, 2/5, 3/5, 4/5 and 73 "Manual 1".
inline constexpr std::int32_t kHarmonicItems = 74;
inline constexpr std::int32_t kFirstFractionalHarmonic = 64;
inline constexpr std::int32_t kManualHarmonicItem = 73;
// H of a harmonic item: i + 1, the fraction, `manual` for "Manual 1"; 1 for
// no selection (a negative item) and for items past the list.
double HarmonicOfItem(std::int32_t item, double manual);
// The fractional and manual items, whose cycle can be longer than 360.
bool HarmonicItemIsFractional(std::int32_t item);
// The item that shows a harmonic: a fraction or the manual harmonic when H
// lies within 0.00001 of it (tested in the list's order), else the item of
// round(H) ("1H" for anything below 1.5).
std::int32_t HarmonicItemOf(double h, double manual);
// The same rule on a list of `integers` whole harmonics "1H".. followed by
// the fractions and the manual item.
std::int32_t HarmonicListItemOf(double h, double manual, std::span<const double> fractions,
                                std::int32_t integers);

// The coordinate value of one object in one astro record; 1e10 where the
// record holds none or the coordinate does not exist for the object (the
// record keeps heliocentric, latitude and in-mundo values for objects 0..14
// only).
double TermCoordinateValue(const TElementRecord& record, std::int32_t code, std::int32_t object);

// The object's value in a chart record under a term coordinate (the
// sidereal code reads the geocentric longitude); 1e10 where the record
// keeps none for the object.
double NatalPosition(const TChartRec& chart, std::int32_t code, std::int32_t object);
// x modulo 360 / h, in [0, 360 / h).
double ReduceToHarmonicCycle(double x, double h);

// Which objects a coordinate accepts: any of 0..39 for "Geo"; both in 1..9
// for "Phase"; both in {0, 2..14, 30, 34} for "Helio"; both below 15
// otherwise.
bool TermObjectsAllowed(std::int32_t code, std::int32_t first, std::int32_t second);

struct TTermShape {
  std::int32_t Code = kTermGeo;
  std::int32_t FirstObject = 0;
  std::int32_t SecondObject = 0;
  double H = 1;
  bool MidPoint = false;       // mid-point instead of the difference
  bool DoubleMidPoint = true;  // the mid-point moves twice as fast
  bool SignedArc = false;      // an inner pair's difference: the signed arc
  bool OneObject() const { return FirstObject == SecondObject; }
  double CycleLength() const { return 360 / H; }
};

// Whether the pair forms an inner pair under the coordinate and the
// combination is the difference: its value is then the signed shortest arc.
bool TermIsSignedArc(std::int32_t code, std::int32_t first, std::int32_t second, bool midpoint);

// a - b, or (a + b) / 2 for the mid-point.
double CombineLinear(double a, double b, bool midpoint);
// The difference or the mid-point of two angles, reduced to the cycle of
// 360 / h degrees (see TermValue for the mid-point's doubling).
double CombineCyclic(double a, double b, double h, bool midpoint, bool double_midpoint);

// The term's value in one record; 1e10 when an object's value is missing.
double TermValue(const TElementRecord& record, const TTermShape& term);

// The term's value at every point 1..N of the table into `series` (which
// spans 1..N). With `unwrap` (the fractional harmonics on a cyclic
// coordinate outside the signed arc) the series is first joined into one
// continuous curve and then reduced to the cycle again, so that values reach
// up to the cycle length even where it exceeds 360. Points without a value
// stay 1e10 and the curve is joined across them.
void FillTermSeries(const TFindDynamic& table, const TTermShape& term, bool unwrap,
                    TDArray& series);
// The joining and reducing step of FillTermSeries alone, on a series of
// angles and a cycle of `cycle` degrees.
void UnwrapTermSeries(double cycle, TDArray& series);

// The first cell of the last `cycles` term cycles before the LBC's cell,
// `before` being the cycles from cell 1 to the LBC: held to 1..lbc, 1 when
// the arithmetic fails (no cycle before the LBC).
std::int32_t LastCyclesStart(std::int32_t lbc, double cycles, double before);

// The value range of the term's distributions: 0 to the cycle length on a
// cyclic coordinate outside the signed arc; otherwise the lowest and
// highest value of the series, each rounded to a whole number, widened by 1
// on each side (points without a value are left out).
void TermValueRange(const TTermShape& term, const TDArray& series, double& low, double& high);

// The coordinate's name in term captions: "Geo", "R Asc", "Helio",
// " Declination", " Geo Latitude", " Phase", " In Mundo" and, with
// `later_codes`, " Helio Latitude" and " Sidereal"; empty otherwise.
const char* TermCoordinateCaption(std::int32_t code, bool later_codes);

// Colour codes of the styled result lines.
inline constexpr char kStyledFontColour = '\x00';
inline constexpr char kStyledBlue = '\x01';
inline constexpr char kStyledRed = '\x02';
// A number in the "%f" form of the composites' texts: two decimals.
std::string FixedTwo(double x);
// The value in that form in red for a gain, blue for none or a loss, then
// back to the font colour.
std::string ColouredResult(double value);

}  // namespace pendrel
