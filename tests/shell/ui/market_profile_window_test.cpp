/*
 * Opens the market profile window on a table of 2000 made-up bars whose closes repeat, so bin
 * counts and the lowest price can be worked out by hand. The fixture fills a set of links with
 * addresses of its own members, and the window works through those links, so it has to be gone
 * before the members are. The tests go from the opening state through recomputing, the settings
 * file and the style dialog to drawing the strip and closing on stale data.
 */
#include "shell/ui/market_profile_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <memory>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/num_input.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/shape.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "shell/lbc_profile.h"
#include "shell/style_export.h"
#include "shell/ui/style_dialogs.h"
#include "test_images.h"

namespace pendrel {
namespace {

class MarketProfileWindowTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    TTime_Set& history = table_.History();
    history.TimeTick = 1.0 / 36525;
    Program().ExcludeWeekendsInNN = false;
    // Closes 100, 100.2, 101, 100.1, 99 again and again: 2000 bars.
    const double closes[] = {100, 100.2, 101, 100.1, 99};
    // Bar k takes close k % 5, so each of the five closes occurs 400 times, and any 1000
    // consecutive bars hold all of them.
    for (int k = 0; k < 2000; ++k) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = 1.0 + k / 36525.0;
      bar->Fields = {};
      bar->Fields[kClose] = closes[k % 5];
      // Volume is marked missing on purpose: the test that weights by volume expects an empty
      // profile.
      bar->Fields[kVolume] = kMissing;
      ASSERT_TRUE(history.AddBar(std::move(bar)));
    }
    history.ComputeTimeRange();
    // Both ends count: bar 0 lies at 1.0 and bar 1999 at 1.0 + 1999 / 36525, which makes 2000
    // bars. Slots are numbered from 1, hence the view from 1 to 2000.
    table_.SetTimeRange(1.0, 1.0 + 1999 / 36525.0);
    ASSERT_EQ(table_.Reallocate(2000), TReallocation::Done);
    first_slot_ = 1;
    last_slot_ = 2000;
    links_.BarTable = &table_;
    links_.Profile = &profile_;
    links_.PanelHost = &host_;
    links_.ChartPaintBox = &paint_box_;
    links_.ViewFirstSlot = &first_slot_;
    links_.ViewLastSlot = &last_slot_;
  }
  void TearDown() override {
    // The window may already have freed itself. The guarded pointer is then null, and deleting
    // null does nothing.
    delete window_.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Keeps the window in the guarded pointer, so TearDown and the last test can tell whether it
  // still exists.
  TMM_Profile* Open() {
    window_ = OpenMarketProfile(links_);
    return window_;
  }

  TFindDynamic table_;
  TPredictorProfile profile_{table_};
  QWidget host_;
  QWidget paint_box_;
  std::int32_t first_slot_ = 0, last_slot_ = 0;
  TModelWindowLinks links_;
  QPointer<TMM_Profile> window_;
};

TEST_F(MarketProfileWindowTest, OpensWithItsProfileAndAHiddenSeparatePanelButton) {
  TMM_Profile* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Market Profile");
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->ComboBox1->currentText(), "Bars");
  EXPECT_EQ(w->SpinEdit1->value(), 1000);
  EXPECT_EQ(w->NumInp1->Value(), 0.3);
  EXPECT_TRUE(w->BitBtn3->isVisibleTo(w));
  EXPECT_FALSE(w->BitBtn1->isVisibleTo(w));
  // The last 1000 bars and the one before them, five price levels.
  EXPECT_EQ(w->Profile.Bins.Count(), 1001);
  EXPECT_EQ(w->Profile.PriceLow, 99);
  TServePanel* panel = w->ServePanel();
  ASSERT_NE(panel, nullptr);
  // The host is never shown, so isVisible would be false whatever the button's state. isVisibleTo
  // asks whether the button itself is hidden within the panel.
  EXPECT_FALSE(panel->SeparatePanelButton->isVisibleTo(panel));
  EXPECT_FALSE(w->SeparatePanel());
  EXPECT_EQ(w->InfoShape->BrushColor(), w->LineColor());
}

TEST_F(MarketProfileWindowTest, RecomputesAtOnceOnlyUpTo1500Bars) {
  TMM_Profile* w = Open();
  // 1500 is the last count that recomputes at once: 1500 bars and the one before them give 1501
  // bins. From 1510 on BitBtn1 takes the place of BitBtn3.
  w->SpinEdit1->setValue(1500);
  EXPECT_EQ(w->Profile.Bins.Count(), 1501);
  EXPECT_TRUE(w->BitBtn3->isVisibleTo(w));
  w->SpinEdit1->setValue(1510);
  EXPECT_FALSE(w->BitBtn3->isVisibleTo(w));
  EXPECT_TRUE(w->BitBtn1->isVisibleTo(w));
  EXPECT_EQ(w->BitBtn1->text(), "Caluclate");
  // Above the limit the profile waits for the button.
  EXPECT_EQ(w->Profile.Bins.Count(), 1501);
  // Changing the weight does not recompute either while the count is above the limit, so the 1501
  // old bins stay until the click.
  w->ComboBox2->setCurrentIndex(1);
  EXPECT_EQ(w->Profile.Bins.Count(), 1501);
  w->BitBtn1->click();
  // Volume as weight: these bars have none.
  EXPECT_EQ(w->Profile.Bins.Count(), 0);
  EXPECT_TRUE(IsMissing(w->Profile.PriceLow));
}

