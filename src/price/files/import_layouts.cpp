/*
 * Finds out how the dates and times of an import file are written by trying the date and time
 * layouts on sample lines. AnalyseLayouts draws the sample once, lets TestLayout judge each pair,
 * chooses one from those that read, and then lets format headers in the file override that choice.
 * After that it marks ambiguous cells, counts the readings that really differ and tries the
 * values. When no pair reads, the whole pass is repeated with another skip mode. The tests and
 * comparisons rest on DateTextToMoment, where 1e10 stands for a line that did not read.
 */
#include "price/files/import_layouts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "astro_kernel/time/time_zone_history.h"
#include "foundation/files/line_reader.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "price/files/date_text_parsing.h"
#include "price/files/line_parse_stage.h"

namespace pendrel {

namespace {

constexpr std::size_t kMessageMax = 50;
// Time layout 0 is tested on this many sample lines at most.
constexpr std::size_t kUntimedTestLines = 1001;
// A moment above this (centuries from J2000) lies after the year 1400.
constexpr double kAfter1400 = -5;

bool StartsWith(const std::string& text, const char* prefix) {
  // Searching backwards from 0 tests the first position alone, so a long line is not scanned.
  return text.rfind(prefix, 0) == 0;
}

int WordCount(const std::string& line) {
  int words = 0;
  bool in_word = false;
  for (const char c : line) {
    // "." separates too, so "10.5" counts as two words and a line holding just that number is kept
    // by TakeLine.
    const bool separator = c == '\t' || c == ' ' || c == ',' || c == '.';
    if (!separator && !in_word) ++words;
    in_word = !separator;
  }
  return words;
}

// The text after the first "=" up to the next one.
std::string HeaderWord(const std::string& line) {
  const std::size_t eq = line.find('=');
  if (eq == std::string::npos) return {};
  // "//DATA_FORMAT=Y-M-D=x" gives "Y-M-D". A line without "=" gives an empty word, which
  // AnalyseLayouts treats as no header.
  const std::size_t end = line.find('=', eq + 1);
  return line.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
}

// Sorts one source line, numbered from 1, into the sample. Format headers and the preview are
// taken before the filters, so they may come from the first lines or from comments; the lines used
// for testing start at the fourth.
void TakeLine(TLayoutSample& sample, std::string line, int number, bool last) {
  if (number == 1) DropByteOrderMark(line);
  if (StartsWith(line, "//DATA_FORMAT")) sample.DataFormatHeader = HeaderWord(line);
  if (StartsWith(line, "//TIME_FORMAT")) sample.TimeFormatHeader = HeaderWord(line);
  if (number <= kPreviewSourceLines) sample.Preview.push_back(line);
  if (number <= 3 || last) return;
  if (line.empty() || line == " " || StartsWith(line, "//") || StartsWith(line, "/*")) return;
  // A line of a single word cannot hold a date and values, so it would make every layout fail.
  if (WordCount(line) == 1) return;
  sample.Lines.push_back(line);
}

bool BeginsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  // An empty prefix matches nothing here; rfind alone would find it at the start of any text.
  return !prefix.empty() && UpperAscii(text).rfind(UpperAscii(prefix), 0) == 0;
}

}  // namespace

TLayoutSample ReadLayoutSample(const std::string& file_name,
                               const std::vector<std::string>* lines) {
  TLayoutSample sample;
  if (lines) {
    // A list this short gives an empty sample, with no preview and no headers.
    if (lines->size() <= 2) return sample;
    // The last line of a list is not read.
    const std::size_t count =
        std::min(lines->size() - 1, static_cast<std::size_t>(kMaxSampleSourceLines));
    for (std::size_t i = 0; i < count; ++i)
      TakeLine(sample, (*lines)[i].substr(0, 255), static_cast<int>(i + 1), false);
    return sample;
  }
  TLineReader reader;
  reader.Open(file_name);
  std::string line;
  for (int number = 1; number <= kMaxSampleSourceLines && !reader.Eof(); ++number) {
    reader.ReadLine(line, 255);
    // Eof is asked after the read, so it tells whether the line just taken was the final one.
    TakeLine(sample, line, number, reader.Eof());
  }
  reader.Close();
  return sample;
}

