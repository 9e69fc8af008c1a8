// 'Events Clipboard Content' as the main window's menu item shows it: its
// lines with and without values, deleting, yes/no events, saving, and the
// one-event and weighted-model hand-overs to the events model editor.
#include "event_editors/ui/clipboard_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>

#include "commands/main_window_commands.h"
#include "commands/tool_window_commands.h"
#include "event_editors/ui/events_model_editor.h"
#include "events/definitions/event_templates.h"
#include "events/models/event_models.h"
#include "events/models/formula_models.h"
#include "events/names/event_display_names.h"
#include "foundation/program/notifications.h"
#include "main_window_fixture.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "shell/ui/window_registry.h"

namespace pendrel {
namespace {

// Fills the shared events clipboard with numbered events, presses the clipboard window's buttons
// and checks the three places they act on: the clipboard itself, the main window's ModelEvents and
// the formula in the model editor. The fixture creates both windows once per test, and ShowByMenu
// then makes the hidden clipboard window visible. A test that changes the clipboard directly has
// to broadcast kEventsClipboardChanged before it reads the window's lines. A value of 1e10 means
// that the event has none.
TEventDef Angle(double angle) {
  TEventDef def = EventTemplates()[8];
  def.CM = 0;
  def.C = 0x808080;
  def.Fields<8>()->AN5 = angle;
  def.Fields<8>()->AN6 = 5;
  return def;
}

class ClipboardWindowTest : public test::MainWindowTestBase {
 protected:
  void SetUp() override {
    MainWindowTestBase::SetUp();
    std::filesystem::create_directories(dir_.file("Lib"));
    RegisterEventsClipboardWindow();
    TForm1& w = Shown();
    InstallMainWindowCommands(w);
    editor_ = &PrepareEventsModelEditor(w);
    clipboard_ = qobject_cast<TWWPD_Clipboard*>(CreateWindowOfClass("TWWPD_Clipboard", &w));
    ASSERT_NE(clipboard_, nullptr);
    clipboard_->hide();
    // This very instance must be entered as the start-up window, because ShowByMenu expects the
    // menu item to make clipboard_ visible. The tick follows so that the item is enabled by the
    // time it is looked up.
    AddStartupWindow(kEventsClipboardForm, clipboard_, false);
    w.Timer1Timer();
  }
  void TearDown() override {
    FreeStartupWindows();
    MainWindowTestBase::TearDown();
  }
  // The clipboard holds events with these values, as the neural-net
  // windows leave it, and the window is shown through the menu.
  void FillWithValues(const std::vector<double>& values) {
    TEvList& clipboard = EventsClipboard();
    clipboard.Clear();
    double angle = 0;
    for (double v : values) {
      // The angle goes up before each Add, so the events carry AN5 = 1, 2, 3 and so on and can be
      // told apart: with {3, -1, 1e10} the value -1 belongs to the event with AN5 = 2. The value
      // itself is written afterwards into the item just added, the last one.
      clipboard.Add(Angle(angle += 1), "", 1, 1e10, 1e10, 2.2);
      clipboard.ItemPtr(clipboard.Count() - 1)->Value = v;
    }
    BroadcastToForms(kEventsClipboardChanged, 1, 1);
  }
  TWWPD_Clipboard& ShowByMenu() {
    // If no action has this name, nothing is triggered and the visibility check after the loop
    // reports it.
    for (QAction* item : window_->Tools1->actions())
      if (item->objectName() == "Clipboard1") {
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
      }
    EXPECT_TRUE(clipboard_->isVisible());
    return *clipboard_;
  }
  void SelectAll() {
    // A selection alone is not enough: without a focused line the weighted model is not built. The
    // row is set first because setCurrentRow changes the selection, which selectAll then widens to
    // all lines.
    clipboard_->ListBox1->setCurrentRow(0);
    clipboard_->ListBox1->selectAll();
  }
  std::string Line(int row) const {
    return platform::FromQt(clipboard_->ListBox1->item(row)->text());
  }
  std::string EditorFormula() const { return editor_->VEdit1->toPlainText().toStdString(); }

