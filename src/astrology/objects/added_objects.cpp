/*
 * Turns the definition of a customised chart object into a live object, computes its positions and
 * estimates how fast it moves. MakeAddedObject picks the class by Kind; the object then holds its
 * definition both typed and packed, and the two forms agree because packer and unpacker walk the
 * same field order. A ComputePosition call clears the record first and then fills the entries at
 * ObjectIndex, so a failed lookup or an index outside the chart leaves the cleared record.
 * ObjectMeanMotion drives an object through that call alone, sampling its longitude from 1950 on.
 */
#include "astrology/objects/added_objects.h"

#include <cmath>

#include "astro_events/per_bar/star_table.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "astrology/objects/added_object_positions.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/chart_values.h"
#include "foundation/files/byte_fields.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/uniform_random.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

// Writes the fields in their stored order, each at the running offset.
class TDefPacker {
 public:
  explicit TDefPacker(TNewObjectDefinition& bytes) : bytes_(bytes) {}
  template <typename T>
  void Number(T value) {
    // Fields follow each other without padding, so a number can land on an odd offset (the glyph
    // size sits at 267) and is stored through a byte address.
    PutField<T>(&bytes_[at_], value);
    at_ += sizeof(T);
  }
  void Text(const std::string& text, std::size_t room) {
    PutShortString(&bytes_[at_], text, room);
    // The whole room is used up whatever the text's length, plus one for the length byte: a name
    // with room 100 takes 101 bytes even when empty. This keeps the later offsets fixed.
    at_ += 1 + room;
  }
  void Set(const ObjectSet& set) {
    const std::array<std::uint8_t, 32> raw = set.ToBytes();
    for (std::uint8_t b : raw) bytes_[at_++] = b;
  }

 private:
  TNewObjectDefinition& bytes_;
  std::size_t at_ = 0;
};

// Reads them back in the same order.
class TDefUnpacker {
 public:
  // The bytes carry no field tags, so the calls must match the packer's in order, width and text
  // room; one differing call shifts every field after it.
  explicit TDefUnpacker(const TNewObjectDefinition& bytes) : bytes_(bytes) {}
  template <typename T>
  T Number() {
    const T value = GetField<T>(&bytes_[at_]);
    at_ += sizeof(T);
    return value;
  }
  std::string Text(std::size_t room) {
    std::string text = GetShortString(&bytes_[at_], room);
    at_ += 1 + room;
    return text;
  }
  ObjectSet Set() {
    const ObjectSet set = ObjectSet::FromBytes(std::span<const std::uint8_t, 32>(&bytes_[at_], 32));
    at_ += 32;
    return set;
  }

 private:
  const TNewObjectDefinition& bytes_;
  std::size_t at_ = 0;
};

void WriteSwissBody(const SwissPosition& p, TPositionsRec& positions, std::int32_t at) {
  // The sign is tested before the cast, since -1 as size_t would become a huge subscript.
  if (at < 0 || at >= kChartObjectCount) return;
  const auto i = static_cast<std::size_t>(at);
  positions.GeoLongitude[i] = p.geo_longitude;
  positions.Declination[i] = p.declination;
  positions.HelioLongitude[i] = p.helio_longitude;
  // The remaining arrays cover only the first 15 objects: index 14 gets all seven values, index 15
  // just the three above.
  if (at >= kChartBodyCount) return;
  positions.GeoLatitude[i] = p.geo_latitude;
  positions.RightAscension[i] = p.right_ascension;
  positions.HelioLatitude[i] = p.helio_latitude;
  positions.GeoDistance[i] = p.geo_distance;
}

// Range check for the methods that store into the arrays themselves instead of going through
// WriteSwissBody.
bool InChart(std::int32_t at) {
  return at >= 0 && at < kChartObjectCount;
}

}  // namespace