namespace {

// The moments a pair gives the sample lines TestLayout reads; 1e10 where a
// line does not read.
std::vector<double> SampleMoments(const std::vector<std::string>& lines, int date_layout,
                                  int time_layout, int skip_mode, const TLayoutReading& reading) {
  // Declared before `zone`, which may refer to it for the rest of the function. Having no periods,
  // it gives the program's offset.
  const T_TZ no_zone;
  const T_TZ& zone = reading.Zone ? *reading.Zone : no_zone;
  // The same limit as in TestLayout, so the moments cover exactly the lines that made the cell
  // valid.
  const std::size_t count =
      time_layout == 0 ? std::min(lines.size(), kUntimedTestLines) : lines.size();
  std::vector<double> moments(count, 1e10);
  for (std::size_t i = 0; i < count; ++i)
    if (!DateTextToMoment(lines[i], zone, static_cast<std::uint8_t>(date_layout),
                          reading.DefaultHours, static_cast<std::uint8_t>(time_layout),
                          static_cast<std::uint8_t>(skip_mode), reading.TwoDigitYears2000,
                          moments[i]))
      moments[i] = 1e10;
  return moments;
}

// Within a millisecond, far below any bar.
bool SameMoment(double a, double b) {
  // One millisecond in centuries, about 3.2e-13.
  constexpr double kSame = 1e-3 / 86400 / 36525;
  return std::fabs(a - b) <= kSame;
}

bool SameReading(const std::vector<double>& a, const std::vector<double>& b) {
  // A reading without times may hold fewer lines than one with times; the lines both have are
  // compared.
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (!SameMoment(a[i], b[i])) return false;
  return true;
}

// Whether `coarse` only merges lines that `fine` tells apart: every two
// lines `fine` gives one moment `coarse` gives one moment too, and some two
// lines `fine` tells apart `coarse` does not (a year or a month for every
// line of a daily file, a date alone for the bars of one day).
bool CoarserReading(const std::vector<double>& coarse, const std::vector<double>& fine) {
  const std::size_t n = std::min(coarse.size(), fine.size());
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  // Sorting the line numbers by the fine moments brings equal ones next to each other, so a single
  // walk over neighbours replaces comparing every pair of lines.
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return fine[a] < fine[b]; });
  bool merges = false;
  for (std::size_t k = 1; k < n; ++k) {
    const std::size_t a = order[k - 1], b = order[k];
    const bool same_fine = SameMoment(fine[a], fine[b]);
    const bool same_coarse = SameMoment(coarse[a], coarse[b]);
    // One break is enough: a reading that splits a moment of the other is a different reading, not
    // a coarser one.
    if (same_fine && !same_coarse) return false;
    if (!same_fine && same_coarse) merges = true;
  }
  // For 2 January, 3 January and 3 February, a month reading gives January, January, February: it
  // merges the first two and splits nothing, so it is coarser. Two equal readings merge nothing,
  // so neither is coarser than the other.
  return merges;
}

// The different readings of the valid cells; a reading that is coarser
// than another is no choice: it reads less of the same dates.
int CountReadings(const TLayoutAnalysis& a, int skip_mode, const TLayoutReading& reading) {
  // Collected without repeats first, so that layouts agreeing on every line count once. If
  // "2003/01/02" and the other lines read both as Y/M/D and as Y/D/M, the two give different
  // moments and both count.
  std::vector<std::vector<double>> readings;
  for (int d = 0; d < kDateLayoutCount; ++d)
    for (int t = 0; t < kTimeLayoutCount; ++t) {
      if (!a.Cells[static_cast<std::size_t>(d)][static_cast<std::size_t>(t)].Valid) continue;
      std::vector<double> moments = SampleMoments(a.Sample.Lines, d, t, skip_mode, reading);
      const bool known = std::any_of(readings.begin(), readings.end(),
                                     [&](const auto& r) { return SameReading(r, moments); });
      if (!known) readings.push_back(std::move(moments));
    }
  int choices = 0;
  // Each reading is also compared with itself, which does no harm because a reading is never
  // coarser than itself.
  for (const auto& r : readings)
    choices += std::none_of(readings.begin(), readings.end(),
                            [&](const auto& other) { return CoarserReading(r, other); });
  return choices;
}

}  // namespace

