#pragma once
// The request with which a window asks the neural-net workspace to set up a
// model (the spectrum and planetary-terms windows, scripts, the composite
// report). It lives in the shell because the senders and the workspace may
// not include each other.
//
// A request travels in a notification's 12-byte area; the part that does
// not fit (hidden units, the regime's smoothing and the model caption)
// waits in one program-wide record, NNModelRequestState(), until the
// workspace unpacks the request.
#include <array>
#include <cstdint>
#include <string>

namespace pendrel {

// The main window's notification that carries a request: the area's bytes
// 4..7 are its first argument and bytes 8..11 its second.
inline constexpr int kNNModelRequestMessage = 1402;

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

// The area as the notification's two arguments (bytes 4..7 and 8..11, each
// a little-endian 32-bit word), and back (bytes 0..3 become 0).
void NNModelRequestArguments(const TNNModelRequestArea& area, std::intptr_t& arg1,
                             std::intptr_t& arg2);
TNNModelRequestArea NNModelRequestAreaOf(std::intptr_t arg1, std::intptr_t arg2);

}  // namespace pendrel
