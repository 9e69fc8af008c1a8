/*
 * Splits a price history at one moment, the LBC, and measures and draws the resulting intervals.
 * The methods that move the LBC also bring verify_end_ and lbc_axis_index_ into line, because the
 * queries and drawing read these stored values without checking them against each other. Queries
 * turn moments into table bars through TableBarOf or into price bars by scanning the history;
 * drawing turns them into pixels through PixelInside. The verification share sits in the shared
 * Program() flags, so changing it there moves verify_end_ at the next SetVerifyEnd. The range
 * stack at the end is independent and owns its items.
 */
#include "shell/lbc_profile.h"

#include <QPoint>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "platform/canvas.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

// Each channel of `from` moved `percent` per cent of the way to `to`.
std::uint32_t BlendChannels(std::uint32_t from, std::uint32_t to, std::int32_t percent) {
  // The clamp keeps a channel between its two end values, so it cannot spill into its neighbour
  // when the bytes are joined.
  const double share = std::clamp(percent, 0, 100) / 100.0;
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int a = static_cast<int>((from >> shift) & 0xFF);
    const int b = static_cast<int>((to >> shift) & 0xFF);
    // The difference is signed, so a channel can also fall: at 50 per cent, 0xF7 to 0xFF gives
    // 0xFB and 0xFF to 0xF3 gives 0xF9.
    const int c = a + static_cast<int>(std::nearbyint((b - a) * share));
    out |= static_cast<std::uint32_t>(c) << shift;
  }
  return out;
}

// left + round((value - low) (right - left) / (high - low)), kept inside
// left..right: an unset moment (1e10) or an empty span gives an edge, never
// a pixel beyond the integers.
int PixelInside(const TRect& r, double low, double high, double value) {
  // Works for a reversed span too: across 0..200 pixels, value 15 lands on 100 both for 10..20 and
  // for 20..10.
  double x = r.Left + std::nearbyint((value - low) * (r.Right - r.Left) / (high - low));
  // 0 / 0 arises when value, low and high are all equal; clamp would pass the NaN on to the
  // integer cast.
  if (std::isnan(x)) x = r.Left;
  // The clamp must come before the cast, as converting a double beyond the range of int is
  // undefined.
  return static_cast<int>(std::clamp<double>(x, r.Left, r.Right));
}

}  // namespace

TPredictorProfile::TPredictorProfile(TFindDynamic& table) : table_(&table), lbc_(kMissing) {}

const TTime_Set& TPredictorProfile::History() const {
  return table_->History();
}

double TPredictorProfile::FirstBarMoment() const {
  return History().BarCount() > 0 ? History().FirstBarTime : kMissing;
}

double TPredictorProfile::LastBarMoment() const {
  return History().BarCount() > 0 ? History().LastBarTime : kMissing;
}

std::int32_t TPredictorProfile::TableBarOf(double moment) const {
  if (std::isnan(moment)) return 1;
  const std::int32_t bar = table_->NearestBarOfTime(moment);
  // -1 stands for a moment off the table, which is put on the nearer end; max keeps the answer at
  // 1 for a table without positions.
  if (bar != -1) return bar;
  return moment < table_->FirstMoment() ? 1 : std::max(table_->Positions(), 1);
}

void TPredictorProfile::SetLbcPercent(double percent) {
  const double first = FirstBarMoment();
  const double last = LastBarMoment();
  // Without bars both ends are kMissing and therefore equal, so the LBC becomes unset rather than
  // the result of arithmetic on 1e10.
  lbc_ = first == last ? first : first + (last - first) * percent / 100;
  start_time_ = first;
  // This and the axis update read lbc_, so they must follow its assignment.
  SetVerifyEnd();
  UpdateLbcAxisIndex();
}

void TPredictorProfile::SetLbc(double moment) {
  lbc_ = moment;
  SetVerifyEnd();
  UpdateLbcAxisIndex();
}

