// The events model editor's pages of kinds 22 to 51: what each page shows
// of its working record and reads back, the asteroid list, the page rules
// that follow the chosen items, and the price-change targets of the price
// pages.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <functional>
#include <string>
#include <vector>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "editor_test_defs.h"
#include "event_editors/ui/events_model_editor.h"
#include "event_editors/ui/fuzzy_grade_dialog.h"
#include "event_editors/ui/price_change_frame.h"
#include "events/definitions/event_ini.h"
#include "events/definitions/event_templates.h"
#include "events/names/event_display_names.h"
#include "events/tables/technique_names.h"
#include "events/targets/price_change_targets.h"
#include "foundation/files/settings_file.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "main_window_fixture.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"

namespace pendrel {
namespace {

using test::Def;
using test::ReadBack;
using test::Target;

std::string Text(const QString& text) {
  return platform::FromQt(text);
}

// The pages report through message boxes, and dialogs_ records these instead of opening them, so a
// test can check that a page complained or that it stayed silent. Shown() keeps growing until
// ClearShown() is called, so a test that counts messages per case has to clear it before each
// case.
class EventPagesTest : public test::ProgramStateTest {
 protected:
  // Adds up the comparisons as 0 or 1, so modal runs recorded by the same object are left out of
  // the count.
  int Messages() const {
    int n = 0;
    for (const auto& shown : dialogs_.Shown()) n += shown.kind == platform::DialogKind::Message;
    return n;
  }

