/*
 * Covers the check list at three levels: the strings that hold state, text, enabled flag and tag
 * in one stored line, the choice of what text to display, and the grid that shows and edits the
 * rows. The grid tests drive it by mouse, keys and direct calls, then read the result back through
 * its index and checked state. Changes to the grid's strings also act on its selection and row
 * count. The last test draws the cells into an image and counts pixels.
 */
#include "foundation/ui/check_list_grid.h"

#include <gtest/gtest.h>
#include <QScrollBar>
#include <QtTest/QTest>

#include <string>
#include <vector>

#include "platform/text_codec.h"

namespace {

TEST(CheckListStrings, StoredFormAndFields) {
  struct Case {
    const char* given;
    const char* stored;
    TCheckBoxState state;
    const char* text;
    bool enabled;
    int tag;
  };
  // The stored form is state, text, enabled and tag, and what is given is completed to it. Missing
  // fields take 0 for the state, 1 for enabled and 0 for the tag, and so do fields that are no
  // number. A state of 9 falls back to 0 and an enabled field of 5 becomes 1, while a negative tag
  // is kept.
  const Case cases[] = {
      {"Mars", "0|Mars|1|0", cbUnchecked, "Mars", true, 0},
      {"1|Mars|0|7", "1|Mars|0|7", cbChecked, "Mars", false, 7},
      {"2|Venus", "2|Venus|1|0", cbGrayed, "Venus", true, 0},
      {"9|Sun|5|-3", "0|Sun|1|-3", cbUnchecked, "Sun", true, -3},
      {"1|Moon|x|y", "1|Moon|1|0", cbChecked, "Moon", true, 0},
      {"|", "0||1|0", cbUnchecked, "", true, 0},
  };
  TCheckListStrings items;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    const std::int32_t i = items.Add(c.given);
    EXPECT_EQ(items.Stored(i), c.stored);
    EXPECT_EQ(items.Get(i), c.text);
    EXPECT_EQ(items.State(i), c.state);
    EXPECT_EQ(items.Enabled(i), c.enabled);
    EXPECT_EQ(items.Tag(i), c.tag);
  }
  // Put takes a plain text as Add does and completes it with the default fields.
  items.Put(0, "Jupiter");
  EXPECT_EQ(items.Stored(0), "0|Jupiter|1|0");
  items.SetTag(0, 12);
  items.SetState(0, cbGrayed);
  items.SetEnabled(0, false);
  // Each setter rewrites its own field and leaves the text alone, in whatever order they are
  // called.
  EXPECT_EQ(items.Stored(0), "2|Jupiter|0|12");
  items.Insert(1, "Saturn");
  EXPECT_EQ(items.Get(1), "Saturn");
  // A field that the line does not have gives the default passed in.
  EXPECT_EQ(CheckListField("a|b", 3, "dflt"), "dflt");
  EXPECT_EQ(CheckListField("plain", 1, "plain"), "plain");
}

TEST(CheckListStrings, BadIndexesRaiseTheListError) {
  TCheckListStrings items;
  items.Add("Mars");
  // With one item the only valid index is 0. Calls at 1 test the first index past the end, and -1
  // the other side.
  EXPECT_THROW(items.Get(1), pendrel::EListError);
  EXPECT_THROW(items.Put(-1, "x"), pendrel::EListError);
  EXPECT_THROW(items.SetState(1, cbChecked), pendrel::EListError);
  EXPECT_THROW(items.Insert(2, "x"), pendrel::EListError);
  EXPECT_THROW(items.Delete(1), pendrel::EListError);
  try {
    items.Tag(5);
  } catch (const pendrel::EListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (5)");
  }
  // The refused calls must have left the list untouched.
  EXPECT_EQ(items.Count(), 1);
  EXPECT_EQ(items.Stored(0), "0|Mars|1|0");
}

