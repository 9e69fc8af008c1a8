#pragma once
// The chart record: the sky at one moment and place, as the position
// computation of the astronomy kernel fills it and every other subsystem
// reads it. Plain data: computing it belongs to the kernel.
//
// Angles are degrees; moments are Julian centuries of 36525 days from
// JD 2415020.0. In every position array the missing value 1e10 means that the
// object has no value of that kind; a reader skips values of at least 1e10.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

#include "foundation/chart/object_set.h"
#include "foundation/math/missing_value.h"

namespace pendrel {

// The objects of a chart by their number in every position array and in
// ObjectFlags.
enum ChartObject : int {
  kObjSun = 0,
  kObjMoon,
  kObjMercury,
  kObjVenus,
  kObjMars,
  kObjJupiter,
  kObjSaturn,
  kObjUranus,
  kObjNeptune,
  kObjPluto,
  kObjChiron,  // 10..14: the minor bodies
  kObjCeres,
  kObjJuno,
  kObjPallas,
  kObjVesta,
  kObjEclipseBefore,  // the solar eclipses before and after the moment
  kObjEclipseAfter,
  kObjLunation,  // the last new moon
  kObjCusp1,     // 18..29: the house cusps 1..12
  kObjCusp12 = kObjCusp1 + 11,
  kObjNode,  // the lunar node, north and south
  kObjSouthNode,
  kObjWhiteMoon,
  kObjBlackMoon,  // the Moon's mean apogee
  kObjFigure,     // the chart's own formula (FigureFormula)
  kObjFortune,
  kObjCrossOfFate,
  kObjProserpina,
  kObjEastPoint,
  kObjVertex,
  kObjAscendant = kObjCusp1,
};
static_assert(kObjVertex + 1 == kChartObjectCount);

// Objects 0..14 (Sun .. Vesta) have the full set of coordinates.
inline constexpr int kChartBodyCount = kObjVesta + 1;
inline constexpr int kChartPhaseCount = 10;
// The motion step of the step arrays: 40 seconds in centuries.
inline constexpr double kMotionStep = 1.2675235125e-08;

// Date, time and place of a chart, kept in the packed D.MMSS / H.MMSS form.
struct TBirthData {
  std::int32_t Year = 0;  // historical numbering: -1 is 1 BC
  std::int32_t Month = 1;
  std::int32_t Day = 1;
  double LocalTime = 0;  // packed H.MMSS
  double TimeZone = 0;   // packed H.MMSS, hours east of Greenwich: local = UT + zone
  std::string Text;      // at most 78 bytes; not read by the chart computation
  double Latitude = 0;   // packed D.MMSS, north positive
  double Longitude = 0;  // packed D.MMSS, east positive
  double FurtherValue = 0;
};
inline constexpr std::size_t kBirthDataTextMax = 78;

// The stored form of the birth data, 131 bytes little-endian: year, month,
// day (32-bit), local time and zone (doubles), the place text as a length
// byte and 78 characters (a longer text is cut), latitude and longitude
// (doubles) and the further 8 bytes (the double FurtherValue, bit for bit).
inline constexpr std::size_t kBirthDataBytes = 131;
void PackBirthData(const TBirthData& block, std::span<std::uint8_t, kBirthDataBytes> out);
void UnpackBirthData(std::span<const std::uint8_t, kBirthDataBytes> in, TBirthData& block);

// The chart's extension block: bytes that chart databases carry with a
// chart for the astrology charts; zero unless they set them.
inline constexpr std::size_t kChartExtensionBytes = 141;

template <int N>
using ChartValues = std::array<double, N>;

template <int N>
constexpr ChartValues<N> MissingValues() {
  ChartValues<N> values{};
  values.fill(kMissing);
  return values;
}

// The phase arrays, kept as singles, filled with the missing value.
constexpr std::array<float, kChartPhaseCount> MissingPhases() {
  std::array<float, kChartPhaseCount> values{};
  values.fill(static_cast<float>(kMissing));
  return values;
}

struct TChartRec {
  double Moment = kMissing;  // universal time
  TBirthData BirthData;
  std::string ChartName;  // at most 255 bytes
  // Per object: 0 off, 1 on, 9 on as a member of the second object set; any
  // non-zero value means the object is computed (the type of object_set.h).
  std::array<std::uint16_t, kChartObjectCount> ObjectFlags{};
  static_assert(std::is_same_v<decltype(ObjectFlags), pendrel::ObjectFlags>);

