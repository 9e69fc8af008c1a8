#pragma once
// Anchors moved onto the bars of a price history: the three anchors of the
// "128" figure onto the swing highs and lows near them.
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

}  // namespace pendrel
