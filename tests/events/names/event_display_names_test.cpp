/*
 * Checks the short display text made from an event definition, kind by kind, from zodiac places to
 * price and fundamental events. Most tests hand ExpectNames a table of cases: Def builds a
 * definition with a few fields set, Name renders it, and the result is compared byte for byte with
 * a text put together from the glyph tables. Marks such as \xF7 are single bytes, not UTF-8. Other
 * tests check rules that cross the kinds: the lag tail, the orb switch and the limit of 255 bytes,
 * which a pseudo-random filler strains through the field macros. The last ones check the price
 * indicator names that price events use.
 */
#include "events/names/event_display_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "events/names/name_pieces.h"
#include "events/names/price_indicator_names.h"
#include "events/waves/wave_records.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "program_state.h"

namespace pendrel {
namespace {

std::string G(int object) {
  return ObjectGlyphs()[static_cast<std::size_t>(object)];
}
std::string Sign(int sign) {
  return SignGlyphs()[static_cast<std::size_t>(sign)];
}
// Houses are drawn from the alternative sign glyphs, indexed by the house number itself.
// ZodiacAndMotion asserts that House(1) and Sign(1) differ, or its cases could not tell a house
// from a sign.
std::string House(int house) {
  return AltSignGlyphs()[static_cast<std::size_t>(house)];
}
// The degree byte is a string of its own because a hex escape swallows the hex digits that follow
// it: written in one literal, \xB0 and 30 would be read as a single, too large escape.
const std::string kDeg = "\xB0";

// A definition of kind K with its defaults, the state flag and the fields
// the case sets.
template <int K>
TEventDef Def(int cm, const std::function<void(EventFields<K>&)>& set = {}, int lag = 0) {
  // SetKind has to come first: it gives the definition the field part of kind K, which is then
  // dereferenced without a check.
  TEventDef def;
  def.SetKind(K);
  def.CM = static_cast<std::uint8_t>(cm);
  def.Lag = lag;
  // An empty function tests false, so a case without a setter keeps the defaults of its kind.
  if (set) set(*def.Fields<K>());
  return def;
}

std::string Name(const TEventDef& def) {
  return EventDisplayName(def, true, "MAXORB");
}

struct Case {
  const char* what;
  TEventDef def;
  std::string name;
};

// The title goes into the failure message through the trace, and EXPECT_EQ lets the cases after a
// failed one still run.
void ExpectNames(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Name(c.def), c.name);
  }
}

class EventDisplayNames : public test::ProgramStateTest {};

TEST_F(EventDisplayNames, LagTailAndKindsWithoutRule) {
  TEventDef none;
  // Kind 38 has no naming rule. Its name is empty, but the lag tail is still added, so the tail
  // stands alone with its two leading blanks.
  none.SetKind(38);
  EXPECT_EQ(Name(none), "");
  none.Lag = 5;
  EXPECT_EQ(Name(none), "  LAG:5");
  none.T = 60;  // a kind byte past the last kind
  // The kind byte was set directly, without SetKind, so the field part is replaced by hand to keep
  // the two in step. The mismatch at the end of this test is the opposite case.
  none.Part = NoKindPart{};
  EXPECT_EQ(Name(none), "  LAG:5");
  none.Lag = -3;
  EXPECT_EQ(Name(none), "  LAG:-3");

  const TEventDef sun_in_aries = Def<0>(
      0,
      [](auto& f) {
        f.P1 = {0};
        f.P3 = {1};
      },
      -3);
  EXPECT_EQ(Name(sun_in_aries), " NAT  (" + G(0) + ")\xF6(" + Sign(1) + ")  LAG:-3");
  // No object: no name, not even the lag.
  EXPECT_EQ(Name(Def<0>(
                0, [](auto& f) { f.P3 = {1}; }, 5)),
            "");
  // A kind part that does not belong to the kind byte names nothing.
  TEventDef mismatched = sun_in_aries;
  // Kind byte 4 now sits on the field part of kind 0. The name is empty, and the lag of -3 goes
  // too, unlike for a kind without a rule.
  mismatched.T = 4;
  EXPECT_EQ(Name(mismatched), "");
}

TEST_F(EventDisplayNames, OrbSwitchLeavesTheseKindsAlone) {
  // With the two lists in the aspect tests, these cover the kinds 0 to 51 except 38.
  for (int kind : {0,  1,  4,  5,  6,  7,  9,  13, 14, 15, 18, 19, 20, 21, 22, 24, 28, 29,
                   30, 31, 32, 33, 34, 35, 36, 37, 39, 40, 41, 42, 43, 44, 48, 49, 50, 51}) {
    SCOPED_TRACE(kind);
    TEventDef def;
    def.SetKind(kind);
    def.Lag = 2;
    // The label changes along with the switch, so a kind that printed the caller's label would
    // fail even if it ignored the switch.
    EXPECT_EQ(EventDisplayName(def, true, "MAXORB"), EventDisplayName(def, false, "ORB"));
  }
}

