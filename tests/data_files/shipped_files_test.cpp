// The data files the build ships, written as the build writes them and read
// back by the program's own readers. Reference positions come from the Swiss
// Ephemeris (libswe's swe_calc_ut with its standard data files); reference
// towns from the time-zone database installed with Debian's tzdata.
#include "shipped_files.h"

#include <swephexp.h>
#include <QDateTime>
#include <QTimeZone>

#include <cmath>
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "astro_events/techniques/technique.h"
#include "astro_kernel/atlas/atlas_towns.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/database/chart_files.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "astrology/eclipses/world_map.h"
#include "astrology/wheel/wheel_layout.h"
#include "foundation/files/multi_file.h"
#include "foundation/files/settings_file.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

constexpr char kTzdata[] = "/usr/share/zoneinfo/";

class ShippedFiles : public ProgramStateTest {
 protected:
  std::string file(const std::string& name) { return dir_.file(name); }
};

// Every shipped section loads, in file order, numbered 1.. as written, with
// every key the technique file table reads and the tables the program
// makes for those settings.
TEST_F(ShippedFiles, EveryTechniqueLoadsInItsOrder) {
  const std::string path = file("Qoradine.scn");
  ASSERT_TRUE(shipped::WriteTechniqueFile(path));
  TScanList list;
  list.LoadFromFile(path);
  const auto& rows = shipped::ShippedTechniques();
  ASSERT_EQ(list.Count(), static_cast<int>(rows.size()));
  const TSpecIniFile ini(path);
  for (int i = 0; i < list.Count(); ++i) {
    const TScan& scan = list.GetItem(i);
    const shipped::TShippedTechnique& row = rows[static_cast<std::size_t>(i)];
    SCOPED_TRACE(row.Section);
    EXPECT_EQ(scan.Number, i + 1);
    EXPECT_EQ(scan.Section, row.Section);
    EXPECT_EQ(scan.Settings.Name, row.Section);
    EXPECT_EQ(scan.Settings.Kind, row.Kind);
    EXPECT_EQ(scan.Settings.SupportChart, row.SupportChart);
    EXPECT_TRUE(scan.Use);
    std::vector<std::string> keys;
    ini.ReadSection(row.Section, keys);
    std::vector<std::string> wanted = {
        "Name",           "Break_Name", "ULE_Name", "SupportChart",  "SupportChartUsesLocalChart",
        "Kind",           "Use",        "Scan_Orb", "Scan_Orb_1_10", "Scan_Aspects",
        "Scan_Situation", "Scan_Maska"};
    if (row.Kind == 0)
      wanted.insert(wanted.end(),
                    {"TimeConv", "AdditionalR", "AdditionalI", "TransitCoordFrom", "CuspFromObj"});
    if (row.Kind == 2)
      wanted.insert(wanted.end(), {"TimeConv", "AdditionalR", "AdditionalI", "PlanetsArc"});
    if (row.Kind == 1) wanted.insert(wanted.end(), {"DegrPerYear", "RefProection"});
    for (const std::string& key : wanted)
      EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    for (const auto& orbs : scan.Orbs)
      for (double orb : orbs) EXPECT_EQ(orb, 1.0);
    EXPECT_EQ(scan.Aspects, (ObjectSet{1, 2, 3, 4, 5}));
    EXPECT_EQ(scan.Situations, ObjectSet{1});
    EXPECT_EQ(scan.Positions.Flags, TScan::DefaultMask(scan.Settings));
  }
  // The settings the families compute by.
  const TScanList& l = list;
  EXPECT_EQ(l.GetItem(0).Settings.TimeConv, TimeKey::SimpleRatio);
  EXPECT_EQ(l.GetItem(0).Settings.AdditionalR, 1.0);
  EXPECT_EQ(l.GetItem(1).Settings.TimeConv, TimeKey::AnaliticProgression);
  EXPECT_EQ(l.GetItem(1).Settings.AdditionalI, 0);
  EXPECT_EQ(l.GetItem(2).Settings.AdditionalR, 27.321582);
  EXPECT_EQ(l.GetItem(3).Settings.PlanetsArc, 0);
  EXPECT_EQ(l.GetItem(4).Settings.DegrPerYear, 1.0);
  EXPECT_EQ(l.GetItem(4).Settings.RefProection, 0);
  EXPECT_EQ(l.GetItem(5).Settings.DegrPerYear, 0.0);
  EXPECT_EQ(l.GetItem(6).Settings.SupportChart, 3);
}

