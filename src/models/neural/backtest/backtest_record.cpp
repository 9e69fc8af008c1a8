/*
 * Keeps back-testing results in flat blocks, turns models, criteria and general options into
 * delimited text and back, and works out how many steps and bars a run needs. Allocate sizes two
 * sets of blocks from the current lists: a kept one for exactly the counted cells, in file order,
 * and a spare one with room for lists that grow afterwards. The cell accessors check the indexes
 * against that room, then choose the block. Allocation must have succeeded before they are used;
 * without results they throw. FreeResults returns the record to the state without results.
 */
#include "models/neural/backtest/backtest_record.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

#include "foundation/files/byte_fields.h"
#include "foundation/files/program_files.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "models/neural/backtest/backtest_settings.h"
#include "models/neural/backtest/backtest_texts.h"
#include "platform/os.h"

namespace pendrel {

// One settings object for the whole process, made at the first call. The constructor of
// TBack_Testing_Info writes into it.
TBackTestingSettings& BackTestingSettings() {
  static TBackTestingSettings settings;
  return settings;
}

// The places are those of the file and do not depend on how the compiler lays out the struct. Read
// must use the same ones; the last field starts at 32 and ends at byte 36.
void TBTStat::Write(std::uint8_t* at) const {
  PutField(at, P);
  PutField(at + 4, M);
  PutField(at + 8, ChiSquare);
  PutField(at + 16, Mean);
  PutField(at + 24, Mean2);
  PutField(at + 32, Best);
}

void TBTStat::Read(const std::uint8_t* at) {
  P = GetField<std::int32_t>(at);
  M = GetField<std::int32_t>(at + 4);
  ChiSquare = GetField<double>(at + 8);
  Mean = GetField<double>(at + 16);
  Mean2 = GetField<double>(at + 24);
  Best = GetField<std::int32_t>(at + 32);
}

namespace {

const CharSet kWordDelimiters{';'};

// `word` counts from 1, for a person to read. A model text starting with \"Net;abc\" is reported
// as word 2 (\"abc\").
std::string IntegerError(std::size_t word, std::string_view text) {
  return "word " + std::to_string(word) + " (\"" + std::string(text) + "\") is not an integer";
}

// Word `index` (from 0) as an integer, when there is such a word and it is one.
bool IntegerWord(const std::vector<std::string_view>& words, std::size_t index, std::int32_t& v) {
  return index < words.size() && StrToIntCheck(words[index], v);
}

// Fills the targets from consecutive words and stops at the first one that is missing or not an
// integer. Targets before it are already written by then, so callers parse into a local object and
// hand it over only on success.
bool RequiredIntegers(const std::vector<std::string_view>& words, std::size_t first,
                      std::span<std::int32_t* const> targets, std::string& error) {
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const std::size_t index = first + i;
    if (!IntegerWord(words, index, *targets[i])) {
      error = IntegerError(index + 1, index < words.size() ? words[index] : std::string_view{});
      return false;
    }
  }
  return true;
}

void OptionalInteger(const std::vector<std::string_view>& words, std::size_t index,
                     std::int32_t& v) {
  // The value goes through a local, so that v keeps its default whatever a failed parse leaves
  // behind.
  std::int32_t read = 0;
  if (IntegerWord(words, index, read)) v = read;
}

void OptionalFloat(const std::vector<std::string_view>& words, std::size_t index, double& v) {
  double read = 0;
  if (index < words.size() && StrToFloatCheck(TrimShort(words[index]), read)) v = read;
}

}  // namespace

// Twelve words whose positions are the file form: ModelInfoFromText finds them by index, so a new
// word can only go at the end. No part may contain a semicolon, as every word after it would
// shift.
std::string ModelInfoToText(const TBT_Model_Info& m) {
  return m.Name + ";" + std::to_string(m.RegimeKind) + ";" + std::to_string(m.BasicInterval) + ";" +
         std::to_string(m.TrainingSteps) + ";" + std::to_string(m.HiddenNeurons) + ";" +
         std::to_string(m.ModelChoice) + ";" + std::to_string(m.RetrainingSteps) + ";" +
         FloatToShortest(m.Memory) + ";" + FixedCyclesToText(m.FixedCycles) + ";" +
         SpectrumOptionsToText(m.AstroCycles) + ";" + std::to_string(m.RetrainingInterval) + ";" +
         std::to_string(m.StepUnit);
}

