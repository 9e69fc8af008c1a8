// The planetary terms search, checked against numpy on the same bars, and
// the event builders of its terms.
#include "models/spectrum/planetary_terms.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/models/event_models.h"
#include "events/records/event_records.h"
#include "foundation/chart/element_record.h"
#include "foundation/chart/name_tables.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/program_flags.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"
#include "program_state.h"
#include "python_oracle.h"
#include "shell/lbc_profile.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// Times here count in units of 36525 days, so one day is 1/36525. A period in these units times
// 36525 gives days, the unit of TTerm::Period.
constexpr double kDay = 1.0 / 36525;
// Day 0 is time 1.0, so a negative argument gives a moment before the first bar; the refusal test
// uses Day(-5) for that.
double Day(double d) {
  return 1.0 + d * kDay;
}

// Daily bars on days 0..days-1 and a per-bar table of `rows` rows over the
// same span whose Sun moves evenly through the zodiac once a year and whose
// Mars once in 687 days; the LBC at the last bar.
class PlanetaryTermsTest : public test::ProgramStateTest {
 protected:
  // With rows left at 0 the table gets one row a day. Both ends of the span carry a row, so two
  // rows a day over 1300 bars take 2 * 1299 + 1 = 2599 rows. The method returns void because the
  // ASSERT macros need that.
  void Build(int days, int rows = 0) {
    if (rows == 0) rows = days;
    TTime_Set& history = table_.History();
    history.TimeTick = kDay;
    Program().ExcludeWeekendsInNN = false;
    for (int d = 0; d < days; ++d) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = Day(d);
      // Prices are flat, so nothing the tests find comes from them; the value to fit arrives
      // through TargetOf.
      for (std::size_t f = 0; f < 4; ++f) bar->Fields[f] = 100;
      ASSERT_TRUE(history.AddBar(std::move(bar)));
    }
    history.ComputeTimeRange();
    history.BuildTimeAxis(Day(days + 10));
    table_.SetTimeRange(Day(0), Day(days - 1));
    ASSERT_EQ(table_.Reallocate(rows), TReallocation::Done);
    table_.SetActiveObjects(false, false);
    // Rows, like bars and target items, are numbered from 1.
    for (int row = 1; row <= rows; ++row) {
      TDynamicBar& rec = *table_.Bar(row);
      ClearElementRecord(rec);
      // This inverts Day(). The result may be fractional: with two rows a day, row 2 gives 0.5.
      const double d = (table_.TimeOfBar(row) - 1.0) / kDay;
      rec.Moment = table_.TimeOfBar(row);
      // FloatMod takes the modulus first. The Sun starts at 280 degrees, so on day 90 it has
      // reached 280 + 88.7 = 368.7, stored as about 8.7.
      rec.Longitudes[0] = DoubleToReal6OrMissing(FloatMod(360, 280 + 360 * d / 365.2422));
      rec.Longitudes[4] = DoubleToReal6OrMissing(FloatMod(360, 10 + 360 * d / 686.98));
    }
    profile_.SetLbc(Day(days - 1));
  }

  // The Sun's geocentric angle at bar (or row) b.
  double SunAngle(int b, bool on_rows = false) const {
    // A price bar finds its row through its moment, while with on_rows the index already is a row.
    // The two numberings differ as soon as the table has more than one row a day.
    const int row = on_rows ? b : table_.BarOfTimeClamped(table_.History().Bar(b)->Moment);
    return TermAngle(*table_.Bar(row), kTermGeocentric, 0, 0, false);
  }

  // The target is built from the Sun's own angle, so a search over the Sun must find a strong
  // term. Pass the number of rows as count when on_rows is set, otherwise the number of bars.
  TTempArray SunTarget(int count, bool on_rows = false) const {
    TTempArray t(count);
    for (int b = 1; b <= count; ++b) {
      const double x = SunAngle(b, on_rows) * std::numbers::pi / 180;
      // A deterministic wobble keeps the fit from being perfect.
      t[b] = std::sin(x) + 0.4 * std::cos(2 * x) + 0.3 * std::sin(0.77 * b);
    }
    return t;
  }

  // The setup refers to the target and does not copy it, so the target must outlive the setup.
  // Values changed after this call are seen by the next search, which the interval test relies on.
  TTermSearchSetup Setup(const TTempArray& target) {
    TTermSearchSetup s;
    s.Table = &table_;
    s.Profile = &profile_;
    s.Criteria.Algorithm = 0;
    s.Criteria.Overtones = 12;
    s.Criteria.MinOvertoneTicks = 5;
    s.Criteria.IndependentIntervals = 1;
    s.Criteria.Objects = ObjectSet{0};
    // The same target is returned whatever the period, so the choice of an oscillator by period
    // plays no part in these searches.
    s.TargetOf = [&target](double) { return &target; };
    return s;
  }

  // numpy's sums and correlation on the same angles and values.
  void ExpectOracle(const TTerm& term, const TTempArray& target, int count, int start, int mid,
                    int end, bool on_rows = false) {
    test::TempProgramDir dir;
    const std::string input = dir.file("terms.txt");
    {
      // The inner block closes the stream, and so flushes the file, before the Python process
      // reads it.
      std::ofstream out(input);
      // Seventeen significant digits bring a double back unchanged, so rounding in the text cannot
      // use up the 1e-9 tolerance.
      out.precision(17);
      out << start << ' ' << mid << ' ' << end << ' ' << term.Count << '\n';
      for (int b = 1; b <= count; ++b) out << SunAngle(b, on_rows) << ' ' << target[b] << '\n';
    }
    // Four answer rows come back: the sine coefficients, the cosine coefficients, the correlation
    // and the scale for the tolerance of the coefficients.
    const auto answers = test::RunPythonOracle("planetary_terms_oracle.py", input, 4);
    ASSERT_EQ(answers[0].size(), static_cast<std::size_t>(term.Count));
    ASSERT_EQ(answers[2].size(), 1u);
    const double scale = answers[3][0];
    for (int h = 1; h <= term.Count; ++h) {
      SCOPED_TRACE(h);
      // The term numbers its harmonics from 1 and the answers from 0, hence the shift by one.
      EXPECT_NEAR(term.A[static_cast<std::size_t>(h)], answers[0][static_cast<std::size_t>(h - 1)],
                  1e-9 * scale);
      EXPECT_NEAR(term.B[static_cast<std::size_t>(h)], answers[1][static_cast<std::size_t>(h - 1)],
                  1e-9 * scale);
    }
    EXPECT_NEAR(term.R, answers[2][0], 1e-9);
  }

  // The table must be declared before the profile: members are built in order of declaration, and
  // the profile is constructed from the table.
  TFindDynamic table_;
  TPredictorProfile profile_{table_};
};

