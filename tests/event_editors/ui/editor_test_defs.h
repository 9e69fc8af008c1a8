#pragma once
// What the tests of the events model editor's pages share: definitions made
// from a kind's working record, the read-back of the pages, and the trip of
// a definition through the model-file keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "event_editors/ui/events_model_editor.h"
#include "events/definitions/event_ini.h"
#include "events/definitions/event_templates.h"
#include "events/targets/price_change_targets.h"
#include "foundation/files/settings_file.h"

namespace pendrel::test {

// A price-change target of the given kind, size, level and grade count.
inline TPriceChangeTarget Target(std::uint8_t kind, double value, int level, int count) {
  TPriceChangeTarget t;
  t.Kind = kind;
  t.Value = value;
  t.Level = level;
  t.Count = count;
  return t;
}

// The working record of kind K with the mode and the fields `fill` sets.
template <int K>
TEventDef Def(const std::function<void(EventFields<K>&)>& fill, std::uint8_t mode = 0) {
  TEventDef def = EventTemplates()[K];
  if (!def.Fields<K>()) def.SetKind(K);
  def.CM = mode;
  fill(*def.Fields<K>());
  return def;
}

// Reads the pages back after a test changed the controls.
template <int K>
const EventFields<K>& ReadBack(TWW_EdEv& e) {
  e.ReadCurrentEvent();
  return *EventTemplates()[K].Fields<K>();
}

// Shows the definition, reads the pages back and expects the working
// record unchanged; then writes it with the model-file keys and expects it
// back from them.
inline void ExpectPagesAndKeysGiveBack(TWW_EdEv& e, const TEventDef& def) {
  e.SetCurrentEvent(def);
  e.ReadCurrentEvent();
  EXPECT_EQ(EventTemplates()[def.T], def);

  TSpecIniFile ini("");
  ASSERT_TRUE(WriteEventToIni(def, ini, "EVENTS", 1.0, "", kNoEventValue, kNoEventValue));
  TEventDef back;
  double weight = 0, orb_prop = 0, orb_shift = 0;
  std::string name;
  ASSERT_TRUE(ReadEventFromIni(back, weight, ini, "EVENTS", name, orb_prop, orb_shift, 0));
  EXPECT_EQ(back, def);
}

}  // namespace pendrel::test