void TPredictorProfile::SetVerifyEnd() {
  verify_end_ = kMissing;
  if (IsMissing(lbc_)) return;
  const double last = LastBarMoment();
  if (lbc_ == last)
    verify_end_ = lbc_;
  else
    verify_end_ = lbc_ + (last - lbc_) * Program().VerificationShare / 100;
}

void TPredictorProfile::UpdateLbcAxisIndex() {
  const TQoraDoubleList& axis = History().TimeAxis;
  // An empty axis gives -1, which DrawLbcMarkerOnAxis takes as nothing to draw.
  const std::int32_t top = axis.Count() - 1;
  lbc_axis_index_ = top;
  if (IsMissing(lbc_) || top < 1) return;
  // Searching from the end finds the latest position at or before the LBC, given an axis in
  // ascending order. Position 0 is not tested.
  for (std::int32_t i = top; i >= 1; --i) {
    if (axis.Get(i) <= lbc_) {
      lbc_axis_index_ = i;
      return;
    }
  }
}

void TPredictorProfile::LbcToVerifyEnd() {
  if (IsMissing(verify_end_)) return;
  lbc_ = verify_end_;
  UpdateLbcAxisIndex();
  // With the share at 0, a later SetVerifyEnd puts the end on the LBC again instead of reopening
  // an interval.
  Program().VerificationShare = 0;
}

void TPredictorProfile::LbcToLastBar() {
  lbc_ = LastBarMoment();
  // Set directly, so VerificationShare keeps its value and applies again when the LBC is next
  // moved by SetLbc, SetLbcPercent or MoveLbcByBars.
  verify_end_ = lbc_;
  UpdateLbcAxisIndex();
}

void TPredictorProfile::LbcBeforeLastBars(std::int32_t n) {
  // 64 bits keep the subtraction from overflowing for extreme n. With 100 bars and n = 10 the LBC
  // goes to bar 89.
  const std::int64_t i = static_cast<std::int64_t>(History().BarCount()) - n - 1;
  // The upper test catches a negative n, which would point past the last bar.
  if (i <= 1 || i > History().BarCount()) return;
  lbc_ = History().Bar(static_cast<std::int32_t>(i))->Moment;
  UpdateLbcAxisIndex();
  verify_end_ = lbc_;
}

bool TPredictorProfile::MoveLbcByBars(std::int32_t k) {
  const TTime_Set& history = History();
  const std::int32_t count = history.BarCount();
  if (count > 0) {
    // LbcBarIndex gives the bar at or before the LBC, so an LBC between two bars counts from the
    // earlier one. The sum is 64-bit because k may be any value.
    const std::int64_t i = static_cast<std::int64_t>(LbcBarIndex()) + k;
    if (i <= count) {
      // Price bars start at 1: a step further back stops at the first one.
      lbc_ = history.Bar(static_cast<std::int32_t>(std::max<std::int64_t>(i, 1)))->Moment;
    } else {
      // With 100 bars, the LBC on bar 98 and k = 5, index 103 does not exist, so the move is made
      // in time and capped at the last bar.
      const double moment = lbc_ + k * history.TimeTick;
      lbc_ = moment <= LastBarMoment() ? moment : LastBarMoment();
    }
  }
  SetVerifyEnd();
  UpdateLbcAxisIndex();
  return true;
}

void TPredictorProfile::PlaceLBCForShare(std::int32_t min_bars, std::uint8_t mode, double start) {
  // The share has to be set before SetLbcPercent, which derives the verification end from it.
  if (mode == 0) Program().VerificationShare = 50;
  if (mode == 1) Program().VerificationShare = 100;
  for (double p = start;; p += 1) {
    // p is the verification part in per cent of the history. Mode 0 leaves as much again for
    // testing: p = 10 gives 80 training, 10 verification and 10 testing. Mode 1 has no testing
    // part: p = 10 gives 90 and 10.
    const double q = mode == 0 ? 100 - 2 * p : 100 - p;
    // At 0 per cent or below the LBC would stand before the first bar, where
    // the interval can never grow: the last placement stays. The percentage
    // falls by at least one a step, so this ends every search.
    if (!(q > 0)) return;
    SetLbcPercent(q);
    if (q > 50) return;
    if (CountBarsOfInterval(kVerificationInterval) >= min_bars) return;
  }
}

