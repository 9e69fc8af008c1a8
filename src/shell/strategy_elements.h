#pragma once
// Strategy elements: curves a user took out of a model window and kept. An
// element no longer depends on its window; it lives in the program-wide
// table of 1000 slots, is drawn on the main chart and in the strategy
// windows, can be switched off, restyled, summed with others, exported and
// stored in its own file.
//
// The table is kept compact (slots 1..k used, the rest empty), so a new
// element goes into the slot after the last one.
//
// Drawing modes: kDrawByBar draws a series over the bars 1..N of the
// per-bar table with the bar as horizontal coordinate; kDrawOnAxis over the
// entries of the price history's time axis. Scale modes: kOwnScale scales
// an element between its own extremes over the shown range; kPriceScale
// draws it on the close field's scale and widens the main price panel so
// that it stays in view. A file may carry another scale mode; such an
// element draws on its own scale.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "astro_kernel/series/position_series.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/rect.h"
#include "platform/canvas.h"
#include "shell/strategy_line.h"

namespace pendrel {

class TFindDynamic;

inline constexpr std::int32_t kStrategySlots = 1000;
inline constexpr std::size_t kStrategyNameMax = 120;
inline constexpr std::int32_t kOwnScale = -1;
inline constexpr std::int32_t kPriceScale = 3;
inline constexpr std::uint8_t kDrawByBar = 0;
inline constexpr std::uint8_t kDrawOnAxis = 1;
// Axis series have room for this many entries past the axis.
inline constexpr std::int32_t kAxisSpare = 10;

class TStrategyElement {
 public:
  virtual ~TStrategyElement() = default;
  TStrategyElement(const TStrategyElement&) = delete;
  TStrategyElement& operator=(const TStrategyElement&) = delete;

  // The whole element into the rectangle.
  virtual void Draw(platform::TCanvas& canvas, const TRect& rect, std::uint8_t mode) = 0;
  // Indexes first..last (bars by bar, axis entries on the axis).
  virtual void DrawRange(platform::TCanvas& canvas, const TRect& rect, std::int32_t first,
                         std::int32_t last, std::uint8_t mode) = 0;

  std::string Name;  // at most kStrategyNameMax characters
  platform::TColor Color = platform::clBlack;
  std::int32_t Width = 1;
  TFindDynamic* Table;  // not owned
  bool Visible = true;
  std::int32_t ScaleMode;

 protected:
  // The name cut to kStrategyNameMax; colour and width are the creator's.
  TStrategyElement(TFindDynamic& table, std::string_view name, std::int32_t scale_mode);
};

// Told the progress text of a long file pass; it shows it and lets pending
// events run.
using TElementFileProgress = std::function<void(const std::string& text)>;

// A model curve by bar and on the time axis, with two optional bands.
class TCurveElement : public TStrategyElement {
 public:
  // values[i - 1] is bar i (1e10 where the curve has none; bars past the
  // span have none); empty bands stand for none. Every series is then laid
  // onto the time axis.
  TCurveElement(TFindDynamic& table, std::span<const float> values, std::string_view name,
                std::int32_t scale_mode, std::span<const float> band1 = {},
                std::span<const float> band2 = {});
  // From a series over bars 1..N; no bands.
  TCurveElement(TFindDynamic& table, std::int32_t scale_mode, std::string_view name,
                const TDArray& source);

  // Reads an element file onto the table's current grid: a record inside
  // the grid goes to its bar and to the nearest axis entry, others are
  // skipped. Null, with `error` saying why, when the file cannot be read or
  // has no whole header.
  static std::unique_ptr<TCurveElement> CreateFromFile(TFindDynamic& table, const std::string& path,
                                                       const TElementFileProgress& progress,
                                                       const std::string& caption_prefix,
                                                       std::string& error);
  // Writes (or overwrites) the file; false when it cannot be written, the
  // old file then staying as it was.
  bool SaveToFile(const std::string& path, const TElementFileProgress& progress,
                  const std::string& caption_prefix) const;
  // The file's bytes.
  std::string FileBytes(const TElementFileProgress& progress,
                        const std::string& caption_prefix) const;

  // Draw scales the whole curve to DrawLow..DrawHigh, or to its own
  // extremes while the two are equal, after adding DrawOffset.
  void SetDrawScale(double low, double high, double offset);

  void Draw(platform::TCanvas& canvas, const TRect& rect, std::uint8_t mode) override;
  void DrawRange(platform::TCanvas& canvas, const TRect& rect, std::int32_t first,
                 std::int32_t last, std::uint8_t mode) override;

  TDArray BarValues;
  TDArray AxisValues;
  TDArray Band1BarValues, Band2BarValues;
  TDArray Band1AxisValues, Band2AxisValues;
  double DrawLow = 0, DrawHigh = 0, DrawOffset = 0;

 private:
  // An empty element for the file reader.
  explicit TCurveElement(TFindDynamic& table);
  void LayOntoAxis(bool bands);
};

// A curve known at given moments only; always on its own scale.
class TCurveTScaleElement : public TStrategyElement {
 public:
  TCurveTScaleElement(TFindDynamic& table, std::string_view name);

  // Nothing when either is 1e10.
  void AddPoint(double moment, double value);
  // Axis entry i (from 1 on, where the axis has a moment) takes the point
  // at its moment; the creators add the points in axis order. Entries
  // without a point stay empty.
  void Resample();

