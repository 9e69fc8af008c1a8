// The "Planetary Lines Optimization" window run modally on the main
// window's table and a line list: a cancelled wave dialog, a search over a
// wave whose tops lie on the Sun line, "Add Checked", an abort at once and
// the close refused while the search runs.
#include "models/planetary/ui/lines_optimization_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "foundation/math/real6.h"
#include "foundation/ui/progress_windows.h"
#include "main_window_fixture.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"

namespace pendrel::test {
namespace {

class LinesOptimizationWindowTest : public MainWindowTestBase {
 protected:
  // 60 daily bars; the Sun at 80 + bar / 2 degrees, so with one degree to
  // one dollar copy 0 of its line reads 80 + bar / 2.
  void SetUp() override {
    MainWindowTestBase::SetUp();
    ShownWithTable(60);
    TFindDynamic& table = window_->BarTable();
    for (std::int32_t i = -kBarsBefore; i <= table.BarCount() + kBarsAfter; ++i)
      table.Bar(i)->Longitudes[0] = DoubleToReal6OrMissing(80 + std::clamp(i, 1, 60) / 2.0);
  }
  // A wave with tops on the Sun line at bars 20, 30 and 40.
  static std::vector<double> Wave() {
    std::vector<double> wave(60, 85.0);
    for (int bar : {20, 30, 40}) wave[static_cast<std::size_t>(bar - 1)] = 80 + bar / 2.0;
    return wave;
  }
  // Runs the window; `drive` acts on it while it is shown.
  void Run(const std::function<void(RUR_S37Opt&)>& drive) {
    dialogs_.AnswerModal([drive](QWidget& w) {
      auto* window = qobject_cast<RUR_S37Opt*>(&w);
      EXPECT_NE(window, nullptr);
      if (window != nullptr) drive(*window);
      return platform::mrOk;
    });
    RunLinesOptimization(window_->font(), window_->BarTable(), target_);
  }
  TLineList target_;
};

TEST_F(LinesOptimizationWindowTest, FindsTheSunLineAndAddsItWithItsHitCopies) {
  Run([&](RUR_S37Opt& w) {
    EXPECT_EQ(w.windowTitle(), "Planetary Lines Optimization");
    EXPECT_EQ(w.SpinEdit1->value(), 5);
    EXPECT_EQ(w.SpinEdit2->value(), 3);
    EXPECT_TRUE(w.CheckBox2->isHidden());
    w.Timer1Timer();
    EXPECT_FALSE(w.BitBtn2->isEnabled());
    // The filtered-wave dialog cancelled: no wave.
    w.BitBtn1Click();
    EXPECT_TRUE(w.Waves.empty());
    w.Waves.push_back(Wave());
    w.Timer1Timer();
    EXPECT_TRUE(w.BitBtn2->isEnabled());
    w.SpinEdit1->setValue(1);
    w.BitBtn2Click();
    EXPECT_FALSE(w.Busy);
    ASSERT_FALSE(w.Results.empty());
    EXPECT_EQ(w.Panel3->text().toStdString(),
              std::to_string(w.Results.size()) + " from 2160 lines");
    int sun = -1;
    for (std::size_t i = 0; i < w.Results.size(); ++i) {
      const TPlanetsLine& l = *w.Results[i];
      if (l.ObjectA == 0 && l.ObjectB == 0 && l.ScaleIndex == 4 && l.Sign == 1)
        sun = static_cast<int>(i);
    }
    ASSERT_GE(sun, 0);
    EXPECT_EQ(w.Results[static_cast<std::size_t>(sun)]->HitKinds, ObjectSet{kHitTops});
    EXPECT_EQ(w.CheckListBox1->count(), static_cast<int>(w.Results.size()));
    EXPECT_FALSE(w.CheckListBox1->Checked(sun));
    w.CheckListBox1->SetChecked(sun, true);
    w.BitBtn4Click();
  });
  ASSERT_EQ(target_.Count(), 1u);
  const auto& clone = dynamic_cast<const TPlanetsLine&>(target_[0]);
  EXPECT_EQ(clone.ScaleIndex, -1);
  for (std::int64_t k = clone.FirstCopy; k <= clone.LastCopy; ++k)
    EXPECT_EQ(clone.EnabledCopies.Contains(static_cast<int>(k - clone.FirstCopy)), k == 0) << k;
}

TEST_F(LinesOptimizationWindowTest, AnAbortAtOnceFindsNothingAndACloseWaitsForTheSearch) {
  Run([&](RUR_S37Opt& w) {
    w.Waves.push_back(Wave());
    bool refused = false;
    QTimer::singleShot(0, &w, [&] {
      w.close();
      refused = w.Busy;
      TT_Progr()->Button1Click();
    });
    w.BitBtn2Click();
    EXPECT_TRUE(refused);
    EXPECT_TRUE(w.Results.empty());
    EXPECT_EQ(w.CheckListBox1->count(), 0);
    ASSERT_FALSE(dialogs_.Shown().empty());
    EXPECT_EQ(dialogs_.Shown().back().caption, "Optimization");
    EXPECT_EQ(dialogs_.Shown().back().text, kNoLinesFoundText);
  });
  EXPECT_EQ(target_.Count(), 0u);
}

}  // namespace
}  // namespace pendrel::test
