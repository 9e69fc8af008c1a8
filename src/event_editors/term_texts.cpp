/*
 * Gives weighted terms their display text and their value per bar, and computes figures over whole
 * sets of terms. TermValue builds on the raw value: Value calls RawValue, which applies Off and
 * passes on to RawValueOn, where the kind decides which stored series, table or formula is read.
 * Shifted terms send both paths back into themselves for the term they refer to, with a depth
 * count to stop loops. The set functions work on weights and on the objects of TermObjects;
 * DeselectBelowThreshold is the one that changes terms, and FillWeightDistribution fills the
 * distribution it is given.
 */
#include "event_editors/term_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/definitions/event_operations.h"
#include "events/models/event_models.h"
#include "events/names/event_display_names.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/chart/name_tables.h"
#include "foundation/chart/object_set.h"
#include "foundation/drawing/distribution.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

// Stands for "no price". Tests use >= rather than equality, so any larger number counts as missing
// too.
constexpr double kNoValue = 1e10;
// A shifted term may name another shifted term; a chain this long can only
// be a loop.
constexpr int kMaxReferenceDepth = 64;

// A number past the end of the name table gives an empty text instead of an access outside it;
// longer names are cut to 12 characters.
std::string ObjectText(std::uint8_t object) {
  if (object >= ObjectNames().size()) return {};
  return ObjectNames()[object].substr(0, 12);
}

std::string AspectText(std::uint8_t aspect) {
  if (aspect < 1 || aspect > kAspectTableSize) return {};
  return AspectTable()[aspect].Name.substr(0, 12);
}

std::string DirectionText(std::uint8_t direction) {
  return direction == 0 ? "FRONT" : "BACK";
}

// "A- TR B", or A alone when both objects are the same.
std::string PairText(const TWeightedTerm& t) {
  if (t.ObjectA == t.ObjectB) return ObjectText(t.ObjectA);
  return ObjectText(t.ObjectA) + "- TR " + ObjectText(t.ObjectB);
}

std::string AspectTermText(const TWeightedTerm& t, const char* frame, const char* second) {
  return std::string("ASP ") + frame + " TR " + ObjectText(t.ObjectA) + " " + AspectText(t.Aspect) +
         second + ObjectText(t.ObjectB) + " " + DirectionText(t.Direction);
}

std::string EventText(const TEventDef& def) {
  return EventDisplayName(def, true, "MAXORB");
}

// The period as the program writes a number in general form, in capitals:
// up to 15 significant digits, an exponent without leading zeros.
std::string PeriodText(double period) {
  std::string text = StrFormat("%.15G", period);
  const std::size_t e = text.find('E');
  if (e == std::string::npos) return text;
  // Only the exponent is rewritten: a plus sign goes, a minus sign is stepped over, and leading
  // zeros are dropped while at least one digit remains. "1E+20" becomes "1E20" and "1E-07" becomes
  // "1E-7"; 365.25 has no exponent and was returned above.
  std::size_t digits = e + 1;
  if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) {
    if (text[digits] == '+')
      text.erase(digits, 1);
    else
      ++digits;
  }
  while (digits + 1 < text.size() && text[digits] == '0') text.erase(digits, 1);
  return text;
}

// Points into the source list itself, so the result is good only while that list keeps its items
// in place. Null means no list or an index outside it.
const TEventDef* SourceEvent(const TWeightedTerm& t) {
  if (t.Source == nullptr || t.SourceIndex < 0 || t.SourceIndex >= t.Source->Count())
    return nullptr;
  return &t.Source->ItemList()[static_cast<std::size_t>(t.SourceIndex)].event;
}