  platform::TestDialogs dialogs_;
};

// One definition per kind with controls, at values its page offers: sets
// and conditions (which no control reads) set apart from the defaults,
// angles in whole seconds, ages in four decimals, asteroid numbers
// ascending with the empty slots last, no negative grade on a frame
// without its direction list.
std::vector<TEventDef> RoundTripCases() {
  std::vector<TEventDef> cases;
  cases.push_back(Def<23>([](auto& f) {
    f.IS1 = 1;
    f.IS2 = 7;
    f.IS3 = ObjectSet{0, 1, 2};
    f.IS4 = 5;
    f.IS5 = 30.5;
    f.IS6 = 120.25;
    f.IS7 = 1;
  }));
  // The second record of kind 23 covers the other state of the centre: kNoEventValue stands for an
  // unchecked centre box, where the record above has an angle of 120.25.
  cases.push_back(Def<23>([](auto& f) {
    f.IS4 = 3;
    f.IS6 = kNoEventValue;
  }));
  cases.push_back(Def<24>([](auto& f) {
    f.PD1 = 1;
    f.PD2 = 1;
    f.PD3 = 3;
    f.PD4 = ObjectSet{4, 5};
  }));
  cases.push_back(Def<25>([](auto& f) {
    f.MA1 = 1;
    f.MA2 = 2;
    f.MA3 = ObjectSet{2, 3};
    f.MA3A = ObjectSet{0};
    f.MA4.Signs = ObjectSet{1, 5};
    f.MA4.CondMode = 2;
    f.MA5 = ObjectSet{1, 4};
  }));
  cases.push_back(Def<26>(
      [](auto& f) {
        f.ATA1 = 1;
        // Five numbers go into the first slots and the other 65 of the 70 become 0. Reading the
        // list makes the same form, so the record can be compared as a whole.
        f.ATA2 = {1, 2, 3, 10, 433};
        f.ATA3 = ObjectSet{1};
        f.ATA4 = 1;
        f.ATA5 = ObjectSet{0, 1};
        f.ATA6 = 4.0;
        f.ATA7 = 3;
      },
      1));
  cases.push_back(Def<29>([](auto& f) {
    f.TST1 = 2;
    f.TST2 = 45.125;
    f.TST3 = 50.5;
  }));
  cases.push_back(Def<30>([](auto& f) {
    f.NEV1 = 25;
    f.NEV2 = 1;
    f.NEV3 = -12.5;
    f.NEV4 = 15.5;
    f.NEV5 = 3;
    f.NEV6 = 4;
    f.NEV7 = 5;
    f.NEV8 = 7;
    f.NEV9 = 0.75;
  }));
  cases.push_back(Def<31>(
      [](auto& f) {
        f.NUMANGL1 = 1;
        // This is an object number, not a list position: 38 sits at index 36 of the object list. A
        // page that mixed up the two would give back another number here.
        f.NUMANGL2 = 38;
        f.NUMANGL3 = 5;
        f.NUMANGL4 = 11;
        f.NUMANGL5 = 2;
        // Reading function 5 makes CM 1, so a record with this function and another mode could not
        // come back equal.
        f.NUMANGL6 = 5;
        f.NUMANGL7 = 12;
        f.NUMANGL8 = 2.5;
        f.NUMANGL9 = 10.30;
      },
      1));
  cases.push_back(Def<32>(
      [](auto& f) {
        f.PL_HOURS2 = 1;
        f.PL_HOURS3 = 17;
        f.PL_HOURS1 = ObjectSet{0, 6};
      },
      1));
  cases.push_back(Def<33>([](auto& f) {
    f.METR1 = 1;
    f.METR11 = 1;
    f.METR2 = 4;
    f.METR3 = 6;
    f.METR4 = 2.5;
    f.METR5 = 3;
  }));
  cases.push_back(Def<34>([](auto& f) {
    f.PRICE0 = 12;
    f.PRICE2 = 2;
    f.PRICE5 = 50;
    f.PRICE3 = Target(2, 1, -3, 5);
  }));
  cases.push_back(Def<35>([](auto& f) {
    f.PRICE1 = 10;
    f.PRICE3 = Target(2, 1, 3, 5);
    f.PRICE5 = Target(0, -1.5, 1, 2);
    f.PRICE7 = Target(3, 1, 1, 2);
    f.PRICE8 = 4;
    f.PRICE10 = 2;
  }));
  cases.push_back(Def<42>(
      [](auto& f) {
        f.U_R_1 = 1;
        f.U_R_2 = 3;
        f.U_R_3 = 4;
        f.U_R_4 = 11;
        f.U_R_5 = ObjectSet{1, 2};
        // A coordinate code of the list, which is item 2 there; RulershipCoordinateCodes walks
        // through the pairs of code and item.
        f.U_R_6 = 8;
        f.U_R_7 = 5;
      },
      1));
  cases.push_back(Def<43>([](auto& f) {
    f.I_1 = 12;
    f.I_2 = 3.5;
    f.I_3 = ObjectSet{0, 1, 2};
    f.I_4 = 7;
  }));
  cases.push_back(Def<45>(
      [](auto& f) {
        f.C_1 = ObjectSet{0, 1, 2, 3};
        f.C_2 = 4;
        f.C_3 = ObjectSet{1, 2};
        f.C_4 = 1;
        f.C_5 = 2.25;
        f.C_6 = 1;
        f.C_7 = 2;
      },
      1));
  cases.push_back(Def<46>(
      [](auto& f) {
        f.S_1 = 2;
        f.S_2 = ObjectSet{1};
        f.S_3 = 1;
        f.S_4 = ObjectSet{2};
        f.S_5 = 1.5;
        f.S_6 = ObjectSet{1};
        f.S_7 = 4;
      },
      1));
  cases.push_back(Def<47>(
      [](auto& f) {
        f.U_1 = ObjectSet{0};
        f.U_2 = ObjectSet{1};
        f.U_3 = 0.25;
      },
      1));
  cases.push_back(Def<48>(
      [](auto& f) {
        f.F_1 = "SP500 earnings";
        f.F_6 = 2;
        f.F_2 = -3.5;
        f.F_3 = 10;
        f.F_4 = 250;
        f.F_5 = 1;
        f.F_7 = 2;
      },
      1));
  cases.push_back(Def<49>([](auto& f) {
    f.ST_1 = ObjectSet{0, 1};
    f.ST_2 = 6;
    f.ST_3 = 10.5;
    f.ST_4 = 15.25;
    f.ST_5 = 100;
    f.ST_6 = 20;
  }));
  cases.push_back(Def<50>([](auto& f) {
    f.PAR_1 = 9;
    f.PAR_2 = 1;
  }));
  return cases;
}

// The technique names are global and are set before show(), because showing the window is what
// fills the technique lists. Without them the lists would offer "Natal" alone, and the records
// that store a higher technique would have no item to select. They are cleared at the end so that
// later tests start without them.
TEST_F(EventPagesTest, EveryPageGivesBackWhatItShowed) {
  SetTechniqueNames(1, "Solar Arc", "SA");
  SetTechniqueNames(2, "Progressions", "PR");
  TWW_EdEv e;
  e.show();
  for (TEventDef def : RoundTripCases()) {
    SCOPED_TRACE(int(def.T));
    def.Lag = 9;
    test::ExpectPagesAndKeysGiveBack(e, def);
  }
  // None of these records breaks a page rule, so showing and reading them must not open a message,
  // such as the one about more than 70 asteroids.
  EXPECT_EQ(Messages(), 0);
  e.hide();
  ClearTechniqueNames();
}

TEST_F(EventPagesTest, PagesWithoutControlsLeaveTheirRecords) {
  // Values no page could make: neither showing nor reading may touch them.
  EventTemplates()[22] = Def<22>(
      [](auto& f) {
        f.MM1 = 7;
        f.MM3 = "kept";
      },
      5);
  EventTemplates()[27] = Def<27>([](auto& f) { f.ZA8 = 9; }, 3);
  EventTemplates()[36] = Def<36>([](auto& f) { f.PRICE_1_7 = -4; }, 2);
  EventTemplates()[37] = Def<37>([](auto& f) { f.PR_M2 = ObjectSet{7}; });
  EventTemplates()[39] = Def<39>([](auto& f) { f.IMPORTANT_T2 = 1.5; });
  EventTemplates()[40] = Def<40>([](auto& f) { f.INTERACT_3 = 2.5; }, 1);
  EventTemplates()[41] = Def<41>([](auto& f) { f.UWAVE.Period = 29.5; });
  EventTemplates()[44] = Def<44>([](auto& f) { f.W_6 = 3; });
  EventTemplates()[51] = Def<51>([](auto& f) { f.DZ_5 = 2; });
  // The copy is taken after the odd values are stored and before an editor exists, so a change
  // made while the editor is built, shown or read would be seen. Kinds 28 and 38 get no odd values
  // above and are compared with the templates they already have.
  const auto before = EventTemplates();
  TWW_EdEv e;
  for (int kind : {22, 27, 28, 36, 37, 38, 39, 40, 41, 44, 51}) {
    SCOPED_TRACE(kind);
    e.SetEventKind(kind);
    e.ShowCurrentEvent();
    e.ReadCurrentEvent();
    TEventDef expected = before[static_cast<std::size_t>(kind)];
    // The lag is copied from the record as it stands after the read, which takes it out of the
    // comparison. The kind, the mode and the fields still have to match.
    expected.Lag = EventTemplates()[static_cast<std::size_t>(kind)].Lag;
    EXPECT_EQ(EventTemplates()[static_cast<std::size_t>(kind)], expected);
  }
  // The made-elsewhere kinds show their text.
  EXPECT_EQ(Text(e.Panel18->text()), EventDisplayName(EventTemplates()[40], true, ""));
  EXPECT_EQ(Text(e.Panel19->text()), EventDisplayName(EventTemplates()[41], true, ""));
  EXPECT_EQ(Text(e.Panel24->text()), EventDisplayName(EventTemplates()[51], true, ""));
  // Guards the comparison above it, which would also pass if both texts were empty.
  EXPECT_FALSE(e.Panel24->text().isEmpty());
}

// Each case goes from text to slots and back. Newline, blank and comma separate entries, and a
// range may run either way, so "10 3..1" gives 1, 2, 3, 10. Zero, words and a range with an
// unreadable end are dropped, and a repeated number is stored once. On the way back neighbouring
// numbers are folded into a range, which is why "10 3..1" returns as "1..3" and "10" on two lines.
TEST_F(EventPagesTest, AsteroidNumbersFillTheSlotsInIncreasingOrder) {
  struct Case {
    const char* memo;
    std::vector<std::int32_t> numbers;
    int messages;
    const char* shown;  // the memo after showing the slots again
  };
  // The expected result of "1..100": the first 70 numbers fill the slots, the other 30 are
  // dropped, and one message is shown for the whole text, not one for each number lost.
  std::vector<std::int32_t> seventy;
  for (int n = 1; n <= 70; ++n) seventy.push_back(n);
  const Case cases[] = {
      {"1..3\n10", {1, 2, 3, 10}, 0, "1..3\n10"},
      {"10 3..1", {1, 2, 3, 10}, 0, "1..3\n10"},
      {"1..100", seventy, 1, "1..70"},
      {"0, 5", {5}, 0, "5"},
      {"abc, 5", {5}, 0, "5"},
      {"7,abc..9, 7", {7}, 0, "7"},
      {"abc", {}, 0, ""},
      {"", {}, 0, ""},
  };
  TWW_EdEv e;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.memo);
    dialogs_.ClearShown();
    // Every slot starts at 99, so a read that wrote the new numbers but did not clear the slots
    // behind them would leave 99s and fail.
    EventTemplates()[26] = Def<26>([](auto& f) { f.ATA2.fill(99); });
    e.SetCurrentEvent(EventTemplates()[26]);
    e.Memo_Asteroid_Set->setPlainText(c.memo);
    const auto& stored = ReadBack<26>(e).ATA2;
    std::vector<std::int32_t> expected = c.numbers;
    // Pads the expected numbers with zeros to the full 70 slots, so unused slots are checked too.
    // For "abc" this makes 70 zeros.
    expected.resize(70, 0);
    EXPECT_EQ(std::vector<std::int32_t>(stored.begin(), stored.end()), expected);
    ASSERT_EQ(Messages(), c.messages);
    if (c.messages) {
      EXPECT_EQ(dialogs_.Shown().back().text, "No more than 70 in one event!");
      EXPECT_EQ(dialogs_.Shown().back().caption, "");
    }
    // The second half of the round trip: the memo is filled again from the stored slots, so what
    // it shows is the tidy form and no longer the typed text.
    e.ShowCurrentEvent();
    EXPECT_EQ(Text(e.Memo_Asteroid_Set->toPlainText()), c.shown);
  }
}