bool ModelInfoFromText(std::string_view text, TBT_Model_Info& model, std::string& error) {
  const std::vector<std::string_view> words = SplitWords(text, kWordDelimiters);
  TBT_Model_Info m;
  // The cycle options start from the current solution style, which stands when a text is too short
  // to have words 8 and 9.
  m.FixedCycles = CurrentSolutionStyle().FixedCycles;
  m.AstroCycles = CurrentSolutionStyle().AstroCycles;
  if (!words.empty()) m.Name = std::string(words[0]);
  std::int32_t* const required[] = {&m.RegimeKind,    &m.BasicInterval, &m.TrainingSteps,
                                    &m.HiddenNeurons, &m.ModelChoice,   &m.RetrainingSteps};
  if (!RequiredIntegers(words, 1, required, error)) return false;
  OptionalFloat(words, 7, m.Memory);
  if (words.size() > 8) FixedCyclesFromText(m.FixedCycles, words[8]);
  if (words.size() > 9) SpectrumOptionsFromText(m.AstroCycles, words[9]);
  // A text of only ten words has no retraining interval and takes the basic one. This line must
  // come after the required integers, which set BasicInterval, and before the optional word that
  // may replace it.
  m.RetrainingInterval = m.BasicInterval;
  OptionalInteger(words, 10, m.RetrainingInterval);
  OptionalInteger(words, 11, m.StepUnit);
  // The caller's model changes only here, so a failed text leaves it untouched.
  model = std::move(m);
  return true;
}

// Nine words, again found by position in CriterionFromText.
std::string CriterionToText(const TBT_Criterion& c) {
  return std::to_string(c.Kind) + ";" + std::to_string(c.BarsAfterLbc) + ";" +
         std::to_string(c.DirectionMethod) + ";" + std::to_string(c.AmountOfTrades) + ";" +
         FloatToAdaptive(false, c.MinSwing) + ";" + std::to_string(c.TradeMode) + ";" +
         std::to_string(c.Inversion) + ";" + std::to_string(c.TwoTradesWindow) + ";" +
         std::to_string(c.CompareMode);
}

bool CriterionFromText(std::string_view text, TBT_Criterion& criterion, std::string& error) {
  const std::vector<std::string_view> words = SplitWords(text, kWordDelimiters);
  TBT_Criterion c;
  // Only the first two words must be there. \"0;20\" is a complete criterion with BarsAfterLbc 20
  // and the other fields at their defaults.
  std::int32_t* const required[] = {&c.Kind, &c.BarsAfterLbc};
  if (!RequiredIntegers(words, 0, required, error)) return false;
  OptionalInteger(words, 2, c.DirectionMethod);
  OptionalInteger(words, 3, c.AmountOfTrades);
  OptionalFloat(words, 4, c.MinSwing);
  OptionalInteger(words, 5, c.TradeMode);
  OptionalInteger(words, 6, c.Inversion);
  OptionalInteger(words, 7, c.TwoTradesWindow);
  OptionalInteger(words, 8, c.CompareMode);
  criterion = c;
  return true;
}

namespace {
constexpr char kGeneralSeparator = '\x01';
}

// The fixed text \"EMPTY\" fills word 4, which GeneralOptionsFromText passes over. It has to stay,
// or the two integers after it would move from words 5 and 6.
std::string GeneralOptionsToText(const TBTGeneralOptions& o) {
  const std::string sep(1, kGeneralSeparator);
  return FloatToFixed(15, 7, o.NNVariance) + sep + FloatToFixed(15, 7, o.LINVariance) + sep +
         FloatToFixed(15, 7, o.LR) + sep + FloatToFixed(15, 7, o.Momentum) + sep + "EMPTY" + sep +
         std::to_string(o.RedrawCount) + sep + std::to_string(o.TradesWindow);
}

