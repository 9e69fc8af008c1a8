/*
 * Tests how a composite term is loaded from an ini section and how its orb is computed. ReadFrom
 * fills a term from a named section of an open TSpecIniFile, with a default for most missing keys.
 * ComputeOrb takes no arguments: it picks one of the mask values by Zod, the two objects and two
 * control settings, and leaves the result in orb. The inputs must therefore be set before the
 * call.
 */
#include "events/terms/composite_term.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "temp_dir.h"

namespace pendrel {
namespace {

class CompTermTest : public ::testing::Test {
 protected:
  // Returns the file name so that the call can stand inside the reader's constructor. The stream
  // is a temporary that closes at the end of its statement, so the text is on disk before anyone
  // opens the file. Binary mode keeps the line ends as given.
  std::string Write(const std::string& text) {
    const std::string name = dir_.file("terms.ini");
    std::ofstream(name, std::ios::binary) << text;
    return name;
  }
  test::TempProgramDir dir_;
};

TEST_F(CompTermTest, EmptySectionGivesDefaultsAndKeepsCircleAndPeriod) {
  const TSpecIniFile ini(Write("[Term0]\n"));
  TCompTerm t;
  t.ReadFrom("Term0", ini);
  EXPECT_EQ(t.Kind, 0);
  EXPECT_EQ(t.Zod, 0);
  EXPECT_EQ(t.Obj1, 0);
  EXPECT_EQ(t.Obj2, 0);
  for (double v : {t.VHEditMask1Value, t.VHEditMask2Value, t.VHEditMask3Value, t.VHEditMask4Value,
                   t.VHEditMask6Value})
    EXPECT_EQ(v, 5.0);
  EXPECT_EQ(t.VComboBox8ItemIndex, 1);
  EXPECT_EQ(t.VComboBox7ItemIndex, 1);
  EXPECT_EQ(t.VHarmonic, 1.0);
  EXPECT_FALSE(t.VSpeedButton16Down);
  EXPECT_TRUE(t.VMiddleMoveTwiceFaster);
  EXPECT_FALSE(t.VSmoothTargetFunction);
  EXPECT_EQ(t.W, 1.0);
  EXPECT_TRUE(t.Selected);
  EXPECT_EQ(t.CircleOrbis, 1.0);
  EXPECT_EQ(t.Period, 30.0);
  EXPECT_EQ(t.Header, "");

  // Missing CircleOrbis and Period leave what the term already held.
  TCompTerm kept;
  kept.CircleOrbis = 2.5;
  kept.Period = 90.0;
  kept.ReadFrom("Term0", ini);
  EXPECT_EQ(kept.CircleOrbis, 2.5);
  EXPECT_EQ(kept.Period, 90.0);
}

TEST_F(CompTermTest, ReadsStoredKeysAndCutsHeader) {
  // Zod=261 is 256 + 5, so 5 remains, while 255 in Obj2 stays whole. The comma in VHarmonic=3,5
  // counts as a decimal point.
  const TSpecIniFile ini(Write("[Term3]\nHeader=" + std::string(300, 'h') +
                               "\nKind=4\nZod=261\nObj1=2\nObj2=255\nVHarmonic=3,5\n"
                               "Period=12.25\nCircleOrbis=0.5\nW=-2\nSelected=0\n"
                               "VSpeedButton16Down=1\nVComboBox7ItemIndex=zz\n"));
  TCompTerm t;
  t.ReadFrom("Term3", ini);
  EXPECT_EQ(t.Header, std::string(255, 'h'));
  EXPECT_EQ(t.Kind, 4);
  EXPECT_EQ(t.Zod, 5);  // kept in one byte
  EXPECT_EQ(t.Obj1, 2);
  EXPECT_EQ(t.Obj2, 255);
  EXPECT_EQ(t.VHarmonic, 3.5);
  EXPECT_EQ(t.Period, 12.25);
  EXPECT_EQ(t.CircleOrbis, 0.5);
  EXPECT_EQ(t.W, -2.0);
  EXPECT_FALSE(t.Selected);
  EXPECT_TRUE(t.VSpeedButton16Down);
  EXPECT_EQ(t.VComboBox7ItemIndex, 1);  // no number: the default
}

// The members from zod to harmonic are inputs, and orb is the expected result. Initialisation is
// by position, so a new member must be added to each row in the same place.
struct OrbCase {
  const char* name;
  int zod, obj1, obj2, combo7;
  bool button16;
  double m1, m2, m3, m4, m6, harmonic;
  double orb;
};

TEST(CompTermOrb, Table) {
  // Mask values are written as degrees and minutes: 3.30 is 3 degrees 30 minutes, or 3.5, and
  // harmonic 2 halves it to 1.75. The masks for latitude, declination and inner pairs ignore the
  // harmonic, so 2.15 gives 2.25 even with harmonic 4. Zod 8 takes mask 6 as a plain decimal, and
  // 2.3 stays 2.3.
  const OrbCase cases[] = {
      {"moon as second object uses mask 4 over harmonic", 0, 4, 1, 2, false, 9, 9, 9, 3.30, 9, 2,
       1.75},
      {"moon as first object only with combo 1", 0, 1, 4, 1, false, 6, 9, 9, 3.30, 9, 2, 1.75},
      {"moon first with combo 2 uses mask 1", 0, 1, 4, 2, false, 6, 9, 9, 3.30, 9, 2, 3.0},
      {"helio moon uses mask 1", 2, 4, 1, 2, false, 6, 9, 9, 3.30, 9, 2, 3.0},
      {"phase moon uses mask 4", 7, 4, 1, 2, false, 6, 9, 9, 3.30, 9, 1, 3.5},
      {"latitude uses mask 3, no harmonic", 4, 4, 5, 1, false, 6, 9, 1.30, 9, 9, 4, 1.5},
      {"declination uses mask 2", 5, 4, 5, 1, false, 6, 2.15, 9, 9, 9, 4, 2.25},
      {"inner pair takes mask 2", 0, 3, 0, 1, false, 6, 2.15, 9, 9, 9, 4, 2.25},
      {"inner pair with button down is not inner", 0, 3, 0, 1, true, 6, 2.15, 9, 9, 9, 4, 1.5},
      {"inner pair with combo 2 is not inner", 0, 2, 3, 2, false, 6, 2.15, 9, 9, 9, 4, 1.5},
      {"in mundo plain mask 6 even for an inner pair", 8, 0, 2, 1, false, 6, 2.15, 9, 9, 2.3, 4,
       2.3},
      {"all zero gives 1", 0, 4, 5, 1, false, 0, 0, 0, 0, 0, 1, 1.0},
      {"all zero in mundo keeps 0", 8, 4, 5, 1, false, 0, 0, 0, 0, 0, 1, 0.0},
  };
  for (const OrbCase& c : cases) {
    TCompTerm t;
    t.Zod = static_cast<std::uint8_t>(c.zod);
    t.Obj1 = c.obj1;
    t.Obj2 = c.obj2;
    t.VComboBox7ItemIndex = c.combo7;
    t.VSpeedButton16Down = c.button16;
    t.VHEditMask1Value = c.m1;
    t.VHEditMask2Value = c.m2;
    t.VHEditMask3Value = c.m3;
    t.VHEditMask4Value = c.m4;
    t.VHEditMask6Value = c.m6;
    t.VHarmonic = c.harmonic;
    // An orb of 0 is replaced by 1 here, except for Zod 8, where 0 is kept.
    t.ComputeOrb();
    EXPECT_NEAR(t.orb, c.orb, 1e-12) << c.name;
  }
}

}  // namespace
}  // namespace pendrel