TEST_F(EventPagesTest, StelliumCentreIsUsedOnlyWhenChecked) {
  TWW_EdEv e;
  // Without a centre the mask shows 0 and is disabled, and the read must give back kNoEventValue
  // and not that 0, which would be a real angle.
  e.SetCurrentEvent(Def<23>([](auto& f) { f.IS6 = kNoEventValue; }));
  EXPECT_FALSE(e.CheckBox_InSector_Arc_Center->isChecked());
  EXPECT_DOUBLE_EQ(e.HEditMask_InSector_Arc_Center->Value(), 0);
  EXPECT_FALSE(e.HEditMask_InSector_Arc_Center->isEnabled());
  EXPECT_EQ(ReadBack<23>(e).IS6, kNoEventValue);

  e.CheckBox_InSector_Arc_Center->setChecked(true);
  EXPECT_TRUE(e.HEditMask_InSector_Arc_Center->isEnabled());
  // Mask values are written as degrees and minutes, not as a decimal fraction: 45.30 is 45 degrees
  // 30 minutes, and the record gets 45 + 30/60 = 45.5.
  e.HEditMask_InSector_Arc_Center->SetValue(45.30);
  EXPECT_DOUBLE_EQ(ReadBack<23>(e).IS6, 45.5);
  e.ShowCurrentEvent();
  EXPECT_TRUE(e.CheckBox_InSector_Arc_Center->isChecked());
  // Unchecking takes the angle out of the record even though the mask had one: the read goes by
  // the check box, not by the number.
  e.CheckBox_InSector_Arc_Center->setChecked(false);
  EXPECT_EQ(ReadBack<23>(e).IS6, kNoEventValue);
}

