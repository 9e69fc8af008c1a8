// The events model editor: its single-event edit, the kind list, the pages
// of kinds 0 to 21 and the default event of its settings file.
#include "event_editors/ui/events_model_editor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "editor_test_defs.h"
#include "events/definitions/event_ini.h"
#include "events/definitions/event_templates.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "main_window_fixture.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "program_state.h"
#include "shell/run_options.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/event_editor_hooks.h"
#include "temp_dir.h"
#include "test_images.h"

namespace pendrel {
namespace {

using platform::mrCancel;
using platform::mrOk;

using test::Def;
using test::ReadBack;

// EditSingleEvent() does not return until its window is closed, so a test must queue its answer
// first. Answer() stores what the user would do and dialogs_ plays it when the editor opens; the
// call under test comes after it.
class EventsModelEditorTest : public test::ProgramStateTest {
 protected:
  // The modal run of the editor: `drive` works the window, then OK or
  // Cancel is clicked.
  void Answer(std::function<void(TWW_EdEv&)> drive, bool ok) {
    // Both values are captured by copy, because the handler runs later, inside EditSingleEvent(),
    // when the arguments of Answer() are gone.
    dialogs_.AnswerModal([drive, ok](QWidget& w) {
      auto& editor = static_cast<TWW_EdEv&>(w);
      drive(editor);
      (ok ? editor.BitBtn6 : editor.BitBtn7)->click();
      // The click on OK or Cancel leaves its result in this property, and returning it makes the
      // modal run end as if the user had closed the window that way.
      return editor.property("modalResult").toInt();
    });
  }
  // Counts the editor runs apart from messages, so a test can tell a refusal without a window from
  // an edit that was opened and cancelled.
  int ModalRuns() const {
    int n = 0;
    for (const auto& shown : dialogs_.Shown()) n += shown.kind == platform::DialogKind::Modal;
    return n;
  }

