/*
 * Reads and writes chart records in six file layouts, numbered 0 to 5 and chosen by the file
 * extension: four of fixed-size binary records and two of text lines. TChartFile loads a whole
 * file into memory and hands out one record per read, sending each to the decoder of its layout.
 * WriteChartFile runs the encoders over a list of records and writes the result in one go; layout
 * 4 can be read but not written. DeleteChartFileRecords edits text files in place line by line and
 * rebuilds binary ones through the reader and writer.
 */
#include "astro_kernel/database/chart_files.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "astro_kernel/chart/chart_computation.h"
#include "foundation/files/byte_fields.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"

namespace pendrel {
namespace {

// The marker fills bytes 299 to 303 and the two key bytes follow at 304 and 305, all within the
// extension block of the 369-byte record.
constexpr std::size_t kScrambleStart = 299;
constexpr std::size_t kScrambleKey = 304;

// A whole number of the stored width, held to its range.
template <typename T>
T Rounded(double x) {
  // Converting a non-finite or out-of-range double to an integer is undefined in C++, so the first
  // becomes 0 and the second is clamped before the cast: 40000 stored in 16 bits becomes 32767.
  if (!std::isfinite(x)) return 0;
  const double r = std::nearbyint(x);
  return static_cast<T>(std::clamp(r, static_cast<double>(std::numeric_limits<T>::min()),
                                   static_cast<double>(std::numeric_limits<T>::max())));
}

// Arcminutes of an angle, 0 for a missing one.
std::int16_t ArcMinutes(double degrees) {
  // A full circle is 21600 arcminutes and fits in 16 bits. The missing value would otherwise be
  // clamped to 32767 and look like a position; as 0 it cannot be told from an angle of 0.
  return IsMissing(degrees) ? std::int16_t{0} : Rounded<std::int16_t>(degrees * 60);
}

std::string WithoutBlanks(std::string_view s) {
  return DelCharSet(s, CharSet{' '});
}

// The name as the first word of a line: blanks, and control characters that
// would end or split the line, become "_". A character without a DOS
// counterpart turns into a blank, so the code page goes first.
std::string DddName(std::string_view name) {
  std::string n = WinToDosText(name);
  for (char& c : n)
    if (c == ' ' || static_cast<unsigned char>(c) < 32) c = '_';
  while (!n.empty() && n.back() == '_') n.pop_back();
  // Trailing "_" are gone by now, so a name made only of blanks ends up empty and its line starts
  // with the separating blank, which ChartDbRecordFromLine takes as the sign of an unnamed chart.
  return n;
}

// The name as the first field of a comma line: "," and control characters
// (the tab separates fields too) become "_".
std::string CsvName(std::string_view name) {
  std::string n(name);
  for (char& c : n)
    if (c == ',' || static_cast<unsigned char>(c) < 32) c = '_';
  return n;
}

// The non-empty lines of a text, each without its line end.
std::vector<std::string> NonEmptyLines(const std::string& text) {
  // The position of a line in this list is its chart index. DeleteChartFileRecords counts lines by
  // the same rule, so a change to what counts as empty has to be made in both places.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
    // For the last line end is the text size, so start moves one past it and the loop stops.
    start = end + 1;
  }
  return lines;
}

void Unscramble(std::span<std::uint8_t, kChartDbRecordBytes> bytes, TChartDbRecord& record) {
  const ChartFileSettings& s = ChartFiles();
  // A modulus of 0 or less would make the remainder below undefined or meaningless, so 256 stands
  // in for it.
  const std::int64_t modulus = s.ScrambleModulus > 0 ? s.ScrambleModulus : 256;
  const std::int64_t seed = bytes[kScrambleKey] * 256 + bytes[kScrambleKey + 1];
  // The second remainder keeps the key from being negative when the multiplier is. Key bytes 1 and
  // 2 give the seed 258; with multiplier 3 and modulus 256 that is 774 % 256 = 6.
  const auto key =
      static_cast<std::uint8_t>(((seed * s.ScrambleMultiplier) % modulus + modulus) % modulus);
  // The key has been read, so marker and key bytes can be cleared before decoding; the record's
  // extension block then no longer carries the marker.
  std::fill(bytes.begin() + kScrambleStart, bytes.end(), std::uint8_t{0});
  DecodeChartDbRecord(bytes, record);
  for (char& c : record.Name) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ key);
  // XOR with a one-byte key changes only the low 8 bits of the date fields, and applying it twice
  // restores them. The time and the coordinates are shifted by a multiple of the key instead.
  record.Header.Year ^= key;
  record.Header.Month ^= key;
  record.Header.Day ^= key;
  record.Header.LocalTime += key * s.TimeFactor;
  record.Header.Latitude += key * s.LatitudeFactor;
  record.Header.Longitude += key * s.LongitudeFactor;
  // The text at 228 has a length byte and at most 70 characters, so it ends at 298, just before
  // the marker. It is joined on as stored, without the XOR, and the joined name is cut to 100
  // bytes.
  record.Name =
      LeftShort(record.Name + "@" + GetShortString(bytes.data() + 228, 70), kChartDbNameMax);
}

