/*
 * Turns generator settings into event definitions appended to a TEvList. Each generator walks its
 * settings in nested loops, rebuilds one local TEventDef for each combination and passes it to
 * AddGeneratedEvent, so the loop nesting fixes the order of the events in the list; the return
 * value is their number. The input mask decides which lags take part in the autoregression and
 * price-bar generators. Wavelet periods carry their unit in the sign, negative for bars and
 * positive for days, and the helpers that compute them keep that sign.
 */
#include "models/neural/workspace/input_generators.h"

#include <cmath>
#include <cstdlib>

#include "events/definitions/event_templates.h"
#include "events/models/event_models.h"
#include "events/names/price_indicator_names.h"
#include "events/records/event_kind.h"
#include "foundation/chart/chart_record.h"

namespace pendrel {

namespace {

constexpr double kOff = 1e10;

// A cleared definition of kind K: the graded form, no lag, the kind fields
// of a new record.
template <int K>
EventFields<K>& StartCleared(TEventDef& event) {
  // The generators reuse one event object, so the full reset comes first: otherwise fields set for
  // the previous event would leak into the next. The returned reference points into `event`, and
  // anything set on the event before this call is lost.
  event = TEventDef{};
  event.SetKind(K);
  return *event.Fields<K>();
}

TPriceChangeTarget Graded(int grade, int count) {
  TPriceChangeTarget t;
  t.Kind = 2;
  t.Level = grade;
  t.Count = count;
  return t;
}

// A proportion that takes no part in the word.
TPriceChangeTarget Inactive() {
  TPriceChangeTarget t;
  t.Kind = 3;
  t.Level = 0;
  t.Count = 1;
  return t;
}

}  // namespace

void AddGeneratedEvent(TEvList& list, const TEventDef& event) {
  list.Add(event, "", 1.0, kOff, kOff, kGeneratedKernelParam);
}

// Filling with '1' means that lags a short mask does not reach are used: "101" switches off lag 2
// only. A mask longer than kInputMaskLength is kept whole.
std::string PadInputMask(const std::string& mask) {
  std::string padded = mask;
  if (padded.size() < static_cast<std::size_t>(kInputMaskLength))
    padded.resize(static_cast<std::size_t>(kInputMaskLength), '1');
  return padded;
}

bool InputMaskUses(const std::string& padded_mask, int lag) {
  // Lags count from 1 and characters from 0, so lag 1 reads character 0. A lag below 1 must stop
  // here, before the subtraction is cast to an unsigned index.
  if (lag < 1) return false;
  const auto i = static_cast<std::size_t>(lag - 1);
  return i >= padded_mask.size() || padded_mask[i] == '1';
}

int PredictionHorizon(int order) {
  // In the default rounding mode halves go to the even neighbour: order 5 gives 2 and order 7
  // gives 4. Order 1 rounds to 0 and is lifted to 1.
  const int h = static_cast<int>(std::nearbyint(order / 2.0));
  return h < 1 ? 1 : h;
}

// Decides how GenerateAutoregression treats an indicator: the codes listed here run over the
// momentum lags from 1 and take negative grades, while the others get a single pass with momentum
// 0.
bool IsRawPriceField(int indicator) {
  switch (indicator) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 10:
    case 11:
    case 12:
    case 13:
      return true;
    default:
      return false;
  }
}

