// The Swiss Ephemeris binding against the same library called directly
// (Debian libswe, data from swe-standard-data): what the binding passes on
// must be the library's answer for the moment's own dynamical time.

#include "astro_kernel/ephemeris/swiss_ephemeris.h"

#include <unistd.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/ephemeris/minor_bodies.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "foundation/time/calendar.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// Degrees per radian: divide by it to get radians, multiply to get degrees.
constexpr double kRad = 57.29577951308232;
// Here T counts Julian centuries from JD 2415020.0, not from J2000.0 as in the series tests. T =
// 1.0 is therefore JD 2451545.0, and moving a T value from one test file to the other shifts it by
// a century.
double JulianDayOf(double T) {
  return T * 36525.0 + 2415020.0;
}
double MomentOfJd(double jd) {
  return (jd - 2415020.0) / 36525.0;
}

// Keeps the settings and the binding of a test apart from the next one.
class SwissTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    // The two folder settings are emptied after loading so that a path left by an earlier test
    // cannot steer this one. The path set last serves the tests' own direct swe_ calls, which do
    // not go through the binding.
    LoadSwissLibrary();
    Calculation().SwessPath.clear();
    Calculation().SwessPathAdd.clear();
    char path[] = "/usr/share/libswe/ephe";
    swe_set_ephe_path(path);
  }
  void TearDown() override {
    // Binds the library afresh, whatever a test replaced or hid.
    SetSwissLibraryHiddenForTests(false);
  }
};

// What the library itself says for one body and moment. The arrays follow swe_calc: longitude,
// latitude, distance, then their speeds. A negative return code means the call failed and the
// array must not be used.
struct Reference {
  double geo[6] = {};
  double helio[6] = {};
  int geo_rc = 0;
  int helio_rc = 0;
};

Reference LibraryAnswer(int body, double T, int extra_flags) {
  Reference r;
  char error[AS_MAXCH];
  const double jd_ut = JulianDayOf(T);
  // swe_calc expects dynamical time, while T stands for universal time. swe_deltat returns the
  // difference in days, so it can be added directly. Both calls below use the same jd_tt.
  const double jd_tt = jd_ut + swe_deltat(jd_ut);
  r.geo_rc = swe_calc(jd_tt, body, extra_flags, r.geo, error);
  r.helio_rc = swe_calc(jd_tt, body, extra_flags | SEFLG_HELCTR, r.helio, error);
  return r;
}

TEST_F(SwissTest, LoadsBySonameFromTheSystemNeverFromTheProgramFolder) {
  // Decoys beside the program: neither may be what gets loaded.
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("libswe.so.2.0"), "not a library"));
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("swedll32.dll"), "not a library"));
  // SetUp has already bound the library, before the decoys existed. Binding again makes the search
  // run with them in place; without this line the test would only look at the earlier result.
  SetSwissLibraryHiddenForTests(false);
  ASSERT_TRUE(SwissBinding().loaded);
  const std::string file = SwissLibraryFile();
  EXPECT_FALSE(file.empty());
  // rfind with position 0 can match at the very start only, so npos means that the file's path
  // does not begin with the program folder.
  EXPECT_EQ(file.rfind(dir_.path(), 0), std::string::npos) << file;
  char real_program[PATH_MAX];
  // The folder is also compared in its resolved form, since the temporary folder may be reached
  // through a symbolic link while the library file is reported by its real path.
  ASSERT_NE(realpath(dir_.path().c_str(), real_program), nullptr);
  EXPECT_EQ(file.rfind(real_program, 0), std::string::npos) << file;
  EXPECT_NE(SwissBinding().functions.calc, nullptr);
  EXPECT_NE(SwissBinding().functions.house_pos, nullptr);
  EXPECT_EQ(SwissPlanetName(SE_CERES), "Ceres");
  EXPECT_EQ(DefaultSwissFolder(), dir_.path() + "Swiss/");
}