TEST(CheckListStrings, SortedSortsOnceByTextIgnoringCase) {
  using pendrel::platform::Cp1251;
  TCheckListStrings items;
  int whole_changes = 0;
  // An index of -1 reports a change of the whole list. The five calls of Add must not report it,
  // so the count of 1 below comes from the sort alone.
  items.OnItemChange = [&](std::int32_t i) { whole_changes += i == -1; };
  for (const char* s : {"1|venus|1|1", "Mars", "2|apollon|0|2"}) items.Add(s);
  items.Add(Cp1251(u8"луна"));
  items.Add(Cp1251(u8"Венера"));
  items.SetSorted(true);
  EXPECT_EQ(whole_changes, 1);
  std::vector<std::string> texts;
  for (std::int32_t i = 0; i < items.Count(); ++i) texts.push_back(items.Get(i));
  // By byte value "Mars" would come before "apollon", as capitals precede small letters; ignoring
  // case puts it second. The Cyrillic texts follow the Latin ones.
  EXPECT_EQ(texts, (std::vector<std::string>{"apollon", "Mars", "venus", Cp1251(u8"Венера"),
                                             Cp1251(u8"луна")}));
  EXPECT_EQ(items.Stored(0), "2|apollon|0|2");  // fields travel with their text
  items.Add("Aries");                           // appended, not placed
  EXPECT_EQ(items.Get(items.Count() - 1), "Aries");
  items.Sort();  // ignored while Sorted
  EXPECT_EQ(items.Get(items.Count() - 1), "Aries");
  // Sort works again only once Sorted is off, so the order of these two calls matters.
  items.SetSorted(false);
  items.Sort();
  EXPECT_EQ(items.Get(0), "apollon");
  EXPECT_EQ(items.Get(1), "Aries");
}

TEST(CheckListDisplay, GlyphFontMarkSelectsThePartAfterTheFirstAt) {
  // Starts as true, so the call on a plain text must clear it and not just leave it alone.
  bool glyph = true;
  EXPECT_EQ(CheckListDisplayText("Mars", glyph), "Mars");
  EXPECT_FALSE(glyph);
  // The text ends at the second @, and what follows is dropped. Without a second @, as in the last
  // case, it runs to the end.
  EXPECT_EQ(CheckListDisplayText("SetQoradineFont@\xD5\xD6@ tail", glyph), "\xD5\xD6");
  EXPECT_TRUE(glyph);
  EXPECT_EQ(CheckListDisplayText("SetQoradineFont@\xD9", glyph), "\xD9");
}

class CheckListGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    // Moon's third field is 0, which makes row 1 the disabled row that later tests rely on.
    grid.SetItems({"Sun", "0|Moon|0|0", "Mercury", "Venus"});
    grid.show();
  }
  // A point 2 pixels below the top of a row, right only while the grid is not scrolled. A small x
  // falls on the check box, and an x beyond the row height falls on the text.
  QPoint RowPoint(int row, int x) const { return QPoint(x, row * grid.RowHeight() + 2); }
  TQoraCheckListBox grid;
};

TEST_F(CheckListGrid, CreatedWithItsDefaults) {
  // A grid of its own, since the fixture's has been filled already.
  TQoraCheckListBox g;
  g.show();  // a hidden control gets its resize events only when shown
  EXPECT_EQ(g.width(), 121);
  EXPECT_EQ(g.ItemIndex(), -1);
  EXPECT_EQ(g.RowCount(), 1);  // one empty row
  EXPECT_TRUE(g.SelectDisabled);
  EXPECT_EQ(g.CheckOrder, TQoraCheckListBox::coCheckUncheck);
  EXPECT_EQ(g.CheckMode, TQoraCheckListBox::cmBoth);
  EXPECT_EQ(g.CheckSize, 13);
  EXPECT_TRUE(g.NewCheckStyle());
  // A row that was given no colour reads as 0, even at an index far beyond the rows.
  EXPECT_EQ(g.ItemColors[2000], 0u);
  // Row height from the font's size at the screen's logical resolution.
  const int points = g.font().pointSize();
  // For example, 9 points at 96 dots per inch are 12 pixels; 12 * 1.2 = 14.4 rounds to 14, and 3
  // more make a row of 17. A small font cannot take the row below 13, the size of the box.
  const int expected = std::max(
      13, static_cast<int>(std::lround(std::lround(points * g.logicalDpiY() / 72.0) * 1.2)) + 3);
  EXPECT_EQ(g.RowHeight(), expected);
  // Integral height: whole rows plus the 3-D border.
  EXPECT_EQ((g.height() - 4) % g.RowHeight(), 0);
  // Without the 3-D look the border takes 2 pixels of the height instead of 4.
  g.SetCtl3D(false);
  EXPECT_EQ((g.height() - 2) % g.RowHeight(), 0);
  g.resize(121, 10 * g.RowHeight() + 7);
  // The height asked for is 10 rows and 7 pixels; 2 of these are the border, and the other 5 are
  // dropped since they make no whole row.
  EXPECT_EQ(g.height(), 10 * g.RowHeight() + 2);
  QFont big = g.font();
  big.setPointSize(points * 2);
  g.setFont(big);
  EXPECT_GT(g.RowHeight(), expected);
  EXPECT_EQ((g.height() - 2) % g.RowHeight(), 0);
}

