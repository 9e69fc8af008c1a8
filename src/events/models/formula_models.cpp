/*
 * Keeps formula models in a fixed array of owned events, where a null pointer is an empty slot,
 * and search results in a plain growing vector. The slot index is the link between an event, its L
 * number in the formula, its default colour and its section in the model file, so whatever moves
 * an event changes all four. Loading fills the slots directly, while appending goes through Add
 * and takes whatever slots are empty. CheckFormula writes into the program-wide formula variables
 * before it evaluates, so it has an effect outside the const model. Both containers get their
 * display text from EventDisplayName, the hits after conversion to an event definition.
 */
#include "events/models/formula_models.h"

#include <algorithm>
#include <new>

#include "astro_kernel/time/date_time_text.h"
#include "events/definitions/event_ini.h"
#include "events/definitions/event_operations.h"
#include "events/formula/formula_language.h"
#include "events/names/event_display_names.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/uniform_random.h"
#include "foundation/program/formula_variables.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "platform/text_codec.h"

namespace pendrel {

const std::array<std::int32_t, 6> EventColors = {0x0000FF, 0xFF0000, 0x008000,
                                                 0xFF00FF, 0x008080, 0x000080};

namespace {

constexpr std::int32_t kTeal = 0x808000;
constexpr char kOrbLabel[] = "MAXORB";
// How much of a refused layout text the message quotes.
constexpr std::size_t kLayoutTextShown = 32;

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, since an empty one matches at every
// position and the loop would not end.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
    s.replace(p, from.size(), to);
}

}  // namespace

int TEventsList::Count() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(),
                                        [](const auto& slot) { return slot != nullptr; }));
}

void TEventsList::GetEvent(int i, TEventDef& def) const {
  if (Occupied(i)) def = *slots_[i];
}

void TEventsList::SetEvent(int i, const TEventDef& def) {
  if (Occupied(i)) *slots_[i] = def;
}

bool TEventsList::PlaceEvent(int i, const TEventDef& def) {
  if (i < 0 || i >= kFormulaModelSlots) return false;
  slots_[i] = std::make_unique<TEventDef>(def);
  return true;
}

// Fills the lowest gap and does not always append: with slots 0 and 2 taken, the new event goes to
// slot 1 and answers to L2. With recolor false the copy keeps the colour it came with.
bool TEventsList::Add(const TEventDef& def, bool recolor) {
  bool added = false;
  for (auto& slot : slots_) {
    if (slot) continue;
    slot = std::make_unique<TEventDef>(def);
    slot->VVal1 = slot->VVal2 = slot->VVal3 = slot->VVal4 = slot->VVal5 = slot->VVal6 =
        slot->VVal7 = 0;
    added = true;
    break;
  }
  if (recolor) RecolorByIndex();
  return added;
}

bool TEventsList::AddAndRecolor(const TEventDef& def) {
  bool added = false;
  for (auto& slot : slots_) {
    if (slot) continue;
    slot = std::make_unique<TEventDef>(def);
    added = true;
    break;
  }
  RecolorByIndex();
  return added;
}

void TEventsList::Delete(int i, bool recolor) {
  if (!Occupied(i)) return;
  // The events above move down over the gap; an empty slot among them moves
  // down with them, so every other event keeps its order.
  int last = kFormulaModelSlots - 1;
  while (last > i && !slots_[last]) --last;
  // Empties the slot first, so that the rotation carries the null pointer up to position last.
  // With slots 0, 1, 2 and 4 taken, deleting 1 gives last = 4; the old 2 moves to 1, the gap at 3
  // to 2, the old 4 to 3, and slot 4 ends empty. The old L3 is then L2 and the old L5 is L4. When
  // i is the last occupied slot, the rotation moves nothing.
  slots_[i].reset();
  std::rotate(slots_.begin() + i, slots_.begin() + i + 1, slots_.begin() + last + 1);
  if (recolor) RecolorByIndex();
}

void TEventsList::Clear() {
  for (auto& slot : slots_) slot.reset();
}

// The six colours repeat, so slot 6 is red again like slot 0. An empty slot still uses up its
// colour.
void TEventsList::RecolorByIndex() {
  for (int i = 0; i < kFormulaModelSlots; ++i)
    if (slots_[i]) slots_[i]->C = EventColors[i % 6];
}

// The pass by slot comes first so that events with another effect code end with their slot's
// colour and not with one left from an earlier effect.
void TEventsList::RecolorByEffect() {
  RecolorByIndex();
  for (auto& slot : slots_) {
    if (!slot) continue;
    if (slot->VVal1 == 1) slot->C = EventColors[0];
    if (slot->VVal1 == 2) slot->C = EventColors[1];
    if (slot->VVal1 == 3) slot->C = kTeal;
  }
}

// A line's position is not the slot index once there are gaps: slots 0 and 2 give two lines, L1
// and L3. Take the slot from the number in the text.
void TEventsList::FillNames(std::vector<std::string>& lines, bool clear_first) const {
  if (clear_first) lines.clear();
  for (int i = 0; i < kFormulaModelSlots; ++i)
    if (slots_[i])
      lines.push_back("L" + std::to_string(i + 1) + "   " +
                      EventDisplayName(*slots_[i], true, kOrbLabel));
}