TEST_F(EventPagesTest, AgesAreShownInFourDecimalsAndKeptWhenUnreadable) {
  TWW_EdEv e;
  e.SetCurrentEvent(Def<29>([](auto& f) {
    f.TST2 = 90;
    f.TST3 = 7.25;
  }));
  // Both ages are right-aligned to ten characters with four decimals: 90 takes seven characters
  // and three blanks, 7.25 takes six and four.
  EXPECT_EQ(Text(e.MaskEdit_TrsTime_T1->text()), "   90.0000");
  EXPECT_EQ(Text(e.MaskEdit_TrsTime_T2->text()), "    7.2500");
  // The two texts test different paths. "abc" cannot be read, so the stored 90 stays, while "
  // 12,5" is read as 12.5 with its leading blank ignored and the comma taken as the decimal sign.
  e.MaskEdit_TrsTime_T1->setText("abc");
  e.MaskEdit_TrsTime_T2->setText(" 12,5");
  const auto& age = ReadBack<29>(e);
  EXPECT_DOUBLE_EQ(age.TST2, 90);
  EXPECT_DOUBLE_EQ(age.TST3, 12.5);
}

TEST_F(EventPagesTest, AngleFunctionModeAndCoordinates) {
  TWW_EdEv e;
  e.SetCurrentEvent(Def<31>([](auto& f) { f.NUMANGL6 = 5; }));
  EXPECT_EQ(e.ComboBox_NumAngl_Func->currentText(), "Extremum");
  e.ReadCurrentEvent();
  // The page has no say of its own in this mode: the read derives CM from the function, and
  // "Extremum" gives 1.
  EXPECT_EQ(EventTemplates()[31].CM, 1);
  struct Case {
    int function;
    std::uint8_t mode;
  };
  // Functions on both sides of the places where the mode changes. Of these, 1, 9, 17 and 23 give
  // CM 0 and the others give 1, so the mode cannot be told from a single limit on the function
  // number.
  for (const Case& c : {Case{1, 0}, Case{3, 1}, Case{8, 1}, Case{9, 0}, Case{14, 1}, Case{16, 1},
                        Case{17, 0}, Case{21, 1}, Case{22, 1}, Case{23, 0}}) {
    e.ComboBox_NumAngl_Func->setCurrentIndex(c.function);
    e.ReadCurrentEvent();
    EXPECT_EQ(EventTemplates()[31].CM, c.mode) << c.function;
  }

  // List positions and stored codes differ: item 9 is stored as 1 and item 7 as 11. Changing the
  // order of the list without its codes would change what saved events mean.
  e.ComboBox_NumAngl_Mera->setCurrentIndex(9);  // 'Right Ascension'
  EXPECT_EQ(ReadBack<31>(e).NUMANGL4, 1);
  e.ComboBox_NumAngl_Mera->setCurrentIndex(7);  // 'Distance to Earth'
  EXPECT_EQ(ReadBack<31>(e).NUMANGL4, 11);
  // A stored code the list does not offer leaves the list as it was, so
  // the read stores the code of that item.
  for (std::uint8_t code : {3, 9, 10}) {
    // Writes past the page straight into the working record, since the list itself cannot produce
    // these codes. Item 7 is still selected from the step before, and that is why each read ends
    // with 11.
    EventTemplates()[31].Fields<31>()->NUMANGL4 = code;
    e.ShowCurrentEvent();
    EXPECT_EQ(e.ComboBox_NumAngl_Mera->currentIndex(), 7) << int(code);
    EXPECT_EQ(ReadBack<31>(e).NUMANGL4, 11);
  }
  // The object lists carry object numbers: 38 follows 35.
  e.SetCurrentEvent(Def<31>([](auto& f) { f.NUMANGL2 = 38; }));
  EXPECT_EQ(e.ComboBox_NumAngl_Obj1->currentIndex(), 36);
}

