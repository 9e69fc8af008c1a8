/*
 * Works out positions, rows, colours and views for the ephemeris diagrams without drawing
 * anything. Table rows are counted from 1, and views, labels and the cursor share that count. For
 * the cursor, EphemerisCursorRow turns a moment into a row, CursorBandNatalValues supplies the
 * natal side, and FindCursorHits compares the two. Each Keep takes a snapshot of a range of rows,
 * and the matching Same later tells whether the table still holds those rows. DragZoom and
 * ZoomByButton write a new view only when its last row lies at least 5 after its first.
 */
#include "astrology/ephemeris/ephemeris_layout.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "foundation/chart/chart_values.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"

namespace pendrel {

namespace {

constexpr TRect kPercent{0, 0, 100, 100};

// The corners are per cent of r: MapRect carries the 0..100 square onto r, so a left of 15 in a
// rectangle from 0 to 200 lands on 30.
TRect Percent(const TRect& r, int left, int top, int right, int bottom) {
  TRect out;
  MapRect(kPercent, TRect{left, top, right, bottom}, r, out);
  return out;
}

}  // namespace

std::uint32_t EphemerisObjectColor(int object) {
  switch (object) {
    case 0:
      return 0x4080FF;
    case 1:
      return 0x808000;
    case 2:
    case 30:
      return 0xFFFF00;
    case 3:
      return 0x008000;
    case 4:
    case 15:
      return 0x0000FF;
    case 5:
      return 0xFF0000;
    case 6:
      return 0x000000;
    case 7:
      return 0xFF00FF;
    case 8:
      return 0x197CA3;
    case 9:
      return 0x808080;
    default:
      break;
  }
  static constexpr std::array<std::uint32_t, 6> palette{0x0000FF, 0xFF0000, 0x800080,
                                                        0x00FF00, 0x008000, 0x000000};
  // Adding 6 and taking the remainder again brings a negative remainder into range: object 16
  // takes entry 4, object -1 entry 5.
  return palette[static_cast<std::size_t>(((object % 6) + 6) % 6)];
}

bool EphemerisSeam(double x, double y, double period) {
  // Both values are folded into the period first. With period 360 a step from 359 to 1 differs by
  // 358 and is a seam, while 361 to 2 differs by 1 and is not.
  return std::fabs(FloatModPeriod(x, period) - FloatModPeriod(y, period)) >= kEphemerisSeamJump;
}

TVerticalLayout VerticalLayout(const TRect& client) {
  TVerticalLayout l;
  l.TimeStrip = Percent(client, 0, 0, 15, 100);
  l.Plot = Percent(client, 15, 0, 100, 100);
  // Copied before the band is taken off the plot, so the header keeps the full height and the
  // plot's left and right edges.
  l.Header = l.Plot;
  l.TimeStrip.Top += kVerticalHeaderBand;
  l.Plot.Top += kVerticalHeaderBand;
  return l;
}

TBoxSize VerticalBoxSize(int scroll_width, int ratio) {
  TBoxSize size;
  size.Width = std::max(scroll_width - 24, 1);
  // The height follows the clamped width: a scroll width of 224 and a ratio of 3 give 200 by 600.
  size.Height = std::max(ratio, 1) * size.Width;
  return size;
}

int VerticalLabelSpacing(std::int32_t rows, int plot_height) {
  if (plot_height <= 0) return 1;
  // A row is plot_height / rows pixels high, so this many rows cover about 30 pixels: 365 rows on
  // 600 pixels give 18.25, rounded to 18.
  const double e = std::round(static_cast<double>(rows) * 30 / plot_height);
  return std::max(1, static_cast<int>(e));
}

bool VerticalLabelAt(std::int32_t row, int objects, int spacing, int k) {
  // The product is taken in 64 bits so that it cannot overflow. With 3 objects and spacing 18 the
  // cycle is 54, and k = 1 is labelled in rows 19, 73 and 127. A cycle of 0, as with no objects,
  // has to leave before the modulo.
  const std::int64_t cycle = static_cast<std::int64_t>(objects) * spacing;
  if (cycle <= 0) return false;
  return (row - 1) % cycle == static_cast<std::int64_t>(k) * spacing;
}

TValueRange RowValueRange(const std::vector<TEphemerisRow>& rows, std::int32_t first,
                          std::int32_t last) {
  TValueRange range;
  // Row 0 is passed over even when first is 0, and last is cut to the table's size.
  for (std::int32_t i = std::max(first, 1); i <= last && i < static_cast<std::int32_t>(rows.size());
       ++i)
    for (double v : rows[static_cast<std::size_t>(i)]) {
      if (IsMissing(v)) continue;
      range.Min = std::min(range.Min, v);
      range.Max = std::max(range.Max, v);
    }
  return range;
}

bool TKeptRows::Same(const std::vector<TEphemerisRow>& rows, std::int32_t first,
                     std::int32_t last) const {
  // After a refused Keep the copy is empty and fails the size test, since a valid range holds at
  // least one row.
  if (first != First || first < 0 || last < first ||
      static_cast<std::size_t>(last) >= rows.size() ||
      Rows.size() != static_cast<std::size_t>(last - first) + 1)
    return false;
  // Bytes are compared, not numbers, so 0.0 and -0.0 count as different.
  return std::memcmp(Rows.data(), &rows[static_cast<std::size_t>(first)],
                     Rows.size() * sizeof(TEphemerisRow)) == 0;
}

void TKeptRows::Keep(const std::vector<TEphemerisRow>& rows, std::int32_t first,
                     std::int32_t last) {
  First = first;
  Rows.clear();
  if (first < 0 || last < first || static_cast<std::size_t>(last) >= rows.size()) return;
  Rows.assign(rows.begin() + first, rows.begin() + last + 1);
}

namespace {

constexpr std::uint64_t kMissingBits = std::bit_cast<std::uint64_t>(kMissing);

}  // namespace

bool TKeptColumns::Same(const std::vector<TEphemerisRow>& rows, std::int32_t first,
                        std::int32_t last) const {
  // Keep sets valid_ only for a range that starts at 0 or later and is not reversed, so equal
  // bounds need no such test here. The table may have shrunk since, so its size does.
  if (!valid_ || first != first_ || last != last_ || static_cast<std::size_t>(last) >= rows.size())
    return false;
  const std::uint64_t* kept = values_.data();
  for (auto i = static_cast<std::size_t>(first); i <= static_cast<std::size_t>(last); ++i) {
    const TEphemerisRow& row = rows[i];
    // One pass over the whole row in plain integer steps for the blank
    // columns, then the few kept ones.
    std::uint64_t differ = 0;
    // XOR gives 0 where the bits are those of the missing value. The mask is all ones for a blank
    // column and 0 for a kept one, which leaves the kept columns to the next loop.
    for (std::size_t j = 0; j < row.size(); ++j)
      differ |= (std::bit_cast<std::uint64_t>(row[j]) ^ kMissingBits) & blank_[j];
    for (std::size_t c = 0; c < kept_count_; ++c)
      differ |= std::bit_cast<std::uint64_t>(row[kept_[c]]) ^ kept[c];
    if (differ != 0) return false;
    // Each row takes kept_count_ entries of values_, so the pointer has to advance in step with
    // the rows.
    kept += kept_count_;
  }
  return true;
}

void TKeptColumns::Keep(const std::vector<TEphemerisRow>& rows, std::int32_t first,
                        std::int32_t last) {
  // Cleared first and set again only at the end, so a refused range leaves a snapshot that Same
  // rejects.
  valid_ = false;
  values_.clear();
  kept_count_ = 0;
  if (first < 0 || last < first || static_cast<std::size_t>(last) >= rows.size()) return;
  first_ = first;
  last_ = last;
  // A column is blank when every row holds the missing value itself there.
  std::array<bool, kEphemerisObjectCount> blank;
  blank.fill(true);
  for (auto i = static_cast<std::size_t>(first); i <= static_cast<std::size_t>(last); ++i)
    for (std::size_t j = 0; j < blank.size(); ++j)
      blank[j] = blank[j] && std::bit_cast<std::uint64_t>(rows[i][j]) == kMissingBits;
  for (std::size_t j = 0; j < blank.size(); ++j) {
    blank_[j] = blank[j] ? ~std::uint64_t{0} : 0;
    if (!blank[j]) kept_[kept_count_++] = static_cast<std::uint8_t>(j);
  }
  values_.reserve(kept_count_ * static_cast<std::size_t>(last - first + 1));
  // The order, row by row and by ascending column within a row, is the one in which Same reads the
  // values back.
  for (auto i = static_cast<std::size_t>(first); i <= static_cast<std::size_t>(last); ++i)
    for (std::size_t c = 0; c < kept_count_; ++c)
      values_.push_back(std::bit_cast<std::uint64_t>(rows[i][kept_[c]]));
  valid_ = true;
}

std::int32_t EphemerisCursorRow(double moment, double first, double last, std::int32_t rows) {
  // Written as a negated comparison, the test refuses NaN bounds as well as equal ones, which
  // would divide by zero.
  if (IsMissing(moment) || !(last > first) || moment < first || moment > last) return 0;
  // With 100 rows the first moment gives row 1, the middle one 51 and the last one 101, so the
  // result can be rows + 1.
  return static_cast<std::int32_t>(std::lround((moment - first) / (last - first) * rows)) + 1;
}

TEphemerisRow CursorBandNatalValues(const TEphemerisComputation& e) {
  TEphemerisRow values;
  values.fill(kMissing);
  const TEphemerisCoordinate& coordinate = EphemerisCoordinate(e.CoordinateIndex);
  const int last = e.CoordinateIndex <= 1 ? kEphemerisObjectCount - 1 : 14;
  TPositionsRec positions;
  // Geocentric latitude comes from the program's natal record itself.
  CopyChartPositions(e.CoordinateIndex == 4 ? ProgramCharts()[0] : e.NatalChart, positions);
  for (int k = 0; k <= last; ++k) {
    const auto j = static_cast<std::size_t>(k);
    // The flags of e.NatalChart decide even when the positions come from program chart 0. Objects
    // left out stay missing, and FindCursorHits skips them.
    if (e.NatalChart.ObjectFlags[j] == 0) continue;
    values[j] = coordinate.Kind == 2
                    ? ChartValue(e.NatalChart, 2, k)
                    : PositionsHarmonicValue(positions, coordinate.Kind, e.Harmonic, k);
  }
  return values;
}

TCursorHits FindCursorHits(const TEphemerisRow& row, const TEphemerisRow& natal,
                           const ObjectSet& natal_set, double period, bool latitude_like) {
  TCursorHits hits;
  for (int k = 0; k < kEphemerisObjectCount; ++k) {
    const auto uk = static_cast<std::size_t>(k);
    if (!natal_set.Contains(k) || IsMissing(natal[uk])) continue;
    for (int j = 0; j < kEphemerisObjectCount; ++j) {
      const double v = row[static_cast<std::size_t>(j)];
      if (IsMissing(v)) continue;
      const bool hit =
          latitude_like
              ? std::fabs(FloatModPeriod(v, period) - FloatModPeriod(natal[uk], period)) < 1.0 / 3
              : std::fabs(ArcDifference(natal[uk], v)) < 1;
      if (!hit) continue;
      hits.Hit[uk] = true;
      hits.Text +=
          ObjectGlyphs()[static_cast<std::size_t>(j)] + "TR-" + ObjectGlyphs()[uk] + "NAT;";
    }
  }
  // Cut only after the loops, so Hit is complete even when the text is not; the last entry may be
  // cut in the middle.
  if (hits.Text.size() > 72) hits.Text.resize(72);
  return hits;
}

THorizontalLayout HorizontalLayout(const TRect& r) {
  THorizontalLayout l;
  l.LeftStrip = Percent(r, 1, 4, 9, 85);
  l.RightStrip = Percent(r, 93, 4, 100, 85);
  l.Plot = Percent(r, 9, 4, 93, 85);
  l.TimeStrip = Percent(r, 9, 85, 93, 100);
  return l;
}

int EphemerisMarkRadius(bool show_aspects, std::size_t events, std::int32_t first,
                        std::int32_t last, std::int32_t rows) {
  if (show_aspects || rows <= 0) return 2;
  // Takes the events as evenly spread: 1000 events in 1000 rows give 199 for the view 1..200,
  // hence radius 3, and 299 for 1..300, hence radius 2.
  const double in_view = static_cast<double>(events) * (last - first) / rows;
  return in_view > 250 ? 2 : 3;
}

bool DragZoom(int x1, int x2, int plot_left, int plot_right, const TEphemerisZoom& view,
              std::int32_t rows, TEphemerisZoom& out) {
  // The plot's pixels serve as the scale and the view's rows as the target, which turns a mouse
  // position into a row.
  std::int32_t r1 = ValueToPixel(view.First, view.Last, plot_left, plot_right, x1);
  std::int32_t r2 = ValueToPixel(view.First, view.Last, plot_left, plot_right, x2);
  r1 = std::max(r1, 1);
  r2 = std::max(r2, 1);
  if (r1 > r2) std::swap(r1, r2);
  r1 = std::min(r1, rows);
  r2 = std::min(r2, rows);
  // Tested after ordering and clamping, so a drag that runs off the plot is judged by the rows it
  // really covers: 10 to 14 is refused, 10 to 15 accepted.
  if (r2 - r1 < 5) return false;
  out = {r1, r2};
  return true;
}

int EphemerisPictureSide(int pixels) {
  return std::clamp(pixels, 1, 2000);
}

bool ZoomByButton(EphemerisZoomButton button, const TEphemerisZoom& view, std::int32_t rows,
                  TEphemerisZoom& out) {
  // Six per cent of the span: 3 rows for the view 50..99. A span of 8 or less rounds to 0; step
  // then still moves or widens by one row, while Narrower uses d itself and leaves the view as it
  // is.
  const auto d = static_cast<std::int32_t>(std::lround((view.Last - view.First) * 0.06));
  const std::int32_t step = d == 0 ? 1 : d;
  TEphemerisZoom z = view;
  switch (button) {
    case EphemerisZoomButton::Whole:
      z = {1, rows};
      break;
    case EphemerisZoomButton::Wider:
      z = {view.First - step, view.Last + step};
      break;
    case EphemerisZoomButton::Narrower:
      z = {view.First + d, view.Last - d};
      break;
    case EphemerisZoomButton::Later:
      z = {view.First + step, view.Last + step};
      break;
    case EphemerisZoomButton::Earlier:
      z = {view.First - step, view.Last - step};
      break;
  }
  // Each end is clamped by itself, so a shift against the border shortens the view: Later on
  // 50..99 of 100 rows gives 53..100.
  z.First = std::max(z.First, 1);
  z.Last = std::min(z.Last, rows);
  if (z.Last - z.First < 5) return false;
  out = z;
  return true;
}

bool ZoomButtonEnabled(EphemerisZoomButton button, bool computed, const TEphemerisZoom& view,
                       std::int32_t rows) {
  if (!computed) return false;
  const bool partial = !(view.First == 1 && view.Last == rows);
  switch (button) {
    case EphemerisZoomButton::Whole:
    case EphemerisZoomButton::Wider:
      return partial;
    case EphemerisZoomButton::Narrower:
      // A span of 5 is already the smallest that ZoomByButton accepts.
      return view.Last - view.First > 5;
    case EphemerisZoomButton::Later:
      return partial && view.Last < rows;
    case EphemerisZoomButton::Earlier:
      return partial && view.First > 1;
  }
  return false;
}

}  // namespace pendrel
