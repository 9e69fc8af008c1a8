// "Add Indicator" through the main window's button on a 60-bar daily
// history: the previews the window asks for, what OK and Cancel leave, the
// lists' settings file and the preview's colour and width.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QToolButton>
#include <functional>

#include "foundation/chart/name_tables.h"
#include "main_window_fixture.h"
#include "platform/forms.h"
#include "platform/text_codec.h"
#include "price/ui/indicator_dialogs.h"
#include "shell/state_rules/indicator_choice.h"
#include "shell/ui/add_indicator_window.h"

namespace pendrel::test {
namespace {

class TNoticeCounter : public TForm {
 public:
  bool UserMessage(int message, std::intptr_t, std::intptr_t) override {
    if (message == 1349) ++Repaints;
    return false;
  }
  int Repaints = 0;
};

class AddIndicator : public MainWindowTestBase {
 protected:
  TForm1& Loaded() {
    TForm1& w = Shown();
    LoadHistory(60);
    w.Timer1Timer();
    return w;
  }
  TTime_Set& History() { return window_->BarTable().History(); }
  // The state 7..15 that hold an indicator.
  std::vector<int> Indicators() {
    std::vector<int> used;
    for (int s = 7; s < kSlotCount; ++s)
      if (!History().FieldNames[static_cast<std::size_t>(s)].empty()) used.push_back(s);
    return used;
  }
  // One run of the window from its button: `drive` works it while shown
  // and gives the result it ends with.
  void Run(const std::function<int(RUR_AddIndex&)>& drive) {
    dialogs_.AnswerModal([drive](QWidget& widget) {
      auto& form = static_cast<RUR_AddIndex&>(widget);
      form.show();
      const int result = drive(form);
      form.hide();
      return result;
    });
    ASSERT_TRUE(window_->SpeedButton25->isEnabled());
    window_->SpeedButton25->click();
  }
  static void Choose(RUR_AddIndex& w, int kind, int extra = -1) {
    if (extra >= 0) w.ListBox2->setCurrentRow(extra);
    w.ListBox1->setCurrentRow(kind);
    w.ListBox1Click();
  }
};

TEST_F(AddIndicator, OnlyKindsWithoutParametersPreviewAndCancelDropsThePreview) {
  Loaded();
  Run([this](RUR_AddIndex& w) {
    // The caller's choices: "Relative Price Oscillator", the first series.
    EXPECT_EQ(w.ListBox1->count(), 13);
    EXPECT_EQ(w.ListBox1->currentRow(), 2);
    EXPECT_EQ(w.ListBox2->count(), 104);
    EXPECT_EQ(w.ListBox2->currentRow(), 0);
    EXPECT_FALSE(w.ListBox2->isEnabled());
    struct Case {
      int kind;
      bool previewed;
    };
    for (const Case c : {Case{0, false}, Case{5, true}, Case{3, true}, Case{11, false}}) {
      SCOPED_TRACE(c.kind);
      Choose(w, c.kind);
      EXPECT_EQ(w.CheckBox1->isEnabled(), c.previewed);
      EXPECT_EQ(w.ColorGrid1->isVisible(), c.previewed);
      EXPECT_EQ(w.SpinEdit1->isVisible(), c.previewed);
      EXPECT_EQ(w.Label1->isVisible(), c.previewed);
      // One preview at a time, in the window's slot.
      EXPECT_EQ(Indicators().size(), c.previewed ? 1u : 0u);
      EXPECT_EQ(Indicators(), c.previewed ? std::vector<int>{w.PreviewSlot} : std::vector<int>{});
    }
    // "More ...": the chosen series itself, bar by bar.
    Choose(w, kMoreIndicatorsKind, 1);
    EXPECT_TRUE(w.ListBox2->isEnabled());
    const auto k = static_cast<std::size_t>(w.PreviewSlot);
    EXPECT_EQ(History().FieldNames[k], PriceFieldNames()[8]);
    EXPECT_EQ(History().Slots.IndicatorSettings[k].StdField(), 8);
    for (int i : {1, 30, 60})
      EXPECT_EQ(History().Bar(i)->Fields[k], History().Bar(i)->FieldValue(8)) << i;
    // Unticking "Preview" drops it.
    w.CheckBox1->click();
    EXPECT_EQ(w.PreviewSlot, -1);
    EXPECT_TRUE(Indicators().empty());
    w.CheckBox1->click();
    EXPECT_NE(w.PreviewSlot, -1);
    return int{platform::mrCancel};
  });
  EXPECT_TRUE(Indicators().empty());
}

TEST_F(AddIndicator, OkAddsTheKindAndAFullHistoryIsReported) {
  Loaded();
  Run([](RUR_AddIndex& w) {
    Choose(w, 5);
    return int{platform::mrOk};
  });
  ASSERT_EQ(Indicators().size(), 1u);
  EXPECT_EQ(
      History().FieldNames[static_cast<std::size_t>(Indicators()[0])].rfind("Intraday Change", 0),
      0u);
  EXPECT_EQ(dialogs_.Shown().size(), 1u);  // the window only

  // With every slot taken there is no preview, and OK says so.
  for (int s = 7; s < kSlotCount; ++s) History().FieldNames[static_cast<std::size_t>(s)] = "x";
  Run([](RUR_AddIndex& w) {
    Choose(w, 3);
    EXPECT_EQ(w.PreviewSlot, -1);
    return int{platform::mrOk};
  });
  ASSERT_EQ(dialogs_.Shown().size(), 3u);
  EXPECT_EQ(dialogs_.Shown()[2].text, platform::Cp1251(u8"Слишком много индексов !"));
}

TEST_F(AddIndicator, TheListsComeBackFromTheSettingsFileOnlyWhenItExists) {
  Loaded();
  ASSERT_FALSE(Exists("Ini/AddIndexWin.ini"));
  Run([](RUR_AddIndex& w) {
    EXPECT_EQ(w.ListBox1->currentRow(), 2);
    Choose(w, kMoreIndicatorsKind, 5);
    return int{platform::mrCancel};
  });
  EXPECT_TRUE(Exists("Ini/AddIndexWin.ini"));
  Run([](RUR_AddIndex& w) {
    EXPECT_EQ(w.ListBox1->currentRow(), kMoreIndicatorsKind);
    EXPECT_EQ(w.ListBox2->currentRow(), 5);
    // The restored kind was previewed at once.
    EXPECT_NE(w.PreviewSlot, -1);
    return int{platform::mrCancel};
  });
  EXPECT_TRUE(Indicators().empty());
}

TEST_F(AddIndicator, ColourAndWidthReachOnlyAPreview) {
  Loaded();
  Run([this](RUR_AddIndex& w) {
    TNoticeCounter counter;
    TSlotState& state = History().Slots;
    const TSlotState before = state;
    // "Width" without a preview: nothing changes, nothing is told.
    Choose(w, 2);
    counter.Repaints = 0;
    w.SpinEdit1->setValue(5);
    EXPECT_EQ(counter.Repaints, 0);
    EXPECT_EQ(state.LineWidth, before.LineWidth);

    Choose(w, 5);
    const auto k = static_cast<std::size_t>(w.PreviewSlot);
    w.SpinEdit1->setValue(5);
    // A colour off the grid's palette leaves grid and width as they are.
    w.ColorGrid1->SetSelected(3);
    state.NormalColour[k] = 0x123456;
    state.LineWidth[k] = 2;
    w.SyncPreviewControls();
    EXPECT_EQ(w.ColorGrid1->Selected(), 3);
    EXPECT_EQ(w.SpinEdit1->value(), 5);
    // A palette colour is found, with the slot's width.
    state.NormalColour[k] = 255;
    w.SyncPreviewControls();
    EXPECT_EQ(w.ColorGrid1->Selected(), 9);
    EXPECT_EQ(w.SpinEdit1->value(), 2);
    EXPECT_EQ(state.LineWidth[k], 2);
    // Changing them restyles the preview.
    counter.Repaints = 0;
    w.SpinEdit1->setValue(7);
    EXPECT_EQ(state.LineWidth[k], 7);
    EXPECT_EQ(state.NormalColour[k], 255u);
    EXPECT_EQ(state.SelectColour[k], 255u);
    EXPECT_EQ(counter.Repaints, 1);
    return int{platform::mrCancel};
  });
}

}  // namespace
}  // namespace pendrel::test
