#include "models/composite/box/box_term.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/series/position_series.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/files/settings_file.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "models/composite/composite_settings.h"
#include "older_composite_fixture.h"
#include "shell/lbc_profile.h"

namespace pendrel {
namespace {

constexpr std::int32_t kGeo = 0, kHelio = 2, kGeoLat = 4, kDecl = 5, kHelioLat = 6, kInMundo = 8;

using test_older::kDay;
using test_older::Wrap360;

// The older composite's table of prices and bodies, built again for each
// case where a test needs several.
class BoxTermTest : public test_older::OlderCompositeTest {
 protected:
  void Build(std::int32_t n, double step, const Curve& price, const Bodies& longitude) {
    table_.History().ClearBars();
    OlderCompositeTest::Build(n, step, price, longitude);
    target_.SetStdField(3);
  }

  // The term's curve with the group orbs 12, 7, 1, 36 and 30 degrees.
  bool Compute(TCompositeBoxTerm& term, std::int32_t zod, std::int32_t obj1, std::int32_t obj2,
               std::int32_t algorithm, double h = 1, std::int32_t object_model = 1,
               bool midpoint = false) {
    return term.ComputeAstroCurve(TEventDef{}, 0, 10, &table_, &profile_,
                                  static_cast<std::uint8_t>(zod), obj1, obj2, target_, 12, 7, 1, 36,
                                  30, algorithm, h, object_model, midpoint, true, false);
  }

  TCompositeBoxTerm NewTerm() { return TCompositeBoxTerm(table_.Positions()); }

  // The spread orb of a term of the pair with the group orbs (packed
  // D.MMSS) longitude and in mundo as given, declination 7, latitude 1 and
  // the Moon 36.
  static double SpreadOrbOf(TCompositeBoxTerm& term, std::int32_t zod, std::int32_t obj1,
                            std::int32_t obj2, std::int32_t object_model, double h,
                            double orb_longitude = 12, double orb_in_mundo = 30,
                            double force = kMissing) {
    term.Zod = static_cast<std::uint8_t>(zod);
    term.Obj1 = obj1;
    term.Obj2 = obj2;
    term.ObjectModel = object_model;
    term.Harmonic = h;
    term.OrbLongitude = orb_longitude;
    term.OrbDeclination = 7;
    term.OrbLatitude = 1;
    term.OrbMoon = 36;
    term.OrbInMundo = orb_in_mundo;
    term.ForceOrb = force;
    term.ComputeSpreadOrb();
    return term.SpreadOrb;
  }

  static bool Flat(const TDArray& curve) {
    double low = kMissing, high = -kMissing;
    for (std::int32_t i = curve.First(); i <= curve.Last(); ++i) {
      const double v = curve.GetValue(i);
      if (IsMissing(v)) continue;
      low = std::min(low, v);
      high = std::max(high, v);
    }
    return high == low;
  }

