// The terms builder ("Rulers/Detriments/Terms/Faces") and the aspects
// builder ("Aspects Model") as other subsystems reach them, through
// CriteriaSources(): the defaults, OK and Cancel, their settings files and
// the refused lags.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <type_traits>

#include "events/models/event_models.h"
#include "foundation/chart/object_set.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/uniform_random.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/progress_windows.h"
#include "models/planetary/event_set_builders.h"
#include "models/planetary/ui/aspects_builder_window.h"
#include "models/planetary/ui/terms_builder_window.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"
#include "shell/criteria_sources.h"
#include "shell/shell_entry_points.h"

namespace pendrel {
namespace {

using platform::mrCancel;
using platform::mrOk;

class EventSetBuilderWindowsTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    RegisterTermsBuilder();
    RegisterAspectsBuilder();
  }
  void TearDown() override {
    ShellEntryPoints().PickHarmonics = nullptr;
    CriteriaSources().RunTermsBuilder = nullptr;
    CriteriaSources().RunAspectsBuilder = nullptr;
  }
  template <class W>
  void Answer(std::function<int(W&)> drive) {
    dialogs_.AnswerModal([drive](QWidget& w) {
      auto& window = dynamic_cast<W&>(w);
      const int end = drive(window);
      if (end == mrOk) window.template findChild<QPushButton*>(OkName<W>())->click();
      if (end == mrCancel) window.template findChild<QPushButton*>(CancelName<W>())->click();
      return window.property("modalResult").toInt();
    });
  }
  template <class W>
  static const char* OkName() {
    return std::is_same_v<W, TWWEv_Terms> ? "BitBtn1" : "BitBtn2";
  }
  template <class W>
  static const char* CancelName() {
    return std::is_same_v<W, TWWEv_Terms> ? "BitBtn2" : "BitBtn3";
  }
  bool RunTerms(bool in_mundo, int& add_to_list) {
    return CriteriaSources().RunTermsBuilder(nullptr, nullptr, list_, in_mundo, add_to_list);
  }

  platform::TestDialogs dialogs_;
  TEvList list_;
};

TEST_F(EventSetBuilderWindowsTest, TermsBuilderDefaultsAndItsSettingsFile) {
  int add_to_list = 0;
  Answer<TWWEv_Terms>([](TWWEv_Terms& w) {
    EXPECT_EQ(w.windowTitle(), "Rulers/Detriments/Terms/Faces");
    EXPECT_FALSE(w.CheckBox1->isHidden());
    EXPECT_FALSE(w.CheckBox12->isEnabled()) << "In Mundo only for intraday histories";
    EXPECT_EQ(platform::FromQt(w.BitBtn4->text()), "1;");
    EXPECT_EQ(w.ComboBox1->currentText(), "Own rulership");
    w.CheckBox1->setChecked(true);
    return mrOk;
  });
  ASSERT_TRUE(RunTerms(false, add_to_list));
  EXPECT_EQ(list_.Count(), 52);
  EXPECT_EQ(add_to_list, 1);

  // Cancel builds nothing and still writes the file; the next opening
  // reads it back.
  ShellEntryPoints().PickHarmonics = [](int n, ObjectSet& harmonics) {
    EXPECT_EQ(n, 250);
    harmonics = ObjectSet{1, 2, 3};
    return true;
  };
  add_to_list = -1;
  Answer<TWWEv_Terms>([](TWWEv_Terms& w) {
    EXPECT_TRUE(w.CheckBox1->isHidden());
    w.BitBtn4->click();
    EXPECT_EQ(platform::FromQt(w.BitBtn4->text()), "1;2;3;");
    w.TransitObjects = ObjectSet{0, 1};
    w.ComboBox1->setCurrentIndex(1);
    w.RowBoxes[9]->setChecked(true);  // "Angle - Ptolemy's Terms"
    w.CheckBox11->setChecked(true);
    w.CheckBox12->setChecked(true);
    return mrCancel;
  });
  EXPECT_FALSE(RunTerms(true, add_to_list));
  EXPECT_EQ(list_.Count(), 52);
  EXPECT_EQ(add_to_list, -1);
  const std::string file = ProgramFilePath("Ini") + "NN_Terms_Fases9.ini";
  ASSERT_TRUE(std::filesystem::exists(file));
  TSpecIniFile ini(file);
  EXPECT_EQ(ini.ReadString("OPTIONS", "PLANTES", ""), "0,1,");
  EXPECT_EQ(ini.ReadString("OPTIONS", "HARMONICS", ""), "1,2,3,");
  EXPECT_FALSE(ini.ReadString("CONTROLS", "CheckBox8", "").empty());
  EXPECT_TRUE(ini.ReadString("CONTROLS", "CheckBox12", "").empty()) << "In Mundo is not kept";

  add_to_list = 0;
  Answer<TWWEv_Terms>([](TWWEv_Terms& w) {
    EXPECT_EQ(w.TransitObjects, (ObjectSet{0, 1}));
    EXPECT_EQ(platform::FromQt(w.BitBtn4->text()), "1;2;3;");
    EXPECT_EQ(w.ComboBox1->currentIndex(), 1);
    EXPECT_TRUE(w.RowBoxes[9]->isChecked());
    EXPECT_TRUE(w.CheckBox11->isChecked());
    EXPECT_FALSE(w.CheckBox12->isChecked());
    return mrOk;
  });
  ASSERT_TRUE(RunTerms(false, add_to_list));
  // Mutual rulership of {0, 1}: 6 rows x 2 x 8 and 2 terms rows x 2 x 6,
  // the angle terms row 2 pairs x 6, each in Geo and Helio and three
  // harmonics.
  EXPECT_EQ(list_.Count(), 52 + (6 * 2 * 8 + 2 * 2 * 6 + 2 * 6) * 2 * 3);
}