TEST_F(EventDisplayNames, ZodiacAndMotion) {
  // The cases below tell glyphs apart only when the tables hold some.
  ASSERT_NE(G(0), G(1));
  ASSERT_NE(Sign(1), House(1));
  const std::string sun = "(" + G(0) + ")";
  ExpectNames({
      {"sign only, transits",
       Def<0>(0,
              [](auto& f) {
                f.P0 = 1;
                f.P1 = {0};
                f.P3 = {1};
              }),
       " " + sun + "\xF6(" + Sign(1) + ")"},
      {"sign or natal house",
       Def<0>(0,
              [](auto& f) {
                f.P0 = 1;
                f.P1 = {0};
                f.P3 = {1};
                // No house chart is chosen, and the default is the natal one, so NAT follows the
                // house. Signs and houses are joined by OR when both sets are filled.
                f.P2 = {1};
              }),
       " " + sun + "\xF6(" + Sign(1) + ") OR (" + House(1) + " NAT)"},
      {"transit houses, yes/no, first, coordinate",
       Def<0>(1,
              [](auto& f) {
                f.P0 = 1;
                f.P1 = {0};
                f.P2 = {2, 3};
                f.P5 = 1;
                f.P4 = 2;
                f.P6 = 1;
              }),
       " " + sun + "\xF7(" + House(2) + House(3) + " )  HELIO FIRST"},
      {"sign group name",
       Def<0>(2,
              [](auto& f) {
                f.P0 = 1;
                f.P1 = {0};
                // The three signs 1, 5 and 9 together are replaced by a group name. The state flag
                // is 2 here, which puts no mark between the object and its signs.
                f.P3 = {1, 5, 9};
                f.P6 = 2;
              }),
       " " + sun + "(FIRE SIGNS) LAST"},
      {"houses of neither chart, no signs",
       Def<0>(0,
              [](auto& f) {
                f.P1 = {0};
                f.P2 = {1};
                // 2 is neither the natal nor the transit chart, so the houses fall away. With no
                // signs left to show, the whole name is empty.
                f.P5 = 2;
              }),
       ""},
      {"rising in mundo",
       Def<0>(
           1,
           [](auto& f) {
             f.P1 = {1};
             // In mundo, 12 reads as rising, 9 as culmination and 3 as anticulmination. These
             // short forms drop the brackets, the mark and the NAT, though the chart flag is left
             // at its default.
             f.P3 = {12};
             f.P4 = 8;
           },
           4),
       G(1) + " RISE  LAG:4"},
      {"culmination and anticulmination",
       Def<0>(1,
              [](auto& f) {
                f.P1 = {1};
                f.P3 = {3, 9};
                f.P4 = 8;
              }),
       G(1) + " CULM,ANITCULM"},
      {"anticulmination alone",
       Def<0>(1,
              [](auto& f) {
                f.P1 = {1};
                f.P3 = {3};
                f.P4 = 8;
              }),
       G(1) + " ANTICULM"},
      {"other signs in mundo keep the full name",
       Def<0>(1,
              [](auto& f) {
                f.P0 = 1;
                f.P1 = {1};
                // Sign 1 is none of the three angle places, so the name falls back to the full
                // form and says IN MUNDO at the end.
                f.P3 = {1};
                f.P4 = 8;
              }),
       " (" + G(1) + ")\xF7(" + Sign(1) + ")  IN MUNDO"},
      {"all planets",
       Def<0>(0,
              [](auto& f) {
                f.P0 = 1;
                // The word PLANETS keeps its brackets here, while ParenthesizedSetText leaves them
                // off.
                f.P1 = ObjectSet::Range(0, 9);
                f.P3 = {2};
              }),
       " (PLANETS)\xF6(" + Sign(2) + ")"},

      {"stationary or fast",
       Def<1>(0,
              [](auto& f) {
                f.V0 = 1;
                f.V1 = {4};
                // The speeds are bits: 1 is stationary, 2 slow and 4 fast, so 5 names the first
                // and the last. The two values of 3 below it are full pairs, trend and direction,
                // which a graded name leaves out as saying nothing.
                f.V2 = 5;
                f.V3 = 3;
                f.V4 = 3;
              }),
       " (" + G(4) + ") (STATIONARY,FAST)"},
      {"every speed, direct only",
       Def<1>(0,
              [](auto& f) {
                f.V0 = 1;
                f.V1 = {4};
                // 7 is all three speed bits. A full choice is no restriction and prints nothing,
                // so just the direction is left.
                f.V2 = 7;
                f.V3 = 3;
                f.V4 = 1;
              }),
       " (" + G(4) + ") (D)"},
      {"yes/no keeps both trends and directions",
       Def<1>(1,
              [](auto& f) {
                f.V1 = {4};
                f.V2 = 2;
                // In the yes/no form the full pairs are written out, so the same 3 and 3 that
                // vanish in the graded cases give two brackets here.
                f.V3 = 3;
                f.V4 = 3;
                f.V5 = 5;
              }),
       " NAT  (" + G(4) + ") \xF7(SLOW)(\xF4\xF5)(D,#)  DECLIN"},
      {"no object", Def<1>(0, [](auto& f) { f.V2 = 1; }), ""},

      {"graded range ends with a blank",
       Def<4>(0,
              [](auto& f) {
                f.C0 = 1;
                f.C1 = {2};
                f.C2 = {1};
                f.C4 = 5;
                // 20.5 degrees reads 20 degrees 30 minutes, while the whole 5 gets no minutes
                // part. The text ends with a blank after the sign, which the comparison includes.
                f.C5 = 20.5;
              }),
       "(" + G(2) + ") \xF6 ( 05" + kDeg + "..20" + kDeg + "30') " + Sign(1) + " "},
      {"yes/no latitude shows no signs",
       Def<4>(1,
              [](auto& f) {
                f.C0 = 1;
                f.C1 = {2};
                f.C2 = {1};
                // The yes/no form uses one bound, not a range: -2 is padded to two digits after
                // its minus sign. For a latitude the chosen sign 1 is not printed.
                f.C3 = 4;
                f.C4 = -2;
              }),
       "(" + G(2) + ") \xF7 -02" + kDeg + "    GEO LAT"},

      {"speed lower wins over higher",
       Def<5>(0,
              [](auto& f) {
                f.V1 = 1;
                f.V2 = {1};
                // A lower bound of 0 means LOWER and an upper bound of 10000 means HIGHER. Both
                // hold here, and LOWER is the one that wins; the next case raises the first number
                // to 12 and gets HIGHER.
                f.V4 = 0;
                f.V5 = 10000;
              }),
       "(" + G(1) + ") SPEED LOWER 10000" + kDeg + "00'00\""},
      {"speed higher, retrograde",
       Def<5>(0,
              [](auto& f) {
                f.V1 = 1;
                f.V2 = {1};
                f.V4 = 12;
                f.V5 = 10000;
                // 0 is a real choice, retrograde, and 1 is direct. The case above leaves the
                // direction at its default, which prints neither word.
                f.V6 = 0;
              }),
       "(" + G(1) + ") SPEED HIGHER 12" + kDeg + "00'00\" RETROGRADE"},
      {"speed yes/no, direct",
       Def<5>(1,
              [](auto& f) {
                f.V1 = 1;
                f.V2 = {1};
                f.V4 = 1.5;
                f.V3 = 2;
                f.V6 = 1;
              }),
       "(" + G(1) + ") SPEED \xF7 01" + kDeg + "30'00\"  HELIO DIRECT"},
      {"speed of another state flag keeps the tail",
       Def<5>(7,
              [](auto& f) {
                f.V2 = {1};
                // State flag 7 is neither graded nor yes/no, so object and speed vanish, yet the
                // coordinate is still added.
                f.V3 = 2;
              }),
       "  HELIO"},
      {"speed difference, towards",
       Def<6>(0,
              [](auto& f) {
                f.D1 = 1;
                f.D2 = 0;
                f.D3 = {1};
                f.D5 = 1;
                f.D6 = 2;
                // 0 prints the towards mark and 1, in the next case, the from mark. The yes/no
                // form there also cuts the range down to its first number.
                f.D7 = 0;
              }),
       "  V (" + G(0) + ") - V (" + G(1) + ") 01" + kDeg + "..02" + kDeg + "\xC8"},
      {"speed difference yes/no, from",
       Def<6>(1,
              [](auto& f) {
                f.D1 = 1;
                f.D3 = {1};
                f.D5 = 1;
                f.D7 = 1;
              }),
       "  V (" + G(0) + ") - V (" + G(1) + ") \xF7 01" + kDeg + "\xC7"},
  });
}

