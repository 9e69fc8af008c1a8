#pragma once
// The numeric inputs of the workspace's windows, made with their name,
// range and decimals in one call.
#include "foundation/ui/num_input.h"

namespace pendrel {

inline TNumInp* NamedNumInp(QWidget* parent, const char* name, double low, double high,
                            int decimals, double value) {
  auto* edit = new TNumInp(parent);
  edit->setObjectName(name);
  edit->SetDecimals(decimals);
  edit->SetMin(low);
  edit->SetMax(high);
  edit->SetValue(value);
  return edit;
}

}  // namespace pendrel