TEST_F(EventSetBuilderWindowsTest, AspectsBuilderDefaultsAndItsSettingsFile) {
  Answer<TDD_Ptolemy>([](TDD_Ptolemy& w) {
    EXPECT_EQ(w.windowTitle(), "Aspects Model");
    EXPECT_FALSE(w.GroupBox2->isHidden());
    EXPECT_TRUE(w.GroupBox1->isHidden());
    w.ComboBox2->setCurrentIndex(1);
    EXPECT_TRUE(w.GroupBox2->isHidden()) << "only the chosen orb mode's group shows";
    EXPECT_FALSE(w.GroupBox1->isHidden());
    w.ComboBox2->setCurrentIndex(0);
    EXPECT_EQ(w.HEditMask1->RealValue(), 15);
    EXPECT_EQ(w.HEditMask2->RealValue(), 60);
    return mrOk;
  });
  ASSERT_TRUE(CriteriaSources().RunAspectsBuilder(list_));
  ASSERT_EQ(list_.Count(), 360);

  // A lags word that is no integer is refused, naming it; nothing is built
  // and the window stays open until the text is mended.
  Answer<TDD_Ptolemy>([this](TDD_Ptolemy& w) {
    // (The window read the sets from its file when it was made.)
    AspectsBuilderSets().Objects = ObjectSet{0, 1, 2};
    w.Edit1->setText("0 5,x");
    w.BitBtn2->click();
    EXPECT_FALSE(dialogs_.Shown().empty());
    EXPECT_NE(dialogs_.Shown().back().text.find("\"x\""), std::string::npos);
    EXPECT_EQ(list_.Count(), 360);
    EXPECT_EQ(w.property("modalResult").toInt(), 0) << "still open";
    w.Edit1->setText("0 5,10");
    w.ComboBox1->setCurrentIndex(0);
    w.HEditMask1->SetValue(7.30);
    return mrOk;
  });
  ASSERT_TRUE(CriteriaSources().RunAspectsBuilder(list_));
  // Three pairs, five aspects, no separation, three lags.
  ASSERT_EQ(list_.Count(), 360 + 3 * 5 * 3);
  EXPECT_EQ(list_.GetItem(360).event.Lag, 0);
  EXPECT_EQ(list_.GetItem(360 + 15).event.Lag, 5);
  EXPECT_EQ(list_.GetItem(361).event.Fields<2>()->A6, 60) << "Sun-Moon takes the Moon orb";
  EXPECT_DOUBLE_EQ(list_.GetItem(360 + 5).event.Fields<2>()->A6, 7.5) << "Sun-Mercury";

  const std::string file = ProgramFilePath("Ini") + "D_Ptolemy.ini";
  ASSERT_TRUE(std::filesystem::exists(file));
  TSpecIniFile ini(file);
  EXPECT_EQ(ini.ReadString("OPTIONS", "ObjSet", ""), "0,1,2,");
  EXPECT_EQ(ini.ReadString("OPTIONS", "AspSet", ""), "1,2,3,4,5,");
  EXPECT_DOUBLE_EQ(ini.ReadFloat("OPTION", "ORB", 0), 7.30);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("OPTION", "ORBMOON", 0), 60);

  // A new run reads the file: the sets and controls come back; Cancel
  // builds nothing.
  AspectsBuilderSets() = TAspectsBuilderSets{};
  Answer<TDD_Ptolemy>([](TDD_Ptolemy& w) {
    EXPECT_EQ(AspectsBuilderSets().Objects, (ObjectSet{0, 1, 2}));
    EXPECT_EQ(w.ComboBox1->currentIndex(), 0);
    EXPECT_DOUBLE_EQ(w.HEditMask1->RealValue(), 7.5);
    EXPECT_EQ(platform::FromQt(w.Edit1->text()), "0") << "the lags are not kept";
    return mrCancel;
  });
  EXPECT_FALSE(CriteriaSources().RunAspectsBuilder(list_));
  EXPECT_EQ(list_.Count(), 360 + 45);
}

TEST_F(EventSetBuilderWindowsTest, AspectsBuilderLongevityOrbsWithTheProgressWindow) {
  Answer<TDD_Ptolemy>([](TDD_Ptolemy& w) {
    AspectsBuilderSets().Objects = ObjectSet{0, 1, 8, 9};
    AspectsBuilderSets().Aspects = ObjectSet{1};
    w.ComboBox2->setCurrentIndex(1);
    w.ComboBox1->setCurrentIndex(0);
    w.NumInp1->SetValue(10);
    w.NumInp2->SetValue(2);
    return mrOk;
  });
  ProgramRandom().Seed(7);
  ASSERT_TRUE(CriteriaSources().RunAspectsBuilder(list_));
  ASSERT_EQ(list_.Count(), 6);
  // Sun-Moon: about 12.19 degrees a day times the Moon's 2 days; the slow
  // pair a small fraction of a degree a day times 10.
  EXPECT_NEAR(list_.GetItem(0).event.Fields<2>()->A6, 2 * 12.19, 1);
  EXPECT_LT(list_.GetItem(5).event.Fields<2>()->A6, 1);
  EXPECT_FALSE(TT_Progr()->isVisible()) << "the progress window is closed after the run";
}

}  // namespace
}  // namespace pendrel