std::string KindText(const TWeightedTerm& t) {
  switch (t.Kind) {
    case kTermConst:
      return "CONST";
    case 1:
      return AspectTermText(t, "GEO", " TR ");
    case 2:
      return AspectTermText(t, "GEO", " NT ");
    case 3:
      return AspectTermText(t, "HELIO", " TR ");
    case 4:
      return AspectTermText(t, "HELIO", " NT ");
    case 5:
      return "ANGLE GEO LONG TR " + PairText(t);
    case 6:
      return "ANGLE HELIO LONG TR " + PairText(t);
    case 7:
      return "ANGLE DECLIN TR " + PairText(t);
    case 8:
      return "ANGLE GEO LAT TR " + PairText(t);
    case 9:
      return "ANGLE HELIO LAT TR " + PairText(t);
    case 10:
      return "SP DIFF GEO LONG TR " + PairText(t);
    case 11:
      return "SP DIFF HELIO LONG TR " + PairText(t);
    case 12:
      return "SP DIFF DECLIN TR " + PairText(t);
    case 13:
      return "SP DIFF GEO LAT TR " + PairText(t);
    case 14:
      return "SP DIFF HELIO LAT TR " + PairText(t);
    case kTermBody:
      // For body terms ObjectB is no object but selects the quantity: phase, gravitation or
      // distance.
      switch (t.ObjectB) {
        case 0:
          return ObjectText(t.ObjectA) + " PHASE";
        case 1:
          return ObjectText(t.ObjectA) + " GRAVITATION";
        case 2:
          return ObjectText(t.ObjectA) + " DISTANCE";
        default:
          return {};
      }
    case kTermHarmonicGeo:
    case kTermHarmonicHelio:
      return std::string(t.Wave == 0 ? "SIN" : "CON") + " H" + std::to_string(t.Harmonic) +
             (t.Kind == kTermHarmonicGeo ? " GEO" : " HELIO") + " LONG TR " + PairText(t);
    case kTermEvent:
      return EventText(t.Event);
    case kTermCycleChart: {
      const TEventDef* source = SourceEvent(t);
      return "CYCLE CHART " + (source != nullptr ? EventText(*source) : std::string());
    }
    case kTermCycle:
      return "CYCLE " + PeriodText(t.Period);
    case kTermAutoregression:
      return "AR (SHIFT=" + std::to_string(t.Shift) + ")";
    case kTermFigure:
      return "FIGURE ";
    case kTermShifted:
      if (t.Referenced == nullptr) return {};
      return EventText(t.Referenced->Event) + " " + std::to_string(t.ReferenceShift) + " SHIFT";
    default:
      return {};
  }
}

// Turns the bar, counted from 1, into an index counted from 0: with 3 values, bar 3 reads index 2
// and bar 4 fails. On failure out keeps what the caller put in it, which TermEfficiencySeries
// relies on.
template <typename T>
bool Stored(const std::vector<T>& values, std::int32_t bar, T& out) {
  if (bar < 1 || static_cast<std::size_t>(bar) > values.size()) return false;
  out = values[static_cast<std::size_t>(bar - 1)];
  return true;
}

double StoredDouble(const TWeightedTerm& t, std::int32_t bar) {
  double v = 0;
  return Stored(t.DoubleValues, bar, v) ? v : 0;
}

// Without a table there are 0 bars, so InTable then refuses every bar.
std::int32_t TableBars(const TWeightedTerm& t) {
  return t.Table != nullptr ? t.Table->Positions() : 0;
}

bool InTable(const TWeightedTerm& t, std::int32_t bar) {
  return bar >= 1 && bar <= TableBars(t);
}

// (raw - minimum) / (maximum - minimum); 0 for an empty range, which maps
// nothing.
double OntoRange(const TWeightedTerm& t, double raw) {
  // The result is not clamped: with a range of 10 to 20, a raw value of 25 gives 1.5.
  const double span = t.Maximum - t.Minimum;
  return span != 0 ? (raw - t.Minimum) / span : 0;
}

bool IsAspectKind(std::uint8_t kind) {
  return kind >= kTermAspectGeoTransit && kind <= kTermAspectHelioNatal;
}

double RawValue(const TWeightedTerm& t, std::int32_t bar, int depth);