TEST_F(PlanetaryTermsTest, OneObjectGivesItsGeocentricTermFittedAsNumpyProjects) {
  if (!test::NumpyPresent()) GTEST_SKIP() << "python3-numpy is not installed";
  Build(1300);
  const TTempArray target = SunTarget(1300);
  TTermSearchSetup setup = Setup(target);
  TTermList terms;
  std::vector<std::int32_t> percents;
  int accepted = 0;
  const TTermSearchOutcome out = SearchPlanetaryTerms(setup, terms,
                                                      {[&](std::int32_t p) {
                                                         // Returning true lets the search go on; false would
                                                         // stop it, as the break test does.
                                                         percents.push_back(p);
                                                         return true;
                                                       },
                                                       [&](const TTerm&) { ++accepted; }});
  EXPECT_FALSE(out.Broken);
  // Of the Sun's three kinds only the longitude moves against the target.
  ASSERT_EQ(terms.size(), 1u);
  EXPECT_EQ(accepted, 1);
  const TTerm& t = *terms[0];
  EXPECT_EQ(t.Obj1, 0);
  EXPECT_EQ(t.Obj2, 0);
  EXPECT_EQ(t.Kind, kTermGeocentric);
  // PairCyclePeriod answers in units of 36525 days, while the term holds days.
  EXPECT_DOUBLE_EQ(t.Period, PairCyclePeriod(0, 0, 0) * 36525);
  EXPECT_GT(t.R, 0.5);
  EXPECT_EQ(t.Count, 12);
  // One object has three kinds to try, and progress is reported once for each, ending at 100.
  EXPECT_EQ(percents.size(), 3u);
  EXPECT_EQ(percents.back(), 100);

  std::int32_t start = 0, mid = 0, end = 0;
  // The range is worked out again from the term's own period. Interval 0 is the latest one, and
  // higher numbers lie further back.
  ASSERT_TRUE(CriteriaBarRange(setup.Criteria, table_, profile_, t.Period, 0, start, mid, end));
  // "All Points" fits from the first bar.
  EXPECT_EQ(start, 1);
  ExpectOracle(t, target, 1300, start, mid, end);

  // The pair table holds the term on its diagonal.
  const TTermDisplay d = TermDisplayOf(terms, 0.15, 1);
  // Places in the grid count from 1, so one object needs a 2 by 2 grid, and ObjIndex maps object 0
  // to place 1.
  ASSERT_EQ(d.Grid.size(), 2u);
  EXPECT_EQ(d.Grid[1][1], "G");
  EXPECT_EQ(d.ObjIndex[0], 1);
  EXPECT_DOUBLE_EQ(d.MinPeriod, t.Period);
  EXPECT_DOUBLE_EQ(d.MaxR, t.R);
  EXPECT_DOUBLE_EQ(d.MinR, 0.15);
}

