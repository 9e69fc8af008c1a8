// The ephemeris generator's rows against the Swiss Ephemeris, the path
// columns, the aspect search on computed and on hand-made rows, and the
// table texts.
#include "astrology/ephemeris/ephemeris_computation.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "astro_events/techniques/technique.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astrology/ephemeris/ephemeris_table.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "platform/text_codec.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

constexpr double kDay = DayInCenturies;
constexpr double kMinute = kDay / 1440;
constexpr double kEpochJulianDay = 2415020;

// A text written in UTF-8 as the table's 1251 bytes.
std::string T(const char* utf8) {
  return platform::Utf8ToCp1251(utf8);
}

double JulianDay(double centuries) {
  return centuries * 36525 + kEpochJulianDay;
}

// Geocentric apparent longitude and its speed from the Swiss Ephemeris.
std::pair<double, double> Swiss(int body, double centuries) {
  double xx[6];
  char error[AS_MAXCH];
  EXPECT_GE(swe_calc_ut(JulianDay(centuries), body, SEFLG_SWIEPH | SEFLG_SPEED, xx, error), 0)
      << error;
  return {xx[0], xx[3]};
}

// The moment between a and b (centuries) at which the body's longitude
// reaches `target`, by bisection on the Swiss Ephemeris.
double SwissCrossing(int body, double target, double a, double b) {
  for (int i = 0; i < 60; ++i) {
    const double mid = (a + b) / 2;
    (ArcDifference(target, Swiss(body, mid).first) > 0 ? b : a) = mid;
  }
  return (a + b) / 2;
}

class EphemerisComputationTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    // A technique whose chart is the sky of the moment itself.
    const std::string file = dir_.file("transit.scn");
    ASSERT_TRUE(test::WriteFileBytes(
        file,
        "[T]\r\nName=Transit\r\nKind=0\r\nTimeConv=SIMPLE_RATIO\r\nAdditionalR=1\r\n"
        "AdditionalI=0\r\nTransitCoordFrom=0\r\nCuspFromObj=-1\r\n"));
    techniques_.LoadFromFile(file);
    ASSERT_EQ(techniques_.Count(), 1);
    // The natal chart: 1 January 1990, noon in London.
    TChartRec& natal = ProgramCharts()[0];
    SetStartupObjectFlags(natal);
    natal.BirthData.Year = 1990;
    natal.BirthData.Month = 1;
    natal.BirthData.Day = 1;
    natal.BirthData.LocalTime = 12;
    natal.BirthData.TimeZone = 0;
    natal.BirthData.Latitude = DecimalToPackedDMS(51.5);
    natal.BirthData.Longitude = DecimalToPackedDMS(-0.1);
    ComputeChart(natal, 0);
    e_.TransitSet = ObjectSet{0, 2, 3, 4, 5, 6, 7, 8, 9, 30};
    e_.NatalSet = ObjectSet::Range(0, 9) | ObjectSet{18, 27, 30};
    e_.TransitBirthData.Year = 2000;
    e_.TransitBirthData.Month = 1;
    e_.TransitBirthData.Day = 1;
    e_.TransitBirthData.TimeZone = 0;
    e_.TransitBirthData.Latitude = DecimalToPackedDMS(51.5);
  }
  bool Run(int lines, int coordinate = 0, bool path = false, TEphemerisAspectOptions aspects = {},
           int step = kEphemerisDefaultStep) {
    e_.LineCount = lines;
    e_.UpdateTimeRange(step);
    TEphemerisRunOptions options;
    options.Coordinate = coordinate;
    options.Path = path;
    return e_.ComputeEphemeris(options, techniques_, aspects);
  }
  // Hand-made rows of one coordinate: values[row - 1][object].
  void Rows(int coordinate, const std::vector<std::vector<std::pair<int, double>>>& values) {
    e_.FreeRows();
    TEphemerisRow empty;
    empty.fill(kMissing);
    const std::size_t n = values.size();
    e_.RowValues.assign(n + 2, empty);
    for (std::size_t i = 0; i < n; ++i)
      for (const auto& [object, v] : values[i])
        e_.RowValues[i + 1][static_cast<std::size_t>(object)] = v;
    e_.DiagramValues = e_.RowValues;
    e_.RawValues = e_.RowValues;
    e_.RowsLineCount = static_cast<std::int32_t>(n);
    e_.RowsTMin = 1;
    e_.RowsTMax = 1 + static_cast<double>(n - 1) * kDay;
    e_.CoordinateIndex = coordinate;
    e_.NatalChart = TChartRec();
    e_.NatalSet = ObjectSet();
  }
  // A natal point of object k in the hand-made natal chart.
  void Natal(int k, double geo_longitude, double declination = kMissing) {
    e_.NatalChart.ObjectFlags[static_cast<std::size_t>(k)] = 1;
    e_.NatalChart.GeoLongitude[static_cast<std::size_t>(k)] = geo_longitude;
    e_.NatalChart.Declination[static_cast<std::size_t>(k)] = declination;
    e_.NatalSet.Add(k);
  }
  TScanList techniques_;
  TEphemerisComputation e_;
};