  platform::TestDialogs dialogs_;
};

TEST_F(EventsModelEditorTest, KindsWithoutAPageAreRefusedWithoutAWindow) {
  for (int kind : {22, 27, 28, 60}) {
    TEventDef def;
    // SetKind() is given a kind that exists, and the next line then writes the raw number over it.
    // For 60 this makes a record whose kind lies past kLastEventKind, as a damaged event could
    // have.
    def.SetKind(kind > kLastEventKind ? 0 : kind);
    def.T = static_cast<std::uint8_t>(kind);
    def.Lag = 5;
    const TEventDef before = def;
    std::string name = "keep";
    EXPECT_FALSE(EditSingleEvent(def, name, 20, true)) << kind;
    EXPECT_EQ(def, before);
    EXPECT_EQ(name, "keep");
  }
  EXPECT_EQ(ModalRuns(), 0);
}

TEST_F(EventsModelEditorTest, OkReturnsTheRecordOfThePageLeftActive) {
  TEventDef aspect = Def<2>([](auto& f) { f.A6 = 3; });
  // The record of the other page is prepared in the templates beforehand. The edit starts with
  // kind 2, the handler switches to 5, and OK must return this record whole, not the aspect that
  // was passed in.
  EventTemplates()[5] = Def<5>([](auto& f) {
    f.V4 = 0.5;
    f.V5 = 1.25;
  });
  std::string name = "aspect";
  Answer(
      [](TWW_EdEv& e) {
        EXPECT_EQ(e.GetEventKind(), 2);
        EXPECT_TRUE(e.Edit2->isVisibleTo(&e));
        EXPECT_FALSE(e.Panel2->isVisibleTo(&e));
        e.SetEventKind(5);
        e.Edit2->setText("a name longer than eight");
      },
      true);
  ASSERT_TRUE(EditSingleEvent(aspect, name, 8, true));
  EXPECT_EQ(aspect.T, 5);
  // Fields<5>() is checked before it is used, so a record of the wrong kind ends the test with a
  // failure and not with a crash.
  ASSERT_NE(aspect.Fields<5>(), nullptr);
  EXPECT_EQ(aspect.Fields<5>()->V5, 1.25);
  EXPECT_EQ(aspect, EventTemplates()[5]);
  // The name limit passed to the edit is 8, so the typed text is cut to its first eight
  // characters, the blanks counted.
  EXPECT_EQ(name, "a name l");
}

TEST_F(EventsModelEditorTest, CancelLeavesDefinitionAndNameAsTheyCame) {
  TEventDef def = Def<4>([](auto& f) { f.C4 = 12; });
  const TEventDef before = def;
  std::string name = "position";
  Answer(
      [](TWW_EdEv& e) {
        // Both a field and the name are changed before Cancel, so the checks below show that
        // neither is written back to the caller.
        e.Cord_HEditMask_AngleMin->SetValue(20);
        e.Edit2->setText("other");
      },
      false);
  EXPECT_FALSE(EditSingleEvent(def, name, 50, false));
  EXPECT_EQ(def, before);
  EXPECT_EQ(name, "position");
}

// A caller's caption names the editor for its edit only; the shared editor
// has its own back after it.
TEST_F(EventsModelEditorTest, ACallersCaptionStandsInTheTitleForThatEdit) {
  TEventDef def = Def<4>([](auto&) {});
  std::string name;
  std::vector<std::string> titles;
  // The titles are collected by reference while each window is open, and are compared after the
  // three runs. The number is asserted first, as a run that did not open would leave the vector
  // too short to index.
  const auto title = [&titles](TWW_EdEv& e) {
    titles.push_back(platform::FromQt(e.windowTitle()));
  };
  Answer(title, false);
  EditSingleEvent(def, name, 50, false);
  Answer(title, false);
  EditSingleEvent(def, name, 50, false, "Add Event");
  Answer(title, false);
  EditSingleEvent(def, name, 50, true, "Add Event");
  ASSERT_EQ(titles.size(), 3u);
  EXPECT_NE(titles[0], "Add Event");
  EXPECT_EQ(titles[1], "Add Event");
  EXPECT_EQ(titles[2], "Add Event");
  ASSERT_NE(WW_EdEv(), nullptr);
  // Compared with the first title seen, so the test holds for whatever title the editor has by
  // itself.
  EXPECT_EQ(platform::FromQt(WW_EdEv()->windowTitle()), titles[0]);
}

TEST_F(EventsModelEditorTest, SharedInstanceKeepsWhatTheLastEditLeftOnOtherPages) {
  TEventDef first = Def<9>([](auto& f) { f.O4 = 2; });
  std::string name;
  // The edit is of kind 9, but the angle is typed on the page of kind 11. OK must not lose it: the
  // next edit still shows 45.30, and the record of kind 11 holds it as 45.5 degrees.
  Answer([](TWW_EdEv& e) { e.LeftRight_HEditMask_Angle->SetValue(45.30); }, true);
  ASSERT_TRUE(EditSingleEvent(first, name, 50, false));
  ASSERT_NE(WW_EdEv(), nullptr);

  TEventDef second = Def<2>([](auto&) {});
  double shown = 0;
  Answer([&shown](TWW_EdEv& e) { shown = e.LeftRight_HEditMask_Angle->Value(); }, false);
  EXPECT_FALSE(EditSingleEvent(second, name, 50, false));
  EXPECT_DOUBLE_EQ(shown, 45.30);
  EXPECT_DOUBLE_EQ(EventTemplates()[11].Fields<11>()->LR6, 45.5);
}

TEST_F(EventsModelEditorTest, ThePublishedHookReachesTheEditor) {
  RegisterEventsModelEditor();
  // Checks that the hook is filled before it is called, since calling an empty std::function would
  // throw.
  ASSERT_TRUE(EventEditorHooks().EditSingleEvent);
  TEventDef def = Def<15>([](auto& f) { f.VC0 = 0; });
  std::string name = "moon";
  Answer([](TWW_EdEv& e) { e.ComboBox_Course_Asp_Rasw->setCurrentIndex(1); }, true);
  ASSERT_TRUE(EventEditorHooks().EditSingleEvent(def, name, 10, true));
  EXPECT_EQ(def.Fields<15>()->VC0, 1);
  EXPECT_EQ(ModalRuns(), 1);
}

// The kinds listed in ComboBox2.
std::vector<int> ListedKinds(const TWW_EdEv& e) {
  // The kind is read from each item's data, not from its position: the list leaves kinds out, so
  // the two drift apart.
  std::vector<int> kinds;
  for (int i = 0; i < e.ComboBox2->count(); ++i) kinds.push_back(e.ComboBox2->itemData(i).toInt());
  return kinds;
}

TEST_F(EventsModelEditorTest, UncheckingACategoryKeepsOnlyTheCurrentKindOfIt) {
  TWW_EdEv e;
  e.show();
  e.SetEventKind(2);
  e.FillKindList();
  // Kinds run from 0 to 51, which is 52, and four of them are not listed.
  EXPECT_EQ(ListedKinds(e).size(), 48u);  // kinds 22, 28, 36 and 38 are never listed
  e.CheckListBox2->SetChecked(1, false);  // 'Astrology'; the list follows the click
  const std::vector<int> kinds = ListedKinds(e);
  for (int kind : {0, 1, 3, 10, 21, 51}) EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kind), 0);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 2), 1);
  EXPECT_EQ(e.ComboBox2->currentData().toInt(), 2);
  // The tabs follow the same rule as the list: page 3 goes with its category, page 2 stays because
  // it is the current one, and page 4 belongs to a category that is still checked.
  EXPECT_FALSE(e.PageControl_1A->isTabVisible(3));
  EXPECT_TRUE(e.PageControl_1A->isTabVisible(2));
  EXPECT_TRUE(e.PageControl_1A->isTabVisible(4));
  EXPECT_EQ(e.GetEventKind(), 2);
  // Picking an item makes its kind the current page.
  const int item = e.ComboBox2->findData(14);
  ASSERT_GE(item, 0);
  e.ComboBox2->setCurrentIndex(item);
  // Qt sends activated() for a choice made by the user and not for setCurrentIndex(), so the
  // signal is sent by hand to reach the handler.
  emit e.ComboBox2->activated(item);
  EXPECT_EQ(e.GetEventKind(), 14);
}

TEST_F(EventsModelEditorTest, WithoutAstroFeaturesOnlyMathTimeAndPriceKindsAreListed) {
  // The switch is global and is read while the window is shown. It has to be off before show() and
  // is turned on again right after it, so a failing check below cannot leave it off for other
  // tests.
  SetUseAstro(false);
  TWW_EdEv e;
  e.SetEventKind(9);
  e.show();
  SetUseAstro(true);
  // Kind 9 is in the list just because it is the current page; the other ten belong to the
  // categories that stay.
  const std::vector<int> want = {9, 14, 29, 30, 34, 35, 37, 39, 40, 44, 48};
  EXPECT_EQ(ListedKinds(e), want);
  EXPECT_FALSE(e.GroupBox3->isVisibleTo(&e));
}

