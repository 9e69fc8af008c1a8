/*
 * Checks the two line editing calls, EditLineStyle and EditLineWidthColor, each of which uses a
 * registered hook if there is one and the colour dialog otherwise. TestDialogs supplies queued
 * colour answers and records each dialog shown, so the tests can tell which route was taken. A
 * cancelled edit returns false and leaves the caller's values alone.
 */
#include "figures/ui/line_style_edit.h"

#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "program_state.h"

namespace pendrel {
namespace {

class LineStyleEditTest : public test::ProgramStateTest {};

TEST_F(LineStyleEditTest, WithoutTheShellsDialogOnlyThePenColourIsEdited) {
  const TLineStyle start{0x111111, 0x222222, 3, 2};
  platform::TestDialogs dialogs;
  dialogs.AnswerColor(0x00ABCDEF);
  TLineStyle style = start;
  EXPECT_TRUE(EditLineStyle(style));
  // Only the first member changes; the second colour and the two numbers after it come back as
  // they went in.
  EXPECT_EQ(style, (TLineStyle{0x00ABCDEF, 0x222222, 3, 2}));
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].kind, platform::DialogKind::Color);

  style = start;
  EXPECT_FALSE(EditLineStyle(style));  // the empty queue cancels
  EXPECT_EQ(style, start);
}

TEST_F(LineStyleEditTest, ARegisteredDialogTakesOver) {
  SetEditLineStyleHook([](TLineStyle& style) {
    style.PenWidth = 4;
    return true;
  });
  platform::TestDialogs dialogs;
  TLineStyle style{1, 2, 0, 1};
  EXPECT_TRUE(EditLineStyle(style));
  // The hook's PenWidth is the last member, so 1 becomes 4 and the rest is untouched.
  EXPECT_EQ(style, (TLineStyle{1, 2, 0, 4}));
  EXPECT_TRUE(dialogs.Shown().empty());

  SetEditLineStyleHook(nullptr);  // back to the colour dialog
  dialogs.AnswerColor(7);
  EXPECT_TRUE(EditLineStyle(style));
  EXPECT_EQ(style.PenColor, 7);
}

TEST_F(LineStyleEditTest, TheWidthAndColourEditorGoesThroughItsOwnHook) {
  platform::TestDialogs dialogs;
  std::int32_t color = 5, width = 2;
  dialogs.AnswerColor(9);
  EXPECT_TRUE(EditLineWidthColor(color, width));
  EXPECT_EQ(color, 9);
  EXPECT_EQ(width, 2);
  EXPECT_FALSE(EditLineWidthColor(color, width));  // cancelled
  EXPECT_EQ(color, 9);

  LineWidthColorEditor() = [](std::int32_t& c, std::int32_t& w) {
    c = 1;
    w = 6;
    return true;
  };
  EXPECT_TRUE(EditLineWidthColor(color, width));
  EXPECT_EQ(color, 1);
  EXPECT_EQ(width, 6);
  // The accepted and the cancelled call each opened a colour dialog; the call answered by the hook
  // opened none.
  EXPECT_EQ(dialogs.Shown().size(), 2u);
}

}  // namespace
}  // namespace pendrel
