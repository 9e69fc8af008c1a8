#pragma once
// The state and the calculation of the turning-points analyzer, without its
// widgets: the window copies its controls into TAnalyzerSettings, calls
// Recalculate and shows the results; its boxes and the main chart's overlay
// read them. Also the swing-height scale of the window's scroll bar, the
// standard-ratio table's operations and its settings file "TP_Zigzag.ini".
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "analysis/turning_points/turning_point_model.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/rect.h"

namespace pendrel {

class TFindDynamic;
class TPredictorProfile;
class TTime_Set;

// The controls of the analyzer that the calculation and the drawings read,
// with the values the window opens with.
struct TAnalyzerSettings {
  // "0% - 20%", "0% - 10%", "0% - 2% ", "0%- 0.5%" and the scroll bar's
  // position 1..400 within it.
  std::int32_t HeightRange = 1;
  std::int32_t HeightPosition = 200;
  std::int32_t LastSwingPercent = 70;  // "Last Sw." 25..100
  bool Force = true;
  std::int32_t Basis = 0;    // 0 "Close-Close", 1 "High-Low"
  std::int32_t Kind = 0;     // TRatioKind
  std::int32_t Pattern = 0;  // "2 waves" .. "10 waves": WavePairs - 1
  std::int32_t Order = 0;    // row of RatioOrders
  bool Histogram = true;
  std::int32_t Bins = 100;          // 5..500
  std::int32_t FilterPercent = 85;  // 50..100
  std::int32_t Scale = 1;           // 0 "Ratio", 1 "Price" (or "TP Time")
  bool Fib = false;
  bool Main = true;     // the mouse read-out echoed on the main chart
  bool UseLbc = false;  // turning points only up to the LBC
  std::int32_t ViewLast = 50;
  bool ViewProfile = true;
  bool Cumulative = false;
  std::int32_t DrawAs = 0;  // TProfileStyle
  bool PointLastTp = true;
  bool Zigzag = true;
  std::int32_t LeadIndicator = 28;  // price-field code, "ADX"
  bool UseAstro = false;
  std::int32_t MoonMode = 2;  // TAstroMode when UseAstro
};

enum TProfileStyle : std::int32_t {
  kProfileStripes = 0,
  kProfileHistogram = 1,
  kProfileColoredDiagram = 2,
  kProfileStripesLeading = 3,
};

// The swing height in per cent at scroll position 1..400 of a range.
double SwingHeightFromScale(std::int32_t range, std::int32_t position);
// The range and position that show h: "0%- 0.5%" up to 0.25, "0% - 2% " up
// to 1, "0% - 10%" up to 5, the range unchanged above; the position rounded
// (ties to even) and kept to 1..400 as the scroll bar keeps it.
void ScaleOfSwingHeight(double h, std::int32_t& range, std::int32_t& position);
// The height as "%6.3f" followed by "%".
std::string SwingHeightText(double h);
// Height k of the n heights from `from` to `to` that "Sum" tries.
double SumStepHeight(double from, double to, std::int32_t k, std::int32_t n);

class TTurningPointAnalyzer {
 public:
  static constexpr std::int32_t kRatioRemovals = 200;
  static constexpr std::int32_t kDensitySteps = 12;
  // Fewer ratios than these switch the filter off, or show no distribution.
  static constexpr std::int32_t kFilterMinimum = 10;
  static constexpr std::int32_t kDistributionMinimum = 3;
  // The opening stops at the first height that collects more than these.
  static constexpr std::int32_t kOpeningRatios = 50;

  TAnalyzerSettings Settings;
  double SwingHeight = 5;
  TTurnPoint_Info_List TurnPoints;
  TProportion_2Terms Proportion;
  double RatioMin = 0, RatioMax = 0;
  std::int32_t RatiosInRange = 0;
  // One pair per density bin: the projected level and the density.
  TQoraDoubleAndDoubleList Profile;
  double ProfilePriceMin = 1e26, ProfilePriceMax = -1e26;
  double DensityMin = 1e26, DensityMax = -1e26;
  // The leading indicator's range at the counted turning points; LeadMin is
  // 1e10 when not computed.
  double LeadMin = kMissing, LeadMax = kMissing;
  // The level under the mouse on the distribution.
  double HoverPrice = kMissing, HoverMoment = kMissing;
  std::vector<TLine_Type> Bands;

