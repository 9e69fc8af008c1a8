#pragma once
// The number boxes of the turbo windows: double values with a range that
// the box checks when the user leaves it, shown with fixed decimals.
#include "foundation/ui/num_input.h"
#include "price/ui/form_parts.h"

namespace pendrel {

inline TNumInp* TurboNumberBox(QWidget* parent, const char* name, double low, double high,
                               double value, int decimals) {
  auto* box = Named(new TNumInp(parent), name);
  box->SetDatatype(TNumDataType::dtDouble);
  box->SetNumericType(TNumericType::ntFixed);
  box->SetDecimals(decimals);
  box->SetMin(low);
  box->SetMax(high);
  box->SetValidate(true);
  box->SetValue(value);
  return box;
}

}  // namespace pendrel
