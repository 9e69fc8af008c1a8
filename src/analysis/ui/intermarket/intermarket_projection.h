#pragma once
// How the Intermarket Analysis window draws its instruments on the main
// chart: each calculated instrument whose row is checked becomes a line
// over the main chart's bar slots, shifted by the lag of its selected
// candidate, so that a leading instrument's latest bars reach past the
// main chart's last bar. With the service panel's "Separate Panel" down
// the window's panel is cut into one strip per instrument; with the chart
// box on "Chart+Scale" the lines go over the price panel and the strips
// carry the instruments' own scales (a tint, the band of the instrument's
// dates that took part in the correlation and their time scale).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis/intermarket/lag_correlation.h"
#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}
class TTime_Set;

inline constexpr std::uint32_t kCorrelationBandColor = 0x84FFFF;
inline constexpr std::uint32_t kNameBackColor = 0xAAFFFF;
inline constexpr std::size_t kProjectionTextMax = 70;

// What the drawing reads of the main chart at the moment of the call.
struct TIntermarketView {
  const TTime_Set* Main = nullptr;
  // The first and last visible time-axis slot and the moments of the
  // chart's left and right edges.
  std::int32_t FirstSlot = 1;
  std::int32_t LastSlot = 1;
  double LeftMoment = 0;
  double RightMoment = 0;
  TRect PricePanel{};
  // 0: laid out in proportion to time; 1: one slot per bar.
  std::int32_t ChartMode = 0;
  bool SeparatePanel = true;
  // The chart box on "Chart+Scale" (else "Chart").
  bool ChartWithScale = true;
  // The "View" box on "Oscillator" (else "Price chart").
  bool ViewOscillator = false;
};

// Told the score label's text and colour of an instrument as it is drawn.
using TScoreLabelSink = std::function<void(const TSmallTickArray1& instrument,
                                           const std::string& text, std::uint32_t color)>;

// The instruments to draw into `rect` (the window's panel or the price
// panel); each one's strip is kept in its CellRect.
void DrawIntermarketProjection(platform::TCanvas& canvas, const TRect& rect,
                               const TIntermarketView& view,
                               const std::vector<TSmallTickArray1*>& instruments,
                               const TScoreLabelSink& label = {});

// One instrument into `cell`, its line into `line_rect`.
void DrawIntermarketInstrument(platform::TCanvas& canvas, bool with_scale,
                               const TIntermarketView& view, TSmallTickArray1& instrument,
                               const TRect& cell, const TRect& line_rect,
                               const TScoreLabelSink& label = {});

// The text written beside an instrument: its name, " : " and the selected
// entry without its " r=" part, at most 70 characters.
std::string ProjectionCaption(const TSmallTickArray1& instrument);

}  // namespace pendrel
