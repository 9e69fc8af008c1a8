#pragma once
// The neural-net input generators: each turns a few settings into a family
// of event definitions of one kind and appends them to a criteria list,
// every one as an item with no name, weight 1, no orb window (orb and centre
// 1e10) and the kernel parameter 2.7. The dialogs of the criteria master fill
// the settings; these functions hold the whole rule, so a test calls them
// without a window.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "events/records/event_records.h"

namespace pendrel {

class TEvList;

inline constexpr double kGeneratedKernelParam = 2.7;
// A lag mask is padded with "1" to this many positions.
inline constexpr int kInputMaskLength = 250;

// Appends the event as every generator does.
void AddGeneratedEvent(TEvList& list, const TEventDef& event);

// The mask padded on the right with "1" to kInputMaskLength characters (a
// longer mask is kept whole).
std::string PadInputMask(const std::string& mask);
// Whether lag `lag` (1-based) is used: its padded mask character is "1".
// Lags beyond the padded mask count as used, as if the padding ran on to the
// order (the dialogs allow orders up to 1000 and 500).
bool InputMaskUses(const std::string& padded_mask, int lag);
// The order divided by 2, rounded to the nearest whole number with halves to
// even, at least 1: how far ahead a lag model reaches.
int PredictionHorizon(int order);

// Price-indicator numbers 0..110 of the raw price fields (Open, High, Low,
// Close, Volume, Open Int, Max(Open,Close), Min(Open,Close),
// (High+Low+Close)/3, (High+Low)/2); every other number is a derived
// indicator.
bool IsRawPriceField(int indicator);

// Autoregression over price indicators (kind 34).
struct TAutoregressionSettings {
  std::int32_t Order = 15;  // 1..1000
  std::string Mask = std::string(38, '1');
  std::int32_t MaxMomentumLag = 2;       // 1..10
  std::int32_t FuzzyGrade = 4;           // 2..10
  std::vector<std::int32_t> Indicators;  // the checked table numbers, in list order
  bool FuzzyNeurons = true;              // "Create Fuzzy Neurons", else "Use Indicators as itself"
};
// Appends the events (none for an order below 1) and returns their number;
// with a null list only counts.
int GenerateAutoregression(const TAutoregressionSettings& s, TEvList* list);
// The hidden model signature of the dialog; `names` are the checked
// indicators' names.
std::string AutoregressionSignature(const TAutoregressionSettings& s,
                                    const std::vector<std::string>& names);

// Price-bar proportions (kind 35).
struct TPriceBarSettings {
  std::int32_t Order = 15;  // 1..500
  std::string Mask = std::string(38, '1');
  std::int32_t GradesHL = 4;  // 1..20, grades 0..nHL
  std::int32_t GradesCO = 3;  // 1..20, grades -nCO..nCO
  std::int32_t GradesOL = 3;  // 1..20, grades 0..nOL
  // 0 "Bar= 1 Word: (HL,CO,OL)", 1 "(HL,CO) + (OL)", 2 "(HL) + (CO,OL)",
  // 3 "(HL,OL) + (CO)", 4 "Bar= 3 Words: (HL) + (CO) + (OL)".
  std::int32_t Algorithm = 4;
  // 0 none, 1 by weekday (1..7), 2 by hour (1..24).
  std::int32_t Separation = 0;
  // HL, CO, OL: separated with the three-word algorithm.
  std::array<bool, 3> Separated{true, true, true};
};
int GeneratePriceBars(const TPriceBarSettings& s, TEvList& list);
// The count the dialog shows: separations x order x words, mask ignored.
int PriceBarEventCount(const TPriceBarSettings& s);
std::string PriceBarSignature(const TPriceBarSettings& s);
// The algorithm's word text, "(HL,CO,OL)" .. "(HL) + (CO) + (OL)".
std::string PriceBarWordsText(int algorithm);

// Divisors of the bar count (kind 37).
struct TDivisorSettings {
  std::int32_t MaxDivisor = 57;        // 2..200
  std::int32_t Algorithm = 0;          // 0 "Simple", 1 "Compact"
  std::int32_t Counting = 0;           // 0 "Straight Counting", 1 "Intraday Counting"
  std::vector<std::int32_t> Divisors;  // the checked divisors
};
int GenerateDivisors(const TDivisorSettings& s, TEvList& list);
// The largest divisor of d smaller than d; 1 for a prime (and for d < 2).
int LargestProperDivisor(int d);

// Regular wavelets (kinds 40 and 44).
struct TWaveletForm {
  bool Advanced = true;       // "Advanced Wave Form ", else "Classical Wavelet"
  double StepDegrees = 120;   // classical: the phase step
  std::int32_t Shape = 0;     // classical: 0 "Bell", 1 "Mexican Hat"
  std::int32_t WaveForm = 0;  // advanced: 0 "Sine", 1 "Step", 2 "Triangle", 3 "Saw"
  std::int32_t Borders = 0;   // advanced: 0 "None", 1 "Back", 2 "Back/Front"
  double Memory = 12;         // advanced: 1..10,000
  bool Bars = false;          // the periods count bars (stored negated)
};
// Scale 0 "Even Frequency", 1 "Even Period", 2 "Logarithm": n periods from
// `min` to `max` (n of 1 gives `min`; none for n below 1), negated when in
// bars.
std::vector<double> EvenWaveletPeriods(double min, double max, int n, int scale, bool bars);
// The committee's periods (days; bars when negative) with their overtones
// P / k for k = 1..K that last at least `min_ticks` bars of `bar_days` days
// each.
std::vector<double> CommitteeWaveletPeriods(const std::vector<double>& periods, int overtones,
                                            int min_ticks, double bar_days);
// Classical: one kind-40 event per phase 0, step, ... below 360 for each
// period; advanced: two kind-44 events per period, phases 0 and 90.
int GenerateWavelets(const std::vector<double>& periods, const TWaveletForm& form, TEvList& list);

// Natural (calendar and seasonal) cycles (kinds 8 and 14).
struct TNaturalCycleSettings {
  bool Annual = true;
  // 0 "12 hours", 1 "1 day", 2 "2 days", 3 "3 days", 4 "5 days", 5 "10 days",
  // 6 "15 days", 7 "20 days".
  std::int32_t AnnualAccuracy = 6;
  bool DaysOfMonth = false;
  bool DaysOfWeek = false;
  bool HourOfDay = false;  // only for an intraday history
  bool Hours60 = false;
  bool Minutes30 = false;
  bool Minutes20 = false;
  bool Minutes10 = false;
  bool MoonPhases = false;
  std::int32_t MoonAccuracy = 0;  // 0 "12 hours", 1 "1 day", 2 "2 days"
};
// Sector widths in degrees by accuracy item; 0 for an item outside the list.
double AnnualSectorWidth(int accuracy);
double MoonSectorWidth(int accuracy);
int GenerateNaturalCycles(const TNaturalCycleSettings& s, bool intraday, TEvList& list);

}  // namespace pendrel
