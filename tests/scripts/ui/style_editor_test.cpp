/*
 * Drives the solution style editor: listing, editing, saving and deleting style files, sending and
 * receiving styles by mail, and opening through the shell slots. Answers are queued in dialogs_
 * before the call that opens a dialog, and a modal answer works on the live window and returns its
 * result. A style travels into the controls through StyleToControls and back through
 * ControlsToStyle. The tests compare that result with the current style, the files in the
 * solutions folder or the text form.
 */
#include "scripts/ui/style_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "foundation/program/program_flags.h"
#include "foundation/text/mail_text.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/ask_yes.h"
#include "foundation/ui/mail_text_window.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"
#include "scripts/script_header.h"
#include "scripts/style_files.h"
#include "scripts/style_mail.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/dialog_hooks.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using platform::FromQt;
using platform::ToQt;

// The result is read from the property that the button's handler leaves on the window, so a
// scripted answer ends as a real press would. A property never set reads as 0.
int Click(QWidget& w, QPushButton* button) {
  button->click();
  return w.property("modalResult").toInt();
}

// A type-YES answer typing `typed` and ending with OK or Cancel.
std::function<int(QWidget&)> TypeYes(const char* typed, bool ok = true) {
  // Only the pointer is captured, so the text must outlive the queued answer; string literals do.
  return [typed, ok](QWidget& w) {
    // The cast to a reference throws when another window comes up, so a queue in the wrong order
    // cannot go unnoticed.
    auto& ask = dynamic_cast<TWWAsk_Yes&>(w);
    QTest::keyClicks(ask.MaskEdit1, typed);
    // The field turns letters into capitals as they are typed: "yes" reads back as "YES".
    EXPECT_EQ(FromQt(ask.MaskEdit1->text()), UpperAscii(typed));
    return Click(ask, ok ? ask.BitBtn1 : ask.BitBtn2);
  };
}

class StyleEditorTest : public test::ProgramStateTest {
 protected:
  StyleEditorTest() {
    std::filesystem::create_directories(SolutionsFolder());
    CurrentSolutionStyle() = DefaultSolutionStyle();
    // A name unlike that of the default style lets the tests tell the current style from a
    // restored default.
    CurrentSolutionStyle().Name = "Now";
  }
  void WriteStyle(const std::string& file, const std::string& name) {
    T_PD_All_Options s = DefaultSolutionStyle();
    s.Name = name;
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(SaveStyleFile(s, SolutionsFolder() + file));
  }
  platform::TestDialogs dialogs_;
};

TEST_F(StyleEditorTest, TypeYesConfirmsOnlyAnExactYesWithOk) {
  TWWAsk_Yes probe;
  EXPECT_EQ(probe.windowTitle(), "Confirmation");
  EXPECT_EQ(FromQt(probe.Panel1->text()),
            platform::Cp1251(u8"Напечатайте \"YES\", если Ваше решение окончательно"));
  struct Case {
    const char* typed;
    bool ok;
    bool confirmed;
  };
  // "yes" passes because the field has already made it "YES". The comparison does not trim, so
  // "YES " fails, and a fourth letter is accepted by the field but spoils the match. The right
  // word with Cancel is still a refusal.
  const Case cases[] = {{"yes", true, true},   {"YES", true, true},   {"YES ", true, false},
                        {"yess", true, false}, {"YES", false, false}, {"", true, false}};
  for (const Case& c : cases) {
    dialogs_.AnswerModal(TypeYes(c.typed, c.ok));
    EXPECT_EQ(AskYes(), c.confirmed) << c.typed << (c.ok ? " OK" : " Cancel");
  }
  // Closed without a button: no result, whatever was typed.
  dialogs_.AnswerModal([](QWidget& w) {
    QTest::keyClicks(dynamic_cast<TWWAsk_Yes&>(w).MaskEdit1, "yes");
    return static_cast<int>(platform::mrNone);
  });
  EXPECT_FALSE(AskYes());
}