TEST_F(EventDisplayNames, PhasesOrbitsAndPlaces) {
  ExpectNames({
      {"every Moon phase, thirds one and three",
       Def<7>(0,
              [](auto& f) {
                f.F1 = 1;
                // 0 and 9 lie outside the eight phases and must be ignored, not read past the list
                // of phase names.
                f.F2 = ObjectSet::Range(1, 8) | ObjectSet{0, 9};
                f.F3 = {1, 3};
              }),
       "  NEW MOON WAXING CRESCENT MOON FIRST QUARTER MOON WAXING GIBBOUS MOON FULL MOON"
       " WANNING GIBBOUS MOON LAST QUARTER MOON WANING CRESCENT MOON (1ST THIRD,3RD THIRD)"},
      {"waxing Moon",
       Def<7>(0,
              [](auto& f) {
                f.F1 = 1;
                // The first four phases of the Moon are its waxing half, so one phrase stands for
                // the list of phases.
                f.F2 = {1, 2, 3, 4};
              }),
       "  MOON INCREASING LIGHT (WAXING)"},
      {"waning Venus, no third",
       Def<7>(0,
              [](auto& f) {
                f.F0 = 3;
                f.F1 = 0;
                f.F2 = {5, 6, 7, 8};
                f.F3 = {};
              }),
       " NAT   " + G(3) + " DECREASING LIGHT (WANING)"},
      {"waxing Mars",
       Def<7>(0,
              [](auto& f) {
                f.F0 = 4;
                f.F1 = 1;
                // For Mars the waxing half is 3, 4, 7, 8, not the 1 to 4 of the Moon. The next
                // case gives Mars 1 to 4 and gets the plain phase numbers instead of the phrase.
                f.F2 = {3, 4, 7, 8};
              }),
       "  " + G(4) + " INCREASING LIGHT (WAXING)"},
      {"Mars in chosen phases",
       Def<7>(0,
              [](auto& f) {
                f.F0 = 4;
                f.F1 = 1;
                f.F2 = {1, 2, 3, 4};
                f.F3 = {2};
              }),
       "  1 2 3 4 " + G(4) + " PHASE  (2ND THIRD)"},

      {"aphelion keeps its blank, yes/no",
       Def<9>(0,
              [](auto& f) {
                f.O1 = 1;
                f.O2 = {3};
                f.O3 = {1};
                // An orb of 0 is what brings the yes/no mark here: the state flag given to Def is
                // 0.
                f.O4 = 0;
              }),
       "(" + G(3) + ")   APHELION\xF7!"},
      {"perihelion and nodes with an orb",
       Def<9>(0,
              [](auto& f) {
                f.O1 = 0;
                f.O2 = {3};
                // The points are numbered 0 perihelion, 1 aphelion, 2 ascending and 3 descending
                // node. An empty set, as in the case after this, leaves no name.
                f.O3 = {0, 2, 3};
                f.O4 = 2;
              }),
       " NAT (" + G(3) + ")  PERIHELION ASC.NODE DSC.NODE  ORB 02" + kDeg},
      {"no orbit point", Def<9>(0, [](auto& f) { f.O2 = {3}; }), ""},

      {"towards an angle",
       Def<13>(0,
               [](auto& f) {
                 f.CT1 = 1;
                 f.CT2 = {0};
                 // 0 here makes the second object natal, and 90 is then the angle moved to. The
                 // two cases below have 1: the pair is WAXING or WANING, and that number is an
                 // orb, left out at 0 and printed without its minus sign for -3.
                 f.CT3 = 0;
                 f.CT4 = 1;
                 f.CT6 = 90;
                 f.CT0 = 1;
                 f.CT7 = 2;
               }),
       " (" + G(0) + ") \xC8  NAT  " + G(1) + " TO 90" + kDeg + " HELIO H:2"},
      {"waning without an orb",
       Def<13>(0,
               [](auto& f) {
                 f.CT1 = 1;
                 f.CT2 = {0};
                 f.CT3 = 1;
                 f.CT4 = 1;
                 f.CT6 = 0;
               }),
       " (" + G(0) + ") WANING  " + G(1)},
      {"waxing with an orb, unknown coordinate",
       Def<13>(0,
               [](auto& f) {
                 f.CT1 = 1;
                 f.CT2 = {0};
                 f.CT3 = 1;
                 f.CT4 = 1;
                 f.CT5 = 1;
                 f.CT6 = -3;
                 // 9 is no known coordinate, so nothing is added for it and the rest of the name
                 // stays.
                 f.CT0 = 9;
               }),
       " (" + G(0) + ") WAXING  " + G(1) + " ORB 03" + kDeg},

      {"step",
       Def<49>(0,
               [](auto& f) {
                 f.ST_3 = 10;
                 f.ST_4 = 20;
                 f.ST_2 = 5;
               }),
       "STEP " + G(0) + " (10" + kDeg + ",20" + kDeg + ")  DECLIN"},
      {"parallax of the low byte", Def<50>(0, [](auto& f) { f.PAR_1 = 0x0102; }),
       "PARALLAX " + G(2)},
      {"double position in signs", Def<51>(0, [](auto& f) { f.DZ_5 = 1; }),
       G(0) + " IN " + Sign(1) + "  AND " + G(1) + " IN " + Sign(1) + "   HELIO"},
      {"double position in sectors",
       Def<51>(1,
               [](auto& f) {
                 f.DZ_3 = 1;
                 f.DZ_4 = 1;
                 // Sector n covers the ten degrees that end at n * 10: 1 is 0 to 10, 2 is 10 to 20
                 // and 36 is 350 to 360.
                 f.DZ_6 = {1, 2};
                 f.DZ_7 = {36};
                 // In the text below, \xF7 and 0 are separate literals because 0 is a hex digit
                 // and would otherwise join the escape.
                 f.DZ_5 = 2;
               }),
       G(0) +
           "\xF7"
           "0" +
           kDeg + "  10" + kDeg + ";10" + kDeg + "  20" + kDeg + "; AND " + G(1) + "350" + kDeg +
           "  360" + kDeg + ";  IN MUNDO"},
  });
}

