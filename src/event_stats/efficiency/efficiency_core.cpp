/*
 * Carries an efficiency test from its occurrences to a drawn distribution of moves.
 * PrepareOccurrences turns Hits into Moments and blank Series, which the test then fills with
 * changes. After a mouse release ReleaseAt settles Entry and Exit, the trades are gathered, and
 * BuildMoves reduces each series to one move and hands the moves to the distribution that Draw
 * paints. K must stay the same from PrepareOccurrences to BuildMoves, because the series reach
 * only from -K to K.
 */
#include "event_stats/efficiency/efficiency_core.h"

#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/per_bar/grid_utilities.h"
#include "astro_kernel/series/position_series.h"
#include "event_stats/efficiency/simple_strategy.h"
#include "foundation/drawing/gradient_bars.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/chi_square.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "platform/canvas.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

// Below this many falls and expected falls together the chi-square of one
// degree of freedom says nothing worth printing.
constexpr std::int32_t kSmallestFallSample = 30;
constexpr std::size_t kTradeLineTemplateMax = 45;

}  // namespace

// With 5 rises where 20 were expected, and the up term the larger, Direction starts at 1 and turns
// to -1, since what stands out is a lack of rises. Equal terms start as up.
void ComputeUpDownTest(TUpDownTest& test) {
  const double up = ChiSquareTerm(test.Rises, test.ExpectedRises);
  const double down = ChiSquareTerm(test.Falls, test.ExpectedFalls);
  test.ChiSquare = std::max(up, down);
  test.Direction = up - down >= 0 ? 1 : -1;
  // The else matters when both counts fall short: a direction turned to 1 here must not be turned
  // back by the second test.
  if (test.Direction == -1 && test.Falls < test.ExpectedFalls)
    test.Direction = 1;
  else if (test.Direction == 1 && test.Rises < test.ExpectedRises)
    test.Direction = -1;
}

std::string UpDownTestText(const TUpDownTest& test, std::int32_t form) {
  const char* direction = test.Direction == 1 ? " up" : " down";
  if (form == 0) {
    // Rises play no part in this limit: 12 falls with 17 expected make 29 and print "...", with 18
    // expected the values appear.
    if (test.Falls + test.ExpectedFalls < kSmallestFallSample) return "...";
    return "Ch Sq=" + StrFormat("%5.2f", test.ChiSquare) +
           " (P=" + StrFormat("%5.2f", (1 - ChiSquareProbability(test.ChiSquare)) * 100) + "%)" +
           direction;
  }
  return OffsetText(test.FirstOffset, 0) + "->" + OffsetText(test.SecondOffset, 0) +
         "  chsq=" + StrFormat("%5.2f", test.ChiSquare) + direction;
}

std::string TradeLineTemplate(const TTime_Set& history) {
  std::string f;
  history.FieldFormat(3, f);
  std::string line = f + "$->" + f + "$=" + f + "$";
  if (line.size() > kTradeLineTemplateMax) line.resize(kTradeLineTemplateMax);
  return line;
}

std::string TradeLineText(const std::string& line_template, double entry_price, double exit_price) {
  // The template holds three conversions of FieldFormat's own making.
  return StrFormat(line_template.c_str(), entry_price, exit_price, exit_price - entry_price);
}

float StepDownMove(const TDArray& series, std::int32_t entry, std::int32_t exit, std::int32_t k) {
  const double at_exit = series.GetValue(exit);
  // A missing change at the chosen entry ends the search at once; gaps are stepped over only
  // further back.
  if (IsMissing(series.GetValue(entry)) || IsMissing(at_exit)) return static_cast<float>(kMissing);
  std::int32_t e = entry;
  double start = series.GetValue(e);
  double move = at_exit - start;
  // With 2.0 at offsets 1 and 3 and 0 at offset 0, the move from 1 to 3 is 0, so the entry steps
  // to 0 and the result is 2.0. A missing start is tested too, because subtracting its marker
  // would pass for a huge move.
  while ((move == 0 || IsMissing(start)) && e > -k) {
    --e;
    start = series.GetValue(e);
    move = at_exit - start;
  }
  if (move == 0 || IsMissing(start)) return static_cast<float>(kMissing);
  return static_cast<float>(move);
}

