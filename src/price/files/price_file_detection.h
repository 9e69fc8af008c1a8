#pragma once
// Which date layout and time format read a text price file that is to be
// appended to the history by hand: every pair the line parser knows is tried
// on a sample of the file, one pair is chosen, and the appending import runs
// with it. The sample rules are those of the layout analysis; the choice and
// the marks shown in the two lists are this window's own.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "price/files/import_layouts.h"
#include "price/files/text_price_files.h"
#include "price/source/download_choices.h"

namespace pendrel {

class TTime_Set;

// At most this many lines of the file are read for the sample.
inline constexpr int kDetectionSourceLines = 2500;
// The five prefix patterns before the date that the detection tries.
inline constexpr int kDetectionSkipModes = 5;

struct TDetectionCell {
  bool Parsed = false;          // every sample reads by the pair
  bool SeveralLayouts = false;  // its time format reads under another layout too
  bool Descending = false;      // some moment comes before the one above it
  double Step = 0;              // smallest trimmed step (centuries), 0 for none
  std::string Message;          // the parser's text for the first bad sample
};

using TDetectionTable = std::array<std::array<TDetectionCell, kTimeLayoutCount>, kDateLayoutCount>;

struct TPriceFileDetection {
  TDetectionTable Cells;
  // The selections after the detection: the chosen pair, else the ones
  // passed in; the prefix pattern that made the file read, else the one
  // passed in.
  int DateLayout = -1;
  int TimeLayout = -1;
  int SkipMode = 0;
  bool Found = false;
  // The file could not be opened; Status then holds the read error.
  bool ReadFailed = false;
  // The window's status text (1251): "Содержание" when a pair read,
  // "Неизвестный формат !" when none did.
  std::string Status;
};

// Caption of a date layout item in the window's list under a time format.
std::string AddRecordLayoutCaption(int date_layout, int time_format);
// The caption the list is filled with: the program-wide name of the layout
// with a single blank where its time goes.
std::string InitialLayoutCaption(int date_layout);

// One pair on the sample lines: false for fewer than 3 lines or at the first
// line that does not read (its message kept, at most 50 characters).
bool TryDetectionPair(const std::vector<std::string>& samples, int date_layout, int time_format,
                      int skip_mode, const TLayoutReading& reading, TDetectionCell& cell);

// The detection of `file_name`, starting with the prefix pattern
// `skip_mode`; `date_layout` and `time_format` are the selections kept when
// nothing reads. `step`, when given, is called after every pair tried, so a
// window can let its events run (and its busy indicator move) meanwhile.
TPriceFileDetection DetectPriceFileFormat(const std::string& file_name, int skip_mode,
                                          int date_layout, int time_format,
                                          const TLayoutReading& reading,
                                          const std::function<void()>& step = {});

struct TFileAppendChoice {
  int DateLayout = 0;
  int TimeFormat = 0;
  int SkipMode = 0;
  bool Descending = false;
  bool TwoDigitYears2000 = true;
  bool ExcludeWeekend = true;
  int DayChangeHour = 0;
  std::array<std::uint8_t, 7> Columns{1, 2, 3, 4, 5, 6, 7};
};

// Appends the bars of the file after the history's last one, up to `until`;
// repeats of the bar where the file and the history meet are dropped. The
// answer is an ImportResult; `message` the text to show for it ("" for none).
std::int32_t AppendDetectedFile(TTime_Set& history, const std::string& file_name,
                                const TFileAppendChoice& choice, double until,
                                const ImportProgress& progress, std::string& message);

}  // namespace pendrel