TEST_F(PlanetaryTermsTest, EveryIntervalMustPassAndTheOldestGivesTheTerm) {
  if (!test::NumpyPresent()) GTEST_SKIP() << "python3-numpy is not installed";
  Build(2300);
  TTempArray target = SunTarget(2300);
  TTermSearchSetup setup = Setup(target);
  const double period = PairCyclePeriod(0, 0, 0) * 36525;
  // The target turns against the Sun over the third interval back only.
  std::int32_t s2 = 0, m2 = 0, e2 = 0;
  ASSERT_TRUE(CriteriaBarRange(setup.Criteria, table_, profile_, period, 2, s2, m2, e2));
  // Flipping the sign from mid to end turns the correlation of interval 2 against the fit, while
  // the later intervals keep theirs.
  for (int b = m2; b <= e2; ++b) target[b] = -target[b];

  TTermList terms;
  // With three intervals the spoilt one is among those tested, so the term is refused although the
  // two later ones agree.
  setup.Criteria.IndependentIntervals = 3;
  SearchPlanetaryTerms(setup, terms);
  EXPECT_TRUE(terms.empty());

  // With two intervals the spoilt stretch is no longer tested. The term must then carry the fit of
  // interval 1, the older of the two.
  setup.Criteria.IndependentIntervals = 2;
  SearchPlanetaryTerms(setup, terms);
  ASSERT_EQ(terms.size(), 1u);
  std::int32_t s1 = 0, m1 = 0, e1 = 0;
  ASSERT_TRUE(CriteriaBarRange(setup.Criteria, table_, profile_, period, 1, s1, m1, e1));
  ExpectOracle(*terms[0], target, 2300, s1, m1, e1);
}