// Each word stands alone: one that is absent or does not parse leaves its field as the caller set
// it, and the words after it are still read.
void GeneralOptionsFromText(std::string_view text, TBTGeneralOptions& o) {
  const std::vector<std::string_view> words = SplitWords(text, CharSet{kGeneralSeparator});
  OptionalFloat(words, 0, o.NNVariance);
  OptionalFloat(words, 1, o.LINVariance);
  OptionalFloat(words, 2, o.LR);
  OptionalFloat(words, 3, o.Momentum);
  OptionalInteger(words, 5, o.RedrawCount);
  OptionalInteger(words, 6, o.TradesWindow);
}

// The values are matched to the fields by position, so their order here must follow the
// declaration of TBTGeneralOptions.
TBTGeneralOptions GeneralOptionsOf(const TNNSettings& s) {
  return {s.NNVariance, s.LINVariance, s.LR, s.Momentum, s.RedrawCount, s.TradesWindow};
}

std::string BackTestingStamp(int year, int month, int day, int hour, int minute) {
  static constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
  // A month outside 1 to 12 leaves the name empty instead of reading past the table. The numbers
  // are not padded: hour 9, minute 7 ends the stamp with 9_7.
  const std::string month_name = month >= 1 && month <= 12 ? kMonths[month - 1] : "";
  return std::to_string(day) + "_" + month_name + "_" + std::to_string(year) + " " +
         std::to_string(hour) + "_" + std::to_string(minute);
}

// Making a record also renames the report and backup in the shared settings, so the names there
// belong to the record constructed last.
TBack_Testing_Info::TBack_Testing_Info() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The C library counts years from 1900 and months from 0, while the stamp takes both as people
  // write them.
  const std::string stamp = BackTestingStamp(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                             local.tm_hour, local.tm_min);
  BackTestingSettings().BTReportName = ("report_" + stamp).substr(0, kBackTestingNameMax);
  BackTestingSettings().BTBackupName = ("backup_" + stamp).substr(0, kBackTestingNameMax);
  CaptureGeneralOptions();
}

// Empties the lists and the file name only. Result blocks and options stay, and FreeResults has to
// be called to drop the results.
void TBack_Testing_Info::Clear() {
  Models.clear();
  Outputs.clear();
  Criteria.clear();
  Legend.clear();
  FileName.clear();
}

// There are no cells when a list is empty or Increments is -1. The one more step is added in 64
// bits, so that the largest Increments does not overflow.
bool TBack_Testing_Info::IsEmpty() const {
  return static_cast<std::int64_t>(Models.size()) * static_cast<std::int64_t>(Outputs.size()) *
             (static_cast<std::int64_t>(Increments) + 1) *
             static_cast<std::int64_t>(Criteria.size()) ==
         0;
}

// Setting the rooms to 0 along with the blocks matters: InResults then refuses every index, and no
// accessor reaches a block that is gone.
void TBack_Testing_Info::FreeResults() {
  model_room_ = output_room_ = step_room_ = criteria_room_ = 0;
  kept_models_ = kept_outputs_ = kept_steps_ = kept_criteria_ = 0;
  kept_cells_ = cells_ = 0;
  kept_outcomes_.Reset();
  kept_states_.Reset();
  spare_outcomes_.Reset();
  spare_states_.Reset();
  forecasts_ = {};
  stats_ = {};
  StepLabels = {};
  StepMoments = {};
  StepCloses = {};
}

// For a run: every outcome starts empty and every state at 0.
bool TBack_Testing_Info::AllocateResults() {
  return Allocate(true);
}

// For a reader that will overwrite every kept cell. Until it has done so their contents are
// unspecified, so a reading that breaks off must call FreeResults.
bool TBack_Testing_Info::AllocateResultsForReading() {
  return Allocate(false);
}

namespace {
// What spare outcomes never written read as.
const TBTOutcome kEmptyOutcome{};
}  // namespace

