/*
 * Drives the object chooser dialog as a user would and checks the set that comes back. The tests
 * open it through Choose, which queues a handler for the modal dialog, calls ChooseObjectSet, and
 * lets the handler press widgets before the dialog is accepted or cancelled. Expectations inside a
 * handler see the live dialog, those after Choose see the returned set. Customized sets travel
 * through a file per kind, so stored sets are written before the dialog opens and read back after
 * it closes.
 */
#include "astro_events/ui/object_set_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <filesystem>
#include <functional>

#include "astro_events/options/customized_sets.h"
#include "foundation/chart/name_tables.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using platform::mrCancel;
using platform::mrOk;

class ObjectSetDialogTest : public test::ProgramStateTest {
 protected:
  // ObjectSetDialog() hands out a reference to a heap object that outlives a single choice, so it
  // is deleted here, while the fixture's own members still exist.
  void TearDown() override { delete &ObjectSetDialog(); }

  // One choice through the program's entry; `act` plays the user.
  ObjectSet Choose(ObjectSet chosen, const ObjectSet& offered, std::uint8_t kind,
                   std::uint8_t limit, const std::function<void(TDD_ObjSet&)>& act,
                   bool ok = true) {
    // The answer has to be queued first, because ChooseObjectSet does not return until the dialog
    // is answered. The handler clicks the real button so that its click code runs, and returns the
    // modal result as well.
    dialogs_.AnswerModal([act, ok](QWidget& w) {
      auto& d = static_cast<TDD_ObjSet&>(w);
      act(d);
      (ok ? d.BitBtn1 : d.BitBtn2)->click();
      return ok ? mrOk : mrCancel;
    });
    // The call edits its argument in place. Here that is a by-value copy, so the caller's set
    // stays as it was and the outcome is the return value.
    ChooseObjectSet(chosen, offered, "Objects", kind, limit);
    return chosen;
  }

  platform::TestDialogs dialogs_;
};

TEST_F(ObjectSetDialogTest, LimitOfOneIsASingleChoice) {
  // With a limit of 1 the start {3} becomes {5} when 5 is ticked, unticking 5 falls back to {0},
  // and ticking 7 gives {7}: one member is held throughout.
  const ObjectSet result = Choose({3}, ObjectSet::Range(0, 9), 0, 1, [](TDD_ObjSet& d) {
    EXPECT_EQ(d.windowTitle(), "Objects");
    EXPECT_FALSE(d.BitBtnAll->isEnabled());
    EXPECT_FALSE(d.BitBtnClear->isEnabled());
    EXPECT_EQ(platform::FromQt(d.BitBtnAll->text()), platform::Cp1251(u8"Все"));
    d.MemberBox(5)->click();
    EXPECT_EQ(d.TickedMembers(), ObjectSet{5});
    // Unticking the only one ticks the first offered member.
    d.MemberBox(5)->click();
    EXPECT_EQ(d.TickedMembers(), ObjectSet{0});
    d.MemberBox(7)->click();
    EXPECT_EQ(d.PanelCount->text(), "1 objects");
  });
  EXPECT_EQ(result, ObjectSet{7});
}

// On its first show, at its design size, the chooser lays the 40 chart
// objects out in columns by the height of its check-box area, and every one
// of them shows without scrolling (the Ephemeris' "Транзит" asks this way).
TEST_F(ObjectSetDialogTest, AllFortyObjectsShowOnTheFirstView) {
  Choose({0, 2, 3}, ObjectSet::Range(0, 39), 0, 200, [](TDD_ObjSet& d) {
    d.show();
    // Pending layout requests are delivered before the geometry is measured; otherwise the boxes
    // could still have the positions from before the show.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    const QWidget* area = d.ScrollBox1->viewport();
    // A failed ASSERT leaves just this lambda; Choose still clicks the button and returns.
    ASSERT_GT(area->height(), 100);
    int columns = 0;
    for (int member = 0; member < 40; ++member) {
      SCOPED_TRACE(member);
      const QCheckBox* box = d.MemberBox(member);
      ASSERT_NE(box, nullptr);
      const QRect cell(box->mapTo(area, QPoint(0, 0)), box->size());
      EXPECT_TRUE(area->rect().contains(cell));
      // A box further right than its predecessor starts a new column, and member 0 opens the
      // first. Ten boxes to a column would count 4, a single row would count 40 and fail below.
      if (member == 0 || box->x() > d.MemberBox(member - 1)->x()) ++columns;
    }
    EXPECT_LT(columns, 40) << "the objects run down columns, not along one row";
    EXPECT_FALSE(d.ScrollBox1->horizontalScrollBar()->isVisible());
  });
}

