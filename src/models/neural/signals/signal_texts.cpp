/*
 * Turns a finished trade simulation into text, and the signal settings into text and back.
 * ProfitProfileText sorts the transactions into past and future boxes and leaves the statistics to
 * ProfileLines, while ProfitSummaryLine condenses the main figures into one line. A box keeps its
 * colour and bold state from line to line, so the order of SetColor and AddLine calls decides how
 * the text looks. Settings are read word by word, and a bad word costs only its own field.
 */
#include "models/neural/signals/signal_texts.h"

#include <cmath>
#include <string>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/lists/pair_lists.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

const CharSet kFieldSeparator{';'};

// An amount in a printf format, blanks removed, as money.
std::string Money(const char* format, double amount) {
  // The format pads to a fixed width, so 12.3 under "%8.2f" becomes "   12.30"; the blanks go
  // before the dollar sign is placed.
  return DollarText(DelBlanks(StrFormat(format, amount)));
}

std::string Number(std::int32_t n) {
  return std::to_string(n);
}

// The date and time of an axis index; "" when the index has no moment.
std::string TimeOfIndex(const TBSS& bss, std::int32_t index) {
  const double moment = bss.MomentOf(index);
  if (IsMissing(moment)) return {};
  std::string text;
  bss.Table.History().TimeToText(1, false, moment, false, false, false, text);
  return text;
}

std::string Days(double days) {
  return PeriodToStr(0, days);
}

std::string WinShare(const TBSS& bss) {
  // Needs at least one decided trade, which both callers test first. Multiplying by 100.0 makes
  // the division a floating one: 3 wins and 1 loss give " 75.0", still padded to five characters.
  return StrFormat("%5.1f", bss.Wins * 100.0 / (bss.Wins + bss.Losses));
}

double ReadDouble(std::string_view word, double default_value) {
  double v = default_value;
  TryStrToFloatAnySep(TrimShort(word), v, default_value);
  // The default also replaces a text that parsed to infinity or NaN, so neither gets into the
  // settings.
  return std::isfinite(v) ? v : default_value;
}

std::int32_t ReadInt(std::string_view word, std::int32_t default_value) {
  std::int32_t v = 0;
  return StrToIntCheck(TrimShort(word), v) ? v : default_value;
}

