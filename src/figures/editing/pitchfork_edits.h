#pragma once
// Moves of a pitchfork's anchors from the Charting Tool window: the fork
// widened or narrowed around its handle, and the handle (the first anchor)
// moved by a share of the way to the second, with an undo list.
#include "foundation/lists/xy_series_list.h"

namespace pendrel {

class TPrimitive;

// One per cent of the way from the second anchor to the third moves out
// from (wider) or in towards (narrower) the middle at both ends: the third
// anchor by it and the second by it the other way, so the distance between
// them changes by two per cent. The first anchor stays.
void WidenPitchfork(TPrimitive& figure, bool wider);

// How the handle moves: kByPriceSpan shifts its price by the per cent of
// the two first anchors' price distance, towards the second anchor's
// price; kAlongFirstLine moves it that share of the way towards the second
// anchor in time and price.
enum TForkMove : int { kByPriceSpan = 0, kAlongFirstLine = 1 };

// Appends the handle's place (time, price) to `undo`, then moves it.
void MoveForkHandle(TPrimitive& figure, int mode, double percent, TQoraDoubleAndDoubleList& undo);
// Puts the handle back to the last place in `undo` and drops it; false
// when the list is empty.
bool UndoForkHandle(TPrimitive& figure, TQoraDoubleAndDoubleList& undo);

}  // namespace pendrel