double RawValueOn(const TWeightedTerm& t, std::int32_t bar, int depth) {
  if (t.Kind == kTermConst) return 1;
  if (IsAspectKind(t.Kind)) {
    std::uint8_t b = 0;
    if (!Stored(t.ByteValues, bar, b)) return 0;
    // The byte is read as signed, so -125 to 125 spans -Orb to Orb. With an Orb of 10, a stored 75
    // gives 6 and a stored 181, which is -75, gives -6.
    return static_cast<std::int8_t>(b) * t.Orb / 125;
  }
  if ((t.Kind >= kTermAngleFirst && t.Kind <= kTermBody) || t.Kind == kTermCycleChart)
    return StoredDouble(t, bar);
  switch (t.Kind) {
    case kTermHarmonicGeo:
    case kTermHarmonicHelio: {
      std::int16_t w = 0;
      // Stored words are scaled by 30000, so 15000 reads as 0.5.
      return Stored(t.WordValues, bar, w) ? w / 30000.0 : 0;
    }
    case kTermEvent:
      // A term without bits reads as Minimum on every bar, the same as a cleared bit.
      if (t.EventMode == 1) return t.Bits && t.Bits->GetBit(bar) ? t.Maximum : t.Minimum;
      {
        std::uint8_t b = 0;
        if (!Stored(t.ByteValues, bar, b)) return t.Minimum;
        // The byte runs from Minimum at 0 to Maximum at 125. OntoRange later undoes this, so a
        // byte of 25 ends as 0.2 in TermValue whatever the range, unless the range is empty.
        return t.Minimum + (t.Maximum - t.Minimum) * b / 125.0;
      }
    case kTermCycle: {
      if (t.Table == nullptr || t.Period == 0) return 0;
      // The table's moments are in Julian centuries; the period in days.
      const double days = t.Table->PositionMoment(bar) / DayInCenturies;
      // One full turn per period, counted from the zero of the table's time scale: with a period
      // of 10 days, 2.5 days give a quarter turn, so sine 1 and cosine 0.
      const double phase = 2 * std::numbers::pi * days / t.Period;
      return t.Wave == 0 ? std::sin(phase) : std::cos(phase);
    }
    case kTermAutoregression: {
      const std::int32_t from = bar - t.Shift;
      if (!InTable(t, from) || t.PriceSeries == nullptr) return 0;
      double x = 0;
      if (!Stored(*t.PriceSeries, from, x)) return 0;
      // The missing mark must be passed on before the squaring, which would turn 1e10 into 1e20.
      if (x >= kNoValue) return kNoValue;
      // A square that keeps its sign: 3 gives 9 and -3 gives -9.
      return x * std::fabs(x);
    }
    case kTermShifted: {
      // The shifted bar is checked against this term's own table, then handed to the referenced
      // term. The depth grows by one per step, so terms that refer to each other in a circle end
      // in 0 instead of endless recursion.
      const std::int32_t at = bar + t.ReferenceShift;
      if (t.Referenced == nullptr || !InTable(t, at) || depth >= kMaxReferenceDepth) return 0;
      return RawValue(*t.Referenced, at, depth + 1);
    }
    default:
      return 0;
  }
}

double RawValue(const TWeightedTerm& t, std::int32_t bar, int depth) {
  // Being the entry for every step of a shifted chain, this applies the Off of each term along it.
  return t.Off != 0 ? 0 : RawValueOn(t, bar, depth);
}

double Value(const TWeightedTerm& t, std::int32_t bar, int depth) {
  if (t.Kind == kTermConst) return 1;
  if (t.Kind == kTermShifted) {
    const std::int32_t at = bar + t.ReferenceShift;
    if (t.Referenced == nullptr || !InTable(t, at) || depth >= kMaxReferenceDepth) return 0;
    // The referenced term is normalised by its own kind and range; Minimum and Maximum of the
    // shifting term play no part.
    return Value(*t.Referenced, at, depth + 1);
  }
  if (t.Kind == kTermEvent && t.EventMode == 1) return t.Bits && t.Bits->GetBit(bar) ? 1 : 0;
  const double raw = RawValue(t, bar, depth);
  if (IsAspectKind(t.Kind)) {
    // The distance d is 0 where |raw| equals Orb, and the value falls from 1 there to 0 at d =
    // Width. With Orb 10 and Width 4, a raw value of 8 or -8 gives d = 2 and 0.5, while 5 gives d
    // = 5 and 0. A raw 0, which also stands for a bar with no stored byte, gives 0 when Orb is
    // larger than Width.
    const double d = t.Orb - std::fabs(raw);
    if (d > t.Width) return 0;
    // A zero width is a window of one point: full at d = 0.
    if (t.Width == 0) return d == 0 ? 1 : 0;
    return (std::cos(std::numbers::pi * d / t.Width) + 1) / 2;
  }
  // Gravitation and distance stay in their own units; the phase, ObjectB 0, goes on to be mapped
  // onto the range.
  if (t.Kind == kTermBody && t.ObjectB != 0) return raw;
  // The missing mark 1e10 can come through here, so callers have to test for it.
  if (t.Kind == kTermAutoregression) return raw;
  const bool ranged = (t.Kind >= kTermAngleFirst && t.Kind <= kTermBody) ||
                      t.Kind == kTermHarmonicGeo || t.Kind == kTermHarmonicHelio ||
                      t.Kind == kTermEvent || t.Kind == kTermCycleChart || t.Kind == kTermCycle;
  return ranged ? OntoRange(t, raw) : raw;
}

