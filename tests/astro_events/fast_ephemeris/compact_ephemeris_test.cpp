/*
 * Tests a cache of planetary positions stored at fixed steps: the layout of its records and files,
 * the build that writes them, the loading that rejects bad ones, and the interpolation that fills
 * a bar. A build writes a header (.ep2) and two record files, .ep1 for real and .ep1a for visible
 * positions. Load checks the header against the records and holds one kind at a time;
 * ReadFastEphemeris then fills a bar or returns false, leaving that moment to the kernel.
 * BuiltCacheTest shares one real build among its tests, while the tests on FastRecordTest use
 * hand-made records or short builds.
 */
#include "astro_events/fast_ephemeris/compact_ephemeris.h"

#include <gtest/gtest.h>
#include <swephexp.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/houses/house_cusps.h"
#include "astro_kernel/houses/house_systems.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "foundation/chart/point_formula.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/extended80.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

constexpr double kHalfDay = DayInCenturies / 2;

std::string Bytes(std::span<const std::uint8_t> bytes) {
  // The length is passed along because records contain zero bytes, at which a plain C string would
  // end.
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

double Longitude(const TElementRecord& bar, int n) {
  return Real6ToDouble(bar.Longitudes[static_cast<std::size_t>(n)]);
}

// A build's window as the build sees it: the texts it was shown, Break at
// the n-th question (0: never) and the messages after it closed.
class FakeWindow : public TFastEphemerisProgress {
 public:
  explicit FakeWindow(int break_at = 0, std::vector<std::string>* sink = nullptr)
      : break_at_(break_at), sink_(sink) {}
  void SetText(const std::string& text) override { texts.push_back(text); }
  // The count goes up before the comparison, so the first question is number 1 and a break_at of 0
  // is never met.
  bool BreakPressed() override { return ++questions == break_at_; }
  void Close() override { ++closed; }
  void Message(const std::string& text) override {
    // closed must be exactly 1, so a window closed twice is caught here as well as a message sent
    // too early.
    EXPECT_EQ(closed, 1) << "a message comes after the window is freed";
    messages.push_back(text);
    // The sink outlives the window: one handed over through FastEphemerisWindow belongs to its
    // receiver and may be gone when the test looks at the messages.
    if (sink_ != nullptr) sink_->push_back(text);
  }
  std::vector<std::string> texts, messages;
  int questions = 0;
  int closed = 0;

 private:
  int break_at_;
  std::vector<std::string>* sink_;
};

// Writes a cache by hand: the header and the same records as both kinds.
void WriteCache(const std::string& base, const TFastEphemerisHeader& header,
                const std::vector<TFastEphemerisRecord>& records) {
  // A failed ASSERT leaves this helper, not the test that called it.
  ASSERT_TRUE(test::WriteFileBytes(base + ".ep2", Bytes(FastHeaderToBytes(header))));
  std::string bytes;
  for (const auto& r : records) bytes += Bytes(FastRecordToBytes(r));
  ASSERT_TRUE(test::WriteFileBytes(base + ".ep1", bytes));
  ASSERT_TRUE(test::WriteFileBytes(base + ".ep1a", bytes));
}

// Ten records every 12 hours from 2020 January 1; every value 1e10 but
// those a test sets.
struct SmallCache {
  // The count takes in both ends, so ten records span nine steps.
  TFastEphemerisHeader header{DateToCenturies(2020, 1, 1, 0),
                              DateToCenturies(2020, 1, 1, 0) + 9 * kHalfDay, 10};
  std::vector<TFastEphemerisRecord> records;
  SmallCache() {
    records.resize(10);
    for (std::size_t i = 0; i < records.size(); ++i) {
      auto& r = records[i];
      r.Moment = header.First + static_cast<double>(i) * kHalfDay;
      // Obliquity and node differ from record to record, so a test can tell a value copied from
      // one record from an interpolated one.
      r.Obliquity = 23.44 + 0.001 * static_cast<double>(i);
      r.Node = 100 - 0.05 * static_cast<double>(i);
      for (auto& q : r.Values) q.fill(kMissing);
    }
  }
  // Moment at fractional grid position x.
  double At(double x) const { return header.First + x * kHalfDay; }
};

using FastRecordTest = test::ProgramStateTest;

TEST_F(FastRecordTest, HeaderAndRecordFieldsSitAtTheirOffsets) {
  const TFastEphemerisHeader header{-0.5, 1.3, 58441};
  const auto hb = FastHeaderToBytes(header);
  // Two 10-byte extended reals at 0 and 10, then a 32-bit count at 20 with its low byte first,
  // make the 24 bytes.
  ASSERT_EQ(hb.size(), 24u);
  const Extended80 first = DoubleToExtended80(-0.5), last = DoubleToExtended80(1.3);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), hb.begin()));
  EXPECT_TRUE(std::equal(last.begin(), last.end(), hb.begin() + 10));
  EXPECT_EQ(hb[20] | hb[21] << 8 | hb[22] << 16 | hb[23] << 24, 58441);
  EXPECT_EQ(FastHeaderFromBytes(hb), header);

  TFastEphemerisRecord r;
  r.Moment = 1.25;
  r.Obliquity = 23.4;
  r.Node = 300.5;
  for (std::size_t q = 0; q < kFastQuantities; ++q)
    for (std::size_t j = 0; j < kFastBodies; ++j)
      r.Values[q][j] = 10.0 * static_cast<double>(q) + static_cast<double>(j) / 8;
  r.Values[kFastHelioLongitude][1] = kMissing;
  r.Values[kFastGeoDistance][3] = std::nan("");  // no 6-byte real: stored as missing
  const auto rb = FastRecordToBytes(r);
  // Three 8-byte doubles, then 6 quantities of 15 bodies as 6-byte reals: 24 + 6 x 15 x 6 = 564.
  // The row of one quantity takes 90 bytes.
  ASSERT_EQ(rb.size(), 564u);
  double d = 0;
  std::memcpy(&d, &rb[16], 8);
  EXPECT_EQ(d, 300.5);
  // The geocentric distance of object 2 and the heliocentric latitude of
  // object 14 as 6-byte reals.
  Real6 value;
  // Row 3 starts at 24 + 3 x 90 = 294 and object 2 lies 2 x 6 = 12 bytes further; its value is 10
  // x 3 + 2 / 8 = 30.25.
  std::memcpy(value.bytes.data(), &rb[294 + 12], 6);
  EXPECT_EQ(Real6ToDouble(value), 30.25);
  std::memcpy(value.bytes.data(), &rb[474 + 84], 6);
  EXPECT_EQ(Real6ToDouble(value), 50 + 14.0 / 8);

  const TFastEphemerisRecord back = FastRecordFromBytes(rb);
  EXPECT_EQ(back.Moment, 1.25);
  EXPECT_EQ(back.Obliquity, 23.4);
  // The missing value comes back exactly, and the NaN comes back as the same value, so a reader
  // needs one test for both.
  EXPECT_EQ(back.Values[kFastHelioLongitude][1], kMissing);
  EXPECT_EQ(back.Values[kFastGeoDistance][3], kMissing);
  EXPECT_EQ(back.Values[kFastGeoLatitude][7], 20 + 7.0 / 8);
}

