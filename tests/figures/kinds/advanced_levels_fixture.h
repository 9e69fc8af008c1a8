#pragma once
// Twenty daily bars with High 112, Low 100, Open 103 and Close 106: the
// span's pivot is 106 (row 116), 2*HLC-H 100 (row 140), 2*HLC-L 112 (row
// 92); price p sits on row 180 - 4 (p - 90). The anchors of Levels() lie at
// days 2 and 10 (x 70 and 150).
#include <memory>
#include <string>

#include "figures/figure_draw_fixture.h"
#include "price/history/price_history.h"

namespace pendrel {

class AdvancedLevelsFixture : public FigureDrawTest {
 protected:
  void SetUp() override {
    for (int i = 1; i <= 20; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = i * kDay + 0.5 * kDay;
      bar->Fields[kOpen] = 103;
      bar->Fields[kHigh] = 112;
      bar->Fields[kLow] = 100;
      bar->Fields[kClose] = 106;
      ASSERT_TRUE(history_.AddBar(std::move(bar)));
    }
    history_.TimeAxis.Add(kNoAnchor);
    for (int i = 1; i <= 20; ++i) history_.TimeAxis.Add(i * kDay + 0.5 * kDay);
    history_.ComputeTimeRange();
  }
  TPrimitive Levels(const std::string& list) {
    TPrimitive f(12, 0, &history_, 0);
    f.price_min = 100;
    f.t_min = 2 * kDay;
    f.price_max = 110;
    f.t_max = 10 * kDay;
    f.ClickProceessed = f.ClickCount;
    f.Advanced_Lines = list;
    return f;
  }
  static int Row(double price) { return static_cast<int>(180 - 4 * (price - 90)); }
  TTime_Set history_{100, kDay};
};

}  // namespace pendrel
