// Names of the aspect and configuration events.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "events/names/event_display_names.h"
#include "events/names/name_pieces.h"
#include "events/records/position_conditions.h"
#include "events/tables/technique_names.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/text/angle_text.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Expected names are put together from the glyph tables, so the cases pin order, blanks and
// brackets, not the look of a glyph.
std::string G(int object) {
  return ObjectGlyphs()[static_cast<std::size_t>(object)];
}
std::string Asp(int aspect) {
  return AspectGlyphs()[static_cast<std::size_t>(aspect)];
}
std::string Ang(double x) {
  return AngleToStr(1, x);
}
std::string Zod(double x) {
  return ZodiacPosToStr(1, x);
}

// SetKind comes before Fields<K>() because the field part belongs to the kind, and the pointer is
// used without a check. An empty set function leaves the kind's defaults, which many cases below
// rely on.
template <int K>
TEventDef Def(int cm, const std::function<void(EventFields<K>&)>& set = {}, int lag = 0) {
  TEventDef def;
  def.SetKind(K);
  def.CM = static_cast<std::uint8_t>(cm);
  def.Lag = lag;
  if (set) set(*def.Fields<K>());
  return def;
}

struct Case {
  const char* what;
  TEventDef def;
  std::string name;
  bool show_orb = true;
};

// The trace puts the case's title in the failure message, and EXPECT_EQ lets the remaining cases
// run.
void ExpectNames(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(EventDisplayName(c.def, c.show_orb, "MAXORB"), c.name);
  }
}

// Technique names are shared state, so they are cleared on both sides of a test: a name set by
// StrengthTechniquesAndOccultations must not reach a later test, nor may an earlier one leave
// names for this fixture.
class AspectEventNames : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    test::ProgramStateTest::SetUp();
    ClearTechniqueNames();
  }
  void TearDown() override {
    ClearTechniqueNames();
    test::ProgramStateTest::TearDown();
  }
};