// A pair passes only if each tested line reads; the first that does not ends the test with its
// message. The moments then show the direction of the file and the usual distance between bars.
// Fewer than three lines fail without a message.
bool TestLayout(const std::vector<std::string>& lines, int date_layout, int time_layout,
                int skip_mode, const TLayoutReading& reading, std::string& message,
                bool& descending, double& step) {
  descending = false;
  step = 0;
  if (lines.size() < 3) return false;
  const T_TZ no_zone;
  const T_TZ& zone = reading.Zone ? *reading.Zone : no_zone;
  const std::size_t count =
      time_layout == 0 ? std::min(lines.size(), kUntimedTestLines) : lines.size();
  std::vector<double> moments(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (!DateTextToMoment(lines[i], zone, static_cast<std::uint8_t>(date_layout),
                          reading.DefaultHours, static_cast<std::uint8_t>(time_layout),
                          static_cast<std::uint8_t>(skip_mode), reading.TwoDigitYears2000,
                          moments[i])) {
      // The failing line is read again just for its message; the first call asks for none, so
      // pairs that pass build no error texts.
      std::string error;
      double ignored = 0;
      DateTextToMoment(lines[i], zone, static_cast<std::uint8_t>(date_layout), reading.DefaultHours,
                       static_cast<std::uint8_t>(time_layout), static_cast<std::uint8_t>(skip_mode),
                       reading.TwoDigitYears2000, ignored, &error);
      message = error.substr(0, kMessageMax);
      return false;
    }
  }
  int rises = 0, falls = 0;
  TQoraDoubleList differences;
  for (std::size_t i = 1; i < count; ++i) {
    if (moments[i] > moments[i - 1]) ++rises;
    if (moments[i] < moments[i - 1]) ++falls;
    const double difference = std::fabs(moments[i] - moments[i - 1]);
    // Equal moments are left out, so bars sharing a date do not pull the step down to 0.
    if (difference != 0) differences.Add(difference);
  }
  // A tie, as when all moments are equal, counts as ascending.
  descending = falls > rises;
  if (differences.Count() > 0) {
    double low = 0, high = 0;
    differences.MinMaxTrimmed(90, differences.Count() / 10, low, high);
    // The lower trimmed bound is the step, so gaps such as weekends do not set it. A bound of 1e10
    // or more is no interval and gives 0.
    step = low < 1e10 ? low : 0;
  }
  return true;
}

// Compares by ratio and not by plain distance. An interval of 3 is 1 away from both 2 and 4, but
// 1/3 is more than 1/4, so 4 is chosen.
int NearestBarSize(double interval) {
  int best = 0;
  double best_difference = 1e14;
  for (int i = 0; i < kBarSizeCount; ++i) {
    if (!BarSizeTable()[static_cast<std::size_t>(i)].Usable) continue;
    const double length = BarSizeCenturies(i);
    const double gap = std::fabs(interval - length);
    // The smaller quotient is the gap over the longer of the two lengths. An interval of 0 gives 1
    // for each size, so the first usable one is kept.
    const double difference = std::min(gap / length, gap / interval);
    // Strictly less: on a tie the lower index stays.
    if (difference < best_difference) {
      best_difference = difference;
      best = i;
    }
  }
  return best;
}

bool SampleValuesRead(const std::vector<std::string>& lines, const TLineLayout& layout,
                      const TLayoutReading& reading, bool decimal_comma) {
  const T_TZ no_zone;
  // Passed to each call and used again, so that a new string is not needed for every line.
  std::string scratch;
  TParsedLine parsed;
  for (const std::string& line : lines)
    if (!ParseTextValues(line, reading.Zone ? *reading.Zone : no_zone, reading.DefaultHours, layout,
                         Program().TimeZoneHours, decimal_comma, scratch, parsed))
      return false;
  return true;
}