double TPredictorProfile::LbcPercent() const {
  const double first = FirstBarMoment();
  const double last = LastBarMoment();
  // Also covers a history without bars, where both moments are kMissing; the division below would
  // otherwise be by zero.
  if (first == last) return 0;
  return (lbc_ - first) * 100 / (last - first);
}

std::int32_t TPredictorProfile::LbcTableBar() const {
  return IsMissing(lbc_) ? 1 : TableBarOf(lbc_);
}

std::int32_t TPredictorProfile::VerifyEndTableBar() const {
  return IsMissing(verify_end_) ? 1 : TableBarOf(verify_end_);
}

std::int32_t TPredictorProfile::LastPriceBarTableBar() const {
  const double last = LastBarMoment();
  return IsMissing(last) ? 1 : TableBarOf(last);
}

std::int32_t TPredictorProfile::LbcBarIndex() const {
  if (IsMissing(lbc_)) return -1;
  const TTime_Set& history = History();
  // Relies on price bars in ascending order of time: the first hit from the end is the latest bar
  // not after the LBC.
  for (std::int32_t i = history.BarCount(); i >= 1; --i)
    if (history.Bar(i)->Moment <= lbc_) return i;
  return -1;
}

void TPredictorProfile::IntervalTableBars(std::int32_t kind, std::int32_t first1,
                                          std::int32_t last1, std::int32_t first2,
                                          std::int32_t last2, std::int32_t& first,
                                          std::int32_t& last, std::int32_t n) const {
  // Neighbouring intervals share their border bar: the LBC's bar ends training and begins
  // verification, and the verification end's bar also begins testing. Adding up the lengths of
  // adjacent kinds therefore counts a border twice.
  switch (kind) {
    case kTrainingInterval:
      last = LbcTableBar();
      // With the LBC on bar 50 and n = 10 the range is 40..50; near the start of the table it is
      // cut at bar 1.
      first = n >= 0 ? std::max(1, last - n) : 1;
      break;
    case kVerificationInterval:
      first = LbcTableBar();
      last = VerifyEndTableBar();
      break;
    case kTrainAndVerifyInterval:
      first = 1;
      last = VerifyEndTableBar();
      break;
    case kTestingInterval:
      first = VerifyEndTableBar();
      last = table_->Positions();
      break;
    case kAfterLbcInterval:
      first = LbcTableBar();
      last = table_->Positions();
      break;
    case kFirstCallerInterval:
      first = first1;
      last = last1;
      break;
    case kSecondCallerInterval:
      first = first2;
      last = last2;
      break;
    default:
      break;
  }
}

std::int32_t TPredictorProfile::CountBarsOfInterval(std::int32_t kind, std::int32_t first1,
                                                    std::int32_t last1, std::int32_t first2,
                                                    std::int32_t last2) const {
  // An unknown kind leaves this empty range.
  std::int32_t first = 1, last = 0;
  IntervalTableBars(kind, first1, last1, first2, last2, first, last, -1);
  // The limits are the moments of whole table bars, not lbc_ or verify_end_ themselves, so
  // rounding to the table can take in or leave out a price bar close to a border.
  const double from = table_->TimeOfBar(first);
  const double to = table_->TimeOfBar(last);
  const TTime_Set& history = History();
  std::int32_t count = 0;
  for (std::int32_t i = 1; i <= history.BarCount(); ++i) {
    const double t = history.Bar(i)->Moment;
    if (from <= t && t <= to) ++count;
  }
  return count;
}

std::uint32_t TPredictorProfile::VerifyColor() {
  // Density 0 gives the training colour and 100 the testing colour; values outside that range are
  // held to it.
  return BlendChannels(kTrainColor, kTestColor, Program().VerificationDensity);
}

