#pragma once
// What the workspace takes of a model request (shell/model_requests.h), and
// the mapping of a net output back to price terms.
#include <cstdint>

#include "foundation/lists/xy_series_list.h"
#include "shell/model_requests.h"

namespace pendrel {

struct TNetSettingsBlock;
class TTrainingRegime;

// What the workspace takes of an unpacked request for its net and regime:
// the net's NN and linear switches, its hidden units, the regime's kind,
// its smoothing and, when the request names any, its training bars. The
// regime kind is a byte: a larger number keeps the regime's kind.
void ApplyNNModelRequest(const TNNModelRequest& request, TNetSettingsBlock& net,
                         TTrainingRegime& regime);

// Pairs (net output, price change seen with it) and the straight line
// fitted through them, scaled into low .. high.
class TRPO_Reconstr : public TQoraDoubleAndDoubleList {
 public:
  double Low = 0;
  double High = 1;
  double Slope = 0;
  double Intercept = 0;

  // The least-squares line y = Slope x + Intercept over the pairs when
  // there are at least 2 (a line that cannot be solved keeps the last
  // one); the number of pairs.
  std::int32_t Fit();
  // Low + (High - Low) (Slope x + Intercept); 1e10 for a missing x.
  double Reconstruct(double x) const;
};

}  // namespace pendrel
