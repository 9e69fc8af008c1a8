// The technique file: which sections load, the defaults of missing keys,
// the default mask, the name tables and writing the tables back.
#include <string>

#include <gtest/gtest.h>

#include "astro_events/techniques/technique.h"
#include "events/tables/technique_names.h"
#include "foundation/files/settings_file.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// Writes small technique files to a temporary folder, loads them through a TScanList and compares
// the techniques, the shared name tables and the saved file with what the sections held. Every
// load replaces the contents of the list, so a technique pointer from an earlier load must not be
// used after the next one. The name tables belong to the program and not to a test, which is why
// they are emptied before and after each test. The save tests load the written file into a second
// list, so that a value left over in the first cannot pass for a saved one.
class TechniqueFileTest : public test::ProgramStateTest {
 protected:
  void SetUp() override { ClearTechniqueNames(); }
  void TearDown() override { ClearTechniqueNames(); }

  // Each call overwrites the same file, so a path from an earlier call then leads to the new text.
  // The check is an EXPECT because ASSERT cannot be used in a function that returns a value.
  std::string Write(const std::string& text) {
    const std::string name = dir_.file("techniques.scn");
    EXPECT_TRUE(test::WriteFileBytes(name, text));
    return name;
  }
  // One section loaded alone; null when it is skipped.
  const TScan* LoadOne(const std::string& body) {
    // The body gets the header [T] and must bring its own line ends. A skipped section leaves the
    // list empty, which turns into null here.
    list_.LoadFromFile(Write("[T]\r\n" + body));
    return list_.Count() == 1 ? &list_.GetItem(0) : nullptr;
  }
  TScanList list_;
};

// Holds the keys a progression needs except CuspFromObj, so that a case can add that key or leave
// it out. It ends in a line break because further keys are appended directly. The time key is in
// lower case and still has to be recognised.
constexpr const char* kProgression =
    "Name=Secondary\r\nKind=0\r\nTimeConv=simple_ratio\r\nAdditionalR=365.25\r\n"
    "AdditionalI=0\r\nTransitCoordFrom=0\r\n";

TEST_F(TechniqueFileTest, KeyRulesDecideWhichSectionsLoad) {
  // The cases come largely in pairs that differ in one key or value. A start house, for example,
  // is required when MPKind is 1 but not when it is 0.
  struct Case {
    const char* name;
    std::string body;
    bool loads;
  } cases[] = {
      {"a kind above 3 needs no further keys", "Name=Odd\r\nKind=5\r\n", true},
      {"no name", "Kind=5\r\n", false},
      {"no kind", "Name=Odd\r\n", false},
      {"CuspFromObj -1 is valid", std::string(kProgression) + "CuspFromObj=-1\r\n", true},
      {"CuspFromObj missing", kProgression, false},
      {"an unknown time key",
       "Name=P\r\nKind=0\r\nTimeConv=HOURLY\r\nAdditionalR=1\r\n"
       "AdditionalI=0\r\nTransitCoordFrom=0\r\nCuspFromObj=-1\r\n",
       false},
      {"moving point of kind 0 without a start house",
       "Name=M\r\nKind=3\r\nMPKind=0\r\nMPBeginPoint=10\r\nMPDegrPerYear=1\r\n", true},
      {"moving point of kind 1 without a start house",
       "Name=M\r\nKind=3\r\nMPKind=1\r\nMPBeginPoint=10\r\nMPDegrPerYear=1\r\n", false},
      {"arc direction", "Name=A\r\nKind=1\r\nDegrPerYear=1\r\nRefProection=0\r\n", true},
      {"arc direction without its projection", "Name=A\r\nKind=1\r\nDegrPerYear=1\r\n", false},
      {"planet arc",
       "Name=S\r\nKind=2\r\nTimeConv=ANALITIC_PROGRESSION\r\nAdditionalR=1\r\n"
       "AdditionalI=0\r\nPlanetsArc=0\r\n",
       true},
      {"planet arc without its planet",
       "Name=S\r\nKind=2\r\nTimeConv=ANALITIC_PROGRESSION\r\n"
       "AdditionalR=1\r\nAdditionalI=0\r\n",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LoadOne(c.body) != nullptr, c.loads);
  }
}