// The order and widths here are the stored layout. Inserting, widening or reordering a field makes
// records packed earlier unreadable, and UnpackObjectDef must change in step.
TNewObjectDefinition PackObjectDef(const TNewObjectDef& def) {
  TNewObjectDefinition bytes{};
  TDefPacker p(bytes);
  // The type is spelled out at each call because it alone fixes the stored width; deduction would
  // let the layout follow the member types.
  p.Number<std::int32_t>(def.Kind);
  p.Number<std::int32_t>(def.Index);
  p.Number<std::int32_t>(def.Number);
  // With three 4-byte numbers before it, Name starts at 12 and ShortName at 113; the star's texts
  // follow at 274 and 325.
  p.Text(def.Name, kObjectNameMax);
  p.Text(def.ShortName, kObjectNameMax);
  p.Text(def.Glyph.glyph, kObjectGlyphMax);
  p.Text(def.Glyph.font_name, kObjectFontNameMax);
  p.Number<std::uint16_t>(def.Glyph.size);
  p.Number<std::uint8_t>(def.Glyph.style);
  p.Number<std::uint32_t>(def.Glyph.color);
  p.Text(def.Text1, kObjectTextMax);
  p.Text(def.Text2, kObjectTextMax);
  p.Number<double>(def.Value);
  p.Number<std::int32_t>(def.Item);
  p.Number<std::int32_t>(def.StationBody);
  p.Number<std::uint8_t>(def.StationKind);
  p.Number<std::uint8_t>(def.StationDirection);
  p.Number<std::int32_t>(def.NodeBody);
  p.Number<std::int32_t>(def.NodeKind);
  p.Number<std::int32_t>(def.Body1);
  p.Number<std::int32_t>(def.Body2);
  p.Number<double>(def.Period);
  p.Number<std::uint8_t>(def.FlagA);
  p.Number<std::uint8_t>(def.FlagB);
  p.Number<double>(def.FixedLongitude);
  // The set fills bytes 428 to 459 and Force ends the used part at 464.
  p.Set(def.BodySet);
  p.Number<std::int32_t>(def.Force);
  return bytes;
}

// Restores what PackObjectDef was given, except that a text longer than its room comes back cut.
TNewObjectDef UnpackObjectDef(const TNewObjectDefinition& bytes) {
  TNewObjectDef def;
  TDefUnpacker u(bytes);
  def.Kind = u.Number<std::int32_t>();
  def.Index = u.Number<std::int32_t>();
  def.Number = u.Number<std::int32_t>();
  def.Name = u.Text(kObjectNameMax);
  def.ShortName = u.Text(kObjectNameMax);
  def.Glyph.glyph = u.Text(kObjectGlyphMax);
  def.Glyph.font_name = u.Text(kObjectFontNameMax);
  def.Glyph.size = u.Number<std::uint16_t>();
  def.Glyph.style = u.Number<std::uint8_t>();
  def.Glyph.color = u.Number<std::uint32_t>();
  def.Text1 = u.Text(kObjectTextMax);
  def.Text2 = u.Text(kObjectTextMax);
  def.Value = u.Number<double>();
  def.Item = u.Number<std::int32_t>();
  def.StationBody = u.Number<std::int32_t>();
  def.StationKind = u.Number<std::uint8_t>();
  def.StationDirection = u.Number<std::uint8_t>();
  def.NodeBody = u.Number<std::int32_t>();
  def.NodeKind = u.Number<std::int32_t>();
  def.Body1 = u.Number<std::int32_t>();
  def.Body2 = u.Number<std::int32_t>();
  def.Period = u.Number<double>();
  def.FlagA = u.Number<std::uint8_t>();
  def.FlagB = u.Number<std::uint8_t>();
  def.FixedLongitude = u.Number<double>();
  def.BodySet = u.Set();
  def.Force = u.Number<std::int32_t>();
  return def;
}

void TAddedObject::SetDefinition(const TNewObjectDef& def) {
  // Both forms are replaced together; changing one alone would leave readers of Def and of
  // Definition() with different objects.
  def_ = def;
  Def = PackObjectDef(def);
}

void TAddedObject::WriteBody(TPositionsRec& positions, double geo_longitude, double geo_latitude,
                             double right_ascension, double declination, double helio_longitude,
                             double helio_latitude, double geo_distance) const {
  SwissPosition p;
  p.geo_longitude = geo_longitude;
  p.geo_latitude = geo_latitude;
  p.right_ascension = right_ascension;
  p.declination = declination;
  p.helio_longitude = helio_longitude;
  p.helio_latitude = helio_latitude;
  p.geo_distance = geo_distance;
  WriteSwissBody(p, positions, ObjectIndex);
}

void TNewObjectAsteroid::ComputePosition(TBirthData /*birth*/, TPositionsRec& positions,
                                         double moment) {
  ClearPositions(positions);
  SwissPosition p;
  if (SwissBodyPosition(kSwissMinorPlanetOffset + Definition().Number, moment, p))
    WriteSwissBody(p, positions, ObjectIndex);
}

