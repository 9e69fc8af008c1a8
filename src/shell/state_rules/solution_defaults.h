#pragma once
// What the script runner and the about box ask of the main window that is
// plain arithmetic or a file read: the target that ready solutions analyse,
// the training steps of a fast neural-net solution and the about box's
// memory line.
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/program/price_index_record.h"

namespace pendrel {

// The solutions' target file in the "Solutions" folder and its section.
inline constexpr char kSolutionsTargetFile[] = "Target.out";
inline constexpr char kSolutionsTargetSection[] = "OUTPUT0";

// A copy of the program-wide analysed target (DefaultPriceIndex()), read
// over from section "OUTPUT0" of "Solutions/Target.out" when the file holds
// that section; the program-wide record is never changed.
TIndicatorSettings ReadSolutionsTarget();

// The solution script the chooser offers first: the last one chosen in
// this run, "PD3.PD" at start.
inline constexpr char kFirstSolutionScript[] = "PD3.PD";
std::string& LastSolutionScript();

// The training steps of a fast solution for a history of `bars` bars: kind 1
// gives 15,000 / 20,000 / 25,000 and kind 2 12,000 / 15,000 / 20,000 up to
// 7,000 bars, up to 15,000 bars and above. Other kinds have no number.
std::optional<std::int32_t> DefaultStepsForHistory(int kind, std::int32_t bars);

// The about box's memory line: "<bars> bars (<MB> mbytes)  <charts> astro
// charts (<MB> mbytes)", each amount "%10.3f" of a bar record of 314 bytes
// and a per-bar chart of 636 bytes, in units of 10^6 bytes.
std::string AboutMemoryLine(std::int32_t bars, std::int32_t charts);

}  // namespace pendrel
