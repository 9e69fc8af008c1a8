// The criteria chooser: its opening, pages, remembered state, files,
// pickers and list commands, and the manual orb/step table.
#include "event_editors/ui/criteria_chooser.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "astro_events/ui/object_set_dialog.h"
#include "event_editors/chooser_state.h"
#include "event_editors/ui/orb_step_dialog.h"
#include "events/models/event_models.h"
#include "foundation/chart/chart_record.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/ui/mask_edits.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"
#include "shell/criteria_sources.h"
#include "shell/ui/dialog_hooks.h"

namespace pendrel {
namespace {

using platform::mrCancel;
using platform::mrOk;

class CriteriaChooserTest : public test::ProgramStateTest {
 protected:
  // The chooser's modal run: `drive` works the window, then OK or Cancel.
  void Answer(std::function<void(TWWEv_Iter&)> drive, bool ok = true) {
    dialogs_.AnswerModal([drive, ok](QWidget& w) {
      auto& window = static_cast<TWWEv_Iter&>(w);
      window.Timer1Timer();
      drive(window);
      window.Timer1Timer();
      (ok ? window.BitBtn_OK : window.BitBtn_Cancel)->click();
      return window.property("modalResult").toInt();
    });
  }
  bool Run(TEvList& list, const std::set<int>& kinds = {}, TChooserOptions* options = nullptr) {
    return RunCriteriaChooser(QApplication::font(), list, nullptr, false, false, options, kinds);
  }
  static void AddAspects(TWWEv_Iter& w) {
    w.PageControl1->setCurrentIndex(TWWEv_Iter::kAspectsPage);
    w.Button_Add->click();
  }

