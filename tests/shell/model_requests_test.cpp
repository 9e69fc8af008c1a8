// The model request that windows send the neural-net workspace.
#include "shell/model_requests.h"

#include <gtest/gtest.h>

#include "program_state.h"

namespace pendrel::test {
namespace {

using ModelRequestTest = ProgramStateTest;

TEST_F(ModelRequestTest, PacksIntoTheAreaAndUnpacksWithTheKeptPart) {
  TNNModelRequest made;
  TNNModelRequestArea area;
  // Filled with a pattern first, so a byte that packing leaves unwritten shows up in the
  // comparison.
  area.fill(0xAA);
  MakeNNModelRequest(made, 0, 1, 3, 750, 1, 4.5, 24, std::string(60, 'c'), area);
  // The last two bytes listed are 750 = 0x02EE, low byte first.
  const TNNModelRequestArea expected = {0, 0, 0, 0, 0, 1, 1, 0, 3, 0, 0xEE, 0x02};
  EXPECT_EQ(area, expected);
  EXPECT_EQ(made.ShowNN, 0);
  EXPECT_EQ(made.ShowLinear, 1);
  EXPECT_EQ(made.TrainingBars, 750);

  TNNModelRequest got;
  UnpackNNModelRequest(got, area);
  EXPECT_EQ(got.ShowNN, 0);
  EXPECT_EQ(got.ShowLinear, 1);
  EXPECT_EQ(got.RegimeKind, 3);
  EXPECT_EQ(got.TrainingBars, 750);
  EXPECT_EQ(got.AstroBox, 1);
  // Hidden units, smoothing and caption do not show in the packed bytes, yet a fresh request
  // receives them: they are the part kept aside by the call that made the request. So unpacking
  // depends on that earlier call, and the caption comes back cut from 60 to 50 characters.
  EXPECT_EQ(got.HiddenUnits, 24);
  EXPECT_EQ(got.Smoothing, 4.5);
  EXPECT_EQ(got.Caption, std::string(50, 'c'));
}

TEST_F(ModelRequestTest, TheAreaSurvivesTheNotificationArguments) {
  TNNModelRequest made;
  TNNModelRequestArea area;
  MakeNNModelRequest(made, 1, 0, 1, 1000, 1, 2.5, 16, "Astro Model", area);
  std::intptr_t arg1 = 0, arg2 = 0;
  NNModelRequestArguments(area, arg1, arg2);
  // The area must come back from the two integers byte for byte, since the receiver unpacks from
  // nothing else.
  EXPECT_EQ(NNModelRequestAreaOf(arg1, arg2), area);
  TNNModelRequest got;
  UnpackNNModelRequest(got, NNModelRequestAreaOf(arg1, arg2));
  EXPECT_EQ(got.ShowNN, 1);
  EXPECT_EQ(got.ShowLinear, 0);
  EXPECT_EQ(got.AstroBox, 1);
  EXPECT_EQ(got.RegimeKind, 1);
  EXPECT_EQ(got.TrainingBars, 1000);
  EXPECT_EQ(got.Caption, "Astro Model");
}

}  // namespace
}  // namespace pendrel::test