// With a null `list` the same loops run and only count, so the announced number agrees with what a
// real run adds. Order 2 with one raw price field, MaxMomentumLag 3 and fuzzy grade 2 gives 2 * 3
// * 5 = 30 events.
int GenerateAutoregression(const TAutoregressionSettings& s, TEvList* list) {
  if (s.Order < 1) return 0;
  const std::string mask = PadInputMask(s.Mask);
  const int g = s.FuzzyGrade;
  int count = 0;
  TEventDef event;
  for (int lag = 1; lag <= s.Order; ++lag) {
    if (!InputMaskUses(mask, lag)) continue;
    for (const std::int32_t c : s.Indicators) {
      const bool raw = IsRawPriceField(c);
      const int first_m = raw ? 1 : 0;
      // A raw field with MaxMomentumLag 0 has an empty range 1..0 and adds nothing; other
      // indicators run once whatever that setting is.
      const int last_m = raw ? s.MaxMomentumLag : 0;
      // Values that can go below zero need grades on both sides: -g..g is 2g + 1 events, against g
      // + 1 for 0..g.
      const int low_grade = raw || SignedPriceIndicators().Contains(c) ? -g : 0;
      for (int m = first_m; m <= last_m; ++m) {
        auto emit = [&](const TPriceChangeTarget& target) {
          ++count;
          if (list == nullptr) return;
          auto& f = StartCleared<EventKind::PriceRegression>(event);
          f.PRICE0 = lag;
          f.PRICE2 = static_cast<std::uint8_t>(m);
          f.PRICE5 = c;
          f.PRICE3 = target;
          AddGeneratedEvent(*list, event);
        };
        if (s.FuzzyNeurons) {
          for (int grade = low_grade; grade <= g; ++grade) emit(Graded(grade, g));
        } else {
          // Without fuzzy neurons there is one event per lag, indicator and momentum, and its
          // target carries no grade.
          TPriceChangeTarget itself;
          itself.Kind = 4;
          emit(itself);
        }
      }
    }
  }
  return count;
}

std::string AutoregressionSignature(const TAutoregressionSettings& s,
                                    const std::vector<std::string>& names) {
  std::string joined;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) joined += ",";
    joined += names[i];
  }
  return "AutoRegression:: Horizon=" + std::to_string(s.Order / 2) + "; Indicators:" + joined +
         "  [Order=" + std::to_string(s.Order) + " M Lag=" + std::to_string(s.MaxMomentumLag) +
         " Grade=" + std::to_string(s.FuzzyGrade) + "]";
}

namespace {

// The grades of one proportion: HL and OL 0..n, CO -n..n.
struct GradeRange {
  // `count` is the top grade handed to Graded, not the number of grades: GradesCO = 2 runs over
  // the five grades -2..2 with a count of 2.
  int low;
  int high;
  int count;
};

}  // namespace

