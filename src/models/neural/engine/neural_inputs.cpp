/*
 * Turns each event criterion into a series of one value per bar and answers reads of it. The
 * definition fixes the storage kind at construction, SetBarCount then allocates that kind's
 * containers, and Compute fills them bar by bar from the event engine. Until SetBarCount has run,
 * every bar is out of range: writes are ignored and reads give kMissing. FindRange and
 * Significance work on the filled series. Value adds the orb weight and the border window at
 * reading time, so orbs can move without the bars being computed again.
 */
#include "models/neural/engine/neural_inputs.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "astro_events/orbs/orb_kernels.h"
#include "events/definitions/event_operations.h"
#include "events/names/event_display_names.h"
#include "events/records/event_kind.h"
#include "foundation/math/missing_value.h"

namespace pendrel {
namespace {

bool OneOf(int k, std::initializer_list<int> kinds) {
  return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
}

// Kind 34's mode: 2 fuzzy grades, 4 the indicator as itself.
std::uint8_t PriceMode(const TEventDef& def) {
  const auto* f = def.Fields<EventKind::PriceRegression>();
  return f != nullptr ? f->PRICE3.Kind : std::uint8_t{0};
}

std::uint8_t CycleVariant(const TEventDef& def) {
  const auto* f = def.Fields<EventKind::CyclesGravitation>();
  return f != nullptr ? f->NEV1 : std::uint8_t{0};
}

// round(v x 30000) held to the int16 range, so a value beyond +-1.09 reads
// back as the nearest value the storage can hold instead of wrapping.
std::int16_t ScaledValue(double v) {
  const double scaled = std::round(v * kScaledInputUnit);
  // The negated test also catches NaN, which fails every comparison and becomes 0 here instead of
  // reaching the cast. Otherwise 0.5 is kept as 15000, and 1.2, scaled to 36000, is held at 32767
  // and reads back as about 1.092.
  if (!(scaled >= -32767.0)) return std::isnan(scaled) ? std::int16_t{0} : std::int16_t{-32767};
  if (scaled > 32767.0) return std::int16_t{32767};
  return static_cast<std::int16_t>(scaled);
}

}  // namespace

std::int64_t PriceCriterionWindow(const TEventDef& def) {
  if (def.T != EventKind::PriceRegression && def.T != EventKind::PriceBarProperties) return -1;
  // The two kinds keep their look-back in different fields. With a look-back of 5 and a lag of 8
  // the window is 8; the 0 in the maximum keeps a negative look-back from being mistaken for the
  // -1 of other kinds.
  std::int64_t back = 0;
  if (const auto* f = def.Fields<EventKind::PriceRegression>()) back = f->PRICE0;
  if (const auto* f = def.Fields<EventKind::PriceBarProperties>()) back = f->PRICE1;
  return std::max<std::int64_t>({back, std::int64_t{def.Lag}, 0});
}

bool InputsKnownAt(const TInputs* inputs, std::int32_t index, std::int32_t lbc_index) {
  if (inputs == nullptr || inputs->Count() == 0 || index <= lbc_index) return true;
  // A plain cycle is added to every criteria list and a switched-off input
  // reads nothing: neither tells the net about the bars past the border,
  // unless the net has nothing else.
  bool considered = false;
  for (std::int32_t k = 0; k < inputs->Count(); ++k) {
    if (!inputs->Item(k).Enabled() || inputs->IsCycle(k)) continue;
    considered = true;
    const std::int64_t window = PriceCriterionWindow(inputs->Item(k).Def());
    // One such input is enough to answer yes. With the border at 100 and a window of 5, bar 105 is
    // still known and bar 106 is not; the sum is taken in 64 bits so that a large window cannot
    // overflow.
    if (window < 0 || std::int64_t{index} <= std::int64_t{lbc_index} + window) return true;
  }
  return !considered;
}

std::int32_t InputStorageKind(const TEventDef& def, bool sub_optimisation) {
  const int k = def.T;
  const bool state = def.CM != 0;
  // The rules below overwrite one another, so their order matters and the last match wins. Kind 13
  // without a state, for example, is float first, then bits, and ends as scaled.
  std::int32_t kind = kInputStoreSparse;
  if (EventGivesCurve(def) ||
      (!state && OneOf(k, {0, 1, 7, 11, 12, 13, 14, 23, 27, 29, 41, 43, 44})))
    kind = kInputStoreFloat;
  if (!state && k == 44) kind = kInputStoreScaled;
  if (k == 34 || k == 35) kind = kInputStoreSparse;
  if (k == 34 && PriceMode(def) == 4) kind = kInputStoreFloat;
  if (OneOf(k, {4, 13, 37, 42, 23})) kind = kInputStoreBits;
  if (k == 30 || k == 33) kind = kInputStoreScaled;
  if (k == 30 && CycleVariant(def) != 4) kind = kInputStoreFloat;
  if (k == 41) kind = kInputStoreScaled;
  if (const auto* f = def.Fields<EventKind::FamModel>(); f != nullptr && std::abs(f->AN6) < 35)
    kind = kInputStoreSparse;
  // Scaled storage keeps no raw records, and the orb steps need the distance in them, so this rule
  // gives it to kind 8 only while sub-optimisation is off.
  if (!sub_optimisation && k == 8) kind = kInputStoreScaled;
  if (k == 13) kind = kInputStoreScaled;
  return kind;
}

// ---- One input ----------------------------------------------------------------

TSimpleInputSSearch::TSimpleInputSSearch(const TEvListItem& criterion, bool sub_optimisation)
    : criterion_{criterion, 0, 0},
      orb_optimisation_(EventIsSinglePair(criterion.event)),
      price_mode2_(PriceEventUsesMode2(criterion.event)),
      price_window_(criterion.event.T == EventKind::PriceRegression ||
                    criterion.event.T == EventKind::PriceBarProperties),
      direct_read_(!orb_optimisation_ && !price_window_),
      storage_kind_(InputStorageKind(criterion.event, sub_optimisation)) {}

void TSimpleInputSSearch::SetBarCount(std::int32_t n) {
  if (n < 0) n = 0;
  const std::size_t size = static_cast<std::size_t>(n) + 1;
  ++writes_;
  bar_count_ = n;
  sized_ = true;
  last_stored_ = n;
  records_.clear();
  record_index_.clear();
  bits_.reset();
  values_.clear();
  raw_.clear();
  scaled_.clear();
  // Only the containers of the input's own kind are sized. An untouched bar then reads 0 in float
  // and scaled storage but kMissing in sparse storage, where -1 stands for no record.
  switch (storage_kind_) {
    case kInputStoreFloat:
      values_.assign(size, 0.0F);
      raw_.resize(size);
      break;
    case kInputStoreSparse:
      record_index_.assign(size, -1);
      break;
    case kInputStoreBits:
      bits_.emplace(n);
      break;
    default:
      scaled_.assign(size, 0);
      break;
  }
}

void TSimpleInputSSearch::SetRawValue(std::int32_t bar, double value) {
  if (!InRange(bar)) return;
  ++writes_;
  switch (storage_kind_) {
    case kInputStoreFloat:
      values_[At(bar)] = static_cast<float>(value);
      break;
    case kInputStoreSparse:
      if (const std::int32_t r = record_index_[At(bar)]; r >= 0)
        records_[static_cast<std::size_t>(r)].Value = value;
      break;
    case kInputStoreBits:
      // A bit holds only yes or no: 0.3 reads back as 1, and 0 reads back as kMissing.
      bits_->SetBit(bar, value != 0 && value != kMissing);
      break;
    default:
      scaled_[At(bar)] = ScaledValue(value);
      break;
  }
}

const TEvInfoElementAbout* TSimpleInputSSearch::RawRecord(std::int32_t bar) const {
  if (!InRange(bar)) return nullptr;
  if (storage_kind_ == kInputStoreFloat) return raw_[At(bar)].get();
  if (storage_kind_ == kInputStoreSparse) {
    const std::int32_t r = record_index_[At(bar)];
    return r < 0 ? nullptr : records_[static_cast<std::size_t>(r)].Raw.get();
  }
  return nullptr;
}

void TSimpleInputSSearch::SetRawRecord(std::int32_t bar,
                                       std::unique_ptr<TEvInfoElementAbout> record) {
  if (!InRange(bar)) return;
  ++writes_;
  if (storage_kind_ == kInputStoreFloat) {
    raw_[At(bar)] = std::move(record);
  } else if (storage_kind_ == kInputStoreSparse) {
    if (const std::int32_t r = record_index_[At(bar)]; r >= 0)
      records_[static_cast<std::size_t>(r)].Raw = std::move(record);
  }
}

void TSimpleInputSSearch::Compute(std::int32_t bar, TEventSeriesBuilder& builder,
                                  const TProfileCharts& charts) {
  if (!InRange(bar)) return;
  const TEventDef& def = Def();
  hits_.Clear();
  const TEventSeriesOutputs out = builder.CalcEventSeries(def, charts, &hits_);
  const std::int32_t h = out.Count;
  // A yes/no event has no graded sum: its value is the number that occur.
  const double v = def.CM == 0 ? out.Value : static_cast<double>(h);
  if (storage_kind_ == kInputStoreSparse && h != 0) {
    // A bar computed again keeps its one record.
    std::int32_t& r = record_index_[At(bar)];
    // The record has to exist before the setters below run, since both drop what they are given
    // for a sparse bar whose index is -1.
    if (r < 0) {
      records_.push_back(TWInfo{bar, v, nullptr});
      r = static_cast<std::int32_t>(records_.size() - 1);
    }
  }
  // Runs without a hit too, so a sparse bar that had a record from an earlier computation gets the
  // new value, and its raw record is dropped just below.
  SetRawValue(bar, v);
  if (h == 0) {
    SetRawRecord(bar, nullptr);
    return;
  }
  auto record = std::make_unique<TEvInfoElementAbout>();
  // For these inputs the hit count replaces v as the stored value, and the record keeps the
  // distance that CheckedValue needs to weigh a single pair by its orb.
  if (orb_optimisation_ || price_mode2_) {
    SetRawValue(bar, h);
    // The distance from exactness of the occurrence; the builder's own
    // output where the engine recorded none.
    double x = out.Output3;
    if (hits_.Count() > 0) {
      TEventHit hit;
      hits_.GetHit(0, hit);
      if (!IsMissing(hit.Deviation)) x = hit.Deviation;
    }
    record->Value = h;
    record->Distance = x;
    record->Output2 = static_cast<float>(out.Output1);
    record->Output1 = static_cast<float>(out.Output2);
  } else {
    record->Value = v;
    record->Distance = kMissing;
    record->Output2 = static_cast<float>(kMissing);
    record->Output1 = static_cast<float>(kMissing);
  }
  SetRawRecord(bar, std::move(record));
}

double TSimpleInputSSearch::CheckedValue(std::int32_t bar, std::int32_t lbc_index) const {
  // A disabled input ends here before any storage is read. The weight needs orb, shift and a raw
  // record; without one of them the stored value passes unweighted.
  if (!enabled_) return kMissing;
  double v = RawValue(bar);
  const TEvListItem& item = criterion_.Item;
  if (orb_optimisation_ && !IsMissing(v) && !IsMissing(item.Orb_Prop) &&
      !IsMissing(item.Orb_Shift)) {
    if (const TEvInfoElementAbout* raw = RawRecord(bar))
      v *= OrbWeight(EventSeriesMode(item.event), item.Orb_Prop, item.Orb_Shift,
                     item.OrbKernelParam, raw->Distance);
  }
  // A price-derived criterion reads the bar its window lies back: up to that
  // many bars past the learning border it still reads a price before it,
  // beyond them a price the model must not know.
  if (const std::int64_t window = PriceCriterionWindow(item.event);
      window >= 0 && static_cast<std::int64_t>(bar) > static_cast<std::int64_t>(lbc_index) + window)
    return kMissing;
  return v;
}

void TSimpleInputSSearch::FindRange() {
  if (!EventHasValueScale(Def()) || EventIsSimpleCycle(Def()) || !sized_) return;
  // The limits start crossed, so a series with no present value leaves high below low and fails
  // the test that guards the division. Values 20, 30 and 40 become 0, 0.5 and 1.
  double low = 1e16, high = -1e16;
  for (std::int32_t bar = 0; bar <= bar_count_; ++bar) {
    const double v = RawValue(bar);
    if (IsMissing(v)) continue;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  if (!(high > low)) return;
  for (std::int32_t bar = 0; bar <= bar_count_; ++bar) {
    const double v = RawValue(bar);
    if (!IsMissing(v)) SetRawValue(bar, (v - low) / (high - low));
  }
}

std::int32_t TSimpleInputSSearch::Significance(std::int32_t first, std::int32_t last) {
  if (EventIsSimpleCycle(Def()) || EventHasValueScale(Def())) {
    significance_ = kFullSignificance;
    return significance_;
  }
  // The runs of values neither missing nor 0, counted as they come: a back
  // test asks this of every input at every shift.
  std::int32_t runs = 0;
  bool in_run = false;
  for (std::int32_t bar = first; bar <= last; ++bar) {
    // Value is asked with last as the border, so no bar up to it can fall outside a price window,
    // while a disabled input gives no run. The values 0, 1, 1, kMissing, 1 make two runs.
    const double v = Value(bar, last);
    const bool inside = v != kMissing && v != 0;
    if (inside && !in_run) ++runs;
    in_run = inside;
  }
  significance_ = runs;
  return significance_;
}

// ---- The inputs -----------------------------------------------------------------

TInputs::TInputs(const TEvList& criteria, bool sub_optimisation) {
  items_.reserve(static_cast<std::size_t>(criteria.Count()));
  for (const TEvListItem& item : criteria.ItemList())
    items_.push_back(std::make_unique<TSimpleInputSSearch>(item, sub_optimisation));
}

double TInputs::Value(std::int32_t index, std::int32_t bar, std::int32_t lbc_index) const {
  if (index < 0 || index >= Count()) return kMissing;
  return items_[static_cast<std::size_t>(index)]->Value(bar, lbc_index);
}

std::string TInputs::Name(std::int32_t index) const {
  if (index < 0 || index >= Count()) return {};
  return EventDisplayName(items_[static_cast<std::size_t>(index)]->Def(), false, "");
}

bool TInputs::IsCycle(std::int32_t index) const {
  if (index < 0 || index >= Count()) return false;
  return EventIsSimpleCycle(items_[static_cast<std::size_t>(index)]->Def());
}

std::uint64_t TInputs::Writes() const {
  std::uint64_t writes = 0;
  // Each count only grows, so the sum changes whenever an input is sized or written, as long as
  // the items stay the same.
  for (const auto& input : items_) writes += input->Writes();
  return writes;
}

void TInputs::SetShifts(int mode) {
  // Only the orb settings in the input's copy of its item change; stored values and write counts
  // stay, and the new orb shows at the next call of Value.
  for (auto& input : items_) ApplyOrbShiftMode(input->Criterion().Item, mode);
}

}  // namespace pendrel
