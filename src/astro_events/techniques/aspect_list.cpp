/*
 * Collects a technique's aspects, brings each to a standard form as it is added, and sorts them on
 * request. Both add methods work on a copy of the element, fix its kind and may rewrite it before
 * it is stored. Sorting turns each element into one number whose decimal weights rank technique,
 * kind, aspect and pair; the technique is looked up through its handle at that moment.
 */
#include "astro_events/techniques/aspect_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <tuple>

#include "astro_kernel/chart/calculation_settings.h"
#include "foundation/chart/zodiac.h"
#include "foundation/math/angle_math.h"

namespace pendrel {
namespace {

// Houses turn like signs: 0 stays 0, h becomes h + 6 or h - 6.
std::uint8_t Opposite(std::uint8_t h) {
  return static_cast<std::uint8_t>(OppositeSign(h));
}

// Between two charts the first object outweighs the second. Within one chart the sum makes the
// pair symmetrical: objects 0 and 4 give (1 + 4) * 1e4 = 50000 in either order.
double PairPart(const TAspElement& e) {
  const double r1 = ObjectRank(e.Object1), r2 = ObjectRank(e.Object2);
  switch (e.Kind) {
    case kEventScanToNatal:
    case kEventScanToScan:
    case kEventChart1To2:
      return r1 * 1e6 + r2 * 1e4;
    case kEventNatal:
    case kEventChart2:
      return (r1 + r2) * 1e4;
    default:
      return 0;
  }
}

// A handle that resolves to no technique counts as number 0.
double TechniqueNumber(const TAspElement& e) {
  TAspectEvent record;
  record.Kind = kEventScanToNatal;
  record.Scan = e.Technique;
  const TScanAbstract* scan = EventScanObject(record);
  return scan != nullptr ? scan->GetNumber() : 0;
}

double SortKey(const TAspElement& e, int mode, bool apply_first) {
  double p = 0;
  // Applying sorts before separating, and separating before unknown motion.
  if (apply_first) p = e.Motion == 1 ? -5e13 : e.Motion == -1 ? -1e13 : 0;
  const double t = TechniqueNumber(e);
  switch (mode) {
    case 0:
      return p;
    case 1:
      return p + (t + 1) * 1e10 + e.Kind * 1e8 + PairPart(e);
    case 2:
      // The sign is dropped, so technique 2 with a deviation of -1.5 or 1.5 gives 201.5.
      return p + t * 100 + std::fabs(static_cast<double>(e.Deviation));
    case 3:
      // Technique 2, kind 1, aspect 3 gives 3e12 + 1e10 + 3e8 plus the pair, which stays below 1e8
      // and cannot disturb the aspect.
      return p + (t + 1) * 1e12 + e.Kind * 1e10 + e.Aspect * 1e8 + PairPart(e);
    default:
      return 0;
  }
}

}  // namespace

bool TAspElement::operator==(const TAspElement& o) const {
  const auto aspect = [](const TAspElement& e) {
    // A new field that belongs to the aspect must be added here, or equality will ignore it.
    return std::tie(e.Kind, e.Object1, e.Object2, e.Technique, e.Aspect, e.CoordKind, e.Harmonic,
                    e.Position1, e.Position2, e.Deviation, e.Orb, e.Motion, e.House1Radix,
                    e.House2Radix, e.House1Technique, e.House2Technique, e.Sign1, e.Sign2);
  };
  return aspect(*this) == aspect(o);
}

TAspectEvent AspectEventOfElement(const TAspElement& e) {
  TAspectEvent record;
  record.Kind = e.Kind;
  record.FirstObject = e.Object1;
  record.SecondObject = e.Object2;
  record.Scan = e.Technique;
  record.Aspect = e.Aspect;
  record.CoordinateKind = e.CoordKind;
  record.Harmonic = e.Harmonic;
  // The bits are copied unconverted; a reader must take the floats back from the same offsets.
  std::memcpy(record.EngineBytes.data(), &e.Position1, sizeof(float));
  std::memcpy(record.EngineBytes.data() + sizeof(float), &e.Position2, sizeof(float));
  record.Value = e.Deviation;
  std::memcpy(record.MoreEngineBytes.data(), &e.Orb, sizeof(float));
  return record;
}

void TAsp_List::AddTechniqueRadix(TAspElement e) {
  e.Kind = kEventScanToNatal;
  if (e.Object2 >= kObjCusp1 && e.Object2 <= kObjCusp12 && e.Aspect == 5) {
    e.Aspect = 1;
    e.Object2 = static_cast<std::uint8_t>(OppositeCusp(e.Object2));
    // A cusp at 200 becomes 380, reduced to 20. The deviation stays, since both points turn
    // together.
    e.Position2 = static_cast<float>(FloatMod(360, static_cast<double>(e.Position2) + 180));
    e.House2Radix = Opposite(e.House2Radix);
    e.House2Technique = Opposite(e.House2Technique);
    e.Sign2 = Opposite(e.Sign2);
  }
  items_.push_back(e);
}

void TAsp_List::AddTechniquePair(TAspElement e) {
  e.Kind = kEventScanToScan;
  TAspectEvent record;
  record.Kind = e.Kind;
  record.FirstObject = e.Object1;
  record.SecondObject = e.Object2;
  record.Value = e.Deviation;
  OrderEventPair(record);
  e.Object1 = record.FirstObject;
  e.Object2 = record.SecondObject;
  e.Deviation = record.Value;
  items_.push_back(e);
}

void TAsp_List::BuildAspectList(int mode) {
  if (items_.empty()) return;
  const bool apply_first = Calculation().AspectsOrderApplyFirst;
  std::vector<double> keys;
  keys.reserve(items_.size());
  for (const TAspElement& e : items_) {
    // Keys are computed once here, so comparisons need no technique lookups.
    const double key = SortKey(e, mode, apply_first);
    // A key that is no number goes last rather than breaking the order.
    keys.push_back(std::isnan(key) ? HUGE_VAL : key);
  }
  std::vector<std::size_t> order(items_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<TAspElement> sorted;
  sorted.reserve(items_.size());
  for (std::size_t i : order) sorted.push_back(items_[i]);
  items_ = std::move(sorted);
}

}  // namespace pendrel
