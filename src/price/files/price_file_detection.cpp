/*
 * Picks a date layout and time format for a text price file by test reading, and appends such a
 * file with a choice handed in. The detection cuts the file to sample lines, lets TryDetectionPair
 * fill one table cell for every pair, and takes the pair whose moments lie closest together. When
 * no pair reads, the whole table is tried again under the next prefix pattern. Layout names found
 * in the file then override the pair chosen. The append shares no state with the detection; the
 * caller carries the selections from one to the other.
 */
#include "price/files/price_file_detection.h"

#include <cmath>
#include <fstream>

#include "astro_kernel/time/time_zone_history.h"
#include "foundation/files/line_reader.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "price/files/date_text_parsing.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

constexpr std::size_t kMessageMax = 50;

// The window's captions of the first 14 date layouts, with the suffix of the
// time format in place of "%s".
constexpr std::array<const char*, 14> kWindowCaptions{
    "YYMMDD%s    Open High Low Close Vol  O.I.",
    "MM/DD/YY%s   Open High Low Close Vol  O.I.",
    "DD/MM/YY%s   Open High Low Close Vol  O.I.",
    "MM.DD.YY%s   Open High Low Close Vol  O.I.",
    "DD.MM.YY%s   Open High Low Close Vol  O.I.",
    "MM/DD/YYYY%s  Open High Low Close Vol  O.I.",
    "DD/MM/YYYY%s  Open High Low Close Vol  O.I.",
    "MM.DD.YYYY%s  Open High Low Close Vol  O.I.",
    "DD.MM.YYYY%s  Open High Low Close Vol  O.I.",
    "DD January, YYYY%s  Open High Low Close Vol  O.I.",
    "January DD, YYYY%s  Open High Low Close Vol  O.I.",
    "DD January, YY%s  Open High Low Close Vol  O.I.",
    "YYYY/MM/DD%s  Open High Low Close Vol  O.I.",
    "YYYY/DD/MM%s  Open High Low Close Vol  O.I.",
};

// Indexed by time format. Formats 0, 6 and 7 add nothing, so their captions look the same.
constexpr std::array<const char*, kTimeLayoutCount> kSuffixes{
    "", ";hh:mm:ss", ";hh:mm:ss(am,pm)", " hh:mm:ss", " hh:mm:ss(am,pm)", " hhmm", "", ""};

bool BeginsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  // An empty prefix would match every caption, so it is made to match none. The search from
  // position 0 backwards tests the start of the text only.
  return !prefix.empty() && UpperAscii(text).rfind(UpperAscii(prefix), 0) == 0;
}

// Nonzero steps rank by size; a pair without a step ranks after all others.
bool SmallerStep(double candidate, double reference) {
  // A step of 0 never replaces a choice, not even another 0. Against a reference of 0 a candidate
  // of 0.5 wins; against 0.5 a candidate of 0.5 loses, so on a tie the pair met first stays.
  if (candidate == 0) return false;
  return reference == 0 || std::fabs(candidate) < std::fabs(reference);
}

}  // namespace

// Layout 0 with time format 5 gives "YYMMDD hhmm" before the column names. An unknown time format
// leaves the time out, and an unknown layout gives an empty text.
std::string AddRecordLayoutCaption(int date_layout, int time_format) {
  if (date_layout < 0 || date_layout >= kDateLayoutCount) return {};
  const bool known = time_format >= 0 && time_format < kTimeLayoutCount;
  if (date_layout < static_cast<int>(kWindowCaptions.size())) {
    std::string caption = kWindowCaptions[static_cast<std::size_t>(date_layout)];
    // Every entry of kWindowCaptions must hold "%s": without it the search gives npos and replace
    // throws.
    caption.replace(caption.find("%s"), 2,
                    known ? kSuffixes[static_cast<std::size_t>(time_format)] : "");
    return caption;
  }
  // The later items keep the names they were filled with.
  return InitialLayoutCaption(date_layout);
}

std::string InitialLayoutCaption(int date_layout) {
  // The name with a known time pattern, the blank put in its place.
  std::string name = DateLayoutName(date_layout, 1);
  // The 9 below is the length of this pattern; change both together. A name without the pattern is
  // returned as it is.
  const std::size_t at = name.find(";hh:mm:ss");
  if (at != std::string::npos) name.replace(at, 9, " ");
  return name;
}

