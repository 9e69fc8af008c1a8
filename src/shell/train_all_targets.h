#pragma once
// What "Train all Neural Nets" asks of the open neural-net and simple-models
// windows. The scripts' window knows them only through these interfaces,
// which the windows implement; it finds them among the live windows.
#include <cstdint>
#include <string>

namespace pendrel {

class TTrainAllNeuralNet {
 public:
  virtual ~TTrainAllNeuralNet() = default;
  // Its "Training" button is enabled.
  virtual bool TrainAllTrainable() const = 0;
  // The caption its service panel shows.
  virtual std::string TrainAllCaption() const = 0;
  // Forgets an earlier stop request.
  virtual void TrainAllClearStop() = 0;
  // Trains for that many steps with the view set around the LBC, then
  // shows the results panel.
  virtual void TrainAllTrain(std::int32_t steps) = 0;
  // "Main Window" when it is enabled (the result for the main chart), then
  // the results-panel button released and its handler run.
  virtual void TrainAllShowResults() = 0;
  // Its "Stop" button: the training ends at its next check.
  virtual void TrainAllStop() = 0;
};

class TTrainAllSimpleModel {
 public:
  virtual ~TTrainAllSimpleModel() = default;
  // Its first speed button is enabled.
  virtual bool LagOptimizationAvailable() const = 0;
  virtual std::string LagOptimizationCaption() const = 0;
  virtual void ClearLagOptimizationStop() = 0;
  // The lag optimisation, run to its end or its stop.
  virtual void OptimizeLags() = 0;
};

}  // namespace pendrel
