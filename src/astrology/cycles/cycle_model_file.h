#pragma once
// Cycle model files (*.CYC): the chart kind and the weighted events of a
// cycle model in a sectioned settings file. Section "OPTIONS" holds "COUNT"
// (the number of events), "CycType" (the kind 0..8) and "NObjMod" (the
// object numbering, always written 0); each event i is section "Event" + i
// in the keys of WriteEventToIni, with an empty "_H" and its weight under
// "WEIGHT" (absent for a weight of 1e10). The file manager previews these
// files by "CycType" and their "Event" sections.
//
// TCir_History::SaveToFile and LoadFromFile (cycle_history.h) are defined
// here; beside them the reader that takes the events of an event-model or
// hypothesis file into a cycle model's event list.
#include <string>
#include <vector>

#include "astrology/cycles/cycle_history.h"

namespace pendrel {

// The most events one hypothesis file gives.
inline constexpr int kMostHypothesisEvents = 4096;
// The most events a model file's "COUNT" reads; a larger count reads this
// many.
inline constexpr int kMostCycleModelEvents = 65536;
// The folder of the cycle models under the program folder.
inline constexpr char kCycleModelFolder[] = "DYN/";
inline constexpr char kDefaultCycleModel[] = "Default.CYC";

// Appends the events of sections "Event0", "Event1" ... of the file, each
// with weight 1 (the file's own weights are not used), up to the first
// section that holds no event and at most kMostHypothesisEvents. A missing
// or unreadable file appends nothing. False when an event could not be
// appended (memory exhausted); the events appended before stay.
bool ReadHypothesisEvents(std::vector<TCirEvent>& list, const std::string& file_name);

}  // namespace pendrel