  TIndicatorSettings target_{};
};

TEST_F(BoxTermTest, CreationValues) {
  TCompositeBoxTerm term(50);
  EXPECT_EQ(term.W, 1.0);
  EXPECT_TRUE(term.Selected);
  EXPECT_EQ(term.CircleOrbis, 1.0);
  EXPECT_EQ(term.Period, 30.0);
  EXPECT_TRUE(IsMissing(term.ForceOrb));
  EXPECT_FALSE(term.SmoothTarget);
  EXPECT_EQ(term.MaskList, nullptr);
  EXPECT_EQ(term.Curve().First(), 1);
  EXPECT_EQ(term.Curve().Last(), 50);
  EXPECT_TRUE(IsMissing(term.Curve().GetValue(25)));
}

// The synodic target expresses each cycle relative to its start and levels
// it; a price that steps exactly where a cycle starts gives every point the
// target 0 and so a flat curve. The body runs 2 degrees a point from 1
// degree, so no term value is ever exactly 0.
TEST_F(BoxTermTest, SynodicCyclesStartWhereTheTermPassesZero) {
  struct Case {
    const char* name;
    double h;
    std::int32_t object_model;
    double natal;    // the body's longitude in chart record 0
    double step_at;  // the price steps when the body passes this longitude
    bool flat;
    double range_high;
  } cases[] = {
      {"own cycle: boundaries at 0 degrees", 1, 1, 0, 0, true, 360},
      {"H = 2: the 360-degree test finds no boundary", 2, 1, 0, 0, false, 180},
      {"return to the natal position", 1, 0, 100, 100, true, 360},
      {"own cycle against steps at the natal position", 1, 1, 100, 100, false, 360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto u = [](std::int32_t i) { return 1.0 + 2 * (i - 1); };
    // The new level starts at the last point before the crossing: the cycle
    // that a boundary between i and i + 1 opens starts at i.
    Build(
        400, kDay,
        [&](std::int32_t i) { return 100 + 10 * std::floor((u(i) - c.step_at + 2) / 360); },
        [&](std::int32_t i, std::int32_t k) { return u(i) + 30 * k * (k != 4); });
    ProgramCharts()[0].GeoLongitude[4] = c.natal;
    profile_.SetLbc(table_.TimeOfBar(400));
    TCompositeBoxTerm term = NewTerm();
    ASSERT_TRUE(Compute(term, kGeo, 4, 4, kBoxSynodicTarget, c.h, c.object_model));
    EXPECT_EQ(term.Kind, kAstroBoxTerm);
    EXPECT_EQ(term.RangeLow, 0);
    EXPECT_EQ(term.RangeHigh, c.range_high);
    EXPECT_EQ(Flat(term.Curve()), c.flat);
    if (c.flat) {
      EXPECT_EQ(term.Curve().GetValue(123), 0);
      EXPECT_TRUE(IsMissing(term.Quality));
    }
  }
}

TEST_F(BoxTermTest, InnerPairDifferenceIsASignedArcOverTheDataRange) {
  // Mercury swings 20 degrees about the Sun.
  Build(
      300, kDay, [](std::int32_t i) { return 100.0 + i; },
      [](std::int32_t i, std::int32_t k) {
        const double sun = 5 + 0.9856 * i;
        return k == 2 ? sun + 20 * std::sin(i / 9.0) : sun + 30 * k;
      });
  // A point without Mercury stretches neither the range nor the curve.
  table_.Bar(50)->Longitudes[2] = DoubleToReal6OrMissing(kMissing);
  profile_.SetLbc(table_.TimeOfBar(300));
  TCompositeBoxTerm term = NewTerm();
  ASSERT_TRUE(Compute(term, kGeo, 2, 0, kBoxIndexItself, 2));
  EXPECT_TRUE(term.SignedArc());
  EXPECT_EQ(term.RangeLow, -21);
  EXPECT_EQ(term.RangeHigh, 21);
  EXPECT_EQ(term.SpreadOrb, 7);  // the declination orb, not divided by H
  EXPECT_TRUE(IsMissing(term.Curve().GetValue(50)));
  EXPECT_FALSE(IsMissing(term.Curve().GetValue(51)));
  // The curve is scaled to 0..1.
  term.Curve().FindMinMax();
  EXPECT_EQ(term.Curve().Minimum, 0);
  EXPECT_EQ(term.Curve().Maximum, 1);

  // Their mid-point is no signed arc.
  ASSERT_TRUE(Compute(term, kGeo, 2, 0, kBoxIndexItself, 1, 1, true));
  EXPECT_FALSE(term.SignedArc());
  EXPECT_EQ(term.RangeHigh, 360);
}

TEST_F(BoxTermTest, InvalidTermsAndMissingAstroDataLeaveTheCurve) {
  Build(
      100, kDay, [](std::int32_t i) { return 100.0 + i; },
      [](std::int32_t i, std::int32_t k) { return 3 + 2.0 * i * (1 + 0.1 * k) + 17 * k; });
  profile_.SetLbc(table_.TimeOfBar(100));
  TCompositeBoxTerm term = NewTerm();
  ASSERT_TRUE(Compute(term, kGeo, 4, 5, kBoxIndexItself));
  const double curve50 = term.Curve().GetValue(50);
  ASSERT_FALSE(IsMissing(curve50));
  struct Case {
    const char* name;
    std::int32_t zod, obj1, obj2, object_model;
    double h;
  } cases[] = {
      {"phase with the Sun", 7, 0, 4, 1, 1},
      {"helio with the Moon", kHelio, 1, 4, 1, 1},
      {"helio with object 34", kHelio, 34, 4, 1, 1},
      {"declination of a cusp", kDecl, 20, 4, 1, 1},
      {"a code no window makes", 3, 4, 5, 1, 1},
      {"an unknown object model", kGeo, 4, 5, 2, 1},
      {"harmonic 0", kGeo, 4, 5, 1, 0},
      {"object 40", kGeo, 40, 5, 1, 1},
      {"natal position missing", kGeo, 4, 5, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Compute(term, c.zod, c.obj1, c.obj2, kBoxIndexItself, c.h, c.object_model));
    EXPECT_EQ(term.Zod, c.zod);  // the arguments are stored all the same
    EXPECT_EQ(term.OscLength, -1);
    EXPECT_EQ(term.Curve().GetValue(50), curve50);
  }
  table_.BarsFilled = false;
  EXPECT_FALSE(Compute(term, kGeo, 4, 6, kBoxIndexItself));
  EXPECT_EQ(term.Obj2, 6);
  EXPECT_EQ(term.Curve().GetValue(50), curve50);
}

// A term made without training names, selects and places events as a
// trained one does: the same validity, range, orb, period and cycles.
TEST_F(BoxTermTest, UntrainedTermsAgreeWithTrainedOnesButForTheCurve) {
  Build(
      300, kDay, [](std::int32_t i) { return 100.0 + i + 3 * std::sin(i / 7.0); },
      [](std::int32_t i, std::int32_t k) {
        const double sun = 5 + 0.9856 * i;
        return k == 2 ? sun + 20 * std::sin(i / 9.0) : sun + 30 * k + 0.3 * k * i;
      });
  profile_.SetLbc(table_.TimeOfBar(220));
  struct Case {
    const char* name;
    std::int32_t zod, obj1, obj2;
    double h;
    bool midpoint, valid;
  } cases[] = {
      {"position", kGeo, 4, 4, 1, false, true},
      {"pair at 3H", kGeo, 5, 3, 3, false, true},
      {"mid-point", kGeo, 5, 3, 1, true, true},
      {"signed arc", kGeo, 2, 0, 2, false, true},
      {"declination", kDecl, 4, 3, 1, false, true},
      {"geo latitude", kGeoLat, 4, 3, 1, false, true},
      {"phase with the Sun", 7, 0, 4, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCompositeBoxTerm trained = NewTerm(), untrained = NewTerm();
    const bool valid =
        Compute(trained, c.zod, c.obj1, c.obj2, kBoxSynodicTarget, c.h, 1, c.midpoint);
    EXPECT_EQ(valid, c.valid);
    EXPECT_EQ(untrained.ComputeAstroCurve(TEventDef{}, 0, 10, &table_, &profile_,
                                          static_cast<std::uint8_t>(c.zod), c.obj1, c.obj2, target_,
                                          12, 7, 1, 36, 30, kBoxSynodicTarget, c.h, 1, c.midpoint,
                                          true, false, false),
              valid);
    if (!valid) continue;
    EXPECT_EQ(untrained.RangeLow, trained.RangeLow);
    EXPECT_EQ(untrained.RangeHigh, trained.RangeHigh);
    EXPECT_EQ(untrained.SpreadOrb, trained.SpreadOrb);
    EXPECT_EQ(untrained.Period, trained.Period);
    EXPECT_EQ(untrained.CyclesBeforeLbc, trained.CyclesBeforeLbc);
    EXPECT_EQ(untrained.Distribution.RangeLow(), trained.Distribution.RangeLow());
    EXPECT_EQ(untrained.OscLength, -1);
    EXPECT_TRUE(IsMissing(untrained.Curve().GetValue(100)));
    EXPECT_FALSE(IsMissing(trained.Curve().GetValue(100)));
  }
}

TEST_F(BoxTermTest, SpreadOrbByCoordinatePairAndForcedOrb) {
  // Group orbs (packed D.MMSS): longitude as given, declination 7, latitude
  // 1, the Moon 36, in mundo as given.
  struct Case {
    const char* name;
    std::int32_t zod, obj1, obj2;
    double h, orb_longitude, orb_in_mundo, force, orb;
  } cases[] = {
      {"longitude over H", kGeo, 4, 5, 3, 12, 30, kMissing, 4},
      {"minutes of the packed orb", kGeo, 4, 5, 1, 12.30, 30, kMissing, 12.5},
      {"the Moon over H", kGeo, 1, 5, 2, 12, 30, kMissing, 18},
      {"helio pair", kHelio, 4, 5, 2, 12, 30, kMissing, 6},
      {"declination", kDecl, 4, 5, 2, 12, 30, kMissing, 7},
      {"geo latitude", kGeoLat, 4, 5, 2, 12, 30, kMissing, 1},
      {"helio latitude", kHelioLat, 4, 5, 2, 12, 30, kMissing, 1},
      {"signed arc: declination, not divided", kGeo, 2, 0, 2, 12, 30, kMissing, 7},
      {"in mundo, not divided", kInMundo, 1, 5, 2, 12, 30, kMissing, 30},
      {"zero orb", kGeo, 4, 5, 1, 0, 30, kMissing, 1},
      {"zero orb in mundo", kInMundo, 4, 5, 1, 12, 0, kMissing, 1},
      {"forced on geo: over H", kGeo, 4, 5, 3, 12, 30, 12, 4},
      {"forced on helio: not divided", kHelio, 4, 5, 3, 12, 30, 12, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCompositeBoxTerm term(10);
    EXPECT_NEAR(
        SpreadOrbOf(term, c.zod, c.obj1, c.obj2, 1, c.h, c.orb_longitude, c.orb_in_mundo, c.force),
        c.orb, 1e-9);
  }
}

TEST_F(BoxTermTest, DependingOnPeriodLearnsTheLastCyclesBeforeTheLbc) {
  // The Sun's year in points: 1000 points hold 24 of them.
  const double year = PairCyclePeriod(0, 0, kGeo);
  Build(
      1200, 24 * year / 1000, [](std::int32_t) { return 100.0; },
      [](std::int32_t i, std::int32_t k) { return 0.3 * i + 20 * k; });
  profile_.SetLbc(table_.TimeOfBar(1001));
  ASSERT_EQ(profile_.LbcTableBar(), 1001);
  TCompositeBoxTerm term = NewTerm();
  term.PerBarTable = &table_;
  term.Zod = kGeo;
  term.Harmonic = 1;
  EXPECT_NEAR(term.CyclesBeforeLbcOf(&profile_), 24, 1e-9);
  struct Case {
    const char* name;
    std::int32_t mode;
    double cycles;
    std::int32_t start;
  } cases[] = {{"use all points", 0, 12, 1},
               {"the last 12 of 24 cycles", 1, 12, 501},
               {"more cycles than there are", 1, 48, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    term.CyclesMode = c.mode;
    term.Cycles = c.cycles;
    EXPECT_EQ(term.BasicIntervalStart(&profile_), c.start);
  }
  // At H = 2 the term makes twice the cycles.
  term.Harmonic = 2;
  EXPECT_NEAR(term.CyclesBeforeLbcOf(&profile_), 48, 1e-9);
  term.Harmonic = 1;
  // A pair without a period learns from every point.
  term.Obj1 = term.Obj2 = 20;
  term.Zod = 7;
  EXPECT_TRUE(IsMissing(term.CyclesBeforeLbcOf(&profile_)));
  term.CyclesMode = 1;
  EXPECT_EQ(term.BasicIntervalStart(&profile_), 1);
}

TEST_F(BoxTermTest, EqualCellsGiveAnUnscaledCurveWithoutQuality) {
  // A power of two keeps every cell's weighted mean exact.
  Build(
      200, kDay, [](std::int32_t) { return 128.0; },
      [](std::int32_t i, std::int32_t k) { return 1.5 * i + 20 * k; });
  profile_.SetLbc(table_.TimeOfBar(200));
  TCompositeBoxTerm term = NewTerm();
  ASSERT_TRUE(Compute(term, kGeo, 4, 4, kBoxIndexItself));
  EXPECT_TRUE(IsMissing(term.Quality));
  EXPECT_EQ(term.Curve().GetValue(77), 128);
}

TEST_F(BoxTermTest, EmphasisCountsTheLastPeriodsPointsAgain) {
  // All ten training points lie within the Sun's year before the LBC.
  Build(
      50, kDay, [](std::int32_t i) { return 100.0 + (i % 7); },
      [](std::int32_t i, std::int32_t k) { return 0.9856 * i + 20 * k; });
  profile_.SetLbc(table_.TimeOfBar(10));
  const auto weight = [](const TCompositeBoxTerm& term) {
    double sum = 0;
    for (double c : term.Distribution.Count) sum += c;
    return sum;
  };
  TCompositeBoxTerm plain = NewTerm(), emphasized = NewTerm();
  ASSERT_TRUE(Compute(plain, kGeo, 0, 0, kBoxIndexItself));
  CompositeSettings().EmphasisLevel = 2;  // "200%"
  ASSERT_TRUE(Compute(emphasized, kGeo, 0, 0, kBoxIndexItself));
  EXPECT_NEAR(weight(emphasized), 3 * weight(plain), 1e-9 * weight(plain));
  // Counting every point three times leaves each cell's mean.
  EXPECT_NEAR(emphasized.Curve().GetValue(5), plain.Curve().GetValue(5), 1e-9);
}

TEST_F(BoxTermTest, MaskOfAnotherCellWidthHidesItsCells) {
  Build(
      200, kDay, [](std::int32_t i) { return 100.0 + std::sin(i / 5.0); },
      [](std::int32_t i, std::int32_t k) { return 1.7 * i + 20 * k; });
  profile_.SetLbc(table_.TimeOfBar(200));
  // One entry per degree, as a composite window of 1-degree cells makes
  // it: the upper half of the circle is outside the zones.
  TQoraDoubleList mask;
  for (int k = 0; k < 360; ++k) mask.Add(k < 180 ? 1.0 : kMissing);
  TCompositeBoxTerm term = NewTerm();
  term.MaskList = &mask;
  ASSERT_TRUE(Compute(term, kGeo, 4, 4, kBoxIndexItself));
  std::int32_t shown = 0, hidden = 0;
  for (std::int32_t i = 1; i <= 200; ++i) {
    const double longitude = Wrap360(1.7 * i + 80);
    const bool missing = IsMissing(term.Curve().GetValue(i));
    if (longitude < 179 || longitude > 181) {
      EXPECT_EQ(missing, longitude >= 180) << i;
    }
    ++(missing ? hidden : shown);
  }
  EXPECT_GT(shown, 50);
  EXPECT_GT(hidden, 50);
}

TEST_F(BoxTermTest, FixedPeriodTermKeepsItsPeriodAndKind) {
  Build(
      300, kDay, [](std::int32_t i) { return 100 + 5 * std::sin(2 * std::numbers::pi * i / 45); },
      [](std::int32_t i, std::int32_t k) { return 0.9856 * i + 20 * k; });
  profile_.SetLbc(table_.TimeOfBar(250));
  TSpecIniFile ini("");
  ini.WriteInteger("Term0", "Kind", kFixedPeriodBoxTerm);
  ini.WriteFloat("Term0", "Period", 45);
  ini.WriteFloat("Term0", "CircleOrbis", 3);
  ini.WriteInteger("Term0", "VComboBox8ItemIndex", kBoxIndexItself);
  TCompositeBoxTerm term = NewTerm();
  term.ReadFromIni("Term0", ini, &table_, &profile_);
  EXPECT_EQ(term.Kind, kFixedPeriodBoxTerm);
  EXPECT_EQ(term.Period, 45);
  EXPECT_EQ(term.Harmonic, 1);
  EXPECT_EQ(term.SpreadOrb, 3);
  EXPECT_EQ(term.RangeLow, 0);
  EXPECT_EQ(term.RangeHigh, 360);
  EXPECT_NEAR(term.CyclesBeforeLbc, 249.0 / 45, 1e-9);
  // The learnt profile of the 45-day wave predicts it after the LBC.
  const double peak = term.Curve().GetValue(281), trough = term.Curve().GetValue(259);
  EXPECT_GT(peak, 0.8);
  EXPECT_LT(trough, 0.2);

  EXPECT_TRUE(term.Recompute(&table_, &profile_));
  EXPECT_EQ(term.Kind, kFixedPeriodBoxTerm);
  EXPECT_EQ(term.Period, 45);
  EXPECT_EQ(term.Curve().GetValue(281), peak);

  // A period of 0 computes nothing.
  TCompositeBoxTerm none = NewTerm();
  EXPECT_FALSE(none.ComputeFixedPeriodCurve(&table_, &profile_, kBoxIndexItself, 0, 3, 0));
  EXPECT_TRUE(IsMissing(none.Curve().GetValue(100)));
}

TEST_F(BoxTermTest, CycleSettingsSavedForcedAndRestored) {
  TCompositeBoxTerm term(10);
  term.CyclesMode = 0;
  term.Cycles = 7;
  term.SaveCycles();
  term.ForceCycles(3);
  EXPECT_EQ(term.CyclesMode, 1);
  EXPECT_EQ(term.Cycles, 3);
  term.RestoreCycles();
  EXPECT_EQ(term.CyclesMode, 0);
  EXPECT_EQ(term.Cycles, 7);
}

// The older Box's terms: the same computation under the older rules.
TEST_F(BoxTermTest, OlderTermsTakeTheSignedArcOnlyBetweenTransits) {
  // Mercury swings 20 degrees about the Sun; natal Mercury stands at 50.
  Build(
      300, kDay, [](std::int32_t i) { return 100.0 + i; },
      [](std::int32_t i, std::int32_t k) {
        const double sun = 5 + 0.9856 * i;
        return k == 2 ? sun + 20 * std::sin(i / 9.0) : sun + 30 * k;
      });
  ProgramCharts()[0].GeoLongitude[2] = 50;
  profile_.SetLbc(table_.TimeOfBar(300));
  struct Case {
    const char* name;
    bool older;
    std::int32_t object_model;
    bool signed_arc;
    double orb;  // the longitude orb 12 over H = 1, or the declination orb 7
  } const cases[] = {
      {"older, natal Mercury: a difference modulo 360", true, 0, false, 12},
      {"newer, natal Mercury: the signed arc", false, 0, true, 7},
      {"older, both transiting: the signed arc", true, 1, true, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCompositeBoxTerm term(table_.Positions(), c.older ? OlderBoxTermRules() : NewerBoxTermRules());
    ASSERT_TRUE(Compute(term, kGeo, 2, 0, kBoxIndexItself, 1, c.object_model));
    EXPECT_EQ(term.SignedArc(), c.signed_arc);
    EXPECT_EQ(term.SpreadOrb, c.orb);
    if (c.signed_arc) {
      EXPECT_LT(term.RangeLow, 0);  // the data range of the arc
    } else {
      EXPECT_EQ(term.RangeLow, 0);
      EXPECT_EQ(term.RangeHigh, 360);
      // The Sun against natal Mercury, (a - b) modulo 360: the Sun at
      // 5 + 0.9856 i lies 45 degrees before 50 at point 1 and passes it
      // near point 46, so the curve has values all round the circle.
      EXPECT_FALSE(IsMissing(term.Distribution.ValueAt(nullptr, 320)));
      EXPECT_FALSE(IsMissing(term.Distribution.ValueAt(nullptr, 100)));
    }
  }
}

TEST_F(BoxTermTest, OlderMidpointsOfInnerPairsMoveTwiceAsFast) {
  // Mercury near 10 and Venus near 30: their mid-point stands near 20 and,
  // doubled, near 40; the orb is 12.
  Build(
      100, kDay, [](std::int32_t i) { return 100.0 + i % 7; },
      [](std::int32_t i, std::int32_t k) {
        return (k == 2 ? 10 : k == 3 ? 30 : 100 + 20 * k) + 0.001 * i;
      });
  profile_.SetLbc(table_.TimeOfBar(100));
  TCompositeBoxTermOld older(table_.Positions());
  TCompositeBoxTerm newer = NewTerm();
  for (TCompositeBoxTerm* term : {static_cast<TCompositeBoxTerm*>(&older), &newer})
    ASSERT_TRUE(Compute(*term, kGeo, 2, 3, kBoxIndexItself, 1, 1, true));
  EXPECT_FALSE(IsMissing(older.Distribution.ValueAt(nullptr, 45)));
  EXPECT_TRUE(IsMissing(older.Distribution.ValueAt(nullptr, 15)));
  EXPECT_TRUE(IsMissing(newer.Distribution.ValueAt(nullptr, 45)));
  EXPECT_FALSE(IsMissing(newer.Distribution.ValueAt(nullptr, 15)));
}

TEST_F(BoxTermTest, OlderMoonOrbServesATransitingMoonOnly) {
  struct Case {
    const char* name;
    bool older;
    std::int32_t zod, obj1, obj2, object_model;
    double orb;  // longitude 12 and the Moon 36, over H = 2
  } const cases[] = {
      {"natal Moon", true, kGeo, 1, 5, 0, 6},
      {"newer: natal Moon", false, kGeo, 1, 5, 0, 18},
      {"transiting Moon as the second object", true, kGeo, 5, 1, 0, 18},
      {"both transiting, the Moon first", true, kGeo, 1, 5, 1, 18},
      {"in mundo keeps its own orb", true, kInMundo, 5, 1, 0, 30},
      {"helio has no Moon orb", true, kHelio, 5, 1, 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCompositeBoxTerm term(10, c.older ? OlderBoxTermRules() : NewerBoxTermRules());
    EXPECT_NEAR(SpreadOrbOf(term, c.zod, c.obj1, c.obj2, c.object_model, 2), c.orb, 1e-9);
  }
}

TEST_F(BoxTermTest, OlderTermsKeepTheirPeriodAndSkipTheEmphasis) {
  Build(
      50, kDay, [](std::int32_t i) { return 100.0 + (i % 7); },
      [](std::int32_t i, std::int32_t k) { return 0.9856 * i + 20 * k; });
  profile_.SetLbc(table_.TimeOfBar(10));
  TSpecIniFile ini("");
  ini.WriteInteger("Term0", "Kind", kAstroBoxTerm);
  ini.WriteInteger("Term0", "Obj1", 0);
  ini.WriteInteger("Term0", "Obj2", 0);
  ini.WriteFloat("Term0", "VHarmonic", 1);
  ini.WriteInteger("Term0", "VComboBox7ItemIndex", 1);
  ini.WriteInteger("Term0", "VComboBox8ItemIndex", kBoxIndexItself);
  ini.WriteFloat("Term0", "Period", 45);
  const auto weight = [](const TCompositeBoxTerm& term) {
    double sum = 0;
    for (double c : term.Distribution.Count) sum += c;
    return sum;
  };
  TCompositeBoxTermOld plain(table_.Positions()), emphasized(table_.Positions());
  plain.ReadFromIni("Term0", ini, &table_, &profile_);
  CompositeSettings().EmphasisLevel = 2;  // "200%"
  emphasized.ReadFromIni("Term0", ini, &table_, &profile_);
  TCompositeBoxTerm newer = NewTerm();
  newer.ReadFromIni("Term0", ini, &table_, &profile_);
  CompositeSettings().EmphasisLevel = 0;
  ASSERT_GT(weight(plain), 0);
  EXPECT_EQ(weight(emphasized), weight(plain));
  EXPECT_GT(weight(newer), weight(plain));
  EXPECT_EQ(plain.Period, 45);
  EXPECT_NEAR(newer.Period, PairCyclePeriod(0, 0, kGeo) * 36525, 1e-6);
}

TEST_F(BoxTermTest, OlderSiderealTermsNeedTheFirstFifteenObjects) {
  Build(
      60, kDay, [](std::int32_t i) { return 100.0 + i; },
      [](std::int32_t i, std::int32_t k) { return 3 + 2.0 * i * (1 + 0.1 * k) + 17 * k; });
  profile_.SetLbc(table_.TimeOfBar(60));
  for (std::int32_t i = 1; i <= 60; ++i)
    table_.Bar(i)->Longitudes[16] = DoubleToReal6OrMissing(Wrap360(7.0 * i));
  TCompositeBoxTermOld term(table_.Positions());
  EXPECT_TRUE(Compute(term, kGeo, 4, 16, kBoxIndexItself));
  EXPECT_FALSE(Compute(term, 10, 4, 16, kBoxIndexItself));
  EXPECT_TRUE(Compute(term, 10, 4, 5, kBoxIndexItself));
}

}  // namespace
}  // namespace pendrel