TEST_F(PlanetaryTermsTest, OnTheTableScaleTheBarsAreRowsOfThePerBarTable) {
  if (!test::NumpyPresent()) GTEST_SKIP() << "python3-numpy is not installed";
  // Two rows a day: the rows, not the price bars, carry target and angle.
  Build(1300, 2599);
  // The last moment has no row of its own on the table's scale.
  profile_.SetLbc(Day(1298));
  const TTempArray target = SunTarget(2599, true);
  TTermSearchSetup setup = Setup(target);
  setup.OnTableScale = true;
  TTermList terms;
  SearchPlanetaryTerms(setup, terms);
  ASSERT_EQ(terms.size(), 1u);
  std::int32_t start = 0, mid = 0, end = 0;
  ASSERT_TRUE(CriteriaBarRangeOnScale(setup.Criteria, table_, profile_, terms[0]->Period, 0, start,
                                      mid, end));
  // There are only 1300 price bars, so a larger end can only be a row number. The last moment, day
  // 1298, falls on row 2 * 1298 + 1 = 2597.
  EXPECT_GT(end, 1300);
  ExpectOracle(*terms[0], target, 2599, start, mid, end, true);

  // A shorter cycle than the one analysed is refused.
  setup.MinCyclePeriod = 400;
  // The list still holds the term found above, so an empty list also shows that a search drops
  // earlier results. The Sun's cycle of about 365 days is below the 400 asked for.
  SearchPlanetaryTerms(setup, terms);
  EXPECT_TRUE(terms.empty());
}

TEST_F(PlanetaryTermsTest, PairsAreSortedAndTheBreakKeepsWhatWasFound) {
  Build(2700);
  TTempArray target = SunTarget(2700);
  TTermSearchSetup setup = Setup(target);
  setup.Criteria.Objects = ObjectSet{0, 4};
  // The lowest possible correlation as the limit lets weak pairs in, so that there are several
  // terms to sort.
  setup.Criteria.CriticalCorrelation = -1;
  TTermList terms;
  SearchPlanetaryTerms(setup, terms);
  ASSERT_GE(terms.size(), 2u);
  for (std::size_t k = 1; k < terms.size(); ++k) EXPECT_GE(terms[k - 1]->R, terms[k]->R);
  for (const auto& t : terms) EXPECT_LE(t->Obj1, t->Obj2);

  // Stopped at the second step: only what the first step accepted stays.
  int steps = 0;
  // The callback answers true at step 1 and false at step 2. The count of exactly 2 below shows
  // that it is not called again after the refusal.
  const TTermSearchOutcome out =
      SearchPlanetaryTerms(setup, terms, {[&](std::int32_t) { return ++steps < 2; }, {}});
  EXPECT_TRUE(out.Broken);
  EXPECT_EQ(steps, 2);
  EXPECT_LE(terms.size(), 1u);
}

TEST_F(PlanetaryTermsTest, NothingIsSearchedWithoutHistoryLbcOrEnoughBars) {
  TTempArray target(10);
  TTermList terms;
  {
    TTermSearchSetup setup = Setup(target);
    // A refusal is a message, and an empty string means the search may run. Here no bar has been
    // added yet.
    EXPECT_FALSE(TermSearchRefusal(table_, profile_).empty());
    SearchPlanetaryTerms(setup, terms);
    EXPECT_TRUE(terms.empty());
  }
  Build(300);
  EXPECT_TRUE(TermSearchRefusal(table_, profile_).empty());
  profile_.SetLbc(Day(-5));
  EXPECT_NE(TermSearchRefusal(table_, profile_).find("before the first"), std::string::npos);
  // A year's cycle needs more than 300 daily bars: no term, no fit on empty
  // rows.
  profile_.SetLbc(Day(299));
  const TTempArray sun = SunTarget(300);
  TTermSearchSetup setup = Setup(sun);
  // With the limit at -1 a weak correlation cannot be the reason for the missing term; only the
  // shortage of bars is left.
  setup.Criteria.CriticalCorrelation = -1;
  const TTermSearchOutcome out = SearchPlanetaryTerms(setup, terms);
  EXPECT_TRUE(terms.empty());
  // The three kinds still count as steps although none could be fitted.
  EXPECT_EQ(out.Steps, 3);
}

