// The "Rules" editor from the program options' "Rulership": the presets,
// OK and Cancel, and the files it writes.
#include "astrology/ui/settings/rules_editor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "astrology/settings/rulership_file.h"
#include "foundation/files/settings_file.h"
#include "platform/dialogs.h"
#include "program_state.h"
#include "shell/ui/dialog_hooks.h"

namespace pendrel {
namespace {

// Each case queues a scripted answer and then opens the editor through the shell's dialog hook, so
// the lambda works on the live form and its return value stands for the modal result. The cases
// share the global Dignities(), which SetUp puts back to the classical rules so that a change
// shows against a known start. Presets and files fill the form's own Copy(), and only OK carries
// it over.
class RulesEditorTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    RegisterRulesEditor();
    Dignities() = ClassicalRules();
  }
  // The editor as "Rulership" opens it, driven by `drive`.
  void Open(const std::function<int(TDD_Rules&)>& drive) {
    dialogs_.AnswerModal([&](QWidget& w) {
      auto& rules = static_cast<TDD_Rules&>(w);
      rules.FormShow();
      return drive(rules);
    });
    ShellDialogs().ShowRulershipDialog();
  }
  platform::TestDialogs dialogs_;
};

TEST_F(RulesEditorTest, ModernThenOkAndCancelCopiesNothing) {
  Open([](TDD_Rules& w) {
    w.BitBtnModern->click();
    // The preset has changed the copy at index 7, while the check below finds Dignities() still
    // classical.
    EXPECT_EQ(w.Copy().Levels[0][7], ObjectSet{9});
    EXPECT_EQ(Dignities(), ClassicalRules());
    return platform::mrCancel;
  });
  EXPECT_EQ(Dignities(), ClassicalRules());
  Open([](TDD_Rules& w) {
    w.BitBtnModern->click();
    w.BitBtn1->click();
    return platform::mrOk;
  });
  EXPECT_EQ(Dignities().Levels[0][7], ObjectSet{9});
  EXPECT_EQ(Dignities().SignMainRuler[7], 9);
  EXPECT_EQ(Dignities().Levels[1][3], (ObjectSet{5, 8}));
}

TEST_F(RulesEditorTest, WriteForcesTheExtensionAndReadFillsTheCopy) {
  // The dialogs answer in order: the editor first, then the save dialog.
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& rules = static_cast<TDD_Rules&>(w);
    rules.FormShow();
    rules.BitBtnModern->click();
    // Written while the copy holds the modern preset, which the second opening expects to read
    // back.
    rules.BitBtnWrite->click();
    rules.BitBtnDefault->click();
    return platform::mrCancel;
  });
  dialogs_.AnswerText(dir_.file("mine.txt"));
  ShellDialogs().ShowRulershipDialog();
  // The extension is replaced, not appended: "mine.txt" becomes "mine.rlsh".
  EXPECT_TRUE(std::filesystem::exists(dir_.file("mine.rlsh")));
  EXPECT_FALSE(std::filesystem::exists(dir_.file("mine.txt")));
  EXPECT_TRUE(std::filesystem::exists(dir_.file("Qoradine.rlsh")));
  platform::TestDialogs dialogs;
  dialogs.AnswerModal([&](QWidget& w) {
    auto& rules = static_cast<TDD_Rules&>(w);
    rules.FormShow();
    rules.BitBtnRead->click();
    EXPECT_EQ(rules.Copy(), ModernRules());
    return platform::mrCancel;
  });
  dialogs.AnswerText(dir_.file("mine.rlsh"));
  ShellDialogs().ShowRulershipDialog();
  // Reading a file touches the copy alone, so Cancel drops it.
  EXPECT_EQ(Dignities(), ClassicalRules());
}

}  // namespace
}  // namespace pendrel
