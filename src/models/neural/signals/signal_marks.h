#pragma once
// The buy and sell marks of a trade simulation (trade_simulation.h) on a
// canvas.
//
// A buy mark hangs below its point: its 9 x 12 picture has its top left at
// (x - 4, y). A sell mark stands above it, its top left at (x - 5, y - 12),
// never above row 0. The pictures are the main window's image list
// (MainControls().ImageList_Buy_Sell_Main, picture 0 buy, 1 sell); until the
// main window registers it, a drawn pair of the same size stands in: a green
// triangle pointing up and a red one pointing down, each with its tip on the
// point. Every routine leaves the canvas's pen, brush and font as it found
// them.
#include <cstdint>
#include <string>

#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}
class TBSS;
class TImageListRef;

inline constexpr int kTradeMarkWidth = 9;
inline constexpr int kTradeMarkHeight = 12;

// The main window's marks when registered, else the drawn pair.
const TImageListRef& TradeMarkImages();

// The mark of a buy (-1) or a sell (1); other signals draw nothing.
void DrawTradeMark(platform::TCanvas& canvas, int x, int y, std::int32_t signal);
// The mark, then the label in Arial 8 bold (green for a buy, red otherwise)
// on a clear background, ending 4 pixels left of x: level with the buy
// mark's top, or just above the sell mark; kept within the rectangle's
// rows.
void DrawTradeMarkWithLabel(platform::TCanvas& canvas, int x, int y, std::int32_t signal,
                            const TRect& rect, const std::string& label);
// A black one-pixel frame around the mark of a losing trade: columns x - 6
// to x + 5, the 12 rows of the mark.
void DrawLossBox(platform::TCanvas& canvas, int x, int y, std::int32_t signal);
// Every transaction's mark, a losing one framed first: x maps its moment
// from the moments of first..last onto the rectangle's left..right, y its
// line value from 0..1 onto bottom..top. Nothing when either end of the
// range has no moment; a transaction without a moment or a line value is
// passed over.
void DrawTransactions(const TBSS& bss, platform::TCanvas& canvas, const TRect& rect,
                      std::int32_t first, std::int32_t last);

}  // namespace pendrel
