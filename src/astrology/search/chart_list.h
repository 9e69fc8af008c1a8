#pragma once
// Gathering persons' charts from chart files into one list of
// chart-database records: the files a folder offers, the charts of one file
// with the line each shows, and the charts a pick takes.
#include <span>
#include <string>
#include <vector>

#include "astro_kernel/database/chart_database.h"

namespace pendrel {

// The chart files offered, as one mask list.
inline constexpr char kChartListMask[] = "*.qrn;*.wdd;*.kvx;*.ddd;*.fil;*.csv";

// The names of the folder's files that match one of the masks, letter case
// ignored, sorted, each once.
std::vector<std::string> ChartListFiles(const std::string& folder);

// The charts of the file in file order, those the reader rejects left out;
// empty for an unknown extension, an empty file or one that cannot be read.
std::vector<TChartDbRecord> ReadChartList(const std::string& file_name);

// The name and three blanks (at most 103 together), then the birth date
// without leading zeros: day.month.year for date order 0, month.day.year
// for 1.
std::string ChartListLine(const TChartDbRecord& record, int date_order);

enum class ChartPick { All, Checked, Unchecked };
// Appends copies of the file's charts that the pick takes, in file order;
// `checked` holds one mark per chart.
void AppendPickedCharts(std::vector<TChartDbRecord>& chosen,
                        std::span<const TChartDbRecord> file_charts,
                        const std::vector<bool>& checked, ChartPick pick);

}  // namespace pendrel