TEST_F(StyleEditorTest, ListShowsTheCurrentStyleAndEveryStyleFile) {
  WriteStyle("b.pdo", "Beta");
  WriteStyle("A.PDO", "Alpha");
  // An empty file still gives an entry: the defaults with no name.
  ASSERT_TRUE(test::WriteFileBytes(SolutionsFolder() + "empty.pdo", ""));
  // Longer than the 50 characters that the list shows of the current style's name.
  CurrentSolutionStyle().Name = std::string(60, 'n');
  TWWPD_T_Solutions_Options editor;
  editor.show();
  // The current style plus three files. A.PDO comes before b.pdo although it was written later,
  // and its capital extension is found as well.
  ASSERT_EQ(editor.Entries().size(), 4u);
  EXPECT_EQ(editor.EntryText(0), "Current: " + std::string(50, 'n'));
  // Entry 0 stands for the current style and has no file, so a marker takes the place of the file
  // name.
  EXPECT_EQ(editor.FileNames()[0], "_NULL");
  EXPECT_EQ(editor.EntryText(1), "Alpha (A.PDO)");
  EXPECT_EQ(editor.EntryText(2), "Beta (b.pdo)");
  EXPECT_EQ(editor.EntryText(3), " (empty.pdo)");
  T_PD_All_Options nameless = DefaultSolutionStyle();
  nameless.Name.clear();
  EXPECT_EQ(editor.Entries()[3].Style, nameless);
  EXPECT_EQ(editor.ComboBoxStyles->currentIndex(), 0);
  // Without a file behind entry 0 there is nothing to save over or delete, and only Restore is
  // offered. Choosing a file entry below turns all three buttons round.
  EXPECT_FALSE(editor.BitBtnSave->isEnabled());
  EXPECT_FALSE(editor.BitBtnDelete->isEnabled());
  EXPECT_TRUE(editor.BitBtnRestore->isEnabled());

  editor.ComboBoxStyles->setCurrentIndex(2);
  // Setting the index from code does not emit the combo box's activated signal, so the handler for
  // a user's choice is called here.
  editor.StyleListClick();
  EXPECT_TRUE(editor.BitBtnSave->isEnabled());
  EXPECT_TRUE(editor.BitBtnDelete->isEnabled());
  EXPECT_FALSE(editor.BitBtnRestore->isEnabled());
  EXPECT_TRUE(editor.Memo1->isVisible());
  T_PD_All_Options read;
  editor.ControlsToStyle(read);
  EXPECT_EQ(read.Name, "Beta");

  // Saving writes the controls over the chosen file under the shown name.
  editor.EditStrongest->setValue(9);
  editor.SaveStyleClick();
  T_PD_All_Options saved;
  LoadAllOptionsFromFile(saved, SolutionsFolder() + "b.pdo");
  EXPECT_EQ(saved.Name, "Beta");
  EXPECT_EQ(saved.FixedCycles.StrongestCycles, 9);
  EXPECT_EQ(editor.ComboBoxStyles->currentIndex(), 2) << "the saved file stays chosen";
}

TEST_F(StyleEditorTest, WaveletCyclesAreKeptOnTheTimeMetricOnly) {
  TWWPD_T_Solutions_Options editor;
  editor.StyleToControls(CurrentSolutionStyle());
  // The same 7 stays in the field for each case. Metric 0 stores it, while metrics 1 and 2 store 0
  // and disable the field, so a stale number cannot reach a style that has no use for it.
  editor.EditWavelet->setValue(7);
  struct Case {
    int metric;
    int stored;
    bool wavelet_enabled;
    bool metric_buttons;
  };
  for (const Case c :
       {Case{0, 7, true, false}, Case{1, 0, false, false}, Case{2, 0, false, true}}) {
    editor.ComboBoxMetric->setCurrentIndex(c.metric);
    T_PD_All_Options s;
    editor.ControlsToStyle(s);
    EXPECT_EQ(s.FixedCycles.WaveletCycles, c.stored) << c.metric;
    EXPECT_EQ(s.FixedCycles.MetricMode, c.metric);
    EXPECT_EQ(editor.EditWavelet->isEnabled(), c.wavelet_enabled);
    EXPECT_EQ(editor.BitBtnStar->isEnabled(), c.metric_buttons);
    EXPECT_EQ(editor.BitBtnMetric->isEnabled(), c.metric_buttons);
  }
  // The basic interval shows the field of its item.
  for (int item : {0, 1, 2}) {
    editor.ComboBoxBasic->setCurrentIndex(item);
    // The editor is never shown in this test, so isVisible would be false for every field.
    // isHidden tells whether the field itself was hidden.
    EXPECT_EQ(!editor.EditMemory->isHidden(), item == 1);
    EXPECT_EQ(!editor.EditLastBars->isHidden(), item == 2);
  }
}

