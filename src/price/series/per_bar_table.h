#pragma once
// What the price windows need of the program's per-bar table, whose class
// lives with the event engine: the price history it owns, its first and
// last moment, its number of positions (which may exceed the bars) and the
// zone offset kept with its series. The engine registers its table at
// start.
// ProgramPerBarTable() is the registered table; THistoryBarTable is a
// table over the bars of one history.
#include <cstdint>

namespace pendrel {

class TTime_Set;

class TPerBarTable {
 public:
  virtual ~TPerBarTable() = default;
  virtual TTime_Set& History() = 0;
  virtual double FirstMoment() const = 0;
  virtual double LastMoment() const = 0;
  virtual std::int32_t Positions() const = 0;
  // Hours east of Greenwich.
  virtual double SeriesZoneHours() const = 0;
  // The program-wide switch of the price bars on the charts (on at start).
  virtual bool PriceBarsShown() const { return true; }
  // The moment of position p (1..Positions), linear between the first and
  // the last moment; the first moment for a table of one position.
  double PositionMoment(double p) const;
};

// The program's table; nullptr until one is registered.
TPerBarTable*& ProgramPerBarTable();

// A table over the bars of one history: a position per bar, from the first
// bar's moment to the last's, in the history's standard offset.
class THistoryBarTable : public TPerBarTable {
 public:
  explicit THistoryBarTable(TTime_Set& history) : history_(history) {}
  TTime_Set& History() override { return history_; }
  double FirstMoment() const override;
  double LastMoment() const override;
  std::int32_t Positions() const override;
  double SeriesZoneHours() const override;

 private:
  TTime_Set& history_;
};

}  // namespace pendrel
