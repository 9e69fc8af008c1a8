// 'Fast View' as the main window's button opens it: its pages, the
// clipboard tools and the hand-over of one event or a whole list to the
// events model editor and the main window's event list.
#include "event_editors/ui/fast_view_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>

#include "commands/main_window_commands.h"
#include "event_editors/ui/events_model_editor.h"
#include "events/definitions/event_templates.h"
#include "events/models/event_models.h"
#include "events/models/formula_models.h"
#include "foundation/files/program_files.h"
#include "main_window_fixture.h"
#include "platform/forms.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// A graded angle event (kind 8) with an orb, its effect code and colour.
TEventDef Graded(std::int32_t effect, double angle = 0) {
  TEventDef def = EventTemplates()[8];
  def.CM = 0;
  def.VVal1 = effect;
  def.Fields<8>()->AN5 = angle;
  def.Fields<8>()->AN6 = 5;
  return def;
}

// Open has to run before EditorFormula or editor_ is used, since it alone sets the pointer. The
// tests fill the clipboard first and then call Open.
class FastViewTest : public test::MainWindowTestBase {
 protected:
  void SetUp() override {
    MainWindowTestBase::SetUp();
    for (const char* folder : {"DYN", "Lib"})
      std::filesystem::create_directories(dir_.file(folder));
    RegisterFastViewWindow();
  }
  // Replaces what the clipboard held: a call with {2, 1} after {1, 2, 1} leaves two events, not
  // five. Angles rise by 10 from one event to the next, so {1, 2} gives 10 and 20, and AN5 tells
  // which event was handed over.
  void FillClipboard(std::initializer_list<std::int32_t> effects) {
    TEvList list;
    double angle = 0;
    for (std::int32_t e : effects) list.Add(Graded(e, angle += 10), "", 1, 1e10, 1e10, 2.2);
    CopyToEventsClipboard(list);
  }
  // The fast view through the ZezudUvovuv page's button, with the editor
  // the main window opens in model mode.
  RUR_FastView& Open() {
    TForm1& w = Shown();
    InstallMainWindowCommands(w);
    editor_ = &PrepareEventsModelEditor(w);
    // The timer's handler is called by hand so that the button's state is up to date; click() does
    // nothing on a disabled button.
    w.Timer1Timer();
    EXPECT_TRUE(w.BitBtn14->isEnabled());
    w.BitBtn14->click();
    auto* view = qobject_cast<RUR_FastView*>(platform::FindWindowByClass("RUR_FastView"));
    EXPECT_NE(view, nullptr);
    return *view;
  }
  std::string EditorFormula() const { return editor_->VEdit1->toPlainText().toStdString(); }
  TWW_EdEv* editor_ = nullptr;
};

