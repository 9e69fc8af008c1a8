// The chooser's builders of coordinate sectors, stellium, graded speed,
// the angle families (FAM and angle values) and the chart-based families.
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <utility>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "event_editors/angle_builders.h"
#include "event_editors/chart_builders.h"
#include "event_editors/coordinate_builders.h"
#include "events/models/event_models.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/real6.h"
#include "foundation/math/uniform_random.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Runs the chooser's builders on small choices whose results can be worked out by hand, and checks
// the count, order and fields of the definitions they append. Expected counts are written as
// products, such as objects times sectors, and the positions checked with At follow from the same
// nesting. Several tests change one choice step by step, so settings from an earlier block still
// hold in a later one unless they are reset. Chart-based builders are mostly fed hand-made
// longitudes; one test computes a real chart and compares it with the Swiss Ephemeris.
class ChooserFamiliesTest : public test::ProgramStateTest {};

// The reference points into the list, so the list has to outlive it. An index past the end throws
// in at() and fails the test instead of reading stray memory.
const TEventDef& At(const TEvList& list, int i) {
  return list.ItemList().at(static_cast<std::size_t>(i)).event;
}

// ---- Coordinates

TEST_F(ChooserFamiliesTest, CoordinateSectorsAndPresence) {
  TCoordinatesChoice choice;
  choice.Objects = ObjectSet{0, 2};
  choice.Step = 3;  // "1 deg"
  choice.Extension = 20;
  TEvList list;
  BuildCoordinates(choice, nullptr, list);
  // Two objects times 360 sectors of 1 degree. Position 405 is 360 + 45, the second object's
  // sector from 45 to 46 degrees, stored as sign 2 (signs count from 1) and 15 to 16 degrees
  // within it.
  ASSERT_EQ(list.Count(), 720);
  const TEventDef& sector = At(list, 405);  // Mercury, 45..46 degrees
  const auto& f = *sector.Fields<4>();
  EXPECT_EQ(f.C1, ObjectSet{2});
  EXPECT_EQ(f.C2, ObjectSet{2});
  EXPECT_EQ(f.C3, 0);
  EXPECT_NEAR(f.C4, 15, 1e-6);
  EXPECT_NEAR(f.C5, 16, 1e-6);
  // COF is a percentage of the plain width: 100 plus the extension of 20.
  EXPECT_EQ(sector.COF, 120);
  // The sector closing a sign ends just below 30 in it.
  EXPECT_NEAR(At(list, 29).Fields<4>()->C5, 30, 1e-6);
  EXPECT_EQ(At(list, 29).Fields<4>()->C2, ObjectSet{1});

  // A history where the Sun stays within 100.4..102.4 and Mercury at 300.5.
  TFindDynamic history;
  history.SetTimeRange(0, 1);
  ASSERT_EQ(history.Reallocate(6), TReallocation::Done);
  // Bars count from 1. The Sun runs from 100.4 to 102.4 and so touches the sectors starting at
  // 100, 101 and 102, which are 10, 11 and 12 degrees of the fourth sign. Mercury stands still and
  // touches one sector, which gives the 3 + 1 below.
  for (std::int32_t b = 1; b <= 6; ++b) {
    history.Bar(b)->Longitudes[0] = DoubleToReal6OrMissing(100 + 0.4 * b);
    history.Bar(b)->Longitudes[2] = DoubleToReal6OrMissing(300.5);
  }
  choice.Presence = true;
  TEvList present;
  BuildCoordinates(choice, &history, present);
  ASSERT_EQ(present.Count(), 3 + 1);
  EXPECT_NEAR(At(present, 0).Fields<4>()->C4, 10, 1e-6);
  EXPECT_NEAR(At(present, 2).Fields<4>()->C4, 12, 1e-6);
  EXPECT_EQ(At(present, 3).Fields<4>()->C1, ObjectSet{2});
  // The phase is not tested for presence; the Sun has none.
  choice.Coordinate = 2;
  choice.Step = 7;  // "10 deg"
  TEvList phases;
  BuildCoordinates(choice, &history, phases);
  // Only Mercury is left, with 36 sectors of 10 degrees, although Presence is still on. The
  // coordinate chosen as 2 is stored as 7 in C3.
  EXPECT_EQ(phases.Count(), 36);
  EXPECT_EQ(At(phases, 0).Fields<4>()->C3, 7);
}