TEST_F(ObjectSetDialogTest, ChosenCustomizedSetIsHeldToTheLimit) {
  ASSERT_TRUE(WriteCustomizedSets(0, {{"Five", ObjectSet{1, 2, 3, 4, 5}}}));
  // The stored set has five members against a limit of 3, so applying it must drop two: 1 and 2
  // go, 3, 4 and 5 stay.
  const ObjectSet result = Choose({}, ObjectSet::Range(0, 39), 0, 3, [](TDD_ObjSet& d) {
    // isVisibleTo and isHidden answer from the widgets' own show and hide state, so they work even
    // if the dialog itself is not on screen.
    EXPECT_TRUE(d.SpeedButtonCustomize->isVisibleTo(&d));
    EXPECT_TRUE(d.PanelSets->isHidden());
    d.SpeedButtonCustomize->click();
    EXPECT_FALSE(d.PanelSets->isHidden());
    ASSERT_EQ(d.ListBox1->count(), 1);
    d.ListBox1->setCurrentRow(0);
    d.BitBtnChoose->click();
    EXPECT_TRUE(d.PanelSets->isHidden());
    EXPECT_FALSE(d.SpeedButtonCustomize->isChecked());
  });
  // The two lowest other than the last one ticked went.
  EXPECT_EQ(result, (ObjectSet{3, 4, 5}));
}

