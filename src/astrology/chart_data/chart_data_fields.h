#pragma once
// What the chart-data dialog shows of a chart's birth data, and the rules by
// which it reads a chart into its fields and writes them back: the signs of
// zone, latitude and longitude live apart from their sizes (the dialog's
// radio pairs), the time is split into a 12-hour value and am/pm in the
// 12-hour display mode, the zone picks a row of the named zone list, and
// the texts are cut to what the records hold.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/chart/chart_record.h"

namespace pendrel {

// Items of the sex and relation lists of the person fields.
inline constexpr int kSexItemCount = 2;       // "Female", "Male"
inline constexpr int kRelationItemCount = 5;  // "Stranger" .. "Sun"
// Longest place the chart record keeps; longest name of a chart record.
inline constexpr std::size_t kChartDataPlaceMax = kBirthDataTextMax;
inline constexpr std::size_t kChartDataNameMax = 255;

using TContactBlock = std::array<std::uint8_t, kChartExtensionBytes>;

struct TChartDataFields {
  std::string Name;
  std::int32_t Year = 0;
  std::int32_t Month = 1;
  std::int32_t Day = 1;
  // Packed H.MMSS as the time field shows it: the 12-hour value (1..12.5959)
  // with Pm in the 12-hour mode, the 24-hour value otherwise.
  double Time = 0;
  bool Pm = false;
  // Sizes (never negative) and their signs; packed hours and D.MMSS.
  double Zone = 0;
  bool ZoneEast = true;
  // Row of the zone list (0: a zone typed by hand).
  int ZoneRow = 0;
  std::string Place;
  double Latitude = 0;
  bool North = false;
  double Longitude = 0;
  bool East = false;
  // Rows of the person lists; -1 selects nothing.
  int Sex = -1;
  int Relation = -1;
  TContactBlock Contact{};
};

// The first row 1..21 of the zone list whose offset equals `zone` (packed
// hours, east positive) exactly, so -5.0 gives "EST" and never the later
// "CDT or CWT"; row 0 when none does.
int ZoneRowForOffset(double zone);

// The birth data, name and contact block into the fields. The signs: east
// for a zone of at least 0, north and east only for coordinates above 0 (so
// a coordinate of 0 shows "S" or "W").
TChartDataFields FieldsFromBirthData(const TBirthData& data, const std::string& name,
                                     const TContactBlock& contact, bool twelve_hour);
// The same from a chart record, with its sex and relation rows when they
// lie inside the lists (-1 otherwise).
TChartDataFields LoadChartDataFields(const TChartRec& chart, bool twelve_hour);

// The fields into birth data: date, 24-hour time, the signed zone and
// coordinates (a size of 0 stays 0 whatever its sign) and the place cut to
// 78 characters. What the fields do not show (FurtherValue) is taken from
// `kept`.
TBirthData BirthDataFromFields(const TChartDataFields& fields, bool twelve_hour,
                               const TBirthData& kept);
// OK of the dialog: contact block, name (cut to 255), birth data, and with
// `person_fields` the sex (a row of -1 as 255) and the relation. The moment
// and the positions stay as they are.
void StoreChartDataFields(const TChartDataFields& fields, bool twelve_hour, bool person_fields,
                          TChartRec& chart);

// The shown time of a 24-hour packed time: itself, or in the 12-hour mode
// the 12-hour value and the pm flag.
void SplitShownTime(double time24, bool twelve_hour, double& shown, bool& pm);

// The dialog's caption: "Data" for an empty one, every blank as "_".
std::string ChartDataCaption(const std::string& caption);

// A sign applied to a size read from a field; 0 stays 0.
double SignedSize(double size, bool positive);

}  // namespace pendrel
