/*
 * Places the positions of a per-bar table in time and answers for a table over one history by
 * reading its bars at each call.
 */
#include "price/series/per_bar_table.h"

#include "price/history/price_history.h"

namespace pendrel {

double TPerBarTable::PositionMoment(double p) const {
  const std::int32_t n = Positions();
  if (n <= 1) return FirstMoment();
  // Moments 10 and 20 with 5 positions put p = 3 at 15; the early return avoids dividing by zero.
  return FirstMoment() + (LastMoment() - FirstMoment()) * (p - 1) / (n - 1);
}

TPerBarTable*& ProgramPerBarTable() {
  static TPerBarTable* table = nullptr;
  return table;
}

double THistoryBarTable::FirstMoment() const {
  return history_.BarCount() > 0 ? history_.Bar(1)->Moment : kMissing;
}

double THistoryBarTable::LastMoment() const {
  return history_.BarCount() > 0 ? history_.Bar(history_.BarCount())->Moment : kMissing;
}

std::int32_t THistoryBarTable::Positions() const {
  return history_.BarCount();
}

double THistoryBarTable::SeriesZoneHours() const {
  return history_.StandardOffset;
}

}  // namespace pendrel
