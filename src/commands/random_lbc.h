#pragma once
// One step of the "Random LBC" run: the LBC goes to a random bar of the
// recent history (mode 0) or a few bars on (mode 1), the main chart's view
// follows it, then the open spectrum analyzers recalculate and the
// neural-net windows retrain at the new border. The window side (status
// text, notifications, finding the windows) is the main window command's;
// what can be computed without a window is here.
#include <cstdint>
#include <optional>
#include <vector>

#include "shell/random_lbc_targets.h"

namespace pendrel {

class TFindDynamic;
class TPredictorProfile;

// The step's settings as the "Random LBC" window's controls give them.
struct TRandomLbcParams {
  std::int32_t RecentPercent = 50;  // "Use last price bars", 1..100 %
  bool TrainNets = true;
  std::int32_t EvenShift = 1;  // bars, 1..1000
  std::int32_t Mode = 0;       // 0 random, 1 even shift
  std::int32_t BarsAfter = 20;
  std::int32_t BarsBefore = 20;
  std::int32_t KSteps = 10;  // training length in thousands of steps
  bool RecalculateSpectra = true;
  bool RandomizeNets = true;
};

// The price bar of a random placement among N bars: the first
// round(N (100 - percent) / 100) bars (ties to even) are left out, r in
// [0, 1) maps linearly onto the rest, and the bar is held to 1..N. The
// percentage is held to 1..100. 0 for N < 1.
std::int32_t RandomLbcBar(std::int32_t bars, std::int32_t percent, double r);

// The main chart's view after a step: table bars, time-axis positions and
// moments, set together.
struct TRandomLbcView {
  std::int32_t FirstSlot = 1;
  std::int32_t LastSlot = 1;
  std::int32_t FirstIndex = 1;
  std::int32_t LastIndex = 1;
  double FirstMoment = 0;
  double LastMoment = 0;
};

// Places the LBC on the profile and returns the view around it, `r` the
// random number of mode 0. Mode 0 sets the LBC on the bar RandomLbcBar
// chooses and views its price bars before .. after, held to 1..N; mode 1
// moves the LBC by the even shift (MoveLbcByBars) and views axis positions
// around its new one, held to 1..entries - 1. Nothing without bars.
std::optional<TRandomLbcView> PlaceRandomLbc(TFindDynamic& table, TPredictorProfile& profile,
                                             const TRandomLbcParams& params, double r);

// Whether a net is randomised before it retrains: only a net trained
// before, and then with "Randomize NN" or in the random mode.
bool RandomizeBeforeTraining(bool trained, bool randomize, std::int32_t mode);

// The windows' part of the step: each idle spectrum analyzer recalculates
// (with "Recalculate Spectrum"), then each idle neural net with at least
// two input events and an output retrains (with "Train NN").
void RunRandomLbcWindows(const TRandomLbcParams& params,
                         const std::vector<TRandomLbcSpectrum*>& spectra,
                         const std::vector<TRandomLbcNeuralNet*>& nets);

}  // namespace pendrel
