#pragma once
// The back testing of the turbo cycles model: a scenario of parameter
// lists, the learning borders it places, the run that computes, fits and
// projects the model at every border for every combination of the lists
// and scores each projection against the closes that follow, and what is
// done with the records afterwards (sorting, the per-parameter statistic,
// inversions, results and library files).
//
// The run is a plain object: the window reads its controls into a
// TTurboScenario, makes a TTurboBackTest on the price history and runs it
// with a progress callback that lets the event loop run after each
// projection line and returns false to stop. The records (TBT_Info) are
// created once, before the run, in a grid indexed by the nine lists.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/lists/typed_lists.h"
#include "models/spectrum/bt_info.h"

namespace pendrel {

class TTime_Set;
class TUniformRandom;

// The "BT" folder's files.
inline constexpr char kTurboBtFolder[] = "BT";
inline constexpr char kDefaultTurboScenario[] = "default.spectrum_bt";
inline constexpr char kTurboScenarioExtension[] = ".spectrum_bt";
inline constexpr char kTurboResultsExtension[] = ".spectrum_results";
inline constexpr char kTurboLibraryFile[] = "Turbo_Cycles.pd_lib";

enum class TBorderKind : std::int32_t { kSubsequent = 0, kRandom = 1, kOneByOne = 2 };

// The "BT" page's controls.
struct TTurboScenario {
  std::int32_t SampleSize = 1000;
  TBorderKind Kind = TBorderKind::kRandom;
  std::int32_t Testing = 1000;
  std::int32_t Validate = 1000;
  // Confirmation intervals; the records hold 16.
  std::int32_t Intervals = 6;
  std::string Criteria = "10 10CD";
  std::string Targets = "50RPO/100RPO";
  std::string SpectrumMemories = "3 7 10 15";
  std::string SpectrumWeights = "0 1 ";
  std::string ForecastMemories = "3 6 10 15";
  std::string ForecastWeights = "0 1 ";
  std::string CycleCounts = "1 3 10";
  std::string Overtones = "1 6 12";
  std::string MaxPeriods = "500 750 1500 3000";
  bool Storage = false;
  std::string ResultsName = "Results";
  std::int32_t AutosaveEvery = 2;  // thousands of borders
};

// ---- words

// Words at blanks and commas.
std::vector<std::string> ScenarioWords(const std::string& text);
// Float words that parse; integer words that are integers.
std::vector<double> FloatWords(const std::string& text);
std::vector<std::int32_t> IntegerWords(const std::string& text);
// The number of a criterion word or target part: every letter A..Z
// removed, the rest read as an integer; none when it is not one.
std::optional<std::int32_t> WordNumber(const std::string& word);
// The past and future oscillator periods of a target word ("50RPO/100RPO"
// gives 50 and 100; "50RPO" 50 twice); none when a part gives no number.
std::optional<std::pair<std::int32_t, std::int32_t>> TargetPeriods(const std::string& word);

// ---- the estimate

struct TTurboEstimate {
  std::int64_t Models = 0;
  std::int64_t Lines = 0;  // models x samples
  std::int32_t Available = 0;
  std::int32_t Needed = 0;
  // Fewer bars available than needed, or fewer than 100.
  bool Short = false;
  std::string ModelsText;  // "2304 model 2304000 proj. lines"
  std::string BarsText;    // "... training bars, needs ... bars"; empty without a history
};
// `bar_count` below 0: no price history.
TTurboEstimate EstimateTurboScenario(const TTurboScenario& scenario, std::int32_t bar_count);

// ---- borders

struct TBorderZones {
  std::int32_t A = 0;  // first testing border
  std::int32_t B = 0;  // last testing border
  std::int32_t C = 0;  // last validation border
  std::int32_t Horizon = 10;
};
TBorderZones TurboBorderZones(std::int32_t bar_count, std::int32_t testing, std::int32_t validate,
                              std::int32_t horizon);
// The borders of one target, in the order they are visited. "Random"
// draws each unused border afresh and, once every border A..C has been
// used, stops; "One By One" places C - A - 1 borders from A (none when
// that is not positive).
std::vector<std::int32_t> PlaceTurboBorders(TBorderKind kind, std::int32_t samples,
                                            const TBorderZones& zones, TUniformRandom& random);

// ---- scoring

// The score of a projection (item k holding bar first + k) against the
// closes of bars first .. first + horizon: by direction with `direction`,
// else the Pearson correlation. None when it cannot be formed. `closes`
// and `estimates` are the caller's scratch columns, reused from call to
// call.
std::optional<double> ScoreTurboProjection(const TTime_Set& history, std::int32_t first,
                                           std::int32_t horizon, bool direction,
                                           const TQoraDoubleList& projection,
                                           std::vector<double>& closes,
                                           std::vector<double>& estimates);

// ---- the run

struct TTurboProgress {
  std::int64_t Borders = 0;  // borders done, over all targets
  std::int64_t Total = 0;    // targets x samples
  std::int64_t Lines = 0;    // projection lines
  double BorderMoment = 0;
};
// After each projection line; false stops the run.
using TTurboProgressFn = std::function<bool(const TTurboProgress&)>;
// After every 1000 x AutosaveEvery borders (beyond the tenth).
using TTurboAutosaveFn = std::function<void()>;

class TTurboBackTest {
 public:
  TTurboBackTest(const TTime_Set& history, const TTurboScenario& scenario);

