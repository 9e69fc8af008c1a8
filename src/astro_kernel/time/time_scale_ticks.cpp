/*
 * Decides the tick of one pixel by splitting its moment and that of the pixel before into calendar
 * parts and noting which parts differ. The style, picked beforehand from the time a label unit
 * covers, selects which of those changes count and how they look. Coarse styles go to
 * YearStyleTick; the others test the year first and then pass through DayStyleTick, which hands
 * styles within a day to ClockStyleTick. Larger units are tested before smaller ones, so a pixel
 * that crosses several boundaries shows the largest. The caller's label kinds are only added to,
 * so they accumulate over the pixels of a scale.
 */
#include "astro_kernel/time/time_scale_ticks.h"

#include <cmath>
#include <cstdlib>

#include "astro_kernel/time/trade_time.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"

namespace pendrel {

const std::array<std::string_view, 12> EngMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The style numbers are not in order of fineness: 31 lies between 4 and 3, 51 between 6 and 5, 71
// and 72 between 7 and 6. The limits must stay ascending because the first match wins. One day
// gives 31, half a day 4.
std::uint8_t TickStyleForDays(double x) {
  if (x < 0.000001) return 110;
  if (x < 0.000005) return 100;
  if (x < 0.00001) return 91;
  if (x < 0.0002) return 92;
  if (x <= 0.0005) return 93;
  if (x < 0.002) return 7;
  if (x < 0.0032) return 71;
  if (x < 0.012) return 72;
  if (x < 0.05) return 6;
  if (x < 0.12) return 51;
  if (x < 0.3) return 5;
  if (x < 0.8) return 4;
  if (x < 1.4) return 31;
  if (x < 2.6) return 3;
  if (x < 19) return 2;
  if (x < 300) return 1;
  return 0;
}

std::uint8_t ChooseTickStyle(double span) {
  // Density is a percentage and the division turns centuries into days: a span of one day at
  // density 50 counts as 0.5 day and gives style 4.
  return TickStyleForDays(Program().TimeScaleDensity * span / 100 / DayInCenturies);
}

int RoundDownToMultiple(int value, int divisor) {
  // The remainder takes the sign of the value, so negative values need the extra divisor: -30 and
  // 100 leave -30, and -30 + 30 - 100 = -100. Exact multiples return unchanged.
  const int r = value % divisor;
  return r == 0 ? value : (value > 0 ? value - r : value - r - divisor);
}

int RoundUpToMultiple(int value, int divisor) {
  const int r = value % divisor;
  // Here the positive side needs the extra divisor: 130 and 100 give 130 - 30 + 100 = 200, while
  // -130 only drops its remainder and gives -100.
  return r == 0 ? value : (value > 0 ? value - r + divisor : value - r);
}

std::string Pad2(int value) {
  std::string text = std::to_string(value);
  // Negative values are left unpadded.
  if (value >= 0 && value < 10) text.insert(0, "0");
  return text;
}

namespace {

struct TMomentParts {
  int year = 0, month = 0, day = 0;
  double hours = 0;
};

TMomentParts PartsOf(double moment) {
  TMomentParts p;
  CenturiesToDate(moment, p.year, p.month, p.day, p.hours);
  return p;
}

int Whole(double v) {
  return static_cast<int>(std::floor(v));
}
int FracSteps(double hours, double steps) {
  // Numbers the part of the hour, from 0: 14.75 hours gives 4 with 6 steps (ten minutes), 9 with
  // 12 and 45 with 60. The hour itself is dropped, so callers must look at an hour change first.
  return Whole((hours - std::floor(hours)) * steps);
}

bool Odd(int v) {
  return v % 2 != 0;
}

// Puts a label and its level into the answer.
auto Labeller(TTickAnswer& answer) {
  // The returned function keeps a reference to the answer and must not outlive it. A later call
  // replaces both the label and the level.
  return [&answer](std::string label, int level = 0) {
    answer.Label = std::move(label);
    answer.Level = level;
  };
}

// The label kinds a day's tick adds: 1 and 2.
void AddDayKinds(TLabelKinds& kinds) {
  kinds.set(1);
  kinds.set(2);
}

// A pixel's moment against the pixel before it, and the texts its tick may
// show in the program's date and time orders. Most pixels show no label, so
// a text is made only when a tick asks for it.
struct TTickView {
  int Y, M, D;
  double H24;
  TMomentParts Before;
  bool YearChanged, MonthChanged, DayChanged, HourChanged, TenMinutes, FiveMinutes, Minute,
      TenSeconds;
  bool DayFirst;
  double H;                 // the hours in the program's clock
  std::string_view Suffix;  // " AM", " PM" or none

