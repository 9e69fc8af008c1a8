// The "Swiss Ephemeris" dialog driven as a user would: its captions and the
// settings it shows, OK with the 80-character cut, Cancel, the tests'
// messages, the found folder taken with or without the message, and the
// dialog without the library.
#include "astrology/ui/settings/swiss_settings_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"
#include "shell/ui/dialog_hooks.h"

namespace pendrel::test {
namespace {

using platform::Cp1251;
using platform::FromQt;

// Opens the dialog through the shell hook and checks the global Calculation() settings after it
// closes. SetUp loads the library and gives known values, with mode 1 and no additional folder.
// Run queues the driver, registers the dialog and only then calls the hook, so the driver works on
// the open form and returns the modal result. Messages raised meanwhile are recorded in dialogs_
// after the dialog's own entry.
class SwissSettingsDialogTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    LoadSwissLibrary();
    Calculation().UseSwissEphemStatus = 1;
    Calculation().SwessPath = kSystemSwissDataFolder;
    Calculation().SwessPathAdd = "";
  }
  // The hidden state is held outside the fixture, so it is undone after each case or later ones
  // would find no library.
  void TearDown() override { SetSwissLibraryHiddenForTests(false); }
  void Run(const std::function<int(TWW_Swess&)>& drive) {
    dialogs_.AnswerModal([&](QWidget& w) { return drive(static_cast<TWW_Swess&>(w)); });
    RegisterSwissSettingsDialog();
    ShellDialogs().ShowSwissEphemerisSettings(QFont());
  }
  platform::TestDialogs dialogs_;
};

TEST_F(SwissSettingsDialogTest, OkTakesTheModeAndTheFoldersCutTo80AndCancelNothing) {
  Run([](TWW_Swess& d) {
    EXPECT_EQ(FromQt(d.Label1->text()), Cp1251(u8"Swiss Ephemeris директория"));
    EXPECT_EQ(FromQt(d.BitBtn3->text()), Cp1251(u8"Тестируем"));
    EXPECT_EQ(d.ComboBox1->count(), 3);
    EXPECT_EQ(FromQt(d.ComboBox1->itemText(1)), Cp1251(u8"Используем только для Плутона"));
    // The list index is the mode itself: UseSwissEphemStatus 1 selects entry 1.
    EXPECT_EQ(d.ComboBox1->currentIndex(), 1);
    EXPECT_EQ(FromQt(d.Edit1->text()), kSystemSwissDataFolder);
    EXPECT_TRUE(d.Edit1->isEnabled());
    EXPECT_GT(d.DriveComboBox1->count(), 1);
    d.ComboBox1->setCurrentIndex(2);
    return platform::mrCancel;
  });
  EXPECT_EQ(Calculation().UseSwissEphemStatus, 1);
  Run([](TWW_Swess& d) {
    d.ComboBox1->setCurrentIndex(0);
    // One character over the limit: 81 go in, and OK stores 80.
    d.Edit2->setText(QString(81, 'x'));
    d.BitBtn1->click();
    // The result is read from the form, so the OK click itself has to set it.
    return d.property("modalResult").toInt();
  });
  EXPECT_EQ(Calculation().UseSwissEphemStatus, 0);
  EXPECT_EQ(Calculation().SwessPathAdd, std::string(80, 'x'));
}

TEST_F(SwissSettingsDialogTest, TestsSayWhetherTheFolderWorksAndFoundFoldersAreTaken) {
  Run([this](TWW_Swess& d) {
    d.BitBtn3->click();
    // The test's own directory holds no ephemeris data, so this check gives the "неверно" message,
    // after the "верно" one for the system folder.
    d.Edit2->setText(QString::fromStdString(dir_.path()));
    d.BitBtn7->click();
    d.BitBtn8->click();
    EXPECT_TRUE(d.Edit2->text().isEmpty());
    // A found folder, as the search would list it.
    d.ListBox1->show();
    d.ListBox1->addItem("/found/here");
    d.ListBox1->setCurrentRow(0);
    // The timer handler is called by hand; with a row selected in the visible list it brings up
    // the button that takes the folder.
    d.Timer1Timer();
    EXPECT_FALSE(d.BitBtn9->isHidden());
    d.Edit1->clear();
    d.BitBtn9->click();  // no message
    EXPECT_EQ(d.Edit1->text(), "/found/here");
    // Emptied again so that the second button must fill the field itself; the text left by the
    // first would hide a failure.
    d.Edit1->clear();
    d.BitBtn6->click();
    EXPECT_EQ(d.Edit1->text(), "/found/here");
    return platform::mrCancel;
  });
  const auto& shown = dialogs_.Shown();
  // Two folder checks and one restart notice, the latter from BitBtn6; BitBtn9 adds none.
  ASSERT_EQ(shown.size(), 4u);  // the dialog and three messages
  EXPECT_EQ(shown[1].text, Cp1251(u8"Директория задана верно!"));
  EXPECT_EQ(shown[2].text, Cp1251(u8"Директория задана неверно!"));
  EXPECT_EQ(shown[3].text,
            "Restart the program now !\r\nThese options will be enabled after restarting.");
  // The edit field held "/found/here" at the end, but Cancel leaves the stored path as it was.
  EXPECT_EQ(Calculation().SwessPath, kSystemSwissDataFolder);
}

TEST_F(SwissSettingsDialogTest, WithoutTheLibraryItsControlsStayOff) {
  // Set before the dialog is opened, and after SetUp has loaded the library, so the form comes up
  // in its disabled state.
  SetSwissLibraryHiddenForTests(true);
  Run([](TWW_Swess& d) {
    EXPECT_EQ(d.PanelTop->text(), "It's impossible to use Swiss Ephemeris");
    EXPECT_FALSE(d.Edit1->isEnabled());
    EXPECT_FALSE(d.ComboBox1->isEnabled());
    EXPECT_FALSE(d.BitBtn1->isEnabled());
    EXPECT_FALSE(d.BitBtn4->isEnabled());
    return platform::mrCancel;
  });
}

}  // namespace
}  // namespace pendrel::test