TEST_F(FastViewTest, TheButtonShowsTheClipboardPageAndAllEventsBuildTheEffectFormula) {
  FillClipboard({1, 2, 1});
  RUR_FastView& view = Open();
  EXPECT_TRUE(view.isVisible());
  EXPECT_EQ(view.windowTitle(), "Fast View");
  EXPECT_TRUE(view.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(view.PageControl1->currentWidget(), view.TabSheetClipboard);
  EXPECT_EQ(view.ListBox4->count(), 3);
  EXPECT_TRUE(view.CheckBox1->isChecked());

  // Effects 1, 2, 1 become plus, minus, plus, and the leading plus is dropped, which gives
  // L1-L2+L3.
  view.BitBtn3->click();
  EXPECT_EQ(window_->ModelEvents.Count(), 3);
  EXPECT_EQ(EditorFormula(), "L1-L2+L3");
  EXPECT_EQ(editor_->Formula, "L1-L2+L3");
  EXPECT_EQ(editor_->ComboBox1->count(), 3);
  EXPECT_EQ(editor_->ComboBox1->currentRow(), 0);

  // A second click finds the same window.
  window_->BitBtn14->click();
  EXPECT_EQ(qobject_cast<RUR_FastView*>(platform::FindWindowByClass("RUR_FastView")), &view);

  struct Case {
    std::initializer_list<std::int32_t> effects;
    const char* formula;
  };
  // The window stays open over both cases, so the click has to read the clipboard anew. A leading
  // minus is kept, and effects 3 and 0 bring no signed terms, which leaves plain L1.
  for (const Case& c : {Case{{2, 1}, "-L1+L2"}, Case{{3, 0}, "L1"}}) {
    SCOPED_TRACE(c.formula);
    FillClipboard(c.effects);
    view.BitBtn3->click();
    EXPECT_EQ(EditorFormula(), c.formula);
  }
}

TEST_F(FastViewTest, EventNamesShowTheGlyphFontsMarksNotLettersOfTheCodePage) {
  // An autoregression on the close, yes/no: its name holds the glyph font's
  // yes/no mark right after "BEFORE" (byte 0xF7, a Cyrillic letter as text).
  TEventDef price;
  price.SetKind(34);
  price.CM = 1;
  price.Fields<34>()->PRICE0 = 1;
  TEvList list;
  list.Add(price, "", 1, 1e10, 1e10, 2.2);
  list.Add(Graded(1, 10), "", 1, 1e10, 1e10, 2.2);
  CopyToEventsClipboard(list);
  RUR_FastView& view = Open();
  ASSERT_EQ(view.ListBox4->count(), 2);
  const QString shown = view.ListBox4->item(0)->text();
  EXPECT_TRUE(shown.contains("BEFORE")) << shown.toStdString();
  // Byte 0xF7 is U+0447 in Windows-1251 and U+00F7 in Latin-1, so either character in a line would
  // mean that the mark had been decoded as text.
  for (int i = 0; i < view.ListBox4->count(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(view.ListBox4->item(i)->text().contains(QChar(0x0447)));
    EXPECT_FALSE(view.ListBox4->item(i)->text().contains(QChar(0x00F7)));
  }
}

TEST_F(FastViewTest, DeleteAndCulminationsShowTheChangedClipboardAtOnce) {
  FillClipboard({1, 1, 1});
  RUR_FastView& view = Open();
  view.Timer1Timer();
  EXPECT_FALSE(view.BitBtn4->isEnabled()) << "no line selected";
  // The handler is called directly because click() on a disabled button would not reach it.
  // Without a selection it has to leave the clipboard alone.
  view.BitBtn4Click();
  EXPECT_EQ(EventsClipboard().Count(), 3);

  view.ListBox4->setCurrentRow(1);
  view.Timer1Timer();
  ASSERT_TRUE(view.BitBtn4->isEnabled());
  // The three events have the angles 10, 20 and 30. Once row 1 is deleted, the last line has to
  // move up with its text unchanged.
  const std::string third = view.ListBox4->item(2)->text().toStdString();
  view.BitBtn4->click();
  EXPECT_EQ(EventsClipboard().Count(), 2);
  ASSERT_EQ(view.ListBox4->count(), 2);
  EXPECT_EQ(view.ListBox4->item(1)->text().toStdString(), third);

  const std::string before = view.ListBox4->item(0)->text().toStdString();
  view.BitBtn5->click();
  for (const TEvListItem& item : EventsClipboard().ItemList()) EXPECT_EQ(item.event.CM, 1);
  EXPECT_NE(view.ListBox4->item(0)->text().toStdString(), before) << "the orb is gone";
  view.BitBtn2->click();
  EXPECT_EQ(view.ListBox4->count(), 0);
}

TEST_F(FastViewTest, OneEventWithTheTestHandsOverAYesNoCopyAndTheClipboardKeepsItsEvent) {
  FillClipboard({1, 2});
  RUR_FastView& view = Open();
  view.BitBtn1->click();
  EXPECT_EQ(window_->ModelEvents.Count(), 0) << "no line selected";

  view.ListBox4->setCurrentRow(1);
  view.BitBtn1->click();
  ASSERT_EQ(window_->ModelEvents.Count(), 1);
  TEventDef handed;
  window_->ModelEvents.GetEvent(0, handed);
  // The second event was made with angle 20 and orb 5: the copy keeps the angle and loses the orb,
  // while CM goes from 0 to 1.
  EXPECT_EQ(handed.CM, 1);
  EXPECT_EQ(handed.Fields<8>()->AN6, 0);
  EXPECT_EQ(handed.Fields<8>()->AN5, 20);
  EXPECT_EQ(EventsClipboard().GetItem(1).event.CM, 0);
  EXPECT_EQ(EventsClipboard().GetItem(1).event.Fields<8>()->AN6, 5);
  EXPECT_EQ(editor_->GetEventKind(), 8);
  EXPECT_EQ(EventTemplates()[8].CM, 1);
  EXPECT_EQ(EditorFormula(), "L1");

  view.CheckBox1->setChecked(false);
  view.ListBox4->setCurrentRow(0);
  view.BitBtn1->click();
  // Index 0 held the yes/no copy until now, so a CM of 0 shows that the new event took its place
  // and was not added behind it.
  window_->ModelEvents.GetEvent(0, handed);
  EXPECT_EQ(handed.CM, 0) << "without the test the graded event itself";
}

TEST_F(FastViewTest, AllEventsTakeAtMost301) {
  TEvList many;
  // All 305 events have effect 1, so each one taken adds a plus term. The terms run from L1 to
  // +L301, and the last four events are left out.
  for (int i = 0; i < 305; ++i) many.Add(Graded(1, i), "", 1, 1e10, 1e10, 2.2);
  CopyToEventsClipboard(many);
  RUR_FastView& view = Open();
  view.BitBtn3->click();
  EXPECT_EQ(window_->ModelEvents.Count(), 301);
  EXPECT_EQ(EditorFormula().find("L302"), std::string::npos);
  EXPECT_NE(EditorFormula().find("+L301"), std::string::npos);
}

TEST_F(FastViewTest, FilesModelsAndTheInfoFile) {
  TEvList file;
  file.Add(Graded(1, 30), "", 1, 1e10, 1e10, 2.2);
  file.Add(Graded(2, 60), "", 1, 1e10, 1e10, 2.2);
  ASSERT_TRUE(file.SaveToFile(dir_.file("Lib/Two.HYP"), ""));
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("Lib/Broken.HYP"), "not a model"));
  TEventsList model;
  model.Add(Graded(1, 90), false);
  model.Add(Graded(1, 120), false);
  // Two events of effect 1 would combine to L1+L2, so L1*L2 in the editor can only have come from
  // this file.
  ASSERT_TRUE(model.SaveToFile(dir_.file("DYN/Model.LMD"), "L1*L2"));
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("ZevUduvInfo.$$$"), "first note\r\nsecond note\r\n"));
  FillClipboard({1, 1});

  RUR_FastView& view = Open();
  ASSERT_EQ(view.ListBox1->count(), 1);
  ASSERT_EQ(view.ListBox2->count(), 2);

  view.ListBox4->setCurrentRow(1);
  // setCurrentRow does not emit itemClicked, so the click is sent by hand. Row 1 brings up the
  // second line of the info file: notes belong to events by position.
  emit view.ListBox4->itemClicked(view.ListBox4->item(1));
  EXPECT_EQ(view.Memo1->toPlainText(), "second note");

  view.PageControl1->setCurrentWidget(view.TabSheetFiles);
  const auto row = [&view](const char* name) {
    return view.ListBox2->row(view.ListBox2->findItems(name, Qt::MatchExactly).value(0));
  };
  // The broken file is selected before the good one, which also shows that a failed load leaves
  // the page usable.
  view.ListBox2->setCurrentRow(row("Broken.HYP"));
  EXPECT_EQ(view.FileEvents().Count(), 0);
  view.ListBox2->setCurrentRow(row("Two.HYP"));
  ASSERT_EQ(view.ListBox3->count(), 2);
  view.BitBtn3->click();
  EXPECT_EQ(window_->ModelEvents.Count(), 2);
  // From the clipboard page the effects 1 and 2 would give L1-L2.
  EXPECT_EQ(EditorFormula(), "L1") << "a file's events are not combined by their effects";

  view.PageControl1->setCurrentWidget(view.TabSheetModels);
  view.ListBox1->setCurrentRow(0);
  view.BitBtn1->click();
  // On this page the button for one event takes the whole model. The count was 2 before the click
  // as well, so it is the angle 90 below, against 30 in the event file, that shows the old events
  // were replaced.
  EXPECT_EQ(window_->ModelEvents.Count(), 2);
  EXPECT_EQ(EditorFormula(), "L1*L2");
  TEventDef first;
  window_->ModelEvents.GetEvent(0, first);
  EXPECT_EQ(first.Fields<8>()->AN5, 90);

  view.PageControl1->setCurrentWidget(view.TabSheetManually);
  view.BitBtn3->click();
  EXPECT_EQ(EditorFormula(), "L1*L2") << "'All Events' does nothing on the manual page";
}

}  // namespace
}  // namespace pendrel