TEST_F(StyleEditorTest, PlanetaryTimeMenuSetsTheMetricsObjectAndCoordinate) {
  TWWPD_T_Solutions_Options editor;
  TMetricSettings start;
  // Kind and Measure start away from 0, so the test can see that the menu resets the first and
  // leaves the second.
  start.Kind = 1;
  start.Measure = 2;
  T_PD_All_Options style = CurrentSolutionStyle();
  style.FixedCycles.Metric = start;
  editor.StyleToControls(style);
  const QList<QAction*> actions = editor.PopupPlanetary->actions();
  // Eleven captions and one separator. The separator takes index 6, so entries after it sit one
  // further on than in the caption list: "Venus Helio Time" is caption 8 but action 9.
  ASSERT_EQ(actions.size(), 12);
  EXPECT_TRUE(actions[6]->isSeparator());
  QStringList captions;
  for (QAction* a : actions) {
    if (!a->isSeparator()) captions << a->text();
  }
  EXPECT_EQ(captions,
            (QStringList{"Sun Time", "Mercury Time", "Venus Time", "Mars Time", "Jupiter Time",
                         "Moon Time", "Earth Helio Time", "Mercury Helio Time", "Venus Helio Time",
                         "Mars Helio Time", "Jupiter Helio Time"}));
  actions[9]->trigger();  // "Venus Helio Time"
  EXPECT_EQ(editor.Metric().Kind, 0);
  // Both objects get the same number, 3 for Venus. PlanetMode separates the two halves of the
  // menu: 1 for a Helio entry, 0 for one above the separator.
  EXPECT_EQ(editor.Metric().ObjectA, 3);
  EXPECT_EQ(editor.Metric().ObjectB, 3);
  EXPECT_EQ(editor.Metric().PlanetMode, 1);
  EXPECT_EQ(editor.Metric().Measure, 2) << "the price-time field is left alone";
  actions[5]->trigger();  // "Moon Time"
  T_PD_All_Options read;
  editor.ControlsToStyle(read);
  EXPECT_EQ(read.FixedCycles.Metric.ObjectA, 1);
  EXPECT_EQ(read.FixedCycles.Metric.PlanetMode, 0);
}

TEST_F(StyleEditorTest, AddStyleWritesTheNamedFileAndListsItInTheSolutionsFolder) {
  TWWPD_T_Solutions_Options editor;
  editor.show();
  // An empty name writes nothing.
  dialogs_.AnswerText(SolutionsFolder() + "none.pdo");
  // Adding asks for the file first and the name second, so the answers are queued in that order
  // throughout this test.
  dialogs_.AnswerText("");
  editor.AddStyleClick();
  EXPECT_FALSE(std::filesystem::exists(SolutionsFolder() + "none.pdo"));
  // Inside the folder: the extension is put on, the file listed and chosen.
  dialogs_.AnswerText(SolutionsFolder() + "mine.txt");
  // Sixty letters are typed and fifty reach the file, the same limit as in the list.
  dialogs_.AnswerText(std::string(60, 'm'));
  editor.AddStyleClick();
  T_PD_All_Options added;
  LoadAllOptionsFromFile(added, SolutionsFolder() + "mine.pdo");
  EXPECT_EQ(added.Name, std::string(50, 'm'));
  ASSERT_EQ(editor.Entries().size(), 2u);
  EXPECT_EQ(editor.ComboBoxStyles->currentIndex(), 1);
  // Elsewhere: written, not listed, entry 0 chosen.
  dialogs_.AnswerText(dir_.file("outside"));
  dialogs_.AnswerText("Out");
  editor.AddStyleClick();
  T_PD_All_Options outside;
  LoadAllOptionsFromFile(outside, dir_.file("outside.pdo"));
  EXPECT_EQ(outside.Name, "Out");
  EXPECT_EQ(editor.Entries().size(), 2u);
  EXPECT_EQ(editor.ComboBoxStyles->currentIndex(), 0);
  // A file that cannot be written ends with a message; the list stays.
  dialogs_.ClearShown();
  dialogs_.AnswerText(dir_.file("no/such/folder/x.pdo"));
  dialogs_.AnswerText("X");
  editor.AddStyleClick();
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_EQ(dialogs_.Shown().back().kind, platform::DialogKind::Message);
  EXPECT_EQ(editor.Entries().size(), 2u);
}

