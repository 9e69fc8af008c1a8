#pragma once
// The ephemeris table as texts: the nine number formats, the header and
// natal rows, the date column and the retrograde marks of the rows of an
// ephemeris computation.
#include <cstdint>
#include <string>
#include <vector>

namespace pendrel {

class TEphemerisComputation;

inline constexpr int kEphemerisFormatCount = 9;
inline constexpr int kEphemerisDefaultFormat = 1;  // "16°12' ±"
// Longest text of a table cell.
inline constexpr std::size_t kEphemerisCellLength = 20;

// A value in format 0..8 (any other index takes 0): zodiacal positions for
// circular coordinates, plain angles for path columns and latitude-like
// coordinates; at most 20 characters, empty for a missing value. Texts are
// 1251 bytes with the glyph font's sign codes.
std::string EphemerisValueText(int format, double value, bool path_mode, bool latitude_like);
// The format box's item: the value 136.1994 in the format.
std::string EphemerisFormatItem(int format);

// The texts of a filled table, by grid row and column; row 0 is the header,
// row 1 the natal row when shown.
struct TEphemerisTable {
  int Columns = 0;
  int Rows = 0;
  int FixedRows = 1;
  std::vector<std::vector<std::string>> Cells;  // [row][column]
};

// The table of the computation's rows: the members of its transit set as
// columns in object order, "DATE" (and "NATAL"), headers with the object's
// glyph (formats 0..4) or its upper-cased name (5..8), a row per moment
// 1..N; with `point_rx` in coordinates 0 and 7 a "#" after a value that
// the next row shows moving backwards. Empty without rows.
TEphemerisTable BuildEphemerisTable(const TEphemerisComputation& computation, int format,
                                    bool natal_row, bool point_rx);

}  // namespace pendrel