void TPredictorProfile::DrawIntervalBands(platform::TCanvas& canvas, const TRect& rect) const {
  const double first = FirstBarMoment();
  const double last = LastBarMoment();
  if (IsMissing(first)) return;
  canvas.font.color = platform::clBlack;
  canvas.font.size = 8;
  canvas.font.bold = true;
  canvas.font.name = "Arial";
  // An unset LBC of 1e10 lands on the right edge, so the whole width is then drawn as training.
  const int x1 = PixelInside(rect, first, last, lbc_);
  // The max keeps the bands in order when the verification end lies before the LBC, as its initial
  // 0 can; the verification band then has no width.
  const int x2 = std::max(x1, PixelInside(rect, first, last, verify_end_));
  struct Band {
    int from, to;
    std::uint32_t color;
    const char* caption;
    const char* short_caption;
  };
  const std::array<Band, 3> bands{{
      {rect.Left, x1, kTrainColor, "Training", "Tr"},
      {x1, x2, VerifyColor(), "Verifying", "Ver"},
      {x2, rect.Right, kTestColor, "Testing", "Tst"},
  }};
  canvas.brush.style = platform::BrushStyle::Solid;
  for (const Band& band : bands) {
    canvas.brush.color = band.color;
    canvas.FillRect(band.from, rect.Top, band.to, rect.Bottom);
    const TRect box{band.from, rect.Top, band.to, rect.Bottom};
    const int width = band.to - band.from;
    // The comparison is strict, so a caption exactly as wide as its band gives way to the short
    // one, and a band too narrow for both stays blank.
    if (canvas.TextWidth(band.caption) < width)
      DrawTextAligned(canvas, box, band.caption, 1);
    else if (canvas.TextWidth(band.short_caption) < width)
      DrawTextAligned(canvas, box, band.short_caption, 1);
  }
}

void TPredictorProfile::DrawVerificationBand(platform::TCanvas& canvas, const TRect& rect,
                                             double t_left, double t_right) const {
  if (IsMissing(lbc_) || IsMissing(verify_end_)) return;
  // The view may run either way: low and high serve the comparisons, while x keeps the original
  // direction.
  const double low = std::min(t_left, t_right), high = std::max(t_left, t_right);
  const double a = std::clamp(lbc_, low, high);
  const double b = std::clamp(verify_end_, low, high);
  // A band wholly outside the view is clamped to one and the same edge, and nothing is drawn. A
  // band 5..15 in a view 10..20 becomes 10..15.
  if (a == b) return;
  const auto x = [&](double t) { return PixelInside(rect, t_left, t_right, t); };
  canvas.brush.style = platform::BrushStyle::Solid;
  canvas.brush.color = VerifyColor();
  canvas.FillRect(x(a), rect.Top, x(b), rect.Bottom);

  const platform::TColor pen_color = canvas.pen.color;
  canvas.pen.width = 1;
  canvas.pen.style = platform::PenStyle::Dash;
  canvas.pen.color = BlendChannels(kTrainColor, kTestColor, 50);
  canvas.brush.color = platform::clGray;
  for (double t : {lbc_, verify_end_}) {
    // Tests the unclamped moments, so a border cut off by the view gets no line: in that example
    // the line at 15 is drawn and the one at 5 is not.
    if (!(low < t && t < high)) continue;
    canvas.MoveTo(x(t), rect.Bottom);
    canvas.LineTo(x(t), rect.Top);
  }
  canvas.pen.color = pen_color;
  canvas.pen.style = platform::PenStyle::Solid;
}

