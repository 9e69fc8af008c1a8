/*
 * Owns the bars and figures of one price history and keeps bar order, neighbour links and
 * indicator panels in step as they change. Bars fill slots 1..bar_count_ of an array sized once in
 * the constructor. Their Prev and Next links point at bar objects, not slots, so moving bars
 * between slots leaves the links valid, while removing or reordering bars means mending them.
 * Picking a figure goes from pixel distances, through a choice by the user if several are near, to
 * marking an anchor. The bar limit and default zone history are program-wide and read at
 * construction, so they must be set first.
 */
#include "price/history/price_history.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/files/line_reader.h"
#include "foundation/files/program_files.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "platform/canvas.h"
#include "platform/os.h"
#include "price/history/bar_interpolation.h"
#include "price/indicators/indicator_settings.h"
#include "price/series/split_gaps.h"

namespace pendrel {
namespace {

constexpr std::int32_t kMaxBarsLimit = 10'000'000;

// Not owned. While it is null, FiguresNear returns an empty list, which keeps the picking methods
// from reaching their unchecked calls.
TFigureServices* g_figure_services = nullptr;

// Kind -1 marks a slot without an indicator; scale_group 1 keeps a slot in the price panel, and
// any other value makes InSeparatePanel count it as outside.
struct SlotDefault {
  const char* name;
  std::int32_t kind;
  std::int32_t field;
  std::uint8_t scale_group;
  std::uint32_t normal;
  std::uint32_t select;
};

// Colours 0x00BBGGRR.
constexpr std::uint32_t kGreen = 0x008000, kRed = 0x0000FF, kBlue = 0xFF0000, kBlack = 0,
                        kTeal = 0x808000, kMaroon = 0x000080, kFuchsia = 0xFF00FF,
                        kOlive = 0x008080;

// The constructor copies one row per slot, so the table needs all sixteen: a row left out would
// have a null name, which must not be assigned to a std::string.
constexpr SlotDefault kSlotDefaults[kSlotCount] = {
    {"Open", 0, 0, 1, kGreen, kBlack},    {"High", 0, 1, 1, kRed, kBlack},
    {"Low", 0, 2, 1, kBlue, kBlack},      {"Close", 0, 3, 1, kBlack, kBlack},
    {"Volume", 0, 4, 0, kRed, kBlack},    {"Open Int", 0, 5, 0, kBlue, kBlack},
    {"RSI(14)", 0, 6, 100, kTeal, kTeal}, {"", -1, 0, 0, kRed, kRed},
    {"", -1, 0, 0, kBlue, kBlue},         {"", -1, 0, 0, kMaroon, kBlack},
    {"", -1, 0, 0, kRed, kBlack},         {"", -1, 0, 0, kBlue, kBlack},
    {"", -1, 0, 0, kRed, kBlack},         {"", -1, 0, 0, kFuchsia, kBlack},
    {"", -1, 0, 0, kOlive, kBlack},       {"", -1, 0, 0, kMaroon, kBlack}};

// Either side may be null. A null neighbour ends the chain on the other side: with no bar after
// it, the bar before gets a null Next.
void LinkNeighbours(TSingle_Time_Set* before, TSingle_Time_Set* after) {
  if (before != nullptr) before->Next = after;
  if (after != nullptr) after->Prev = before;
}

}  // namespace

std::int32_t& MaxBars() {
  // A history reads this once, while it is constructed; a later change leaves the arrays of
  // existing histories at their size.
  static std::int32_t max_bars = 250000;
  return max_bars;
}

bool ReadMaxBarsFile(std::int32_t& max_bars) {
  const std::string file = ProgramFilePath("") + kMaxBarsFileName;
  if (platform::FindFileIgnoringCase(file).empty()) return false;
  TLineReader reader;
  reader.Open(file);
  std::string line;
  if (!reader.Eof()) reader.ReadLine(line, static_cast<int>(kShortStringMax));
  reader.Close();
  std::int32_t value = 0;
  if (!StrToIntCheck(line, value)) return false;
  // A file saying 500 gives 1000 and one saying 20000000 gives 10000000. The lower limit here is
  // 1000, whereas a limit passed to the TTime_Set constructor may go down to 1.
  max_bars = std::clamp(value, 1000, kMaxBarsLimit);
  return true;
}

T_TZ& DefaultZoneHistory() {
  static T_TZ zone;
  return zone;
}

bool LoadDefaultZoneHistory() {
  return DefaultZoneHistory().LoadFromFile(ProgramFilePath("") + "TZ.tz_def");
}

// Looks up both anchor moments and the measuring basis once, so they stay fixed for this object
// even if the program setting changes later. The anchors count as present only when both bar
// numbers exist in the history.
TBarInterpolation::TBarInterpolation(const TTime_Set& history, std::int32_t bar1, std::int32_t bar2,
                                     double value1, double value2, double exponent, int mode)
    : history_(history),
      bar1_(bar1),
      bar2_(bar2),
      value1_(value1),
      value2_(value2),
      exponent_(exponent),
      mode_(mode),
      by_time_(Program().DetrendedZigzagBasis == 1) {
  const TSingle_Time_Set* a = history.Bar(bar1);
  const TSingle_Time_Set* b = history.Bar(bar2);
  if (a != nullptr && b != nullptr) {
    anchors_ = true;
    moment1_ = a->Moment;
    moment2_ = b->Moment;
  }
}

double InterpolateBetweenBars(const TTime_Set& history, std::int32_t bar1, std::int32_t bar2,
                              double value1, double value2, std::int32_t bar_x, double exponent,
                              int mode) {
  return TBarInterpolation(history, bar1, bar2, value1, value2, exponent, mode).At(bar_x);
}

void SetFigureServices(TFigureServices* services) {
  g_figure_services = services;
}
TFigureServices* FigureServices() {
  return g_figure_services;
}

// Either branch changes the program-wide limit, not just this history's. With -1 and no readable
// number in the file, the limit set before stays in force.
TTime_Set::TTime_Set(std::int32_t max_bars, double bar_interval) : TimeTick(bar_interval) {
  if (max_bars == -1) {
    ReadMaxBarsFile(MaxBars());
  } else {
    MaxBars() = std::clamp(max_bars, 1, kMaxBarsLimit);
  }
  // A copy, so loading the default zone history later does not reach histories that already exist.
  ExchangeZone.Assign(DefaultZoneHistory());
  TradeTime = DefaultTradeTime();
  ClearDataSource(DataSource);
  // One entry more than the limit, because slot 0 stays empty: a limit of 1000 makes 1001 entries
  // and Capacity() 1000.
  bars_.resize(static_cast<std::size_t>(MaxBars()) + 1);
  bar_sessions_.assign(static_cast<std::size_t>(MaxBars()) + 1, 0);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const SlotDefault& d = kSlotDefaults[slot];
    const auto i = static_cast<std::size_t>(slot);
    FieldNames[i] = d.name;
    Slots.IndicatorSettings[i].SetKind(d.kind);
    Slots.IndicatorSettings[i].SetStdField(d.field);
    Slots.ScaleGroup[i] = d.scale_group;
    Slots.NormalColour[i] = d.normal;
    Slots.SelectColour[i] = d.select;
    Slots.LineWidth[i] = 1;
    Slots.PanelIndex[i] = 1;
  }
}

