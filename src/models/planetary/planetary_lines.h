#pragma once
// Planetary price lines: the motion of one body, or the difference of two,
// turned into a price curve over the bars of the per-bar table. An angle
// repeats every 360 degrees, so a line is repeated at a fixed price step: a
// family of parallel copies covers the chart's price range, and the user
// keeps the copies that touch turning points of the price.
//
// TPlanetsLine is computed from the position, velocity or acceleration of
// its bodies; TPlanetsLineHand is a series its creator fills; TLineNatal is
// a horizontal level at a natal longitude. TLineList owns lines. Their
// computation, captions, text form and copies are in planetary_lines.cpp,
// their drawing and picking in line_drawing.cpp.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "astro_kernel/series/position_series.h"
#include "foundation/chart/object_set.h"
#include "foundation/lists/flag_sets.h"
#include "foundation/math/rect.h"
#include "platform/canvas.h"
#include "shell/strategy_line.h"

namespace pendrel {

class TFindDynamic;

// A copy span above this is neither drawn nor picked.
inline constexpr std::int64_t kMostCopySpan = 200;
// StatusText and ErrorText hold at most this many characters.
inline constexpr std::size_t kLineTextMax = 150;
// Picking: the distance in pixels from a segment's end that still hits it.
inline constexpr int kHitTolerance = 3;

// The anchor of a line: the line passes through Price at Bar.
struct TStartPoint {
  std::int32_t Bar = -1;  // on the per-bar table's axis; -1: no start point
  double Price = 0;
  bool operator==(const TStartPoint&) const = default;
};

// One hit of a copy on a turning point of the price.
struct TIntersect {
  std::int32_t Copy = 0;  // the absolute copy number k
  std::int32_t Bar = 0;
  std::int8_t Kind = 0;  // -1 bottom, +1 top, 0 without direction
  bool operator==(const TIntersect&) const = default;
};

// Kinds of hits in HitKinds.
inline constexpr int kHitBottoms = 1;
inline constexpr int kHitUndirected = 5;
inline constexpr int kHitTops = 10;

class TLineAbstract : public TStrategyLine {
 public:
  explicit TLineAbstract(TFindDynamic* dynamic) : Dynamic(dynamic) {}

  bool Visible = true;
  double PriceLow = 0;  // the price range over which copies are laid and counted
  double PriceHigh = 0;
  platform::TColor Color = platform::clBlack;
  TFindDynamic* Dynamic;  // not owned
  std::vector<TIntersect> Points;
  ObjectSet HitKinds;           // of kHitBottoms, kHitUndirected, kHitTops; set by the searches
  std::int32_t ScaleIndex = 0;  // into the scale table; -1: none
  std::int32_t Harmonic = 0;
  std::string StatusText;
  std::string ErrorText;

  // `colors` colour the copies; the interval forms take the bars first..last
  // of the view; the by-kind form draws only the copies that points hit
  // when `only_hit` is set. Every form draws into `rect` on the price range
  // it names, raised at its top by `top_margin` per cent.
  void DrawOnHistory(platform::TCanvas& canvas, const TRect& rect, double top_margin,
                     const TLineColors& colors) override = 0;
  void DrawOnInterval(platform::TCanvas& canvas, const TRect& rect, double top_margin,
                      const TLineColors& colors, std::int32_t first,
                      std::int32_t last) override = 0;
  // Over every bar, on the line's own price range.
  virtual void DrawOnOwnRange(platform::TCanvas& canvas, const TRect& rect, double top_margin,
                              const TLineColors& colors) = 0;
  virtual void DrawOnIntervalWithPoints(platform::TCanvas& canvas, const TRect& rect,
                                        double top_margin, const TLineColors& colors,
                                        std::int32_t first, std::int32_t last) = 0;
  virtual void DrawOnIntervalByKind(platform::TCanvas& canvas, const TRect& rect, double top_margin,
                                    const TLineColors& colors, std::int32_t first,
                                    std::int32_t last, bool only_hit) = 0;
  // At most 255 characters.
  virtual std::string GetCaption() const = 0;
  // Null for a natal level, which has no copy.
  virtual std::unique_ptr<TLineAbstract> Clone() const = 0;
  // False for a natal level.
  virtual bool SameAs(const TLineAbstract& other) const = 0;