bool CountedInSort(const TWeightedTerm& t) {
  return t.Kind != kTermConst;
}

}  // namespace

std::string TermDisplayName(const TWeightedTerm& term) {
  return std::string(term.Mark == 0 ? "@" : "?") + " " + KindText(term);
}

double TermRawValue(const TWeightedTerm& term, std::int32_t bar) {
  return RawValue(term, bar, 0);
}

double TermValue(const TWeightedTerm& term, std::int32_t bar) {
  return Value(term, bar, 0);
}

ObjectSet TermObjects(const TWeightedTerm& term) {
  ObjectSet objects;
  const std::uint8_t k = term.Kind;
  // A term that names the same object twice yields a set of one. Cycle, autoregression, figure and
  // shifted terms match no branch and give the empty set, so they add nothing to the profile.
  if ((k >= kTermAspectGeoTransit && k <= kTermSpeedLast) || k == kTermHarmonicGeo ||
      k == kTermHarmonicHelio) {
    objects.Add(term.ObjectA).Add(term.ObjectB);
  } else if (k == kTermBody) {
    objects.Add(term.ObjectA);
  } else if (k == kTermEvent || k == kTermCycleChart) {
    const TEventDef* def = k == kTermEvent ? &term.Event : SourceEvent(term);
    if (def != nullptr) {
      ObjectSet natal, current;
      CollectEventObjects(*def, natal, current, false);
      objects = natal | current;
    }
  }
  return objects;
}

std::array<double, 13> ComputeObjectProfile(const TWeightedTermSet& set) {
  std::array<double, 13> profile{};
  std::array<int, 13> counts{};
  for (const TWeightedTerm& t : set.Terms) {
    if (t.Active == 0) continue;
    const ObjectSet objects = TermObjects(t);
    for (std::size_t k = 0; k < kProfileObjects.size(); ++k) {
      if (!objects.Contains(kProfileObjects[k])) continue;
      // A term counts with its full weight for each object it involves. Active terms of weight 2
      // and -4 on one object give it a mean of 3.
      profile[k] += std::fabs(t.Weight);
      ++counts[k];
    }
  }
  // The index is the place in kProfileObjects, not the object number: entry 10 belongs to object
  // 30. Objects without a term are skipped, which avoids 0 / 0.
  for (std::size_t k = 0; k < profile.size(); ++k)
    if (counts[k] != 0) profile[k] /= counts[k];
  return profile;
}

std::string TermListKey(const TWeightedTerm& term, std::int32_t number) {
  // A weight of 0 sorts last, after every real weight.
  const double key = term.Weight != 0 ? 1 / std::fabs(term.Weight) : 1e9;
  // Padding on the left makes text order follow numeric order, as a blank sorts before a digit.
  // Weights 0.5 and 0.25 give 2 and 4, so the heavier one comes first.
  return StrFormat("%20.10f", key) + "  " + std::to_string(number);
}

std::int32_t TermNumberOfKey(const std::string& key) {
  // The number is whatever follows the last blank, so anything appended to a key after a blank
  // would be taken for it.
  const std::size_t blank = key.find_last_of(' ');
  if (blank == std::string::npos || blank + 1 >= key.size()) return 0;
  return static_cast<std::int32_t>(std::strtol(key.c_str() + blank + 1, nullptr, 10));
}