void DecodeQrn(std::span<const std::uint8_t, kChartDbRecordBytes> in, TChartDbRecord& record) {
  const std::string& marker = ChartFiles().ScrambleMarker;
  // Only a marker setting of exactly five characters turns the check on; with any other length
  // each record is decoded as plain.
  if (marker.size() == 5 &&
      std::equal(marker.begin(), marker.end(), in.begin() + kScrambleStart,
                 [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; })) {
    // Unscramble clears bytes in its buffer, so it gets a copy; the loaded file stays unchanged
    // and the same record can be read again.
    std::array<std::uint8_t, kChartDbRecordBytes> copy;
    std::copy(in.begin(), in.end(), copy.begin());
    Unscramble(copy, record);
    return;
  }
  DecodeChartDbRecord(in, record);
}

int DecodeFil(std::span<const std::uint8_t, kFilRecordBytes> in, TChartDbRecord& record) {
  // A record with a non-zero first byte is refused before the output is touched.
  if (in[0] != 0) return kChartReadInvalidRecord;
  record = TChartDbRecord{};
  const std::uint8_t* at = in.data();
  record.Name = GetShortString(at + 4145, kChartDbNameMax);
  TBirthData& h = record.Header;
  h.Month = GetField<std::int32_t>(at + 4171);
  h.Day = GetField<std::int32_t>(at + 4175);
  h.Year = GetField<std::int32_t>(at + 4179);
  // Hours, minutes and seconds are separate integers and are joined into packed form: 14, 30 and
  // 15 become 14.3015.
  h.LocalTime = GetField<std::int32_t>(at + 4183) + GetField<std::int32_t>(at + 4187) / 100.0 +
                GetField<std::int32_t>(at + 4191) / 10000.0;
  h.Text = GetShortString(at + 4195, kBirthDataTextMax);
  h.Latitude = DecimalToPackedDMS(GetField<double>(at + 4221));
  // The stored longitude counts west as positive, hence the change of sign before packing.
  h.Longitude = DecimalToPackedDMS(-GetField<double>(at + 4229));
  // Decimal hours, west positive: our zone is packed hours, east positive.
  h.TimeZone = DecimalToPackedDMS(-GetField<double>(at + 4237));
  return kChartReadValid;
}

}  // namespace

ChartFileSettings& ChartFiles() {
  static ChartFileSettings settings;
  return settings;
}

int ChartFileFormat(std::string_view file_name) {
  // Only the part after the last slash is searched, so a dot in a folder name does not count:
  // "/a.b/list" has no extension and gives -1.
  const std::size_t slash = file_name.find_last_of('/');
  const std::string_view base =
      slash == std::string_view::npos ? file_name : file_name.substr(slash + 1);
  const std::size_t dot = base.find_last_of('.');
  if (dot == std::string_view::npos) return -1;
  // Nine characters are the length of the longest known extension, so anything after them is
  // ignored; shorter extensions must match exactly, in either case.
  const std::string ext = UpperAscii(base.substr(dot).substr(0, 9));
  if (ext == ".WDD") return 0;
  if (ext == ".KVX") return 1;
  if (ext == ".DDD") return 2;
  if (ext == ".QRN" || ext == ".QRN_MTM1") return 3;
  if (ext == ".FIL") return 4;
  if (ext == ".CSV") return 5;
  return -1;
}

