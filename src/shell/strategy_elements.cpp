/*
 * Keeps the chart's strategy elements in one table of numbered slots shared by the whole program,
 * and draws, saves, loads, sums and exports them. A curve holds its values twice, by table bar and
 * by time-axis entry, and the draw mode picks the series; a point curve holds moments and values
 * that Resample lays onto the axis. Drawing goes through DrawSeriesPart, which breaks the line at
 * missing values. Sums and exports read elements through ElementValueAtBar and ElementTimeSeries,
 * and kinds without curve values give them nothing.
 */
#include "shell/strategy_elements.h"

#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/files/byte_fields.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "platform/os.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"

namespace pendrel {

namespace {

// The element file: a header, then one record per bar.
constexpr std::size_t kNameRoom = 150;
// The name takes byte 0 and the 150 after it, so the colour starts at 151. The four-byte fields
// are therefore not aligned, which is why they are written and read through PutField and GetField
// at byte positions.
constexpr std::size_t kColorAt = 151;
constexpr std::size_t kWidthAt = 155;
constexpr std::size_t kScaleAt = 159;
constexpr std::size_t kCountAt = 163;
constexpr std::size_t kHeaderSize = 167;
// A file of 100 bars has 167 + 100 * 16 = 1767 bytes.
constexpr std::size_t kRecordSize = 16;
static_assert(kHeaderSize == 1 + kNameRoom + 4 * 4, "name, colour, width, scale mode, count");
static_assert(kRecordSize == 2 * sizeof(double), "moment and value");
// Progress is shown once per this many records.
constexpr std::int32_t kProgressStep = 1000;
// Half the side of the square that stands for no clipping once the line elements are drawn.
constexpr int kOpenClip = 20000;

std::int32_t AxisEntries(const TFindDynamic& table) {
  return table.History().TimeAxis.Count();
}
// Indexed by bar from 1, with each bar missing until a value is set.
TDArray BarSeries(const TFindDynamic& table) {
  TDArray a(1, table.Positions());
  a.Fill(kMissing);
  return a;
}
TDArray AxisSeries(const TFindDynamic& table) {
  // Indexed by axis entry from 0, with spare room after the last entry. The maximum keeps the
  // upper bound from dropping below the spare room when the axis is empty.
  TDArray a(0, std::max(AxisEntries(table), 1) - 1 + kAxisSpare);
  a.Fill(kMissing);
  return a;
}
// Value i - 1 goes to bar i. A short span leaves the later bars missing and surplus values are
// ignored, so an empty span makes a band that draws nothing.
void FillBars(TDArray& series, std::span<const float> values) {
  for (std::int32_t i = 1; i <= series.Last(); ++i)
    if (static_cast<std::size_t>(i) <= values.size())
      series.SetValue(i, values[static_cast<std::size_t>(i - 1)]);
}

// Segments between neighbouring present values of from..to, each value
// moved by `offset`, the indexes across the rectangle.
void DrawSeriesPart(const TDArray& series, platform::TCanvas& canvas, const TRect& r,
                    std::int32_t from, std::int32_t to, double low, double high, double offset) {
  // Written as a negation so that a NaN bound is turned away too. A flat or empty range draws
  // nothing, since it gives no scale to divide by.
  if (!(high > low) || to <= from) return;
  for (std::int32_t i = from; i < to; ++i) {
    const double a = series.GetValue(i);
    const double b = series.GetValue(i + 1);
    // A gap breaks the line, and a single present value between two gaps leaves no mark.
    if (IsMissing(a) || IsMissing(b)) continue;
    // Bottom is passed before top, so low values land at the lower edge although pixels count
    // downwards.
    canvas.MoveTo(ValueToPixel(r.Left, r.Right, from, to, i),
                  ValueToPixel(r.Bottom, r.Top, low, high, a + offset));
    canvas.LineTo(ValueToPixel(r.Left, r.Right, from, to, i + 1),
                  ValueToPixel(r.Bottom, r.Top, low, high, b + offset));
  }
}

// The extremes of the present values of from..to; +1e22 and -1e22 when
// there are none.
void RangeOf(const TDArray& series, std::int32_t from, std::int32_t to, double& low, double& high) {
  // The bounds start the wrong way round, so a stretch without values comes back with low above
  // high and DrawSeriesPart refuses it.
  low = 1e22;
  high = -1e22;
  for (std::int32_t i = std::max(from, series.First()); i <= std::min(to, series.Last()); ++i) {
    const double v = series.GetValue(i);
    if (IsMissing(v)) continue;
    low = std::min(low, v);
    high = std::max(high, v);
  }
}

void SetSolidPen(platform::TCanvas& canvas, platform::TColor color, int width) {
  canvas.pen = platform::TPen{color, width, platform::PenStyle::Solid, platform::PenMode::Copy};
}

void ReportProgress(const TElementFileProgress& progress, const std::string& prefix,
                    std::int32_t record, std::int32_t count) {
  // Files of fewer than 1000 records report nothing.
  if (!progress || record % kProgressStep != 0) return;
  // The first record stands for 0 per cent and the last for 100: record 1000 of 5001 gives 19.98,
  // shown as 20%.
  const double share = count > 1 ? 100.0 * (record - 1) / (count - 1) : 0.0;
  progress(prefix + "(" + std::to_string(static_cast<int>(std::nearbyint(share))) + "%)");
}

// One cell more than there are slots, so that a slot number is its own index; cell 0 stays empty.
// Loaded is kept apart from the cells: putting in or deleting an element does not change it.
struct TStrategyTable {
  std::array<std::unique_ptr<TStrategyElement>, kStrategySlots + 1> Slots;
  std::int32_t Loaded = 0;
};
TStrategyTable& Table() {
  // Built on first use and kept until the program ends, so the elements still held then are
  // destroyed at exit.
  static TStrategyTable table;
  return table;
}
bool ValidSlot(std::int32_t slot) {
  return slot >= 1 && slot <= kStrategySlots;
}

}  // namespace

// The element keeps the address of the table and does not own it, so the table must outlive the
// element. A longer name is cut to kStrategyNameMax.
TStrategyElement::TStrategyElement(TFindDynamic& table, std::string_view name,
                                   std::int32_t scale_mode)
    : Name(name.substr(0, kStrategyNameMax)), Table(&table), ScaleMode(scale_mode) {}

// ---- TCurveElement -----------------------------------------------------------

TCurveElement::TCurveElement(TFindDynamic& table)
    : TStrategyElement(table, "", 0),
      BarValues(BarSeries(table)),
      AxisValues(AxisSeries(table)),
      Band1BarValues(BarSeries(table)),
      Band2BarValues(BarSeries(table)),
      Band1AxisValues(AxisSeries(table)),
      Band2AxisValues(AxisSeries(table)) {}

TCurveElement::TCurveElement(TFindDynamic& table, std::span<const float> values,
                             std::string_view name, std::int32_t scale_mode,
                             std::span<const float> band1, std::span<const float> band2)
    : TCurveElement(table) {
  Name = std::string(name.substr(0, kStrategyNameMax));
  ScaleMode = scale_mode;
  // The bars have to be filled before LayOntoAxis, which copies from them.
  FillBars(BarValues, values);
  FillBars(Band1BarValues, band1);
  FillBars(Band2BarValues, band2);
  LayOntoAxis(true);
}

TCurveElement::TCurveElement(TFindDynamic& table, std::int32_t scale_mode, std::string_view name,
                             const TDArray& source)
    : TCurveElement(table) {
  Name = std::string(name.substr(0, kStrategyNameMax));
  ScaleMode = scale_mode;
  for (std::int32_t i = 1; i <= BarValues.Last(); ++i) BarValues.SetValue(i, source.GetValue(i));
  // This source brings no bands, so both stay missing and are not laid out.
  LayOntoAxis(false);
}

// Each axis moment takes the value of the bar it falls in; the table's last
// moment falls in none and keeps no value.
void TCurveElement::LayOntoAxis(bool bands) {
  const TQoraDoubleList& axis = Table->History().TimeAxis;
  for (std::int32_t j = 0; j < axis.Count(); ++j) {
    const double m = axis.Get(j);
    if (IsMissing(m)) continue;
    // Several axis entries inside one bar each take that bar's value, which draws as a level
    // stretch on the axis.
    const std::int32_t b = Table->BarOfTime(m);
    if (b == -1) continue;
    AxisValues.SetValue(j, BarValues.GetValue(b));
    if (!bands) continue;
    Band1AxisValues.SetValue(j, Band1BarValues.GetValue(b));
    Band2AxisValues.SetValue(j, Band2BarValues.GetValue(b));
  }
}

// Draw uses this scale; DrawRange ignores it and works out its own. Equal low and high ask Draw to
// scale by the extremes of the series. The offset is added in units of the values, not in pixels.
void TCurveElement::SetDrawScale(double low, double high, double offset) {
  DrawLow = low;
  DrawHigh = high;
  DrawOffset = offset;
}

// Builds the whole file in memory. Each bar gets a record, even one without a value, so record i
// belongs to bar i. Only the bar values are stored: the bands, the draw scale and the axis values
// are not.
std::string TCurveElement::FileBytes(const TElementFileProgress& progress,
                                     const std::string& caption_prefix) const {
  const std::int32_t count = BarValues.Last();
  std::string bytes(kHeaderSize + kRecordSize * static_cast<std::size_t>(std::max(count, 0)), '\0');
  auto* at = reinterpret_cast<std::uint8_t*>(bytes.data());
  PutShortString(at, Name, kNameRoom);
  PutField<std::uint32_t>(at + kColorAt, Color);
  PutField<std::int32_t>(at + kWidthAt, Width);
  PutField<std::int32_t>(at + kScaleAt, ScaleMode);
  PutField<std::int32_t>(at + kCountAt, count);
  std::uint8_t* record = at + kHeaderSize;
  for (std::int32_t i = 1; i <= count; ++i, record += kRecordSize) {
    PutField<double>(record, Table->TimeOfBar(i));
    PutField<double>(record + 8, BarValues.GetValue(i));
    ReportProgress(progress, caption_prefix, i, count);
  }
  return bytes;
}

bool TCurveElement::SaveToFile(const std::string& path, const TElementFileProgress& progress,
                               const std::string& caption_prefix) const {
  return platform::WriteFileAtomic(path, FileBytes(progress, caption_prefix));
}

// Returns null with a text in `error` when the file cannot be read or is shorter than its header;
// on success `error` is left as it was. The bands of a loaded curve stay missing.
std::unique_ptr<TCurveElement> TCurveElement::CreateFromFile(TFindDynamic& table,
                                                             const std::string& path,
                                                             const TElementFileProgress& progress,
                                                             const std::string& caption_prefix,
                                                             std::string& error) {
  std::string bytes;
  if (!platform::ReadFileBytes(path, bytes)) {
    error = "Cannot open the strategy file " + path;
    return nullptr;
  }
  // This test must come before the record count below: the sizes are unsigned, and a shorter file
  // would wrap round to a huge number.
  if (bytes.size() < kHeaderSize) {
    error = "The strategy file " + path + " is too short";
    return nullptr;
  }
  const auto* at = reinterpret_cast<const std::uint8_t*>(bytes.data());
  std::unique_ptr<TCurveElement> e(new TCurveElement(table));
  e->Name = GetShortString(at, kNameRoom).substr(0, kStrategyNameMax);
  e->Color = GetField<std::uint32_t>(at + kColorAt);
  e->Width = GetField<std::int32_t>(at + kWidthAt);
  e->ScaleMode = GetField<std::int32_t>(at + kScaleAt);
  const std::int32_t stated = GetField<std::int32_t>(at + kCountAt);
  // A file cut short gives back the whole records it holds.
  const auto whole = static_cast<std::int64_t>((bytes.size() - kHeaderSize) / kRecordSize);
  // The stated count is held between 0 and the records present. A file of 334 bytes has 167 after
  // the header, which makes 10 whole records, so a stated 50 reads 10 and a negative count reads
  // none.
  const auto count = static_cast<std::int32_t>(std::clamp<std::int64_t>(stated, 0, whole));
  const double first = table.FirstMoment();
  const double last = table.LastMoment();
  const TTime_Set& history = table.History();
  const std::uint8_t* record = at + kHeaderSize;
  // Records are placed by their moment, not by their number, so a file saved over another history
  // lands on the matching bars. Moments outside the table are dropped, and of two records on one
  // bar the later one stays.
  for (std::int32_t i = 1; i <= count; ++i, record += kRecordSize) {
    const double moment = GetField<double>(record);
    const double value = GetField<double>(record + 8);
    // The clamped bar keeps the record at the grid's last moment, which the
    // writer stores for bar N.
    if (moment >= first && moment <= last) {
      e->BarValues.SetValue(table.BarOfTimeClamped(moment), value);
      // Only the entry found for this moment is set; the bar's value is not spread over its other
      // axis entries as LayOntoAxis does.
      e->AxisValues.SetValue(history.TimeToAxisIndex(0, moment), value);
    }
    ReportProgress(progress, caption_prefix, i, count);
  }
  return e;
}

void TCurveElement::Draw(platform::TCanvas& canvas, const TRect& rect, std::uint8_t mode) {
  SetSolidPen(canvas, Color, Width);
  // Not const, because FindMinMax stores the extremes in the series itself.
  TDArray& series = mode == kDrawByBar ? BarValues : AxisValues;
  double low = DrawLow, high = DrawHigh;
  if (DrawLow == DrawHigh) {
    series.FindMinMax();
    low = series.Minimum;
    high = series.Maximum;
  }
  // Covers the whole series, whatever part of it the chart shows.
  DrawSeriesPart(series, canvas, rect, series.First(), series.Last(), low, high, DrawOffset);
}

// `first` and `last` count bars in bar mode and axis entries otherwise, matching the series picked
// here.
void TCurveElement::DrawRange(platform::TCanvas& canvas, const TRect& rect, std::int32_t first,
                              std::int32_t last, std::uint8_t mode) {
  SetSolidPen(canvas, Color, Width);
  const bool by_bar = mode == kDrawByBar;
  const TDArray& series = by_bar ? BarValues : AxisValues;
  double low = 0, high = 0;
  // A curve on the price scale takes the range of closes in view, so that it lies over the prices
  // at their own height.
  if (ScaleMode == kPriceScale) {
    low = Table->History().ViewMin[kClose];
    high = Table->History().ViewMax[kClose];
  }
  // An inverted price range means there is none to use, and the curve falls back on its own
  // extremes in the span.
  if (ScaleMode != kPriceScale || high < low) RangeOf(series, first, last, low, high);
  DrawSeriesPart(series, canvas, rect, first, last, low, high, 0);
  // The bands are drawn thin and on the scale of the main curve so that the three can be compared.
  // They take no part in finding that scale and may run outside the rectangle.
  canvas.pen.width = 1;
  DrawSeriesPart(by_bar ? Band1BarValues : Band1AxisValues, canvas, rect, first, last, low, high,
                 0);
  DrawSeriesPart(by_bar ? Band2BarValues : Band2AxisValues, canvas, rect, first, last, low, high,
                 0);
}

// ---- TCurveTScaleElement -----------------------------------------------------

TCurveTScaleElement::TCurveTScaleElement(TFindDynamic& table, std::string_view name)
    : TStrategyElement(table, name, kOwnScale), AxisValues(AxisSeries(table)) {}

// Points with a missing part are dropped. A new point does not show in the axis values until
// Resample runs.
void TCurveTScaleElement::AddPoint(double moment, double value) {
  if (IsMissing(moment) || IsMissing(value)) return;
  Points.Add(moment, value, 0);
}

// Starts from an empty axis series, so a repeated call leaves no values of points that no longer
// match.
void TCurveTScaleElement::Resample() {
  AxisValues.Fill(kMissing);
  const TQoraDoubleList& axis = Table->History().TimeAxis;
  // Each point stands at the entry of its own moment: a creator leaves out
  // the moments without a value, so positions alone would shift every
  // point after such a gap. Both run in time order.
  std::int32_t k = 0;
  // Both lists are walked once and neither index goes back. With axis moments 10, 11, 12, 13 and
  // points at 11 and 13, entries 1 and 3 get values and entry 2 stays missing. A point takes part
  // only when its moment equals an entry's exactly. Entry 0 is not filled.
  for (std::int32_t i = 1; i < axis.Count() && k < Points.Count(); ++i) {
    const double moment = axis.Get(i);
    if (IsMissing(moment)) continue;
    while (k < Points.Count() && Points.Get(k).X < moment) ++k;
    if (k < Points.Count() && Points.Get(k).X == moment) AxisValues.SetValue(i, Points.Get(k).Y);
  }
}

void TCurveTScaleElement::Draw(platform::TCanvas& canvas, const TRect& rect, std::uint8_t mode) {
  if (mode == kDrawByBar) {
    // In this mode the span is given as bars, here the whole table.
    DrawRange(canvas, rect, 1, Table->Positions(), kDrawByBar);
    return;
  }
  SetSolidPen(canvas, Color, Width);
  DrawRange(canvas, rect, AxisValues.First(), AxisValues.Last(), kDrawOnAxis);
}

void TCurveTScaleElement::DrawRange(platform::TCanvas& canvas, const TRect& rect,
                                    std::int32_t first, std::int32_t last, std::uint8_t mode) {
  SetSolidPen(canvas, Color, Width);
  // Bar mode draws the points themselves between the moments of the two bars, so it does not
  // depend on Resample; the axis mode below does.
  if (mode == kDrawByBar) {
    // DrawXY scales the points it takes to their own extremes.
    Points.DrawXY(canvas, rect, Table->TimeOfBar(first), Table->TimeOfBar(last));
    return;
  }
  double low = 0, high = 0;
  RangeOf(AxisValues, first, last, low, high);
  DrawSeriesPart(AxisValues, canvas, rect, first, last, low, high, 0);
}

// ---- TPlanetsLineElement -----------------------------------------------------

TPlanetsLineElement::TPlanetsLineElement(TFindDynamic& table, std::int32_t scale_mode,
                                         std::string_view name,
                                         std::span<const TStrategyLine* const> lines)
    : TStrategyElement(table, name, scale_mode) {
  // The element owns copies, so later changes to the caller's lines do not reach it. Null entries
  // and lines that give no copy are left out.
  for (const TStrategyLine* line : lines)
    if (line != nullptr)
      if (std::unique_ptr<TStrategyLine> copy = line->CopyLine()) Lines.push_back(std::move(copy));
}

void TPlanetsLineElement::Draw(platform::TCanvas& canvas, const TRect& rect, std::uint8_t) {
  // Lines may run past the chart, so drawing is cut to the rectangle. A QRect made from two corner
  // points includes both of them, which keeps the right and bottom edge pixels.
  canvas.SetClipRect(QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right, rect.Bottom)));
  for (const auto& line : Lines)
    if (line->Shown()) line->DrawOnHistory(canvas, rect, 0, {line->LineColor(), line->LineColor()});
  // Without this, whatever is drawn next on the same canvas would still be cut to this rectangle.
  canvas.SetClipRect(QRect(QPoint(-kOpenClip, -kOpenClip), QPoint(kOpenClip, kOpenClip)));
}

