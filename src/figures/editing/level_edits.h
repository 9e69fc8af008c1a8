#pragma once
// Edits of a figure's ratio levels and acceleration zones as the Charting
// Tool window makes them: adding and deleting levels so that the used rows
// stay at the front of the table in their order, and the zone entries of
// the "Fib_AZ" text.
#include <string>
#include <string_view>
#include <vector>

#include "figures/line_styles.h"
#include "figures/short_text.h"
#include "platform/canvas.h"

namespace pendrel {

// The rows whose ratio is set, in table order: list item i shows row
// result[i].
std::vector<int> ListedLevelRows(const TRatioTable& table);

// Sets the first unused row shown with the ratio (its colours and width
// stay as the row had them) and returns its index; -1, changing nothing,
// when every row is used.
int AddRatioLevel(TRatioTable& table, double ratio);

// Marks the row unused, then moves every used row before the unused ones,
// keeping their order (whole rows move). A row outside the table changes
// nothing.
void DeleteRatioLevel(TRatioTable& table, int row);

// Room of the zone text and the entry of one zone: both bounds in per cent
// with two decimals and the colour as a decimal number, "-12.50,200.00,255;".
using TZoneText = TShortText<120>;
std::string ZoneEntry(double first, double second, platform::TColor colour);
// Appends the entry when the text still holds it whole; false, changing
// nothing, otherwise (a cut entry would draw a zone with a wrong bound or
// colour).
bool AppendZoneEntry(TZoneText& zones, std::string_view entry);
// The entries one a line, without their ";" and without empty ones.
std::vector<std::string> ZoneLines(std::string_view zones);

}  // namespace pendrel