std::string ChartDbRecordToLine(const TChartDbRecord& record) {
  // DddName leaves no blanks in the name, so the first blank of the line always separates it from
  // the date and the reader can split by words.
  return DddName(record.Name) + " " + ChartDateTimeText(record.Header, true);
}

std::string ChartDbRecordToCsvLine(const TChartDbRecord& record) {
  const TBirthData& h = record.Header;
  // The month comes before the day here, which is also the order in which ParseChartCsvLine
  // returns them. Blanks are taken out of the coordinates and the zone so that each stays one
  // compact field.
  return CsvName(record.Name) + "," + IntToShortStr(h.Month) + "/" + IntToShortStr(h.Day) + "/" +
         IntToShortStr(h.Year) + "," + TrimShort(FloatToFixed(8, 4, h.LocalTime)) + "," +
         WithoutBlanks(LatitudeToStr(h, 0)) + "," + WithoutBlanks(LongitudeToStr(h, 0)) + "," +
         WithoutBlanks(TimeZoneToStr(h, 1));
}

bool ChartDbRecordFromLine(std::string_view line, int layout, TChartDbRecord& record) {
  // These fields are cleared before parsing because a line may not supply them and the caller may
  // reuse one record for many lines. A line that is then refused leaves them cleared and the rest
  // of the record as it was.
  record.Header.TimeZone = 0;
  record.Header.Text.clear();
  record.Header.FurtherValue = 0;
  record.Extension.fill(0);
  int day = 0, month = 0, year = 0;
  double hours = 0, latitude = 0, longitude = 0, zone = 0;
  if (layout == 0) {
    const std::string text = DosToWinText(line);
    const CharSet blank{' '};
    // A chart without a name is written as a blank and its date.
    const bool unnamed = WordCount(text, blank) == 1 && text.front() == ' ';
    // The date is word 2 after a name, but word 1 in an unnamed line. A single word without a
    // leading blank could be either, so it is refused.
    if (WordCount(text, blank) < 2 && !unnamed) return false;
    if (!ParseChartText(ExtractWord(unnamed ? 1 : 2, text, blank), day, month, year, hours,
                        latitude, longitude, zone))
      return false;
    record.Name = unnamed ? std::string() : LeftShort(ExtractWord(1, text, blank), kChartDbNameMax);
  } else {
    // A run of separators counts as one, so an empty name field (the line
    // starts with its separator) is given a stand-in while the fields are
    // read.
    const bool unnamed = !line.empty() && (line.front() == ',' || line.front() == '\t');
    std::string name;
    // The line ",3/5/1990,..." is read as "-,3/5/1990,...", which keeps the date in the second
    // field; the "-" is then thrown away and the name left empty.
    if (!ParseChartCsvLine(unnamed ? "-" + std::string(line) : std::string(line), name,
                           kChartDbNameMax, month, day, year, hours, latitude, longitude, zone))
      return false;
    record.Name = unnamed ? std::string() : name;
  }
  record.Header.Year = year;
  record.Header.Month = month;
  record.Header.Day = day;
  record.Header.LocalTime = hours;
  record.Header.Latitude = latitude;
  record.Header.Longitude = longitude;
  record.Header.TimeZone = zone;
  // A dotted line gives the date in UT, which the calendar places only for
  // years it holds (about two thousand million either side): a chart
  // beyond them has no line to be written back in, so its line is no chart.
  if (layout == 0 && ChartDateTimeText(record.Header, true).empty()) return false;
  return true;
}

