#pragma once
// The buy and sell marks that model windows put on their charts: a green
// triangle pointing up at a buy, a red one pointing down at a sell, each
// optionally framed and labelled with the close of its bar. The signal
// lists' tools know them as DrawBuyMark and DrawSellMark.
#include <cstdint>

#include "foundation/math/rect.h"
#include "platform/canvas.h"

namespace pendrel {

class TTime_Set;

// A triangle of height `size` with its base on y (held to [bounds.Top +
// size, bounds.Bottom]) from x - h to x + h, h = round(0.7 size), apex
// above; dark-green pen, green brush. With `framed` a black rectangle 1
// pixel outside it. With a history and a bar number within 1..its bars,
// the bar's close in black Arial 8, 3 pixels right of the triangle, kept
// inside `bounds`. The canvas's pen, brush and font are as before after.
void DrawBuyTriangle(platform::TCanvas& canvas, int x, int y, bool framed, std::int32_t bar,
                     const TTime_Set* history, int size, const TRect& bounds);
// The same pointing down (base on y held to [bounds.Top, bounds.Bottom -
// size], apex below), red pen and light red brush.
void DrawSellTriangle(platform::TCanvas& canvas, int x, int y, bool framed, std::int32_t bar,
                      const TTime_Set* history, int size, const TRect& bounds);

}  // namespace pendrel