void ProfileLines(const TBSS& bss, TStyledLines& box) {
  // Bold is set once and holds for the whole profile; the Clear before the next filling turns it
  // off.
  box.SetBold(true);
  box.AddLine(" Profit Profile (initial " + Money("%8.2f", kStartCapital) + "):");

  std::string line;
  if (bss.NetProfit > 0) {
    line = "Total Profit=" + Money("%8.2f", bss.NetProfit);
  } else {
    // A net profit of exactly 0 comes here too. The red stays in force for the following lines
    // until the plain colour is set below.
    box.SetColor(kSellTextColor);
    line = "Total Loss=" + Money("%8.2f", bss.NetProfit);
  }
  if (!IsMissing(bss.TradingPeriod)) line += " ; in " + Days(bss.TradingPeriod);
  // The position counts from 0, hence the + 1: position 9 reads "10 trades". At position 0 the
  // number is left out.
  if (bss.LastPricedPosition > 0) line += " ; " + Number(bss.LastPricedPosition + 1) + " trades";
  box.AddLine(line);

  line.clear();
  if (!IsMissing(bss.GrossProfit)) line += "Gross Prof=" + Money("%8.2f", bss.GrossProfit) + "  ";
  if (!IsMissing(bss.GrossLoss))
    line += "Gross Loss=" + Money("%8.2f", std::fabs(bss.GrossLoss)) + "  ";
  if (!line.empty()) box.AddLine(line);

  if (!IsMissing(bss.BuyHoldProfit)) {
    if (bss.BuyHoldProfit > 0) {
      box.AddLine("Buy Hold=" + Money("%8.2f", bss.BuyHoldProfit));
    } else {
      if (bss.BuyHoldProfit < 0) box.SetColor(kSellTextColor);
      box.AddLine("Buy Hold (Loss)=" + Money("%8.2f", bss.BuyHoldProfit));
    }
  }
  // The loss colours end here, whether the buy-and-hold line was written or
  // not: the counts below are no loss.
  box.SetColor(kPlainTextColor);
  if (bss.Wins + bss.Losses != 0) {
    box.AddLine(Number(bss.Wins) + " winning / " + Number(bss.Losses) + "  losing");
    box.AddLine("%Win trades=" + WinShare(bss) + "%");
  }
  // The average decides whether the group appears at all; the largest win is looked at only inside
  // it. The losing group below works the same way.
  if (!IsMissing(bss.AverageWin)) {
    if (bss.LargestWin > 0)
      box.AddLine("Largest winning=" + Money("%5.2f", bss.LargestWin) + "  (" +
                  TimeOfIndex(bss, bss.LargestWinIndex) + ")");
    box.AddLine("Average winning=" + Money("%5.2f", bss.AverageWin));
  }
  if (!IsMissing(bss.AverageLoss)) {
    if (bss.LargestLoss < 0)
      box.AddLine("Largest losing=" + Money("%5.2f", std::fabs(bss.LargestLoss)) + "  (" +
                  TimeOfIndex(bss, bss.LargestLossIndex) + ")");
    box.AddLine("Average losing=" + Money("%5.2f", std::fabs(bss.AverageLoss)));
  }
  if (!IsMissing(bss.GrossRatio))
    box.AddLine("Avg win/avg loss ratio=" +
                DelBlanks(StrFormat("%5.3f", std::fabs(bss.GrossRatio))));
  const std::string factor = DelBlanks(StrFormat("%9.4f", bss.RelativeProfit));
  if (bss.RelativeProfit > 0) {
    box.AddLine("Profit factor=" + factor);
  } else {
    box.SetColor(kSellTextColor);
    box.AddLine("Profit factor (Loss)=" + factor);
  }
  if (bss.LongestWinningRun != 0)
    box.AddLine("Max consec. winners=" + Number(bss.LongestWinningRun));
  if (bss.LongestLosingRun != 0) box.AddLine("Max consec. losers=" + Number(bss.LongestLosingRun));
  // The average length stands for all three: when it is missing, the shortest and longest are not
  // written either.
  if (!IsMissing(bss.AverageLength)) {
    box.AddLine(" Transaction Info:");
    box.AddLine("Av. Length=" + Days(bss.AverageLength));
    box.AddLine("Min Length=" + Days(bss.ShortestLength));
    box.AddLine("Max Length=" + Days(bss.LongestLength));
  }
}

}  // namespace

void TStyledLineList::Clear() {
  Lines.clear();
  // The style is reset with the lines; otherwise the next text would start in the colour and
  // weight of the last one.
  color_ = kPlainTextColor;
  bold_ = false;
}

std::string SignalName(std::int32_t signal) {
  if (signal == -1) return "Buy";
  if (signal == 1) return "Sell";
  return {};
}

std::string DollarText(std::string_view number) {
  std::string text(number);
  const std::size_t minus = text.find('-');
  if (minus != std::string::npos) {
    // This branch leaves blanks alone, unlike the one below. Money has removed them beforehand, so
    // its amounts come out alike in both.
    text.insert(minus + 1, "$");
    return text;
  }
  return "$" + DelBlanks(text);
}

std::string TransactionText(const TTransaction& t, const TBSS& bss) {
  const std::int32_t result = TransactionResult(t);
  std::string text = SignalName(t.Signal);
  if (result == 1) text += " (win)";
  if (result == -1) text += " (lose)";
  text += " " + TimeOfIndex(bss, t.Index);
  if (!IsMissing(t.Close))
    text += " price " + Money(std::fabs(t.Close) < 5 ? "%7.4f" : "%7.2f", t.Close);
  return text;
}

