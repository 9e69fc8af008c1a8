#include "events/fundamentals/fundamental_series.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

constexpr double kEpochJd = 2415020;
// Moment of a Julian day (UT), in Julian centuries from the epoch.
double Centuries(double jd) {
  return (jd - kEpochJd) / 36525;
}
// Tolerance of the one-day constant over a century: well under a minute.
constexpr double kTolerance = 1e-9;

std::string Records(const std::vector<std::pair<double, double>>& pairs) {
  std::string bytes;
  for (const auto& [x, y] : pairs)
    for (double v : {x, y}) {
      std::uint64_t bits;
      std::memcpy(&bits, &v, sizeof bits);
      for (int i = 0; i < 8; ++i) bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
  return bytes;
}

std::string CurrentFolder() {
  char buf[PATH_MAX];
  return getcwd(buf, sizeof buf) != nullptr ? std::string(buf) : std::string();
}

class FundamentalSeriesTest : public test::ProgramStateTest {
 protected:
  void TearDown() override { FreeFundamentals(); }
  std::string Folder() const { return dir_.file(std::string(kFundamentalsFolder) + "/"); }
  void Put(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(Folder());
    ASSERT_TRUE(test::WriteFileBytes(Folder() + name, bytes));
  }
};

TEST(FundamentalReports, LinesOfADiscreteFile) {
  const TOneFundamentalDisckret reports("/some/where/CPI.fnd_d",
                                        "/ monthly figures\r\n"
                                        "12/31/2005 45.6%\r\n"
                                        "3.15.2006 8:30 1.2\n"
                                        "3.16.2006 2.0\n"
                                        "COL=3\n"
                                        "4.1.2006 x y\n"
                                        "13.45.2006 5\n"
                                        "bad.date 7\n"
                                        "col=x\n"
                                        "TIME=9,5\n"
                                        "5.1.2006 3\n"
                                        "6.1.2006 nine\n");
  EXPECT_EQ(reports.Name(), "CPI");
  struct Expected {
    const char* what;
    double jd;
    double value;
  };
  const std::vector<Expected> expected = {
      {"percent sign removed, noon without TIME=", 2453736.0, 45.6},
      {"a time word", 2453809.5 + 8.5 / 24, 1.2},
      {"the time carries on", 2453810.5 + 8.5 / 24, 2.0},
      {"a letter in the value column", 2453826.5 + 8.5 / 24, 1.0},
      {"TIME= with a comma, the column unset again", 2453856.5 + 9.5 / 24, 3.0},
      {"a value that is no number", 2453887.5 + 9.5 / 24, 1.0},
  };
  // The lines with a month 13 and with an unreadable date are no reports.
  ASSERT_EQ(reports.Count(), static_cast<std::int32_t>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].what);
    const TDoubleAndDouble& p = reports.Get(static_cast<std::int32_t>(i));
    EXPECT_NEAR(p.X, Centuries(expected[i].jd), kTolerance);
    EXPECT_DOUBLE_EQ(p.Y, expected[i].value);
    EXPECT_EQ(p.Tag, 0);
  }
}

TEST(FundamentalRecords, WholeRecordsInFileOrder) {
  std::string bytes = Records({{1.0, 10.0}, {0.5, 4.0}, {2.0, 30.0}});
  bytes += "\x01\x02\x03\x04\x05";  // a cut-off record
  const TOneFundamentalContinue series("GDP.quarterly.fnd", bytes);
  EXPECT_EQ(series.Name(), "GDP");
  ASSERT_EQ(series.Count(), 3);
  EXPECT_EQ(series.Get(1).X, 0.5);
  EXPECT_EQ(series.Get(2).Y, 30.0);
  EXPECT_EQ(TOneFundamentalContinue("x.fnd", std::string(15, '\0')).Count(), 0);
}

TEST_F(FundamentalSeriesTest, LoadedFromTheFolderAndLookedUpByName) {
  EXPECT_EQ(FundamentalSeries(), nullptr);
  EXPECT_EQ(FundamentalValue("GDP", 1.0), 1e10);

  Put("GDP.fnd", Records({{1.0, 10.0}, {2.0, 30.0}, {3.0, 20.0}}));
  Put("gdp.FND", Records({{1.0, 99.0}, {2.0, 99.0}}));
  Put("Claims.FND_D", "1/2/2000 5\n1/9/2000 7\n1/16/2000 6\n");
  const std::string before = CurrentFolder();
  LoadFundamentals();
  EXPECT_EQ(CurrentFolder(), before);
  ASSERT_NE(FundamentalSeries(), nullptr);
  EXPECT_EQ(FundamentalSeries()->size(), 3u);

  // Two series of one name: the first the folder search gives answers.
  EXPECT_DOUBLE_EQ(FundamentalValue("gdp", 1.5), 20.0);
  EXPECT_DOUBLE_EQ(FundamentalChange("Gdp", 2.5), -10.0);
  EXPECT_EQ(FundamentalValue("GDP", 3.5), 1e10);
  EXPECT_EQ(FundamentalValue("Unknown", 1.5), 1e10);
  // The classes do not answer for each other.
  double moment = 123;
  EXPECT_EQ(FundamentalEventValue("GDP", moment, 0, 10), 1e10);
  EXPECT_EQ(moment, 123);
  EXPECT_EQ(FundamentalValue("Claims", 0.0), 1e10);

  const double second = FundamentalSeries()->at(2)->Get(1).X;
  const double week = 7 / 36525.0;
  EXPECT_EQ(FundamentalEventValue("claims", moment, second, week), 7);
  EXPECT_EQ(moment, second);
  moment = 123;
  const double day = 1 / 36525.0;
  EXPECT_EQ(FundamentalEventValue("claims", moment, second - day, day), 1e10)
      << "a report at the window's end is outside it";
  EXPECT_EQ(moment, 123);

  EXPECT_EQ(FundamentalEventChange("claims", 1, moment, second, week), 2);
  EXPECT_EQ(moment, second);
  EXPECT_EQ(FundamentalEventChange("claims", 2, moment, second, week), 1e10)
      << "a rise asked as a fall";
  EXPECT_EQ(moment, 1e10);
  const double third = FundamentalSeries()->at(2)->Get(2).X;
  EXPECT_EQ(FundamentalEventChange("claims", 2, moment, third, week), 1);
  // The first report has none before it to move from.
  const double first = FundamentalSeries()->at(2)->Get(0).X;
  EXPECT_EQ(FundamentalEventChange("claims", 1, moment, first, 1e-6), 1e10);

  FreeFundamentals();
  EXPECT_EQ(FundamentalSeries(), nullptr);
}

TEST_F(FundamentalSeriesTest, MissingFolderGivesAnEmptyList) {
  LoadFundamentals();
  ASSERT_NE(FundamentalSeries(), nullptr);
  EXPECT_TRUE(FundamentalSeries()->empty());
}

}  // namespace
}  // namespace pendrel
