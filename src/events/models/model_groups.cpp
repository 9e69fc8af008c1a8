/*
 * Sorts the items of an event model into groups, sets their orb windows and sums the weighted hits
 * of each group. Grouping writes a group number into each item's GrInd and one entry per group
 * into the parallel Brad_ texts, and BradleyGroupWeights later uses GrInd as the index of a sum,
 * so numbers, texts and Brad_CountGroups have to change together. The orb shift mode fills or
 * clears Orb_Prop and Orb_Shift, which decide whether a hit counts by its value or by a kernel
 * weight. Kernels have to be registered through ModelOrbWeight before items with a window
 * contribute.
 */
#include "events/models/model_groups.h"

#include <algorithm>
#include <memory>
#include <string>

#include "astro_kernel/chart/orb_settings.h"
#include "events/definitions/event_operations.h"
#include "events/definitions/event_templates.h"
#include "events/records/event_kind.h"
#include "foundation/chart/name_tables.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"

namespace pendrel {

namespace {

constexpr int kLastGroupObject = 250;
// Marks an item that no group has claimed yet; BuildPlanetGroups replaces it before it returns.
constexpr std::int32_t kNoGroup = -1;

// The first member of the set from `from` up to 250; 255 when there is none.
std::uint8_t NextMember(const ObjectSet& set, int from) {
  for (int n = from; n <= kLastGroupObject; ++n)
    if (set.Contains(n)) return static_cast<std::uint8_t>(n);
  // 255 still fits the byte and lies above the last object searched, so it cannot be mistaken for
  // a member.
  return 255;
}

std::string GroupObjectName(int object) {
  // Groups may hold objects up to 250, beyond the table of names; those get an empty name instead
  // of a read past its end.
  return object < kChartObjectCount ? ObjectNames()[static_cast<std::size_t>(object)]
                                    : std::string();
}

// The texts of one more group; the upper bound is written with its sign.
void AppendGroupTexts(TEvList& model, const std::string& header) {
  // Headers end with "@" and the numbers with ";". Adding to all five texts at once keeps entry j
  // of each belonging to group j.
  model.Brad_Headers += header + "@";
  model.Brad_Weights += "1;";
  model.Brad_UseWeights += "1;";
  model.Brad_WeightsMin += "-10;";
  model.Brad_WeightsMax += "+10;";
}

}  // namespace

void TEvList::SetDefaultGroups() {
  Brad_CountGroups = 1;
  Brad_Headers = "All Events";
  Brad_Weights = "1;";
  Brad_UseWeights = "1;";
  Brad_WeightsMin = "-10;";
  Brad_WeightsMax = "10;";
  for (TEvListItem& item : items_) item.event.GrInd = 0;
}

void TEvList::BuildPlanetGroups() {
  std::vector<std::unique_ptr<TGr_Info>> groups;
  for (int i = 0; i < Count(); ++i) {
    ObjectSet first, second;
    CollectEventObjects(items_[static_cast<std::size_t>(i)].event, first, second, true);
    const ObjectSet objects = first | second;
    // Sets are compared, so the order of the two objects does not matter: an event of 1 with 4 and
    // one of 4 with 1 share a group.
    const auto same = std::find_if(groups.begin(), groups.end(), [&](const auto& g) {
      return ObjectSet{g->First, g->Second} == objects;
    });
    if (same != groups.end()) {
      (*same)->Items.Add(i);
      continue;
    }
    auto group = std::make_unique<TGr_Info>();
    group->First = NextMember(objects, 0);
    // A set with no object up to 250 makes no group; the item goes to
    // "OTHER".
    if (group->First == 255) continue;
    // The search resumes after First, so Second is the next higher member.
    group->Second = NextMember(objects, group->First + 1);
    // Repeating First makes the pair collapse to a one-member set in the comparison above, so
    // later items with the same single object find this group.
    if (group->Second == 255) group->Second = group->First;
    group->Items.Add(i);
    groups.push_back(std::move(group));
  }

  Brad_CountGroups = static_cast<std::int32_t>(groups.size());
  Brad_Headers.clear();
  Brad_Weights.clear();
  Brad_UseWeights.clear();
  Brad_WeightsMin.clear();
  Brad_WeightsMax.clear();
  // Numbers from an earlier grouping are wiped first, so that an item still at -1 after the loop
  // is known to have no group.
  for (TEvListItem& item : items_) item.event.GrInd = kNoGroup;
  // Groups are numbered in the order in which their objects first appear in the model.
  for (std::size_t j = 0; j < groups.size(); ++j) {
    const TGr_Info& g = *groups[j];
    for (std::int32_t k = 0; k < g.Items.Count(); ++k)
      items_[static_cast<std::size_t>(g.Items.Get(k))].event.GrInd = static_cast<std::int32_t>(j);
    AppendGroupTexts(*this, GroupObjectName(g.First) + " - " + GroupObjectName(g.Second));
  }
  const bool others = std::any_of(items_.begin(), items_.end(), [](const TEvListItem& item) {
    return item.event.GrInd == kNoGroup;
  });
  if (!others) return;
  // The old count is the index of the new group: after three groups, "OTHER" becomes number 3 and
  // the count 4.
  const std::int32_t other = Brad_CountGroups++;
  AppendGroupTexts(*this, "OTHER");
  for (TEvListItem& item : items_)
    if (item.event.GrInd == kNoGroup) item.event.GrInd = other;
}

void ApplyOrbShiftMode(TEvListItem& item, int mode) {
  // Mode 0 clears the window and mode 1 sets it; with another mode the item keeps what it has.
  if (mode != 0 && mode != 1) return;
  if (EventIsSinglePair(item.event)) {
    const double width = EventOrbWidth(item.event);
    // Without a coefficient or an orb there is no window to scale.
    if (mode == 0 || item.event.COF == 0 || IsMissing(width)) {
      item.Orb_Prop = kMissing;
      item.Orb_Shift = kMissing;
    } else {
      // The window is the orb as a percentage of COF: an orb of 2 with a COF of 8 gives 25.
      item.Orb_Prop = width * 100 / item.event.COF;
      item.Orb_Shift = 0;
      item.OrbKernelParam = Orbs().OrbFigureExpCoof;
    }
  }
  // This test is separate from the one above and comes later, so for an event that passes both,
  // the values set here remain.
  if (PriceEventUsesMode2(item.event)) {
    if (mode == 0) {
      item.Orb_Prop = kMissing;
      item.Orb_Shift = kMissing;
    } else {
      // Zeros differ from missing values here: with both fields present, BradleyGroupWeights takes
      // the kernel path.
      item.Orb_Prop = 0;
      item.Orb_Shift = 0;
      item.OrbKernelParam = 0;
    }
  }
}

void TEvList::SetOrbShiftMode(int mode) {
  for (TEvListItem& item : items_) ApplyOrbShiftMode(item, mode);
}

bool TEvList::CheckCycleItems() {
  if (std::any_of(items_.begin(), items_.end(),
                  [](const TEvListItem& item) { return EventIsSimpleCycle(item.event); }))
    return false;
  // Reached only when no item is a simple cycle; true tells the caller that an item was added.
  TEventDef event;
  StartFromTemplate<EventKind::CyclesGravitation>(event).NEV1 = 0;
  AddBuilt(event);
  return true;
}

OrbWeightFunction& ModelOrbWeight() {
  // One pointer for the whole program, returned by reference so that registering is a plain
  // assignment.
  static OrbWeightFunction weight = nullptr;
  return weight;
}

void BradleyGroupWeights(const TEvList& model, std::span<const TEvInfoElementAbout> hits,
                         std::span<double> sums) {
  std::fill(sums.begin(), sums.end(), 0.0);
  const std::vector<TEvListItem>& items = model.ItemList();
  for (const TEvInfoElementAbout& hit : hits) {
    // A stored hit may outlive a change of the model, and a group number
    // read from a file may exceed the sums the caller holds.
    if (hit.Index < 0 || hit.Index >= model.Count()) continue;
    const TEvListItem& item = items[static_cast<std::size_t>(hit.Index)];
    const std::int32_t group = item.event.GrInd;
    if (group < 0 || static_cast<std::size_t>(group) >= sums.size()) continue;
    // Starts as missing and stays so when a weight, value or kernel is lacking; AddSkippingEmpty
    // then leaves the sum as it is.
    double contribution = kMissing;
    if (IsMissing(item.WEIGHT)) {
      // no weight, no contribution
    } else if (IsMissing(item.Orb_Prop) || IsMissing(item.Orb_Shift)) {
      // Without a window the value counts directly: weight 2 and value 3 add 6. With a window the
      // value is not read, only the hit's distance.
      if (!IsMissing(hit.Value)) contribution = item.WEIGHT * hit.Value;
    } else if (ModelOrbWeight()) {
      contribution =
          item.WEIGHT * ModelOrbWeight()(Orbs().OrbFigureKind, item.Orb_Prop, item.Orb_Shift,
                                         item.OrbKernelParam, hit.Distance);
    }
    AddSkippingEmpty(sums[static_cast<std::size_t>(group)], contribution);
  }
}

}  // namespace pendrel