TEST_F(StyleEditorTest, DeleteStyleOnlyAfterTypedYes) {
  WriteStyle("gone.pdo", "Gone");
  TWWPD_T_Solutions_Options editor;
  editor.show();
  editor.ComboBoxStyles->setCurrentIndex(1);
  editor.StyleListClick();
  // The trailing space makes this a refusal, and both the file and its entry must survive it.
  dialogs_.AnswerModal(TypeYes("YES "));
  editor.DeleteStyleClick();
  EXPECT_TRUE(std::filesystem::exists(SolutionsFolder() + "gone.pdo"));
  EXPECT_EQ(editor.Entries().size(), 2u);
  dialogs_.AnswerModal(TypeYes("yes"));
  // No new choice is made before this call: after the refusal the same entry is still selected.
  editor.DeleteStyleClick();
  EXPECT_FALSE(std::filesystem::exists(SolutionsFolder() + "gone.pdo"));
  EXPECT_EQ(editor.Entries().size(), 1u);
  EXPECT_EQ(editor.ComboBoxStyles->currentIndex(), 0);
  // Entry 0 is never deleted and asks nothing.
  editor.DeleteStyleClick();
  // Both scripted answers have been used up by the two deletions that asked.
  EXPECT_EQ(dialogs_.Pending(), 0u);
}

TEST_F(StyleEditorTest, RestoreDefaultDefaultAndClipboard) {
  TWWPD_T_Solutions_Options editor;
  editor.StyleToControls(CurrentSolutionStyle());
  editor.show();
  editor.EditOvertones->setValue(11);
  editor.DefaultClick();
  T_PD_All_Options stored;
  // Default stores the controls as the user's default style, which is read back here from where it
  // was stored. The name comes from the controls as well, hence "Now".
  LoadDefaultAllOptions(stored);
  EXPECT_EQ(stored.FixedCycles.Overtones, 11);
  EXPECT_EQ(stored.Name, "Now");
  EXPECT_EQ(CurrentSolutionStyle().Name, "Now") << "Default does not change the current style";

  editor.ClipboardClick();
  T_PD_All_Options clip;
  // The clipboard holds the text form, and parsing it must give back an equal style.
  AllOptionsFromText(clip, FromQt(QGuiApplication::clipboard()->text()));
  EXPECT_EQ(clip, stored);

  // Restore goes back to the built-in default, not to the style stored above with 11 overtones.
  // Unlike Default, it replaces the current style at once.
  editor.RestoreDefaultClick();
  EXPECT_EQ(CurrentSolutionStyle(), DefaultSolutionStyle());
  EXPECT_EQ(editor.EditOvertones->value(), DefaultSolutionStyle().FixedCycles.Overtones);
  EXPECT_EQ(editor.EntryText(0), "Current: Default Style");
}

TEST_F(StyleEditorTest, SendByMailHandsTheAddressToTheDesktopAndSaysErrorOnFailure) {
  TWWPD_T_Solutions_Options editor;
  editor.StyleToControls(CurrentSolutionStyle());
  std::vector<std::string> opened;
  bool succeed = true;
  // The hook records the address and returns the outcome the test wants, so nothing is really
  // launched. It captures locals by reference and must be removed before they go out of scope.
  platform::SetLaunchHookForTests([&](const std::string& what, const std::vector<std::string>&) {
    opened.push_back(what);
    return succeed;
  });
  editor.SendByMailClick();
  succeed = false;
  editor.SendByMailClick();
  platform::SetLaunchHookForTests(nullptr);
  T_PD_All_Options sent;
  editor.ControlsToStyle(sent);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], StyleMailAddress(AllOptionsToText(sent)));
  // Two sends but one dialog: the successful one says nothing.
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text, "Error!");
}