// Sizes and allocates everything for the present counts, or leaves the record without results and
// returns false. With 2 models, 1 output, 10 increments and 3 criteria the rooms are 7, 4, 42 and
// 8, which makes 7 * 4 * 2 * 42 * 8 = 18816 cells, of which 2 * 1 * 2 * 11 * 3 = 132 are kept.
bool TBack_Testing_Info::Allocate(bool fill_counted) {
  FreeResults();
  const std::int64_t models = ModelCount() + 5;
  const std::int64_t outputs = OutputCount() + 3;
  const std::int64_t steps = static_cast<std::int64_t>(std::max(Increments, 0)) + 32;
  const std::int64_t criteria = CriterionCount() + 5;
  // Every factor is below 2^31, so the product of the first three and of
  // the last two cannot overflow; their product is checked before use.
  const std::int64_t per_step_rows = models * outputs * 2;
  const std::int64_t per_row = steps * criteria;
  // The division by 64 leaves a margin, so that the cells multiplied by the size of an outcome
  // still fit. The rooms are never 0 for counts from 0 up, so dividing by per_step_rows below is
  // possible.
  constexpr std::int64_t kMaxCells = std::numeric_limits<std::int64_t>::max() / 64;
  if (steps > std::numeric_limits<std::int32_t>::max() || per_row > kMaxCells / per_step_rows)
    return false;
  const auto cells = static_cast<std::size_t>(per_step_rows * per_row);
  // The test above has already refused an Increments near the 32-bit limit, so adding one cannot
  // overflow here.
  const auto counted_steps = static_cast<std::size_t>(std::max(Increments, -1) + 1);
  const auto kept = static_cast<std::size_t>(ModelCount()) *
                    static_cast<std::size_t>(OutputCount()) * 2 * counted_steps *
                    static_cast<std::size_t>(CriterionCount());
  try {
    // Every kept outcome is filled here or by the reader, and every kept
    // state by the reader; a run's states start at 0.
    kept_outcomes_ = platform::TLargeBlock::Reused(kept * sizeof(TBTOutcome));
    kept_states_ = fill_counted ? platform::TLargeBlock(kept * sizeof(std::int32_t))
                                : platform::TLargeBlock::Reused(kept * sizeof(std::int32_t));
    // The spare states are made at once for the whole room. Spare outcomes take four times as much
    // and wait until SpareOutcomes is first asked for them.
    spare_states_ = platform::TLargeBlock(cells * sizeof(std::int32_t));
    // A large block reports failure by a null address. Zero kept cells may give null as well, and
    // that is no failure. Throwing here sends both kinds of failure through the same cleanup.
    if ((kept > 0 && (kept_outcomes_.Data() == nullptr || kept_states_.Data() == nullptr)) ||
        spare_states_.Data() == nullptr)
      throw std::bad_alloc();
    stats_.assign(static_cast<std::size_t>(per_step_rows * criteria), TBTStat{});
    StepLabels.assign(static_cast<std::size_t>(steps), std::string{});
    StepMoments.assign(static_cast<std::size_t>(steps), kMissing);
    StepCloses.assign(static_cast<std::size_t>(steps), kMissing);
  } catch (const std::bad_alloc&) {
    FreeResults();
    return false;
  } catch (const std::length_error&) {
    FreeResults();
    return false;
  }
  // The rooms are set only when every block exists, so a failed allocation never leaves a record
  // that claims to hold cells.
  cells_ = cells;
  model_room_ = static_cast<std::int32_t>(models);
  output_room_ = static_cast<std::int32_t>(outputs);
  step_room_ = static_cast<std::int32_t>(steps);
  criteria_room_ = static_cast<std::int32_t>(criteria);
  kept_models_ = ModelCount();
  kept_outputs_ = OutputCount();
  kept_steps_ = static_cast<std::int32_t>(counted_steps);
  kept_criteria_ = CriterionCount();
  kept_cells_ = kept;
  if (fill_counted)
    std::uninitialized_fill_n(static_cast<TBTOutcome*>(kept_outcomes_.Data()), kept, TBTOutcome{});
  return true;
}

// True while the lists still have the counts the results were allocated for. Only then does the
// kept block equal the file's block byte for byte in order, and may it be copied or read whole.
bool TBack_Testing_Info::KeptAsCounted() const {
  return HasResults() && kept_models_ == ModelCount() && kept_outputs_ == OutputCount() &&
         kept_steps_ == std::max(Increments, -1) + 1 && kept_criteria_ == CriterionCount();
}

// The limits are the rooms, not the current counts. After an allocation for 2 models, indexes up
// to 6 are inside, so a model added later has empty cells instead of an error.
bool TBack_Testing_Info::InResults(std::int32_t model, std::int32_t output, std::int32_t k,
                                   std::int32_t step, std::int32_t criterion) const {
  return HasResults() && model >= 0 && model < model_room_ && output >= 0 &&
         output < output_room_ && k >= 0 && k < 2 && step >= 0 && step < step_room_ &&
         criterion >= 0 && criterion < criteria_room_;
}

