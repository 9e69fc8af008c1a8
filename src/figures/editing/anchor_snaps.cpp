/*
 * Moves figure anchors onto highs and lows that the price history's BarPriceAtTime finds for a
 * side, a radius in bars and a moment. Snap128 fixes the sides first and sends its three anchors
 * through one helper, while SnapTextToBar does its own lookup because it also sets text, colour
 * and alignment. Both start price and moment at kNoAnchor, so a result left unset reads as missing
 * and moves nothing.
 */
#include "figures/editing/anchor_snaps.h"

#include "figures/figure_frame.h"
#include "figures/primitive.h"
#include "foundation/text/number_text.h"
#include "platform/canvas.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

constexpr std::uint8_t kLowest = 0, kHighest = 1;

bool Missing(double value) {
  return value >= kNoAnchor;
}

// The anchor to the extreme of `side` near its bar; false, leaving it, when
// there is none.
bool SnapAnchor(TPrimitive& figure, const TTime_Set& history, int n, std::uint8_t side,
                int radius) {
  double price = kNoAnchor, moment = kNoAnchor;
  const double at = figure.BarToTime(figure.AnchorTime(n));
  if (!history.BarPriceAtTime(side, radius, price, moment, at)) return false;
  // Both values are tested before either is written, so an anchor never pairs a new price with its
  // old time.
  if (Missing(price) || Missing(moment)) return false;
  figure.AnchorPrice(n) = price;
  if (figure.TimeBar == 1) {
    // The bar index must count in the figure's owner, which may be another history than the one
    // searched.
    const TTime_Set& owner = figure.Owner != nullptr ? *figure.Owner : history;
    figure.AnchorTime(n) = owner.BarIndexAtTime(0, moment);
  } else {
    figure.AnchorTime(n) = moment;
  }
  return true;
}

}  // namespace

bool Is128HighLowHigh(const TPrimitive& figure) {
  // First prices 110 and 106 have their middle at 108, so a third price of 100 makes them highs;
  // equality counts as lows.
  return (figure.price_min + figure.price_max) / 2 > figure.price_grid;
}

void Snap128(TPrimitive& figure, const TTime_Set& history, int radius) {
  // Decided once, before any anchor moves, because each snap changes the prices this test reads.
  const bool highs_first = Is128HighLowHigh(figure);
  const std::uint8_t first = highs_first ? kHighest : kLowest;
  const std::uint8_t third = highs_first ? kLowest : kHighest;
  SnapAnchor(figure, history, 1, first, radius);
  SnapAnchor(figure, history, 2, first, radius);
  SnapAnchor(figure, history, 3, third, radius);
}

void SnapTextToBar(TPrimitive& figure, const TTime_Set* history, bool high, int radius, int form) {
  double price = kNoAnchor, moment = kNoAnchor;
  if (history != nullptr)
    history->BarPriceAtTime(high ? kHighest : kLowest, radius, price, moment,
                            figure.BarToTime(figure.t_max));
  figure.Text_VerticalAlignment = high ? 0 : 1;  // bottom under a high, top over a low
  figure.Text_Color = static_cast<std::int32_t>(high ? platform::clRed : platform::clBlue);
  // A null history also ends here, its values still at kNoAnchor, which is why history can be used
  // unchecked below.
  if (Missing(price) || Missing(moment)) return;
  const std::string value = std::string(high ? "H" : "L") + ": " + FloatToStrPoint(price);
  const std::string date = MomentOfHistoryText(figure.Owner, moment);
  switch (form) {
    case kSnapDate:
      figure.Text_Text = date;
      break;
    case kSnapPriceAndDate:
      figure.Text_Text = value + "  " + date;
      break;
    default:
      figure.Text_Text = value;
  }
  figure.price_max = price;
  figure.t_max = figure.TimeBar == 1 ? history->TimeToAxisPosition(moment) : moment;
}

}  // namespace pendrel
