// The asteroid list file: its lines, the search, the sort and the runs that
// rebuild it from the library (a stand-in for the library's names).
#include "astrology/objects/asteroid_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "platform/os.h"
#include "program_state.h"

namespace pendrel {
namespace {

class AsteroidFileTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    LoadSwissLibrary();
    saved_ = SwissBinding().functions;
  }
  void TearDown() override { SwissBinding().functions = saved_; }
  // A library that knows the numbers 1, 2, 3, 5 and 8 and has no positions.
  static void FiveKnown() {
    SwissFunctions& f = SwissBinding().functions;
    f.get_planet_name = [](int body, char* name) {
      const int n = body - 10000;
      if (n == 1 || n == 2 || n == 3 || n == 5 || n == 8)
        std::snprintf(name, 64, "Body%d", n);
      else if (n == 4)
        std::strcpy(name, "4: not found");
      return name;
    };
    f.calc = [](double, int, std::int32_t, double*, char*) { return std::int32_t{-1}; };
  }
  SwissFunctions saved_;
};

TEST_F(AsteroidFileTest, LinesAndFields) {
  EXPECT_EQ(AsteroidLine("Ceres", 1, 0.214, 4.6), "Ceres@1@0.21400@4.60000");
  EXPECT_EQ(AsteroidLine("X", 20, 12.5, 1e10), "X@20@12.50000@10000000000.00000");
  const std::string line = "Vesta@4@0.27000@10000000000.00000@VES";
  EXPECT_EQ(AsteroidField(line, 1), "Vesta");
  EXPECT_EQ(AsteroidField(line, 5), "VES");
  EXPECT_EQ(AsteroidField(line, 6), "");
  EXPECT_EQ(AsteroidValue(line, 3), 0.27);
  EXPECT_FALSE(AsteroidValue(line, 4));
  EXPECT_FALSE(AsteroidValue("Juno@3", 3));
  EXPECT_EQ(AsteroidNumber(line), 4);
  EXPECT_FALSE(AsteroidNumber("Bad@x4@1@1"));

  EXPECT_TRUE(ReadAsteroidFile().empty());
  ASSERT_TRUE(WriteAsteroidFile({line, "Juno@3"}));
  EXPECT_EQ(ReadAsteroidFile(), (std::vector<std::string>{line, "Juno@3"}));
}

TEST_F(AsteroidFileTest, TheSearchIgnoresCaseAndWraps) {
  const std::vector<std::string> lines = {"CERES@1@0.2@4.6", "Pallas@2@0.2@4.6", "Juno@3@0.2@4.3",
                                          "ceres II@99@0.1@5"};
  EXPECT_EQ(FindAsteroidLine(lines, "ce", 0, -1), 0);
  EXPECT_EQ(FindAsteroidLine(lines, "ce", 0, 0), 3);  // "Find Next"
  EXPECT_EQ(FindAsteroidLine(lines, "ce", 0, 3), 0);  // past the last, the first
  EXPECT_EQ(FindAsteroidLine(lines, "ce", 0, 2), 3);  // the last tested first
  EXPECT_EQ(FindAsteroidLine(lines, "las", 0, -1), -1);
  EXPECT_EQ(FindAsteroidLine(lines, "las", 1, -1), 1);
  EXPECT_EQ(FindAsteroidLine(lines, "@99", 1, -1), 3);  // the whole line
  EXPECT_EQ(FindAsteroidLine({}, "a", 0, -1), -1);
}