TEST_F(EventPagesTest, RulershipCoordinateCodes) {
  TWW_EdEv e;
  e.SetCurrentEvent(Def<42>([](auto& f) { f.U_R_6 = 2; }));
  EXPECT_EQ(e.ComboBox_Ext_Rule_Mera->currentIndex(), 1);
  e.ComboBox_Ext_Rule_Mera->setCurrentIndex(2);
  EXPECT_EQ(ReadBack<42>(e).U_R_6, 8);
  // Code 5 has no item in this list, so the show leaves item 2 selected and the read replaces the
  // 5 by that item's code, 8.
  EventTemplates()[42].Fields<42>()->U_R_6 = 5;
  e.ShowCurrentEvent();
  EXPECT_EQ(e.ComboBox_Ext_Rule_Mera->currentIndex(), 2);
  EXPECT_EQ(ReadBack<42>(e).U_R_6, 8);
}

TEST_F(EventPagesTest, ControlsFollowTheChosenItems) {
  TWW_EdEv e;
  struct Cycle {
    int kind;
    bool body, panel, curvature;
  };
  // Of these cycle kinds 6 and 17 need a body, 4 and 25 open the panel, and 25 alone adds the
  // curvature. The neighbours 5 and 18 mark where the body list goes away again.
  for (const Cycle& c :
       {Cycle{0, false, false, false}, Cycle{4, false, true, false}, Cycle{5, false, false, false},
        Cycle{6, true, false, false}, Cycle{17, true, false, false}, Cycle{18, false, false, false},
        Cycle{25, false, true, true}}) {
    SCOPED_TRACE(c.kind);
    EventTemplates()[30].Fields<30>()->NEV1 = static_cast<std::uint8_t>(c.kind);
    e.ShowCurrentEvent();
    // The editor is not shown in this test, so isVisible() would be false for every control.
    // isHidden() reports the control's own flag and works without a window on the screen.
    EXPECT_EQ(!e.ComboBox_NumObjGravit->isHidden(), c.body);
    EXPECT_EQ(!e.Panel13->isHidden(), c.panel);
    EXPECT_EQ(!e.NumInp2->isHidden(), c.curvature);
    EXPECT_EQ(!e.Label_Curvature->isHidden(), c.curvature);
  }
  // The body list follows a change of the kind, not only a show.
  e.ComboBox_NumKind->setCurrentIndex(8);
  EXPECT_FALSE(e.ComboBox_NumObjGravit->isHidden());

  struct Indicator {
    int indicator;
    bool orb, harmonic;
  };
  // Indicators 4, 14, 16 and 18 have no orb, and of these 16 has no harmonic either. The two
  // controls therefore have separate rules and must not be switched together.
  for (const Indicator& c :
       {Indicator{0, true, true}, Indicator{3, true, true}, Indicator{4, false, true},
        Indicator{10, true, true}, Indicator{13, true, true}, Indicator{14, false, true},
        Indicator{16, false, false}, Indicator{18, false, true}}) {
    SCOPED_TRACE(c.indicator);
    e.ComboBox5->setCurrentIndex(c.indicator);
    EXPECT_EQ(!e.HEditMask2->isHidden(), c.orb);
    EXPECT_EQ(!e.Label_Indicator_Orb->isHidden(), c.orb);
    EXPECT_EQ(!e.SpinEdit6->isHidden(), c.harmonic);
  }

  for (int function = 0; function < 24; ++function) {
    e.ComboBox_NumAngl_Func->setCurrentIndex(function);
    EXPECT_EQ(!e.Panel20->isHidden(), function == 18 || function == 19) << function;
  }
  for (int kind = 0; kind < 3; ++kind) {
    e.ComboBox_TrsTime_Kind->setCurrentIndex(kind);
    EXPECT_EQ(!e.MaskEdit_TrsTime_T2->isHidden(), kind == 2);
    EXPECT_EQ(!e.Label_TrsTime_And->isHidden(), kind == 2);
  }
  e.ComboBox4->setCurrentIndex(1);
  EXPECT_TRUE(e.BitBtn_PlanetaryH_S->isHidden());
  e.ComboBox4->setCurrentIndex(0);
  EXPECT_FALSE(e.BitBtn_PlanetaryH_S->isHidden());

  // Aspect strength: the mode list only with a culmination, and its read.
  for (int culmination = 0; culmination < 3; ++culmination) {
    e.AdvAsp_ComboBox_CulmKind->setCurrentIndex(culmination);
    EXPECT_EQ(e.AdvAsp_ComboBoxDiskrCont->isEnabled(), culmination != 1);
  }
  // Only the first item gives mode 0. An empty selection (-1) is read as 1, the same as the second
  // item.
  for (int item : {0, 1, -1}) {
    e.AdvAsp_ComboBoxDiskrCont->setCurrentIndex(item);
    e.ReadCurrentEvent();
    EXPECT_EQ(EventTemplates()[45].CM, item == 0 ? 0 : 1) << item;
  }
}