TTime_Set::~TTime_Set() = default;

// Takes ownership in either case, so a refused bar is destroyed on return. The new bar's links are
// not set here; SortBarsByTime, for one, builds them.
bool TTime_Set::AddBar(std::unique_ptr<TSingle_Time_Set> bar) {
  if (bar == nullptr || bar_count_ >= Capacity()) return false;
  ++bar_count_;
  bars_[static_cast<std::size_t>(bar_count_)] = std::move(bar);
  return true;
}

void TTime_Set::SetBarSession(std::int32_t index, std::int32_t session) {
  if (index >= 0 && index <= Capacity()) bar_sessions_[static_cast<std::size_t>(index)] = session;
}

// The figures go last because ClearPrimitives messages the windows, which then find the bars and
// axis already empty.
void TTime_Set::ClearBars() {
  for (auto& bar : bars_) bar.reset();
  Loaded = false;
  LoadedFile.clear();
  LoadedFileName.clear();
  bar_count_ = 0;
  TimeAxis.Clear();
  AxisSessions.Clear();
  ClearPrimitives();
}

void TTime_Set::DeleteBar(std::int32_t index) {
  if (index < 1 || index > bar_count_) return;
  const auto i = static_cast<std::size_t>(index);
  // Both neighbours are fetched while the slot numbers still hold. The pointers stay good after
  // the move, which shifts ownership between slots and leaves the bar objects where they are.
  TSingle_Time_Set* before = index > 1 ? bars_[i - 1].get() : nullptr;
  TSingle_Time_Set* after = index < bar_count_ ? bars_[i + 1].get() : nullptr;
  // With five bars and index 3, bars 4 and 5 move to slots 3 and 4, and the assignment to slot 3
  // frees the deleted bar.
  std::move(bars_.begin() + index + 1, bars_.begin() + bar_count_ + 1, bars_.begin() + index);
  --bar_count_;
  LinkNeighbours(before, after);
}