  std::unique_ptr<TStrategyLine> CopyLine() const final { return Clone(); }
  bool Shown() const final { return Visible; }
  platform::TColor LineColor() const final { return Color; }
};

// The settings a TPlanetsLine is computed from.
struct TPlanetsLineSettings {
  std::int32_t ChartA = 0;  // kChartNatal or kChartTransit
  std::int32_t ObjectA = 0;
  std::int32_t ChartB = 0;
  std::int32_t ObjectB = 0;  // A and B equal in number and chart: one body
  std::int32_t Coordinate = 0;
  std::int32_t Quantity = 0;
  std::int32_t Harmonic = 1;
  std::uint8_t HarmonicMode = 1;  // 0 divide by the harmonic, 1 multiply
  double Multiplier = 1;          // price units per degree
  std::uint8_t DensityMode = 1;   // 0, 1 or 2: how the step between copies is chosen
  std::int32_t Sign = 1;          // -1 mirrors the line
  std::int32_t ScaleIndex = 1;
};

class TPlanetsLine : public TLineAbstract {
 public:
  // Zeros over bars 1..N of the program's N, no start point, every other
  // setting 0: nothing to draw until computed.
  explicit TPlanetsLine(TFindDynamic* dynamic);

  std::int32_t ChartA = 0;
  std::int32_t ObjectA = 0;
  std::int32_t ChartB = 0;
  std::int32_t ObjectB = 0;
  std::int32_t Coordinate = 0;
  std::int32_t Quantity = 0;
  std::uint8_t HarmonicMode = 0;
  std::uint8_t DensityMode = 0;
  std::int32_t Sign = 0;
  double Base = 0;             // added to every copy; 0 after each computation
  double Multiplier = 0;       // price units per degree
  TDArray Values;              // by bar 1..N, before the copy offset
  TFlagSet4096 EnabledCopies;  // flag j: copy FirstCopy + j is enabled
  double Step = 0;             // price distance between copies; 0: nothing to draw
  // Worked out in 64 bits: a far price range gives copy numbers past 32 bits.
  std::int64_t FirstCopy = 0;
  std::int64_t LastCopy = 0;
  TStartPoint StartPoint;

  // Stores the settings (scale index included) and the price range and
  // rebuilds Values, the copies and the texts. The only operation that sets
  // a line's settings. A start point with bar -1, or none, leaves the line
  // without one.
  void Compute(const TPlanetsLineSettings& settings, double price_low, double price_high,
               std::optional<TStartPoint> start_point);
  TPlanetsLineSettings Settings() const;
  void ClearPoints() { Points.clear(); }

  // |LastCopy - FirstCopy|.
  std::int64_t CopySpan() const;
  // The price of copy k at a bar (1e10 where the line has no value).
  double CopyValue(std::int64_t k, std::int32_t bar) const;

  std::string GetCaption() const override;
  std::unique_ptr<TLineAbstract> Clone() const override;
  // The form through which a strategy element takes its copy.
  void CopyTo(std::unique_ptr<TPlanetsLine>& destination) const;
  // Bodies, coordinate, quantity, harmonic and its mode, multiplier, density
  // and sign equal; chart codes, scale, start point, colour and price range
  // are not compared.
  bool SameAs(const TLineAbstract& other) const override;

  // The text form that project files keep; FromText sets the line from it
  // and computes it over the given price range.
  std::string ToText() const;
  void FromText(const std::string& text, double price_low, double price_high);

  void DrawOnHistory(platform::TCanvas& canvas, const TRect& rect, double top_margin,
                     const TLineColors& colors) override;
  void DrawOnInterval(platform::TCanvas& canvas, const TRect& rect, double top_margin,
                      const TLineColors& colors, std::int32_t first, std::int32_t last) override;
  void DrawOnOwnRange(platform::TCanvas& canvas, const TRect& rect, double top_margin,
                      const TLineColors& colors) override;
  void DrawOnIntervalWithPoints(platform::TCanvas& canvas, const TRect& rect, double top_margin,
                                const TLineColors& colors, std::int32_t first,
                                std::int32_t last) override;
  void DrawOnIntervalByKind(platform::TCanvas& canvas, const TRect& rect, double top_margin,
                            const TLineColors& colors, std::int32_t first, std::int32_t last,
                            bool only_hit) override;
  void DrawOnOwnRangeByKind(platform::TCanvas& canvas, const TRect& rect, double top_margin,
                            const TLineColors& colors, bool only_hit);