TEST_F(EventDisplayNames, CalendarHousesAndDignities) {
  ExpectNames({
      {"weekdays by their rulers",
       Def<14>(0,
               [](auto& f) {
                 // Day 1 shows the Moon and day 7 the Sun, so the week is counted from Monday.
                 f.DAY2 = {1, 7};
               }),
       "DAY OF WEEK: " + G(1) + G(0)},
      {"days of month, yes/no",
       Def<14>(1,
               [](auto& f) {
                 // DAY1 picks the variant and with it the field that is read: 1 days of the month,
                 // 2 months, 3 hours, 4 digits, 5 leap year. The default is the weekday, and 6,
                 // past the last variant, gives an empty name.
                 f.DAY1 = 1;
                 f.DAY3 = {3, 31};
               }),
       "DAY OF MONTH: 3  31  \xF7!"},
      {"months",
       Def<14>(0,
               [](auto& f) {
                 f.DAY1 = 2;
                 f.DAY4 = {1, 12};
               }),
       "MONTH OF YEAR: \xDF\xED\xE2 \xC4\xE5\xEA "},
      {"hours of the day",
       Def<14>(0,
               [](auto& f) {
                 f.DAY1 = 3;
                 // The times are minutes of the day: 600 / 60 gives 10:0, with no padding of the
                 // minutes, and 630 gives 10:30. In the next case both ends are 75, and 1:15 is
                 // printed once.
                 f.DAY5 = 600;
                 f.DAY6 = 630;
               }),
       "HOUR OF DAY: 10:0  10:30"},
      {"one minute of the day",
       Def<14>(0,
               [](auto& f) {
                 f.DAY1 = 3;
                 f.DAY5 = 75;
                 f.DAY6 = 75;
               }),
       "HOUR OF DAY: 1:15"},
      {"digits",
       Def<14>(0,
               [](auto& f) {
                 f.DAY1 = 4;
                 f.DAY7 = {0, 9};
               }),
       "DECIMAL PATTERN 0  9  "},
      {"leap year", Def<14>(1, [](auto& f) { f.DAY1 = 5; }), "LEAP YEAR\xF7!"},
      {"unknown variant", Def<14>(0, [](auto& f) { f.DAY1 = 6; }), ""},
      {"void of course", Def<15>(0), " VOID OF COURSE MOON"},
      {"void of course, natal", Def<15>(0, [](auto& f) { f.VC0 = 0; }),
       " NAT  VOID OF COURSE MOON"},

      {"intercepted planet",
       Def<18>(0,
               [](auto& f) {
                 f.IPL1 = 1;
                 f.IPL2 = 5;
               }),
       " " + G(5) + " INTERCEPTED"},
      {"intercepted transit houses",
       Def<18>(0,
               [](auto& f) {
                 f.IPL4 = 1;
                 // The transit chart shows just as a second blank before HOUSE; the natal case
                 // below has one blank and no NAT. That case also sets no house, so house 1 is the
                 // default.
                 f.IPL3 = 1;
                 f.IPL5 = {1, 7};
               }),
       "  HOUSE  " + House(1) + House(7) + " INTERCEPTED"},
      {"intercepted natal house", Def<18>(0, [](auto& f) { f.IPL4 = 1; }),
       " HOUSE  " + House(1) + " INTERCEPTED"},
      {"zodiac reception",
       Def<19>(0,
               [](auto& f) {
                 f.ZR1 = 1;
                 f.ZR2 = 3;
                 f.ZR3 = 4;
               }),
       " " + G(3) + " ZOD RECEPTION  " + G(4)},
      {"house reception",
       Def<20>(0,
               [](auto& f) {
                 f.HR2 = 2;
                 f.HR3 = 5;
               }),
       House(2) + " RECEPTION " + House(5)},
      {"rule in signs, use transit houses",
       Def<21>(0,
               [](auto& f) {
                 f.RS1 = 1;
                 f.RS2 = 10;
                 f.RS4 = {2};
                 f.RS1A = 1;
               }),
       "  RULE OF " + House(10) + " IN " + Sign(2) + " (USE  HOUSE)"},
      {"rule by zodiac dignity",
       Def<21>(0,
               [](auto& f) {
                 f.RS2 = 1;
                 // The form of the rule is picked here: 4 is a zodiac dignity, 5 a house dignity
                 // and 2 retrograde, while the default names the signs.
                 f.RS3 = 4;
                 f.RS10 = 2;
               }),
       " RULE OF " + House(1) + "  ZOD POSITION  IN DETREMENT"},
      {"rule by house dignity",
       Def<21>(0,
               [](auto& f) {
                 f.RS2 = 1;
                 f.RS3 = 5;
                 f.RS10 = 3;
               }),
       " RULE OF " + House(1) + "  HOUSE POSITION IN FALL"},
      {"rule, unknown dignity",
       Def<21>(0,
               [](auto& f) {
                 f.RS2 = 1;
                 f.RS3 = 5;
                 // 4 is past the dignity names, so the text stops after the position words and
                 // keeps their trailing blank.
                 f.RS10 = 4;
               }),
       " RULE OF " + House(1) + "  HOUSE POSITION "},
      {"rule retrograde",
       Def<21>(0,
               [](auto& f) {
                 f.RS2 = 1;
                 f.RS3 = 2;
                 f.RS6 = 1;
               }),
       " RULE OF " + House(1) + "  RETROGRADE"},
      {"dignity without a position word",
       Def<24>(0,
               [](auto& f) {
                 f.PD1 = 1;
                 f.PD2 = 2;
                 f.PD4 = {6};
               }),
       " " + G(6) + "  IN DIGNITY"},
      {"exaltation in the zodiac",
       Def<24>(0,
               [](auto& f) {
                 f.PD1 = 0;
                 f.PD3 = 1;
                 f.PD4 = {6};
               }),
       " NAT  " + G(6) + " ZOD POSITION IN EXALTATION"},

      {"age less than", Def<29>(0, [](auto& f) { f.TST2 = 30; }), "TRANSIT DATA LESS THAN 30.00 Y"},
      {"age between",
       Def<29>(0,
               [](auto& f) {
                 f.TST1 = 2;
                 // The double nearest to 1.005 lies just below it, so two decimals give 1.00 and
                 // not 1.01.
                 f.TST2 = 1.005;
                 f.TST3 = 45.5;
               }),
       "TRANSIT DATA BETWEEN 1.00 Y AND 45.50 Y"},
      {"planetary hour", Def<32>(1, [](auto& f) { f.PL_HOURS1 = {6}; }),
       G(6) + " PLANETARY HOUR\xF7!"},
      {"lunar day",
       Def<32>(0,
               [](auto& f) {
                 f.PL_HOURS2 = 1;
                 f.PL_HOURS3 = 29;
               }),
       "29 LUNAR DAY"},

      {"natal term ignores the state flag",
       Def<42>(1,
               [](auto& f) {
                 // The same object in both places means a single object, not an angle between two.
                 // This natal form prints no yes/no mark, although the state flag is 1.
                 f.U_R_2 = 4;
                 f.U_R_3 = 4;
                 f.U_R_4 = 2;
                 f.U_R_5 = {5};
               }),
       "NAT " + G(4) + " IN EGYPT TERM " + G(5)},
      {"own face, coordinate and harmonic",
       Def<42>(0,
               [](auto& f) {
                 f.U_R_1 = 1;
                 f.U_R_2 = 4;
                 f.U_R_3 = 4;
                 f.U_R_4 = 4;
                 // The ruler is the object itself, so the text says OWN FACE and does not repeat
                 // the glyph.
                 f.U_R_5 = {4};
                 f.U_R_6 = 2;
                 f.U_R_7 = 3;
               }),
       G(4) + " IN  OWN FACE  HELIO 3H"},
      {"angle between, yes/no, unknown dignity",
       Def<42>(1,
               [](auto& f) {
                 f.U_R_1 = 1;
                 f.U_R_2 = 4;
                 // Two different objects turn the name into an angle between them. Dignity 12 and
                 // coordinate 14 are unknown and print nothing, but the ruler after the mark
                 // stays.
                 f.U_R_3 = 5;
                 f.U_R_4 = 12;
                 f.U_R_5 = {3};
                 f.U_R_6 = 14;
               }),
       "ANGLE BETWEEN " + G(4) + "-" + G(5) + "\xF7" + G(3)},
  });
}