TEST_F(EventPagesTest, TimerFollowsTheSwissEphemerisSwitch) {
  TWW_EdEv e;
  e.show();
  // The library must be bound and the calculation settings must use it.
  const bool was_loaded = SwissBinding().loaded;
  const struct {
    bool loaded;
    std::int32_t status;
    bool on;
  } cases[] = {{true, 0, false}, {true, 2, true}, {true, 1, true}, {false, 2, false}};
  for (const auto& c : cases) {
    SwissBinding().loaded = c.loaded;
    Calculation().UseSwissEphemStatus = c.status;
    // The handler is called directly, so the test does not wait for the timer to fire. It has to
    // run after both settings are made, since it is what brings the panel in line with them.
    e.Timer1Timer();
    EXPECT_EQ(e.Panel12->isEnabled(), c.on) << c.loaded << " " << c.status;
  }
  SwissBinding().loaded = was_loaded;
  e.hide();
}

TEST_F(EventPagesTest, PriceRegressionSentence) {
  TWW_EdEv e;
  // Made with a depth of at most 2 and 'Close' chosen.
  EXPECT_EQ(e.SpinEdit2->maximum(), 2);
  EXPECT_EQ(Text(e.Panel14->text()), "Close");
  e.SetCurrentEvent(Def<34>([](auto& f) {
    f.PRICE0 = 0;
    f.PRICE2 = 1;
    f.PRICE5 = 1;
  }));
  EXPECT_EQ(Text(e.Panel14->text()), "High");
  EXPECT_EQ(Text(e.Panel15->text()), "High");
  EXPECT_EQ(Text(e.Label122->text()), "current");
  EXPECT_EQ(Text(e.Label19->text()), "trades ago");
  EXPECT_EQ(Text(e.Label123->text()), "than High 1 trades ago");
  // The sentence follows the spin edit without another show. A shift of 0 reads as "current" and
  // is compared with the price 1 trade ago; a shift of 3 is compared with the one 4 trades ago,
  // since the depth of 1 is added to it.
  e.SpinEdit4->setValue(3);
  EXPECT_EQ(Text(e.Label122->text()), "3 trades ago");
  EXPECT_EQ(Text(e.Label77->text()), "3 trades ago");
  EXPECT_EQ(Text(e.Label19->text()), "+3 trades ago");
  EXPECT_EQ(Text(e.Label123->text()), "than High 4 trades ago");
  EXPECT_FALSE(e.Label123->isHidden());
  // With a depth of 0 there is no earlier price to compare with, so the second half of the
  // sentence disappears as a whole.
  e.SpinEdit2->setValue(0);
  for (QWidget* part :
       std::initializer_list<QWidget*>{e.Label2, e.Label59, e.Panel15, e.Label19, e.Label123})
    EXPECT_TRUE(part->isHidden()) << Text(part->objectName());
  e.ComboBox3->setCurrentIndex(0);
  EXPECT_EQ(Text(e.Panel14->text()), "Open");
}

