/*
 * Loads short daily histories and checks the statistics of one price field over an interval, plus
 * the correlation matrix of several fields. The fixture turns closes into bars, a request names
 * its interval by bar numbers, and the calculation fills one shared result that the tests read
 * back. The source list supplies the range when it holds values; otherwise the interval's sample
 * does. Small samples have hand-worked answers, and a random one is written to a text file and
 * compared with NumPy and SciPy.
 */
#include "analysis/statistics/field_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <random>

#include "foundation/chart/name_tables.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "python_oracle.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// The price that stands for a missing one: it gives a line of stars in the data, is left out of
// the sample, and is written as "nan" for Python.
constexpr double E = 1e10;

// Bars must run before Request, which reads the moments of loaded bars. Bar numbers start at 1, so
// closes[0] is bar 1.
class FieldStatisticsTest : public test::ProgramStateTest {
 protected:
  // One daily bar per value, its Close and the Open 1 below it.
  void Bars(const std::vector<double>& closes) {
    // Dates start at first_ on each call, so a test that loads a second set clears the bars first.
    for (std::size_t i = 0; i < closes.size(); ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = first_ + static_cast<double>(i) * DayInCenturies;
      bar->Fields[kClose] = closes[i];
      // A missing Close gives a missing Open; E - 1 would pass for a real price of 9999999999.
      bar->Fields[kOpen] = closes[i] == E ? E : closes[i] - 1;
      // A failed assertion here leaves only this helper, and the test that called it carries on.
      ASSERT_TRUE(history_.AddBar(std::move(bar)));
    }
    history_.AfterLoad();
  }
  double Moment(int bar) const { return history_.Bar(bar)->Moment; }
  TFieldStatisticsRequest Request(int first_bar, int last_bar, int grade = 1, int covers = 97) {
    TFieldStatisticsRequest r;
    r.Field = kClose;
    r.MaxGrade = grade;
    r.Covers = covers;
    r.IntervalStart = Moment(first_bar);
    r.IntervalEnd = Moment(last_bar);
    return r;
  }

  const double first_ = DateToCenturies(2019, 3, 4, 0);
  TTime_Set history_{5000, DayInCenturies};
  TQoraDoubleDistributedListCentral source_;
  TFieldStatistics out_;
};

// Bars 2 to 5 hold 1, missing, 2 and 3: four data lines, as the gap keeps its line, but three
// sample values.
TEST_F(FieldStatisticsTest, TheIntervalsBarsMakeTheSampleAndTheDataLines) {
  Bars({5, 1, E, 2, 3, 9});
  CalculateFieldStatistics(history_, source_, Request(2, 5), out_);
  ASSERT_EQ(out_.DataLines.size(), 4u);
  std::string date;
  history_.TimeToText(0, false, Moment(3), false, true, false, date);
  EXPECT_EQ(out_.DataLines[1], date + "  *********");
  history_.TimeToText(0, false, Moment(4), false, true, false, date);
  EXPECT_EQ(out_.DataLines[2], date + "        2.0000000");
  EXPECT_EQ(out_.SampleCount, 3);
  ASSERT_EQ(out_.Values.Count(), 3);
  // Ten values or fewer: no moments, and the sign counts only with both signs.
  EXPECT_EQ(out_.Summary, "");
  EXPECT_EQ(out_.Shape, "");
  EXPECT_EQ(out_.Mean, E);

  history_.ClearBars();
  Bars({-1, 2, 3, 0});
  CalculateFieldStatistics(history_, source_, Request(1, 4), out_);
  // The zero counts for neither sign: -1, 2, 3, 0 gives two positive and one negative.
  EXPECT_EQ(out_.Summary, "    2positive/1negative");
  EXPECT_EQ(out_.Shape, "");
}

// Twelve values are enough for moments, but with no deviation the skewness and kurtosis cannot be
// divided out, so the normal shape's 0 and 3 are expected. An excess of exactly 0 is worded as
// flat.
TEST_F(FieldStatisticsTest, EqualValuesHaveTheNormalShapeAndAFlatCurve) {
  Bars(std::vector<double>(12, 7.5));
  CalculateFieldStatistics(history_, source_, Request(1, 12), out_);
  EXPECT_EQ(out_.Summary, "Sample=12  Mean=7.500000  Std. dev=0.000000");
  EXPECT_EQ(out_.Shape,
            "  Skewness=0.000000  Kurtosis=3.000000  Excess=0.000000 flat shape (platykurtic)");
  ASSERT_EQ(out_.NormalCurve.Count(), kNormalCurvePoints);
  for (std::int32_t i = 0; i < out_.NormalCurve.Count(); ++i) ASSERT_EQ(out_.NormalCurve.Get(i), 0);
}

