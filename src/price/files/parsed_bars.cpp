// Bars added to a price history one record or one line at a time: from the
// file readers' bar records, from the bar editor and from the lines of a
// text price file, with the import's rules for bars outside trading time,
// repeated bars and bars older than the history's end.
#include <algorithm>
#include <exception>
#include <filesystem>

#include "foundation/chart/chart_record.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "price/files/bar_text_lines.h"
#include "price/history/price_history.h"
#include "price/source/data_source.h"

namespace pendrel {
namespace {

constexpr int kMarketChart = 2;

bool FlatBar(const TSingle_Time_Set& bar) {
  return bar.Fields[kOpen] == bar.Fields[kHigh] && bar.Fields[kOpen] == bar.Fields[kLow] &&
         bar.Fields[kOpen] == bar.Fields[kClose];
}

bool SamePrices(const TSingle_Time_Set& a, const TSingle_Time_Set& b) {
  for (int f : {kOpen, kHigh, kLow, kClose})
    if (a.Fields[static_cast<std::size_t>(f)] != b.Fields[static_cast<std::size_t>(f)])
      return false;
  return true;
}

}  // namespace

bool TTime_Set::IsNonTradingMoment(double moment) const {
  const double offset = ExchangeZone.OffsetAtUT(moment, StandardOffset);
  int year = 0, month = 0, day = 0;
  double hours = 0, packed = 0;
  CenturiesToDate(moment + offset * DayInCenturies / 24, year, month, day, hours, packed);
  return IsNonTradingTime(&TradeTime, year, month, day, hours, true, false);
}

bool TTime_Set::AskMarketLocation(TBirthData& place, bool daily) {
  if (!PriceDialogs().AskMarketLocation) return true;
  TMarketLocationQuery query;
  query.TradingStart = DefaultTime;
  query.ZoneOffset = Program().TimeZoneHours;
  query.Latitude = place.Latitude;
  query.Longitude = place.Longitude;
  query.Zone = ExchangeZone;
  query.DailyData = daily;
  if (!PriceDialogs().AskMarketLocation(query)) return false;
  DefaultTime = query.TradingStart;
  Program().TimeZoneHours = query.ZoneOffset;
  ExchangeZone = query.Zone;
  place.Latitude = query.Latitude;
  place.Longitude = query.Longitude;
  place.TimeZone = DecimalToPackedDMS(query.ZoneOffset);
  return true;
}

std::int32_t TTime_Set::OrderedPosition(double moment) const {
  std::int32_t k = bar_count_ + 1;
  while (k > 1 && moment < bars_[static_cast<std::size_t>(k - 1)]->Moment) --k;
  return k;
}

void TTime_Set::InsertBarAt(std::int32_t k, std::unique_ptr<TSingle_Time_Set> bar) {
  const auto first = bars_.begin() + k;
  const auto last = bars_.begin() + bar_count_ + 1;
  bars_[static_cast<std::size_t>(bar_count_ + 1)] = std::move(bar);
  std::rotate(first, last, last + 1);
  ++bar_count_;
  for (std::int32_t i = std::max(k - 1, 1); i <= std::min(k + 1, bar_count_); ++i) {
    Bar(i)->Prev = Bar(i - 1);
    Bar(i)->Next = Bar(i + 1);
  }
}

std::int32_t TTime_Set::AppendBarFromData(const TPriceData& data) {
  if (bar_count_ >= Capacity()) return 2;
  try {
    auto bar = std::make_unique<TSingle_Time_Set>();
    if (!AssignFromData(*bar, data, ExchangeZone, DefaultTime)) return 1;
    if (!FlatBar(*bar)) AllBarsFlat = false;
    return AddBar(std::move(bar)) ? 0 : 2;
  } catch (const std::exception&) {
    return 3;
  }
}

std::int32_t TTime_Set::LoadBarsFromData(std::vector<TPriceData>& records,
                                         const std::function<void(const std::string&)>& progress,
                                         bool append, double cut, bool ask,
                                         const std::string& file_name) {
  const bool daily = !records.empty() && IsMissing(records.front().Time);
  // Cancel loads nothing and clears nothing; the records stay the caller's.
  if (ask && !AskMarketLocation(ProgramCharts()[kMarketChart].BirthData, daily)) return -1;
  if (!append) {
    AllBarsFlat = true;
    Loaded = false;
    LoadedFile.clear();
    LoadedFileName.clear();
    ClearBars();
  }
  bool full = false;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (progress && i % 200 == 0) progress("Line-" + std::to_string(i));
    const std::int32_t result = AppendBarFromData(records[i]);
    if (result == 2) full = true;
    if (result != 0 || IsMissing(cut)) continue;
    // Only the bar just added may go. The history's old end bounds an
    // appending load; a fresh load has no old end to keep to.
    const double moment = Bar(bar_count_)->Moment;
    if (moment > cut || (append && !IsMissing(LastBarTime) && moment < LastBarTime))
      DeleteBar(bar_count_);
  }
  if (!append) {
    Loaded = true;
    LoadedFile = file_name;
    LoadedFileName = std::filesystem::path(file_name).filename().string();
    for (std::int32_t slot = kSlotCount - 1; slot >= 7; --slot) DeleteIndicator(slot);
    AfterLoad();
  }
  if (progress) progress("");
  records.clear();
  return full ? 2 : 0;
}

