#pragma once
// The added (customised) chart objects: an asteroid or other body of the
// Swiss Ephemeris library, a Uranian planet, a fixed star, a planetary
// turning point, a node or apsis, the midpoint of two bodies, a fixed zodiac
// point and the resultant gravitation or tidal point of a set of bodies.
//
// Each is a TNewObject of its own class. The class keeps the typed
// definition TNewObjectDef; the base's 472-byte Def holds the same record
// packed field by field (little-endian, short strings as a length byte and
// their room), so the chart header at its start (CopyChartHeader) reads the
// names and the star's texts. ComputePosition clears the positions record
// and writes only the arrays of its kind at ObjectIndex (the arrays of the
// first 15 objects only up to object 14).
#include <cstdint>
#include <memory>
#include <string>

#include "astro_events/per_bar/fixed_star_names.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/object_set.h"
#include "foundation/program/abstract_bases.h"

namespace pendrel {

// Kind codes; 2 is not used.
inline constexpr std::int32_t kObjectAsteroid = 0;
inline constexpr std::int32_t kObjectUranian = 1;
inline constexpr std::int32_t kObjectStar = 3;
inline constexpr std::int32_t kObjectTurningPoint = 4;
inline constexpr std::int32_t kObjectNode = 5;
inline constexpr std::int32_t kObjectMidpoint = 6;
inline constexpr std::int32_t kObjectFixedPoint = 7;
inline constexpr std::int32_t kObjectResultant = 8;

inline constexpr std::size_t kObjectNameMax = 100;
inline constexpr std::size_t kObjectTextMax = 50;
inline constexpr std::size_t kObjectGlyphMax = 12;
inline constexpr std::size_t kObjectFontNameMax = 39;

// Node kinds of a node or apsis.
inline constexpr std::int32_t kAscendingNode = 0;
inline constexpr std::int32_t kDescendingNode = 1;
inline constexpr std::int32_t kPerihelion = 2;
inline constexpr std::int32_t kAphelion = 3;

// The definition record, in its stored order. Fields a kind does not use
// keep whatever the dialog's working record held.
struct TNewObjectDef {
  std::int32_t Kind = kObjectAsteroid;
  std::int32_t Index = 0;   // Uranian planet 0..7
  std::int32_t Number = 0;  // asteroid number: the library's body code minus 10000
  std::string Name;         // at most 100
  std::string ShortName;    // at most 100
  TGlyphStyle Glyph;        // glyph at most 12, font name at most 39
  std::string Text1;        // star: its name, at most 50
  std::string Text2;        // star: its designation, at most 50
  double Value = 0;         // star: magnitude; asteroid and Uranian planet: 1
  std::int32_t Item = 0;    // star: its row of StarTable()
  std::int32_t StationBody = 2;
  std::uint8_t StationKind = 0;
  std::uint8_t StationDirection = 0;
  std::int32_t NodeBody = 0;
  std::int32_t NodeKind = 0;
  std::int32_t Body1 = 0;
  std::int32_t Body2 = 0;
  double Period = 0;  // Julian centuries
  std::uint8_t FlagA = 0;
  std::uint8_t FlagB = 0;
  double FixedLongitude = 0;
  ObjectSet BodySet;
  std::int32_t Force = 0;  // 0 gravitation, 1 tidal force

  bool operator==(const TNewObjectDef&) const = default;
};

// The packed record: 464 bytes used of the 472, the rest zero. Texts longer
// than their room are cut.
TNewObjectDefinition PackObjectDef(const TNewObjectDef& def);
TNewObjectDef UnpackObjectDef(const TNewObjectDefinition& bytes);
inline constexpr std::size_t kPackedObjectDefSize = 464;

// The values the dialog sets per kind (periods in Julian centuries).
inline constexpr double kObjectYearDays = 365.24219879;
inline constexpr double kUranianPeriod = 146000.0 / 36525;
inline constexpr double kStarPeriod = 83950000.0 / 36525;
inline constexpr double kSiderealYearPeriod = 365.256 / 36525;
inline constexpr double kResultantPeriod = 100.0 / 36525;
// Tropical years as Julian centuries.
constexpr double YearsToPeriod(double years) {
  return years * kObjectYearDays / 36525;
}

// The base of the eight classes: keeps the typed record beside the packed
// one.
class TAddedObject : public TNewObject {
 public:
  explicit TAddedObject(const TNewObjectDef& def) : TNewObject(PackObjectDef(def)), def_(def) {}
  const TNewObjectDef& Definition() const { return def_; }
  // Replaces the record (the dialog's glyph edit) and packs it again.
  void SetDefinition(const TNewObjectDef& def);
  bool KindQuery(std::int32_t /*object*/, bool /*flag*/) override { return false; }

