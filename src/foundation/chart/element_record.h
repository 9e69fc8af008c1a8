#pragma once
// The element record that the fast ephemeris fills for one moment, and the
// astro block of each bar of the per-bar table: the moment, the true
// obliquity, the planetary hour and lunar day in force with their starts and
// the non-trading flag, 40 longitudes as 6-byte reals and six arrays of 15
// singles (objects 0..14). 1e10 means no value, in each field's format; 100
// means no hour ruler or lunar day.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/math/real6.h"

namespace pendrel {

struct TElementRecord {
  double Moment = 0;     // centuries
  double Obliquity = 0;  // true obliquity, degrees
  // Bytes 16..35: the time fields (byte 35 is padding).
  std::uint8_t HourRuler = 100;  // object 0..6 ruling the planetary hour
  std::uint8_t LunarDay = 100;   // 1..30
  double HourStart = 1e10;       // centuries
  double LunarDayStart = 1e10;   // centuries
  bool NonTrading = false;       // the moment is no trading moment
  std::array<Real6, 40> Longitudes{};
  // Stored at bytes 276, 336, 396, 456, 516 and 576, by the indices below.
  std::array<std::array<float, 15>, 6> Arrays{};
};

inline constexpr std::size_t kElementRecordSize = 636;
// The six arrays: heliocentric longitude, geocentric (ecliptic) latitude,
// geocentric distance (AU), heliocentric distance (AU), heliocentric
// latitude, position in mundo.
inline constexpr std::size_t kHelioLongitudeArray = 0;
inline constexpr std::size_t kLatitudeArray = 1;
inline constexpr std::size_t kGeoDistanceArray = 2;
inline constexpr std::size_t kHelioDistanceArray = 3;
inline constexpr std::size_t kHelioLatitudeArray = 4;
inline constexpr std::size_t kMundaneArray = 5;

// The stored bytes, little-endian, field by field.
std::array<std::uint8_t, kElementRecordSize> ElementRecordToBytes(const TElementRecord& record);
TElementRecord ElementRecordFromBytes(std::span<const std::uint8_t, kElementRecordSize> bytes);

// All longitudes and all six arrays to 1e10; the time fields to none.
void ClearElementRecord(TElementRecord& record);
// Stores the moment (centuries) and the true obliquity of that moment.
void SetEpochValues(TElementRecord& record, double moment);

// Equatorial coordinates of object n (0..14) from its longitude, its
// latitude and the stored obliquity; 1e10 when a value is missing.
double ElementRightAscension(const TElementRecord& record, int n);
double ElementDeclination(const TElementRecord& record, int n);
// Degrees 0..360 from the Sun: the Moon's longitude for n = 1, the value of
// the array at byte 276 for the others; 1e10 when a value is missing.
double ElementElongation(const TElementRecord& record, int n);
// Longitude of object n (0..39) minus the Sun's, 0..360; 1e10 when either is
// missing or n is no object.
double ElementDifference(const TElementRecord& record, int n);

}  // namespace pendrel
