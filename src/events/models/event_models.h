#pragma once
// Event models: a named list of event definitions, each an item with a
// display name, a weight and an orb window, with the model's options (a
// formula over the items, a protection mark, the Bradley group options and
// a few stored values). Windows keep their events in a TEvList, hand them
// to each other through the program-wide events clipboard or the transfer
// file, and store them as model files (*.hyp, protected *.hpp).
//
// A protected model file holds the plain file's bytes each combined with a
// keystream byte of its position. That hides the event texts from a casual
// look and is no encryption. The plain text is scrambled and unscrambled in
// memory and never stored.
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "events/records/event_records.h"
#include "foundation/chart/object_set.h"
#include "foundation/files/settings_file.h"

namespace pendrel {

inline constexpr double kItemOrbKernelParam = 2.2;
// Notification sent to every window when the events clipboard was filled
// (first argument 1) or emptied (0).
inline constexpr int kEventsClipboardChanged = 1410;

struct TEvListItem {
  TEventDef event;
  std::optional<std::string> name;  // no name at all when empty
  double WEIGHT = 1.0;              // 1e10: not set
  double SavedWeight = 1e10;        // kept by the Bradley windows, not stored
  double Orb_Prop = 1e10;
  double Orb_Shift = 1e10;
  double OrbKernelParam = kItemOrbKernelParam;
  // A value that the window filling the events clipboard gives the item
  // (the neural-net inputs' weights); 1e10 when none. Not stored in files.
  double Value = 1e10;
};

// The orb window rule of TEvList::SetOrbShiftMode applied to one item;
// other modes change nothing. The neural-net inputs apply it to their own
// copies of the items.
void ApplyOrbShiftMode(TEvListItem& item, int mode);

class TEvList {
 public:
  TEvList() = default;

  bool ProtectedModel = false;
  std::string HEADER;
  std::string FORMULA;
  std::string FileName;
  std::int32_t STYLE = 0;
  std::int32_t CycType = 1;
  double MinRange = 0;
  double MaxRange = 0;
  std::int32_t UserI1 = 0;
  std::int32_t UserI2 = 0;
  std::int32_t Brad_CountGroups = 1;
  std::string Brad_Headers = "All Events";
  std::string Brad_Weights = "1;";
  std::string Brad_UseWeights = "1;";
  std::string Brad_WeightsMin = "-10;";
  std::string Brad_WeightsMax = "10;";

  // Empties the items, HEADER and the five group texts and clears the
  // protection; the formula, file name and stored values stay.
  void Clear();
  int Count() const { return static_cast<int>(items_.size()); }
  std::vector<TEvListItem>& ItemList() { return items_; }
  const std::vector<TEvListItem>& ItemList() const { return items_; }

  // Appends a copy of the event with UVL1 set; an empty name is no name.
  void Add(const TEventDef& event, const std::string& name, double weight, double orb_prop,
           double orb_shift, double orb_kernel_param);
  void AddItem(const TEvListItem& item);
  TEvListItem GetItem(int i) const { return items_.at(static_cast<std::size_t>(i)); }
  TEvListItem* ItemPtr(int i) { return &items_.at(static_cast<std::size_t>(i)); }
  void Delete(int i);
  // Indices as before the call; the rest keep their order.
  void DeleteIndices(const std::vector<int>& indices);
  bool Contains(const TEventDef& event) const;
  // Clear, then the source's items and options except STYLE, CycType and
  // the file name.
  void Assign(const TEvList& source);
  // Appends the source's items; protected when either model was.
  void AppendFrom(const TEvList& source);

  // One line per item: "******" for a protected model, else the display
  // name; mode 'd' adds the event's periods. Each cut to 255 characters.
  void ItemText(std::vector<std::string>& lines, char mode) const;
  // The lines that CopyWeightsText puts on the clipboard: the name as in
  // ItemText and "  W:" with the weight when it is set.
  std::vector<std::string> WeightsLines() const;
  bool HasLimitedWaveForm() const;
  std::bitset<256> PriceFieldSet() const;

  // Writes the model; a non-empty prefix (at most 255 characters) stands
  // before every section name and replaces only the sections that begin
  // with it. False, the old file intact, when the file is read only
  // ("The file ... is read only!" shown) or cannot be written.
  bool SaveToFile(const std::string& file_name, const std::string& prefix);
  // The text SaveToFile writes into a new plain model file, for a caller
  // that writes it together with other files.
  std::string PlainFileText() const;
  // Appends the file's events and reads its options; the number of
  // sections of the file minus one, 0 when the file does not exist. A
  // section limit n > 0 visits only the first n sections.
  int LoadFromFile(const std::string& file_name, const std::string& prefix,
                   std::uint8_t section_limit);
  // Only the events of a plain model file, no option.
  void LoadHeaderFrom(const std::string& file_name);