 protected:
  // Writes the arrays at ObjectIndex; the 15-object arrays only below 15.
  void WriteBody(TPositionsRec& positions, double geo_longitude, double geo_latitude,
                 double right_ascension, double declination, double helio_longitude,
                 double helio_latitude, double geo_distance) const;

 private:
  TNewObjectDef def_;
};

// Swiss body 10000 + Number.
class TNewObjectAsteroid : public TAddedObject {
 public:
  using TAddedObject::TAddedObject;
  void ComputePosition(TBirthData birth, TPositionsRec& positions, double moment) override;
};

// Swiss body 40 + Index, for Index 0..7.
class TNewUranianPlanet : public TAddedObject {
 public:
  using TAddedObject::TAddedObject;
  void ComputePosition(TBirthData birth, TPositionsRec& positions, double moment) override;
};

// A star of the catalogue; StarRow is set by its creator.
class TNewStar : public TAddedObject {
 public:
  using TAddedObject::TAddedObject;
  void ComputePosition(TBirthData birth, TPositionsRec& positions, double moment) override;
  TFixedStarRecord StarRow;
};

// The geocentric longitude at the nearest station.
class TNewTurningPoints : public TAddedObject {
 public:
  using TAddedObject::TAddedObject;
  void ComputePosition(TBirthData birth, TPositionsRec& positions, double moment) override;
};

// A node or apsis of a body's mean orbit.
class TNewPlNode : public TAddedObject {
 public:
  using TAddedObject::TAddedObject;
  void ComputePosition(TBirthData birth, TPositionsRec& positions, double moment) override;
};

class TNewMidpoints : public TAddedObject {
 public:
  using TAddedObject::TAddedObject;
  void ComputePosition(TBirthData birth, TPositionsRec& positions, double moment) override;
};

// A fixed longitude; FixedLongitude is set by its creator.
class TFixPoint : public TAddedObject {
 public:
  using TAddedObject::TAddedObject;
  void ComputePosition(TBirthData birth, TPositionsRec& positions, double moment) override;
  double FixedLongitude = 0;
};

class TRDPoint : public TAddedObject {
 public:
  using TAddedObject::TAddedObject;
  void ComputePosition(TBirthData birth, TPositionsRec& positions, double moment) override;
  // True exactly when the flag is off, the object is the Moon, the set holds
  // the Moon and the force is tidal.
  bool KindQuery(std::int32_t object, bool flag) override;
};

// A new object of the class of def.Kind (none for an unknown kind), with
// StarRow and FixedLongitude from the record (the star's row of StarTable()
// at Item, or its texts when Item lies outside the table).
std::unique_ptr<TAddedObject> MakeAddedObject(const TNewObjectDef& def);

struct TMeanMotion {
  double DailyMotion = 1e10;  // degrees per day
  double PeriodYears = 1e10;  // tropical years
};
// The mean daily motion of the object's geocentric longitude from ten
// random moments of 1950..2050 (ProgramRandom()), each stepped from a
// twentieth of a day by 1.2 until it moved a degree, and the period from
// the net motion of up to 700 steps of one mean degree from 1950 on.
TMeanMotion ObjectMeanMotion(TNewObject& object);
// The same for asteroid `number` (a temporary asteroid object).
TMeanMotion AsteroidMotion(std::int32_t number);

}  // namespace pendrel