double SweLongitude(double jd_ut, int body) {
  static char path[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(path);
  double xx[6];
  char error[AS_MAXCH];
  swe_calc_ut(jd_ut, body, SEFLG_SWIEPH, xx, error);
  return xx[0];
}

double ArcSeconds(double a, double b) {
  double d = std::fmod(a - b + 540.0, 360.0) - 180.0;
  return std::fabs(d) * 3600.0;
}

TChartRec Radix1990() {
  TChartRec natal;
  natal.BirthData.Year = 1990;
  natal.BirthData.Month = 6;
  natal.BirthData.Day = 15;
  natal.BirthData.LocalTime = 12;
  natal.BirthData.TimeZone = 0;
  natal.BirthData.Latitude = 40.4251;
  natal.BirthData.Longitude = -74.0023;
  natal.ObjectFlags.fill(1);
  ComputeChart(natal, 0);
  return natal;
}

// In the program's Swiss Ephemeris mode the shipped transits and secondary
// progressions give libswe's positions: the transit Sun of 2024-01-01 0h UT
// at Capricorn 10 02' (libswe: 280.0390, 10 02.3'); for a radix of
// 1990-06-15 12:00 UT shown at 2020-06-15 12:00 UT the progressed bodies
// stand where libswe has them 10958 / 365.24219879 = 30.0020 days after
// birth (1990-07-15 12:03 UT).
TEST_F(ShippedFiles, TransitsAndProgressionsMatchTheSwissEphemeris) {
  LoadSwissLibrary();
  ASSERT_TRUE(SwissBinding().loaded) << "libswe2.0 is installed with the build's packages";
  Calculation().UseSwissEphemStatus = 2;
  const std::string path = file("Qoradine.scn");
  ASSERT_TRUE(shipped::WriteTechniqueFile(path));
  TScanList list;
  list.LoadFromFile(path);
  ASSERT_GE(list.Count(), 2);
  const TChartRec natal = Radix1990();

  TScan& transits = list.GetItem(0);
  const double t2024 = DateToCenturies(2024, 1, 1, 0);
  transits.CalcPositions(natal, natal.BirthData, 0, t2024);
  const double sun = transits.PositionValue(0, 0);
  EXPECT_LT(ArcSeconds(sun, SweLongitude(2415020.0 + t2024 * 36525.0, SE_SUN)), 1.0);
  EXPECT_EQ(static_cast<int>(sun / 30), 9) << "Capricorn";
  EXPECT_EQ(static_cast<int>(std::fmod(sun, 30.0)), 10);
  EXPECT_EQ(static_cast<int>(std::fmod(sun, 1.0) * 60), 2);

  TScan& progressions = list.GetItem(1);
  const double t2020 = DateToCenturies(2020, 6, 15, 12);
  progressions.CalcPositions(natal, natal.BirthData, 0, t2020);
  const double days = (t2020 - natal.Moment) * 36525.0 / 365.24219879;
  EXPECT_NEAR(days, 30.0020, 5e-5);
  const double jd = 2415020.0 + natal.Moment * 36525.0 + days;
  const int bodies[] = {SE_SUN, SE_MOON, SE_MERCURY, SE_VENUS, SE_MARS, SE_JUPITER, SE_SATURN};
  for (int object = 0; object <= 6; ++object) {
    SCOPED_TRACE(object);
    ASSERT_EQ(progressions.Positions.Flags[static_cast<std::size_t>(object)], 1);
    EXPECT_LT(ArcSeconds(progressions.PositionValue(0, object), SweLongitude(jd, bodies[object])),
              1.0);
  }
}

TEST_F(ShippedFiles, TheDataBankIsAnEmptyChartFile) {
  const std::string path = file("Rez_db.qrn");
  ASSERT_TRUE(shipped::WriteEmptyDataBank(path));
  TChartFile bank;
  ASSERT_TRUE(bank.Open(path, ChartFileFormat(path)));
  EXPECT_EQ(bank.Format(), 3);
  EXPECT_EQ(bank.Count(), 0);
  EXPECT_TRUE(bank.Eof());
}

TEST_F(ShippedFiles, ThePaletteHoldsTheDefaultColours) {
  const std::string path = file(shipped::kPaletteFileName);
  ASSERT_TRUE(shipped::WritePalette(path));
  TWheelColors read;
  read.Color_SkyColor = read.Color_ZodiacColor2 = read.Color_Second_Wheel_Filler = 0x123456;
  ReadWheelColors(read, path);
  EXPECT_EQ(read, TWheelColors{});
  std::vector<std::string> keys;
  TBigIniFile(path).ReadSection("Options", keys);
  EXPECT_EQ(keys.size(), 11u);
}

// The larger window sizes: 1.25 times the design size, a tie rounded to
// the even pixel as the program rounds, under the keys the window sizes
// file reads.
TEST_F(ShippedFiles, TheLargerWindowSizesAreAQuarterLarger) {
  const std::string path = file(shipped::kLargerFormSizesFileName);
  ASSERT_TRUE(shipped::WriteLargerFormSizes(
      path, {{"TMM_Phenomen1", 298, 200}, {"RUR_S33N", 900, 640}, {"TWW_Odd", 299, 1}}));
  const TSpecIniFile ini(path);
  const struct {
    const char* key;
    int pixels;
  } cases[] = {{"W_TMM_Phenomen1", 372}, {"H_TMM_Phenomen1", 250}, {"W_RUR_S33N", 1125},
               {"H_RUR_S33N", 800},      {"W_TWW_Odd", 374},       {"H_TWW_Odd", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ini.ReadInteger("OPTIONS", c.key, -1), c.pixels);
  }
  std::vector<std::string> keys;
  ini.ReadSection("OPTIONS", keys);
  EXPECT_EQ(keys.size(), 6u);
}

TEST(ZoneRows, CoordinatesToTheSecond) {
  const struct {
    const char* text;
    bool reads;
    const char* latitude;
    const char* longitude;
  } cases[] = {
      {"+404251-0740023", true, "40N4251", "74W0023"},  // New York
      {"+2313-10625", true, "23N1300", "106W2500"},     // Mazatlan, no seconds
      {"-3352+15113", true, "33S5200", "151E1300"},     // Sydney
      {"+513030-0000731", true, "51N3030", "0W0731"},   // London
      {"+40425-0740023", false, "", ""},                // odd digits
      {"404251-0740023", false, "", ""},                // no sign
      {"+406251-0740023", false, "", ""},               // 62 minutes
      {"+404251", false, "", ""},                       // no longitude
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string lat = "unset", lon = "unset";
    EXPECT_EQ(shipped::CoordinateWords(c.text, lat, lon), c.reads);
    if (!c.reads) {
      EXPECT_EQ(lat, "unset");
      continue;
    }
    EXPECT_EQ(lat, c.latitude);
    EXPECT_EQ(lon, c.longitude);
  }
  const auto row = shipped::ParseZoneRow("CH,DE,LI\t+4723+00832\tEurope/Zurich\tB\xc3\xbcsingen\r");
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->Country, "CH") << "the first country of the line";
  EXPECT_EQ(row->Zone, "Europe/Zurich");
  EXPECT_FALSE(shipped::ParseZoneRow("# comment").has_value());
  EXPECT_FALSE(shipped::ParseZoneRow("US\tnowhere\tAmerica/New_York").has_value());
  EXPECT_EQ(shipped::TownOfZone("America/Indiana/Indianapolis"), "Indianapolis");
  EXPECT_EQ(shipped::TownOfZone("America/New_York"), "New York");
  const auto names = shipped::ParseCountryTable("#x\nAX\t\xc3\x85land Islands\nRU\tRussia\n");
  EXPECT_EQ(names.at("AX"), "Aland Islands");
  EXPECT_EQ(names.at("RU"), "Russia");
}