TEST_F(SwissTest, HiddenLibraryGivesFalseAndMissingValues) {
  SetSwissLibraryHiddenForTests(true);
  EXPECT_FALSE(SwissBinding().loaded);
  SwissPosition p;
  // An arbitrary value that must be gone afterwards: the failed call has to overwrite the caller's
  // struct with missing values, not just return false.
  p.geo_longitude = 5;
  EXPECT_FALSE(SwissBodyPosition(SE_MARS, 1.0, p));
  EXPECT_TRUE(IsMissing(p.geo_longitude) && IsMissing(p.geo_latitude) &&
              IsMissing(p.helio_longitude) && IsMissing(p.helio_latitude) &&
              IsMissing(p.right_ascension) && IsMissing(p.declination) &&
              IsMissing(p.helio_distance) && IsMissing(p.geo_distance));
  EXPECT_FALSE(SwissNodeApsides(SE_MARS, 0, 1.0, p));
  EXPECT_FALSE(SwissFixedStar("Aldebaran", 1.0, p));
  EXPECT_EQ(SwissPlanetName(SE_MARS), "");
  SetSwissLibraryHiddenForTests(false);
  EXPECT_TRUE(SwissBinding().loaded);
  EXPECT_TRUE(SwissBodyPosition(SE_MARS, 1.0, p));
}

// Bodies of every kind the driver and the chart objects ask for, at moments
// from 500 BC to 2100. A calendar round trip of the moment would put the
// year before 0 one year off; universal time on the heliocentric call would
// move Mercury by some 10".
TEST_F(SwissTest, BodyPositionsAreTheLibrarysAtDynamicalTime) {
  const int bodies[] = {SE_SUN,       SE_MOON,   SE_MERCURY, SE_VENUS,  SE_MARS,      SE_JUPITER,
                        SE_SATURN,    SE_URANUS, SE_NEPTUNE, SE_PLUTO,  SE_MEAN_NODE, SE_TRUE_NODE,
                        SE_MEAN_APOG, SE_CHIRON, SE_CERES,   SE_PALLAS, SE_JUNO,      SE_VESTA};
  const double jds[] = {1538432.5 + 0.3, 2433282.5, 2451545.0, 2460409.2625, 2488069.5};
  for (int light : {1, 0}) {
    // With UseVLight at 1 the binding should pass no extra flag, with 0 it should pass
    // SEFLG_TRUEPOS, which leaves out light time; the reference below is asked with the matching
    // flag.
    Calculation().UseVLight = static_cast<std::uint8_t>(light);
    for (double jd : jds) {
      for (int body : bodies) {
        SCOPED_TRACE("body " + std::to_string(body) + " jd " + std::to_string(jd) + " light " +
                     std::to_string(light));
        const double T = MomentOfJd(jd);
        const Reference want = LibraryAnswer(body, T, light ? 0 : SEFLG_TRUEPOS);
        SwissPosition got;
        const bool ok = SwissBodyPosition(body, T, got);
        // Chiron's file covers 675..4650 only.
        ASSERT_EQ(ok, want.geo_rc >= 0 && want.helio_rc >= 0);
        if (!ok) {
          // Only Chiron may be without an answer. A missing data file for another body would make
          // binding and library fail alike and pass the comparison above, but it is caught here.
          EXPECT_EQ(body, SE_CHIRON);
          EXPECT_TRUE(IsMissing(got.geo_longitude));
          continue;
        }
        EXPECT_DOUBLE_EQ(got.geo_longitude, want.geo[0]);
        EXPECT_DOUBLE_EQ(got.geo_latitude, want.geo[1]);
        EXPECT_DOUBLE_EQ(got.geo_distance, want.geo[2]);
        double ra = 0, dec = 0;
        // Latitude goes in before longitude, the reverse of the library's array order; swapping
        // the two would still compile.
        EclipticToEquatorial(T, want.geo[1], want.geo[0], ra, dec);
        EXPECT_DOUBLE_EQ(got.right_ascension, ra);
        EXPECT_DOUBLE_EQ(got.declination, dec);
        // A heliocentric longitude of exactly 0 is taken as "no answer", and longitude and
        // distance become missing together. The latitude is passed on in either case, which is why
        // its check stands outside the branches.
        if (want.helio[0] != 0) {
          EXPECT_DOUBLE_EQ(got.helio_longitude, want.helio[0]);
          EXPECT_DOUBLE_EQ(got.helio_distance, want.helio[2]);
        } else {
          // The Sun and the lunar points have no heliocentric place.
          EXPECT_TRUE(IsMissing(got.helio_longitude));
          EXPECT_TRUE(IsMissing(got.helio_distance));
        }
        EXPECT_DOUBLE_EQ(got.helio_latitude, want.helio[1]);
      }
    }
  }
}

