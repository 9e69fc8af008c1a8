#pragma once
// The lunar day in force at a chart's moment and place: day 1 runs from the
// new moon to the first moonrise at the place after it, each later day from
// one moonrise to the next, and the last one ends at the next new moon. A
// date on which the Moon does not rise (near the poles) passes on to the
// next date's moonrise.
#include <cstdint>
#include <functional>

#include "foundation/chart/chart_record.h"

namespace pendrel {

// Day 1..30 and the moment (Julian centuries, UT) at which it began, for
// the block's UT moment at its latitude and longitude. Day 100 and start
// 1e10 when the moment is missing or lies in no day of its lunation (the
// month would need more than 30 days). `yield` runs once per day examined,
// to let pending window messages run.
void LunarDayAt(const TBirthData& chart, std::uint8_t& lunar_day, double& start,
                const std::function<void()>& yield = {});

}  // namespace pendrel