int GeneratePriceBars(const TPriceBarSettings& s, TEvList& list) {
  if (s.Order < 1) return 0;
  const std::string mask = PadInputMask(s.Mask);
  // The order HL, CO, OL is shared by this array, the target pointers in `emit`, the word flags
  // and s.Separated; changing one means changing them all.
  const std::array<GradeRange, 3> ranges{GradeRange{0, s.GradesHL, s.GradesHL},
                                         GradeRange{-s.GradesCO, s.GradesCO, s.GradesCO},
                                         GradeRange{0, s.GradesOL, s.GradesOL}};
  // One round per separation value, 1..7 or 1..24; without separation the single round only drives
  // the loop and is not stored in the event.
  const int rounds = s.Separation == 1 ? 7 : s.Separation == 2 ? 24 : 1;
  int count = 0;
  TEventDef event;

  // One event with the given proportions active at the given grades (the
  // others off), for lag L, and the separation value when `separated`.
  auto emit = [&](int lag, int round, bool separated, std::array<bool, 3> active,
                  std::array<int, 3> grades) {
    auto& f = StartCleared<EventKind::PriceBarProperties>(event);
    event.CM = 1;
    f.PRICE1 = lag;
    TPriceChangeTarget* targets[3] = {&f.PRICE3, &f.PRICE5, &f.PRICE7};
    for (std::size_t p = 0; p < 3; ++p)
      *targets[p] = active[p] ? Graded(grades[p], ranges[p].count) : Inactive();
    // At most one of the two fields holds the round; -1 stands in a field whose separation does
    // not apply to this event.
    f.PRICE8 = separated && s.Separation == 1 ? round : -1;
    f.PRICE9 = separated && s.Separation == 2 ? round : -1;
    AddGeneratedEvent(list, event);
    ++count;
  };
  // Every combination of the grades of the proportions in `word`.
  auto emit_word = [&](int lag, int round, bool separated, std::array<bool, 3> word) {
    std::array<int, 3> grades{};
    std::array<int, 3> low{}, high{};
    // A proportion outside the word gets the range 0..0, so its loop below runs exactly once and
    // does not multiply the combinations.
    for (std::size_t p = 0; p < 3; ++p) {
      low[p] = word[p] ? ranges[p].low : 0;
      high[p] = word[p] ? ranges[p].high : 0;
    }
    for (grades[0] = low[0]; grades[0] <= high[0]; ++grades[0])
      for (grades[1] = low[1]; grades[1] <= high[1]; ++grades[1])
        for (grades[2] = low[2]; grades[2] <= high[2]; ++grades[2])
          emit(lag, round, separated, word, grades);
  };

  for (int round = 1; round <= rounds; ++round) {
    const bool separated = s.Separation == 1 || s.Separation == 2;
    for (int lag = 1; lag <= s.Order; ++lag) {
      if (!InputMaskUses(mask, lag)) continue;
      switch (s.Algorithm) {
        case 0:
          emit_word(lag, round, separated, {true, true, true});
          break;
        case 1:
          emit_word(lag, round, separated, {true, true, false});
          emit_word(lag, round, separated, {false, false, true});
          break;
        case 2:
          emit_word(lag, round, separated, {true, false, false});
          emit_word(lag, round, separated, {false, true, true});
          break;
        case 3:
          emit_word(lag, round, separated, {true, false, true});
          emit_word(lag, round, separated, {false, true, false});
          break;
        case 4:
          for (std::size_t p = 0; p < 3; ++p) {
            std::array<bool, 3> word{};
            word[p] = true;
            // Separation is decided per proportion here. With 7 rounds, all grade settings 1 and
            // only CO separated, a lag gets 2 HL, 3 * 7 CO and 2 OL events, 25 in all.
            const bool own = separated && s.Separated[p];
            // An unseparated proportion is the same in every round.
            if (!own && round > 1) continue;
            emit_word(lag, round, own, word);
          }
          break;
        default:
          break;
      }
    }
  }
  return count;
}

// Works by formula, for a mask that takes every lag and with every word repeated in each
// separation round. Grades HL 2, CO 1, OL 2 with algorithm 1, order 5 and no separation give (3 *
// 3 + 3) * 5 = 60.
int PriceBarEventCount(const TPriceBarSettings& s) {
  const int hl = s.GradesHL + 1, co = 2 * s.GradesCO + 1, ol = s.GradesOL + 1;
  int words = 0;
  switch (s.Algorithm) {
    case 0:
      words = hl * co * ol;
      break;
    case 1:
      words = hl * co + ol;
      break;
    case 2:
      words = hl + co * ol;
      break;
    case 3:
      words = hl * ol + co;
      break;
    case 4:
      words = hl + co + ol;
      break;
    default:
      break;
  }
  const int separations = s.Separation == 1 ? 7 : s.Separation == 2 ? 24 : 1;
  return separations * s.Order * words;
}

std::string PriceBarWordsText(int algorithm) {
  // The index is the algorithm number, so the entries must stay in step with the switches in
  // GeneratePriceBars and PriceBarEventCount, and the bound 5 below with the array's length.
  static const char* const kWords[] = {"(HL,CO,OL)", "(HL,CO) + (OL)", "(HL) + (CO,OL)",
                                       "(HL,OL) + (CO)", "(HL) + (CO) + (OL)"};
  return algorithm >= 0 && algorithm < 5 ? kWords[algorithm] : "";
}

std::string PriceBarSignature(const TPriceBarSettings& s) {
  return "Price Bar:: Horizon=" + std::to_string(s.Order / 2) +
         ";  Model: " + PriceBarWordsText(s.Algorithm) + "  [Order=" + std::to_string(s.Order) +
         " Grades: HL=" + std::to_string(s.GradesHL) + " CO=" + std::to_string(s.GradesCO) +
         " OL=" + std::to_string(s.GradesOL) + "]";
}

