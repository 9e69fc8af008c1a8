/*
 * Collects charts in three stages: the matching file names of a folder, the records of one file,
 * and the copies a pick adds to the chosen list. A file that cannot be opened gives an empty list,
 * not an error.
 */
#include "astrology/search/chart_list.h"

#include <algorithm>

#include "astro_kernel/database/chart_files.h"
#include "platform/os.h"

namespace pendrel {

namespace {
constexpr std::size_t kLineNameMax = 103;
}  // namespace

std::vector<std::string> ChartListFiles(const std::string& folder) {
  std::vector<std::string> names;
  const std::string masks = kChartListMask;
  std::size_t start = 0;
  while (start <= masks.size()) {
    const std::size_t end = std::min(masks.find(';', start), masks.size());
    const std::string mask = masks.substr(start, end - start);
    if (!mask.empty())
      for (std::string& name : platform::FindFiles(folder, mask)) names.push_back(std::move(name));
    // The last mask ends at the string's size, so start then passes it and the loop ends.
    start = end + 1;
  }
  // The sort must come first, as unique drops only neighbours; a file found by two masks would
  // otherwise stay twice.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::vector<TChartDbRecord> ReadChartList(const std::string& file_name) {
  std::vector<TChartDbRecord> charts;
  const int format = ChartFileFormat(file_name);
  if (format < 0) return charts;
  TChartFile file;
  if (!file.Open(file_name, format)) return charts;
  if (file.Count() > 0) {
    while (!file.Eof()) {
      TChartDbRecord record;
      if (file.ReadNext(record) == kChartReadValid) charts.push_back(std::move(record));
    }
  }
  file.Close();
  return charts;
}

std::string ChartListLine(const TChartDbRecord& record, int date_order) {
  // A name of 100 keeps its three blanks and one of 102 a single blank; from 103 on the name runs
  // straight into the date.
  std::string line = (record.Name + "   ").substr(0, kLineNameMax);
  const TBirthData& b = record.Header;
  const std::string day = std::to_string(b.Day);
  const std::string month = std::to_string(b.Month);
  line += date_order == 1 ? month + "." + day : day + "." + month;
  return line + "." + std::to_string(b.Year);
}

void AppendPickedCharts(std::vector<TChartDbRecord>& chosen,
                        std::span<const TChartDbRecord> file_charts,
                        const std::vector<bool>& checked, ChartPick pick) {
  for (std::size_t i = 0; i < file_charts.size(); ++i) {
    // A chart without a mark counts as unchecked, so a short or empty list of marks is allowed.
    const bool mark = i < checked.size() && checked[i];
    if (pick == ChartPick::All || (pick == ChartPick::Checked) == mark)
      chosen.push_back(file_charts[i]);
  }
}

}  // namespace pendrel
