// The eight kinds of added objects: what each writes into a positions
// record, the packed definition, the mean motion, the store that owns them
// and their keys in a settings file.
#include "astrology/objects/added_objects.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "astro_events/per_bar/star_table.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "astrology/objects/added_object_file.h"
#include "astrology/objects/added_object_positions.h"
#include "astrology/settings/astro_settings.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/chart_values.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/uniform_random.h"
#include "foundation/program/added_object_store.h"
#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel {
namespace {

// The arrays of a positions record, by name, for telling which were written.
struct Column {
  const char* name;
  std::span<const double> values;
};
// Each span points into p and owns nothing, so the result may be used only while p is alive and
// stays in place. The names must match the ones in the tests' expected lists letter for letter,
// since Written builds its strings from them.
std::vector<Column> Columns(const TPositionsRec& p) {
  return {{"geo longitude", p.GeoLongitude},   {"helio longitude", p.HelioLongitude},
          {"declination", p.Declination},      {"declination longitude", p.DeclinationLongitude},
          {"sidereal", p.SiderealLongitude},   {"draconic", p.DraconicLongitude},
          {"geo latitude", p.GeoLatitude},     {"right ascension", p.RightAscension},
          {"helio latitude", p.HelioLatitude}, {"mundane", p.MundanePosition},
          {"geo distance", p.GeoDistance}};
}
// "name@object" for every value that is not missing.
std::vector<std::string> Written(const TPositionsRec& p) {
  std::vector<std::string> out;
  for (const Column& c : Columns(p))
    for (std::size_t i = 0; i < c.values.size(); ++i)
      if (!IsMissing(c.values[i])) out.push_back(std::string(c.name) + "@" + std::to_string(i));
  // PhaseValue is not among the columns and gets a pass of its own. No expected list in these
  // tests names a phase, so a 5 left over from Dirty would show up as an extra entry and fail the
  // comparison.
  for (std::size_t i = 0; i < p.PhaseValue.size(); ++i)
    if (!IsMissing(p.PhaseValue[i])) out.push_back("phase@" + std::to_string(i));
  return out;
}
// Spells the expected entries as Written does: At(12, {"declination"}) gives "declination@12".
std::vector<std::string> At(int object, std::initializer_list<const char*> names) {
  std::vector<std::string> out;
  for (const char* name : names) out.push_back(std::string(name) + "@" + std::to_string(object));
  return out;
}
// A record with a value everywhere, to see that a computation clears it.
TPositionsRec Dirty() {
  // A braced list in a range-for deduces a single pointer type, so arrays of different lengths
  // cannot share one loop. The value 5 only has to be something IsMissing does not accept as
  // missing.
  TPositionsRec p;
  for (auto* a : {&p.GeoLongitude, &p.HelioLongitude, &p.Declination, &p.DeclinationLongitude,
                  &p.SiderealLongitude, &p.DraconicLongitude})
    a->fill(5);
  for (auto* a :
       {&p.GeoLatitude, &p.RightAscension, &p.HelioLatitude, &p.MundanePosition, &p.GeoDistance})
    a->fill(5);
  p.PhaseValue.fill(5);
  return p;
}

// Rows of the star table.
constexpr std::int32_t kVegaRow = 7;
constexpr std::int32_t kAldebaranRow = 16;

TNewObjectDef Def(std::int32_t kind) {
  TNewObjectDef def;
  def.Kind = kind;
  return def;
}

class AddedObjectsTest : public test::ProgramStateTest {
 protected:
  // The library is loaded before its function table is copied into saved_, because TearDown puts
  // that copy back. Taken earlier, the copy would not hold the loaded functions.
  void SetUp() override {
    LoadSwissLibrary();
    ASSERT_TRUE(SwissBinding().loaded);
    Calculation().SwessPath.clear();
    Calculation().SwessPathAdd.clear();
    Calculation().ParalaksDetect = 0;
    saved_ = SwissBinding().functions;
    char path[] = "/usr/share/libswe/ephe";
    swe_set_ephe_path(path);
  }
  // The function table and the hidden flag are reached through global accessors and outlive a
  // single test. GoogleTest runs TearDown after a failed ASSERT in the test body too, so a fake or
  // a hidden library does not reach the next test.
  void TearDown() override {
    SwissBinding().functions = saved_;
    SetSwissLibraryHiddenForTests(false);
  }
  // The library answers every body and star with the same place.
  static void FakeLibrary() {
    // Each function answers with its own longitude, 100.5 for bodies, 200.5 for stars and 50.5 for
    // nodes, so a test can tell from the value alone which one an object called.
    SwissFunctions& f = SwissBinding().functions;
    f.calc = [](double, int body, std::int32_t, double* xx, char*) -> std::int32_t {
      if (body == 10433) return -1;
      xx[0] = 100.5, xx[1] = 1.5, xx[2] = 2.5;
      return 0;
    };
    f.fixstar = [](char*, double, std::int32_t, double* xx, char*) -> std::int32_t {
      xx[0] = 200.5, xx[1] = -3.5, xx[2] = 1e6;
      return 0;
    };
    f.nod_aps = [](double, std::int32_t, std::int32_t, std::int32_t, double* a, double* d,
                   double* p, double* h, char*) -> std::int32_t {
      // All four output points get the same place, so the result does not depend on the NodeKind
      // an object asks for.
      for (double* x : {a, d, p, h}) x[0] = 50.5, x[1] = 0.5, x[2] = 3.5;
      return 0;
    };
  }
  // One object of each kind with its own field set.
  static std::unique_ptr<TAddedObject> Make(std::int32_t kind) {
    // One definition serves all kinds, as each reads the fields it needs. Index 3 and Number 1 are
    // what the real-library test counts on: it compares the uranian object with SE_CUPIDO + 3 and
    // the asteroid with SE_AST_OFFSET + 1. ObjectIndex is left alone, and the tests that do not
    // set it read their results at entry 0.
    TNewObjectDef def = Def(kind);
    def.Index = 3;
    def.Number = 1;
    def.Item = kVegaRow;
    def.StationBody = 2;
    def.StationKind = kStationEither;
    def.StationDirection = kSearchForward;
    def.NodeBody = 4;
    def.NodeKind = kPerihelion;
    def.Body1 = 0;
    def.Body2 = 5;
    def.FixedLongitude = 123.25;
    def.BodySet = ObjectSet{0, 5};
    return MakeAddedObject(def);
  }
  SwissFunctions saved_;
  // Time in centuries of 36525 days counted from Julian day 2415020. Midnight of 15 March 2024 is
  // day 2460384.5, so the value is 45364.5 / 36525, about 1.24201.
  const double t_ = DateToCenturies(2024, 3, 15, 0);
};

// Compares the full list of written entries, so an array left out and an array written by mistake
// both fail, and so does a value at another object's number.
TEST_F(AddedObjectsTest, EachKindWritesOnlyItsArraysAtItsObjectNumber) {
  FakeLibrary();
  const std::initializer_list<const char*> body = {
      "geo longitude",   "helio longitude", "declination", "geo latitude",
      "right ascension", "helio latitude",  "geo distance"};
  // The same as the body list but without the distance: the third value of the star answer, 1e6 in
  // the fake, must not reach the record.
  const std::initializer_list<const char*> star = {"geo longitude",   "helio longitude",
                                                   "declination",     "geo latitude",
                                                   "right ascension", "helio latitude"};
  struct Case {
    std::int32_t kind;
    std::initializer_list<const char*> low;   // written at an object up to 14
    std::initializer_list<const char*> high;  // written at an object above 14
  };
  const Case cases[] = {
      {kObjectAsteroid, body, {"geo longitude", "helio longitude", "declination"}},
      {kObjectUranian, body, {"geo longitude", "helio longitude", "declination"}},
      {kObjectNode, body, {"geo longitude", "helio longitude", "declination"}},
      {kObjectStar, star, {"geo longitude", "helio longitude", "declination"}},
      {kObjectTurningPoint, {"geo longitude"}, {"geo longitude"}},
      {kObjectMidpoint,
       {"geo longitude", "helio longitude", "declination"},
       {"geo longitude", "helio longitude", "declination"}},
      {kObjectFixedPoint,
       {"geo longitude", "helio longitude"},
       {"geo longitude", "helio longitude"}},
      {kObjectResultant,
       {"geo longitude", "helio longitude"},
       {"geo longitude", "helio longitude"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    std::unique_ptr<TAddedObject> object = Make(c.kind);
    ASSERT_NE(object, nullptr);
    // One number on each side of the limit of 14. An asteroid is expected to leave seven entries
    // at 12 but only three at 20.
    for (int at : {12, 20}) {
      object->ObjectIndex = at;
      TPositionsRec p = Dirty();
      object->ComputePosition(TBirthData{}, p, t_);
      std::vector<std::string> expected = At(at, at <= 14 ? c.low : c.high);
      std::vector<std::string> got = Written(p);
      // At lists names in the order of the case and Written in the order of the columns, so both
      // are sorted to make the comparison independent of order.
      std::sort(expected.begin(), expected.end());
      std::sort(got.begin(), got.end());
      EXPECT_EQ(got, expected) << "object " << at;
    }
  }
}

TEST_F(AddedObjectsTest, TheValuesComeFromTheirSources) {
  FakeLibrary();
  TPositionsRec p;
  // A fixed point: its longitude twice.
  std::unique_ptr<TAddedObject> point = Make(kObjectFixedPoint);
  point->ComputePosition(TBirthData{}, p, t_);
  EXPECT_EQ(p.GeoLongitude[0], 123.25);
  EXPECT_EQ(p.HelioLongitude[0], 123.25);
  // The library's answers for the bodies and the star.
  Make(kObjectAsteroid)->ComputePosition(TBirthData{}, p, t_);
  EXPECT_EQ(p.GeoLongitude[0], 100.5);
  EXPECT_EQ(p.GeoDistance[0], 2.5);
  Make(kObjectStar)->ComputePosition(TBirthData{}, p, t_);
  EXPECT_EQ(p.GeoLongitude[0], 200.5);
  EXPECT_EQ(p.GeoLatitude[0], -3.5);
  // The asteroid computed before left 2.5 here in the same record. Finding it missing shows that a
  // computation clears the previous object's values and does not merely overwrite its own.
  EXPECT_TRUE(IsMissing(p.GeoDistance[0]));
  Make(kObjectNode)->ComputePosition(TBirthData{}, p, t_);
  EXPECT_EQ(p.GeoLongitude[0], 50.5);
  // The program's own computations for the others.
  Make(kObjectTurningPoint)->ComputePosition(TBirthData{}, p, t_);
  // Exact equality is intended here and below: the object is expected to pass its fields to the
  // same function with the same moment, which gives the identical double.
  EXPECT_EQ(p.GeoLongitude[0], StationLongitude({2, kStationEither, kSearchForward}, t_));
  Make(kObjectMidpoint)->ComputePosition(TBirthData{}, p, t_);
  EXPECT_EQ(p.GeoLongitude[0], MidpointPositions(0, 5, t_, 0, 0).GeoLongitude);
  std::unique_ptr<TAddedObject> resultant = Make(kObjectResultant);
  resultant->ComputePosition(TBirthData{}, p, t_);
  EXPECT_EQ(p.HelioLongitude[0],
            ResultantForcePoint(resultant->Definition(), {}, t_).HelioLongitude);
}

TEST_F(AddedObjectsTest, TheRealLibraryGivesTheBodiesAndStars) {
  // Against the library called directly at the same dynamical time.
  const double jd_ut = t_ * 36525 + 2415020;
  // swe_calc takes dynamical time while t_ counts universal time. The difference in 2024 is about
  // 69 seconds, or 0.0008 day; a body moving 0.4 degrees a day covers some 0.0003 degrees in it,
  // far more than the tolerance of 1e-9.
  const double jd_tt = jd_ut + swe_deltat(jd_ut);
  char error[AS_MAXCH];
  double xx[6];
  TPositionsRec p;
  struct Case {
    std::int32_t kind;
    int body;
  };
  for (const Case c :
       {Case{kObjectAsteroid, SE_AST_OFFSET + 1}, Case{kObjectUranian, SE_CUPIDO + 3}}) {
    ASSERT_GE(swe_calc(jd_tt, c.body, 0, xx, error), 0) << error;
    Make(c.kind)->ComputePosition(TBirthData{}, p, t_);
    EXPECT_NEAR(p.GeoLongitude[0], xx[0], 1e-9) << c.kind;
  }
  // The star's row is Vega's.
  ASSERT_EQ(StarTable()[kVegaRow].Name, "Vega");
  // swe_fixstar writes the full star name back into its first argument, so it needs a writable
  // array and not a string literal.
  char vega[64] = "Vega,alLyr";
  ASSERT_GE(swe_fixstar(vega, jd_tt, 0, xx, error), 0) << error;
  Make(kObjectStar)->ComputePosition(TBirthData{}, p, t_);
  EXPECT_NEAR(p.GeoLongitude[0], xx[0], 1e-9);
  // A body the library has no file for, and no library at all.
  TNewObjectDef def = Def(kObjectAsteroid);
  def.Number = 433;
  // The record still holds Vega's values at this point, so an empty list shows that a failed
  // calculation also clears what was there.
  MakeAddedObject(def)->ComputePosition(TBirthData{}, p, t_);
  EXPECT_TRUE(Written(p).empty());
  SetSwissLibraryHiddenForTests(true);
  // Only the kinds that take their place from the library are listed. The other four are computed
  // by the program itself or read from the definition.
  for (std::int32_t kind : {kObjectAsteroid, kObjectUranian, kObjectStar, kObjectNode}) {
    p = Dirty();
    Make(kind)->ComputePosition(TBirthData{}, p, t_);
    EXPECT_TRUE(Written(p).empty()) << kind;
  }
}

TEST_F(AddedObjectsTest, OnlyATidalPointWithTheMoonAnswersTheKindQuestion) {
  // Starts from the one combination that answers true, then changes the second argument, the first
  // argument, Force and the body set in turn, restoring Force before the set is changed. Each
  // condition is thus shown to matter by itself.
  TNewObjectDef def = Def(kObjectResultant);
  def.BodySet = ObjectSet{0, 1};
  def.Force = 1;
  EXPECT_TRUE(MakeAddedObject(def)->KindQuery(1, false));
  EXPECT_FALSE(MakeAddedObject(def)->KindQuery(1, true));
  EXPECT_FALSE(MakeAddedObject(def)->KindQuery(0, false));
  def.Force = 0;
  EXPECT_FALSE(MakeAddedObject(def)->KindQuery(1, false));
  def.Force = 1;
  def.BodySet = ObjectSet{0, 5};
  EXPECT_FALSE(MakeAddedObject(def)->KindQuery(1, false));
  // Force is still 1 and the set is made to hold the Moon, so the kind is the only reason left for
  // the answer to be false.
  for (std::int32_t kind : {0, 1, 3, 4, 5, 6, 7}) {
    TNewObjectDef other = def;
    other.Kind = kind;
    other.BodySet = ObjectSet{1};
    EXPECT_FALSE(MakeAddedObject(other)->KindQuery(1, false)) << kind;
  }
  // The kind numbers have a gap at 2. MakeAddedObject returns null for a number it does not know,
  // so a caller that takes the number from outside has to check the result.
  for (std::int32_t kind : {-1, 2, 9}) EXPECT_EQ(MakeAddedObject(Def(kind)), nullptr) << kind;
}

TEST_F(AddedObjectsTest, TheDefinitionIsPackedInOrderAndItsHeaderRead) {
  TNewObjectDef def = Def(kObjectStar);
  def.Index = 7;
  def.Number = -9952;
  // Longer than the packed field holds: 120 characters go in and 100 come back, both in the
  // unpacked definition and in the chart header.
  def.Name = std::string(120, 'N');
  def.ShortName = "VEG";
  def.Glyph = {"\xC2\xE5", "QoraFont", 14, TGlyphStyle::kBold, 0x00FF00};
  def.Text1 = "Vega";
  def.Text2 = "alLyr";
  def.Value = 0.03;
  def.Item = kVegaRow;
  def.StationBody = 9;
  def.StationKind = 2;
  def.StationDirection = 1;
  def.NodeBody = 4;
  def.NodeKind = 3;
  def.Body1 = 1;
  def.Body2 = 6;
  def.Period = kStarPeriod;
  def.FlagA = 0;
  def.FlagB = 9;
  def.FixedLongitude = -12.5;
  def.BodySet = ObjectSet{0, 1, 9, 255};
  def.Force = 1;
  std::unique_ptr<TAddedObject> object = MakeAddedObject(def);

  TNewObjectDef back = UnpackObjectDef(object->Def);
  EXPECT_EQ(back.Name, std::string(100, 'N'));
  // The cut name has been checked by itself. Putting the long one back lets a single comparison
  // cover all the other fields.
  back.Name = def.Name;
  EXPECT_EQ(back, def);
  for (std::size_t i = kPackedObjectDefSize; i < object->Def.size(); ++i)
    EXPECT_EQ(object->Def[i], 0);
  // Little-endian numbers at the start, the names as short strings.
  EXPECT_EQ(object->Def[0], 3);
  EXPECT_EQ(object->Def[4], 7);
  EXPECT_EQ(object->Def[12], 100);

  TChartHeader header;
  CopyChartHeader(*object, header);
  EXPECT_EQ(header.RecordNumber, kObjectStar);
  EXPECT_EQ(header.Value1, 7);
  EXPECT_EQ(header.Value2, -9952);
  EXPECT_EQ(header.Name, std::string(100, 'N'));
  EXPECT_EQ(header.SecondName, "VEG");
  EXPECT_EQ(header.Text1, "Vega");
  EXPECT_EQ(header.Text2, "alLyr");

  // A glyph edit packs the record again.
  TNewObjectDef edited = object->Definition();
  edited.Glyph.glyph = "*";
  object->SetDefinition(edited);
  EXPECT_EQ(UnpackObjectDef(object->Def).Glyph.glyph, "*");
}

TEST_F(AddedObjectsTest, TheStarTableRowsAndTheStarsOwnRow) {
  const auto& table = StarTable();
  ASSERT_EQ(table.size(), 162u);
  EXPECT_EQ(table[0].Name, "Gal. Center");
  EXPECT_EQ(table[0].Designation, "SgrA*");
  EXPECT_EQ(table[1].Designation, "GA");
  EXPECT_EQ(table[2].Name, "Virgo Cluster");
  std::set<std::string> designations;
  bool vega = false, aldebaran = false;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const TFixedStarRecord& row = table[i];
    EXPECT_LE(row.Name.size(), 20u) << i;
    EXPECT_LE(row.Designation.size(), 20u) << i;
    // The second member of insert's result is false for a value already in the set, so a
    // designation used twice fails at its second row.
    EXPECT_TRUE(designations.insert(row.Designation).second) << row.Designation;
    // The first pair compared is rows 3 and 4, which leaves rows 0 to 2 outside the order by
    // magnitude. From row 3 on the magnitudes may repeat but not fall.
    if (i > 3) {
      EXPECT_LE(table[i - 1].Magnitude, row.Magnitude) << row.Name;
    }
    vega |= row.Name == "Vega" && row.Designation == "alLyr" && row.Magnitude == 0.03;
    aldebaran |= row.Name == "Aldebaran" && row.Designation == "alTau" && row.Magnitude == 0.85;
    // The installed catalogue knows every row.
    SwissPosition position;
    EXPECT_TRUE(FixedStarPositionByRecord(row, t_, position)) << row.Name;
  }
  EXPECT_TRUE(vega);
  EXPECT_TRUE(aldebaran);

  // A star object takes its row from the table, or its texts when the row
  // lies outside it.
  TNewObjectDef def = Def(kObjectStar);
  def.Item = kVegaRow;
  auto star = MakeAddedObject(def);
  EXPECT_EQ(dynamic_cast<TNewStar&>(*star).StarRow.Name, "Vega");
  // The table has 162 rows, so 500 lies outside it and the row is made from Text1 and Text2
  // instead.
  def.Item = 500;
  def.Text1 = "Polaris";
  def.Text2 = "alUMi";
  star = MakeAddedObject(def);
  EXPECT_EQ(dynamic_cast<TNewStar&>(*star).StarRow.Designation, "alUMi");
}

TEST_F(AddedObjectsTest, MeanMotionAndPeriodOfABodyMovingHalfADegreeADay) {
  SwissFunctions& f = SwissBinding().functions;
  f.deltat = [](double) { return 0.0; };
  f.calc = [](double jd, int body, std::int32_t, double* xx, char*) -> std::int32_t {
    if (body != SE_AST_OFFSET + 77) return -1;
    // The longitude wraps at 360 every 720 days, so the total motion can be found only by adding
    // up the small steps, not by subtracting the first place from the last.
    xx[0] = std::fmod(0.5 * (jd - 2433282.5) + 0.25, 360.0);
    xx[1] = 0, xx[2] = 1;
    return 0;
  };
  const TMeanMotion m = AsteroidMotion(77);
  // The fake body moves evenly, so the mean is 0.5 whichever moments are drawn and no seed is
  // needed.
  EXPECT_NEAR(m.DailyMotion, 0.5, 1e-9);
  // 700 steps of 2 days carry it 700 degrees in 1400 days: 720 days a turn.
  EXPECT_NEAR(m.PeriodYears, 720 / 365.24219879, 1e-9);
  EXPECT_NEAR(m.PeriodYears, 1.9713, 1e-4);
  // A number without data.
  const TMeanMotion none = AsteroidMotion(78);
  EXPECT_TRUE(IsMissing(none.DailyMotion));
  EXPECT_TRUE(IsMissing(none.PeriodYears));
}

TEST_F(AddedObjectsTest, MeanMotionFromTheRealLibrary) {
  // Ceres, seen from the Earth: a few tenths of a degree a day at ten
  // random moments, and a turn in roughly its 4.6 years measured over the
  // five or so years that 700 mean degrees take; an asteroid whose file is
  // not installed has neither.
  ProgramRandom().Seed(1);
  const TMeanMotion ceres = AsteroidMotion(1);
  EXPECT_GT(ceres.DailyMotion, 0.15);
  EXPECT_LT(ceres.DailyMotion, 0.5);
  EXPECT_GT(ceres.PeriodYears, 4.0);
  EXPECT_LT(ceres.PeriodYears, 5.5);
  const TMeanMotion eros = AsteroidMotion(433);
  EXPECT_TRUE(IsMissing(eros.DailyMotion));
  EXPECT_TRUE(IsMissing(eros.PeriodYears));
}

// Sets its flag when freed.
class TWatchedPoint : public TFixPoint {
 public:
  // Inside the class the plain name Def finds the inherited data member with the packed bytes, so
  // the helper function has to be called by its qualified name. The flag is held by reference and
  // must outlive the object.
  explicit TWatchedPoint(bool& freed) : TFixPoint(pendrel::Def(kObjectFixedPoint)), freed_(freed) {}
  ~TWatchedPoint() override { freed_ = true; }

 private:
  bool& freed_;
};

TEST_F(AddedObjectsTest, TheStoreOwnsItsObjectsAndHoldsForty) {
  ASSERT_EQ(NewObjectCount(), 0);
  EXPECT_EQ(NewObjectFreePlaces(), kAddedObjectCapacity);
  bool first_freed = false;
  EXPECT_TRUE(AddNewObject(std::make_unique<TWatchedPoint>(first_freed)));
  TNewObject* first = NewObjects(0);
  for (int i = 1; i < kAddedObjectCapacity; ++i) {
    EXPECT_TRUE(AddNewObject(Make(kObjectMidpoint)));
    // After the object numbered i is added, i + 1 places are taken: 38 are free after i = 1 and
    // none after i = 39.
    EXPECT_EQ(NewObjectFreePlaces(), kAddedObjectCapacity - 1 - i);
  }
  EXPECT_EQ(NewObjectCount(), 40);
  EXPECT_EQ(NewObjects(0), first);
  EXPECT_EQ(NewObjects(40), nullptr);
  EXPECT_EQ(NewObjects(-1), nullptr);
  // No object takes a chart number yet.
  for (int n = 0; n < 40; ++n) EXPECT_EQ(NewObjectAt(n), nullptr);

  // A full store refuses and frees.
  bool refused_freed = false;
  // The store takes ownership even when it refuses, so the object is already gone when the call
  // returns and a caller must not keep a pointer to it.
  EXPECT_FALSE(AddNewObject(std::make_unique<TWatchedPoint>(refused_freed)));
  EXPECT_TRUE(refused_freed);
  EXPECT_EQ(NewObjectCount(), 40);

  // Deleting frees the entry and moves the rest up; a wrong index does
  // nothing.
  const TNewObject* second = NewObjects(1);
  const std::uint64_t version = AddedObjects().Version();
  DeleteNewObject(0);
  EXPECT_TRUE(first_freed);
  EXPECT_EQ(NewObjects(0), second);
  EXPECT_GT(AddedObjects().Version(), version);
  // With 39 objects left the valid indices are 0 to 38, so 39 is the first one past the end.
  DeleteNewObject(39);
  DeleteNewObject(-1);
  EXPECT_EQ(NewObjectCount(), 39);
  bool last_freed = false;
  EXPECT_TRUE(AddNewObject(std::make_unique<TWatchedPoint>(last_freed)));
  ClearNewObjects();
  EXPECT_TRUE(last_freed);
  EXPECT_EQ(NewObjectCount(), 0);
  EXPECT_EQ(NewObjectFreePlaces(), 40);
}

class AddedObjectFileTest : public AddedObjectsTest {
 protected:
  // One of every kind, each field different.
  static void FillStore() {
    const std::int32_t kinds[] = {kObjectAsteroid,     kObjectUranian,  kObjectStar,
                                  kObjectTurningPoint, kObjectNode,     kObjectMidpoint,
                                  kObjectFixedPoint,   kObjectResultant};
    int n = 0;
    for (std::int32_t kind : kinds) {
      TNewObjectDef def = Def(kind);
      def.Index = n % 8;
      def.Number = 1000 + n;
      def.Name = "Object " + std::to_string(n) + " \xCA\xF0\xEE\xED";  // with a 1251 word
      def.ShortName = "OBJ" + std::to_string(n);
      def.Glyph = {"g" + std::to_string(n), "QoraFont", static_cast<std::uint16_t>(10 + n),
                   static_cast<std::uint8_t>(n % 4), 0x010203u * static_cast<std::uint32_t>(n)};
      def.Text1 = kind == kObjectStar ? "Aldebaran" : "";
      def.Text2 = kind == kObjectStar ? "alTau" : "";
      def.Value = 0.25 * n;
      def.Item = kind == kObjectStar ? kAldebaranRow : 0;
      def.StationBody = 2 + n;
      def.StationKind = static_cast<std::uint8_t>(n % 3);
      def.StationDirection = static_cast<std::uint8_t>(n % 2);
      def.NodeBody = n;
      def.NodeKind = n % 4;
      def.Body1 = n;
      def.Body2 = 9 - n;
      def.Period = YearsToPeriod(1.5 * n);
      def.FlagA = static_cast<std::uint8_t>(n);
      def.FlagB = static_cast<std::uint8_t>(10 - n);
      // The many decimals make a rounded number in the file visible: the loaded value is compared
      // with the saved one for exact equality.
      def.FixedLongitude = 359.123456789 - n;
      def.BodySet = ObjectSet{n, 9};
      def.Force = n % 2;
      ASSERT_TRUE(AddNewObject(MakeAddedObject(def)));
      ++n;
    }
  }
  struct Stored {
    std::string type;
    TNewObjectDef def;
    TFixedStarRecord star;
    double point = 0;
    bool operator==(const Stored&) const = default;
  };
  static std::vector<Stored> Contents() {
    std::vector<Stored> out;
    for (int i = 0; i < NewObjectCount(); ++i) {
      // typeid applied to a reference gives the object's real class. Everything is copied out by
      // value, so the list stays usable after the store is cleared. The star row and the fixed
      // longitude are members of the derived classes beside the definition and are fetched by
      // casts.
      const auto& object = dynamic_cast<const TAddedObject&>(*NewObjects(i));
      Stored s{typeid(object).name(), object.Definition(), {}, 0};
      if (const auto* star = dynamic_cast<const TNewStar*>(&object)) s.star = star->StarRow;
      if (const auto* point = dynamic_cast<const TFixPoint*>(&object))
        s.point = point->FixedLongitude;
      out.push_back(s);
    }
    return out;
  }
  std::string File() const { return dir_.file("objects.cust"); }
};

TEST_F(AddedObjectFileTest, EveryKindComesBackFieldByField) {
  FillStore();
  const std::vector<Stored> saved = Contents();
  {
    TSpecIniFile ini(File());
    SaveAddedObjects(ini);
    ini.UpdateFile();
  }
  ClearNewObjects();
  AddNewObject(Make(kObjectNode));  // loading replaces what is there
  {
    const TSpecIniFile ini(File());
    EXPECT_EQ(ini.ReadInteger("ADDED_OBJECTS", "Count", 0), 8);
    // Sections are numbered from 1, so the star, third in the store at index 2, is in OBJECT3. The
    // default of -5 cannot be mistaken for a stored row if the key is absent.
    EXPECT_EQ(ini.ReadInteger("OBJECT3", "StarRow", -5), kAldebaranRow);
    EXPECT_EQ(ini.ReadString("OBJECT3", "Name", ""), "Object 2 \xCA\xF0\xEE\xED");
    LoadAddedObjects(ini);
  }
  ASSERT_EQ(NewObjectCount(), 8);
  const std::vector<Stored> loaded = Contents();
  for (std::size_t i = 0; i < saved.size(); ++i) {
    EXPECT_EQ(loaded[i].type, saved[i].type) << i;
    EXPECT_EQ(loaded[i].def, saved[i].def) << i;
    EXPECT_EQ(loaded[i].star.Name, saved[i].star.Name) << i;
    EXPECT_EQ(loaded[i].point, saved[i].point) << i;
  }
  EXPECT_EQ(loaded[2].star.Name, "Aldebaran");

  // A shorter list leaves no section of the longer one.
  DeleteNewObject(7);
  DeleteNewObject(6);
  {
    TSpecIniFile ini(File());
    SaveAddedObjects(ini);
    ini.UpdateFile();
  }
  const TSpecIniFile ini(File());
  std::vector<std::string> sections;
  ini.ReadSections(sections);
  // Six objects remain, each with a section, and ADDED_OBJECTS makes the seventh. OBJECT7 and
  // OBJECT8 from the earlier save must have been removed.
  EXPECT_EQ(sections.size(), 7u);
  EXPECT_EQ(ini.ReadString("OBJECT7", "Kind", "gone"), "gone");
}

TEST_F(AddedObjectFileTest, UnreadableSectionsAreSkippedAndTheRestLoaded) {
  {
    TSpecIniFile ini(File());
    ini.WriteInteger("ADDED_OBJECTS", "Count", 5);
    ini.WriteString("OBJECT1", "Kind", "7");
    ini.WriteString("OBJECT1", "FixedLongitude", "45.5");
    ini.WriteString("OBJECT1", "Name", "Point");
    ini.WriteString("OBJECT2", "Kind", "2");  // no such kind
    ini.WriteString("OBJECT3", "Kind", "star");
    // OBJECT4 is missing altogether.
    ini.WriteString("OBJECT5", "Kind", "6");
    // A value that is not a number costs only its own field: Body1 is expected to come back as 0
    // while Body2 keeps its 4, and the bad glyph size does not drop the object either.
    ini.WriteString("OBJECT5", "Body1", "x");
    ini.WriteString("OBJECT5", "Body2", "4");
    // The literal is split because a hex escape takes in every hex digit that follows; joined up,
    // the F of F_Size would become part of \x01.
    ini.WriteString("OBJECT5", "Glyph",
                    "F_Ch\x02M\x01"
                    "F_Size\x02zz");
    ini.UpdateFile();
  }
  const TSpecIniFile ini(File());
  LoadAddedObjects(ini);
  // Sections 2, 3 and 4 yield no object and leave no hole, so OBJECT5 ends up at index 1.
  ASSERT_EQ(NewObjectCount(), 2);
  const auto& point = dynamic_cast<const TFixPoint&>(*NewObjects(0));
  EXPECT_EQ(point.FixedLongitude, 45.5);
  EXPECT_EQ(point.Definition().Name, "Point");
  const auto& midpoint = dynamic_cast<const TNewMidpoints&>(*NewObjects(1));
  EXPECT_EQ(midpoint.Definition().Body1, 0);
  EXPECT_EQ(midpoint.Definition().Body2, 4);

  // A count beyond the store's room loads the first forty.
  TSpecIniFile many(dir_.file("many.cust"));
  many.WriteInteger("ADDED_OBJECTS", "Count", 45);
  for (int i = 1; i <= 45; ++i) many.WriteInteger("OBJECT" + std::to_string(i), "Kind", 7);
  // The sections are read from the open object without UpdateFile having been called. Loading also
  // replaces the two objects from before; otherwise only 38 of the new ones would fit.
  LoadAddedObjects(many);
  EXPECT_EQ(NewObjectCount(), 40);
}

TEST_F(AddedObjectFileTest, TheGlyphFontFileKeepsThemBetweenRuns) {
  // Registration has to come first: after it the general settings calls below save and load the
  // objects, with no direct call to SaveAddedObjects or LoadAddedObjects here.
  RegisterAddedObjectFile();
  FillStore();
  const std::vector<Stored> saved = Contents();
  WriteSystemSettings();
  ClearNewObjects();
  ReadSystemSettings();
  const std::vector<Stored> loaded = Contents();
  // Must stop the test on a mismatch, because the loop below indexes loaded by the size of saved.
  ASSERT_EQ(loaded.size(), saved.size());
  for (std::size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(loaded[i].def, saved[i].def) << i;
}

}  // namespace
}  // namespace pendrel