TEST_F(EventsModelEditorTest, SetKindOutsideTheKindsLeavesNoPage) {
  TWW_EdEv e;
  e.SetEventKind(52);
  EXPECT_EQ(e.GetEventKind(), -1);
  // An invalid kind must not leave the editor stuck: a valid one chosen afterwards opens its page
  // again.
  e.SetEventKind(51);
  EXPECT_EQ(e.GetEventKind(), 51);
}

TEST_F(EventsModelEditorTest, DerivedModesAndBounds) {
  TWW_EdEv e;
  e.SetCurrentEvent(Def<4>([](auto&) {}));
  // The bounds are entered the wrong way round, and the read puts them in order: 10 and 5 are
  // stored as 5 and 10 with CM 0. Equal bounds leave no span, so 7 and 7 below give CM 1, a
  // moment.
  e.Cord_HEditMask_AngleMin->SetValue(10);
  e.Cord_HEditMask_AngleMax->SetValue(5);
  auto& position = ReadBack<4>(e);
  EXPECT_EQ(position.C4, 5);
  EXPECT_EQ(position.C5, 10);
  EXPECT_EQ(EventTemplates()[4].CM, 0);
  e.Cord_HEditMask_AngleMin->SetValue(7);
  e.Cord_HEditMask_AngleMax->SetValue(7);
  ReadBack<4>(e);
  EXPECT_EQ(EventTemplates()[4].CM, 1);
  e.ShowCurrentEvent();
  EXPECT_EQ(e.Cord_ComboBox_ContMera->currentIndex(), 1);

  // An exact angle is a moment without a direction, whatever the mode list.
  e.SetCurrentEvent(Def<8>([](auto& f) { f.AN8 = 1; }, 0));
  e.Angl_Orb_HEditMask->SetValue(0);
  e.Angl_Continue_ComboBox->setCurrentIndex(0);
  // This is a reference into the working record, not a copy, so the checks after the second read
  // see the new values through it.
  auto& angle = ReadBack<8>(e);
  EXPECT_EQ(EventTemplates()[8].CM, 1);
  EXPECT_EQ(angle.AN8, 0);
  // With an orb again the page's own choices count: the mode list still stands at its first item,
  // which gives CM 0, and the second direction item is stored as 2.
  e.Angl_Orb_HEditMask->SetValue(2);
  e.Angl_AspType_ComboBox->setCurrentIndex(1);
  ReadBack<8>(e);
  EXPECT_EQ(EventTemplates()[8].CM, 0);
  EXPECT_EQ(angle.AN8, 2);

  // An orbit orb of 0 makes a moment, which a later orb keeps.
  e.SetCurrentEvent(Def<9>([](auto&) {}, 0));
  e.Orbit_Orb_HEditMask1->SetValue(0);
  ReadBack<9>(e);
  EXPECT_EQ(EventTemplates()[9].CM, 1);
  // Unlike the angle page above, this one does not go back to mode 0 when the orb grows again, so
  // the order in which the orb is set matters.
  e.Orbit_Orb_HEditMask1->SetValue(4);
  ReadBack<9>(e);
  EXPECT_EQ(EventTemplates()[9].CM, 1);

  // Patterns take an orb of at least 0.2 degree (0 deg 12').
  e.Figure_Orb_HEditMask->SetValue(0.06);
  EXPECT_DOUBLE_EQ(ReadBack<10>(e).F6, 0.2);
  e.Figure_Mera_ComboBox->setCurrentIndex(-1);
  EXPECT_EQ(ReadBack<10>(e).F7, 0);

  // Lines 11 to 13 are never moments.
  EventTemplates()[12].CM = 1;
  ReadBack<12>(e);
  EXPECT_EQ(EventTemplates()[12].CM, 0);
}

TEST_F(EventsModelEditorTest, CalendarTimeIsKeptInWholeMinutes) {
  TWW_EdEv e;
  e.SetCurrentEvent(Def<14>([](auto&) {}));
  // The mask value is hours, minutes and seconds: 13.3020 is 13 h 30 m 20 s. The record gets 13 *
  // 60 + 30 = 810, the 20 seconds are dropped, and showing it again gives 13.30.
  e.HEditMask5->SetValue(13.3020);
  EXPECT_EQ(ReadBack<14>(e).DAY5, 810);
  e.ShowCurrentEvent();
  EXPECT_DOUBLE_EQ(e.HEditMask5->Value(), 13.30);
  EXPECT_EQ(e.HEditMask5->Text(), "13  h 30 m  00 s");
  // 59 minutes, the default end, is not shown as 58 m 60 s.
  e.SetCurrentEvent(Def<14>([](auto& f) { f.DAY6 = 59; }));
  EXPECT_EQ(e.HEditMask6->Text(), "00  h 59 m  00 s");
  EXPECT_EQ(ReadBack<14>(e).DAY6, 59);
}

TEST_F(EventsModelEditorTest, AngleSecondsThatRoundToSixtyAreCarried) {
  TWW_EdEv e;
  // A third of a degree is 20 minutes, but it has no exact binary form. Cutting it to whole
  // minutes before rounding the seconds could show 19 minutes and 60 seconds.
  e.SetCurrentEvent(Def<2>([](auto& f) { f.A6 = 1.0 / 3.0; }));
  const std::string text = e.Asp_HEditMask1->Text();
  EXPECT_NE(text.find("20 '  00"), std::string::npos) << text;
  EXPECT_NEAR(ReadBack<2>(e).A6, 1.0 / 3.0, 1e-12);
}

