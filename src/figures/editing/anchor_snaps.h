#pragma once
// Anchors moved onto the bars of a price history: the three anchors of the
// "128" figure onto the swing highs and lows near them, and a text onto the
// high or low near it, naming it.
namespace pendrel {

class TPrimitive;
class TTime_Set;

// Whether the "128" figure's first two anchors stand above its third
// (their middle above the third price): they are highs and the third a low.
bool Is128HighLowHigh(const TPrimitive& figure);

// Each anchor to the highest High or lowest Low (highs for the first two
// when Is128HighLowHigh, else lows, the third the other way) within
// `radius` bars of its bar in `history`, at that bar's moment (its bar
// index for a figure laid out by bar). An anchor for which the history has
// no bar stays where it is.
void Snap128(TPrimitive& figure, const TTime_Set& history, int radius);

// What the text snap writes: "H: 123.4" (or "L: ..."), the bar's date, or
// both.
enum TSnapText : int { kSnapPrice = 0, kSnapDate = 1, kSnapPriceAndDate = 2 };

// The text figure to the highest High (`high`) or lowest Low within
// `radius` bars of its second anchor's bar in `history` (none: no bars).
// A high sets the text bottom-aligned in red, a low top-aligned in blue;
// when the bar has the price and moment, the text names it as `form` says
// and the second anchor moves to it (its axis position in `history` for a
// figure laid out by bar). The colour and alignment are set either way.
void SnapTextToBar(TPrimitive& figure, const TTime_Set* history, bool high, int radius, int form);

}  // namespace pendrel
