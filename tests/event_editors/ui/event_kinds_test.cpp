// Every event kind, walked by number through the kind tables of the three
// layers: the events layer's name and keys, the engine's evaluator and
// variant rule, and the editor's page. A kind added to one table and
// forgotten in another fails here.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <set>
#include <string>

#include "astro_events/engine/kind_rules.h"
#include "event_editors/ui/events_model_editor.h"
#include "events/definitions/event_keys.h"
#include "events/records/event_kind.h"
#include "events/records/event_kind_table.h"
#include "events/records/event_records.h"
#include "program_state.h"

namespace pendrel {
namespace {

// The number of fields of each kind in the kind field table.
#define PENDREL_COUNT_FIELD(...) +1
#define PENDREL_KIND_FIELD_COUNT(n)                                                       \
  0 PENDREL_EVENT_KIND_##n(PENDREL_COUNT_FIELD, PENDREL_COUNT_FIELD, PENDREL_COUNT_FIELD, \
                           PENDREL_COUNT_FIELD, PENDREL_COUNT_FIELD),
constexpr std::array<int, kEventKindCount> kFieldCounts = {
    PENDREL_FOR_EACH_EVENT_KIND(PENDREL_KIND_FIELD_COUNT)};
#undef PENDREL_KIND_FIELD_COUNT
#undef PENDREL_COUNT_FIELD

// The distinct settings keys a kind's fields are stored under.
class KeyCollector {
 public:
  static constexpr bool kWriting = true;
  std::set<std::string> keys;
  int visits = 0;

  template <class T>
  void Int(const char* key, const T&, int, unsigned) {
    Add(key);
  }
  void Bool(const char* key, bool, bool, unsigned) { Add(key); }
  void Double(const char* key, double, double, unsigned) { Add(key); }
  template <class T>
  void Set(const char* key, const T&, const ObjectSet&, unsigned) {
    Add(key);
  }
  void Flags(const char* key, std::uint8_t, int, unsigned) { Add(key); }
  void Text(const char* key, const std::string&, std::size_t, unsigned) { Add(key); }
  template <class T>
  void List(const char* key, const T&, unsigned) {
    Add(key);
  }
  void Cond(const char* key, const TPositionCondition&, unsigned) { Add(key); }
  void Target(const char* key, const TPriceChangeTarget&, unsigned) { Add(key); }
  void Wave(const char* key, const TWaveRecord&, unsigned) { Add(key); }

 private:
  void Add(const char* key) {
    keys.insert(key);
    ++visits;
  }
};

using EventKindTables = test::ProgramStateTest;

TEST_F(EventKindTables, EveryKindHasItsRowInEachLayer) {
  TWW_EdEv editor(nullptr);
  ASSERT_EQ(editor.PageControl_1A->count(), kEventKindCount);
  for (int k = 0; k < kEventKindCount; ++k) {
    SCOPED_TRACE("kind " + std::to_string(k));
    // Events: a name, and one key for each field.
    const EventKindRow* events = FindEventKindRow(k);
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->kind, k);
    EXPECT_FALSE(events->name.empty());
    EXPECT_EQ(EventKindName(k), events->name);
    TEventDef def;
    def.SetKind(k);
    KeyCollector keys;
    event_keys::VisitPart(def.Part, keys);
    EXPECT_EQ(keys.visits, kFieldCounts[static_cast<std::size_t>(k)]);
    EXPECT_EQ(static_cast<int>(keys.keys.size()), kFieldCounts[static_cast<std::size_t>(k)]);

    // Engine: a variant rule, and an evaluator or the reason it has none.
    const AstroKindRow* engine = FindAstroKindRow(k);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->kind, k);
    EXPECT_NE(engine->variants, nullptr);
    EXPECT_NE(engine->evaluate == nullptr, engine->no_evaluator.empty());
    if (!events->evaluated) {
      EXPECT_EQ(engine->evaluate, nullptr);
    }
    // Variants of another kind are that kind's to evaluate.
    const AstroKindRow* variants = FindAstroKindRow(engine->variant_kind);
    ASSERT_NE(variants, nullptr);
    if (engine->variant_kind != k) {
      EXPECT_NE(variants->evaluate, nullptr);
    }

    // Editor: a page under the kind's name, made by its page group.
    const TWW_EdEv::KindRow& page = TWW_EdEv::KindRows()[static_cast<std::size_t>(k)];
    EXPECT_EQ(page.kind, k);
    EXPECT_NE(page.pages, nullptr);
    EXPECT_GE(page.category, -1);
    EXPECT_LT(page.category, 5);
    EXPECT_EQ(editor.PageControl_1A->tabText(k).toStdString(), std::string(events->name));
    EXPECT_NE(editor.PageControl_1A->widget(k)->layout(), nullptr);
  }
  for (int outside : {-1, kEventKindCount, 255}) {
    EXPECT_EQ(FindEventKindRow(outside), nullptr) << outside;
    EXPECT_EQ(FindAstroKindRow(outside), nullptr) << outside;
  }
}

}  // namespace
}  // namespace pendrel
