#pragma once
// The bars after the LBC hidden while a back-testing step trains, so that
// neither the inputs nor the outputs' targets can see the future: with the
// program's "Strictly Style (recalculate indicators)" option every bar
// after the LBC is kept aside and emptied (all its values 1e10), and the
// outputs are made again on the emptied history; restoring puts the bars
// back and makes the outputs again on the whole history. The net is not
// rebuilt either way.
#include "models/neural/engine/stock_event.h"

namespace pendrel {

class TNNWorkspace;

// Nothing when the option is off or bars are hidden already. The outputs
// made again are `outputs` (the scenario's), or the workspace's own when
// null.
void HideBarsAfterLbc(TNNWorkspace& ws, const TOutputList* outputs);
// Nothing when no bar is hidden.
void RestoreBarsAfterLbc(TNNWorkspace& ws);

}  // namespace pendrel