// The equatorial place from the library's ecliptic one agrees with the
// library's own to the accuracy of the kernel's obliquity.
TEST_F(SwissTest, EquatorialPlaceAgreesWithTheLibrary) {
  const double T = MomentOfJd(2460409.2625);
  for (int body : {SE_SUN, SE_MOON, SE_MARS, SE_CERES}) {
    SCOPED_TRACE(body);
    SwissPosition got;
    ASSERT_TRUE(SwissBodyPosition(body, T, got));
    double xx[6];
    char error[AS_MAXCH];
    const double jd_tt = JulianDayOf(T) + swe_deltat(JulianDayOf(T));
    ASSERT_GE(swe_calc(jd_tt, body, SEFLG_EQUATORIAL, xx, error), 0);
    // The remainder takes the short way round the circle: 359.999 against 0.001 counts as -0.002,
    // not 359.998. The tolerance of 0.003 degrees is about 11 arc seconds.
    EXPECT_NEAR(std::remainder(got.right_ascension - xx[0], 360.0), 0.0, 0.003);
    EXPECT_NEAR(got.declination, xx[1], 0.003);
  }
}

std::vector<std::string> g_forwarded_paths;
// The library is reached through plain function pointers, which can carry no state, so the fakes
// write to globals. This one also forwards the path, so that real positions can still be computed
// after it.
void RecordAndSetPath(const char* path) {
  g_forwarded_paths.push_back(path);
  swe_set_ephe_path(path);
}

// The folder last handed to the library, for the fakes that fail in one.
std::string g_path_in_library;
void RememberLibraryPath(const char* path) {
  g_path_in_library = path;
  swe_set_ephe_path(path);
}

// Recorded calls of the fakes below.
std::vector<std::string> g_paths;
int g_calc_calls = 0;

// Does not forward the path, so it suits tests whose calc function is a fake too.
void RecordPath(const char* path) {
  g_paths.push_back(path);
}
// Reports an error by its negative result and leaves the output array untouched.
std::int32_t FailingCalc(double, int, std::int32_t, double*, char*) {
  ++g_calc_calls;
  return -1;
}
// Succeeds, since the returned flags are not negative, but with longitude 0. The latitude depends
// on the heliocentric flag, 2.5 without and -1.5 with it, so a test can tell which of the two
// calls filled a field.
std::int32_t ZeroLongitudeCalc(double, int, std::int32_t flags, double* xx, char*) {
  ++g_calc_calls;
  xx[0] = 0;
  xx[1] = (flags & SEFLG_HELCTR) ? -1.5 : 2.5;
  xx[2] = 1.25;
  return flags;
}