void EncodeKvxRecord(const TChartDbRecord& record, std::span<std::uint8_t, kKvxRecordBytes> out) {
  std::fill(out.begin(), out.end(), std::uint8_t{0});
  const TBirthData& h = record.Header;
  // The layout stores computed positions, which a database record does not have, so a chart is
  // calculated for each record, with every object flag set. This makes the format far slower to
  // write than the others.
  TChartRec chart;
  chart.BirthData = h;
  chart.ObjectFlags.fill(1);
  ComputeChartWithMotion(chart, 0, 1);

  std::uint8_t* at = out.data();
  at[0] = static_cast<std::uint8_t>(h.Month);
  at[1] = static_cast<std::uint8_t>(h.Day);
  PutField(at + 2, static_cast<std::int16_t>(h.Year));
  // Packed values become decimal before scaling: a local time of 14.30 is 14.5 hours, or 52200
  // seconds.
  PutField(at + 4, Rounded<std::int32_t>(PackedDMSToDecimal(h.LocalTime) * 3600));
  // Zone and longitude change sign because the layout counts west as positive: a zone of 5.30 east
  // is stored as -330 minutes.
  PutField(at + 8, Rounded<std::int16_t>(-PackedDMSToDecimal(h.TimeZone) * 60));
  PutField(at + 10, Rounded<std::int32_t>(PackedDMSToDecimal(h.Latitude) * 3600));
  PutField(at + 14, Rounded<std::int32_t>(-PackedDMSToDecimal(h.Longitude) * 3600));
  at[18] = 'K';
  std::fill(at + 19, at + 44, std::uint8_t{' '});
  const std::size_t n = std::min<std::size_t>(record.Name.size(), kKvxNameMax);
  std::copy(record.Name.begin(), record.Name.begin() + static_cast<std::ptrdiff_t>(n), at + 19);
  // The zero comes right after the last character, and the blanks filled in before remain behind
  // it. With the longest name of 24 characters it falls on byte 43, the last of the field.
  at[19 + n] = 0;

  const auto longitude = [&](int object) {
    return chart.GeoLongitude[static_cast<std::size_t>(object)];
  };
  const auto signed_minutes = [&](int object) {
    const std::int16_t m = ArcMinutes(longitude(object));
    const double speed = chart.DailySpeed[static_cast<std::size_t>(object)];
    // Retrograde motion is stored as a negative longitude: 100.5 degrees moving backwards becomes
    // -6030. An angle that rounds to 0 minutes loses this mark, and a missing speed counts as
    // forward.
    return !IsMissing(speed) && speed < 0 ? static_cast<std::int16_t>(-m) : m;
  };
  for (int i = 0; i <= 9; ++i) PutField(at + 69 + 2 * i, signed_minutes(i));
  PutField(at + 89, ArcMinutes(longitude(kObjNode)));
  PutField(at + 91, ArcMinutes(longitude(kObjAscendant)));
  PutField(at + 93, ArcMinutes(longitude(27)));
  // Object 13 stands twice in this layout, once with its motion.
  PutField(at + 95, signed_minutes(kObjPallas));
  PutField(at + 97, ArcMinutes(longitude(kObjCeres)));
  PutField(at + 99, ArcMinutes(longitude(kObjPallas)));
  PutField(at + 101, ArcMinutes(longitude(kObjJuno)));
  PutField(at + 103, ArcMinutes(longitude(kObjVesta)));
  PutField(at + 105, ArcMinutes(longitude(kObjChiron)));
  // Bytes 107 to 122, like 44 to 68, are not assigned and stay zero from the fill at the top.
  PutField(at + 123, ArcMinutes(longitude(28)));
  PutField(at + 125, ArcMinutes(longitude(29)));
  PutField(at + 127, ArcMinutes(longitude(19)));
  PutField(at + 129, ArcMinutes(longitude(20)));
  // The sign of these values is that of the latitude itself, south negative, and says nothing
  // about motion.
  for (int i = 0; i < kChartBodyCount; ++i)
    PutField(at + 131 + 2 * i, ArcMinutes(chart.GeoLatitude[static_cast<std::size_t>(i)]));
}

void DecodeKvxRecord(std::span<const std::uint8_t, kKvxRecordBytes> in, TChartDbRecord& record) {
  // The whole record is reset because this layout holds no place text, extension block or marks.
  // The stored positions are not read back, since they follow from the birth data.
  record = TChartDbRecord{};
  const std::uint8_t* at = in.data();
  TBirthData& h = record.Header;
  h.Month = at[0];
  h.Day = at[1];
  h.Year = GetField<std::int16_t>(at + 2);
  h.LocalTime = DecimalToPackedDMS(GetField<std::int32_t>(at + 4) / 3600.0);
  // The 16-bit value is widened to int before the minus, so even its lowest value can be negated:
  // -330 gives 5.5 hours, packed as 5.30.
  h.TimeZone = DecimalToPackedDMS(-GetField<std::int16_t>(at + 8) / 60.0);
  h.Latitude = DecimalToPackedDMS(GetField<std::int32_t>(at + 10) / 3600.0);
  // Negated as a double: the most negative arcsecond count has no positive
  // twin in 32 bits.
  h.Longitude = DecimalToPackedDMS(-static_cast<double>(GetField<std::int32_t>(at + 14)) / 3600.0);
  // The name's 25 bytes end in the zero that closes it, so at most 24 are
  // characters, as the writer keeps them.
  const auto* name = reinterpret_cast<const char*>(at + 19);
  record.Name.assign(name, std::find(name, name + kKvxNameMax, '\0'));
}

