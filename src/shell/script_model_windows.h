#pragma once
// What a solution script's macro commands and the main window's fast
// solutions ask of the neural-net and spectrum windows, without linking
// their libraries. A window class implements the interface itself, or its
// library fills ScriptModelWindowHooks() with an adapter that the window
// owns; the script side never keeps the adapter beyond one command.
//
// Service-panel matters (caption, show box, "Separate Panel") are the
// model window base's and are not repeated here.
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

class QLabel;
class QObject;
class QWidget;

namespace pendrel {

class ObjectSet;
struct TTrainingRegimeOptions;

// The neural-net workspace's operations, as the macro commands drive them.
class TScriptNeuralNet {
 public:
  virtual ~TScriptNeuralNet() = default;

  // "Show  NN Model" and "Show  Linear Model", with the net's switches.
  virtual void ScriptShowModels(bool nn, bool linear) = 0;
  // The "Buy/Sell Signals" switch of the trained signals (no recalculation)
  // and the workspace's "Buy/Sell Signals" box (ticking recalculates).
  virtual void ScriptSetShowBuySell(bool on) = 0;
  virtual void ScriptSetBuySellBox(bool on) = 0;
  // The label that receives the training progress; null stops it.
  virtual void ScriptSetProgressLabel(QLabel* label) = 0;
  // "Predictable Zones (PZ)".
  virtual void ScriptSetPredictableZones(bool on) = 0;
  // The workspace's break flag and the object it lives with.
  virtual bool* ScriptBreakFlag() = 0;
  virtual QObject* ScriptBreakOwner() = 0;
  virtual void ScriptSetHiddenUnits(std::int32_t count) = 0;
  virtual void ScriptSetTrainingRegime(const TTrainingRegimeOptions& regime) = 0;
  virtual void ScriptLoadModelFromClipboard() = 0;
  virtual void ScriptLoadModelFromFile(const std::string& path, bool replace) = 0;
  virtual void ScriptLoadModelFromString(const std::string& text) = 0;
  virtual void ScriptSetTrainLastPoints(std::int32_t n, std::int32_t m) = 0;
  virtual void ScriptSetTrainAllPoints() = 0;
  // 1e10 keeps the memory.
  virtual void ScriptSetMultiframeTraining(double memory) = 0;
  virtual void ScriptLoadOutputsFromFile(const std::string& path) = 0;
  virtual void ScriptSetVisibleTargets(const std::bitset<256>& set) = 0;
  // kScriptKeepColor leaves a colour as it is.
  virtual void ScriptSetOutputColors(std::uint32_t nn, std::uint32_t linear) = 0;
  // Input sets: kinds 0 geocentric, 2 heliocentric, 5 dynamic, 7 phase.
  virtual void ScriptAddPositionInputs(const ObjectSet& objects, int kind, double orb) = 0;
  virtual void ScriptAddAspectInputs(double orb) = 0;
  virtual void ScriptAddFamInputs(int first, int second, int kind, double orb) = 0;
  virtual void ScriptAddFamInputsForObjects(int first, const ObjectSet& objects, int kind,
                                            double orb) = 0;
  // The net's model name (at most 50 characters).
  virtual void ScriptSetModelName(const std::string& name) = 0;
  virtual bool ScriptSetRelOscOutput(std::int32_t period) = 0;
  virtual bool ScriptSetStandardOutput(const std::string& name) = 0;
  virtual bool ScriptSetZigzagOutput(double percent) = 0;
  // The fast solutions' output as the only one: a relative oscillator 1, 25,
  // 25 in red, blue and black, with the target of the solutions'
  // "Target.out" read over it when the file has one.
  virtual void ScriptSetFastSolutionOutput() = 0;
  // The results-panel button released (false) or pressed (true), and its
  // handler run.
  virtual void ScriptShowResultsPanel(bool shown) = 0;
  // "Main Window": the projection for the main chart; whether it is
  // enabled.
  virtual void ScriptToMainWindow() = 0;
  virtual bool ScriptMainWindowEnabled() const = 0;
  // The "Training" button shown or hidden; "NN Options" for the advisor.
  virtual void ScriptShowTrainingButton(bool shown) = 0;
  virtual QWidget* ScriptOptionsButton() = 0;
  virtual void ScriptTrainForSteps(std::int32_t steps, bool set_view) = 0;
  virtual void ScriptTrainWithPredictableZone(std::int32_t first_steps, std::int32_t zone_bars,
                                              std::int32_t second_steps) = 0;
  // The training regime's kind and last-points count, read and set (the
  // regime diagram repainted).
  virtual std::int32_t ScriptRegimeKind() const = 0;
  virtual std::int32_t ScriptRegimeCount() const = 0;
  virtual void ScriptSetRegime(std::int32_t kind, std::int32_t count) = 0;
  // The regime's kind, memory and last-N of a model request; last-N 0
  // keeps the count.
  virtual void ScriptSetRegimeFromRequest(std::int32_t kind, double memory,
                                          std::int32_t last_n) = 0;
  // The nine control statistics (NN whole, first, second half; linear the
  // same; the three point counts), after CalculateControlR.
  virtual void ScriptCalculateControlR() = 0;
  virtual std::array<double, 9> ScriptControlStatistics() const = 0;
  // The predictable-zone correlation; 1e10 until a zone training ran.
  virtual double ScriptControlR() const = 0;
  virtual std::string ScriptFirstOutputName() const = 0;
  virtual void ScriptSetHighlightFirstBars(std::int32_t n) = 0;
  // "Reconstruction" of the two display boxes.
  virtual void ScriptSetReconstructionDisplay(bool on) = 0;
  // The line thickness box (1 to 10).
  virtual std::int32_t ScriptThickness() const = 0;
  virtual void ScriptSetThickness(std::int32_t thickness) = 0;
  // The signals as an HTML table into the stream; false without a signal.
  virtual bool ScriptWriteSignalsHtml(std::ostream& out) = 0;
  virtual bool ScriptTraining() const = 0;
  virtual bool ScriptTrained() const = 0;
  virtual void ScriptClearBreak() = 0;
  // "Astro Box": the weighted inputs to the events clipboard and 1404.
  virtual void ScriptAstroBox() = 0;
  // The first output's colour kept as the line colour, the diagram
  // repainted.
  virtual void ScriptStoreLineColor() = 0;
};

inline constexpr std::uint32_t kScriptKeepColor = 0xFFFFFFFF;

// The Spectrum Analyzer's operations, as the macro commands drive it.
class TScriptSpectrum {
 public:
  virtual ~TScriptSpectrum() = default;
  virtual void ScriptLoadOptions(const std::string& path) = 0;
  virtual void ScriptLoadTarget(const std::string& path) = 0;
  // "Depending on Period" with x cycles.
  virtual void ScriptSetLastCycles(double cycles) = 0;
  // "Last %x Bars" with n bars, the period frame recomputed.
  virtual void ScriptSetMaxPriceBars(std::int32_t bars) = 0;
  // The current solution style's spectrum part into the window.
  virtual void ScriptApplySolutionStyle() = 0;
  // Break cleared, "Recalculate", "Extr", the cycles into the cycle model
  // (and the events clipboard); then `astro_cycles` astro cycles when not
  // 0.
  virtual void ScriptExtractCycles(std::int32_t astro_cycles) = 0;
  // The target panel and the "Period Frame" panel, for the advisor.
  virtual QWidget* ScriptTargetPanel() = 0;
  virtual QWidget* ScriptPeriodFramePanel() = 0;
};

struct TScriptModelWindowHooks {
  // The main window's "Neural Net" and "Spectrum" commands, given by code;
  // null when the class is missing.
  std::function<QWidget*()> OpenNeuralNet;
  std::function<QWidget*()> OpenSpectrum;
  // The interface of a window, or null when it is not of that kind (the
  // windows that implement it themselves are found without these).
  std::function<TScriptNeuralNet*(QWidget& window)> NeuralNetOf;
  std::function<TScriptSpectrum*(QWidget& window)> SpectrumOf;
};
TScriptModelWindowHooks& ScriptModelWindowHooks();

}  // namespace pendrel
