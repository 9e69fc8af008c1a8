#include "astrology/ephemeris/ephemeris_table.h"

#include <cstdio>

#include "astro_kernel/time/date_time_text.h"
#include "astrology/ephemeris/ephemeris_computation.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/short_string.h"

namespace pendrel {

namespace {

// A column of angles writes every field of its style, also when it is 0
// (a rounded-up 21°59'59" reads "22°00'", not "22°"), with at least two
// digits of degrees: the fixed-width text without its blank sign place
// and its third degree digit.
std::string ColumnAngle(int style, double value) {
  std::string text = AngleToStrFixed(style, value);
  if (text.empty()) return text;
  const std::string sign = text[0] == '-' ? "-" : "";
  text.erase(0, 1);
  if (text.size() > 3 && text[0] == '0' && text[2] != '\xB0') text.erase(0, 1);
  return sign + text;
}

// A longitude in a circular coordinate as a plain angle: 359°59'59.5" rounds
// to the 0 it is, not to 360.
std::string ColumnLongitude(int style, double value) {
  const TZodiacPlace place = ZodiacPlaceForText(style, value);
  if (place.Sign == 0) return {};
  return ColumnAngle(style, 30.0 * (place.Sign - 1) + place.Degrees);
}

// A longitude as the angle within its sign and the sign's glyph or
// upper-cased abbreviation; a rounding up to 30 degrees is the next sign's 0.
std::string ColumnZodiac(int style, double value, bool abbreviation) {
  const TZodiacPlace place = ZodiacPlaceForText(style, value);
  if (place.Sign == 0) return {};
  const auto sign = static_cast<std::size_t>(place.Sign);
  return ColumnAngle(style, place.Degrees) + " " +
         (abbreviation ? UpperAscii(SignAbbreviations()[sign]) : SignGlyphs()[sign]);
}

// The texts of format 7: degrees and minutes with the minute marks dropped
// and the first degree sign turned into a point (136.1994 gives 136.12).
std::string DegreesDotMinutes(const std::string& text) {
  std::string out;
  bool dot = false;
  for (const char c : text) {
    if (c == '\'') continue;
    if (c == '\xB0' && !dot) {
      out += '.';
      dot = true;
      continue;
    }
    out += c;
  }
  return out;
}

std::string Cut(std::string text) {
  if (text.size() > kEphemerisCellLength) text.resize(kEphemerisCellLength);
  return text;
}

}  // namespace

std::string EphemerisValueText(int format, double value, bool path_mode, bool latitude_like) {
  if (IsMissing(value)) return {};
  if (format < 0 || format >= kEphemerisFormatCount) format = 0;
  // A path column's unwrapped angles and the latitude-like coordinates are
  // plain angles; the other coordinates are longitudes on a circle.
  const bool plain = path_mode || latitude_like;
  const auto angle = [&](int style) {
    return plain ? ColumnAngle(style, value) : ColumnLongitude(style, value);
  };
  const auto zodiac = [&](int style, bool abbreviation) {
    return plain ? ColumnAngle(style, value) : ColumnZodiac(style, value, abbreviation);
  };
  std::string text;
  switch (format) {
    case 0:
      text = zodiac(2, false);
      break;
    case 1:
      text = zodiac(1, false);
      break;
    case 2:
      text = angle(2);
      break;
    case 3:
      text = angle(1);
      break;
    case 4: {
      // 359.99996 would print as 360.0000.
      const double shown = !plain && value >= 360 - 0.00005 ? 0.0 : value;
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%8.4f", shown);
      text = buffer;
      break;
    }
    // A path column in the formats with the sign's abbreviation shows the
    // plain angle.
    case 5:
      text = zodiac(2, true);
      break;
    case 6:
      text = zodiac(1, true);
      break;
    case 7:
      text = DegreesDotMinutes(angle(1));
      break;
    default:
      text = zodiac(3, false);
      break;
  }
  return Cut(std::move(text));
}

std::string EphemerisFormatItem(int format) {
  return EphemerisValueText(format, 136.1994, false, false);
}

TEphemerisTable BuildEphemerisTable(const TEphemerisComputation& c, int format, bool natal_row,
                                    bool point_rx) {
  TEphemerisTable table;
  if (!c.HasRows()) return table;
  if (format < 0 || format >= kEphemerisFormatCount) format = 0;
  const int natal = natal_row ? 1 : 0;
  std::vector<int> objects;
  for (int k = 0; k < kEphemerisObjectCount; ++k)
    if (c.TransitSet.Contains(k)) objects.push_back(k);
  const std::int32_t n = c.RowCount();
  table.Columns = 1 + static_cast<int>(objects.size());
  table.Rows = n + 1 + natal;
  table.FixedRows = 1 + natal;
  table.Cells.assign(static_cast<std::size_t>(table.Rows),
                     std::vector<std::string>(static_cast<std::size_t>(table.Columns)));
  table.Cells[0][0] = "DATE";
  if (natal_row) table.Cells[1][0] = "NATAL";
  const bool latitude_like = EphemerisCoordinate(c.CoordinateIndex).LatitudeLike;
  const bool marks = point_rx && (c.CoordinateIndex == 0 || c.CoordinateIndex == 7);
  for (std::size_t col = 1; col <= objects.size(); ++col) {
    const int k = objects[col - 1];
    const auto j = static_cast<std::size_t>(k);
    std::string header = "  ";
    if (format >= 5) {
      for (char ch : ObjectNames()[j])
        header += ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
    } else {
      header += ObjectGlyphText(k);
    }
    table.Cells[0][col] = header;
    if (natal_row) {
      const double v = c.NatalValues[j];
      table.Cells[1][col] =
          IsMissing(v) ? "***" : EphemerisValueText(format, v, c.PathMode, latitude_like);
    }
    for (std::int32_t r = 1; r <= n; ++r) {
      const double v = c.RowValues[static_cast<std::size_t>(r)][j];
      std::string text = EphemerisValueText(format, v, c.PathMode, latitude_like);
      const double next = c.RowValues[static_cast<std::size_t>(r) + 1][j];
      if (marks && !IsMissing(v) && !IsMissing(next) && ArcDifference(v, next) < 0) text += "#";
      table.Cells[static_cast<std::size_t>(r + natal)][col] = std::move(text);
    }
  }
  for (std::int32_t r = 1; r <= n; ++r) {
    std::string date;
    DateTimeText(c.RowsDateStyle, date,
                 c.RowMoment(r) + c.RowsZoneHours * DayInCenturies / 24 + 1e-13);
    table.Cells[static_cast<std::size_t>(r + natal)][0] = std::move(date);
  }
  return table;
}

}  // namespace pendrel