// A negative `keep` counts as 0 and empties the history; a `keep` of at least the bar count
// changes nothing and reports 0 removed.
void TTime_Set::KeepLastBars(std::int32_t keep, std::int32_t& removed) {
  removed = 0;
  keep = std::max(keep, 0);
  if (keep >= bar_count_) return;
  removed = bar_count_ - keep;
  auto first = bars_.begin() + 1;
  // With ten bars and keep 3, slots 8..10 move to 1..3, freeing the bars there; the loop below
  // then frees those left in 4..7.
  std::move(first + removed, first + bar_count_, first);
  for (auto it = first + keep; it != first + bar_count_; ++it) it->reset();
  bar_count_ = keep;
  // The new first bar still points at a freed bar. The links between the kept bars need no change.
  if (keep > 0) bars_[1]->Prev = nullptr;
}

// Moments 5, 3, missing, 2, 1 become 3, 5, missing, 1, 2.
void TTime_Set::SortBarsByTime() {
  if (bar_count_ < 2) return;
  auto first = bars_.begin() + 1;
  const auto last = first + bar_count_;
  const auto by_moment = [](const std::unique_ptr<TSingle_Time_Set>& a,
                            const std::unique_ptr<TSingle_Time_Set>& b) {
    return a->Moment < b->Moment;
  };
  // A bar without a moment cannot be placed: it stays, and the runs on
  // either side of it are sorted apart.
  while (first != last) {
    auto end = std::find_if(first, last, [](const auto& bar) { return IsMissing(bar->Moment); });
    std::stable_sort(first, end, by_moment);
    // Steps over the bar without a moment, but not beyond the end when the last run reaches it.
    first = end == last ? last : end + 1;
  }
  for (std::int32_t i = 1; i <= bar_count_; ++i)
    LinkNeighbours(i > 1 ? bars_[static_cast<std::size_t>(i - 1)].get() : nullptr,
                   bars_[static_cast<std::size_t>(i)].get());
  bars_[1]->Prev = nullptr;
  // The loop sets Next only on bars that have a follower, so the last bar could otherwise keep a
  // link from its old place.
  bars_[static_cast<std::size_t>(bar_count_)]->Next = nullptr;
}

void TTime_Set::TouchBars() {
  // Walks the whole array, not just 1..bar_count_, so empty slots, slot 0 among them, have to be
  // passed over.
  for (auto& bar : bars_)
    if (bar != nullptr) bar->Refresh();
}

bool TTime_Set::IsIntraday() const {
  // TimeTick counts Julian centuries of 36525 days, hence limits in days divided by 36525. A daily
  // bar, 1 / 36525, is neither intraday nor longer than two days.
  return TimeTick <= 0.2125 / 36525;
}

bool TTime_Set::IsLongerThanTwoDays() const {
  return TimeTick > 2.0 / 36525;
}

void TTime_Set::AddPrimitive(std::unique_ptr<TPrimitiveAbstract> figure) {
  if (figure != nullptr) primitives_.push_back(std::move(figure));
}

std::vector<std::unique_ptr<TPrimitiveAbstract>> TTime_Set::TakePrimitives() {
  return std::exchange(primitives_, {});
}

void TTime_Set::ClearPrimitives() {
  primitives_.clear();
  BroadcastToForms(kFiguresChangedMessage, 0, 0);
}

