// Cycle model files and the events taken from hypothesis files.
#include "astrology/cycles/cycle_model_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/definitions/event_ini.h"
#include "events/definitions/event_templates.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "platform/os.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Saves cycle models to ini files and loads them back, comparing the kind, the events and the
// weights on both sides. Aspect and InSign make event definitions from two different templates,
// and the tests put them with a weight into event lists. The model tests build their histories on
// the fixture's table, which SetUp makes before the test body runs. The hypothesis test needs no
// history: it hands a plain list to the reader, which adds to its end.
TEventDef Aspect(int a, int b, int aspect) {
  TEventDef e;
  // The fields are set through f while e is returned, so this relies on f referring into e.
  auto& f = StartFromTemplate<2>(e);
  f.A1 = ObjectSet{a};
  f.A2 = ObjectSet{b};
  f.A4 = ObjectSet{aspect};
  return e;
}

TEventDef InSign(int object, int sign) {
  TEventDef e;
  auto& f = StartFromTemplate<0>(e);
  // P0 is the same for every event made here; the arguments go to P1 and P3, so InSign(4, 7) sets
  // {4} and {7}.
  f.P0 = 1;
  f.P1 = ObjectSet{object};
  f.P3 = ObjectSet{sign};
  return e;
}

class CycleModelFileTest : public test::ProgramStateTest {
 protected:
  void SetUp() override { table_ = std::make_unique<TFindDynamic>(); }
  // No separator is added, so the prefix must already end in one for the file to land inside that
  // folder.
  std::string Path(const std::string& name) const { return ProgramFilePath("") + name; }
  std::unique_ptr<TFindDynamic> table_;
};

TEST_F(CycleModelFileTest, AModelReadsBackAsItWasSaved) {
  TCir_History saved(*table_);
  saved.Kind = 5;
  // A weight of 1e10 means no weight: the third event is saved without a WEIGHT key and still
  // reads back as 1e10. The -1 shows that a negative weight is an ordinary one.
  saved.Events = {{Aspect(0, 1, 1), 2}, {InSign(4, 7), -1}, {Aspect(2, 3, 3), 1e10}};
  const std::string file = Path("Model.CYC");
  // An older file of the name loses every section.
  {
    TSpecIniFile old(file);
    // Event7 lies past the three events saved below, so a save that rewrote just its own sections
    // would leave it behind.
    old.WriteInteger("Event7", "_T", 3);
    old.WriteString("Other", "Key", "x");
    ASSERT_TRUE(old.UpdateFile());
  }
  ASSERT_TRUE(saved.SaveToFile(file));

  // The keys are read directly, not through LoadFromFile, so a mistake shared by saving and
  // loading can't cancel out. The default -1 differs from each expected value and shows up a
  // missing key.
  const TSpecIniFile ini(file);
  EXPECT_EQ(ini.ReadInteger("OPTIONS", "COUNT", -1), 3);
  EXPECT_EQ(ini.ReadInteger("OPTIONS", "CycType", -1), 5);
  EXPECT_EQ(ini.ReadInteger("OPTIONS", "NObjMod", -1), 0);
  std::vector<std::string> sections;
  ini.ReadSections(sections);
  EXPECT_EQ(sections, (std::vector<std::string>{"OPTIONS", "Event0", "Event1", "Event2"}));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const std::string section = "Event" + std::to_string(i);
    EXPECT_EQ(ini.ReadString(section, "_H", "absent"), "");
    EXPECT_EQ(ini.ReadString(section, "WEIGHT", "absent") == "absent", i == 2);
    EXPECT_EQ(ini.ReadString(section, "Orb_Prop", "absent"), "absent");
    EXPECT_EQ(ini.ReadString(section, "Orb_Shift", "absent"), "absent");
  }

  TCir_History read(*table_);
  // An event is already there, so a load that appended would end with four events instead of
  // three.
  read.Events = {{InSign(0, 1), 9}};
  read.LoadFromFile(file);
  EXPECT_EQ(read.Kind, 5);
  ASSERT_EQ(read.Events.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(read.Events[i].Definition, saved.Events[i].Definition) << i;
    EXPECT_EQ(read.Events[i].Weight, saved.Events[i].Weight) << i;
  }
}

