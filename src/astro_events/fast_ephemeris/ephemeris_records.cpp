/*
 * Computes one sky record with the chart kernel and converts records and the grid header to and
 * from fixed byte layouts. Writing and reading share ValueOffset, so both place a value at the
 * same byte. A record is computed under temporarily changed global settings, which are put back on
 * every way out. The values are stored as six-byte reals, so a record read back can differ from
 * the computed one in its last digits.
 */
#include "astro_events/fast_ephemeris/ephemeris_records.h"

#include <cstring>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/object_set.h"
#include "foundation/files/byte_fields.h"
#include "foundation/math/extended80.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"

namespace pendrel {
namespace {

// The moment, obliquity and node come first, as three doubles of 8 bytes.
constexpr std::size_t kValuesAt = 24;
constexpr std::size_t kQuantityBytes = 6 * kFastBodies;

// Each quantity is a block of 15 bodies, 90 bytes: quantity 1, body 2 starts at 24 + 90 + 12 =
// 126. The last value, quantity 5, body 14, starts at 558 and ends the record at 564.
std::size_t ValueOffset(std::size_t quantity, std::size_t body) {
  return kValuesAt + kQuantityBytes * quantity + 6 * body;
}

// Puts the two settings back however the record's computation ends.
class SettingsScope {
 public:
  explicit SettingsScope(std::uint8_t visible)
      : parallax_(Calculation().ParalaksDetect), visible_(Calculation().UseVLight) {
    // ReadFastEphemeris applies the parallax for the bar's own place; records stored with it on
    // would be corrected twice.
    Calculation().ParalaksDetect = 0;
    Calculation().UseVLight = visible;
  }
  ~SettingsScope() {
    Calculation().ParalaksDetect = parallax_;
    Calculation().UseVLight = visible_;
  }
  // A copy would put the settings back a second time, when it is destroyed itself.
  SettingsScope(const SettingsScope&) = delete;
  SettingsScope& operator=(const SettingsScope&) = delete;

 private:
  std::uint8_t parallax_;
  std::uint8_t visible_;
};

}  // namespace

std::array<std::uint8_t, kFastHeaderSize> FastHeaderToBytes(const TFastEphemerisHeader& header) {
  std::array<std::uint8_t, kFastHeaderSize> bytes{};
  const Extended80 first = DoubleToExtended80(header.First);
  const Extended80 last = DoubleToExtended80(header.Last);
  // Bytes 0..9 and 10..19 hold the two 80-bit reals and 20..23 the count, 24 in all.
  std::memcpy(&bytes[0], first.data(), first.size());
  std::memcpy(&bytes[10], last.data(), last.size());
  PutField(&bytes[20], header.Count);
  return bytes;
}

// Converts without judging the values; Load tests the count and the span before it uses them.
TFastEphemerisHeader FastHeaderFromBytes(std::span<const std::uint8_t, kFastHeaderSize> bytes) {
  Extended80 first{}, last{};
  std::memcpy(first.data(), &bytes[0], first.size());
  std::memcpy(last.data(), &bytes[10], last.size());
  TFastEphemerisHeader header;
  header.First = Extended80ToDouble(first);
  header.Last = Extended80ToDouble(last);
  header.Count = GetField<std::int32_t>(&bytes[20]);
  return header;
}

std::array<std::uint8_t, kFastRecordSize> FastRecordToBytes(const TFastEphemerisRecord& record) {
  std::array<std::uint8_t, kFastRecordSize> bytes{};
  PutField(&bytes[0], record.Moment);
  PutField(&bytes[8], record.Obliquity);
  PutField(&bytes[16], record.Node);
  for (std::size_t q = 0; q < kFastQuantities; ++q) {
    for (std::size_t j = 0; j < kFastBodies; ++j) {
      const Real6 value = DoubleToReal6OrMissing(record.Values[q][j]);
      std::memcpy(&bytes[ValueOffset(q, j)], value.bytes.data(), value.bytes.size());
    }
  }
  return bytes;
}

TFastEphemerisRecord FastRecordFromBytes(std::span<const std::uint8_t, kFastRecordSize> bytes) {
  TFastEphemerisRecord record;
  record.Moment = GetField<double>(&bytes[0]);
  record.Obliquity = GetField<double>(&bytes[8]);
  record.Node = GetField<double>(&bytes[16]);
  for (std::size_t q = 0; q < kFastQuantities; ++q) {
    for (std::size_t j = 0; j < kFastBodies; ++j) {
      Real6 value;
      std::memcpy(value.bytes.data(), &bytes[ValueOffset(q, j)], value.bytes.size());
      record.Values[q][j] = Real6ToDouble(value);
    }
  }
  return record;
}

bool MakeFastEphemerisRecord(std::uint8_t kind, TFastEphemerisRecord& record, double moment) {
  // Needs a name: an unnamed temporary would put the settings back before ComputeChart runs.
  const SettingsScope settings(kind);
  TChartRec chart;
  chart.BirthData.Latitude = 40.4251;
  chart.BirthData.Longitude = -74.0023;
  chart.BirthData.TimeZone = 0;
  FlagsFromObjectSets(ObjectSet::Range(kObjSun, kObjVesta).Add(kObjNode), ObjectSet(),
                      chart.ObjectFlags);
  chart.Moment = moment;
  // Leaves before the record is written to; RunPass then ends the build without saving anything.
  if (ComputeChart(chart, 1) == 0) return false;

  record.Moment = moment;
  record.Obliquity = TrueObliquity(moment);
  record.Node = chart.GeoLongitude[kObjNode];
  for (std::size_t j = 0; j < kFastBodies; ++j) {
    record.Values[kFastGeoLongitude][j] = chart.GeoLongitude[j];
    record.Values[kFastHelioLongitude][j] = chart.HelioLongitude[j];
    record.Values[kFastGeoLatitude][j] = chart.GeoLatitude[j];
    record.Values[kFastGeoDistance][j] = chart.GeoDistance[j];
    record.Values[kFastHelioDistance][j] = chart.HelioDistance[j];
    record.Values[kFastHelioLatitude][j] = chart.HelioLatitude[j];
  }
  return true;
}

}  // namespace pendrel
