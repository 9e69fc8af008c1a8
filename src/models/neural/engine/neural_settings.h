#pragma once
// The program-wide neural-net settings: one value each for the whole
// program, edited in the net options dialog and the back-testing options,
// never stored with a net. The engine is handed them by reference
// (NNSettings() in the program, a test's own copy in tests).
//
// Only the three settings of the orb sub-optimisation are kept between
// runs, in the advanced options file; the others start from their defaults
// in every run.
#include <cstdint>
#include <string>

namespace pendrel {

struct TNNSettings {
  // Learning rate of the net.
  double LR = 0.05;
  // The linear model learns with this factor times LR.
  double LinearRateFactor = 0.03;
  // Momentum of both models.
  double Momentum = 0.8;
  // Half-ranges of the random initial weights of the net and of the linear
  // model (the linear ones are further divided by the input count).
  double NNVariance = 0.03;
  double LINVariance = 0.005;
  // How often a running back test redraws.
  std::int32_t RedrawCount = 3;
  // Bars after the learning border that trade criteria need.
  std::int32_t TradesWindow = 100;
  // Amplitude of the noise added to every input in the forward pass.
  double Noise = 0.0;
  // Gain g of the logistic activation 1 / (1 + exp(-g x)).
  double SigmoidCoefficient = 1.0;
  // Orb sub-optimisation: the shift step is the orb rate times this ratio;
  // the target size of the mean orb step; the global step from which the
  // orb rate is halved at the end of every window of orb steps.
  double shift_orb_ratio = 0.1;
  double OrbOpt_AvSum = 0.01;
  std::int32_t Orb_Optimization_Step_Recalcualte_LR_After_Global_Step = 100000;
  // How the last-bars regime picks its least-trained bars: 0 random,
  // 1 regular, 2 random then regular, 3 random then random over the last
  // bars (the workspaces' "Experimental" choice).
  std::int32_t SpecialTraining = 0;
};

// The one program-wide set.
TNNSettings& NNSettings();

// The advanced options file in the program folder. Its first section is
// spelled "OTIONS": files written by earlier runs have it so.
inline constexpr char kNNAdvancedOptionsFile[] = "PDNN_Advanced_Opt2007.ini";
inline constexpr char kNNAdvancedFloatSection[] = "OTIONS";
inline constexpr char kNNAdvancedIntegerSection[] = "OPTIONS";
std::string NNAdvancedOptionsPath();

// Reads the three orb settings, the values the settings hold as defaults: a
// missing file or key, or a value that is no (finite) number, keeps them.
// The program reads the file at start.
void ReadNNAdvancedOptions(TNNSettings& settings = NNSettings());
// Writes the three keys (the program does so at exit); false when the file
// could not be written.
bool WriteNNAdvancedOptions(const TNNSettings& settings = NNSettings());

}  // namespace pendrel
