/*
 * Three independent helpers with no shared state: one turns a mouse drag into a time interval, one
 * words the training and testing intervals around the LBC bar, and one adds a bar count to a list
 * kept as text. Positions and indices that fall outside the range are pulled back to its ends
 * rather than rejected.
 */
#include "models/neural/backtest/scenario_option_rules.h"

#include <algorithm>
#include <string_view>

#include "astro_kernel/time/date_time_text.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/time/calendar.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {

bool FilterIntervalFromDrag(int x1, int x2, int width, double first_moment, double last_moment,
                            double& from, double& to) {
  if (width <= 0 || IsMissing(first_moment) || IsMissing(last_moment) || last_moment < first_moment)
    return false;
  const auto moment = [&](int x) {
    // Linear in x: with width 200 and moments 10 to 20, x = 50 gives 12.5. A drag that leaves the
    // box, such as x = -30, is clamped to the first moment.
    const double t = first_moment + (last_moment - first_moment) * x / width;
    return std::clamp(t, first_moment, last_moment);
  };
  from = moment(std::min(x1, x2));
  to = moment(std::max(x1, x2));
  return true;
}

TIntervalCalculatorTexts IntervalCalculatorTexts(const TTime_Set& history, std::int32_t lbc_bar,
                                                 std::int32_t training, std::int32_t testing,
                                                 double zone_hours) {
  TIntervalCalculatorTexts texts;
  const std::int32_t bars = history.BarCount();
  if (bars == 0) return texts;
  const auto time = [&](std::int32_t index) {
    std::string text;
    // The index here counts from 0, while the history's bars count from 1, hence the + 1 after
    // clamping.
    if (const TSingle_Time_Set* bar = history.Bar(std::clamp(index, 0, bars - 1) + 1))
      LocalDateTimeText(1, false, text, bar->Moment, zone_hours);
    return text;
  };
  const std::int32_t l = lbc_bar - 1;
  // With lbc_bar 101 and training 50, l is 100 and the text starts at index 50, which is bar 51.
  texts.Training = "from " + time(std::max(0, l - training)) + "  to  " + time(l);
  texts.Testing = "from " + time(l) + "  to  " + time(std::min(bars - 1, l + testing));
  const double span = history.Bar(bars)->Moment - history.Bar(1)->Moment;
  const auto average = [&](std::int32_t count) {
    return "Av=" + PeriodToStr(0, static_cast<long double>(count) * span / bars / DayInCenturies);
  };
  texts.TrainingAverage = average(training);
  texts.TestingAverage = average(testing);
  return texts;
}

void AppendIntervalCount(std::string& text, std::int32_t count) {
  const std::string number = std::to_string(count);
  std::size_t at = 0;
  while (at < text.size()) {
    // After the last word find_first_of returns npos, which min turns into the text's length; at
    // then passes the end and the loop stops.
    const std::size_t end = std::min(text.find_first_of(" ,;", at), text.size());
    // Whole words are compared, so 15 is still appended to "150 200".
    if (std::string_view(text).substr(at, end - at) == number) return;
    at = end + 1;
  }
  text += " " + number;
}

}  // namespace pendrel
