// The feature set on the main window: "Use Astro" of the Options window
// takes the astro tools away and gives them back, and a history's notes.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "astro_events/per_bar/dynamic_table.h"
#include "main_window_fixture.h"
#include "shell/run_options.h"
#include "shell/ui/options_dialog.h"

namespace pendrel::test {
namespace {

class FeatureSet : public MainWindowTestBase {
 protected:
  // "Options" with "Use Astro" set as given, closed with OK.
  void UseAstroInOptions(bool on) {
    dialogs_.AnswerModal([on](QWidget& w) {
      auto& d = static_cast<RUR_MTOptions&>(w);
      d.CheckBoxUseAstro->setChecked(on);
      d.BitBtn1->click();
      return platform::mrOk;
    });
    window_->BitBtn4->click();
  }
  TNoticeRecorder listener_;
};

TEST_F(FeatureSet, UseAstroHidesAndRestoresTheAstroTools) {
  TForm1& w = ShownWithTable(30);
  ASSERT_TRUE(UseAstro());
  ASSERT_FALSE(w.GroupBox1->isHidden());
  listener_.Heard.clear();
  UseAstroInOptions(false);
  EXPECT_EQ(RunOptions().FeatureSet, std::bitset<5>(0b01101));
  int notices = 0;
  for (const auto& [m, a] : listener_.Heard) notices += m == kFeatureSetMessage;
  EXPECT_EQ(notices, 1);
  // Member 4 and member 1 go; the spectrum tools stay.
  for (QWidget* gone :
       {static_cast<QWidget*>(w.SpeedButton4), static_cast<QWidget*>(w.SpeedButton37),
        static_cast<QWidget*>(w.GroupBox1), static_cast<QWidget*>(w.SpeedButton18)})
    EXPECT_TRUE(gone->isHidden()) << gone->objectName().toStdString();
  EXPECT_FALSE(w.CustomizeObjects1->isVisible());
  EXPECT_FALSE(w.AstronomyComposite1->isVisible());
  EXPECT_TRUE(w.Spectrum->isVisible());
  // The state timer keeps "Calculate" away while the table is unfilled.
  w.Timer1Timer();
  EXPECT_TRUE(w.GroupBox1->isHidden());

  // OK without a change says nothing.
  listener_.Heard.clear();
  UseAstroInOptions(false);
  for (const auto& [m, a] : listener_.Heard) EXPECT_NE(m, kFeatureSetMessage);

  UseAstroInOptions(true);
  EXPECT_EQ(RunOptions().FeatureSet, std::bitset<5>(0b11111));
  EXPECT_FALSE(w.SpeedButton37->isHidden());
  EXPECT_FALSE(w.GroupBox1->isHidden());
  EXPECT_TRUE(w.CustomizeObjects1->isVisible());
  EXPECT_TRUE(w.AstronomyComposite1->isVisible());
}

TEST_F(FeatureSet, HistoryNotesShowOnlyWhenThereAreSome) {
  TForm1& w = ShownWithTable(30);
  TTime_Set& h = w.BarTable().History();
  w.ShowHistoryNotes();
  EXPECT_TRUE(w.GroupBox7->isHidden());
  EXPECT_FALSE(w.BarTable().BarsFilled);
  h.Warnings = {"The downloaded price history is possible corruped!", "While"};
  w.ShowHistoryNotes();
  EXPECT_FALSE(w.GroupBox7->isHidden());
  EXPECT_EQ(w.Memo1->toPlainText().toStdString(),
            "The downloaded price history is possible corruped!\nWhile");
  w.BitBtn17->click();
  EXPECT_TRUE(w.GroupBox7->isHidden());
  // Without the astro tools the table is filled at once.
  SetUseAstro(false);
  w.ShowHistoryNotes();
  EXPECT_TRUE(w.BarTable().BarsFilled);
  SetUseAstro(true);
}

}  // namespace
}  // namespace pendrel::test