TEST_F(EventDisplayNames, CyclesAndAngleFunctions) {
  ExpectNames({
      {"fixed texts", Def<22>(0), "TERM"},
      {"empty fixed text keeps the lag", Def<28>(0, {}, 1), "  LAG:1"},
      {"price pattern", Def<36>(0), "PRICE PATTERN"},
      {"important point", Def<39>(0), "IMPORTANT POINT"},
      {"constant", Def<30>(0), "CONST"},
      {"centre of mass, natal", Def<30>(0, [](auto& f) { f.NEV1 = 1; }), " NAT  CM: RADIUS"},
      {"heliocentric force of the Earth", Def<30>(0, [](auto& f) { f.NEV1 = 13; }),
       "ROC OF GRAVITATION FORCE (HELIOCENTRIC) OF EARTH"},
      {"geocentric force of the Sun", Def<30>(0, [](auto& f) { f.NEV1 = 7; }),
       "ROC GRAVITATION FORCE (GEOCENTRIC) OF " + G(0)},
      {"wave in bars",
       Def<30>(0,
               [](auto& f) {
                 f.NEV1 = 4;
                 // The sign picks the unit: -20 is a period of 20 bars, printed with four
                 // decimals, while the 10 in the next case is 10 days.
                 f.NEV3 = -20;
                 f.NEV4 = 45;
               }),
       "WAVE(  20.0000*BARS+45" + kDeg + ")"},
      {"wave in days",
       Def<30>(0,
               [](auto& f) {
                 f.NEV1 = 4;
                 f.NEV3 = 10;
               }),
       "WAVE(10 D*T+0" + kDeg + ")"},
      {"triangle wave without curvature",
       Def<30>(0,
               [](auto& f) {
                 f.NEV1 = 25;
                 f.NEV3 = 10;
                 // 1 stands for no curvature and prints nothing; the 0.5 in the next case adds the
                 // CURV tail.
                 f.NEV9 = 1;
               }),
       "TRIANGLE WAVE(10 D*T+0" + kDeg + ")"},
      {"triangle wave with curvature",
       Def<30>(0,
               [](auto& f) {
                 f.NEV1 = 25;
                 f.NEV3 = 10;
                 f.NEV9 = 0.5;
               }),
       "TRIANGLE WAVE(10 D*T+0" + kDeg + ")  CURV  0.50"},
      {"sine of two objects",
       Def<30>(0,
               [](auto& f) {
                 f.NEV1 = 5;
                 f.NEV6 = 1;
                 f.NEV7 = 2;
                 f.NEV4 = 30;
               }),
       "SIN(" + G(1) + "-" + G(2) + "+30" + kDeg + ")"},
      {"unused variant", Def<30>(0, [](auto& f) { f.NEV1 = 22; }), ""},

      {"sine with a positive shift",
       Def<31>(0,
               [](auto& f) {
                 f.NUMANGL3 = 0;
                 // The object in NUMANGL3 is named before the one in NUMANGL2, against the order
                 // of their numbers.
                 f.NUMANGL2 = 1;
                 f.NUMANGL6 = 1;
                 f.NUMANGL9 = 15;
               }),
       "SIN( ANGLE BETWEEN " + G(0) + " AND " + G(1) + "   GEO+15" + kDeg + " )"},
      {"cosine with a negative shift, harmonic",
       Def<31>(0,
               [](auto& f) {
                 f.NUMANGL3 = 0;
                 f.NUMANGL2 = 1;
                 f.NUMANGL6 = 2;
                 f.NUMANGL7 = 4;
                 // A negative shift brings its own minus sign, while the positive one above needs
                 // a plus put before it. The shift follows the harmonic.
                 f.NUMANGL9 = -15;
               }),
       "COS( ANGLE BETWEEN " + G(0) + " AND " + G(1) + "   GEO  4H-15" + kDeg + " )"},
      {"one natal object's declination speed, maximum",
       Def<31>(0,
               [](auto& f) {
                 f.NUMANGL3 = 2;
                 // Equal numbers in NUMANGL3 and NUMANGL2 mean one object, so the text has no
                 // BETWEEN.
                 f.NUMANGL2 = 2;
                 f.NUMANGL4 = 5;
                 f.NUMANGL5 = 1;
                 f.NUMANGL6 = 3;
               }),
       "NAT " + G(2) + " DEC SPEED\xF7MAX"},
      {"distance difference, transits, out of bound",
       Def<31>(0,
               [](auto& f) {
                 f.NUMANGL1 = 1;
                 f.NUMANGL3 = 0;
                 f.NUMANGL2 = 1;
                 f.NUMANGL4 = 11;
                 f.NUMANGL6 = 14;
               }),
       "( DIFFERENCE BETWEEN " + G(0) + " AND " + G(1) +
           " TRANS DISTANCE TO EARTH )\xF7OUT OF BOUND AND MAX NORTH"},
      {"separation keeps its tight bracket",
       Def<31>(0,
               [](auto& f) {
                 f.NUMANGL1 = 1;
                 f.NUMANGL3 = 3;
                 f.NUMANGL2 = 3;
                 f.NUMANGL5 = 2;
                 f.NUMANGL6 = 17;
               }),
       "(" + G(3) + "  GEO ACCELERATION )" + " ANGLE SEPARATION (0..360)"},
      {"shift only for the wave functions",
       Def<31>(0,
               [](auto& f) {
                 f.NUMANGL3 = 0;
                 f.NUMANGL2 = 1;
                 f.NUMANGL6 = 9;
                 // Function 9 is not a wave, so the shift of 15 is ignored. Function 19, the
                 // triangle wave in the next case, prints it.
                 f.NUMANGL9 = 15;
               }),
       "( ANGLE BETWEEN " + G(0) + " AND " + G(1) + "   GEO )" + " NORTH"},
      {"triangle wave with shift",
       Def<31>(0,
               [](auto& f) {
                 f.NUMANGL3 = 0;
                 f.NUMANGL2 = 1;
                 f.NUMANGL6 = 19;
                 f.NUMANGL9 = 15;
               }),
       "(ANGLE BETWEEN " + G(0) + " AND " + G(1) + "   GEO+15" + kDeg + " ) COS TRIANGLE WAVE"},
      {"parallax drops the rest",
       Def<31>(0,
               [](auto& f) {
                 f.NUMANGL1 = 1;
                 f.NUMANGL3 = 1;
                 f.NUMANGL2 = 4;
                 // Function 23 takes over the whole name: just the object in NUMANGL3 is shown,
                 // and the second object and the harmonic are dropped.
                 f.NUMANGL6 = 23;
                 f.NUMANGL7 = 3;
               }),
       "PARALLAX " + G(1)},
      {"unknown form and function",
       Def<31>(0,
               [](auto& f) {
                 f.NUMANGL1 = 2;
                 f.NUMANGL6 = 40;
               }),
       ""},

      {"experimental wave",
       Def<33>(0,
               [](auto& f) {
                 f.METR2 = 0;
                 f.METR3 = 1;
                 f.METR1 = 1;
                 // METR4 at 2 gives a period of 180 degrees. At 0, as in the next case, the period
                 // part is left out.
                 f.METR4 = 2;
                 f.METR5 = 3;
               }),
       G(0) + "-" + G(1) + " HELIO TIME SIN WAVE; PERIOD: 180" + kDeg + "  ALGORITHM: 3"},
      {"experimental wave without speed",
       Def<33>(0,
               [](auto& f) {
                 f.METR11 = 1;
                 f.METR4 = 0;
               }),
       G(0) + " TIME COS WAVE  ALGORITHM: 1"},
  });
}

