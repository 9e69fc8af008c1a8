#pragma once
// The solutions' target as the windows that choose it show and keep it: the
// program's default target or the one of "Target.out", shown in a
// price-index frame, and written back to "Target.out".
#include "foundation/program/price_index_record.h"
#include "foundation/ui/price_index_frame.h"

namespace pendrel {

class TFindDynamic;

// target := the solutions' target; the frame is prepared for the table's
// history (none without a table) with the allowed kinds and shows it.
void ShowSolutionsTarget(TFrame_Stock_Index& frame, TFindDynamic* table,
                         const PriceIndexKindSet& kinds, TPriceIndexRecord& target);
// Reads the frame into `target` and writes it as "Target.out"; false, after
// a message, when it could not be written.
bool SaveSolutionsTarget(const TFrame_Stock_Index& frame, TPriceIndexRecord& target);

}  // namespace pendrel