// ---- Stellium

TEST_F(ChooserFamiliesTest, StelliumCentresSectorsAndVariants) {
  TStelliumChoice choice;
  choice.Objects = ObjectSet{0, 1, 2, 3};
  choice.Harmonics = ObjectSet{1, 2};
  choice.Step = 5;  // "10 deg"
  choice.Divisions = 10;
  choice.MaxSector = 120;
  choice.Geo = true;
  choice.Helio = true;
  TEvList list;
  BuildStellium(choice, list);
  // Two harmonics, 36 centres 10 degrees apart, ten sector widths and the geo and helio variants:
  // 2 * 36 * 10 * 2 = 1440. Geo and helio alternate fastest, then the width grows by 120 / 10 =
  // 12, so one centre fills positions 0 to 19 and position 20 starts the centre at 10.
  ASSERT_EQ(list.Count(), 2 * 2 * 360);
  const auto& first = *At(list, 0).Fields<23>();
  EXPECT_EQ(first.IS2, 1);
  EXPECT_EQ(first.IS6, 0);
  EXPECT_NEAR(first.IS5, 12, 1e-9);
  EXPECT_EQ(first.IS7, 0);
  EXPECT_EQ(first.IS3, (ObjectSet{0, 1, 2, 3}));
  const auto& helio = *At(list, 1).Fields<23>();
  EXPECT_EQ(helio.IS7, 1);
  EXPECT_EQ(helio.IS3, (ObjectSet{0, 2, 3})) << "no heliocentric Moon";
  const auto& last_of_centre = *At(list, 19).Fields<23>();
  EXPECT_NEAR(last_of_centre.IS5, 120, 1e-9);
  EXPECT_EQ(At(list, 20).Fields<23>()->IS6, 10);
  // Pressed again: every definition is held already.
  BuildStellium(choice, list);
  EXPECT_EQ(list.Count(), 1440);

  choice.CentreMode = false;
  choice.Helio = false;
  TEvList anywhere;
  BuildStellium(choice, anywhere);
  ASSERT_EQ(anywhere.Count(), 2 * 10);
  // Without centres IS6 holds 1e10 in place of a position, and only harmonics times widths remain.
  EXPECT_EQ(At(anywhere, 0).Fields<23>()->IS6, 1e10);
}

// ---- Graded speed