// A target: kind, value, grade level and count.
TPriceChangeTarget Target(std::uint8_t kind, double value = 0, std::int32_t level = 0,
                          std::int32_t count = 0) {
  // The braces fill the target by position, so the parameters have to stay in the order of its
  // fields: kind, value, level, count.
  return {kind, value, level, count};
}

TEST_F(EventDisplayNames, PriceWaveAndFundamentalEvents) {
  ExpectNames({
      {"move over bars",
       Def<34>(0,
               [](auto& f) {
                 f.PRICE5 = 3;
                 f.PRICE0 = 2;
                 // The move starts 2 + 5 = 7 bars back and ends 2 bars back, and the text gives
                 // both. It is split after \xF7 because the 2 that follows is a hex digit.
                 f.PRICE2 = 5;
                 f.PRICE3 = Target(1, 2.5);
               }),
       "CLOSE  7 PRICE BARS BEFORE\xF7"
       "2 PRICE BARS BEFORE MOVE 2.5 "},
      {"sign now of a signed indicator",
       Def<34>(0,
               [](auto& f) {
                 f.PRICE5 = 8;
                 // Level 1 of 3 is LOW, and its plus sign reads POSITIVE since indicator 8 is
                 // among the SignedPriceIndicators. Indicator 6 in the next case is not, so -3 of
                 // 3 gives HIGH and no word for the sign.
                 f.PRICE3 = Target(2, 0, 1, 3);
               }),
       "!(C-O)  NOW\xF7 IS  POSITIVE  GRADE(LOW)"},
      {"grade of a plain indicator",
       Def<34>(0,
               [](auto& f) {
                 f.PRICE5 = 6;
                 f.PRICE3 = Target(2, 0, -3, 3);
               }),
       "RSI  NOW\xF7 IS    GRADE(HIGH)"},
      {"indicator outside the table",
       Def<34>(0,
               [](auto& f) {
                 // The table ends at 110, so 111 has no name; the blanks and the rest of the text
                 // stay.
                 f.PRICE5 = 111;
                 f.PRICE3 = Target(0, 4);
               }),
       "  NOW\xF7 IS 4.0 PT."},
      {"proportions before, two targets, delta",
       Def<35>(0,
               [](auto& f) {
                 f.PRICE1 = 2;
                 f.PRICE3 = Target(1, 50);
                 // Kind 3 marks a target that is not used. The middle one of the three is left
                 // out, and the text goes from H-L straight to O-L.
                 f.PRICE5 = Target(3);
                 f.PRICE7 = Target(2, 0, 2, 2);
                 f.PRICE10 = -4;
               }),
       "2 BEFORE H-L 50.0 ; O-L \xF4  (HIGH); DELTA: -4"},
      {"hour wins over day",
       Def<35>(0,
               [](auto& f) {
                 f.PRICE1 = 1;
                 f.PRICE8 = 3;
                 f.PRICE9 = 14;
                 f.PRICE3 = Target(3);
                 f.PRICE5 = Target(4);
                 f.PRICE7 = Target(3);
               }),
       "14 HOUR  1 BEFORE C-O VALUE ITSELF;"},
      {"no bars before, no target",
       Def<35>(
           0,
           [](auto& f) {
             f.PRICE8 = 3;
             // With no bars before and three unused targets the day is not shown either. The body
             // is empty, but the lag tail still follows.
             f.PRICE3 = Target(3);
             f.PRICE5 = Target(3);
             f.PRICE7 = Target(3);
           },
           2),
       "  LAG:2"},
      {"bar pattern remainders",
       Def<37>(0,
               [](auto& f) {
                 f.PR_M1 = 7;
                 f.PR_M2 = {0, 3};
               }),
       "PRICE BAR PATTERN; PERIOD:7 REMAINDER:  0 3"},
      {"remainders of no variant",
       Def<37>(0,
               [](auto& f) {
                 f.PR_M0 = 5;
                 // Variant 5 has no heading, yet the remainders are listed, up to 255, the highest
                 // number used in a set here.
                 f.PR_M2 = {255};
               }),
       " 255"},
      {"wavelet in days",
       Def<40>(0,
               [](auto& f) {
                 // A positive period counts days. The next case has -12.25, which reads as 12.250
                 // bars without the minus.
                 f.INTERACT_1 = 2;
                 f.INTERACT_2 = 90;
                 f.INTERACT_3 = 1.5;
               }),
       "REGALAR WAVELET PERIOD: 2 D PHASE:90" + kDeg + "  WIDTH: 01" + kDeg + "30'"},
      {"wavelet in bars", Def<40>(0, [](auto& f) { f.INTERACT_1 = -12.25; }),
       "REGALAR WAVELET PERIOD:   12.250 BARS PHASE:0" + kDeg + "  WIDTH: 0" + kDeg},

      {"helio pictures leave the Moon out",
       Def<43>(0,
               [](auto& f) {
                 f.I_1 = 1;
                 f.I_2 = 1;
                 // The Moon, object 1, is left out of a heliocentric picture although the set
                 // holds it. The next case has the same set in the geocentric form and keeps it.
                 f.I_3 = {0, 1, 2};
               }),
       "(BERG) PLANETARY PICTURES HELIO(0-180) ORB 01" + kDeg + "    " + G(0) + G(2)},
      {"geo pictures keep it, harmonic",
       Def<43>(0,
               [](auto& f) {
                 f.I_2 = 1;
                 f.I_3 = {0, 1, 2};
                 f.I_4 = 2;
               }),
       "PLANETARY PICTURES GEO(0-180) ORB 01" + kDeg + "   2H  " + G(0) + G(1) + G(2)},
      {"sum of separations of all planets", Def<43>(0, [](auto& f) { f.I_1 = 4; }),
       "SUM OF ANGLE SEPARATION GEO (-180..+180)    PLANETS"},
      {"index without objects", Def<43>(0, [](auto& f) { f.I_1 = 16; }), "HOFF ZODIACAL INDEX"},
      {"indicator outside the table", Def<43>(0, [](auto& f) { f.I_1 = -1; }), ""},

      {"sine form over time with memory",
       Def<44>(0,
               [](auto& f) {
                 f.W_3 = 10;
                 f.W_4 = 45;
                 f.W_5 = 3;
                 f.W_6 = 1;
               }),
       "SIN(10 D*T+45" + kDeg + "; MEMORY BACK:3.0)"},
      {"saw over bars",
       Def<44>(0,
               [](auto& f) {
                 f.W_1 = 3;
                 // Bars are chosen by this switch and not by a negative period, as the wave and
                 // wavelet kinds do it.
                 f.W_2 = 1;
                 f.W_3 = 12.5;
                 f.W_5 = 2;
                 f.W_6 = 2;
               }),
       "SAW(12.5*BARS+0" + kDeg + "; MEMORY BACK/FRONT:2.0)"},
      {"unknown shape still closes",
       Def<44>(0,
               [](auto& f) {
                 f.W_1 = 9;
                 // Neither the shape nor the time unit is known, so nothing is left of the text
                 // but its closing bracket.
                 f.W_2 = 5;
               }),
       ")"},

      {"fundamental inside an interval",
       Def<48>(0,
               [](auto& f) {
                 f.F_1 = "gdp usa";
                 // This lag belongs to the series and stands inside the name, with MINUS spelt out
                 // when negative. The definition's own Lag would be added at the end as a separate
                 // tail.
                 f.F_2 = 10;
                 f.F_3 = 1.5;
                 f.F_4 = 3;
                 f.F_5 = 1;
               }),
       "GDP USA LAG: 10 D INSIDE INTERVAL 1.5,3.0"},
      {"logarithm, negative lag, decrease",
       Def<48>(1,
               [](auto& f) {
                 f.F_1 = "cpi";
                 f.F_6 = 1;
                 f.F_2 = -10;
                 // DECREASE takes the place of the interval, which is why no bounds are printed.
                 f.F_7 = 2;
               }),
       "LN CPI LAG: MINUS 10 D DECREASE"},
      {"rate of change outside",
       Def<48>(0,
               [](auto& f) {
                 f.F_1 = "m2";
                 f.F_6 = 2;
                 // The bounds are not set here, so 0 and 1000 in the text are the defaults.
                 f.F_5 = 2;
               }),
       "ROC M2 OUTSIDE INTERVAL 0.0,1000.0"},
  });

  TEventDef wave = Def<41>(0, {}, 3);
  wave.Fields<41>()->UWAVE.Type = 1;
  wave.Fields<41>()->UWAVE.Period = 10;
  // Kind 41 leaves its text to WaveEventText, so this checks just that the name passes it on and
  // adds the lag.
  EXPECT_EQ(Name(wave), WaveEventText(wave.Fields<41>()->UWAVE) + "  LAG:3");
  EXPECT_EQ(BarsBeforeText(0), "NOW");
  EXPECT_EQ(BarsBeforeText(-2), "-2 PRICE BARS BEFORE");
}

