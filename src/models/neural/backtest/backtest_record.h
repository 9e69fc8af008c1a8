#pragma once
// A back-testing scenario and its results (TBack_Testing_Info): the neural-net
// models to train, the outputs they forecast and the criteria that judge
// each forecast, run at a series of shifted learning borders ("steps"), with
// one outcome per model, output, model part (k = 0 the net, 1 the linear
// model), step and criterion, and the summary statistics of the outcomes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "models/neural/engine/neural_settings.h"
#include "models/neural/engine/stock_event.h"
#include "platform/large_block.h"
#include "shell/solution_style.h"

namespace pendrel {

// The built-in model names; every other name is an event model file in the
// program's "Lib" folder.
inline constexpr char kCurrentModelName[] = "Current Model";
inline constexpr char kSpectralModelName[] = "Spectral NN Model";
inline constexpr char kAstroModelName[] = "Astro NN Model";

// One model of a scenario.
struct TBT_Model_Info {
  std::string Name;
  std::int32_t RegimeKind = 0;          // 0 all bars, 1 the last bars, 2 multiframe
  std::int32_t BasicInterval = 0;       // bars
  std::int32_t RetrainingInterval = 0;  // bars
  double Memory = 5.0;                  // stock market memory of the multiframe regime
  std::int32_t TrainingSteps = 0;
  std::int32_t RetrainingSteps = 0;
  std::int32_t StepUnit = 0;  // 0 steps, 1 epochs
  std::int32_t HiddenNeurons = 0;
  std::int32_t ModelChoice = 0;  // 0 net and linear model, 1 net only, 2 linear only
  // The options of the spectral and astro models.
  TFixedCyclesOptions FixedCycles;
  TProjectionLineCriteria AstroCycles;
  bool operator==(const TBT_Model_Info&) const = default;
};

// One criterion: its kind 0..9 says how a forecast is scored.
struct TBT_Criterion {
  std::int32_t Kind = 0;
  std::int32_t BarsAfterLbc = 0;
  std::int32_t DirectionMethod = 0;
  std::int32_t AmountOfTrades = 0;
  double MinSwing = 10.0;      // per cent
  std::int32_t TradeMode = 0;  // 0 normal, 1 the first trade after the LBC not counted
  std::int32_t Inversion = 0;
  std::int32_t TwoTradesWindow = 10;  // bars
  std::int32_t CompareMode = 0;       // 0 with the index, 1 with the close, 2 reconstructed close
  bool operator==(const TBT_Criterion&) const = default;
};

// The neural-net options that a scenario applies before each model.
struct TBTGeneralOptions {
  double NNVariance = TNNSettings{}.NNVariance;
  double LINVariance = TNNSettings{}.LINVariance;
  double LR = TNNSettings{}.LR;
  double Momentum = TNNSettings{}.Momentum;
  std::int32_t RedrawCount = TNNSettings{}.RedrawCount;
  std::int32_t TradesWindow = TNNSettings{}.TradesWindow;  // bars after the LBC
  bool operator==(const TBTGeneralOptions&) const = default;
};

// The statistics of one model, output, part and criterion over the steps.
struct TBTStat {
  static constexpr std::size_t kBytes = 36;
  std::int32_t P = 0;  // outcomes in favour of the forecast
  std::int32_t M = 0;  // outcomes against it
  double ChiSquare = 0;
  double Mean = 0;
  double Mean2 = 0;       // of the second values
  std::int32_t Best = 0;  // 1 for the combination chosen as best
  void Write(std::uint8_t* at) const;
  void Read(const std::uint8_t* at);
  bool operator==(const TBTStat&) const = default;
};

// An outcome: two values, 1e10 where none.
struct TBTOutcome {
  double Value = 1e10;
  double Value2 = 1e10;
};

// The text forms, fields joined by ";". Reading fails (false, `error`
// naming the word) when a word that must be an integer is not one: words 2
// to 7 of a model, words 1 and 2 of a criterion; any other word that does
// not parse keeps its default. A model's two option blocks start from the
// program's current solution style.
std::string ModelInfoToText(const TBT_Model_Info& model);
bool ModelInfoFromText(std::string_view text, TBT_Model_Info& model, std::string& error);
std::string CriterionToText(const TBT_Criterion& criterion);
bool CriterionFromText(std::string_view text, TBT_Criterion& criterion, std::string& error);
// Four doubles 15 wide with 7 decimals, "EMPTY" and two integers, joined by
// the character 1. Reading replaces each field whose word parses.
std::string GeneralOptionsToText(const TBTGeneralOptions& options);
void GeneralOptionsFromText(std::string_view text, TBTGeneralOptions& options);
TBTGeneralOptions GeneralOptionsOf(const TNNSettings& settings);

// "report_" and "backup_" follow this stamp of a local moment:
// day "_" month name "_" year " " hour "_" minute.
std::string BackTestingStamp(int year, int month, int day, int hour, int minute);

class TBack_Testing_Info {
 public:
  // The defaults of a new scenario. Stamps the program-wide report and
  // backup names with the current local time and captures the general
  // options from the program's neural-net settings.
  TBack_Testing_Info();
  TBack_Testing_Info(const TBack_Testing_Info&) = delete;
  TBack_Testing_Info& operator=(const TBack_Testing_Info&) = delete;