void TPlanetsLineElement::DrawRange(platform::TCanvas& canvas, const TRect& rect,
                                    std::int32_t first, std::int32_t last, std::uint8_t) {
  canvas.SetClipRect(QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right, rect.Bottom)));
  // Hidden lines stay in the list and are skipped at each drawing, so they can be shown again
  // later.
  for (const auto& line : Lines)
    if (line->Shown())
      line->DrawOnInterval(canvas, rect, 0, {line->LineColor(), line->LineColor()}, first, last);
  canvas.SetClipRect(QRect(QPoint(-kOpenClip, -kOpenClip), QPoint(kOpenClip, kOpenClip)));
}

// ---- TTovrinProportionElement ------------------------------------------------

TTovrinProportionElement::TTovrinProportionElement(TFindDynamic& table, std::string_view name)
    : TStrategyElement(table, name, kPriceScale) {}

// Stores the two anchor points, the switches and the levels. Pixels are worked out at each
// drawing, so the element follows the span and rectangle it is given.
void TTovrinProportionElement::SetUp(bool show_price_levels, bool show_time_levels, double time1,
                                     double time2, double price1, double price2,
                                     std::span<const TProportionLevel, kProportionLevels> levels,
                                     std::span<const bool, kProportionLevels> level_on) {
  ShowPriceLevels = show_price_levels;
  ShowTimeLevels = show_time_levels;
  Time1 = time1;
  Time2 = time2;
  Price1 = price1;
  Price2 = price2;
  std::copy(levels.begin(), levels.end(), Levels.begin());
  std::copy(level_on.begin(), level_on.end(), LevelOn.begin());
}