TEST_F(SwissTest, FailedCallTriesTheSecondFolderOnce) {
  // A reference into the live binding, so the assignments take effect at once and last until the
  // library is bound again in TearDown.
  auto& f = SwissBinding().functions;
  f.set_ephe_path = RecordPath;
  f.calc = FailingCalc;
  struct Case {
    const char* name;
    std::string main, second;
    std::vector<std::string> paths;
    int calls;
  };
  const Case cases[] = {
      {"no second folder", "/data/main/", "", {"/data/main/:/usr/share/libswe/ephe"}, 1},
      {"second folder",
       "/data/main/",
       "D:\\astro\\",
       {"/data/main/:/usr/share/libswe/ephe", "D:/astro/:/usr/share/libswe/ephe"},
       2},
      {"no folders", "", "", {"/usr/share/libswe/ephe"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_paths.clear();
    g_calc_calls = 0;
    // Makes the binding forget the folder it handed over last. The first two cases share a main
    // folder, and an unchanged folder is not handed over again, so the record could otherwise lack
    // an entry.
    SwissBinding().path_in_use.clear();
    Calculation().SwessPath = c.main;
    Calculation().SwessPathAdd = c.second;
    // The counter runs on over the cases, so only its growth is compared.
    const int failed_before = SwissBinding().failed_calls;
    SwissPosition p;
    EXPECT_FALSE(SwissBodyPosition(SE_CHIRON, 1.0, p));
    EXPECT_EQ(g_paths, c.paths);
    // One call per folder: once the geocentric request has failed, the heliocentric one is not
    // made in that folder. With a second folder this gives 2 calls, not 4.
    EXPECT_EQ(g_calc_calls, c.calls);
    EXPECT_EQ(SwissBinding().failed_calls - failed_before, c.calls);
    EXPECT_TRUE(IsMissing(p.geo_longitude));
  }
}

// Handing a path makes the library close and reopen its files: an unchanged
// folder is handed once, a changed one at the next call.
TEST_F(SwissTest, FolderIsHandedWhenItChanges) {
  SwissBinding().functions.set_ephe_path = RecordAndSetPath;
  // Starts from an unknown folder, so that the first request has to hand one over.
  SwissBinding().path_in_use.clear();
  g_forwarded_paths.clear();
  Calculation().SwessPath = "/data/one/";
  SwissPosition p;
  ASSERT_TRUE(SwissBodyPosition(SE_MARS, 1.0, p));
  // A different body with the same folder must not add an entry: three requests, two paths.
  ASSERT_TRUE(SwissBodyPosition(SE_MOON, 1.0, p));
  Calculation().SwessPath = "/data/two/";
  ASSERT_TRUE(SwissBodyPosition(SE_MARS, 1.0, p));
  const std::vector<std::string> expected = {"/data/one/:/usr/share/libswe/ephe",
                                             "/data/two/:/usr/share/libswe/ephe"};
  EXPECT_EQ(g_forwarded_paths, expected);
}

// Several bodies at one moment are answered as each alone: every body of
// every kind, Chiron outside its file's years, and a body that fails in the
// main folder only, which sends all of them through the single requests
// with their second folder. The library is asked for every geocentric
// place before the heliocentric ones.
std::vector<std::int32_t> g_flags;
std::int32_t CeresFailsInTheMainFolder(double tjd, int body, std::int32_t flags, double* xx,
                                       char* error) {
  g_flags.push_back(flags);
  // The answer depends on the folder last recorded by RememberLibraryPath, so the two fakes have
  // to be installed together. Bodies other than Ceres go through to the real library.
  if (body == SE_CERES && g_path_in_library.find("/second/") == std::string::npos) return -1;
  return swe_calc(tjd, body, flags, xx, error);
}

TEST_F(SwissTest, SeveralBodiesAreAnsweredAsEachAlone) {
  struct Case {
    const char* name;
    double jd;
    bool ceres_fails;
    int light;
  };
  const Case cases[] = {{"2024", 2460409.2625, false, 1},
                        {"2024 without light time", 2460409.2625, false, 0},
                        {"500 BC: no Chiron", 1538432.8, false, 1},
                        {"Ceres only in the second folder", 2451545.0, true, 1}};
  const std::vector<int> bodies = {SE_SUN,    SE_MOON,      SE_MARS,  SE_PLUTO, SE_TRUE_NODE,
                                   SE_CHIRON, SE_MEAN_APOG, SE_CERES, SE_JUNO,  SE_VESTA};
  // A copy of the whole function table, not a reference: each case puts it back before installing
  // its own fakes, so the Ceres fake cannot reach into a later case.
  const auto library = SwissBinding().functions;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Calculation().UseVLight = static_cast<std::uint8_t>(c.light);
    auto& f = SwissBinding().functions;
    f = library;
    if (c.ceres_fails) {
      f.calc = CeresFailsInTheMainFolder;
      f.set_ephe_path = RememberLibraryPath;
      Calculation().SwessPathAdd = "/second/";
    }
    // Forces the folder to be handed over anew. The Ceres fake reads g_path_in_library, which
    // would otherwise still hold whatever was recorded before.
    SwissBinding().path_in_use.clear();
    const double T = MomentOfJd(c.jd);
    std::vector<SwissPosition> together(bodies.size());
    // A plain array, because std::vector<bool> packs its elements and cannot be passed as a run of
    // bool. It has room for 16 results and the list holds 10 bodies.
    bool found[16] = {};
    SwissBodyPositions(bodies, T, together, found);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      SCOPED_TRACE(bodies[i]);
      SwissPosition alone;
      const bool alone_found = SwissBodyPosition(bodies[i], T, alone);
      EXPECT_EQ(found[i], alone_found);
      // States the expected outcome independently, as two equal failures would satisfy the line
      // above. Chiron in 500 BC is the one miss; Ceres must be found even when the main folder
      // fails.
      EXPECT_EQ(found[i], !(bodies[i] == SE_CHIRON && c.jd < 2000000));
      const double got[] = {together[i].geo_longitude,   together[i].geo_latitude,
                            together[i].helio_longitude, together[i].helio_latitude,
                            together[i].right_ascension, together[i].declination,
                            together[i].helio_distance,  together[i].geo_distance};
      const double want[] = {alone.geo_longitude,  alone.geo_latitude,    alone.helio_longitude,
                             alone.helio_latitude, alone.right_ascension, alone.declination,
                             alone.helio_distance, alone.geo_distance};
      // Exact equality, since both ways should end in the same library results. It also compares
      // fields that are missing on both sides, such as the Sun's heliocentric longitude, which
      // works only while the missing marker equals itself; a NaN would not.
      for (int k = 0; k < 8; ++k) EXPECT_EQ(got[k], want[k]) << k;
    }
    Calculation().SwessPathAdd.clear();
  }

  auto& f = SwissBinding().functions;
  f = library;
  // The lambda captures nothing, so it converts to the function pointer the table holds.
  f.calc = [](double tjd, int body, std::int32_t flags, double* xx, char* error) {
    g_flags.push_back(flags);
    return swe_calc(tjd, body, flags, xx, error);
  };
  // The Ceres case has recorded flags here as well, so the list is emptied before the one call
  // that counts.
  g_flags.clear();
  std::vector<SwissPosition> out(3);
  bool found[3] = {};
  SwissBodyPositions(std::vector<int>{SE_CHIRON, SE_CERES, SE_VESTA}, 1.24, out, found);
  // The plain 0 for the geocentric requests relies on UseVLight being 1, as the last case above
  // left it; with 0 the flags would include SEFLG_TRUEPOS.
  EXPECT_EQ(g_flags,
            (std::vector<std::int32_t>{0, 0, 0, SEFLG_HELCTR, SEFLG_HELCTR, SEFLG_HELCTR}));

  // Without the library nothing is found.
  SetSwissLibraryHiddenForTests(true);
  // out still holds good positions from the call before, so the checks below also show that they
  // were cleared. Only the first two of its three elements belong to this request.
  SwissBodyPositions(std::vector<int>{SE_MARS, SE_CERES}, 1.24, out, found);
  EXPECT_FALSE(found[0] || found[1]);
  EXPECT_TRUE(IsMissing(out[0].geo_longitude));
  EXPECT_TRUE(IsMissing(out[1].helio_distance));
}