void TTime_Set::DeletePrimitive(const TPrimitiveAbstract* figure) {
  // Compares addresses only and never reads through `figure`. When it is found, the caller's
  // pointer is dangling after the erase.
  const auto found = std::find_if(primitives_.begin(), primitives_.end(),
                                  [figure](const auto& p) { return p.get() == figure; });
  if (found != primitives_.end()) primitives_.erase(found);
  BroadcastToForms(kFiguresChangedMessage, 0, 0);
}

// Stores the measured distance in every figure, near or not. The returned pointers are still owned
// by primitives_ and end with their figures. A non-empty result implies that figure services are
// registered, which PickPrimitive and MarkAnchor rely on.
std::vector<TPrimitiveAbstract*> TTime_Set::FiguresNear(const TRect& chart, int x,
                                                        std::uint8_t anchor, int y, double t1,
                                                        double t2, double p1, double p2) {
  std::vector<TPrimitiveAbstract*> near;
  TFigureServices* services = FigureServices();
  if (services == nullptr) return near;
  const double radius = Program().PrimitivePickRadius;
  for (const auto& figure : primitives_) {
    figure->LastHitDistance = services->HitDistance(*figure, chart, x, anchor, y, t1, t2, p1, p2);
    if (!IsMissing(figure->LastHitDistance) && figure->LastHitDistance <= radius)
      near.push_back(figure.get());
  }
  return near;
}

// Calls the figure services without a null check, so it may run only for figures that FiguresNear
// returned.
void TTime_Set::MarkAnchor(TPrimitiveAbstract& figure, const TRect& chart, int x,
                           std::uint8_t anchor, int y, double t1, double t2, double p1, double p2) {
  const double width = chart.Right - chart.Left;
  const double height = chart.Bottom - chart.Top;
  // Maps the pixel linearly to a moment and a price, with p1 at the top. For Top 0, Bottom 200, y
  // 50, p1 120 and p2 80 the price is 120 + 50 * -40 / 200 = 110. A chart of no width or height
  // takes t1 or p1 instead of dividing by zero.
  const double moment = width != 0 ? t1 + (x - chart.Left) * (t2 - t1) / width : t1;
  const double price = height != 0 ? p1 + (y - chart.Top) * (p2 - p1) / height : p1;
  FigureServices()->NearAnchor(figure, chart, anchor, moment, price, t1, t2, p1, p2);
}

TPrimitiveAbstract* TTime_Set::PickPrimitive(const TRect& chart, int x, std::uint8_t anchor, int y,
                                             double t1, double t2, double p1, double p2) {
  const std::vector<TPrimitiveAbstract*> near = FiguresNear(chart, x, anchor, y, t1, t2, p1, p2);
  if (near.empty()) return nullptr;
  TPrimitiveAbstract* picked = near.front();
  if (near.size() > 1) {
    std::vector<std::string> captions;
    for (const TPrimitiveAbstract* figure : near)
      captions.push_back(FigureServices()->Caption(*figure));
    // Captions and figures share one order, so the answer indexes `near` directly. An answer
    // outside the list, such as -1 for a cancelled choice, picks nothing and marks no anchor.
    const int chosen = FigureServices()->ChooseFigure(captions, near);
    if (chosen < 0 || chosen >= static_cast<int>(near.size())) return nullptr;
    picked = near[static_cast<std::size_t>(chosen)];
  }
  MarkAnchor(*picked, chart, x, anchor, y, t1, t2, p1, p2);
  return picked;
}

// Replaces what `near` held. Here `anchor` comes before `x`, while FiguresNear and MarkAnchor take
// `x` first; both are integers, so a swap would compile unnoticed.
void TTime_Set::PrimitivesNear(std::vector<TPrimitiveAbstract*>& near, const TRect& chart,
                               std::uint8_t anchor, int x, int y, double t1, double t2, double p1,
                               double p2) {
  near = FiguresNear(chart, x, anchor, y, t1, t2, p1, p2);
  for (TPrimitiveAbstract* figure : near) MarkAnchor(*figure, chart, x, anchor, y, t1, t2, p1, p2);
}

bool TTime_Set::InSeparatePanel(int slot) const {
  const auto i = static_cast<std::size_t>(slot);
  return ShownSlots.test(i) && Slots.IndicatorSettings[i].Kind() != -1 && Slots.ScaleGroup[i] != 1;
}