void TTovrinProportionElement::Draw(platform::TCanvas& canvas, const TRect& rect, std::uint8_t) {
  // The mode is ignored: the span of this element is given in bars under either mode.
  DrawRange(canvas, rect, 1, Table->Positions(), kDrawByBar);
}

void TTovrinProportionElement::DrawRange(platform::TCanvas& canvas, const TRect& rect,
                                         std::int32_t first, std::int32_t last, std::uint8_t) {
  // A missing first moment means there are no anchor points, and nothing is drawn.
  if (IsMissing(Time1)) return;
  const double t1 = Table->TimeOfBar(first);
  const double t2 = Table->TimeOfBar(last);
  const int x1 = ValueToPixel(rect.Left, rect.Right, t1, t2, Time1);
  const int x2 = ValueToPixel(rect.Left, rect.Right, t1, t2, Time2);
  // The close range over the drawn span; the history's ranges are put back
  // after, since the chart around the element goes on drawing with them.
  TTime_Set& history = Table->History();
  // Copies, not references: the call below overwrites these ranges in the history.
  const auto view_min = history.ViewMin, view_max = history.ViewMax;
  const auto field_min = history.FieldMin, field_max = history.FieldMax;
  ComputeFieldRangesInTime(history, true, t1, t2, 10000.0);
  const double low = history.ViewMin[kClose];
  const double high = history.ViewMax[kClose];
  history.ViewMin = view_min;
  history.ViewMax = view_max;
  history.FieldMin = field_min;
  history.FieldMax = field_max;
  const int y1 = ValueToPixel(rect.Bottom, rect.Top, low, high, Price1);
  const int y2 = ValueToPixel(rect.Bottom, rect.Top, low, high, Price2);

  SetSolidPen(canvas, Color, 1);
  DrawArrow(canvas, x1, y1, x2, y2, 0.07, 12.0);
  for (std::size_t k = 0; k < kProportionLevels; ++k) {
    // A level needs both its own Enabled flag and the element's switch for it.
    if (!LevelOn[k] || !Levels[k].Enabled) continue;
    const double ratio = Levels[k].Ratio;
    if (ShowPriceLevels) {
      canvas.pen = platform::TPen{Color, 1, platform::PenStyle::DashDot, platform::PenMode::Copy};
      // Ratio 0 lies on the first anchor, 1 on the second, and others between or beyond: y1 = 300,
      // y2 = 100 and ratio 0.25 give 250.
      const auto y = static_cast<int>(std::lround(y1 + ratio * (y2 - y1)));
      canvas.MoveTo(rect.Left, y);
      canvas.LineTo(rect.Right, y);
    }
    if (ShowTimeLevels) {
      canvas.pen = platform::TPen{platform::clBlack, 1, platform::PenStyle::DashDot,
                                  platform::PenMode::Copy};
      const auto x = static_cast<int>(std::lround(x1 + ratio * (x2 - x1)));
      canvas.MoveTo(x, rect.Top);
      canvas.LineTo(x, rect.Bottom);
    }
  }
  // Ends the dash-dot style for what is drawn next; the colour stays that of the last pen used.
  SetSolidPen(canvas, canvas.pen.color, 1);
}

