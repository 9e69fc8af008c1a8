// The "Harmonics" picker: its rows and ticks, OK and Cancel, its shell
// entry point, and the criteria chooser's two harmonics buttons.
#include "event_editors/ui/harmonics_picker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <functional>

#include "event_editors/chooser_state.h"
#include "event_editors/ui/criteria_chooser.h"
#include "events/models/event_models.h"
#include "foundation/chart/object_set.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"
#include "shell/shell_entry_points.h"

namespace pendrel {
namespace {

using platform::mrCancel;
using platform::mrOk;

class HarmonicsPickerTest : public test::ProgramStateTest {
 protected:
  // The picker's run: `drive` sees it, then OK or Cancel.
  void Answer(std::function<void(RUR_S50_Master_PickH&)> drive, bool ok) {
    dialogs_.AnswerModal([drive, ok](QWidget& w) {
      auto& picker = dynamic_cast<RUR_S50_Master_PickH&>(w);
      drive(picker);
      (ok ? picker.BitBtn1 : picker.BitBtn2)->click();
      return picker.property("modalResult").toInt();
    });
  }
  static std::vector<int> TickedRows(const RUR_S50_Master_PickH& picker) {
    std::vector<int> rows;
    for (int r = 0; r < picker.CheckListBox1->count(); ++r)
      if (picker.CheckListBox1->Checked(r)) rows.push_back(r);
    return rows;
  }
  platform::TestDialogs dialogs_;
};

TEST_F(HarmonicsPickerTest, RowsTicksOkAndCancel) {
  // Members above n and 0 have no row and are dropped on OK.
  ObjectSet harmonics{0, 1, 3, 70};
  Answer(
      [](RUR_S50_Master_PickH& p) {
        EXPECT_EQ(p.windowTitle(), "Harmonics");
        ASSERT_EQ(p.CheckListBox1->count(), 64);
        EXPECT_EQ(p.CheckListBox1->ItemText(0), "H 1");
        EXPECT_EQ(p.CheckListBox1->ItemText(63), "H 64");
        EXPECT_EQ(TickedRows(p), (std::vector<int>{0, 2}));
      },
      true);
  EXPECT_TRUE(PickHarmonics(64, harmonics));
  EXPECT_EQ(harmonics, (ObjectSet{1, 3}));

  // Cancel leaves the set, whatever was ticked.
  Answer([](RUR_S50_Master_PickH& p) { p.CheckListBox1->SetChecked(9, true); }, false);
  EXPECT_FALSE(PickHarmonics(64, harmonics));
  EXPECT_EQ(harmonics, (ObjectSet{1, 3}));

  // No rows: OK gives the empty set.
  Answer([](RUR_S50_Master_PickH& p) { EXPECT_EQ(p.CheckListBox1->count(), 0); }, true);
  EXPECT_TRUE(PickHarmonics(0, harmonics));
  EXPECT_TRUE(harmonics.Empty());

  // Through the shell, as the builders of other subsystems call it; a
  // count beyond a set's members is held to 255 rows.
  RegisterHarmonicsPicker();
  ASSERT_TRUE(ShellEntryPoints().PickHarmonics);
  Answer(
      [](RUR_S50_Master_PickH& p) {
        EXPECT_EQ(p.CheckListBox1->count(), 255);
        p.CheckListBox1->SetChecked(249, true);
      },
      true);
  EXPECT_TRUE(ShellEntryPoints().PickHarmonics(300, harmonics));
  EXPECT_EQ(harmonics, (ObjectSet{250}));
}

TEST_F(HarmonicsPickerTest, CriteriaChooserButtonsPickTheirSets) {
  ChooserState().StelliumHarmonics = ObjectSet{2};
  ChooserState().WaveHarmonics = ObjectSet{};
  dialogs_.AnswerModal([this](QWidget& w) {
    auto& chooser = static_cast<TWWEv_Iter&>(w);
    EXPECT_TRUE(chooser.St_BitBtn_H->isEnabled());
    Answer(
        [](RUR_S50_Master_PickH& p) {
          EXPECT_EQ(p.CheckListBox1->count(), 64);
          EXPECT_EQ(TickedRows(p), (std::vector<int>{1}));
          p.CheckListBox1->SetChecked(4, true);
        },
        true);
    chooser.St_BitBtn_H->click();
    EXPECT_EQ(platform::FromQt(chooser.St_BitBtn_H->text()), "H : 2,5");
    Answer([](RUR_S50_Master_PickH& p) { p.CheckListBox1->SetChecked(0, true); }, true);
    chooser.AV_BitBtn_H->click();
    chooser.BitBtn_Cancel->click();
    return chooser.property("modalResult").toInt();
  });
  TEvList list;
  RunCriteriaChooser(QApplication::font(), list, nullptr, false, false, nullptr, {});
  EXPECT_EQ(ChooserState().StelliumHarmonics, (ObjectSet{2, 5}));
  EXPECT_EQ(ChooserState().WaveHarmonics, (ObjectSet{1}));
}

}  // namespace
}  // namespace pendrel