  platform::TestDialogs dialogs_;
};

std::vector<int> ShownPages(const TWWEv_Iter& w) {
  std::vector<int> shown;
  for (int i = 0; i < TWWEv_Iter::kPageCount; ++i)
    if (w.PageShown(i)) shown.push_back(i);
  return shown;
}

TEST_F(CriteriaChooserTest, KindSetsChooseThePages) {
  struct Case {
    const char* name;
    std::set<int> kinds;
    std::vector<int> shown;
    int active;
  };
  std::vector<int> all;
  for (int i = 0; i < TWWEv_Iter::kPageCount; ++i) all.push_back(i);
  const Case cases[] = {
      {"empty", {}, all, 0},
      {"FAM", {8}, {TWWEv_Iter::kFamPage}, TWWEv_Iter::kFamPage},
      {"key chart", {100}, {TWWEv_Iter::kKeyChartPage}, TWWEv_Iter::kKeyChartPage},
      {"no page tag", {5, 999}, {}, 0},
      {"tag 1000 is never chosen",
       {1000, 1},
       {TWWEv_Iter::kRetrogradesPage},
       TWWEv_Iter::kRetrogradesPage},
      {"the last shown page is active", {2, 3}, {0, 1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEvList list;
    std::vector<int> shown;
    int active = -1;
    Answer([&](TWWEv_Iter& w) {
      shown = ShownPages(w);
      active = w.ActivePage();
    });
    Run(list, c.kinds);
    EXPECT_EQ(shown, c.shown);
    if (!c.shown.empty()) {
      EXPECT_EQ(active, c.active);
    }
  }
}

TEST_F(CriteriaChooserTest, CancelKeepsWhatWasAddedAndAnEmptyListDisablesOk) {
  TEvList list;
  bool ok_enabled = true, save_enabled = true, copy_enabled = true;
  QString count;
  Answer(
      [&](TWWEv_Iter& w) {
        ok_enabled = w.BitBtn_OK->isEnabled();
        save_enabled = w.SpeedButton_Save->isEnabled();
        copy_enabled = w.SpeedButton_Clipboard->isEnabled();
        AddAspects(w);
        w.Timer1Timer();
        count = w.Panel_Count->text();
      },
      false);
  EXPECT_FALSE(Run(list));
  EXPECT_FALSE(ok_enabled);
  EXPECT_FALSE(save_enabled);
  EXPECT_FALSE(copy_enabled);
  // Sun and the planets, each pair once, aspects 1..5.
  EXPECT_EQ(list.Count(), 36 * 5);
  EXPECT_EQ(count, QString("N=%1").arg(36 * 5));

  Answer([](TWWEv_Iter& w) { EXPECT_TRUE(w.BitBtn_OK->isEnabled()); });
  EXPECT_TRUE(Run(list));
}

TEST_F(CriteriaChooserTest, ASecondOpeningKeepsTheSettingsAndTheLastChart) {
  ProgramCharts()[0].BirthData.Year = 1987;
  TEvList list;
  int first_year = 0;
  Answer([&](TWWEv_Iter& w) {
    first_year = ChooserState().WindowChart.BirthData.Year;
    ChooserState().WindowChart.BirthData.Year = 2001;
    ChooserState().KeyChartCounter = 4;
    ChooserState().AspectFirst = ObjectSet{3, 4};
    w.Asp_ComboBox_FB->setCurrentIndex(2);
    w.Asp_ComboBox_Coord->setCurrentIndex(4);
    w.Asp_ComboBox_CM->setCurrentIndex(1);
    w.HEditMask1->SetValue(5.3);
    w.Fam_ComboBox_Step->setCurrentIndex(2);
    w.Fam_CheckListBox_Coord->SetChecked(2, true);
    w.Fam_CheckBox_Aspects->setChecked(true);
  });
  Run(list);
  EXPECT_EQ(first_year, 1987);

  Answer([&](TWWEv_Iter& w) {
    EXPECT_EQ(ChooserState().WindowChart.BirthData.Year, 2001);
    EXPECT_EQ(ChooserState().KeyChartCounter, 0);
    EXPECT_EQ(ChooserState().AspectFirst, (ObjectSet{3, 4}));
    EXPECT_EQ(w.Asp_ComboBox_FB->currentIndex(), 2);
    EXPECT_EQ(w.Asp_ComboBox_Coord->currentIndex(), 4);
    EXPECT_EQ(w.Asp_ComboBox_CM->currentIndex(), 1);
    EXPECT_EQ(w.HEditMask1->Value(), 5.3);
    EXPECT_EQ(w.Fam_ComboBox_Step->currentIndex(), 2);
    EXPECT_TRUE(w.Fam_CheckListBox_Coord->Checked(0));
    EXPECT_TRUE(w.Fam_CheckListBox_Coord->Checked(2));
    EXPECT_TRUE(w.Fam_CheckBox_Aspects->isChecked());
    // The culmination mode leaves no apply/separate choice.
    EXPECT_FALSE(w.ComboBox13->isEnabled());
    EXPECT_EQ(w.Asp_BitBtn1->text().isEmpty(), false);
  });
  Run(list);
}

TEST_F(CriteriaChooserTest, NatalModeSetsEveryChartListEvenOverSavedOnes) {
  TEvList list;
  Answer([](TWWEv_Iter& w) { EXPECT_EQ(w.Asp_ComboBox_Rasw1->currentIndex(), 1); });
  Run(list);  // "Iterator3.ini" now keeps Transit for the aspect charts
  std::vector<int> charts;
  Answer([&](TWWEv_Iter& w) {
    for (QComboBox* combo : w.findChildren<QComboBox*>(QRegularExpression("_Rasw")))
      charts.push_back(combo->currentIndex());
  });
  RunCriteriaChooser(QApplication::font(), list, nullptr, true, false, nullptr, {});
  ASSERT_GE(charts.size(), 21u);
  for (int chart : charts) EXPECT_EQ(chart, 0);
}

TEST_F(CriteriaChooserTest, OptionsComeBackWithTheCombinationList) {
  TEvList list;
  TChooserOptions options;
  options.ShowCopies = 1;
  options.ShowOrbExtension = 1;
  options.CombineMode = 1;
  bool copies = false, group = false, marker = true;
  int combine = -1;
  Answer([&](TWWEv_Iter& w) {
    copies = !w.Panel_Copies1->isHidden();
    group = !w.GroupBox_Ext->isHidden();
    combine = w.KC_ComboBox_Combine->currentIndex();
    marker = !w.Shape_Ext1->isHidden();
    w.SpinEdit_Ext->setValue(20);
    w.Timer1Timer();
    EXPECT_FALSE(w.Shape_Ext1->isHidden());
    w.KC_ComboBox_Combine->setCurrentIndex(0);
    // Copies are added even when the list holds them.
    w.SpinEdit_Copies1->setValue(2);
    ChooserState().AspectFirst = ObjectSet{0};
    ChooserState().AspectSecond = ObjectSet{4};
    ChooserState().AspectAspects = ObjectSet{1};
    AddAspects(w);
    AddAspects(w);
    EXPECT_EQ(w.ListBox1->count(), 4);
  });
  EXPECT_TRUE(Run(list, {}, &options));
  EXPECT_TRUE(copies);
  EXPECT_TRUE(group);
  EXPECT_FALSE(marker);
  EXPECT_EQ(combine, 1);
  EXPECT_EQ(options.ShowCopies, 1);
  EXPECT_EQ(options.ShowOrbExtension, 1);
  EXPECT_EQ(options.CombineMode, 0);
  EXPECT_EQ(list.ItemList()[0].event.COF, 120);

  // Without copies the panels are hidden and a second add finds duplicates.
  TEvList plain;
  Answer([&](TWWEv_Iter& w) {
    EXPECT_TRUE(w.Panel_Copies1->isHidden());
    EXPECT_TRUE(w.GroupBox_Ext->isHidden());
    AddAspects(w);
    AddAspects(w);
  });
  Run(plain);
  EXPECT_EQ(plain.Count(), 1);
}

TEST_F(CriteriaChooserTest, OrbStepFileIsReadAndWrittenAroundTheRun) {
  TEvList list;
  double seen = 0;
  Answer([&](TWWEv_Iter&) { seen = OrbStepTable()[4]; });
  Run(list);
  EXPECT_EQ(seen, 3);  // no file: 3 everywhere
  {
    TSpecIniFile ini(OrbStepFileName());
    ini.WriteFloat("OPTIONS", "D4", 1.5);
  }
  Answer([&](TWWEv_Iter&) {
    seen = OrbStepTable()[4];
    OrbStepTable()[5] = 7.25;
  });
  Run(list);
  EXPECT_EQ(seen, 1.5);
  const TSpecIniFile back(OrbStepFileName());
  EXPECT_EQ(back.ReadFloat("OPTIONS", "D5", 0), 7.25);
  EXPECT_EQ(back.ReadFloat("OPTIONS", "D0", 0), 3);
}

TEST_F(CriteriaChooserTest, ManualCellsAreReadAsPackedDegrees) {
  TOrbStepTable table;
  table.fill(3);
  table[2] = 1.75;
  TWWEv_Iter_Step dialog;
  dialog.ShowTable(table);
  EXPECT_EQ(dialog.StringGrid1->rowCount(), 41);
  EXPECT_EQ(dialog.StringGrid1->item(3, 1)->text(), "1.45");
  dialog.StringGrid1->item(1, 1)->setText("2.3");
  dialog.StringGrid1->item(2, 1)->setText("abc");
  dialog.StringGrid1->item(3, 1)->setText("0,3");
  dialog.ReadTable(table);
  EXPECT_DOUBLE_EQ(table[0], 2.5);
  EXPECT_EQ(table[1], 3);
  EXPECT_DOUBLE_EQ(table[2], 0.5);

  // Reached from the aspect page's "Orb" button.
  TEvList list;
  Answer([&](TWWEv_Iter& w) {
    w.Asp_ComboBox_OrbMode->setCurrentIndex(1);
    w.Timer1Timer();
    EXPECT_TRUE(w.HEditMask1->isHidden());
    EXPECT_FALSE(w.Asp_BitBtn_Orb->isHidden());
    dialogs_.AnswerModal([](QWidget& d) {
      static_cast<TWWEv_Iter_Step&>(d).StringGrid1->item(1, 1)->setText("4.3");
      return mrOk;
    });
    w.Asp_BitBtn_Orb->click();
    EXPECT_DOUBLE_EQ(OrbStepTable()[0], 4.5);
  });
  Run(list);
}

TEST_F(CriteriaChooserTest, SettingsFileKeepsControlsAndTheShownPageOnly) {
  TEvList list;
  Answer([](TWWEv_Iter& w) {
    w.PageControl1->setCurrentIndex(TWWEv_Iter::kPatternsPage);
    w.CheckBox10->setChecked(true);
    w.ComboBox23->setCurrentIndex(2);
    w.Asp_ComboBox_Rasw2->setCurrentIndex(0);
    ChooserState().StelliumHarmonics = ObjectSet{2, 3};
  });
  Run(list);
  ChooserState().StelliumHarmonics = ObjectSet{9};
  const TSpecIniFile ini(ChooserSettingsFileName());
  EXPECT_EQ(ini.ReadString("Options", "Stellium_H", ""), "2,3,");
  EXPECT_EQ(ini.ReadInteger("Controls", "PageControl1ActivePageIndex", -1), 3);

  Answer([&](TWWEv_Iter& w) {
    EXPECT_EQ(w.ActivePage(), TWWEv_Iter::kPatternsPage);
    EXPECT_TRUE(w.CheckBox10->isChecked());
    EXPECT_EQ(w.ComboBox23->currentIndex(), 2);
    EXPECT_EQ(w.Asp_ComboBox_Rasw2->currentIndex(), 0);
    EXPECT_EQ(ChooserState().StelliumHarmonics, (ObjectSet{2, 3}));
    EXPECT_EQ(w.St_BitBtn_H->text(), "H : 2,3");
  });
  Run(list);

  // A page that this opening hides is not made active.
  int active = -1;
  Answer([&](TWWEv_Iter& w) { active = w.ActivePage(); });
  Run(list, {8});
  EXPECT_EQ(active, TWWEv_Iter::kFamPage);
}

TEST_F(CriteriaChooserTest, PickersChangeTheirSetOnlyOnOk) {
  TEvList list;
  ObjectSet offered;
  Answer([&](TWWEv_Iter& w) {
    dialogs_.Answer(mrCancel);
    w.Asp_BitBtn1->click();
    EXPECT_EQ(ChooserState().AspectFirst, (ObjectSet{0, 2, 3, 4, 5, 6, 7, 8, 9}));
    dialogs_.AnswerModal([&](QWidget& d) {
      auto& set_dialog = static_cast<TDD_ObjSet&>(d);
      offered = set_dialog.Offered;
      set_dialog.Chosen = ObjectSet{22, 3};
      return mrOk;
    });
    w.Asp_BitBtn3->click();
    EXPECT_EQ(ChooserState().AspectAspects, (ObjectSet{3, 22}));
  });
  Run(list);
  EXPECT_FALSE(offered.Contains(22));
  EXPECT_FALSE(offered.Contains(23));
  EXPECT_TRUE(offered.Contains(24));

  // Restricted pickers offer chart 0's objects for Natal and the
  // restricted set for Transit.
  ProgramCharts()[0].ObjectFlags.fill(0);
  ProgramCharts()[0].ObjectFlags[4] = 1;
  std::vector<ObjectSet> seen;
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& window = static_cast<TWWEv_Iter&>(w);
    for (int chart : {0, 1}) {
      window.Asp_ComboBox_Rasw1->setCurrentIndex(chart);
      dialogs_.AnswerModal([&](QWidget& d) {
        seen.push_back(static_cast<TDD_ObjSet&>(d).Offered);
        return mrCancel;
      });
      window.Asp_BitBtn1->click();
    }
    return mrCancel;
  });
  RunCriteriaChooser(QApplication::font(), list, nullptr, false, true, nullptr, {});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], ObjectSet{4});
  EXPECT_EQ(seen[1], ChooserState().RestrictedTransit);
}

