/*
 * Copies a model request's settings into the net block and training regime, and maps net outputs
 * back to prices through a fitted line. Reconstruct uses the line from the last successful Fit.
 */
#include "models/neural/engine/model_request.h"

#include "models/neural/engine/net_settings_block.h"
#include "models/neural/engine/training_regime.h"

namespace pendrel {

void ApplyNNModelRequest(const TNNModelRequest& request, TNetSettingsBlock& net,
                         TTrainingRegime& regime) {
  // Only the value 1 switches a model on; 2, for instance, gives 0.
  net.UseNN = request.ShowNN == 1 ? 1 : 0;
  net.UseLIN = request.ShowLinear == 1 ? 1 : 0;
  net.HiddenUnits = request.HiddenUnits;
  if (request.RegimeKind <= 255) regime.Kind = static_cast<std::uint8_t>(request.RegimeKind);
  if (request.TrainingBars != 0) regime.Bars = request.TrainingBars;
  regime.Memory = request.Smoothing;
}

std::int32_t TRPO_Reconstr::Fit() {
  const std::int32_t n = Count();
  if (n >= 2) {
    double slope = Slope, intercept = Intercept;
    if (LinearRegression(slope, intercept)) {
      Slope = slope;
      Intercept = intercept;
    }
  }
  return n;
}

double TRPO_Reconstr::Reconstruct(double x) const {
  if (x >= 1e10) return 1e10;
  // With Low 10, High 20, Slope 0.5 and Intercept 0.25, x = 0.5 gives 15.
  return Low + (High - Low) * (Slope * x + Intercept);
}

}  // namespace pendrel
