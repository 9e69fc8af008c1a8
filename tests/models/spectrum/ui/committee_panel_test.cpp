// The Spectrum Analyzer's committee panel: one periodogram handed to the
// committee under a name, and runs over learning borders that always give
// the program its LBC back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <stdexcept>
#include <vector>

#include "foundation/program/notifications.h"
#include "foundation/text/angle_text.h"
#include "models/spectrum/analyzer_options.h"
#include "models/spectrum/ui/committee_window.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "spectrum_window_fixture.h"

namespace pendrel {
namespace {

// A window that hears the LBC notices of a run: it keeps each LBC it is
// told of and may break the run or fail in it.
class TLbcProbe : public TForm {
 public:
  explicit TLbcProbe(TPredictorProfile& profile) : profile_(profile) {}
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override {
    if (message == RUR_S29N1::kModelWindowMessage && arg1 == RUR_S29N1::kLbcMovedCode) {
      Borders.push_back(profile_.Lbc());
      if (BreakOn != nullptr) *BreakOn = true;
      if (FailOnce) {
        FailOnce = false;
        throw std::runtime_error("the chart could not be redrawn");
      }
    }
    return TForm::UserMessage(message, arg1, arg2);
  }
  std::vector<double> Borders;
  bool* BreakOn = nullptr;
  bool FailOnce = false;

 private:
  TPredictorProfile& profile_;
};

class CommitteePanelTest : public SpectrumWindowTest {
 protected:
  RUR_S29N1* OpenWithCommittee() {
    Load(400);
    committee_ = std::make_unique<TWSp_Committee>();
    RUR_S29N1* w = Open();
    w->SpinEdit5->setValue(200);
    w->SpeedButton2Click();
    return w;
  }
  void TearDown() override {
    committee_.reset();
    SpectrumWindowTest::TearDown();
  }
  std::int32_t Components() const {
    return static_cast<std::int32_t>(committee_->Components.size());
  }
  std::string DateOf(double moment) {
    std::string text;
    table_.History().TimeToText(0, false, moment, false, true, false, text);
    return text;
  }
  std::unique_ptr<TWSp_Committee> committee_;
};

TEST_F(CommitteePanelTest, AddHandsThePeriodogramUnderTheTypedName) {
  RUR_S29N1* w = OpenWithCommittee();
  ASSERT_EQ(SpectrumCommittee(), committee_.get());
  platform::TestDialogs dialogs;
  dialogs.AnswerText("First");
  w->SpeedButton15->click();
  ASSERT_EQ(Components(), 1);
  EXPECT_EQ(committee_->CheckListBox1->ItemText(0), "First");
  EXPECT_EQ(committee_->Components[0]->Count(), w->Calc.Spectrum.Count());
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].caption, "Spectrum Name");

  // An empty name adds nothing; nor does an empty periodogram, which asks
  // for no name at all.
  dialogs.AnswerText("");
  w->SpeedButton15Click();
  EXPECT_EQ(Components(), 1);
  w->SpinEdit4->setValue(2);
  dialogs.ClearShown();
  w->SpeedButton15Click();
  EXPECT_EQ(Components(), 1);
  EXPECT_TRUE(dialogs.Shown().empty());

  // Price bars: an empty spectrum under the name.
  w->ComboBox4->setCurrentIndex(1);
  w->ComboBox4->activated(1);
  w->SpeedButton2Click();
  ASSERT_GT(w->Calc.Spectrum.Count(), 0);
  dialogs.AnswerText("Bars");
  w->SpeedButton15Click();
  ASSERT_EQ(Components(), 2);
  EXPECT_EQ(committee_->Components[1]->Count(), 0);
}