TEST_F(EventDisplayNames, NamesStayShortStrings) {
  // A long series name fills the short string; the lag no longer fits.
  const TEventDef long_name = Def<48>(
      0, [](auto& f) { f.F_1 = std::string(300, 'a'); }, 5);
  // The 300 letters are turned to capitals and cut at 255 bytes. The cut leaves no room for the
  // lag of 5, which is lost without an error.
  EXPECT_EQ(Name(long_name), std::string(255, 'A'));

  // Every sector of a double position: the list runs past 255 bytes.
  const TEventDef sectors = Def<51>(0, [](auto& f) {
    f.DZ_3 = 1;
    // The set runs to 200, far past sector 36, which makes the list long enough to be cut at 255
    // bytes.
    f.DZ_6 = ObjectSet::Range(1, 200);
  });
  const std::string text = Name(sectors);
  EXPECT_EQ(text.size(), 255u);
  // rfind with start 0 can match at the front alone, so this tests that the cut text still begins
  // as it should.
  EXPECT_EQ(text.rfind(G(0) + " IN 0" + kDeg + "  10" + kDeg + ";", 0), 0u);

  // Every remainder of a bar pattern.
  const TEventDef remainders = Def<37>(
      0, [](auto& f) { f.PR_M2 = ObjectSet::Range(0, 255); }, 1);
  EXPECT_EQ(Name(remainders).size(), 255u);
}