TEST_F(ObjectSetDialogTest, OnlyTheKindsRangeIsOfferedAndReturned) {
  // Kind 0 ends at member 39, so 40 to 50 get no box although they are offered, and the chosen 45
  // is gone from the result.
  ObjectSet offered = ObjectSet::Range(0, 50);
  const ObjectSet result = Choose({1, 45}, offered, 0, 250, [](TDD_ObjSet& d) {
    EXPECT_NE(d.MemberBox(39), nullptr);
    EXPECT_EQ(d.MemberBox(40), nullptr);
    d.BitBtnAll->click();
  });
  EXPECT_EQ(result, ObjectSet::Range(0, 39));

  struct Case {
    const char* name;
    std::uint8_t kind;
    // Both bounds are inclusive; the loop probes one member outside each end, for the aspects 0
    // and 25.
    int first, last;
    std::vector<std::string> groups;
  } cases[] = {
      {"aspects", 1, 1, 24, {platform::Cp1251(u8"Мажор"), platform::Cp1251(u8"Минор")}},
      {"signs", 2, 1, 12, {}},
      {"houses", 3, 1, 12, {platform::Cp1251(u8"Кардинал"), "Succeed", "Cadent"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Choose({}, ObjectSet::Range(0, 255), c.kind, 250, [&](TDD_ObjSet& d) {
      EXPECT_EQ(d.MemberBox(c.first - 1), nullptr);
      EXPECT_NE(d.MemberBox(c.first), nullptr);
      EXPECT_NE(d.MemberBox(c.last), nullptr);
      EXPECT_EQ(d.MemberBox(c.last + 1), nullptr);
      EXPECT_FALSE(d.SpeedButtonCustomize->isVisibleTo(&d));
      std::vector<std::string> shown;
      // Hidden buttons are skipped, so the comparison covers which groups a kind has as well as
      // their order; the signs have none.
      for (QPushButton* b : d.GroupButtons)
        if (!b->isHidden()) shown.push_back(platform::FromQt(b->text()));
      EXPECT_EQ(shown, c.groups);
    });
  }
  // A house is named by its cusp.
  Choose({}, ObjectSet{1, 10}, 3, 250, [](TDD_ObjSet& d) {
    // House 10 takes its name from entry 27, an offset of 17 from house number to object number.
    EXPECT_EQ(platform::FromQt(d.MemberBox(10)->text()), ObjectNames()[27]);
    d.GroupButtons[0]->click();  // "Кардинал" down
    EXPECT_EQ(d.TickedMembers(), (ObjectSet{1, 10}));
    d.GroupButtons[0]->click();  // and up
    EXPECT_TRUE(d.TickedMembers().Empty());
  });
}

TEST_F(ObjectSetDialogTest, CuspGroupsNeedOfferedCusps) {
  Choose({}, ObjectSet::Range(0, 17), 0, 250, [](TDD_ObjSet& d) {
    EXPECT_TRUE(d.GroupButtons[0]->isEnabled());
    EXPECT_FALSE(d.GroupButtons[1]->isEnabled());
    EXPECT_FALSE(d.GroupButtons[2]->isEnabled());
    d.GroupButtons[0]->click();  // "Планеты"
    EXPECT_EQ(d.TickedMembers(), ObjectSet::Range(0, 9));
  });
  // Object 19 alone enables the third button, while the second needs some other cusp.
  Choose({}, ObjectSet{0, 19}, 0, 250, [](TDD_ObjSet& d) {
    EXPECT_FALSE(d.GroupButtons[1]->isEnabled());
    EXPECT_TRUE(d.GroupButtons[2]->isEnabled());
  });
}

TEST_F(ObjectSetDialogTest, CancelAndOtherKindsLeaveTheSet) {
  const ObjectSet chosen{2, 4};
  // The edits would have given {8} if accepted; cancelling discards them.
  EXPECT_EQ(Choose(
                chosen, ObjectSet::Range(0, 9), 0, 250,
                [](TDD_ObjSet& d) {
                  d.BitBtnClear->click();
                  d.MemberBox(8)->click();
                },
                false),
            chosen);
  // A kind the chooser does not know offers nothing and shows nothing.
  dialogs_.ClearShown();
  ObjectSet untouched = chosen;
  // No answer is queued because no dialog may open. The record of shown dialogs was cleared just
  // before, so the empty check speaks for this call alone.
  ChooseObjectSet(untouched, ObjectSet::Range(0, 255), "Objects", 4, 250);
  EXPECT_EQ(untouched, chosen);
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(ObjectSetDialogTest, AddAndDeleteCustomizedSets) {
  // The handler captures the fixture because each add opens a nested text prompt, whose answer
  // must be queued before the click.
  Choose({0, 1}, ObjectSet::Range(0, 39), 0, 250, [this](TDD_ObjSet& d) {
    // No name: nothing added, but the file is written and read back.
    dialogs_.AnswerText("", mrCancel);
    d.BitBtnAdd->click();
    EXPECT_EQ(d.ListBox1->count(), 0);
    EXPECT_TRUE(std::filesystem::exists(CustomizedSetsFile(0)));
    EXPECT_EQ(std::filesystem::file_size(CustomizedSetsFile(0)), 0u);
    dialogs_.AnswerText(std::string(130, 'N'));
    d.BitBtnAdd->click();
    dialogs_.AnswerText("Second");
    d.BitBtnAdd->click();
    ASSERT_EQ(d.ListBox1->count(), 2);
    EXPECT_EQ(d.ListBox1->item(0)->text(), QString(100, 'N'));
    d.ListBox1->setCurrentRow(0);
    d.BitBtnDelete->click();
    // Nothing selected: nothing deleted.
    d.ListBox1->setCurrentRow(-1);
    d.BitBtnDelete->click();
  });
  // The long name was deleted from row 0, so "Second" remains, holding the members ticked when it
  // was added.
  EXPECT_EQ(ReadCustomizedSets(0), (std::vector<TStandarts>{{"Second", ObjectSet{0, 1}}}));
  const auto prompts = dialogs_.Shown();
  ASSERT_GE(prompts.size(), 2u);
  // Entry 0 is the chooser itself, which makes entry 1 the first name prompt.
  EXPECT_EQ(prompts[1].caption, "Type Name of set");
  EXPECT_EQ(prompts[1].text, "Name");
}

}  // namespace
}  // namespace pendrel
