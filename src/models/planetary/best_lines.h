#pragma once
// What the "Planetary Lines" module window computes without its controls:
// the active points a user picks on its charts, the window's own view of
// the per-bar table's bar axis, the colours and scales it offers, the
// exhaustive search for planetary lines that pass through enough active
// points (TBestLinesSearch), and the project files that keep the transit
// lines it found.
//
// The search builds every candidate the options allow, one at a time, tests
// each of its parallel copies against the points and keeps the lines of
// which some copy hits at least "Min Hits" points of one kind (tops,
// bottoms or points without direction, counted apart). It reports after
// each candidate through a callback that may stop it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/chart/object_set.h"
#include "models/planetary/planetary_lines.h"
#include "platform/canvas.h"

namespace pendrel {

class TFindDynamic;
class TTime_Set;

// One active point: a turning point of the price the lines should pass
// through. Other windows have a point record of this name of their own.
namespace lines_module {
struct TPointInfo {
  std::int32_t Bar = 0;  // on the per-bar table's axis
  std::int8_t Kind = 0;  // +1 a top, -1 a bottom, 0 without direction
  double Price = 0;
  bool operator==(const TPointInfo&) const = default;
};
}  // namespace lines_module
using LinesPoint = lines_module::TPointInfo;

// The window's view of the bar axis, bars 1..max.
struct TLinesView {
  std::int32_t FirstBar = 1;
  std::int32_t LastBar = 1;
};

enum class TLinesViewCommand { kWhole, kExpand, kNarrow, kShiftRight, kShiftLeft };

// The view keeps at least this many bars between its ends.
inline constexpr std::int32_t kLinesViewLeastSpan = 5;
// A drag zooms when its ends lie at least this many bars apart.
inline constexpr std::int32_t kLinesZoomLeastBars = 2;

// Applies a view button: d = round(0.06 x span); the shifts move at least
// one bar; the result is clamped to 1..max_bar and taken only when it keeps
// kLinesViewLeastSpan bars. True when the view changed.
bool ApplyLinesViewCommand(TLinesView& view, TLinesViewCommand command, std::int32_t max_bar);
// A drag from pixel x1 to x2 across the panel left..right: both ends as
// bars of the view, ordered and clamped, taken when kLinesZoomLeastBars
// apart. True when the view changed.
bool ZoomLinesView(TLinesView& view, int x1, int x2, int left, int right, std::int32_t max_bar);
// The bars that 7 pixels span on a panel `width` pixels wide, 1..1000.
std::int32_t PickWindowBars(const TLinesView& view, int width);

// The moment of a bar on the line interpolated between bar 1 (first) and
// max_bar (last).
double LinesBarMoment(std::int32_t bar, double first, double last, std::int32_t max_bar);

// The colour of an object's lines (0x00BBGGRR); objects from 10 up, but 30,
// take a cycle of nine colours.
platform::TColor ObjectColor(int object);
// Item i of the natal scale list: 10^(i - 3) price units per degree.
double NatalScale(int item);
// "H: " and each member 1..50 followed by ";".
std::string HarmonicsCaption(const ObjectSet& harmonics);
// The window's alpha for a transparency bar position 10..255.
inline int TransparencyAlpha(int position) {
  return 265 - position;
}

// Snaps a click to the price history: among the history's bars within
// `window` bars of the moment, the highest High and the lowest Low; the one
// nearer to `price` wins (the High on a tie). The point has Kind 0 and the
// per-bar table's bar of the winning bar's moment. None when the history
// has no such bar.
std::optional<LinesPoint> SnapActivePoint(const TFindDynamic& table, double moment, double price,
                                          std::int32_t window);
// Appends the point unless one with the same bar and price exists.
bool AddActivePoint(std::vector<LinesPoint>& points, const LinesPoint& point);

// The start point of history bar `history_bar` (1-based) with the price of
// field 0..3 (Open, High, Low, Close): none for another bar, a bar outside
// the table or a missing price.
std::optional<TStartPoint> StartPointOfBar(const TFindDynamic& table, std::int32_t history_bar,
                                           int field);

// Turning points of a per-bar series (one value per history bar, 1-based
// in `values[i - 1]`): strict local extremes whose neighbours exist, tops
// when tops, bottoms when bottoms, only bars whose moment lies within
// first..last when `in_range`.
struct TTurningPointChoice {
  bool Tops = true;
  bool Bottoms = true;
  bool InRange = false;
  double First = 0;
  double Last = 0;
};
std::vector<LinesPoint> ExtractTurningPoints(const TFindDynamic& table,
                                             const std::vector<double>& values,
                                             const TTurningPointChoice& choice);

// The search's options, as the window's controls give them.
struct TBestLinesOptions {
  std::int32_t MinHits = 2;
  bool Geo = true;
  bool Helio = true;
  bool Declination = false;
  bool Sidereal = false;
  bool Transit = true;  // "Trans/Trans"
  bool Natal = false;   // "Nat."
  bool Subharmonics = true;
  ObjectSet TransitObjects = ObjectSet::Range(0, 9);
  ObjectSet NatalObjects = ObjectSet::Range(0, 9);
  ObjectSet Harmonics = ObjectSet::Range(1, 12);
  double TransitAccuracy = 0.002;  // a fraction of the price
  double NatalAccuracy = 0.01;
  // Bars whose points count: 2..N-1 for the whole interval.
  std::int32_t FirstBar = 2;
  std::int32_t LastBar = 1;
  // The whole history's price range, handed to every transit line.
  double PriceLow = 0;
  double PriceHigh = 0;
};

struct TBestLinesResult {
  std::int64_t Total = 0;      // candidates announced
  std::int64_t Done = 0;       // candidates analysed
  std::int64_t Important = 0;  // candidates kept
  bool Stopped = false;
};

class TBestLinesSearch {
 public:
  // The start point, when given, leads the working list as a point without
  // direction and every qualifying copy passes through it.
  TBestLinesSearch(TFindDynamic& table, TBestLinesOptions options,
                   const std::vector<LinesPoint>& points, std::optional<TStartPoint> start);

