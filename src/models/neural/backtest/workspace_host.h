#pragma once
// The back-testing run over a neural-net workspace and its training run:
// what a workspace window and a run without window share. The window adds
// its captions, messages, chart pictures and scoring through the hooks.
#include <functional>
#include <string>
#include <vector>

#include "models/neural/backtest/backtest_runner.h"
#include "models/neural/backtest/criteria_scoring.h"
#include "models/neural/workspace/training_run.h"

namespace pendrel {

class TWorkspaceBackTestingHost : public TBackTestingHost {
 public:
  // The workspace and its run outlive the host.
  TWorkspaceBackTestingHost(TNNWorkspace& workspace, TNNTrainingRun& run);

  std::int32_t BarCount() const override;
  double BarMoment(std::int32_t bar) const override;
  double BarClose(std::int32_t bar) const override;
  double BarLength() const override;
  double LocalHour(std::int32_t bar) const override;
  double LocalMoment(std::int32_t bar) const override;
  std::string MomentText(double moment) const override;
  void Oscillator(std::vector<double>& values) override;
  const TQoraDoubleAndDoubleList& LbcFilter() const override;

  double Lbc() const override;
  void SetLbc(double moment) override;
  std::int32_t LbcIndex() const override { return ws_.LbcIndex(); }
  std::int32_t TrainingStart() const override { return ws_.TrainingStart; }
  void SetTrainingStart(std::int32_t bar) override { ws_.TrainingStart = bar; }

  void SetOutputs(const TOutputList& outputs) override;
  int SetInputsFromRequest(const TBT_Model_Info& model, bool debug) override;
  std::int32_t CriteriaCount() const override { return ws_.Criteria.Count(); }
  bool HasReferencedWaveform() const override;
  bool SaveCurrentInputs(const std::string& file_name) override;
  void SetRegimeAll() override;
  void SetRegimeLast(std::int32_t bars) override;
  void SetRegimeMultiframe(double memory) override;
  void RandomizeNet() override { run_.RandomizeNet(false); }
  void RandomizeSubOptimization() override { run_.RandomizeSubOptimization(false); }
  void Train(std::int64_t steps) override;
  void CalculateInputs(std::int32_t first, std::int32_t last) override;
  // The scenario's outputs are made again on the emptied bars.
  void HideBarsAfterLbc() override;
  void RestoreBarsAfterLbc() override;
  void ClearStepsAndTradeMarks() override;
  // The viewed bars around the LBC: the criteria's verification span (or
  // the farthest trade mark) and the margins.
  void ZoomToLbc(std::int32_t left_margin, std::int32_t right_margin) override;
  void SetBackTestingMode(bool on) override {
    ws_.RunnerMode = on ? 1 : 0;
    run_.KeepUnchangedInputs(on);
  }
  void ScoreCriteria(TBack_Testing_Info& info, std::string& performance) override;
  bool SetBestModel(const TBT_Model_Info& model, std::int32_t output) override;

  // Scores the current step in place of the criteria scoring.
  std::function<void(TBack_Testing_Info&, std::string&)> Scorer;
  // Receives each validation line of the scoring.
  std::function<void(const std::string&)> OnValidation;
  // The record under test, whose criteria set the viewed range.
  const TBack_Testing_Info* Record = nullptr;
  // The intervals a random LBC may lie in; none given admits no bar.
  const TQoraDoubleAndDoubleList* Filter = nullptr;

 protected:
  TNNWorkspace& ws_;
  TNNTrainingRun& run_;

 private:
  TQoraDoubleAndDoubleList no_filter_;
  TCriteriaScoringLists lists_;
};

}  // namespace pendrel