// Runs before any index is worked out, so that a bad place throws instead of reading another cell.
void TBack_Testing_Info::CheckCell(std::int32_t model, std::int32_t output, std::int32_t k,
                                   std::int32_t step, std::int32_t criterion) const {
  if (!InResults(model, output, k, step, criterion))
    throw std::out_of_range("back-testing cell outside the results");
}

namespace {

// The flat place of a cell in an array of `outputs` x 2 x `steps` x
// `criteria` per model, the criterion fastest.
std::size_t FlatCell(std::int32_t model, std::int32_t output, std::int32_t k, std::int32_t step,
                     std::int32_t criterion, std::int32_t outputs, std::int32_t steps,
                     std::int32_t criteria) {
  // With 1 output, 11 steps and 3 criteria, the cell at model 1, output 0, k 1, step 2, criterion
  // 1 is in row 3 and at (3 * 11 + 2) * 3 + 1 = 106. The casts come before the products, so that
  // these are not formed in 32 bits.
  const std::size_t row = (static_cast<std::size_t>(model) * static_cast<std::size_t>(outputs) +
                           static_cast<std::size_t>(output)) *
                              2 +
                          static_cast<std::size_t>(k);
  return (row * static_cast<std::size_t>(steps) + static_cast<std::size_t>(step)) *
             static_cast<std::size_t>(criteria) +
         static_cast<std::size_t>(criterion);
}

}  // namespace

// The place in the spare blocks and the forecasts, which are laid out by the rooms. With rooms of
// 4 outputs, 42 steps and 8 criteria, the cell of model 1, output 0, k 1, step 2, criterion 1 is
// (9 * 42 + 2) * 8 + 1 = 3041.
std::size_t TBack_Testing_Info::CellIndex(std::int32_t model, std::int32_t output, std::int32_t k,
                                          std::int32_t step, std::int32_t criterion) const {
  CheckCell(model, output, k, step, criterion);
  return FlatCell(model, output, k, step, criterion, output_room_, step_room_, criteria_room_);
}

// The place in the kept blocks, laid out by the counts at allocation. It checks nothing: callers
// must first have passed CheckCell and found the cell kept.
std::size_t TBack_Testing_Info::KeptIndex(std::int32_t model, std::int32_t output, std::int32_t k,
                                          std::int32_t step, std::int32_t criterion) const {
  return FlatCell(model, output, k, step, criterion, kept_outputs_, kept_steps_, kept_criteria_);
}

// Statistics have no step, so the check uses step 0 and the step drops out of the formula. With
// the same rooms, model 1, output 0, k 1, criterion 1 is at 9 * 8 + 1 = 73.
std::size_t TBack_Testing_Info::StatIndex(std::int32_t model, std::int32_t output, std::int32_t k,
                                          std::int32_t criterion) const {
  if (!InResults(model, output, k, 0, criterion))
    throw std::out_of_range("back-testing statistics outside the results");
  const std::size_t row =
      (static_cast<std::size_t>(model) * static_cast<std::size_t>(output_room_) +
       static_cast<std::size_t>(output)) *
          2 +
      static_cast<std::size_t>(k);
  return row * static_cast<std::size_t>(criteria_room_) + static_cast<std::size_t>(criterion);
}

// Makes the spare outcomes at the first request. The block is filled before it is stored in the
// member, so a failed allocation throws and leaves the record as it was.
TBTOutcome* TBack_Testing_Info::SpareOutcomes() {
  if (spare_outcomes_.Data() == nullptr) {
    platform::TLargeBlock block(cells_ * sizeof(TBTOutcome));
    if (block.Data() == nullptr) throw std::bad_alloc();
    std::uninitialized_fill_n(static_cast<TBTOutcome*>(block.Data()), cells_, TBTOutcome{});
    spare_outcomes_ = std::move(block);
  }
  return static_cast<TBTOutcome*>(spare_outcomes_.Data());
}