TEST_F(CycleModelFileTest, MissingKeysAndSectionsTakeTheDefaults) {
  TEventDef absent;
  std::string name;
  double weight = 1e10, orb_prop = 0, orb_shift = 0;
  // Captures the definition the reader leaves when a section is missing; the gap cases below
  // compare with it.
  ReadEventFromIni(absent, weight, TSpecIniFile(""), "Event0", name, orb_prop, orb_shift, 0);
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> options;  // key, value
    std::vector<int> sections;                                 // the event sections written
    int kind;
    // One more than the highest section index below COUNT, or 0 if there is none: COUNT 3 with
    // sections 0 and 2 gives 3, COUNT 2 with the same sections gives 1.
    std::size_t events;
  } cases[] = {
      {"no file", {}, {}, 1, 0},
      {"no kind", {{"COUNT", "1"}}, {0}, 1, 1},
      // The count is held to the last event section the file has; a gap
      // below it is an event with the defaults.
      {"a count past the sections", {{"COUNT", "2"}, {"CycType", "3"}}, {0}, 3, 1},
      {"a gap below the last section", {{"COUNT", "3"}}, {0, 2}, 1, 3},
      {"a section at or past the count", {{"COUNT", "2"}}, {0, 2}, 1, 1},
      {"a count and no section", {{"COUNT", "65536"}}, {}, 1, 0},
      {"a negative count", {{"COUNT", "-4"}, {"CycType", "0"}}, {0}, 0, 0},
      {"a count past the limit", {{"COUNT", "2000000000"}}, {0, 3}, 1, 4},
      {"a kind outside the table", {{"CycType", "12"}}, {}, 12, 0},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Path("Case" + std::to_string(n++) + ".CYC");
    // The first case writes nothing, so its load meets a path without a file.
    if (!c.options.empty() || !c.sections.empty()) {
      TSpecIniFile ini(file);
      for (const auto& [key, value] : c.options) ini.WriteString("OPTIONS", key, value);
      for (const int i : c.sections)
        WriteEventToIni(InSign(2, 5), ini, "Event" + std::to_string(i), 3, "", 1e10, 1e10);
      ASSERT_TRUE(ini.UpdateFile());
    }
    TCir_History h(*table_);
    h.Events = {{InSign(0, 1), 9}};
    h.LoadFromFile(file);
    EXPECT_EQ(h.Kind, c.kind);
    ASSERT_EQ(h.Events.size(), c.events);
    if (!c.sections.empty() && c.sections[0] == 0 && c.events > 0) {
      EXPECT_EQ(h.Events[0].Definition, InSign(2, 5));
      EXPECT_EQ(h.Events[0].Weight, 3);
    }
    // Indices without a section give the reader's defaults, no weight.
    if (c.events > 1) {
      EXPECT_EQ(h.Events[1].Definition, absent);
      EXPECT_EQ(h.Events[1].Weight, 1e10);
    }
  }
}

TEST_F(CycleModelFileTest, AReadOnlyFileIsNotReplaced) {
  const std::string file = Path("Locked.CYC");
  TCir_History h(*table_);
  h.Kind = 2;
  ASSERT_TRUE(h.SaveToFile(file));
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  // Kind and events both change, so either one getting through would show in the reading below.
  h.Kind = 7;
  h.Events = {{InSign(1, 4), 2}};
  EXPECT_FALSE(h.SaveToFile(file));
  TCir_History read(*table_);
  read.LoadFromFile(file);
  EXPECT_EQ(read.Kind, 2);
  EXPECT_TRUE(read.Events.empty());
}

TEST_F(CycleModelFileTest, HypothesisFilesGiveTheirEventsWithWeightOne) {
  const std::string file = Path("Test.HYP");
  {
    TSpecIniFile ini(file);
    ini.WriteInteger("OPTIONS", "NObjMod", 0);
    // Index 5 is left out and no COUNT is written: the reading has to stop at the gap and never
    // reach event 6. In a model file such a gap is an event with defaults.
    for (int i : {0, 1, 2, 3, 4, 6})
      WriteEventToIni(InSign(i, i + 1), ini, "Event" + std::to_string(i), 3.5, "name", 1e10, 1e10);
    ASSERT_TRUE(ini.UpdateFile());
  }
  std::vector<TCirEvent> list = {{Aspect(0, 1, 1), -2}};
  EXPECT_TRUE(ReadHypothesisEvents(list, file));
  // The first event stays; the five up to the gap follow, each of weight 1.
  ASSERT_EQ(list.size(), 6u);
  EXPECT_EQ(list[0].Weight, -2);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(list[std::size_t(i) + 1].Definition, InSign(i, i + 1)) << i;
    EXPECT_EQ(list[std::size_t(i) + 1].Weight, 1.0) << i;
  }
  // A second file appends after the first.
  EXPECT_TRUE(ReadHypothesisEvents(list, file));
  EXPECT_EQ(list.size(), 11u);
  // A missing file appends nothing.
  EXPECT_TRUE(ReadHypothesisEvents(list, Path("None.HYP")));
  // The result is true here as well, so it doesn't tell a missing file from one that was read.
  EXPECT_EQ(list.size(), 11u);
}

}  // namespace
}  // namespace pendrel
