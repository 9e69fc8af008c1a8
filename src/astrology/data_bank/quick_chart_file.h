#pragma once
// Quick Chart files (".QCK"): fixed-column text lines without a header,
// one chart a line, read only. The format carries no place.
#include <string>
#include <string_view>
#include <vector>

#include "astrology/data_bank/foreign_chart_reader.h"

namespace pendrel {

// One chart line by its columns; false when a number, the month or the
// half of day does not read.
bool ReadQuickChartLine(std::string_view line, TNamedBirthData& entry);
void ReadQuickChartText(const std::string& text, std::vector<TNamedBirthData>& entries,
                        std::vector<std::string>& errors);

}  // namespace pendrel