// Through this form even a plain read of a cell outside the kept ones creates the spare block,
// since the caller may write to the reference.
TBTOutcome& TBack_Testing_Info::Outcome(std::int32_t model, std::int32_t output, std::int32_t k,
                                        std::int32_t step, std::int32_t criterion) {
  CheckCell(model, output, k, step, criterion);
  if (Kept(model, output, step, criterion))
    return static_cast<TBTOutcome*>(
        kept_outcomes_.Data())[KeptIndex(model, output, k, step, criterion)];
  return SpareOutcomes()[CellIndex(model, output, k, step, criterion)];
}

const TBTOutcome& TBack_Testing_Info::Outcome(std::int32_t model, std::int32_t output,
                                              std::int32_t k, std::int32_t step,
                                              std::int32_t criterion) const {
  CheckCell(model, output, k, step, criterion);
  if (Kept(model, output, step, criterion))
    return static_cast<const TBTOutcome*>(
        kept_outcomes_.Data())[KeptIndex(model, output, k, step, criterion)];
  // A const record cannot make the block, and need not: a cell never written equals the one shared
  // empty outcome.
  if (spare_outcomes_.Data() == nullptr) return kEmptyOutcome;
  return static_cast<const TBTOutcome*>(
      spare_outcomes_.Data())[CellIndex(model, output, k, step, criterion)];
}

// Undoes CellIndex. With the rooms above, 3041 gives criterion 3041 % 8 = 1, step 380 % 42 = 2 and
// row 9, which is k 1, output 0, model 1. It needs results, because the rooms it divides by are 0
// without them.
const TBTOutcome& TBack_Testing_Info::OutcomeAt(std::size_t cell) const {
  const auto criteria = static_cast<std::size_t>(criteria_room_);
  const auto steps = static_cast<std::size_t>(step_room_);
  const auto outputs = static_cast<std::size_t>(output_room_);
  const std::size_t row = cell / criteria / steps;
  return Outcome(static_cast<std::int32_t>(row / 2 / outputs),
                 static_cast<std::int32_t>(row / 2 % outputs), static_cast<std::int32_t>(row % 2),
                 static_cast<std::int32_t>(cell / criteria % steps),
                 static_cast<std::int32_t>(cell % criteria));
}

TBTOutcome& TBack_Testing_Info::Forecast(std::int32_t model, std::int32_t output, std::int32_t k,
                                         std::int32_t step, std::int32_t criterion) {
  // The index comes first, so that a place outside the results throws before memory is taken for
  // the forecasts.
  const std::size_t at = CellIndex(model, output, k, step, criterion);
  // Reading results needs no forecasts: they are kept in memory only.
  if (forecasts_.empty()) forecasts_.assign(cells_, TBTOutcome{});
  return forecasts_[at];
}

// Shared by both forms of State. The spare states need no null test, because Allocate creates them
// with the results.
const std::int32_t* TBack_Testing_Info::StateCell(std::int32_t model, std::int32_t output,
                                                  std::int32_t k, std::int32_t step,
                                                  std::int32_t criterion) const {
  CheckCell(model, output, k, step, criterion);
  if (Kept(model, output, step, criterion))
    return static_cast<const std::int32_t*>(kept_states_.Data()) +
           KeptIndex(model, output, k, step, criterion);
  return static_cast<const std::int32_t*>(spare_states_.Data()) +
         CellIndex(model, output, k, step, criterion);
}

std::int32_t& TBack_Testing_Info::State(std::int32_t model, std::int32_t output, std::int32_t k,
                                        std::int32_t step, std::int32_t criterion) {
  // Casting const away is allowed here: this form is called on a record that is not const, and the
  // blocks are writable memory.
  return *const_cast<std::int32_t*>(StateCell(model, output, k, step, criterion));
}

std::int32_t TBack_Testing_Info::State(std::int32_t model, std::int32_t output, std::int32_t k,
                                       std::int32_t step, std::int32_t criterion) const {
  return *StateCell(model, output, k, step, criterion);
}

