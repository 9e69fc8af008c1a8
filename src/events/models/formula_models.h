#pragma once
// Two containers of events. A formula model holds up to 301 event
// definitions that a formula combines into one value; event n of the
// formula (Ln) is the event of slot n - 1. A single-event list holds the
// single events a search found, each with its moment.
//
// A formula model file may leave a slot empty among its events (a section
// that is missing or does not read). Loading keeps every event in its slot,
// so the formula's names stay right, and the walks over the model pass over
// empty slots and reach every occupied one.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "events/records/event_records.h"
#include "foundation/chart/object_set.h"

namespace pendrel {

inline constexpr int kFormulaModelSlots = 301;
inline constexpr std::size_t kModelUserNameMax = 250;

// The colours of events by slot (red in the low byte): red, blue, green,
// fuchsia, olive, maroon.
extern const std::array<std::int32_t, 6> EventColors;

// What CheckFormula says of a formula over a model's events.
enum CheckFormulaResult : std::uint8_t {
  kFormulaGivesMoments = 0,  // it holds only at moments
  kFormulaGivesCurve = 1,    // it yields a value over stretches of time
  kFormulaUnusable = 2,      // no event, or the formula does not evaluate
};

class TEventsList {
 public:
  TEventsList() = default;
  TEventsList(const TEventsList&) = delete;
  TEventsList& operator=(const TEventsList&) = delete;

  std::string UserName;
  std::string FileName;

  // Occupied slots, wherever they are.
  int Count() const;
  bool Occupied(int i) const { return i >= 0 && i < kFormulaModelSlots && slots_[i] != nullptr; }
  // Copies slot i; an empty slot leaves `def` as it was.
  void GetEvent(int i, TEventDef& def) const;
  // Overwrites slot i when it holds an event.
  void SetEvent(int i, const TEventDef& def);
  // Slot i takes a copy of `def` (run-time values kept), whether it held
  // an event or not, so a copied model keeps its events at their numbers;
  // false for a slot outside 0..300.
  bool PlaceEvent(int i, const TEventDef& def);

  // The first empty slot takes a copy with its run-time values set to 0;
  // false when all slots are occupied. `recolor` recolours by slot either way.
  bool Add(const TEventDef& def, bool recolor);
  // As Add, keeping the run-time values, and always recolouring.
  bool AddAndRecolor(const TEventDef& def);
  // Removes the event of slot i; the events above it move one slot down.
  void Delete(int i, bool recolor);
  void Clear();

  void RecolorByIndex();
  // By slot, then effect codes 1, 2, 3 (VVal1) red, blue and teal.
  void RecolorByEffect();

  // "L" + number + three blanks + display name, one line per event.
  void FillNames(std::vector<std::string>& lines, bool clear_first) const;
  void CollectObjects(ObjectSet& first, ObjectSet& second) const;
  // Some event is of the yes/no form.
  bool HasStateEvent() const;

  // The model file: section "OPTIONS" and one section per event ("Event0"
  // for slot 0; older files "L1" for slot 0). False when the file cannot be
  // written or read; a failed save leaves an old file as it was. A file of
  // layout ("VERSION_ULE_FILE") 3 reads as a user name and a formula with no
  // event; one of a layout other than 1..3 is no events list: the load gives
  // false, `message` (when given) names the file, and the model, its file
  // name and `formula` stay as they were.
  bool SaveToFile(const std::string& file_name, const std::string& formula);
  bool LoadFromFile(const std::string& file_name, std::string& formula,
                    std::string* message = nullptr);
  // Adds the events of an older file (sections "L1" ...) after those held.
  bool AppendFromFile(const std::string& file_name, std::string& formula);

  // Binds test values to L1 ... Ln (0 for a yes/no event, a uniform number
  // in 0.123456789 .. 1.123456789 for a graded one) and evaluates the
  // formula, "NOT" read as "RRR". An unusable formula's message is in
  // Russian like the formula language's own.
  CheckFormulaResult CheckFormula(const std::string& formula, std::string& message) const;

 private:
  std::array<std::unique_ptr<TEventDef>, kFormulaModelSlots> slots_;
};

inline constexpr int kSingleEventsCapacity = 580000;

class TSingleEventsList {
 public:
  TSingleEventsList() = default;
  TSingleEventsList(const TSingleEventsList&) = delete;
  TSingleEventsList& operator=(const TSingleEventsList&) = delete;

  int Count() const { return static_cast<int>(hits_.size()); }
  // Copies record i; an index out of range leaves `hit` as it was.
  void GetHit(int i, TEventHit& hit) const;
  // False when 580,000 records are held (or no memory is left).
  bool Add(const TEventHit& hit);
  // False, adding nothing, when a held record is the same by SameHit.
  bool AddNew(const TEventHit& hit);
  void Clear() { hits_.clear(); }

  void FillNames(std::vector<std::string>& lines, bool clear_first) const;
  // The display name, and for a yes/no event with a moment two blanks and
  // its date text in the zone.
  void FillNamesWithTimes(std::vector<std::string>& lines, std::uint8_t date_style,
                          double zone_hours) const;
  // Ascending by moment, equal moments in their order, no moment last.
  void SortByMoment();
  // Only this many passes of neighbouring swaps.
  void SortByMomentPasses(int passes);

 private:
  std::vector<TEventHit> hits_;
};

// One line per record: its display name, and for a dated record with a
// moment two blanks and the DateTimeText of `style` of the moment seen in
// the zone `zone_hours` east of Greenwich.
void HitsToStrings(const TSingleEventsList& list, std::vector<std::string>& lines,
                   std::uint8_t style, double zone_hours);

}  // namespace pendrel