TEST_F(StyleEditorTest, GetStyleTakesEffectAtOnceAndSurvivesCancel) {
  T_PD_All_Options mailed = DefaultSolutionStyle();
  mailed.Name = "Mailed";
  mailed.FixedCycles.StrongestCycles = 17;
  // A greeting stands before the paste mark to show that text ahead of the section does not
  // disturb the reading.
  std::string message = std::string("Hello,\n") + kMailPasteMark + "\n";
  for (const std::string& line : StyleMailSection(AllOptionsToText(mailed))) message += line + "\n";
  message += kMailEndMark;
  // The text is captured by value, because the answer runs later, when the mail window opens.
  const auto paste = [](const std::string& text) {
    return [text](QWidget& w) {
      auto& mail = dynamic_cast<TWWPD_T_Solutions_Options_EMail&>(w);
      EXPECT_EQ(mail.windowTitle(), "Information from e-Mail");
      EXPECT_EQ(FromQt(mail.Panel1->text()), " PASTE THE CONTENT UP TO \"END INFO\" ");
      mail.Memo1->setPlainText(ToQt(text));
      return Click(mail, mail.BitBtn1);
    };
  };
  // The editor's answer is queued before the mail window's, since the editor opens first. The
  // click on BitBtnGet opens the mail window inside this answer and takes the second one from the
  // queue.
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& editor = dynamic_cast<TWWPD_T_Solutions_Options&>(w);
    editor.show();
    editor.BitBtnGet->click();
    EXPECT_EQ(editor.EditStrongest->value(), 17);
    return Click(editor, editor.BitBtnCancel);
  });
  dialogs_.AnswerModal(paste(message));
  // The result is false because of Cancel, yet the current style is already the mailed one: it is
  // replaced when the mail is read, not on OK.
  EXPECT_FALSE(ExecuteStyleEditor(nullptr, std::bitset<256>().set(2), false));
  EXPECT_EQ(CurrentSolutionStyle(), mailed);

  // Lower-case digits: the built-in default with no name or description.
  std::string lower = message;
  const std::size_t at = lower.find("#4");
  ASSERT_NE(at, std::string::npos);
  // The 4 after the first "#" becomes a lower-case "a", which is enough to make the section
  // unreadable as a style. The fallback still replaces the current style, so the one mailed before
  // is lost even though the editor is cancelled.
  lower[at + 1] = 'a';
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& editor = dynamic_cast<TWWPD_T_Solutions_Options&>(w);
    editor.show();
    editor.GetStyleClick();
    return Click(editor, editor.BitBtnCancel);
  });
  dialogs_.AnswerModal(paste(lower));
  ExecuteStyleEditor(nullptr, std::bitset<256>().set(2), false);
  T_PD_All_Options nameless = DefaultSolutionStyle();
  nameless.Name.clear();
  nameless.Description.clear();
  EXPECT_EQ(CurrentSolutionStyle(), nameless);
}