bool TChartFile::Open(const std::string& file_name, int format) {
  // Closing first means that a failed open leaves the object closed and empty, not still showing
  // the previous file.
  Close();
  if (format < 0 || format > 5) return false;
  std::string bytes;
  if (!platform::ReadFileBytes(file_name, bytes)) return false;
  format_ = format;
  file_name_ = file_name;
  if (format == 2 || format == 5)
    lines_ = NonEmptyLines(bytes);
  else
    bytes_ = std::move(bytes);
  position_ = 0;
  open_ = true;
  return true;
}

void TChartFile::Close() {
  open_ = false;
  bytes_.clear();
  lines_.clear();
  position_ = 0;
}

std::size_t TChartFile::RecordBytes() const {
  switch (format_) {
    case 0:
      return kWddRecordBytes;
    case 1:
      return kKvxRecordBytes;
    case 3:
      return kChartDbRecordBytes;
    case 4:
      return kFilRecordBytes;
    default:
      // Size 0 marks the text layouts; the other methods use it to choose between lines_ and
      // bytes_.
      return 0;
  }
}

bool TChartFile::Eof() const {
  if (!open_) return true;
  const std::size_t size = RecordBytes();
  if (size == 0) return position_ >= lines_.size();
  // A cut-off record at the end does not count as the end. With 800 bytes of 369-byte records,
  // Count gives 2, yet after two reads 738 < 800, so one more read is tried and fails.
  return position_ * size >= bytes_.size();
}

int TChartFile::Count() {
  // Counting also rewinds, so the next ReadNext starts at the first record; calling this in the
  // middle of a reading loop would start it over.
  position_ = 0;
  if (!open_) return 0;
  const std::size_t size = RecordBytes();
  return static_cast<int>(size == 0 ? lines_.size() : bytes_.size() / size);
}

int TChartFile::ReadNext(TChartDbRecord& record) {
  if (Eof()) return kChartReadFailed;
  const std::size_t size = RecordBytes();
  int result = kChartReadValid;
  if (size == 0) {
    // A line that cannot be parsed still uses up its position, so the caller can go on with the
    // next one and the indexes stay in step.
    if (!ChartDbRecordFromLine(lines_[position_], format_ == 2 ? 0 : 1, record))
      result = kChartReadBadLine;
    ++position_;
  } else {
    const std::size_t offset = position_ * size;
    // The position moves on before the length check, so a cut-off record is reported once and Eof
    // is true afterwards.
    ++position_;
    if (offset + size > bytes_.size()) return kChartReadFailed;  // a cut-off record
    const auto* at = reinterpret_cast<const std::uint8_t*>(bytes_.data()) + offset;
    switch (format_) {
      case 0: {
        // This layout is the leading part of the 369-byte record; the remainder is decoded as
        // zeros.
        std::array<std::uint8_t, kChartDbRecordBytes> full{};
        std::copy(at, at + kWddRecordBytes, full.begin());
        DecodeChartDbRecord(full, record);
        break;
      }
      case 1:
        DecodeKvxRecord(std::span<const std::uint8_t, kKvxRecordBytes>(at, kKvxRecordBytes),
                        record);
        break;
      case 3:
        DecodeQrn(std::span<const std::uint8_t, kChartDbRecordBytes>(at, kChartDbRecordBytes),
                  record);
        break;
      default:
        result =
            DecodeFil(std::span<const std::uint8_t, kFilRecordBytes>(at, kFilRecordBytes), record);
        break;
    }
  }
  // A stored mark is not carried over, so a record read from a file is not left out by
  // WriteChartFile when it is written again.
  record.Mark = 0;
  return result;
}

int TChartFile::ReadAt(int index, TChartDbRecord& record) {
  // A negative index means the first record, and one past the end makes ReadNext fail. Reading
  // then continues from the record after this one.
  position_ = index < 0 ? 0 : static_cast<std::size_t>(index);
  return ReadNext(record);
}