// Fills every field of a kind with values a settings file may hold, bytes
// and numbers at their limits included; the name must stay a short string.
struct Filler {
  std::uint32_t state;
  std::uint32_t Next() {
    // A linear congruential step: unsigned arithmetic wraps at 2^32, so one seed gives the same
    // sequence on each run. The low bits of such a generator repeat quickly, and the shift by 8
    // drops them.
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  // The branch is chosen at compile time from the field's type, and the compound records call Fill
  // again for their parts. A type with no branch is left at its default without an error.
  template <typename T>
  void Fill(T& v) {
    // bool has to be tested first, because is_integral_v is true for it as well.
    if constexpr (std::is_same_v<T, bool>) {
      v = Next() % 2 != 0;
    } else if constexpr (std::is_integral_v<T>) {
      // For an unsigned type T(-1) is the maximum again. The last entry draws a number from 0 to
      // 63, which keeps many values inside the tables of names.
      const T limits[] = {std::numeric_limits<T>::min(),
                          std::numeric_limits<T>::max(),
                          T(0),
                          T(1),
                          T(-1),
                          T(Next() % 64)};
      v = limits[Next() % 6];
    } else if constexpr (std::is_floating_point_v<T>) {
      // Infinity, NaN and the largest magnitudes have to get through the number formatting. 1e300
      // alone has 301 digits when written out, more than a whole name may hold.
      const T limits[] = {T(0),
                          T(-20),
                          T(1e300),
                          -std::numeric_limits<T>::max(),
                          std::numeric_limits<T>::infinity(),
                          std::numeric_limits<T>::quiet_NaN(),
                          std::numeric_limits<T>::denorm_min(),
                          T(Next() % 1000) / T(7)};
      v = limits[Next() % 8];
    } else if constexpr (std::is_same_v<T, ObjectSet>) {
      // About a third of the sets are full; the others hold 1 and 12 and one drawn number, which
      // may equal either of them.
      v = Next() % 3 == 0 ? ObjectSet::Range(0, 255) : ObjectSet{int(Next() % 256), 1, 12};
    } else if constexpr (std::is_same_v<T, std::string>) {
      // Lengths run from 0 to 299, so some strings are longer than the name they go into. The byte
      // may be 0 or above 0x7F.
      v = std::string(Next() % 300, static_cast<char>(Next() % 256));
    } else if constexpr (std::is_same_v<T, TPriceChangeTarget>) {
      Fill(v.Kind);
      Fill(v.Value);
      Fill(v.Level);
      Fill(v.Count);
    } else if constexpr (std::is_same_v<T, TWaveRecord>) {
      Fill(v.Type);
      Fill(v.Period);
      for (auto& o : v.Objects) Fill(o);
      for (auto& m : v.Multipliers) Fill(m);
    } else {
      // TPositionCondition and the asteroid list: the kinds named here do
      // not read them.
    }
  }
};

// The lists PENDREL_EVENT_KIND_n call these macros once for a field. The type is not needed, as
// Fill deduces it, and list fields expand to nothing.
#define PENDREL_FILL_FIELD(type, name, ...) filler.Fill(f.name);
#define PENDREL_FILL_SET(name, ...) filler.Fill(f.name);
#define PENDREL_FILL_LIST(name)
// Makes one switch case that fills the fields of kind n. The reference is marked maybe_unused
// because a kind may have no field that the macros fill.
#define PENDREL_FILL_KIND(n)                                                       \
  case n: {                                                                        \
    [[maybe_unused]] auto& f = *def.Fields<n>();                                   \
    PENDREL_EVENT_KIND_##n(PENDREL_FILL_FIELD, PENDREL_FILL_SET, PENDREL_FILL_SET, \
                           PENDREL_FILL_SET, PENDREL_FILL_LIST) break;             \
  }

TEST_F(EventDisplayNames, AnyFieldValueGivesAShortName) {
  // The seed is fixed, so a failure comes back at the same round and kind.
  Filler filler{12345};
  for (int round = 0; round < 200; ++round) {
    for (int kind = 0; kind <= 51; ++kind) {
      TEventDef def;
      // The kind is set before the fields are filled, since the case below takes a reference to
      // the part of exactly that kind.
      def.SetKind(kind);
      filler.Fill(def.CM);
      filler.Fill(def.Lag);
      switch (kind) {
        PENDREL_FOR_EACH_EVENT_KIND(PENDREL_FILL_KIND)
        default:
          break;
      }
      SCOPED_TRACE(kind);
      // The label of 300 letters is too long by itself, so kinds that print it must cut it too.
      // ASSERT stops at the first name that is too long, and the trace tells its kind.
      ASSERT_LE(EventDisplayName(def, true, std::string(300, 'M')).size(), 255u);
    }
  }
}

#undef PENDREL_FILL_KIND
#undef PENDREL_FILL_LIST
#undef PENDREL_FILL_FIELD
#undef PENDREL_FILL_SET

TEST(EventNamePieces, OrbAndHarmonicSuffixes) {
  EXPECT_EQ(event_names::OrbSuffix("MAXORB", 8.5), "  MAXORB 08" + kDeg + "30'");
  // The suffix is cut to 255 bytes on its own, before it is joined to a name.
  EXPECT_EQ(event_names::OrbSuffix(std::string(300, 'M'), 1).size(), 255u);
  // The first harmonic is the plain case and prints nothing; -2 is printed as it stands.
  EXPECT_EQ(event_names::HarmonicSuffix(1), "");
  EXPECT_EQ(event_names::HarmonicSuffix(3), " H3");
  EXPECT_EQ(event_names::HarmonicSuffix(-2), " H-2");
}

TEST(PriceIndicatorNames, OwnTextsThenTheFieldNames) {
  const auto names = PriceIndicatorNames();
  EXPECT_EQ(names[0], "OPEN");
  EXPECT_EQ(names[5], "OPEN INT");
  EXPECT_EQ(names[7], "!(H-L)");
  EXPECT_EQ(names[13], "(H+L)/2");
  EXPECT_EQ(names[15], "!OPEN-PREV LOW");
  EXPECT_EQ(names[91], "BALANCED OSCILLATOR((H+L)/2-MA3,MA7)");
  for (const std::string& n : names) EXPECT_LE(n.size(), 36u);
  EXPECT_EQ(PriceIndicatorName(-1), "");
  EXPECT_EQ(PriceIndicatorName(111), "");
}

TEST(PriceIndicatorNames, SignedIndicators) {
  const ObjectSet& s = SignedPriceIndicators();
  // These are the ends of the signed ranges, and the numbers in the loop after it are mostly their
  // neighbours just outside.
  for (int n : {8, 15, 27, 37, 40, 45, 48, 57, 66, 69, 80, 82, 110})
    EXPECT_TRUE(s.Contains(n)) << n;
  for (int n : {0, 7, 9, 14, 28, 36, 41, 44, 49, 56, 67, 68, 81, 111})
    EXPECT_FALSE(s.Contains(n)) << n;
  // One term for each range: 8 alone, 15 to 27, 37 to 40, 45 to 48, 57 to 66, 69 to 80 and 82 to
  // 110, 73 in all. A range that grows or shrinks has to be changed here too.
  EXPECT_EQ(s.Count(), 1 + 13 + 4 + 4 + 10 + 12 + 29);
}

class PriceIndicatorRename : public test::ProgramStateTest {};

TEST_F(PriceIndicatorRename, FollowsTheFieldTable) {
  // The indicator name is looked up in the price field table when asked for, so a rename shows at
  // once. The long name is used, in capitals, and not the short one.
  SetPriceFieldName(14, "Volatility(0.25)", "VX(0.25)");
  EXPECT_EQ(PriceIndicatorName(14), "VOLATILITY(0.25)");
}

}  // namespace
}  // namespace pendrel