TEST_F(TechniqueFileTest, MissingKeysTakeTheirDefaults) {
  // Scan_Orb fills the whole orb table and Scan_Orb_0_2 then replaces one cell, so Orbs[1][4] is 3
  // while Orbs[0][2] is 0.5.
  const TScan* scan = LoadOne(std::string(kProgression) +
                              "CuspFromObj=-1\r\nScan_Orb=3\r\n"
                              "Scan_Orb_0_2=0.5\r\n");
  ASSERT_NE(scan, nullptr);
  EXPECT_EQ(scan->Settings.Break_Name, "Secondary");
  // The names fall back in a chain: Break_Name takes Name, and ULE_Name takes Break_Name. Here
  // both end at Name; the second load gives Break_Name alone and finds it in ULE_Name.
  EXPECT_EQ(scan->Settings.ULE_Name, "Secondary");
  EXPECT_TRUE(scan->Use);
  EXPECT_TRUE(scan->Moving);
  EXPECT_EQ(scan->Settings.TimeConv, TimeKey::SimpleRatio);
  EXPECT_DOUBLE_EQ(scan->Orbs[1][4], 3);
  EXPECT_DOUBLE_EQ(scan->Orbs[0][2], 0.5);
  EXPECT_EQ(scan->Aspects, (ObjectSet{1, 2, 3, 4, 5}));
  EXPECT_EQ(scan->Situations, (ObjectSet{1}));
  EXPECT_FALSE(scan->IsConverse());

  scan = LoadOne(
      "Name=A long name that is longer than sixty characters for the file ok\r\n"
      "Break_Name=Second\r\nKind=7\r\n");
  ASSERT_NE(scan, nullptr);
  // The name in the file has 64 characters, and the last four are cut off.
  EXPECT_EQ(scan->Settings.Name.size(), 60u);
  EXPECT_EQ(scan->Settings.ULE_Name, "Second");
  EXPECT_FALSE(scan->Moving);
}

TEST_F(TechniqueFileTest, DefaultMaskFollowsTheSettings) {
  // Splits a mask by value: 1 marks an object that takes part in aspects, while 9 marks one that
  // is kept without taking part.
  auto ones = [](const ObjectFlags& mask) {
    ObjectSet set;
    for (int i = 0; i < kChartObjectCount; ++i)
      if (mask[static_cast<std::size_t>(i)] == 1) set.Add(i);
    return set;
  };
  auto nines = [](const ObjectFlags& mask) {
    ObjectSet set;
    for (int i = 0; i < kChartObjectCount; ++i)
      if (mask[static_cast<std::size_t>(i)] == 9) set.Add(i);
    return set;
  };
  TechniqueSettings s;
  s.Kind = 0;
  s.TimeConv = TimeKey::SimpleRatio;
  s.AdditionalR = 365.25;
  s.CuspFromObj = -1;
  // With the ratio 365.25 the mask stops at object 6, and CuspFromObj -1 adds no cusps, so no 9
  // appears either.
  EXPECT_EQ(ones(TScan::DefaultMask(s)), ObjectSet::Range(0, 6));
  EXPECT_TRUE(nines(TScan::DefaultMask(s)).Empty());

  s.AdditionalR = 12;  // a small ratio moves the outer planets as well
  s.CuspFromObj = 1000000;
  EXPECT_EQ(ones(TScan::DefaultMask(s)), ObjectSet::Range(0, 9) | (ObjectSet{18, 27}));
  // With cusps wanted, 18 and 27 get a 1 and the other ten of 18 to 29 get a 9.
  EXPECT_EQ(nines(TScan::DefaultMask(s)), ObjectSet::Range(18, 29).Remove(18).Remove(27));

  // Starting from empty settings keeps the ratio and the cusp object of the progression out of the
  // arc direction's mask.
  s = {};
  s.Kind = 1;
  s.DegrPerYear = 1;
  EXPECT_EQ(ones(TScan::DefaultMask(s)), ObjectSet::Range(0, 9) | (ObjectSet{18, 27}));

  // A moving point has one object, whatever the file's mask says.
  const TScan* scan = LoadOne(
      "Name=M\r\nKind=3\r\nMPKind=0\r\nMPBeginPoint=10\r\n"
      "MPDegrPerYear=1\r\nScan_Maska=1,1,1,9,\r\n");
  ASSERT_NE(scan, nullptr);
  EXPECT_EQ(ones(scan->Positions.Flags), ObjectSet{0});
  EXPECT_TRUE(nines(scan->Positions.Flags).Empty());
  EXPECT_FALSE(scan->Moving);
}