  // Frees the models, outputs and criteria, empties the legend and clears
  // the file name.
  void Clear();
  // No model, output, step or criterion.
  bool IsEmpty() const;

  // Results for the current counts, with room to spare: (models + 5) x
  // (outputs + 3) x 2 x (N + 32) x (criteria + 5) cells; every outcome and
  // forecast 1e10, every state 0, every statistics record cleared, the step
  // labels empty and the step moments and closes 1e10. False, and no
  // results, when that much memory cannot be had.
  bool AllocateResults();
  // The same, except that the outcomes of the steps 0..N of the counted
  // models, outputs and criteria are left unset: for the results reader,
  // which writes every one of them.
  bool AllocateResultsForReading();
  void FreeResults();
  bool HasResults() const { return cells_ != 0; }
  // Whether a cell lies within the results (false without results).
  bool InResults(std::int32_t model, std::int32_t output, std::int32_t k, std::int32_t step,
                 std::int32_t criterion) const;
  // The cells; an index outside the results throws std::out_of_range. The
  // forecasts, which only a run writes, are made on first use.
  TBTOutcome& Outcome(std::int32_t model, std::int32_t output, std::int32_t k, std::int32_t step,
                      std::int32_t criterion);
  const TBTOutcome& Outcome(std::int32_t model, std::int32_t output, std::int32_t k,
                            std::int32_t step, std::int32_t criterion) const;
  TBTOutcome& Forecast(std::int32_t model, std::int32_t output, std::int32_t k, std::int32_t step,
                       std::int32_t criterion);
  std::int32_t& State(std::int32_t model, std::int32_t output, std::int32_t k, std::int32_t step,
                      std::int32_t criterion);
  std::int32_t State(std::int32_t model, std::int32_t output, std::int32_t k, std::int32_t step,
                     std::int32_t criterion) const;
  TBTStat& Stat(std::int32_t model, std::int32_t output, std::int32_t k, std::int32_t criterion);
  const TBTStat& Stat(std::int32_t model, std::int32_t output, std::int32_t k,
                      std::int32_t criterion) const;
  // The place of (model, output, k, step, criterion) among all the cells,
  // counted criterion fastest, then step, k, output and model; the steps of
  // one combination lie StepStride() places apart. It names a cell, not
  // where the cell is kept: go through the accessors above or the views
  // below.
  std::size_t CellIndex(std::int32_t model, std::int32_t output, std::int32_t k, std::int32_t step,
                        std::int32_t criterion) const;
  std::size_t StepStride() const { return static_cast<std::size_t>(criteria_room_); }
  std::int32_t StepRoom() const { return step_room_; }

