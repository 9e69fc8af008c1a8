/*
 * Checks the window that reports a bad line of a text import, first called on its own and then
 * reached through a history's import. Each test queues a callback with the scripted dialogs object
 * before it calls the code that opens the window. The callback acts on the live widgets, and what
 * it copies out is compared once the call has returned.
 */
#include "price/ui/line_error_dialog.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/files/text_price_files.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

using platform::Cp1251;
using platform::FromQt;

class LineErrorDialogTest : public test::ProgramStateTest {
 protected:
  platform::TestDialogs dialogs_;
};

TEST_F(LineErrorDialogTest, ButtonsGiveTheirAnswers) {
  struct Case {
    // An empty name stands for closing the window without a button, which must give 0, the same
    // answer as BitBtn1.
    const char* button;
    std::int32_t answer;
  } cases[] = {{"BitBtn1", 0}, {"BitBtn2", 1}, {"BitBtn3", 2}, {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    std::string title, label, captions;
    dialogs_.AnswerModal([&](QWidget& w) {
      w.show();
      title = FromQt(w.windowTitle());
      label = FromQt(w.findChild<QLabel*>("Label1")->text());
      for (const char* name : {"BitBtn1", "BitBtn2", "BitBtn3"})
        captions += FromQt(w.findChild<QPushButton*>(name)->text()) + "|";
      if (*c.button != '\0') {
        w.findChild<QPushButton*>(c.button)->click();
        // All three buttons return mrOk here while the expected answers are 0, 1 and 2, so the
        // answer cannot rest on this result alone.
        return platform::mrOk;
      }
      w.close();
      return platform::mrCancel;
    });
    EXPECT_EQ(ShowLineError("01/02/2003,abc", 7), c.answer);
    EXPECT_EQ(title, Cp1251(u8"Ошибка в строке номер 7"));
    EXPECT_EQ(label, "01/02/2003,abc");
    EXPECT_EQ(captions, Cp1251(u8"Отмена|Игнорировать|Игнорировать все|"));
  }
}

TEST_F(LineErrorDialogTest, RegisteredForTheImport) {
  RegisterPriceDialogs();
  // "Отмена" on a bad middle line: result 2 and an empty history.
  dialogs_.AnswerModal([](QWidget& w) {
    w.findChild<QPushButton*>("BitBtn1")->click();
    return platform::mrOk;
  });
  TTime_Set h(10, DayInCenturies);
  const std::vector<std::string> lines = {"01/02/2003,1,2,0.5,1", "bad line",
                                          "01/03/2003,1,2,0.5,2"};
  EXPECT_EQ(h.ImportAsciiFile("", &lines, 1e10, nullptr, false, 5, 0, -1), 2);
  EXPECT_EQ(h.BarCount(), 0);
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].caption, "TFF_Err");
  // Lines count from 1, so the entry at index 1 is reported as number 2.
  EXPECT_EQ(dialogs_.Shown()[0].text, Cp1251(u8"Ошибка в строке номер 2"));
}

}  // namespace
}  // namespace pendrel