  // The copy under (x, y) on the line's own range over every bar, as a
  // number relative to FirstCopy.
  std::optional<std::int32_t> HitTest(const TRect& rect, int x, int y);
  // Some copy, enabled or not, has a value strictly inside the price range.
  bool HasVisibleCopy() const;

  // The bars a drawing walks (first..last) with the bar range mapped
  // across the rectangle (from..to), and the price range mapped up its
  // height.
  struct Axis {
    std::int32_t first = 1;
    std::int32_t last = 0;
    double from = 1;
    double to = 1;
  };
  struct PriceRange {
    double low = 0;
    double high = 0;
  };

 private:
  // Hands the raw value of each bar 1..n in order to `sink(bar, value)`;
  // false, and no call, when the coordinate and quantity give none.
  template <class Sink>
  bool ForEachRaw(std::int32_t n, Sink&& sink) const;
  // Values of bars 1..Bars() into work_, pixel columns of the axis into
  // columns_.
  void PrepareAxis(const Axis& axis, const TRect& rect);
  void DrawCopies(platform::TCanvas& canvas, const TRect& rect, const Axis& axis,
                  const PriceRange& range, const TLineColors& colors, bool set_widths,
                  bool only_hit);
  void DrawPoints(platform::TCanvas& canvas, const TRect& rect, const Axis& axis,
                  const PriceRange& range, int radius, bool by_kind);
  // What one drawing operation draws: its axis and range, whether it sets
  // the copies' pen widths, only the copies points hit, the radius of the
  // points (0: none) and whether they are coloured by kind.
  struct Drawing {
    Axis axis;
    PriceRange range;
    bool set_widths = false;
    bool only_hit = false;
    int point_radius = 0;
    bool by_kind = false;
  };
  void Draw(platform::TCanvas& canvas, const TRect& rect, const TLineColors& colors,
            const Drawing& drawing);
  Axis AllBars() const;
  Axis BarRange(std::int32_t first, std::int32_t last) const;
  // The bars the series holds, as far as the table's N reaches.
  std::int32_t Bars() const;

  // The bars of one pixel column of a drawing: first..last, with the least
  // and greatest value among them.
  struct ColumnGroup {
    std::int32_t first = 0;
    std::int32_t last = 0;
    double low = 0;
    double high = 0;
    bool missing = false;  // some bar of the column has no value
  };

  // Computation and drawing reuse these, so neither allocates per bar.
  std::vector<double> work_;
  std::vector<std::int32_t> columns_;
  std::vector<ColumnGroup> groups_;
};

// A series that its creator fills bar by bar; drawn without copies.
class TPlanetsLineHand : public TLineAbstract {
 public:
  TPlanetsLineHand(TFindDynamic* dynamic, double range_low, double range_high,
                   std::int32_t object_a, std::int32_t object_b, std::int32_t coordinate,
                   std::int32_t quantity);

  double RangeLow;
  double RangeHigh;
  std::int32_t ObjectA;  // the four are descriptive only
  std::int32_t ObjectB;
  std::int32_t Coordinate;
  std::int32_t Quantity;
  TDArray Values;  // by bar 1..N

  std::string GetCaption() const override;
  std::unique_ptr<TLineAbstract> Clone() const override;
  bool SameAs(const TLineAbstract& other) const override;

  void DrawOnHistory(platform::TCanvas& canvas, const TRect& rect, double top_margin,
                     const TLineColors& colors) override;
  void DrawOnInterval(platform::TCanvas& canvas, const TRect& rect, double top_margin,
                      const TLineColors& colors, std::int32_t first, std::int32_t last) override;
  void DrawOnOwnRange(platform::TCanvas& canvas, const TRect& rect, double top_margin,
                      const TLineColors& colors) override;
  void DrawOnIntervalWithPoints(platform::TCanvas& canvas, const TRect& rect, double top_margin,
                                const TLineColors& colors, std::int32_t first,
                                std::int32_t last) override;
  // A hand line has no such drawing: draws nothing.
  void DrawOnIntervalByKind(platform::TCanvas&, const TRect&, double, const TLineColors&,
                            std::int32_t, std::int32_t, bool) override {}

