#pragma once
// What the price-file window offers and reports, apart from its controls:
// the bar sizes, the names of the date, time and skip layouts of the text
// page, the messages of an import's result, and where the WWW export of a
// history goes.
#include <array>
#include <cstdint>
#include <string>

namespace pendrel {

struct TBarSize {
  double Days;           // length of one bar in days
  const char* Caption;   // list text, at most 10 characters
  bool Usable;           // the bar-size estimates may choose it
  const char* FeedCode;  // the data feed's name of the interval; "" for none
};

inline constexpr int kBarSizeCount = 26;
// Program-wide, in list order: the list index is the table index.
const std::array<TBarSize, kBarSizeCount>& BarSizeTable();
// The length of entry `index` in Julian centuries (the unit of a history's
// bar interval).
double BarSizeCenturies(int index);
// The entry whose length is closest to `interval_days` by the relative
// difference |Days - interval| / Days, the first of equals winning; 2 when
// no entry comes below 1e50 (a missing or absurd interval).
int ClosestBarSize(double interval_days);

inline constexpr int kDateLayoutCount = 22;
inline constexpr int kTimeLayoutCount = 8;
inline constexpr int kSkipModeCount = 6;
// Name of a date layout with the pattern of the time layout in its place.
std::string DateLayoutName(int date_layout, int time_layout);
// The second line under "Неизвестный формат !" (1251): the date layouts a
// text price file may have, and that a date written as a decimal year
// ("1991.49615") is none of them.
std::string AcceptedLayoutsText();
// Items of the time-layout list: English as built, Russian (1251) as shown.
const std::array<const char*, kTimeLayoutCount>& TimeLayoutItems();
std::string TimeLayoutShownItem(int time_layout);
const std::array<const char*, kSkipModeCount>& SkipModeItems();
// The text-format box's caption: 31 January 1979 21:45:15 written in the
// chosen layouts (1251); "" for the date layouts 19..21, whose caption
// stays as it was.
std::string FormatBoxCaption(int date_layout, int time_layout);

// One pair of date and time layout as the analysis of a sample judged it.
struct TLayoutCell {
  bool Valid = false;             // every sample line reads by it
  bool Ambiguous = false;         // another date layout reads the sample as well
  bool Descending = false;        // the sample runs from the newest line to the oldest
  std::uint8_t BarSizeIndex = 0;  // the bar size estimated from the sample
  double FirstMoment = 1e10;      // the moment of the second sample line
};
// Date layouts by time layouts, one spare of each.
using TLayoutMatrix =
    std::array<std::array<TLayoutCell, kTimeLayoutCount + 1>, kDateLayoutCount + 1>;

// The message box text of an import's result (1251), or "" where nothing
// is shown: a load stopped in the "Error" dialog (2, `adding` false), a
// load break (12) and success. A full history names the file that sets
// the limit.
std::string ImportResultMessage(std::int32_t result, bool adding, const std::string& file_name,
                                const std::string& last_line, std::int32_t line_count,
                                std::int32_t max_bars);

// The WWW export of a history: the name part of its loaded file with the
// extension ".www", always in the program's "WWW" folder (a stored name with
// folders in it cannot send the file elsewhere); "" when there is no name.
std::string WwwExportPath(const std::string& loaded_file_name);

}  // namespace pendrel