TEST_F(EventsModelEditorTest, CoordinateCodesSelectTheirItems) {
  TWW_EdEv e;
  e.show();
  // The code is not the position of the item, and the two lookups go down from 13 to 10, so the
  // second would fail if the selection were left as it was.
  e.SetCurrentEvent(Def<2>([](auto& f) { f.V7 = 13; }));
  EXPECT_EQ(platform::FromQt(e.Asp_ComboBox3->currentText()), "Dec Long");
  e.SetCurrentEvent(Def<2>([](auto& f) { f.V7 = 10; }));
  EXPECT_EQ(e.Asp_ComboBox3->currentText(), "Sidereal");
}

TEST_F(EventsModelEditorTest, ReadingBackLosesPhasesOutsideOneToEight) {
  TWW_EdEv e;
  // Both limits are tested from each side: 8 is kept and 9 is lost, and 0 falls out below 1. The
  // page has no boxes for these two, so the read cannot see them.
  e.SetCurrentEvent(Def<7>([](auto& f) { f.F2 = ObjectSet{0, 2, 8, 9}; }));
  EXPECT_EQ(ReadBack<7>(e).F2, (ObjectSet{2, 8}));
}

TEST_F(EventsModelEditorTest, UnofferedStoredValuesSurviveAReadBack) {
  TWW_EdEv e;
  e.show();
  // Objects 36 and 37 are not in the picture lists; an index past a list
  // and a coordinate code a list does not offer.
  e.SetCurrentEvent(Def<16>([](auto& f) {
    f.PT1 = 36;
    f.PT35 = 37;
    f.PT4 = 9;
  }));
  EventTemplates()[0] = Def<0>([](auto& f) {
    f.P4 = 3;
    f.P5 = 7;
  });
  e.ShowCurrentEvent();
  // A number that is not in the list leaves the list without a selection. The read must take -1 as
  // "nothing chosen" and leave the stored 36 alone.
  EXPECT_EQ(e.ComboBox_Pict_Obj[0]->currentIndex(), -1);
  e.ReadCurrentEvent();
  const auto& picture = *EventTemplates()[16].Fields<16>();
  EXPECT_EQ(picture.PT1, 36);
  EXPECT_EQ(picture.PT35, 37);
  EXPECT_EQ(picture.PT4, 9);
  EXPECT_EQ(EventTemplates()[0].Fields<0>()->P4, 3);
  EXPECT_EQ(EventTemplates()[0].Fields<0>()->P5, 7);
}

TEST_F(EventsModelEditorTest, UnreadableMaskTextKeepsTheField) {
  TWW_EdEv e;
  e.SetCurrentEvent(Def<2>([](auto& f) { f.A6 = 6.5; }));
  e.Asp_HEditMask1->SetText("xx");
  EXPECT_DOUBLE_EQ(ReadBack<2>(e).A6, 6.5);
  // The lag edit ends at 99, so the 150 set here is cut by the control before the read takes it.
  e.SpinEdit10->setValue(150);
  e.ReadCurrentEvent();
  EXPECT_EQ(EventTemplates()[2].Lag, 99);
}