TEST_F(CheckListGrid, ToggleFollowsTheCheckOrder) {
  struct Case {
    TQoraCheckListBox::TCheckOrder order;
    std::vector<TCheckBoxState> states;  // after each of three toggles
  };
  const Case cases[] = {
      {TQoraCheckListBox::coCheckUncheck, {cbChecked, cbUnchecked, cbChecked}},
      {TQoraCheckListBox::coCheckUncheckGray, {cbGrayed, cbChecked, cbUnchecked}},
      {TQoraCheckListBox::coCheckGrayUncheck, {cbChecked, cbGrayed, cbUnchecked}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.order));
    grid.CheckOrder = c.order;
    // Each order starts from unchecked, because the expected states form a cycle from there.
    grid.SetChecked(0, cbUnchecked);
    for (TCheckBoxState expected : c.states) {
      grid.Toggle(0);
      EXPECT_EQ(grid.Checked(0), expected);
    }
  }
  grid.CheckOrder = TQoraCheckListBox::coCheckUncheck;
  // The two-state order never leads to grey, but SetChecked can still put a row there. The next
  // toggle then unchecks it.
  grid.SetChecked(0, cbGrayed);
  grid.Toggle(0);
  EXPECT_EQ(grid.Checked(0), cbUnchecked);
}

TEST_F(CheckListGrid, StateEventsMayOverrideTheNewState) {
  std::vector<std::pair<int, TCheckBoxState>> changed;
  grid.OnStateChange = [](TQoraCheckListBox* g, std::int32_t i, TCheckBoxState& next) {
    // The new state is passed by reference before it is stored, so writing the current one back
    // cancels the toggle.
    next = g->Checked(i);  // refuse the change
  };
  grid.OnStateChanged = [&](TQoraCheckListBox*, std::int32_t i, TCheckBoxState s) {
    changed.push_back({i, s});
  };
  grid.Toggle(2);
  EXPECT_EQ(grid.Checked(2), cbUnchecked);
  // OnStateChanged is called even after a refusal, and it reports the state the row ended with,
  // not the one first proposed.
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0], (std::pair<int, TCheckBoxState>{2, cbUnchecked}));
}

TEST_F(CheckListGrid, MouseSelectsOnTheTextAndTogglesOnTheBox) {
  // Only a press is sent, so the selection must move without waiting for the release.
  QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, RowPoint(2, grid.RowHeight() + 10));
  EXPECT_EQ(grid.ItemIndex(), 2);
  EXPECT_EQ(grid.Checked(2), cbUnchecked);
  // A press on the box does both: it makes the row current and toggles it.
  QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, RowPoint(3, 4));
  EXPECT_EQ(grid.ItemIndex(), 3);
  EXPECT_EQ(grid.Checked(3), cbChecked);
  // A double click on the current row toggles it.
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, RowPoint(3, grid.RowHeight() + 10));
  EXPECT_EQ(grid.Checked(3), cbUnchecked);

  // In this mode a press on the box selects the row but leaves its state alone.
  grid.CheckMode = TQoraCheckListBox::cmDoubleClick;
  QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, RowPoint(0, 4));
  EXPECT_EQ(grid.ItemIndex(), 0);
  EXPECT_EQ(grid.Checked(0), cbUnchecked);
  // Here a double click on the text changes nothing, unlike in cmBoth above.
  grid.CheckMode = TQoraCheckListBox::cmCheckboxClick;
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, RowPoint(0, grid.RowHeight() + 10));
  EXPECT_EQ(grid.Checked(0), cbUnchecked);
}

TEST_F(CheckListGrid, DisabledItemCannotBeToggledAndIsSkippedWithoutSelectDisabled) {
  // Row 1 (Moon) is disabled.
  QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, RowPoint(1, 4));
  EXPECT_EQ(grid.ItemIndex(), 1);  // selectable while SelectDisabled is on
  EXPECT_EQ(grid.Checked(1), cbUnchecked);
  // Space acts on the current row, which is still the disabled row 1, so nothing may change.
  QTest::keyClick(&grid, Qt::Key_Space);
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, RowPoint(1, 30));
  EXPECT_EQ(grid.Checked(1), cbUnchecked);

  grid.SelectDisabled = false;
  // Starts above the disabled row, so that Down has to step over row 1 to reach 2, and Up over it
  // again to reach 0.
  grid.SetItemIndex(0);
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(grid.ItemIndex(), 2);
  QTest::keyClick(&grid, Qt::Key_Up);
  EXPECT_EQ(grid.ItemIndex(), 0);
  QTest::keyClick(&grid, Qt::Key_Up);  // nothing before the first
  EXPECT_EQ(grid.ItemIndex(), 0);
  QTest::keyClick(&grid, Qt::Key_End);
  EXPECT_EQ(grid.ItemIndex(), 3);
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(grid.ItemIndex(), 3);
  QTest::keyClick(&grid, Qt::Key_Home);
  EXPECT_EQ(grid.ItemIndex(), 0);
  QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, RowPoint(1, 30));
  EXPECT_EQ(grid.ItemIndex(), 0);  // a disabled row is not selected
  // The refused press left row 0 current, so Space toggles that row.
  QTest::keyClick(&grid, Qt::Key_Space);
  EXPECT_EQ(grid.Checked(0), cbChecked);

  grid.SelectDisabled = true;
  grid.SetItemIndex(0);
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(grid.ItemIndex(), 1);
}