// New York's zone file read into the atlas' zone text, and that text read
// back by the atlas: standard time in winter, summer time from the second
// Sunday of March 2024 (published US rule), standard again in 1970.
TEST(ZoneRows, ZoneFileToAtlasZoneText) {
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(std::string(kTzdata) + "America/New_York", bytes));
  const auto periods = shipped::ReadZonePeriods(bytes, 2145916800);
  ASSERT_TRUE(periods.has_value());
  EXPECT_EQ(periods->front().Offset, -5 * 3600);
  EXPECT_FALSE(periods->front().Dst);
  const std::string text = shipped::AtlasZoneText(*periods);
  // Each change is dated the day before its first 12:00 UT: the clocks
  // went forward at 7:00 UT on 1970-04-26 and 2024-03-10, back at 6:00 UT
  // on 2024-11-03.
  EXPECT_EQ(text.rfind("5W00ST, 4/25/1970 5W00SZ", 0), 0u) << text.substr(0, 40);
  EXPECT_NE(text.find(", 3/9/2024 5W00SZ, 11/2/2024 5W00ST"), std::string::npos);
  const struct {
    int year, month, day;
    double zone;
    int kind;
  } moments[] = {{1970, 1, 2, -5, kZoneStandard},  {2024, 1, 15, -5, kZoneStandard},
                 {2024, 3, 9, -5, kZoneStandard},  {2024, 3, 10, -4, kZoneSummer},
                 {2024, 7, 1, -4, kZoneSummer},    {2024, 11, 2, -4, kZoneSummer},
                 {2024, 11, 3, -5, kZoneStandard}, {2037, 7, 1, -4, kZoneSummer}};
  for (const auto& m : moments) {
    SCOPED_TRACE(std::to_string(m.year) + "-" + std::to_string(m.month));
    int kind = -1;
    EXPECT_NEAR(ZoneFromText(text, kind, -74.0023, DateToCenturies(m.year, m.month, m.day, 12)),
                m.zone, 1e-9);
    EXPECT_EQ(kind, m.kind);
  }
  // A zone without changes is its base expression alone; a change at 12:00
  // UT sharp is taken by that noon's lookup, one a second later by the next
  // day's.
  EXPECT_EQ(shipped::AtlasZoneText({{0, 3 * 3600, false}}), "3E00ST");
  const std::int64_t noon = 1710072000;  // 2024-03-10 12:00 UT
  EXPECT_EQ(shipped::AtlasZoneText({{0, 0, false}, {noon, 3600, false}}),
            "0E00ST, 3/9/2024 1E00ST");
  EXPECT_EQ(shipped::AtlasZoneText({{0, 0, false}, {noon + 1, 3600, false}}),
            "0E00ST, 3/10/2024 1E00ST");
  EXPECT_EQ(shipped::AtlasZoneText({{0, 0, false}, {noon - 43200, 3600, false}}),
            "0E00ST, 3/9/2024 1E00ST");
  // Before 1970 too (a negative count of seconds).
  EXPECT_EQ(shipped::AtlasZoneText({{0, 0, false}, {-43200, 3600, false}}),
            "0E00ST, 12/30/1969 1E00ST");
  // A cut file, or none, is no zone file.
  EXPECT_FALSE(shipped::ReadZonePeriods(bytes.substr(0, 60), 2145916800).has_value());
  EXPECT_FALSE(shipped::ReadZonePeriods("TZif", 2145916800).has_value());
}