TEST_F(CriteriaChooserTest, ListCommands) {
  TEvList list;
  const std::string file = ProgramFilePath("Lib") + "mine";
  std::filesystem::create_directories(ProgramFilePath("Lib"));
  Answer([&](TWWEv_Iter& w) {
    ChooserState().AspectFirst = ObjectSet{0, 2};
    ChooserState().AspectSecond = ObjectSet{0, 2, 3};
    ChooserState().AspectAspects = ObjectSet{1};
    AddAspects(w);
    w.Timer1Timer();
    ASSERT_EQ(w.ListBox1->count(), 3);
    w.ListBox1->item(0)->setSelected(true);
    w.ListBox1->item(2)->setSelected(true);
    w.Button_Delete->click();
    EXPECT_EQ(w.List->Count(), 1);
    EXPECT_EQ(w.ListBox1->count(), 1);

    // A cancelled save changes nothing; OK writes the model with no
    // probability or group.
    w.List->ItemList()[0].event.Probab = 0.7;
    w.List->ItemList()[0].event.GrInd = 3;
    dialogs_.AnswerText("", mrCancel);
    w.SpeedButton_Save->click();
    EXPECT_EQ(w.List->ItemList()[0].event.Probab, 0.7);
    EXPECT_TRUE(ChooserState().LastModelFile.empty());
    dialogs_.AnswerText(file, mrOk);
    w.SpeedButton_Save->click();
    EXPECT_EQ(ChooserState().LastModelFile, file + ".hyp");

    w.SpeedButton_Clipboard->click();
    EXPECT_EQ(EventsClipboard().Count(), 1);

    ChooserState().KeyChartCounter = 2;
    w.KC_ListBox_Charts->addItem("chart");
    w.Button_Clear->click();
    EXPECT_EQ(w.List->Count(), 0);
    EXPECT_EQ(ChooserState().KeyChartCounter, 0);
    EXPECT_EQ(w.KC_ListBox_Charts->count(), 0);
  });
  Run(list);
  TEvList saved;
  saved.LoadFromFile(file + ".hyp", "", 0);
  ASSERT_EQ(saved.Count(), 1);
  EXPECT_EQ(saved.ItemList()[0].event.Probab, 0);
  EXPECT_EQ(saved.ItemList()[0].event.GrInd, 0);

  // A read-only model file is refused and stays as it was.
  const auto size = std::filesystem::file_size(file + ".hyp");
  std::filesystem::permissions(file + ".hyp", std::filesystem::perms::owner_read);
  TEvList more;
  Answer([&](TWWEv_Iter& w) {
    AddAspects(w);
    w.Timer1Timer();
    dialogs_.AnswerText(file + ".hyp", mrOk);
    w.SpeedButton_Save->click();
  });
  Run(more);
  EXPECT_EQ(std::filesystem::file_size(file + ".hyp"), size);
}

