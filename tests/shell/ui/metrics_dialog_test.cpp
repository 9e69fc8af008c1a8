// The metrics-file dialog as the main window registers it for a planetary
// time cache asked for before it exists, with a stand-in builder.
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "astro_kernel/time/planetary_time.h"
#include "foundation/program/main_window_controls.h"
#include "main_window_fixture.h"
#include "platform/text_codec_qt.h"
#include "price/source/data_source.h"
#include "shell/ui/metrics_dialog.h"

namespace pendrel::test {
namespace {

class MetricsDialog : public MainWindowTestBase {
 protected:
  struct TBuildCall {
    double Longitude = 0, Latitude = 0;
    int Calls = 0;
  };
  // Answers the next dialog: records the builder's place, reports 40 % and
  // a date line, ends as `made` says; then reads the dialog and continues.
  void AnswerWith(bool made) {
    dialogs_.AnswerModal([this, made](QWidget& widget) {
      auto& d = static_cast<TDDD_Metric_Create&>(widget);
      d.Build = [this, made, &d](double lon, double lat, TProgressGaugeRef* gauge,
                                 const std::function<void(const std::string&)>& label) {
        ++call_.Calls;
        wait_while_building_ = d.Label2->isVisible();
        call_.Longitude = lon;
        call_.Latitude = lat;
        gauge->SetProgress(40);
        label("1 Jan 2000");
        return made;
      };
      intraday_ = d.Intraday;
      EXPECT_TRUE(d.BitBtn1->isHidden());
      d.show();
      QCoreApplication::processEvents();
      first_line_ = platform::FromQt(d.Label1->text());
      progress_line_ = platform::FromQt(d.Label3->text());
      gauge_ = d.Gauge1->value();
      wait_after_ = d.Label2->isVisible();
      // The first line and the progress line stand one spacing apart once
      // "Please Wait ..." is gone.
      gap_after_ = d.Label3->y() - (d.Label1->y() + d.Label1->height());
      spacing_ = d.layout()->spacing();
      EXPECT_FALSE(d.BitBtn1->isHidden());
      d.BitBtn1->click();
      EXPECT_FALSE(d.isVisible());
      return d.property("modalResult").toInt();
    });
  }
  TBuildCall call_;
  bool intraday_ = true;
  std::string first_line_, progress_line_;
  int gauge_ = 0;
  // "Please Wait ..." while the cache is built and after.
  bool wait_while_building_ = false, wait_after_ = true;
  int gap_after_ = -1, spacing_ = 0;
};

TEST_F(MetricsDialog, AMissingCacheIsBuiltForTheHistorysPlace) {
  // The window as the program makes it, with its hook for a missing cache.
  window_ = std::make_unique<TForm1>();
  TForm1& w = *window_;
  LoadHistory(30);
  TTime_Set& h = w.BarTable().History();
  h.DLongitude = -73.98;
  h.DLatitude = 40.75;
  ASSERT_TRUE(PlanetaryTimeHooks().BuildMissingCache);
  AnswerWith(true);
  PlanetaryTimeHooks().BuildMissingCache();
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].caption, "TDDD_Metric_Create");
  EXPECT_EQ(call_.Calls, 1);
  EXPECT_EQ(call_.Longitude, -73.98);
  EXPECT_EQ(call_.Latitude, 40.75);
  EXPECT_FALSE(intraday_);
  EXPECT_EQ(first_line_, kMetricsFinishedText);
  EXPECT_EQ(progress_line_, "1 Jan 2000");
  EXPECT_EQ(gauge_, 40);
  // "Finished!" does not stand beside a request to wait.
  EXPECT_TRUE(wait_while_building_);
  EXPECT_FALSE(wait_after_);
  EXPECT_GE(gap_after_, 0);
  EXPECT_LE(gap_after_, spacing_);

  // The price windows reach the same dialog; a build that fails says so.
  AnswerWith(false);
  ASSERT_TRUE(MainWindowPriceHooks().BuildMetricsCache);
  MainWindowPriceHooks().BuildMetricsCache();
  EXPECT_EQ(call_.Calls, 2);
  EXPECT_EQ(first_line_, kMetricsFailedText);
  EXPECT_FALSE(wait_after_);

  window_.reset();
  EXPECT_FALSE(PlanetaryTimeHooks().BuildMissingCache);
  EXPECT_FALSE(MainWindowPriceHooks().BuildMetricsCache);
}

}  // namespace
}  // namespace pendrel::test