// Lets a caller walk the steps of one criterion without checking every cell. The steps below Split
// lie in the kept block and the others in the spare one, and both addresses stand at step 0 of
// their block.
TBack_Testing_Info::TStepCells<TBTOutcome> TBack_Testing_Info::StepOutcomes(
    std::int32_t model, std::int32_t output, std::int32_t k, std::int32_t criterion) const {
  CheckCell(model, output, k, 0, criterion);
  // Without a spare block the rest points at the single empty outcome, and its stride of 0 keeps
  // every step on that one cell.
  TStepCells<TBTOutcome> cells{&kEmptyOutcome, 0, 0, &kEmptyOutcome, 0};
  if (Kept(model, output, 0, criterion)) {
    cells.First = static_cast<const TBTOutcome*>(kept_outcomes_.Data()) +
                  KeptIndex(model, output, k, 0, criterion);
    cells.Stride = static_cast<std::size_t>(kept_criteria_);
    cells.Split = kept_steps_;
  }
  if (spare_outcomes_.Data() != nullptr) {
    cells.Rest = static_cast<const TBTOutcome*>(spare_outcomes_.Data()) +
                 CellIndex(model, output, k, 0, criterion);
    cells.RestStride = StepStride();
  }
  return cells;
}

TBack_Testing_Info::TStepCells<std::int32_t> TBack_Testing_Info::StepStates(
    std::int32_t model, std::int32_t output, std::int32_t k, std::int32_t criterion) const {
  CheckCell(model, output, k, 0, criterion);
  // First may stay null, because a Split of 0 leaves no step that belongs to it.
  TStepCells<std::int32_t> cells{nullptr, 0, 0,
                                 static_cast<const std::int32_t*>(spare_states_.Data()) +
                                     CellIndex(model, output, k, 0, criterion),
                                 StepStride()};
  if (Kept(model, output, 0, criterion)) {
    cells.First = static_cast<const std::int32_t*>(kept_states_.Data()) +
                  KeptIndex(model, output, k, 0, criterion);
    cells.Stride = static_cast<std::size_t>(kept_criteria_);
    cells.Split = kept_steps_;
  }
  return cells;
}

TBTStat& TBack_Testing_Info::Stat(std::int32_t model, std::int32_t output, std::int32_t k,
                                  std::int32_t criterion) {
  return stats_[StatIndex(model, output, k, criterion)];
}

const TBTStat& TBack_Testing_Info::Stat(std::int32_t model, std::int32_t output, std::int32_t k,
                                        std::int32_t criterion) const {
  return stats_[StatIndex(model, output, k, criterion)];
}

// Gives 0 when CurrentModel names no model. Steps after the first use the shorter retraining
// figures only when Randomize is 0 and LbcMode is not 1, 2 or 3; otherwise the full training is
// repeated.
std::int64_t TBack_Testing_Info::StepCount() const {
  if (CurrentModel < 0 || CurrentModel >= ModelCount()) return 0;
  const TBT_Model_Info& m = Models[static_cast<std::size_t>(CurrentModel)];
  const bool afresh = LbcMode == 1 || LbcMode == 2 || LbcMode == 3;
  const bool retrain = CurrentStep > 0 && Randomize == 0 && !afresh;
  std::int64_t steps = retrain ? m.RetrainingSteps : m.TrainingSteps;
  // With StepUnit 1 the number counts passes over the interval: 100 training steps on 500 bars
  // become 50000. The product is formed in 64 bits.
  if (m.StepUnit == 1) steps *= retrain ? m.RetrainingInterval : m.BasicInterval;
  return steps;
}

// Kind 7 takes its span from the general options, not from the criterion itself. Kind 8 adds 10 to
// its window, so a window of 5 gives 15.
std::int32_t TBack_Testing_Info::CriterionSpan(const TBT_Criterion& c) const {
  switch (c.Kind) {
    case 7:
      return General.TradesWindow;
    case 1:
      return 1;
    case 8:
      return c.TwoTradesWindow + 10;
    default:
      return c.BarsAfterLbc;
  }
}

// The distance that the increments cover plus the widest criterion, leaving out kind 7. With 10
// increments, a Shift of 5 and a widest span of 20, mode 0 needs 10 * 5 + 20 = 70 points, mode 1
// needs 110 and mode 2 needs 30. Modes not listed give 0, without the span.
std::int64_t TBack_Testing_Info::TestingPointsNeeded() const {
  std::int64_t w = 0;
  for (const TBT_Criterion& c : Criteria)
    if (c.Kind != 7) w = std::max<std::int64_t>(w, CriterionSpan(c));
  const std::int64_t n = Increments;
  switch (LbcMode) {
    case 0:
    case 9:
      return n * Shift + w;
    case 1:
    case 3:
    case 4:
      return 9 * n + w;
    case 2:
      return n + w;
    default:
      return 0;
  }
}

