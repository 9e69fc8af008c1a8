#pragma once
// The Mesa Wavelet model: an autoregressive continuation of a price index
// past the learning border. The weights are solved from the last 2p
// non-empty values up to a bar, and the recursion they define is run p bars
// ahead. Also the moments those bars stand at: the bars' own, then steps of
// the bar interval up to the end of the per-bar table.
#include <cstdint>
#include <span>
#include <vector>

namespace pendrel {

class TQoraDoubleList;
class TTime_Set;

inline constexpr int kMesaMinOrder = 5;
inline constexpr int kMesaMaxOrder = 100;
inline constexpr int kMesaDefaultOrder = 15;

struct TMesaPrediction {
  // w(1) .. w(p) at 0 .. p - 1: w(1) weights the value p bars back, w(p)
  // the value just before.
  std::vector<double> Weights;
  // u(1) .. u(p): the values of the p bar positions after the newest value.
  std::vector<double> Values;
};

// `series` holds one value per bar at index 1 .. (index 0 unused), values
// of 1e10 and above (or not numbers) empty. The fit uses the last 2p
// non-empty values of bars last_bar down to 1, however far back they lie.
// False with both lists empty when the order is below 1 or above 400,
// fewer than 2p values exist, the system is singular or a weight or
// prediction is not a finite number.
bool MesaPredict(std::span<const double> series, std::int32_t last_bar, int order,
                 TMesaPrediction& out);

// The moments of bars 1 .. last of the history (entries 0 ..), followed by
// the last bar's moment plus 1, 2, ... bar intervals while not later than
// `last_moment`. With `trading_only` a future moment is kept only when the
// market trades at it, its date and hours taken `zone_hours` ahead of UT.
void BuildMesaTimeAxis(const TTime_Set& history, double last_moment, bool trading_only,
                       double zone_hours, TQoraDoubleList& axis);

}  // namespace pendrel
