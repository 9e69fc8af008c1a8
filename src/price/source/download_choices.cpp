/*
 * Turns the numbers that stand for a bar size, date layout, time layout or import result into the
 * values and texts that go with them. Nearly all of it is table lookup: the number is the position
 * in the table, so rows cannot be reordered or inserted without changing what existing numbers
 * mean. The layout functions check their numbers and fall back to an empty text, while
 * BarSizeCenturies relies on its caller for a valid index. Russian literals pass through Cp1251
 * before they are joined with the plain ASCII parts.
 */
#include "price/source/download_choices.h"

#include <cmath>

#include "foundation/files/program_files.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"
#include "platform/text_codec.h"
#include "price/history/price_history.h"

namespace pendrel {

using platform::Cp1251;

// Rows run from the shortest bar to the longest, with lengths in days. The month is a twelfth of
// the year row and the three months a quarter of it, so these are mean lengths, not calendar ones.
const std::array<TBarSize, kBarSizeCount>& BarSizeTable() {
  static const std::array<TBarSize, kBarSizeCount> table{{
      {1.0 / 86400, "1 sec", true, ""},
      {5.0 / 86400, "5 sec", true, "5S"},
      {10.0 / 86400, "10 sec", true, "10S"},
      {30.0 / 86400, "30 sec", true, "30S"},
      {1.0 / 1440, "1 min", true, "1"},
      {2.0 / 1440, "2 min", true, "2"},
      {3.0 / 1440, "3 min", true, "3"},
      {4.0 / 1440, "4 min", true, "4"},
      {5.0 / 1440, "5 min", true, "5"},
      {10.0 / 1440, "10 min", true, "10"},
      {15.0 / 1440, "15 min", true, "15"},
      {30.0 / 1440, "30 min", true, "30"},
      {1.0 / 24, "1 h", true, "60"},
      {2.0 / 24, "2 h", true, "120"},
      {3.0 / 24, "3 h", true, "180"},
      {4.0 / 24, "4 h", true, "240"},
      {6.0 / 24, "6 h", true, "360"},
      {12.0 / 24, "12 h", true, "720"},
      {1, "1 d", true, "D"},
      {4, "4 d", false, ""},
      {7, "7 d", true, "W"},
      {10, "10 d", true, ""},
      {15, "15 d", true, ""},
      {30.436849899166667, "month", true, "M"},
      {91.3105496975, "3 months", true, ""},
      {365.24219879, "1 y", true, ""},
  }};
  return table;
}

// The index is not checked and must lie in 0..kBarSizeCount - 1; ClosestBarSize returns only such
// values.
double BarSizeCenturies(int index) {
  return BarSizeTable()[static_cast<std::size_t>(index)].Days * DayInCenturies;
}

// Compares by relative difference, measured against the table's own length. For 2 days, "1 d" is
// off by 1/1 = 1 and "4 d" by 2/4 = 0.5, so "4 d" wins although 1 day is nearer in plain days. For
// 0 every row differs by exactly 1 and the first row stays.
int ClosestBarSize(double interval_days) {
  // Returned only when no difference falls below the starting limit, as with an interval that is
  // NaN or infinite.
  int best = 2;
  double best_difference = 1e50;
  for (int i = 0; i < kBarSizeCount; ++i) {
    const double days = BarSizeTable()[static_cast<std::size_t>(i)].Days;
    const double difference = std::fabs(days - interval_days) / days;
    if (difference < best_difference) {
      best_difference = difference;
      best = i;
    }
  }
  return best;
}

namespace {

constexpr std::array<const char*, kDateLayoutCount> kDateNames{
    "YYMMDD%s  OHLC Vol O.I.",           "MM/DD/YY%s   OHLC Vol O.I.",
    "DD/MM/YY%s   OHLC Vol O.I.",        "MM.DD.YY%s   OHLC Vol O.I.",
    "DD.MM.YY%s   OHLC Vol O.I.",        "MM/DD/YYYY%s  OHLC Vol O.I.",
    "DD/MM/YYYY%s  OHLC Vol O.I.",       "MM.DD.YYYY%s  OHLC Vol O.I.",
    "DD.MM.YYYY%s  OHLC Vol O.I.",       "DD January, YYYY%s  OHLC Vol O.I.",
    "January DD, YYYY%s  OHLC Vol O.I.", "DD January, YY%s  OHLC Vol O.I.",
    "YYYY/MM/DD%s  OHLC Vol O.I.",       "YYYY/DD/MM%s  OHLC Vol O.I.",
    "YYYYMMDD%s    OHLC Vol O.I.",       "M / D/YYYY%s  OHLC Vol O.I.",
    "D / M/YYYY%s  OHLC Vol O.I.",       "January, YY%s  OHLC Vol O.I.",
    "January , YYYY%s  OHLC Vol O.I.",   "YYYY%s OHLC Vol O.I.",
    "YYYY,MM%s OHLC Vol O.I.",           "MM,YYYYs OHLC Vol O.I.",
};

constexpr std::array<const char*, kTimeLayoutCount> kTimePatterns{
    "",      ";hh:mm:ss", ";hh:mm:ss(am,pm)", " hh:mm:ss", " hh:mm:ss(am,pm)",
    " hhmm", ";hh:mm",    ";214515"};

}  // namespace

// Puts the time pattern where the date name has "%s". Date layout 1 with time layout 6 gives
// "MM/DD/YY;hh:mm   OHLC Vol O.I."; an unknown time layout just removes the mark, but an unknown
// date layout gives an empty text.
std::string DateLayoutName(int date_layout, int time_layout) {
  if (date_layout < 0 || date_layout >= kDateLayoutCount) return {};
  std::string name = kDateNames[static_cast<std::size_t>(date_layout)];
  const std::size_t at = name.find("%s");
  if (at != std::string::npos) {
    const bool known = time_layout >= 0 && time_layout < kTimeLayoutCount;
    name.replace(at, 2, known ? kTimePatterns[static_cast<std::size_t>(time_layout)] : "");
  }
  return name;
}

std::string AcceptedLayoutsText() {
  std::string dates;
  for (const char* name : kDateNames) {
    std::string date = name;
    // The date part: up to the time pattern's place or the value columns.
    std::size_t end = date.find("%s");
    // A name without the mark is cut before its value columns instead. The loop below then drops
    // trailing blanks and "s", so "MM,YYYYs" is listed as "MM,YYYY".
    if (end == std::string::npos) end = date.find(" OHLC");
    date = date.substr(0, end);
    while (!date.empty() && (date.back() == ' ' || date.back() == 's')) date.pop_back();
    if (!dates.empty()) dates += ", ";
    dates += date;
  }
  return platform::Cp1251(u8"Читаются даты: ") + dates +
         platform::Cp1251(
             u8"; с временем или без, затем Open, High, Low, Close, Vol, O.I. "
             u8"Даты в долях года (1991.49615) не читаются.");
}

const std::array<const char*, kTimeLayoutCount>& TimeLayoutItems() {
  static constexpr std::array<const char*, kTimeLayoutCount> items{
      "Not Indicated", "DATE;21:45:15", "DATE;9:45pm", "DATE  21:45:15",
      "DATE  9:45pm",  "DATE  2145",    "DATE;21:45",  "DATE;214515"};
  return items;
}

// Must keep the order of TimeLayoutItems, which supplies the texts for 6 and 7; a number outside
// the table gives an empty text.
std::string TimeLayoutShownItem(int time_layout) {
  // The first six items are shown in Russian; the last two keep their text.
  static const std::array<std::string, 6> russian{
      Cp1251(u8"Не указан"),     Cp1251(u8"ДАТА;21:45:15"), Cp1251(u8"ДАТА;9:45pm"),
      Cp1251(u8"ДАТА 21:45:15"), Cp1251(u8"ДАТА  9:45pm"),  Cp1251(u8"ДАТА  2145")};
  if (time_layout >= 0 && time_layout < 6) return russian[static_cast<std::size_t>(time_layout)];
  if (time_layout >= 0 && time_layout < kTimeLayoutCount)
    return TimeLayoutItems()[static_cast<std::size_t>(time_layout)];
  return {};
}

const std::array<const char*, kSkipModeCount>& SkipModeItems() {
  static constexpr std::array<const char*, kSkipModeCount> items{
      "####",      "smth,####",      "smth,smth,####",
      "smth ####", "smth smth ####", "space+digit grouping "};
  return items;
}

// Shows one sample date beside its form in the chosen layout, with the time sample added to both
// sides. Date layout 15 with time layout 6 gives "Date Format (31 Jan 1979 ;21:45 =  1
// /31/1979;21:45)".
std::string FormatBoxCaption(int date_layout, int time_layout) {
  static constexpr std::array<const char*, kTimeLayoutCount> kTimeExamples{
      "", ";21:45:15", ";9:45:15pm", " 21:45:15", " 9:45:15pm", " 2145", ";21:45", ";214515"};
  static const std::array<std::string, 19> kDateExamples{" =  790131",
                                                         " =  1/31/79",
                                                         " =  31/1/79",
                                                         " =  1.31.79",
                                                         " =  31.1.79",
                                                         " =  1/31/1979",
                                                         " =  31/1/1979",
                                                         " =  1.31.1979",
                                                         " =  31.1.1979",
                                                         Cp1251(u8" =  31 Январь, 1979"),
                                                         Cp1251(u8" =  Январь 31, 1979"),
                                                         Cp1251(u8" =  31 Январь, 79"),
                                                         " =  1979/1/31",
                                                         " =  1979/31/1",
                                                         " =  19790131",
                                                         " =  1 /31/1979",
                                                         " =  31/ 1/1979",
                                                         " =  Jan 79",
                                                         " =  Jan 1979"};
  // The samples end at 18, so the later layouts that DateLayoutName still names get an empty
  // caption here.
  if (date_layout < 0 || date_layout > 18) return {};
  // Layouts 17 and 18 hold no day, so their sample date is the first of the month instead of the
  // 31st.
  const std::string prefix = date_layout <= 14   ? Cp1251(u8"Date Format (31 Января 1979 ")
                             : date_layout <= 16 ? std::string("Date Format (31 Jan 1979 ")
                                                 : std::string("Date/Time Format (1 Jan 1979 ");
  const std::string time = time_layout >= 0 && time_layout < kTimeLayoutCount
                               ? kTimeExamples[static_cast<std::size_t>(time_layout)]
                               : "";
  return prefix + time + kDateExamples[static_cast<std::size_t>(date_layout)] + time + ")";
}

std::string ImportResultMessage(std::int32_t result, bool adding, const std::string& file_name,
                                const std::string& last_line, std::int32_t line_count,
                                std::int32_t max_bars) {
  switch (result) {
    case 1:
      return StrFormat(Cp1251(u8"Файл %s не найден").c_str(), file_name.c_str());
    case 2:
      // Result 2 is reported only while adding, and then with the same text as 6: the offending
      // line and its number. Otherwise the empty text leaves nothing to show.
      if (!adding) return {};
      [[fallthrough]];
    case 6:
      return Cp1251(u8"Ошибка формата") + "\n" +
             StrFormat(Cp1251(u8"строка \"%s\" номер %d").c_str(), last_line.c_str(),
                       static_cast<int>(line_count));
    case 3:
      // The limit is a setting: the message names the file that raises it.
      return StrFormat(Cp1251(u8"Максимальное количество записей %d").c_str(),
                       static_cast<int>(max_bars)) +
             "\n" +
             StrFormat(Cp1251(u8"Предел задаёт первая строка файла %s в папке программы").c_str(),
                       kMaxBarsFileName);
    case 4:
      return Cp1251(u8"Не хватает памяти");
    case 5:
      return StrFormat(Cp1251(u8"Ошибка чтения файла %s").c_str(), file_name.c_str());
    default:
      return {};
  }
}

// Keeps only the file name, so "C:\data\ibm.txt" ends in "ibm.www" under the program's WWW folder.
// Files that differ only in folder or extension therefore share one export path.
std::string WwwExportPath(const std::string& loaded_file_name) {
  std::string name = loaded_file_name;
  const std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  // These names hold no file name to build on; the caller gets an empty path and has to check for
  // it.
  if (name.empty() || name == "." || name == "..") return {};
  return ProgramFilePath("WWW") + ChangeFileExt(name, ".www");
}

}  // namespace pendrel