// ---- The table ---------------------------------------------------------------

TStrategyElement* StrategyElement(std::int32_t slot) {
  return ValidSlot(slot) ? Table().Slots[static_cast<std::size_t>(slot)].get() : nullptr;
}

// An occupied slot is not overwritten; it has to be deleted first. The element is taken by value,
// so a refused one is destroyed on return and the caller cannot try another slot with it.
bool PutStrategyElement(std::int32_t slot, std::unique_ptr<TStrategyElement> element) {
  if (!ValidSlot(slot) || StrategyElement(slot) != nullptr) return false;
  Table().Slots[static_cast<std::size_t>(slot)] = std::move(element);
  return true;
}

std::int32_t& StrategyElementCount() {
  return Table().Loaded;
}

// Gives the lowest empty slot, or -1 when the table is full.
std::int32_t FreeElementSlot() {
  for (std::int32_t s = 1; s <= kStrategySlots; ++s)
    if (StrategyElement(s) == nullptr) return s;
  return -1;
}

void ClearStrategyElements() {
  for (auto& slot : Table().Slots) slot.reset();
  Table().Loaded = 0;
}

void DeleteStrategyElement(std::int32_t slot) {
  if (StrategyElement(slot) == nullptr) return;
  auto& cells = Table().Slots;
  cells[static_cast<std::size_t>(slot)].reset();
  // The emptied cell moves to the end and the later elements close up: deleting slot 2 brings slot
  // 3 to 2 and slot 4 to 3. Slot numbers kept from before are then one too high, while pointers to
  // the remaining elements still hold. For the last slot the rotation does nothing.
  std::rotate(cells.begin() + slot, cells.begin() + slot + 1, cells.end());
}