TEST_F(CheckListGrid, CountChangesResetTheSelection) {
  grid.SetItemIndex(2);
  grid.Items().Add("Mars");
  // A change in the number of items clears the selection, since an old index could now mean
  // another row.
  EXPECT_EQ(grid.ItemIndex(), -1);
  EXPECT_EQ(grid.RowCount(), 5);
  grid.SetItemIndex(1);
  grid.Items().Put(1, "1|Moon|1|3");  // same count: the selection stays
  EXPECT_EQ(grid.ItemIndex(), 1);
  EXPECT_EQ(grid.ItemTag(1), 3);
  grid.Items().Delete(0);
  EXPECT_EQ(grid.ItemIndex(), -1);
  // An empty list still keeps one row, as a newly created grid does.
  grid.SetItems({});
  EXPECT_EQ(grid.RowCount(), 1);
}

TEST_F(CheckListGrid, RowsShowTheirBoxMarkSelectionAndColour) {
  grid.SetChecked(0, cbChecked);
  grid.ItemColors[2] = pendrel::platform::clRed;
  grid.SetItems({"1|Sun|1|0", "Moon", "Mars"});
  // Set again after SetItems, so the check for red does not depend on whether colours outlive a
  // new list.
  grid.ItemColors[2] = pendrel::platform::clRed;
  grid.SetItemIndex(1);
  // Four rows high for three items, so that drawing a row without an item is tested too.
  QImage image(grid.viewport()->width(), grid.RowHeight() * 4, QImage::Format_RGB32);
  // The grey counts as neither black nor red below, so pixels left undrawn cannot pass for a mark
  // or for text.
  image.fill(Qt::gray);
  {
    // The painter ends with this block, before the image is read.
    QPainter p(&image);
    for (int row = 0; row < 4; ++row)
      grid.DrawCell(p, row, QRect(0, row * grid.RowHeight(), image.width(), grid.RowHeight()));
  }
  const int h = grid.RowHeight();
  // The box is centred in the height of the row: with rows of 17 and a box of 13 it starts 2
  // pixels in, and the area searched for a mark runs from 5 up to but not including 12.
  const int box = (h - grid.CheckSize) / 2;
  // The y range is relative to the top of the row, and the upper bounds are not included.
  auto count_in = [&](int row, int x0, int x1, int y0, int y1, auto pred) {
    int n = 0;
    for (int y = row * h + y0; y < row * h + y1; ++y)
      for (int x = x0; x < x1; ++x) n += pred(image.pixelColor(x, y));
    return n;
  };
  auto count = [&](int row, int x0, int x1, auto pred) {
    return count_in(row, x0, x1, 0, h, pred);
  };
  // The colour limits are loose, so that smoothed edges of strokes and letters still count.
  auto is_black = [](QColor c) { return c.red() < 40 && c.green() < 40 && c.blue() < 40; };
  auto is_red = [](QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; };
  // Inside the box: a mark for the checked row, none for the unchecked one.
  const int in0 = box + 3, in1 = box + grid.CheckSize - 3;
  EXPECT_GT(count_in(0, in0, in1, in0, in1, is_black), 5);
  EXPECT_EQ(count_in(2, in0, in1, in0, in1, is_black), 0);
  // The current row is light cyan.
  EXPECT_EQ(image.pixelColor(image.width() - 2, h + h / 2), QColor(0xB3, 0xFF, 0xFF));
  // Row 2's text is red; row 0's is not.
  EXPECT_GT(count(2, h, image.width(), is_red), 0);
  // Columns left of h belong to the box, so the count starts at h to look at the text alone.
  EXPECT_EQ(count(0, h, image.width(), is_red), 0);
  // The fourth row has no item: background only, no box.
  EXPECT_EQ(count(3, 0, h, is_black), 0);
}

}  // namespace