  ChartValues<kChartObjectCount> GeoLongitude = MissingValues<kChartObjectCount>();
  ChartValues<kChartObjectCount> StepGeoLongitude = MissingValues<kChartObjectCount>();
  ChartValues<kChartObjectCount> HelioLongitude = MissingValues<kChartObjectCount>();
  ChartValues<kChartObjectCount> SiderealLongitude = MissingValues<kChartObjectCount>();
  ChartValues<kChartObjectCount> StepSiderealLongitude = MissingValues<kChartObjectCount>();
  ChartValues<kChartObjectCount> DraconicLongitude = MissingValues<kChartObjectCount>();
  ChartValues<kChartObjectCount> StepDraconicLongitude = MissingValues<kChartObjectCount>();
  ChartValues<kChartObjectCount> DeclinationLongitude = MissingValues<kChartObjectCount>();
  ChartValues<kChartObjectCount> StepDeclinationLongitude = MissingValues<kChartObjectCount>();
  ChartValues<kChartObjectCount> Declination = MissingValues<kChartObjectCount>();
  ChartValues<kChartObjectCount> StepDeclination = MissingValues<kChartObjectCount>();

  ChartValues<kChartBodyCount> GeoLatitude = MissingValues<kChartBodyCount>();
  ChartValues<kChartBodyCount> RightAscension = MissingValues<kChartBodyCount>();  // degrees
  ChartValues<kChartBodyCount> GeoDistance = MissingValues<kChartBodyCount>();     // AU
  ChartValues<kChartBodyCount> HelioLatitude = MissingValues<kChartBodyCount>();
  ChartValues<kChartBodyCount> HelioDistance = MissingValues<kChartBodyCount>();  // AU
  ChartValues<kChartBodyCount> MundanePosition = MissingValues<kChartBodyCount>();
  ChartValues<kChartBodyCount> DailySpeed = MissingValues<kChartBodyCount>();  // deg/day
  ChartValues<kChartBodyCount> Altitude = MissingValues<kChartBodyCount>();

  std::array<float, kChartPhaseCount> PhaseValue = MissingPhases();
  std::array<float, kChartPhaseCount> StepPhaseValue = MissingPhases();

  double TopoMoonLongitude = kMissing;
  double TopoMoonLatitude = kMissing;
  // Minus the ayanamsa: added to a tropical longitude it gives the sidereal.
  double SiderealOffset = kMissing;
  double EclipseMoment1 = kMissing;
  double EclipseMoment2 = kMissing;
  std::array<std::uint8_t, kChartExtensionBytes> Extension{};
  // The person a natal chart stands for, as rows of the chart-data dialog's
  // lists: sex 0 female, 1 male; relation 0 stranger, 1 mother, 2 father,
  // 3 daughter, 4 son. A value outside the lists selects nothing there.
  std::uint8_t Sex = 0;
  std::int32_t Relation = 0;
};

// The program keeps six chart records for its whole run; what each stands
// for belongs to the subsystems that use them.
inline constexpr int kProgramChartCount = 6;
std::array<TChartRec, kProgramChartCount>& ProgramCharts();
// The object switches of the first program chart at start: objects 0..14 and
// 18..30 on, of them 19..26, 28 and 29 as members of the second object set.
void SetStartupObjectFlags(TChartRec& chart);

}  // namespace pendrel