TEST_F(FastRecordTest, GridOfTheYears) {
  const TFastEphemerisHeader grid = FastEphemerisGrid(1950, 2030, 12);
  // 80 years with 20 leap days are 29220 days with two records each, plus one for the closing end:
  // 58441.
  EXPECT_EQ(grid.Count, 58441);
  EXPECT_EQ(grid.First, DateToCenturies(1950, 1, 1, 0));
  EXPECT_EQ(grid.Last, DateToCenturies(2030, 1, 1, 0));
  EXPECT_EQ(FastEphemerisGrid(2024, 2025, 12).Count, 733);  // a leap year
  // 366 / 30 is 12.2, so 12 whole steps and the starting point make 13.
  EXPECT_EQ(FastEphemerisGrid(2024, 2025, 24 * 30).Count, 13);
  struct Case {
    const char* name;
    int first, last;
    double hours;
  } cases[] = {{"no span", 2000, 2000, 12},
               {"backwards", 2030, 1950, 12},
               {"too long to hold", -1000, 1500, 12},
               {"no step", 1950, 2030, 0}};
  // A count of 0 marks years or a step that give no usable grid. From -1000 to 1500 some 1.8
  // million records would be needed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FastEphemerisGrid(c.first, c.last, c.hours).Count, 0);
  }
}

TEST_F(FastRecordTest, RecordIsTheChartOfTheMomentWithoutParallax) {
  // Both settings are switched on so that two things can be seen: the record leaves parallax out
  // even when it is asked for, and the call restores what it changed.
  Calculation().ParalaksDetect = 1;
  Calculation().UseVLight = 1;
  const double t = DateToCenturies(2024, 3, 1, 12);
  TFastEphemerisRecord visible, real;
  // Kind 1 is the visible position and 0 the real one; the same numbers choose the record file in
  // Load.
  ASSERT_TRUE(MakeFastEphemerisRecord(1, visible, t));
  ASSERT_TRUE(MakeFastEphemerisRecord(0, real, t));
  // The settings are put back.
  EXPECT_EQ(Calculation().ParalaksDetect, 1);
  EXPECT_EQ(Calculation().UseVLight, 1);

  TChartRec chart;
  chart.ObjectFlags.fill(0);
  for (int k = 0; k <= 14; ++k) chart.ObjectFlags[static_cast<std::size_t>(k)] = 1;
  chart.ObjectFlags[kObjNode] = 1;
  chart.Moment = t;
  // ComputeChart follows the settings, so parallax must go off for the comparison, while UseVLight
  // stays 1 to match the visible record. The values are then expected to be equal to the last bit.
  Calculation().ParalaksDetect = 0;
  ASSERT_GT(ComputeChart(chart, 1), 0);
  EXPECT_EQ(visible.Moment, t);
  EXPECT_EQ(visible.Obliquity, TrueObliquity(t));
  EXPECT_EQ(visible.Node, chart.GeoLongitude[kObjNode]);
  for (std::size_t j = 0; j < kFastBodies; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(visible.Values[kFastGeoLongitude][j], chart.GeoLongitude[j]);
    EXPECT_EQ(visible.Values[kFastGeoLatitude][j], chart.GeoLatitude[j]);
    EXPECT_EQ(visible.Values[kFastHelioDistance][j], chart.HelioDistance[j]);
  }
  // The Moon's heliocentric longitude is stored as missing, and a read has to pass that on instead
  // of treating 1e10 as an angle.
  EXPECT_TRUE(IsMissing(visible.Values[kFastHelioLongitude][kObjMoon]));
  // Aberration moves the visible Sun some 20 seconds of arc behind the true.
  const double aberration =
      ArcDifference(visible.Values[kFastGeoLongitude][0], real.Values[kFastGeoLongitude][0]);
  EXPECT_NEAR(aberration, 20.5 / 3600, 2.0 / 3600);
}