TEST_F(ChooserFamiliesTest, GradedSpeedRangesBySide) {
  // A fixed seed makes random draws repeat from run to run, which keeps the toleranced speed
  // limits below stable.
  ProgramRandom().Seed(7);
  TGradedSpeedChoice choice;
  choice.Objects = ObjectSet{0, 4};
  choice.Grades = 5;
  TEvList list;
  int calls = 0;
  BuildGradedSpeed(choice, list, [&](int) { ++calls; });
  EXPECT_GT(calls, 0);
  // The Sun has no backward motion and gets one set of five grades; Mars gets five forward and
  // five backward.
  ASSERT_EQ(list.Count(), 5 + 10);
  // The Sun: five unsigned grades from 0 to 10000 about its 1 degree a day.
  for (int i = 0; i < 5; ++i) {
    const auto& f = *At(list, i).Fields<5>();
    EXPECT_EQ(f.V2, ObjectSet{0});
    EXPECT_EQ(f.V1, 1);
    EXPECT_EQ(f.V6, 1);
    EXPECT_EQ(f.V3, 0);
    if (i > 0) {
      // Neighbouring grades share their limit exactly, so no speed falls between two of them.
      EXPECT_EQ(f.V4, At(list, i - 1).Fields<5>()->V5);
    }
  }
  EXPECT_EQ(At(list, 0).Fields<5>()->V4, 0);
  // The inner limits of the Sun crowd around 1 degree a day, while the outer 0 and 10000 serve as
  // open ends.
  EXPECT_NEAR(At(list, 1).Fields<5>()->V4, 1.0, 0.05);
  EXPECT_EQ(At(list, 4).Fields<5>()->V5, 10000);
  // Mars: the forward grades from the fastest down to 0, then the backward
  // ones from 0 out, as positive values.
  for (int i = 5; i < 15; ++i) EXPECT_EQ(At(list, i).Fields<5>()->V2, ObjectSet{4});
  EXPECT_EQ(At(list, 5).Fields<5>()->V5, 10000);
  EXPECT_EQ(At(list, 9).Fields<5>()->V4, 0);
  for (int i = 5; i < 10; ++i) EXPECT_EQ(At(list, i).Fields<5>()->V6, 1);
  // Forward grades descend, so here the upper limit has to equal the lower limit of the item
  // before. The loop starts at 6 because position 5 is Mars's first grade and its predecessor
  // belongs to the Sun.
  for (int i = 6; i < 10; ++i)
    EXPECT_EQ(At(list, i).Fields<5>()->V5, At(list, i - 1).Fields<5>()->V4);
  EXPECT_EQ(At(list, 10).Fields<5>()->V4, 0);
  EXPECT_EQ(At(list, 14).Fields<5>()->V5, 10000);
  // V6 of 0 marks backward motion. The limits are magnitudes, so the direction can be told from V6
  // alone.
  for (int i = 10; i < 15; ++i) {
    EXPECT_EQ(At(list, i).Fields<5>()->V6, 0);
    EXPECT_GE(At(list, i).Fields<5>()->V4, 0);
  }
  EXPECT_LT(At(list, 11).Fields<5>()->V4, 0.8) << "Mars moves backwards more slowly";

  // Heliocentric: no Sun and no Moon.
  choice.Coordinates = {false, true, false, false};
  choice.Objects = ObjectSet{0, 1};
  TEvList helio;
  BuildGradedSpeed(choice, helio);
  EXPECT_EQ(helio.Count(), 0);
}

// ---- FAM

std::vector<std::pair<int, int>> Pairs(const TEvList& list) {
  // Reduces a list to its object pairs, the first taken from AN4 and the second from AN2. A side
  // with no object from 0 to 39 would show as -1.
  std::vector<std::pair<int, int>> out;
  for (const TEvListItem& item : list.ItemList()) {
    const auto& f = *item.event.Fields<8>();
    int a = -1, b = -1;
    for (int n = 0; n < 40; ++n) {
      if (f.AN4.Contains(n)) a = n;
      if (f.AN2.Contains(n)) b = n;
    }
    // Only the last pair is compared, so a run of slices shrinks to one entry, while a pair that
    // came back later would appear twice. The test thereby also checks that the slices of a pair
    // stay together.
    if (out.empty() || out.back() != std::make_pair(a, b)) out.emplace_back(a, b);
  }
  return out;
}

