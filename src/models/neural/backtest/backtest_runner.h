#pragma once
// The back-testing run: for every model of a scenario the learning border
// (LBC) is walked over a series of shifts; at each one the model is loaded
// and trained on the bars before the LBC, its forecasts are scored by the
// scenario's criteria and the outcome is stored in the record. The run
// writes an HTML report with a chart picture per step and periodic backups
// of the results, and leaves the workspace as it found it.
//
//   TBackTestingRunner runner(host, progress, ProgramRandom());
//   runner.Run(info, resume);           // everything ends up in `info`
//
// The runner is a plain object: the workspace it drives and the progress
// window it reports to are reached through the two interfaces below, so
// the same run works on a real workspace frame and on a test double.
// Everything happens on the caller's thread; the run hands control back to
// the event loop (TBackTestingHost::HandBack) after every piece of work,
// and stops on the spot when the host says it is gone.
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "foundation/lists/typed_lists.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/uniform_random.h"
#include "foundation/time/wait_estimate.h"
#include "models/neural/backtest/backtest_record.h"

namespace pendrel {

class TPerBarTable;

// The messages that end a model's walk.
inline constexpr char kNotEnoughPoints[] = "not enought points";
inline constexpr char kLbcOutOfRange[] = "LBC out of range!";
inline constexpr char kNoManyPriceBars[] = "No many price bars";
inline constexpr char kNoInputsMessage[] = "No inputs! You need to define the model";
inline constexpr char kModelCannotBeSet[] = "This model can not be set in your Neural Network!";
// Draws of a random LBC, and candidates of the time-filter walk.
inline constexpr std::int32_t kMaxLbcDraws = 10'000;
inline constexpr std::int32_t kMaxFilterCandidates = 20'000;
inline constexpr std::int32_t kMaxIncrements = 150'000;
// Steps before the first periodic backup.
inline constexpr std::int32_t kStepsBeforeBackup = 10;

// The workspace as the run sees it. Bar indexes count the loaded bars of
// the history from 0.
class TBackTestingHost {
 public:
  virtual ~TBackTestingHost() = default;

  // Lets pending window messages run. False once the workspace is gone:
  // the run then stops without touching the host again.
  virtual bool HandBack() { return true; }

  // The history.
  virtual std::int32_t BarCount() const = 0;
  virtual double BarMoment(std::int32_t bar) const = 0;
  virtual double BarClose(std::int32_t bar) const = 0;
  // A bar's length, in Julian centuries.
  virtual double BarLength() const = 0;
  // The local hour of day (0..24) of a bar, and its moment in local time.
  virtual double LocalHour(std::int32_t bar) const = 0;
  virtual double LocalMoment(std::int32_t bar) const = 0;
  virtual std::string MomentText(double moment) const = 0;
  // The oscillator of the zero-point and max/min modes over every bar
  // (1e10 where it has no value).
  virtual void Oscillator(std::vector<double>& values) = 0;
  // The intervals (start, end moment) a random LBC may lie in.
  virtual const TQoraDoubleAndDoubleList& LbcFilter() const = 0;

  // The LBC, its bar (the first within half a second of it, else the last
  // before it) and the bar training starts at.
  virtual double Lbc() const = 0;
  virtual void SetLbc(double moment) = 0;
  virtual std::int32_t LbcIndex() const = 0;
  virtual std::int32_t TrainingStart() const = 0;
  virtual void SetTrainingStart(std::int32_t bar) = 0;

  // The model.
  virtual void SetOutputs(const TOutputList& outputs) = 0;
  // 0 when the model's inputs are ready, anything else when it cannot be
  // loaded.
  virtual int SetInputsFromRequest(const TBT_Model_Info& model, bool debug) = 0;
  virtual std::int32_t CriteriaCount() const = 0;
  // A wave-form event with its reference parameter set is among the
  // criteria: its inputs change with the LBC.
  virtual bool HasReferencedWaveform() const { return false; }
  virtual bool SaveCurrentInputs(const std::string& /*file_name*/) { return false; }
  virtual void SetRegimeAll() = 0;
  virtual void SetRegimeLast(std::int32_t bars) = 0;
  // A memory of 1e10 keeps the regime's own.
  virtual void SetRegimeMultiframe(double memory) = 0;
  virtual void RandomizeNet() = 0;
  virtual void RandomizeSubOptimization() = 0;
  // The training loop, run to its end.
  virtual void Train(std::int64_t steps) = 0;
  // The inputs over bars first..last; -1, -1 every bar.
  virtual void CalculateInputs(std::int32_t first, std::int32_t last) = 0;
  virtual void HideBarsAfterLbc() {}
  virtual void RestoreBarsAfterLbc() {}
  // The workspace's step count and the trade marks of the chart.
  virtual void ClearStepsAndTradeMarks() {}
  virtual void ZoomToLbc(std::int32_t /*left_margin*/, std::int32_t /*right_margin*/) {}
  virtual void Repaint() {}
  // Scores the current step into the record; `performance` gets the text
  // the report shows.
  virtual void ScoreCriteria(TBack_Testing_Info& info, std::string& performance) = 0;
  virtual void SaveChartPicture(const std::string& /*file_name*/) {}
  // Sets the model's inputs ("Current Model" keeps the workspace's) and
  // makes the output of that index of the outputs the only one; false,
  // nothing changed, when the model cannot be loaded.
  virtual bool SetBestModel(const TBT_Model_Info& model, std::int32_t output) = 0;