// One definition per kind 0..21 at values its page offers, derived fields
// consistent, angles in whole seconds.
std::vector<TEventDef> RoundTripCases() {
  std::vector<TEventDef> cases;
  cases.push_back(Def<0>(
      [](auto& f) {
        f.P0 = 1;
        f.P1 = ObjectSet{0, 4};
        f.P2 = ObjectSet{1, 10};
        f.P3 = ObjectSet{5};
        f.P4 = 10;
        f.P5 = 1;
        f.P6 = 2;
      },
      1));
  cases.push_back(Def<1>(
      [](auto& f) {
        f.V0 = 1;
        f.V1 = ObjectSet{2};
        f.V2 = 5;
        f.V3 = 2;
        f.V4 = 3;
        f.V5 = 1;
      },
      1));
  cases.push_back(Def<2>(
      [](auto& f) {
        f.A0 = 1;
        f.A1 = ObjectSet{0, 1};
        f.A2 = ObjectSet{1, 4};
        f.A3 = 0;
        f.A4 = ObjectSet{5};
        f.A5 = 1;
        f.A6 = 4.5;
        f.V7 = 13;
        f.A8 = 2;
        f.A9 = 7;
        f.A55 = 1;
      },
      1));
  cases.push_back(Def<3>(
      [](auto& f) {
        f.M0 = 1;
        f.M1 = ObjectSet{0};
        f.M2 = ObjectSet{1};
        f.M3 = ObjectSet{1};
        f.M4 = 1;
        f.M5 = ObjectSet{4};
        f.M6 = 1.25;
        f.M7 = 5;
        f.M8 = 8;
        f.M9 = 1;
      },
      1));
  cases.push_back(Def<4>(
      [](auto& f) {
        f.C0 = 1;
        f.C1 = ObjectSet{3};
        f.C2 = ObjectSet{1, 2};
        // The bounds are in ascending order and unequal. The read would swap them if they were
        // reversed and would set CM to 1 if they were equal, and the record would then not come
        // back as it was.
        f.C3 = 4;
        f.C4 = -3.25;
        f.C5 = 12.5;
      },
      0));
  cases.push_back(Def<5>(
      [](auto& f) {
        f.V1 = 1;
        f.V2 = ObjectSet{2};
        f.V3 = 8;
        f.V4 = 1.5;
        f.V5 = 1.5;
        f.V6 = 0;
      },
      1));
  cases.push_back(Def<6>(
      [](auto& f) {
        f.D1 = 1;
        f.D2 = 4;
        f.D3 = ObjectSet{5, 6};
        f.D4 = 2;
        f.D5 = -0.5;
        f.D6 = 0.75;
        f.D7 = 1;
      },
      0));
  cases.push_back(Def<7>(
      [](auto& f) {
        f.F0 = 9;
        f.F1 = 1;
        // Phases 1 and 8 are the two ends that the page offers; one outside them would be lost on
        // the read.
        f.F2 = ObjectSet{1, 8};
        f.F3 = ObjectSet{2};
      },
      0));
  cases.push_back(Def<8>(
      [](auto& f) {
        f.AN1 = 1;
        f.AN2 = ObjectSet{0};
        f.AN3 = 0;
        f.AN4 = ObjectSet{1, 2};
        f.AN5 = 90;
        f.AN6 = 2.5;
        f.AN61 = 1;
        f.AN7 = 9;
        // A direction is kept here because the orb is 2.5. With an orb of 0 the read would set
        // this field to 0 and the mode to 1.
        f.AN8 = 2;
      },
      0));
  cases.push_back(Def<9>(
      [](auto& f) {
        f.O1 = 1;
        f.O2 = ObjectSet{4};
        f.O3 = ObjectSet{2, 3};
        // An orb of 0 is read back as a moment, so this record comes back unchanged just when its
        // mode is 1.
        f.O4 = 0;
      },
      1));
  cases.push_back(Def<10>([](auto& f) {
    f.F1 = 1;
    f.F2 = ObjectSet{0, 1, 2};
    f.F3 = 0;
    f.F4 = ObjectSet{3};
    f.F5 = ObjectSet{1, 10};
    // Above the smallest orb of 0.2 that the read accepts, so it is not raised.
    f.F6 = 0.25;
    f.F7 = 1;
  }));
  cases.push_back(Def<11>([](auto& f) {
    f.LR1 = 1;
    f.LR2 = ObjectSet{2};
    f.LR3 = 0;
    f.LR4 = 5;
    f.LR5 = 1;
    f.LR6 = 60;
  }));
  cases.push_back(Def<12>([](auto& f) {
    f.BT1 = 1;
    f.BT2 = ObjectSet{1};
    f.BT3 = 1;
    f.BT4 = 4;
    f.BT5 = 6;
    f.BT6 = 30.5;
    f.BT7 = 4;
  }));
  cases.push_back(Def<13>([](auto& f) {
    f.CT0 = 3;
    f.CT1 = 1;
    f.CT2 = ObjectSet{0};
    f.CT3 = 0;
    f.CT4 = 9;
    f.CT5 = 1;
    f.CT6 = 90;
  }));
  cases.push_back(Def<14>(
      [](auto& f) {
        f.DAY1 = 3;
        f.DAY2 = ObjectSet{1, 7};
        f.DAY3 = ObjectSet{1, 31};
        f.DAY4 = ObjectSet{12};
        // Times are minutes of the day: 810 is 13:30, and 1439 is 23:59, the last minute.
        f.DAY5 = 810;
        f.DAY6 = 1439;
        f.DAY7 = ObjectSet{4};
      },
      1));
  cases.push_back(Def<15>([](auto& f) { f.VC0 = 0; }));
  cases.push_back(Def<16>(
      [](auto& f) {
        f.PT1 = 0;
        f.PT2 = 39;
        f.PT3 = 5;
        // The object numbers of this record stay clear of 36 and 37, which the picture lists do
        // not contain.
        f.PT35 = 18;
        f.PT4 = 0;
        f.PT5 = 1;
        f.PT6 = 6;
        f.PT65 = 2;
        f.PT100 = 180;
        f.PT7 = ObjectSet{1, 2};
        f.PT8 = ObjectSet{4, 9};
        f.PT9 = 1;
        f.PT10 = 1.5;
        f.PT11 = 4;
        f.PT12 = 5;
      },
      1));
  cases.push_back(Def<17>([](auto& f) {
    f.FPB1 = 1;
    f.FPB2 = 3;
    f.FPB3 = 9;
  }));
  cases.push_back(Def<18>([](auto& f) {
    f.IPL4 = 1;
    f.IPL5 = ObjectSet{2, 8};
    f.IPL1 = 1;
    f.IPL2 = 6;
    f.IPL3 = 1;
  }));
  cases.push_back(Def<19>([](auto& f) {
    f.ZR1 = 1;
    f.ZR2 = 2;
    f.ZR3 = 8;
  }));
  cases.push_back(Def<20>([](auto& f) {
    f.HR1 = 1;
    f.HR2 = 3;
    f.HR3 = 12;
  }));
  cases.push_back(Def<21>([](auto& f) {
    f.RS1 = 1;
    f.RS1A = 1;
    f.RS2 = 10;
    f.RS3 = 5;
    f.RS4 = ObjectSet{3};
    f.RS5 = ObjectSet{4, 5};
    f.RS6 = 1;
    f.RS7 = 2;
    f.RS8 = ObjectSet{1};
    f.RS9 = 3.5;
    f.RS10 = 3;
  }));
  return cases;
}

