/*
 * Drives the object-use window through start-up, OK, Cancel and "as default", and checks where the
 * state ends up. Creating the window loads its boxes and the planetary hours switch from the
 * settings file; a later showing reuses that same window. The two object boxes hold their own
 * state, while planetary hours and lunar days live in the program-wide RunOptions. The main
 * window's hook joins both sources into one set of switches.
 */
#include "astrology/ui/object_use_window.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "platform/dialogs.h"
#include "program_state.h"
#include "shell/run_options.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/window_registry.h"

namespace pendrel {
namespace {

class ObjectUseWindowTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    RegisterObjectUseWindow();
    // The switches are shared by the whole program, so they are reset here; otherwise one test's
    // choice would reach the next.
    RunOptions().UsePlanetaryHours = false;
    RunOptions().UseLunarDays = false;
  }
  // A window as the start-up makes it: created once, kept by form name.
  TUUPD_UseObj& Make() {
    // reset takes the new window first and then destroys the previous one, so a second Make acts
    // as a restart that reads the settings file again.
    window_.reset(qobject_cast<TUUPD_UseObj*>(CreateWindowOfClass("TUUPD_UseObj")));
    EXPECT_NE(window_, nullptr);
    AddStartupWindow("UUPD_UseObj", window_.get(), false);
    return *window_;
  }
  // One modal showing, driven by `drive`.
  int Show(const std::function<int(TUUPD_UseObj&)>& drive) {
    platform::TestDialogs dialogs;
    dialogs.AnswerModal([&](QWidget& w) {
      auto& window = static_cast<TUUPD_UseObj&>(w);
      // FormShow is called by hand so that the driver finds the boxes as a real showing would
      // present them.
      window.FormShow();
      return drive(window);
    });
    return platform::ExecModal(*window_);
  }
  static std::string File() { return ProgramFilePath("") + kObjectUseFileName; }
  std::unique_ptr<TUUPD_UseObj> window_;
};

TEST_F(ObjectUseWindowTest, StartsFromTheFileOrWithEverythingOff) {
  {
    TUUPD_UseObj& w = Make();
    EXPECT_FALSE(w.CheckBox1->isChecked());
    EXPECT_FALSE(w.CheckBox2->isChecked());
    EXPECT_FALSE(w.CheckBox3->isChecked());
    EXPECT_FALSE(RunOptions().UsePlanetaryHours);
    EXPECT_EQ(w.CheckBox1->text(), "use Asteroids (and Additional objects)");
    EXPECT_EQ(w.windowTitle(), "Options");
  }
  {
    TSpecIniFile ini(File());
    // The object boxes are kept under "OTIONS" and the planetary hours under "OPTIONS". Both
    // spellings must match exactly, or the value is not found.
    ini.WriteBool("OTIONS", "CheckBox2", true);
    ini.WriteBool("OPTIONS", "PLANETARY_HOURS", true);
    // The file has to be written before Make, which reads it while creating the window.
    ini.UpdateFile();
  }
  TUUPD_UseObj& w = Make();
  EXPECT_FALSE(w.CheckBox1->isChecked());
  EXPECT_TRUE(w.CheckBox2->isChecked());
  EXPECT_TRUE(w.CheckBox3->isChecked());
  EXPECT_TRUE(RunOptions().UsePlanetaryHours);
}

TEST_F(ObjectUseWindowTest, OkCancelAndLunarDays) {
  Make();
  // OK takes the planetary hours and keeps the object boxes.
  EXPECT_EQ(Show([](TUUPD_UseObj& w) {
              w.CheckBox1->setChecked(true);
              w.CheckBox3->setChecked(true);
              w.BitBtn1Click();
              return platform::mrOk;
            }),
            platform::mrOk);
  EXPECT_TRUE(RunOptions().UsePlanetaryHours);
  EXPECT_TRUE(window_->CheckBox1->isChecked());

  // Cancel: the object boxes come back, the hours box changes nothing, and
  // lunar days stay on once clicked.
  Show([](TUUPD_UseObj& w) {
    w.CheckBox1->setChecked(false);
    w.CheckBox2->setChecked(true);
    w.CheckBox3->setChecked(false);
    // click() emits the clicked signal, which setChecked() does not. Lunar days take effect at
    // that click, so the Cancel that follows does not undo them.
    w.CheckBox4->click();
    w.BitBtn2Click();
    return platform::mrCancel;
  });
  EXPECT_TRUE(window_->CheckBox1->isChecked());
  EXPECT_FALSE(window_->CheckBox2->isChecked());
  EXPECT_TRUE(RunOptions().UsePlanetaryHours);
  EXPECT_TRUE(RunOptions().UseLunarDays);
  // The next showing shows the switches in force.
  Show([](TUUPD_UseObj& w) {
    EXPECT_TRUE(w.CheckBox3->isChecked());
    EXPECT_TRUE(w.CheckBox4->isChecked());
    return platform::mrCancel;
  });

  // What "Calculate" reads.
  const TUserObjectSwitches s = MainWindowHooks().UserObjectSwitches();
  // Asteroids and eclipse points come from the first two boxes as the last Cancel left them, the
  // other two from RunOptions.
  EXPECT_TRUE(s.Asteroids);
  EXPECT_FALSE(s.EclipsePoints);
  EXPECT_TRUE(s.PlanetaryHours);
  EXPECT_TRUE(s.LunarDays);
}

TEST_F(ObjectUseWindowTest, AsDefaultWritesTheBoxesNotTheSwitches) {
  Make();
  Show([](TUUPD_UseObj& w) {
    w.CheckBox2->setChecked(true);
    w.CheckBox3->setChecked(true);
    // The boxes are written to the file before Cancel resets them; in the other order the old
    // values would be stored.
    w.BitBtn3Click();
    w.BitBtn2Click();
    return platform::mrCancel;
  });
  // Off for this run, unticked again next time ...
  EXPECT_FALSE(RunOptions().UsePlanetaryHours);
  EXPECT_FALSE(window_->CheckBox2->isChecked());
  // ... and on after the next start.
  const TSpecIniFile ini(File());
  EXPECT_TRUE(ini.ReadBool("OPTIONS", "PLANETARY_HOURS", false));
  EXPECT_TRUE(ini.ReadBool("OTIONS", "CheckBox2", false));
  // The default is the opposite of the expected value, so the check passes only if false was
  // really written. The two reads above use the same trick the other way round.
  EXPECT_FALSE(ini.ReadBool("OTIONS", "CheckBox1", true));
  Make();
  EXPECT_TRUE(RunOptions().UsePlanetaryHours);
  EXPECT_TRUE(window_->CheckBox2->isChecked());
}

}  // namespace
}  // namespace pendrel
