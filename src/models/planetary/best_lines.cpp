/*
 * Searches for planetary lines that pass through enough active price points, and does the bar
 * arithmetic of the window that shows them. Points come from a snapped click, a history bar or the
 * turning points of a series, all translated to the bar axis of the TFindDynamic table. The search
 * copies them into one working list, start point first, and both hit tests read that list. Run
 * counts the candidates with the same enumerators it then walks, tests each one and moves those
 * that pass into the caller's vector. Step and Kept are called during Run, so they must be set
 * before it.
 */
#include "models/planetary/best_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "models/planetary/line_tables.h"
#include "platform/os.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

constexpr int kLastObject = 39;
constexpr int kLastHarmonic = 50;
constexpr int kLastCoordinate = 10;
constexpr std::int32_t kMostPickWindow = 1000;

// The coordinate numbers the options choose.
std::array<bool, kLastCoordinate + 1> ChosenCoordinates(const TBestLinesOptions& o) {
  std::array<bool, kLastCoordinate + 1> chosen{};
  chosen[kCoordinateGeo] = o.Geo;
  chosen[kCoordinateHelio] = o.Helio;
  chosen[kCoordinateDeclination] = o.Declination;
  chosen[kCoordinateSidereal] = o.Sidereal;
  return chosen;
}

// A heliocentric line has no Moon and no body past 14; a declination line
// no body past 14; a sidereal line follows one body.
bool PairAllowed(int coordinate, int i, int j) {
  const auto helio_body = [](int o) { return o == 0 || (o >= 2 && o <= 14); };
  switch (coordinate) {
    case kCoordinateHelio:
      return helio_body(i) && helio_body(j);
    case kCoordinateDeclination:
      return i < 15 && j < 15;
    case kCoordinateSidereal:
      return i == j;
    default:
      return true;
  }
}

}  // namespace

bool ApplyLinesViewCommand(TLinesView& view, TLinesViewCommand command, std::int32_t max_bar) {
  std::int64_t first = view.FirstBar, last = view.LastBar;
  // A span of 100 gives d = 6; a span of 8 gives 0.48, which rounds to 0. The shifts and kExpand
  // then still move by one bar, while kNarrow uses d itself and leaves so short a view as it is.
  const auto d =
      static_cast<std::int64_t>(std::nearbyint(0.06 * static_cast<double>(last - first)));
  const std::int64_t shift = std::max<std::int64_t>(d, 1);
  switch (command) {
    case TLinesViewCommand::kWhole:
      first = 1;
      last = max_bar;
      break;
    case TLinesViewCommand::kExpand:
      first -= shift;
      last += shift;
      break;
    case TLinesViewCommand::kNarrow:
      first += d;
      last -= d;
      break;
    case TLinesViewCommand::kShiftRight:
      first += shift;
      last += shift;
      break;
    case TLinesViewCommand::kShiftLeft:
      first -= shift;
      last -= shift;
      break;
  }
  // Each end is clamped on its own, so a shift at the edge shortens the view: 1..100 shifted left
  // by 6 becomes 1..94. The inner max keeps the upper bound from falling below 1, which std::clamp
  // does not allow.
  first = std::clamp<std::int64_t>(first, 1, std::max(max_bar, 1));
  last = std::clamp<std::int64_t>(last, 1, std::max(max_bar, 1));
  // Returning before the assignments leaves the view untouched when the result is too short.
  if (last - first < kLinesViewLeastSpan) return false;
  const bool changed = first != view.FirstBar || last != view.LastBar;
  view.FirstBar = static_cast<std::int32_t>(first);
  view.LastBar = static_cast<std::int32_t>(last);
  return changed;
}

bool ZoomLinesView(TLinesView& view, int x1, int x2, int left, int right, std::int32_t max_bar) {
  // The bar ends are passed as the range of the result and the panel edges as the range of x, so a
  // pixel goes in and a bar comes out.
  std::int32_t a = ValueToPixel(view.FirstBar, view.LastBar, left, right, x1);
  std::int32_t b = ValueToPixel(view.FirstBar, view.LastBar, left, right, x2);
  if (a > b) std::swap(a, b);
  a = std::clamp(a, 1, std::max(max_bar, 1));
  b = std::clamp(b, 1, std::max(max_bar, 1));
  if (b - a < kLinesZoomLeastBars) return false;
  const bool changed = a != view.FirstBar || b != view.LastBar;
  view.FirstBar = a;
  view.LastBar = b;
  return changed;
}

