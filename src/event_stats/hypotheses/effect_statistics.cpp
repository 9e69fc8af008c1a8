/*
 * Keeps an event's measured price effect as figures its creator supplies, marks the bars covered
 * by the effect windows and turns the figures into one-line texts. The factories share one private
 * constructor that takes over the event, series and moments; they then store the kind and counts
 * and run MarkEffectBars, which needs the window limits in place. EffectText chooses its figures
 * by kind: EffectValue for 1 and -1, up, down and control counts with chi-square for 10 and -10,
 * cases against a threshold for 100 and 101.
 */
#include "event_stats/hypotheses/effect_statistics.h"

#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"

namespace pendrel {

namespace {

std::string Int(std::int32_t n) {
  return std::to_string(n);
}

}  // namespace

// The table is held by pointer, not copied, so it must outlive this object. The flag set is sized
// here from the table's bar count, which MarkEffectBars reads again, so the two must still agree
// whenever that method runs.
TEasyStrategy::TEasyStrategy(const TEventDef& event, const TDArray& series,
                             const TQoraDoubleList& moments, const TFindDynamic& table)
    : table_(&table),
      event_(event),
      series_(series),
      moments_(TQoraDoubleList::CreateCopy(moments)),
      bar_flags_(table.BarCount()) {}

std::unique_ptr<TEasyStrategy> TEasyStrategy::CreateUpDown(
    const TEventDef& event, std::int32_t kind, std::int32_t first, std::int32_t last,
    std::int32_t up, std::int32_t down, const TDArray& series, const TQoraDoubleList& moments,
    const TFindDynamic& table, std::uint8_t byte1, std::uint8_t byte2, double share,
    double chi_square) {
  std::unique_ptr<TEasyStrategy> s(new TEasyStrategy(event, series, moments, table));
  s->Kind = kind;
  s->WindowFirst = first;
  s->WindowLast = last;
  s->UpCount = up;
  s->DownCount = down;
  s->Byte1 = byte1;
  s->Byte2 = byte2;
  // Reads WindowFirst and WindowLast, so it must follow their assignment; run earlier, it would
  // use the initial 0..0 window and mark just each occurrence's own bar.
  s->MarkEffectBars();
  s->Share = share;
  s->ChiSquare = chi_square;
  return s;
}

std::unique_ptr<TEasyStrategy> TEasyStrategy::CreateWithControl(
    const TEventDef& event, std::int32_t kind, std::int32_t first, std::int32_t last,
    std::int32_t up, std::int32_t down, std::int32_t control_up, std::int32_t control_down,
    const TDArray& series, const TQoraDoubleList& moments, const TFindDynamic& table,
    std::uint8_t byte1, std::uint8_t byte2, double share, double chi_square) {
  // CreateUpDown does the whole setup, bar flags included. The control counts serve only the
  // texts, so storing them afterwards leaves nothing to recompute.
  std::unique_ptr<TEasyStrategy> s = CreateUpDown(event, kind, first, last, up, down, series,
                                                  moments, table, byte1, byte2, share, chi_square);
  s->ControlUpCount = control_up;
  s->ControlDownCount = control_down;
  return s;
}

std::unique_ptr<TEasyStrategy> TEasyStrategy::CreateThreshold(
    std::int32_t kind, const TEventDef& event, std::int32_t cases_above, std::int32_t total_cases,
    double threshold, const TDArray& series, const TQoraDoubleList& moments,
    const TFindDynamic& table, std::uint8_t /*byte1*/, std::uint8_t /*byte2*/, double share,
    double chi_square) {
  std::unique_ptr<TEasyStrategy> s(new TEasyStrategy(event, series, moments, table));
  s->Kind = kind;
  s->CasesAbove = cases_above;
  s->TotalCases = total_cases;
  s->ThresholdPercent = threshold;
  // The window limits still hold their initial 0..0 here, which is what confines the marking to
  // one bar per occurrence.
  s->MarkEffectBars();
  s->Share = share;
  s->ChiSquare = chi_square;
  return s;
}

// With 30 up and 10 down, kind 1 gives 75 and kind -1 gives 25. The sum is taken in 64 bits so
// that two large counts cannot overflow.
double TEasyStrategy::EffectValue() const {
  // With no counts at all there is no effect to speak of.
  const std::int64_t counted = std::int64_t{UpCount} + DownCount;
  if (counted == 0) return 0;
  if (Kind == 1) return 100.0 * UpCount / static_cast<double>(counted);
  if (Kind == -1) return 100.0 * DownCount / static_cast<double>(counted);
  return 0;
}

// The pieces are formatted first and the switch only arranges them; a kind and form without a
// branch leave the text empty. The negative kinds name the down count first.
std::string TEasyStrategy::EffectText(int form) const {
  const std::string v = StrFormat("%5.1f", EffectValue());
  const std::string s = StrFormat("%5.1f", Share);
  const std::string c = TrimShort(StrFormat("%4.2f", ChiSquare));
  const std::string t = TrimShort(StrFormat("%4.2f", ThresholdPercent));
  const std::string u = Int(UpCount), d = Int(DownCount);
  const std::string cu = Int(ControlUpCount), cd = Int(ControlDownCount);
  std::string text;
  switch (Kind) {
    case 1:
      if (form == 0) text = " " + v + "% (" + u + " up/ " + d + " down)";
      if (form == 1) text = "EFFECT " + v + " (" + u + " up : " + d + " down)";
      if (form == 2) text = "Effect=" + v + "% (" + u + " up / " + d + " down)";
      break;
    case -1:
      if (form == 0) text = " " + v + "%  (" + d + " down/ " + u + " up)";
      if (form == 1) text = "EFFECT " + v + "  (" + d + " down : " + u + " up)";
      if (form == 2) text = "Effect=" + v + "%  (" + d + " down / " + u + " up)";
      break;
    // Share appears only in form 1 of this kind and of -10; EffectValue is 0 for both, so its text
    // is not used here.
    case 10:
      if (form == 0) text = " " + u + " up (contr=" + cu + "  chi=" + c + ")";
      if (form == 1)
        text = " EFFECT " + s + "   " + u + " up: " + d + " down (contr " + cu + ": " + cd +
               "  chi " + c + ")";
      if (form == 2)
        text = u + " up/ " + d + " down (control " + cu + "up/ " + cd + " down chi sq=" + c + ")";
      break;
    case -10:
      if (form == 0) text = " " + d + " down (contr=" + cd + "  chi=" + c + ")";
      if (form == 1)
        text = " EFFECT " + s + "   " + d + "  down: " + u + " up (contr " + cd + ": " + cu +
               "  chi " + c + ")";
      if (form == 2)
        text = d + "  down/ " + u + " up (control " + cd + " down/ " + cu + " up chi sq=" + c + ")";
      break;
    case 100:
    case 101:
      if (form == 0)
        text = " higher " + t + "%  (" + Int(CasesAbove) + " from " + Int(TotalCases) + ")";
      break;
    default:
      break;
  }
  return CutToShort(text);
}

void TEasyStrategy::MarkEffectBars() {
  // The loop below only sets bits, so flags from an earlier run would survive without this.
  bar_flags_.ClearAll();
  const std::int32_t n = table_->BarCount();
  const double first = table_->FirstMoment(), last = table_->LastMoment();
  for (std::int32_t k = 0; k < moments_->Count(); ++k) {
    const double m = moments_->Get(k);
    // A missing moment, or one so far away that its bar has no number,
    // lies outside the table: ValueToPixel would give bar 1 for it.
    const double reach = last != first ? (m - first) * (n - 1.0) / (last - first) : 0.0;
    // The reach is the distance from the first bar in bar steps: with 101 bars over moments 0 to
    // 100, moment 40 gives 40. Occurrences moderately outside the table are kept, because their
    // window may still extend into it.
    if (IsMissing(m) || !std::isfinite(reach) || std::fabs(reach) > 1e9) continue;
    const std::int64_t b = ValueToPixel(1, n, first, last, m);
    // Clamps the window to the table. With 100 bars and a window of 1..5, bar 99 marks only bar
    // 100, and bar 100 gives 101..100, so the loop does not run.
    const std::int64_t from = std::max<std::int64_t>(b + WindowFirst, 1);
    const std::int64_t to = std::min<std::int64_t>(b + WindowLast, n);
    for (std::int64_t bar = from; bar <= to; ++bar)
      bar_flags_.SetBit(static_cast<std::int32_t>(bar), true);
  }
}

}  // namespace pendrel
