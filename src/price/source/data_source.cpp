/*
 * Describes where a price history's bars come from and carries that description to and from one
 * line of text. DataSourceToText and DataSourceFromText are a pair that rely on the same field
 * order and separators, so a change to one needs the matching change in the other. The rest hands
 * out program-wide objects by reference, each a function-local static made on the first call, so
 * callers share one instance. StartPriceLibrary sets starting values and tries to load the zone
 * history before it starts the WWW export.
 */
#include "price/source/data_source.h"

#include <limits>
#include <utility>

#include "foundation/files/program_files.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"
#include "price/files/www_export.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

constexpr char kFieldSeparator = '\x01';
constexpr char kColumnSeparator = '\x02';
constexpr char kVersionMark[] = "VER1";
constexpr std::size_t kESignalTextMax = 59;

TMainWindowPriceHooks& Hooks() {
  static TMainWindowPriceHooks hooks;
  return hooks;
}

// The name after the last folder separator of either kind.
std::string WithoutFolder(std::string_view path) {
  // The colon counts as a separator too, so "C:ibm.txt" gives "ibm.txt"; a path with no separator
  // is returned whole.
  const std::size_t cut = path.find_last_of("/\\:");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

void ReadInt(std::string_view word, std::int32_t& value) {
  std::int32_t read = 0;
  if (!word.empty() && StrToIntCheck(word, read)) value = read;
}

// A number outside a byte is dropped, not wrapped: "256" or "-1" leaves the value as it was, where
// a plain cast would give 0 or 255.
void ReadByte(std::string_view word, std::uint8_t& value) {
  std::int32_t read = 0;
  if (!word.empty() && StrToIntCheck(word, read) && read >= 0 && read <= 255)
    value = static_cast<std::uint8_t>(read);
}

// Unlike ReadInt and ReadByte it keeps no old value: a missing or unreadable word turns the switch
// off.
bool ReadSwitch(std::string_view word) {
  std::int32_t read = 0;
  return !word.empty() && StrToIntCheck(word, read) && read != 0;
}

// Undoes BlankIfEmpty. Just a single blank means empty; a longer run of blanks is kept as text.
std::string ReadText(std::string_view word) {
  return word == " " ? std::string() : std::string(word);
}

}  // namespace

void ClearDataSource(TDataFeed_Info& source) {
  source.FromFile.Folder.clear();
  source.FromFile.FileName.clear();
  source.FeedFileName.clear();
  source.Symbol.clear();
  source.Interval = "D";
}

bool DataSourceIsEmpty(const TDataFeed_Info& source) {
  switch (source.Kind) {
    case kSourceFile:
      return source.FromFile.FileName.empty();
    case kSourceESignal:
      return source.Symbol.empty();
    default:
      return true;
  }
}

std::string DataSourceText(const TDataFeed_Info& source) {
  if (source.Kind == kSourceFile && !source.FromFile.FileName.empty())
    return CutToShort("file: " + WithoutFolder(source.FromFile.FileName));
  if (source.Kind == kSourceESignal && !source.Symbol.empty())
    return LeftShort("eSignal: " + source.Symbol, kESignalTextMax);
  return {};
}

std::string BlankIfEmpty(std::string_view text) {
  return text.empty() ? std::string(" ") : std::string(text);
}

std::string DataSourceToText(const TDataFeed_Info& source) {
  const TDataFeed_Info_FromFile& f = source.FromFile;
  const auto text = [](const std::string& s) { return BlankIfEmpty(CutToShort(s)); };
  const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
  std::string columns;
  for (std::uint8_t column : f.Columns) columns += std::to_string(column) + kColumnSeparator;
  // DataSourceFromText reads these by position, 1 to 17. The mark must stay 17th, because an empty
  // 17th word is what identifies the older numbering of kinds.
  const std::string fields[] = {std::to_string(f.FileKind),
                                text(f.Folder),
                                text(f.FileName),
                                std::to_string(f.DateLayout),
                                std::to_string(f.TimeLayout),
                                std::to_string(f.SkipMode),
                                columns,
                                flag(f.ExcludeDoubles),
                                std::to_string(f.NewestFirst),
                                flag(f.TwoDigitYears2000),
                                flag(f.DecimalComma),
                                std::to_string(source.Kind),
                                text(source.Symbol),
                                text(source.Interval),
                                std::to_string(source.BarAmount),
                                text(source.FeedFileName),
                                kVersionMark};
  std::string line;
  for (const std::string& field : fields) {
    // The first field is a number and so not empty, which means an empty line can only be one with
    // no field written yet.
    if (!line.empty()) line += kFieldSeparator;
    line += field;
  }
  return line;
}

