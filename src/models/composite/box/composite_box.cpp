/*
 * Turns a list of weighted term curves into one sum per table bar, then judges that sum by
 * simulated trades and by its correlation with a target indicator. Attach sizes the arrays,
 * RefreshTarget fills the target, and RecalculateSum builds the sum and passes it on to
 * ComputeBuySell and ShowCorrelation. Results stay in the model's fields and arrays until the next
 * run. The target and the term curves must therefore be current before RecalculateSum, and a
 * change to terms, weights or Offset shows only after it runs again. The free functions build
 * captions and rescale a series for drawing.
 */
#include "models/composite/box/composite_box.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/per_bar/grid_utilities.h"
#include "astro_events/per_bar/signal_trades.h"
#include "astro_kernel/series/position_series.h"
#include "foundation/chart/name_tables.h"
#include "foundation/drawing/watermark.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/uniform_random.h"
#include "foundation/program/notifications.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "models/composite/composite_term.h"
#include "models/composite/view_range.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_settings.h"
#include "price/series/temp_array.h"
#include "shell/lbc_profile.h"
#include "shell/notifications.h"
#include "shell/run_options.h"
#include "shell/strategy_elements.h"

namespace pendrel {
namespace {

constexpr std::size_t kResultTextMax = 255;
// The fewest bars the view buttons leave, and the narrowest drag.
constexpr std::int32_t kLeastViewBars = 5;
// A difference of bar numbers, not a count: a drag may leave three bars, while kLeastViewBars
// counts the bars themselves.
constexpr std::int32_t kLeastDragSpan = 2;

std::string Upper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, which a plain char can hold.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Trimmed(std::string text) {
  const auto first = text.find_first_not_of(' ');
  // Text of blanks alone has no first character to start from, so it must return before substr is
  // given npos.
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

void DefinedRange(const TDArray& series, std::int32_t first, std::int32_t last, double& low,
                  double& high) {
  // The start values lie beyond the data on the wrong side, so the first defined value replaces
  // both. Callers detect a range without values by low > high.
  low = 1e19;
  high = -1e19;
  for (std::int32_t i = first; i <= last; ++i) {
    const double v = series.GetValue(i);
    if (IsMissing(v)) continue;
    low = std::min(low, v);
    high = std::max(high, v);
  }
}

TCompositeBoxSettings& CompositeBoxSettings() {
  // One instance serves the whole program; a change made through the reference is seen by the next
  // ReportButtonWanted call.
  static TCompositeBoxSettings settings;
  return settings;
}

bool ReportButtonWanted(const std::vector<std::string>& arguments) {
  // The setting is upper-cased too, so its own letter case does not matter either.
  const std::string word = Upper(CompositeBoxSettings().ReportWord);
  if (word.empty()) return false;
  // Index 0 is the program's name. The second bound lets the list hold fewer than two arguments,
  // or be empty.
  for (std::size_t i = 1; i <= 2 && i < arguments.size(); ++i)
    if (Upper(arguments[i]) == word) return true;
  return false;
}

std::string BoxTermListLine(const TCompositeBoxTerm& term) {
  if (!term.Rules().NewerCaptions)
    return term.Header + "  W " + StrFormat("%10.5f", term.W) + "  ORB " +
           AngleToStr(1, term.SpreadOrb);
  std::string line = term.Header + " W:" + FloatToAdaptive(false, term.W) +
                     " ORB:" + AngleToStr(1, term.SpreadOrb) + " SM:";
  // CyclesMode 0 hides Cycles altogether. Otherwise the padding is cut: 3 cycles format as " 3.0"
  // and print as "3.0".
  line += term.CyclesMode == 0 ? std::string("ALL") : Trimmed(StrFormat("%4.1f", term.Cycles));
  return line;
}

namespace {

std::string ObjectName(std::int32_t object) {
  // An object number outside the name table gives an empty name, so a caption is still built
  // around it.
  if (object < 0 || object >= static_cast<std::int32_t>(ObjectNames().size())) return "";
  std::string name = ObjectNames()[static_cast<std::size_t>(object)];
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

}  // namespace

std::string BoxTermCaption(const TCompositeBoxTerm& term, bool report) {
  std::string caption;
  if (term.Kind == kFixedPeriodBoxTerm) {
    caption = "Cycle " + StrFormat("%g", term.Period) + " d";
  } else {
    // Equal objects mean a single body, and this is tested before Midpoint, which then has no
    // effect on the caption. For pairs Obj2 is named first.
    if (term.Obj1 == term.Obj2)
      caption = "Composite " + ObjectName(term.Obj1) + " position ";
    else if (term.Midpoint)
      caption = "Composite " + ObjectName(term.Obj2) + " / " + ObjectName(term.Obj1) + " position ";
    else
      caption = "Composite " + ObjectName(term.Obj2) + " - " + ObjectName(term.Obj1) + " angle ";
    const bool newer = term.Rules().NewerCaptions;
    caption += TermCoordinateCaption(term.Zod, newer);
    if (newer)
      caption +=
          " (Orb=" + AngleToStr(1, term.SpreadOrb) + ", sm=" +
          (term.CyclesMode == 0 ? std::string("All") : Trimmed(StrFormat("%4.1f", term.Cycles))) +
          ")";
    else
      caption += "  Orb=" + AngleToStr(1, term.SpreadOrb);
  }
  if (!IsMissing(term.CyclesBeforeLbc)) {
    // The field is five wide and is not trimmed, so 3.5 cycles appear as " 3.50" with the blank
    // kept.
    const std::string cycles = StrFormat("%5.2f", term.CyclesBeforeLbc);
    caption += report ? " (" + cycles + " cyc)" : "  Cycles=" + cycles;
  }
  return caption;
}

std::string BoxTermIndexCaption(const TCompositeBoxTerm& term) {
  static constexpr const char* kAlgorithms[] = {"Synodic algorithm", "Auto Adjust", "Simple Index",
                                                "Random Value"};
  std::string index;
  IndicatorCaption(term.TargetSettings, index);
  const std::int32_t a = term.TargetAlgorithm;
  // An algorithm number outside 0..3 leaves the name blank instead of reading past the array.
  return "Index: " + index + "  Algorithm:" + (a >= 0 && a <= 3 ? kAlgorithms[a] : "");
}

std::vector<float> ScaledToUnit(const TDArray& series) {
  double low = 0, high = 0;
  DefinedRange(series, 1, series.Last(), low, high);
  // Sized by the last bar, with a negative Last() taken as an empty series.
  std::vector<float> values(static_cast<std::size_t>(std::max(series.Last(), 0)));
  for (std::int32_t i = 1; i <= series.Last(); ++i) {
    const double v = series.GetValue(i);
    double scaled = kMissing;
    // With a range of 2 to 6 a value of 3 becomes 0.25. The test high > low keeps a constant
    // series from dividing by zero, and bars without a value keep the missing marker, which
    // drawing code must expect among the 0..1 values.
    if (!IsMissing(v)) scaled = high > low ? (v - low) / (high - low) : 0;
    values[static_cast<std::size_t>(i - 1)] = static_cast<float>(scaled);
  }
  return values;
}

// ---- the model

const TCompositeBoxRules& NewerCompositeBoxRules() {
  static const TCompositeBoxRules rules;
  return rules;
}

const TCompositeBoxRules& OlderCompositeBoxRules() {
  // Built once on first use and never destroyed before exit. The model keeps only a pointer to its
  // rules, so rules passed to its constructor must live as long as the model does.
  static const TCompositeBoxRules rules{&OlderBoxTermRules(), true,
                                        std::string(kWatermarkText) + " composite report"};
  return rules;
}

TCompositeBoxModel::TCompositeBoxModel(TFindDynamic* table, const TPredictorProfile* profile,
                                       const TCompositeBoxRules& rules)
    : rules_(&rules), table_(nullptr), profile_(nullptr) {
  Attach(table, profile);
}

std::unique_ptr<TCompositeBoxTerm> TCompositeBoxModel::NewTerm() const {
  return MakeBoxTerm(*rules_->Terms, Points());
}

TCompositeBoxModel::~TCompositeBoxModel() = default;

void TCompositeBoxModel::Attach(TFindDynamic* table, const TPredictorProfile* profile) {
  // Both pointers are set before Points() is called, since it reads table_. The arrays are
  // replaced, so references taken earlier from Sum() or TargetCurve() become invalid. Terms keep
  // their old curves until RecomputeAllTerms gives them the new table and profile.
  table_ = table;
  profile_ = profile;
  const std::int32_t n = Points();
  const std::int32_t axis =
      (table_ != nullptr ? table_->History().TimeAxis.Count() : 0) + kAxisSpare;
  const auto empty = [](std::int32_t first, std::int32_t last) {
    auto a = std::make_unique<TDArray>(first, last);
    a->Fill(kMissing);
    return a;
  };
  sum_ = empty(1, n);
  target_ = empty(1, n);
  sum_axis_ = empty(0, axis);
  target_axis_ = empty(0, axis);
  // Marks made for the former table would not fit the new bars. Signals() returns null again until
  // ComputeBuySell makes new ones.
  signals_.reset();
  ViewFirst = 1;
  ViewLast = n;
}

std::int32_t TCompositeBoxModel::Points() const {
  // Never below 1, so that the arrays have at least one element and the clamps to 1..Points() have
  // a valid range even without a table.
  return table_ != nullptr ? std::max(table_->Positions(), 1) : 1;
}

std::int32_t TCompositeBoxModel::LbcBar() const {
  return profile_ != nullptr ? std::clamp(profile_->LbcTableBar(), 1, Points()) : 1;
}

std::int32_t TCompositeBoxModel::VerifyEndBar() const {
  return profile_ != nullptr ? std::clamp(profile_->VerifyEndTableBar(), 1, Points()) : 1;
}

// ---- the view

void TCompositeBoxModel::ShowAll() {
  ViewFirst = 1;
  ViewLast = Points();
  ViewFirstTime = table_ != nullptr ? table_->FirstMoment() : 0;
  ViewLastTime = table_ != nullptr ? table_->LastMoment() : 0;
  // The correlation of the "$" interval and the trades follow these two fields, but nothing is
  // recalculated here.
  ProfitFrom = LbcBar();
  ProfitTo = Points();
}

bool TCompositeBoxModel::SetView(std::int32_t a, std::int32_t b) {
  if (a > b) std::swap(a, b);
  a = std::max(a, 1);
  b = std::min(b, Points());
  // Tested after clamping: a drag from -4 to 2 becomes 1..2, whose difference of 1 is refused. A
  // drag wholly outside the bars gives a negative difference and is refused as well.
  if (b - a < kLeastDragSpan) return false;
  ViewFirst = a;
  ViewLast = b;
  ViewFirstTime = table_ != nullptr ? table_->TimeOfBar(a) : 0;
  ViewLastTime = table_ != nullptr ? table_->TimeOfBar(b) : 0;
  return true;
}

bool TCompositeBoxModel::StepView(TViewStep step) {
  // The step works on copies, so either refusal below leaves the view and its moments as they
  // were.
  std::int32_t first = ViewFirst, last = ViewLast;
  if (!StepViewRange(step, first, last, 1, Points(), 0)) return false;
  if (last - first + 1 < kLeastViewBars) return false;
  ViewFirst = first;
  ViewLast = last;
  ViewFirstTime = table_ != nullptr ? table_->TimeOfBar(first) : 0;
  ViewLastTime = table_ != nullptr ? table_->TimeOfBar(last) : 0;
  return true;
}

// ---- the target

void TCompositeBoxModel::RefreshTarget() {
  TDArray& target = *target_;
  target.Fill(kMissing);
  target_axis_->Fill(kMissing);
  // Zeros stand for a target without values; Randomize then gives every weight 0.
  TargetMax = TargetMin = 0;
  if (table_ == nullptr) return;
  TTime_Set& history = table_->History();
  // At least one element is allocated, even for a history without bars.
  TTempArray values(std::max(history.BarCount(), 1));
  values.Fill(kMissing);
  history.ComputeIndicator(Target, &values);
  // The limit keeps a point that falls in a gap or beyond the history from borrowing a distant
  // price. With a TimeTick of 1, a bar 2.5 away is accepted and one 3.5 away leaves the point
  // missing.
  const double reach = 3 * std::fabs(history.TimeTick);
  for (std::int32_t i = 1; i <= target.Last(); ++i) {
    const double moment = table_->TimeOfBar(i);
    const std::int32_t k = history.BarIndexAtTime(0, moment);
    const TSingle_Time_Set* bar = history.Bar(k);
    // The null test must precede the use of bar->Moment below, and the index test keeps k inside
    // the values computed for the history.
    if (bar == nullptr || k > values.Count()) continue;
    if (std::fabs(bar->Moment - moment) <= reach) target.SetValue(i, values[k]);
  }
  const TQoraDoubleList& axis = history.TimeAxis;
  for (std::int32_t j = 0; j < axis.Count(); ++j) {
    const double moment = axis.Get(j);
    if (IsMissing(moment)) continue;
    const std::int32_t b = table_->BarOfTime(moment);
    // The index j is the position in the time-axis list and starts at 0, unlike the bar numbers,
    // which start at 1.
    if (b >= 1) target_axis_->SetValue(j, target.GetValue(b));
  }
  double low = 0, high = 0;
  DefinedRange(target, 1, target.Last(), low, high);
  // A constant target passes with both limits equal; only a target without any defined value keeps
  // the zeros.
  if (low <= high) {
    TargetMin = low;
    TargetMax = high;
  }
}

// ---- the sum

void TCompositeBoxModel::RecalculateSum(bool flip) {
  TDArray& sum = *sum_;
  sum.Fill(kMissing);
  for (std::int32_t i = 1; i <= sum.Last(); ++i) {
    // Starting from the missing marker instead of 0 separates a bar that no term covers from one
    // whose terms add up to 0.
    double total = kMissing;
    for (const auto& term : Terms) {
      if (!term->Selected) continue;
      const double v = term->Curve().GetValue(i);
      if (IsMissing(v)) continue;
      // A term without a value here is left out, not counted as 0. Weights 0.5 and 0.2 on the
      // values 10 and missing give 5, and Offset is added once afterwards.
      total = IsMissing(total) ? term->W * v : total + term->W * v;
    }
    if (!IsMissing(total)) sum.SetValue(i, total + Offset);
  }
  // Smoothing comes before the marks, the correlation and the time-axis copy, so that all of them
  // describe the same curve.
  sum.Smooth(Smooth, 3);
  ComputeBuySell();
  // ComputeBuySell returns early when the marks are switched off, so the correlation is refreshed
  // here as well. It follows that call because the "$" interval may have been clamped there.
  ShowCorrelation(IntervalKind);

  TDArray& on_axis = *sum_axis_;
  on_axis.Fill(kMissing);
  if (table_ != nullptr) {
    const TQoraDoubleList& axis = table_->History().TimeAxis;
    for (std::int32_t j = 0; j < axis.Count(); ++j) {
      const double moment = axis.Get(j);
      if (IsMissing(moment)) continue;
      const std::int32_t b = table_->BarOfTime(moment);
      if (b != -1) on_axis.SetValue(j, sum.GetValue(b));
    }
  }
  if (!flip) return;
  // The marks and the correlation above stay those of the unflipped sum.
  for (TDArray* series : {&sum, &on_axis})
    for (std::int32_t i = series->First(); i <= series->Last(); ++i) {
      const double v = series->GetValue(i);
      if (!IsMissing(v)) series->SetValue(i, -v);
    }
}

// ---- buy and sell

void TCompositeBoxModel::Simulate() {
  // Needs a table and existing marks, as both are dereferenced; ComputeBuySell ensures this. Each
  // run overwrites the figures of the one before.
  const TSignalTrades t = SimulateSignalTrades(*table_, *signals_, &Trades);
  Profit = t.ProfitPct;
  BuyAndHold = t.BuyHoldPct;
  Annual = t.AnnualPct;
  TradeCount = t.Trades;
  Gains = t.Wins;
  Losses = t.Losses;
}

void TCompositeBoxModel::RefineMarks(double kind, double moved) {
  TDArray& marks = *signals_;
  const TDArray& sum = *sum_;
  const std::int32_t n = Points();
  // The next bar after `from` up to ProfitTo with a sum and the mark;
  // `from` itself when there is none.
  const auto next = [&](std::int32_t from, double mark) {
    for (std::int32_t i = from + 1; i <= ProfitTo; ++i)
      if (marks.GetValue(i) == mark && !IsMissing(sum.GetValue(i))) return i;
    return from;
  };
  // Starting one bar early makes ProfitFrom itself a candidate, and getting that start value back
  // means that no such mark exists.
  std::int32_t b = next(ProfitFrom - 1, kind);
  if (b == ProfitFrom - 1) return;
  for (;;) {
    const std::int32_t e = next(b, kind);
    if (e == b || b < 1 || b > n || e < 1 || e > n) return;
    // Relies on alternating marks, which place the next opposite mark between b and e. With buys
    // at 10 and 30, a sell at 18 and the highest sum at 22, the sell moves to 22. Marks before the
    // first or after the last `kind` stay in place.
    const std::int32_t h = next(b, moved);
    if (h != b) {
      std::int32_t best = h;
      double best_value = sum.GetValue(h);
      for (std::int32_t i = b + 1; i < e; ++i) {
        const double v = sum.GetValue(i);
        if (IsMissing(v)) continue;
        // The comparison is strict, so a mark stays where it is when another bar merely equals its
        // sum.
        if (moved > 0 ? v > best_value : v < best_value) {
          best = i;
          best_value = v;
        }
      }
      // Clear first, then set: when best equals h the second write restores the mark.
      marks.SetValue(h, 0);
      marks.SetValue(best, moved);
    }
    b = e;
  }
}

void TCompositeBoxModel::MakeResultText() {
  ResultText.clear();
  if (Profit == 0) return;
  // The figures have 100 as unchanged, so a Profit of 112.5 is shown as a gain of 12.5.
  std::string text =
      "Profit=" + ColouredResult(Profit - 100) + "% (B/H=" + ColouredResult(BuyAndHold - 100) +
      "%) Annual=" + ColouredResult(Annual - 100) + "% " + std::to_string(TradeCount) + "act";
  const std::int32_t judged = Gains + Losses;
  // Guards the division. With 3 gains and 1 loss the share is 300 / 4 = 75 per cent.
  if (judged > 0) {
    text += std::string(" ") + kStyledRed + std::to_string(Gains) + "(" +
            FloatToFixed(3, 1, Gains * 100.0 / judged) + "%) gains" + " " + kStyledBlue +
            std::to_string(Losses) + " losses";
  }
  // The limit counts the colour codes as well as the visible characters.
  if (text.size() > kResultTextMax) text.resize(kResultTextMax);
  ResultText = std::move(text);
}

void TCompositeBoxModel::MarkTurningPoints() {
  const TDArray& sum = *sum_;
  TDArray& marks = *signals_;
  TQoraDoubleList values;
  // Position 0 of this list is bar ProfitFrom, which is why the turns are written back at
  // ProfitFrom + k.
  for (std::int32_t i = ProfitFrom; i <= ProfitTo; ++i) values.Add(sum.GetValue(i));
  double low = 0, high = 0;
  DefinedRange(sum, ProfitFrom, ProfitTo, low, high);
  // A sum without any swing has no turning points; a threshold of 0 would
  // confirm one at every bar of a flat stretch.
  if (low < high) {
    // MinSwing is a share of the range inside the interval: with sums from -20 to 60 and a setting
    // of 30 the threshold is 24.
    const double threshold = (high - low) * MinSwing / 100;
    TQoraIntegerList turns;
    values.MarkTurningPoints(0, values.Count() - 1, threshold, turns);
    for (std::int32_t k = 0; k < turns.Count(); ++k) marks.SetValue(ProfitFrom + k, turns.Get(k));
  }
}

void MarkBandCrossings(const TDArray& sum, std::int32_t from, std::int32_t to, TDArray& marks) {
  // The band is taken from the whole sum, so moving the interval does not shift it. A mean of 10
  // and a deviation of 5 give a band from 9 to 11.
  TQoraDoubleList defined;
  for (std::int32_t i = sum.First(); i <= sum.Last(); ++i)
    if (!IsMissing(sum.GetValue(i))) defined.Add(sum.GetValue(i));
  double upper = 0, lower = 0;
  if (defined.Count() > 0) {
    const double mean = defined.Average(), deviation = defined.StdDev(0);
    upper = mean + 0.2 * deviation;
    lower = mean - 0.2 * deviation;
  }
  // Values inside the band fit no branch below and leave the state alone. With a band of 9 to 11,
  // the sums 8, 7, 10, 12, 14, 8 mark the 7 as a buy once 12 is reached and the 14 as a sell at
  // the last 8.
  bool above = false;
  std::int32_t high_bar = -1, low_bar = -1;
  double high = -1e18, low = 1e18;
  for (std::int32_t i = from; i <= to; ++i) {
    const double v = sum.GetValue(i);
    if (IsMissing(v)) continue;
    if (v > upper && !above) {
      // No low has been seen when the interval begins above the band, and then there is no buy to
      // mark.
      if (low_bar >= 0) marks.SetValue(low_bar, -1);
      high_bar = i;
      high = v;
      above = true;
    } else if (v < lower && !above) {
      if (v < low) {
        low_bar = i;
        low = v;
      }
    } else if (v < lower && above) {
      if (high_bar >= 0) marks.SetValue(high_bar, 1);
      low_bar = i;
      low = v;
      above = false;
    } else if (v > upper && above) {
      if (v > high) {
        high_bar = i;
        high = v;
      }
    }
  }
}

void TCompositeBoxModel::ComputeBuySell() {
  if (!ShowBuySell || table_ == nullptr) {
    // Only the text is cleared; the marks and figures of an earlier run remain in the model.
    ResultText.clear();
    return;
  }
  const std::int32_t n = Points();
  ProfitFrom = std::clamp(ProfitFrom, 1, n);
  // ProfitFrom must be clamped first, because it is the lower bound here. The corrected values
  // stay in the fields, and the new marks array covers exactly this interval.
  ProfitTo = std::clamp(ProfitTo, ProfitFrom, n);
  signals_ = std::make_unique<TDArray>(ProfitFrom, ProfitTo);
  TDArray& marks = *signals_;
  marks.Fill(0);

  if (rules_->BandMarks)
    MarkBandCrossings(*sum_, ProfitFrom, ProfitTo, marks);
  else
    MarkTurningPoints();

  // A run starts with a buy and ends with a sell. The ends of the interval
  // count: a low on its first bar is the run's first buy, and skipping it
  // would drop the sell after it and leave two buys in a row.
  for (std::int32_t i = ProfitFrom; i <= ProfitTo; ++i) {
    const double m = marks.GetValue(i);
    if (m == 0) continue;
    // Only the first mark met is examined, which suffices for alternating marks: +1, -1, +1, -1
    // becomes 0, -1, +1, 0 after both loops.
    if (m == 1) marks.SetValue(i, 0);
    break;
  }
  for (std::int32_t i = ProfitTo; i >= ProfitFrom; --i) {
    const double m = marks.GetValue(i);
    if (m == 0) continue;
    if (m == -1) marks.SetValue(i, 0);
    break;
  }
  if (rules_->BandMarks && MinSpread != 0) FilterAlternatingSignals(*table_, marks, MinSpread);
  Simulate();
  // Sells are moved between the buys first, then buys between the sells already moved. The
  // simulation after these calls must come last, so that the figures and the text belong to the
  // final marks.
  RefineMarks(-1, 1);
  RefineMarks(1, -1);
  Simulate();
  MakeResultText();
  ShowCorrelation(IntervalKind);
}

// ---- correlation

void TCompositeBoxModel::CorrelationOnRange(std::int32_t first, std::int32_t last,
                                            bool close_direction) {
  const std::int32_t n = Points();
  first = std::clamp(first, 1, n);
  last = std::clamp(last, 1, n);
  const TDArray& sum = *sum_;
  const TDArray& target = *target_;
  TQoraDoubleAndDoubleList pairs;
  for (std::int32_t i = first; i <= last; ++i) {
    const double s = sum.GetValue(i), t = target.GetValue(i);
    if (!IsMissing(s) && !IsMissing(t)) pairs.Add(s, t, 0);
  }
  // A range that is reversed after clamping yields no pairs, so the count is 0 and the correlation
  // missing.
  PairCount = pairs.Count();
  Correlation = PairCount > 0 ? pairs.Correlation(0) : kMissing;
  // CloseDirection keeps its previous value when it is not asked for.
  if (!close_direction || table_ == nullptr) return;
  const TTime_Set& history = table_->History();
  TQoraDoubleAndDoubleList moves;
  for (std::int32_t i = first; i <= last; ++i) {
    const double s = sum.GetValue(i);
    // A target value is not required here, so this list can hold more pairs than PairCount says.
    if (IsMissing(s)) continue;
    const TSingle_Time_Set* bar = history.Bar(RowPriceBar(*table_, i));
    if (bar != nullptr) moves.Add(bar->Fields[kClose], s, 0);
  }
  CloseDirection = moves.Count() > 0 ? moves.Correlation(10) : kMissing;
}

void TCompositeBoxModel::CorrelationOnIntervals(
    const std::vector<std::pair<std::int32_t, std::int32_t>>& intervals) {
  const TDArray& sum = *sum_;
  const TDArray& target = *target_;
  TQoraDoubleAndDoubleList pairs;
  for (std::int32_t i = 1; i <= Points(); ++i) {
    // A bar in several overlapping intervals is counted once, and interval ends outside the table
    // do no harm because only bars 1..N are tried.
    const bool inside = std::any_of(intervals.begin(), intervals.end(),
                                    [i](const auto& r) { return i >= r.first && i <= r.second; });
    if (!inside) continue;
    const double s = sum.GetValue(i), t = target.GetValue(i);
    if (!IsMissing(s) && !IsMissing(t)) pairs.Add(s, t, 0);
  }
  PairCount = pairs.Count();
  Correlation = PairCount > 0 ? pairs.Correlation(0) : kMissing;
}

void TCompositeBoxModel::IntervalBars(std::int32_t kind, std::int32_t& first,
                                      std::int32_t& last) const {
  const std::int32_t n = Points(), lbc = LbcBar(), verify = VerifyEndBar();
  // Neighbouring intervals share their border bar. With N = 500, the LBC at 300 and the
  // verification end at 400, A is 1..300, B is 300..400 and C is 400..500. Unlisted kinds fall to
  // the "$" interval.
  switch (kind) {
    case kBoxIntervalA:
      first = 1;
      last = lbc;
      break;
    case kBoxIntervalB:
      first = lbc;
      last = verify;
      break;
    case kBoxIntervalAB:
      first = 1;
      last = verify;
      break;
    case kBoxIntervalC:
      first = verify;
      last = n;
      break;
    case kBoxIntervalBC:
      first = lbc;
      last = n;
      break;
    default:
      first = ProfitFrom;
      last = ProfitTo;
      break;
  }
}

void TCompositeBoxModel::ShowCorrelation(std::int32_t kind) {
  std::int32_t first = 1, last = 1;
  IntervalBars(kind, first, last);
  CorrelationOnRange(first, last, false);
  // Strictly more pairs are needed: with a minimum of 10, ten pairs are too few and eleven are
  // enough.
  const bool shown = !IsMissing(Correlation) && PairCount > RunOptions().MinCorrelationPoints;
  CorrelationPositive = shown && Correlation > 0;
  CorrelationText =
      shown ? "Correlation=" + StrFormat("%7.4f", Correlation) : "not enough information";
}

// ---- the term list

void TCompositeBoxModel::DeleteTerm(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(Terms.size())) return;
  Terms.erase(Terms.begin() + index);
}

void TCompositeBoxModel::DeleteUncheckedTerms() {
  std::erase_if(Terms, [](const auto& term) { return !term->Selected; });
}

void TCompositeBoxModel::KeepFirst(std::int32_t count) {
  // Reaches resize only to shrink the list; growing it would append entries that no NewTerm call
  // has made.
  if (count >= 0 && count < static_cast<std::int32_t>(Terms.size()))
    Terms.resize(static_cast<std::size_t>(count));
}

void TCompositeBoxModel::RangeTermsByWeights() {
  // One bubble pass per term; only a strictly larger |W| moves forward, so
  // equal weights keep their order.
  const std::size_t n = Terms.size();
  // The sign is ignored: weights 0.2, -0.9, 0.5 end as -0.9, 0.5, 0.2. Writing i + 1 < n also
  // avoids the unsigned wrap of n - 1 for an empty list.
  for (std::size_t pass = 0; pass < n; ++pass)
    for (std::size_t i = 0; i + 1 < n; ++i)
      if (std::fabs(Terms[i + 1]->W) > std::fabs(Terms[i]->W)) std::swap(Terms[i], Terms[i + 1]);
}

void TCompositeBoxModel::Randomize() {
  // Avoids dividing by a count of 0; Offset is then left as it was.
  if (Terms.empty()) return;
  const double count = static_cast<double>(Terms.size());
  for (auto& term : Terms) {
    const double r = ProgramRandom().Value();
    // With a target from 100 to 200, four terms and r = 0.25, the weight is 175 * 0.01 / 4 =
    // 0.4375.
    term->W = (TargetMax - r * (TargetMax - TargetMin)) * 0.01 / count;
  }
  Offset = 0;
}

void TCompositeBoxModel::RandomizeWeights() {
  for (auto& term : Terms) term->W = 0.1 + ProgramRandom().Below(10000) / 10000.0;
}

void TCompositeBoxModel::RecomputeAllTerms() {
  // Unselected terms are included, so that selecting one later needs only RecalculateSum.
  for (auto& term : Terms) term->Recompute(table_, profile_);
}

// ---- outputs

std::unique_ptr<TStrategyElement> TCompositeBoxModel::MakeSumElement(
    const std::string& name) const {
  if (Terms.empty() || table_ == nullptr) return nullptr;
  // Takes the sum as the last RecalculateSum left it, including smoothing and any flip.
  const std::vector<float> values = ScaledToUnit(*sum_);
  return std::make_unique<TCurveElement>(*table_, values, name, kOwnScale);
}

bool TCompositeBoxModel::SumToStrategyElement(const std::string& name, std::uint32_t colour,
                                              std::int32_t width) {
  auto element = MakeSumElement(name);
  if (element == nullptr) return false;
  const std::int32_t slot = FreeElementSlot();
  if (slot < 0) return false;
  // Colour and width are set while the element is still owned here; the move below hands it over.
  element->Color = colour;
  element->Width = width;
  if (!PutStrategyElement(slot, std::move(element))) return false;
  // Sent only after the element is stored, so that forms reacting to the messages can find it.
  BroadcastToForms(kRepaintMessage, 0, 0);
  BroadcastToForms(kStrategyElementsMessage, 0, 0);
  return true;
}

std::vector<std::pair<double, double>> TCompositeBoxModel::SumSeries() const {
  std::vector<std::pair<double, double>> pairs;
  if (table_ == nullptr) return pairs;
  for (std::int32_t i = 1; i <= sum_->Last(); ++i) {
    const double v = sum_->GetValue(i);
    // Bars without a sum are left out, so a position in the result is not a bar number.
    if (!IsMissing(v)) pairs.emplace_back(table_->TimeOfBar(i), v);
  }
  return pairs;
}

}  // namespace pendrel
