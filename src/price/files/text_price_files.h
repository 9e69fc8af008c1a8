#pragma once
// The program's own text price files and the line importers that every text
// source goes through: settings of an import, its results, and the prompt
// for a line that does not read. The operations are members of TTime_Set
// (price/files/text_price_files.cpp).
#include <cstdint>
#include <functional>
#include <string>

#include "price/files/bar_text_lines.h"

namespace pendrel {

// Results of the line importers.
enum ImportResult : std::int32_t {
  kImportDone = 0,
  kImportFileMissing = 1,
  kImportStoppedAtLine = 2,
  kImportHistoryFull = 3,
  kImportAddError = 4,
  kImportReadFailure = 5,
  // Lines were there, but not one read as a bar (LastLine is the first
  // that did not): the file is not laid out as chosen.
  kImportNothingRead = 6,
  kImportBreak = 12,
};

inline constexpr char kIntradayHeader[] = "//INTRADAY";
inline constexpr char kNonIntradayHeader[] = "//NONINTRADAY";
// Source names of histories imported from lines; no such file is written.
inline constexpr char kImportedLinesSource[] = "df179a.$$$";
inline constexpr char kSourceLinesSource[] = "df179.$$$";

struct TLineImportSettings {
  TLineLayout Layout;
  // Drop a bar whose Open, High, Low and Close equal the bar's before it.
  bool ExcludeDoubles = false;
  // The lines run from the newest bar to the oldest.
  bool NewestFirst = false;
  // Drop bars outside the market's trading days and hours.
  bool SkipNonTrading = false;
  // Ask the market-location dialog first, and import even on its Cancel.
  bool AskMarket = false;
  bool ContinueWithoutMarket = false;
  // -1 all lines; else the last LastLines + 1 lines (full import) or at
  // most LastLines new bars (append).
  std::int32_t LastLines = -1;
  // Worker threads that read a full import's lines ahead: -1 by the
  // machine and the file's length, 0 none, n that many.
  int ParseThreads = -1;
};

// The answer to a line that does not read: 0 stop, 1 ignore this line,
// 2 ignore every further bad line.
enum LineErrorAnswer : std::int32_t {
  kLineErrorStop = 0,
  kLineErrorIgnore = 1,
  kLineErrorIgnoreAll = 2
};
// The "Error" dialog, registered by the price windows at start; without it
// a bad line stops the import.
using LineErrorPrompt = std::function<std::int32_t(const std::string& line, std::int32_t number)>;
LineErrorPrompt& LineErrorDialog();

// Moves of the progress display: "Line <n>" while an import runs, "" at
// its end.
using ImportProgress = std::function<void(const std::string& caption)>;

// A value as the file writes it: `format` ("%8.5f", "%8.4f" or "%12.2f")
// when that reads back as the value, otherwise with as many decimals as it
// needs in the same width; always with a decimal point.
std::string PriceValueText(const std::string& format, double value);

}  // namespace pendrel