  // The steps 0..StepRoom() - 1 of one (model, output, k, criterion), for
  // loops over many steps: step s is At(s). Throws std::out_of_range
  // outside the results.
  template <typename T>
  struct TStepCells {
    const T* First;  // steps before Split
    std::size_t Stride;
    std::int32_t Split;
    const T* Rest;           // from step Split on
    std::size_t RestStride;  // 0 where every step reads the same empty cell
    const T& At(std::int32_t step) const {
      return step < Split ? First[static_cast<std::size_t>(step) * Stride]
                          : Rest[static_cast<std::size_t>(step) * RestStride];
    }
  };
  TStepCells<TBTOutcome> StepOutcomes(std::int32_t model, std::int32_t output, std::int32_t k,
                                      std::int32_t criterion) const;
  TStepCells<std::int32_t> StepStates(std::int32_t model, std::int32_t output, std::int32_t k,
                                      std::int32_t criterion) const;

  // Every cell in CellIndex order, for looking through them all.
  class TOutcomeView {
   public:
    class iterator {
     public:
      using value_type = TBTOutcome;
      using difference_type = std::ptrdiff_t;
      iterator() = default;
      iterator(const TBack_Testing_Info* info, std::size_t at) : info_(info), at_(at) {}
      const TBTOutcome& operator*() const { return info_->OutcomeAt(at_); }
      iterator& operator++() {
        ++at_;
        return *this;
      }
      iterator operator++(int) {
        iterator before = *this;
        ++at_;
        return before;
      }
      bool operator==(const iterator& other) const { return at_ == other.at_; }

     private:
      const TBack_Testing_Info* info_ = nullptr;
      std::size_t at_ = 0;
    };
    explicit TOutcomeView(const TBack_Testing_Info& info) : info_(&info) {}
    std::size_t size() const { return info_->cells_; }
    iterator begin() const { return {info_, 0}; }
    iterator end() const { return {info_, info_->cells_}; }

   private:
    const TBack_Testing_Info* info_;
  };
  TOutcomeView Outcomes() const { return TOutcomeView(*this); }

  // For the results file: the cells of the models, outputs, steps 0..N
  // and criteria counted when the results were made, in the file's order
  // (model, output, k, step, criterion, the last fastest). KeptAsCounted()
  // says whether the counts are still those.
  bool KeptAsCounted() const;
  std::span<TBTOutcome> KeptOutcomes() {
    return {static_cast<TBTOutcome*>(kept_outcomes_.Data()), kept_cells_};
  }
  std::span<const TBTOutcome> KeptOutcomes() const {
    return {static_cast<const TBTOutcome*>(kept_outcomes_.Data()), kept_cells_};
  }
  std::span<std::int32_t> KeptStates() {
    return {static_cast<std::int32_t*>(kept_states_.Data()), kept_cells_};
  }
  std::span<const std::int32_t> KeptStates() const {
    return {static_cast<const std::int32_t*>(kept_states_.Data()), kept_cells_};
  }

  // Training steps of the current model at the current step: its
  // retraining steps after the first step when neither randomize nor an
  // LBC mode 1..3 retrains it afresh, else its training steps; in epochs
  // times the retraining or basic interval. 0 without a current model.
  std::int64_t StepCount() const;
  // The bars after the LBC that the scenario needs for testing.
  std::int64_t TestingPointsNeeded() const;
  // The bars after the LBC one criterion looks at.
  std::int32_t CriterionSpan(const TBT_Criterion& criterion) const;
  // The bars after the LBC the criteria verify.
  std::int32_t VerificationSpan(bool count_trades) const;
  // The models whose file is missing from "Lib", each followed by ";".
  std::string MissingModelsText() const;
  bool HasNeuralNetModel() const;

  void CaptureGeneralOptions(const TNNSettings& settings = NNSettings());
  void ApplyGeneralOptions(TNNSettings& settings = NNSettings()) const;

  // The scenario editor changes every model at once through these; an index
  // outside the models changes nothing.
  void SetModelMemory(std::int32_t model, double value);
  void SetModelInterval(std::int32_t model, std::int32_t bars);
  void SetModelHidden(std::int32_t model, std::int32_t count);

  std::int32_t ModelCount() const { return static_cast<std::int32_t>(Models.size()); }
  std::int32_t OutputCount() const { return static_cast<std::int32_t>(Outputs.size()); }
  std::int32_t CriterionCount() const { return static_cast<std::int32_t>(Criteria.size()); }

