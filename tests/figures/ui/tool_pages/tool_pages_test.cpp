// What every page shares: each control shows its field when the window
// opens and writes it back at once; the style buttons edit their field.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <functional>

#include "figures/ui/line_style_edit.h"
#include "figures/ui/tool_pages/tool_page_fixture.h"

namespace pendrel {
namespace {

// Adds nothing to the fixture and only gives these tests a suite name of their own.
class ToolPagesTest : public test::ToolPageTest {};

// The member pointer lets one loop reach any bool field of the figure. The kind decides which page
// the window opens, so the box must belong to that kind's page.
struct BoolCase {
  int kind;
  const char* box;
  bool TPrimitive::*field;
};

TEST_F(ToolPagesTest, CheckBoxesShowAndWriteTheirFields) {
  const BoolCase cases[] = {
      {2, "CheckBox11", &TPrimitive::Fib_InvertPrice},
      {2, "CheckBox12", &TPrimitive::Fib_InvertTime},
      {2, "CheckBox1", &TPrimitive::Fib_Price},
      {2, "CheckBox2", &TPrimitive::Fib_Time},
      {2, "CheckBox5", &TPrimitive::Fib_Digits},
      {2, "CheckBox8", &TPrimitive::Fib_DigitsTime},
      {4, "CheckBox3", &TPrimitive::Digits_128},
      {4, "CheckBox4", &TPrimitive::DrawLine_128},
      {4, "CheckBox6", &TPrimitive::Draw_Price_128},
      {4, "CheckBox7", &TPrimitive::Draw_Time_128},
      {4, "CheckBox9", &TPrimitive::DigitsTime_128},
      {5, "CheckBox10", &TPrimitive::Pitchfork_Prolong},
      {5, "CheckBox16", &TPrimitive::Pitchfork_Angle},
      {5, "CheckBox22", &TPrimitive::Pitchfork_50},
      {6, "CheckBox19", &TPrimitive::Parallel_Line_Mirrored},
      {8, "CheckBox14", &TPrimitive::Gan_Fan_Point_Angle},
      {8, "CheckBox15", &TPrimitive::Gan_Fan_Point_Actual_Angle},
      {8, "CheckBox18", &TPrimitive::Gan_Fan_Mirrored},
      {8, "CheckBox20", &TPrimitive::Gan_Fan_Price_Mirror},
      {10, "CheckBox17", &TPrimitive::Figure_BackGround},
      {12, "CheckBox21", &TPrimitive::Advanced_Lines_Digits},
  };
  // Each case starts with a new figure, so a value left by one case can't help the next one pass.
  for (const BoolCase& c : cases) {
    SCOPED_TRACE(c.box);
    TPrimitive& f = Open(c.kind);
    // Both starting values are needed: a box that ignored its field would still match one of them.
    // The second round also sets the field directly after the box has written it, so the new
    // window must read it afresh.
    for (bool value : {false, true}) {
      f.*c.field = value;
      Reopen();
      auto* box = Find<QCheckBox>(c.box);
      // The fixture's Find() only records a failure and still returns null, so the test has to
      // stop here before the box is used.
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->isChecked(), value);
      EXPECT_EQ(f.*c.field, value);  // filling writes nothing back
      // setChecked() works on a disabled box as well, where click() would do nothing.
      box->setChecked(!value);       // some boxes wait for another to be checked
      EXPECT_EQ(f.*c.field, !value);
    }
  }
}

// Functions stand in for member pointers here because the fields differ in type: most setters cast
// to std::uint8_t, while Advanced_Lines_Mode takes the int as it is. The getters widen to int, so
// one comparison serves them all.
struct IndexCase {
  int kind;
  const char* combo;
  int items;
  std::function<int(const TPrimitive&)> get;
  std::function<void(TPrimitive&, int)> set;
};

TEST_F(ToolPagesTest, ListsShowAndWriteTheirFields) {
  const IndexCase cases[] = {
      {0, "ComboBox7", 6, [](const TPrimitive& f) { return int{f.Trend_Line_Prolong}; },
       [](TPrimitive& f, int v) { f.Trend_Line_Prolong = static_cast<std::uint8_t>(v); }},
      {2, "ComboBox1", 2, [](const TPrimitive& f) { return int{f.Fib_InRec_Prolong}; },
       [](TPrimitive& f, int v) { f.Fib_InRec_Prolong = static_cast<std::uint8_t>(v); }},
      {2, "ComboBox4", 3, [](const TPrimitive& f) { return int{f.Fib_Percent}; },
       [](TPrimitive& f, int v) { f.Fib_Percent = static_cast<std::uint8_t>(v); }},
      {2, "ComboBox8", 6, [](const TPrimitive& f) { return int{f.Fib_Prolong}; },
       [](TPrimitive& f, int v) { f.Fib_Prolong = static_cast<std::uint8_t>(v); }},
      {5, "ComboBox2", 2, [](const TPrimitive& f) { return int{f.Pitchfork_Kind}; },
       [](TPrimitive& f, int v) { f.Pitchfork_Kind = static_cast<std::uint8_t>(v); }},
      {6, "ComboBox9", 6, [](const TPrimitive& f) { return int{f.Parallel_Line_Prolong}; },
       [](TPrimitive& f, int v) { f.Parallel_Line_Prolong = static_cast<std::uint8_t>(v); }},
      {8, "ComboBox10", 3, [](const TPrimitive& f) { return int{f.Gan_Fan_Scale}; },
       [](TPrimitive& f, int v) { f.Gan_Fan_Scale = static_cast<std::uint8_t>(v); }},
      {9, "ComboBox22", 2, [](const TPrimitive& f) { return int{f.Text_Orientation}; },
       [](TPrimitive& f, int v) { f.Text_Orientation = static_cast<std::uint8_t>(v); }},
      {9, "ComboBox6", 3, [](const TPrimitive& f) { return int{f.Text_VerticalAlignment}; },
       [](TPrimitive& f, int v) { f.Text_VerticalAlignment = static_cast<std::uint8_t>(v); }},
      {12, "ComboBox13", 2, [](const TPrimitive& f) { return int{f.Advanced_Lines_Mode}; },
       [](TPrimitive& f, int v) { f.Advanced_Lines_Mode = v; }},
      {12, "ComboBox12", 6, [](const TPrimitive& f) { return int{f.Advanced_Lines_Prolong}; },
       [](TPrimitive& f, int v) { f.Advanced_Lines_Prolong = static_cast<std::uint8_t>(v); }},
  };
  for (const IndexCase& c : cases) {
    SCOPED_TRACE(c.combo);
    TPrimitive& f = Open(c.kind);
    // Opening on the last entry makes the later move to entry 0 a real change. Qt sends no
    // currentIndexChanged when the index stays the same, so a list already at 0 would write
    // nothing. With 6 items the window must open on 5 and the field must then become 0.
    c.set(f, c.items - 1);
    Reopen();
    auto* combo = Find<QComboBox>(c.combo);
    ASSERT_NE(combo, nullptr);
    // Pins the length of the list too, since an added or lost entry would shift what the stored
    // numbers mean.
    EXPECT_EQ(combo->count(), c.items);
    EXPECT_EQ(combo->currentIndex(), c.items - 1);
    combo->setCurrentIndex(0);
    EXPECT_EQ(c.get(f), 0);
  }
}

TEST_F(ToolPagesTest, StyleButtonsEditTheirLineStyle) {
  // A member pointer is enough here, because each of these fields is a TLineStyle.
  struct Case {
    int kind;
    const char* button;
    const char* caption;
    TLineStyle TPrimitive::*field;
  };
  // Several kinds share a field: Trend_Line is edited from kinds 0, 1, 7, 8, 14 and 15, under
  // different buttons and captions. A case is therefore identified by its kind and button
  // together, not by its field.
  const Case cases[] = {
      {0, "SpeedButton1", "Line Style", &TPrimitive::Trend_Line},
      {1, "SpeedButton5", "Line Style", &TPrimitive::Trend_Line},
      {15, "SpeedButton20", "Arrow Color", &TPrimitive::Trend_Line},
      {2, "SpeedButton2", "Base Line", &TPrimitive::Fib_Base_Line},
      {4, "SpeedButton6", "Base Lines", &TPrimitive::Fib_Base_Line},
      {4, "SpeedButton7", "Lines", &TPrimitive::Retr_Line},
      {5, "BitBtn6", "Line Stle", &TPrimitive::Pitchfork_Line},
      {6, "SpeedButton3", "Base Line", &TPrimitive::Parallel_Line_Base_Line},
      {6, "BitBtn19", "Parallel Lines", &TPrimitive::Parallel_Line_Line},
      {7, "SpeedButton4", "Parallel Lines", &TPrimitive::Trend_Line},
      {7, "BitBtn11", "Base Line", &TPrimitive::Fib_Base_Line},
      {8, "SpeedButton8", "Fans Style", &TPrimitive::Trend_Line},
      {8, "BitBtn12", "Base Line", &TPrimitive::Fib_Base_Line},
      {14, "SpeedButton17", "Base", &TPrimitive::Fib_Base_Line},
      {14, "SpeedButton18", "Additional", &TPrimitive::Trend_Line},
      {14, "SpeedButton19", "Cycle", &TPrimitive::Retr_Line},
      {10, "BitBtn18", "Colors", &TPrimitive::Figure_Style},
      {12, "BitBtn26", "Line", &TPrimitive::Pitchfork_Line},
  };
  bool confirm = true;
  // The hook takes the place of the style dialog. It holds confirm by reference, so the loop can
  // switch between cancelling and accepting without installing it again. It changes nothing but
  // the width, and only when it accepts.
  SetEditLineStyleHook([&confirm](TLineStyle& style) {
    if (confirm) style.PenWidth = 9;
    return confirm;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    TPrimitive& f = Open(c.kind);
    // A copy, not a reference, because it must keep the style from before both clicks.
    const TLineStyle before = f.*c.field;
    auto* button = Find<QAbstractButton>(c.button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), c.caption);
    // Cancelling comes first, while the field still has its starting style and can be compared as
    // a whole.
    confirm = false;
    button->click();
    EXPECT_EQ(f.*c.field, before);
    confirm = true;
    button->click();
    // The width comes from the hook and the colour from the old style. Together they show that the
    // button hands the hook the figure's current style and stores the result, and doesn't begin
    // from a blank one.
    EXPECT_EQ((f.*c.field).PenWidth, 9);
    EXPECT_EQ((f.*c.field).PenColor, before.PenColor);
  }
}

TEST_F(ToolPagesTest, TextFieldsAreWrittenByTheirOkButtonAndCutToTheirRoom) {
  // The fields are read through str() and assigned from a std::string, so the functions hide that
  // they hold different lengths. The room is the number of characters a field keeps, 255 or 100
  // here.
  struct Case {
    int kind;
    const char* edit;
    const char* ok;
    std::function<std::string(const TPrimitive&)> get;
    std::function<void(TPrimitive&, const std::string&)> set;
    std::size_t room;
  };
  const Case cases[] = {
      {4, "Edit1", "BitBtn3", [](const TPrimitive& f) { return f.Ratio_128.str(); },
       [](TPrimitive& f, const std::string& v) { f.Ratio_128 = v; }, 255},
      {5, "Edit2", "BitBtn7", [](const TPrimitive& f) { return f.Pitchfork_AddRatios.str(); },
       [](TPrimitive& f, const std::string& v) { f.Pitchfork_AddRatios = v; }, 100},
      {5, "Edit6", "BitBtn21", [](const TPrimitive& f) { return f.Pitchfork_Super.str(); },
       [](TPrimitive& f, const std::string& v) { f.Pitchfork_Super = v; }, 100},
      {6, "Edit5", "BitBtn20",
       [](const TPrimitive& f) { return f.Parallel_Line_Additional_Ratios.str(); },
       [](TPrimitive& f, const std::string& v) { f.Parallel_Line_Additional_Ratios = v; }, 100},
      {8, "Edit3", "BitBtn13", [](const TPrimitive& f) { return f.Gan_Fan_Lines1.str(); },
       [](TPrimitive& f, const std::string& v) { f.Gan_Fan_Lines1 = v; }, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    TPrimitive& f = Open(c.kind);
    // The text goes into the figure before the window is reopened, since the edit is filled only
    // at opening.
    c.set(f, "25;75");
    Reopen();
    auto* edit = Find<QLineEdit>(c.edit);
    auto* ok = Find<QAbstractButton>(c.ok);
    // Both controls are needed below, so a missing one ends the test.
    ASSERT_TRUE(edit && ok);
    EXPECT_EQ(edit->text(), "25;75");
    edit->setText("10");
    EXPECT_EQ(c.get(f), "25;75");  // only OK writes
    ok->click();
    EXPECT_EQ(c.get(f), "10");
    // 300 characters exceed both sizes in the table. A field with room for 100 must end up with
    // exactly 100 fives, which shows that long text is cut and neither refused nor emptied.
    edit->setText(QString(300, '5'));
    ok->click();
    EXPECT_EQ(c.get(f), std::string(c.room, '5'));
  }
}

}  // namespace
}  // namespace pendrel