bool TryDetectionPair(const std::vector<std::string>& samples, int date_layout, int time_format,
                      int skip_mode, const TLayoutReading& reading, TDetectionCell& cell) {
  // The cell is cleared first, so one handed in again carries nothing over from an earlier try.
  // Fewer than 3 lines leave it cleared, without a message.
  cell = TDetectionCell{};
  if (samples.size() < 3) return false;
  const T_TZ no_zone;
  const T_TZ& zone = reading.Zone ? *reading.Zone : no_zone;
  const auto d = static_cast<std::uint8_t>(date_layout);
  const auto t = static_cast<std::uint8_t>(time_format);
  const auto s = static_cast<std::uint8_t>(skip_mode);
  TQoraDoubleList differences;
  double previous = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    double moment = 0;
    if (!DateTextToMoment(samples[i], zone, d, reading.DefaultHours, t, s,
                          reading.TwoDigitYears2000, moment)) {
      // The line is read again only to obtain the parser's text, which the first call does not ask
      // for.
      std::string error;
      DateTextToMoment(samples[i], zone, d, reading.DefaultHours, t, s, reading.TwoDigitYears2000,
                       moment, &error);
      cell.Message = error.substr(0, kMessageMax);
      // A descent seen in the lines before the bad one is forgotten, so only a pair that read
      // every line can be marked as descending.
      cell.Descending = false;
      return false;
    }
    if (i > 0) {
      if (moment < previous) cell.Descending = true;
      // Steps count by size, so a file with its newest line first gives the same steps as one in
      // time order. Equal moments add no step: days 1, 2, 2, 5 give the steps 1 and 3.
      const double difference = std::fabs(moment - previous);
      if (difference != 0) differences.Add(difference);
    }
    previous = moment;
  }
  cell.Parsed = true;
  if (differences.Count() > 0) {
    double low = 0, high = 0;
    // The second argument is a whole-number division: 25 steps give 2, and fewer than ten steps
    // give 0.
    differences.MinMaxTrimmed(90, differences.Count() / 10, low, high);
    cell.Step = low < 1e10 ? low : 0;
  }
  return true;
}