  // Builders (model_builders.cpp). Each appends a series of events made
  // from its kind's template, every one an item with no name, weight 1, no
  // orb window and the kernel parameter 2.2, and changes no item held.
  // Objects are 0..39 and aspects 1..84 (the aspect table); members beyond
  // those add nothing. A step of 0 or less adds nothing.
  //
  // Graded aspect events (kind 2), for every lag as given, then every pair
  // (object 1, object 2) ascending that PairFilter passes in mode 0 against
  // the two sets, then every aspect of the set ascending. The Moon's pairs
  // take the Moon orb; in heliocentric coordinates (2) the Moon has none.
  void AddStandardCriteria(const ObjectSet& objects1, const ObjectSet& objects2,
                           const ObjectSet& aspects, double orb, double moon_orb,
                           std::uint8_t coordinate, const std::vector<std::int32_t>& lags);
  // The same series with each aspect twice: the first object ahead of the
  // second (A8 1), then behind it (A8 2).
  void AddStandardCriteriaFrontBack(const ObjectSet& objects1, const ObjectSet& objects2,
                                    const ObjectSet& aspects, double orb, double moon_orb,
                                    std::uint8_t coordinate, const std::vector<std::int32_t>& lags);
  // Seven calendar events (kind 14), Monday (1) to Sunday (7).
  void AddWeekdayEvents();
  // Angle events (kind 8) of each object of the set with itself at the
  // angles 0, step, 2 step ... below 360, each within the step, green.
  void AddPositionSeries(const ObjectSet& objects, int coordinate, double step);
  // The same series of angles for one pair.
  void AddAngleSteps(int object1, int object2, double step, int coordinate);
  // Towards/from events (kind 13) of object 1 to the body object 2 at the
  // angles 0, step, 2 step ... below 180 of harmonic `number`; the angle 0
  // is followed by half the step and, in the second dynamic model version,
  // by half the step away from the body. The model becomes protected.
  void AddFamEvents(int object1, int object2, double step, std::int32_t number);
  // Sine and cosine wave events (kind 41) of the harmonics 1..count of the
  // pair's mean cycle in the coordinate (0 geocentric, 2 heliocentric, 7
  // phase, 8 in mundo) whose period is at least `shortest_period` days.
  // Other coordinates, and a pair without a known cycle, add nothing.
  void AddWaveHarmonics(int object1, int object2, int coordinate, int count,
                        double shortest_period);

  // Groups of the Bradley barometer and orb windows (model_groups.cpp).
  //
  // One group "All Events" holding every item.
  void SetDefaultGroups();
  // One group per set of objects that the items involve (house cusps not
  // counted), headed by the short names of its first two objects, in the
  // order the groups are found; items in no group go to a last group
  // "OTHER".
  void BuildPlanetGroups();
  // Mode 0 turns the orb window of every single-pair item and every graded
  // price item off; mode 1 turns it on: the event's orb scaled by its
  // coefficient, centred on exactness, with the program's kernel parameter
  // (a zero coefficient leaves it off), and for a graded price item an orb,
  // centre and parameter of 0. Other modes change nothing.
  void SetOrbShiftMode(int mode);
  // Adds the constant cycle (kind 30, NEV1 0) that the neural-net windows
  // expect when the model has none; true when it added one.
  bool CheckCycleItems();

  // The model file's lines, and the model read back from them.
  void ToLines(std::vector<std::string>& lines, const std::string& prefix) const;
  int FromLines(const std::vector<std::string>& lines, const std::string& prefix);
  // The lines in one value, each followed by the character with code 1.
  std::string ToText(const std::string& prefix) const;
  // Splits at character 1 (empty pieces skipped); a piece with neither a key
  // nor a section, after a key line, is read as the next field of that
  // key's value, so the fields of a wave value come back as one value.
  int FromText(const std::string& text, const std::string& prefix);

 private:
  bool WriteInto(TSpecIniFile& ini, const std::string& prefix) const;
  int ReadFrom(const TSpecIniFile& ini, const std::string& prefix, std::uint8_t section_limit,
               bool is_protected);
  // Appends an item as the builders make it.
  void AddBuilt(const TEventDef& event);
  void AddAspectSeries(const ObjectSet& objects1, const ObjectSet& objects2,
                       const ObjectSet& aspects, double orb, double moon_orb,
                       std::uint8_t coordinate, const std::vector<std::int32_t>& lags,
                       bool front_back);

  std::vector<TEvListItem> items_;
};

// "ORB " and the width, " SHIFT " and the centre, each with two decimals
// where set; empty when neither is.
std::string ItemOrbText(const TEvListItem& item);

// The file through which windows hand models to each other: "ZevUduv.$$$"
// in the program folder.
std::string ModelTransferFileName();

// The second part of the bare file name, split at ".", is "HPP".
bool IsProtectedModelFile(const std::string& file_name);
// The key of the protected files' keystream; a program option with a fixed
// default.
std::string& ModelProtectionKey();
std::string DefaultModelProtectionKey();
// Combines every byte with the keystream byte of its position; its own
// inverse, the length kept.
std::string ScrambleModelBytes(const std::string& bytes);

// The program's one events clipboard.
TEvList& EventsClipboard();
void CopyToEventsClipboard(const TEvList& model);
void PasteFromEventsClipboard(TEvList& model);
void ClearEventsClipboard();

// What the windows of the event model supply (set by the events' ui
// library at start): the notice shown while a model is saved into the
// transfer file, and the small progress picture of long loads. Unset
// members do nothing.
struct EventModelHooks {
  std::function<void()> show_transfer_notice;
  std::function<void()> hide_transfer_notice;
  // Shows the progress picture and sets it; false when the program has
  // none.
  std::function<bool(int percent)> progress;
  std::function<void()> hide_progress;
  // Tells the user of a model file that could not be written.
  std::function<void(const std::string&)> show_message;
};
EventModelHooks& ModelHooks();

}  // namespace pendrel