 private:
  void DrawSeries(platform::TCanvas& canvas, const TRect& rect, std::int32_t first,
                  std::int32_t last, double low, double high, platform::TColor color);
};

// A horizontal price level at the natal longitude of one body.
class TLineNatal : public TLineAbstract {
 public:
  // The creator sets ScaleIndex and Harmonic afterwards, for the caption.
  TLineNatal(TFindDynamic* dynamic, std::uint8_t natal_object, double multiplier,
             double harmonic_factor, platform::TColor color, std::int32_t coordinate);

  std::uint8_t NatalObject;
  std::int32_t Coordinate;  // 0 geocentric, 1 heliocentric
  double Multiplier;
  double HarmonicFactor;

  // The natal geocentric or heliocentric longitude in program chart 0 times
  // Multiplier and HarmonicFactor; none for another coordinate or a missing
  // longitude, and such a line draws nothing.
  std::optional<double> Value() const;
  std::string GetCaption() const override;
  // The text beside the drawn level.
  std::string LabelText() const;
  // A natal level has neither a copy nor an equal.
  std::unique_ptr<TLineAbstract> Clone() const override { return nullptr; }
  bool SameAs(const TLineAbstract&) const override { return false; }

  void DrawOnHistory(platform::TCanvas& canvas, const TRect& rect, double top_margin,
                     const TLineColors& colors) override;
  void DrawOnInterval(platform::TCanvas& canvas, const TRect& rect, double top_margin,
                      const TLineColors& colors, std::int32_t first, std::int32_t last) override;
  void DrawOnOwnRange(platform::TCanvas& canvas, const TRect& rect, double top_margin,
                      const TLineColors& colors) override;
  void DrawOnIntervalWithPoints(platform::TCanvas& canvas, const TRect& rect, double top_margin,
                                const TLineColors& colors, std::int32_t first,
                                std::int32_t last) override;
  void DrawOnIntervalByKind(platform::TCanvas& canvas, const TRect& rect, double top_margin,
                            const TLineColors& colors, std::int32_t first, std::int32_t last,
                            bool only_hit) override;

 private:
  void DrawLevel(platform::TCanvas& canvas, const TRect& rect, double low, double high,
                 bool dash_dot);
};

// Owns its lines: Clear and destruction free them.
class TLineList {
 public:
  TLineList() = default;
  TLineList(const TLineList&) = delete;
  TLineList& operator=(const TLineList&) = delete;
  TLineList(TLineList&&) = default;
  TLineList& operator=(TLineList&&) = default;

  void Add(std::unique_ptr<TLineAbstract> line) { lines_.push_back(std::move(line)); }
  std::size_t Count() const { return lines_.size(); }
  TLineAbstract& operator[](std::size_t i) { return *lines_[i]; }
  const TLineAbstract& operator[](std::size_t i) const { return *lines_[i]; }
  // Frees the i-th line; the later ones move down.
  void Delete(std::size_t i);
  void Clear() { lines_.clear(); }
  // SameAs of some member, asked in list order.
  bool ContainsSame(const TLineAbstract& line) const;

  // Clipped to the rectangle: every visible member in its own colour,
  // disabled copies left out, none selected; the clip is then opened to
  // (-20000, -20000)..(20000, 20000).
  void DrawAllOnHistory(platform::TCanvas& canvas, const TRect& rect, double top_margin);
  void DrawAllOnInterval(platform::TCanvas& canvas, const TRect& rect, double top_margin,
                         std::int32_t first, std::int32_t last);
  // Some computed line has a copy under (x, y).
  bool HitTest(const TRect& rect, int x, int y);

 private:
  std::vector<std::unique_ptr<TLineAbstract>> lines_;
};

// (x, y) lies within `tolerance` pixels (Euclidean, boundary included) of
// (x1, y1) or of (x2, y2).
bool SegmentEndNear(int x1, int y1, int x2, int y2, int x, int y, int tolerance);
// 0 when every point of the line is a bottom, 1 when every one is a top, 2
// otherwise (mixed, undirected, or no points).
int PointKindIcon(const TLineAbstract& line);

}  // namespace pendrel
