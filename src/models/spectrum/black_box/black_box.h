#pragma once
// The Black Box: an astro index built from a user's event model. Every
// event is evaluated at every slot of the per-bar table; its strength there
// (the occurrence's value, or its orb kernel weight when the item has both
// an orb and a centre) is kept in one series per event, and the index at a
// slot is the sum of the strengths times the events' weights. A weight edit
// recomputes the index from the kept series without a new evaluation.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "events/models/event_models.h"
#include "events/models/model_groups.h"
#include "foundation/chart/chart_record.h"
#include "foundation/lists/single_list.h"
#include "foundation/lists/typed_lists.h"

namespace pendrel {

class TFindDynamic;

// What a new event of the model starts with.
inline constexpr double kBlackBoxWeight = 1;
inline constexpr double kBlackBoxKernelParam = 2.7;

// Evaluates the model at one slot of the table: the items that occur
// there, each with its value and deviation (Index, Value, Distance).
class TBlackBoxEvaluator {
 public:
  virtual ~TBlackBoxEvaluator() = default;
  virtual void Evaluate(const TEvList& model, std::int32_t slot,
                        std::vector<TEvInfoElementAbout>& occurrences) = 0;
};

// The event information profile over the table's astro records at the
// slot's moment, with the history's place and its zone offset then.
class TTableEventEvaluator : public TBlackBoxEvaluator {
 public:
  explicit TTableEventEvaluator(const TFindDynamic& table);
  void Evaluate(const TEvList& model, std::int32_t slot,
                std::vector<TEvInfoElementAbout>& occurrences) override;

 private:
  const TFindDynamic& table_;
  double latitude_;
  double longitude_;
  TChartRec previous_;
  TChartRec current_;
};

// Lets the event loop run; false breaks the calculation.
using TBlackBoxProgress = std::function<bool(std::int32_t percent)>;

class TBlackBoxModel {
 public:
  TEvList Model;
  // One series per event of the model, cell p its strength at slot p
  // (cell 0 holds 1e10).
  std::vector<std::unique_ptr<TQoraSingleList>> Series;
  // Entry p the index at slot p, 1e10 at entry 0.
  TQoraDoubleList Index;
  // Set when a calculation finished; nothing is drawn before.
  bool Calculated = false;

  // Evaluates every event at slots 1..slot_count into new series, then computes
  // the index. False when `progress` broke it: the index is left empty and
  // the model not calculated.
  bool Calculate(std::int32_t slot_count, TBlackBoxEvaluator& evaluator,
                 const TBlackBoxProgress& progress = {});
  // The index from the kept series; nothing unless calculated.
  void ComputeIndex();

  // A new event with the weight 1, no orb and no centre, kernel 2.7.
  void AddEvent(const TEventDef& event, const std::string& name);
  // The model indices the grid shows: every event, or those whose series
  // has a non-zero cell in slots first..last.
  std::vector<int> GridList(bool selected_only, std::int32_t first, std::int32_t last) const;
  // The weight of event `event` read from a text ("." or "," as decimal
  // separator); false, the weight as it was, when it is no number.
  bool SetWeightText(int event, const std::string& text);
};

}  // namespace pendrel