std::int32_t PickWindowBars(const TLinesView& view, int width) {
  if (width <= 0) return 1;
  // Bars 1..701 on a panel 700 pixels wide give 7.0 * 700 / 700 = 7 bars. Clamping happens on the
  // double, before the cast, so the conversion stays in range.
  const double bars = 7.0 * (view.LastBar - view.FirstBar) / width;
  return static_cast<std::int32_t>(std::clamp(std::nearbyint(bars), 1.0, double{kMostPickWindow}));
}

double LinesBarMoment(std::int32_t bar, double first, double last, std::int32_t max_bar) {
  return LinearInterpolate(first, last, 1, max_bar, bar);
}

platform::TColor ObjectColor(int object) {
  static constexpr std::array<platform::TColor, 10> kPlanets = {
      0x00ADFF, 0x808000, 0xFFFF00, 0x008000, 0x0000FF,
      0xFF0000, 0x000000, 0xFF00FF, 0x00FFFF, 0x000080};
  static constexpr std::array<platform::TColor, 9> kCycle = {
      0x0000FF, 0xFF0000, 0x00FF00, 0xFFFF00, 0x800080, 0x808000, 0x00FFFF, 0x008000, 0x000000};
  if (object >= 0 && object < 10) return kPlanets[static_cast<std::size_t>(object)];
  // Must come before the cycle below, where object 30 would get entry (30 - 10) % 9 = 2 instead.
  if (object == 30) return 0xFFFF00;
  if (object < 0) return platform::clBlack;
  // Negative objects have returned by now, so the index is 0..8: object 10 takes entry 0, object
  // 19 entry 0 again, object 25 entry 6.
  return kCycle[static_cast<std::size_t>((object - 10) % 9)];
}

double NatalScale(int item) {
  return std::pow(10.0, item - 3);
}

std::string HarmonicsCaption(const ObjectSet& harmonics) {
  std::string s = "H: ";
  for (int n = 1; n <= kLastHarmonic; ++n)
    if (harmonics.Contains(n)) s += IntToShortStr(n) + ";";
  return s;
}

std::optional<LinesPoint> SnapActivePoint(const TFindDynamic& table, double moment, double price,
                                          std::int32_t window) {
  const TTime_Set& history = table.History();
  std::int32_t index = -1;
  double snapped = price;
  // index counts bars of the price history, not of the table. The winning bar's moment is what
  // carries the point over to the table's axis below.
  if (!history.NearestExtremeBar(window, index, snapped, price, moment)) return std::nullopt;
  const TSingle_Time_Set* bar = history.Bar(index);
  if (bar == nullptr) return std::nullopt;
  const std::int32_t at = table.NearestBarOfTime(bar->Moment);
  if (at < 1) return std::nullopt;
  return LinesPoint{at, 0, snapped};
}

bool AddActivePoint(std::vector<LinesPoint>& points, const LinesPoint& point) {
  // Kind is not compared, so a point that differs from a stored one only in direction is refused
  // and the stored one stays.
  const bool duplicate = std::any_of(points.begin(), points.end(), [&](const LinesPoint& p) {
    return p.Bar == point.Bar && p.Price == point.Price;
  });
  if (duplicate) return false;
  points.push_back(point);
  return true;
}

std::optional<TStartPoint> StartPointOfBar(const TFindDynamic& table, std::int32_t history_bar,
                                           int field) {
  const TSingle_Time_Set* bar = table.History().Bar(history_bar);
  // The field test also guards the index into Fields further down.
  if (bar == nullptr || field < kOpen || field > kClose) return std::nullopt;
  // The nearest table bar, the one the charts draw the bar's moment at;
  // the last bar of the history is a start point like any other.
  const std::int32_t at = table.NearestBarOfTime(bar->Moment);
  if (at < 1 || at > DynamicBarCount()) return std::nullopt;
  const double price = bar->Fields[static_cast<std::size_t>(field)];
  if (IsMissing(price)) return std::nullopt;
  return TStartPoint{at, price};
}