TEST_F(StyleEditorTest, ExecuteShowsThePagesAndRestrictsThroughTheShellSlot) {
  RegisterStyleEditor();
  ASSERT_TRUE(ShellEntryPoints().EditSolutionStyle);
  Program().FormScalePercent = 120;
  dialogs_.AnswerModal([](QWidget& w) {
    auto& editor = dynamic_cast<TWWPD_T_Solutions_Options&>(w);
    editor.show();
    // Bit n of the page set shows tab n - 1. With only bit 2 set, tab 1 is shown and tab 0 is not.
    EXPECT_FALSE(editor.PageControl1->isTabVisible(0));
    EXPECT_TRUE(editor.PageControl1->isTabVisible(1));
    // The restricted editor loses the regime groups and the buttons that manage style files or
    // defaults. Mail stays available.
    const std::vector<QWidget*> hiddens = {editor.GroupBoxAstroRegime, editor.GroupBoxFixedRegime,
                                           editor.BitBtnSave,          editor.BitBtnAdd,
                                           editor.BitBtnDelete,        editor.BitBtnDefault,
                                           editor.BitBtnRestore};
    for (QWidget* hidden : hiddens) {
      EXPECT_TRUE(hidden->isHidden()) << FromQt(hidden->objectName());
    }
    EXPECT_FALSE(editor.BitBtnMail->isHidden());
    EXPECT_TRUE(editor.SpeedButtonDetails->isChecked());
    // The form scale of 120 percent set above gives 720, which corresponds to 600 at 100 percent.
    EXPECT_EQ(editor.height(), 720);
    // At the bottom of the screen, its frame inside it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      EXPECT_EQ(editor.frameGeometry().bottom(), screen->availableGeometry().bottom());
    }
    // OK carries this value into the current style. The Cancel run below types 44, and the style
    // must stay at 33.
    editor.EditStrongest->setValue(33);
    return Click(editor, editor.BitBtnOk);
  });
  EXPECT_TRUE(ShellEntryPoints().EditSolutionStyle(nullptr, std::bitset<256>().set(2), true));
  EXPECT_EQ(CurrentSolutionStyle().FixedCycles.StrongestCycles, 33);
  EXPECT_EQ(CurrentSolutionStyle().Name, "Now");

  // Not restricted, both pages; Cancel keeps the current style.
  dialogs_.AnswerModal([](QWidget& w) {
    auto& editor = dynamic_cast<TWWPD_T_Solutions_Options&>(w);
    editor.show();
    EXPECT_TRUE(editor.PageControl1->isTabVisible(0));
    EXPECT_TRUE(editor.PageControl1->isTabVisible(1));
    EXPECT_FALSE(editor.BitBtnAdd->isHidden());
    EXPECT_FALSE(editor.GroupBoxFixedRegime->isHidden());
    editor.EditStrongest->setValue(44);
    return Click(editor, editor.BitBtnCancel);
  });
  EXPECT_FALSE(ExecuteStyleEditor(nullptr, std::bitset<256>().set(1).set(2), false));
  EXPECT_EQ(CurrentSolutionStyle().FixedCycles.StrongestCycles, 33);
}

TEST_F(StyleEditorTest, ModelOptionsOfTheBackTestingScenarioOpenTheRestrictedEditorOnTheirPage) {
  RegisterStyleEditor();
  ASSERT_TRUE(ShellDialogs().ShowSolutionStyleOptions);
  struct Case {
    int page;
    bool astro_tab;
    bool spectrum_tab;
  };
  // Each page constant opens a single tab, and the slot restricts the editor without being told
  // to.
  for (const Case c : {Case{kSolutionStyleAstroPage, true, false},
                       Case{kSolutionStyleSpectrumPage, false, true}}) {
    // The case is captured by reference, which holds because the answer is used up within the same
    // turn of the loop.
    dialogs_.AnswerModal([&](QWidget& w) {
      auto& editor = dynamic_cast<TWWPD_T_Solutions_Options&>(w);
      editor.show();
      EXPECT_EQ(editor.PageControl1->isTabVisible(0), c.astro_tab) << c.page;
      EXPECT_EQ(editor.PageControl1->isTabVisible(1), c.spectrum_tab) << c.page;
      EXPECT_TRUE(editor.GroupBoxFixedRegime->isHidden());
      EXPECT_TRUE(editor.BitBtnAdd->isHidden());
      return Click(editor, editor.BitBtnOk);
    });
    EXPECT_TRUE(ShellDialogs().ShowSolutionStyleOptions(c.page, QFont()));
  }
  dialogs_.AnswerModal([](QWidget& w) {
    auto& editor = dynamic_cast<TWWPD_T_Solutions_Options&>(w);
    editor.show();
    return Click(editor, editor.BitBtnCancel);
  });
  // The slot passes on how the editor ended: true after OK, false after Cancel.
  EXPECT_FALSE(ShellDialogs().ShowSolutionStyleOptions(kSolutionStyleSpectrumPage, QFont()));
}

}  // namespace
}  // namespace pendrel