TEST_F(FieldStatisticsTest, ALongTailIsLeptokurticAndTheCurvePeaksAtTheMean) {
  // Values alternate between 10.1 and 9.9, and the single 30 puts the mean near 10.50 and the
  // kurtosis near 37, far above the normal 3.
  std::vector<double> v(40, 10.0);
  for (std::size_t i = 0; i < v.size(); ++i) v[i] += (i % 2 == 0 ? 0.1 : -0.1);
  v[7] = 30;
  Bars(v);
  CalculateFieldStatistics(history_, source_, Request(1, 40, 1, 100), out_);
  EXPECT_NE(out_.Shape.find(" high peak (leptokurtic)"), std::string::npos) << out_.Shape;
  // Covers 100: the plain range.
  EXPECT_EQ(out_.RangeLow, 9.9);
  EXPECT_EQ(out_.RangeHigh, 30);
  double lo, hi;
  out_.NormalCurve.MinMax(lo, hi);
  // The curve is scaled to a peak of at most 1; the lower bound makes sure some point falls close
  // to the mean.
  EXPECT_LE(hi, 1);
  EXPECT_GT(hi, 0.9);
}

TEST_F(FieldStatisticsTest, AnEmptySourceIsFilledOnlyInTheCopyAndKeepsItsGrades) {
  std::vector<double> v;
  // Every third value is negative, from -1 to -58, so both signs have values to grade: 20 negative
  // and 40 positive.
  for (int i = 0; i < 60; ++i) v.push_back(i % 3 == 0 ? -(i + 1.0) : i + 1.0);
  Bars(v);
  CalculateFieldStatistics(history_, source_, Request(1, 60, 3, 90), out_);
  EXPECT_EQ(source_.Count(), 0);
  // The copy holds no values afterwards, so the range comes from the sample.
  EXPECT_EQ(out_.Distribution.Count(), 0);
  double lo, hi;
  out_.Values.MinMaxTrimmed(90, kCoverRemovals, lo, hi);
  EXPECT_EQ(out_.RangeLow, lo);
  EXPECT_EQ(out_.RangeHigh, hi);
  // Graded for 3 from the interval's values: up to seven edges, 0 among them.
  EXPECT_EQ(out_.Distribution.Bins(3), 3);
  // Three grades on each side of zero make the seven edges, in rising order, so index 3 is the
  // zero edge, 4 the first positive and 0 the outermost negative.
  const std::vector<TGradeEdge> edges = GradeEdges(out_.Distribution, 3, -1000, 1000);
  ASSERT_EQ(edges.size(), 7u);
  EXPECT_EQ(edges[3].Position, 0);
  EXPECT_EQ(edges[3].Value, 0);
  EXPECT_EQ(edges[4].Color, ColorByValue(0xFF00FF, 0x0000FF, 0, 4, 1));
  EXPECT_EQ(edges[0].Color, ColorByValue(0x808000, 0xFF0000, 0, 4, 3));
  EXPECT_EQ(edges[3].Color, 0x808000u);
  // Only edges strictly inside the range; none for grade 1.
  EXPECT_EQ(GradeEdges(out_.Distribution, 3, 0, 1000).size(), 3u);
  EXPECT_TRUE(GradeEdges(out_.Distribution, 1, -1000, 1000).empty());
  EXPECT_EQ(LastBandColor(5), 0x0000FFu);
  EXPECT_EQ(LastBandColor(-5), 0xFF0000u);
  EXPECT_EQ(PaleBandColor(0x0000FF), 0xA1A1FFu);
}