  // The candidates both passes will build.
  std::int64_t CountCandidates() const;

  // After each candidate; false stops the search there.
  std::function<bool(const TBestLinesResult&)> Step;
  // Each kept line as it is kept, before Step.
  std::function<void(TLineAbstract&)> Kept;

  // Runs the passes; kept lines are appended to `out` in the order built.
  TBestLinesResult Run(std::vector<std::unique_ptr<TLineAbstract>>& out);

  // The hit test of one transit line: its HitKinds and Points filled as the
  // search fills them. True when some copy qualifies.
  bool TestTransitLine(TPlanetsLine& line) const;
  bool TestNatalLine(TLineNatal& line) const;

  const std::vector<LinesPoint>& WorkingList() const { return points_; }

 private:
  template <class Visit>
  void ForEachTransit(Visit&& visit) const;
  template <class Visit>
  void ForEachNatal(Visit&& visit) const;
  bool InRange(std::int32_t bar) const {
    return bar >= options_.FirstBar && bar <= options_.LastBar;
  }
  bool Qualifies(int tops, int bottoms, int undirected) const;
  void AddKinds(TLineAbstract& line, int tops, int bottoms, int undirected) const;

  TFindDynamic& table_;
  TBestLinesOptions options_;
  std::vector<LinesPoint> points_;
  std::optional<TStartPoint> start_;
};

// The project file's extension.
inline constexpr char kLinesProjectExtension[] = ".pl_39";
// One ToText line for each TPlanetsLine of `lines`, in order; false when
// the file cannot be written.
bool SaveLinesProject(const std::string& file_name,
                      const std::vector<std::unique_ptr<TLineAbstract>>& lines);
// Each non-empty line of the file, read whole, as a TPlanetsLine; none when
// the file cannot be read.
std::optional<std::vector<std::unique_ptr<TPlanetsLine>>> ReadLinesProject(
    const std::string& file_name, TFindDynamic& table, double price_low, double price_high);

}  // namespace pendrel
