/*
 * Finds the chart file that ships with the program and picks charts from it by category. The
 * category is part of a chart's name; matching it against the chosen criteria gives row numbers,
 * while reading takes one tick per row. Both steps must therefore count rows from the same
 * unfiltered list of the file's charts.
 */
#include "astrology/data_bank/standard_bank.h"

#include <algorithm>

#include "astro_kernel/database/chart_files.h"
#include "foundation/files/program_files.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"

namespace pendrel {

std::string StandardDataBankFile() {
  const std::string name = ProgramFilePath("") + kStandardBankFileName;
  const std::string found = platform::FindFileIgnoringCase(name);
  return found.empty() ? name : found;
}

bool StandardDataBankExists() {
  // The path function falls back to the plain name when nothing is found, so its result is never
  // empty and only a second search tells whether the file is there.
  return !platform::FindFileIgnoringCase(StandardDataBankFile()).empty();
}

const std::array<const char*, kStandardBankCriteriaCount>& StandardBankCriteria() {
  static const std::array<const char*, kStandardBankCriteriaCount> rows = {
      "MI,Military man",
      "MU,Musician",
      "PH,Philosopher; wise man",
      "MA,Painter",
      "X,Various cases",
      "AR,Artist (general)",
      "WS,Scientist",
      "MN,Manager",
      "A,Astrologer",
      "KX,Anomalies; organic diseases",
      "J,Journalist",
      "TR,Terrorist; resistance fighter",
      "RF,Religious leader",
      "MO,Murderer",
      "ED,Event related date only",
      "SE,Sensitive",
      "PS,Pop-Star",
      "KR,Criminal",
      "HO,Homosexual; lesbian",
      "KP,Psychological diseases; drugs",
  };
  return rows;
}

std::string ChartCategory(std::string_view name) {
  // "@MU,Musician" has a single word, so it gives an empty category.
  return ExtractWordShort(2, name, CharSet{'@'});
}

std::vector<int> RowsMatchingCriteria(std::span<const std::string> names,
                                      std::span<const std::string> criteria) {
  std::vector<int> rows;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string category = ChartCategory(names[i]);
    if (!category.empty() &&
        std::find(criteria.begin(), criteria.end(), category) != criteria.end())
      rows.push_back(static_cast<int>(i));
  }
  return rows;
}

std::vector<TChartDbRecord> ReadTickedCharts(const std::string& file_name,
                                             const std::vector<bool>& ticked) {
  std::vector<TChartDbRecord> charts;
  TChartFile file;
  if (!file.Open(file_name, ChartFileFormat(file_name))) return charts;
  if (file.Count() > 0) {
    // The row number rises for a skipped record too: with row 1 unreadable, the tick of row 2
    // still belongs to chart 2.
    for (std::size_t i = 0; !file.Eof(); ++i) {
      TChartDbRecord record;
      // A record that does not read (a last one cut short) holds no chart.
      if (file.ReadNext(record) != kChartReadValid) continue;
      // Rows past the end of the ticks count as not ticked.
      if (i < ticked.size() && ticked[i]) charts.push_back(record);
    }
  }
  file.Close();
  return charts;
}

}  // namespace pendrel
