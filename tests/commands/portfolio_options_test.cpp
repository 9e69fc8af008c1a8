// "Portfolio Options" through the main window's portfolio page.
#include "scripts/ui/portfolio_options_window.h"

#include <QLabel>
#include <QPushButton>

#include "commands/main_window_commands.h"
#include "foundation/ui/mask_edits.h"
#include "main_window_fixture.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"

namespace pendrel {
namespace {

class PortfolioOptionsTest : public test::MainWindowTestBase {
 protected:
  void SetUp() override {
    MainWindowTestBase::SetUp();
    saved_ = PortfolioOutput();
    // Starting from the defaults makes the 100 bars ahead expected in the window independent of
    // earlier tests.
    PortfolioOutput() = DefaultPortfolioOutput();
    InstallMainWindowCommands(Shown());
    RegisterPortfolioOptions();
    window_->Timer1Timer();
  }
  void TearDown() override {
    PortfolioOutput() = saved_;
    MainWindowTestBase::TearDown();
  }
  QPushButton* OptionsButton() {
    auto* button = window_->TabSheet3->findChild<QPushButton*>("BitBtn2");
    // EXPECT is used because ASSERT cannot return from a function with a result; the caller has to
    // check for null itself.
    EXPECT_NE(button, nullptr);
    return button;
  }
  platform::TestDialogs dialogs_;
  TPortfolioOutputStruct saved_;
};

TEST_F(PortfolioOptionsTest, OkTakesTheReportFileAndBarsAheadAndCancelKeepsAll) {
  QPushButton* button = OptionsButton();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->toolTip(), "Porfolio Options");
  ASSERT_TRUE(button->isEnabled());
  const TPortfolioOutputStruct start = PortfolioOutput();
  // Cancel goes first. The second pass then expects the starting report file and 100 again, which
  // also shows that the cancelled edits do not reappear when the window is reopened.
  for (const bool ok : {false, true}) {
    dialogs_.AnswerModal([ok, &start](QWidget& w) {
      auto& options = dynamic_cast<TWWPortfolio_Options&>(w);
      EXPECT_EQ(options.windowTitle(), "Portfolio Options");
      EXPECT_EQ(platform::FromQt(options.Panel1->text()), start.ReportFile);
      EXPECT_EQ(options.LongEditMask1->Value(), 100);
      // This browse takes the file name queued below with AnswerText. The chosen Week.html comes
      // back with the extension ".htm".
      options.BitBtn1->click();
      EXPECT_EQ(platform::FromQt(options.Panel1->text()), "/reports/Week.htm");
      options.LongEditMask1->SetValue(250);
      (ok ? options.BitBtnOk : options.BitBtnCancel)->click();
      // The clicked button's result is handed on as the answer of the modal call.
      return options.property("modalResult").toInt();
    });
    dialogs_.AnswerText("/reports/Week.html");
    button->click();
    if (!ok) {
      EXPECT_EQ(PortfolioOutput(), start) << "Cancel, also after a browse";
    }
  }
  // Comparing the whole structure also proves that OK changes no field besides these two.
  TPortfolioOutputStruct expected = start;
  expected.ReportFile = "/reports/Week.htm";
  expected.BarsAhead = 250;
  EXPECT_EQ(PortfolioOutput(), expected);
}

}  // namespace
}  // namespace pendrel