TPriceFileDetection DetectPriceFileFormat(const std::string& file_name, int skip_mode,
                                          int date_layout, int time_format,
                                          const TLayoutReading& reading,
                                          const std::function<void()>& step) {
  TPriceFileDetection result;
  // A prefix pattern out of range becomes 0 before it is used as an index into the tried patterns.
  if (skip_mode < 0 || skip_mode >= kDetectionSkipModes) skip_mode = 0;
  result.SkipMode = skip_mode;
  result.DateLayout = date_layout;
  result.TimeLayout = time_format;

  // One line more than the sample may use: the sample leaves out the last
  // line it is given, which is then the file's own last line or one beyond
  // the lines read.
  std::vector<std::string> lines;
  {
    // Opened only to learn whether the file can be read. The block ends the probe before the line
    // reader opens the same file.
    std::ifstream probe(platform::NativePath(file_name), std::ios::binary);
    if (!probe) {
      result.ReadFailed = true;
      result.Status = ImportResultMessage(kImportReadFailure, true, file_name, {}, 0, 0);
      return result;
    }
  }
  TLineReader reader;
  reader.Open(file_name);
  std::string line;
  while (!reader.Eof() && static_cast<int>(lines.size()) <= kDetectionSourceLines) {
    reader.ReadLine(line, 255);
    lines.push_back(line);
  }
  reader.Close();
  const TLayoutSample sample = ReadLayoutSample({}, &lines);

  // Each prefix pattern is marked before its pass and never taken twice, which bounds the endless
  // loop below to kDetectionSkipModes passes.
  bool tried[kDetectionSkipModes] = {};
  while (true) {
    tried[skip_mode] = true;
    TDetectionTable cells;
    for (int t = 0; t < kTimeLayoutCount; ++t)
      for (int d = 0; d < kDateLayoutCount; ++d) {
        TryDetectionPair(sample.Lines, d, t, skip_mode, reading,
                         cells[static_cast<std::size_t>(d)][static_cast<std::size_t>(t)]);
        if (step) step();
      }

    int chosen_d = -1, chosen_t = -1;
    double reference = 0;
    // Layouts run from the last to the first and time formats from the first to the last. As equal
    // steps do not replace the choice, a tie goes to the higher layout and, within it, to the
    // lower time format.
    for (int d = kDateLayoutCount - 1; d >= 0; --d) {
      // The year-only layout is held back and used below only when no other layout reads, and then
      // with time format 0 alone.
      if (d == kYearOnlyLayout) continue;
      for (int t = 0; t < kTimeLayoutCount; ++t) {
        const TDetectionCell& cell =
            cells[static_cast<std::size_t>(d)][static_cast<std::size_t>(t)];
        if (!cell.Parsed) continue;
        // The first pair that reads is taken even with step 0. With steps 0, 0.02 and 0.01 in scan
        // order the choice moves twice and ends on the third.
        if (chosen_d < 0 || SmallerStep(cell.Step, reference)) {
          chosen_d = d;
          chosen_t = t;
          reference = cell.Step;
        }
      }
    }
    if (chosen_d < 0 && cells[kYearOnlyLayout][0].Parsed) {
      chosen_d = kYearOnlyLayout;
      chosen_t = 0;
    }

    // The marks come after the choice and do not affect it. The count must be finished before
    // marking, because the first layout that reads needs the mark as much as the later ones.
    for (std::size_t t = 0; t < kTimeLayoutCount; ++t) {
      int layouts = 0;
      for (std::size_t d = 0; d < kDateLayoutCount; ++d) layouts += cells[d][t].Parsed;
      if (layouts > 1)
        for (std::size_t d = 0; d < kDateLayoutCount; ++d)
          if (cells[d][t].Parsed) cells[d][t].SeveralLayouts = true;
    }

    // Stored on every pass: when nothing reads, the table shows the last pattern tried, while
    // SkipMode keeps the one the detection started with.
    result.Cells = cells;
    if (chosen_d >= 0) {
      result.Found = true;
      result.SkipMode = skip_mode;
      result.DateLayout = chosen_d;
      result.TimeLayout = chosen_t;
      // A layout named in the file wins over the detection.
      if (!sample.DataFormatHeader.empty())
        for (int d = 0; d < kDateLayoutCount; ++d)
          if (BeginsWithIgnoringCase(AddRecordLayoutCaption(d, result.TimeLayout),
                                     sample.DataFormatHeader))
            result.DateLayout = d;
      // This must follow the layout search above, whose captions are built with the detected time
      // format. Neither search stops at a match, so the last matching item wins.
      if (!sample.TimeFormatHeader.empty())
        for (int t = 0; t < kTimeLayoutCount; ++t)
          if (BeginsWithIgnoringCase(TimeLayoutItems()[static_cast<std::size_t>(t)],
                                     sample.TimeFormatHeader))
            result.TimeLayout = t;
      result.Status = platform::Cp1251(u8"Содержание");
      return result;
    }
    int next = -1;
    // The lowest untried pattern comes next: a start with 3 goes on with 0, 1, 2 and 4.
    for (int mode = 0; mode < kDetectionSkipModes && next < 0; ++mode)
      if (!tried[mode]) next = mode;
    if (next < 0) {
      result.Status = platform::Cp1251(u8"Неизвестный формат !");
      return result;
    }
    skip_mode = next;
  }
}

// The caller must have settled all selections in the choice, the descending order included. They
// are narrowed to eight bits, so a layout still at -1 would arrive as 255.
std::int32_t AppendDetectedFile(TTime_Set& history, const std::string& file_name,
                                const TFileAppendChoice& choice, double until,
                                const ImportProgress& progress, std::string& message) {
  TLineImportSettings settings;
  settings.Layout.DateLayout = static_cast<std::uint8_t>(choice.DateLayout);
  settings.Layout.TimeLayout = static_cast<std::uint8_t>(choice.TimeFormat);
  settings.Layout.SkipMode = static_cast<std::uint8_t>(choice.SkipMode);
  settings.Layout.TwoDigitYears2000 = choice.TwoDigitYears2000;
  settings.Layout.Columns = choice.Columns;
  settings.Layout.DayChangeHour = static_cast<std::uint8_t>(choice.DayChangeHour);
  settings.NewestFirst = choice.Descending;
  settings.SkipNonTrading = choice.ExcludeWeekend;
  // The file usually starts with bars the history already holds: the bar
  // where the two meet must not come twice.
  settings.ExcludeDoubles = true;
  std::string last_line;
  std::int32_t line_count = 0;
  const std::int32_t answer = history.AppendPriceLines(file_name, nullptr, until, settings,
                                                       last_line, line_count, progress, 1e10);
  // The message is built after the import because it reports its answer and line count, with at
  // most 150 characters of the last line.
  message =
      ImportResultMessage(answer, true, file_name, last_line.substr(0, 150), line_count, MaxBars());
  return answer;
}

}  // namespace pendrel