TEST_F(MarketProfileWindowTest, SettingsFileKeepsOptionsAndControls) {
  TMM_Profile* w = Open();
  w->ComboBox1->setCurrentIndex(0);
  w->SpinEdit1->setValue(200);
  w->ComboBox2->setCurrentIndex(2);
  w->LineWidth = 3;
  w->BackgroundColor = 0x123456;
  // This click writes the file. The values set above differ from the opening ones, so defaults
  // cannot pass for saved values.
  w->BitBtn2->click();
  {
    const TSpecIniFile ini(dir_.file("PD_MT_Profile1.ini"));
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "LineWidth", 0), 3);
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "BackGroundColor", 0), 0x123456);
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "NNColor", -1), static_cast<std::int32_t>(w->LineColor()));
  }
  // With the first window gone, the next one can get these values only from the file; its 201 bins
  // show that it also computed with the 200 it read.
  delete w;
  TMM_Profile* again = Open();
  EXPECT_EQ(again->ComboBox1->currentIndex(), 0);
  EXPECT_EQ(again->SpinEdit1->value(), 200);
  EXPECT_EQ(again->ComboBox2->currentIndex(), 2);
  EXPECT_EQ(again->LineWidth, 3);
  EXPECT_EQ(again->BackgroundColor, 0x123456u);
  EXPECT_EQ(again->Profile.Bins.Count(), 201);
}

TEST_F(MarketProfileWindowTest, StyleDialogSetsColourBackgroundWidthAndName) {
  TMM_Profile* w = Open();
  platform::TestDialogs dialogs;
  // The answer must be in place before the button is clicked, because it runs while that click is
  // being handled. The cast relies on this button opening the line style dialog.
  dialogs.AnswerModal([](QWidget& dialog) {
    auto& d = static_cast<TDD_Line_Style&>(dialog);
    d.show();
    EXPECT_EQ(d.Edit1->text(), "Market Profile");
    EXPECT_EQ(d.Style.BrushColor, 0xC2FFFF);
    // The first grid gives the line colour, here palette entry 5, and the second the background,
    // entry 9.
    d.DrawGrid1->SetSelected(5);
    d.DrawGrid2->SetSelected(9);
    d.SpinEdit2->setValue(4);
    d.Edit1->setText("Profile 2");
    d.BitBtn1->click();
    return platform::mrOk;
  });
  w->SpeedButton1->click();
  const platform::TColor line = StylePaletteColor(5);
  EXPECT_EQ(w->LineColor(), line);
  EXPECT_EQ(w->InfoShape->BrushColor(), line);
  EXPECT_EQ(w->ServePanel()->Color, line);
  EXPECT_EQ(w->BackgroundColor, StylePaletteColor(9));
  EXPECT_EQ(w->LineWidth, 4);
  EXPECT_EQ(w->windowTitle(), "Profile 2");
  EXPECT_EQ(w->ServePanel()->NameLabel->text(), "Profile 2");
}

TEST_F(MarketProfileWindowTest, SideColumnDrawsTheStrip) {
  TMM_Profile* w = Open();
  QImage image = test::White(60, 101);
  platform::TCanvas canvas(&image);
  // The drawing methods are called through the base class, as a chart would see the window.
  TChartSideColumn& column = *w;
  EXPECT_EQ(column.SideColumnGroup(), TChartSideColumn::kMarketProfileColumn);
  EXPECT_GT(column.SideColumnWidth(canvas, TRect{0, 0, 1000, 500}), 0);
  column.DrawSideColumn(canvas, TRect{0, 0, 60, 101}, TRect{}, 0, false);
  // The last pixel of the 60 by 101 image has the background colour, so the fill reaches the far
  // corner.
  EXPECT_EQ(test::At(image, 59, 100), 0xC2FFFFu);
  // A line of the profile's colour somewhere in the strip.
  bool line = false;
  // Looks down the middle of the strip at x = 30, since the height at which the line crosses is
  // not fixed here.
  for (int y = 0; y < 101; ++y) line = line || test::At(image, 30, y) == w->LineColor();
  EXPECT_TRUE(line);

  // Data no longer valid: the window goes after the message.
  BroadcastToForms(kModelDataInvalidMessage, 0, 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window_.isNull());
}

}  // namespace
}  // namespace pendrel
