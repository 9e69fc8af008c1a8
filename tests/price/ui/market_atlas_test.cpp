// The market dialog's Atlas button runs the atlas of towns.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include "astro_kernel/ui/towns_dialog.h"
#include "atlas_fixture.h"
#include "foundation/chart/chart_record.h"
#include "foundation/ui/mask_edits.h"
#include "platform/dialogs.h"
#include "price/ui/market_dialogs.h"
#include "program_state.h"

namespace pendrel {
namespace {

using platform::mrOk;

class MarketAtlas : public test::ProgramStateTest {
 protected:
  platform::TestDialogs dialogs_;
};

TEST_F(MarketAtlas, TheChosenTownFillsThePlaceAndZone) {
  // The atlas must be on disk before the dialog opens, since the first check inside it is that the
  // Atlas button is enabled.
  ASSERT_TRUE(test::WriteSampleAtlas(dir_));
  TMarketLocation location{9.5, 0, 40.4251, -74.0023};
  T_TZ zone;
  // Answers are used in the order they are queued. This one serves the market dialog, and its
  // click on BitBtn3 opens the atlas window, which takes the second answer while this callback is
  // still running.
  dialogs_.AnswerModal([](QWidget& w) {
    auto& market = static_cast<RUR_Data&>(w);
    EXPECT_TRUE(market.BitBtn3->isEnabled());
    market.BitBtn3->click();
    market.BitBtn1->click();
    // Passes on the result that the clicked button set, so the test fails if the button does not
    // accept the form.
    return market.property("modalResult").toInt();
  });
  dialogs_.AnswerModal([](QWidget& w) {
    auto& atlas = static_cast<TDD_Towns&>(w);
    atlas.ListBox2->setCurrentRow(1);  // Chile
    atlas.ListBox3->setCurrentRow(0);  // Santiago
    atlas.ListBox1->setCurrentRow(0);
    atlas.BitBtn2->click();
    return atlas.property("modalResult").toInt();
  });
  ASSERT_TRUE(EditMarketLocation(location, zone, true));
  EXPECT_EQ(dialogs_.Pending(), 0u);
  EXPECT_DOUBLE_EQ(location.Latitude, -33.27);
  EXPECT_DOUBLE_EQ(location.Longitude, -70.40);
  EXPECT_DOUBLE_EQ(location.ZoneOffset, -4.0);
  EXPECT_EQ(ProgramCharts()[2].BirthData.Text, "Santiago");
}

}  // namespace
}  // namespace pendrel
