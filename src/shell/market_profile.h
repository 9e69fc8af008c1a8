#pragma once
// The market profile: how much trading happened at each price level over
// the last bars, as the weight of each level against its price. A bar
// weighs 1, its volume or its true range, and a level collects the weights
// of its neighbours within a small percentage of its price. Drawn in a strip
// beside the main chart's price panel.
#include <cstdint>

#include "foundation/lists/xy_series_list.h"
#include "foundation/math/rect.h"
#include "platform/canvas.h"

namespace pendrel {

class TTime_Set;

enum class TProfileWeight : int { Count = 0, Volume = 1, TrueRange = 2 };
enum class TProfileView : int { Histogram = 0, Colored = 1, Bars = 2 };

class TMarketProfile {
 public:
  // (price, weight) per level, by price descending.
  TQoraDoubleAndDoubleList Bins;
  // The range of the computed profile; PriceLow 1e10 when none was computed.
  double PriceLow = 1e10, PriceHigh = 1e10;
  double WeightLow = 1e26, WeightHigh = -1e26;

  // The last `bars` bars' closes with their weights, each level but the
  // highest and the lowest summing its neighbours within `bin_percent` per
  // cent of its price. Bars whose weight has no value are left out.
  void Compute(const TTime_Set& history, std::int32_t bars, double bin_percent,
               TProfileWeight weight);

  // Into `strip`: the background, then the levels inside [price_low,
  // price_high] with a weight other than 0, the price running up the strip.
  // Nothing but the background when the price range is empty.
  void Draw(platform::TCanvas& canvas, const TRect& strip, double price_low, double price_high,
            TProfileView view, platform::TColor line_color, std::int32_t line_width,
            platform::TColor background) const;
};

// The close range the main chart shows: over every bar when the whole
// history is viewed, otherwise over the bars between the two moments.
// Both 1e10 when no bar has a close there.
void ViewedCloseRange(const TTime_Set& history, bool whole_history, double first_moment,
                      double last_moment, double& low, double& high);

// Widens the overall and the viewed range of every shown slot of the price
// panel to take in low..high, so that the profile's prices fit its scale.
void WidenPricePanelRanges(TTime_Set& history, double low, double high);

}  // namespace pendrel
