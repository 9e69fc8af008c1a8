// The main window's items for the fast ephemeris, the added objects, the
// aspect dialogs, the clock, the online help and the history saved as text,
// used through its menus.
#include "commands/options_commands.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "astro_events/fast_ephemeris/compact_ephemeris.h"
#include "commands/main_window_commands.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/report_frame.h"
#include "main_window_fixture.h"
#include "platform/os.h"
#include "shell/ui/dialog_hooks.h"

namespace pendrel::test {
namespace {

using platform::DialogKind;

class RecordedBuild : public TFastEphemerisProgress {
 public:
  explicit RecordedBuild(int& builds) : builds_(builds) { ++builds_; }
  void SetText(const std::string&) override {}
  bool BreakPressed() override { return false; }
  void Close() override {}
  void Message(const std::string&) override {}

 private:
  int& builds_;
};

class OptionsCommands : public MainWindowTestBase {
 protected:
  void SetUp() override {
    MainWindowTestBase::SetUp();
    // A short build, counted.
    ProgramFastEphemeris().FirstYear = 2000;
    ProgramFastEphemeris().LastYear = 2001;
    FastEphemerisWindow() = [this] { return std::make_unique<RecordedBuild>(builds_); };
  }
  void TearDown() override {
    FastEphemerisWindow() = nullptr;
    MainWindowTestBase::TearDown();
  }
  TForm1& Installed(int bars = 0) {
    TForm1& w = bars > 0 ? ShownWithTable(bars) : Shown();
    InstallMainWindowCommands(w);
    w.Timer1Timer();
    return w;
  }
  QAction* Item(const char* name) {
    auto* item = window_->findChild<QAction*>(name);
    EXPECT_NE(item, nullptr) << name;
    return item;
  }
  int Shown(DialogKind kind) const {
    int n = 0;
    for (const auto& d : dialogs_.Shown()) n += d.kind == kind ? 1 : 0;
    return n;
  }
  using MainWindowTestBase::Shown;
  int builds_ = 0;
};

TEST_F(OptionsCommands, TheDialogItemsWaitForTheirDialogs) {
  TForm1& w = Installed();
  // In the menus the Part names, beside their neighbours.
  EXPECT_TRUE(w.Options1->actions().contains(Item("RectreateFastEphemersis1")));
  EXPECT_TRUE(w.Options1->actions().contains(Item("CostomizeAspects1")));
  EXPECT_TRUE(w.Options1->actions().contains(Item("OrbisFigure1")));
  EXPECT_TRUE(w.Tools1->actions().contains(Item("SynchronizeyoucomputerwithInternet1")));
  EXPECT_TRUE(w.Help1->actions().contains(Item("HelpOnline1")));
  EXPECT_EQ(Item("SynchronizeyoucomputerwithInternet1")->text(),
            "Synchronize your computer with Internet Time");
  const char* hooked[] = {"CustomizeObjects1", "CostomizeAspects1", "OrbisFigure1",
                          "SynchronizeyoucomputerwithInternet1"};
  for (const char* name : hooked) EXPECT_FALSE(Item(name)->isEnabled()) << name;

  std::vector<std::string> called;
  ShellDialogs().ShowCustomizeObjectsDialog = [&](const QFont&) { called.push_back("objects"); };
  ShellDialogs().ShowOrbsDialog = [&](const QFont& font) {
    EXPECT_EQ(font, w.font());
    called.push_back("orbs");
  };
  ShellDialogs().ShowAspectStrengthDialog = [&] { called.push_back("strength"); };
  ShellDialogs().SynchronizeComputerClock = [&] { called.push_back("clock"); };
  w.Timer1Timer();
  for (const char* name : hooked) {
    ASSERT_TRUE(Item(name)->isEnabled()) << name;
    Item(name)->trigger();
  }
  EXPECT_EQ(called, (std::vector<std::string>{"objects", "orbs", "strength", "clock"}));
}

TEST_F(OptionsCommands, CustomizeObjectsRefreshesAndOffersTheRebuild) {
  TForm1& w = Installed();
  int shown = 0;
  ShellDialogs().ShowCustomizeObjectsDialog = [&](const QFont&) { ++shown; };
  auto* refresh = w.findChild<QAbstractButton*>("SpeedButton37");
  ASSERT_NE(refresh, nullptr);
  int refreshed = 0;
  QObject::connect(refresh, &QAbstractButton::clicked, [&] { ++refreshed; });
  TNoticeRecorder listener;
  const auto models_invalid = [&listener] {
    return std::count(listener.Heard.begin(), listener.Heard.end(),
                      std::pair<int, std::intptr_t>{1352, 1});
  };

  // Without the fast ephemeris no question.
  Program().PD_Use_Fast_Ephemeris = false;
  CustomizeObjects1Click(w);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(models_invalid(), 1);
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(Shown(DialogKind::Message), 0);

  // With it: No keeps the files, Yes rebuilds them.
  Program().PD_Use_Fast_Ephemeris = true;
  dialogs_.Answer(platform::mrNo);
  CustomizeObjects1Click(w);
  ASSERT_EQ(Shown(DialogKind::Message), 1);
  EXPECT_EQ(dialogs_.Shown().back().text, kRecreateFastEphemerisQuestion);
  EXPECT_EQ(dialogs_.Shown().back().caption, "");
  EXPECT_EQ(builds_, 0);
  dialogs_.Answer(platform::mrYes);
  CustomizeObjects1Click(w);
  EXPECT_EQ(builds_, 1);
  EXPECT_EQ(refreshed, 3);
  EXPECT_TRUE(std::filesystem::exists(TCompactEphem::FileName() + ".ep2"));

  // The menu item rebuilds without asking.
  Item("RectreateFastEphemersis1")->trigger();
  EXPECT_EQ(builds_, 2);
}

// The "Calculate" box says why it is back when the objects' edit dropped a
// calculated table, and nothing when there was none.
TEST_F(OptionsCommands, CustomizeObjectsSaysWhyCalculateIsBack) {
  TForm1& w = Installed();
  ShellDialogs().ShowCustomizeObjectsDialog = [](const QFont&) {};
  Program().PD_Use_Fast_Ephemeris = false;
  w.BarTable().BarsFilled = false;
  CustomizeObjects1Click(w);
  EXPECT_TRUE(w.LabelCalculateReason->isHidden());
  w.BarTable().BarsFilled = true;
  CustomizeObjects1Click(w);
  EXPECT_FALSE(w.BarTable().BarsFilled);
  EXPECT_FALSE(w.LabelCalculateReason->isHidden());
  EXPECT_TRUE(w.LabelCalculateReason->text().contains("added objects"));
}

// "Help Online" opens its own address, else the program's web address (the
// report foot's); with neither it opens nothing and says where the address
// is set, as the default build (no PENDREL_WEB_ADDRESS) has it.
TEST_F(OptionsCommands, HelpOnlineOpensTheSetAddress) {
  TForm1& w = Installed();
  std::vector<std::string> opened;
  platform::SetLaunchHookForTests([&](const std::string& target, const std::vector<std::string>&) {
    opened.push_back(target);
    return true;
  });
  EXPECT_EQ(ReportFrame().site_address, ProgramWebAddress());
  ReportFrame().site_address = "https://example.org/";
  Item("HelpOnline1")->trigger();
  OnlineHelpSettings().Address = "https://example.org/help.htm";
  HelpOnline1Click(w);
  OnlineHelpSettings().Address.clear();
  ReportFrame().site_address.clear();
  dialogs_.ClearShown();
  Item("HelpOnline1")->trigger();
  platform::SetLaunchHookForTests(nullptr);
  EXPECT_EQ(opened,
            (std::vector<std::string>{"https://example.org/", "https://example.org/help.htm"}));
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text, kNoHelpAddressMessage);
  EXPECT_NE(dialogs_.Shown()[0].text.find("PENDREL_WEB_ADDRESS"), std::string::npos);
}

TEST_F(OptionsCommands, SaveChartAsTextWritesTheHistory) {
  // Nothing to save without bars.
  Installed();
  EXPECT_FALSE(Item("SaveChartasText1")->isEnabled());

  TForm1& w = Installed(12);
  QAction* save = Item("SaveChartasText1");
  ASSERT_TRUE(save->isEnabled());
  EXPECT_TRUE(w.PopupMenu8->actions().contains(save));
  const std::string file = dir_.file("chart.txt");
  dialogs_.AnswerText(file, platform::mrCancel);
  save->trigger();
  EXPECT_FALSE(std::filesystem::exists(file));

  dialogs_.AnswerText(file);
  save->trigger();
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[0], "//NONINTRADAY\r");
  // The bars, at 0 h Greenwich time from 2 January on, in the exchange's
  // local time.
  EXPECT_EQ(lines[1].substr(0, 11), "01/01/2017,");
  EXPECT_EQ(lines[12].substr(0, 11), "01/12/2017,");

  // A file that cannot be written is said so.
  dialogs_.AnswerText(dir_.file("no/such/folder/chart.txt"));
  dialogs_.Answer(platform::mrOk);
  save->trigger();
  EXPECT_EQ(Shown(DialogKind::Message), 1);
}

}  // namespace
}  // namespace pendrel::test
