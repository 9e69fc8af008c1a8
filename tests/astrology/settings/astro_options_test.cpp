// The wheel options and the time display mode are program-wide records:
// every test that changes them gets them back as they were.
#include <gtest/gtest.h>

#include "astrology/settings/astro_options.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

TEST(AstroOptions, ATestsChangesAreUndoneWhenItEnds) {
  const TZodiacOptions before = ZodiacOptions();
  const std::uint8_t mode_before = TimeDisplayMode();
  {
    SavedProgramState saved;
    ZodiacOptions().Left_Right_Circle = !before.Left_Right_Circle;
    ZodiacOptions().Aspects_Apply_Width = 7;
    TimeDisplayMode() = static_cast<std::uint8_t>(1 - mode_before);
  }
  EXPECT_EQ(ZodiacOptions(), before);
  EXPECT_EQ(TimeDisplayMode(), mode_before);
}

}  // namespace
}  // namespace pendrel::test
