/*
 * Moves cycle models between the event list in memory and a sectioned settings file. Saving and
 * loading share one section-naming helper, so the index in a section name is the event's place in
 * the list. Loading trusts neither the stored count nor the section names alone, and it replaces
 * the list; the hypothesis reader ignores the count, appends, and stops at the first section
 * without an event.
 */
#include "astrology/cycles/cycle_model_file.h"

#include <algorithm>
#include <new>
#include <string_view>

#include "events/definitions/event_ini.h"
#include "foundation/files/settings_file.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"

namespace pendrel {
namespace {

constexpr char kOptions[] = "OPTIONS";
// In capitals because it is compared with section names already passed through UpperAscii.
constexpr std::string_view kEventPrefix = "EVENT";

std::string EventSection(std::size_t index) {
  return "Event" + std::to_string(index);
}

}  // namespace

bool TCir_History::SaveToFile(const std::string& file_name) const {
  TSpecIniFile ini(file_name);
  // Without this, a shorter model would leave old event sections behind, and ReadHypothesisEvents,
  // which reads no count, would append them.
  ini.EraseAllSections();
  ini.WriteInteger(kOptions, "COUNT", static_cast<std::int32_t>(Events.size()));
  ini.WriteInteger(kOptions, "CycType", Kind);
  ini.WriteInteger(kOptions, "NObjMod", 0);
  for (std::size_t i = 0; i < Events.size(); ++i)
    WriteEventToIni(Events[i].Definition, ini, EventSection(i), Events[i].Weight, "", kNoEventValue,
                    kNoEventValue);
  return ini.UpdateFile();
}

void TCir_History::LoadFromFile(const std::string& file_name) {
  ClearEvents();
  const TSpecIniFile ini(file_name);
  const std::int32_t count =
      std::clamp(ini.ReadInteger(kOptions, "COUNT", 0), 0, kMostCycleModelEvents);
  // Kept as read, without a range check; BuildCycleHistory builds no charts for a kind outside
  // 0..8.
  Kind = ini.ReadInteger(kOptions, "CycType", 1);
  const int numbering = ini.ReadInteger(kOptions, "NObjMod", 0);
  // The count stops at the last event section the file has: a count alone
  // names no event, and thousands of empty ones take minutes to save. Every
  // index below that gives an event, a missing section one with the
  // reader's defaults.
  std::int32_t last = -1;
  std::vector<std::string> sections;
  ini.ReadSections(sections);
  for (const std::string& section : sections) {
    const std::string upper = UpperAscii(section);
    std::int32_t i = 0;
    // Rebuilding the name from the parsed number rejects other spellings: "Event07" parses as 7,
    // but event 7 is read from "Event7".
    if (upper.starts_with(kEventPrefix) &&
        StrToIntCheck(std::string_view(upper).substr(kEventPrefix.size()), i) && i >= 0 &&
        i < count && UpperAscii(EventSection(static_cast<std::size_t>(i))) == upper)
      last = std::max(last, i);
  }
  // With COUNT 10 and only Event0 and Event3 present, last is 3 and four events are read; with no
  // event section it stays -1 and none are.
  Events.reserve(static_cast<std::size_t>(last + 1));
  std::string name;
  double orb_prop = kNoEventValue, orb_shift = kNoEventValue;
  for (std::int32_t i = 0; i <= last; ++i) {
    TCirEvent event;
    ReadEventFromIni(event.Definition, event.Weight, ini, EventSection(static_cast<std::size_t>(i)),
                     name, orb_prop, orb_shift, numbering);
    Events.push_back(std::move(event));
  }
}

bool ReadHypothesisEvents(std::vector<TCirEvent>& list, const std::string& file_name) {
  const TSpecIniFile ini(file_name);
  const int numbering = ini.ReadInteger(kOptions, "NObjMod", 0);
  std::string name;
  double weight = kNoEventValue, orb_prop = kNoEventValue, orb_shift = kNoEventValue;
  for (std::size_t i = 0; i < static_cast<std::size_t>(kMostHypothesisEvents); ++i) {
    TCirEvent event;
    if (!ReadEventFromIni(event.Definition, weight, ini, EventSection(i), name, orb_prop, orb_shift,
                          numbering))
      break;
    event.Weight = 1.0;
    try {
      list.push_back(std::move(event));
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  return true;
}

}  // namespace pendrel