std::string ProfitSummaryLine(const TBSS& bss) {
  std::string line;
  if (!IsMissing(bss.NetProfit)) line = "Profit=" + Money("%8.2f", bss.NetProfit);
  if (!IsMissing(bss.BuyHoldProfit)) line += " (B/H=" + Money("%8.2f", bss.BuyHoldProfit) + ")";
  if (bss.Wins + bss.Losses != 0)
    line += "   %Win trades=" + DelBlanks(WinShare(bss) + "%") + " (+" + Number(bss.Wins) + "/-" +
            Number(bss.Losses) + ")";
  if (bss.LongestWinningRun != 0) line += "  Max cons. win=" + Number(bss.LongestWinningRun);
  if (bss.LongestLosingRun != 0) line += "  Max cons. loss=" + Number(bss.LongestLosingRun);
  // The cut comes last, so an overlong line loses its tail, the run lengths first, and keeps the
  // profit.
  return CutToShort(line);
}

void ProfitProfileText(const TBSS& bss, TStyledLines* profile, TStyledLines* past,
                       TStyledLines* future, TQoraDoubleAndIntList* future_list) {
  // The boxes given are emptied before anything is added, so a simulation without transactions
  // leaves no lines of the one before.
  for (TStyledLines* box : {profile, past, future})
    if (box != nullptr) box->Clear();
  if (future_list != nullptr) future_list->Clear();
  // The signals are listed whether or not any trade was decided: a range
  // that lies wholly after the last bar has only future signals.
  for (const TTransaction& t : bss.Transactions) {
    // A missing close is what makes a signal a future one; the same test picks the box and the
    // list.
    const bool priced = !IsMissing(t.Close);
    TStyledLines* box = priced ? past : future;
    if (box != nullptr) {
      // Set again for each line, because buys and sells alternate within one box and the last
      // colour would carry over.
      box->SetColor(t.Signal == -1 ? kBuyTextColor : kSellTextColor);
      box->AddLine(TransactionText(t, bss));
    }
    // Kept apart from the box test, so the list is filled even when no future box is given.
    if (!priced && future_list != nullptr) future_list->Add(t.Signal, t.Index, 0);
  }
  if (profile == nullptr) return;
  // Without this return, ProfileLines would write totals and a profit factor for a simulation in
  // which no trade was decided.
  if (bss.Wins + bss.Losses == 0) {
    profile->SetColor(kSellTextColor);
    profile->SetBold(true);
    profile->AddLine("No trades");
    return;
  }
  ProfileLines(bss, *profile);
}

std::string BSSParamsToText(const TBSS_Params& params) {
  return FloatToAdaptive(false, params.MinimumSwing) + ";" + ConfirmationToText(params);
}

TBSS_Params BSSParamsFromText(std::string_view text) {
  TBSS_Params params;
  params.MinimumSwing =
      ReadDouble(ExtractWord(1, text, kFieldSeparator), TBSS_Params{}.MinimumSwing);
  // The confirmation starts at word 2, after the swing. The numbering must follow the order
  // BSSParamsToText writes.
  ConfirmationFromText(text, 2, params);
  return params;
}

std::string ConfirmationToText(const TBSS_Params& params) {
  // The order kind, period, Min, Max is the one ConfirmationFromText reads back as words 0 to 3
  // from its first word.
  return Number(params.Kind) + ";" + Number(params.Period) + ";" +
         FloatToAdaptive(false, params.Min) + ";" + FloatToAdaptive(false, params.Max);
}

void ConfirmationFromText(std::string_view text, std::int32_t first_word, TBSS_Params& params) {
  const TBSS_Params defaults;
  const auto word = [&](std::int32_t k) {
    // Words count from 1, so first_word is 1 for a text of ConfirmationToText and 2 when the swing
    // stands in front.
    return ExtractWord(first_word + k, text, kFieldSeparator);
  };
  params.Kind = ReadInt(word(0), defaults.Kind);
  // A number that reads well can still be no valid kind. From "10.0;5;14;30.0" with first_word 2,
  // kind 5 falls back to 0, period becomes 14, Min 30, and the absent Max takes 60.
  if (params.Kind < 0 || params.Kind > 2) params.Kind = defaults.Kind;
  params.Period = ReadInt(word(1), defaults.Period);
  params.Min = ReadDouble(word(2), defaults.Min);
  params.Max = ReadDouble(word(3), defaults.Max);
}

}  // namespace pendrel