void DataSourceFromText(TDataFeed_Info& source, std::string_view text) {
  const std::vector<std::string_view> words = SplitWords(text, CharSet{kFieldSeparator});
  // Counts from 1, like the field list. Past the end it gives an empty view, so a short text needs
  // no checks of its own.
  const auto word = [&](std::size_t n) {
    return n <= words.size() ? words[n - 1] : std::string_view();
  };
  TDataFeed_Info_FromFile& f = source.FromFile;
  ReadInt(word(1), f.FileKind);
  f.Folder = ReadText(word(2));
  f.FileName = ReadText(word(3));
  ReadInt(word(4), f.DateLayout);
  ReadInt(word(5), f.TimeLayout);
  ReadInt(word(6), f.SkipMode);
  const std::vector<std::string_view> columns = SplitWords(word(7), CharSet{kColumnSeparator});
  // Stops at the shorter of the two: with three numbers in the text, elements 3 to 6 keep their
  // columns, and numbers after the seventh are ignored.
  for (std::size_t i = 0; i < f.Columns.size() && i < columns.size(); ++i)
    ReadByte(columns[i], f.Columns[i]);
  f.ExcludeDoubles = ReadSwitch(word(8));
  ReadByte(word(9), f.NewestFirst);
  f.TwoDigitYears2000 = ReadSwitch(word(10));
  f.DecimalComma = ReadSwitch(word(11));
  ReadInt(word(12), source.Kind);
  source.Symbol = LeftShort(ReadText(word(13)), kDataSourceShortMax);
  source.Interval = LeftShort(ReadText(word(14)), kDataSourceShortMax);
  std::int32_t amount = 0;
  source.BarAmount = !word(15).empty() && StrToIntCheck(word(15), amount) ? amount : 1000;
  source.FeedFileName = ReadText(word(16));
  // The older form counted its kinds from 0. A kind that names no source
  // stays one: the largest is not shifted past the integer's end.
  if (word(17).empty() && source.Kind < std::numeric_limits<std::int32_t>::max()) ++source.Kind;
}

TDataFeed_Info& ChosenDataSource() {
  static TDataFeed_Info source;
  return source;
}

TPriceProgramState& PriceProgram() {
  static TPriceProgramState state;
  return state;
}

bool StartPriceLibrary() {
  // Cleared first, so that a missing file leaves no earlier zone history behind; the && below then
  // skips the loader altogether.
  DefaultZoneHistory() = T_TZ();
  // Without the file the history stays empty, without even a place name.
  const bool loaded = !platform::FindFileIgnoringCase(ProgramFilePath("") + "TZ.tz_def").empty() &&
                      LoadDefaultZoneHistory();
  PriceProgram().MarkedBarIndex = -1;
  PriceProgram().SlopeText.clear();
  StartWWWExport();
  return loaded;
}

// Assigns to the one shared object, so a reference taken earlier from MainWindowPriceHooks shows
// the new hooks.
void SetMainWindowPriceHooks(TMainWindowPriceHooks hooks) {
  Hooks() = std::move(hooks);
}

const TMainWindowPriceHooks& MainWindowPriceHooks() {
  return Hooks();
}

TPriceDialogHooks& PriceDialogs() {
  static TPriceDialogHooks hooks;
  return hooks;
}

}  // namespace pendrel
