// "Круги": design and palette files picked from the program folder, shown at
// once through the wheel windows' notification, kept as the default, and
// Cancel going back to the state at opening.
#include "astrology/ui/settings/wheels_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "astrology/settings/astro_settings.h"
#include "foundation/files/settings_file.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Counts the wheel windows' notification.
class TRedrawRecorder : public TForm {
 public:
  bool UserMessage(int message, std::intptr_t, std::intptr_t) override {
    if (message == TDD_ChZod::kWheelDesignMessage) ++Redraws;
    return false;
  }
  int Redraws = 0;
};

class WheelsDialogTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    {
      TSpecIniFile palette(dir_.file("Dark.PLT"));
      palette.WriteInteger("Options", "Color_SkyColor", 0x101010);
      palette.WriteInteger("Options", "Color_Card_Cusp_Chart1", 0x00FF00);
      palette.WriteInteger("Options", "Color_Second_Wheel_Filler", 0x202020);
      palette.UpdateFile();
    }
    TWheelLayout wide = WheelLayout1();
    wide.Fill_House = 7;
    ASSERT_TRUE(WriteWheelLayout(wide, dir_.file("Wide.ZDI"), "ZOD_1"));
    ASSERT_TRUE(WriteWheelLayout(wide, dir_.file("Wide.ZDI"), "ZOD_2"));
  }
  static void Pick(QListWidget* list, const char* name) {
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name;
    list->setCurrentItem(found[0]);
  }
  platform::TestDialogs dialogs_;
};

TEST_F(WheelsDialogTest, APaletteThenCancelGivesBackAllElevenColours) {
  const TWheelColors before = WheelColors();
  const TWheelLayout layout_before = WheelLayout1();
  TRedrawRecorder wheel;
  TDD_ChZod w;
  EXPECT_EQ(w.FileListBox1->count(), 1);
  EXPECT_EQ(w.FileListBox2->count(), 1);
  Pick(w.FileListBox2, "Dark.PLT");
  w.FileListBox2Click();
  EXPECT_EQ(WheelColors().Color_SkyColor, 0x101010u);
  EXPECT_EQ(WheelColors().Color_Card_Cusp_Chart1, 0x00FF00u);  // index 9
  EXPECT_EQ(wheel.Redraws, 1);
  Pick(w.FileListBox1, "Wide.ZDI");
  w.FileListBox1Click();
  EXPECT_EQ(WheelLayout1().Fill_House, 7);
  EXPECT_EQ(WheelLayout2().Fill_House, 7);
  w.BitBtn2Click();
  EXPECT_EQ(WheelColors(), before);
  EXPECT_EQ(WheelLayout1(), layout_before);
  EXPECT_EQ(wheel.Redraws, 3);
}

TEST_F(WheelsDialogTest, TheDefaultKeepsTheChoiceWhileCancelGoesBack) {
  const TWheelColors before = WheelColors();
  TRedrawRecorder wheel;
  dialogs_.AnswerModal([](QWidget& d) {
    auto& w = static_cast<TDD_ChZod&>(d);
    Pick(w.FileListBox2, "Dark.PLT");
    w.FileListBox2Click();
    w.BitBtn3->click();
    w.BitBtn2->click();
    return platform::mrCancel;
  });
  ShowWheelsDialog(QFont());
  EXPECT_EQ(WheelColors(), before);
  EXPECT_EQ(wheel.Redraws, 2);  // the pick and the Cancel, once each
  ASSERT_TRUE(std::filesystem::exists(dir_.file("QORADINE.ZDI")));
  // The next start reads the saved palette (the option group keeps ten of
  // the colours; the cardinal cusps' stays in the palette files).
  ReadAstroSettings(dir_.file(kWheelColoursFileName),
                    {static_cast<int>(AstroSettingsGroup::WheelColours)});
  EXPECT_EQ(WheelColors().Color_SkyColor, 0x101010u);
  EXPECT_EQ(WheelColors().Color_Second_Wheel_Filler, 0x202020u);
}

}  // namespace
}  // namespace pendrel