TEST_F(EphemerisComputationTest, RowsFollowTheGridAndTheSwissEphemeris) {
  ASSERT_TRUE(Run(100));
  EXPECT_TRUE(e_.Computed);
  EXPECT_EQ(e_.RowCount(), 100);
  // Local noon of the transit date in zone 0: JD 2451545.0.
  EXPECT_NEAR(JulianDay(e_.TMin), 2451545.0, 1e-6);
  EXPECT_NEAR((e_.TMax - e_.TMin) / kDay, 99, 1e-9);
  EXPECT_NEAR(e_.RowMoment(100), e_.TMin + 99 * kDay, 1e-12);
  EXPECT_EQ(e_.CursorMoment, e_.TMin);
  EXPECT_EQ(e_.ZoomFirst, 1);
  EXPECT_EQ(e_.ZoomLast, 100);
  for (int row : {1, 37, 100, 101}) {
    SCOPED_TRACE(row);
    const double t = e_.TMin + (row - 1) * kDay;
    const auto& values = e_.RowValues[static_cast<std::size_t>(row)];
    EXPECT_NEAR(ArcDifference(values[0], Swiss(SE_SUN, t).first), 0, 0.005);
    EXPECT_NEAR(ArcDifference(values[4], Swiss(SE_MARS, t).first), 0, 0.005);
    // The Moon is not asked.
    EXPECT_TRUE(IsMissing(values[1]));
  }
  // The natal values are those of the natal chart for the transit objects.
  EXPECT_NEAR(e_.NatalValues[0], ProgramCharts()[0].GeoLongitude[0], 1e-9);
  EXPECT_TRUE(IsMissing(e_.NatalValues[1]));
  // The midpoint boxes: "ITSELF" first, then the transit objects, and natal
  // partners only among objects 0..14.
  EXPECT_EQ(e_.TransitPartnerIds, (std::vector<int>{-1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 30}));
  EXPECT_EQ(e_.NatalPartnerIds, (std::vector<int>{-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(EphemerisComputationTest, HeliocentricAndHarmonicValues) {
  e_.TransitSet = ObjectSet{0, 2, 35};
  TEphemerisRunOptions options;
  options.Coordinate = 1;
  options.Harmonic = 1;
  e_.LineCount = 100;
  e_.UpdateTimeRange(kEphemerisDefaultStep);
  ASSERT_TRUE(e_.ComputeEphemeris(options, techniques_, {}));
  // A heliocentric object outside 0..14 has a row value but no natal one.
  EXPECT_TRUE(IsMissing(e_.NatalValues[35]));
  EXPECT_FALSE(IsMissing(e_.NatalValues[2]));
  const double helio_mercury = e_.RowValues[1][2];
  options.Coordinate = 0;
  options.Harmonic = 4;
  ASSERT_TRUE(e_.ComputeEphemeris(options, techniques_, {}));
  EXPECT_NEAR(e_.RowValues[1][0], FloatModPeriod(4 * e_.RawValues[1][0], 360), 1e-9);
  EXPECT_NE(e_.RowValues[1][2], helio_mercury);
}

TEST_F(EphemerisComputationTest, PathColumnsUnwrapAndFollowTheRetrogradePeriod) {
  // Mercury is retrograde from late February to the middle of March 2000
  // (the Swiss Ephemeris' speeds give the rows).
  ASSERT_TRUE(Run(100, 0, true));
  EXPECT_TRUE(e_.PathMode);
  EXPECT_EQ(e_.RowValues[1][0], 0);
  for (int row = 2; row <= 100; ++row)
    EXPECT_NEAR(e_.RowValues[static_cast<std::size_t>(row)][0] -
                    e_.RowValues[static_cast<std::size_t>(row) - 1][0],
                1.0, 0.05);
  int first_falling = 0, last_falling = 0;
  int swiss_first = 0, swiss_last = 0;
  for (int row = 1; row < 100; ++row) {
    const auto r = static_cast<std::size_t>(row);
    if (e_.RowValues[r + 1][2] < e_.RowValues[r][2]) {
      if (first_falling == 0) first_falling = row;
      last_falling = row;
    }
    if (Swiss(SE_MERCURY, e_.RowMoment(row)).second < 0) {
      if (swiss_first == 0) swiss_first = row;
      swiss_last = row;
    }
  }
  ASSERT_GT(swiss_first, 0);
  EXPECT_LE(std::abs(first_falling - swiss_first), 1);
  EXPECT_LE(std::abs(last_falling - swiss_last), 1);
  // Declinations ignore the option.
  ASSERT_TRUE(Run(100, 3, true));
  EXPECT_FALSE(e_.PathMode);
  EXPECT_NE(e_.RowValues[1][0], 0);
}

TEST_F(EphemerisComputationTest, TheSunPassingANatalPointIsOneEventAtItsMoment) {
  // The natal Sun of 1 January 1990 lies a little ahead of the transit
  // Sun of 1 January 2000.
  TEphemerisAspectOptions aspects;
  aspects.TransitTransit = false;
  e_.NatalSet = ObjectSet{0};
  ASSERT_TRUE(Run(100, 0, false, aspects));
  // The natal chart is recomputed from record 0's birth data: its Sun.
  const double natal_sun = e_.NatalChart.GeoLongitude[0];
  std::vector<TEphemAspInfo> sun;
  for (const TEphemAspInfo& info : e_.AspectList)
    if (info.TransitObject == 0 && info.OtherObject == 0) sun.push_back(info);
  ASSERT_EQ(sun.size(), 1u);
  const int row = static_cast<int>(sun[0].RowTime);
  const double swiss = SwissCrossing(SE_SUN, natal_sun, e_.RowMoment(row), e_.RowMoment(row + 1));
  EXPECT_LT(std::fabs(e_.RowMoment(sun[0].RowTime) - swiss) / kMinute, 2.0);
  EXPECT_EQ(sun[0].Kind, 0);
  EXPECT_NEAR(sun[0].Value, natal_sun, 1e-9);
  EXPECT_EQ(AspectTable()[sun[0].Aspect].Angle, 0);

  // Module 90 adds the squares and the opposition of the natal Sun, each
  // named by the angle found.
  TEphemerisAspectOptions quarter = aspects;
  quarter.ModuleItem = 3;
  ASSERT_TRUE(Run(360, 0, false, quarter));
  std::vector<double> angles;
  for (const TEphemAspInfo& info : e_.AspectList)
    if (info.TransitObject == 0 && info.OtherObject == 0)
      angles.push_back(AspectTable()[info.Aspect].Angle);
  EXPECT_EQ(angles, (std::vector<double>{0, 90, 180, 90}));
}

TEST_F(EphemerisComputationTest, AValuePassingZeroOfTheModuleStillMeetsItsNatalPoint) {
  // A transit value crossing 0 Aries between rows 1 and 2 over a natal
  // point at 0.2 Aries: measured the plain way the step looks like most of
  // the circle and the event would be lost.
  for (int item : {0, 9}) {
    SCOPED_TRACE(item);
    Rows(0, {{{0, 359.5}}, {{0, 0.5}}, {{0, 1.5}}});
    Natal(0, 0.2);
    TEphemerisAspectOptions options;
    options.ModuleItem = item;
    e_.FindEphemerisAspects(options);
    ASSERT_EQ(e_.AspectList.size(), 1u);
    EXPECT_NEAR(e_.AspectList[0].RowTime, 1.7, 1e-9);
  }
  // A step of a quarter of the module or more is no event.
  Rows(0, {{{0, 350}}, {{0, 80}}});
  Natal(0, 10);
  e_.FindEphemerisAspects({});
  EXPECT_TRUE(e_.AspectList.empty());
}

TEST_F(EphemerisComputationTest, ExactEqualitiesAtARow) {
  struct Case {
    const char* name;
    int coordinate;
    std::vector<std::vector<std::pair<int, double>>> rows;
    double natal;
    std::size_t natal_transit, transit_transit;
  } cases[] = {
      // The transit value equals the natal one at row 2: one event from
      // each row pair; two transit objects equal there: none.
      {"latitude-like", 3, {{{0, 1}, {2, 3}}, {{0, 2}, {2, 2}}, {{0, 3}, {2, 1}}}, 2, 2, 0},
      {"circular", 0, {{{0, 10}, {2, 14}}, {{0, 12}, {2, 12}}, {{0, 14}, {2, 10}}}, 12, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rows(c.coordinate, c.rows);
    Natal(0, c.natal, c.natal);
    TEphemerisAspectOptions options;
    options.TransitTransit = false;
    e_.FindEphemerisAspects(options);
    std::size_t with_sun = 0;
    for (const TEphemAspInfo& info : e_.AspectList)
      if (info.TransitObject == 0) {
        ++with_sun;
        EXPECT_EQ(info.RowTime, 2);
      }
    EXPECT_EQ(with_sun, c.natal_transit);
    options.NatalTransit = false;
    options.TransitTransit = true;
    e_.FindEphemerisAspects(options);
    EXPECT_EQ(e_.AspectList.size(), c.transit_transit);
  }
  // Two objects that pass each other between rows make one event.
  Rows(3, {{{0, 1}, {2, 3}}, {{0, 3}, {2, 1}}});
  TEphemerisAspectOptions options;
  options.NatalTransit = false;
  e_.FindEphemerisAspects(options);
  ASSERT_EQ(e_.AspectList.size(), 1u);
  EXPECT_EQ(e_.AspectList[0].Kind, 1);
  EXPECT_EQ(e_.AspectList[0].RowTime, 1.5);
  EXPECT_EQ(e_.AspectList[0].Value, 2);
  EXPECT_EQ(e_.AspectList[0].OtherObject, 2);
  EXPECT_EQ(e_.AspectList[0].TransitObject, 0);
}

TEST_F(EphemerisComputationTest, MissingValuesTakePartInNoEvent) {
  Rows(0, {{{0, 10}, {2, 12}}, {{0, kMissing}, {2, 10}}, {{0, 14}, {2, 8}}});
  Natal(0, 11);
  e_.FindEphemerisAspects({});
  for (const TEphemAspInfo& info : e_.AspectList) EXPECT_NE(info.TransitObject, 0);
  // No rows: the search does nothing.
  e_.FreeRows();
  e_.ClearAspectList();
  e_.AspectList.push_back({});
  e_.FindEphemerisAspects({});
  EXPECT_EQ(e_.AspectList.size(), 1u);
}

TEST_F(EphemerisComputationTest, BreakFreesTheRowsAndARunKeepsItsLineCount) {
  e_.LineCount = 150;
  e_.UpdateTimeRange(kEphemerisDefaultStep);
  int rows_seen = 0;
  EXPECT_FALSE(e_.ComputeEphemeris({}, techniques_, {}, [&](std::int32_t row) {
    rows_seen = row;
    return row < 5;
  }));
  EXPECT_EQ(rows_seen, 5);
  EXPECT_FALSE(e_.Computed);
  EXPECT_FALSE(e_.HasRows());
  // The line count changed while the rows run applies to the next run.
  EXPECT_TRUE(e_.ComputeEphemeris({}, techniques_, {}, [&](std::int32_t row) {
    if (row == 3) {
      e_.LineCount = 5000;
      e_.UpdateTimeRange(kEphemerisDefaultStep);
    }
    rows_seen = row;
    return true;
  }));
  EXPECT_EQ(rows_seen, 151);
  EXPECT_EQ(e_.RowCount(), 150);
  EXPECT_EQ(e_.RowValues.size(), 152u);
  // No technique: nothing is computed.
  TScanList none;
  EXPECT_FALSE(e_.ComputeEphemeris({}, none, {}));
}

TEST_F(EphemerisComputationTest, EventTexts) {
  TEphemAspInfo natal{1.5, 10, 4, 0, 5, 0};
  const auto& glyphs = ObjectGlyphs();
  EXPECT_EQ(AspectInfoText(natal, -1, -1),
            glyphs[0] + " " + AspectGlyphs()[4] + " " + glyphs[5] + " NAT");
  EXPECT_EQ(AspectInfoText(natal, 2, 5),
            glyphs[0] + "/" + glyphs[2] + " " + AspectGlyphs()[4] + " " + glyphs[5] + " NAT");
  TEphemAspInfo pair{1.5, 10, 1, 1, 7, 3};
  EXPECT_EQ(AspectInfoText(pair, -1, -1), glyphs[7] + " " + AspectGlyphs()[1] + " " + glyphs[3]);
  pair.Aspect = kEphemerisNoAspect;
  EXPECT_EQ(AspectInfoText(pair, -1, -1), "");
}

// Values a half second below a whole minute, in every format: the minutes
// formats round up and carry into the degree, the sign and, past Pisces,
// round to Aries and to 0; the seconds never carry (59" stays 59"). A "?"
// stands for a digit of hundredths that the binary fraction of the half
// second and the zodiac texts' nudge of 1/100" leave open.
TEST_F(EphemerisComputationTest, RoundingCarriesInEveryFormat) {
  const auto sign = [](int n) { return SignGlyphs()[static_cast<std::size_t>(n)]; };
  constexpr double kHalfSecond = 59.0 / 60 + 59.5 / 3600;
  struct Case {
    const char* name;
    double value;
    bool path, latitude;
    std::array<std::string, kEphemerisFormatCount> texts;
  } cases[] = {
      {"21 59 59.5 Scorpio",
       210 + 21 + kHalfSecond,
       false,
       false,
       {T("21°59'59\" ") + sign(8), T("22°00' ") + sign(8), T("231°59'59\""), T("232°00'"),
        "231.9999", T("21°59'59\" SC"), T("22°00' SC"), "232.00", T("21°59'59.5?\" ") + sign(8)}},
      {"29 59 59.5 Scorpio",
       210 + 29 + kHalfSecond,
       false,
       false,
       {T("29°59'59\" ") + sign(8), T("00°00' ") + sign(9), T("239°59'59\""), T("240°00'"),
        "239.9999", T("29°59'59\" SC"), T("00°00' SAG"), "240.00", T("29°59'59.5?\" ") + sign(8)}},
      {"359 59 59.5",
       359 + kHalfSecond,
       false,
       false,
       {T("29°59'59\" ") + sign(12), T("00°00' ") + sign(1), T("359°59'59\""), T("00°00'"),
        "359.9999", T("29°59'59\" PIS"), T("00°00' AR"), "00.00", T("29°59'59.5?\" ") + sign(12)}},
      // A path column runs on past 360; a declination has a sign of its own.
      {"359 59 59.5 in a path column",
       359 + kHalfSecond,
       true,
       false,
       {T("359°59'59\""), T("360°00'"), T("359°59'59\""), T("360°00'"), "359.9999",
        T("359°59'59\""), T("360°00'"), "360.00", T("359°59'59.??\"")}},
      {"-21 59 59.5 declination",
       -(21 + kHalfSecond),
       false,
       true,
       {T("-21°59'59\""), T("-22°00'"), T("-21°59'59\""), T("-22°00'"), "-21.9999",
        T("-21°59'59\""), T("-22°00'"), "-22.00", T("-21°59'59.??\"")}},
  };
  for (const Case& c : cases)
    for (int format = 0; format < kEphemerisFormatCount; ++format) {
      SCOPED_TRACE(testing::Message() << c.name << ", format " << format);
      const std::string text = EphemerisValueText(format, c.value, c.path, c.latitude);
      const std::string& expected = c.texts[static_cast<std::size_t>(format)];
      bool matches = text.size() == expected.size();
      for (std::size_t i = 0; matches && i < text.size(); ++i)
        matches = expected[i] == '?' ? std::isdigit(static_cast<unsigned char>(text[i])) != 0
                                     : text[i] == expected[i];
      EXPECT_TRUE(matches) << "got \"" << text << "\"";
    }
}

TEST_F(EphemerisComputationTest, TableTextsAndMarks) {
  struct Case {
    int format;
    std::string text;
  } formats[] = {{2,
                  "136\xB0"
                  "11'58\""},
                 {3,
                  "136\xB0"
                  "12'"},
                 {4, "136.1994"},
                 {7, "136.12"}};
  for (const Case& c : formats) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(EphemerisValueText(c.format, 136.1994, false, false).substr(0, c.text.size()),
              c.text);
  }
  EXPECT_EQ(EphemerisValueText(1, kMissing, false, false), "");
  EXPECT_EQ(EphemerisValueText(1, 136.1994, false, false).substr(0, 7),
            "16\xB0"
            "12' ");

  // A whole degree keeps its minutes in a column of degrees and minutes.
  EXPECT_EQ(EphemerisValueText(1, 222.0, false, false), T("12°00' ") + SignGlyphs()[8]);
  EXPECT_EQ(EphemerisValueText(3, 0.0, false, false), T("00°00'"));

  // Mercury's retrograde rows end in "#" in longitude, never in declination.
  e_.TransitSet = ObjectSet{2, 35};
  e_.NatalSet = ObjectSet{2};
  ASSERT_TRUE(Run(120));
  TEphemerisTable table = BuildEphemerisTable(e_, 1, true, true);
  EXPECT_EQ(table.Columns, 3);
  EXPECT_EQ(table.Rows, 122);
  EXPECT_EQ(table.FixedRows, 2);
  EXPECT_EQ(table.Cells[0][0], "DATE");
  EXPECT_EQ(table.Cells[1][0], "NATAL");
  EXPECT_EQ(table.Cells[0][1], "  " + ObjectGlyphs()[2]);
  EXPECT_EQ(table.Cells[1][2], "***");
  EXPECT_EQ(table.Cells[2][0], "01.01.2000");
  int marked = 0;
  for (int r = 2; r < table.Rows; ++r)
    if (table.Cells[static_cast<std::size_t>(r)][1].find('#') != std::string::npos) ++marked;
  EXPECT_GT(marked, 15);
  std::string upper;
  for (char ch : ObjectNames()[2])
    upper += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  EXPECT_EQ(BuildEphemerisTable(e_, 5, false, true).Cells[0][1], "  " + upper);
  ASSERT_TRUE(Run(120, 3));
  table = BuildEphemerisTable(e_, 1, false, true);
  for (int r = 1; r < table.Rows; ++r)
    EXPECT_EQ(table.Cells[static_cast<std::size_t>(r)][1].find('#'), std::string::npos);
}

}  // namespace
}  // namespace pendrel
