#pragma once
// The inputs of a neural net computed from the workspace's criteria: one
// series per item of an event list, over the bars of the workspace's time
// axis, normally between 0 and 1 and kMissing (1e10) where it has none.
//
//   TInputs inputs(criteria, sub_optimisation);   // one input per item
//   for (each input) input.SetBarCount(bars);
//   for (each bar) input.Compute(bar, builder, charts);   // the event engine
//   input.FindRange();  input.Significance(first, lbc);
//   net.SetInputs(&inputs);
//
// Each input keeps its values in the smallest form its event allows (the
// storage kind, chosen from the definition): single floats with a raw record
// per bar (0), a sparse list of occurrences (1), one bit per bar for yes/no
// events (2) or 16-bit fractions of 1/30000 for bounded values (3). Where
// the event occurs the input keeps a raw record (TEvInfoElementAbout): the
// hit count or value, the signed distance from exactness that the orb
// kernel weighs, and two further event quantities. The orb, shift and
// kernel parameter of single-pair inputs live in the input's copy of its
// item and are moved by the training's orb sub-optimisation.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/models/event_info_profile.h"
#include "events/models/event_models.h"
#include "events/models/formula_models.h"
#include "events/models/model_groups.h"
#include "foundation/lists/bit_sets.h"
#include "foundation/math/missing_value.h"
#include "models/neural/engine/net_inputs.h"

namespace pendrel {

enum TInputStorageKind : std::int32_t {
  kInputStoreFloat = 0,
  kInputStoreSparse = 1,
  kInputStoreBits = 2,
  kInputStoreScaled = 3,
};

// Fraction step of storage kind 3, and the significance of cycle and
// value-scale inputs.
inline constexpr double kScaledInputUnit = 30000.0;
inline constexpr std::int32_t kFullSignificance = 1000;

// The storage kind of an event definition; `sub_optimisation` is set when
// the net's orb driver is the net or the linear model.
std::int32_t InputStorageKind(const TEventDef& def, bool sub_optimisation);

// One stored occurrence of a storage-kind-1 input.
struct TWInfo {
  std::int32_t Bar = 0;
  double Value = 0;
  std::unique_ptr<TEvInfoElementAbout> Raw;
};

// The criterion item an input was made from, with the last orb and shift
// steps of the orb sub-optimisation.
struct TInputCriterion {
  TEvListItem Item;
  double LastOrbStep = 0;
  double LastShiftStep = 0;
};

class TSimpleInputSSearch {
 public:
  TSimpleInputSSearch(const TEvListItem& criterion, bool sub_optimisation);
  TSimpleInputSSearch(const TSimpleInputSSearch&) = delete;
  TSimpleInputSSearch& operator=(const TSimpleInputSSearch&) = delete;

  // (Re)sizes the storage for bars 0..n, every bar without a value.
  void SetBarCount(std::int32_t n);
  // Evaluates the event at the bar through the engine and stores the
  // result. A bar outside 0..BarCount() is ignored.
  void Compute(std::int32_t bar, TEventSeriesBuilder& builder, const TProfileCharts& charts);
  // Maps the present values of a value-scale input (not a simple cycle)
  // onto [0, 1]; one value everywhere stays as it is.
  void FindRange();
  // The runs of present, non-zero values over bars first..last (last taken
  // as the LBC index); kFullSignificance for cycle and value-scale inputs.
  // Also kept as the input's significance.
  std::int32_t Significance(std::int32_t first, std::int32_t last);

  // The stored value (kMissing outside 0..BarCount()).
  double RawValue(std::int32_t bar) const {
    if (!InRange(bar)) [[unlikely]]
      return kMissing;
    if (storage_kind_ == kInputStoreFloat) return values_[At(bar)];
    if (storage_kind_ == kInputStoreSparse) {
      const std::int32_t r = record_index_[At(bar)];
      return r < 0 ? kMissing : records_[static_cast<std::size_t>(r)].Value;
    }
    if (storage_kind_ == kInputStoreBits) return bits_->GetBit(bar) ? 1.0 : kMissing;
    return scaled_[At(bar)] / kScaledInputUnit;
  }
  void SetRawValue(std::int32_t bar, double value);
  // The bar's raw record (kinds 0 and 1), null when it has none.
  const TEvInfoElementAbout* RawRecord(std::int32_t bar) const;
  // Kept for kind 0, and for kind 1 where the bar has a record; dropped
  // otherwise.
  void SetRawRecord(std::int32_t bar, std::unique_ptr<TEvInfoElementAbout> record);

  // The value the net sees: the stored value weighted by the orb kernel
  // where the orb is trained, kMissing for price-derived inputs beyond the
  // LBC index plus their window and for a disabled input.
  double Value(std::int32_t bar, std::int32_t lbc_index) const {
    // The net reads every input at every bar: an enabled input without an
    // orb to weigh and without a price window is read as stored, inline.
    if (direct_read_) [[likely]]
      return RawValue(bar);
    return CheckedValue(bar, lbc_index);
  }