// Must name the same kinds as ElementValueAtBar and ElementTimeSeries; a new kind with values has
// to be added in all three.
bool HasCurveValues(const TStrategyElement& element) {
  return dynamic_cast<const TCurveElement*>(&element) != nullptr ||
         dynamic_cast<const TCurveTScaleElement*>(&element) != nullptr;
}

std::int32_t SummableElementCount() {
  std::int32_t n = 0;
  for (std::int32_t s = 1; s <= kStrategySlots; ++s)
    if (const TStrategyElement* e = StrategyElement(s); e != nullptr && HasCurveValues(*e)) ++n;
  return n;
}

void ExtendPriceScalesForElements(TFindDynamic& table, std::uint8_t mode, double from, double to) {
  // The bounds start inverted, so the first value taken sets both.
  double lo = 1e27, hi = -1e27;
  const auto take = [&](double moment, double value) {
    if (IsMissing(moment) || moment < from || moment > to || IsMissing(value)) return;
    lo = std::min(lo, value);
    hi = std::max(hi, value);
  };
  TTime_Set& history = table.History();
  for (std::int32_t s = 1; s <= kStrategySlots; ++s) {
    const auto* e = dynamic_cast<const TCurveElement*>(StrategyElement(s));
    // Curves on their own scale say nothing about prices, and point curves and line elements fail
    // the cast.
    if (e == nullptr || e->ScaleMode != kPriceScale) continue;
    if (mode == kDrawByBar) {
      for (std::int32_t i = 1; i <= table.Positions(); ++i)
        take(table.TimeOfBar(i), e->BarValues.GetValue(i));
    } else {
      for (std::int32_t i = 0; i < history.TimeAxis.Count(); ++i)
        take(history.TimeAxis.Get(i), e->AxisValues.GetValue(i));
    }
  }
  // A single value, or values that are all equal, widen nothing.
  if (hi > lo) WidenMainPanelScales(history, lo, hi);
}

