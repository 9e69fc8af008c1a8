/*
 * Exercises the fork and channel pages on an open window: moving and undoing an anchor, widening
 * the fork, and enabling the extra style button. OpenFork() sets the anchors after the window is
 * open and does not reopen it, so the buttons have to work from the figure's current fields, not
 * from values taken at opening.
 */
#include "figures/ui/tool_pages/fork_pages.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "figures/ui/line_style_edit.h"
#include "figures/ui/tool_pages/tool_page_fixture.h"
#include "foundation/ui/num_input.h"

namespace pendrel {
namespace {

class ForkPagesTest : public test::ToolPageTest {
 protected:
  TForkPages& Pages() { return *Form().PageGroup<TForkPages>(); }
  // Anchors as (time, price): (0, 100), (10, 120) and (20, 80). The expected numbers below follow
  // from these.
  TPrimitive& OpenFork() {
    TPrimitive& f = Open(5);
    f.t_min = 0, f.price_min = 100, f.t_max = 10, f.price_max = 120, f.t_grid = 20,
    f.price_grid = 80;
    return f;
  }
};

TEST_F(ForkPagesTest, DoAndUndoMoveTheHandleWhileTheWindowIsOpen) {
  TPrimitive& f = OpenFork();
  TForkPages& p = Pages();
  EXPECT_EQ(p.NumInp5->Value(), 50);
  EXPECT_EQ(p.ComboBox18->currentIndex(), 0);
  EXPECT_FALSE(p.BitBtn37->isEnabled());
  // Adds 10 to the price, half of the 20 up to the second anchor, and leaves the time alone.
  p.BitBtn35->click();
  EXPECT_EQ(f.price_min, 110);
  EXPECT_EQ(f.t_min, 0);
  EXPECT_TRUE(p.BitBtn37->isEnabled());
  p.ComboBox18->setCurrentIndex(1);  // along the line to the second anchor
  p.NumInp5->SetValue(-100);
  // From (0, 110) the second anchor is 10 away in both time and price, so -100 percent steps back
  // to (-10, 100).
  p.BitBtn35->click();
  EXPECT_EQ(f.price_min, 100);
  EXPECT_EQ(f.t_min, -10);
  // Two moves need two undos, by way of (0, 110). The price was 100 before them too, so it is the
  // time that proves the return.
  p.BitBtn37->click();
  p.BitBtn37->click();
  EXPECT_EQ(f.price_min, 100);
  EXPECT_EQ(f.t_min, 0);
  EXPECT_FALSE(p.BitBtn37->isEnabled());
  EXPECT_EQ(p.AnchorUndo.Count(), 0);

  p.BitBtn35->click();
  Reopen();  // the undo list lives with the window
  EXPECT_EQ(Pages().AnchorUndo.Count(), 0);
  EXPECT_FALSE(Pages().BitBtn37->isEnabled());
}

TEST_F(ForkPagesTest, TheArrowsWidenAndNarrowTheFork) {
  TPrimitive& f = OpenFork();
  // Each outer anchor moves out by 1% of the span of 40, which is 0.4, so the span becomes 40.8.
  // The down arrow takes 2% of that new span and gives 39.984, not the 40 it started from.
  Pages().SpinButton1Up->click();
  EXPECT_DOUBLE_EQ(f.price_grid, 79.6);
  EXPECT_DOUBLE_EQ(f.price_max, 120.4);
  Pages().SpinButton1Down->click();
  EXPECT_NEAR(f.price_max - f.price_grid, 40.8 * 0.98, 1e-9);
  EXPECT_EQ(f.price_min, 100);
}

TEST_F(ForkPagesTest, TheExtraStyleWaitsForAnAngleASuperForkOrTheHalfRetracement) {
  TPrimitive& f = OpenFork();
  TForkPages& p = Pages();
  EXPECT_FALSE(p.BitBtn17->isEnabled());
  struct Case {
    const char* name;
    std::function<void()> make, undo;
  };
  const Case cases[] = {
      {"angle", [&] { p.CheckBox16->setChecked(true); }, [&] { p.CheckBox16->setChecked(false); }},
      {"super pitchfork", [&] { p.Edit6->setText("50"); }, [&] { p.Edit6->clear(); }},
      {"50% retr.", [&] { p.CheckBox22->setChecked(true); },
       [&] { p.CheckBox22->setChecked(false); }},
  };
  // Each condition is undone before the next is made, so each one is shown to enable the button by
  // itself.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    Form().UpdateControlStates();
    EXPECT_TRUE(p.BitBtn17->isEnabled());
    c.undo();
    Form().UpdateControlStates();
    EXPECT_FALSE(p.BitBtn17->isEnabled());
  }
  SetEditLineStyleHook([](TLineStyle& style) {
    style.PenColor = 77;
    return true;
  });
  p.CheckBox16->setChecked(true);
  Form().UpdateControlStates();
  p.BitBtn17->click();
  EXPECT_EQ(f.Pitchfork_Angle_Style.PenColor, 77);
}

TEST_F(ForkPagesTest, TheChannelsFibButtonSetsItsPresetAndAppliesIt) {
  TPrimitive& f = Open(6);
  // One click both fills the edit and stores the ratios in the figure.
  Pages().SpeedButton11->click();
  EXPECT_EQ(Pages().Edit5->text(), "38.2;50;61.8,50;138.2");
  EXPECT_EQ(f.Parallel_Line_Additional_Ratios, "38.2;50;61.8,50;138.2");
  EXPECT_TRUE(Pages().BitBtn11->isHidden());
}

}  // namespace
}  // namespace pendrel