  const TEventDef& Def() const { return criterion_.Item.event; }
  TInputCriterion& Criterion() { return criterion_; }
  const TInputCriterion& Criterion() const { return criterion_; }
  bool OrbOptimisationAllowed() const { return orb_optimisation_; }
  bool PriceMode2() const { return price_mode2_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) {
    enabled_ = enabled;
    direct_read_ = enabled && !orb_optimisation_ && !price_window_;
  }
  std::int32_t StoredSignificance() const { return significance_; }
  // Not read by anything yet: both stay 1e10.
  double RangeLow() const { return range_low_; }
  double RangeHigh() const { return range_high_; }
  std::int32_t BarCount() const { return bar_count_; }
  // How many times the stored values were sized or written: a reader that
  // kept this count knows the values are those it saw while it is equal.
  std::uint64_t Writes() const { return writes_; }
  std::int32_t StorageKind() const { return storage_kind_; }
  const std::vector<TWInfo>& Records() const { return records_; }

 private:
  // Value with every rule: the enabled flag, the orb kernel, the window.
  double CheckedValue(std::int32_t bar, std::int32_t lbc_index) const;
  bool InRange(std::int32_t bar) const { return bar >= 0 && bar <= last_stored_; }
  std::size_t At(std::int32_t bar) const { return static_cast<std::size_t>(bar); }

  TInputCriterion criterion_;
  bool orb_optimisation_ = false;
  bool price_mode2_ = false;
  // A price input, hidden past the LBC index plus its window. The
  // criterion's event stays as the input was made from it (its storage
  // kind follows from it too); only the orb, shift and kernel move.
  bool price_window_ = false;
  bool enabled_ = true;
  // Enabled, no orb optimisation and no window: Value is the stored value.
  bool direct_read_ = true;
  std::int32_t significance_ = 0;
  double range_low_ = 1e10;
  double range_high_ = 1e10;
  std::int32_t bar_count_ = 0;
  std::uint64_t writes_ = 0;
  bool sized_ = false;
  // The last bar with storage: -1 until sized.
  std::int32_t last_stored_ = -1;
  std::int32_t storage_kind_ = kInputStoreSparse;
  // Kind 1: the occurrences, and per bar the index of its record (-1 none;
  // 32 bits, so a long history of frequent events does not run out).
  std::vector<TWInfo> records_;
  std::vector<std::int32_t> record_index_;
  // Kind 2.
  std::optional<TQoraHugeBits> bits_;
  // Kind 0.
  std::vector<float> values_;
  std::vector<std::unique_ptr<TEvInfoElementAbout>> raw_;
  // Kind 3.
  std::vector<std::int16_t> scaled_;
  // The occurrences of the last Compute, kept to reuse their room.
  TSingleEventsList hits_;
};

class TInputs : public TInputsAbstract {
 public:
  // One input per item of the list, in its order.
  TInputs(const TEvList& criteria, bool sub_optimisation);

  std::int32_t Count() const override { return static_cast<std::int32_t>(items_.size()); }
  // kMissing for an index outside the inputs.
  double Value(std::int32_t index, std::int32_t bar, std::int32_t lbc_index) const override;
  std::string Name(std::int32_t index) const override;
  bool IsCycle(std::int32_t index) const override;

  // Input i (std::out_of_range outside).
  TSimpleInputSSearch& Item(std::int32_t index) {
    return *items_.at(static_cast<std::size_t>(index));
  }
  const TSimpleInputSSearch& Item(std::int32_t index) const {
    return *items_.at(static_cast<std::size_t>(index));
  }
  void ClearItems() { items_.clear(); }
  // Mode 0 turns the orb window of every single-pair and graded price input
  // off, mode 1 on (the event list's rule, on the inputs' own copies).
  void SetShifts(int mode);

  // Set by the input calculation that last filled the values (0 until one
  // did), so that it can tell its own values from any others.
  std::uint64_t CalculationStamp = 0;
  // The sum of the inputs' write counts.
  std::uint64_t Writes() const;

 private:
  std::vector<std::unique_ptr<TSimpleInputSSearch>> items_;
};

// The bars past the learning border up to which a price-derived criterion
// (kinds 34 and 35) still reads a price before the border: the bars it looks
// back, or its definition's lag when larger; -1 for every other kind.
std::int64_t PriceCriterionWindow(const TEventDef& def);
// Whether the net knows anything at a time-axis index: always up to the
// border; after it while one enabled input other than a plain cycle is not
// price-derived or a price-derived one is within its window. Plain cycles
// and disabled inputs count only when the net has no other input. Where it
// knows nothing its output is a constant that forecasts nothing.
bool InputsKnownAt(const TInputs* inputs, std::int32_t index, std::int32_t lbc_index);

}  // namespace pendrel
