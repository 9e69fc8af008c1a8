#pragma once
// Values collected over a continuous position scale (a zodiacal longitude,
// say) into 1501 fine bins, regrouped into coarser display cells and drawn
// as columns or a curve with a position axis below and a value scale on the
// left. 1e10 marks an empty bin or cell; every accumulation first turns an
// empty slot into 0.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "foundation/drawing/gradient_bars.h"
#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}
class TQoraDoubleList;

class TDistribution {
 public:
  static constexpr int kBins = 1501;

  TDistribution();
  // -1 keeps that colour.
  void SetColors(std::int64_t pos_from, std::int64_t pos_to, std::int64_t neg_from,
                 std::int64_t neg_to);
  void SetSteps(std::int32_t steps) { Steps = steps; }
  // Cut to 5 characters.
  void SetCaption(const std::string& text);
  // Sets the position range and empties the bins.
  void SetRange(double lo, double hi);
  double RangeLow() const { return Lo; }
  double RangeHigh() const { return Hi; }
  void FillSums(double value);
  void Reset();
  // One value into the bin of `pos`; false (nothing changes) outside the range.
  bool AddValue(double pos, double amount);
  // One value spread as a bell over the bins of center +- half_width;
  // circular folds bins past either end round to the other, at most
  // max_turns times (a bin still outside after that is dropped).
  void AddSpread(std::uint8_t circular, double center, double half_width, double amount,
                 std::int32_t max_turns = 100);
  // The display cell of `pos` (clamped to the cells); 1e10 where `mask`
  // marks that cell empty.
  double ValueAt(const TQoraDoubleList* mask, double pos) const;
  // 1e10 keeps that limit.
  void SetLimits(double min, double max);
  // Cells of round(10 step) bins (at least 1), their sums, or with averaged
  // the mean amount per value; then the display limits.
  void Rebin(std::uint8_t averaged, std::uint8_t flag1, std::uint8_t flag2, double step);
  // Adds the line from the last cell's value at cell 0 to the first cell's
  // value at the last cell, then finds the limits again.
  void Detrend();
  bool HasValueAbove(double threshold) const;
  double Entropy() const;

  void PlotRect(const TRect& r, TRect& out) const;
  void AxisRect(const TRect& r, TRect& out) const;
  void ScaleRect(const TRect& r, std::int32_t top_pct, std::int32_t bot_pct, TRect& out) const;
  void BarRect(const TRect& r, std::int32_t ignored, std::int32_t top_pct, TRect& out) const;

  // Columns only: full intensity at |value| >= threshold, half below.
  void DrawBars(platform::TCanvas& canvas, const TRect& r, double threshold, std::int32_t mode,
                std::int32_t top_pct, std::int32_t bot_pct);
  // Columns with the position axis (degrees with degree_axis = 1), background
  // bands (3 or 4) and the value scale.
  void Draw(platform::TCanvas& canvas, const TRect& r, std::uint8_t degree_axis,
            std::uint8_t fill_bg, std::int32_t top_pct, std::int32_t bot_pct,
            std::uint8_t alt_glyphs, std::int32_t bands);
  void DrawCurve(platform::TCanvas& canvas, const TRect& r, std::int32_t top_pct,
                 std::int32_t bot_pct);
  void DrawCurveChart(platform::TCanvas& canvas, const TRect& r, std::uint8_t degree_axis,
                      std::uint8_t fill_bg, std::int32_t top_pct, std::int32_t bot_pct,
                      std::uint8_t alt_glyphs, std::int32_t bands);
  void DrawFrame(platform::TCanvas& canvas, const TRect& r, std::uint8_t degree_axis,
                 std::uint8_t fill_bg, std::int32_t top_pct, std::int32_t bot_pct,
                 std::uint8_t alt_glyphs);

  std::array<double, kBins> Count{};
  std::array<double, kBins> GroupCount{};
  TBarPainter Painter;
  double Lo = 0, Hi = 0;
  std::int32_t LastCell = 0;
  std::array<double, kBins> Sum{};
  std::array<double, kBins> Display{};
  double DisplayMin = 0, DisplayMax = 0;
  TRect LastRect;
  std::string Caption;
  std::uint8_t FillBackground = 1;
  double Owner1 = 0, Owner2 = 0;  // for the owner; never read here
  std::uint32_t PosFrom = 0x495452, PosTo = 0x0000FF, NegFrom = 0x495452, NegTo = 0xFF0000;
  std::int32_t Steps = 24;

 private:
  double Base() const { return DisplayMax * DisplayMin < 0 ? 0 : DisplayMin; }
  // Cells 0..LastCell of Display.
  std::span<const double> DisplayCells() const {
    return std::span<const double>(Display.data(), static_cast<std::size_t>(LastCell) + 1);
  }
  void FindLimits();
  // The parts of a drawing: plot rows, axis rows and scale strip.
  void Areas(const TRect& r, std::int32_t top_pct, std::int32_t bot_pct, TRect& plot, TRect& axis,
             TRect& scale) const;
  void Background(platform::TCanvas& canvas, const TRect& r) const;
  void CurveSegments(platform::TCanvas& canvas, const TRect& plot, bool signed_colors) const;
  void Axes(platform::TCanvas& canvas, const TRect& plot, const TRect& axis, const TRect& scale,
            std::uint8_t degree_axis, std::uint8_t alt_glyphs, std::int32_t bands, bool grid);
};

// Up to 40 values as narrow columns over a grey strip of one glyph label
// each (the low byte of labels[i]); values 0..high are shown, 1e10 skipped.
void DrawGlyphBars(platform::TCanvas& canvas, const TRect& r,
                   const std::array<std::uint16_t, 40>& labels,
                   const std::array<double, 40>& values, std::int32_t high, std::uint8_t zero_base);

}  // namespace pendrel
