// What every page shares: each control shows its field when the window
// opens and writes it back at once; the style buttons edit their field.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <functional>

#include "figures/ui/line_style_edit.h"
#include "figures/ui/tool_pages/tool_page_fixture.h"

namespace pendrel {
namespace {

class ToolPagesTest : public test::ToolPageTest {};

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
  };
  for (const BoolCase& c : cases) {
    SCOPED_TRACE(c.box);
    TPrimitive& f = Open(c.kind);
    for (bool value : {false, true}) {
      f.*c.field = value;
      Reopen();
      auto* box = Find<QCheckBox>(c.box);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->isChecked(), value);
      EXPECT_EQ(f.*c.field, value);  // filling writes nothing back
      box->click();
      EXPECT_EQ(f.*c.field, !value);
    }
  }
}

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
  };
  for (const IndexCase& c : cases) {
    SCOPED_TRACE(c.combo);
    TPrimitive& f = Open(c.kind);
    c.set(f, c.items - 1);
    Reopen();
    auto* combo = Find<QComboBox>(c.combo);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), c.items);
    EXPECT_EQ(combo->currentIndex(), c.items - 1);
    combo->setCurrentIndex(0);
    EXPECT_EQ(c.get(f), 0);
  }
}

TEST_F(ToolPagesTest, StyleButtonsEditTheirLineStyle) {
  struct Case {
    int kind;
    const char* button;
    const char* caption;
    TLineStyle TPrimitive::*field;
  };
  const Case cases[] = {
      {0, "SpeedButton1", "Line Style", &TPrimitive::Trend_Line},
      {1, "SpeedButton5", "Line Style", &TPrimitive::Trend_Line},
      {15, "SpeedButton20", "Arrow Color", &TPrimitive::Trend_Line},
      {2, "SpeedButton2", "Base Line", &TPrimitive::Fib_Base_Line},
      {4, "SpeedButton6", "Base Lines", &TPrimitive::Fib_Base_Line},
      {4, "SpeedButton7", "Lines", &TPrimitive::Retr_Line},
  };
  bool confirm = true;
  SetEditLineStyleHook([&confirm](TLineStyle& style) {
    if (confirm) style.PenWidth = 9;
    return confirm;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    TPrimitive& f = Open(c.kind);
    const TLineStyle before = f.*c.field;
    auto* button = Find<QAbstractButton>(c.button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), c.caption);
    confirm = false;
    button->click();
    EXPECT_EQ(f.*c.field, before);
    confirm = true;
    button->click();
    EXPECT_EQ((f.*c.field).PenWidth, 9);
    EXPECT_EQ((f.*c.field).PenColor, before.PenColor);
  }
}

}  // namespace
}  // namespace pendrel