TEST_F(AsteroidFileTest, SortsKeepTheOrderOfEqualKeys) {
  std::vector<std::string> lines = {"b@2@0.5@1", "A@1@0.3@2", "c@3@0.5@3", "d@4@x@4", "e@5@0.1@5"};
  SortAsteroidLines(lines, 2, false);
  EXPECT_EQ(lines, (std::vector<std::string>{"e@5@0.1@5", "A@1@0.3@2", "b@2@0.5@1", "c@3@0.5@3",
                                             "d@4@x@4"}));
  SortAsteroidLines(lines, 2, true);
  EXPECT_EQ(lines, (std::vector<std::string>{"d@4@x@4", "b@2@0.5@1", "c@3@0.5@3", "A@1@0.3@2",
                                             "e@5@0.1@5"}));
  SortAsteroidLines(lines, 0, true);  // names: always ascending, any case
  EXPECT_EQ(lines.front(), "A@1@0.3@2");
  EXPECT_EQ(lines.back(), "e@5@0.1@5");
  SortAsteroidLines(lines, 3, true);
  EXPECT_EQ(lines.front(), "e@5@0.1@5");

  // Other number forms read as a number reader reads them.
  std::vector<std::string> forms = {"a@1@2.5x@1", "b@2@@1",     "c@3@ 0.25@1",
                                    "d@4@1e-3@1", "e@5@-0.5@1", "f@6@0.1000000000000000055511@1",
                                    "g@7"};
  SortAsteroidLines(forms, 2, false);
  EXPECT_EQ(forms,
            (std::vector<std::string>{"e@5@-0.5@1", "d@4@1e-3@1", "f@6@0.1000000000000000055511@1",
                                      "c@3@ 0.25@1", "a@1@2.5x@1", "b@2@@1", "g@7"}));
}

// A long list with many equal keys sorts as a stable sort does, in the
// passes the progress is told of: one per doubling of the merged runs.
TEST_F(AsteroidFileTest, LongSortsMatchAStableSortAndReportEachPass) {
  std::vector<std::string> lines;
  for (int i = 0; i < 1000; ++i)
    lines.push_back("N" + std::to_string((i * 7919) % 37) + "@" + std::to_string(i) + "@" +
                    std::to_string((i * 31) % 17) + "@1");
  for (const bool descending : {false, true}) {
    std::vector<std::string> expected = lines;
    const auto speed = [](const std::string& line) {
      return std::stod(line.substr(line.find('@', line.find('@') + 1) + 1));
    };
    std::stable_sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
      return descending ? speed(a) > speed(b) : speed(a) < speed(b);
    });
    std::vector<std::string> sorted = lines;
    std::vector<std::pair<int, int>> passes;
    SortAsteroidLines(sorted, 2, descending,
                      [&passes](int done, int of) { passes.emplace_back(done, of); });
    EXPECT_EQ(sorted, expected);
    ASSERT_EQ(passes.size(), 10u);  // runs of 1, 2, ... 512 merged
    EXPECT_EQ(passes.front(), std::make_pair(1, 10));
    EXPECT_EQ(passes.back(), std::make_pair(10, 10));
  }
  // Nothing to merge: no pass is reported.
  for (std::vector<std::string> few :
       {std::vector<std::string>{}, std::vector<std::string>{"a@1"}}) {
    int told = 0;
    SortAsteroidLines(few, 1, false, [&told](int, int) { ++told; });
    EXPECT_EQ(told, 0);
  }
}

TEST_F(AsteroidFileTest, RecreateAndRefreshAgainstALibraryOfFive) {
  FiveKnown();
  int found = 0;
  TAsteroidScan scan;
  scan.Found = [&](const std::string&, int) { ++found; };
  const std::vector<std::string> lines = RecreateAsteroidLines(scan);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(found, 5);
  EXPECT_EQ(lines[0], "Body1@1@10000000000.00000@10000000000.00000");
  EXPECT_EQ(AsteroidNumber(lines[4]), 8);

  // Refresh keeps the known lines, drops one without a number, adds the
  // missing numbers and orders all by number.
  found = 0;
  const std::vector<std::string> refreshed =
      RefreshAsteroidLines({"Mine@8@0.1@1", "Broken@eight@1@1", "Old@2@0.3@3"}, scan);
  EXPECT_EQ(found, 3);
  ASSERT_EQ(refreshed.size(), 5u);
  EXPECT_EQ(AsteroidNumber(refreshed[0]), 1);
  EXPECT_EQ(refreshed[1], "Old@2@0.3@3");
  EXPECT_EQ(refreshed[4], "Mine@8@0.1@1");

  // "Break" after the second name.
  scan.Stop = [&] { return found >= 2; };
  found = 0;
  EXPECT_EQ(RecreateAsteroidLines(scan).size(), 2u);

  // Without the library's name call nothing is done.
  SwissBinding().functions.get_planet_name = nullptr;
  EXPECT_TRUE(RecreateAsteroidLines(scan).empty());
  EXPECT_EQ(RefreshAsteroidLines({"Old@2@0.3@3"}, scan).size(), 1u);
}

}  // namespace
}  // namespace pendrel
