// The astrology windows and dialogs reached as a user reaches them: from
// the main window's menus and buttons.
#include <QAction>
#include <QTableWidget>

#include "astrology/ui/settings/orbs_dialog.h"
#include "foundation/chart/aspect_table.h"
#include "main_window_fixture.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "shell/ui/commands/main_window_commands.h"
#include "shell/ui/dialog_hooks.h"

namespace pendrel::test {
namespace {

class OrbsFromTheMainWindow : public MainWindowTestBase {};

// The lambda queued in AnswerModal runs in place of the user while trigger() has the dialog open,
// so it must be queued before the trigger. Its cast to TDD_Orb holds only for that dialog, which
// the caption check confirms afterwards.
TEST_F(OrbsFromTheMainWindow, CustomizeAspectsOpensTheDialogWithTheWindowsFont) {
  RegisterOrbsDialog();
  TForm1& w = Shown();
  InstallMainWindowCommands(w);
  // Run by hand so that the item's enabled state is current before it is checked.
  w.Timer1Timer();
  auto* item = w.findChild<QAction*>("CostomizeAspects1");
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isEnabled());
  platform::TestDialogs dialogs;
  dialogs.AnswerModal([&](QWidget& d) {
    EXPECT_EQ(d.font(), w.font());
    auto& orbs = static_cast<TDD_Orb&>(d);
    orbs.StringGridOrbis->item(1, 1)->setText("4");
    orbs.BitBtn3Click();
    return platform::mrOk;
  });
  item->trigger();
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].caption, "TDD_Orb");
  // The 4 typed at grid row 1, column 1 is stored tenfold, as 40, and one column lower, since grid
  // column 0 has no counterpart in the table.
  EXPECT_EQ(Orbs().AspectOrbTable[1][0], 40);
  ShellDialogs().ShowOrbsDialog = nullptr;
}

}  // namespace
}  // namespace pendrel::test