TEST_F(ChooserFamiliesTest, FamPairsByTheBoxes) {
  using P = std::vector<std::pair<int, int>>;
  // When both sides use the same chart, {0, 2} and {2, 0} are the same angle and only one is
  // expected. Natal against transit makes them different, so all four combinations appear even
  // with both boxes off.
  const struct {
    const char* name;
    bool position, aspects;
    std::uint8_t second_chart;
    P pairs;
  } rows[] = {
      {"both boxes", true, true, 1, {{0, 0}, {0, 2}, {2, 2}}},
      {"aspects only", false, true, 1, {{0, 2}}},
      {"position only", true, false, 1, {{0, 0}, {2, 2}}},
      {"neither", false, false, 1, {}},
      {"natal against transit, neither box", false, false, 0, {{0, 0}, {0, 2}, {2, 0}, {2, 2}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TFamChoice c;
    c.First = c.Second = ObjectSet{0, 2};
    c.FirstChart = 1;
    c.SecondChart = row.second_chart;
    c.Position = row.position;
    c.Aspects = row.aspects;
    c.Step = 12;  // "30 deg"
    TEvList list;
    BuildFamAngles(c, list);
    EXPECT_EQ(Pairs(list), row.pairs);
    // Each pair is cut into 360 / 30 = 12 slices.
    EXPECT_EQ(list.Count(), static_cast<int>(row.pairs.size()) * 12);
  }
  EXPECT_EQ(FamPairMode(true, true), 0);
  EXPECT_EQ(FamPairMode(false, true), 1);
  EXPECT_EQ(FamPairMode(true, false), 2);
  EXPECT_EQ(FamPairMode(false, false), 10);
}

TEST_F(ChooserFamiliesTest, FamSlicesOrbsAndCopies) {
  TFamChoice c;
  c.First = c.Second = ObjectSet{0};
  c.Step = 13;  // "45 deg"
  TEvList list;
  BuildFamAngles(c, list);
  ASSERT_EQ(list.Count(), 8);
  // Slices start at 0, so the eighth is at 7 * 45 = 315.
  EXPECT_EQ(At(list, 7).Fields<8>()->AN5, 315);
  // Slices of the fine steps do not grow by rounding.
  for (int s = 0; s < kFamManualStep; ++s) {
    // Adding up a fractional step can end just short of 360 and yield one slice too many.
    // Comparing with FamSlices for each listed step would show that.
    TEvList fine;
    c.Step = s;
    BuildFamAngles(c, fine);
    EXPECT_EQ(fine.Count(), FamSlices(s)) << s;
  }

  // Overlap 0.5 on 10 degrees, extended by 50 per cent.
  c.Step = 8;
  c.Overlap = 0;
  c.Extension = 50;
  TEvList extended;
  BuildFamAngles(c, extended);
  // The overlap gives 0.5 * 10 = 5 degrees, and the extension of 50 per cent makes it 7.5. COF
  // records the same extension as 150.
  EXPECT_DOUBLE_EQ(At(extended, 0).Fields<8>()->AN6, 7.5);
  EXPECT_EQ(At(extended, 0).COF, 150);
  EXPECT_EQ(At(extended, 0).Fields<8>()->AN7, 0);

  // "Appl/Sep" with two copies, the midpoints too, on a pair.
  TFamChoice p;
  p.First = ObjectSet{0};
  p.Second = ObjectSet{2};
  p.Aspects = true;
  p.Step = 14;  // "60 deg"
  p.ApplySeparate = true;
  p.Copies = 2;
  p.MiddlePoints = true;
  TEvList copies;
  BuildFamAngles(p, copies);
  // Six slices of 60 degrees, each with 2 values of AN8, 2 copies and 2 values of AN61. AN8
  // changes fastest and AN61 slowest, so the items with midpoints follow the four without.
  ASSERT_EQ(copies.Count(), 6 * 8);
  const int expected_an8[] = {1, 2, 1, 2, 1, 2, 1, 2};
  const int expected_an61[] = {0, 0, 0, 0, 1, 1, 1, 1};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(At(copies, i).Fields<8>()->AN8, expected_an8[i]) << i;
    EXPECT_EQ(At(copies, i).Fields<8>()->AN61, expected_an61[i]) << i;
  }
  // No midpoint of an object with itself on one chart.
  c.Step = 14;
  c.Overlap = 8;
  c.Extension = 0;
  c.MiddlePoints = true;
  TEvList self;
  BuildFamAngles(c, self);
  EXPECT_EQ(self.Count(), 6);

  // A coordinate neither object has: the Sun has no phase.
  c.Coordinates = ObjectSet{3};
  TEvList phase;
  BuildFamAngles(c, phase);
  EXPECT_EQ(phase.Count(), 0);
}

TEST_F(ChooserFamiliesTest, FamManualStepFromTheFasterObject) {
  // The smaller of the two entries decides the step: 2 for the Moon against 6 for the Sun,
  // whichever is named first. An entry of 0 cannot serve as a step and gives 1 degree instead.
  TOrbStepTable table;
  table.fill(3);
  table[1] = 2;  // the Moon
  table[0] = 6;
  const TFamStep moon_sun = FamStepAndOrb(kFamManualStep, 8, 0, 1, table);
  EXPECT_EQ(moon_sun.Step, 2);
  EXPECT_EQ(moon_sun.Orb, 2);
  table[1] = 0;
  EXPECT_EQ(FamStepAndOrb(kFamManualStep, 0, 1, 0, table).Step, 1);
  EXPECT_EQ(FamStepAndOrb(kFamManualStep, 0, 1, 0, table).Orb, 0.5);
  EXPECT_EQ(FamStepAndOrb(99, 99, 0, 1, table).Step, 1) << "outside the lists: 360 slices";
  EXPECT_EQ(FamStepAndOrb(99, 99, 0, 1, table).Orb, 0.5);
  // Overlap entry 17 is four times the step, so 10 degrees give an orb of 40.
  EXPECT_DOUBLE_EQ(FamStepAndOrb(8, 17, 0, 1, table).Orb, 40);
}

TEST_F(ChooserFamiliesTest, FamPreviewKernelsAndWeakBand) {
  TFamPreview preview;
  ComputeFamPreview(10, 5, 0, 1, preview);
  EXPECT_EQ(preview.Angle[0], 0);
  // The samples 0 to 200 span 0 to 90 degrees, 0.45 apart.
  EXPECT_DOUBLE_EQ(preview.Angle[200], 90);
  EXPECT_DOUBLE_EQ(preview.Angle[100], 45);
  // Each kernel peaks at its slice's centre (sample (k + 0.5) x 200 / 9 is
  // not a sample; the nearest one weighs most).
  for (int k = 0; k < kFamPreviewKernels; ++k) {
    const auto& w = preview.Weight[static_cast<std::size_t>(k)];
    int best = 0;
    for (int i = 1; i < kFamPreviewSamples; ++i)
      if (w[static_cast<std::size_t>(i)] > w[static_cast<std::size_t>(best)]) best = i;
    // The centres are 5, 15 and so on up to 85. The nearest sample can be off by half a spacing,
    // 0.225, which the tolerance of 0.25 just covers.
    EXPECT_NEAR(preview.Angle[static_cast<std::size_t>(best)], (k + 0.5) * 10, 0.25) << k;
  }
  // The band has no value at either end: samples 0 to 20 cover 0 to 9 degrees, and 180 to 200
  // cover 81 to 90. The range check further down has to skip these 1e10 cells.
  for (int i = 0; i < 21; ++i) {
    EXPECT_EQ(preview.WeakBand[static_cast<std::size_t>(i)], 1e10);
    EXPECT_EQ(preview.WeakBand[static_cast<std::size_t>(200 - i)], 1e10);
  }
  for (double cell : preview.WeakBand)
    if (cell != 1e10) {
      EXPECT_GT(cell, 0);
      EXPECT_LE(cell, 0.4);
    }
}

// ---- Angle values

TEST_F(ChooserFamiliesTest, AngleValueBlocksAndOutputs) {
  TAngleValueChoice c;
  c.First = ObjectSet{0, 1};
  c.Second = ObjectSet{1};
  c.Coordinates = ObjectSet{0};
  c.SinCos = c.Max = c.Zero = c.Range180 = true;
  c.Harmonics = ObjectSet{1, 3};
  TEvList list;
  BuildAngleValues(c, list);
  // Pairs (0, 1) and (1, 1), harmonics 1 and 3, outputs 0, 1, 2, 20, 3, 6.
  ASSERT_EQ(list.Count(), 2 * 2 * 6);
  const int functions[] = {0, 1, 2, 20, 3, 6};
  for (int i = 0; i < 6; ++i) {
    const TEventDef& e = At(list, i);
    EXPECT_EQ(e.Fields<31>()->NUMANGL6, functions[i]);
    // The condition groups as (3 or 6) ? 1 : 0. Functions 3 and 6, from the "Max" and "=0" boxes,
    // are stored with CM 1, the others with 0.
    EXPECT_EQ(e.CM, functions[i] == 3 || functions[i] == 6 ? 1 : 0);
  }
  EXPECT_EQ(At(list, 0).Fields<31>()->NUMANGL2, 0);
  EXPECT_EQ(At(list, 0).Fields<31>()->NUMANGL3, 1);
  EXPECT_EQ(At(list, 6).Fields<31>()->NUMANGL7, 3);
  EXPECT_EQ(At(list, 12).Fields<31>()->NUMANGL2, 1);

  // Velocity: only the angle difference from geo and helio at harmonic 1;
  // declination keeps its moment outputs.
  c.Measure = 1;
  c.First = c.Second = ObjectSet{0, 1, 2};
  c.Coordinates = ObjectSet{0, 1, 2};
  // This drops the pairs of an object with itself and leaves (0, 1), (0, 2) and (1, 2).
  c.PairPosition = false;
  TEvList velocity;
  BuildAngleValues(c, velocity);
  int geo = 0, helio = 0, declination = 0;
  for (const TEvListItem& item : velocity.ItemList()) {
    const auto& f = *item.event.Fields<31>();
    EXPECT_EQ(f.NUMANGL7, 1);
    EXPECT_EQ(f.NUMANGL5, 1);
    if (f.NUMANGL4 == 0 || f.NUMANGL4 == 2) {
      EXPECT_EQ(f.NUMANGL6, 0);
      ++(f.NUMANGL4 == 0 ? geo : helio);
    }
    if (f.NUMANGL4 == 5) ++declination;
    if (f.NUMANGL4 == 2) {
      EXPECT_NE(f.NUMANGL2, 1);
      EXPECT_NE(f.NUMANGL3, 1) << "no heliocentric Moon";
    }
  }
  EXPECT_EQ(geo, 3);
  // Without the Moon only the pair (0, 2) remains.
  EXPECT_EQ(helio, 1);
  EXPECT_EQ(declination, 3 * 3);  // value, "Max", "=0" per pair

  // The phase pairs each object with itself, whatever the boxes say.
  c.Measure = 0;
  c.Coordinates = ObjectSet{3};
  c.PairAngles = false;
  c.SinCos = c.Max = c.Zero = c.Range180 = false;
  c.Harmonics = ObjectSet{1};
  TEvList phase;
  BuildAngleValues(c, phase);
  // Both pair boxes are off by now, yet objects 1 and 2 are each paired with themselves. The Sun
  // drops out for want of a phase.
  ASSERT_EQ(phase.Count(), 2);
  EXPECT_EQ(At(phase, 0).Fields<31>()->NUMANGL2, 1);
  EXPECT_EQ(At(phase, 1).Fields<31>()->NUMANGL3, 2);
}

// ---- Artificial and key charts

ChartValues<kChartObjectCount> Longitudes(std::initializer_list<std::pair<int, double>> values) {
  ChartValues<kChartObjectCount> out = MissingValues<kChartObjectCount>();
  for (const auto& [object, longitude] : values) out[static_cast<std::size_t>(object)] = longitude;
  return out;
}

TEST_F(ChooserFamiliesTest, ArtificialChartPoints) {
  TArtificialChoice c;
  c.Natal = ObjectSet{0, 1};  // the Moon is not computed
  c.Transit = ObjectSet{0};
  c.Aspects = ObjectSet{1, 5};
  c.Orb = 1.5;
  const auto points = [](const TEvList& list) {
    std::vector<double> out;
    for (const TEvListItem& item : list.ItemList()) out.push_back(item.event.Fields<8>()->AN5);
    return out;
  };
  TEvList list;
  BuildArtificialChartFrom(c, Longitudes({{0, 10}}), list);
  // Natal Sun at 10 with aspects 1 and 5 gives 10 + 0 and 10 + 180. The missing Moon adds no
  // points.
  EXPECT_EQ(points(list), (std::vector<double>{10, 190}));
  EXPECT_EQ(At(list, 0).Fields<8>()->AN6, 1.5);
  EXPECT_EQ(At(list, 0).Fields<8>()->AN2, ObjectSet{0});
  EXPECT_EQ(At(list, 0).Fields<8>()->AN4, ObjectSet{0});
  // The position of the square is looked up in the aspect table, which is read from 1 up to and
  // including AspectsInUse(). That leaves 0 free to mean not found.
  int square = 0;
  for (int k = 1; k <= AspectsInUse(); ++k)
    if (AspectTable()[k].Angle == 90) square = k;
  ASSERT_GT(square, 0);
  c.Aspects.Add(square);
  TEvList more;
  BuildArtificialChartFrom(c, Longitudes({{0, 10}}), more);
  // A square falls on both sides of the Sun, at 10 + 90 and at 10 - 90 + 360 = 280, while 0 and
  // 180 degrees give one point each.
  EXPECT_EQ(points(more), (std::vector<double>{10, 100, 280, 190}));  // aspects in order
  c.FixedPoint = true;
  c.Sign = 4;  // Leo
  c.Degrees = 15;
  c.Aspects = ObjectSet{1};
  TEvList fixed;
  BuildArtificialChartFrom(c, Longitudes({}), fixed);
  // Sign counts from 0 here, so 4 * 30 + 15 = 135. No longitude is needed, as the chart passed in
  // is entirely missing.
  EXPECT_EQ(points(fixed), (std::vector<double>{135}));
}

TEST_F(ChooserFamiliesTest, KeyChartDefinitions) {
  TKeyChartChoice c;
  c.AngleObjects = ObjectSet{0, 2};
  c.Angles = true;
  c.Signs = c.Triplicities = c.Cardinalities = false;
  c.Dignities = ObjectSet{};
  TEvList list;
  BuildKeyChartFrom(c, Longitudes({{0, 130}, {2, 150}}), 3, list);
  ASSERT_EQ(list.Count(), 1);
  const auto& angle = *At(list, 0).Fields<8>();
  EXPECT_EQ(angle.AN2, ObjectSet{2});
  EXPECT_EQ(angle.AN4, ObjectSet{0});
  // The angle is the AN4 object minus the AN2 object: 130 - 150 = -20, brought into the circle as
  // 340.
  EXPECT_EQ(angle.AN5, 340);
  // The group number given to the builder can be read back from the finished definition.
  EXPECT_EQ(KeyChartGroup(At(list, 0)), 3);

  // Signs, triplicity, cardinality and the dignities of the Sun in Leo and
  // the Moon in Leo.
  c.Angles = false;
  c.Signs = c.Triplicities = c.Cardinalities = true;
  c.DignityObjects = ObjectSet{0, 1};
  c.Dignities = ObjectSet{0};
  TEvList signs;
  BuildKeyChartFrom(c, Longitudes({{0, 130}, {1, 135}}), 1, signs);
  // Two objects for each of sign, triplicity and cardinality, in that order, then one dignity.
  // Longitude 130 is sign 5, whose triplicity takes each fourth sign (1, 5, 9) and whose
  // cardinality takes each third (2, 5, 8, 11). Only the Sun has dignity 0 in Leo; the Moon adds
  // nothing.
  ASSERT_EQ(signs.Count(), 3 * 2 + 1);
  EXPECT_EQ(At(signs, 0).Fields<0>()->P3, ObjectSet{5});
  EXPECT_EQ(At(signs, 2).Fields<0>()->P3, (ObjectSet{1, 5, 9}));
  EXPECT_EQ(At(signs, 4).Fields<0>()->P3, (ObjectSet{2, 5, 8, 11}));
  const auto& dignity = *At(signs, 6).Fields<42>();
  EXPECT_EQ(dignity.U_R_2, 0);
  EXPECT_EQ(dignity.U_R_4, 0);
  EXPECT_EQ(dignity.U_R_5, ObjectSet{0});
  EXPECT_EQ(dignity.U_R_7, 1);

  // Helio never goes above object 14.
  c.Code = 2;
  c.AngleObjects = ObjectSet{0, 15, 30};
  c.Positions = true;
  c.DignityObjects = ObjectSet{20};
  TEvList helio;
  BuildKeyChartFrom(c, Longitudes({{0, 10}, {15, 20}, {20, 30}, {30, 40}}), 1, helio);
  // Objects 15 and 30 are dropped from the positions, and 20 from the signs and dignities that are
  // still ticked. What remains is the position of object 0, with the chart code 2 in AN7.
  ASSERT_EQ(helio.Count(), 1);
  EXPECT_EQ(At(helio, 0).Fields<8>()->AN7, 2);
}

TEST_F(ChooserFamiliesTest, KeyChartLongitudesAgreeWithTheSwissEphemeris) {
  TChartRec chart;
  SetKeyChartDate(2, chart.BirthData);  // 2008-10-06 12.0, zone -8.0
  TKeyChartChoice c;
  c.Positions = true;
  c.Signs = c.Triplicities = c.Cardinalities = false;
  c.Dignities = ObjectSet{};
  TEvList list;
  BuildKeyChart(c, chart, 1, list);
  ASSERT_EQ(list.Count(), 9);
  static char path[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(path);
  // Universal time is local time minus the zone: 12.0 - (-8.0) = 20.0.
  const double jd = swe_julday(2008, 10, 6, 20.0, SE_GREG_CAL);
  for (const TEvListItem& item : list.ItemList()) {
    const auto& f = *item.event.Fields<8>();
    int body = -1;
    // Finds the single object in the set. Its number is passed on unchanged as the Swiss Ephemeris
    // body number.
    for (int n = 0; n < 10; ++n)
      if (f.AN2.Contains(n)) body = n;
    double xx[6];
    char error[AS_MAXCH];
    // A negative result means failure, with the reason in error. Missing data files alone need not
    // fail, as the library can fall back on its built-in theory.
    ASSERT_GE(swe_calc_ut(jd, body, SEFLG_SWIEPH, xx, error), 0) << error;
    // ArcDifference compares around the circle, so longitudes on either side of 0 degrees still
    // count as close.
    EXPECT_NEAR(ArcDifference(xx[0], f.AN5), 0, 0.01) << body;
  }
}

TEST_F(ChooserFamiliesTest, KeyChartDates) {
  TBirthData data;
  data.Latitude = 40.4251;
  SetKeyChartDate(2, data);
  EXPECT_EQ(data.Year, 2008);
  EXPECT_EQ(data.Month, 10);
  EXPECT_EQ(data.Day, 6);
  EXPECT_EQ(data.LocalTime, 12.0);
  EXPECT_EQ(data.TimeZone, -8.0);
  // Setting a date leaves the place alone, so the latitude given beforehand survives.
  EXPECT_EQ(data.Latitude, 40.4251);
  SetKeyChartDate(0, data);
  EXPECT_EQ(data.Year, 1929);
  SetKeyChartDate(4, data);
  // An index past the last item changes nothing, so the year set by item 0 is still there.
  EXPECT_EQ(data.Year, 1929) << "no fifth item";
}

}  // namespace
}  // namespace pendrel
