/*
 * Exercises TWW_Primitive, the window that edits one figure, both as a plain object and through
 * the modal ShowFigure. SetFigure binds the window to the caller's figure, and edits go straight
 * into that figure, although the step memo waits for OK. For the modal runs a queued lambda
 * receives the open window, acts on it and returns the dialog result. The stack file is read when
 * the window is built and written when it is destroyed, so several tests close the window in an
 * inner scope before they look at the result.
 */
#include "figures/ui/charting_tool_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <filesystem>

#include "astro_kernel/time/time_zone_history.h"
#include "figures/primitive.h"
#include "figures/ui/rhombus_buttons.h"
#include "foundation/files/program_files.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/num_input.h"
#include "platform/dialogs.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

class ChartingToolTest : public test::ProgramStateTest {
 protected:
  // Makes a complete trend line; the arguments go time before price, anchor by anchor.
  std::unique_ptr<TPrimitive> Line(int time_bar, double t1, double p1, double t2, double p2) {
    auto f = std::make_unique<TPrimitive>(0, time_bar, &history_, 0);
    f->t_min = t1, f->price_min = p1, f->t_max = t2, f->price_max = p2;
    f->ClickProceessed = f->ClickCount;
    return f;
  }
  TTime_Set history_{10, DayInCenturies};
  // Owns the figures so that they outlive a window declared earlier in the test body, which would
  // otherwise be left with a destroyed figure. Growing the vector moves only the pointers, so
  // references taken from it stay valid.
  std::vector<std::unique_ptr<TPrimitive>> keep_;
};

TEST_F(ChartingToolTest, PageFollowsTheKindAndTheUserCannotChangeIt) {
  TPrimitive f(5, 0, &history_, 0);  // a pitchfork: three anchors
  TWW_Primitive form;
  EXPECT_EQ(form.windowTitle(), "Charting Tool");
  // The page index equals the figure's kind, so pages have to exist even for numbers without a
  // caption, such as 3.
  ASSERT_EQ(form.PageControl1->count(), 27);
  EXPECT_EQ(form.PageControl1->tabText(13), "Equidistant Lines (Planetary Time)");
  EXPECT_EQ(form.PageControl1->tabText(3), "");
  form.SetFigure(f, nullptr, "", {}, 1, 1);
  EXPECT_EQ(form.PageControl1->currentIndex(), 5);
  EXPECT_EQ(form.windowTitle().toStdString(), "Options : " + f.Caption());
  form.show();
  QTabBar* tabs = form.PageControl1->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
  EXPECT_EQ(form.PageControl1->currentIndex(), 5);
  // The empty third argument of SetFigure hides this button; a text there would become its label.
  EXPECT_TRUE(form.BitBtn2->isHidden());
  EXPECT_TRUE(form.GroupBox11->isHidden());  // not a two-anchor figure
}

TEST_F(ChartingToolTest, InclineOfTwoAnchorFigures) {
  TWW_Primitive form;
  // The price rises by 20 over 4 days, which gives 5 a day.
  TPrimitive& by_time = *keep_.emplace_back(Line(0, 0, 10, 4 * DayInCenturies, 30));
  form.SetFigure(by_time, nullptr, "", {}, 1, 1);
  EXPECT_EQ(form.GroupBox11->title(), "Incline $/day");
  EXPECT_NEAR(form.NumInp_GannAngle_Ratio->Value(), 5, 1e-9);

  // Both anchors lie on bar 3, so there is no time to divide by, and the group keeps the title and
  // value of the figure before.
  TPrimitive& same_time = *keep_.emplace_back(Line(1, 3, 10, 3, 50));
  form.SetFigure(same_time, nullptr, "", {}, 1, 1);
  EXPECT_EQ(form.GroupBox11->title(), "Incline $/day");  // kept
  EXPECT_NEAR(form.NumInp_GannAngle_Ratio->Value(), 5, 1e-9);

  TPrimitive& by_bar = *keep_.emplace_back(Line(1, 2, 10, 6, 30));
  form.SetFigure(by_bar, nullptr, "", {}, 1, 1);
  EXPECT_EQ(form.GroupBox11->title(), "Incline $/bar");
  // The new incline moves the second anchor's price and leaves the bars alone: 10 + 2 * (6 - 2) =
  // 18.
  form.NumInp_GannAngle_Ratio->SetValue(2);
  form.BitBtn30->click();
  EXPECT_EQ(by_bar.price_max, 18);
}