TEST_F(EventPagesTest, TheFourTargetFramesAreSetUpForTheirPages) {
  TWW_EdEv e;
  struct Case {
    TFFr_Changes* frame;
    bool sign, non_active;
    const char* down;
    const char* up;
  };
  // The frames are of one class and differ by their setup: two show a direction, and the three of
  // the bar page offer a fourth kind, "Non Active", which the frame of kind 34 lacks.
  const Case cases[] = {
      {e.FFr_Changes_Event34_Kind0, true, false, "Lower", "Higher"},
      {e.Fr_PriceEv_PrBarStruct_LowHigh, false, true, "", ""},
      {e.Fr_PriceEv_PrBarStruct_OpenClose, true, true, "Negative", "Positive"},
      {e.Fr_PriceEv_PrBarStruct_LowOpen, false, true, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.frame->objectName()));
    EXPECT_EQ(c.frame->Tag(), -1);
    EXPECT_EQ(c.frame->Owner(), &e);
    EXPECT_EQ(c.frame->ShowSign(), c.sign);
    EXPECT_EQ(c.frame->ListBoxKind->count(), c.non_active ? 4 : 3);
    EXPECT_EQ(Text(c.frame->ListBoxDirection->item(0)->text()), c.down);
    EXPECT_EQ(Text(c.frame->ListBoxDirection->item(1)->text()), c.up);
  }
}

TEST_F(EventPagesTest, BarProportionsCountTheirCombinations) {
  TWW_EdEv e;
  e.SetCurrentEvent(Def<35>([](auto& f) {
    f.PRICE3 = Target(2, 1, 1, 5);
    f.PRICE5 = Target(2, 1, -2, 5);
    f.PRICE7 = Target(2, 1, 0, 5);
  }));
  // The count is the product of the three frames at five grades each: the low-high frame gives 5,
  // the open-close frame gives 11 (five down, five up and zero) and the low-open frame gives 6
  // (five and zero), so 5 * 11 * 6 = 330.
  EXPECT_EQ(Text(e.Panel17->text()), "330 combinations");
  for (QLabel* picture : {e.Image5, e.Image6, e.Image7}) EXPECT_FALSE(picture->isHidden());

  // Choosing a kind in a frame recounts and shows its picture.
  e.Fr_PriceEv_PrBarStruct_LowHigh->ListBoxKind->setCurrentRow(3);  // "Non Active"
  EXPECT_EQ(Text(e.Panel17->text()), "66 combinations");
  EXPECT_TRUE(e.Image5->isHidden());
  e.Fr_PriceEv_PrBarStruct_LowOpen->ListBoxKind->setCurrentRow(0);
  EXPECT_EQ(Text(e.Panel17->text()), "22 combinations");
  const auto& bar = ReadBack<35>(e);
  EXPECT_EQ(bar.PRICE3.Kind, 3);
  // The frame that was not touched must give back its whole target, direction included.
  EXPECT_EQ(bar.PRICE5, Target(2, 1, -2, 5));
  EXPECT_EQ(bar.PRICE7.Kind, 0);
}