  void Draw(platform::TCanvas& canvas, const TRect& rect, std::uint8_t mode) override;
  void DrawRange(platform::TCanvas& canvas, const TRect& rect, std::int32_t first,
                 std::int32_t last, std::uint8_t mode) override;

  TQoraDoubleAndDoubleList Points;  // (moment, value) in the order added
  TDArray AxisValues;
};

// Copies of planetary price lines, drawn as the lines' own list draws them.
class TPlanetsLineElement : public TStrategyElement {
 public:
  // A copy of each line that has one (computed and hand-filled lines);
  // the given lines stay with the caller.
  TPlanetsLineElement(TFindDynamic& table, std::int32_t scale_mode, std::string_view name,
                      std::span<const TStrategyLine* const> lines);

  void Draw(platform::TCanvas& canvas, const TRect& rect, std::uint8_t mode) override;
  void DrawRange(platform::TCanvas& canvas, const TRect& rect, std::int32_t first,
                 std::int32_t last, std::uint8_t mode) override;

  std::vector<std::unique_ptr<TStrategyLine>> Lines;
};

// What the element reads of one level of the golden-mean analyzer.
struct TProportionLevel {
  double Ratio = 0;
  bool Enabled = false;
};
inline constexpr std::size_t kProportionLevels = 33;

// The levels of a measured swing from (Time1, Price1) to (Time2, Price2):
// an arrow along the swing, price levels across and time levels down the
// chart at each enabled ratio. Always on the price scale.
class TTovrinProportionElement : public TStrategyElement {
 public:
  TTovrinProportionElement(TFindDynamic& table, std::string_view name);

  void SetUp(bool show_price_levels, bool show_time_levels, double time1, double time2,
             double price1, double price2,
             std::span<const TProportionLevel, kProportionLevels> levels,
             std::span<const bool, kProportionLevels> level_on);

  void Draw(platform::TCanvas& canvas, const TRect& rect, std::uint8_t mode) override;
  void DrawRange(platform::TCanvas& canvas, const TRect& rect, std::int32_t first,
                 std::int32_t last, std::uint8_t mode) override;

  double Time1 = 1e10, Time2 = 1e10;
  double Price1 = 0, Price2 = 0;
  bool ShowPriceLevels = false, ShowTimeLevels = false;
  std::array<TProportionLevel, kProportionLevels> Levels{};
  std::array<bool, kProportionLevels> LevelOn{};
};

// ---- The table ---------------------------------------------------------------

// Slot 1..1000; null when empty or out of range.
TStrategyElement* StrategyElement(std::int32_t slot);
// Stores `element` in an empty slot 1..1000; false (the element dropped)
// otherwise.
bool PutStrategyElement(std::int32_t slot, std::unique_ptr<TStrategyElement> element);
// Elements a worksheet has loaded; 0 after ClearStrategyElements.
std::int32_t& StrategyElementCount();
// The lowest empty slot; -1 when all are used.
std::int32_t FreeElementSlot();
// Destroys every element and sets StrategyElementCount to 0.
void ClearStrategyElements();
// Destroys the element in `slot`; the later elements move down one slot, so
// the table stays compact. Nothing for an empty slot.
void DeleteStrategyElement(std::int32_t slot);
// Curve and time-scale elements: those that can be summed and exported.
bool HasCurveValues(const TStrategyElement& element);
std::int32_t SummableElementCount();

// Widens the price panel's ranges (the named slots on the price scale) to
// the values of the price-scale curve elements between the two moments:
// by bar, or on the time axis. Nothing when none has a value there.
void ExtendPriceScalesForElements(TFindDynamic& table, std::uint8_t mode, double from, double to);

// ---- Summing and exporting -------------------------------------------------

// A curve element's value at a bar, or a time-scale element's points
// interpolated at the bar's moment; 1e10 for other kinds.
double ElementValueAtBar(const TFindDynamic& table, const TStrategyElement& element,
                         std::int32_t bar);

struct TSumRow {
  const TStrategyElement* Element = nullptr;
  double Weight = 0;
  bool On = true;
};
// sum over bars 1..N: the weighted sum of the rows (a row switched off
// weighs 0) at the bars where every row has a value, 1e10 elsewhere.
void ComputeStrategySum(const TFindDynamic& table, std::span<const TSumRow> rows, TDArray& sum);

// The bar range a range button of the sum window makes of first..last;
// the range as it was when the step would leave 4 bars or fewer.
enum class TRangeStep { Whole, Widen, Narrow, Later, Earlier };
struct TBarRange {
  std::int32_t First = 1;
  std::int32_t Last = 1;
  bool operator==(const TBarRange&) const = default;
};
TBarRange StepBarRange(TBarRange range, TRangeStep step, std::int32_t bars);

// (moment, value) of a curve element at each bar with a value, or of a
// time-scale element's points with a value; empty for other kinds.
std::vector<std::pair<double, double>> ElementTimeSeries(const TFindDynamic& table,
                                                         const TStrategyElement& element);
// The pairs as a fundamentals file: consecutive little-endian doubles,
// moment then value.
std::string FundamentalsFileBytes(std::span<const std::pair<double, double>> pairs);

}  // namespace pendrel