TEST_F(TechniqueFileTest, SkippedSectionsLeaveGapsInTheNumbers) {
  // Section Two is an arc direction without RefProection and is skipped. Number counts sections in
  // the file, giving 1 and 3, while the name tables count loaded techniques, so Third is name 2.
  list_.LoadFromFile(
      Write("[One]\r\nName=First technique with a long name\r\nKind=5\r\n"
            "ULE_Name=First shortest name\r\n"
            "[Two]\r\nName=Broken\r\nKind=1\r\nDegrPerYear=1\r\n"
            "[Three]\r\nName=Third\r\nKind=4\r\n"));
  ASSERT_EQ(list_.Count(), 2);
  EXPECT_EQ(list_.GetItem(0).Number, 1);
  EXPECT_EQ(list_.GetItem(1).Number, 3);
  EXPECT_EQ(list_.GetItem(1).Section, "Three");
  // The long name is cut to 25 characters and the short one to 15, which here leaves a trailing
  // space.
  EXPECT_EQ(TechniqueName(1), "First technique with a lo");
  EXPECT_EQ(TechniqueShortName(1), "First shortest ");
  EXPECT_EQ(TechniqueShortName(2), "Third");
  // An index past the last loaded technique gives an empty name.
  EXPECT_EQ(TechniqueShortName(3), "");

  // A file that does not exist still empties the list, so techniques of the previous file do not
  // linger.
  list_.LoadFromFile(dir_.file("missing.scn"));
  EXPECT_EQ(list_.Count(), 0);
}

TEST_F(TechniqueFileTest, DamagedFileLoadsItsCompleteSectionsOnly) {
  // Cut in the middle of the second of three sections.
  list_.LoadFromFile(Write(std::string("[A]\r\n") + kProgression + "CuspFromObj=-1\r\n[B]\r\n" +
                           "Name=B\r\nKind=1\r\nDegrPe\xff" + "\r\n[C]\r\nName=C\r\nKind=9\r\n"));
  // The damaged key no longer reads as DegrPerYear, so section B lacks a required key and is
  // skipped. Section C still loads and keeps its place number 3.
  ASSERT_EQ(list_.Count(), 2);
  EXPECT_EQ(list_.GetItem(0).Settings.Name, "Secondary");
  EXPECT_EQ(list_.GetItem(1).Number, 3);
}

TEST_F(TechniqueFileTest, SavingWritesTheTablesOnly) {
  const std::string name =
      Write(std::string("[P]\r\n") + kProgression + "CuspFromObj=-1\r\nScan_Orb=2\r\n");
  list_.LoadFromFile(name);
  ASSERT_EQ(list_.Count(), 1);
  TScan& scan = list_.GetItem(0);
  scan.Use = false;
  scan.Orbs[1][3] = 4.5;
  scan.Aspects = ObjectSet{1, 4};
  scan.Situations = ObjectSet{1, 2};
  // The default mask for this ratio ends at object 6, so a 1 at object 9 after reloading can only
  // come from the saved mask.
  scan.Positions.Flags[9] = 1;
  ASSERT_TRUE(list_.SaveToFile(name));

  const TSpecIniFile ini(name);
  EXPECT_EQ(ini.ReadString("P", "Name", ""), "Secondary");
  EXPECT_DOUBLE_EQ(ini.ReadFloat("P", "Scan_Orb", 0), 2);  // kept as the file had it
  // The save writes the cells one by one, so a cell that was filled from Scan_Orb now has a key of
  // its own.
  EXPECT_DOUBLE_EQ(ini.ReadFloat("P", "Scan_Orb_0_0", 0), 2);

  TScanList again;
  again.LoadFromFile(name);
  ASSERT_EQ(again.Count(), 1);
  const TScan& back = again.GetItem(0);
  EXPECT_FALSE(back.Use);
  EXPECT_EQ(back.Orbs, scan.Orbs);
  EXPECT_EQ(back.Aspects, scan.Aspects);
  EXPECT_EQ(back.Situations, scan.Situations);
  EXPECT_EQ(back.Positions.Flags, scan.Positions.Flags);
}