// ---- Summing and exporting -------------------------------------------------

double ElementValueAtBar(const TFindDynamic& table, const TStrategyElement& element,
                         std::int32_t bar) {
  if (const auto* curve = dynamic_cast<const TCurveElement*>(&element))
    return curve->BarValues.GetValue(bar);
  // Points need not fall on bars, so the value is asked for at the bar's moment.
  if (const auto* points = dynamic_cast<const TCurveTScaleElement*>(&element))
    return points->Points.InterpolateY(table.TimeOfBar(bar));
  return kMissing;
}

// Adds weight times value over the rows for each bar. A bar keeps a sum only when each row has a
// value there: 2 and 3 with weights 1 and 0.5 give 3.5, but if either is missing the bar is
// missing. The elements must not be null, and `sum` has to reach bar n.
void ComputeStrategySum(const TFindDynamic& table, std::span<const TSumRow> rows, TDArray& sum) {
  const std::int32_t n = table.Positions();
  sum.Fill(kMissing);
  // Kept apart from the sum, where missing just means that nothing has been added yet.
  std::vector<bool> complete(static_cast<std::size_t>(n) + 1, true);
  for (const TSumRow& row : rows) {
    // A row switched off adds 0 but still takes part, so its gaps blank the bars all the same.
    const double w = row.On ? row.Weight : 0.0;
    for (std::int32_t i = 1; i <= n; ++i) {
      const double v = ElementValueAtBar(table, *row.Element, i);
      if (IsMissing(v)) {
        complete[static_cast<std::size_t>(i)] = false;
        continue;
      }
      const double s = sum.GetValue(i);
      sum.SetValue(i, IsMissing(s) ? v * w : s + v * w);
    }
  }
  // Done last, since a row after the gap could start the sum of that bar afresh.
  for (std::int32_t i = 1; i <= n; ++i)
    if (!complete[static_cast<std::size_t>(i)]) sum.SetValue(i, kMissing);
}