void TNewUranianPlanet::ComputePosition(TBirthData /*birth*/, TPositionsRec& positions,
                                        double moment) {
  ClearPositions(positions);
  const std::int32_t index = Definition().Index;
  // Without this check an index outside 0..7 would address some other body number of the library.
  if (index < 0 || index > 7) return;
  SwissPosition p;
  if (SwissBodyPosition(kSwissFirstHypothetical + index, moment, p))
    WriteSwissBody(p, positions, ObjectIndex);
}

void TNewStar::ComputePosition(TBirthData /*birth*/, TPositionsRec& positions, double moment) {
  ClearPositions(positions);
  SwissPosition p;
  if (!FixedStarPositionByRecord(StarRow, moment, p)) return;
  // The distance is passed as missing, so a star at an index below 15 stores no distance from its
  // lookup.
  WriteBody(positions, p.geo_longitude, p.geo_latitude, p.right_ascension, p.declination,
            p.helio_longitude, p.helio_latitude, kMissing);
}

void TNewTurningPoints::ComputePosition(TBirthData /*birth*/, TPositionsRec& positions,
                                        double moment) {
  ClearPositions(positions);
  if (!InChart(ObjectIndex)) return;
  const TNewObjectDef& def = Definition();
  const TStationParameters station{def.StationBody, def.StationKind, def.StationDirection};
  // Only the geocentric longitude is defined for a station; the other arrays stay as
  // ClearPositions left them.
  positions.GeoLongitude[static_cast<std::size_t>(ObjectIndex)] = StationLongitude(station, moment);
}

void TNewPlNode::ComputePosition(TBirthData /*birth*/, TPositionsRec& positions, double moment) {
  ClearPositions(positions);
  SwissPosition p;
  if (SwissNodeApsides(Definition().NodeBody, Definition().NodeKind, moment, p))
    WriteSwissBody(p, positions, ObjectIndex);
}

void TNewMidpoints::ComputePosition(TBirthData birth, TPositionsRec& positions, double moment) {
  ClearPositions(positions);
  if (!InChart(ObjectIndex)) return;
  // The midpoint also depends on the place of the chart, so birth is used here, unlike in the
  // kinds above.
  const TMidpointPositions m = MidpointPositions(Definition().Body1, Definition().Body2, moment,
                                                 ChartLatitude(birth), ChartLongitude(birth));
  const auto i = static_cast<std::size_t>(ObjectIndex);
  positions.GeoLongitude[i] = m.GeoLongitude;
  positions.HelioLongitude[i] = m.HelioLongitude;
  positions.Declination[i] = m.Declination;
}

void TFixPoint::ComputePosition(TBirthData /*birth*/, TPositionsRec& positions, double /*moment*/) {
  ClearPositions(positions);
  if (!InChart(ObjectIndex)) return;
  const auto i = static_cast<std::size_t>(ObjectIndex);
  // Reads the member, not Definition().FixedLongitude, so the creator must have set it. The moment
  // plays no part: the point never moves.
  positions.GeoLongitude[i] = FixedLongitude;
  positions.HelioLongitude[i] = FixedLongitude;
}

void TRDPoint::ComputePosition(TBirthData birth, TPositionsRec& positions, double moment) {
  ClearPositions(positions);
  if (!InChart(ObjectIndex)) return;
  const TResultantPoint r = ResultantForcePoint(Definition(), birth, moment);
  const auto i = static_cast<std::size_t>(ObjectIndex);
  positions.GeoLongitude[i] = r.GeoLongitude;
  positions.HelioLongitude[i] = r.HelioLongitude;
}

bool TRDPoint::KindQuery(std::int32_t object, bool flag) {
  const TNewObjectDef& def = Definition();
  return !flag && object == 1 && def.BodySet.Contains(1) && def.Force == 1;
}