void TPredictorProfile::DrawMarkerAt(platform::TCanvas& canvas, const TRect& rect, int x,
                                     int side) const {
  if (side == 0) {
    canvas.pen.width = 1;
    canvas.pen.style = platform::PenStyle::Solid;
    canvas.pen.color = kLbcLineColor;
    canvas.brush.style = platform::BrushStyle::Solid;
    canvas.brush.color = platform::clWhite;
    canvas.MoveTo(x, rect.Bottom);
    canvas.LineTo(x, rect.Top);
    // The two triangles share the upright edge on the line, from 2 to 12 pixels below the top,
    // with tips 5 pixels to either side.
    const int y = rect.Top + 7;
    const std::array<QPoint, 3> right{{{x, y - 5}, {x + 5, y}, {x, y + 5}}};
    const std::array<QPoint, 3> left{{{x, y - 5}, {x - 5, y}, {x, y + 5}}};
    canvas.pen.color = canvas.brush.color = platform::clRed;
    canvas.Polygon(right);
    canvas.pen.color = canvas.brush.color = platform::clBlue;
    canvas.Polygon(left);
    return;
  }
  // Only one side of the LBC is in view: say which.
  const std::string caption = side > 0 ? "\x02test" : "\x01train";
  const platform::TFontSpec font = canvas.font;
  const platform::BrushStyle brush = canvas.brush.style;
  canvas.font.name = "Arial";
  canvas.font.size = 8;
  canvas.font.bold = canvas.font.italic = canvas.font.underline = false;
  canvas.brush.style = platform::BrushStyle::Clear;
  const int width = canvas.TextWidth(caption.substr(1));
  // The starting point is raised from the bottom by the caption's width, not by its height.
  DrawStyledText(canvas, rect.Left + 1, rect.Bottom - width - 1, caption);
  canvas.brush.style = brush;
  canvas.font.name = font.name;
  canvas.font.size = font.size;
}

void TPredictorProfile::DrawLbcMarker(platform::TCanvas& canvas, const TRect& rect, double t_left,
                                      double t_right) const {
  if (IsMissing(lbc_)) return;
  // The product is zero or negative exactly when the LBC lies between the ends or on one of them,
  // whichever end is larger. For a view 10..20, an LBC at 15 gives -25 and draws the line; one at
  // 25 gives 75 and leads to the "train" caption.
  if ((t_left - lbc_) * (t_right - lbc_) <= 0)
    DrawMarkerAt(canvas, rect, PixelInside(rect, t_left, t_right, lbc_), 0);
  else if (t_left > lbc_)
    DrawMarkerAt(canvas, rect, 0, 1);
  else if (t_right < lbc_)
    DrawMarkerAt(canvas, rect, 0, -1);
}

void TPredictorProfile::DrawLbcMarkerOnAxis(platform::TCanvas& canvas, const TRect& rect,
                                            std::int32_t first, std::int32_t last) const {
  const std::int32_t j = lbc_axis_index_;
  if (IsMissing(lbc_) || j == -1) return;
  // Widened to 64 bits because the product of two 32-bit differences can exceed 32 bits.
  if ((static_cast<std::int64_t>(first) - j) * (static_cast<std::int64_t>(last) - j) <= 0)
    DrawMarkerAt(canvas, rect, PixelInside(rect, first, last, j), 0);
  else if (first > j)
    DrawMarkerAt(canvas, rect, 0, 1);
  else if (last < j)
    DrawMarkerAt(canvas, rect, 0, -1);
}

void TIntervalsStack::Push(std::int32_t first, std::int32_t last) {
  const TIntervalsStackValue* top = stack_.Top();
  if (top != nullptr && top->First == first && top->Last == last) return;
  // The stack hands back the item it dropped to make room, and deleting it here keeps ownership
  // complete; deleting null does nothing.
  delete stack_.Push(new TIntervalsStackValue{first, last});
}

bool TIntervalsStack::Pop(std::int32_t& first, std::int32_t& last) {
  TIntervalsStackValue* top = stack_.Top();
  if (top == nullptr) return false;
  // The values are copied out before the item is taken off and freed. On an empty stack first and
  // last keep what the caller had.
  first = top->First;
  last = top->Last;
  stack_.DeleteTop();
  delete top;
  return true;
}

void TIntervalsStack::Clear() {
  // The items are freed before the list is emptied, since afterwards their pointers could no
  // longer be reached. The destructor relies on this too.
  for (int i = 0; i < stack_.Count(); ++i) delete stack_.Item(i);
  stack_.Clear();
}

}  // namespace pendrel