  // The windows around the run.
  virtual void EnableForBackTesting(bool /*enable*/) {}
  virtual void SetBackTestingMode(bool /*on*/) {}
  // Captions of the main window, the application and the hosting window,
  // and the hosting window's close button.
  virtual std::vector<std::string> Captions() const { return {}; }
  virtual void SetCaptions(const std::vector<std::string>& /*captions*/) {}
  virtual void SetCloseButton(bool /*shown*/) {}
  virtual void DetachTimer(bool /*detached*/) {}
  // Notifications 1423 (the LBC moved) and 1424 (end of a run).
  virtual void LbcMoved() {}
  virtual void RunEnded() {}
  virtual void Message(const std::string& /*text*/) {}
  virtual void Wait(std::int32_t /*ms*/) {}
};

// The progress window as the run sees it.
class TBackTestingProgress {
 public:
  virtual ~TBackTestingProgress() = default;
  virtual void Start(TBack_Testing_Info& /*info*/, std::uint8_t* /*break_flag*/,
                     std::uint8_t* /*skip_flag*/, std::int32_t /*increments*/) {}
  virtual void SetPercent(std::int32_t /*percent*/) {}
  virtual void SetShiftPosition(std::int32_t /*percent*/) {}
  virtual void Update(const TBack_Testing_Info& /*info*/, std::int32_t /*model*/) {}
  virtual void SetModelText(const std::string& /*text*/) {}
  virtual void SetLbcText(const std::string& /*text*/) {}
  virtual void SetEstimateText(const std::string& /*text*/) {}
  virtual void AddHistory(const std::string& /*line*/) {}
  virtual void EnablePreview() {}
  virtual std::int32_t DelaySeconds() const { return 0; }
  virtual std::int32_t LeftMargin() const { return 0; }
  virtual std::int32_t RightMargin() const { return 0; }
  // The viewer of the run's results, then the window closes.
  virtual void ShowResults(TBack_Testing_Info& /*info*/) {}
  virtual void Finish() {}
};

// "Reports/<base>.bt_result" of the program-wide backup name; "" when the
// name leaves no base.
std::string BackTestingBackupPath();
// Writes the record with its results under the backup name; false when
// there is no name or the file could not be written.
bool WriteBackTestingBackup(const TBack_Testing_Info& info);
// Whether a chosen scenario file is resumed: its name holds ".BT_RESULT"
// in any case.
bool IsBackTestingResultsName(const std::string& file_name);
// Reads a chosen scenario or results file for a run; `resume` tells
// whether the run continues the results. False, `error` saying why, when
// the file cannot be read, or when a results file has no complete results:
// nothing is run then.
bool ReadScenarioForRun(TBack_Testing_Info& info, const std::string& file_name, TPerBarTable& table,
                        const TQoraDoubleList& time_axis, bool& resume, std::string& error);

// After a run: the record's best model set into the host with its chosen
// output alone and "The best model <name> is set in your Neural Network!";
// nothing without a best model; a generated spectral or astro model is
// refused with kModelCannotBeSet; one that cannot be loaded (its file is
// missing) is passed over silently.
void SetBestBackTestingModel(TBackTestingHost& host, const TBack_Testing_Info& info);

// How the LBC of a shift is placed.
struct TLbcPlacement {
  std::int32_t Bar = -1;
  std::string Message;  // empty on success
  std::string TrainingText;
};

class TBackTestingRunner {
 public:
  // The host, the progress window and the random source outlive the runner.
  TBackTestingRunner(TBackTestingHost& host, TBackTestingProgress& progress,
                     TUniformRandom& random);
  TBackTestingRunner(const TBackTestingRunner&) = delete;
  TBackTestingRunner& operator=(const TBackTestingRunner&) = delete;

  // The run; `resume` continues a record that has results. Without a seed
  // the random source is seeded from the clock.
  void Run(TBack_Testing_Info& info, bool resume);
  std::optional<std::uint32_t> Seed;

  // Places the LBC of shift j from the base bar (used by Run, and by tests).
  TLbcPlacement PlaceLbc(const TBack_Testing_Info& info, std::int32_t base, std::int32_t j,
                         std::int32_t model_kind, std::int32_t basic_interval,
                         std::vector<std::int32_t>& used);

  bool Running() const { return running_; }
  // The flags the progress window sets.
  std::uint8_t BreakFlag = 0;
  std::uint8_t SkipFlag = 0;
  // What ended each model: "" when it ran to its end or was skipped.
  std::vector<std::string> ModelEndings;
  // Steps counted in the last run, and the backups it wrote.
  std::int32_t StepCounter() const { return step_counter_; }
  std::int32_t BackupsWritten() const { return backups_; }

 private:
  // One model's walk; false when the run must end.
  bool RunModel(TBack_Testing_Info& info, std::int32_t i, std::int32_t base);
  void WriteReport(const std::string& line);
  bool Alive();

  TBackTestingHost& host_;
  TBackTestingProgress& progress_;
  TUniformRandom& random_;
  bool running_ = false;
  bool gone_ = false;
  std::int32_t step_counter_ = 0;
  std::int32_t backups_ = 0;
  std::int64_t total_work_ = 0;
  std::int64_t done_work_ = 0;
  TWaitAbout estimate_;
  std::ofstream report_;
  std::string report_path_;
  std::vector<double> oscillator_;
  bool oscillator_ready_ = false;
};

}  // namespace pendrel
