#include "models/neural/engine/model_request.h"

#include "foundation/files/byte_fields.h"
#include "models/neural/engine/net_settings_block.h"
#include "models/neural/engine/training_regime.h"

namespace pendrel {

TNNModelRequestState& NNModelRequestState() {
  static TNNModelRequestState state;
  return state;
}

void MakeNNModelRequest(TNNModelRequest& request, std::uint16_t show_nn, std::uint16_t show_linear,
                        std::uint16_t regime_kind, std::uint16_t training_bars,
                        std::uint16_t astro_box, double smoothing, std::uint16_t hidden_units,
                        const std::string& caption, TNNModelRequestArea& area) {
  request.ShowNN = show_nn;
  request.ShowLinear = show_linear;
  request.RegimeKind = regime_kind;
  request.TrainingBars = training_bars;
  request.AstroBox = astro_box;
  TNNModelRequestState& state = NNModelRequestState();
  state.HiddenUnits = hidden_units;
  state.Smoothing = smoothing;
  state.Caption = caption.substr(0, kNNModelCaptionMax);
  area.fill(0);
  area[4] = static_cast<std::uint8_t>(show_nn);
  area[5] = static_cast<std::uint8_t>(show_linear);
  PutField<std::uint16_t>(&area[6], astro_box);
  PutField<std::uint16_t>(&area[8], regime_kind);
  PutField<std::uint16_t>(&area[10], training_bars);
}

void UnpackNNModelRequest(TNNModelRequest& request, const TNNModelRequestArea& area) {
  request.ShowNN = area[4];
  request.ShowLinear = area[5];
  request.RegimeKind = GetField<std::uint16_t>(&area[8]);
  request.TrainingBars = GetField<std::uint16_t>(&area[10]);
  request.AstroBox = GetField<std::uint16_t>(&area[6]);
  const TNNModelRequestState& state = NNModelRequestState();
  request.HiddenUnits = state.HiddenUnits;
  request.Smoothing = state.Smoothing;
  request.Caption = state.Caption;
}

void ApplyNNModelRequest(const TNNModelRequest& request, TNetSettingsBlock& net,
                         TTrainingRegime& regime) {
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
  return Low + (High - Low) * (Slope * x + Intercept);
}

}  // namespace pendrel