TEST_F(FieldStatisticsTest, ASourceWithValuesGivesTheRangeAndIsLeftAsItWas) {
  Bars({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  // The missing entry counts among the four values but must not become the maximum. The sample
  // alone would give 3 to 12, so -50 and 50 can come only from the source.
  for (double x : {-50.0, E, 0.0, 50.0}) source_.Add(x);
  CalculateFieldStatistics(history_, source_, Request(3, 12, 1, 100), out_);
  EXPECT_EQ(out_.RangeLow, -50);
  EXPECT_EQ(out_.RangeHigh, 50);
  EXPECT_EQ(out_.Distribution.Count(), 4);
  EXPECT_EQ(source_.Count(), 4);
  EXPECT_EQ(out_.SampleCount, 10);
}

TEST_F(FieldStatisticsTest, OneIndicatorGivesATwoByTwoGridOfStars) {
  Bars({1, 2, 3, 4});
  const TCorrelationMatrix m = CorrelationMatrix(history_, {kClose}, 0.5);
  // Row 0 and column 0 hold the names, so one indicator needs two of each.
  ASSERT_EQ(m.Cells.size(), 2u);
  ASSERT_EQ(m.Cells[0].size(), 2u);
  EXPECT_EQ(m.Cells[1][1], "***");
  EXPECT_EQ(m.Cells[1][0], PriceFieldShortNames()[kClose]);
  EXPECT_TRUE(m.Strong.empty());
}

TEST_F(FieldStatisticsTest, IdenticalIndicatorsCorrelateFullyBelowTheDiagonal) {
  Bars({1, 5, 2, 8, 3, E, 4});
  // The Close against itself and against the Open, which is the Close - 1;
  // the Volume is missing throughout.
  const TCorrelationMatrix m = CorrelationMatrix(history_, {kOpen, kClose, kVolume}, 0.5);
  ASSERT_EQ(m.Cells.size(), 4u);
  // Cells is indexed by column, then row, each one past the indicator's index because of the
  // names: Cells[1][2] is Open against Close, the pair R holds at [0][1].
  EXPECT_EQ(m.Cells[1][2], "1.000");
  EXPECT_EQ(m.Cells[2][1], "***");
  EXPECT_EQ(m.Cells[1][1], "***");
  EXPECT_EQ(m.Cells[1][3], "***");
  ASSERT_EQ(m.Strong.size(), 1u);
  EXPECT_EQ(m.Strong[0],
            PriceFieldShortNames()[kOpen] + " - " + PriceFieldShortNames()[kClose] + " = 1.000");
  EXPECT_EQ(m.R[0][2], E);
}

// Mean, deviation, skewness and kurtosis of the sample and every
// correlation of the matrix, against NumPy and SciPy on the same values.
TEST_F(FieldStatisticsTest, MomentsAndCorrelationsMatchNumPy) {
  std::mt19937 random(167);
  std::normal_distribution<double> normal(50, 12);
  std::vector<double> closes;
  // The exponential skews the sample, so skewness is well away from zero. Eleven of the 400 closes
  // are missing, leaving 389.
  for (int i = 0; i < 400; ++i) closes.push_back(i % 37 == 5 ? E : std::exp(normal(random) / 20));
  Bars(closes);
  // Bars sets only Open and Close, so High and Low are filled in here, before the first
  // calculation.
  for (int bar = 1; bar <= history_.BarCount(); ++bar) {
    TSingle_Time_Set& b = *history_.Bar(bar);
    b.Fields[kHigh] = bar % 29 == 3 ? E : b.Fields[kClose] + normal(random) / 10;
    b.Fields[kLow] = normal(random);
  }
  const std::vector<int> fields = {kOpen, kHigh, kLow, kClose};
  CalculateFieldStatistics(history_, source_, Request(1, history_.BarCount()), out_);
  const TCorrelationMatrix m = CorrelationMatrix(history_, fields, 0.1);

  test::TempProgramDir dir;
  const std::string path = dir.file("columns.txt");
  {
    // The inner block closes the stream, so the whole file is on disk before Python opens it.
    std::ofstream file(path);
    // Seventeen significant digits bring a double back exactly; the default six would break the
    // 1e-12 tolerances.
    file.precision(17);
    for (int bar = 1; bar <= history_.BarCount(); ++bar) {
      for (int f : fields) {
        const double v = history_.Bar(bar)->FieldValue(f);
        if (v == E)
          file << "nan ";
        else
          file << v << " ";
      }
      file << "\n";
    }
  }
  if (!test::PythonModulesPresent("numpy, scipy")) GTEST_SKIP() << "NumPy or SciPy is missing";
  // Four fields make six pairs, so ten answer lines are expected: the moments of each field, then
  // the pairs.
  const std::size_t pairs = fields.size() * (fields.size() - 1) / 2;
  const std::vector<std::vector<double>> answers =
      test::RunPythonOracle("statistics/statistics_oracle.py", path, fields.size() + pairs);
  std::size_t line = 0;
  for (std::size_t f = 0; f < fields.size(); ++f) {
    const std::vector<double>& moments = answers[line++];
    ASSERT_EQ(moments.size(), 4u);
    const double mean = moments[0], deviation = moments[1], skew = moments[2],
                 kurtosis = moments[3];
    // Only the Close was calculated, but the line counter has already moved on; skipping earlier
    // would shift the pairs' answers.
    if (fields[f] != kClose) continue;
    // With 389 values the factor n / (n - 1) is about 1.0026, far outside the 1e-9 tolerance if
    // left out.
    const double n = out_.SampleCount;
    EXPECT_NEAR(out_.Mean, mean, 1e-12 * std::fabs(mean));
    EXPECT_NEAR(out_.Deviation, deviation, 1e-12 * deviation);
    // Over (n - 1) s^3 and (n - 1) s^4 where SciPy divides by n s^3, n s^4.
    EXPECT_NEAR(out_.Skewness, skew * n / (n - 1), 1e-9 * std::fabs(skew));
    EXPECT_NEAR(out_.Kurtosis, kurtosis * n / (n - 1), 1e-9 * kurtosis);
  }
  // Pairs are taken in the order (0,1), (0,2), (0,3), (1,2), (1,3), (2,3), which has to match the
  // order of the script's answer lines.
  for (std::size_t i = 0; i < fields.size(); ++i)
    for (std::size_t j = i + 1; j < fields.size(); ++j) {
      SCOPED_TRACE(std::to_string(i) + ", " + std::to_string(j));
      // "nan" when the correlation is undefined: no number on the line.
      const std::vector<double>& answer = answers[line++];
      if (answer.empty()) {
        EXPECT_EQ(m.R[i][j], E);
        continue;
      }
      EXPECT_NEAR(m.R[i][j], answer[0], 1e-12);
    }
}

}  // namespace
}  // namespace pendrel