void TEventsList::CollectObjects(ObjectSet& first, ObjectSet& second) const {
  first = ObjectSet();
  second = ObjectSet();
  for (const auto& slot : slots_) {
    if (!slot) continue;
    ObjectSet a, b;
    CollectEventObjects(*slot, a, b, false);
    first = first | a;
    second = second | b;
  }
}

bool TEventsList::HasStateEvent() const {
  return std::any_of(slots_.begin(), slots_.end(),
                     [](const auto& slot) { return slot && slot->CM == 1; });
}

// Sections are numbered by slot, so slot 4 is written as Event4 with the name L5 and gaps survive
// a reload. The first failed write ends the loop, and UpdateFile is then not reached.
bool TEventsList::SaveToFile(const std::string& file_name, const std::string& formula) {
  FileName = file_name;
  TSpecIniFile ini(file_name);
  ini.EraseAllSections();
  bool ok = ini.WriteString("OPTIONS", "USERNAME", UserName) &&
            ini.WriteInteger("OPTIONS", "NObjModel", 0) &&
            ini.WriteString("OPTIONS", "FORMULA", formula) &&
            ini.WriteInteger("OPTIONS", "VERSION_ULE_FILE", 2) &&
            ini.WriteInteger("OPTIONS", "COUNT", Count());
  for (int i = 0; ok && i < kFormulaModelSlots; ++i)
    if (slots_[i])
      ok = WriteEventToIni(*slots_[i], ini, "Event" + std::to_string(i), 1.0,
                           "L" + std::to_string(i + 1), kNoEventValue, kNoEventValue);
  return ok && ini.UpdateFile();
}

bool TEventsList::LoadFromFile(const std::string& file_name, std::string& formula,
                               std::string* message) {
  const TSpecIniFile ini(file_name);
  // Layout 3 holds a user name and a formula without events; any other
  // layout, a layout text that is no number among them, is no events list,
  // and the model held stays as it was. Files of the first layout may not
  // name theirs.
  const std::string layout_text = ini.ReadString("OPTIONS", "VERSION_ULE_FILE", "");
  // A missing layout entry counts as layout 1, while a text that is present but no number falls to
  // 0 and is refused below.
  const int layout = ini.ReadInteger("OPTIONS", "VERSION_ULE_FILE", layout_text.empty() ? 1 : 0);
  if (layout < 1 || layout > 3) {
    if (message != nullptr)
      *message = "Cannot open " + file_name +
                 ": its layout (VERSION_ULE_FILE=" + layout_text.substr(0, kLayoutTextShown) +
                 ") is not an events list.";
    return false;
  }
  FileName = file_name;
  UserName = ini.ReadString("OPTIONS", "USERNAME", "").substr(0, kModelUserNameMax);
  formula = ini.ReadString("OPTIONS", "FORMULA", "L1");
  const int numbering = ini.ReadInteger("OPTIONS", "NObjModel", 0);
  Clear();
  if (layout == 3) return true;
  for (int i = 0; i < kFormulaModelSlots; ++i) {
    const std::string section =
        layout == 1 ? "L" + std::to_string(i + 1) : "Event" + std::to_string(i);
    // A fresh definition for every slot keeps fields of one section from leaking into the next.
    // The name, weight, prop and shift are read only because the reader returns them; the model
    // does not keep them.
    TEventDef def;
    std::string name;
    double weight = 0, prop = 0, shift = 0;
    if (ReadEventFromIni(def, weight, ini, section, name, prop, shift, numbering))
      slots_[i] = std::make_unique<TEventDef>(def);
  }
  return true;
}

// Replaces the user name and hands back the file's formula, but leaves FileName alone. Numbers can
// change: with slots 0 and 1 taken, the file's L1 lands in slot 2 and becomes L3. Add also zeroes
// the run-time values and recolours.
bool TEventsList::AppendFromFile(const std::string& file_name, std::string& formula) {
  const TSpecIniFile ini(file_name);
  UserName = ini.ReadString("OPTIONS", "USERNAME", "").substr(0, kModelUserNameMax);
  formula = ini.ReadString("OPTIONS", "FORMULA", "L1");
  const int numbering = ini.ReadInteger("OPTIONS", "NObjModel", 0);
  for (int i = 0; i < kFormulaModelSlots; ++i) {
    TEventDef def;
    std::string name;
    double weight = 0, prop = 0, shift = 0;
    if (ReadEventFromIni(def, weight, ini, "L" + std::to_string(i + 1), name, prop, shift,
                         numbering))
      Add(def, true);
  }
  return true;
}

