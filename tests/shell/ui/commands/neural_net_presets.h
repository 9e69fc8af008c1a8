#pragma once
// A small neural-net task the window tests share: one output (the price
// rises 1%) and three Sun positions as inputs.
#include <string>

#include "events/definitions/event_templates.h"
#include "models/neural/engine/output_definition.h"
#include "models/neural/ui/nn_workspace_frame.h"

namespace pendrel::test {

inline TOutputDefinition PriceGoesUp() {
  TOutputDefinition def;
  def.OutKind = kOutputPriceChange;
  def.CriticalChange = 0.01;
  def.Kind = 1;
  def.FullName = "Price goes up 1%";
  def.ShortName = "Up 1%";
  return def;
}

inline TEvList SunCriteria() {
  TEvList list;
  for (int k = 0; k < 3; ++k) {
    TEventDef e;
    MakePositionEvent(0, 0, 0, 120.0 * k, 0, 0, e);
    list.Add(e, "Sun " + std::to_string(k), 1, 1e10, 1e10, 1);
  }
  return list;
}

}  // namespace pendrel::test
