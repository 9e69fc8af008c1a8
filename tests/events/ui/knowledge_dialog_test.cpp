// The "Event's Information" dialog, offscreen, and the knowledge base's
// notice to the open windows.
#include "events/ui/knowledge_dialog.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "events/knowledge/knowledge_base.h"
#include "events/names/event_display_names.h"
#include "events/ui/event_model_windows.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Source literals here are UTF-8 while the program's strings hold CP1251 bytes, so Cyrillic text
// has to be converted before it can equal what Text() returns.
std::string T(const char* utf8) {
  return platform::Utf8ToCp1251(utf8);
}

std::string Text(const QString& text) {
  return platform::FromQt(text);
}

class KnowledgeDialogTest : public test::ProgramStateTest {};

// Drives the dialog: checks what it shows, then types the memo, picks a
// row (none for -1) and presses the button.
struct Drive {
  // The answer is a modal result such as platform::mrOk; the fields that record what was shown
  // keep their start values until the dialog runs.
  Drive(std::string typed, int chosen, int answer)
      : memo(std::move(typed)), row(chosen), result(answer) {}
  std::string memo;
  int row;
  int result;
  std::vector<std::string> items;
  std::vector<std::string> captions;
  // Qt gives -1 for a list without a current row, so -2 means that the drive has not run.
  int shown_row = -2;
  std::string event_text;

  // Stands in for the user while the dialog is modal, and the value returned becomes the modal
  // result. What the dialog shows is recorded first, because setting the row below would overwrite
  // the choice it opened with.
  int operator()(QWidget& window) {
    // A cast to a reference throws on a window of another type, so the wrong dialog cannot be
    // driven unnoticed.
    auto& dialog = dynamic_cast<TDD_KnEd&>(window);
    // The texts are appended without clearing, so one drive serves one run; a second would double
    // the list.
    for (int i = 0; i < dialog.ListBox1->count(); ++i)
      items.push_back(Text(dialog.ListBox1->item(i)->text()));
    captions = {Text(dialog.windowTitle()), Text(dialog.Label1->text()),
                Text(dialog.GroupBox1->title()), Text(dialog.GroupBox2->title())};
    shown_row = dialog.ListBox1->currentRow();
    event_text = dialog.EventText();
    // The memo opens empty even when the caller passes text such as "old" in its information
    // argument.
    EXPECT_TRUE(dialog.Memo1->toPlainText().isEmpty());
    dialog.Memo1->setPlainText(platform::ToQt(memo));
    dialog.ListBox1->setCurrentRow(row);
    return result;
  }
};

// The status is the row less 2, so rows 0 to 4 stand for -2 to 2. The given -1 therefore opens on
// row 1, and choosing row 4 returns 2.
TEST_F(KnowledgeDialogTest, OkGivesTheChosenStatusAndTheJoinedLines) {
  platform::TestDialogs dialogs;
  Drive drive{"first line\nsecond line", 4, platform::mrOk};
  // Passed by reference so that the recordings land in this drive; a copy would leave its fields
  // empty for the checks below.
  dialogs.AnswerModal(std::ref(drive));
  std::int32_t status = -1;
  std::string information = "old";
  EXPECT_TRUE(ShowEventInformationDialog(status, information, "EVENT"));
  EXPECT_EQ(status, 2);
  EXPECT_EQ(information, "first line second line");
  EXPECT_EQ(drive.shown_row, 1);  // the given status stays chosen
  EXPECT_EQ(drive.event_text, "EVENT");
  EXPECT_EQ(drive.items,
            (std::vector<std::string>{T("Сильно пониж."), T("Понижающий"), T("Внимание !"),
                                      T("Повышающий"), T("Сильно повыш.")}));
  EXPECT_EQ(drive.captions, (std::vector<std::string>{"Event's Information", T("Статус"),
                                                      T("Краткая информация"), T("События")}));
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].caption, "TDD_KnEd");
}

