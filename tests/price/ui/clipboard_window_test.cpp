/*
 * Checks the clipboard window: how the quote address is built, how pasted lines reach the transfer
 * file, what a second window remembers and how an answer is shown. The tests click the buttons or
 * call their methods directly, call the timer method in place of a tick, and hand answers to
 * AnswerArrived, so they wait on no server. Pasting and copying go through the application's
 * clipboard, which the tests share.
 */
#include "price/ui/clipboard_window.h"

#include <QClipboard>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "foundation/files/settings_file.h"
#include "platform/text_codec_qt.h"
#include "price/source/transfer_files.h"
#include "price/source/web_quotes.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using platform::FromQt;

class ClipboardWindow : public test::ProgramStateTest {};

TEST_F(ClipboardWindow, QuoteAddressEncodesTheSymbolAndWritesTwoDigitDates) {
  struct Case {
    const char* name;
    const char* base;
    const char* symbol;
    const char* expected;
  };
  const Case cases[] = {
      {"default symbol", "https://quotes.example.test", " ^DJI\t",
       "https://quotes.example.test/table.csv?s=%5EDJI&a=01&b=01&c=1990&d=03&e=09&f=2026&g=d"},
      {"base with a path", "http://quotes.example.test/v1", "IBM",
       "http://quotes.example.test/v1/table.csv?s=IBM&a=01&b=01&c=1990&d=03&e=09&f=2026&g=d"},
      {"query characters stay inside the symbol", "https://quotes.example.test", "A&g=w#x",
       "https://quotes.example.test/table.csv?s=A%26g%3Dw%23x&a=01&b=01&c=1990&d=03&e=09&f=2026"
       "&g=d"},
      {"no base: off", "", "^DJI", ""},
      {"not a web address", "file:///etc", "^DJI", ""},
  };
  // The start 1990-01-01 fills a, b and c and the end 2026-03-09 fills d, e and f, month before
  // day. The symbol is trimmed before it is encoded: a blank, ^DJI and a tab give %5EDJI, without
  // %20 or %09.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WebQuoteAddress(c.base, c.symbol, {1990, 1, 1}, {2026, 3, 9}), c.expected);
  }
  // 400 letters alone would pass the limit; the whole address is cut to 255 characters.
  const std::string long_symbol(400, 'A');
  EXPECT_EQ(WebQuoteAddress("https://quotes.example.test", long_symbol, {}, {}).size(), 255u);
}

TEST_F(ClipboardWindow, PasteClearAndTheTransferFile) {
  TFF_Open7_Clip form;
  // The blank line between the rows must not come back from Lines, hence the two lines expected
  // below.
  QGuiApplication::clipboard()->setText(
      "01/06/2003\t10\t12\t9\t11\n\n01/07/2003\t11\t13\t10\t12\n");
  form.RichEdit1->setPlainText("old text");
  form.BitBtn3->click();
  const auto lines = form.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "01/06/2003\t10\t12\t9\t11");
  // On the way to the file each tab becomes two spaces and each line ends in CR LF.
  ASSERT_TRUE(WriteClipboardTransfer(lines, true));
  EXPECT_EQ(test::ReadFileBytes(TransferFolder() + kClipboardTransferFile),
            "01/06/2003  10  12  9  11\r\n01/07/2003  11  13  10  12\r\n");
  form.BitBtn4->click();
  EXPECT_TRUE(form.Lines().empty());
}

TEST_F(ClipboardWindow, SymbolDefaultIsKeptAndTheServiceIsOffWithoutAnAddress) {
  {
    TFF_Open7_Clip form;
    EXPECT_EQ(FromQt(form.Yahoo_Edit1->text()), "^DJI");
    EXPECT_EQ(form.Yahoo_DateTimePicker1->date(), QDate(1990, 1, 1));
    // This form is gone before the second one is made, so IBM can come back only from state kept
    // outside the form.
    form.Yahoo_Edit1->setText("IBM");
    form.BitBtn6->click();
  }
  TFF_Open7_Clip form;
  form.FormShow();
  EXPECT_EQ(FromQt(form.Yahoo_Edit1->text()), "IBM");
  // No address set: the request button is off and asks nothing.
  EXPECT_FALSE(form.Yahoo_BitBtn1->isEnabled());
  form.Yahoo_BitBtn1Click();
  EXPECT_TRUE(form.LastAddress.empty());
}

TEST_F(ClipboardWindow, AnAnswerIsShownAsTextAndOffersTheCopy) {
  TFF_Open7_Clip form;
  form.Timer1Timer();
  EXPECT_TRUE(form.BitBtn5->isHidden());
  EXPECT_TRUE(form.Panel3->isHidden());
  // The tags must come out as written characters; text taken as HTML would lose them.
  form.AnswerArrived("Date,Open,High,Low,Close\n2003-01-06,1,2,0.5,1.5\n<script>x</script>", {});
  form.Timer1Timer();
  EXPECT_EQ(FromQt(form.Yahoo_WebBrowser1->toPlainText()),
            "Date,Open,High,Low,Close\n2003-01-06,1,2,0.5,1.5\n<script>x</script>");
  EXPECT_FALSE(form.BitBtn5->isHidden());
  EXPECT_TRUE(form.BitBtn5->isEnabled());
  EXPECT_FALSE(form.Panel3->isHidden());
  form.BitBtn5->click();
  EXPECT_EQ(FromQt(QGuiApplication::clipboard()->text()).substr(0, 4), "Date");
  // A failed request is no answer.
  form.AnswerArrived({}, "Host not found");
  form.Timer1Timer();
  EXPECT_TRUE(form.Panel3->isHidden());
  EXPECT_EQ(FromQt(form.Yahoo_WebBrowser1->toPlainText()), "Error: Host not found");
}

}  // namespace
}  // namespace pendrel