TEST_F(EventsModelEditorTest, EveryPageGivesBackWhatItShowed) {
  TWW_EdEv e;
  e.show();
  for (TEventDef def : RoundTripCases()) {
    SCOPED_TRACE(def.T);
    // A negative lag is used, so a page that lost the sign would be noticed.
    def.Lag = -7;
    test::ExpectPagesAndKeysGiveBack(e, def);
  }
}

// The editor's pictures, each page in turn, held to the pixels they had:
// a rework of how the pages are built must leave every digest as it is.
TEST_F(EventsModelEditorTest, ThePicturesOfThePagesStayAsTheyWere) {
  TWW_EdEv e;
  // Gives one digest for each page of the tab control, in page order, so the position of a failing
  // entry names the page that changed. Drawing depends on the whole window, so a change outside
  // the pages can alter many of them at once.
  const std::vector<std::string> digests = test::WindowDigests(e, e.PageControl_1A);
  const std::vector<std::string> kept{
      "2c8a8c6f551a6c1d241513063ca6ac300eb950b8", "a6fada66f47dcd7f1ed669418a79290257ab2cb0",
      "5444205d0010e0da0be4f76ea0a07a8ee6642de7", "39c8a9d40fde97127eb4496cd09e8a0acc202bf2",
      "d49fd535e1932e1c509759bbed05b01ed2052449", "ff6a6f29a5d2a8cff0d1782e29ee2f023c5ca1a6",
      "eab696c8957055c2e9f4081975145522d41206f4", "3a0feff7566bfbd7cdd1ab88d7aefb03bf30e923",
      "494c239f4ca1ba540edd45532de7bce5cec715b3", "d8b749167e48ad5f5264275de4fb61919493ac12",
      "9ab590eed685502b10b08c67da662d9c619bdabd", "92a5cd95f3c263d793722efcbedd1bbc1bff057e",
      "bab73bac8c8d21ec5d6f6395aff65f386d9c6322", "ac67db6f718b4fd387fcfb60af983fb8aa823531",
      "0fa7eeb51c411dd2add911e664f657a00c7b4c69", "57414cee12d5539409c701eda58a82b769588032",
      "a4ccdbf96444ac0c1757e4f9724f17d986b49cd5", "b73ecbedda19671b827f0215aeffd6783be7cedb",
      "e3ae0ebb69f5da8e988d98661ae3c60bae84cfdd", "8d4ed1370a815eb3ea8c2ee63e78b4dcaab91c49",
      "7ac9fd4b4ff0634fe5076430cb4c84026cf05114", "dbb674846141f265101b1c299ce34794bdce83a0",
      "14a2b91ab07001272675d36a0b254987249a6088", "3df3357d21d89524c1622291ace45f4b3879eada",
      "7fdf3caf963ebe597c1316e00c3942c5cc1e09f2", "9f0568a95f4c59393697c1c2839a72b9a4b2c1cf",
      "a594631983eda7ebfdd7004358616c368624ad04", "d7c7dc63f9081eaf70e153815ea03966f9bd28fa",
      "14a2b91ab07001272675d36a0b254987249a6088", "5986e12afc207b1b977f9ca37fea1e1c2d2830e0",
      "f931e46a53aa35ddb50f3d74aca568c5cd868289", "3644b481528496a3f03fef78031c7efd3ce6871b",
      "fee5df8366fc320eae52aaec1c4f3ed22350b13e", "02b0ec2f640a7b353b0c5b80d4c76e86a48c436c",
      "0dec2a99a67a4bc5bdf4b40ed7f7785e0cc23626", "087bf147bd43c80eef133f26781a5065ab514fed",
      "71dc9d56ee5f63dc58526ee800b7d452906ffda9", "4e1e576c2348c5507ae65d68512e50fef748f522",
      "2249ce579e38493424aacb7fcd36f1967181cf21", "4f5c25663606adec6e99a9e19f7d882a8219bb1a",
      "b970e64aae8b0e54a3032bb3c365fa08babd26a3", "d55869c2ecdd198f7155daf2c2d1078969c525b2",
      "49ed6b2390c94232649e303726543fb342c74d0f", "7e8ac4120fbffdecc3090c65a04a28eb4a423749",
      "193afdd333c65ff3205023d0f10e1709271ff81c", "508dbe76cd927d5429d483e3f9e9d5c6c8196cf9",
      "8e788966bad3ce5281dc2be23526f109cb96af66", "e6722fdc2f40119fd6f3841cb182f3f802361c16",
      "9a2af3f7cc3ffbfbbff593a9abb3c9bd3ab78dac", "4b9dfe37b289b10254e9f10cd2442208c74d7428",
      "58f7a05dd4e77835cdd22237310fe4511efe57f5", "92aa23d1c692395226b480b283eb1b080b9d300c"};
  // Compares the number of pages before the loop indexes both lists. A page added or removed stops
  // the test here, since the entries after it would be compared with the wrong pages.
  ASSERT_EQ(digests.size(), kept.size());
  for (std::size_t page = 0; page < kept.size(); ++page)
    EXPECT_EQ(digests[page], kept[page]) << "page " << page;
}