TEST_F(ChartingToolTest, ClosingKeepsTheEditsAndOnlyTheDeleteButtonSaysTrue) {
  TPrimitive& f = *keep_.emplace_back(Line(0, 1, 10, 2, 20));
  platform::TestDialogs dialogs;
  dialogs.AnswerModal([](QWidget& w) {
    auto& form = static_cast<TWW_Primitive&>(w);
    // The check box writes Locked at once, so leaving by Escape does not take it back.
    form.CheckBox13->setChecked(true);
    return platform::mrCancel;  // Escape
  });
  EXPECT_FALSE(TWW_Primitive::ShowFigure(f, nullptr, "Delete", {}, 1, 1));
  EXPECT_TRUE(f.Locked);

  dialogs.AnswerModal([](QWidget& w) {
    auto& form = static_cast<TWW_Primitive&>(w);
    EXPECT_EQ(form.BitBtn2->text(), "Cancel");
    EXPECT_FALSE(form.BitBtn2->isHidden());
    // The lambda returns mrCancel here just as in the Escape case, so the true result can come
    // only from the click on this button.
    form.BitBtn2->click();
    return platform::mrCancel;
  });
  EXPECT_TRUE(TWW_Primitive::ShowFigure(f, nullptr, "Cancel", {}, 1, 1));
  dialogs.Answer(platform::mrOk);
  EXPECT_FALSE(TWW_Primitive::ShowFigure(f, nullptr, "Cancel", {}, 1, 1));
}

TEST_F(ChartingToolTest, PreciseGroupMovesTheChosenAnchorByTheStep) {
  TPrimitive& f = *keep_.emplace_back(Line(1, 5, 10, 9, 20));
  TWW_Primitive form;
  // The step is the chosen number of pixels times these scales: half a pixel of price is 0.125,
  // and ten pixels of time are 20. Up therefore takes 10 to 10.125, and Left takes 9 to -11, with
  // no stop at zero.
  form.SetFigure(f, nullptr, "", {}, 0.25, 2);  // price and time per pixel
  form.SpeedButton16->click();
  EXPECT_FALSE(form.GroupBox17->isHidden());
  EXPECT_EQ(form.ComboBox20->currentText(), "1/2 pix");
  // Calling the signal directly stands for a click on that part of the rhombus, without depending
  // on its geometry.
  emit form.RombButtons->OnUpClick();
  EXPECT_EQ(f.price_min, 10.125);
  EXPECT_EQ(form.NumInp6->Value(), 10.125);
  form.ComboBox19->setCurrentIndex(1);
  form.ComboBox20->setCurrentIndex(0);  // 10 pixels
  emit form.RombButtons->OnLeftClick();
  EXPECT_EQ(f.t_max, -11);
  // The number field holds the price of the chosen anchor, now the second, and typing there
  // changes nothing until the button is pressed.
  form.NumInp6->SetValue(33);
  form.BitBtn38->click();
  EXPECT_EQ(f.price_max, 33);

  form.ComboBox19->setCurrentIndex(5);  // "Anchor #6": there is none
  // With no such anchor, the moves and the button must leave the second anchor as it was, not fall
  // back on it.
  const double price_max = f.price_max, t_max = f.t_max;
  emit form.RombButtons->OnDownClick();
  emit form.RombButtons->OnRightClick();
  form.BitBtn38->click();
  EXPECT_EQ(f.price_max, price_max);
  EXPECT_EQ(f.t_max, t_max);
  form.SpeedButton16->click();
  EXPECT_TRUE(form.GroupBox17->isHidden());
}

TEST_F(ChartingToolTest, SaveAsDefaultIsReadByTheNextNewFigure) {
  TPrimitive& f = *keep_.emplace_back(Line(0, 1, 10, 2, 20));
  f.Trend_Line.PenColor = 0x00ABCDEF;
  {
    TWW_Primitive form;
    form.SetFigure(f, nullptr, "", {}, 1, 1);
    form.BitBtn8->click();
  }
  // The saved colour is picked up by the constructor of the next figure of the same kind, with no
  // further call.
  TPrimitive next(0, 0, &history_, 0);
  EXPECT_EQ(next.Trend_Line.PenColor, 0x00ABCDEF);
}

TEST_F(ChartingToolTest, TheStackFileIsReadAndWrittenBack) {
  {
    TWW_Primitive form;
    EXPECT_TRUE(form.StackList.empty());
  }  // missing file
  ASSERT_TRUE(test::WriteFileBytes(TWW_Primitive::StackFileName(), "1/2\r\n3/4\r\n"));
  {
    TWW_Primitive form;
    EXPECT_EQ(form.StackList, (std::vector<std::string>{"1/2", "3/4"}));
    form.StackList.insert(form.StackList.begin(), "5/8");
  }
  // Order is kept and the line breaks, stripped on reading, are put back as CR LF, the last line
  // included.
  EXPECT_EQ(test::ReadFileBytes(TWW_Primitive::StackFileName()), "5/8\r\n1/2\r\n3/4\r\n");
}