  // Reads the lists and creates one record per combination, nested Max,
  // target, SM(P), E(P), SM(F), E(F), %X, Ov, criterion (the last varying
  // fastest). False, and no record, when a list is empty.
  bool Prepare();
  // Runs the scenario over the history; false when it was stopped.
  bool Run(TUniformRandom& random, const TTurboProgressFn& progress,
           const TTurboAutosaveFn& autosave = {});

  // The record of one combination (indexes into the lists).
  TBT_Info& Record(std::size_t max, std::size_t target, std::size_t spectrum_memory,
                   std::size_t spectrum_weight, std::size_t forecast_memory,
                   std::size_t forecast_weight, std::size_t cycles, std::size_t overtones,
                   std::size_t criterion);

  std::vector<std::unique_ptr<TBT_Info>> Records;
  // The borders placed for each target, in order.
  std::vector<std::vector<std::int32_t>> Borders;
  TBorderZones Zones;

  std::vector<std::string> TargetWords, CriterionWords;
  std::vector<double> SpectrumMemories, SpectrumWeights, ForecastMemories, ForecastWeights;
  std::vector<std::int32_t> CycleCounts, OvertoneCounts, MaxPeriods;

 private:
  void Score(TBT_Info& record, double v, std::int32_t p) const;

  const TTime_Set& history_;
  TTurboScenario scenario_;
};

// ---- after the run

enum class TTurboSortKey { kTesting = 0, kTestingValidate = 1, kIntervals = 2 };
// Bubble passes that stop after a pass without swaps or after
// (count / 2) + 2 passes, so a long list may stay partly out of order.
// `after_pass` gets the pass number.
void SortTurboRecords(std::vector<std::unique_ptr<TBT_Info>>& records, TTurboSortKey key,
                      const std::function<void(std::int32_t pass)>& after_pass = {});
// Whether the result list shows a record: the key word occurs in its
// description and both percents reach the critical effect (0: all).
bool TurboRecordShown(const TBT_Info& record, const std::string& key_word, double critical_effect);
// The "Statistic" page's lines.
std::vector<std::string> TurboParameterStatistics(
    const std::vector<std::unique_ptr<TBT_Info>>& records, double critical_effect,
    const std::string& horizon);

// A results file: one record line each (computed afresh first); false when
// it could not be written.
bool SaveTurboResults(const std::string& file,
                      const std::vector<std::unique_ptr<TBT_Info>>& records);
// Every line of the file as a record; lines that are not record lines are
// left out.
std::vector<std::unique_ptr<TBT_Info>> LoadTurboResults(const std::string& file);

// The models library: lines instrument "|" bar "|" horizon "|" record line.
struct TTurboLibraryEntry {
  std::string Instrument, Bar, Horizon, Record;
};
std::vector<TTurboLibraryEntry> ReadTurboLibrary(const std::string& file);
// Appends one entry to the file (made when missing); false when it could
// not be written.
bool AppendTurboLibrary(const std::string& file, const TTurboLibraryEntry& entry);

}  // namespace pendrel