CheckFormulaResult TEventsList::CheckFormula(const std::string& formula,
                                             std::string& message) const {
  std::string text = UpperAscii(formula);
  ReplaceAll(text, "NOT", "RRR");
  if (Count() == 0) return kFormulaUnusable;
  // Event k of the formula is the event of slot k - 1, so an empty slot
  // leaves its number unbound.
  for (int i = 0; i < kFormulaModelSlots; ++i) {
    if (!slots_[i]) continue;
    TFormulaVariable& entry = FormulaVariables()[static_cast<std::size_t>(i)];
    entry.Name = "L" + std::to_string(i + 1);
    // Yes/no events get 0 because they hold only at moments, so a formula L1 over one gives 0 and
    // counts as moments. A graded event gets a number above zero, and random numbers keep a
    // formula such as L1-L2 from cancelling out through equal test values.
    entry.Value = slots_[i]->CM == 1 ? 0.0 : 0.123456789 + ProgramRandom().Value();
  }
  double value = 0;
  if (!EvaluateFormula(text, value)) {
    const std::string lead = "Ошибка в задании формулы !   ";
    std::string utf8;
    switch (FormulaErrorCode()) {
      case kFormulaUndefinedIdentifier:
        utf8 = lead + "неопределен идентификатор \"" + FormulaErrorText() + "\"";
        break;
      case kFormulaUndefinedFunction:
        utf8 = lead + "неоределена функция \"" + FormulaErrorText() + "\"";
        break;
      case kFormulaParenthesisExpected:
        utf8 = "Ошибка в задании формулы !  ожидается скобка \"(\" или \")\"";
        break;
      case kFormulaDivisionByZero:
        utf8 = lead + "деление на ноль";
        break;
      default:
        break;
    }
    // The message is built as UTF-8 and handed out in code page 1251. An error code without a case
    // leaves the caller's message as it was, as does the return for a model without events.
    if (!utf8.empty()) message = platform::Utf8ToCp1251(utf8);
    return kFormulaUnusable;
  }
  // These two functions make the result a curve even when the test value happens to be 0, so the
  // text is searched before the value is judged.
  if (text.find("FILTER(") != std::string::npos || text.find("RANGE(") != std::string::npos)
    return kFormulaGivesCurve;
  return value != 0 ? kFormulaGivesCurve : kFormulaGivesMoments;
}

void TSingleEventsList::GetHit(int i, TEventHit& hit) const {
  if (i >= 0 && i < Count()) hit = hits_[static_cast<std::size_t>(i)];
}

bool TSingleEventsList::Add(const TEventHit& hit) {
  if (Count() >= kSingleEventsCapacity) return false;
  const TEventHit copy = hit;
  try {
    // When memory runs out, push_back leaves the records already held unchanged, so the caller can
    // go on with them.
    hits_.push_back(copy);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Compares with every held record until one matches, so the cost of a call grows with the list.
bool TSingleEventsList::AddNew(const TEventHit& hit) {
  for (const TEventHit& held : hits_)
    if (SameHit(held, hit)) return false;
  return Add(hit);
}

namespace {

std::string HitName(const TEventHit& hit) {
  TEventDef def;
  HitToEventDef(hit, def);
  return EventDisplayName(def, true, kOrbLabel);
}

}  // namespace

void TSingleEventsList::FillNames(std::vector<std::string>& lines, bool clear_first) const {
  if (clear_first) lines.clear();
  for (const TEventHit& hit : hits_) lines.push_back(HitName(hit));
}

void TSingleEventsList::FillNamesWithTimes(std::vector<std::string>& lines, std::uint8_t date_style,
                                           double zone_hours) const {
  lines.clear();
  for (const TEventHit& hit : hits_) {
    std::string line = HitName(hit);
    // A moment of 1e10 stands for none and gets no date. Moments count in centuries, so the zone's
    // hours become days and then centuries: 3 hours are 0.125 day. Only the text is shifted, not
    // the stored moment.
    if (hit.CM == 1 && hit.Moment != 1e10) {
      std::string date;
      DateTimeText(date_style, date, hit.Moment + zone_hours / 24.0 * DayInCenturies);
      line += "  " + date;
    }
    lines.push_back(line);
  }
}

void HitsToStrings(const TSingleEventsList& list, std::vector<std::string>& lines,
                   std::uint8_t style, double zone_hours) {
  list.FillNamesWithTimes(lines, style, zone_hours);
}

// Records without a moment end up last because their 1e10 is larger than real moments.
void TSingleEventsList::SortByMoment() {
  std::stable_sort(hits_.begin(), hits_.end(),
                   [](const TEventHit& a, const TEventHit& b) { return a.Moment < b.Moment; });
}

// Each pass carries the largest remaining moment to the end, while an early one moves forward by
// only one place. One pass turns 3, 2, 1 into 2, 1, 3, so the list is sure to be sorted only after
// n - 1 passes. Equal moments are not swapped.
void TSingleEventsList::SortByMomentPasses(int passes) {
  const std::size_t n = hits_.size();
  if (n < 2 || passes < 1) return;
  for (int pass = 0; pass < passes; ++pass)
    for (std::size_t j = 0; j + 1 < n; ++j)
      if (hits_[j].Moment > hits_[j + 1].Moment) std::swap(hits_[j], hits_[j + 1]);
}

}  // namespace pendrel
