#pragma once
// The texts of a trade simulation (trade_simulation.h): signal names, money,
// one line per transaction, the one-line summary, the profit profile with
// the lists of past and future signals, and the text forms of the signal
// settings.
//
// The profile goes into text boxes through TStyledLines: a box is cleared,
// then receives lines, each in the colour and bold state last set, which
// stays in force until set again. Windows map it onto their rich-text
// controls; TStyledLineList keeps the lines as records.
//
// Money is "$" and the amount ("$12.30", "-$12.30"). Times are the
// history's date and time of the transaction's moment, in the viewed zone.
// Lines of statistics without a value are left out.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "models/neural/signals/trade_simulation.h"

namespace pendrel {

class TQoraDoubleAndIntList;

// Colours 0x00BBGGRR.
inline constexpr std::uint32_t kBuyTextColor = 0x008000;   // RGB 0, 128, 0
inline constexpr std::uint32_t kSellTextColor = 0x0000FF;  // RGB 255, 0, 0
inline constexpr std::uint32_t kPlainTextColor = 0x000000;

// A rich-text box as the simulation writes it.
class TStyledLines {
 public:
  virtual ~TStyledLines() = default;
  // Removes every line; the colour becomes black and bold is off.
  virtual void Clear() = 0;
  virtual void SetColor(std::uint32_t color) = 0;
  virtual void SetBold(bool bold) = 0;
  virtual void AddLine(const std::string& text) = 0;
};

struct TStyledLine {
  std::string Text;
  std::uint32_t Color = kPlainTextColor;
  bool Bold = false;
  bool operator==(const TStyledLine&) const = default;
};

// The lines as records, in order.
class TStyledLineList : public TStyledLines {
 public:
  void Clear() override;
  void SetColor(std::uint32_t color) override { color_ = color; }
  void SetBold(bool bold) override { bold_ = bold; }
  void AddLine(const std::string& text) override { Lines.push_back({text, color_, bold_}); }

  std::vector<TStyledLine> Lines;

 private:
  std::uint32_t color_ = kPlainTextColor;
  bool bold_ = false;
};

// "Buy" for -1, "Sell" for 1, "" otherwise.
std::string SignalName(std::int32_t signal);
// "$" after the first "-" of a text that has one ("-12.30" -> "-$12.30");
// otherwise "$" in front and the blanks removed ("12.30" -> "$12.30").
std::string DollarText(std::string_view number);
// SignalName, " (win)" or " (lose)" when decided, " ", the time of its index
// and, when it has a close, " price " and the close as money ("%7.2f", or
// "%7.4f" below 5 in absolute value).
std::string TransactionText(const TTransaction& transaction, const TBSS& bss);
// "Profit=$..." with the buy-and-hold profit, the share of winning trades
// and the longest runs where they exist; at most 255 characters.
std::string ProfitSummaryLine(const TBSS& bss);
// Fills what is given (any may be null): each priced transaction a line of
// `past`, each other one a line of `future` and an item (signal, index, 0)
// of `future_list`, green for buys and red for sells; the profile box the
// statistics in bold, or "No trades" in red when no transaction was judged.
void ProfitProfileText(const TBSS& bss, TStyledLines* profile, TStyledLines* past,
                       TStyledLines* future, TQoraDoubleAndIntList* future_list);

// "swing;kind;period;min;max" ("10.0;0;7;40.0;60.0" for the defaults).
std::string BSSParamsToText(const TBSS_Params& params);
// Field N is the N-th ";"-separated word; a double may use "." or ",". A
// missing or unreadable field, and a kind other than 0, 1 or 2, takes the
// default of TBSS_Params.
TBSS_Params BSSParamsFromText(std::string_view text);
// Kind, period, Min and Max alone ("0;7;40.0;60.0").
std::string ConfirmationToText(const TBSS_Params& params);
// Reads words first_word .. first_word + 3 of the text into kind, period,
// Min and Max of `params`, each missing or unreadable one taking its
// default; the minimum swing stays.
void ConfirmationFromText(std::string_view text, std::int32_t first_word, TBSS_Params& params);

}  // namespace pendrel