// Starts from 1, so the result is at least one bar even without criteria. Kind 8 adds 3 to its
// window here, not the 10 of CriterionSpan.
std::int32_t TBack_Testing_Info::VerificationSpan(bool count_trades) const {
  std::int32_t span = 1;
  for (const TBT_Criterion& c : Criteria) {
    const bool windowed =
        c.Kind == 0 || c.Kind == 2 || c.Kind == 4 || c.Kind == 6 || (c.Kind >= 9 && c.Kind <= 20);
    if (windowed) span = std::max(span, c.BarsAfterLbc);
    if (c.Kind == 8) span = std::max(span, c.TwoTradesWindow + 3);
    if (c.Kind == 7 && count_trades) {
      const std::int32_t w = General.TradesWindow;
      span = std::max(span, w);
      // The window is added on top of the span so far: a single criterion of kind 7 with a
      // TradesWindow of 50 and TradeMode 1 gives 100.
      if (c.TradeMode == 1) span += w;
    }
  }
  return span;
}

std::string ModelFilePath(const TBT_Model_Info& model) {
  // Only the file part: a name read from a scenario file cannot point
  // outside the models' folder.
  const std::size_t slash = model.Name.find_last_of("/\\");
  // Both kinds of slash count on every platform, so a\\b/net and a/b\\net both become net.
  const std::string file = slash == std::string::npos ? model.Name : model.Name.substr(slash + 1);
  return ProgramFilePath("Lib") + file;
}

// Lists each name with a semicolon after it, so an empty text means that nothing is missing.
// Built-in models are passed over before the search for a file.
std::string TBack_Testing_Info::MissingModelsText() const {
  std::string text;
  for (const TBT_Model_Info& m : Models) {
    if (BuiltInModel(m.Name) != TBuiltInModel::kNone) continue;
    if (platform::FindFileIgnoringCase(ModelFilePath(m)).empty()) text += m.Name + ";";
  }
  return text;
}

bool TBack_Testing_Info::HasNeuralNetModel() const {
  return std::any_of(Models.begin(), Models.end(),
                     [](const TBT_Model_Info& m) { return m.ModelChoice < 2; });
}

void TBack_Testing_Info::CaptureGeneralOptions(const TNNSettings& settings) {
  General = GeneralOptionsOf(settings);
}

// Writes back the six values GeneralOptionsOf took. A new general option has to be added in both,
// and in the two text functions, to survive a save and a load.
void TBack_Testing_Info::ApplyGeneralOptions(TNNSettings& s) const {
  s.NNVariance = General.NNVariance;
  s.LINVariance = General.LINVariance;
  s.LR = General.LR;
  s.Momentum = General.Momentum;
  s.RedrawCount = General.RedrawCount;
  s.TradesWindow = General.TradesWindow;
}

// The same value is held in three places, and ModelInfoToText writes each of them or its options,
// so they must change together. An index outside the list is ignored, as in the two setters below.
void TBack_Testing_Info::SetModelMemory(std::int32_t model, double value) {
  if (model < 0 || model >= ModelCount()) return;
  TBT_Model_Info& m = Models[static_cast<std::size_t>(model)];
  m.Memory = value;
  m.FixedCycles.MemoryCycles = value;
  m.AstroCycles.MemoryCycles = value;
}

// Keeps the fixed cycles on the same number of bars as the model. RetrainingInterval is a setting
// of its own and does not follow.
void TBack_Testing_Info::SetModelInterval(std::int32_t model, std::int32_t bars) {
  if (model < 0 || model >= ModelCount()) return;
  TBT_Model_Info& m = Models[static_cast<std::size_t>(model)];
  m.BasicInterval = bars;
  m.FixedCycles.LastBars = bars;
}

void TBack_Testing_Info::SetModelHidden(std::int32_t model, std::int32_t count) {
  if (model < 0 || model >= ModelCount()) return;
  Models[static_cast<std::size_t>(model)].HiddenNeurons = count;
}

}  // namespace pendrel