TEST_F(SwissTest, ZeroLongitudeFromTheLibraryIsNoValue) {
  auto& f = SwissBinding().functions;
  f.calc = ZeroLongitudeCalc;
  SwissPosition p;
  // The request counts as successful although the longitude is missing. Right ascension and
  // declination fall away with it, because they are computed from the ecliptic place, while
  // latitude and geocentric distance remain. On the heliocentric side the distance goes missing
  // too, though the fake supplied 1.25 for both.
  EXPECT_TRUE(SwissBodyPosition(SE_MARS, 1.0, p));
  EXPECT_TRUE(IsMissing(p.geo_longitude));
  EXPECT_TRUE(IsMissing(p.right_ascension));
  EXPECT_TRUE(IsMissing(p.declination));
  EXPECT_EQ(p.geo_latitude, 2.5);
  EXPECT_EQ(p.geo_distance, 1.25);
  EXPECT_TRUE(IsMissing(p.helio_longitude));
  EXPECT_TRUE(IsMissing(p.helio_distance));
  EXPECT_EQ(p.helio_latitude, -1.5);
}

TEST_F(SwissTest, NodesAndApsidesAreTheLibrarysMeanElements) {
  const double T = MomentOfJd(2451545.0);
  const double jd_tt = 2451545.0 + swe_deltat(2451545.0);
  // swe_nod_aps fills four places in a fixed order: ascending node, descending node, perihelion,
  // aphelion. The rows follow that order, so the which argument of SwissNodeApsides can be used as
  // the row number.
  double geo[4][6], helio[4][6];
  char error[AS_MAXCH];
  ASSERT_GE(swe_nod_aps(jd_tt, SE_MARS, 0, SE_NODBIT_MEAN, geo[0], geo[1], geo[2], geo[3], error),
            0);
  ASSERT_GE(swe_nod_aps(jd_tt, SE_MARS, SEFLG_HELCTR, SE_NODBIT_MEAN, helio[0], helio[1], helio[2],
                        helio[3], error),
            0);
  for (int which = 0; which < 4; ++which) {
    SCOPED_TRACE(which);
    SwissPosition p;
    ASSERT_TRUE(SwissNodeApsides(SE_MARS, which, T, p));
    EXPECT_DOUBLE_EQ(p.geo_longitude, geo[which][0]);
    EXPECT_DOUBLE_EQ(p.geo_latitude, geo[which][1]);
    EXPECT_DOUBLE_EQ(p.helio_longitude, helio[which][0]);
    EXPECT_DOUBLE_EQ(p.helio_distance, helio[which][2]);
  }
  SwissPosition p;
  // Valid selectors are 0 to 3; the first one beyond is refused.
  EXPECT_FALSE(SwissNodeApsides(SE_MARS, 4, T, p));
}

