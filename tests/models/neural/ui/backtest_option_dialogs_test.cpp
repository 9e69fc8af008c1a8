// The back-testing option dialogs, each run through the function its
// callers use; the test drives the modal run. The options dialog is also
// reached through the shell's entry, as the main window's command calls it.
#include "models/neural/ui/backtest_option_dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <functional>

#include <gtest/gtest.h>

#include "../workspace/workspace_fixture.h"
#include "astro_kernel/time/date_time_text.h"
#include "foundation/files/program_files.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/ui/num_input.h"
#include "models/neural/backtest/backtest_record.h"
#include "models/neural/backtest/backtest_settings.h"
#include "models/neural/ui/backtest_paint_box.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "shell/shell_entry_points.h"

namespace pendrel::test {
namespace {

using platform::FromQt;
using platform::mrCancel;
using platform::mrOk;

// Turns a callback for one form class into the QWidget callback that AnswerModal takes; what the
// callback returns ends the modal run as its result. The cast is to a reference, so if a window of
// another class opens, std::bad_cast is thrown and the test fails instead of driving the wrong
// form.
template <class Form>
std::function<int(QWidget&)> Drive(std::function<int(Form&)> drive) {
  // The callback is captured by copy, so the returned function stays valid after Drive has
  // returned.
  return [drive](QWidget& w) { return drive(dynamic_cast<Form&>(w)); };
}

// BackTestingSettings() hands out one shared object, which the dialogs' OK changes. The fixture
// copies it before a test and assigns it back afterwards, so a report name or an interval stored
// by one test does not reach the next.
class BackTestingDialogsTest : public WorkspaceFixture {
 protected:
  void SetUp() override { settings_ = BackTestingSettings(); }
  void TearDown() override { BackTestingSettings() = settings_; }
  platform::TestDialogs dialogs;
  TBackTestingSettings settings_;
};

TEST_F(BackTestingDialogsTest, GeneralOptionsShowTheRecordsValuesAndOkStoresThem) {
  TBTGeneralOptions options;
  // These values differ from the dialog's own defaults (0.03 against 0.3, 0.8 against 0.9, 3 and
  // 100 against 12), so the checks below cannot pass on a form that was never filled from the
  // record.
  options.NNVariance = 0.03;
  options.LINVariance = 0.005;
  options.LR = 0.05;
  options.Momentum = 0.8;
  options.RedrawCount = 3;
  options.TradesWindow = 100;
  const TBTGeneralOptions before = options;
  dialogs.AnswerModal(Drive<TWWPD_NN_BT_General_Opt>([&](TWWPD_NN_BT_General_Opt& d) {
    EXPECT_DOUBLE_EQ(d.NumInp5->Value(), 0.03);
    EXPECT_DOUBLE_EQ(d.NumInp6->Value(), 0.005);
    EXPECT_DOUBLE_EQ(d.NumInp1->Value(), 0.05);
    EXPECT_DOUBLE_EQ(d.NumInp2->Value(), 0.8);
    EXPECT_EQ(d.SpinEdit1->value(), 3);
    EXPECT_EQ(d.SpinEdit2->value(), 100);
    d.NumInp1->SetValue(0.2);
    d.SpinEdit2->setValue(40);
    return mrCancel;
  }));
  EXPECT_FALSE(EditBackTestingGeneralOptions(options));
  // The whole record is compared, so a field written before the result of the run is known would
  // show here.
  EXPECT_EQ(options, before);

  dialogs.AnswerModal(Drive<TWWPD_NN_BT_General_Opt>([&](TWWPD_NN_BT_General_Opt& d) {
    d.NumInp1->SetValue(0.2);
    d.SpinEdit2->setValue(40);
    return mrOk;
  }));
  EXPECT_TRUE(EditBackTestingGeneralOptions(options));
  EXPECT_DOUBLE_EQ(options.LR, 0.2);
  EXPECT_EQ(options.TradesWindow, 40);
  // A field nobody touched also passes through its control and back, and must keep its value.
  EXPECT_DOUBLE_EQ(options.NNVariance, 0.03);

  // A new dialog shows its own defaults.
  TWWPD_NN_BT_General_Opt fresh;
  EXPECT_DOUBLE_EQ(fresh.NumInp5->Value(), 0.3);
  EXPECT_DOUBLE_EQ(fresh.NumInp2->Value(), 0.9);
  EXPECT_EQ(fresh.SpinEdit1->value(), 12);
  EXPECT_EQ(fresh.SpinEdit2->value(), 12);
}

TEST_F(BackTestingDialogsTest, AutoBreakEditsOnlyWhileChecked) {
  TBack_Testing_Info info;
  dialogs.AnswerModal(Drive<TWWPD_NN_BT_AutoBreak>([&](TWWPD_NN_BT_AutoBreak& d) {
    EXPECT_FALSE(d.CheckBox1->isChecked());
    EXPECT_FALSE(d.NumInp1->isEnabled());
    d.CheckBox1->setChecked(true);
    // The handler that brings the fields' enabled state in line with the check box is called
    // directly, so the test does not have to wait for the timer.
    d.Timer1Timer();
    EXPECT_TRUE(d.NumInp1->isEnabled());
    EXPECT_TRUE(d.SpinEdit1->isEnabled());
    d.NumInp1->SetValue(60);
    d.SpinEdit1->setValue(30);
    return mrCancel;
  }));
  EXPECT_FALSE(EditBackTestingAutoBreak(info));
  EXPECT_EQ(info.AutoBreak, 0);
  // 54 is what a new record holds; the 60 typed before Cancel must not reach it.
  EXPECT_EQ(info.AutoBreakMinPercentage, 54);

  // This run enters the values without calling the timer handler: OK stores the fields as they
  // stand.
  dialogs.AnswerModal(Drive<TWWPD_NN_BT_AutoBreak>([&](TWWPD_NN_BT_AutoBreak& d) {
    d.CheckBox1->setChecked(true);
    d.NumInp1->SetValue(60);
    d.SpinEdit1->setValue(30);
    return mrOk;
  }));
  EXPECT_TRUE(EditBackTestingAutoBreak(info));
  EXPECT_EQ(info.AutoBreak, 1);
  EXPECT_EQ(info.AutoBreakMinPercentage, 60);
  EXPECT_EQ(info.AutoBreakMinSampleSize, 30);
}

TEST_F(BackTestingDialogsTest, LbcFilterDragsClearsAndUsesAllPoints) {
  Load(101);
  TQoraDoubleList moments;
  for (int i = 0; i < 101; ++i) moments.Add(Moment(i));
  TQoraDoubleAndDoubleList intervals;
  dialogs.AnswerModal(Drive<TWWPD_NN_BT_LBC_Filter>([&](TWWPD_NN_BT_LBC_Filter& d) {
    // The fixed width makes the pixels map to whole moments: x = 100 is a quarter of 400, so index
    // 25 of 0..100, and x = 300 gives index 75.
    d.PaintBox1->resize(400, 100);
    // Right to left over the middle half, then past both ends.
    QTest::mousePress(d.PaintBox1, Qt::LeftButton, {}, QPoint(300, 50));
    QTest::mouseRelease(d.PaintBox1, Qt::LeftButton, {}, QPoint(100, 50));
    // Both ends lie outside the box's 0..400 and are held to the first and the last moment.
    d.AddDraggedInterval(-20, 420);
    EXPECT_EQ(d.ListBox1->count(), 2);
    EXPECT_EQ(FromQt(d.ListBox1->item(0)->text()).find(" - ") != std::string::npos, true);
    return mrOk;
  }));
  // The list is edited in place, so the next run opens with the two intervals stored here.
  EditLbcFilter(intervals, table, moments);
  ASSERT_EQ(intervals.Count(), 2);
  EXPECT_NEAR(intervals.Get(0).X, Moment(25), 1e-12);
  EXPECT_NEAR(intervals.Get(0).Y, Moment(75), 1e-12);
  EXPECT_EQ(intervals.Get(1).X, Moment(0));
  EXPECT_EQ(intervals.Get(1).Y, Moment(100));

  dialogs.AnswerModal(Drive<TWWPD_NN_BT_LBC_Filter>([&](TWWPD_NN_BT_LBC_Filter& d) {
    // BitBtn3 removes the selected row, BitBtn2 whatever is left.
    d.ListBox1->setCurrentRow(0);
    d.BitBtn3->click();
    EXPECT_EQ(d.ListBox1->count(), 1);
    d.BitBtn2->click();
    EXPECT_EQ(d.ListBox1->count(), 0);
    return mrOk;
  }));
  EditLbcFilter(intervals, table, moments);
  // An emptied list is a valid answer: OK must store it and not keep the former intervals.
  EXPECT_EQ(intervals.Count(), 0);

  dialogs.AnswerModal(Drive<TWWPD_NN_BT_LBC_Filter>([&](TWWPD_NN_BT_LBC_Filter& d) {
    // BitBtn1 puts in a single interval from the first moment to the last.
    d.BitBtn1->click();
    return mrOk;
  }));
  EditLbcFilter(intervals, table, moments);
  ASSERT_EQ(intervals.Count(), 1);
  EXPECT_EQ(intervals.Get(0).X, Moment(0));
  EXPECT_EQ(intervals.Get(0).Y, Moment(100));
}

TEST_F(BackTestingDialogsTest, CalculatorAddsTheChosenHalfsCount) {
  Load(100);
  std::string text = "500";
  dialogs.AnswerModal(Drive<TWWPD_NN_BT_Calc>([&](TWWPD_NN_BT_Calc& d) {
    EXPECT_FALSE(d.TestingHalf->isVisibleTo(&d));
    EXPECT_EQ(d.SpinEdit1->value(), 1000);
    // More bars than lie before the LBC: from the first bar.
    std::string first;
    LocalDateTimeText(1, false, first, Moment(0), table.SeriesZoneHours());
    // "from " has five characters; cutting the text after the first bar's date leaves the rest of
    // the panel out of the comparison.
    EXPECT_EQ(FromQt(d.Panel1->text()).substr(0, 5 + first.size()), "from " + first);
    d.SpinEdit1->setValue(250);
    return mrOk;
  }));
  EXPECT_TRUE(ShowIntervalCalculator(true, table, 50, text));
  // The count is appended after a space, so earlier entries stay: "500" becomes "500 250".
  EXPECT_EQ(text, "500 250");

  dialogs.AnswerModal(Drive<TWWPD_NN_BT_Calc>([&](TWWPD_NN_BT_Calc& d) {
    EXPECT_FALSE(d.TrainingHalf->isVisibleTo(&d));
    // 500 is already in the text, so OK returns true but adds no second 500.
    d.SpinEdit2->setValue(500);
    return mrOk;
  }));
  EXPECT_TRUE(ShowIntervalCalculator(false, table, 50, text));
  EXPECT_EQ(text, "500 250");

  dialogs.Answer(mrCancel);
  EXPECT_FALSE(ShowIntervalCalculator(false, table, 50, text));
  EXPECT_EQ(text, "500 250");
}

TEST_F(BackTestingDialogsTest, OptionsThroughTheShellsEntry) {
  RegisterBackTestingWindows();
  // Registering has to fill the shell's entry before it can be called; the assertion stops the
  // test here if it is empty.
  ASSERT_TRUE(ShellEntryPoints().ShowBackTestingOptions);
  BackTestingSettings().BTReportName = "report_1";
  dialogs.AnswerModal(Drive<TWWPD_NN_BT_Opt>([&](TWWPD_NN_BT_Opt& d) {
    EXPECT_EQ(FromQt(d.windowTitle()), "Back Testing Options");
    EXPECT_EQ(FromQt(d.Label1->text()), ProgramFilePath("Reports"));
    EXPECT_EQ(FromQt(d.MaskEdit1->text()), "report_1");
    EXPECT_EQ(d.ScrollBar1->value(), 85);
    EXPECT_TRUE(d.CheckBox1->isChecked());
    EXPECT_FALSE(d.CheckBox2->isChecked());
    EXPECT_DOUBLE_EQ(d.NumInp1->Value(), 0.15);
    // 120 characters go in and the setting holds the first 100 after OK.
    d.MaskEdit1->setText(QString(120, 'r'));
    d.SpinEdit4->setValue(20);
    d.NumInp1->SetValue(1.0);
    d.ScrollBar1->setValue(60);
    return mrOk;
  }));
  ShellEntryPoints().ShowBackTestingOptions();
  EXPECT_EQ(BackTestingSettings().BTReportName, std::string(100, 'r'));
  EXPECT_EQ(BackTestingSettings().ValidateInterval, 20);
  EXPECT_EQ(BackTestingSettings().MinR, 1.0);
  EXPECT_EQ(BackTestingSettings().PictureQuality, 60);

  dialogs.AnswerModal(Drive<TWWPD_NN_BT_Opt>([&](TWWPD_NN_BT_Opt& d) {
    d.SpinEdit4->setValue(0);
    return mrCancel;
  }));
  // Called directly this time, because the function's result tells OK from Cancel. The interval
  // must still be the 20 stored by the run before, not 0.
  EXPECT_FALSE(ShowBackTestingOptions());
  EXPECT_EQ(BackTestingSettings().ValidateInterval, 20);
}

}  // namespace
}  // namespace pendrel::test
