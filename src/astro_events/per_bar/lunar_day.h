#pragma once
// The lunar day in force at a chart's moment and place: day 1 runs from the
// new moon to the first moonrise at the place after it, each later day from
// one moonrise to the next, and the last one ends at the next new moon. A
// date on which the Moon does not rise (near the poles) passes on to the
// next date's moonrise.
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/chart/chart_record.h"

namespace pendrel {

// Day 1..30 and the moment (Julian centuries, UT) at which it began, for
// the block's UT moment at its latitude and longitude. Day 100 and start
// 1e10, at once, when the block's time is missing (1e10), and also when the
// moment lies in no day of its lunation (the month would need more than 30
// days). `yield` runs once per day searched, to let pending window messages
// run.
void LunarDayAt(const TBirthData& chart, std::uint8_t& lunar_day, double& start,
                const std::function<void()>& yield = {});

// The same search, keeping the days of the last lunation and place it
// searched: the days of a lunation follow one from the other from its new
// moon, so a later moment of the same lunation and place reads the days
// found before and searches only those after them. Every answer is the
// one LunarDayAt gives. A fill over many bars owns one.
class TLunarDays {
 public:
  void Find(const TBirthData& chart, std::uint8_t& lunar_day, double& start,
            const std::function<void()>& yield = {});

 private:
  double latitude_ = 0;
  double longitude_ = 0;
  // The lunation's new moons.
  double first_ = 0;
  double next_ = 0;
  // ends_[d - 1]: the end of day d, the moonrise that begins day d + 1 or,
  // for the last day, the next new moon.
  std::vector<double> ends_;
  // The moonrise the next search starts from (1e10: from the last end).
  double rise_ = 0;
  bool complete_ = false;
  bool valid_ = false;
};

}  // namespace pendrel
