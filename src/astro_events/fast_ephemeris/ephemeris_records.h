#pragma once
// The stored forms of the fast ephemeris: the 24-byte header of the ".ep2"
// file and the 564-byte grid records of the ".ep1" and ".ep1a" files, read
// and written field by field, little-endian, and the computation of one
// record by the chart computation.
//
// Moments are Julian centuries of universal time from JD 2415020; angles are
// degrees, distances astronomical units; 1e10 marks a value the chart record
// does not hold for an object (the Moon's heliocentric values, for one).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace pendrel {

inline constexpr std::size_t kFastHeaderSize = 24;
inline constexpr std::size_t kFastRecordSize = 564;
// Objects 0..14 (Sun .. Vesta) carry the six quantities.
inline constexpr int kFastBodies = 15;

// The six quantities of objects 0..14, in their order in the record.
enum TFastQuantity : int {
  kFastGeoLongitude = 0,
  kFastHelioLongitude,
  kFastGeoLatitude,
  kFastGeoDistance,
  kFastHelioDistance,
  kFastHelioLatitude,
  kFastQuantities
};

// Bytes 0..9 and 10..19: the first and the last moment as 80-bit extended
// reals; bytes 20..23: the record count.
struct TFastEphemerisHeader {
  double First = 0;
  double Last = 0;
  std::int32_t Count = 0;
  bool operator==(const TFastEphemerisHeader&) const = default;
};

std::array<std::uint8_t, kFastHeaderSize> FastHeaderToBytes(const TFastEphemerisHeader& header);
TFastEphemerisHeader FastHeaderFromBytes(std::span<const std::uint8_t, kFastHeaderSize> bytes);

// One grid point. In the file the moment, the obliquity and the node are
// doubles and every quantity a 6-byte real; in memory all are doubles.
struct TFastEphemerisRecord {
  double Moment = 0;
  // The true obliquity of the ecliptic at the moment.
  double Obliquity = 0;
  // The geocentric longitude of the lunar node (object 30).
  double Node = 0;
  std::array<std::array<double, kFastBodies>, kFastQuantities> Values{};
};

// A quantity that has no 6-byte real (beyond about 1.7e38, or not finite)
// is stored as 1e10.
std::array<std::uint8_t, kFastRecordSize> FastRecordToBytes(const TFastEphemerisRecord& record);
TFastEphemerisRecord FastRecordFromBytes(std::span<const std::uint8_t, kFastRecordSize> bytes);

// The record of `moment`: the chart of a fixed place (the program's default
// place, zone 0) for objects 0..14 and the node, with the parallax off and
// the visible positions ("Use_V_Light") set to `kind` (0 true, 1 visible)
// for the computation; every other astronomy setting in force applies. The
// place changes nothing stored. False, the record untouched, when the chart
// computation was refused because another one runs.
bool MakeFastEphemerisRecord(std::uint8_t kind, TFastEphemerisRecord& record, double moment);

}  // namespace pendrel