std::vector<LinesPoint> ExtractTurningPoints(const TFindDynamic& table,
                                             const std::vector<double>& values,
                                             const TTurningPointChoice& choice) {
  std::vector<LinesPoint> points;
  const TTime_Set& history = table.History();
  const auto n = static_cast<std::int32_t>(values.size());
  // i is the 1-based history bar whose value is v = values[i - 1]. Running from 2 to n - 1 gives
  // each tested bar both neighbours, and a series of fewer than three values yields nothing.
  for (std::int32_t i = 2; i < n; ++i) {
    const double prev = values[static_cast<std::size_t>(i - 2)];
    const double v = values[static_cast<std::size_t>(i - 1)];
    const double next = values[static_cast<std::size_t>(i)];
    if (IsMissing(prev) || IsMissing(v) || IsMissing(next)) continue;
    // The product is positive only when v lies on the same side of both neighbours. For 10, 12, 11
    // it is 2 * 1 = 2, a top; for 10, 12, 12 it is 0, so a flat stretch gives no point.
    if (!((v - prev) * (v - next) > 0)) continue;
    const TSingle_Time_Set* bar = history.Bar(i);
    if (bar == nullptr) continue;
    if (choice.InRange && !(bar->Moment >= choice.First && bar->Moment <= choice.Last)) continue;
    // One neighbour is enough here, since the test above has shown that v lies above both or below
    // both.
    const bool top = v > next;
    if ((top && !choice.Tops) || (!top && !choice.Bottoms)) continue;
    points.push_back(
        LinesPoint{table.NearestBarOfTime(bar->Moment), static_cast<std::int8_t>(top ? 1 : -1), v});
  }
  return points;
}

TBestLinesSearch::TBestLinesSearch(TFindDynamic& table, TBestLinesOptions options,
                                   const std::vector<LinesPoint>& points,
                                   std::optional<TStartPoint> start)
    : table_(table), options_(std::move(options)) {
  // A start whose Bar is -1 counts as no start. When start_ is set its point is always element 0
  // of the list, which TestTransitLine relies on.
  if (start && start->Bar != -1) {
    start_ = start;
    points_.push_back(LinesPoint{start->Bar, 0, start->Price});
  }
  points_.insert(points_.end(), points.begin(), points.end());
}

// Calls visit for each combination the options allow and ends the whole walk as soon as it returns
// false. The same settings object is refilled for each call, so a visitor must copy what it wants
// to keep.
template <class Visit>
void TBestLinesSearch::ForEachTransit(Visit&& visit) const {
  if (!options_.Transit) return;
  const auto chosen = ChosenCoordinates(options_);
  TPlanetsLineSettings s;
  s.ChartA = s.ChartB = kChartTransit;
  s.Quantity = kQuantityPosition;
  for (int c = 0; c <= kLastCoordinate; ++c) {
    if (!chosen[static_cast<std::size_t>(c)]) continue;
    for (int i = 0; i <= kLastObject; ++i) {
      if (!options_.TransitObjects.Contains(i)) continue;
      // Starting at i visits each pair once, a body with itself included: ten chosen objects give
      // 55 pairs where PairAllowed accepts them all.
      for (int j = i; j <= kLastObject; ++j) {
        if (!options_.TransitObjects.Contains(j) || !PairAllowed(c, i, j)) continue;
        for (int n = 1; n <= kLastHarmonic; ++n) {
          if (!options_.Harmonics.Contains(n)) continue;
          // The first harmonic has only mode 0, higher ones have modes 0 and 1. With Subharmonics
          // on, a pair at one scale yields 2 candidates for harmonic 1 (two signs) and 6 for
          // harmonic 2 (mode 0 in both densities, mode 1 in one, each with two signs).
          for (int t = 0; t <= (n == 1 ? 0 : 1); ++t) {
            for (int k = 0; k < kScaleCount; ++k) {
              for (int density = 0; density <= 1; ++density) {
                if (density == 1 && !(options_.Subharmonics && n > 1 && t == 0)) continue;
                for (int sign : {-1, 1}) {
                  s.ObjectA = i;
                  s.ObjectB = j;
                  s.Coordinate = c;
                  s.Harmonic = n;
                  s.HarmonicMode = static_cast<std::uint8_t>(t);
                  s.Multiplier = ScaleMultiplier(k);
                  s.DensityMode = static_cast<std::uint8_t>(density);
                  s.Sign = sign;
                  s.ScaleIndex = k;
                  if (!visit(s)) return;
                }
              }
            }
          }
        }
      }
    }
  }
}

// Natal levels exist for the geocentric and heliocentric longitudes only,
// so the other kinds are not searched for natal lines.
template <class Visit>
void TBestLinesSearch::ForEachNatal(Visit&& visit) const {
  if (!options_.Natal) return;
  const auto chosen = ChosenCoordinates(options_);
  for (int c : {kCoordinateGeo, kCoordinateHelio}) {
    if (!chosen[static_cast<std::size_t>(c)]) continue;
    for (int o = 0; o <= kLastObject; ++o) {
      if (!options_.NatalObjects.Contains(o)) continue;
      // Narrower than PairAllowed, which accepts object 0 for heliocentric pairs; here it is left
      // out.
      if (c == kCoordinateHelio && (o < 2 || o > 14)) continue;
      for (int n = 1; n <= kLastHarmonic; ++n) {
        if (!options_.Harmonics.Contains(n)) continue;
        for (int k = 0; k < kScaleCount; ++k)
          if (!visit(c, o, n, k)) return;
      }
    }
  }
}

