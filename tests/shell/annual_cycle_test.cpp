/*
 * Checks the memory worked out from a predictor profile, the committee of bases spread from 1.1 up
 * to a given memory, and the element name that shows a memory as a period. A memory that cannot be
 * worked out comes back as missing, and CommitteeMembers answers a missing memory with an empty
 * list, so the two results fit together.
 */
#include "shell/annual_cycle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "program_state.h"
#include "shell/lbc_profile.h"

namespace pendrel {
namespace {

TEST(AnnualCycle, CommitteeBasesRunFromOnePointOneToTheMemory) {
  const auto linear = CommitteeMembers(4, 4.4, false, 0x0000FF, 0xFF0000, 2);
  const auto logarithmic = CommitteeMembers(4, 4.4, true, 0x0000FF, 0xFF0000, 2);
  ASSERT_EQ(linear.size(), 4u);
  ASSERT_EQ(logarithmic.size(), 4u);
  // Four members make three steps. The linear bases add (4.4 - 1.1) / 3 = 1.1 each time, and the
  // logarithmic ones multiply by the cube root of 4.4 / 1.1 = 4, about 1.587.
  const double ratio = std::cbrt(4.0);
  const double want_linear[] = {1.1, 2.2, 3.3, 4.4};
  const double want_log[] = {1.1, 1.1 * ratio, 1.1 * ratio * ratio, 4.4};
  // The width asked for is 2, and the first and last members get one more.
  const std::int32_t want_width[] = {3, 2, 2, 3};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(linear[i].Basis, want_linear[i], 1e-12) << i;
    EXPECT_NEAR(logarithmic[i].Basis, want_log[i], 1e-12) << i;
    EXPECT_EQ(linear[i].Width, want_width[i]) << i;
  }
  EXPECT_NEAR(logarithmic[1].Basis, 1.746, 1e-3);
  EXPECT_NEAR(logarithmic[2].Basis, 2.771, 1e-3);
  // The gradient runs from the first colour to the second.
  EXPECT_EQ(linear.front().Colour, 0x0000FFu);
  EXPECT_EQ(linear.back().Colour, 0xFF0000u);

  // No memory, or none to take a logarithm of: no member.
  for (const double memory : {0.0, -2.0, kMissing, std::nan("")}) {
    EXPECT_TRUE(CommitteeMembers(4, memory, true, 0, 0, 1).empty()) << memory;
    EXPECT_TRUE(CommitteeMembers(4, memory, false, 0, 0, 1).empty()) << memory;
  }
}

TEST(AnnualCycle, ElementNameCarriesTheMemoryAsAPeriod) {
  EXPECT_EQ(CycleElementName("Annual Cycle ", 365.25, 12),
            "Annual Cycle  (Basis=" + PeriodToStr(0, 365.25L * 12) + ")");
  // A long name is cut so that the whole text, period included, is 255 characters.
  EXPECT_EQ(CycleElementName(std::string(300, 'a'), 1, 1).size(), 255u);
}

class AnnualCycleMemoryTest : public test::ProgramStateTest {};

TEST_F(AnnualCycleMemoryTest, MemoryNeedsAnLbcAndAPeriod) {
  TFindDynamic table;
  TPredictorProfile profile(table);
  EXPECT_TRUE(IsMissing(CommitteeMemory(profile, 0.01)));  // no LBC
  profile.SetLbc(0.5);
  // The memory is the stretch from the profile's start to the LBC, counted in periods.
  EXPECT_NEAR(CommitteeMemory(profile, 0.01), (0.5 - profile.StartTime()) / 0.01, 1e-9);
  EXPECT_TRUE(IsMissing(CommitteeMemory(profile, 0)));
  EXPECT_TRUE(IsMissing(CommitteeMemory(profile, kMissing)));
  profile.SetLbc(profile.StartTime());  // no memory before the LBC
  EXPECT_TRUE(IsMissing(CommitteeMemory(profile, 0.01)));
}

}  // namespace
}  // namespace pendrel