// Callers must expect a null result, for instance for the unused code 2.
std::unique_ptr<TAddedObject> MakeAddedObject(const TNewObjectDef& def) {
  switch (def.Kind) {
    case kObjectAsteroid:
      return std::make_unique<TNewObjectAsteroid>(def);
    case kObjectUranian:
      return std::make_unique<TNewUranianPlanet>(def);
    case kObjectStar: {
      auto star = std::make_unique<TNewStar>(def);
      // The lower bound is tested first because a negative Item cast to size_t would wrap. Outside
      // the table, the texts and magnitude of the definition itself make up the row.
      if (def.Item >= 0 && static_cast<std::size_t>(def.Item) < kStarTableRows)
        star->StarRow = StarTable()[static_cast<std::size_t>(def.Item)];
      else
        star->StarRow = TFixedStarRecord{def.Text1, def.Text2, def.Value};
      return star;
    }
    case kObjectTurningPoint:
      return std::make_unique<TNewTurningPoints>(def);
    case kObjectNode:
      return std::make_unique<TNewPlNode>(def);
    case kObjectMidpoint:
      return std::make_unique<TNewMidpoints>(def);
    case kObjectFixedPoint: {
      auto point = std::make_unique<TFixPoint>(def);
      point->FixedLongitude = def.FixedLongitude;
      return point;
    }
    case kObjectResultant:
      return std::make_unique<TRDPoint>(def);
    default:
      return nullptr;
  }
}

// A failure leaves the 1e10 defaults: both when no sample succeeds, the period alone when only the
// second stage fails. A fixed point ends in the first case, since its arc stays 0.
TMeanMotion ObjectMeanMotion(TNewObject& object) {
  TMeanMotion result;
  const double t1 = DateToCenturies(1950, 1, 1, 0);
  const double t2 = DateToCenturies(2050, 1, 1, 0);
  // The first program chart supplies the birth data, so that chart must exist; for a midpoint or
  // resultant point the result depends on it.
  const TBirthData birth = ProgramCharts()[0].BirthData;
  TPositionsRec positions;
  // One positions record serves all calls, which works because ComputePosition clears it each
  // time.
  const auto longitude = [&](double t) {
    object.ComputePosition(birth, positions, t);
    return PositionsValue(positions, 0, object.ObjectIndex);
  };
  // 1. Ten samples of the speed at random moments; a sample whose step
  // outgrows the whole span without a degree of motion is dropped too.
  TQoraDoubleList speeds;
  for (int sample = 0; sample < 10; ++sample) {
    const double t = t1 + ProgramRandom().Value() * (t2 - t1);
    const double l0 = longitude(t);
    if (IsMissing(l0)) continue;
    // The first step tried is 0.06 day, as h grows before it is used. A body moving one degree a
    // day passes a degree at the 17th step, about 1.11 days, giving 1.11 / 1.11 = 1.
    double h = DayInCenturies / 20;
    double arc = 0;
    while (true) {
      h *= 1.2;
      // Ends the search for an object that hardly moves; without it a fixed point would loop
      // forever.
      if (h > t2 - t1) break;
      const double l1 = longitude(t + h);
      if (IsMissing(l1)) break;
      arc = std::fabs(ArcDifference(l0, l1));
      if (arc >= 1) break;
    }
    // Leaving the loop by either of the other exits means the last arc was below 1, so this test
    // admits just the completed samples. The arc is absolute, so backward motion counts as
    // positive speed.
    if (arc >= 1) speeds.Add(arc / (h / DayInCenturies));
  }
  // Must come before the division by DailyMotion, which needs a real average.
  if (speeds.Count() == 0) return result;
  result.DailyMotion = speeds.Average();
  // 2. The period from the net motion of steps of one mean degree.
  const double step = DayInCenturies / result.DailyMotion;
  TQoraDoubleList longitudes;
  double t = t1;
  // At 0.5 degrees a day the step is 2 days and 700 steps span 1400 days. Below roughly 0.019
  // degrees a day the end of 2050's first day is passed earlier and the loop stops there.
  for (int j = 0; j <= 700; ++j) {
    t = t1 + j * step;
    const double l = longitude(t);
    if (IsMissing(l)) return result;
    longitudes.Add(l);
    if (t > t2) break;
  }
  // t still holds the last sampled moment, so t - t1 is exactly the time over which this motion
  // was gathered.
  const double net = std::fabs(longitudes.TotalAngularMotion());
  if (!(net > 0)) return result;
  // 360 degrees times centuries per degree, then centuries to tropical years: 700 degrees in 700
  // days gives 360 days, or about 0.986 years.
  result.PeriodYears = 360 * (t - t1) / net / (kObjectYearDays / 36525);
  return result;
}

TMeanMotion AsteroidMotion(std::int32_t number) {
  TNewObjectDef def;
  def.Kind = kObjectAsteroid;
  def.Number = number;
  TNewObjectAsteroid asteroid(def);
  return ObjectMeanMotion(asteroid);
}

}  // namespace pendrel
