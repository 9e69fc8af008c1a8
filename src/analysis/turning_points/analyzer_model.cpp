/*
 * Turns the analyzer's settings into turning points, swing ratios and a density profile of the
 * levels those ratios project for the next turn. Recalculate runs the chain in a fixed order
 * (points, ratios, ratio range, density, projection), and its later steps read what earlier ones
 * left in the members. Hover and MakeBand work from that stored state and its definition, so a
 * changed kind or order reaches them only after another Recalculate. The free functions convert
 * swing heights to and from the scroll scale and keep the shared standard-ratio table in step with
 * its settings file.
 */
#include "analysis/turning_points/analyzer_model.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "shell/lbc_profile.h"

namespace pendrel {
namespace {

// Per cent of the scroll bar's full travel (400 positions) in each range.
constexpr std::array<double, 4> kRangeTop{20, 10, 2, 0.5};
constexpr std::int32_t kScrollPositions = 400;

constexpr char kFibSection[] = "FIB";

}  // namespace

// Linear within the range: range 1 at position 200 gives 10 * 200 / 400 = 5 per cent. Only the
// range is clamped, the position is taken as it comes.
double SwingHeightFromScale(std::int32_t range, std::int32_t position) {
  const std::size_t r = static_cast<std::size_t>(std::clamp(range, 0, 3));
  return kRangeTop[r] * position / kScrollPositions;
}

// The range is input as well as output: above 5 the caller's value is kept and decides the result.
// A height of 7 gives position 280 in range 1, but in range 3 it is cut to 400, which reads back
// as 0.5. A height of 0.1 gives range 3, position 80.
void ScaleOfSwingHeight(double h, std::int32_t& range, std::int32_t& position) {
  if (h <= 0.25)
    range = 3;
  else if (h <= 1)
    range = 2;
  else if (h <= 5)
    range = 1;
  const std::size_t r = static_cast<std::size_t>(std::clamp(range, 0, 3));
  const double p = std::nearbyint(h * kScrollPositions / kRangeTop[r]);
  position = static_cast<std::int32_t>(std::clamp(p, 1.0, double{kScrollPositions}));
}

std::string SwingHeightText(double h) {
  return StrFormat("%6.3f", h) + "%";
}

// Both ends are included, so n heights span n - 1 steps: from 1 to 5 with n = 5, k = 2 gives 3. A
// single height is `from`, which also avoids dividing by zero.
double SumStepHeight(double from, double to, std::int32_t k, std::int32_t n) {
  if (n <= 1) return from;
  return from + (to - from) * k / (n - 1);
}

// The rows carry only offsets that matter here; their kind and wave pairs are placeholders
// overwritten on the copy, so the shared table stays untouched.
TRatioDefinition TTurningPointAnalyzer::Definition() const {
  const auto& rows = RatioOrders();
  TRatioDefinition d = rows[static_cast<std::size_t>(
      std::clamp(Settings.Order, 0, static_cast<int>(rows.size()) - 1))];
  d.Kind = Settings.Kind;
  d.WavePairs = Settings.Pattern + 1;
  return d;
}

// With astro off, ComputeAstroPhase gives every point phase -1, so the phase comparison in
// CollectRatios lets them all through.
std::int32_t TTurningPointAnalyzer::AstroModeInForce() const {
  return Settings.UseAstro ? Settings.MoonMode : kNoAstro;
}

// Packs what BuildTurningPoints unpacks: the percentage in the high byte, the force flag in the
// low one. 70 with Force set gives 70 * 256 + 1 = 17921. The clamp keeps the percentage within its
// byte.
std::uint16_t TTurningPointAnalyzer::ZigzagFlags() const {
  const auto last_swing =
      static_cast<std::uint16_t>(std::clamp(Settings.LastSwingPercent, 25, 100));
  return static_cast<std::uint16_t>((last_swing << 8) | (Settings.Force ? 1 : 0));
}

void TTurningPointAnalyzer::Recalculate(const TFindDynamic& table, const TPredictorProfile* lbc) {
  const TRatioDefinition definition = Definition();
  Profile.Clear();
  TurnPoints.BuildTurningPoints(table, AstroModeInForce(), Settings.UseLbc ? lbc : nullptr,
                                ZigzagFlags(), Settings.Basis, SwingHeight);
  TurnPoints.CollectRatios(definition, Proportion);

  const TQoraDoubleList& ratios = Proportion.Ratios;
  ratios.MinMaxTrimmed(static_cast<std::uint8_t>(std::clamp(Settings.FilterPercent, 50, 100)),
                       kRatioRemovals, RatioMin, RatioMax);
  RatiosInRange = ratios.CountInRange(RatioMin, RatioMax);
  // With fewer than 10 ratios left, the trimmed range says too little, so the full range replaces
  // it and the count is taken again to match.
  if (RatiosInRange < kFilterMinimum) {
    ratios.MinMax(RatioMin, RatioMax);
    RatiosInRange = ratios.CountInRange(RatioMin, RatioMax);
  }

  TQoraDoubleList density;
  const std::int32_t bins = std::max(Settings.Bins, 1);
  if (Settings.Cumulative) {
    // A crossed range leaves the density empty, and with it the profile.
    if (RatioMin <= RatioMax) ratios.CumulativeHistogramCounts(bins, density, RatioMin, RatioMax);
  } else {
    ratios.DrawSlidingDensity(nullptr, TRect{}, bins, kDensitySteps, RatioMin, RatioMax, 1,
                              &density);
  }

  // Marks the leading range as not computed; LeadMax keeps its old value, so LeadMin is the one to
  // test.
  LeadMin = kMissing;
  const TTime_Set& history = table.History();
  if (Settings.DrawAs == kProfileStripesLeading) {
    // Crossed start values, so the first value found sets both ends; if no bar supplies one,
    // LeadMin stays above LeadMax.
    LeadMin = 1e19;
    LeadMax = -1e19;
    for (std::int32_t k = 0; k < ratios.Count(); ++k) {
      const double r = ratios.Get(k);
      // Ratios lying exactly on either end of the range are left out.
      if (!(r > RatioMin && r < RatioMax)) continue;
      // Bars and Ratios are filled in pairs by CollectRatios, so index k names the same turning
      // point in both.
      const TSingle_Time_Set* bar = history.Bar(Proportion.Bars.Get(k));
      const double v = bar != nullptr ? bar->FieldValue(Settings.LeadIndicator) : kMissing;
      if (IsMissing(v)) continue;
      LeadMin = std::min(LeadMin, v);
      LeadMax = std::max(LeadMax, v);
    }
  }

  const std::int32_t n = density.Count();
  for (std::int32_t k = 0; k < n; ++k) {
    // Spreads the bins evenly with both ends included: from 0.5 to 1.5 with 101 bins, bin 50
    // stands at 1.0. A single bin would divide by zero and sits at RatioMin instead.
    const double r = n == 1 ? RatioMin : RatioMin + (RatioMax - RatioMin) * k / (n - 1);
    Profile.Add(TurnPoints.ProjectByRatio(definition, LastIndex(), r), density.Get(k), 0);
  }
  Profile.MinMaxXY(ProfilePriceMin, ProfilePriceMax, DensityMin, DensityMax);
}

void TTurningPointAnalyzer::Open(const TFindDynamic& table, const TPredictorProfile* lbc) {
  Settings.Basis = 0;
  LeadMin = kMissing;
  SwingHeight = 5;
  // Goes from coarse to fine, since a smaller minimum swing usually yields more turning points. If
  // no height collects enough, the last one, 0.1, stays in force with the stripes.
  for (double h : {5.0, 2.0, 1.0, 0.5, 0.25, 0.1}) {
    SwingHeight = h;
    ShowSwingHeightOnScale();
    Settings.Scale = 1;
    Recalculate(table, lbc);
    const bool enough = Proportion.Ratios.Count() > kOpeningRatios;
    Settings.DrawAs = enough ? kProfileColoredDiagram : kProfileStripes;
    if (enough) break;
  }
}

// Quantizes the height to the scale's steps, 0.025 per cent in range 1. ShowSwingHeightOnScale
// leaves SwingHeight itself exact, so a round trip through the scale can change it.
void TTurningPointAnalyzer::TakeSwingHeightFromScale() {
  SwingHeight = SwingHeightFromScale(Settings.HeightRange, Settings.HeightPosition);
}

void TTurningPointAnalyzer::ShowSwingHeightOnScale() {
  ScaleOfSwingHeight(SwingHeight, Settings.HeightRange, Settings.HeightPosition);
}

// A direction of 0, before any build, also gets the bottom's captions.
std::pair<std::string, std::string> TTurningPointAnalyzer::ForecastCaptions() const {
  if (Proportion.LastDirection == 1) return {"Last TP: TOP (=>forecast BOTTOM)", "Forecast BOTTOM"};
  return {"Last TP: BOTTOM (=>forecast TOP)", "Forecast TOP"};
}

// The definition is the one the ratios were collected for, not the one the settings hold now, so
// levels and ratios stay consistent. Without turning points the result is kMissing.
double TTurningPointAnalyzer::LevelOfRatio(double r) const {
  return TurnPoints.ProjectByRatio(Proportion.Definition, LastIndex(), r);
}

double TTurningPointAnalyzer::RatioOfLevel(double v) const {
  return TurnPoints.RatioOfValue(Proportion.Definition, LastIndex(), v);
}

std::string TTurningPointAnalyzer::Hover(double value, const TTime_Set& history) {
  // Both are cleared first, so at most one is set afterwards and an early return leaves no stale
  // level behind.
  HoverPrice = HoverMoment = kMissing;
  if (!(RatioMin < RatioMax)) return {};
  // The mouse value is a level on the second scale and a ratio on the first; the other quantity is
  // derived from it.
  const double r = SecondScale() ? RatioOfLevel(value) : value;
  const double v = SecondScale() ? value : LevelOfRatio(value);
  const bool time = Proportion.Definition.Kind == kTimeRetracement;
  (time ? HoverMoment : HoverPrice) = v;
  std::string text;
  if (!IsMissing(std::fabs(r)))
    text = "Ratio=" + TrimShort(StrFormat("%7.4f", r)) + (SecondScale() ? "  " : "");
  // Without a projected level the read-out stops at the ratio, which may itself be absent.
  if (IsMissing(v)) return text;
  // The turning point to come is a top after a bottom.
  const char* which = TurnPoints.LastDirection == -1 ? "  TOP" : "  BOTTOM";
  if (time) {
    std::string date;
    history.FormatTime(0, false, v, false, date);
    return text + which + " TP data=" + date;
  }
  return text + which + " Price=" + FloatToStrPoint(v);
}

void TTurningPointAnalyzer::MakeBand(double from, double to) {
  TLine_Type band;
  band.Definition = Proportion.Definition;
  if (SecondScale()) {
    band.LevelFrom = from;
    band.LevelTo = to;
    band.RatioFrom = RatioOfLevel(from);
    band.RatioTo = RatioOfLevel(to);
  } else {
    band.RatioFrom = from;
    band.RatioTo = to;
    band.LevelFrom = LevelOfRatio(from);
    band.LevelTo = LevelOfRatio(to);
  }
  // Each ratio moves with its level, so RatioFrom may exceed RatioTo. After a bottom at 100 and a
  // top at 110, the ratios 0.382 and 0.618 project 106.18 and 103.82; swapped, the band runs from
  // 103.82 (0.618) to 106.18 (0.382).
  if (band.LevelFrom > band.LevelTo) {
    std::swap(band.LevelFrom, band.LevelTo);
    std::swap(band.RatioFrom, band.RatioTo);
  }
  if (band.Definition.Kind == kTimeRetracement) {
    band.TimeFrom = band.LevelFrom;
    band.TimeTo = band.LevelTo;
  }
  band.Direction = TurnPoints.LastDirection;
  const TQoraDoubleList& ratios = Proportion.Ratios;
  for (std::int32_t k = 0; k < ratios.Count(); ++k) {
    const double r = ratios.Get(k);
    // The product is zero or negative between the ends whichever is larger, so swapped ratios need
    // no special case. Both ends count as hits.
    if ((r - band.RatioFrom) * (r - band.RatioTo) <= 0) ++band.HitCount;
  }
  // The share is of all collected ratios, not only of those within the trimmed range.
  band.HitPercent = ratios.Count() > 0 ? 100.0 * band.HitCount / ratios.Count() : 0;
  Bands.push_back(band);
}

void TTurningPointAnalyzer::ExtendPriceRange(TTime_Set& history) const {
  // Starts crossed: if nothing widens it, high stays below low and the history's scales are left
  // alone.
  double low = 1e33, high = -1e33;
  const auto widen = [&](double v) {
    if (IsMissing(std::fabs(v))) return;
    low = std::min(low, v);
    high = std::max(high, v);
  };
  // Every band of a price kind; the square-root bands project prices as
  // well and are kept on the chart like the others.
  for (const TLine_Type& band : Bands) {
    // Each band carries its own definition, so price bands made earlier still count while the
    // settings ask for time ratios. Moments must stay out of a price scale.
    if (band.Definition.Kind == kTimeRetracement) continue;
    widen(band.LevelFrom);
    widen(band.LevelTo);
  }
  if (ProfileShown() && ProfilePriceMin <= ProfilePriceMax) {
    widen(ProfilePriceMin);
    widen(ProfilePriceMax);
  }
  if (high < low) return;
  WidenMainPanelScales(history, low, high);
}

// List positions differ from slots once one is skipped: with 0.5 in slot 1 disabled, the second
// entry is "0.6180" with slot 2. Callers must pass Slot on, not the list position.
std::vector<TStandardRatioEntry> StandardRatioEntries() {
  std::vector<TStandardRatioEntry> entries;
  const TStandardRatioTable& table = StandardRatios();
  for (std::size_t k = 0; k < table.size(); ++k)
    if (table[k].Value != kNotCollected && table[k].Enabled)
      entries.push_back({k, TrimShort(StrFormat("%6.4f", table[k].Value))});
  return entries;
}

// A slot freed in the middle is filled again first, so the table is not kept sorted; duplicates
// are accepted.
bool AddStandardRatio(double value) {
  for (TStandardRatio& slot : StandardRatios()) {
    if (slot.Value != kNotCollected) continue;
    slot = {value, true};
    return true;
  }
  return false;
}

// The other slots do not move, so slot numbers already handed out stay valid.
void FreeStandardRatio(std::size_t slot) {
  if (slot < kStandardRatioSlots) StandardRatios()[slot] = TStandardRatio{};
}

// Enabling a free slot does not make it appear in the list, which also asks for a value.
void EnableStandardRatio(std::size_t slot, bool enabled) {
  if (slot < kStandardRatioSlots) StandardRatios()[slot].Enabled = enabled;
}

std::string StandardRatiosFile() {
  return ProgramFilePath("") + "TP_Zigzag.ini";
}

bool ReadStandardRatios(const std::string& file) {
  const std::string found = platform::FindFileIgnoringCase(file);
  if (found.empty()) return false;
  const TSpecIniFile ini(found);
  TStandardRatioTable& table = StandardRatios();
  for (std::size_t k = 0; k < table.size(); ++k) {
    const std::string n = std::to_string(k);
    // A missing key frees its slot, so the file replaces the whole table, built-in ratios
    // included. The free mark is compared exactly, which works because -1000 has an exact double.
    table[k].Value = ini.ReadFloat(kFibSection, "V" + n, kNotCollected);
    table[k].Enabled = ini.ReadBool(kFibSection, "B" + n, false);
  }
  return true;
}

bool WriteStandardRatios(const std::string& file) {
  // Reuses a file whose name differs only in case, so that no second one appears beside it where
  // file names are case-sensitive.
  const std::string found = platform::FindFileIgnoringCase(file);
  TSpecIniFile ini(found.empty() ? file : found);
  const TStandardRatioTable& table = StandardRatios();
  // Free slots are written too, as -1000, so that a value removed from the table does not survive
  // in the file.
  for (std::size_t k = 0; k < table.size(); ++k) {
    const std::string n = std::to_string(k);
    ini.WriteFloat(kFibSection, "V" + n, table[k].Value);
    ini.WriteBool(kFibSection, "B" + n, table[k].Enabled);
  }
  return ini.UpdateFile();
}

}  // namespace pendrel
