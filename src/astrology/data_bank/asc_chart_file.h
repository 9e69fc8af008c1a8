#pragma once
// Solar Fire ASC chart files: a header line, then one chart a line in
// twelve comma-separated fields: "name", year, month, day, hour, minute,
// second, zone (decimal hours, west positive), "zone abbreviation",
// "place", longitude and latitude (decimal degrees, east and north
// positive).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "astrology/data_bank/foreign_chart_reader.h"

namespace pendrel {

inline constexpr char kAscHeaderLine[] =
    "\"Name\",\"Year\",\"Month\",\"Day\",\"Hour\",\"Minute\",\"Second\",\"TimeZone (Hrs +ve "
    "West)\",\"Zone Abbreviation\",\"Place\",\"Longitude (Degs +ve East)\",\"Latitude (Degs +ve "
    "North)\"";

// One chart line. A comma inside double quotes is read as a full stop;
// runs of commas separate like one. False when a number does not parse.
bool ReadAscLine(std::string_view line, TNamedBirthData& entry);
// Every line after the first (the header, whatever it holds); a line that
// does not parse becomes an error row.
void ReadAscText(const std::string& text, std::vector<TNamedBirthData>& entries,
                 std::vector<std::string>& errors);

// The line of one chart, without its line end.
std::string AscLine(const TNamedBirthData& entry);
// The header line and the charts' lines, each ended by "\r\n".
std::string AscFileText(std::span<const TNamedBirthData> entries);
// Writes the file (its extension changed to ".ASC"); false when it cannot
// be written (an old file stays).
bool WriteAscFile(std::span<const TNamedBirthData> entries, const std::string& file_name);

}  // namespace pendrel