void TSpecDistribution::Draw(platform::TCanvas& canvas, const TRect& r, bool top_axis_line) {
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(r.Left, r.Top, r.Right, r.Bottom);
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  canvas.brush.style = platform::BrushStyle::Solid;
  TRect inner;
  MapRect(TRect{0, 0, 100, 100}, TRect{5, 5, 95, 90}, r, inner);
  // Stored before the early return, so LastRect fits the box even when no bars are drawn.
  LastRect = inner;
  if (DisplayMin == DisplayMax) return;
  const std::int32_t split = inner.Top + (inner.Bottom - inner.Top) * 65 / 100;
  const TRect bars{inner.Left, inner.Top, inner.Right, split};
  const TRect axis{inner.Left, split, inner.Right, inner.Bottom};
  // DisplayMin and DisplayMax limit the bar heights, Lo and Hi the values along the axis. Heights
  // of -2..3 grow from 0, those of 1..4 from 1.
  const double base = DisplayMin * DisplayMax < 0 ? 0 : DisplayMin;
  MapBarScale(Painter, 0, LastCell, DisplayMin, DisplayMax, base, bars, &canvas, 0xFF0000, 0x930000,
              0x0000FF, 0x000096, 6);
  for (std::int32_t c = 0; c <= LastCell; ++c) {
    const double v = Display[static_cast<std::size_t>(c)];
    if (!IsMissing(v)) DrawBarCell(Painter, c, 0, v, 100);
  }
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  DrawValueAxisVertical(canvas, axis, "%", Lo, Hi, 0);
  if (top_axis_line) {
    canvas.pen.color = platform::clBlack;
    canvas.MoveTo(axis.Left, axis.Top);
    canvas.LineTo(axis.Right, axis.Top);
  }
  if (Lo <= 0 && Hi >= 0) {
    const std::int32_t x0 = ValueToPixel(inner.Left, inner.Right, Lo, Hi, 0);
    canvas.pen.color = platform::clBlue;
    canvas.MoveTo(x0, inner.Top);
    canvas.LineTo(x0, inner.Bottom);
  }
}

void FillMoveDistribution(TSpecDistribution& distribution, std::span<const float> moves,
                          std::int32_t occurrences, float& lowest, float& highest) {
  // The number of occurrences picks the cell size, not the number of known moves: 10 occurrences
  // with 3 known moves get cells of 10.
  FillMoveDistributionInCells(distribution, moves, occurrences < 10 ? 36 : 10, lowest, highest);
}

void FillMoveDistributionInCells(TSpecDistribution& distribution, std::span<const float> moves,
                                 double cell_step, float& lowest, float& highest) {
  // With no known move both go back to the caller at these starting values.
  lowest = 1e9f;
  highest = -1e9f;
  for (const float m : moves) {
    if (IsMissing(m)) continue;
    lowest = std::min(lowest, m);
    highest = std::max(highest, m);
  }
  // Moves from -2 to 3 give a pad of 0.5 and the range -2.5..3.5. A single move of 1.5 gets
  // 0.5..2.5, which keeps the range from having no width.
  double pad = (static_cast<double>(highest) - lowest) / 10;
  if (pad == 0) pad = 1;
  distribution.SetRange(lowest - pad, highest + pad);
  for (const float m : moves)
    if (!IsMissing(m)) distribution.AddValue(m, 1);
  distribution.Rebin(0, 1, 0, cell_step);
}

TEfficiencyState::TEfficiencyState(TFindDynamic& table) : table_(table) {}

TEfficiencyState::~TEfficiencyState() = default;

double TEfficiencyState::BarInterval() const {
  return table_.History().TimeTick;
}

double TEfficiencyState::PriceAt(double moment) const {
  return table_.History().FieldValueAtBarTime(3, 1, moment);
}

double TEfficiencyState::Change(double a, double b) {
  // SignedProfit takes the earlier price first.
  return SignedProfit(b, a);
}

TTestingInterval HistoryTestingInterval(const TFindDynamic& table) {
  const TTime_Set& history = table.History();
  TTestingInterval interval;
  // With no bars LastBar stays level with FirstBar at 1, and the null test below takes the table's
  // end instead.
  interval.LastBar = std::max(1, history.BarCount());
  interval.Start = table.FirstMoment();
  const TSingle_Time_Set* last = history.Bar(history.BarCount());
  interval.End = last != nullptr ? last->Moment : table.LastMoment();
  return interval;
}

TTestingInterval HistoryTestingInterval(const TFindDynamic& table,
                                        std::optional<std::int32_t> lbc_slot) {
  TTestingInterval interval = HistoryTestingInterval(table);
  const TTime_Set& history = table.History();
  // The bar count is tested because the bar's moment is read without a null check. End becomes
  // that bar's moment, not the slot's.
  if (lbc_slot && history.BarCount() > 0) {
    interval.LastBar = history.BarIndexAtTime(0, table.TimeOfBar(*lbc_slot));
    interval.End = history.Bar(interval.LastBar)->Moment;
  }
  return interval;
}

void TEfficiencyState::ResetIntervalToHistory() {
  Interval = HistoryTestingInterval(table_);
}

void TEfficiencyState::ResetIntervalToTable() {
  Interval.FirstBar = 1;
  Interval.LastBar = std::max(1, table_.History().BarCount());
  Interval.Start = table_.FirstMoment();
  Interval.End = table_.LastMoment();
}