int LargestProperDivisor(int d) {
  // No proper divisor exceeds d / 2, so the first hit on the way down is the largest: 12 gives 6
  // and 9 gives 3. A prime finds none and gives 1.
  for (int q = d / 2; q >= 2; --q)
    if (d % q == 0) return q;
  return 1;
}

int GenerateDivisors(const TDivisorSettings& s, TEvList& list) {
  int count = 0;
  TEventDef event;
  auto emit = [&](int d, int first, int last) {
    auto& f = StartCleared<EventKind::PriceItself>(event);
    f.PR_M0 = s.Counting;
    f.PR_M1 = d;
    f.PR_M2 = ObjectSet::Range(first, last);
    AddGeneratedEvent(list, event);
    ++count;
  };
  // Walking the numbers rather than s.Divisors yields ascending order, ignores entries outside
  // 2..MaxDivisor and keeps a duplicate entry from adding its events twice.
  for (int d = 2; d <= s.MaxDivisor; ++d) {
    bool checked = false;
    for (const std::int32_t c : s.Divisors) checked = checked || c == d;
    if (!checked) continue;
    if (s.Algorithm == 1) {
      // Splits 0..d-1 into d / q equal blocks: 12 gives 0..5 and 6..11. For a prime q is 1, which
      // gives the same single values as the other branch.
      const int q = LargestProperDivisor(d);
      for (int i = 1; i <= d / q; ++i) emit(d, (i - 1) * q, i * q - 1);
    } else {
      for (int r = 0; r < d; ++r) emit(d, r, r);
    }
  }
  return count;
}

std::vector<double> EvenWaveletPeriods(double min, double max, int n, int scale, bool bars) {
  std::vector<double> periods;
  if (n < 1) return periods;
  // Scale 0 spaces the frequencies evenly, 1 the periods, and any other value keeps a constant
  // ratio. For three periods from 10 to 40 the middle one is 16, 25 or 20. `min` and `max` must be
  // positive, since they are divided by and their ratio is raised to a power. A single period
  // takes `min`, which avoids 0 / 0.
  for (int i = 1; i <= n; ++i) {
    // 0 at the first period, 1 at the last.
    const double t = n == 1 ? 0.0 : static_cast<double>(i - 1) / (n - 1);
    double p = min;
    switch (scale) {
      case 0:
        p = 1.0 / (1.0 / min + (1.0 / max - 1.0 / min) * t);
        break;
      case 1:
        p = min + (max - min) * t;
        break;
      default:
        p = min * std::pow(max / min, t);
        break;
    }
    periods.push_back(bars ? -p : p);
  }
  return periods;
}

std::vector<double> CommitteeWaveletPeriods(const std::vector<double>& periods, int overtones,
                                            int min_ticks, double bar_days) {
  std::vector<double> out;
  for (const double p : periods)
    for (int k = 1; k <= overtones; ++k) {
      // A period in bars (negative) is measured in bars, one in days in
      // bar lengths of days.
      const double shortest = p < 0 ? min_ticks : min_ticks * bar_days;
      // Overtone k is the period divided by k, with the sign kept. A period of -40 with 4
      // overtones and min_ticks 12 leaves -40, -20 and -13.33 and drops -10. The base period
      // itself (k = 1) can be dropped too.
      if (std::fabs(p) / k >= shortest) out.push_back(p / k);
    }
  return out;
}

int GenerateWavelets(const std::vector<double>& periods, const TWaveletForm& form, TEvList& list) {
  int count = 0;
  TEventDef event;
  for (const double period : periods) {
    if (form.Advanced) {
      for (const double phase : {0.0, 90.0}) {
        event = TEventDef{};
        // The unit goes in through form.Bars here, so the period is passed without its sign; the
        // plain wavelet below stores the signed period instead.
        MakeWaveFormEvent(form.WaveForm, form.Bars ? 1 : 0, form.Borders, std::fabs(period), phase,
                          form.Memory, event);
        AddGeneratedEvent(list, event);
        ++count;
      }
    } else {
      // A zero or negative step would never reach 360 and the loop would not end; written as a
      // negation, the test turns NaN away as well.
      if (!(form.StepDegrees > 0)) continue;
      // Multiplying instead of adding up the step keeps rounding errors from building up. A step
      // of 90 gives the phases 0, 90, 180 and 270.
      for (int i = 0; i * form.StepDegrees < 360.0; ++i) {
        auto& f = StartCleared<EventKind::Wavelet>(event);
        f.INTERACT_1 = period;
        f.INTERACT_2 = i * form.StepDegrees;
        f.INTERACT_3 = form.StepDegrees;
        f.INTERACT_4 = static_cast<std::uint8_t>(form.Shape);
        AddGeneratedEvent(list, event);
        ++count;
      }
    }
  }
  return count;
}

