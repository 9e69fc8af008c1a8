// The projection-line criteria frame: its own defaults, the record through
// SetCriteria and back through GetCriteria, and the memory edit that only
// "Last Cycles" uses.
#include "models/spectrum/ui/criteria_frame.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "program_state.h"
#include "shell/style_editor_hooks.h"

namespace pendrel {
namespace {

using CriteriaFrameTest = test::ProgramStateTest;

TEST_F(CriteriaFrameTest, StartsFromItsOwnDefaults) {
  TTFrame_Composite_Criteria f;
  TProjectionLineCriteria c;
  f.GetCriteria(c);
  EXPECT_EQ(c.Algorithm, 1);
  EXPECT_EQ(c.MemoryCycles, 6);
  EXPECT_EQ(c.Overtones, 12);
  EXPECT_EQ(c.MinOvertoneTicks, 5);
  EXPECT_DOUBLE_EQ(c.VerifyCycles, 1.2);
  EXPECT_DOUBLE_EQ(c.CriticalCorrelation, 0.15);
  EXPECT_EQ(c.IndependentIntervals, 1);
  EXPECT_EQ(c.RestrictionBars, 50000);
  EXPECT_DOUBLE_EQ(c.OrbAccuracy, 15);
  EXPECT_DOUBLE_EQ(c.OrbAccuracyInner, 10);
  EXPECT_DOUBLE_EQ(c.OrbAccuracyMoon, 30);
  // Not the fresh record's.
  EXPECT_NE(c, TProjectionLineCriteria{});
}

TEST_F(CriteriaFrameTest, SetThenGetGivesTheSameRecord) {
  TProjectionLineCriteria in;
  in.Algorithm = 0;
  in.MemoryCycles = 7.25;
  in.Overtones = 20;
  in.MinOvertoneTicks = 3;
  in.VerifyCycles = 2.5;
  in.CriticalCorrelation = 0.31;
  in.IndependentIntervals = 4;
  in.RestrictionBars = 12345;
  in.Objects = ObjectSet{0, 1, 4, 18};
  in.OrbAccuracy = 12.345;
  in.OrbAccuracyInner = 7.5;
  in.OrbAccuracyMoon = 0;
  TTFrame_Composite_Criteria f;
  f.SetCriteria(in, nullptr);
  TProjectionLineCriteria out;
  f.GetCriteria(out);
  // The orbs pass through whole seconds of arc.
  for (double TProjectionLineCriteria::*orb :
       {&TProjectionLineCriteria::OrbAccuracy, &TProjectionLineCriteria::OrbAccuracyInner,
        &TProjectionLineCriteria::OrbAccuracyMoon}) {
    EXPECT_NEAR(out.*orb, in.*orb, 0.5 / 3600);
    in.*orb = out.*orb;
  }
  EXPECT_EQ(out, in);
  EXPECT_FALSE(f.BitBtn5->text().isEmpty());
}

// The style editor reaches the frame only through the shell's hooks.
TEST_F(CriteriaFrameTest, StyleEditorHooksMakeSetAndGetTheFrame) {
  RegisterStyleEditorCriteria();
  const TStyleEditorHooks& hooks = StyleEditorHooks();
  ASSERT_TRUE(hooks.CriteriaFrame.Make && hooks.CriteriaFrame.Set && hooks.CriteriaFrame.Get);
  ASSERT_TRUE(hooks.EditTimeMetric);
  QWidget parent;
  QWidget* frame = hooks.CriteriaFrame.Make(&parent);
  ASSERT_NE(dynamic_cast<TTFrame_Composite_Criteria*>(frame), nullptr);
  TProjectionLineCriteria in;
  in.Overtones = 17;
  in.RestrictionBars = 4321;
  in.Objects = ObjectSet{1, 5};
  hooks.CriteriaFrame.Set(*frame, in, nullptr);
  TProjectionLineCriteria out;
  hooks.CriteriaFrame.Get(*frame, out);
  EXPECT_EQ(out, in);
}

TEST_F(CriteriaFrameTest, OnlyLastCyclesUsesTheMemory) {
  TTFrame_Composite_Criteria f;
  EXPECT_TRUE(f.NumInp1->isEnabled());
  TProjectionLineCriteria c;
  c.Algorithm = 0;
  // Loading leaves the edit as it was until the change handler runs.
  f.SetCriteria(c, nullptr);
  EXPECT_EQ(f.ComboBox1->currentIndex(), 0);
  EXPECT_TRUE(f.NumInp1->isEnabled());
  f.ComboBox1Change();
  EXPECT_FALSE(f.NumInp1->isEnabled());
  EXPECT_FALSE(f.Label2->isEnabled());
  EXPECT_FALSE(f.Label3->isEnabled());
  f.ComboBox1->setCurrentIndex(1);
  f.ComboBox1Change();
  EXPECT_TRUE(f.NumInp1->isEnabled());
}

}  // namespace
}  // namespace pendrel