TEST_F(EventPagesTest, SmallHandlersAndTools) {
  TWW_EdEv e;
  e.SetCurrentEvent(Def<47>([](auto& f) { f.U_3 = 2; }));
  e.SpeedButton2->click();
  EXPECT_DOUBLE_EQ(ReadBack<47>(e).U_3, 0.25);

  // The series name is cut to 50 characters; the mode is the inner page.
  e.SetCurrentEvent(Def<48>([](auto& f) { f.F_1 = std::string(60, 'x'); }));
  EXPECT_TRUE(e.Edit1_Fund->isReadOnly());
  // The inner page is not a field of the record: its index is read into CM, so choosing page 1
  // makes mode 1.
  e.PageControl2->setCurrentIndex(1);
  const auto& fund = ReadBack<48>(e);
  EXPECT_EQ(fund.F_1, std::string(50, 'x'));
  EXPECT_EQ(EventTemplates()[48].CM, 1);

  // The astro techniques follow "Natal".
  SetTechniqueNames(1, "Solar Arc", "SA");
  e.show();
  ASSERT_EQ(e.AstroTech_ComboBox_Rasw1->count(), 2);
  EXPECT_EQ(Text(e.AstroTech_ComboBox_Rasw1->itemText(0)), "Natal");
  EXPECT_EQ(Text(e.AstroTech_ComboBox_Rasw2->itemText(1)), "Solar Arc");
  e.hide();
  ClearTechniqueNames();

  // 'Create Cycle!' needs a dynamics table; the other page tools are on.
  EXPECT_FALSE(e.BitBtn13->isEnabled());
  for (QPushButton* tool : {e.BitBtn19, e.BitBtn37, e.BitBtn29, e.BitBtnBest, e.SpeedButton3_Fund})
    EXPECT_TRUE(tool->isEnabled()) << Text(tool->objectName());
  // The orb figure and the standard criteria are.
  EXPECT_TRUE(e.SpeedButton4->isEnabled());
  EXPECT_TRUE(e.BitBtn16->isEnabled());
}

class PricePagesFromMainWindowTest : public test::MainWindowTestBase {};

TEST_F(PricePagesFromMainWindowTest, GradeButtonOfABarFrameOpensTheGradeDialog) {
  RegisterEventsModelEditor();
  TForm1& main = Unshown();
  main.findChild<QAction*>("ZARModelEditor1")->trigger();
  TWW_EdEv* editor = WW_EdEv();
  ASSERT_NE(editor, nullptr);
  editor->SetEventKind(35);
  TFFr_Changes& frame = *editor->Fr_PriceEv_PrBarStruct_OpenClose;
  frame.ListBoxKind->setCurrentRow(2);
  platform::TestDialogs dialogs;
  // The answer has to be in place before the button is clicked, because the click does not return
  // until the dialog is finished. Clicking OK sets the modalResult property, and handing it back
  // ends the modal run with that result.
  dialogs.AnswerModal([](QWidget& w) {
    auto& dialog = static_cast<TDFuzzy_Grade&>(w);
    EXPECT_EQ(dialog.SpinEdit1->maximum(), kFrameMaxGrades);
    dialog.SpinEdit1->setValue(3);
    dialog.BitBtnOk->click();
    return dialog.property("modalResult").toInt();
  });
  frame.BitBtnGrade->click();
  EXPECT_EQ(frame.SpinEditGrades->value(), 3);
  // Calls the timer handler by hand so that the panel is checked with the new number of grades.
  editor->Timer1Timer();
  // Three grades with a direction and the zero grade: 7 for this frame.
  const int others = TargetCombinationCount(*editor->Fr_PriceEv_PrBarStruct_LowHigh, true) *
                     TargetCombinationCount(*editor->Fr_PriceEv_PrBarStruct_LowOpen, false);
  EXPECT_EQ(Text(editor->Panel17->text()), std::to_string(others * 7) + " combinations");
  // This editor is the shared instance and outlives the test, so it is not left open for the next
  // one.
  editor->hide();
}

}  // namespace
}  // namespace pendrel
