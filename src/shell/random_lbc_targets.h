#pragma once
// What one random-LBC step asks of the open spectrum analyzers and
// neural-net model windows after it has moved the LBC. The shell knows those
// windows only through these two interfaces, which the windows implement;
// the step finds them among the live windows.
#include <cstdint>

namespace pendrel {

class TRandomLbcSpectrum {
 public:
  virtual ~TRandomLbcSpectrum() = default;
  // A calculation runs, or its progress gauge is showing: the step leaves
  // the window alone.
  virtual bool RandomLbcBusy() const = 0;
  // Its "Recalculate" button.
  virtual void RandomLbcRecalculate() = 0;
};

class TRandomLbcNeuralNet {
 public:
  virtual ~TRandomLbcNeuralNet() = default;
  // The workspace runs a loop (training, a calculation).
  virtual bool RandomLbcBusy() const = 0;
  virtual std::int32_t RandomLbcInputEvents() const = 0;
  virtual std::int32_t RandomLbcOutputEvents() const = 0;
  // The net has been trained at least once.
  virtual bool RandomLbcTrained() const = 0;
  // Clears the mark that its results are up to date.
  virtual void RandomLbcResultsOutdated() = 0;
  // "Randomize NN", then "Randomize Suboptimization Parameters".
  virtual void RandomLbcRandomize() = 0;
  // Trains for that many steps with the view range set around the LBC.
  virtual void RandomLbcTrain(std::int32_t steps) = 0;
  // "Main Window" when it is enabled (the result for the main chart), then
  // the results panel shown again.
  virtual void RandomLbcShowResults() = 0;
};

}  // namespace pendrel