void TEfficiencyState::SetIntervalFromStrip(std::int32_t from, std::int32_t to,
                                            std::int32_t width) {
  const double t1 = table_.FirstMoment();
  const double tn = table_.LastMoment();
  // A width of 0 is raised to 1 to give the interpolation a span. On a strip 200 wide, a band from
  // 150 to 50 puts a at three quarters of the table and b at one quarter.
  const double a = LinearInterpolate(t1, tn, 0, std::max(1, width), from);
  const double b = LinearInterpolate(t1, tn, 0, std::max(1, width), to);
  // Put in order before holding them to the table, so that a band drawn
  // from right to left, even from beyond an edge, gives the same interval.
  Interval.Start = std::max(std::min(a, b), t1);
  Interval.End = std::min(std::max(a, b), tn);
  const TTime_Set& history = table_.History();
  // These lookups use the unordered moments, so the bars need a swap of their own. The 0 asks for
  // the nearest bar, where the trade lists pass 1 for the bar at or before.
  std::int32_t first = history.BarIndexAtTime(0, a);
  std::int32_t last = history.BarIndexAtTime(0, b);
  if (first > last) std::swap(first, last);
  Interval.LastBar = std::min(last, std::max(1, history.BarCount()));
  Interval.FirstBar = std::max(first, 1);
}

void TEfficiencyState::ReleaseAt(std::int32_t k) {
  if (k != kNoOffset && Entry != kNoOffset) {
    Exit = k;
    if (Exit < Entry) std::swap(Entry, Exit);
  }
  // Equal offsets mean a release where the press was; with no entry chosen they are also equal
  // while Exit is unset.
  if (k == kNoOffset || Entry == Exit) {
    Entry = kNoOffset;
    Exit = kNoOffset;
  }
}

void TEfficiencyState::ClearTrades() {
  Trades.clear();
  TradeLines.clear();
}

void TEfficiencyState::AddTrade(const TInfo& trade, std::string line) {
  Trades.push_back(trade);
  TradeLines.push_back(std::move(line));
}

void TEfficiencyState::AddBarMove(double t, std::int32_t j, double m) {
  const TTime_Set& history = table_.History();
  // Of 100 bars, 2..98 pass, so bars j and j + 1 both exist for the reads below.
  if (j <= 1 || j >= history.BarCount() - 1) return;
  const double p = history.Bar(j)->Fields[3];
  const double q = history.Bar(j + 1)->Fields[3];
  AddTrade(TInfo{t, p, q, m}, p != q ? TradeLineText(LineTemplate, p, q) : "*****");
}

void TEfficiencyState::ListBarMoves(std::int32_t k) {
  const double step = BarInterval();
  for (const double m : Moments) {
    if (IsMissing(m)) continue;
    const double t = m + k * step;
    if (t < table_.FirstMoment() || t > table_.LastMoment() || t < Interval.Start ||
        t > Interval.End)
      continue;
    AddBarMove(t, table_.History().BarIndexAtTime(1, t), m);
  }
  // Clearing the entry and the counts keeps the results of an earlier drag from being read as
  // those of the bar moves.
  Entry = kNoOffset;
  Rises = 0;
  Falls = 0;
}

void TEfficiencyState::PrepareOccurrences() {
  Occurrences = Hits.Count();
  Moments.assign(static_cast<std::size_t>(Occurrences), kMissing);
  TEventHit hit;
  for (std::int32_t i = 0; i < Occurrences; ++i) {
    Hits.GetHit(i, hit);
    Moments[static_cast<std::size_t>(i)] = hit.Moment;
  }
  Series.clear();
  Series.resize(static_cast<std::size_t>(Occurrences));
  for (auto& s : Series) {
    // Offsets that receive no change stay missing, which lets StepDownMove tell a gap from a
    // change of 0.
    s = std::make_unique<TDArray>(-K, K);
    s->Fill(kMissing);
  }
  Moves.assign(static_cast<std::size_t>(Occurrences), static_cast<float>(kMissing));
}

std::int32_t TEfficiencyState::BuildMoves() {
  const std::int32_t counted = CountRisesAndFalls(Trades, Rises, Falls);
  // Without a trade that has both prices, Moves and Distribution stay as they were.
  if (counted < 1) return counted;
  const std::int32_t e = std::min(Entry, Exit);
  const std::int32_t x = std::max(Entry, Exit);
  Moves.assign(static_cast<std::size_t>(Occurrences), static_cast<float>(kMissing));
  for (std::size_t j = 0; j < Moves.size() && j < Series.size(); ++j)
    if (Series[j]) Moves[j] = StepDownMove(*Series[j], e, x, K);
  FillMoveDistribution(Distribution, Moves, Occurrences, LowestMove, HighestMove);
  return counted;
}

std::int32_t CountRisesAndFalls(const std::vector<TInfo>& trades, std::int32_t& rises,
                                std::int32_t& falls) {
  rises = 0;
  falls = 0;
  std::int32_t counted = 0;
  // Trades of 10 to 12, 10 to 9 and 10 to 10 give one rise, one fall and a return value of 3.
  for (const TInfo& t : trades) {
    if (IsMissing(t.EntryPrice) || IsMissing(t.ExitPrice)) continue;
    ++counted;
    if (t.ExitPrice > t.EntryPrice)
      ++rises;
    else if (t.ExitPrice < t.EntryPrice)
      ++falls;
  }
  return counted;
}

}  // namespace pendrel
