/*
 * Packs a model request into a small byte area, carries that area through two integer arguments,
 * and restores the request on the other side. The order is MakeNNModelRequest,
 * NNModelRequestArguments, then NNModelRequestAreaOf and UnpackNNModelRequest. Hidden units,
 * smoothing and caption bypass the area through one shared record, so a second request made before
 * the first is unpacked replaces those three values for both.
 */
#include "shell/model_requests.h"

#include "foundation/files/byte_fields.h"

namespace pendrel {

TNNModelRequestState& NNModelRequestState() {
  static TNNModelRequestState state;
  return state;
}

void MakeNNModelRequest(TNNModelRequest& request, std::uint16_t show_nn, std::uint16_t show_linear,
                        std::uint16_t regime_kind, std::uint16_t training_bars,
                        std::uint16_t astro_box, double smoothing, std::uint16_t hidden_units,
                        const std::string& caption, TNNModelRequestArea& area) {
  // Hidden units, smoothing and caption are not set in the caller's request here; they go to the
  // shared record only.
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
  // One byte holds each switch, so just the low 8 bits travel: 1 arrives as 1, but 256 would
  // arrive as 0.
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

void NNModelRequestArguments(const TNNModelRequestArea& area, std::intptr_t& arg1,
                             std::intptr_t& arg2) {
  // Show NN 1, show linear 0 and Astro Box 1 give 0x00010001.
  arg1 = static_cast<std::intptr_t>(GetField<std::uint32_t>(&area[4]));
  arg2 = static_cast<std::intptr_t>(GetField<std::uint32_t>(&area[8]));
}

TNNModelRequestArea NNModelRequestAreaOf(std::intptr_t arg1, std::intptr_t arg2) {
  TNNModelRequestArea area{};
  // Only the low 32 bits count, so a sign-extended argument restores the same bytes.
  PutField<std::uint32_t>(&area[4], static_cast<std::uint32_t>(arg1));
  PutField<std::uint32_t>(&area[8], static_cast<std::uint32_t>(arg2));
  return area;
}

}  // namespace pendrel
