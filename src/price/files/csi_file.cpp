/*
 * Loads daily bars from a data folder in two steps. ReadMaster walks QMASTER and fills Names and
 * file_numbers_ side by side, so one index serves both; LoadSecurity then turns an index into a
 * file name and decodes that file's records into Bars. ReadMaster has to run first, because
 * LoadSecurity takes the folder and the file number from what it stored. Prices stand in 16 bits
 * on disk and are put back in range from the bars before them.
 */
#include "price/files/csi_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/msfl.h"
#include "platform/os.h"
#include "price/files/date_text_parsing.h"

namespace pendrel {

namespace {

constexpr std::size_t kMasterRecord = 64;
constexpr std::size_t kDataRecord = 32;

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  // A file that does not open gives the same empty result as an empty one.
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A QMASTER record read as a text whose first byte is its length: position
// p (from 1) beyond that length reads as empty.
std::string Positions(const std::uint8_t* record, std::size_t from, std::size_t to) {
  // The cap of 63 keeps p inside the 64-byte record when the length byte claims more.
  const std::size_t length = std::min<std::size_t>(record[0], kMasterRecord - 1);
  std::string out;
  for (std::size_t p = from; p <= to && p <= length; ++p)
    out.push_back(static_cast<char>(record[p]));
  return out;
}

std::uint32_t Word(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0] | (p[1] << 8));
}

// YYMMDD or YYYMMDD, years from 1900; false for any other text and for a
// date that is no day of the calendar.
bool ReadDate(double value, TPriceData& bar) {
  char text[64];
  // The padding blanks are dropped below: 980102 gives 2 January 1998, and 1020315, with three
  // year digits, 15 March 2002.
  std::snprintf(text, sizeof text, "%8.0f", value);
  std::string digits;
  for (const char* c = text; *c != '\0' && c - text < 12; ++c)
    if (*c != ' ') digits.push_back(*c);
  if (digits.size() != 6 && digits.size() != 7) return false;
  for (const char c : digits)
    if (c < '0' || c > '9') return false;
  const std::size_t y = digits.size() - 4;
  const int year = 1900 + std::stoi(digits.substr(0, y));
  const int month = std::stoi(digits.substr(y, 2));
  const int day = std::stoi(digits.substr(y + 2, 2));
  // A day past its month's end, as the text importers refuse it.
  if (!DayInMonth(year, month, day)) return false;
  bar.Year = static_cast<std::int16_t>(year);
  bar.Month = static_cast<std::int16_t>(month);
  bar.Day = static_cast<std::int16_t>(day);
  return true;
}

}  // namespace

double UnwrapWordPrice(double x, double reference) {
  // A stored 100 after a bar at 65500 is 65400 away, so k = 1 is the first to fit and gives 65636.
  if (std::fabs(x - reference) <= 32768) return x;
  for (int k = -200; k <= 200; ++k)
    if (std::fabs(x + 65536.0 * k - reference) <= 32768) return x + 65536.0 * k;
  return x;
}

void TCSI_File::ReadMaster(const std::string& folder) {
  Names.clear();
  file_numbers_.clear();
  folder_ = folder;
  const std::vector<std::uint8_t> bytes =
      ReadBytes(std::filesystem::path(platform::NativePath(folder)) / "QMASTER");
  // Skipped records count too, since r becomes the number in the data file's name: with record 2
  // skipped, the second line of Names opens F003.DTA.
  std::uint32_t r = 1;
  // A last record cut short is still a record; its missing bytes read as
  // zeros, so positions past the file read as empty or blank.
  for (std::size_t at = 0; at < bytes.size(); at += kMasterRecord, ++r) {
    std::uint8_t record[kMasterRecord] = {};
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                std::min(kMasterRecord, bytes.size() - at), record);
    if (Positions(record, 1, 4) == "9999") break;
    if (Positions(record, 52, 52) == "1") continue;
    Names.push_back(Positions(record, 4, 23) + " " + Positions(record, 25, 26) + "/" +
                    Positions(record, 27, 28));
    file_numbers_.push_back(r);
  }
}

std::int32_t TCSI_File::LoadSecurity(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= file_numbers_.size()) return -1;
  const std::uint32_t n = file_numbers_[static_cast<std::size_t>(index)];
  char name[32];
  std::snprintf(name, sizeof name, "F%03u.DTA", n);
  FileName = name;
  const std::filesystem::path path =
      std::filesystem::path(platform::NativePath(folder_)) / FileName;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return -1;
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  // The old bars go here; the returns of -1 come earlier and so leave them in place.
  ClearBars();
  ErrorText.clear();
  if (bytes.size() < kDataRecord) return 0;
  const double stated = MbfToDouble(bytes.data() + 4);
  // Less one for the header record. A last record cut short is dropped: 100 bytes are 3 whole
  // records, so 2 bars.
  const std::size_t in_file = bytes.size() / kDataRecord - 1;
  // The stated count is capped before the cast, because a double beyond the range of size_t has no
  // defined conversion. Zero, a negative count or NaN gives no bars.
  const std::size_t count =
      stated > 0 ? std::min(in_file, static_cast<std::size_t>(std::min(stated, 1e9))) : 0;
  for (std::size_t i = 1; i <= count; ++i) {
    const std::uint8_t* r = bytes.data() + i * kDataRecord;
    // Tested before the date, so a record marked 9 may hold a date that does not read.
    if (r[4] == 9) continue;
    TPriceData bar;
    if (!ReadDate(MbfToDouble(r), bar)) {
      ErrorText =
          "The date of record " + std::to_string(i) + " of " + path.string() + " does not read.";
      ClearBars();
      return -2;
    }
    double prices[4] = {static_cast<double>(Word(r + 5)), static_cast<double>(Word(r + 7)),
                        static_cast<double>(Word(r + 9)), static_cast<double>(Word(r + 11))};
    for (std::size_t f = 0; f < 4; ++f) {
      if (!Bars.empty())
        prices[f] = UnwrapWordPrice(prices[f], Real6ToDouble(Bars.back().Values[f]));
      // The bar before last has the final word: after 10000 and 40000, a stored 5000 first becomes
      // 70536 and is then brought back to 5000.
      if (Bars.size() >= 2)
        prices[f] = UnwrapWordPrice(prices[f], Real6ToDouble(Bars[Bars.size() - 2].Values[f]));
      bar.SetValue(static_cast<int>(f), prices[f]);
    }
    // Three bytes, lowest first: 0x10 0x27 0x01 is 10000 + 65536 = 75536.
    bar.SetValue(4, Word(r + 17) + 65536.0 * r[19]);
    bar.SetValue(5, Word(r + 20) + 65536.0 * r[22]);
    Bars.push_back(bar);
  }
  return 0;
}

}  // namespace pendrel