// A cache of 2024..2026 every 12 hours, built once for the suite.
class BuiltCacheTest : public test::ProgramStateTest {
 protected:
  // A build computes 2 x 1463 records, so one serves the whole suite. Tests must leave the shared
  // folder unchanged and alter copies of its files instead.
  static void SetUpTestSuite() {
    std::string name = (std::filesystem::temp_directory_path() / "pendrel_fast_XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so it needs the string's own writable
    // buffer.
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    folder_ = new std::string(name + "/");
    ASSERT_EQ(BuildFastEphemeris(Base(), 2024, 2026, 12, nullptr), TFastBuild::Created);
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(*folder_);
    delete folder_;
  }
  static std::string Base() { return *folder_ + kFastEphemerisBase; }
  // The three files copied into the program folder.
  void CopyIntoProgramFolder() {
    for (const char* ext : {".ep2", ".ep1", ".ep1a"}) {
      ASSERT_TRUE(
          test::WriteFileBytes(TCompactEphem::FileName() + ext, test::ReadFileBytes(Base() + ext)));
    }
  }
  static std::string* folder_;
};
std::string* BuiltCacheTest::folder_ = nullptr;

TEST_F(BuiltCacheTest, FilesHoldTheHeaderAndTheCountOfRecordsTwice) {
  const TFastEphemerisHeader grid = FastEphemerisGrid(2024, 2026, 12);
  ASSERT_EQ(grid.Count, 1463);
  const std::string header = test::ReadFileBytes(Base() + ".ep2");
  ASSERT_EQ(header.size(), 24u);
  EXPECT_EQ(FastHeaderFromBytes(std::span<const std::uint8_t, 24>(
                reinterpret_cast<const std::uint8_t*>(header.data()), 24)),
            grid);
  const std::string real = test::ReadFileBytes(Base() + ".ep1");
  const std::string visible = test::ReadFileBytes(Base() + ".ep1a");
  ASSERT_EQ(real.size(), 1463u * 564);
  ASSERT_EQ(visible.size(), 1463u * 564);
  for (std::size_t i : {std::size_t{0}, std::size_t{731}, std::size_t{1462}}) {
    SCOPED_TRACE(i);
    // The moment is interpolated between the two ends, not summed step by step: the records are
    // compared byte for byte, and a double rounded differently would break that.
    const double t = LinearInterpolate(grid.First, grid.Last, 0, 1462, static_cast<double>(i));
    TFastEphemerisRecord expected;
    ASSERT_TRUE(MakeFastEphemerisRecord(1, expected, t));
    EXPECT_EQ(visible.substr(i * 564, 564), Bytes(FastRecordToBytes(expected)));
    ASSERT_TRUE(MakeFastEphemerisRecord(0, expected, t));
    EXPECT_EQ(real.substr(i * 564, 564), Bytes(FastRecordToBytes(expected)));
  }
  EXPECT_EQ(FastRecordFromBytes(std::span<const std::uint8_t, 564>(
                                    reinterpret_cast<const std::uint8_t*>(real.data()), 564))
                .Moment,
            grid.First);
}

TEST_F(BuiltCacheTest, LoadRefusesMissingAndMalformedFiles) {
  const std::string base = dir_.file("cache");
  const std::string header = test::ReadFileBytes(Base() + ".ep2");
  const std::string records = test::ReadFileBytes(Base() + ".ep1");
  auto with_header = [&](double first, double last, std::int32_t count) {
    return Bytes(FastHeaderToBytes({first, last, count}));
  };
  const TFastEphemerisHeader grid = FastEphemerisGrid(2024, 2026, 12);
  // With count 0 the empty record file has just the size the header calls for, so the refusal has
  // to come from the count itself. Likewise the cases with no span and with the ends reversed keep
  // a fitting count and size.
  struct Case {
    const char* name;
    bool has_header;
    std::string header;
    bool has_records;
    std::string records;
    const char* message;
  } cases[] = {
      {"no header", false, "", true, records, "File not found"},
      {"no records", true, header, false, "", "File not found"},
      {"one record short", true, header, true, records.substr(564), "File invalid format #1"},
      {"a byte more", true, header, true, records + "x", "File invalid format #1"},
      {"short header", true, header.substr(0, 20), true, records, "File invalid format #1"},
      {"count 0", true, with_header(grid.First, grid.Last, 0), true, "", "File invalid format #1"},
      {"count below 0", true, with_header(grid.First, grid.Last, -3), true, "",
       "File invalid format #1"},
      {"no span", true, with_header(grid.First, grid.First, 1463), true, records,
       "File invalid format #1"},
      {"backwards", true, with_header(grid.Last, grid.First, 1463), true, records,
       "File invalid format #1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files go first, since a case that lacks one would otherwise find the file left by the
    // case before.
    std::filesystem::remove(base + ".ep2");
    std::filesystem::remove(base + ".ep1");
    if (c.has_header) {
      ASSERT_TRUE(test::WriteFileBytes(base + ".ep2", c.header));
    }
    if (c.has_records) {
      ASSERT_TRUE(test::WriteFileBytes(base + ".ep1", c.records));
    }
    TCompactEphem cache;
    std::string message;
    EXPECT_FALSE(cache.Load(base, 0, message));
    EXPECT_EQ(message, c.message);
    EXPECT_FALSE(cache.Loaded());
    // A refused load leaves nothing behind: kind -1 and the marker moment. The read below asks for
    // a moment 100 steps into the grid, so it is the empty cache and not the moment that makes it
    // fail.
    EXPECT_EQ(cache.LoadedKind(), -1);
    EXPECT_EQ(cache.FirstMoment(), kFastNothingLoaded);
    TElementRecord bar;
    EXPECT_FALSE(ReadFastEphemeris(cache, false, false, grid.First + 100 * kHalfDay, 40, -74, bar));
  }
}

TEST_F(BuiltCacheTest, SameKindIsReadOnceAndTheOtherKindAgain) {
  const std::string base = dir_.file("cache");
  // The header is found whatever the case of its letters.
  ASSERT_TRUE(test::WriteFileBytes(base + ".EP2", test::ReadFileBytes(Base() + ".ep2")));
  ASSERT_TRUE(test::WriteFileBytes(base + ".ep1", test::ReadFileBytes(Base() + ".ep1")));
  TCompactEphem cache;
  std::string message;
  ASSERT_TRUE(cache.Load(base, 0, message));
  EXPECT_EQ(cache.LoadedKind(), 0);
  EXPECT_EQ(cache.Count(), 1463);
  // With the file gone, a second Load of kind 0 can succeed only from memory.
  std::filesystem::remove(base + ".ep1");
  EXPECT_TRUE(cache.Load(base, 0, message));  // nothing read
  EXPECT_EQ(cache.Records().size(), 1463u);
  // Kind 1 needs .ep1a, which was not written here. The failed switch also drops the records of
  // kind 0, so a caller cannot go on with positions of the wrong kind.
  EXPECT_FALSE(cache.Load(base, 1, message));
  EXPECT_EQ(message, "File not found");
  EXPECT_FALSE(cache.Loaded());
}

TEST_F(BuiltCacheTest, OpenLoadsTheRecordsOfTheVisiblePositionSetting) {
  CopyIntoProgramFolder();
  int windows = 0;
  // Counts the windows asked for. With complete files in place Open has nothing to build, so the
  // count stays 0.
  FastEphemerisWindow() = [&windows] {
    ++windows;
    return std::make_unique<FakeWindow>();
  };
  TCompactEphem& cache = ProgramFastEphemeris();
  Calculation().UseVLight = 1;
  int yields = 0;
  cache.Open([&yields] { ++yields; });
  EXPECT_EQ(cache.LoadedKind(), 1);
  // Records 0, 100 and so on to 1400 make 15 calls out of 1463 records.
  EXPECT_EQ(yields, 1 + 15);  // after the header and every 100th record
  const double sun_visible = cache.Records()[500].Values[kFastGeoLongitude][0];
  Calculation().UseVLight = 0;
  // Open looks at the setting again, so the change of UseVLight replaces the loaded records with
  // those of the other file.
  cache.Open();
  EXPECT_EQ(cache.LoadedKind(), 0);
  EXPECT_NE(cache.Records()[500].Values[kFastGeoLongitude][0], sun_visible);
  EXPECT_EQ(windows, 0);
}

// The interpolated cache between its grid points against the chart of the
// same moment, by the built-in theories with visible positions.
TEST_F(BuiltCacheTest, CacheAgreesWithTheChartBetweenGridPoints) {
  TCompactEphem cache;
  std::string message;
  ASSERT_TRUE(cache.Load(Base(), 1, message)) << message;
  double worst_moon = 0, worst_other = 0;
  // Steps of 97 records reach 1458, and the largest fraction gives 1458.79, short of the last
  // interval, where reads are refused.
  for (int i = 3; i < 1460; i += 97) {
    for (double f : {0.21, 0.5, 0.79}) {
      const double t = cache.Records()[static_cast<std::size_t>(i)].Moment + f * kHalfDay;
      SCOPED_TRACE("record " + std::to_string(i) + " + " + std::to_string(f));
      TElementRecord bar;
      ASSERT_TRUE(ReadFastEphemeris(cache, false, false, t, 40.7, -74, bar));
      TChartRec chart;
      chart.ObjectFlags.fill(0);
      for (int k = 0; k <= 14; ++k) chart.ObjectFlags[static_cast<std::size_t>(k)] = 1;
      chart.Moment = t;
      ASSERT_GT(ComputeChart(chart, 1), 0);
      for (int j = 0; j <= 14; ++j) {
        const auto n = static_cast<std::size_t>(j);
        // The Moon covers some 13 degrees a day, far more than the other bodies, so a parabola
        // through 12-hour points fits it less closely; it is allowed four times the angle.
        const double angle = j == kObjMoon ? 0.002 : 0.0005;
        const double distance = j == kObjMoon ? 2e-5 : 1e-5;
        const double dl = std::fabs(ArcDifference(chart.GeoLongitude[n], Longitude(bar, j)));
        EXPECT_LE(dl, angle) << "longitude of " << j;
        EXPECT_NEAR(bar.Arrays[kLatitudeArray][n], chart.GeoLatitude[n], angle) << j;
        EXPECT_NEAR(bar.Arrays[kGeoDistanceArray][n], chart.GeoDistance[n],
                    distance * chart.GeoDistance[n])
            << j;
        // The Moon is kept out of the comparison because its heliocentric longitude is missing,
        // and an arc measured to 1e10 would mean nothing.
        if (j != kObjMoon) {
          EXPECT_LE(std::fabs(ArcDifference(chart.HelioLongitude[n],
                                            bar.Arrays[kHelioLongitudeArray][n])),
                    angle + 1e-4)  // a single holds some 4e-5 degree near 360
              << j;
          EXPECT_NEAR(bar.Arrays[kHelioLatitudeArray][n], chart.HelioLatitude[n], angle) << j;
        } else {
          EXPECT_TRUE(IsMissing(bar.Arrays[kHelioLongitudeArray][n]));
        }
        (j == kObjMoon ? worst_moon : worst_other) =
            std::max(j == kObjMoon ? worst_moon : worst_other, dl);
      }
    }
  }
  // Kept in the test report, where a loss of accuracy can be seen before a limit is crossed.
  RecordProperty("worst_moon_longitude", std::to_string(worst_moon));
  RecordProperty("worst_other_longitude", std::to_string(worst_other));
}

// The Swiss Ephemeris at the moment's dynamical time (the kernel's delta T):
// the cache is no further from it than the chart computation is, plus the
// interpolation's 0.002 degree.
TEST_F(BuiltCacheTest, CacheAgainstTheSwissEphemeris) {
  char path[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(path);
  TCompactEphem cache;
  std::string message;
  ASSERT_TRUE(cache.Load(Base(), 1, message)) << message;
  const int bodies[] = {SE_SUN,     SE_MOON,   SE_MERCURY, SE_VENUS,   SE_MARS,
                        SE_JUPITER, SE_SATURN, SE_URANUS,  SE_NEPTUNE, SE_PLUTO};
  for (double t : {DateToCenturies(2024, 2, 29, 7.3), DateToCenturies(2025, 7, 14, 19.9),
                   DateToCenturies(2025, 12, 30, 3.1)}) {
    TElementRecord bar;
    ASSERT_TRUE(ReadFastEphemeris(cache, false, false, t, 40.7, -74, bar));
    TChartRec chart;
    chart.ObjectFlags.fill(0);
    for (int k = 0; k <= 9; ++k) chart.ObjectFlags[static_cast<std::size_t>(k)] = 1;
    chart.Moment = t;
    ASSERT_GT(ComputeChart(chart, 1), 0);
    // swe_calc wants a Julian day in ephemeris time. The moment counts centuries of 36525 days
    // from day 2415020, and DeltaT is in centuries too, so it is scaled in the same way before it
    // is added.
    const double tt = t * 36525 + 2415020 + DeltaT(t) * 36525;
    for (int j = 0; j <= 9; ++j) {
      SCOPED_TRACE("body " + std::to_string(j));
      double xx[6];
      char error[AS_MAXCH];
      const std::int32_t rc = swe_calc(tt, bodies[j], SEFLG_SWIEPH, xx, error);
      // Without its data files the library falls back to a built-in theory and still returns
      // success. The flag in the result tells which was used, so a silent fallback fails here.
      ASSERT_TRUE(rc >= 0 && (rc & SEFLG_SWIEPH) != 0) << "no ephemeris files: " << error;
      const double kernel_gap =
          std::fabs(ArcDifference(xx[0], chart.GeoLongitude[static_cast<std::size_t>(j)]));
      const double cache_gap = std::fabs(ArcDifference(xx[0], Longitude(bar, j)));
      // The chart's own gap is allowed in full, so the test judges the interpolation and not the
      // theories behind the chart.
      EXPECT_LE(cache_gap, kernel_gap + 0.002);
    }
  }
}

TEST_F(BuiltCacheTest, MomentsOutsideTheGridAreLeftToTheKernel) {
  TCompactEphem cache;
  TElementRecord bar;
  ClearElementRecord(bar);
  // 7 is a marker: with nothing loaded even the moment must stay, whereas a loaded cache sets it
  // for moments it cannot serve too.
  bar.Moment = 7;
  // Nothing loaded: the bar is not touched.
  EXPECT_FALSE(ReadFastEphemeris(cache, false, false, 0.5, 40, -74, bar));
  EXPECT_EQ(bar.Moment, 7);

  std::string message;
  ASSERT_TRUE(cache.Load(Base(), 1, message));
  const double first = cache.FirstMoment(), last = cache.LastMoment();
  // A read needs a record on both sides of its central one, which is trunc(x times count / (count
  // - 1)) for grid position x. The first grid point gives record 0, with no left neighbour. The
  // middle of the last interval, x = 1461.5, gives trunc(1462.4997) = 1462, the last record, with
  // no right one.
  struct Case {
    const char* name;
    double t;
    bool read;
  } cases[] = {
      {"first grid point", first, false},
      {"before the grid", first - DayInCenturies, false},
      {"second grid point", first + kHalfDay * 1.001, true},
      {"last interval", last - 0.5 * kHalfDay, false},
      {"last grid point", last, false},
      {"after the grid", last + kHalfDay, false},
      {"missing moment", kMissing, false},
      {"middle", (first + last) / 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Real6 marker = *DoubleToReal6(5);
    // Longitudes are set to 5 before each case, so missing values afterwards show that a refused
    // read clears them and leaves no stale places.
    bar.Longitudes.fill(marker);
    EXPECT_EQ(ReadFastEphemeris(cache, false, false, c.t, 40, -74, bar), c.read);
    EXPECT_EQ(bar.Moment, c.t);  // the moment and its obliquity are set either way
    if (!c.read) {
      for (int k = 0; k < 40; ++k) EXPECT_TRUE(IsMissing(Longitude(bar, k))) << k;
      EXPECT_TRUE(IsMissing(bar.Arrays[kLatitudeArray][0]));
    } else {
      EXPECT_FALSE(IsMissing(Longitude(bar, kObjSun)));
    }
  }
}

TEST_F(BuiltCacheTest, HousesAndPointsOfAnIntradayBar) {
  TCompactEphem cache;
  std::string message;
  ASSERT_TRUE(cache.Load(Base(), 1, message));
  const double latitude = 40.7, longitude = -74;
  // 2025 June 1 at 16:00 UT (noon in New York) and at 4:00 UT (midnight).
  const double noon = DateToCenturies(2025, 6, 1, 16), midnight = DateToCenturies(2025, 6, 1, 4);

  TElementRecord bar;
  ASSERT_TRUE(ReadFastEphemeris(cache, false, false, noon, latitude, longitude, bar));
  // Without houses the slots of the cusps and of the points 35, 36, 38 and 39 stay missing, while
  // 30 to 34 are still filled.
  for (int k : {18, 23, 29, 35, 36, 38, 39}) EXPECT_TRUE(IsMissing(Longitude(bar, k))) << k;
  // The positions in mundo need no houses: every body with a place has one.
  for (std::size_t j = 0; j < 15; ++j)
    EXPECT_EQ(IsMissing(bar.Arrays[kMundaneArray][j]),
              IsMissing(Longitude(bar, static_cast<int>(j))))
        << j;
  for (std::size_t j = 0; j <= 9; ++j) EXPECT_FALSE(IsMissing(bar.Arrays[kMundaneArray][j])) << j;
  for (int k = 30; k <= 34; ++k) EXPECT_FALSE(IsMissing(Longitude(bar, k))) << k;
  EXPECT_NEAR(FloatMod(360, Longitude(bar, 31) - Longitude(bar, 30)), 180, 1e-9);
  EXPECT_NEAR(FloatMod(360, Longitude(bar, 32) - Longitude(bar, 33)), 180, 1e-9);
  std::array<double, 40> longitudes{};
  for (int k = 0; k < 40; ++k) longitudes[static_cast<std::size_t>(k)] = Longitude(bar, k);
  // The formula's own slot is emptied, so the expected value is rebuilt from the other 39 and
  // cannot lean on the result being checked.
  longitudes[34] = kMissing;
  EXPECT_NEAR(Longitude(bar, 34), EvaluateObjectFormula(FigureFormula(), longitudes, noon), 1e-9);

  Calculation().ParsUseDayNight = 1;
  ASSERT_TRUE(ReadFastEphemeris(cache, true, false, noon, latitude, longitude, bar));
  HouseCuspArray cusps;
  cusps.fill(kMissing);
  HouseCusps(cusps, latitude, longitude, noon, Longitude(bar, 0));
  for (int k = 0; k < 12; ++k)
    EXPECT_NEAR(Longitude(bar, 18 + k), cusps[static_cast<std::size_t>(k)], 1e-9) << k;
  const double asc = Longitude(bar, 18), sun = Longitude(bar, 0), moon = Longitude(bar, 1);
  // Sidereal time is in hours; 15 degrees an hour turn it into the right ascension of the
  // meridian.
  const double ramc = LocalSiderealTime(noon, longitude) * 15;
  EXPECT_NEAR(Longitude(bar, 38), EastPointLongitude(ramc, bar.Obliquity), 1e-9);
  EXPECT_NEAR(Longitude(bar, 39), VertexLongitude(ramc, bar.Obliquity, latitude), 1e-9);
  // By day: the Sun more than 180 degrees past the Ascendant.
  ASSERT_GT(FloatMod(360, sun - asc), 180);
  // By day the second body is subtracted: Ascendant + Moon - Sun for 35, Ascendant + object 4 -
  // object 6 for 36. By night the two bodies of each pair change sign, as the midnight read below
  // shows.
  EXPECT_NEAR(Longitude(bar, 35), asc + moon - sun, 1e-9);
  EXPECT_NEAR(Longitude(bar, 36), asc + Longitude(bar, 4) - Longitude(bar, 6), 1e-9);
  // The Sun at noon is in house 10: between 270 and 300 in mundo.
  EXPECT_GE(bar.Arrays[kMundaneArray][0], 270);
  // House n covers 30 x (n - 1) up to 30 x n, so house 10 ends at 300 and the upper limit is left
  // out.
  EXPECT_LT(bar.Arrays[kMundaneArray][0], 300);
  for (std::size_t j = 0; j < 15; ++j) {
    if (IsMissing(Longitude(bar, static_cast<int>(j)))) {
      EXPECT_TRUE(IsMissing(bar.Arrays[kMundaneArray][j])) << j;
      continue;
    }
    EXPECT_GE(bar.Arrays[kMundaneArray][j], 0) << j;
    EXPECT_LT(bar.Arrays[kMundaneArray][j], 360) << j;
  }

  ASSERT_TRUE(ReadFastEphemeris(cache, true, false, midnight, latitude, longitude, bar));
  const double asc2 = Longitude(bar, 18), sun2 = Longitude(bar, 0), moon2 = Longitude(bar, 1);
  // Makes sure that the night branch is the one tested; with the Sun above the horizon the
  // expected values below would be the wrong ones.
  ASSERT_LT(FloatMod(360, sun2 - asc2), 180);
  EXPECT_NEAR(Longitude(bar, 35), asc2 - moon2 + sun2, 1e-9);  // by night
  EXPECT_NEAR(Longitude(bar, 36), asc2 - Longitude(bar, 4) + Longitude(bar, 6), 1e-9);
  Calculation().ParsUseDayNight = 0;  // the day formula always
  ASSERT_TRUE(ReadFastEphemeris(cache, true, false, midnight, latitude, longitude, bar));
  EXPECT_NEAR(Longitude(bar, 35), asc2 + moon2 - sun2, 1e-9);
  Calculation().ParsUseDayNight = 2;  // no part points
  // The bar still holds 35 and 36 from the read before, so finding them missing shows that a read
  // clears the points it does not compute.
  ASSERT_TRUE(ReadFastEphemeris(cache, true, false, midnight, latitude, longitude, bar));
  EXPECT_TRUE(IsMissing(Longitude(bar, 35)));
  EXPECT_TRUE(IsMissing(Longitude(bar, 36)));
}

// The positions in mundo of every body agree with the chart computation's
// at the same moment and place, with and without houses (intraday and daily
// histories) and with and without the parallax: a table of moments by day
// and by night over two years, 40.7 N 74 W as in New York.
TEST_F(BuiltCacheTest, PositionsInMundoAreTheChartComputationsOwn) {
  TCompactEphem cache;
  std::string message;
  ASSERT_TRUE(cache.Load(Base(), 1, message)) << message;
  const double latitude = 40.7, longitude = -74;
  std::vector<double> moments;
  // 29.77 days are 29 days and some 18.5 hours, so successive moments move round the clock and
  // meet day and night. The 23 steps reach 685 days, still inside the grid.
  for (int i = 0; i < 24; ++i)
    moments.push_back(DateToCenturies(2024, 2, 1, 0.37) + i * 29.77 * DayInCenturies);
  double worst = 0;
  for (const bool parallax : {false, true}) {
    // ComputeChart takes parallax from this setting, ReadFastEphemeris from its argument, so the
    // two have to be switched together.
    Calculation().ParalaksDetect = parallax ? 1 : 0;
    for (const bool with_houses : {false, true}) {
      for (const double t : moments) {
        SCOPED_TRACE(std::string(parallax ? "parallax " : "") + (with_houses ? "houses " : "") +
                     std::to_string(t));
        TElementRecord bar;
        ASSERT_TRUE(ReadFastEphemeris(cache, with_houses, parallax, t, latitude, longitude, bar));
        TChartRec chart;
        chart.ObjectFlags.fill(0);
        for (int k = 0; k <= 14; ++k) chart.ObjectFlags[static_cast<std::size_t>(k)] = 1;
        // The chart takes its place as packed degrees, minutes and seconds. 40.7 is 40 degrees 42
        // minutes, so no fraction of a second is lost.
        chart.BirthData.Latitude = DecimalToPackedDMS(latitude);
        chart.BirthData.Longitude = DecimalToPackedDMS(longitude);
        chart.Moment = t;
        ASSERT_GT(ComputeChart(chart, 1), 0);
        for (std::size_t j = 0; j <= 14; ++j) {
          // The further bodies have no place without the Swiss Ephemeris,
          // in either.
          if (IsMissing(chart.MundanePosition[j])) {
            // A missing place is accepted for objects 10 to 14 alone, so the skip cannot hide a
            // planet that lost its position.
            EXPECT_GE(j, 10u);
            EXPECT_TRUE(IsMissing(bar.Arrays[kMundaneArray][j])) << j;
            continue;
          }
          const double difference =
              std::fabs(ArcDifference(chart.MundanePosition[j], bar.Arrays[kMundaneArray][j]));
          EXPECT_LE(difference, 0.01) << "object " << j;
          worst = std::max(worst, difference);
        }
      }
    }
  }
  RecordProperty("worst_mundane_difference", std::to_string(worst));
}

TEST_F(BuiltCacheTest, ParallaxMovesTheBodiesUpToNeptune) {
  TCompactEphem cache;
  std::string message;
  ASSERT_TRUE(cache.Load(Base(), 1, message));
  const double t = DateToCenturies(2025, 3, 10, 5.5);
  TElementRecord geo, topo;
  ASSERT_TRUE(ReadFastEphemeris(cache, false, false, t, 40.7, -74, geo));
  ASSERT_TRUE(ReadFastEphemeris(cache, false, true, t, 40.7, -74, topo));
  for (int j = 0; j <= 8; ++j) {
    SCOPED_TRACE(j);
    double lon = Longitude(geo, j), lat = geo.Arrays[kLatitudeArray][static_cast<std::size_t>(j)];
    // Corrects lon and lat in place, which turns the geocentric values into the expected ones.
    TopocentricCorrection(lon, lat, 40.7, -74, t,
                          geo.Arrays[kGeoDistanceArray][static_cast<std::size_t>(j)]);
    EXPECT_NEAR(Longitude(topo, j), lon, 1e-6);
    // The latitude gets a wider limit because the arrays hold singles, while longitudes are 6-byte
    // reals.
    EXPECT_NEAR(topo.Arrays[kLatitudeArray][static_cast<std::size_t>(j)], lat, 1e-5);
  }
  EXPECT_GT(std::fabs(ArcDifference(Longitude(geo, 1), Longitude(topo, 1))), 0.1);  // the Moon
  // Exact equality: these bodies must skip the correction, not just receive a tiny one.
  EXPECT_EQ(Longitude(topo, 9), Longitude(geo, 9));  // Pluto and beyond stay
  EXPECT_EQ(Longitude(topo, 12), Longitude(geo, 12));
}

TEST_F(FastRecordTest, InterpolationOfStoredValues) {
  SmallCache small;
  auto& r = small.records;
  // The Sun's longitude through 0/360, its latitude through 360 unwrapped.
  for (std::size_t i = 2; i <= 6; ++i)
    r[i].Values[kFastGeoLongitude][0] = FloatMod(360, 355.5 + static_cast<double>(i));
  // Latitudes are not wrapped, so 359, 359.5 and 360 are interpolated as plain numbers, giving
  // 359.625 at 4.25.
  r[3].Values[kFastGeoLatitude][0] = 359.0;
  r[4].Values[kFastGeoLatitude][0] = 359.5;
  r[5].Values[kFastGeoLatitude][0] = 360.0;
  // Record 4 has no heliocentric longitude of the Moon, its neighbours do.
  r[3].Values[kFastHelioLongitude][1] = 10;
  r[5].Values[kFastHelioLongitude][1] = 12;
  // Mars's distance known at the centre only: no parabola.
  r[4].Values[kFastGeoDistance][4] = 1.5;
  WriteCache(dir_.file("small"), small.header, small.records);
  TCompactEphem cache;
  std::string message;
  ASSERT_TRUE(cache.Load(dir_.file("small"), 0, message)) << message;

  TElementRecord bar;
  // The central record: trunc(4.25 x 10 / 9) = 4.
  const double t = small.At(4.25);
  ASSERT_TRUE(ReadFastEphemeris(cache, false, false, t, 40, -74, bar));
  // Records 3 to 5 hold 358.5, 359.5 and 0.5. Unwrapped they lie on a line, and a quarter step
  // past 359.5 is 359.75; taken raw, the fall to 0.5 would bend the parabola.
  EXPECT_NEAR(Longitude(bar, 0), 359.75, 1e-9);
  EXPECT_NEAR(bar.Arrays[kLatitudeArray][0], 359.625, 1e-4);
  // The neighbours 10 and 12 do not fill the gap at the centre: the result stays missing instead
  // of becoming 11.
  EXPECT_TRUE(IsMissing(bar.Arrays[kHelioLongitudeArray][1]));
  EXPECT_TRUE(IsMissing(bar.Arrays[kGeoDistanceArray][4]));
  EXPECT_TRUE(IsMissing(Longitude(bar, 2)));
  EXPECT_EQ(bar.Obliquity, r[4].Obliquity);  // the central record's, not interpolated
  // The node, unlike the obliquity, is interpolated: 100 - 0.2125 = 99.7875.
  EXPECT_NEAR(Longitude(bar, kObjNode), 100 - 0.05 * 4.25, 1e-9);

  // Past the wrap, from records 4..6 (trunc(4.75 x 10 / 9) = 5).
  ASSERT_TRUE(ReadFastEphemeris(cache, false, false, small.At(4.75), 40, -74, bar));
  // Record 5 holds 0.5 and the moment lies a quarter step before it, so the result is 0.25.
  EXPECT_NEAR(Longitude(bar, 0), 0.25, 1e-9);
}

// Break in either pass and a failed write leave no short file and no
// header of another build.
TEST_F(FastRecordTest, BrokenOrFailedBuildsLeaveNoShortFile) {
  const std::string base = dir_.file("cache");
  SmallCache old;
  WriteCache(base, old.header, old.records);
  const std::string old_header = test::ReadFileBytes(base + ".ep2");
  const std::string old_records = test::ReadFileBytes(base + ".ep1a");

  // 25 moments per pass at 30-day steps: Break at the 3rd and the 30th
  // record.
  for (int at : {3, 30}) {
    SCOPED_TRACE(at);
    // Question 30 falls in the second pass, at its fifth record. By then one kind has been
    // computed in full, and it still must not replace the old files.
    FakeWindow window(at);
    EXPECT_EQ(BuildFastEphemeris(base, 2024, 2026, 720, &window), TFastBuild::Broken);
    EXPECT_EQ(test::ReadFileBytes(base + ".ep2"), old_header);
    EXPECT_EQ(test::ReadFileBytes(base + ".ep1a"), old_records);
    EXPECT_EQ(window.closed, 1);
    EXPECT_TRUE(window.messages.empty());
  }

  // Makes renaming fail, so the build breaks off while putting its files in place. The switch is
  // turned off again before the first ASSERT, which could otherwise leave it on for later tests.
  platform::SetFailRenameForTests(true);
  FakeWindow window;
  EXPECT_EQ(BuildFastEphemeris(base, 2024, 2026, 720, &window), TFastBuild::WriteFailed);
  platform::SetFailRenameForTests(false);
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_NE(window.messages[0].find("could not be written"), std::string::npos);
  // The old header went first, so the old records are never read again.
  TCompactEphem cache;
  std::string message;
  EXPECT_FALSE(cache.Load(base, 1, message));
  EXPECT_EQ(message, "File not found");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  // No temporary file is left either. An old header beside new records of the same count would
  // pass the size check in Load and give them the wrong moments, which is why it has to go first.
  EXPECT_EQ(left, (std::vector<std::string>{"cache.ep1", "cache.ep1a"}));
  EXPECT_EQ(test::ReadFileBytes(base + ".ep1a"), old_records);
}

TEST_F(FastRecordTest, CompleteBuildTellsItsProgressAndIsDone) {
  const std::string base = dir_.file("cache");
  FakeWindow window;
  // 731 days / 30 give 24 steps and so 25 moments. The second pass opens with 25 of 50 charts
  // done, hence the 50%.
  ASSERT_EQ(BuildFastEphemeris(base, 2024, 2026, 720, &window), TFastBuild::Created);
  // 25 moments a pass; every 100th record (only the first here) is shown.
  EXPECT_EQ(window.texts,
            (std::vector<std::string>{"0%  done (0 charts)", "50%  done (25 charts)"}));
  EXPECT_EQ(window.questions, 50);  // Break is read after every record
  EXPECT_EQ(window.messages, std::vector<std::string>{"The fast ephemeris has been created!"});
  TCompactEphem cache;
  std::string message;
  ASSERT_TRUE(cache.Load(base, 1, message));
  EXPECT_EQ(cache.Count(), 25);

  FakeWindow refused;
  EXPECT_EQ(BuildFastEphemeris(base, 2026, 2024, 12, &refused), TFastBuild::Refused);
  ASSERT_EQ(refused.messages.size(), 1u);
  // The refusal names the years as they were given and comes before any progress text.
  EXPECT_NE(refused.messages[0].find("got 2026 to 2024"), std::string::npos);
  EXPECT_TRUE(refused.texts.empty());
}

// A build that cannot write is said once; Open then builds no more in this
// run, and the fills compute with the kernel.
TEST_F(FastRecordTest, OpenBuildsOnceWhenTheFolderCannotBeWritten) {
  int windows = 0;
  std::vector<std::string> messages;
  FastEphemerisWindow() = [&] {
    ++windows;
    return std::make_unique<FakeWindow>(0, &messages);
  };
  // Permission bits do not hold back root, so the build fails here only when the tests run as an
  // ordinary user.
  ASSERT_EQ(chmod(dir_.path().c_str(), 0555), 0);
  TCompactEphem& cache = ProgramFastEphemeris();
  cache.Open();
  // The failure is remembered in the cache object, so this second call must return without asking
  // for another window.
  cache.Open();
  // Made writable again before the checks, so the folder can be cleaned up whatever they find.
  ASSERT_EQ(chmod(dir_.path().c_str(), 0755), 0);
  EXPECT_EQ(windows, 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("could not be written"), std::string::npos);
  EXPECT_TRUE(cache.BuildFailed());
  EXPECT_FALSE(cache.Loaded());
  TElementRecord bar;
  EXPECT_FALSE(ReadFastEphemeris(cache, false, false, 0.5, 40, -74, bar));
}

}  // namespace
}  // namespace pendrel