// Goes by NeedsOwnPanel of the settings, not by the slot's ScaleGroup as InSeparatePanel does, so
// the two can differ for the same slot.
void TTime_Set::IndicatorSlotsOfGroup(bool own_panel, TSlotSet& found) const {
  found.reset();
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const auto i = static_cast<std::size_t>(slot);
    if (ShownSlots.test(i) && Slots.IndicatorSettings[i].Kind() != -1 &&
        NeedsOwnPanel(Slots.IndicatorSettings[i]) == own_panel)
      found.set(i);
  }
}

bool TTime_Set::HasIndicatorOfGroup() const {
  TSlotSet found;
  IndicatorSlotsOfGroup(true, found);
  return found.any();
}

void TTime_Set::IndicatorSlotsInPanel(std::int32_t panel, TSlotSet& found) const {
  found.reset();
  for (int slot = 0; slot < kSlotCount; ++slot)
    if (InSeparatePanel(slot) && Slots.PanelIndex[static_cast<std::size_t>(slot)] == panel)
      found.set(static_cast<std::size_t>(slot));
}

// Only slots that InSeparatePanel accepts count as using a panel or get a new number; hidden slots
// keep theirs.
void TTime_Set::CompactPanelIndexes() {
  const auto panels_in_use = [this] {
    TSlotSet used;
    for (int slot = 0; slot < kSlotCount; ++slot) {
      const std::int32_t panel = Slots.PanelIndex[static_cast<std::size_t>(slot)];
      // The range check comes first because std::bitset::set throws for a position outside its 256
      // bits.
      if (InSeparatePanel(slot) && panel >= 0 && panel <= 255)
        used.set(static_cast<std::size_t>(panel));
    }
    return used;
  };
  TSlotSet used = panels_in_use();
  for (std::size_t v = 2; v <= 10; ++v) {
    // Acts where panel v is used and v - 1 is free, moving v and every higher panel down by one.
    // As v starts at 2, no number drops below 1.
    if (!used.test(v) || used.test(v - 1)) continue;
    for (int slot = 0; slot < kSlotCount; ++slot) {
      std::int32_t& panel = Slots.PanelIndex[static_cast<std::size_t>(slot)];
      if (InSeparatePanel(slot) && panel >= static_cast<std::int32_t>(v)) --panel;
    }
    // Later values of v must see the new numbers. Panels 1, 3, 5 become 1, 2, 4 at v = 3, and then
    // 1, 2, 3 at v = 4.
    used = panels_in_use();
  }
}

void TTime_Set::DrawPanelCaptions(platform::TCanvas& canvas, const TRect& panel_rect,
                                  std::uint8_t panel, bool draw) const {
  if (!draw) return;
  // The canvas belongs to the caller, so its font and brush are put back at the end.
  const platform::TFontSpec saved_font = canvas.font;
  const platform::TBrush saved_brush = canvas.brush;
  canvas.font.name = Program().StandardFontName;
  canvas.font.size = 8;
  canvas.font.bold = canvas.font.italic = canvas.font.underline = canvas.font.strikeout = false;
  // A clear brush keeps TextOut from filling a box behind each caption.
  canvas.brush.style = platform::BrushStyle::Clear;
  int y = panel_rect.Top;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const auto i = static_cast<std::size_t>(slot);
    if (!InSeparatePanel(slot) || Slots.PanelIndex[i] != panel) continue;
    std::string caption;
    IndicatorShortCaption(Slots.IndicatorSettings[i], caption);
    caption = ShortenWithDots(caption, 14);
    canvas.font.color = Slots.NormalColour[i];
    canvas.TextOut(panel_rect.Left + 1, y, caption);
    y += canvas.TextHeight(caption);
  }
  canvas.font = saved_font;
  canvas.brush = saved_brush;
}

}  // namespace pendrel

namespace pendrel {

bool TTime_Set::HasSplitGap(std::uint8_t percent) const {
  // The size of the gap counts without its sign, so falls and rises are treated alike, and the
  // first one large enough ends the search.
  for (double gap : FindSplitGaps(*this))
    if (std::fabs(gap) >= percent) return true;
  return false;
}

}  // namespace pendrel
