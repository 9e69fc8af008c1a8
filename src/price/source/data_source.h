#pragma once
// Where a price history's bars come from: the kind of feed, the file part
// (which file, in which layout) and the symbol, bar interval and amount of
// bars of the eSignal feed. A history saves it with its options as one text
// line (the option "DATAFEEDING") and reads it back to load or refresh its
// bars. Also the price library's program-wide values that the main window
// sets and the price drawing reads, and what the price windows need of the
// main window (hooks the shell registers at start).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "astro_kernel/time/time_zone_history.h"

namespace pendrel {

// Kinds of source, as the data-feed frame lists them ("None", "from File",
// "eSignal", "Reserved" three times, "from Clipboard").
enum TDataSourceKind : std::int32_t {
  kSourceNone = 0,
  kSourceFile = 1,
  kSourceESignal = 2,
  kSourceClipboard = 6,
};

// Symbol and Interval hold at most this many bytes.
inline constexpr std::size_t kDataSourceShortMax = 50;

struct TDataFeed_Info_FromFile {
  // 0 text price file, 1 CSI data, 2 MetaStock security.
  std::int32_t FileKind = 0;
  // The source's folder (for MetaStock, the data folder).
  std::string Folder;
  // A text file's name (a full path when it came from the source choice),
  // the chosen CSI entry or the MetaStock security's name.
  std::string FileName;
  std::int32_t DateLayout = 0;
  // 0..7.
  std::int32_t TimeLayout = 0;
  // Leading-field format 0..5 of the text importer.
  std::int32_t SkipMode = 0;
  // Column map: Open, High, Low, Close, Volume, Open interest, slot 6.
  std::array<std::uint8_t, 7> Columns{};
  bool ExcludeDoubles = false;
  // 1: the lines run from the newest bar to the oldest.
  std::uint8_t NewestFirst = 0;
  // Two-digit years 0, 1, .. mean 2000, 2001, ..
  bool TwoDigitYears2000 = false;
  // The decimal-comma switch as it stood when the file part was filled.
  bool DecimalComma = false;

  bool operator==(const TDataFeed_Info_FromFile&) const = default;
};

struct TDataFeed_Info {
  std::int32_t Kind = kSourceNone;
  TDataFeed_Info_FromFile FromFile;
  // The eSignal symbol and bar interval code ("5S" ... "D", "W", "M").
  std::string Symbol;
  std::string Interval;
  // Bars to ask the feed for.
  std::int32_t BarAmount = 0;
  // Full name of the data-feed window's feed text file.
  std::string FeedFileName;

  bool operator==(const TDataFeed_Info&) const = default;
};

// Empties the folder, file name, feed file name and symbol and sets the
// interval to "D"; the kind, layouts, columns, switches and bar amount stay.
void ClearDataSource(TDataFeed_Info& source);
// Kind 0: true; kind 1: no file name; kind 2: no symbol. The reserved kinds
// and the clipboard name no source to load from again: true.
bool DataSourceIsEmpty(const TDataFeed_Info& source);
// For captions: "file: ibm.txt" (the file name without its folder) for a
// file source, "eSignal: $INDU" for an eSignal one (59 bytes at most), empty
// otherwise. A short string.
std::string DataSourceText(const TDataFeed_Info& source);
// The text, or " " when it is empty.
std::string BlankIfEmpty(std::string_view text);

// The one-line text form: 17 fields joined by the byte 1 (no field empty,
// an empty text written as " "), the column map as seven numbers each
// followed by the byte 2, the last field "VER1".
std::string DataSourceToText(const TDataFeed_Info& source);
// Reads a text form over the description's current values; never fails. A
// number that is missing or does not read keeps its value (the bar amount
// becomes 1000); a switch is on when it reads as a number other than 0; a
// text without the version mark is of the older numbering, whose kinds count
// one lower.
void DataSourceFromText(TDataFeed_Info& source, std::string_view text);

// The program-wide source description the source choice of the price-file
// window fills and the data-feed frame reads. All zero at start.
TDataFeed_Info& ChosenDataSource();

// Program-wide values of the main chart.
struct TPriceProgramState {
  // The bar under the mouse on the main chart, drawn wider; -1 none.
  std::int32_t MarkedBarIndex = -1;
  // The main window's slope read-out, a number followed by "$/d" (at most
  // 20 bytes).
  std::string SlopeText;
  // The program options' "e-Signal" request window: the switch and the two
  // times of day in minutes (from, till).
  bool ESignalUseSpecificTime = false;
  std::int32_t ESignalTimeFrom = 570;
  std::int32_t ESignalTimeTill = 960;
  // The import dialog's decimal-comma switch: a value's first "," is its
  // decimal point and no longer separates values.
  bool DecimalComma = false;
  // While false, TTime_Set::DeleteIndicator does nothing (a secondary chart
  // turns it off while its price-file window runs).
  bool IndicatorDeletion = true;
};
TPriceProgramState& PriceProgram();

// Once at start, before the first price history is made: loads the default
// zone history from "TZ.tz_def" in the program folder (it stays empty when
// the file is missing), no bar marked, the slope text empty. True when the
// file was read. The WWW export takes its copy of the default trade time.
bool StartPriceLibrary();

// What a loader asks the market-location dialog: the trading start and the
// zone offset in decimal hours (east positive), the place packed D.MMSS,
// the exchange's zone history and whether the bars are daily.
struct TMarketLocationQuery {
  double TradingStart = 9.5;
  double ZoneOffset = 0;
  double Latitude = 0;
  double Longitude = 0;
  T_TZ Zone;
  bool DailyData = false;
};

// What the price windows ask of the main window; the shell registers them
// at start. A slot left empty does nothing (and the source choice gives
// false).
struct TMainWindowPriceHooks {
  // Opens the price-file window in its source-choosing mode; the choice
  // lands in ChosenDataSource. True when a source was chosen.
  std::function<bool()> ChooseDataSource;
  // Brings the loaded price history up to date from its source.
  std::function<void()> RefreshFromSource;
  // Builds the planetary time cache for the place of the current chart,
  // showing its progress, before the caller goes on.
  std::function<void()> BuildMetricsCache;
};
void SetMainWindowPriceHooks(TMainWindowPriceHooks hooks);
const TMainWindowPriceHooks& MainWindowPriceHooks();

// The price windows' dialogs that the loaders ask, registered by the price
// window library at start; without one a loader goes on without asking.
struct TPriceDialogHooks {
  // The market-location dialog before bars are loaded, preset from and read
  // back into the query; false on Cancel.
  std::function<bool(TMarketLocationQuery&)> AskMarketLocation;
};
TPriceDialogHooks& PriceDialogs();

}  // namespace pendrel
