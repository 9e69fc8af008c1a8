// The Portfolio Maker through the main window's portfolio page: the lists
// it offers, adding items for the ticked histories, and the content list's
// save, clear, open and delete.
#include "scripts/ui/portfolio_maker_window.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/main_window_commands.h"
#include "main_window_fixture.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/source/portfolio.h"

namespace pendrel {
namespace {

std::vector<std::string> Texts(const QListWidget& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.count(); ++i) texts.push_back(platform::FromQt(list.item(i)->text()));
  return texts;
}

// Fixture for the Maker's tests. It replaces the shared PortfolioEntries() list with three known
// histories and fills the Solutions folder with two scripts and two styles, so the contents and
// order of each list box can be predicted.
class PortfolioMakerTest : public test::MainWindowTestBase {
 protected:
  void SetUp() override {
    MainWindowTestBase::SetUp();
    // The list is reached through a function and outlives the test, so TearDown must put the old
    // entries back or later tests would see these three.
    saved_entries_ = PortfolioEntries();
    // Each entry has parts separated by '*'. The Maker's list shows just the part before the first
    // '*', while an added item keeps the whole entry in Security.
    PortfolioEntries() = {"/data/oil.txt*/data/*0", "/data/gold.txt*/data/*0",
                          "/data/corn.txt*/data/*0"};
    std::filesystem::create_directories(dir_.file("Solutions"));
    // By name alone alpha would come first, so finding zeta on top shows that the extension
    // decides the order.
    Write("Solutions/zeta.pds", "RunMacro@A\r\n");
    Write("Solutions/alpha.pd", "RunMacro@B\r\n");
    // The 0x02 byte ends the style's name; a file that starts with it has an empty name. The byte
    // is added as a separate char because in one literal "\x021" the escape would take the 1 as
    // another hex digit.
    Write("Solutions/Named.pdo", std::string("Weekly") + '\x02' + "1\r\n");
    Write("Solutions/plain.pdo", std::string(1, '\x02') + "1\r\n");
    InstallMainWindowCommands(Shown());
    RegisterPortfolioMaker();
    window_->Timer1Timer();
  }
  void TearDown() override {
    PortfolioEntries() = saved_entries_;
    MainWindowTestBase::TearDown();
  }
  void Write(const std::string& name, const std::string& bytes) {
    // ASSERT_TRUE leaves only this helper on failure; the calling SetUp carries on.
    ASSERT_TRUE(platform::WriteFileAtomic(dir_.file(name), bytes));
  }
  // The page's "Create" with the Maker driven by `drive`.
  void Create(std::function<void(TWWPortfolio_Maker&)> drive) {
    auto* button = window_->TabSheet3->findChild<QPushButton*>("BitBtnMakePortfolio");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), "Make Porfolio");
    ASSERT_TRUE(button->isEnabled());
    // Without this flag a click that opened no window would pass, since the expectations inside
    // `drive` would never run.
    bool driven = false;
    // The answer has to be queued before the click, because the window is modal and the click
    // returns only after it has closed.
    dialogs_.AnswerModal([&](QWidget& w) {
      auto& maker = dynamic_cast<TWWPortfolio_Maker&>(w);
      maker.show();
      drive(maker);
      driven = true;
      return platform::mrCancel;
    });
    button->click();
    EXPECT_TRUE(driven);
  }
  platform::TestDialogs dialogs_;
  std::vector<std::string> saved_entries_;
};

TEST_F(PortfolioMakerTest, ListsHistoriesScriptsAndStyles) {
  Create([](TWWPortfolio_Maker& m) {
    EXPECT_EQ(m.windowTitle(), "Portfolio Maker");
    EXPECT_EQ(Texts(*m.ListBox1),
              (std::vector<std::string>{"/data/oil.txt", "/data/gold.txt", "/data/corn.txt"}));
    EXPECT_EQ(m.ListBox1->currentRow(), 0);
    // The "*.PDS" scripts come before the "*.PD" ones.
    EXPECT_EQ(Texts(*m.ListBox2), (std::vector<std::string>{"zeta.pds", "alpha.pd"}));
    EXPECT_EQ(m.ListBox2->currentRow(), 0);
    ASSERT_EQ(m.ListBox3->count(), 2);
    EXPECT_EQ(m.StyleItemText(0), "Weekly (Named.pdo)");
    EXPECT_EQ(m.StyleItemText(1), "plain.pdo") << "a style without a name";
    EXPECT_EQ(m.ListBox3->currentRow(), 0);
    // Nothing ticked: nothing can be added.
    m.Timer1Timer();
    EXPECT_FALSE(m.BitBtn1->isEnabled());
  });
}

TEST_F(PortfolioMakerTest, AddsOneItemPerTickedHistoryAndSavesClearsOpensAndDeletes) {
  Create([&](TWWPortfolio_Maker& m) {
    for (int i = 0; i < 3; ++i) m.ListBox1->SetChecked(i, true);
    // Row 1 is alpha.pd in the script list and plain.pdo in the style list.
    m.ListBox2->setCurrentRow(1);
    m.ListBox3->setCurrentRow(1);
    m.Edit1->setText("Commodities");
    m.Edit2->setText("weekly view");
    m.Timer1Timer();
    ASSERT_TRUE(m.BitBtn1->isEnabled());
    m.BitBtn1->click();
    ASSERT_EQ(m.Items().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      const TPortfolioOneSecurity& item = m.Items()[i];
      EXPECT_EQ(item.Security, PortfolioEntries()[i]);
      EXPECT_EQ(item.Solution, "alpha.pd");
      EXPECT_EQ(item.Style, "plain.pdo");
      EXPECT_EQ(item.Name, "Commodities");
      EXPECT_EQ(item.Header, "weekly view");
      EXPECT_EQ(item.Target, m.Items()[0].Target);
    }
    EXPECT_EQ(Texts(*m.ListBox4)[1], m.Items()[1].DisplayText());

    // Deleting the middle row turns oil, gold, corn into oil, corn, so index 1 now holds the third
    // entry.
    m.ListBox4->setCurrentRow(1);
    m.BitBtn2->click();
    EXPECT_EQ(Texts(*m.ListBox4),
              (std::vector<std::string>{m.Items()[0].DisplayText(), m.Items()[1].DisplayText()}));
    EXPECT_EQ(m.Items()[1].Security, PortfolioEntries()[2]);

    // A name ending in ".txt" is saved as ".pd_portfolio".
    dialogs_.AnswerText(dir_.file("Portfolio_Data/metals.txt"));
    m.SpeedButton2->click();
    EXPECT_TRUE(Exists("Portfolio_Data/metals.pd_portfolio"));
    EXPECT_FALSE(Exists("Portfolio_Data/metals.txt"));

    // The list is emptied before the file is opened, so the two items found afterwards can only
    // have come from the file.
    m.BitBtn3->click();
    EXPECT_TRUE(m.Items().empty());
    EXPECT_EQ(m.ListBox4->count(), 0);

    dialogs_.AnswerText(dir_.file("Portfolio_Data/metals.pd_portfolio"));
    m.SpeedButton1->click();
    ASSERT_EQ(m.Items().size(), 2u);
    EXPECT_EQ(m.Items()[0].Security, PortfolioEntries()[0]);
    EXPECT_EQ(m.Items()[1].Security, PortfolioEntries()[2]);
    EXPECT_EQ(m.ListBox4->count(), 2);
  });
}

}  // namespace
}  // namespace pendrel