// Both distances must be small for a duplicate: 101 days at 0.31 is close to 100 at 0.30, but 3
// days or 0.03 of correlation away is a new term. A period below min_period is reported as a
// duplicate whatever the list holds, even when it is empty.
TEST(PlanetaryTermRulesTest, DuplicatesAreNearPeriodsWithNearCorrelations) {
  const std::vector<TTermPair> accepted = {{100.0, 0.30}};
  struct Case {
    const char* label;
    double period, r, min_period;
    bool duplicate;
  } cases[] = {
      {"101 days, 0.31", 101.0, 0.31, 0, true},
      {"103 days, 0.31", 103.0, 0.31, 0, false},
      {"101 days, 0.33", 101.0, 0.33, 0, false},
      {"below the analysed cycle", 500.0, 0.9, 600, true},
      {"at the analysed cycle", 600.0, 0.9, 600, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(IsDuplicateTerm(accepted, c.period, c.r, c.min_period), c.duplicate);
  }
  EXPECT_TRUE(IsDuplicateTerm({}, 10, 0.5, 20));
  EXPECT_FALSE(IsDuplicateTerm({}, 10, 0.5));
}

// Each limit belongs to the series above it: 69.9 days gives 0 and 70 gives 1, with further steps
// at 210, 350 and 700.
TEST(PlanetaryTermRulesTest, TargetOscillatorByPeriod) {
  const std::pair<double, int> cases[] = {{69.9, 0},  {70, 1},  {209, 1}, {210, 2},
                                          {349.9, 2}, {350, 3}, {699, 3}, {700, 4}};
  for (const auto& [days, index] : cases) EXPECT_EQ(SelectTargetSeries(days), index) << days;
}

// The coefficients differ from harmonic to harmonic, and A differs from B in sign, so a shifted
// index or a swapped pair shows up in the comparisons. Harmonics run from 1, and item 0 is left
// alone.
std::unique_ptr<TTerm> MakeTerm(int a, int b, std::uint8_t kind, bool inner = false) {
  auto t = std::make_unique<TTerm>();
  t->Obj1 = a;
  t->Obj2 = b;
  t->Kind = kind;
  t->Inner = inner;
  t->Period = 365.25;
  t->R = 0.2345;
  t->Count = 12;
  for (std::size_t k = 1; k <= 12; ++k) {
    t->A[k] = 1.0 / static_cast<double>(k);
    t->B[k] = -0.5 / static_cast<double>(k);
  }
  return t;
}

// Events stand half an orb apart around the circle, so their number is 360 / (orb / 2): 48 for 15
// degrees, 72 for 10 and 24 for 30.
TEST(PlanetaryTermEventsTest, FamEventsFollowTheOrbOfTheTerm) {
  TProjectionLineCriteria c;
  c.OrbAccuracy = 15;
  c.OrbAccuracyInner = 10;
  c.OrbAccuracyMoon = 30;
  struct Case {
    const char* label;
    int a, b;
    bool inner;
    double orb;
    int events;
  } cases[] = {
      {"general orb 15", 4, 5, false, 15, 48}, {"inner orb 10", 0, 2, true, 10, 72},
      {"the Moon's 30", 0, 1, false, 30, 24},  {"general orb 0", 4, 5, false, 0, 0},
      {"negative orb", 4, 5, false, -3, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    TProjectionLineCriteria crit = c;
    // Only the general orb is replaced by the case's value. Inner terms and those with the Moon,
    // object 1, must keep taking their own orbs from the criteria.
    if (!k.inner && k.a != 1 && k.b != 1) crit.OrbAccuracy = k.orb;
    TTermList terms;
    terms.push_back(MakeTerm(k.a, k.b, kTermGeocentric, k.inner));
    // A negative orb is handed back as it stands; it is MakeFamEvents that makes no events from
    // it.
    EXPECT_EQ(FamOrbOf(*terms[0], crit), k.orb);
    TEvList one, two;
    MakeFamEvents(terms, crit, {&one, &two});
    EXPECT_EQ(one.Count(), k.events);
    EXPECT_EQ(two.Count(), k.events);
    // One more than the events, for the constant input, which remains even when the orb yields
    // none.
    EXPECT_EQ(CountFamInputs(terms, crit), k.events + 1);
    if (k.events == 0) continue;
    const TEventDef first = one.GetItem(0).event;
    const TEventDef last = one.GetItem(k.events - 1).event;
    ASSERT_NE(first.Fields<8>(), nullptr);
    EXPECT_EQ(first.Fields<8>()->AN5, 0);
    EXPECT_EQ(first.Fields<8>()->AN6, k.orb);
    EXPECT_EQ(first.CM, 0);
    EXPECT_LT(last.Fields<8>()->AN5, 360);
    // The last event lies less than half an orb before the full circle: with orb 15 it starts at
    // 352.5, and 352.5 + 7.5 = 360. There is neither a gap nor a second event at 0.
    EXPECT_GE(last.Fields<8>()->AN5 + k.orb / 2, 360);
    EXPECT_EQ(one.GetItem(0).WEIGHT, 1.0);
  }
  // Two terms of orb 10: 72 events each and the constant input.
  TTermList two;
  two.push_back(MakeTerm(4, 5, kTermGeocentric));
  two.push_back(MakeTerm(5, 6, kTermHeliocentric));
  c.OrbAccuracy = 10;
  EXPECT_EQ(CountFamInputs(two, c), 145);
  EXPECT_EQ(CountFamInputs({}, c), 1);
}

TEST(PlanetaryTermEventsTest, WaveEventsOfEveryLongEnoughHarmonic) {
  TTermList terms;
  terms.push_back(MakeTerm(0, 0, kTermGeocentric));
  TEvList list;
  // A year's term, 12 harmonics, the shortest 5 days: every harmonic.
  MakeWaveEvents(terms, 12, 5 * kDay, {&list});
  // Each harmonic gives two events, sine first and cosine second, so item 23 is the cosine of
  // harmonic 12.
  ASSERT_EQ(list.Count(), 24);
  const TEventDef sine = list.GetItem(0).event;
  const TEventDef cosine = list.GetItem(1).event;
  ASSERT_NE(sine.Fields<41>(), nullptr);
  EXPECT_EQ(sine.Fields<41>()->UWAVE.Terms[0], (TWaveTerm{1, 0, 1}));
  EXPECT_EQ(cosine.Fields<41>()->UWAVE.Terms[0], (TWaveTerm{0, 1, 1}));
  EXPECT_EQ(list.GetItem(23).event.Fields<41>()->UWAVE.Terms[0].C, 12);
  // Harmonics shorter than 40 days are left out: 365 / 9 is the last.
  TEvList fewer;
  // The shortest length is passed in units of 36525 days, although the term's period is in days.
  // 365.25 / 9 = 40.6 days stays and 365.25 / 10 = 36.5 goes, which leaves 9 * 2 = 18 events.
  MakeWaveEvents(terms, 12, 40 * kDay, {&fewer});
  EXPECT_EQ(fewer.Count(), 18);
  // The phase term takes the wave's phase mode.
  TTermList phase;
  phase.push_back(MakeTerm(4, 4, kTermPlanetaryPhase));
  TEvList p;
  MakeWaveEvents(phase, 1, 0, {&p});
  ASSERT_EQ(p.Count(), 2);
  EXPECT_EQ(p.GetItem(0).event.Fields<41>()->UWAVE.Coordinate, 3);
}

TEST(PlanetaryTermEventsTest, PlanetaryWaveCarriesTheFittedHarmonics) {
  const auto t = MakeTerm(0, 4, kTermHeliocentric);
  TEventDef event;
  MakeTermWaveEvent(*t, event);
  ASSERT_NE(event.Fields<41>(), nullptr);
  const TWaveRecord& w = event.Fields<41>()->UWAVE;
  EXPECT_EQ(w.Coordinate, 1);
  EXPECT_EQ(w.Objects[0], 0);
  EXPECT_EQ(w.Objects[1], 4);
  // The second object enters with -1, so the wave runs on the difference of the two objects'
  // angles.
  EXPECT_EQ(w.Multipliers[1], -1);
  for (std::size_t k = 0; k < 12; ++k) {
    // The record keeps its terms in single precision and from index 0, so the expected value is
    // narrowed the same way and taken one place further on.
    EXPECT_FLOAT_EQ(w.Terms[k].A, static_cast<float>(t->A[k + 1]));
    EXPECT_FLOAT_EQ(w.Terms[k].B, static_cast<float>(t->B[k + 1]));
    EXPECT_EQ(w.Terms[k].C, static_cast<float>(k + 1));
  }
  struct Case {
    int events;
    const char* formula;
  } cases[] = {{1, ""}, {2, ""}, {3, "L1+L2+L3"}, {50, ""}};
  // A formula exists for 3 to 49 events; the cases stand on both edges, and outside them the text
  // is empty.
  for (const Case& c : cases) EXPECT_EQ(TermWaveFormula(c.events), c.formula) << c.events;
  EXPECT_EQ(TermWaveFormula(49).substr(0, 9), "L1+L2+L3+");
}

TEST(PlanetaryTermEventsTest, TermTextsAndCopies) {
  auto t = MakeTerm(0, 1, kTermGeocentric);
  const std::string text = t->Text();
  const std::string head = ObjectNames()[0] + " - " + ObjectNames()[1] + " geo angle  r=0.2345  T=";
  EXPECT_EQ(text.substr(0, head.size()), head);
  auto single = MakeTerm(4, 4, kTermPlanetaryPhase);
  // The 15 added characters are the length of " phase position".
  EXPECT_EQ(single->Text().substr(0, ObjectNames()[4].size() + 15),
            ObjectNames()[4] + " phase position");
  EXPECT_NE(single->GlyphText().find(" PHASE"), std::string::npos);

  // A sum of known harmonics: its value and range.
  TTerm plain;
  plain.Count = 2;
  plain.A[1] = 1;
  plain.B[2] = 0.5;
  // A holds sines and B cosines: sin 90 = 1, and 0.5 * cos 180 = -0.5.
  EXPECT_NEAR(plain.Value(90), 1 - 0.5, 1e-12);
  EXPECT_NEAR(plain.Value(450), plain.Value(90), 1e-12);
  plain.ComputeRange();
  // sin x + cos(2x) / 2 peaks at 0.75 (x = 30) and falls to -1.5 (x = 270).
  EXPECT_NEAR(plain.Max, 0.75, 1e-4);
  EXPECT_NEAR(plain.Min, -1.5, 1e-9);
  // A term without harmonics is an empty sum.
  EXPECT_EQ(TTerm().Value(10), 0);

  // The copy keeps what identifies the term and its correlation, but not the fit: coefficients and
  // Count start again at zero.
  const auto copy = TTerm::CreateCopy(*t);
  EXPECT_TRUE(SameTerm(*copy, *t));
  EXPECT_EQ(copy->R, t->R);
  EXPECT_EQ(copy->A[1], 0);
  EXPECT_EQ(copy->Count, 0);
  TTermList list;
  // The list takes ownership here and t is null afterwards, so the comparisons with it come
  // before. The copy is a different object, so finding it shows that terms are matched by content
  // and not by address.
  list.push_back(std::move(t));
  EXPECT_TRUE(ListHoldsTerm(list, *copy));
  EXPECT_FALSE(ListHoldsTerm(list, *single));
}

}  // namespace
}  // namespace pendrel
