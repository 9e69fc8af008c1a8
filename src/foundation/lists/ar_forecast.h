#pragma once
// The one-step autoregressive forecast of TQoraDoubleList::PredictNextAR
// over values that are not in a list, with a work buffer the caller keeps
// between calls (grown once, then reused), so that a loop of fits
// allocates nothing.
#include <cstdint>
#include <span>
#include <vector>

namespace pendrel {

// Order 1..400 fitted to the last 2N values; 1e10 for another order, too
// few or empty values, or a singular system.
double PredictNextAROf(std::span<const double> values, std::int32_t order,
                       std::vector<double>& work);

}  // namespace pendrel