double AnnualSectorWidth(int accuracy) {
  static const double kWidths[] = {0.5, 1, 2, 3, 5, 10, 15, 20};
  // An index outside the table gives 0, which the sector loop in GenerateNaturalCycles takes as no
  // sectors; MoonSectorWidth does the same.
  return accuracy >= 0 && accuracy < 8 ? kWidths[accuracy] : 0;
}

double MoonSectorWidth(int accuracy) {
  static const double kWidths[] = {6, 12, 24};
  return accuracy >= 0 && accuracy < 3 ? kWidths[accuracy] : 0;
}

int GenerateNaturalCycles(const TNaturalCycleSettings& s, bool intraday, TEvList& list) {
  int count = 0;
  TEventDef event;
  // Sectors of the angle of object1 from object2 (the Sun from itself: its
  // own longitude) in geocentric longitude, each carrying its start and
  // width.
  auto sectors = [&](int object1, int object2, double width) {
    if (!(width > 0)) return;
    const std::int32_t colour = EventTemplates()[EventKind::FamModel].C;
    // The start angles run from 0 up to but not including 360, so a width of 12 gives 30 events
    // and 0.5 gives 720.
    for (int i = 0; i * width < 360.0; ++i) {
      MakePositionEvent(object1, object2, 0, i * width, width, colour, event);
      AddGeneratedEvent(list, event);
      ++count;
    }
  };
  // The result refers to the shared `event`, so the caller fills in the fields that belong to the
  // variant before adding it: DAY3 for 1, DAY2 for 0, DAY5 and DAY6 for 3.
  auto calendar = [&](std::uint8_t variant) -> EventFields<EventKind::Calendar>& {
    auto& f = StartFromTemplate<EventKind::Calendar>(event);
    f.DAY1 = variant;
    return f;
  };
  if (s.Annual) sectors(kObjSun, kObjSun, AnnualSectorWidth(s.AnnualAccuracy));
  if (s.DaysOfMonth) {
    for (int day = 1; day <= 31; ++day) {
      calendar(1).DAY3 = ObjectSet{day};
      AddGeneratedEvent(list, event);
      ++count;
    }
  }
  if (s.DaysOfWeek) {
    for (int day = 1; day <= 7; ++day) {
      calendar(0).DAY2 = ObjectSet{day};
      AddGeneratedEvent(list, event);
      ++count;
    }
  }
  if (s.HourOfDay && intraday) {
    // The boxes are independent, and each one ticked adds its own full day of intervals: 24, 48,
    // 72 or 144 events.
    const std::pair<bool, int> boxes[] = {
        {s.Hours60, 60}, {s.Minutes30, 30}, {s.Minutes20, 20}, {s.Minutes10, 10}};
    for (const auto& [on, minutes] : boxes) {
      if (!on) continue;
      for (int start = 0; start < 24 * 60; start += minutes) {
        auto& f = calendar(3);
        f.DAY5 = start;
        // Both ends are minutes of the day and the end is the interval's last minute, so
        // neighbours do not overlap: 0..59, 60..119, up to 1380..1439.
        f.DAY6 = start + minutes - 1;
        AddGeneratedEvent(list, event);
        ++count;
      }
    }
  }
  // The lunar phase: the Moon's angle from the Sun.
  if (s.MoonPhases) sectors(kObjMoon, kObjSun, MoonSectorWidth(s.MoonAccuracy));
  return count;
}

}  // namespace pendrel
