#pragma once
// One event definition as a section of a settings file: one key per field,
// with the event's name, weight, orb proportion and orb shift beside it.
// Model files, knowledge bases and windows' settings keep their events this
// way; the caller names the section and creates and saves the file.
//
// Files written with an older list of objects carry a numbering (1: a list
// of 60 objects, 2: of 80) and their object numbers are renumbered on
// reading; an event whose single object has no counterpart is not read.
#include <string>
#include <string_view>

#include "events/records/event_records.h"
#include "foundation/files/settings_file.h"

namespace pendrel {

// The name a section without one reads as.
inline constexpr std::string_view kAbsentEventName = "The string absent";
// The weight, orb proportion and orb shift of an event that has none.
inline constexpr double kNoEventValue = 1e10;

// The wave of a wave event read from a section without one: an angle sine
// wave of Moon minus Sun, period 30, twelve empty terms of harmonic 1.
TWaveRecord DefaultWave();

// The token text of a position condition: "*n," for each sign n (1..12),
// house 12 + n, ruled house 24 + n, then 100 + HousesTransit, 150 +
// RuledTransit, 200 + CondMode, 210 when CondCombine and 215 when NotRuler,
// in increasing order ("*100,*150,*200," restricts nothing).
std::string PositionConditionTokens(const TPositionCondition& cond);
// The reverse; each token is found whole, so "*1," never matches "*11,".
// An empty text gives a condition that restricts nothing.
TPositionCondition TokensToPositionCondition(std::string_view text);

// Writes the event into the section. Keys not written now (a coefficient of
// 100, a weight or orb value of 1e10, the keys of another kind) stay as the
// section held them. False when the file refuses the section name.
bool WriteEventToIni(const TEventDef& event, TSpecIniFile& ini, const std::string& section,
                     double weight, const std::string& name, double orb_prop, double orb_shift);

// Reads the section into the event and its companions. False when the
// section holds no event (no section, or no "_H" key: `name` is then
// kAbsentEventName and nothing else changes) or when an object of an older
// numbering has no counterpart (the fields read before it are kept).
// Missing keys and unreadable values take their defaults; the fields that
// editors keep while switching kinds keep what the event held, when it held
// the same kind. SourceTag and SeriesTag are never read.
bool ReadEventFromIni(TEventDef& event, double& weight, const TSpecIniFile& ini,
                      const std::string& section, std::string& name, double& orb_prop,
                      double& orb_shift, int numbering);

}  // namespace pendrel
