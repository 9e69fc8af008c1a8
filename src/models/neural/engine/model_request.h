#pragma once
// What a script hands the neural-net workspace to set up a model, and the
// mapping of a net output back to price terms.
//
// A request travels in a notification's 12-byte area; the part that does
// not fit (hidden units, the regime's smoothing and the model caption)
// waits in one program-wide record, NNModelRequestState(), until the
// workspace unpacks the request.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/lists/xy_series_list.h"

namespace pendrel {

struct TNetSettingsBlock;
class TTrainingRegime;

struct TNNModelRequest {
  // 1 = yes.
  std::uint16_t ShowNN = 0;
  std::uint16_t ShowLinear = 0;
  // The training regime's kind.
  std::uint16_t RegimeKind = 0;
  // 0 keeps the regime's count.
  std::uint16_t TrainingBars = 0;
  // Press "Astro Box" after the calculation (1 = yes).
  std::uint16_t AstroBox = 0;
  // The regime's multiframe smoothing.
  double Smoothing = 0;
  std::uint16_t HiddenUnits = 0;
  // At most 50 characters.
  std::string Caption;
};

inline constexpr std::size_t kNNModelCaptionMax = 50;

// The part of the last request made that the packed area has no room for.
struct TNNModelRequestState {
  std::uint16_t HiddenUnits = 0;
  double Smoothing = 0;
  std::string Caption;
};
TNNModelRequestState& NNModelRequestState();

using TNNModelRequestArea = std::array<std::uint8_t, 12>;

// Fills the first five fields of the request, keeps hidden units, smoothing
// and the caption (cut to 50 characters) in NNModelRequestState(), and packs
// the request: bytes 4 and 5 show NN and show linear, then 16-bit Astro Box
// at 6, regime kind at 8 and training bars at 10; bytes 0..3 are 0.
void MakeNNModelRequest(TNNModelRequest& request, std::uint16_t show_nn, std::uint16_t show_linear,
                        std::uint16_t regime_kind, std::uint16_t training_bars,
                        std::uint16_t astro_box, double smoothing, std::uint16_t hidden_units,
                        const std::string& caption, TNNModelRequestArea& area);
// The reverse, with the rest from NNModelRequestState().
void UnpackNNModelRequest(TNNModelRequest& request, const TNNModelRequestArea& area);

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
