#include "astrology/data_bank/cht_chart_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "foundation/files/byte_fields.h"
#include "foundation/text/packed_dms.h"

namespace pendrel {
namespace {

// A record of the file, which may be cut short (the last one): fields
// beyond its end read as zero bytes.
class TChtRecord {
 public:
  explicit TChtRecord(std::string_view bytes) : bytes_(bytes) {}

  // The characters up to the first NUL or the field's end.
  std::string Text(std::size_t offset, std::size_t length) const {
    if (offset >= bytes_.size()) return {};
    const std::string_view field = bytes_.substr(offset, length);
    return std::string(field.substr(0, field.find('\0')));
  }
  std::uint8_t Byte(std::size_t offset) const { return Get<std::uint8_t>(offset); }
  std::int16_t Int16(std::size_t offset) const { return Get<std::int16_t>(offset); }
  float Single(std::size_t offset) const { return Get<float>(offset); }

 private:
  template <typename T>
  T Get(std::size_t offset) const {
    std::uint8_t raw[sizeof(T)] = {};
    if (offset < bytes_.size())
      std::memcpy(raw, bytes_.data() + offset, std::min(sizeof(T), bytes_.size() - offset));
    return GetField<T>(raw);
  }

  std::string_view bytes_;
};

// Degrees and a second field that holds minutes below 60 and minutes x 100
// + seconds from 60 on (3015 is 30' 15").
double ToPackedDMS(double degrees, double x) {
  return degrees + (x < 60 ? x / 100 : x / 10000);
}

// Decimal hours or degrees, west positive, as a packed value east positive.
double PackedWestToEast(float x) {
  return -DecimalToPackedDMS(x);
}

std::string NameField(const TChtRecord& r, int format) {
  switch (format) {
    case kForeignChtV12:
      return r.Text(0, 30);
    case kForeignChtV34:
      return r.Text(5, 30);
    default:
      return r.Text(2, 50);
  }
}

TNamedBirthData DecodeV12(const TChtRecord& r) {
  TNamedBirthData e;
  e.Name = NameField(r, kForeignChtV12);
  TBirthData& d = e.Data;
  d.Text = r.Text(34, 20);
  d.TimeZone = PackedWestToEast(r.Single(74));
  d.Day = r.Int16(83);
  d.Month = r.Int16(85);
  d.Year = r.Int16(87);
  d.LocalTime = PackedFromParts(r.Int16(89), r.Int16(91), r.Int16(93));
  d.Longitude = ToPackedDMS(r.Int16(95), r.Int16(97));
  if (r.Int16(99) != -1) d.Longitude = -d.Longitude;
  d.Latitude = ToPackedDMS(r.Int16(101), r.Int16(103));
  if (r.Int16(105) != -1) d.Latitude = -d.Latitude;
  return e;
}

TNamedBirthData DecodeV34(const TChtRecord& r) {
  TNamedBirthData e;
  e.Name = NameField(r, kForeignChtV34);
  TBirthData& d = e.Data;
  d.Text = r.Text(35, 20);
  d.TimeZone = PackedWestToEast(r.Single(75));
  d.Day = r.Byte(84);
  d.Month = r.Byte(85);
  d.Year = r.Int16(86);
  d.LocalTime = PackedFromParts(r.Byte(88), r.Byte(89), r.Byte(90));
  d.Longitude = PackedFromParts(r.Byte(92), r.Byte(93), r.Byte(94));
  if (r.Byte(91) != 0) d.Longitude = -d.Longitude;
  // The latitude's seconds follow its minutes, as the longitude's do; a
  // byte of 60 or more holds no seconds.
  const std::uint8_t seconds = r.Byte(98);
  d.Latitude = PackedFromParts(r.Byte(96), r.Byte(97), seconds < 60 ? seconds : 0);
  if (r.Byte(95) == 0) d.Latitude = -d.Latitude;
  return e;
}

TNamedBirthData DecodeV5(const TChtRecord& r) {
  TNamedBirthData e;
  e.Name = NameField(r, kForeignChtV5);
  TBirthData& d = e.Data;
  d.Text = r.Text(52, 20);
  d.Longitude = PackedWestToEast(r.Single(92));
  d.Latitude = DecimalToPackedDMS(r.Single(96));
  d.Year = r.Int16(100);
  d.Month = r.Byte(102);
  d.Day = r.Byte(103);
  d.LocalTime = PackedFromParts(r.Byte(104), r.Byte(105), r.Byte(106));
  d.TimeZone = PackedWestToEast(r.Single(107));
  return e;
}

}  // namespace

std::size_t ChtRecordBytes(int format) {
  switch (format) {
    case kForeignChtV12:
      return kChtV12RecordBytes;
    case kForeignChtV34:
      return kChtV34RecordBytes;
    default:
      return kChtV5RecordBytes;
  }
}

void ReadChtBytes(std::string_view bytes, int format, std::vector<TNamedBirthData>& entries,
                  std::vector<std::string>& errors) {
  const std::size_t size = ChtRecordBytes(format);
  // Versions 3-4 and 5 begin with a header record.
  std::size_t position = format == kForeignChtV12 ? 0 : std::min(size, bytes.size());
  while (position < bytes.size()) {
    const TChtRecord record(bytes.substr(position, size));
    if (bytes.size() - position < size) {
      errors.push_back(NameField(record, format));
      break;
    }
    switch (format) {
      case kForeignChtV12:
        entries.push_back(DecodeV12(record));
        break;
      case kForeignChtV34:
        entries.push_back(DecodeV34(record));
        break;
      default:
        entries.push_back(DecodeV5(record));
        break;
    }
    entries.back().Data.FurtherValue = 0;
    position += size;
  }
}

}  // namespace pendrel