// The typed text comes back on one line, cut to 255 characters. Cancel returns false and keeps the
// status but empties the information, while OK without a chosen row succeeds and also keeps the
// status.
TEST_F(KnowledgeDialogTest, AnswersOfOkAndCancel) {
  struct Row {
    const char* name;
    Drive drive;
    bool ok;
    std::int32_t status;
    std::string information;
  } rows[] = {
      {"cancel", {"typed", 0, platform::mrCancel}, false, 1, ""},
      {"nothing chosen", {"a\nb\nc", -1, platform::mrOk}, true, 1, "a b c"},
      {"long memo", {std::string(300, 'x'), 0, platform::mrOk}, true, -2, std::string(255, 'x')},
      {"Cyrillic", {T("Рост\nцен"), 2, platform::mrOk}, true, 0, T("Рост цен")},
  };
  // The reference is not const because running the dialog fills the recording fields of the row's
  // drive.
  for (Row& r : rows) {
    SCOPED_TRACE(r.name);
    platform::TestDialogs dialogs;
    dialogs.AnswerModal(std::ref(r.drive));
    // Status 1 belongs to row 3, which no case picks, so a 1 afterwards shows that the status was
    // left alone.
    std::int32_t status = 1;
    std::string information = "old";
    EXPECT_EQ(ShowEventInformationDialog(status, information, "E"), r.ok);
    EXPECT_EQ(status, r.status);
    EXPECT_EQ(information, r.information);
  }
}

TEST_F(KnowledgeDialogTest, StatusBoxFollowsTheChoice) {
  TDD_KnEd dialog;
  dialog.resize(420, 330);
  struct Row {
    int row;
    platform::TColor color;
  } rows[] = {{1, platform::clBlue}, {4, platform::clRed}, {2, platform::clYellow}};
  // The rows carry the statuses -1, 2 and 0. The dialog is never shown: grab() makes the box paint
  // itself into a picture, so each colour comes from a fresh painting after the choice.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.row);
    dialog.ListBox1->setCurrentRow(r.row);
    const QImage picture = dialog.PaintBox1->grab().toImage();
    EXPECT_EQ(platform::FromQColor(picture.pixelColor(1, 1)), r.color);
  }
}

TEST_F(KnowledgeDialogTest, EntryFromAnEventThroughTheRegisteredDialog) {
  // CreateFromEvent is given no dialog, so it depends on this registration to have one to open.
  RegisterEventModelWindows();
  TEventDef event;
  event.SetKind(14);
  event.Fields<14>()->DAY2 = {1, 7};
  platform::TestDialogs dialogs;
  Drive drive{"note", 0, platform::mrOk};
  dialogs.AnswerModal(std::ref(drive));
  bool accepted = false;
  // An entry is returned whichever button is pressed, and only the flag tells whether the user
  // accepted it.
  auto entry = TKnowledge::CreateFromEvent(event, accepted);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(drive.event_text, EventDisplayName(event, true, "MAXORB"));
  EXPECT_EQ(drive.shown_row, 2);  // a new entry starts at "attention"
  EXPECT_EQ(entry->Status, -2);
  EXPECT_EQ(entry->Information, "note");

  // This answer only presses the button. The cancelled entry still exists, with status 0 and with
  // no information at all, which differs from an empty text.
  dialogs.Answer(platform::mrCancel);
  entry = TKnowledge::CreateFromEvent(event, accepted);
  EXPECT_FALSE(accepted);
  EXPECT_EQ(entry->Status, 0);
  EXPECT_FALSE(entry->Information.has_value());
}

// Records the two arguments of each knowledge base notice and reports it as handled. Other
// messages return false and leave no trace, so they cannot upset the counts.
class KnowledgeListener : public TForm {
 public:
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override {
    if (message != kKnowledgeBaseChanged) return false;
    received.emplace_back(static_cast<int>(arg1), static_cast<int>(arg2));
    return true;
  }
  std::vector<std::pair<int, int>> received;
};

TEST_F(KnowledgeDialogTest, AddingAnEntryTellsEveryWindowOnce) {
  // Nothing registers these two with the base, so being live forms is enough for them to be told.
  KnowledgeListener a, b;
  TKnowledgeDB base(nullptr);
  TEventDef event;
  event.SetKind(0);
  base.AddEntry(std::make_unique<TKnowledge>(event, "x", 0));
  // Comparing the whole list also proves the number of notices: a second one would add another
  // pair.
  EXPECT_EQ(a.received, (std::vector<std::pair<int, int>>{{0, 0}}));
  EXPECT_EQ(b.received, a.received);
  base.Delete(0);  // only adding tells the windows
  EXPECT_EQ(a.received.size(), 1u);
}

}  // namespace
}  // namespace pendrel