// The towns from the real tzdata: New York to the second in both files, the
// towns on the path of the eclipse of 2024-04-08, and the atlas' start
// country, state and town.
TEST_F(ShippedFiles, TownsFromTheTimeZoneDatabase) {
  std::string error;
  ASSERT_TRUE(shipped::WriteTownFiles(kTzdata, dir_.path(), error)) << error;

  const std::vector<TTown> towns = LoadTowns(file("AtlasT.twn"));
  const auto town = [&](const std::string& name) -> const TTown* {
    for (const TTown& t : towns)
      if (t.TownName == name) return &t;
    return nullptr;
  };
  const TTown* ny = town("New_York");
  ASSERT_NE(ny, nullptr);
  EXPECT_NEAR(ny->TownLatitude, 40 + 42 / 60.0 + 51 / 3600.0, 1e-9);
  EXPECT_NEAR(ny->TownLongitude, -(74 + 0 / 60.0 + 23 / 3600.0), 1e-9);
  EXPECT_NE(town("Mazatlan"), nullptr);
  EXPECT_NE(town("Indianapolis"), nullptr);
  EXPECT_EQ(towns.front().TownClass, kCommentLine);

  std::vector<TAtlasCountry> countries;
  ASSERT_TRUE(ReadAtlasIndex(file(kAtlasIndexFile), countries));
  const TAtlasChoice start;
  const TAtlasCountry* russia = nullptr;
  for (const TAtlasCountry& c : countries)
    if (c.Name == start.Country) russia = &c;
  ASSERT_NE(russia, nullptr);
  EXPECT_EQ(russia->States, std::vector<std::string>{start.State});
  TMultiFile atlas(TMultiFile::IndexedKind{}, file(kAtlasContainerFile));
  std::vector<std::string> lines, times;
  ReadAtlasSection(atlas, "Russia.tww", lines, times);
  bool moscow = false;
  for (const std::string& line : lines) {
    if (TownDisplayName(line) != "Moscow") continue;
    moscow = true;
    const TTownValues v = ParseTownLine(line, times, DateToCenturies(2024, 1, 1, 0));
    EXPECT_NEAR(v.Latitude, 55.4521, 1e-9);
    EXPECT_NEAR(v.Longitude, 37.3704, 1e-9);
    EXPECT_NEAR(v.Zone, 3.0, 1e-9);
  }
  EXPECT_TRUE(moscow);

  ReadAtlasSection(atlas, "United States.tww", lines, times);
  bool new_york = false;
  for (const std::string& line : lines) {
    if (TownDisplayName(line) != "New York") continue;
    new_york = true;
    const TTownValues v = ParseTownLine(line, times, DateToCenturies(2024, 7, 1, 0));
    EXPECT_NEAR(v.Latitude, 40.4251, 1e-9);
    EXPECT_NEAR(v.Longitude, -74.0023, 1e-9);
    EXPECT_NEAR(v.Zone, -4.0, 1e-9);
    EXPECT_EQ(v.Kind, kZoneSummer);
  }
  EXPECT_TRUE(new_york);
}

