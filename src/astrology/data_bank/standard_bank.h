#pragma once
// The standard data bank: the chart-database file of well-known charts
// that ships with the program, "Rez_db.qrn" in the program folder, read
// only. Each chart is named with its person's name, "@" and one of the
// criteria texts ("MU,Musician"), by which charts are picked.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "astro_kernel/database/chart_database.h"

namespace pendrel {

inline constexpr char kStandardBankFileName[] = "Rez_db.qrn";
inline constexpr int kStandardBankCriteriaCount = 20;

// The file in the program folder, in the letter case it has there.
std::string StandardDataBankFile();
bool StandardDataBankExists();

// The criteria rows: a category code and its description, compared as
// whole texts.
const std::array<const char*, kStandardBankCriteriaCount>& StandardBankCriteria();

// The second word of the name between runs of "@" (leading ones skipped),
// cut to 255; empty for a name without "@".
std::string ChartCategory(std::string_view name);

// The rows whose category equals one of the criteria texts (case and
// blanks included), in row order.
std::vector<int> RowsMatchingCriteria(std::span<const std::string> names,
                                      std::span<const std::string> criteria);

// The whole records of the file's charts whose rows are ticked, in file
// order; row i is the file's chart i.
std::vector<TChartDbRecord> ReadTickedCharts(const std::string& file_name,
                                             const std::vector<bool>& ticked);

}  // namespace pendrel