TBarRange StepBarRange(TBarRange range, TRangeStep step, std::int32_t bars) {
  if (step == TRangeStep::Whole) return {1, bars};
  // A range 50..150 moves by 6: widening gives 44..156 and narrowing 56..144.
  const auto d = static_cast<std::int32_t>(std::nearbyint(0.06 * (range.Last - range.First)));
  const std::int32_t at_least_one = d == 0 ? 1 : d;
  TBarRange next = range;
  switch (step) {
    case TRangeStep::Widen:
      next = {range.First - at_least_one, range.Last + at_least_one};
      break;
    case TRangeStep::Narrow:
      // Uses the plain amount, so a range too short for a step of one stays as it is.
      next = {range.First + d, range.Last - d};
      break;
    case TRangeStep::Later:
      next = {range.First + at_least_one, range.Last + at_least_one};
      break;
    case TRangeStep::Earlier:
      next = {range.First - at_least_one, range.Last - at_least_one};
      break;
    case TRangeStep::Whole:
      break;
  }
  // Each end is held separately, so a shift against the edge narrows the range: 1..101 moved
  // earlier becomes 1..95.
  next.First = std::max(next.First, 1);
  next.Last = std::min(next.Last, bars);
  // The ends must stay at least 5 bars apart, otherwise the old range is given back. Whole returns
  // earlier and is not held to this.
  return next.Last - next.First > 4 ? next : range;
}

