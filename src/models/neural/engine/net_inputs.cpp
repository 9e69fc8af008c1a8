/*
 * Supplies the count-only inputs' value, which is missing whatever the arguments.
 */
#include "models/neural/engine/net_inputs.h"

#include "foundation/math/missing_value.h"

namespace pendrel {

double TInputsSimple::Value(std::int32_t, std::int32_t, std::int32_t) const {
  return kMissing;
}

}  // namespace pendrel
