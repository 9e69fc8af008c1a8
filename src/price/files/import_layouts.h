#pragma once
// Which date and time layouts read a text price file: a sample of its lines
// is parsed by every pair, the pairs that read every line are kept with the
// bar size and line order they show, ambiguous choices are marked, and one
// pair is chosen. Header lines "//DATA_FORMAT=..." and "//TIME_FORMAT=..."
// name the layout to prefer.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "price/files/bar_text_lines.h"
#include "price/source/download_choices.h"

namespace pendrel {

class T_TZ;

inline constexpr int kMaxSampleSourceLines = 5000;
inline constexpr int kPreviewSourceLines = 12;
// The date layout of a year alone, chosen only when nothing else reads.
inline constexpr int kYearOnlyLayout = 19;

struct TLayoutSample {
  // Lines 4 on that look like data, each at most 255 characters.
  std::vector<std::string> Lines;
  // The first 12 lines as read.
  std::vector<std::string> Preview;
  // The layout names after the "=" of the header lines; "" without one.
  std::string DataFormatHeader;
  std::string TimeFormatHeader;
};

// The sample of at most 5000 source lines: of `lines` when given (more than
// two of them, the last left out), else of the file (the line at which it
// ends left out). An unreadable file gives an empty sample.
TLayoutSample ReadLayoutSample(const std::string& file_name, const std::vector<std::string>* lines);

struct TLayoutReading {
  const T_TZ* Zone = nullptr;
  double DefaultHours = 9.5;
  bool TwoDigitYears2000 = true;
  // The column of each value and the decimal-comma switch as they stand:
  // the sample's values are read with them too.
  std::array<std::uint8_t, 7> Columns{1, 2, 3, 4, 5, 6, 7};
  bool DecimalComma = false;
};

// Whether every tested line reads by the pair (with time layout 0 the first
// 1001): false for fewer than 3 lines, with `message` (at most 50
// characters) naming what failed in the first bad line. `descending` when
// the moments fall more often than they rise; `step` the smallest of the
// non-zero differences between neighbours left after trimming the extremes
// (Julian centuries; 0 when none).
bool TestLayout(const std::vector<std::string>& lines, int date_layout, int time_layout,
                int skip_mode, const TLayoutReading& reading, std::string& message,
                bool& descending, double& step);

// The usable bar size closest to `interval` (centuries) by the smaller of
// the two relative differences; 0 when none comes below 1e14.
int NearestBarSize(double interval);

struct TLayoutAnalysis {
  // Both element types set their own defaults; a braced initialiser on these
  // two large arrays crashes the clang 14 front end of the fuzz build.
  TLayoutMatrix Cells;
  std::array<std::array<std::string, kTimeLayoutCount + 1>, kDateLayoutCount + 1> Messages;
  // The chosen pair, its bar size and the skip mode that made it read; -1
  // where nothing was chosen (the skip mode is then the one asked for).
  int DateLayout = -1;
  int TimeLayout = -1;
  int BarSize = -1;
  int SkipMode = 0;
  int ValidCount = 0;
  // The different readings among the valid cells: pairs that give every
  // sample line the same moment ("MM/DD/YYYY" and "M / D/YYYY" on
  // "01/16/2003") are one reading; only a file read more than one way
  // offers the user a choice.
  int ReadingCount = 0;
  bool Found = false;
  // The decimal-comma switch the values read with: on when most sample
  // lines hold values separated by ";" with a decimal comma ("52,05"),
  // else the one the reading asked for. ValuesRead: every sample line's
  // values read with it by the chosen pair.
  bool DecimalComma = false;
  bool ValuesRead = true;
  TLayoutSample Sample;
};

// Every line's date and values read by the layout with that switch.
bool SampleValuesRead(const std::vector<std::string>& lines, const TLineLayout& layout,
                      const TLayoutReading& reading, bool decimal_comma);
// The layout of a chosen pair, with the reading's columns and switches.
TLineLayout ChosenLayout(int date_layout, int time_layout, int skip_mode,
                         const TLayoutReading& reading);

// The analysis with `skip_mode` first; when no pair reads, the skip modes
// 0..4 not yet tried in turn, stopping at the first that helps.
// A "//DATA_FORMAT" header selects the first date layout whose name (with
// the pattern of the chosen time layout, else of `current_time`) begins
// with it; "//TIME_FORMAT" the first time layout item shown that does.
TLayoutAnalysis AnalyseLayouts(const std::string& file_name, const std::vector<std::string>* lines,
                               int skip_mode, const TLayoutReading& reading, int current_time);

}  // namespace pendrel
