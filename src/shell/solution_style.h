#pragma once
// A solution style: the options with which models are built when a script or
// the user asks for a solution without setting every option by hand (how
// astro cycles are extracted and verified, how the spectrum model's fixed
// cycles are extracted, and the training regimes of the two neural nets that
// refine them). Styles are stored as one line of text (style files, the
// user's default style in "PD_V1B.ini", e-mails and worksheets), whose
// separators are control characters so that a name or description cannot
// break it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/chart/object_set.h"
#include "shell/time_metric.h"

namespace pendrel {

class TFindDynamic;
class TPredictorProfile;

// How the astro cycles' projection lines are fitted and verified.
struct TProjectionLineCriteria {
  std::uint8_t Algorithm = 1;  // 0 fit from the first bar, 1 over a stock-market memory
  double MemoryCycles = 6.0;   // cycles of memory for algorithm 1
  std::int32_t Overtones = 6;
  std::int32_t MinOvertoneTicks = 8;
  double VerifyCycles = 1.2;  // cycles of each verification interval
  double CriticalCorrelation = 0.15;
  std::int32_t IndependentIntervals = 2;
  std::int32_t RestrictionBars = 10000000;  // at most this many bars before the LBC
  ObjectSet Objects{0, 2, 3, 4, 5, 6, 7, 8, 9};
  double OrbAccuracy = 25;       // degrees
  double OrbAccuracyInner = 10;  // Sun with Mercury or Venus
  double OrbAccuracyMoon = 30;
  bool operator==(const TProjectionLineCriteria&) const = default;
};

// A neural net's training regime.
struct TTrainingRegimeOptions {
  // 0 all price bars, 1 the last LastBars before the LBC, 2 the same spread
  // linearly, 3 multiframe, 4 manual.
  std::int32_t Kind = 1;
  std::int32_t LastBars = 1000;
  double MemoryCycles = 6.0;
  std::int32_t HiddenUnits = 32;
  bool operator==(const TTrainingRegimeOptions&) const = default;
};

// How the spectrum model extracts its fixed cycles.
struct TFixedCyclesOptions {
  std::int32_t BasicInterval = 1;  // 0 all points, 1 by period, 2 the last LastBars
  std::int32_t LastBars = 1000;    // 100..1,000,000
  double MemoryCycles = 12.0;      // for BasicInterval 1
  std::int32_t Overtones = 6;
  std::int32_t MinOvertoneTicks = 8;
  std::int32_t MinCycleTicks = 6;
  std::int32_t CriticalPeriodTicks = 600;
  std::int32_t MetricMode = 0;  // 0 time, 1 bars, 2 the other metric below
  TMetricSettings Metric;
  std::int32_t WaveletCycles = 0;
  std::int32_t RestrictionBars = 1000000;  // 100..1,000,000
  std::int32_t WaveForm = 0;               // 0 sine, 1 step, 2 triangle, 3 saw
  std::int32_t WaveFormBorders = 0;        // 0 none, 1 back, 2 back and front
  std::int32_t StrongestCycles = 5;
  bool operator==(const TFixedCyclesOptions&) const = default;
};

struct T_PD_All_Options {
  std::string Name = "Default Style";  // at most 50 characters
  std::string Description;             // lines separated by #3
  TProjectionLineCriteria AstroCycles;
  TTrainingRegimeOptions AstroRegime;
  TFixedCyclesOptions FixedCycles;
  TTrainingRegimeOptions FixedCyclesRegime;
  bool operator==(const T_PD_All_Options&) const = default;
};

// The stored records of the three groups, field by field, little-endian
// (the object set as its 32 bytes).
inline constexpr std::size_t kProjectionLineCriteriaBytes = 97;
inline constexpr std::size_t kTrainingRegimeOptionsBytes = 20;
inline constexpr std::size_t kFixedCyclesOptionsBytes = 73;
void EncodeProjectionLineCriteria(const TProjectionLineCriteria& c, std::string& out);
void EncodeTrainingRegimeOptions(const TTrainingRegimeOptions& r, std::string& out);
void EncodeFixedCyclesOptions(const TFixedCyclesOptions& f, std::string& out);

// The built-in defaults; never changed.
const T_PD_All_Options& DefaultSolutionStyle();
// The style in force: the defaults until the main window loads the user's.
T_PD_All_Options& CurrentSolutionStyle();

// The text forms. Reading starts from the defaults, and a field that is
// missing or does not parse keeps its default; an empty text leaves the
// name empty.
std::string AllOptionsToText(const T_PD_All_Options& o);
void AllOptionsFromText(T_PD_All_Options& o, std::string_view text);
std::string SpectrumOptionsToText(const TProjectionLineCriteria& c);
void SpectrumOptionsFromText(TProjectionLineCriteria& c, std::string_view text);
std::string TrainingRegimeToText(const TTrainingRegimeOptions& r);
void TrainingRegimeFromText(TTrainingRegimeOptions& r, std::string_view text);
std::string FixedCyclesToText(const TFixedCyclesOptions& f);
void FixedCyclesFromText(TFixedCyclesOptions& f, std::string_view text);

void ResetSolutionStyle(T_PD_All_Options& o);
// The user's default style: key "INI_STR" of section "PD_OPTIONS_NEW" in
// "PD_V1B.ini" of the program folder. Saving returns false when the file
// could not be written; loading a missing file or key leaves the defaults
// with an empty name.
bool SaveDefaultAllOptions(const T_PD_All_Options& o);
void LoadDefaultAllOptions(T_PD_All_Options& o);
// The first line of a style file; the defaults when the file is missing.
void LoadAllOptionsFromFile(T_PD_All_Options& o, const std::string& file_name);

// The description as memo lines (split at #3, empty lines dropped), and
// back (#3 after each line, the separators removed from the lines).
std::vector<std::string> DescriptionToLines(const T_PD_All_Options& o);
void LinesToDescription(T_PD_All_Options& o, const std::vector<std::string>& lines);

// One-line summaries for model windows and reports.
std::string ProjectionSummary(const TProjectionLineCriteria& c);
std::string ModelSettingsSummary(const TFixedCyclesOptions& f);  // at most 255 characters

// The fitting and checking bar ranges before the LBC for a cycle of
// `period_days`, the k-th verification interval counted back from the LBC
// (0 the latest): on the price history's bars, and on the per-bar table's.
// False without a period, without bars, or when the ranges are too short
// (under 25 fitting or 10 checking bars, or under two cycles fitted).
bool CriteriaBarRange(const TProjectionLineCriteria& c, const TFindDynamic& table,
                      const TPredictorProfile& profile, double period_days, std::int32_t k,
                      std::int32_t& fit_start, std::int32_t& fit_end, std::int32_t& check_end);
bool CriteriaBarRangeOnScale(const TProjectionLineCriteria& c, const TFindDynamic& table,
                             const TPredictorProfile& profile, double period_days, std::int32_t k,
                             std::int32_t& fit_start, std::int32_t& fit_end,
                             std::int32_t& check_end);

}  // namespace pendrel