std::vector<std::unique_ptr<TDataSeries>> TermEfficiencySeries(const TWeightedTerm& term,
                                                               const std::vector<double>& price,
                                                               std::int32_t bars) {
  std::vector<std::unique_ptr<TDataSeries>> out;
  std::unique_ptr<TDataSeries> current;
  // Ends the running series and keeps it only from 5 points on. The reset matters for a short one,
  // whose points would otherwise run on into the next series.
  const auto close = [&] {
    if (current && current->Count() >= 5) out.push_back(std::move(current));
    current.reset();
  };
  for (std::int32_t i = 1; i <= bars; ++i) {
    const double raw = TermRawValue(term, i);
    // Past the end of the stored bytes the raw value is 0 as well, so the series also closes
    // there.
    if (raw == 0) {
      close();
      continue;
    }
    double p = kNoValue;
    // Unlike a raw 0, a missing price leaves the series open, and the points on both sides of the
    // gap stay together.
    if (!Stored(price, i, p) || p >= kNoValue) continue;
    // The size of x is the distance from |raw| = Orb and its sign that of the raw value: with Orb
    // 10, raw 8 gives 2 and raw -8 gives -2.
    double x = term.Orb - std::fabs(raw);
    if (raw < 0) x = -x;
    if (!current) current = std::make_unique<TDataSeries>();
    current->AddXY(x, p);
  }
  // A series still running at the last bar has met no raw 0, so it is closed here.
  close();
  return out;
}

std::array<double, 101> EfficiencyBinMeans(
    const std::vector<std::unique_ptr<TDataSeries>>& series) {
  std::array<double, 101> sums{};
  std::array<int, 101> counts{};
  for (const auto& s : series) {
    for (std::int32_t j = 0; j < s->Count(); ++j) {
      TDataPoint p;
      s->GetPoint(j, p);
      const double k = std::nearbyint(p.X);
      // Written as a negated test so that NaN, for which every comparison is false, is skipped too
      // instead of being turned into an index.
      if (!(std::fabs(k) <= 50)) continue;
      // Shifts -50..50 to 0..100: an x of -49.8 rounds to -50 and lands in bin 0, an x of 0.2 in
      // bin 50.
      const auto bin = static_cast<std::size_t>(k + 50);
      sums[bin] += p.Y;
      ++counts[bin];
    }
  }
  std::array<double, 101> means{};
  for (std::size_t b = 0; b < means.size(); ++b)
    means[b] = counts[b] != 0 ? sums[b] / counts[b] : kNoValue;
  return means;
}

double LargestTermWeight(const TWeightedTermSet& set) {
  double largest = 0;
  for (const TWeightedTerm& t : set.Terms)
    if (t.Active != 0 && CountedInSort(t)) largest = std::max(largest, std::fabs(t.Weight));
  return largest;
}

std::string ThresholdCaption(const TWeightedTermSet& set, double threshold) {
  int above = 0, all = 0;
  // Inactive terms are counted as well, so the caption does not change when terms are deselected.
  for (const TWeightedTerm& t : set.Terms) {
    if (!CountedInSort(t)) continue;
    ++all;
    if (std::fabs(t.Weight) >= threshold) ++above;
  }
  return StrFormat("%d from %d terms", above, all);
}

std::int32_t DeselectBelowThreshold(TWeightedTermSet& set, double threshold) {
  std::int32_t changed = 0;
  for (TWeightedTerm& t : set.Terms) {
    // A weight equal to the threshold stays, matching the count in ThresholdCaption. Terms at or
    // above it are left as they are, so lowering the threshold later does not bring any back.
    if (!CountedInSort(t) || std::fabs(t.Weight) >= threshold) continue;
    // Only terms that were still active count as changed, so a second call with the same threshold
    // returns 0.
    if (t.Active != 0) ++changed;
    t.Active = 0;
  }
  return changed;
}

bool FillWeightDistribution(const TWeightedTermSet& set, TDistribution& distribution) {
  const double largest = LargestTermWeight(set);
  // Leaving before SetRange is what keeps the distribution untouched when there is no weight to
  // show.
  if (!(largest > 0)) return false;
  distribution.SetRange(0, largest);
  for (const TWeightedTerm& t : set.Terms)
    if (t.Active != 0 && CountedInSort(t)) distribution.AddValue(t.Weight, 1);
  // 50 fine bins to a cell: cells 0 to 30, the last holding the top bin.
  distribution.Rebin(0, 0, 0, 5);
  return true;
}

}  // namespace pendrel