// A section name edited by hand may be longer than the 50 characters a
// technique shows, or hold a line break the file cannot write. The edits go
// into the technique's own section, the file gains no section, and a name
// that cannot be written fails the save without costing the others theirs.
TEST_F(TechniqueFileTest, EditsSurviveSectionNamesTheWindowCannotShow) {
  const std::string sixty = "Secondary progression: a section name sixty characters long.";
  ASSERT_EQ(sixty.size(), 60u);
  const std::string body = std::string(kProgression) + "CuspFromObj=-1\r\n";
  const std::string name =
      Write("[" + sixty + "]\r\n" + body + "[Fits]\r\n" + body + "[Broken\rname]\r\n" + body);
  list_.LoadFromFile(name);
  ASSERT_EQ(list_.Count(), 3);
  // Section is the shortened text for display, while FileSection keeps the full name, which is
  // needed to find the section again when saving.
  EXPECT_EQ(list_.GetItem(0).Section, sixty.substr(0, 50));
  EXPECT_EQ(list_.GetItem(0).FileSection, sixty);
  for (int i = 0; i < 3; ++i) {
    TScan& scan = list_.GetItem(i);
    scan.Use = false;
    // The orbs 1.5, 2.5 and 3.5 differ by section, so an edit written to the wrong one would show.
    scan.Orbs[0][2] = 1.5 + i;
    scan.Aspects = ObjectSet{4};
    scan.Situations = ObjectSet{2};
    scan.Positions.Flags[8] = 0;
  }
  std::vector<std::string> refused;
  EXPECT_FALSE(list_.SaveToFile(name, &refused));
  // The refused list holds the technique's name, not its section. All three share the name
  // Secondary, so the single entry shows that only one was refused.
  EXPECT_EQ(refused, (std::vector<std::string>{"Secondary"}));

  std::vector<std::string> sections;
  TSpecIniFile(name).ReadSections(sections);
  EXPECT_EQ(sections, (std::vector<std::string>{sixty, "Fits", "Broken\rname"}));
  TScanList again;
  again.LoadFromFile(name);
  ASSERT_EQ(again.Count(), 3);
  // Stops before the third section, whose edits were refused.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(again.GetItem(i).FileSection);
    const TScan& back = again.GetItem(i);
    EXPECT_FALSE(back.Use);
    EXPECT_EQ(back.Orbs[0][2], 1.5 + i);
    EXPECT_EQ(back.Aspects, ObjectSet{4});
    EXPECT_EQ(back.Situations, ObjectSet{2});
    EXPECT_EQ(back.Positions.Flags[8], 0);
  }
  EXPECT_TRUE(again.GetItem(2).Use) << "the refused section is as it was";

  // A file whose names fit saves byte for byte as it did: an unchanged list
  // writes nothing new.
  const std::string fits = Write("[Fits]\r\n" + body);
  list_.LoadFromFile(fits);
  ASSERT_TRUE(list_.SaveToFile(fits));
  // The first save may add table keys the file did not have, so the bytes are compared between the
  // first and the second save.
  const std::string once = test::ReadFileBytes(fits);
  list_.LoadFromFile(fits);
  ASSERT_TRUE(list_.SaveToFile(fits));
  EXPECT_EQ(test::ReadFileBytes(fits), once);
}

// A section name that the file holds twice reads and writes its first copy
// alone, so it is one technique; its number stays that of its place.
TEST_F(TechniqueFileTest, ASectionNameHeldTwiceIsOneTechnique) {
  list_.LoadFromFile(
      Write("[Odd]\r\nName=Odd\r\nKind=5\r\n[odd]\r\nName=Other\r\nKind=5\r\n"
            "[Last]\r\nName=Last\r\nKind=5\r\n"));
  // Odd and odd count as the same name, so section names are compared without regard to case. The
  // second copy is dropped but still uses up number 2.
  ASSERT_EQ(list_.Count(), 2);
  EXPECT_EQ(list_.GetItem(0).Settings.Name, "Odd");
  EXPECT_EQ(list_.GetItem(1).Number, 3);
}

// The program's own technique file is read from the program folder at start.
TEST_F(TechniqueFileTest, TheProgramFileLoadsFromTheProgramFolder) {
  ASSERT_TRUE(test::WriteFileBytes(dir_.file(kTechniqueFileName),
                                   "[Moving point]\r\nName=Moving point\r\nKind=5\r\n"));
  LoadProgramTechniques();
  EXPECT_EQ(ProgramTechniques().Count(), 1);
  // This list belongs to the program and would otherwise keep its technique for the tests that
  // follow.
  ProgramTechniques().Clear();
}

}  // namespace
}  // namespace pendrel