TEST(AspectNamePieces, ParenthesesAndEffects) {
  using namespace event_names;
  // Brackets depend on the number of objects: one goes bare, while an empty set and a set of two
  // get them. Part code 0 opens, 1 closes and 2 gives nothing.
  EXPECT_EQ(SetParenthesis({}, 0), "(");
  EXPECT_EQ(SetParenthesis({1, 2}, 1), ")");
  EXPECT_EQ(SetParenthesis({1}, 0), "");
  EXPECT_EQ(SetParenthesis({1, 2}, 2), "");
  EXPECT_EQ(ParenthesizedSetText({0}, 0), G(0));
  EXPECT_EQ(ParenthesizedSetText({0, 1}, 0), "(" + G(0) + G(1) + ")");
  // The full set 0 to 9 turns into one word and loses its brackets, although it has ten members.
  EXPECT_EQ(ParenthesizedSetText({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0), "PLANETS");
  EXPECT_EQ(EffectSignText(0, "X"), "+X");
  EXPECT_EQ(EffectSignText(6, "X"), "-1/3X");
  // Code 2 drops the object as well as the sign, which the picture case with four objects relies
  // on.
  EXPECT_EQ(EffectSignText(2, "X"), "");
  EXPECT_EQ(EffectSignText(7, "X"), "");  // a code past the table: left out as 2
}

TEST_F(AspectEventNames, AspectsAndMidpoints) {
  // With equal glyphs for Sun and Moon a name with its sides swapped would still pass, so the test
  // stops here.
  ASSERT_NE(G(0), G(1));
  const std::string sun = G(0), moon = G(1), conj = Asp(1);
  TPositionCondition cond;
  cond.Signs = {1};
  const std::string cond_text = PositionConditionText(cond);
  ASSERT_FALSE(cond_text.empty());
  ExpectNames({
      {"one a side, one aspect: no brackets",
       Def<2>(0,
              [](auto& f) {
                f.A0 = 1;
                f.A3 = 1;
                f.A1 = {0};
                f.A2 = {1};
                f.A4 = {1};
                f.A6 = 5;
              }),
       sun + " " + conj + " " + moon + "  MAXORB " + Ang(5)},
      {"two on the first side, natal second side, applying",
       Def<2>(0,
              [](auto& f) {
                // Two objects bring the brackets, and the second side, left at its default flag,
                // brings the NAT. Applying and the second harmonic add their words around the orb.
                f.A0 = 1;
                f.A1 = {0, 1};
                f.A2 = {1};
                f.A4 = {1};
                f.A5 = 1;
                f.A6 = 5;
                f.A9 = 2;
              }),
       "(" + sun + moon + ") " + conj + " " + " NAT " + moon + " APPLY  MAXORB " + Ang(5) + " H2"},
      {"graded with both motion bits: no word; front, horary, coordinate",
       Def<2>(0,
              [](auto& f) {
                f.A0 = 1;
                f.A3 = 1;
                f.A1 = {0};
                f.A2 = {1};
                f.A4 = {1};
                // 3 is both motion bits together, so neither direction is singled out and no word
                // appears.
                f.A5 = 3;
                f.V7 = 2;
                f.A8 = 1;
                f.A55 = 1;
              }),
       sun + " " + conj + " " + moon + "  HELIO FRONT HORARY", false},
      {"yes/no: the mark whatever the motion bits, no orb",
       Def<2>(1,
              [](auto& f) {
                f.A0 = 1;
                f.A3 = 1;
                f.A1 = {0};
                f.A2 = {1};
                f.A4 = {1};
                // The state flag 1 given to Def puts the closing mark in place of orb and motion
                // word, so this motion value leaves no trace.
                f.A5 = 2;
              }),
       sun + " " + conj + " " + moon + "\xF7!"},
      {"position condition on the first side",
       Def<2>(1,
              [&](auto& f) {
                f.A0 = 1;
                f.A3 = 1;
                f.A1 = {0};
                f.A11 = cond;
                f.A2 = {1};
                f.A4 = {1};
              }),
       sun + " (" + cond_text + ")  " + conj + " " + moon + "\xF7!"},
      {"no aspect: no name and no lag",
       Def<2>(
           0,
           [](auto& f) {
             // The aspect set stays empty, and without an aspect there is no name at all; the lag
             // of 4 handed to Def is dropped with it.
             f.A1 = {0};
             f.A4 = {1};
           },
           4),
       ""},
      {"midpoint, yes/no, coordinate",
       Def<3>(1,
              [](auto& f) {
                // A midpoint brackets its third object even when it stands alone, unlike the
                // second side of an aspect.
                f.M0 = 1;
                f.M1 = {0};
                f.M2 = {1};
                f.M3 = {1};
                f.M4 = 0;
                f.M5 = {2};
                f.M7 = 4;
              }),
       "(" + sun + " / " + moon + ") " + conj + "  NAT (" + G(2) + ") GEO LAT \xF7!"},
      {"midpoint with empty sets still named, graded orb and harmonic",
       Def<3>(0,
              [](auto& f) {
                // No object or aspect is set, yet brackets and slash are printed: a midpoint is
                // not blanked for an empty set, as the aspect above is.
                f.M0 = 1;
                f.M4 = 1;
                f.M6 = 2;
                f.M8 = 3;
              }),
       "( / ) " + std::string(" ") + "()  MAXORB " + Ang(2) + " H3"},
  });
}

TEST_F(AspectEventNames, AngleModelsPatternsAndOrders) {
  const std::string sun = G(0), moon = G(1);
  ExpectNames({
      {"equal sets, AN61 0: one group and its zodiac place",
       Def<8>(1,
              [](auto& f) {
                // Both sides hold the same set with the same flag, so the group is written once,
                // followed by the angle as a zodiac place. The next two cases add just a
                // coordinate: 3 turns 45 into a plain angle, 7 keeps the zodiac form.
                f.AN1 = f.AN3 = 1;
                f.AN2 = f.AN4 = {0};
                f.AN5 = 45;
              }),
       " " + sun + " " + Zod(45) + " \xF7!"},
      {"equal sets with AN7 3: an angle text and the coordinate",
       Def<8>(1,
              [](auto& f) {
                f.AN1 = f.AN3 = 1;
                f.AN2 = f.AN4 = {0};
                f.AN5 = 45;
                f.AN7 = 3;
              }),
       " " + sun + " " + Ang(45) + " SPHERIC \xF7!"},
      {"equal sets with AN7 7: a zodiac text",
       Def<8>(1,
              [](auto& f) {
                f.AN1 = f.AN3 = 1;
                f.AN2 = f.AN4 = {0};
                f.AN5 = 45;
                f.AN7 = 7;
              }),
       " " + sun + " " + Zod(45) + " PHASE \xF7!"},
      {"two groups, graded: the orb even with ShowOrb false, separating mark",
       Def<8>(0,
              [](auto& f) {
                // The group set second is written first: the Sun leads and the natal Moon follows.
                // The orb is there though the case passes false for show_orb, since this kind does
                // not heed that switch.
                f.AN1 = 0;
                f.AN3 = 1;
                f.AN2 = {1};
                f.AN4 = {0};
                f.AN5 = 90;
                f.AN6 = 3;
                f.AN8 = 2;
              }),
       "(" + sun + ") -" + Ang(90) + "-  NAT (" + moon + ")  MAXORB " + Ang(3) + "\xF5", false},
      {"AN61 1: both groups with a slash",
       Def<8>(0,
              [](auto& f) {
                f.AN1 = 0;
                f.AN3 = 1;
                f.AN2 = {1};
                f.AN4 = {0};
                f.AN5 = 10;
                // 1 switches to the slash form, with the angle as a zodiac place after both groups
                // and no brackets. The orb is not set in this case, so the 1 in the text is the
                // default.
                f.AN61 = 1;
                f.AN8 = 1;
              }),
       sun + " /  NAT " + moon + " " + Zod(10) + "  MAXORB " + Ang(1) + "\xF4"},
      {"two groups, one empty: no name", Def<8>(0, [](auto& f) { f.AN2 = {1}; }), ""},
      {"patterns",
       Def<10>(0,
               [](auto& f) {
                 f.F1 = 1;
                 f.F3 = 0;
                 f.F2 = {0};
                 f.F4 = {1};
                 f.F5 = {1, 5};
                 // HELIO is 1 for this kind but 2 in the aspect case above: coordinate codes
                 // differ from kind to kind, so a code can't be carried over.
                 f.F7 = 1;
               }),
       " " + sun + "  GRAND TRINE T SQUARE  NAT  " + moon + " HELIO"},
      {"occidental",
       Def<11>(0,
               [](auto& f) {
                 f.LR1 = f.LR3 = 1;
                 f.LR2 = {2};
               }),
       " (" + G(2) + ") OCCIDENTAL"},
      {"back of another object",
       Def<11>(0,
               [](auto& f) {
                 f.LR1 = f.LR3 = 1;
                 f.LR2 = {2};
                 f.LR4 = 3;
                 f.LR5 = 1;
               }),
       " (" + G(2) + ") BACK  " + G(3)},
      {"between keeps its form with BT7 0",
       Def<12>(0,
               [](auto& f) {
                 f.BT1 = f.BT3 = 1;
                 f.BT2 = {2};
                 f.BT4 = 0;
                 f.BT5 = 1;
               }),
       " (" + G(2) + ") BETWEEN  " + sun + "," + moon},
      {"between, applying then separating",
       Def<12>(0,
               [](auto& f) {
                 f.BT2 = {2};
                 f.BT4 = 0;
                 f.BT5 = 1;
                 // With 3 here the one object stands between the two others in the sentence; at 0,
                 // as above, the name keeps BETWEEN and a comma.
                 f.BT7 = 3;
               }),
       sun + "  APPLY " + G(2) + " SEPARATE " + moon},
      {"first rising before, natal",
       Def<17>(0,
               [](auto& f) {
                 f.FPB1 = 1;
                 f.FPB2 = 0;
                 f.FPB3 = 1;
               }),
       " " + moon + " FIRST RISING BEFORE  " + sun},
  });
}

TEST_F(AspectEventNames, PicturesStelliumMoonAndDistances) {
  const std::string sun = G(0), moon = G(1), conj = Asp(1);
  TPositionCondition cond;
  cond.Signs = {2};
  ExpectNames({
      {"picture: effect 2 on object 3 leaves it out",
       Def<16>(1,
               [](auto& f) {
                 // The four objects and their four effect codes both run 0, 1, 2, 3. Code 0 writes
                 // +, 1 writes -, 2 leaves the object out and 3 writes +1/2, so the Sun, the Moon
                 // and object 3 remain.
                 f.PT1 = 0;
                 f.PT2 = 1;
                 f.PT3 = 2;
                 f.PT35 = 3;
                 f.PT4 = 0;
                 f.PT5 = 1;
                 f.PT6 = 2;
                 f.PT65 = 3;
                 f.PT100 = 30;
                 f.PT7 = {1};
                 f.PT8 = {4};
                 f.PT11 = 2;
                 f.PT12 = 5;
               }),
       "+" + sun + "-" + moon + "+1/2" + G(3) + " +" + Ang(30) + "   " + conj + " " + G(4) +
           " \xF7! 2H DECLIN "},
      {"stellium without a centre",
       Def<23>(0,
               [](auto& f) {
                 f.IS1 = 1;
                 f.IS3 = {0, 1};
                 // N 3 comes from this number and not from the set, which holds two objects here
                 // and one in the next case.
                 f.IS4 = 3;
                 f.IS5 = 10;
               }),
       "STELLIUM  " + sun + moon + " ARC " + Ang(10) + " N 3"},
      {"stellium, helio, harmonic, centre",
       Def<23>(0,
               [](auto& f) {
                 f.IS1 = 0;
                 f.IS2 = 2;
                 f.IS3 = {0};
                 f.IS4 = 3;
                 f.IS5 = 10;
                 f.IS6 = 100;
                 f.IS7 = 1;
               }),
       "STELLIUM  NAT  " + sun + " ARC " + Ang(10) + " N 3 HELIO H2 CENTER " + Zod(100)},
      {"moon, last aspect, condition",
       Def<25>(0,
               [&](auto& f) {
                 f.MA1 = 1;
                 f.MA2 = 1;
                 f.MA3 = {0};
                 f.MA4 = cond;
                 f.MA5 = {1};
               }),
       " MOON MAKES LAST ASPECT " + conj + " TO " + sun + " " + PositionConditionText(cond)},
      {"moon, MA2 past the words",
       Def<25>(0,
               [](auto& f) {
                 f.MA1 = 1;
                 // 3 lies past the verbs, so the verb drops out while the object stays.
                 f.MA2 = 3;
                 f.MA3 = {0};
               }),
       " MOON " + sun},
      {"asteroids as runs, graded orb, helio",
       Def<26>(0,
               [](auto& f) {
                 f.ATA1 = 1;
                 f.ATA4 = 0;
                 // The list is filled out of order and with gaps. Slots left at 0 are skipped and
                 // the rest sorted, so 9, 5, 6, 7 reads 5..7,9: a run is joined by dots, a lone
                 // number stands by itself.
                 f.ATA2[0] = 9;
                 f.ATA2[3] = 5;
                 f.ATA2[5] = 6;
                 f.ATA2[9] = 7;
                 f.ATA3 = {1};
                 f.ATA5 = {0};
                 f.ATA6 = 2;
                 f.ATA7 = 1;
               }),
       " NAT  " + sun + " " + conj + "  ASTEROIDS(5..7,9)  MAXORB " + Ang(2) + " HELIO"},
      {"house distances 2 and 4",
       Def<27>(0,
               [](auto& f) {
                 f.ZA1 = f.ZA4 = 1;
                 f.ZA2 = {0};
                 f.ZA5 = {1};
                 f.ZA7 = 1;
                 f.ZA9 = {2, 4};
               }),
       " " + sun + "  HOUSE DISTANCE   " + moon + " IS 2,4   HOUSES"},
      {"sidereal sign distance with a condition",
       Def<27>(0,
               [&](auto& f) {
                 f.ZA1 = 0;
                 f.ZA4 = 1;
                 f.ZA2 = {0};
                 f.ZA3 = cond;
                 f.ZA5 = {1};
                 f.ZA7 = 2;
                 // 0 is a distance like any other and is printed; it does not mean an empty list.
                 f.ZA9 = {0};
               }),
       " NAT  " + sun + " (" + PositionConditionText(cond) + ")   SIDEREAL ZOD DISTANCE   " + moon +
           " IS 0 SIGNS"},
      {"unknown distance word: no name",
       Def<27>(0,
               [](auto& f) {
                 f.ZA2 = {0};
                 // An unknown distance word clears the whole name, where the Moon case above with
                 // an unknown verb keeps its object.
                 f.ZA7 = 3;
               }),
       ""},
  });
}

TEST_F(AspectEventNames, StrengthTechniquesAndOccultations) {
  const std::string sun = G(0), moon = G(1), conj = Asp(1);
  // Technique 1 alone gets a name, and the expected text is its short form in capitals. Number 7,
  // used further down, stays unnamed since SetUp cleared the table, so the number itself is
  // printed.
  SetTechniqueNames(1, "Secondary progressions", "Sec prog");
  ExpectNames({
      {"four-planet strength, close, N orb, helio, yes/no",
       Def<45>(1,
               [](auto& f) {
                 f.C_1 = {0, 1};
                 f.C_2 = 4;
                 f.C_4 = 1;
                 f.C_5 = 3;
                 f.C_6 = 1;
                 f.C_7 = 1;
               }),
       "4PL ASPECT STRENGTH CLOSE  (" + sun + moon + ") N ORB " + Ang(3) + " HELIO\xF7!"},
      {"three-planet strength, equidistant",
       Def<45>(0,
               [](auto& f) {
                 f.C_1 = {0};
                 f.C_2 = 3;
                 f.C_5 = 2;
                 f.C_7 = 2;
               }),
       "3PL ASPECT STRENGTH  (" + sun + ") EQUIDISTANT ORB " + Ang(2)},
      {"strength of five planets: no name", Def<45>(0, [](auto& f) { f.C_2 = 5; }), ""},
      {"natal to technique 1, one object and PLANETS unbracketed",
       Def<46>(0,
               [](auto& f) {
                 f.S_1 = 0;
                 f.S_2 = {0};
                 f.S_3 = 1;
                 f.S_4 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
                 f.S_5 = 1.5;
                 f.S_6 = {1};
                 // GEO LAT is 2 here and 4 in the midpoint case. ORB: is this kind's own label,
                 // not the MAXORB handed in.
                 f.S_7 = 2;
               }),
       "NAT " + sun + " " + conj + " SEC PROG PLANETS GEO LAT  ORB:" + Ang(1.5)},
      {"graded without ShowOrb, two objects bracketed",
       Def<46>(0,
               [](auto& f) {
                 f.S_2 = {0, 1};
                 f.S_3 = 0;
                 f.S_4 = {1};
                 f.S_5 = 1.5;
                 f.S_6 = {1};
               }),
       "NAT (" + sun + moon + ") " + conj + " NAT " + moon, false},
      {"a technique number not loaded shows the number, yes/no",
       Def<46>(1,
               [](auto& f) {
                 f.S_1 = 7;
                 f.S_2 = {0};
                 f.S_3 = 0;
                 f.S_4 = {1};
                 f.S_6 = {1};
               }),
       "7 " + sun + " " + conj + " NAT " + moon + "\xF7!"},
      {"occultation, graded: the orb even with ShowOrb false",
       Def<47>(0,
               [](auto& f) {
                 f.U_1 = {1};
                 f.U_2 = {4};
                 // A graded occultation prints its orb whatever show_orb says; the yes/no case
                 // below has the mark in its place.
                 f.U_3 = 0.5;
               }),
       moon + "  OCCULT  " + G(4) + " ORB:" + Ang(0.5), false},
      {"occultation, yes/no",
       Def<47>(1,
               [](auto& f) {
                 f.U_1 = {1};
                 f.U_2 = {4};
               }),
       moon + "  OCCULT  " + G(4) + "\xF7!"},
  });
}

// ShowOrb changes the orb part of graded kinds 2, 3, 26 and 46 alone.
TEST_F(AspectEventNames, OrbSwitchOnlyTouchesItsKinds) {
  for (int kind : {8, 10, 11, 12, 16, 17, 23, 25, 27, 45, 47}) {
    SCOPED_TRACE(kind);
    TEventDef def;
    def.SetKind(kind);
    EXPECT_EQ(EventDisplayName(def, true, "MAXORB"), EventDisplayName(def, false, "MAXORB"));
  }
  for (int kind : {2, 3, 26, 46}) {
    SCOPED_TRACE(kind);
    TEventDef def;
    def.SetKind(kind);
    // The state flag 1 turns these kinds into their yes/no form, which has no orb, so the switch
    // has nothing to act on.
    def.CM = 1;
    EXPECT_EQ(EventDisplayName(def, true, "MAXORB"), EventDisplayName(def, false, "MAXORB"));
  }
}

}  // namespace
}  // namespace pendrel
