// The chart-data dialog as the program's windows reach it once the start has
// registered it: "First Trade Date" of the main window and "TMin" of the
// Time Frame.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "astrology/ui/chart_data/chart_data_dialog.h"
#include "foundation/ui/mask_edits.h"
#include "main_window_fixture.h"
#include "platform/text_codec_qt.h"
#include "shell/ui/dialog_hooks.h"
#include "shell/ui/time_frame_window.h"

namespace pendrel::test {
namespace {

using platform::mrCancel;

// Both tests take the whole path from a button click to the registered dialog. The answer has to
// be waiting before the click, because it is run while the dialog is modal and the click handler
// continues only with the result it gives.
class ChartDataFromTheMainWindow : public MainWindowTestBase {
 protected:
  // Drives the next chart-data dialog.
  void AnswerChartData(std::function<int(TDATA_DLG&)> drive) {
    // The function is moved into the stored lambda because it runs after this call has returned. A
    // window of another class fails the test and is answered with mrCancel, so no null pointer is
    // driven.
    dialogs_.AnswerModal([drive = std::move(drive)](QWidget& w) {
      auto* dialog = qobject_cast<TDATA_DLG*>(&w);
      EXPECT_NE(dialog, nullptr) << w.metaObject()->className();
      return dialog != nullptr ? drive(*dialog) : mrCancel;
    });
  }
};

TEST_F(ChartDataFromTheMainWindow, FirstTradeDateEditsTheNatalChartAndRecomputesIt) {
  TForm1& w = ShownWithTable(60);
  // The button follows the registration only when the timer handler runs, so both steps must come
  // before the click.
  EXPECT_FALSE(w.SpeedButton4->isEnabled());
  RegisterChartDataDialog();
  w.Timer1Timer();
  ASSERT_TRUE(w.SpeedButton4->isEnabled());

  // A reference, so the checks after the click read the edited chart itself; the second chart is
  // copied to show that it was left alone.
  TChartRec& natal = ProgramCharts()[0];
  natal.ChartName = "No Name 1";
  natal.BirthData = {1990, 7, 14, 13.05, 1, "Bern", 46.57, 7.26, 0};
  const TChartRec second = ProgramCharts()[1];
  AnswerChartData([](TDATA_DLG& d) {
    EXPECT_EQ(platform::FromQt(d.windowTitle()), "Natal");
    EXPECT_EQ(d.ChartIndex, 0);
    EXPECT_EQ(d.Flags, kChartDataOfferDataBank | kChartDataIgnoredFlag | kChartDataContactButton |
                           kChartDataComputerLocation);
    EXPECT_TRUE(d.BitBtn10->isEnabled());
    EXPECT_EQ(platform::FromQt(d.PlaceEdit->text()), "Bern");
    d.YearEdit->SetValue(1991);
    d.BitBtnOk->click();
    return d.Result();
  });
  w.SpeedButton4->click();
  EXPECT_EQ(natal.BirthData.Year, 1991);
  // Storing the new year without recomputing the moment would fail here: one year is about 0.01
  // century, far more than the tolerance of 1e-9.
  EXPECT_NEAR(natal.Moment, ChartUTCenturies(natal.BirthData), 1e-9);
  EXPECT_EQ(w.FirstTradeDateSet, 1);
  EXPECT_EQ(ProgramCharts()[1].BirthData.Year, second.BirthData.Year);
  EXPECT_EQ(ProgramCharts()[1].ChartName, second.ChartName);
}

TEST_F(ChartDataFromTheMainWindow, TheTimeFramesMomentsGetTheDateOnlyDialog) {
  TForm1& w = ShownWithTable(60);
  RegisterChartDataDialog();
  bool asked = false;
  dialogs_.AnswerModal([&](QWidget& window) {
    auto& frame = static_cast<RUR_IntervalN&>(window);
    EXPECT_TRUE(frame.BitBtn1->isEnabled());
    // The second answer is set up from inside the first. The Time Frame is still modal when its
    // button opens the chart-data dialog, so the inner answer must be ready before that click.
    AnswerChartData([&](TDATA_DLG& d) {
      asked = true;
      EXPECT_EQ(platform::FromQt(d.windowTitle()), "TMin");
      EXPECT_EQ(d.ChartIndex, 2);
      EXPECT_TRUE(d.TimeEdit->isHidden());
      EXPECT_TRUE(d.PlaceEdit->isHidden());
      EXPECT_FALSE(d.YearEdit->isHidden());
      return mrCancel;
    });
    frame.BitBtn1->click();
    return mrCancel;
  });
  w.SpeedButton12->click();
  // A cancelled dialog leaves no trace, and without this flag the test would also pass if the
  // dialog never opened.
  EXPECT_TRUE(asked);
}

}  // namespace
}  // namespace pendrel::test