// Walks the real enumerators with visitors that only count, so a new condition in either loop
// changes Total and the search together.
std::int64_t TBestLinesSearch::CountCandidates() const {
  std::int64_t total = 0;
  ForEachTransit([&total](const TPlanetsLineSettings&) {
    ++total;
    return true;
  });
  ForEachNatal([&total](int, int, int, int) {
    ++total;
    return true;
  });
  return total;
}

// The three counts are never added up: with MinHits 3, two tops and two bottoms do not qualify. A
// MinHits of 0 or less lets any counts pass.
bool TBestLinesSearch::Qualifies(int tops, int bottoms, int undirected) const {
  const int m = options_.MinHits;
  return tops >= m || bottoms >= m || undirected >= m;
}

// Only adds kinds, so over several qualifying copies HitKinds becomes their union. The hit tests
// clear it first.
void TBestLinesSearch::AddKinds(TLineAbstract& line, int tops, int bottoms, int undirected) const {
  const int m = options_.MinHits;
  if (tops >= m) line.HitKinds.Add(kHitTops);
  if (bottoms >= m) line.HitKinds.Add(kHitBottoms);
  if (undirected >= m) line.HitKinds.Add(kHitUndirected);
}

// Points is appended to only for a qualifying copy. A line that returns false therefore keeps its
// Points as they were, which lets Run use the same object for the next candidate.
bool TBestLinesSearch::TestTransitLine(TPlanetsLine& line) const {
  line.HitKinds.Clear();
  if (line.Step == 0 || !std::isfinite(line.Step)) return false;
  const double a = options_.TransitAccuracy;
  const bool anchored = start_.has_value();
  // The points' base values are read once per line, not once per copy.
  std::array<double, 64> small{};
  std::vector<double> large;
  double* base = small.data();
  if (points_.size() > small.size()) {
    large.resize(points_.size());
    base = large.data();
  }
  for (std::size_t p = 0; p < points_.size(); ++p) base[p] = line.Values.GetValue(points_[p].Bar);
  bool any = false;
  for (std::int64_t x = line.FirstCopy; x <= line.LastCopy; ++x) {
    // Copy x is the base series moved by x steps. With base value 30, Step 360 and Base 0, copy 2
    // lies at 750; a price of 751 with accuracy 0.002 hits, since 1 < 1.502. The tolerance grows
    // with the price, and a price of 0 can never hit.
    const double shift = static_cast<double>(x) * line.Step + line.Base;
    const auto hit = [&](std::size_t p) {
      if (IsMissing(base[p])) return false;
      const double price = points_[p].Price;
      return std::abs(price - (base[p] + shift)) < std::abs(price) * a;
    };
    int tops = 0, bottoms = 0, undirected = 0;
    bool abandoned = false;
    for (std::size_t p = 0; p < points_.size(); ++p) {
      const bool counted = hit(p) && InRange(points_[p].Bar);
      // Element 0 is the start point here. A copy that misses it, or a start outside the chosen
      // bars, rules the copy out however many other points it hits.
      if (anchored && p == 0 && !counted) {
        abandoned = true;
        break;
      }
      if (!counted) continue;
      const std::int8_t kind = points_[p].Kind;
      if (kind > 0)
        ++tops;
      else if (kind < 0)
        ++bottoms;
      else
        ++undirected;
    }
    if (abandoned || !Qualifies(tops, bottoms, undirected)) continue;
    any = true;
    // Records the hits outside FirstBar..LastBar too; the range limits only what counts towards
    // MinHits.
    for (std::size_t p = 0; p < points_.size(); ++p)
      if (hit(p))
        line.Points.push_back(
            TIntersect{static_cast<std::int32_t>(x), points_[p].Bar, points_[p].Kind});
    AddKinds(line, tops, bottoms, undirected);
  }
  return any;
}