TEST_F(CriteriaChooserTest, CallersReachItThroughTheShellSlots) {
  CriteriaSources() = TCriteriaSources{};
  RegisterCriteriaChooser();
  ASSERT_TRUE(CriteriaSources().RunCriteriaChooser);
  ASSERT_TRUE(CriteriaSources().OpenCriteriaChooser);
  TEvList list;
  bool copies = false;
  std::vector<int> shown;
  Answer([&](TWWEv_Iter& w) {
    copies = !w.Panel_Copies2->isHidden();
    shown = ShownPages(w);
    w.Button_Add->click();
  });
  EXPECT_TRUE(CriteriaSources().RunCriteriaChooser(list, {8}));
  EXPECT_TRUE(copies);
  EXPECT_EQ(shown, std::vector<int>{TWWEv_Iter::kFamPage});
  // "Position" alone: the ten objects each with itself, 45 slices of 8 deg.
  EXPECT_EQ(list.Count(), 10 * 45);

  // The key-chart command reads the combination back; "Add to List" is
  // off on that page.
  ASSERT_TRUE(CriteriaSources().ChooseKeyChart);
  int mode = 0;
  bool add_enabled = true;
  Answer([&](TWWEv_Iter& w) {
    shown = ShownPages(w);
    add_enabled = w.Button_Add->isEnabled();
    w.KC_ComboBox_Combine->setCurrentIndex(1);
  });
  CriteriaSources().ChooseKeyChart(list, mode);
  EXPECT_EQ(shown, std::vector<int>{TWWEv_Iter::kKeyChartPage});
  EXPECT_FALSE(add_enabled);
  EXPECT_EQ(mode, 1);
}