// Gives moment and value pairs without the missing ones. Points come with their own moments, not
// interpolated at bars as in the sum; an element without curve values gives an empty list.
std::vector<std::pair<double, double>> ElementTimeSeries(const TFindDynamic& table,
                                                         const TStrategyElement& element) {
  std::vector<std::pair<double, double>> pairs;
  if (const auto* curve = dynamic_cast<const TCurveElement*>(&element)) {
    for (std::int32_t i = 1; i <= table.Positions(); ++i)
      if (const double v = curve->BarValues.GetValue(i); !IsMissing(v))
        pairs.emplace_back(table.TimeOfBar(i), v);
  } else if (const auto* points = dynamic_cast<const TCurveTScaleElement*>(&element)) {
    for (std::int32_t i = 0; i < points->Points.Count(); ++i)
      if (const TDoubleAndDouble& p = points->Points.Get(i); !IsMissing(p.Y))
        pairs.emplace_back(p.X, p.Y);
  }
  return pairs;
}

// Sixteen bytes for each pair, moment first, with no header or count, so three pairs make 48 bytes
// and the number of pairs follows from the size. No pairs give an empty string.
std::string FundamentalsFileBytes(std::span<const std::pair<double, double>> pairs) {
  std::string bytes(pairs.size() * 2 * sizeof(double), '\0');
  auto* at = reinterpret_cast<std::uint8_t*>(bytes.data());
  for (const auto& [moment, value] : pairs) {
    PutField<double>(at, moment);
    PutField<double>(at + 8, value);
    at += 16;
  }
  return bytes;
}

}  // namespace pendrel
