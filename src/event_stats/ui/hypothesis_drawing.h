#pragma once
// The pictures of the hypothesis test: a hypothesis's ratio bar with its
// band of no effect, and one row of the hypothesis lists (the selection
// mark, the event's name and, once tested, the bar and the marks of a
// significant and a frequent hypothesis).
#include <string>

#include "event_stats/hypotheses/hypothesis_list.h"
#include "platform/canvas.h"

namespace pendrel {

// The ratio bar of the item in (x1, y1, x2, y2): a white box, the bar of
// length min(ratio / 2, 1) coloured by the ratio (the second colours when
// highlighted), RatioText and the hits centred on it, and two green lines
// at (1 -+ margin) / 2 of the width.
void DrawHypothesisBar(const THypothesisItem& item, platform::TCanvas& canvas, int x1, int y1,
                       int x2, int y2, bool highlight);

// One row of the item list in (left, top, right, bottom); `highlight` for a
// selected or focused row, `statistics` once the list was tested.
void DrawHypothesisRow(platform::TCanvas& canvas, int left, int top, int right, int bottom,
                       const THypothesisItem& item, const std::string& name, bool highlight,
                       bool statistics);

}  // namespace pendrel