TEST_F(CriteriaChooserTest, MotionAndCalendarPagesAddTheirFamilies) {
  ChooserState().RetrogradeObjects = ObjectSet{2, 3};
  ChooserState().PhaseObjects = ObjectSet{1};
  TEvList list;
  Answer([](TWWEv_Iter& w) {
    auto add = [&w](int page) {
      w.PageControl1->setCurrentIndex(page);
      w.Button_Add->click();
    };
    add(TWWEv_Iter::kRetrogradesPage);
    EXPECT_EQ(w.List->Count(), 2) << "retrograde only by default";
    w.Ret_CheckBox_Direct->setChecked(true);
    add(TWWEv_Iter::kRetrogradesPage);
    EXPECT_EQ(w.List->Count(), 2 + 4);
    add(TWWEv_Iter::kPhasesPage);
    EXPECT_EQ(w.List->Count(), 6 + 8);
    w.Ph_CheckBox_Sub->setChecked(true);
    add(TWWEv_Iter::kPhasesPage);
    EXPECT_EQ(w.List->Count(), 14 + 24);
    add(TWWEv_Iter::kDaysPage);
    EXPECT_EQ(w.List->Count(), 38 + 7);
    w.Days_CheckListBox->SetChecked(1, true);
    add(TWWEv_Iter::kDaysPage);
    EXPECT_EQ(w.List->Count(), 45 + 38);
    w.PH_ComboBox_Mode->setCurrentIndex(1);
    add(TWWEv_Iter::kHoursPage);
    EXPECT_EQ(w.List->Count(), 83 + 7);
    // Gravitation: the ticked measures; double position: parts by parts.
    ChooserState().GravitationObjects = ObjectSet{0, 1};
    w.Gr_CheckListBox->SetChecked(7, true);
    add(TWWEv_Iter::kGravitationPage);
    EXPECT_EQ(w.List->Count(), 90 + 3) << "no heliocentric measure for the Moon";
    ChooserState().DoubleFirst = ObjectSet{0};
    ChooserState().DoubleSecond = ObjectSet{2};
    w.DP_ComboBox_Div1->setCurrentIndex(2);
    w.DP_ComboBox_Div2->setCurrentIndex(3);
    add(TWWEv_Iter::kDoublePositionPage);
    EXPECT_EQ(w.List->Count(), 93 + 12);
    // Position: one per sign with SpeedButton7 down, one for both up.
    ChooserState().PositionObjects = ObjectSet{0};
    ChooserState().PositionSigns = ObjectSet{1, 2};
    ChooserState().PositionHouses = ObjectSet{};
    add(TWWEv_Iter::kPositionPage);
    EXPECT_EQ(w.List->Count(), 105 + 2);
    w.SpeedButton7->setChecked(false);
    add(TWWEv_Iter::kPositionPage);
    EXPECT_EQ(w.List->Count(), 107 + 1);
  });
  ASSERT_TRUE(Run(list));
  ASSERT_EQ(list.Count(), 108);
  EXPECT_EQ(list.ItemList().at(2).event.Fields<1>()->V4, 2);
  EXPECT_EQ(list.ItemList().at(3).event.Fields<1>()->V4, 1);
  EXPECT_EQ(list.ItemList().at(89).event.CM, 1) << "the ingress mode";
}

