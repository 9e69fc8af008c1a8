#pragma once
// Settings of the event engine that the program options window sets and the
// program options file keeps.
#include "foundation/chart/object_set.h"

namespace pendrel {

struct EngineSettings {
  // Price fields 0..110 whose distributions the price-event source keeps,
  // so that fuzzy price targets can be graded on them. Each chosen field
  // holds three lists of up to one value per bar (about 18 bytes a bar), so
  // all 111 fields would take some 2 GB for a million bars; the program
  // starts with the stored fields 0..6 and the options window widens it.
  ObjectSet ChosenPriceIndicators = ObjectSet::Range(0, 6);
};

// The one program-wide set of engine settings.
EngineSettings& Engine();

}  // namespace pendrel
