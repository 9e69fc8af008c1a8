#pragma once
// Program-wide settings that the Options dialog edits and that live for the
// run only (no options file keeps them), read by the model windows above
// the shell. The dialog's other run-only settings stay with their readers:
// the largest bar count MaxBars() (price/history/price_history.h, taken from
// "Max_Bars_In_Pendrel.info" when a history is made), the bar-body formula
// Program().BodyToRangeFormula, the used price series
// Engine().ChosenPriceIndicators, the dynamic model's version
// Program().DynamicModelVersion, the eclipse search of Calculation(), the
// data-feed request times of PriceProgram() and the fast ephemeris's years.
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>

namespace pendrel {

struct TRunOptions {
  // The "Regular Wavelet" button of the neural-net inputs window.
  bool ShowRegularWaveletInput = true;
  // The program's feature set: 0 the spectrum tools, 1 the astro composite
  // tools, 2 back testing and the solutions maker, 3 the turning-points
  // analyzer, 4 every other astro tool (the neural-net inputs' astronomical
  // and astrology buttons among them). All present at start; "Use Astro"
  // of the Options takes 1 and 4 away and gives them back.
  std::bitset<5> FeatureSet = std::bitset<5>(0x1F);
  // Noise in per cent added when back tests rebuild the closes:
  // "Noise(%Close-Prev Close)", "Noise(ROC2)", "Noise(%RPO)",
  // "Noise(Oscillator)".
  std::array<double, 4> BackTestNoiseLevels{0.3, 0.3, 0.3, 1.0};
  // Variance of the random start weights of the neural net and of the
  // linear model.
  double NetWeightsVariance = 0.03;
  double LinearWeightsVariance = 0.005;
  // "MF Imp" of the fuzzy membership function.
  double FuzzyMfImp = 0.6;
  // The composite and the floating angle model: 0 "Version 1", 1 "Version 2".
  std::uint8_t CompositeModelVersion = 1;
  std::int32_t FamModelVersion = 1;
  // A correlation of fewer point pairs than this (or exactly this many) is
  // not shown as a number.
  std::int32_t MinCorrelationPoints = 15;
  // Set while a long computation runs (the spectrum and composite windows);
  // the data feed's new bars wait for it.
  bool MainBusyFlag = false;
  // Whether the per-bar table computes planetary hours (intraday histories
  // only) and lunar days; off at start, set by the object-use "Options"
  // window and by an opened worksheet.
  bool UsePlanetaryHours = false;
  bool UseLunarDays = false;
};

TRunOptions& RunOptions();

inline constexpr std::size_t kFeatureSpectrum = 0;
inline constexpr std::size_t kFeatureAstroComposite = 1;
inline constexpr std::size_t kFeatureBackTesting = 2;
inline constexpr std::size_t kFeatureTurningPoints = 3;
inline constexpr std::size_t kFeatureAstroTools = 4;
// Notification 5120: the feature set changed.
inline constexpr int kFeatureSetMessage = 5120;

// "Use Astro" on or off: members 1 and 4 of the feature set.
void SetUseAstro(bool on);
bool UseAstro();

}  // namespace pendrel