// Every shipped town on every day of 2024, looked up at 12:00 UT as the
// chart-data dialog looks it up: the atlas gives the offset the time-zone
// database (read by Qt from the system's zoneinfo) has at that moment, on
// the days of the clock changes too (New York 2024-03-10, London
// 2024-03-31, Auckland 2024-09-29 among them).
TEST_F(ShippedFiles, NoonLookupOfEveryTownIsTheZoneDatabaseOffsetThroughout2024) {
  std::string error;
  ASSERT_TRUE(shipped::WriteTownFiles(kTzdata, dir_.path(), error)) << error;
  // The zone of each town, by country and town as the writer names them.
  std::string zones_text, countries_text;
  ASSERT_TRUE(platform::ReadFileBytes(std::string(kTzdata) + "zone1970.tab", zones_text));
  ASSERT_TRUE(platform::ReadFileBytes(std::string(kTzdata) + "iso3166.tab", countries_text));
  const std::map<std::string, std::string> names = shipped::ParseCountryTable(countries_text);
  std::map<std::pair<std::string, std::string>, std::string> zone_of;
  std::size_t start = 0;
  while (start < zones_text.size()) {
    std::size_t end = zones_text.find('\n', start);
    if (end == std::string::npos) end = zones_text.size();
    const auto row = shipped::ParseZoneRow(std::string_view(zones_text).substr(start, end - start));
    start = end + 1;
    if (!row) continue;
    const auto country = names.find(row->Country);
    zone_of[{country != names.end() ? country->second : row->Country,
             shipped::TownOfZone(row->Zone)}] = row->Zone;
  }

  std::vector<TAtlasCountry> countries;
  ASSERT_TRUE(ReadAtlasIndex(file(kAtlasIndexFile), countries));
  TMultiFile atlas(TMultiFile::IndexedKind{}, file(kAtlasContainerFile));
  const double first_noon = DateToCenturies(2024, 1, 1, 12);
  const std::int64_t first_noon_seconds = 1704110400;  // 2024-01-01 12:00 UT
  std::size_t towns = 0, changes = 0;
  for (const TAtlasCountry& country : countries) {
    for (const std::string& state : country.States) {
      std::vector<std::string> lines, times;
      ReadAtlasSection(atlas, state.substr(state.find('@') + 1), lines, times);
      for (const std::string& line : lines) {
        const std::string town = TownDisplayName(line);
        SCOPED_TRACE(country.Name + " / " + town);
        const auto zone = zone_of.find({country.Name, town});
        ASSERT_NE(zone, zone_of.end());
        const QTimeZone reference(QByteArray::fromStdString(zone->second));
        ASSERT_TRUE(reference.isValid());
        ++towns;
        int previous = 0;
        for (int day = 0; day < 366; ++day) {
          const std::int64_t seconds = first_noon_seconds + std::int64_t{day} * 86400;
          const int expected =
              reference.offsetFromUtc(QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC));
          const TTownValues v = ParseTownLine(line, times, first_noon + day / 36525.0);
          const int got = static_cast<int>(std::lround(PackedDMSToDecimal(v.Zone) * 3600));
          if (got != expected) {
            ADD_FAILURE() << "2024 day " << day + 1 << ": " << got << " s, zoneinfo " << expected;
            break;
          }
          if (day > 0 && expected != previous) ++changes;
          previous = expected;
        }
      }
    }
  }
  EXPECT_EQ(towns, zone_of.size());
  // The clocks change twice a year in most of the world's zones with summer
  // time: the lookups above met the change days.
  EXPECT_GT(changes, 150u);
}

}  // namespace
}  // namespace pendrel::test