TEST_F(CriteriaChooserTest, SectorAndAnglePagesAddTheirFamilies) {
  ChooserState().CoordinateObjects = ObjectSet{0, 2};
  ChooserState().StelliumObjects = ObjectSet{0, 2, 3, 4, 5};
  ChooserState().StelliumHarmonics = ObjectSet{1};
  ChooserState().FamFirst = ChooserState().FamSecond = ObjectSet{0, 2};
  ChooserState().AngleValueFirst = ObjectSet{0};
  ChooserState().AngleValueSecond = ObjectSet{2};
  ChooserState().ArtificialTransit = ObjectSet{0};
  ChooserState().ArtificialAspects = ObjectSet{1, 5};
  TEvList list;
  Answer([](TWWEv_Iter& w) {
    auto add = [&w](int page) {
      w.PageControl1->setCurrentIndex(page);
      w.Button_Add->click();
    };
    add(TWWEv_Iter::kCoordinatesPage);
    EXPECT_EQ(w.List->Count(), 720) << "\"1 deg\" over two objects";
    w.St_ComboBox_Step->setCurrentIndex(5);  // "10 deg"
    w.St_SpinEdit_Divide->setValue(10);
    add(TWWEv_Iter::kStelliumPage);
    EXPECT_EQ(w.List->Count(), 720 + 360);
    w.Fam_ComboBox_Step->setCurrentIndex(12);  // "30 deg"
    w.Fam_CheckBox_Position->setChecked(true);
    w.Fam_CheckBox_Aspects->setChecked(true);
    add(TWWEv_Iter::kFamPage);
    EXPECT_EQ(w.List->Count(), 1080 + 3 * 12);
    EXPECT_TRUE(ChooserState().FamAspects) << "the boxes are kept for the next opening";
    w.Fam_PaintBox->repaint();
    // Angle values: geo and declination ticked at the start, the angle only.
    add(TWWEv_Iter::kAngleValuePage);
    EXPECT_EQ(w.List->Count(), 1116 + 2);
    w.Art_PageControl->setCurrentIndex(1);
    w.Art_ComboBox_Sign->setCurrentIndex(4);
    w.Art_HEditMask_Degree->SetValue(15);
    add(TWWEv_Iter::kArtificialPage);
    EXPECT_EQ(w.List->Count(), 1118 + 2);
  });
  ASSERT_TRUE(Run(list));
  ASSERT_EQ(list.Count(), 1120);
  EXPECT_EQ(list.ItemList().at(1118).event.Fields<8>()->AN5, 135);
  EXPECT_EQ(list.ItemList().at(1119).event.Fields<8>()->AN5, 315);
  EXPECT_EQ(list.ItemList().at(1118).event.Fields<8>()->AN6, 15);
}

// Every page's "Add" over small sets of objects, the list's length and the
// last kind after each, held to what they were: a rework of how the pages
// build their criteria must leave each page building what it built.
TEST_F(CriteriaChooserTest, EveryPageBuildsWhatItBuilt) {
  TChooserState& s = ChooserState();
  for (ObjectSet* set :
       {&s.AspectFirst,       &s.AspectSecond,      &s.MidpointFirst,      &s.MidpointSecond,
        &s.MidpointThird,     &s.PositionObjects,   &s.PatternFirst,       &s.PatternSecond,
        &s.CoordinateObjects, &s.RetrogradeObjects, &s.FamFirst,           &s.FamSecond,
        &s.PictureObjects,    &s.PictureSecond,     &s.BackFrontFirst,     &s.BackFrontSecond,
        &s.TowardsFirst,      &s.TowardsSecond,     &s.PhaseObjects,       &s.StelliumObjects,
        &s.ZodiacalFirst,     &s.ZodiacalSecond,    &s.AngleValueFirst,    &s.AngleValueSecond,
        &s.ArtificialTransit, &s.ArtificialNatal,   &s.GravitationObjects, &s.SpeedObjects,
        &s.WaxingFirst,       &s.WaxingSecond,      &s.BetweenFirst,       &s.BetweenSecond,
        &s.DoubleFirst,       &s.DoubleSecond,      &s.RisesFirst,         &s.RisesSecond})
    *set = ObjectSet{0, 2, 4};
  for (ObjectSet* set : {&s.AspectAspects, &s.MidpointAspects, &s.PictureAspects,
                         &s.ArtificialAspects, &s.PositionSigns})
    *set = ObjectSet{1, 3};
  std::vector<std::pair<int, int>> built;
  TEvList list;
  Answer([&](TWWEv_Iter& w) {
    for (int page = 0; page < TWWEv_Iter::kPageCount; ++page) {
      if (page == TWWEv_Iter::kFundamentalsPage || !w.PageShown(page)) continue;
      w.PageControl1->setCurrentIndex(page);
      w.Button_Add->click();
      built.emplace_back(w.List->Count(),
                         w.List->Count() > 0 ? w.List->ItemList().back().event.T : -1);
    }
  });
  ASSERT_TRUE(Run(list));
  EXPECT_EQ(built,
            (std::vector<std::pair<int, int>>{
                {6, 2},     {18, 3},    {24, 0},    {27, 10},   {1107, 4},  {1110, 1},  {1245, 8},
                {1245, 8},  {1248, 11}, {1287, 13}, {1303, 7},  {2503, 23}, {2509, 27}, {2521, 31},
                {2528, 14}, {2535, 32}, {2562, 8},  {2565, 30}, {2590, 5},  {2593, 13}, {2596, 12},
                {2596, 12}, {3028, 51}, {3034, 17}, {3034, 17}}));
}

