/*
 * Checks the way of a chart record into the fields of the data dialog and back. Loading splits
 * signed values into a size and a side, selects a zone row and, if asked, turns the time into the
 * 12-hour form; storing joins them again and writes into an existing record. Most tests therefore
 * load, change a field or the mode, store, and then look both at what was written and at what had
 * to stay.
 */
#include "astrology/chart_data/chart_data_fields.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro_kernel/time/zone_name_tables.h"

namespace pendrel {
namespace {

// FurtherValue has no field in the dialog; its 7.5 serves to show that storing leaves it alone.
TChartRec Chart(double time, double zone, double latitude, double longitude) {
  TChartRec chart;
  chart.ChartName = "Natal";
  chart.BirthData.Year = 1990;
  chart.BirthData.Month = 7;
  chart.BirthData.Day = 14;
  chart.BirthData.LocalTime = time;
  chart.BirthData.TimeZone = zone;
  chart.BirthData.Latitude = latitude;
  chart.BirthData.Longitude = longitude;
  chart.BirthData.Text = "Bern";
  chart.BirthData.FurtherValue = 7.5;
  return chart;
}

// Zero has no sign, so each pair needs a fixed side for it: the zone counts as east, the latitude
// as south and the longitude as west. New York's -5 is shown as 5 with the east side off, and is
// stored as -5 again.
TEST(ChartDataFields, SignsGoToThePairsAndZeroShowsSouthAndWestButEast) {
  struct Case {
    const char* name;
    double zone, latitude, longitude;
    bool east_zone, north, east;
    int row;
  } cases[] = {
      {"all zero", 0, 0, 0, true, false, false, 8},
      {"New York", -5, 40.4251, -74.0023, false, true, false, 15},
      {"Adelaide", 9.3, -34.55, 138.36, true, false, true, 3},
      {"Hawaii", -10.3, 21.18, -157.51, false, true, false, 21},
      {"no row", 5.45, 27.42, 85.19, true, true, true, 0},
      {"a hair off", -4.9999, 1, 1, false, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TChartRec chart = Chart(10.3, c.zone, c.latitude, c.longitude);
    const TChartDataFields f = LoadChartDataFields(chart, false);
    EXPECT_EQ(f.ZoneEast, c.east_zone);
    EXPECT_EQ(f.North, c.north);
    EXPECT_EQ(f.East, c.east);
    // Row 0 means that no zone of the table fits. The match is exact: -4.9999 is not taken for -5.
    EXPECT_EQ(f.ZoneRow, c.row);
    EXPECT_EQ(f.Zone, std::fabs(c.zone));
    EXPECT_EQ(f.Latitude, std::fabs(c.latitude));
    // Stored again the values come back, 0 as a plain 0.
    TChartRec back = Chart(0, 99, 99, 99);
    // The target starts with 99 in all three values, so one that was not stored would show.
    StoreChartDataFields(f, false, false, back);
    EXPECT_EQ(back.BirthData.TimeZone, c.zone);
    EXPECT_EQ(back.BirthData.Latitude, c.latitude);
    EXPECT_EQ(back.BirthData.Longitude, c.longitude);
    // Negating 0 gives -0.0, which compares equal to 0. Only signbit can tell them apart.
    EXPECT_FALSE(std::signbit(back.BirthData.Latitude) && back.BirthData.Latitude == 0);
    EXPECT_FALSE(std::signbit(back.BirthData.Longitude) && back.BirthData.Longitude == 0);
  }
  // -5 selects "EST", the first of the two rows with that offset.
  EXPECT_EQ(TimeZoneTable[static_cast<std::size_t>(ZoneRowForOffset(-5))].Name, "EST");
  EXPECT_EQ(ZoneRowForOffset(UserDefinedZoneOffset), 0);
}

TEST(ChartDataFields, TheTwelveHourModeSplitsOnLoadingAndJoinsOnStoring) {
  struct Case {
    double time24;
    double shown;
    bool pm;
  } cases[] = {{0.30, 12.30, false},
               {12.30, 12.30, true},
               {13.05, 1.05, true},
               {23.5959, 11.5959, true},
               {11.59, 11.59, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time24);
    TChartRec chart = Chart(c.time24, 1, 1, 1);
    const TChartDataFields f = LoadChartDataFields(chart, true);
    // Not compared exactly, because 13.05 - 12 is not quite 1.05 in binary. The stored time, in
    // contrast, has to be exact.
    EXPECT_NEAR(f.Time, c.shown, 1e-9);
    EXPECT_EQ(f.Pm, c.pm);
    StoreChartDataFields(f, true, false, chart);
    // Back to the last digit, so a chart opened and confirmed keeps its time.
    EXPECT_EQ(chart.BirthData.LocalTime, c.time24);
    // In the 24-hour mode the time is shown and stored as it is.
    const TChartDataFields f24 = LoadChartDataFields(chart, false);
    EXPECT_NEAR(f24.Time, c.time24, 1e-9);
    EXPECT_FALSE(f24.Pm);
  }
  // A mode changed while the dialog is open is not a conversion: the shown
  // value is read in the new mode.
  TChartDataFields f = LoadChartDataFields(Chart(0.30, 1, 1, 1), false);
  // Loaded in the 24-hour mode, then stored in the 12-hour mode: 12.30 without Pm is half past
  // midnight, 0.30, and with Pm it is 12.30.
  f.Time = 12.30;
  TChartRec chart;
  f.Pm = false;
  StoreChartDataFields(f, true, false, chart);
  EXPECT_NEAR(chart.BirthData.LocalTime, 0.30, 1e-9);
  f.Pm = true;
  StoreChartDataFields(f, true, false, chart);
  EXPECT_NEAR(chart.BirthData.LocalTime, 12.30, 1e-9);
}

TEST(ChartDataFields, TextsAreCutAndOnlyTheShownFieldsAreWritten) {
  TChartRec chart = Chart(10, 1, 46.57, 7.26);
  // Results of an earlier calculation, which storing new data must not clear.
  chart.Moment = 0.9;
  chart.GeoLongitude[0] = 123;
  chart.Extension[0] = 5;
  TChartDataFields f = LoadChartDataFields(chart, false);
  EXPECT_EQ(f.Contact[0], 5);
  f.Place = std::string(90, 'p');
  f.Name = std::string(300, 'n');
  f.Contact[3] = 9;
  StoreChartDataFields(f, false, false, chart);
  // The place is cut to 78 characters and the name to 255.
  EXPECT_EQ(chart.BirthData.Text, std::string(78, 'p'));
  EXPECT_EQ(chart.ChartName, std::string(255, 'n'));
  EXPECT_EQ(chart.Extension[3], 9);
  EXPECT_EQ(chart.Moment, 0.9);
  EXPECT_EQ(chart.GeoLongitude[0], 123);
  EXPECT_EQ(chart.BirthData.FurtherValue, 7.5);
}

TEST(ChartDataFields, PersonRowsOutsideTheListsSelectNothingAndWriteMinusOne) {
  TChartRec chart = Chart(10, 1, 1, 1);
  chart.Sex = 7;
  chart.Relation = 4;
  TChartDataFields f = LoadChartDataFields(chart, false);
  // 7 is no row of the list, so nothing is selected; a relation of 4 is the last one that is.
  EXPECT_EQ(f.Sex, -1);
  EXPECT_EQ(f.Relation, 4);
  StoreChartDataFields(f, false, true, chart);
  // Sex is an unsigned byte, in which -1 becomes 255. Relation can hold the -1 itself, as the end
  // of this test shows.
  EXPECT_EQ(chart.Sex, 255);
  EXPECT_EQ(chart.Relation, 4);
  chart.Relation = 5;
  chart.Sex = 1;
  f = LoadChartDataFields(chart, false);
  EXPECT_EQ(f.Sex, 1);
  EXPECT_EQ(f.Relation, -1);
  // Without the person fields the record keeps its values.
  f.Sex = 0;
  StoreChartDataFields(f, false, false, chart);
  EXPECT_EQ(chart.Sex, 1);
  EXPECT_EQ(chart.Relation, 5);
  // With the person fields on, the same values are now written, including the -1 that loading made
  // of the relation 5.
  StoreChartDataFields(f, false, true, chart);
  EXPECT_EQ(chart.Sex, 0);
  EXPECT_EQ(chart.Relation, -1);
}

TEST(ChartDataFields, Captions) {
  EXPECT_EQ(ChartDataCaption(""), "Data");
  EXPECT_EQ(ChartDataCaption("Current Date"), "Current_Date");
  // Each blank becomes an underscore, at the ends too; nothing is trimmed.
  EXPECT_EQ(ChartDataCaption(" Natal  "), "_Natal__");
}

}  // namespace
}  // namespace pendrel