bool WriteChartFile(std::span<const TChartDbRecord> records, const std::string& file_name,
                    TProgressGaugeRef* progress) {
  const int format = ChartFileFormat(file_name);
  if (format < 0 || format == 4) return false;
  std::string out;
  std::array<std::uint8_t, kChartDbRecordBytes> full{};
  std::array<std::uint8_t, kKvxRecordBytes> kvx{};
  if (format == 1 && progress) progress->SetVisible(true);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const TChartDbRecord& record = records[i];
    // Records left out here take no place in the file, so the indexes of those after them are
    // lower there than in the list.
    if (record.Mark == kChartMarkLeftOut) continue;
    switch (format) {
      case 0:
        EncodeChartDbRecord(record, full);
        // The full record is encoded and only its leading bytes are kept, the reverse of what
        // ReadNext does for this layout.
        out.append(reinterpret_cast<const char*>(full.data()), kWddRecordBytes);
        break;
      case 1:
        EncodeKvxRecord(record, kvx);
        out.append(reinterpret_cast<const char*>(kvx.data()), kKvxRecordBytes);
        if (progress) {
          // The percentage comes from the place in the list, in whole numbers: the third of 8
          // records shows 37.
          progress->SetProgress(static_cast<std::int32_t>((i + 1) * 100 / records.size()));
          // Messages are handled between records so that the gauge can repaint during the slow
          // calculation. The span does not own its records, so they must stay in place meanwhile.
          ProcessPendingMessages();
        }
        break;
      case 2:
        out += ChartDbRecordToLine(record) + "\r\n";
        break;
      case 3:
        EncodeChartDbRecord(record, full);
        out.append(reinterpret_cast<const char*>(full.data()), kChartDbRecordBytes);
        break;
      default:
        out += ChartDbRecordToCsvLine(record) + "\r\n";
        break;
    }
  }
  if (format == 1 && progress) progress->SetVisible(false);
  // Nothing is written before every record has been encoded. An empty list, or one with all
  // records left out, produces an empty file.
  return platform::WriteFileAtomic(file_name, out);
}

bool DeleteChartFileRecords(const std::string& file_name, std::span<const int> indexes) {
  const int format = ChartFileFormat(file_name);
  if (format < 0 || format == 4) return false;
  // A set makes repeated indexes harmless and ignores their order; indexes beyond the last chart
  // match nothing.
  const std::set<int> chosen(indexes.begin(), indexes.end());
  if (format == 2 || format == 5) {
    // A text file loses the chosen charts' lines and keeps every other byte:
    // a line written again from its chart would lose its zone, the
    // characters a name field cannot hold and the way its date was written.
    std::string bytes;
    if (!platform::ReadFileBytes(file_name, bytes)) return false;
    std::string kept;
    int chart = 0;
    for (std::size_t start = 0; start < bytes.size();) {
      // find returns its largest value when there is no further line end, and min turns that into
      // the size, so an unfinished last line is handled like the others.
      const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
      const std::size_t next = std::min(end + 1, bytes.size());
      std::string_view line(bytes.data() + start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      // Charts are counted as the reader counts them: one a non-empty line.
      const bool drop = !line.empty() && chosen.count(chart++) != 0;
      // The copy runs to next and so includes the original line end. Deleting index 1 from the
      // lines A, an empty one and B removes B and keeps the empty line.
      if (!drop) kept.append(bytes, start, next - start);
      start = next;
    }
    return platform::WriteFileAtomic(file_name, kept);
  }
  TChartFile file;
  if (!file.Open(file_name, format)) return false;
  // Only whole records are counted, so a cut-off piece at the end is not written back.
  const int count = file.Count();
  std::vector<TChartDbRecord> records;
  for (int i = 0; i < count; ++i) {
    TChartDbRecord record;
    // The read comes before the test of the index because it moves the position on; skipping it
    // for a chosen record would shift all that follow.
    const bool valid = file.ReadNext(record) == kChartReadValid;
    if (valid && chosen.count(i) == 0) records.push_back(record);
  }
  // The remaining records are encoded afresh: KVX positions are calculated again, and QRN records
  // that were unscrambled on reading are stored in plain form.
  return WriteChartFile(records, file_name, nullptr);
}

}  // namespace pendrel