// "Add to List" is off on the key chart page, which has its own button,
// and on elsewhere; a click right after a change of page finds the button as
// the new page has it, with no turn of the window's timer in between.
TEST_F(CriteriaChooserTest, AddFollowsThePageAtOnce) {
  struct Case {
    const char* name;
    int from, to;
    bool enabled;
  };
  const Case cases[] = {
      {"from the key chart page", TWWEv_Iter::kKeyChartPage, TWWEv_Iter::kAspectsPage, true},
      {"to the key chart page", TWWEv_Iter::kAspectsPage, TWWEv_Iter::kKeyChartPage, false},
  };
  TEvList list;
  Answer([&](TWWEv_Iter& w) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      w.PageControl1->setCurrentIndex(c.from);
      w.Timer1Timer();  // the timer's turn on the page left
      w.PageControl1->setCurrentIndex(c.to);
      EXPECT_EQ(w.Button_Add->isEnabled(), c.enabled);
      const int before = w.List->Count();
      w.Button_Add->click();
      EXPECT_EQ(w.List->Count() > before, c.enabled);
    }
  });
  Run(list);
}

// A long build turns the event loop to keep the window painting. A list
// command that comes in that turn (a second click on Add, Clear, Delete,
// Save) must not act on the half-made list: the build ends with what it
// builds alone, beside what the list held.
TEST_F(CriteriaChooserTest, ListCommandsWaitOutABuild) {
  TChooserState& s = ChooserState();
  s.PictureObjects = s.PictureSecond = ObjectSet{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  s.PictureAspects = ObjectSet{1, 3};
  struct Case {
    const char* name;
    QPushButton* TWWEv_Iter::*button;
  };
  const Case cases[] = {
      {"Add to List", &TWWEv_Iter::Button_Add},
      {"Clear List", &TWWEv_Iter::Button_Clear},
      {"Delete", &TWWEv_Iter::Button_Delete},
      {"Save Events List", &TWWEv_Iter::SpeedButton_Save},
  };
  TEvList list;
  Answer([&](TWWEv_Iter& w) {
    w.PageControl1->setCurrentIndex(TWWEv_Iter::kPicturesPage);
    w.Button_Add->click();
    const int alone = w.List->Count();
    ASSERT_GT(alone, 0);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      w.Button_Clear->click();
      AddAspects(w);
      const int held = w.List->Count();
      w.Timer1Timer();
      w.ListBox1->item(0)->setSelected(true);
      w.PageControl1->setCurrentIndex(TWWEv_Iter::kPicturesPage);
      // The command is queued at the gauge's first move and so comes in the
      // build's own turn of the event loop.
      bool queued = false, came = false;
      const QMetaObject::Connection gauge =
          QObject::connect(w.Gauge1, &QProgressBar::valueChanged, &w, [&] {
            if (std::exchange(queued, true)) return;
            QTimer::singleShot(0, &w, [&] {
              came = true;
              (w.*c.button)->click();
            });
          });
      w.Button_Add->click();
      QObject::disconnect(gauge);
      EXPECT_TRUE(came) << "the command did not come during the build";
      EXPECT_EQ(w.List->Count(), held + alone);
      EXPECT_EQ(w.ListBox1->count(), w.List->Count());
    }
  });
  Run(list);
  bool saved = false;
  for (const platform::ShownDialog& shown : dialogs_.Shown())
    saved = saved || shown.kind == platform::DialogKind::SaveFile;
  EXPECT_FALSE(saved) << "the list was saved half made";
}

