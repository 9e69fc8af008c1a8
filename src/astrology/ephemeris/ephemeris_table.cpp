#include "astrology/ephemeris/ephemeris_table.h"

#include <cstdio>

#include "astro_kernel/time/date_time_text.h"
#include "astrology/ephemeris/ephemeris_computation.h"
#include "foundation/chart/name_tables.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/angle_text.h"

namespace pendrel {

namespace {

// The texts of format 7: degrees and minutes with the minute marks dropped
// and the first degree sign turned into a point (136.1994 gives 136.12).
std::string DegreesDotMinutes(double value) {
  std::string text = AngleToStr(1, value);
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
  const bool plain = path_mode || latitude_like;
  std::string text;
  switch (format) {
    case 0:
      text = plain ? AngleToStr(2, value) : ZodiacPosToStr(2, value);
      break;
    case 1:
      text = plain ? AngleToStr(1, value) : ZodiacPosToStr(1, value);
      break;
    case 2:
      text = AngleToStr(2, value);
      break;
    case 3:
      text = AngleToStr(1, value);
      break;
    case 4: {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%8.4f", value);
      text = buffer;
      break;
    }
    // The angle texts have no abbreviation styles: a path column in the
    // formats with the sign's abbreviation shows the plain angle.
    case 5:
      text = plain ? AngleToStr(2, value) : ZodiacPosToStr(102, value);
      break;
    case 6:
      text = plain ? AngleToStr(1, value) : ZodiacPosToStr(101, value);
      break;
    case 7:
      text = DegreesDotMinutes(value);
      break;
    default:
      text = plain ? AngleToStr(3, value) : ZodiacPosToStr(3, value);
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