  std::string MonthName() const {
    // Adding 11 maps month 1 to index 0 and month 12 to index 11 without a negative index.
    return std::string(EngMonthNames[static_cast<std::size_t>((M + 11) % 12)]);
  }
  std::string YearText() const { return std::to_string(Y); }
  std::string DayMonth() const {
    return DayFirst ? Pad2(D) + "." + Pad2(M) : Pad2(M) + "." + Pad2(D);
  }
  // The tick falls on the first pixel past the boundary, perhaps at 14.02 hours, so the hour is
  // cut to a whole one and the minutes are written as 00.
  std::string HourText() const { return Pad2(Whole(H)) + ":00" + std::string(Suffix); }
  std::string MinuteText() const {
    // Cuts the minutes the same way as FracSteps, so the text names the minute whose start set off
    // the tick: 14.75 gives 14:45 on the 24-hour clock.
    return Pad2(Whole(H)) + ":" + Pad2(Whole((H - std::floor(H)) * 60)) + std::string(Suffix);
  }
  std::string WithMonthName(int day) const {
    return DayFirst ? Pad2(day) + "." + MonthName() : MonthName() + "." + Pad2(day);
  }
};

// Styles 0 to 2: centuries, decades and years.
void YearStyleTick(std::uint8_t style, const TTickView& v, double pixel_time, double moment,
                   TLabelKinds& kinds, TTickAnswer& answer) {
  const int y = v.Y;
  const TMomentParts& before = v.Before;
  const bool year_changed = v.YearChanged, month_changed = v.MonthChanged;
  const auto set = Labeller(answer);
  switch (style) {
    case 0: {
      kinds.set(0);
      if (y > 0) {
        const int py = before.year;
        // One pixel may span several years and miss the round one. From 1898 to 1903 the remainder
        // falls from 98 to 3, which marks the century, and the label is rounded back to 1900. The
        // half-century test does the same with 50 and 25: 1948 to 1952 gives a medium tick.
        if (year_changed && (y % 100 == 0 || (py % 100 > 50 && y % 100 < 50))) {
          set(std::to_string(RoundDownToMultiple(y, 100)));
        } else if (year_changed && (y % 50 == 0 || (py % 50 > 25 && y % 50 < 25))) {
          set("**");
        }
      } else {
        // Before the era the year after the pixel decides, by size.
        const int next_year = PartsOf(moment + pixel_time).year;
        const int ay = std::abs(y);
        const int an = std::abs(next_year);
        const bool changed = y != next_year;
        if (changed && (ay % 100 == 0 || (ay % 100 < 50 && an % 100 > 50))) {
          set(std::to_string(RoundUpToMultiple(ay, 100)) + " BC");
        } else if (changed && (ay % 50 == 0 || (ay % 50 < 25 && an % 50 > 25))) {
          set("**");
        }
      }
      return;
    }
    case 1:
      kinds.set(0);
      if (year_changed) {
        // 1950 is a major label, 1960 a plain one, 1965 a medium tick and 1963 a small one.
        if (y % 10 == 0) {
          set(v.YearText(), y % 50 == 0 ? 1 : 0);
        } else {
          set(y % 5 == 0 ? "**" : "*");
        }
      }
      return;
    case 2:
      kinds.set(0);
      if (year_changed) {
        set(v.YearText(), y % 10 == 0 ? 1 : 0);
      } else if (month_changed) {
        set("*");
      }
      return;
    default:
      break;
  }
}

// Styles from 6 on, within a day: the day, then the hours and minutes.
void ClockStyleTick(std::uint8_t style, const TTickView& v, TLabelKinds& kinds,
                    TTickAnswer& answer) {
  const int d = v.D;
  const double h24 = v.H24;
  const bool day_changed = v.DayChanged, hour_changed = v.HourChanged, ten_minutes = v.TenMinutes,
             five_minutes = v.FiveMinutes, minute = v.Minute, ten_seconds = v.TenSeconds;
  auto with_month_name = [&](int day) { return v.WithMonthName(day); };
  const auto set = Labeller(answer);
  // A day change comes before the hour tests, since midnight also changes the hour. It is the
  // ordinary label of style 6 but a major one in the finer styles.
  if (day_changed) {
    AddDayKinds(kinds);
    const bool numeric = style == 92 || style == 91 || style == 100 || style == 110;
    set(numeric ? v.DayMonth() : with_month_name(d), style == 6 ? 0 : 1);
    return;
  }
  if (style == 6) return;
  if (hour_changed) {
    const int whole24 = Whole(h24);
    // Style 71 labels even hours and style 72 only 6, 12 and 18; midnight has already been handled
    // as a day change. Other styles here label every hour.
    if (style == 71) {
      set(whole24 % 2 == 0 ? v.HourText() : "*");
    } else if (style == 72) {
      set(whole24 == 6 || whole24 == 12 || whole24 == 18 ? v.HourText() : "*");
    } else {
      set(v.HourText());
    }
    return;
  }
  // Styles 71 and 72 have no case, so they show nothing below the hour. In the others the labelled
  // step is tested before the small one, because a ten-minute boundary is also a minute boundary.
  switch (style) {
    case 7:
      if (ten_minutes) set("**");
      break;
    case 93:
      if (ten_minutes) {
        set(v.MinuteText());
      } else if (minute) {
        set("*");
      }
      break;
    case 92:
      if (five_minutes) {
        set(v.MinuteText());
      } else if (minute) {
        set("*");
      }
      break;
    case 91:
    case 100:
    case 110:
      if (minute) {
        set(v.MinuteText());
      } else if (style == 110 && ten_seconds) {
        set("*");
      }
      break;
    default:
      break;
  }
}

// Styles 3 to 51, months and days; the finer ones go to ClockStyleTick.
void DayStyleTick(std::uint8_t style, const TTickView& v, TLabelKinds& kinds, TTickAnswer& answer) {
  const int d = v.D;
  const bool month_changed = v.MonthChanged, day_changed = v.DayChanged;
  const bool day_first = v.DayFirst;
  auto with_month_name = [&](int day) { return v.WithMonthName(day); };
  const auto set = Labeller(answer);
  switch (style) {
    case 3:
      // Set on every pixel of this style, whether or not it gets a label.
      kinds.set(1);
      if (month_changed) set(v.MonthName());
      break;
    case 31:
      if (month_changed) {
        AddDayKinds(kinds);
        set(v.MonthName());
      } else if (day_changed && (d == 10 || d == 20)) {
        set("**");
      }
      break;
    case 4:
      if (month_changed) {
        AddDayKinds(kinds);
        set(with_month_name(1));
      } else if (day_changed) {
        if (d == 10 || d == 20) AddDayKinds(kinds);
        set(d == 10 || d == 20 ? "**" : "*");
      }
      break;
    case 5:
      if (month_changed) {
        AddDayKinds(kinds);
        set(with_month_name(1), 1);
      } else if (day_changed) {
        if (d == 10 || d == 20) {
          AddDayKinds(kinds);
          set(v.DayMonth());
        } else {
          set("*");
        }
      }
      break;
    case 51:
      if (month_changed) {
        set(v.MonthName(), day_first ? 1 : 0);
      } else {
        // An odd day adds its kinds on every one of its pixels, an even day only where it begins.
        if (day_changed || Odd(d)) AddDayKinds(kinds);
        // Day 3 gets a label and day 4 a small tick; the first of a month normally takes the month
        // branch above.
        if (day_changed) set(Odd(d) && d >= 3 ? with_month_name(d) : "*");
      }
      break;
    default:
      ClockStyleTick(style, v, kinds, answer);
      break;
  }
}

}  // namespace

TTickAnswer TimeScaleTickLabel(const TTradeTime* record, std::uint8_t style, TLabelKinds& kinds,
                               double pixel_time, double moment) {
  TTickAnswer answer;
  const TMomentParts now = PartsOf(moment);
  // A change is any difference from this moment, so with a pixel_time of 0 no boundary is found.
  const TMomentParts before = PartsOf(moment - pixel_time);
  const int y = now.year;
  const int m = now.month;
  const int d = now.day;
  const double h24 = now.hours;
  // For year 0 and earlier the trading time is not asked and Closed stays false.
  if (y > 0) answer.Closed = IsNonTradingTime(record, y, m, d, h24, true, false);

  double h = h24;
  std::string_view suffix;
  if (Program().TimeOrder == 1) {
    bool pm = false;
    HourTo12(h24, h, pm);
    suffix = pm ? " PM" : " AM";
  }

  const bool year_changed = y != before.year;
  const bool month_changed = m != before.month;
  const bool day_changed = d != before.day;
  const bool hour_changed = Whole(h24) != Whole(before.hours);
  const bool ten_minutes = FracSteps(h24, 6) != FracSteps(before.hours, 6);
  const bool five_minutes = FracSteps(h24, 12) != FracSteps(before.hours, 12);
  const bool minute = FracSteps(h24, 60) != FracSteps(before.hours, 60);
  const bool ten_seconds = FracSteps(h24, 360) != FracSteps(before.hours, 360);

  const std::uint8_t order = Program().DateOrder;
  const bool day_first = order == 0;
  // Date orders other than 0 and 1 give no ticks from style 3 on. Styles 0 to 2 return before this
  // matters.
  const bool dated = order == 0 || order == 1;

  const auto set = Labeller(answer);
  // The members are filled by position, and nine bools stand side by side: swapping two would
  // compile and silently give wrong ticks. Keep this order equal to the declaration.
  const TTickView v{y,
                    m,
                    d,
                    h24,
                    before,
                    year_changed,
                    month_changed,
                    day_changed,
                    hour_changed,
                    ten_minutes,
                    five_minutes,
                    minute,
                    ten_seconds,
                    day_first,
                    h,
                    suffix};

  if (style <= 2) {
    YearStyleTick(style, v, pixel_time, moment, kinds, answer);
    return answer;
  }

  switch (style) {
    case 3:
    case 31:
    case 4:
    case 5:
    case 51:
    case 6:
    case 7:
    case 71:
    case 72:
    case 93:
    case 92:
    case 91:
    case 100:
    case 110:
      break;
    default:
      // A number that is no known style gives an empty label, with Closed still filled in.
      return answer;
  }
  // Styles from 3 on: the year comes first in every one of them.
  if (year_changed) {
    // Only the year kind is added on this pixel, as the month and day branches are not reached.
    kinds.set(0);
    if (dated) set(v.YearText(), 1);
    return answer;
  }
  DayStyleTick(style, v, kinds, answer);
  // The label is removed only after the style has run, so the kinds it added remain set.
  if (!dated) {
    answer.Label.clear();
    answer.Level = 0;
  }
  return answer;
}

}  // namespace pendrel