// Stored numbers outside the ranges of the spin edits that show them.
std::vector<TEventDef> OutOfRangeSpinCases() {
  // Each value lies where its spin edit cannot go, so the control shows the nearest number it can.
  // Records with two such numbers, as in kinds 20, 21, 23 and 49, check that one edit does not
  // answer for the other.
  std::vector<TEventDef> cases;
  cases.push_back(Def<2>([](auto& f) { f.A9 = 0; }));
  cases.push_back(Def<3>([](auto& f) { f.M8 = 0; }));
  cases.push_back(Def<16>([](auto& f) { f.PT11 = 13; }));
  cases.push_back(Def<20>([](auto& f) { f.HR2 = f.HR3 = 0; }));
  cases.push_back(Def<21>([](auto& f) { f.RS2 = f.RS7 = 0; }));
  cases.push_back(Def<23>([](auto& f) {
    f.IS2 = 0;
    f.IS4 = 1;
  }));
  cases.push_back(Def<31>([](auto& f) { f.NUMANGL7 = 0; }));
  cases.push_back(Def<32>([](auto& f) { f.PL_HOURS3 = 0; }));
  cases.push_back(Def<34>([](auto& f) { f.PRICE0 = -4; }));
  cases.push_back(Def<35>([](auto& f) { f.PRICE1 = 900; }));
  cases.push_back(Def<43>([](auto& f) { f.I_4 = 0; }));
  cases.push_back(Def<45>([](auto& f) { f.C_2 = 9; }));
  cases.push_back(Def<49>([](auto& f) {
    f.ST_5 = -1;
    f.ST_6 = -2;
  }));
  return cases;
}

// A spin edit moves a value it cannot hold to its nearest limit. If the read simply stored what
// the control shows, opening and closing an old event would change it; the read must therefore
// tell an edited control from one that was just filled.
TEST_F(EventsModelEditorTest, SpinEditsChangeAStoredValueOnlyWhenEdited) {
  TWW_EdEv e;
  e.show();
  for (TEventDef def : OutOfRangeSpinCases()) {
    SCOPED_TRACE(def.T);
    // The lag is out of range in the same way. It comes back as 150 here because nobody edits it,
    // while a 150 set in the control is cut to 99.
    def.Lag = 150;
    e.SetCurrentEvent(def);
    e.ReadCurrentEvent();
    EXPECT_EQ(EventTemplates()[def.T], def);
  }
  // The built-in house reception shows houses 1 and 1 over its stored 0 and
  // 0; an OK keeps them, an edit of one takes that one.
  EventTemplates() = BuiltInEventTemplates();
  TEventDef reception = EventTemplates()[20];
  ASSERT_EQ(reception.Fields<20>()->HR2, 0);
  std::string name;
  Answer([](TWW_EdEv&) {}, true);
  ASSERT_TRUE(EditSingleEvent(reception, name, 50, false));
  EXPECT_EQ(reception.Fields<20>()->HR2, 0);
  EXPECT_EQ(reception.Fields<20>()->HR3, 0);
  // The control HReception_H2 belongs to the field HR3. After the edit HR3 is 7, and HR2 keeps its
  // 0 although its control shows 1.
  Answer([](TWW_EdEv& w) { w.HReception_H2->setValue(7); }, true);
  ASSERT_TRUE(EditSingleEvent(reception, name, 50, false));
  EXPECT_EQ(reception.Fields<20>()->HR2, 0);
  EXPECT_EQ(reception.Fields<20>()->HR3, 7);
}

TEST_F(EventsModelEditorTest, DefaultEventIsSavedAndRestoredOnAModelModeShow) {
  TWW_EdEv e;
  e.SetCurrentEvent(Def<12>([](auto& f) { f.BT6 = 15; }));
  e.SetModelMode(nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(e.BitBtnSaveDefaultClick());
  ASSERT_TRUE(std::filesystem::exists(TWW_EdEv::SettingsFile()));
  // The fallback of -1 differs from the expected 0, so a missing key cannot pass for a stored one.
  EXPECT_EQ(TSpecIniFile(TWW_EdEv::SettingsFile()).ReadInteger("OPTIONS", "NObjModel", -1), 0);

  // The templates and the page are reset before the show, so kind 12 and its 15 can come from
  // nowhere but the settings file.
  EventTemplates() = BuiltInEventTemplates();
  e.SetEventKind(0);
  e.show();
  EXPECT_EQ(e.GetEventKind(), 12);
  EXPECT_DOUBLE_EQ(EventTemplates()[12].Fields<12>()->BT6, 15);
  EXPECT_DOUBLE_EQ(e.Between_HEditMask_Angle->Value(), 15);
}

TEST_F(EventsModelEditorTest, DefaultEventFileMissingOrEmptyChangesNothing) {
  TWW_EdEv e;
  e.SetModelMode(nullptr, nullptr, nullptr, nullptr, nullptr);
  e.SetEventKind(3);
  const TEventTemplates before = EventTemplates();
  e.show();
  e.hide();
  // The folder is made first, because writing the settings file needs it and the test starts
  // without one.
  std::filesystem::create_directories(ProgramFilePath("Ini"));
  {
    // The inner block ends the life of this object before the editor opens the same file. The file
    // it leaves has a model number but no event, which is the second case of the test.
    TSpecIniFile ini(TWW_EdEv::SettingsFile());
    ini.WriteInteger("OPTIONS", "NObjModel", 0);
    ASSERT_TRUE(ini.UpdateFile());
  }
  // The window was hidden above because the default event is looked up when the editor is shown;
  // this second show is what makes it read the new file.
  e.show();
  EXPECT_EQ(e.GetEventKind(), 3);
  EXPECT_EQ(EventTemplates()[3], before[3]);
}

TEST_F(EventsModelEditorTest, ReadOnlyDefaultEventFileIsRefusedWithAMessage) {
  TWW_EdEv e;
  e.SetModelMode(nullptr, nullptr, nullptr, nullptr, nullptr);
  std::filesystem::create_directories(ProgramFilePath("Ini"));
  const std::string file = TWW_EdEv::SettingsFile();
  // The file gets known bytes before the write permission is taken away, so the test can compare
  // them afterwards and show that a refused save leaves no half-written file.
  ASSERT_TRUE(test::WriteFileBytes(file, "[OPTIONS]\r\nNObjModel=0\r\n"));
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  EXPECT_FALSE(e.BitBtnSaveDefaultClick());
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].kind, platform::DialogKind::Message);
  EXPECT_EQ(test::ReadFileBytes(file), "[OPTIONS]\r\nNObjModel=0\r\n");
  // Gives the permissions back, since some platforms do not delete a read-only file.
  std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

