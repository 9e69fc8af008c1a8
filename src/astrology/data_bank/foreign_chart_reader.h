#pragma once
// The chart files that the chart-file converter reads, by format index:
// 0 Solar Fire ASC text, 1..3 Solar Fire binary ".CHT" of versions 1-2,
// 3-4 and 5, 4 Quick Chart text, 5 Zet text, 6..8 the program's own chart
// files (".DDD", ".WDD", ".QRN", read through TChartFile). Every chart read
// becomes a TNamedBirthData entry; every line or record that cannot be read
// becomes one error row.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/chart/chart_record.h"

namespace pendrel {

// A chart of a converted file: its birth data and a name of at most 255
// bytes. The foreign readers leave FurtherValue 0; the program's own files
// keep theirs.
struct TNamedBirthData {
  TBirthData Data;
  std::string Name;
};

enum ForeignChartFormat : int {
  kForeignAsc = 0,
  kForeignChtV12 = 1,
  kForeignChtV34 = 2,
  kForeignChtV5 = 3,
  kForeignQuickChart = 4,
  kForeignZet = 5,
  kForeignOwnDdd = 6,
  kForeignOwnWdd = 7,
  kForeignOwnQrn = 8,
};
inline constexpr int kForeignFormatCount = 9;

// The item of the converter's format list and the mask of its file list.
struct TForeignFormatItem {
  const char* Item;
  const char* Mask;
};
const std::array<TForeignFormatItem, kForeignFormatCount>& ForeignFormatItems();

// The binary version that a file's size gives: the version whose record
// size (115, 110 or 292 bytes) alone divides it; `chosen` when none or
// several do (an empty file keeps it).
int ChtFormatForSize(std::uintmax_t size, int chosen);

// Reads the file in `format` (outside 0..8 counts as 0; a binary version
// may be corrected by the size test and is handed back). `entries` and
// `errors` are emptied first. False when the file cannot be read; what was
// read stays. A program file of an extension no chart format knows gives
// no entries and no errors.
bool ReadForeignChartFile(const std::string& file_name, int& format,
                          std::vector<TNamedBirthData>& entries, std::vector<std::string>& errors);

// Writes the entries as a ".QRN" chart-database file (the extension of
// `file_name` changed to ".QRN"): names cut to 100, flag bytes and contact
// block 0. False when it cannot be written (an old file stays).
bool WriteQuorinFile(std::span<const TNamedBirthData> entries, const std::string& file_name);

// The name's part before the first "|", then "|" and the date as
// day.month.year without leading zeros; cut to 255.
std::string MarkTransitDate(std::string_view name, int year, int month, int day);

// ---- Shared by the text readers ----------------------------------------

// Leading blanks, an optional sign and decimal digits with nothing after
// them, within 32 bits.
bool ReadFieldInt(std::string_view text, std::int32_t& value);
// hours + minutes / 100 + seconds / 10000 (a packed H.MMSS or D.MMSS value).
double PackedFromParts(double whole, double minutes, double seconds);

}  // namespace pendrel