std::int32_t TTime_Set::AppendEditorLine(const std::string& line, std::uint8_t date_layout,
                                         std::uint8_t time_mode) {
  if (bar_count_ >= Capacity()) return 2;
  try {
    auto bar = std::make_unique<TSingle_Time_Set>();
    if (!ParseEditorLine(*bar, line, ExchangeZone, *this, time_mode, date_layout, DefaultTime))
      return 1;
    // The editor adds at the end only: an older line is refused and says so.
    if (bar_count_ > 0 && bar->Moment < Bar(bar_count_)->Moment) return 4;
    return AddBar(std::move(bar)) ? 0 : 2;
  } catch (const std::exception&) {
    return 3;
  }
}

std::int32_t TTime_Set::AddBarFromLine(const std::string& line, const TLineLayout& layout,
                                       std::uint8_t /*start*/, bool skip_non_trading,
                                       bool drop_repeats) {
  // The bars have no holes: the first free slot is always the one after the
  // last bar, whichever slot the search starts from.
  if (bar_count_ >= Capacity()) return 2;
  TParsedLine parsed;
  std::string scratch;
  return AddParsedLine(parsed, ReadLineValues(line, layout, scratch, parsed), skip_non_trading,
                       drop_repeats);
}

double TTime_Set::TextLinesZoneOffset() const {
  return IsMissing(TextLinesOffset) ? Program().TimeZoneHours : TextLinesOffset;
}

std::int32_t TTime_Set::ReadLineValues(std::string_view line, const TLineLayout& layout,
                                       std::string& scratch, TParsedLine& parsed) const {
  try {
    return ParseTextValues(line, ExchangeZone, DefaultTime, layout, TextLinesZoneOffset(),
                           PriceProgram().DecimalComma, scratch, parsed)
               ? kLineRead
               : kLineUnread;
  } catch (const std::exception&) {
    return kLineFailed;
  }
}

std::int32_t TTime_Set::AddParsedLine(const TParsedLine& parsed, std::int32_t outcome,
                                      bool skip_non_trading, bool drop_repeats,
                                      std::unique_ptr<TSingle_Time_Set> made) {
  if (bar_count_ >= Capacity()) return 2;
  if (outcome == kLineUnread) return 1;
  if (outcome != kLineRead) return 3;
  try {
    std::unique_ptr<TSingle_Time_Set> bar = std::move(made);
    if (bar == nullptr) {
      bar = std::make_unique<TSingle_Time_Set>();
      ApplyParsedLine(parsed, *bar);
    }
    if (parsed.OpenWithoutClose) ShowOnlyClose(*this);
    if (skip_non_trading && IsNonTradingMoment(bar->Moment)) return 0;
    if (bar_count_ > 0 && bar->Moment == Bar(bar_count_)->Moment) return 0;
    const std::int32_t k = OrderedPosition(bar->Moment);
    // The repeat test compares the new bar with the one it comes to follow,
    // so a bar already held is never the one dropped.
    if (drop_repeats && k > 1) {
      const TSingle_Time_Set& before = *Bar(k - 1);
      if (SamePrices(before, *bar) || before.Moment == bar->Moment) {
        ++RepeatsLeftOut;
        return 0;
      }
    }
    if (!FlatBar(*bar)) AllBarsFlat = false;
    InsertBarAt(k, std::move(bar));
    return 0;
  } catch (const std::exception&) {
    return 3;
  }
}

std::int32_t TTime_Set::AppendBarFromLine(const std::string& line, const TLineLayout& layout,
                                          bool skip_non_trading, double first_limit,
                                          double second_limit, bool drop_repeats) {
  if (bar_count_ >= Capacity()) return 2;
  try {
    auto bar = std::make_unique<TSingle_Time_Set>();
    if (!ParseTextLine(*bar, line, ExchangeZone, DefaultTime, layout, *this)) return 1;
    const double moment = bar->Moment;
    if (skip_non_trading && IsNonTradingMoment(moment)) return 0;
    if (!IsMissing(LastBarTime) && moment < LastBarTime) return 0;
    if (!IsMissing(first_limit) && moment > first_limit) return 0;
    const std::int32_t k = OrderedPosition(moment);
    if (bar_count_ > 0 && moment > second_limit) return 0;
    if (drop_repeats && k > 1) {
      const TSingle_Time_Set& before = *Bar(k - 1);
      if (SamePrices(before, *bar) || before.Moment == moment) {
        ++RepeatsLeftOut;
        return 0;
      }
    }
    // A file that repeats the bar the history ends with (the update of a
    // file appended before) must not give two bars of one moment.
    if (k > 1 && Bar(k - 1)->Moment == moment) return 0;
    InsertBarAt(k, std::move(bar));
    return 0;
  } catch (const std::exception&) {
    return 3;
  }
}

std::unique_ptr<TSingle_Time_Set> TTime_Set::ParseFeedLine(const std::string& line,
                                                           const TLineLayout& layout) {
  auto bar = std::make_unique<TSingle_Time_Set>();
  if (!ParseTextLine(*bar, line, ExchangeZone, DefaultTime, layout, *this)) return nullptr;
  return bar;
}

}  // namespace pendrel
