/*
 * Tests the shared events clipboard and the notice and messages that go with saving an event
 * model. Copying to the clipboard or clearing it sends kEventsClipboardChanged to the open forms,
 * while pasting sends nothing. The saving tests call RegisterEventModelWindows first so that the
 * notice hook is in place, and use TestDialogs to collect the messages that SaveToFile raises.
 */
#include "events/ui/event_model_windows.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLabel>
#include <memory>
#include <vector>

#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/os.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// Being a live TForm is enough to receive the message; no listener is registered by hand. The
// first argument follows the number of events on the clipboard, 1 after the copy and 0 after
// clearing.
class ClipboardListener : public TForm {
 public:
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override {
    if (message != kEventsClipboardChanged) return false;
    received.emplace_back(static_cast<int>(arg1), static_cast<int>(arg2));
    return true;
  }
  std::vector<std::pair<int, int>> received;
};

TEventDef Event(int lag) {
  TEventDef e;
  e.SetKind(0);
  e.Lag = lag;
  return e;
}

class EventModelWindowsTest : public test::ProgramStateTest {};

TEST_F(EventModelWindowsTest, ClipboardTellsEveryWindowOnce) {
  ClipboardListener a, b;
  TEvList model;
  model.Add(Event(1), "one", 1.0, 1e10, 1e10, 2.2);
  model.STYLE = 3;
  CopyToEventsClipboard(model);
  EXPECT_EQ(a.received, (std::vector<std::pair<int, int>>{{1, 0}}));
  EXPECT_EQ(b.received, a.received);
  EXPECT_EQ(EventsClipboard().Count(), 1);

  TEvList pasted;
  // The copied model has STYLE 3, so finding 8 after the paste shows that only events are taken
  // over.
  pasted.STYLE = 8;
  pasted.CycType = 4;
  PasteFromEventsClipboard(pasted);
  EXPECT_EQ(pasted.Count(), 1);
  EXPECT_EQ(pasted.STYLE, 8);  // the pasting window keeps its own
  EXPECT_EQ(pasted.CycType, 4);
  EXPECT_EQ(a.received.size(), 1u);  // pasting tells nobody

  ClearEventsClipboard();
  EXPECT_EQ(a.received.back(), std::make_pair(0, 0));
  EXPECT_EQ(b.received.size(), 2u);
  EXPECT_EQ(EventsClipboard().Count(), 0);
}

TEST_F(EventModelWindowsTest, SavingIntoTheTransferFileShowsTheNotice) {
  RegisterEventModelWindows();
  bool seen = false;
  const std::string transfer = ModelTransferFileName();
  EXPECT_EQ(transfer, dir_.file("ZevUduv.$$$"));
  // The notice is up while the file is written: a read-only transfer file
  // shows its message while the notice stands.
  TEvList model;
  model.Add(Event(1), "one", 1.0, 1e10, 1e10, 2.2);
  // The first save creates the file, which must exist before it can be made read-only.
  ASSERT_TRUE(model.SaveToFile(transfer, ""));
  ASSERT_EQ(chmod(platform::NativePath(transfer).c_str(), 0444), 0);
  platform::TestDialogs dialogs;
  // The answer is set up before the save, because the read-only message comes up inside
  // SaveToFile.
  dialogs.Answer(platform::mrOk);
  const auto show = ModelHooks().show_transfer_notice;
  // The hook is wrapped because the notice exists only during the save. The earlier hook runs
  // first to open the window, which is then inspected.
  ModelHooks().show_transfer_notice = [&] {
    show();
    TTransferNotice* notice = TransferNoticeWindow();
    // A failed assertion leaves only this lambda, so seen stays false and the check after the save
    // fails too.
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->windowTitle().toStdString(), "Information");
    EXPECT_EQ(notice->Label1->text().toStdString(), "Save into clipboard");
    EXPECT_TRUE(notice->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(notice->isModal());
    seen = true;
  };
  EXPECT_FALSE(model.SaveToFile(transfer, ""));
  EXPECT_TRUE(seen);
  EXPECT_EQ(TransferNoticeWindow(), nullptr);  // gone after the save
  ASSERT_FALSE(dialogs.Shown().empty());
  EXPECT_EQ(dialogs.Shown()[0].text, "The file " + transfer + " is read only!");
  chmod(platform::NativePath(transfer).c_str(), 0644);

  // Another file shows no notice.
  seen = false;
  ASSERT_TRUE(model.SaveToFile(dir_.file("other.hyp"), ""));
  EXPECT_FALSE(seen);
}

TEST_F(EventModelWindowsTest, FailedWriteIsReported) {
  RegisterEventModelWindows();
  platform::TestDialogs dialogs;
  TEvList model;
  // The folder is never created, so the file cannot be opened, and exactly one message must report
  // it.
  const std::string file = dir_.file("no such folder/m.hyp");
  EXPECT_FALSE(model.SaveToFile(file, ""));
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text, "The file " + file + " cannot be written!");
}

}  // namespace
}  // namespace pendrel
