/*
 * Translates between a chart's stored data and the fields of the chart-data dialog. Loading splits
 * signed values into a size and a direction and, if wanted, the time into a 12-hour value and a pm
 * flag; storing joins them again. Both directions must be given the same twelve_hour setting, or
 * an afternoon time comes back as a morning one.
 */
#include "astrology/chart_data/chart_data_fields.h"

#include <cmath>

#include "astro_kernel/time/zone_name_tables.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"

namespace pendrel {

// Row 0 stands for no match, so the search starts at 1. The comparison is exact, and the first of
// several rows with the same offset wins.
int ZoneRowForOffset(double zone) {
  for (std::size_t row = 1; row < TimeZoneTable.size(); ++row)
    if (TimeZoneTable[row].Offset == zone) return static_cast<int>(row);
  return 0;
}

void SplitShownTime(double time24, bool twelve_hour, double& shown, bool& pm) {
  shown = time24;
  pm = false;
  if (twelve_hour) HourTo12(time24, shown, pm);
}

TChartDataFields FieldsFromBirthData(const TBirthData& data, const std::string& name,
                                     const TContactBlock& contact, bool twelve_hour) {
  TChartDataFields f;
  f.Name = name;
  f.Year = data.Year;
  f.Month = data.Month;
  f.Day = data.Day;
  SplitShownTime(data.LocalTime, twelve_hour, f.Time, f.Pm);
  // A zero zone counts as east, while zero latitude and longitude below count as neither north nor
  // east. SignedSize ignores the direction of a zero, so the stored value is the same.
  f.ZoneEast = data.TimeZone >= 0;
  f.Zone = std::fabs(data.TimeZone);
  // Searches with the signed offset, since the size alone would not tell east from west.
  f.ZoneRow = ZoneRowForOffset(data.TimeZone);
  f.Place = data.Text;
  f.Latitude = std::fabs(data.Latitude);
  f.North = data.Latitude > 0;
  f.Longitude = std::fabs(data.Longitude);
  f.East = data.Longitude > 0;
  f.Contact = contact;
  return f;
}

TChartDataFields LoadChartDataFields(const TChartRec& chart, bool twelve_hour) {
  TChartDataFields f =
      FieldsFromBirthData(chart.BirthData, chart.ChartName, chart.Extension, twelve_hour);
  // A byte has no negative values, so the upper bound is enough; a stored 255 is turned back into
  // -1, no row selected.
  f.Sex = chart.Sex < kSexItemCount ? chart.Sex : -1;
  f.Relation = chart.Relation >= 0 && chart.Relation < kRelationItemCount ? chart.Relation : -1;
  return f;
}

// Returning zero as it is avoids a negative zero for west or south.
double SignedSize(double size, bool positive) {
  return positive || size == 0 ? size : -size;
}

// Starts from the kept record, so whatever the fields do not cover survives the edit.
TBirthData BirthDataFromFields(const TChartDataFields& fields, bool twelve_hour,
                               const TBirthData& kept) {
  TBirthData data = kept;
  data.Year = fields.Year;
  data.Month = fields.Month;
  data.Day = fields.Day;
  // Packed values count to four decimals; the 12-hour split and join would
  // otherwise move a time by a last binary digit (12.30 - 12 is not 0.30).
  data.LocalTime = twelve_hour ? std::nearbyint(HourFrom12(fields.Pm, fields.Time) * 10000) / 10000
                               : fields.Time;
  data.TimeZone = SignedSize(fields.Zone, fields.ZoneEast);
  data.Text = LeftShort(fields.Place, kChartDataPlaceMax);
  data.Latitude = SignedSize(fields.Latitude, fields.North);
  data.Longitude = SignedSize(fields.Longitude, fields.East);
  return data;
}

void StoreChartDataFields(const TChartDataFields& fields, bool twelve_hour, bool person_fields,
                          TChartRec& chart) {
  chart.Extension = fields.Contact;
  chart.ChartName = LeftShort(fields.Name, kChartDataNameMax);
  // The chart's own birth data is the kept record; it is copied before the result is assigned over
  // it.
  chart.BirthData = BirthDataFromFields(fields, twelve_hour, chart.BirthData);
  // Without person fields the chart keeps the sex and relation it had.
  if (person_fields) {
    // No row selected is written as the list's -1, which the byte holds as
    // 255.
    chart.Sex = static_cast<std::uint8_t>(fields.Sex);
    chart.Relation = fields.Relation;
  }
}

// "My chart" becomes "My_chart", so the caption holds no blanks; an empty one becomes "Data".
std::string ChartDataCaption(const std::string& caption) {
  std::string shown = caption.empty() ? std::string("Data") : caption;
  for (char& c : shown)
    if (c == ' ') c = '_';
  return shown;
}

}  // namespace pendrel
