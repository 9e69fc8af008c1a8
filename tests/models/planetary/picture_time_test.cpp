// Planetary picture time: the curve, its crossings, the time lines of the
// two modes, the ingress lines against the Swiss Ephemeris, the wave, the
// efficiency test and the picture text.
#include "models/planetary/picture_time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "foundation/math/angle_math.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/packed_dms.h"
#include "picture_fixture.h"

namespace pendrel::test {
namespace {

constexpr double kMinute = DayInCenturies / 1440;

class PictureLinesTest : public PictureTimeTest {
 protected:
  TPlanetaryPicture& Picture(std::initializer_list<TPictureTerm> terms) {
    picture_ = std::make_unique<TPlanetaryPicture>(*table_, &scale_);
    for (const TPictureTerm& t : terms) {
      const bool divisor = std::fabs(t.Coefficient) < 1;
      const double size = std::fabs(t.Coefficient);
      picture_->AddTerm(t.Coefficient < 0 ? -1 : 1, divisor,
                        static_cast<std::int32_t>(std::lround(divisor ? 1 / size : size)), t.Body);
    }
    picture_->ComputePicture(nullptr);
    return *picture_;
  }
  std::unique_ptr<TPlanetaryPicture> picture_;
};

TEST_F(PictureLinesTest, CurveCoversTheTableAndEndsOneStepPastIt) {
  TPlanetaryPicture& p = Picture({{1, kVenus}});
  ASSERT_TRUE(p.HasCurve());
  // 730 days of half-day steps, and the first step past the last bar.
  EXPECT_EQ(p.Curve.size(), 730u * 2 + 2);
  EXPECT_GT(p.CurveEnd, Day(kDays));
  EXPECT_LE(p.CurveEnd - Day(kDays), kPictureStep * (1 + 1e-9));
  ASSERT_EQ(p.BarValues.size(), static_cast<std::size_t>(kDays) + 1);
  EXPECT_EQ(p.BarValues[0], 1e10);
  for (int b : {1, 2, 365, kDays})
    EXPECT_NEAR(p.BarValues[static_cast<std::size_t>(b)], b - 1, 1e-6);
}

TEST_F(PictureLinesTest, ValueAtAMomentFollowsTheScaleAndHasNoneOutsideTheCurve) {
  TPlanetaryPicture& p = Picture({{1, kSun}, {-0.5, kMars}});
  for (double day : {1.0, 57.3, 200.37, 729.9}) {
    const double m = Day(day);
    EXPECT_NEAR(p.PictureValueAt(m), p.PictureValue(m, 0), 5e-3) << day;
  }
  // Less than one step before the first curve moment: no value, not a
  // value extrapolated from the first three points.
  EXPECT_EQ(p.PictureValueAt(Day(1) - 0.4 * DayInCenturies), 1e10);
  EXPECT_EQ(p.PictureValueAt(Day(-10)), 1e10);
  // The parabola needs a point beyond: the last two steps have none.
  EXPECT_EQ(p.PictureValueAt(p.CurveEnd - 0.25 * DayInCenturies), 1e10);
  EXPECT_EQ(p.PictureValueAt(Day(900)), 1e10);
}

// One body turning a degree a day, multiplied or divided, alone or as the
// sum of two terms: the lines lie at the same moments whatever the scale of
// P, since the step is taken from the anchors.
TEST_F(PictureLinesTest, VariableStepPutsLinesWholeStepsFromTheAnchors) {
  struct Case {
    std::initializer_list<TPictureTerm> terms;
    double degrees_per_day;
  };
  const Case cases[] = {
      {{{1, kVenus}}, 1},
      {{{2, kVenus}}, 2},
      {{{0.5, kVenus}}, 0.5},
      {{{-3, kVenus}}, -3},
      {{{2, kVenus}, {-1, kVenus}}, 1},
  };
  for (const Case& c : cases) {
    TPlanetaryPicture& p = Picture(c.terms);
    p.Settings.ForwardCount = 3;
    p.Settings.BackCount = 2;
    const double d1 = 300.3, d2 = 310.3;
    p.RecomputeLines(true, Day(d2), Day(d1));
    const double step = p.PictureValueAt(Day(d2)) - p.PictureValueAt(Day(d1));
    EXPECT_NEAR(step, 10 * c.degrees_per_day, 1e-6);
    ASSERT_EQ(p.Lines.size(), 7u);
    const double days[] = {d1, d2, d2 + 10, d2 + 20, d2 + 30, d1 - 10, d1 - 20};
    for (std::size_t i = 0; i < 7; ++i) {
      EXPECT_NEAR(p.Lines[i].Moment, Day(days[i]), 1e-9) << i;
      EXPECT_EQ(p.Lines[i].Color, i < 5 ? p.Settings.ForwardColor : p.Settings.BackColor);
    }
    // Anchor 1 by its position, anchor 2 by the step, then (k + 1) S
    // forward and -k S back.
    EXPECT_EQ(p.Labels[0], p.PositionLabel(p.PictureValueAt(Day(d1))));
    EXPECT_EQ(p.Labels[1], TPlanetaryPicture::StepLabel(step));
    EXPECT_EQ(p.Labels[2], TPlanetaryPicture::StepLabel(2 * step));
    EXPECT_EQ(p.Labels[4], TPlanetaryPicture::StepLabel(4 * step));
    EXPECT_EQ(p.Labels[5], TPlanetaryPicture::StepLabel(-step));
    EXPECT_NEAR(PackedDMSToDecimal(p.Fields.StepDms), step, 1e-4);
  }
}

TEST_F(PictureLinesTest, PositionLabelsNameTheZodiacPositionOfEachValue) {
  TPlanetaryPicture& p = Picture({{1, kVenus}});
  p.Settings.Labels = TPictureLabelMode::kPosition;
  p.Settings.ForwardCount = 1;
  p.Settings.BackCount = 1;
  p.VariableStepLines(Day(396.5), Day(366.5));  // 365.5 and 395.5 degrees
  ASSERT_EQ(p.Labels.size(), 4u);
  EXPECT_EQ(p.Labels[0], ZodiacPosToStr(201, 5.5 + 0.00001));
  EXPECT_EQ(p.Labels[1], ZodiacPosToStr(201, 35.5 + 0.00001));
  EXPECT_EQ(p.Labels[2], ZodiacPosToStr(201, 65.5 + 0.00001));
  EXPECT_EQ(p.Labels[3], ZodiacPosToStr(201, 335.5 + 0.00001));
}

TEST_F(PictureLinesTest, ABodyRunningBackCrossesAValueSeveralTimesInTheShadowColour) {
  TPlanetaryPicture& p = Picture({{1, kMars}});
  const double value = 30;
  p.AddLinesForValue(0x123456, "v", value);
  ASSERT_GE(p.Lines.size(), 3u);
  EXPECT_EQ(p.Lines[0].Color, 0x123456);
  for (std::size_t i = 1; i < p.Lines.size(); ++i) {
    EXPECT_EQ(p.Lines[i].Color, kPictureShadowColor);
    EXPECT_GT(p.Lines[i].Moment, p.Lines[i - 1].Moment);
    // The curve really passes the value between two crossings.
    const double middle = (p.Lines[i].Moment + p.Lines[i - 1].Moment) / 2;
    const double before = p.PictureValueAt(p.Lines[i - 1].Moment - 0.2 * DayInCenturies);
    EXPECT_LT((p.PictureValueAt(middle) - value) * (before - value), 0) << i;
  }
  for (const TPictureLine& line : p.Lines) EXPECT_NEAR(p.PictureValueAt(line.Moment), value, 0.05);
  EXPECT_TRUE(std::all_of(p.Labels.begin(), p.Labels.end(), [](auto& l) { return l == "v"; }));
  // A value met exactly at a curve point crosses once, in its own colour.
  p.ClearLines();
  p.AddLinesForValue(0x123456, "", p.Curve[100]);
  const std::size_t crossings = p.Lines.size();
  p.ClearLines();
  p.AddLinesForValue(0x123456, "", p.Curve[100] + 1e-9);
  EXPECT_EQ(p.Lines.size(), crossings);
  EXPECT_EQ(p.Lines[0].Color, 0x123456);

  // In the variable step each value's first crossing only has its colour.
  p.Settings.ForwardCount = 2;
  p.Settings.BackCount = 0;
  p.VariableStepLines(Day(200.2), Day(150.2));
  std::size_t forward = 0;
  for (const TPictureLine& line : p.Lines) forward += line.Color == p.Settings.ForwardColor;
  EXPECT_EQ(forward, 4u);  // two anchors and two steps
  EXPECT_GT(p.Lines.size(), 4u);
}

TEST_F(PictureLinesTest, BothAnchorsAtOneMomentGiveAZeroStepOnTheAnchorValue) {
  TPlanetaryPicture& p = Picture({{1, kMars}});
  p.Settings.Wave = true;
  const double m = Day(120.3);
  p.RecomputeLines(true, m, m);
  const double p1 = p.PictureValueAt(m);
  ASSERT_FALSE(p.Lines.empty());
  for (const TPictureLine& line : p.Lines) EXPECT_NEAR(p.PictureValueAt(line.Moment), p1, 0.05);
  EXPECT_TRUE(p.Wave.empty());
  EXPECT_EQ(p.Fields.StepDms, 0);
}

TEST(PictureFieldsTest, TheFirstAnchorGivesSignAndAngleWithinIt) {
  struct Case {
    double value1, initial_dms;
    std::int32_t sign;
  };
  const Case cases[] = {
      {359.99, 29.5924, 11}, {360, 0, 0},       {0, 0, 0},         {-0.01, 29.5924, 11},
      {45.5, 15.3, 1},       {725.25, 5.15, 0}, {-330.5, 29.3, 0},
  };
  for (const Case& c : cases) {
    const TPictureFields f = TPlanetaryPicture::AnchorFields(-12.5, c.value1);
    EXPECT_EQ(f.Sign, c.sign) << c.value1;
    EXPECT_NEAR(f.InitialDms, c.initial_dms, 1e-9) << c.value1;
    EXPECT_NEAR(f.StepDms, -12.3, 1e-9);
  }
}

TEST_F(PictureLinesTest, FixedStepSnapsTheSecondAnchorToOneStep) {
  TPlanetaryPicture& p = Picture({{1, kVenus}});
  p.Settings.ForwardCount = 2;
  p.Settings.BackCount = 1;
  p.FixedStepLines(10, Day(150), Day(100.3));
  EXPECT_EQ(p.Moment1, Day(100.3));
  EXPECT_NEAR(p.Moment2, Day(110.3), 1e-9);
  ASSERT_EQ(p.Lines.size(), 5u);
  const double days[] = {100.3, 110.3, 120.3, 130.3, 90.3};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(p.Lines[i].Moment, Day(days[i]), 1e-9);

  // Through the recomputation the step is the D.MMSS field: 10 deg 30'.
  p.Settings.Mode = TPictureLineMode::kFixedStep;
  p.Fields.StepDms = 10.30;
  p.RecomputeLines(false, Day(300), Day(100.3));
  EXPECT_NEAR(p.Moment2, Day(110.8), 1e-9);
  EXPECT_EQ(p.Fields.StepDms, 10.30);
}

TEST_F(PictureLinesTest, TheKeepFieldsSwitchDecidesWhetherTheAnchorsFieldsStay) {
  TPlanetaryPicture& p = Picture({{1, kVenus}});
  const TPictureFields before{15, 3.3, 4};
  p.Fields = before;
  p.RecomputeLines(false, Day(60.6), Day(35.6));  // 34.6 and 59.6 degrees
  EXPECT_EQ(p.Fields, before);
  EXPECT_FALSE(p.Lines.empty());
  p.RecomputeLines(true, Day(60.6), Day(35.6));
  EXPECT_NEAR(p.Fields.StepDms, 25, 1e-9);
  EXPECT_NEAR(p.Fields.InitialDms, 4.36, 1e-9);
  EXPECT_EQ(p.Fields.Sign, 1);
  EXPECT_EQ(p.BarPosition1, 36);
  EXPECT_EQ(p.BarPosition2, 61);
}

// The Sun alone with "Ingress to first degree of Aries, Taurus, Gemini
// ...": initial angle 0 of Aries, step 30. Every sign ingress of 2023-2024
// that the Swiss Ephemeris finds has a line within five minutes, and
// every line is one.
TEST_F(PictureLinesTest, SunIngressLinesMatchTheSwissEphemeris) {
  TPlanetaryPicture& p = Picture({{1, kSun}});
  p.Settings.ForwardCount = 40;
  p.Settings.BackCount = 40;
  p.InitialStepLines(30, 0, Day(366));
  std::vector<double> ingresses;
  UseSweEphemeris();
  for (int sign = 0; sign < 12; ++sign) {
    char error[AS_MAXCH];
    double jd = SweJulianDay(Day(1));
    while (true) {
      jd = swe_solcross_ut(30.0 * sign, jd, SEFLG_SWIEPH, error);
      if (jd < 0 || MomentOfJulianDay(jd) > Day(kDays)) break;
      ingresses.push_back(MomentOfJulianDay(jd));
      jd += 1;
    }
  }
  ASSERT_EQ(ingresses.size(), 24u);
  const auto nearest = [](const std::vector<double>& set, double m) {
    double best = 1e10;
    for (double s : set) best = std::min(best, std::fabs(s - m));
    return best;
  };
  std::vector<double> moments;
  for (const TPictureLine& line : p.Lines) moments.push_back(line.Moment);
  for (double m : ingresses) EXPECT_LT(nearest(moments, m), 5 * kMinute) << m;
  for (double m : moments) EXPECT_LT(nearest(ingresses, m), 5 * kMinute) << m;
  EXPECT_EQ(moments.size(), 24u);
  // The first anchor is the Aries ingress nearest the middle of the span.
  EXPECT_LT(std::fabs(p.Moment1 - ingresses[1]), 5 * kMinute);
}

TEST_F(PictureLinesTest, TheAngleModulo360IsFoundOnTheShorterArc) {
  TPlanetaryPicture& p = Picture({{1, kVenus}});
  // 370 degrees are 10 degrees: day 11, 371 and 731 carry it.
  EXPECT_NEAR(p.TimeOfAngle(370, Day(300)), Day(371), 1e-9);
  EXPECT_NEAR(p.TimeOfAngle(-350, Day(20)), Day(11), 1e-9);
  EXPECT_NEAR(p.TimeOfValue(370, Day(20)), Day(371), 1e-9);
  EXPECT_EQ(p.TimeOfValue(5000, Day(20)), 1e10);
}

TEST_F(PictureLinesTest, NothingToComputeGivesNoCurveAndNoLines) {
  // No picture.
  TPlanetaryPicture empty(*table_, &scale_);
  EXPECT_FALSE(empty.ComputePicture(nullptr));
  empty.RecomputeLines(false, Day(20.5), Day(10.5));
  EXPECT_TRUE(empty.Lines.empty());

  TPlanetaryPicture& p = Picture({{1, kVenus}});
  // Anchors outside the curve.
  p.VariableStepLines(Day(20.5), Day(-3));
  EXPECT_TRUE(p.Lines.empty());
  p.FixedStepLines(10, Day(900), Day(900));
  EXPECT_TRUE(p.Lines.empty());
  // A value never reached, and a step that leads out of the curve.
  p.AddLinesForValue(1, "", 1e6);
  EXPECT_TRUE(p.Lines.empty());
  p.FixedStepLines(1e6, Day(20), Day(10.5));
  EXPECT_TRUE(p.Lines.empty());

  // No planetary time scale.
  std::filesystem::remove(dir_.file(TPlanetary_T::MetricsCacheFileName()));
  TPlanetary_T none(TPlanetary_T::MetricsCacheFileName());
  TPlanetaryPicture unscaled(*table_, &none);
  unscaled.AddTerm(1, false, 1, kVenus);
  EXPECT_FALSE(unscaled.ComputePicture(nullptr));
  EXPECT_FALSE(unscaled.HasCurve());
  unscaled.InitialStepLines(30, 0, Day(100));
  EXPECT_TRUE(unscaled.Lines.empty());
}

TEST_F(PictureLinesTest, TheWaveFollowsTheTargetsHarmonicInPictureDegrees) {
  // The Close is a cosine of 30 picture degrees (days, for Venus).
  // 720 days: whole periods, so the constant part of the Close adds
  // nothing to the sums.
  constexpr int kWaveDays = 720;
  MakeHistory(kWaveDays,
              [](int i) { return 100 + 5 * std::cos(2 * std::numbers::pi * (i - 1) / 30); });
  TPlanetaryPicture& p = Picture({{1, kVenus}});
  p.TargetSettings = TIndicatorSettings();
  p.TargetSettings.SetKind(kIndexStandard);
  p.TargetSettings.SetStdField(3);
  p.Settings.Overtones = 1;
  p.Settings.WaveBars = TWaveBars::kWholeHistory;
  p.ComputeWave(30);
  ASSERT_EQ(p.Wave.size(), p.Curve.size());
  const double whole = *std::max_element(p.Wave.begin(), p.Wave.end());
  // Curve index 2 d is day d + 1, P = d.
  EXPECT_GT(p.Wave[2 * 300], 0.99 * whole);
  EXPECT_LT(p.Wave[2 * 315], -0.99 * whole);
  EXPECT_NEAR(p.Wave[2 * 300 + 15], 0, 0.01 * whole);  // 7.5 degrees
  EXPECT_NEAR(whole, 5 * kWaveDays / 2.0, 0.01 * whole);

  // The selected interval takes the bars between the anchors only.
  p.Settings.WaveBars = TWaveBars::kSelectedInterval;
  p.BarPosition1 = 160;
  p.BarPosition2 = 101;  // reversed
  p.ComputeWave(30);
  const double part = *std::max_element(p.Wave.begin(), p.Wave.end());
  EXPECT_NEAR(part / whole, 60.0 / kWaveDays, 0.01 * 60.0 / kWaveDays);
  p.ComputeWave(0);
  EXPECT_TRUE(p.Wave.empty());
}

TEST_F(PictureLinesTest, EfficiencyTestTakesTheNewestTurningPointsNearTheLines) {
  // Tops at days 10 + 40 n, bottoms at 30 + 40 n. The zigzag ends at its
  // last vertex, the bottom of day 710, which has no value after it: the
  // top of day 690 is the newest turning point.
  MakeHistory(725, [](int i) {
    return 100 + 10 * std::sin(2 * std::numbers::pi * (i - 10) / 40 + std::numbers::pi / 2);
  });
  TPlanetaryPicture& p = Picture({{1, kVenus}});
  for (int d = 10; d <= 710; d += 20) p.Lines.push_back({Day(d) + 2 * DayInCenturies, 0});
  p.Lines.push_back({Day(700), 0});  // ten days from every turning point
  p.Settings.EfficiencyDays = 3;
  for (std::int32_t last : {10, 4}) {
    p.Settings.LastTurns = last;
    p.EfficiencyTest();
    ASSERT_EQ(p.Efficiency.size(), static_cast<std::size_t>(last)) << last;
    for (std::size_t i = 0; i < p.Efficiency.size(); ++i) {
      EXPECT_NEAR(p.Efficiency[i].OffsetDays, -2, 1e-6);
      // In line order, ending with the top of day 690.
      const int day = 690 - 20 * (last - 1 - static_cast<int>(i));
      EXPECT_EQ(p.Efficiency[i].Kind, day % 40 == 10 ? 1 : -1) << day;
    }
  }
}

TEST_F(PictureLinesTest, PictureTextKeepsTermsObjectsFormulaAndGlyphs) {
  TPlanetaryPicture a(*table_, &scale_);
  EXPECT_EQ(a.BuildPictureText(), "");
  a.AddTerm(1, false, 1, kSun);
  a.AddTerm(-1, false, 2, kVenus);
  a.AddTerm(1, true, 3, kMars);
  EXPECT_EQ(a.Formula, "+L0-2*L3+1/3*L4");
  const std::string text = a.BuildPictureText();

  TPlanetaryPicture b(*table_, &scale_);
  b.AddTerm(1, false, 1, 9);  // emptied by the reading
  b.ParsePicture(text);
  EXPECT_EQ(b.Formula, a.Formula);
  EXPECT_EQ(b.Glyphs, a.Glyphs);
  EXPECT_EQ(b.ReadableText(), a.ReadableText());
  EXPECT_EQ(b.Objects, a.Objects);
  ASSERT_EQ(b.Terms.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(b.Terms[i].Body, a.Terms[i].Body);
    EXPECT_NEAR(b.Terms[i].Coefficient, a.Terms[i].Coefficient, 1e-6);
  }
  EXPECT_EQ(b.BuildPictureText(), text);

  // A body number that is no decimal integer is skipped, a coefficient
  // that is no number reads as 0; an empty text is no picture.
  b.ParsePicture(
      "+L0+L3\x01g\x01"
      "0\x02"
      "1\x03"
      "x3\x02"
      "1\x03"
      "3\x02"
      "?\x03\x01"
      "0\x02"
      "3\x02"
      "z\x02\x01");
  ASSERT_EQ(b.Terms.size(), 2u);
  EXPECT_EQ(b.Terms[1].Body, 3);
  EXPECT_EQ(b.Terms[1].Coefficient, 0);
  EXPECT_EQ(b.Objects, (ObjectSet{0, 3}));
  b.ParsePicture("");
  EXPECT_FALSE(b.HasPicture());
  EXPECT_TRUE(b.Terms.empty());
  EXPECT_TRUE(b.Objects.Empty());
}

}  // namespace
}  // namespace pendrel::test