TEST_F(CommitteePanelTest, ManyStepsTheLbcFromStartAndGivesItBack) {
  RUR_S29N1* w = OpenWithCommittee();
  TLbcProbe probe(profile_);
  const double lbc = profile_.Lbc();
  const TTime_Set& history = table_.History();
  const double start =
      CommitteeStart(history.Bar(1)->Moment, history.Bar(history.BarCount())->Moment, 30);
  w->SpinEdit11->setValue(2);
  w->SpinEdit12->setValue(30);
  w->SpeedButton18Click();
  // N = 2: the start and the LBC itself, then the LBC once more.
  ASSERT_EQ(probe.Borders.size(), 3u);
  EXPECT_DOUBLE_EQ(probe.Borders[0], start);
  EXPECT_DOUBLE_EQ(probe.Borders[1], lbc);
  EXPECT_DOUBLE_EQ(profile_.Lbc(), lbc);
  ASSERT_EQ(Components(), 2);
  EXPECT_EQ(committee_->CheckListBox1->ItemText(0), "LBC=" + DateOf(start));
  EXPECT_EQ(committee_->CheckListBox1->ItemText(1), "LBC=" + DateOf(lbc));
  ASSERT_EQ(committee_->MarkedPeriods.Count(), 1);
  EXPECT_DOUBLE_EQ(committee_->MarkedPeriods.Get(0), CommitteeResolutionDays(start, lbc, 2));
  EXPECT_FALSE(w->SpeedButton19->isEnabled());
  EXPECT_FALSE(w->GroupBox14A->isHidden());

  // The LBC early in the history and a small share: the borders run back
  // from the start to the LBC.
  profile_.SetLbcPercent(20);
  const double early = profile_.Lbc();
  probe.Borders.clear();
  w->SpinEdit11->setValue(3);
  w->SpinEdit12->setValue(10);
  w->SpeedButton18Click();
  ASSERT_EQ(probe.Borders.size(), 4u);
  EXPECT_GT(probe.Borders[0], probe.Borders[1]);
  EXPECT_GT(probe.Borders[1], probe.Borders[2]);
  EXPECT_DOUBLE_EQ(probe.Borders[2], early);
  EXPECT_DOUBLE_EQ(profile_.Lbc(), early);
}

TEST_F(CommitteePanelTest, ABrokenOrFailedRunAddsNoMarkerAndRestoresTheLbc) {
  RUR_S29N1* w = OpenWithCommittee();
  TLbcProbe probe(profile_);
  profile_.SetLbcPercent(90);
  const double lbc = profile_.Lbc();
  w->SpinEdit11->setValue(5);
  // 'Break' during the first step: that step's spectrum alone.
  probe.BreakOn = &w->CommitteeBreak;
  w->SpeedButton18Click();
  EXPECT_EQ(Components(), 1);
  EXPECT_EQ(committee_->MarkedPeriods.Count(), 0);
  EXPECT_DOUBLE_EQ(profile_.Lbc(), lbc);
  EXPECT_FALSE(w->SpeedButton19->isEnabled());
  EXPECT_FALSE(w->GroupBox14A->isHidden());

  // A failure in the middle of a step: the LBC is back all the same and the
  // windows are told so.
  probe.BreakOn = nullptr;
  probe.FailOnce = true;
  probe.Borders.clear();
  EXPECT_THROW(w->SpeedButton18Click(), std::runtime_error);
  EXPECT_DOUBLE_EQ(profile_.Lbc(), lbc);
  ASSERT_EQ(probe.Borders.size(), 2u);
  EXPECT_DOUBLE_EQ(probe.Borders.back(), lbc);
  EXPECT_EQ(committee_->MarkedPeriods.Count(), 0);
  EXPECT_FALSE(w->SpeedButton19->isEnabled());
  EXPECT_FALSE(w->GroupBox14A->isHidden());
}

TEST_F(CommitteePanelTest, VaryLbcLabelsShowTheRunToCome) {
  RUR_S29N1* w = OpenWithCommittee();
  const TTime_Set& history = table_.History();
  w->SpinEdit12->setValue(50);
  w->SpinEdit11->setValue(5);
  const double start =
      CommitteeStart(history.Bar(1)->Moment, history.Bar(history.BarCount())->Moment, 50);
  EXPECT_EQ(w->Label28->text().toStdString(), "from " + DateOf(start));
  EXPECT_EQ(w->Label29->text().toStdString(), "to " + DateOf(profile_.Lbc()));
  EXPECT_EQ(w->Label30->text().toStdString(),
            "resolution=" + PeriodToStr(0, CommitteeResolutionDays(start, profile_.Lbc(), 5)));
}

}  // namespace
}  // namespace pendrel