TLineLayout ChosenLayout(int date_layout, int time_layout, int skip_mode,
                         const TLayoutReading& reading) {
  TLineLayout layout;
  // A negative index, meaning that nothing was chosen, becomes layout 0 and does not wrap around
  // in the unsigned byte.
  layout.DateLayout = static_cast<std::uint8_t>(std::max(0, date_layout));
  layout.TimeLayout = static_cast<std::uint8_t>(std::max(0, time_layout));
  layout.SkipMode = static_cast<std::uint8_t>(std::max(0, skip_mode));
  layout.TwoDigitYears2000 = reading.TwoDigitYears2000;
  layout.Columns = reading.Columns;
  return layout;
}

namespace {

// The values of most sample lines are separated by ";" and hold a decimal
// comma: read with "," as a separator every price would split in two.
bool DecimalCommaSample(const std::vector<std::string>& lines, const TLineLayout& layout) {
  std::string scratch;
  std::size_t comma_lines = 0;
  for (const std::string& line : lines)
    comma_lines += HoldsDecimalCommaValues(line, layout, scratch);
  // More than half is needed: 5 of 10 lines are not enough, 6 are. An empty sample gives false.
  return 2 * comma_lines > lines.size();
}

}  // namespace

TLayoutAnalysis AnalyseLayouts(const std::string& file_name, const std::vector<std::string>* lines,
                               int skip_mode, const TLayoutReading& reading, int current_time) {
  // An unknown mode becomes 0, which also keeps the index into `tried` in range.
  if (skip_mode < 0 || skip_mode >= kSkipModeCount) skip_mode = 0;
  const int asked_skip = skip_mode;
  bool tried[kSkipModeCount] = {};
  TLayoutSample sample = ReadLayoutSample(file_name, lines);
  // Ends because each pass marks one more skip mode as tried; the result is started afresh in
  // every pass, while the sample is reused.
  while (true) {
    TLayoutAnalysis a;
    a.Sample = sample;
    a.SkipMode = skip_mode;
    tried[skip_mode] = true;
    std::array<std::array<double, kTimeLayoutCount>, kDateLayoutCount> moments;
    std::array<std::array<bool, kTimeLayoutCount>, kDateLayoutCount> order{};
    std::array<std::array<double, kTimeLayoutCount>, kDateLayoutCount> steps{};
    // 1e10 marks a pair that did not read; the choice below goes by this value alone.
    for (auto& row : moments) row.fill(1e10);
    const T_TZ no_zone;
    for (int t = 0; t < kTimeLayoutCount; ++t)
      for (int d = 0; d < kDateLayoutCount; ++d) {
        const auto di = static_cast<std::size_t>(d), ti = static_cast<std::size_t>(t);
        if (!TestLayout(sample.Lines, d, t, skip_mode, reading, a.Messages[di][ti], order[di][ti],
                        steps[di][ti]))
          continue;
        double moment = 1e10;
        // The second sample line exists whenever TestLayout has passed, since that needs three
        // lines.
        if (DateTextToMoment(sample.Lines[1], reading.Zone ? *reading.Zone : no_zone,
                             static_cast<std::uint8_t>(d), reading.DefaultHours,
                             static_cast<std::uint8_t>(t), static_cast<std::uint8_t>(skip_mode),
                             reading.TwoDigitYears2000, moment))
          moments[di][ti] = moment;
      }
    // Fills a cell from the results of the tests and, if asked, makes the pair the current choice,
    // replacing an earlier one.
    auto take = [&](int d, int t, bool select) {
      const auto di = static_cast<std::size_t>(d), ti = static_cast<std::size_t>(t);
      TLayoutCell& cell = a.Cells[di][ti];
      cell.Valid = true;
      cell.FirstMoment = moments[di][ti];
      cell.BarSizeIndex = static_cast<std::uint8_t>(NearestBarSize(steps[di][ti]));
      cell.Descending = order[di][ti];
      if (select) {
        a.DateLayout = d;
        a.TimeLayout = t;
        a.BarSize = cell.BarSizeIndex;
      }
      a.Found = true;
    };
    // The last pair taken is chosen: the lowest date layout that reads and,
    // for it, the highest time layout.
    for (int d = kDateLayoutCount - 1; d >= 0; --d) {
      // A year alone is left for last, because it reads less of a date than the other layouts do.
      if (d == kYearOnlyLayout) continue;
      for (int t = 0; t < kTimeLayoutCount; ++t)
        if (moments[static_cast<std::size_t>(d)][static_cast<std::size_t>(t)] < 1e10)
          take(d, t, true);
    }
    // Taken without a time only, and chosen only if no other date layout has read.
    if (moments[kYearOnlyLayout][0] < 1e10) take(kYearOnlyLayout, 0, a.DateLayout < 0);

    const int time_for_names = a.TimeLayout >= 0 ? a.TimeLayout : current_time;
    // The header may be shortened, as it only has to begin the layout's name; the first name that
    // fits wins. It replaces the choice made from the sample, whether or not that layout has read
    // the lines.
    if (!sample.DataFormatHeader.empty())
      for (int d = 0; d < kDateLayoutCount; ++d)
        if (BeginsWithIgnoringCase(DateLayoutName(d, time_for_names), sample.DataFormatHeader)) {
          a.DateLayout = d;
          break;
        }
    if (!sample.TimeFormatHeader.empty())
      for (int t = 0; t < kTimeLayoutCount; ++t)
        if (BeginsWithIgnoringCase(TimeLayoutShownItem(t), sample.TimeFormatHeader) ||
            BeginsWithIgnoringCase(TimeLayoutItems()[static_cast<std::size_t>(t)],
                                   sample.TimeFormatHeader)) {
          a.TimeLayout = t;
          break;
        }

    // Ambiguity is judged within one time layout: as soon as two date layouts give late enough
    // moments, all of those are marked. Cells with earlier moments, such as a year misread as a
    // small number, neither count nor get the mark.
    for (std::size_t t = 0; t < kTimeLayoutCount; ++t) {
      int late = 0;
      for (std::size_t d = 0; d < kDateLayoutCount; ++d)
        late += a.Cells[d][t].Valid && a.Cells[d][t].FirstMoment > kAfter1400;
      if (late >= 2)
        for (std::size_t d = 0; d < kDateLayoutCount; ++d)
          if (a.Cells[d][t].Valid && a.Cells[d][t].FirstMoment > kAfter1400)
            a.Cells[d][t].Ambiguous = true;
    }
    for (const auto& row : a.Cells)
      for (const auto& cell : row) a.ValidCount += cell.Valid;
    // Has to follow the filling of the cells, since CountReadings goes through the valid ones and
    // reads their lines again.
    a.ReadingCount = a.ValidCount > 0 ? CountReadings(a, skip_mode, reading) : 0;
    a.DecimalComma = reading.DecimalComma;
    if (a.ValidCount > 0) {
      if (a.DateLayout >= 0 && a.TimeLayout >= 0) {
        const TLineLayout layout = ChosenLayout(a.DateLayout, a.TimeLayout, skip_mode, reading);
        // The sample can switch the decimal comma on but not off. It is settled before the values
        // are tried, because they are read with it.
        if (DecimalCommaSample(sample.Lines, layout)) a.DecimalComma = true;
        a.ValuesRead = SampleValuesRead(sample.Lines, layout, reading, a.DecimalComma);
      }
      return a;
    }
    int next = -1;
    // The lowest untried mode comes next. The last mode is left out of this search and is used
    // only when the caller asks for it.
    for (int mode = 0; mode < kSkipModeCount - 1 && next < 0; ++mode)
      if (!tried[mode]) next = mode;
    if (next < 0) {
      // Nothing has read in any mode tried, so the caller gets back the mode it asked for and not
      // the last one tried.
      a.SkipMode = asked_skip;
      return a;
    }
    skip_mode = next;
  }
}

}  // namespace pendrel
