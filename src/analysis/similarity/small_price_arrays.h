#pragma once
// The compact close-price series that the similar-periods search scans and
// the intermarket instruments build on: one close per bar with its moment, a
// filter class per bar, a bar-length tag and a display name. It is filled
// from one of four sources (a similarity model's own pair of files, a price
// source description, a task file or worksheet, the main history itself)
// and is stored as a similarity model: a ".pt1" settings file with a ".pt2"
// binary file beside it.
//
// ".pt1", section "OPTIONS": "Count1" (the number of ticks), "TimeTick" (at
// most 10 characters) and "Name" (at most 50). ".pt2": no header, one
// 16-byte record per tick, oldest first: the moment and the close as
// little-endian IEEE doubles.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "price/files/text_price_files.h"
#include "price/source/data_source.h"

namespace pendrel {

class TTime_Set;

// One bar of a small array, also the record of the ".pt2" file.
struct TSmallTick {
  // Julian centuries: the exchange's local time when the array was filled
  // from a price history, the moment as stored when read from a ".pt2".
  double Time = 0;
  double Close = 0;
};
inline constexpr std::size_t kSmallTickBytes = 16;

inline constexpr std::size_t kSmallTickTimeTickMax = 10;
inline constexpr std::size_t kSmallTickNameMax = 50;
inline constexpr char kSelfSimilarityName[] = "Self Similarity";

class TSmallTickArray {
 public:
  // Index 0 is the oldest bar. Ticks and Times always hold Count() entries;
  // Classes is empty until the caller sets the classes (SetAllClasses or the
  // similarity filter), then it holds Count() entries too.
  std::vector<TSmallTick> Ticks;
  std::vector<std::int16_t> Classes;
  // The bar's universal moment as the source gave it (a copy of the tick's
  // Time for an array read from a ".pt2").
  std::vector<double> Times;
  std::string TimeTick = "1D";
  std::string Name;

  std::int32_t Count() const { return static_cast<std::int32_t>(Ticks.size()); }
  // Count 0 and all three arrays emptied; Name and TimeTick stay.
  void Clear();
  // Classes emptied and refilled with Count() entries of `value`.
  void SetAllClasses(std::int16_t value);

  // Writes "<name>.pt1" and "<name>.pt2", the extension of `file_name`
  // replaced (so "Gold" and "Gold.pt1" name the same pair), each through a
  // temporary file that replaces the old one. False when either could not
  // be written; nothing is reported.
  bool SaveToFiles(const std::string& file_name) const;
  // Reads the pair; every class becomes 1 and every Times entry the tick's
  // Time. A missing ".pt1" gives an empty array. "Count1" is held to the
  // records the ".pt2" holds (a negative one reads as 0), so a damaged
  // ".pt1" can neither size the arrays beyond the data nor add zero ticks;
  // a missing ".pt2" gives an empty array. False when nothing could be read.
  bool LoadFromFiles(const std::string& file_name);
};

// The source of a small array.
struct TDownload_From_File {
  // 0 the similarity model files FileName; 1 the price history DataFeed
  // describes; 2 the task file or worksheet FileName, brought up to date
  // from its data feed; 3 the main history itself ("Self Similarity"); -1
  // no source.
  std::int32_t Kind = -1;
  std::string FileName;
  TDataFeed_Info DataFeed;

  bool operator==(const TDownload_From_File&) const = default;
};

inline constexpr char kDownloadSourceSeparator = '\x03';

// The decimal Kind, the byte 3, DataSourceToText(DataFeed), the byte 3 and
// FileName.
std::string DownloadSourceToText(const TDownload_From_File& source);
// The three words between the bytes 3 (runs of them count as one): Kind (-1
// when the first word is no integer), the description (read over a cleared
// one) and the file name. Missing words leave their fields empty.
TDownload_From_File DownloadSourceFromText(std::string_view text);

// Brings the history of a task file up to date from the data feed its
// description names; true when it downloaded. analysis/ui supplies the one
// that runs the program's data-feed window (RefreshFromDataFeed).
using TFeedRefresh = std::function<bool(TTime_Set& history)>;

// Fills `destination` (cleared first) from `source`:
// - kind 0 reads the model files FileName;
// - kind 1 loads a temporary daily history from DataFeed, named by its
//   file's name before the first "." (a MetaStock security by its name
//   whole), at most 50 characters;
// - kind 2 reads the price sections of the task file FileName into a
//   temporary history; when its description names a file or eSignal feed
//   and `refresh` is given, `refresh` brings it up to date (without one the
//   task file is taken as stored); `keep_bars` (-1 all) keeps only the
//   newest bars; named by the file's name before the first ".";
// - kind 3 takes the first BarCount - start_bar bars of `main`, named
//   "Self Similarity".
// A tick takes the bar's close and its moment shifted into the exchange's
// local time, its Times entry the universal moment; Classes stay empty. A
// source without bars gives Count() 0, which callers take as no model.
// `progress` goes to the price-history readers; `downloaded` tells whether
// `refresh` downloaded.
void LoadSmallTickArray(const TDownload_From_File& source, const TTime_Set* main,
                        std::int32_t start_bar, TSmallTickArray& destination,
                        const ImportProgress& progress, bool& downloaded, std::int32_t keep_bars,
                        const TFeedRefresh& refresh = {});

}  // namespace pendrel