// A natal line is a single level, so there are no copies to try. The start point is not required
// here and merely counts as one more point without direction.
bool TBestLinesSearch::TestNatalLine(TLineNatal& line) const {
  line.HitKinds.Clear();
  const std::optional<double> level = line.Value();
  if (!level) return false;
  const double a = options_.NatalAccuracy;
  const auto hit = [&](const LinesPoint& p) {
    return std::abs(p.Price - *level) < std::abs(p.Price) * a;
  };
  int tops = 0, bottoms = 0, undirected = 0;
  for (const LinesPoint& p : points_) {
    if (!hit(p) || !InRange(p.Bar)) continue;
    if (p.Kind > 0)
      ++tops;
    else if (p.Kind < 0)
      ++bottoms;
    else
      ++undirected;
  }
  if (!Qualifies(tops, bottoms, undirected)) return false;
  // The first field of TIntersect holds the point's position in the working list here, where the
  // transit test stores the copy number.
  for (std::size_t p = 0; p < points_.size(); ++p)
    if (hit(points_[p]))
      line.Points.push_back(
          TIntersect{static_cast<std::int32_t>(p), points_[p].Bar, points_[p].Kind});
  AddKinds(line, tops, bottoms, undirected);
  return true;
}

TBestLinesResult TBestLinesSearch::Run(std::vector<std::unique_ptr<TLineAbstract>>& out) {
  TBestLinesResult result;
  result.Total = CountCandidates();
  // Runs after a failed candidate as well, because it is called outside the try blocks; Done thus
  // reaches Total unless Step stops the run.
  const auto step = [&] {
    ++result.Done;
    if (Step && !Step(result)) {
      result.Stopped = true;
      return false;
    }
    return true;
  };
  const auto keep = [&](std::unique_ptr<TLineAbstract> line) {
    ++result.Important;
    // The reference is taken before the move empties `line`. It stays valid when `out` grows,
    // since the vector moves the pointers and not the lines.
    TLineAbstract& kept = *line;
    out.push_back(std::move(line));
    if (Kept) Kept(kept);
  };

  // One candidate object serves every transit candidate until one is kept,
  // so the search does not allocate a series per candidate.
  std::unique_ptr<TPlanetsLine> candidate;
  ForEachTransit([&](const TPlanetsLineSettings& s) {
    try {
      if (!candidate) candidate = std::make_unique<TPlanetsLine>(&table_);
      // The object may still carry the texts and enabled copies of the candidate tested before it.
      // After a line is kept the pointer is null and a new object is made.
      candidate->ErrorText.clear();
      candidate->StatusText.clear();
      candidate->EnabledCopies.Clear();
      candidate->Compute(s, options_.PriceLow, options_.PriceHigh, start_);
      // A line with an error text is dropped whatever it hits.
      if (candidate->ErrorText.empty() && TestTransitLine(*candidate)) keep(std::move(candidate));
    } catch (const std::exception&) {
      // Drops a candidate that may be half computed. An exception thrown by Kept also ends here,
      // when the line is already in `out` and counted.
      candidate.reset();
    }
    return step();
  });
  // A stop during the transit pass skips the natal pass too.
  if (result.Stopped) return result;

  ForEachNatal([&](int c, int o, int n, int k) {
    try {
      auto line = std::make_unique<TLineNatal>(&table_, static_cast<std::uint8_t>(o),
                                               ScaleMultiplier(k), n, ObjectColor(o), c);
      line->ScaleIndex = k;
      line->Harmonic = n;
      if (TestNatalLine(*line)) keep(std::move(line));
    } catch (const std::exception&) {
    }
    return step();
  });
  return result;
}

bool SaveLinesProject(const std::string& file_name,
                      const std::vector<std::unique_ptr<TLineAbstract>>& lines) {
  std::string text;
  for (const auto& line : lines)
    if (const auto* planets = dynamic_cast<const TPlanetsLine*>(line.get()))
      text += planets->ToText() + "\r\n";
  // Without any transit line the text is empty, and an empty file is written.
  return platform::WriteFileAtomic(file_name, text);
}

std::optional<std::vector<std::unique_ptr<TPlanetsLine>>> ReadLinesProject(
    const std::string& file_name, TFindDynamic& table, double price_low, double price_high) {
  std::string bytes;
  if (!platform::ReadFileBytes(file_name, bytes)) return std::nullopt;
  std::vector<std::unique_ptr<TPlanetsLine>> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string text = bytes.substr(at, end - at);
    // Removing the carriage return before the empty test makes a blank "\r\n" line count as empty.
    // The last line needs no line end, as `end` then falls on the size of the file.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    at = end + 1;
    // Read whole: a line with its points runs past 255 characters.
    if (text.empty()) continue;
    auto line = std::make_unique<TPlanetsLine>(&table);
    line->FromText(text, price_low, price_high);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace pendrel