  // The "Order" row with the settings' kind and pattern.
  TRatioDefinition Definition() const;
  std::int32_t AstroModeInForce() const;
  std::uint16_t ZigzagFlags() const;

  // Builds the turning points, collects the ratios, trims their range and
  // makes the profile. `lbc` is used only with Settings.UseLbc.
  void Recalculate(const TFindDynamic& table, const TPredictorProfile* lbc);
  // The opening: Close-Close, then the heights 5, 2, 1, 0.5, 0.25 and 0.1
  // until one collects more than 50 ratios, each shown on the scale, the
  // "Price" scale and the profile drawn coloured above 50 ratios.
  void Open(const TFindDynamic& table, const TPredictorProfile* lbc);
  // SwingHeight := the height the scroll bar shows.
  void TakeSwingHeightFromScale();
  // The scroll bar's range and position := those showing SwingHeight.
  void ShowSwingHeightOnScale();

  // "Last TP: TOP (=>forecast BOTTOM)" and "Forecast BOTTOM" after a top,
  // the bottom's captions otherwise.
  std::pair<std::string, std::string> ForecastCaptions() const;

  // The distribution's scale: the ratio range, or the projected levels on
  // the second item.
  bool SecondScale() const { return Settings.Scale == 1; }
  bool TimeScale() const { return SecondScale() && Proportion.Definition.Kind == kTimeRetracement; }
  double ScaleLow() const { return SecondScale() ? ProfilePriceMin : RatioMin; }
  double ScaleHigh() const { return SecondScale() ? ProfilePriceMax : RatioMax; }
  // A ratio's level at the last turning point, and a level's ratio.
  double LevelOfRatio(double r) const;
  double RatioOfLevel(double v) const;
  // Where a ratio sits on the scale.
  double ScalePosition(double r) const { return SecondScale() ? LevelOfRatio(r) : r; }
  bool InsideScale(double v) const { return (v - ScaleLow()) * (v - ScaleHigh()) <= 0; }
  // Whether the distribution box has enough to draw.
  bool DistributionDrawable() const {
    return RatiosInRange >= kDistributionMinimum && RatioMin < RatioMax;
  }

  // The mouse at scale value `value`: HoverPrice or HoverMoment, and the
  // read-out ("Ratio=0.6180  TOP Price=104.5"). Empty when the ratio range
  // is empty.
  std::string Hover(double value, const TTime_Set& history);
  // A band between two scale values, appended to Bands.
  void MakeBand(double from, double to);

  // Widens the price panel's scales for the bands of price kinds and the
  // profile, so that both stay on the chart.
  void ExtendPriceRange(TTime_Set& history) const;
  // Whether the main chart gives the profile a strip: not without a
  // profile, nor for time ratios.
  bool ProfileShown() const { return Settings.ViewProfile && Settings.Kind != kTimeRetracement; }

 private:
  std::int32_t LastIndex() const { return TurnPoints.Count() - 1; }
};

// The standard ratios as the list shows them: the enabled slots in use,
// each "%6.4f" without blanks, with its slot.
struct TStandardRatioEntry {
  std::size_t Slot = 0;
  std::string Text;
};
std::vector<TStandardRatioEntry> StandardRatioEntries();
// Puts the value into the first free slot, enabled; false when all 30 are
// taken.
bool AddStandardRatio(double value);
void FreeStandardRatio(std::size_t slot);
void EnableStandardRatio(std::size_t slot, bool enabled);

// "TP_Zigzag.ini" in the program folder.
std::string StandardRatiosFile();
// Reads the table when the file exists (section "FIB", "V0".."V29" the
// values, default -1000, "B0".."B29" the enabled flags, default false):
// false, and the table as it was, when it does not.
bool ReadStandardRatios(const std::string& file);
bool WriteStandardRatios(const std::string& file);

}  // namespace pendrel