TEST_F(SwissTest, FixedStarByName) {
  const double T = MomentOfJd(2460409.2625);
  const double jd_tt = JulianDayOf(T) + swe_deltat(JulianDayOf(T));
  // Has to be a writable buffer of AS_MAXCH characters, because swe_fixstar writes the star's full
  // name back into it. A string literal would not do.
  char star[AS_MAXCH] = "Aldebaran";
  double xx[6];
  char error[AS_MAXCH];
  ASSERT_GE(swe_fixstar(star, jd_tt, 0, xx, error), 0);
  SwissPosition p;
  ASSERT_TRUE(SwissFixedStar("Aldebaran", T, p));
  EXPECT_DOUBLE_EQ(p.geo_longitude, xx[0]);
  EXPECT_DOUBLE_EQ(p.geo_latitude, xx[1]);
  // An absolute check beside the comparison with the library: Gemini begins at 60 degrees, so 10
  // degrees 7 minutes in it is 60 + 10 + 7/60, about 70.12.
  EXPECT_NEAR(p.geo_longitude, 70.12, 0.05);  // 10 Gemini 07 in 2024
  EXPECT_FALSE(IsMissing(p.helio_longitude));
  // p still holds Aldebaran's place, so the missing longitude after this call shows that a failed
  // search clears the old answer.
  EXPECT_FALSE(SwissFixedStar("No such star anywhere", T, p));
  EXPECT_TRUE(IsMissing(p.geo_longitude));
}

// Meeus' conversion, as the library's date arguments want it: historical
// years (astronomical year 0 and below lowered by one).
TEST(SwissDateTest, CenturiesToSwissDate) {
  struct Case {
    double jd;
    int year, month, day;
    // The same time of day in two forms: decimal hours, and hours with the minutes as two
    // decimals. A Julian day starts at noon, so the fraction .2625 is 6.3 hours past noon, or 18.3
    // hours; that is 18 h 18 min, packed as 18.18.
    double hours, packed;
  };
  const Case cases[] = {
      {2415020.0, 1899, 12, 31, 12.0, 12.0},
      {2451545.0 - 0.25, 2000, 1, 1, 6.0, 6.0},
      {2460409.2625, 2024, 4, 8, 18.3, 18.18},
      {0.0, -4714, 11, 24, 12.0, 12.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jd);
    int year = 0, month = 0, day = 0;
    double hours = 0, packed = 0;
    CenturiesToSwissDate(MomentOfJd(c.jd), year, month, day, hours, packed);
    EXPECT_EQ(year, c.year);
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(day, c.day);
    // The trip from Julian day to centuries and back loses a little precision, so the times get a
    // tolerance while the date must match exactly.
    EXPECT_NEAR(hours, c.hours, 1e-6);
    EXPECT_NEAR(packed, c.packed, 1e-6);
  }
}

// The minor-body stand-in: the library's places in radians, from absolute
// folders, the current folder untouched, and nothing left over on failure.