  TWWPD_Clipboard* clipboard_ = nullptr;
  TWW_EdEv* editor_ = nullptr;
};

TEST_F(ClipboardWindowTest, TheWeightedModelTakesTheValuedLinesAndRecoloursTheirItems) {
  TWWPD_Clipboard& c = ShowByMenu();
  EXPECT_EQ(c.windowTitle(), "Events Clipboard Content");
  EXPECT_TRUE(c.windowFlags() & Qt::WindowStaysOnTopHint);
  FillWithValues({3, -1, 1e10});
  ASSERT_EQ(c.ListBox1->count(), 3);
  EXPECT_EQ(c.StatusBar1->text(), "3  events");
  EXPECT_EQ(Line(0).substr(0, 5), "3.0  ");
  EXPECT_EQ(Line(1).substr(0, 6), "-1.0  ");

  c.SpeedButton1Click();
  EXPECT_EQ(window_->ModelEvents.Count(), 0) << "no focused line";

  SelectAll();
  c.SpeedButton1->click();
  // Weights are percentages of the value 3, the largest here: 3 gives 100.0 and -1 gives -1 / 3 *
  // 100 = -33.3. The third line has no value and so gets no term, which is why two events arrive.
  EXPECT_EQ(EditorFormula(), "+100.0*L1-33.3*L2");
  EXPECT_EQ(editor_->Formula, "+100.0*L1-33.3*L2");
  EXPECT_EQ(window_->ModelEvents.Count(), 2);
  EXPECT_EQ(editor_->GetEventKind(), 8);
  // Colours keep red in the low byte, so the positive line has turned green and the negative one
  // red.
  EXPECT_EQ(EventsClipboard().GetItem(0).event.C, 0x00FF00);
  EXPECT_EQ(EventsClipboard().GetItem(1).event.C, 0x0000FF);
  EXPECT_EQ(EventsClipboard().GetItem(2).event.C, 0x808080) << "the missing value is left alone";
  // The new colours show after the next refresh.
  BroadcastToForms(kEventsClipboardChanged, 1, 1);
  EXPECT_EQ(c.ListBox1->item(1)->data(Qt::UserRole + 2).toInt(), 0x0000FF);
}

TEST_F(ClipboardWindowTest, AllMissingValuesLeaveTheEditorWithL1AndNoEvents) {
  TWWPD_Clipboard& c = ShowByMenu();
  // An event is put into the model beforehand, so the count of 0 shows that the click empties the
  // list.
  window_->ModelEvents.Add(Angle(50), true);
  FillWithValues({1e10, 1e10});
  SelectAll();
  c.SpeedButton1->click();
  EXPECT_EQ(window_->ModelEvents.Count(), 0);
  EXPECT_EQ(EditorFormula(), "L1");
}

TEST_F(ClipboardWindowTest, ThreeHundredQualifyingLinesGive299Events) {
  TWWPD_Clipboard& c = ShowByMenu();
  FillWithValues(std::vector<double>(300, 2.0));
  SelectAll();
  c.SpeedButton1->click();
  // All 300 lines have a value, yet the model stops at 299 events and the formula's last term is
  // L299.
  EXPECT_EQ(window_->ModelEvents.Count(), 299);
  EXPECT_NE(EditorFormula().find("*L299"), std::string::npos);
  EXPECT_EQ(EditorFormula().find("*L300"), std::string::npos);
}

TEST_F(ClipboardWindowTest, DeleteKeepsTheValuesAndCulminationsDropThem) {
  TWWPD_Clipboard& c = ShowByMenu();
  FillWithValues({5, 6, 7});
  c.ListBox1->setCurrentRow(-1);
  c.BitBtn4->click();
  EXPECT_EQ(EventsClipboard().Count(), 3) << "no focused line";
  c.ListBox1->setCurrentRow(0);
  c.BitBtn4->click();
  ASSERT_EQ(c.ListBox1->count(), 2);
  // The value moved up together with its event: {5, 6, 7} without its first line starts with 6.
  EXPECT_EQ(Line(0).substr(0, 5), "6.0  ");
  EXPECT_EQ(c.ListBox1->currentRow(), 0) << "the focus stays on its line number";
  EXPECT_EQ(c.StatusBar1->text(), "2  events");

  c.BitBtn3->click();
  EXPECT_EQ(c.ShowValues(), 0);
  // With the values off, the line is the bare display name, without the "6.0  " in front.
  EXPECT_EQ(Line(0), EventDisplayName(EventsClipboard().GetItem(0).event, true, "MAXORB"));
  for (const TEvListItem& item : EventsClipboard().ItemList()) EXPECT_EQ(item.event.CM, 1);
  c.BitBtn2->click();
  EXPECT_EQ(c.ListBox1->count(), 0);
  EXPECT_EQ(c.StatusBar1->text(), "0  events");
}

TEST_F(ClipboardWindowTest, ADoubleClickHandsOneEventOver) {
  TWWPD_Clipboard& c = ShowByMenu();
  FillWithValues({1, 2});
  c.ListBox1->setCurrentRow(1);
  emit c.ListBox1->itemDoubleClicked(c.ListBox1->item(1));
  ASSERT_EQ(window_->ModelEvents.Count(), 1);
  TEventDef def;
  window_->ModelEvents.GetEvent(0, def);
  EXPECT_EQ(def.Fields<8>()->AN5, 2);
  EXPECT_EQ(def.CM, 0);
  EXPECT_EQ(EditorFormula(), "L1");
  // The hand-over also leaves its event in the shared template of kind 8, here with the angle 2.
  // Angle() sets AN5 and AN6 itself, so events made later do not depend on what is left there.
  EXPECT_EQ(EventTemplates()[8].Fields<8>()->AN5, 2);
}

TEST_F(ClipboardWindowTest, SavingAsAModelFileChangesTheExtensionAndACancelWritesNothing) {
  TWWPD_Clipboard& c = ShowByMenu();
  FillWithValues({1, 2});
  platform::TestDialogs& dialogs = dialogs_;
  // Answers are queued before the action is triggered, since the dialog asks for them while
  // trigger() is still running.
  dialogs.AnswerText(dir_.file("Lib/Saved.txt"));
  c.SaveAsHyp1->trigger();
  ASSERT_TRUE(std::filesystem::exists(dir_.file("Lib/Saved.hyp")));
  TEvList read;
  read.LoadFromFile(dir_.file("Lib/Saved.hyp"), "", 0);
  EXPECT_EQ(read.Count(), 2);
  dialogs.AnswerText("", platform::mrCancel);
  c.SaveAsHyp1->trigger();
  // One entry in the folder means Saved.hyp alone: neither a Saved.txt beside it nor a file from
  // the cancelled save.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.file("Lib")),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(ClipboardWindowTest, TheFocusedLineIsDrawnOnPaleVioletWithARedMark) {
  TWWPD_Clipboard& c = ShowByMenu();
  FillWithValues({1, 2});
  c.resize(400, 200);
  c.ListBox1->setFocus();
  c.ListBox1->setCurrentRow(1);
  const QImage image = c.ListBox1->viewport()->grab().toImage();
  const QRect row = c.ListBox1->visualItemRect(c.ListBox1->item(1));
  EXPECT_EQ(row.height(), 14);
  // Sampled near the right edge, away from the mark, which is looked for at the left edge halfway
  // down the row. With red in the low byte, 0xFFDAE2 is red E2, green DA, blue FF.
  EXPECT_EQ(image.pixelColor(row.right() - 2, row.top() + 1), platform::ToQColor(0xFFDAE2));
  EXPECT_EQ(image.pixelColor(row.left(), row.top() + row.height() / 2),
            platform::ToQColor(0x0000FF));
  const QRect other = c.ListBox1->visualItemRect(c.ListBox1->item(0));
  EXPECT_NE(image.pixelColor(other.right() - 2, other.top() + 1), platform::ToQColor(0xFFDAE2));
}

}  // namespace
}  // namespace pendrel