TEST_F(ChartingToolTest, TheHarmonicsEditGoesFirstIntoTheStackOnce) {
  struct Case {
    const char* name;
    const char* edit;
    const char* stored;
  };
  // The comparison ignores case, so "X/y" is found as "x/Y", and the stored spelling and order
  // stay. Only a new entry goes to the front, and an empty edit adds nothing.
  const Case cases[] = {
      {"empty edit", "", "1/2\r\nx/Y\r\n"},
      {"listed in another case", "X/y", "1/2\r\nx/Y\r\n"},
      {"new entry", "5/8", "5/8\r\n1/2\r\nx/Y\r\n"},
  };
  std::filesystem::create_directories(ProgramFilePath("Ini"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew for each case, because closing the window writes the file back.
    ASSERT_TRUE(test::WriteFileBytes(TWW_Primitive::StackFileName(), "1/2\r\nx/Y\r\n"));
    {
      TWW_Primitive form;
      auto* edit = form.findChild<QLineEdit*>("Edit8");
      if (!edit) {  // the counters page may not hold its controls yet
        // The page becomes the parent and so owns the edit. The object name is what matters, since
        // findChild looks it up by name.
        edit = new QLineEdit(form.PageControl1->widget(23));
        edit->setObjectName("Edit8");
      }
      edit->setText(c.edit);
    }
    EXPECT_EQ(test::ReadFileBytes(TWW_Primitive::StackFileName()), c.stored);
  }
}

TEST_F(ChartingToolTest, OkKeepsUntouchedStepsAndStoresEditedOnes) {
  TPrimitive& f = *keep_.emplace_back(Line(0, 1, 10, 2, 20));  // any kind
  f.Pl_Time_Lines_Steps = " 15 30 45";
  platform::TestDialogs dialogs;
  // Two rounds of OK, so that a blank gained or lost on each pass through the memo would show.
  dialogs.Answer(platform::mrOk);
  dialogs.Answer(platform::mrOk);
  TWW_Primitive::ShowFigure(f, nullptr, "", {}, 1, 1);
  TWW_Primitive::ShowFigure(f, nullptr, "", {}, 1, 1);
  EXPECT_EQ(f.Pl_Time_Lines_Steps, " 15 30 45");

  dialogs.AnswerModal([](QWidget& w) {
    static_cast<TWW_Primitive&>(w).Memo2->setPlainText("10 20\n\n  1.30  \n");
    return platform::mrCancel;  // the memo is read on OK only
  });
  TWW_Primitive::ShowFigure(f, nullptr, "", {}, 1, 1);
  EXPECT_EQ(f.Pl_Time_Lines_Steps, " 15 30 45");
  dialogs.AnswerModal([](QWidget& w) {
    static_cast<TWW_Primitive&>(w).Memo2->setPlainText("10 20\n\n  1.30  \n");
    return platform::mrOk;
  });
  TWW_Primitive::ShowFigure(f, nullptr, "", {}, 1, 1);
  // Each line is trimmed and put after a single blank, and empty lines vanish. The steps stay
  // text: "1.30" keeps its final zero.
  EXPECT_EQ(f.Pl_Time_Lines_Steps, " 10 20 1.30");
}

TEST_F(ChartingToolTest, DataTakesLocalTimeOfTheExchangeZone) {
  TZonePeriod period;
  ASSERT_TRUE(ParseZonePeriod("5,1,1,1990,0", period));
  history_.ExchangeZone.Periods = {period};
  TPrimitive& f = *keep_.emplace_back(Line(0, 1, 10, 2, 20));
  TWW_Primitive form;
  form.SetFigure(f, nullptr, "", {}, 1, 1);
  form.ComboBox19->setCurrentIndex(1);
  form.DateTimePicker1->setDate(QDate(2020, 3, 16));
  form.DateTimePicker2->setTime(QTime(9, 30));
  form.BitBtn39->click();
  // The offset is in hours, as the division by 24 below shows, and is subtracted to get from local
  // to universal time; 9.5 is half past nine.
  const double offset = history_.ExchangeZone.OffsetAtLocal(2020, 3, 16, 9.5, 0);
  // With an offset of 0 the next check would pass even if the zone were ignored.
  EXPECT_NE(offset, 0);
  EXPECT_NEAR(f.t_max, DateToCenturies(2020, 3, 16, 9.5) - offset * DayInCenturies / 24, 1e-12);
  // Only the second anchor was chosen, so the first keeps its time.
  EXPECT_EQ(f.t_min, 1);
}

}  // namespace
}  // namespace pendrel