TEST_F(SwissTest, MinorBodiesFromTheLibraryInRadians) {
  char cwd_before[PATH_MAX];
  ASSERT_NE(getcwd(cwd_before, sizeof cwd_before), nullptr);
  SwissBinding().functions.set_ephe_path = RecordAndSetPath;
  SwissBinding().path_in_use.clear();
  g_forwarded_paths.clear();
  const double jd = 2460409.2625;
  // MinorBodyPosition is given jd in universal time, whereas the direct calls need dynamical time;
  // passing jd to both would compare two different moments.
  const double jd_tt = jd + swe_deltat(jd);
  // The two angles are given in degrees and turned into radians here.
  const MinorBodyObserver observer = {0, 40.7 / kRad, -74.0 / kRad};
  struct Case {
    int code, body, object;
  };
  const Case cases[] = {{kMinorChiron, SE_CHIRON, 10},
                        {kMinorCeres, SE_CERES, 11},
                        {kMinorJuno, SE_JUNO, 12},
                        {kMinorPallas, SE_PALLAS, 13},
                        {kMinorVesta, SE_VESTA, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(MinorBodyObject(c.code), c.object);
    double ecl[6], equ[6], hel[6];
    char error[AS_MAXCH];
    ASSERT_GE(swe_calc(jd_tt, c.body, 0, ecl, error), 0);
    ASSERT_GE(swe_calc(jd_tt, c.body, SEFLG_EQUATORIAL, equ, error), 0);
    ASSERT_GE(swe_calc(jd_tt, c.body, SEFLG_HELCTR, hel, error), 0);
    MinorBodyResult r;
    ASSERT_TRUE(MinorBodyPosition(c.code, jd, kMinorGeocentric, observer, r));
    // Elements 6 and 7 hold the ecliptic longitude and latitude, 4 and 5 the right ascension and
    // declination. They are in radians and are converted for the comparison with the library's
    // degrees.
    EXPECT_NEAR(r[6] * kRad, ecl[0], 1e-9);
    EXPECT_NEAR(r[7] * kRad, ecl[1], 1e-9);
    EXPECT_NEAR(r[4] * kRad, equ[0], 1e-9);
    EXPECT_NEAR(r[5] * kRad, equ[1], 1e-9);
    ASSERT_TRUE(MinorBodyPosition(c.code, jd, kMinorHeliocentric, observer, r));
    EXPECT_NEAR(r[6] * kRad, hel[0], 1e-9);
    EXPECT_NEAR(r[7] * kRad, hel[1], 1e-9);
    // r is reused from the geocentric request, so this also shows that its right ascension does
    // not linger in a heliocentric answer.
    EXPECT_TRUE(IsMissing(r[4]));
  }
  // Without this check the loop below would pass on an empty record and prove nothing.
  ASSERT_FALSE(g_forwarded_paths.empty());
  for (const std::string& path : g_forwarded_paths) {
    EXPECT_EQ(path, dir_.path() + "EPHEM/:/usr/share/libswe/ephe");
  }
  char cwd_after[PATH_MAX];
  ASSERT_NE(getcwd(cwd_after, sizeof cwd_after), nullptr);
  EXPECT_STREQ(cwd_before, cwd_after);
  // Object numbers end at 14 with Vesta; an unknown code gives -1.
  EXPECT_EQ(MinorBodyObject(15), -1);
}

TEST_F(SwissTest, MinorBodyFailureLeavesMissingValues) {
  MinorBodyResult r;
  // Repeated before the failing requests so that r holds real values; otherwise the missing ones
  // could simply be left from the failure before.
  ASSERT_TRUE(MinorBodyPosition(kMinorCeres, 2451545.0, kMinorGeocentric, {}, r));
  // A failing request after a good one keeps nothing of the good one.
  EXPECT_FALSE(MinorBodyPosition(15, 2451545.0, kMinorGeocentric, {}, r));
  for (double v : r) EXPECT_TRUE(IsMissing(v));
  ASSERT_TRUE(MinorBodyPosition(kMinorCeres, 2451545.0, kMinorGeocentric, {}, r));
  // The body is valid this time; what is refused is the centre, 2, given in place of
  // kMinorGeocentric or kMinorHeliocentric.
  EXPECT_FALSE(MinorBodyPosition(kMinorCeres, 2451545.0, 2, {}, r));
  for (double v : r) EXPECT_TRUE(IsMissing(v));
  ASSERT_TRUE(MinorBodyPosition(kMinorCeres, 2451545.0, kMinorGeocentric, {}, r));
  SwissBinding().functions.calc = FailingCalc;
  EXPECT_FALSE(MinorBodyPosition(kMinorCeres, 2451545.0, kMinorGeocentric, {}, r));
  for (double v : r) EXPECT_TRUE(IsMissing(v));
  // Binding afresh replaces FailingCalc with the real function, which the good request on the next
  // line needs before the library is hidden.
  SetSwissLibraryHiddenForTests(false);
  ASSERT_TRUE(MinorBodyPosition(kMinorCeres, 2451545.0, kMinorGeocentric, {}, r));
  SetSwissLibraryHiddenForTests(true);
  EXPECT_FALSE(MinorBodyPosition(kMinorCeres, 2451545.0, kMinorGeocentric, {}, r));
  for (double v : r) EXPECT_TRUE(IsMissing(v));
}

}  // namespace
}  // namespace pendrel
