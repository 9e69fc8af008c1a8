/*
 * Moves the solutions' target between its stored form, a price-index frame and the caller's
 * record.
 */
#include "scripts/ui/solution_target.h"

#include <string>

#include "astro_events/per_bar/dynamic_table.h"
#include "platform/dialogs.h"
#include "shell/state_rules/solution_defaults.h"
#include "shell/style_editor_hooks.h"

namespace pendrel {

void ShowSolutionsTarget(TFrame_Stock_Index& frame, TFindDynamic* table,
                         const PriceIndexKindSet& kinds, TPriceIndexRecord& target) {
  target = ReadSolutionsTarget();
  // The frame gets its history and allowed kinds before it loads the target.
  frame.Init(-1, 0, table != nullptr ? &table->History() : nullptr, kinds);
  frame.LoadIndex(target);
}

bool SaveSolutionsTarget(const TFrame_Stock_Index& frame, TPriceIndexRecord& target) {
  frame.SaveIndex(target);
  const auto& write = StyleEditorHooks().WriteSolutionsTarget;
  // A missing write hook counts as a failed write; target already holds the frame's values then.
  if (write && write(target)) return true;
  platform::ShowMessage("Cannot write the target file " + std::string(kSolutionsTargetFile));
  return false;
}

}  // namespace pendrel