TEST_F(CriteriaChooserTest, KeyChartsThroughTheMainWindowsCommand) {
  RegisterCriteriaChooser();
  ChooserState().KeyChartDignityObjects = ObjectSet{0, 1};
  int dialogs = 0;
  ShellDialogs().EditChartData = [&dialogs](int chart, const QFont&, const std::string&, int) {
    EXPECT_EQ(chart, 5);
    ++dialogs;
    ProgramCharts()[5].BirthData.Year = 1900;
    return false;  // cancelled
  };
  TEvList chosen;
  int mode = 1;
  dialogs_.AnswerModal([](QWidget& w) {
    auto& window = static_cast<TWWEv_Iter&>(w);
    EXPECT_EQ(window.ActivePage(), TWWEv_Iter::kKeyChartPage);
    EXPECT_FALSE(window.KC_Button_AddChart->isEnabled());
    const int year = ChooserState().WindowChart.BirthData.Year;
    window.KC_Button_Chart->click();
    EXPECT_EQ(ChooserState().WindowChart.BirthData.Year, year) << "a cancelled dialog";
    EXPECT_TRUE(window.KC_Button_AddChart->isEnabled());
    auto* dates = window.findChild<QMenu*>("KC_PopupMenu_Dates");
    EXPECT_NE(dates, nullptr);
    if (!dates) return static_cast<int>(mrCancel);
    dates->actions().at(0)->trigger();  // October 28, 1929
    EXPECT_EQ(ChooserState().WindowChart.BirthData.Year, 1929);
    EXPECT_TRUE(window.KC_Panel_Chart->text().startsWith("28.10.1929"));
    window.KC_Button_AddChart->click();
    EXPECT_FALSE(window.KC_Button_AddChart->isEnabled()) << "one chart is added once";
    const int first = window.List->Count();
    EXPECT_GT(first, 0);
    dates->actions().at(2)->trigger();
    window.KC_Button_AddChart->click();
    EXPECT_EQ(window.KC_ListBox_Charts->count(), 2);
    EXPECT_EQ(window.List->ItemList().front().event.SourceTag, 1);
    EXPECT_EQ(window.List->ItemList().back().event.SourceTag, 2);
    window.Button_Clear->click();
    EXPECT_EQ(window.KC_ListBox_Charts->count(), 0);
    dates->actions().at(3)->trigger();
    window.KC_Button_AddChart->click();
    EXPECT_EQ(window.List->ItemList().front().event.SourceTag, 1) << "counted again from 1";
    window.KC_ComboBox_Combine->setCurrentIndex(0);
    window.Timer1Timer();
    window.BitBtn_OK->click();
    return window.property("modalResult").toInt();
  });
  ASSERT_TRUE(CriteriaSources().ChooseKeyChart(chosen, mode));
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(mode, 0);
  // The Sun at the chart of 2008-09-15: in Virgo (sign 6) by the signs.
  bool sun_in_virgo = false;
  for (const TEvListItem& item : chosen.ItemList())
    if (const auto* f = item.event.Fields<0>(); f && f->P1 == ObjectSet{0})
      sun_in_virgo = sun_in_virgo || f->P3 == ObjectSet{6};
  EXPECT_TRUE(sun_in_virgo);
  ShellDialogs().EditChartData = nullptr;
}

TEST_F(CriteriaChooserTest, FundamentalsPageTakesTheSeriesFromItsFile) {
  TEvList list;
  Answer([this](TWWEv_Iter& w) {
    w.PageControl1->setCurrentIndex(TWWEv_Iter::kFundamentalsPage);
    w.Button_Add->click();
    EXPECT_EQ(w.List->Count(), 0) << "no series chosen yet";
    dialogs_.AnswerText(ProgramFilePath("Fundamentals") + "Crude.fnd_d");
    w.Fund_BitBtn_File->click();
    EXPECT_EQ(w.Fund_Edit_Name->text(), "Crude");
    EXPECT_EQ(w.Fund_ComboBox_Type->currentText(), "Instantaneous Event ");
    w.Fund_CheckBox_Roc->setChecked(true);
    w.Button_Add->click();
    EXPECT_EQ(w.List->Count(), 2 * 21) << "lags 0, 5 .. 100, value and rate";
    dialogs_.AnswerText("", mrCancel);
    w.Fund_BitBtn_File->click();
    EXPECT_EQ(w.Fund_Edit_Name->text(), "Crude") << "a cancelled dialog keeps the series";
  });
  ASSERT_TRUE(Run(list));
  ASSERT_EQ(list.Count(), 42);
  const TEventDef& last = list.ItemList().back().event;
  EXPECT_EQ(last.CM, 1);
  EXPECT_EQ(last.Fields<48>()->F_2, 100);
  EXPECT_EQ(last.Fields<48>()->F_6, 2);
}

}  // namespace
}  // namespace pendrel