TEST_F(EventsModelEditorTest, ModeControls) {
  TWW_EdEv e;
  e.SetModelMode(nullptr, nullptr, nullptr, nullptr, nullptr);
  // isVisibleTo() tells whether a control would appear once the editor is shown, so the mode can
  // be checked before show().
  EXPECT_TRUE(e.Panel2->isVisibleTo(&e));
  EXPECT_FALSE(e.Edit2->isVisibleTo(&e));
  EXPECT_FALSE(e.BitBtn6->isVisibleTo(&e));
  EXPECT_FALSE(e.BitBtn7->isVisibleTo(&e));
  e.show();
  EXPECT_EQ(e.VEdit1->toPlainText(), "L1");
  EXPECT_TRUE(e.windowFlags() & Qt::WindowStaysOnTopHint);
  // The expected title goes the same way as the program's own texts, from UTF-8 to its Cp1251
  // bytes and from there to a QString.
  EXPECT_EQ(e.windowTitle(), platform::ToQt(platform::Cp1251(u8"Редактор логических моделей")));
  // The timer runs while the window is open and stops when it is hidden, so a hidden shared editor
  // does no work in the background.
  EXPECT_TRUE(e.Timer1->Enabled());
  e.hide();
  EXPECT_FALSE(e.Timer1->Enabled());
}

class EditorFromMainWindowTest : public test::MainWindowTestBase {};

TEST_F(EditorFromMainWindowTest, ToolsMenuOpensTheEditorOnTheSimpleModel) {
  RegisterEventsModelEditor();
  TForm1& main = Unshown();
  // Finds the action by its object name and gives null if there is none, which is why it is
  // asserted before use.
  auto* item = main.findChild<QAction*>("ZARModelEditor1");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->shortcut(), QKeySequence("Ctrl+Alt+E"));
  item->trigger();
  TWW_EdEv* editor = WW_EdEv();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_TRUE(editor->ModelMode());
  EXPECT_TRUE(editor->Panel2->isVisible());
  EXPECT_FALSE(editor->Edit2->isVisible());
  EXPECT_FALSE(editor->BitBtn6->isVisible());
  EXPECT_TRUE(editor->windowFlags() & Qt::WindowStaysOnTopHint);
  // With the main window's per-bar table the clipboard and test buttons show.
  EXPECT_TRUE(editor->BitBtn5->isVisible());
  editor->hide();
}

}  // namespace
}  // namespace pendrel

namespace pendrel {
namespace {

// The cycle picker is reached through an entry point that may be empty. The button is off while it
// is empty, and when it is filled the picker gets the editor's own table and an event to fill in.
// Its answer decides whether that event becomes the current one.
TEST_F(EventsModelEditorTest, CreateCycleTakesThePickersEventAsTheCurrentOne) {
  TFindDynamic table;
  TWW_EdEv e;
  e.SetModelMode(nullptr, &table, nullptr, nullptr, nullptr);
  e.SetEventKind(30);
  e.show();
  e.Timer1Timer();
  EXPECT_FALSE(e.BitBtn13->isEnabled()) << "no picker in this build";

  int asked = 0;
  bool answer = false;
  ShellEntryPoints().PickCycleEvent = [&](TFindDynamic& t, TEventDef& event) {
    ++asked;
    EXPECT_EQ(&t, &table);
    // The event is written just before the picker reports success, so the first run, which answers
    // false, leaves it alone.
    if (answer) MakeCycleEvent(event, 20, 1.5);
    return answer;
  };
  // The button's state is refreshed by the timer handler, so it must run again after the entry
  // point is filled; until then the button would still be off.
  e.Timer1Timer();
  ASSERT_TRUE(e.BitBtn13->isEnabled());
  // Closed without a cycle: the page keeps what it had.
  const double before = e.NumInp_Num_Cycle->Value();
  e.BitBtn13->click();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(e.NumInp_Num_Cycle->Value(), before);
  answer = true;
  // The second click takes the event over: the page stays on kind 30 and shows the period of 20
  // that the picker stored.
  e.BitBtn13->click();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(e.GetEventKind(), 30);
  EXPECT_DOUBLE_EQ(e.NumInp_Num_Cycle->Value(), 20);
}

}  // namespace
}  // namespace pendrel
