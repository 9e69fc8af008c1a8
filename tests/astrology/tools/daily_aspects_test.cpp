// The daily aspects list's plain parts: the step counts and moments, the
// interpretation lines and their codes, and the settings file.
#include "astrology/tools/daily_aspects.h"

#include <gtest/gtest.h>

#include <fstream>

#include "foundation/files/program_files.h"
#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel {
namespace {

TEST(DailyAspects, StepCountsFollowTheFastPoints) {
  const ObjectSet planets{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  ObjectSet with_ascendant = planets;
  with_ascendant.Add(18);
  ObjectSet with_lot{0, 35};
  struct Case {
    const char* name;
    int days;
    ObjectSet objects;
    int steps;
  } cases[] = {{"one day, planets", 1, planets, 60},
               {"one day, the ascendant", 1, with_ascendant, 600},
               {"five days, the ascendant", 5, with_ascendant, 1500},
               {"four days, a lot", 4, with_lot, 2400},
               {"thirty days, planets", 30, planets, 1800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DailyStepCount(c.days, c.objects), c.steps);
  }
}

TEST(DailyAspects, StepOneIsMidnightAndTheLastTheMidnightAfter) {
  const double s = DateToCenturies(2024, 4, 8, 0);
  EXPECT_DOUBLE_EQ(DailyStepMoment(1, 60, s, 1), s);
  EXPECT_NEAR(DailyStepMoment(60, 60, s, 1), s + 1 / 36525.0, 1e-15);
  EXPECT_LT(DailyStepMoment(0, 60, s, 1), s);
  EXPECT_GT(DailyStepMoment(62, 60, s, 1), s + 1 / 36525.0);
  EXPECT_DOUBLE_EQ(DailyStepMoment(5, 1, s, 1), s);
}

TEST(DailyAspects, InterpretationCodesOfObjectsAndAspects) {
  EXPECT_EQ(InterpretationObjectCode(0), 1);
  EXPECT_EQ(InterpretationObjectCode(9), 10);
  EXPECT_EQ(InterpretationObjectCode(30), 11);
  EXPECT_EQ(InterpretationObjectCode(18), 12);
  EXPECT_EQ(InterpretationObjectCode(27), 13);
  EXPECT_EQ(InterpretationObjectCode(10), -1);
  const int aspects[][2] = {{1, 1}, {5, 2}, {4, 3}, {3, 4}, {2, 5}, {6, -1}, {22, -1}};
  for (const auto& [aspect, code] : aspects) EXPECT_EQ(InterpretationAspectCode(aspect), code);
}

class DailyAspectFiles : public test::ProgramStateTest {};

TEST_F(DailyAspectFiles, InterpretationLinesAreFoundByTheirCodes) {
  const std::string file = ProgramFilePath("") + kInterpretationFileName;
  {
    std::ofstream out(file, std::ios::binary);
    out << "1 1 1 'Sun on the Sun'\r\n"
        << "5 1 3 'Mars trine the Sun\r\n"
        << "11 11 1 no quote here\n";
  }
  const TMemoInfo memo(file);
  EXPECT_EQ(memo.FindText(0, 0, 1), "Sun on the Sun");
  EXPECT_EQ(memo.FindText(4, 0, 4), "Mars trine the Sun");  // no closing quote
  EXPECT_EQ(memo.FindText(30, 30, 1), "");
  EXPECT_FALSE(memo.FindText(1, 0, 1));   // no such line
  EXPECT_FALSE(memo.FindText(10, 0, 1));  // Chiron has no code
  EXPECT_FALSE(memo.FindText(0, 0, 6));
  const TMemoInfo missing(ProgramFilePath("") + "nothing.lst");
  EXPECT_TRUE(missing.Lines.empty());
  EXPECT_FALSE(missing.FindText(0, 0, 1));
}

TEST_F(DailyAspectFiles, SettingsRoundTripAndAMissingFileKeepsTheStartValues) {
  const std::string file = ProgramFilePath("") + kDailyAspectsFileName;
  TDailyAspectSettings start;
  ReadDailyAspectSettings(file, start);
  EXPECT_EQ(start.UseTrans, (ObjectSet{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(start.UseAspects, (ObjectSet{1, 2, 3, 4, 5}));
  EXPECT_TRUE(start.CheckBox5);
  EXPECT_EQ(start.SpinEdit2, 1);
  TDailyAspectSettings s;
  s.RadixSet = ObjectSet{0, 18};
  s.UseTrans = ObjectSet{4};
  s.UseAspects = ObjectSet{};
  s.CheckBox3 = false;
  s.SpinEdit2 = 7;
  ASSERT_TRUE(WriteDailyAspectSettings(file, s));
  TDailyAspectSettings back;
  ReadDailyAspectSettings(file, back);
  EXPECT_EQ(back.RadixSet, s.RadixSet);
  EXPECT_EQ(back.UseTrans, s.UseTrans);
  EXPECT_EQ(back.UseAspects, ObjectSet{});
  EXPECT_FALSE(back.CheckBox3);
  EXPECT_TRUE(back.CheckBox1);
  EXPECT_EQ(back.SpinEdit2, 7);
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_LT(text.find("RadixSet"), text.find("UseTrans"));
  EXPECT_LT(text.find("CheckBox5"), text.find("SpinEdit2"));
  EXPECT_NE(text.find("UseAspects=*"), std::string::npos);
}

}  // namespace
}  // namespace pendrel
