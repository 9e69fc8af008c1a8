/*
 * Drives the text page through its Qt controls and checks the figure behind it, or sets the figure
 * and checks what a newly opened window shows. A field set directly on the figure reaches the
 * controls only after Reopen(), while a control changed in the open window writes its field at
 * once. A local form counts the change messages, so the tests can also tell how often other
 * windows are told.
 */
#include "figures/ui/tool_pages/text_pages.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "figures/editing/swing_bars.h"
#include "figures/ui/tool_pages/tool_page_fixture.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "price/series/per_bar_table.h"

namespace pendrel {
namespace {

// Constructing one is enough for it to be reached: the tests register it nowhere. It claims only
// kFiguresChangedMessage and returns false for other messages.
class FigureListener : public TForm {
 public:
  bool UserMessage(int message, std::intptr_t, std::intptr_t) override {
    if (message == kFiguresChangedMessage) ++received;
    return message == kFiguresChangedMessage;
  }
  int received = 0;
};

class TextPagesTest : public test::ToolPageTest {
 protected:
  TTextPages& Pages() { return *Form().PageGroup<TTextPages>(); }
};

TEST_F(TextPagesTest, ADataMarkHasNoTextEditAndNoSnap) {
  TPrimitive& f = Open(9);
  f.Text_Orientation = 1;
  Reopen();
  TTextPages& p = Pages();
  EXPECT_EQ(p.ComboBox22->currentIndex(), 1);
  EXPECT_TRUE(p.Edit4->isHidden());
  EXPECT_TRUE(p.GroupSnap->isHidden());
  p.ComboBox22->setCurrentIndex(0);
  EXPECT_EQ(f.Text_Orientation, 0);
  EXPECT_FALSE(p.Edit4->isHidden());
  EXPECT_FALSE(p.GroupSnap->isHidden());
  p.ComboBox22->setCurrentIndex(1);
  EXPECT_TRUE(p.Edit4->isHidden());
}

TEST_F(TextPagesTest, TheTextIsWrittenAtEveryChangeAndTold) {
  TPrimitive& f = Open(9);
  FigureListener listener;
  TTextPages& p = Pages();
  EXPECT_EQ(p.Edit4->text(), "Text");
  EXPECT_EQ(listener.received, 0);  // filling tells no one
  p.Edit4->setText("Top");
  EXPECT_EQ(f.Text_Text, "Top");
  EXPECT_EQ(listener.received, 1);
  // 300 characters are more than the field holds, so the first 255 are kept.
  p.Edit4->setText(QString(300, 'x'));
  EXPECT_EQ(f.Text_Text.size(), 255u);
}

TEST_F(TextPagesTest, BoldItalicSizeColourAndAlignment) {
  TPrimitive& f = Open(9);
  // Cleared first, so that bit 1 alone is set whatever style a new figure starts with.
  f.Text_Style.reset();
  f.Text_Style.set(1);
  f.Text_Size = 14;
  Reopen();
  TTextPages& p = Pages();
  EXPECT_FALSE(p.SpeedButton9->isChecked());
  EXPECT_TRUE(p.SpeedButton10->isChecked());
  EXPECT_EQ(p.SpinEdit1->value(), 14);
  // The buttons toggle: bit 0 was off and goes on, bit 1 was on and goes off.
  p.SpeedButton9->click();
  p.SpeedButton10->click();
  EXPECT_TRUE(f.Text_Style.test(0));
  EXPECT_FALSE(f.Text_Style.test(1));
  p.SpinEdit1->setValue(300);
  EXPECT_EQ(f.Text_Size, 300);
  p.ComboBox6->setCurrentIndex(2);
  EXPECT_EQ(f.Text_VerticalAlignment, 2);

  platform::TestDialogs dialogs;
  p.BitBtn14->click();  // cancelled
  EXPECT_EQ(f.Text_Color, 0x0000FF);
  dialogs.AnswerColor(0x123456);
  p.BitBtn14->click();
  EXPECT_EQ(f.Text_Color, 0x123456);
}

TEST_F(TextPagesTest, TheSnapShowsItsTextAndAlignmentAndTellsTheWindows) {
  test::AddSwingBars(history_);
  THistoryBarTable table(history_);
  ProgramPerBarTable() = &table;
  TPrimitive& f = Open(9);
  f.t_max = 10 * DayInCenturies, f.price_max = 100;
  Reopen();
  TTextPages& p = Pages();
  EXPECT_EQ(p.SpinEdit2->value(), 3);
  EXPECT_EQ(p.ComboBox5->currentIndex(), 0);
  FigureListener listener;
  // One click changes the text, the alignment and the anchor price, yet sends a single message,
  // although the edit is refilled on the way.
  p.BitBtn16->click();
  EXPECT_EQ(f.Text_Text, "L: 80.00");
  EXPECT_EQ(p.Edit4->text(), "L: 80.00");
  EXPECT_EQ(p.ComboBox6->currentText(), "Top");
  EXPECT_EQ(f.price_max, 80);
  EXPECT_EQ(listener.received, 1);
  // Depends on the click before it, which moved the anchor from price 100 to 80. The colour is
  // left as it was.
  p.BitBtn15->click();
  EXPECT_EQ(f.Text_Text, "H: 160.00");  // from the low at day 8
  EXPECT_EQ(p.ComboBox6->currentText(), "Bottom");
  EXPECT_EQ(f.Text_Color, 0x0000FF);
  EXPECT_EQ(listener.received, 2);
}

}  // namespace
}  // namespace pendrel