  std::string Name = "Back Testing";  // at most 255 characters
  std::int32_t Version = 3;
  std::uint8_t DebugFlag = 0;
  std::uint8_t Pictures = 0;
  std::uint8_t Detailed = 1;
  std::vector<TBT_Model_Info> Models;
  TOutputList Outputs;
  std::int32_t Increments = 5;  // N: steps 0..N
  std::vector<TBT_Criterion> Criteria;
  std::int32_t Shift = 20;  // bars between steps
  std::uint8_t Randomize = 1;
  std::vector<std::string> Legend;
  std::string FileName;
  std::string ReportFileName;
  std::int32_t SingularShift = 0;
  std::int32_t CurrentModel = 0;
  std::int32_t CurrentStep = 0;
  // 0 constant shift, 1 normalised at a zero point, 2 random, 3 normalised
  // at a maximum or minimum.
  std::uint8_t LbcMode = 2;
  double Lbc0H = 0;
  double Lbc24H = 24;
  std::uint8_t AutoBreak = 0;
  double AutoBreakMinPercentage = 54;
  std::int32_t AutoBreakMinSampleSize = 100;
  // Per step, with the results: the LBC as text (at most 30 characters),
  // its moment and the close there (1e10 where none; the closes are not
  // stored).
  std::vector<std::string> StepLabels;
  std::vector<double> StepMoments;
  std::vector<double> StepCloses;
  std::int32_t BestModel = 0;
  std::int32_t BestOutput = 0;
  std::int32_t BestK = 0;
  std::int32_t BestCriterion = 0;
  TBTGeneralOptions General;

 private:
  bool Allocate(bool fill_counted);
  // Where a cell is kept. The cells of the models, outputs, steps and
  // criteria counted when the results were made lie together, in the results file's
  // order ("kept"): a file's results are read straight into them and the
  // memory they take is what is touched. The rest of the room ("spare")
  // lies in CellIndex order in blocks of its own, which are mapped but not
  // touched until a cell of it is written: spare outcomes that were never
  // written read as the empty outcome.
  bool Kept(std::int32_t model, std::int32_t output, std::int32_t step,
            std::int32_t criterion) const {
    return model < kept_models_ && output < kept_outputs_ && step < kept_steps_ &&
           criterion < kept_criteria_;
  }
  std::size_t KeptIndex(std::int32_t model, std::int32_t output, std::int32_t k, std::int32_t step,
                        std::int32_t criterion) const;
  void CheckCell(std::int32_t model, std::int32_t output, std::int32_t k, std::int32_t step,
                 std::int32_t criterion) const;
  const std::int32_t* StateCell(std::int32_t model, std::int32_t output, std::int32_t k,
                                std::int32_t step, std::int32_t criterion) const;
  TBTOutcome* SpareOutcomes();
  const TBTOutcome& OutcomeAt(std::size_t cell) const;

  std::int32_t model_room_ = 0;
  std::int32_t output_room_ = 0;
  std::int32_t step_room_ = 0;
  std::int32_t criteria_room_ = 0;
  std::int32_t kept_models_ = 0;
  std::int32_t kept_outputs_ = 0;
  std::int32_t kept_steps_ = 0;
  std::int32_t kept_criteria_ = 0;
  std::size_t kept_cells_ = 0;
  // The outcomes and states, in blocks from the system: the results of a
  // long scenario run to tens of megabytes with their room. The kept blocks
  // are written whole, by the allocation or by the reader, so they may be
  // blocks freed a moment ago; the spare states come zeroed and the spare
  // outcomes are filled when one is first written.
  std::size_t cells_ = 0;
  platform::TLargeBlock kept_outcomes_;
  platform::TLargeBlock kept_states_;
  platform::TLargeBlock spare_outcomes_;
  platform::TLargeBlock spare_states_;
  std::vector<TBTOutcome> forecasts_;
  std::vector<TBTStat> stats_;
  std::size_t StatIndex(std::int32_t model, std::int32_t output, std::int32_t k,
                        std::int32_t criterion) const;
};

// The file-name part of a model's name (folders dropped) in "Lib", where
// the model's event model file lies.
std::string ModelFilePath(const TBT_Model_Info& model);

}  // namespace pendrel
