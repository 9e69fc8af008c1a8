// The elements behind the lines of the position and aspect lists, their
// texts, and the two routines that fill such lists.
#include "astro_events/techniques/table_elements.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "astro_events/techniques/technique.h"
#include "foundation/chart/aspect_event.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/short_string.h"
#include "platform/text_codec.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Expected texts are written in UTF-8 here, while the program's texts are in code page 1251. Plain
// ASCII is the same in both, so Latin texts can be compared without this.
std::string T(const char* utf8) {
  return platform::Utf8ToCp1251(utf8);
}

class TableElementsTest : public test::ProgramStateTest {
 protected:
  // The base set-up runs first. The name tables follow before any test body, because the expected
  // texts read ObjectNames().
  void SetUp() override {
    test::ProgramStateTest::SetUp();
    InitNameTables();
  }
};

// A technique as the lists see it.
class FakeTechnique : public TScanAbstract {
 public:
  FakeTechnique(std::string second_name, bool converse)
      : second_name_(std::move(second_name)), converse_(converse) {}
  // Differs from the second name, so a text that used the wrong one of the two would show "Fake"
  // and fail.
  std::string GetName() const override { return "Fake " + second_name_; }
  std::string GetSecondName() const override { return second_name_; }
  std::int32_t GetNumber() const override { return 7; }
  // Decides which direction of motion gets the mark in the position lines.
  bool IsConverse() const override { return converse_; }

 private:
  std::string second_name_;
  bool converse_;
};

std::vector<std::string> Lines(const TTableStrings& strings) {
  std::vector<std::string> out;
  for (const TTableLine& line : strings) out.push_back(line.Text);
  return out;
}

TEST_F(TableElementsTest, CoordinateTextKeepsTheBlankBeforeTheHarmonic) {
  // The harmonic is written only when it is not 1, and its leading blank stays even where the
  // coordinate has no name: longitude with harmonic 5 gives " 5H", not "5H".
  struct Row {
    const char* name;
    int kind;
    int harmonic;
    const char* expected;
  } rows[] = {
      {"longitude", 0, 1, ""},          {"longitude, harmonic 5", 0, 5, " 5H"},
      {"latitude", 1, 1, "Гео Широта"}, {"declination, harmonic 2", 3, 2, "Склонение 2H"},
      {"no such kind", 42, 1, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(TTableElement::CoordText(r.kind, r.harmonic), T(r.expected));
  }
}

TEST_F(TableElementsTest, ShortAndLongTextsByKind) {
  const FakeTechnique technique("Prog", false);
  const std::string sun = ObjectGlyphs()[0];
  const std::string moon = ObjectGlyphs()[1];

  // The arguments run kind, coordinate kind, harmonic, the pair for sign and house, value, object
  // and technique. The value 1e10 stands for none.
  const TTableElement radix(kTableRadixObject, 1, 1, 0, 0, 1e10, 0, nullptr);
  // Upper-casing touches the Latin letters only.
  EXPECT_EQ(radix.Text(), sun + " " + T("Гео Широта"));
  EXPECT_EQ(radix.TextLong(), LeftShort("Nat " + ObjectNames()[0], 18) + " " + T("Гео Широта"));

  const TTableElement second(kTableSecondChartObject, 0, 3, 0, 0, 1e10, 1, nullptr);
  // Two blanks meet here: one always follows the marker "2", the other belongs to the harmonic
  // text " 3H".
  EXPECT_EQ(second.Text(), moon + "2  3H");
  EXPECT_EQ(second.TextLong(), "");  // no long text for the second chart

  const TTableElement scan(kTableTechniqueObject, 0, 1, 0, 0, 1e10, 1, &technique);
  // The short text upper-cases the technique's second name, the long one keeps its case. The blank
  // at the end is the separator before a coordinate text that is empty here.
  EXPECT_EQ(scan.Text(), moon + " PROG ");
  EXPECT_EQ(scan.TextLong(), "Prog " + ObjectNames()[1] + " ");

  const TTableElement other(3, 0, 1, 0, 0, 1e10, 1, nullptr);
  EXPECT_EQ(other.Text(), "");
  EXPECT_EQ(other.TextLong(), "");

  TAspElement aspect;
  aspect.Kind = kEventNatal;
  aspect.Object1 = 0;
  aspect.Object2 = 4;
  aspect.Aspect = 1;
  aspect.Deviation = 1.5f;
  const TTableElement element(aspect);
  ASSERT_TRUE(element.Aspect);
  EXPECT_EQ(element.Kind, kTableAspect);
  std::string short_text, long_text;
  AspectLineText(AspectEventOfElement(aspect), 100, short_text);
  AspectLineTextLong(AspectEventOfElement(aspect), 0, long_text);
  // The expected texts come from the same routines the element uses, so without this check two
  // empty strings would pass as equal.
  EXPECT_FALSE(short_text.empty());
  EXPECT_EQ(element.Text(), short_text);
  EXPECT_EQ(element.TextLong(), long_text);
}

TEST_F(TableElementsTest, AssignCopiesTheIdentityAndTheAspectUpToItsMotion) {
  TAspElement aspect;
  aspect.Object1 = 2;
  aspect.Object2 = 5;
  aspect.Deviation = -0.75f;
  aspect.Motion = 1;
  aspect.House1Radix = 4;
  aspect.Sign2 = 9;
  TTableElement source(aspect);
  source.CoordKind = 3;
  source.Harmonic = 2;
  source.Object = 11;
  source.Sign = 5;
  source.House = 6;
  source.Value = 12.5;

  // The copy starts from the defaults. The 0, 0 and 1e10 below therefore show that sign, house and
  // value are not taken over, but not whether Assign would reset values already set.
  TTableElement copy;
  copy.Assign(source);
  EXPECT_EQ(copy.Kind, kTableAspect);
  EXPECT_EQ(copy.CoordKind, 3);
  EXPECT_EQ(copy.Harmonic, 2);
  EXPECT_EQ(copy.Object, 11);
  EXPECT_EQ(copy.Sign, 0);
  EXPECT_EQ(copy.House, 0);
  EXPECT_EQ(copy.Value, 1e10);
  ASSERT_TRUE(copy.Aspect);
  // The aspect is a separate object, so changing or freeing the source does not touch the copy.
  EXPECT_NE(copy.Aspect.get(), source.Aspect.get());
  EXPECT_EQ(copy.Aspect->Object2, 5);
  EXPECT_FLOAT_EQ(copy.Aspect->Deviation, -0.75f);
  EXPECT_EQ(copy.Aspect->Motion, 1);
  // The house and sign fields are not among those copied: 4 and 9 in the source stay 0 here.
  EXPECT_EQ(copy.Aspect->House1Radix, 0);
  EXPECT_EQ(copy.Aspect->Sign2, 0);

  // An element without an aspect leaves the aspect held.
  const TTableElement plain(kTableRadixObject, 0, 1, 0, 0, 1e10, 3, nullptr);
  // After this the copy is of the radix kind but still holds the old aspect, so code must go by
  // Kind and not by whether Aspect is set.
  copy.Assign(plain);
  EXPECT_EQ(copy.Kind, kTableRadixObject);
  ASSERT_TRUE(copy.Aspect);
  EXPECT_EQ(copy.Aspect->Object2, 5);
}

TEST_F(TableElementsTest, SpecialPointRowTexts) {
  const TTableElement venus(kTableRadixObject, 0, 1, 2, 3, 200.0, 3, nullptr);
  const std::string t = venus.TextLong();
  // The meaning of the parameter depends on the kind: a sign number (5 is Leo), a house number, or
  // 1 for direct and 2 for retrograde. An unknown kind or direction gives an empty text, without
  // even the line's own text in front.
  struct Row {
    const char* name;
    std::int32_t kind;
    std::int32_t param;
    std::string expected;
  } rows[] = {
      {"sign ingress", 0, 5, t + " -> " + T("Лев")},
      {"house ingress", 1, 10, t + " -> 10 house"},
      {"station to direct", 2, 1, t + " Retro->Dir"},
      {"station to retrograde", 2, 2, t + " Dir->Retro"},
      {"station of no direction", 2, 3, ""},
      {"exact", 3, 0, t + " Orb=0"},
      {"orb turns", 4, 0, t + " Orbis change direction"},
      {"begins", 5, 0, t + " Begins"},
      {"ends", 6, 0, t + " Ends"},
      {"no such kind", 7, 0, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const TTableElementSpecPoint point(venus, 0.25, 1.5, r.kind, r.param);
    EXPECT_EQ(point.EventTableRowText(), r.expected);
  }
  const TTableElementSpecPoint point(venus, 0.25, 1.5, 0, 5);
  EXPECT_DOUBLE_EQ(point.GetTime(), 0.25);
  // The point keeps its own copy, without the line's sign, house and value.
  EXPECT_EQ(point.Element.Object, 3);
  EXPECT_EQ(point.Element.Sign, 0);
  EXPECT_EQ(point.Element.Value, 1e10);
}

// A positions record with the Sun, the Moon, Mercury and Mars and all
// twelve cusps 30 degrees apart from 10 degrees; only some are in the mask.
struct PositionsFixture {
  // Venus gets no longitude below, so it is left out of the lists only because a fresh record
  // counts as having no position.
  TPositionsRec positions;
  ObjectFlags mask{};
  // Indexed by object number, not by house number: the cusp of house 1 is at kObjCusp1.
  std::array<double, kChartObjectCount> cusps{};
  std::array<double, kChartBodyCount> motions{};

  PositionsFixture() {
    // 1e10 marks a missing value in both arrays, so they are filled before the known entries are
    // set.
    cusps.fill(1e10);
    motions.fill(1e10);
    // Cusp 1 lies at 10 degrees and cusp 12 at 340, so house 12 runs over 0 degrees. The cusps
    // also get positions in the record, but stay unlisted because the mask leaves them out.
    for (int h = 0; h < 12; ++h) {
      const std::size_t c = static_cast<std::size_t>(kObjCusp1 + h);
      cusps[c] = 10.0 + 30.0 * h;
      positions.GeoLongitude[c] = cusps[c];
    }
    positions.GeoLongitude[0] = 45.5;   // Taurus, house 2
    positions.GeoLongitude[1] = 200.0;  // Libra, house 7
    positions.GeoLongitude[2] = 105.0;  // Cancer, house 4
    positions.GeoLongitude[4] = 300.0;
    positions.GeoLatitude[0] = 0.0;
    positions.GeoLatitude[1] = 2.0;
    positions.GeoLatitude[2] = -1.5;
    // Only Mercury moves backwards. The motion tests rest on these signs, not on the sizes.
    motions[0] = 1.0;
    motions[1] = 13.0;
    motions[2] = -0.5;
    mask[0] = 1;
    mask[1] = 9;  // any word but 0 lists the object
    mask[2] = 1;
    mask[3] = 1;  // Venus has no position: not listed
    // Mars (4) has a position but is not in the mask.
  }
};

// The cast to a reference throws when the object has another type, which fails the test. The line
// must hold an object: technique headers and freed lines have none.
const TTableElement& ElementOf(const TTableLine& line) {
  return dynamic_cast<const TTableElement&>(*line.Object);
}

TEST_F(TableElementsTest, PositionLinesOfTheMaskedObjects) {
  PositionsFixture f;
  TTableStrings strings;
  // Present to show that filling replaces the old contents; if it appended, the size would be 4.
  strings.push_back(TTableLine{"old line", nullptr});
  // The harmonic comes before the coordinate kind here (1, then 0), the reverse of their order in
  // the TTableElement constructor. Swapping them still compiles, as both are numbers.
  FillPositionStrings(f.positions, f.motions, f.mask, f.cusps, nullptr, kTableRadixObject, 1, 0,
                      true, 1, strings);
  ASSERT_EQ(strings.size(), 3u);
  const auto head = [](int object) { return " " + ObjectGlyphs()[object] + "-"; };
  EXPECT_EQ(strings[0].Text, head(0) + ZodiacPosToStr(1, 45.5) + "  ");
  EXPECT_EQ(strings[1].Text, head(1) + ZodiacPosToStr(1, 200.0) + "  ");
  EXPECT_EQ(strings[2].Text, head(2) + ZodiacPosToStr(1, 105.0) + " # ");  // retrograde

  // The Sun at 45.5 is in the second 30-degree sign and between cusps 2 (40) and 3 (70). The Moon
  // at 200 is in sign 7, past cusp 7 (190), and Mercury at 105 in sign 4, past cusp 4 (100).
  struct Expected {
    int object;
    int sign;
    int house;
  } expected[] = {{0, 2, 2}, {1, 7, 7}, {2, 4, 4}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TTableElement& e = ElementOf(strings[i]);
    EXPECT_EQ(e.Kind, kTableRadixObject);
    EXPECT_EQ(e.Object, expected[i].object);
    EXPECT_EQ(e.Sign, expected[i].sign);
    EXPECT_EQ(e.House, expected[i].house);
    // The position appears in the text only; the element's value stays unset.
    EXPECT_EQ(e.Value, 1e10);
  }

  // Without complete cusps the house is not known; the sign still is.
  f.cusps[kObjCusp1 + 5] = 1e10;
  FillPositionStrings(f.positions, f.motions, f.mask, f.cusps, nullptr, kTableRadixObject, 1, 0,
                      true, 1, strings);
  EXPECT_EQ(ElementOf(strings[0]).Sign, 2);
  EXPECT_EQ(ElementOf(strings[0]).House, 0);
}

TEST_F(TableElementsTest, MotionMarksOfADirectAndAConverseTechnique) {
  PositionsFixture f;
  const FakeTechnique direct("Dir", false);
  const FakeTechnique converse("Conv", true);
  struct Row {
    const char* name;
    const TScanAbstract* technique;
    bool show_motion;
    // The mark follows the sign of the motion, and a converse technique turns it round: Sun (1.0)
    // and Moon (13.0) are then marked and Mercury (-0.5) is not.
    std::vector<bool> marked;  // Sun, Moon, Mercury
  } rows[] = {
      {"no technique", nullptr, true, {false, false, true}},
      {"direct technique", &direct, true, {false, false, true}},
      {"converse technique", &converse, true, {true, true, false}},
      {"motion not shown", &converse, false, {false, false, false}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TTableStrings strings;
    FillPositionStrings(f.positions, f.motions, f.mask, f.cusps, r.technique, kTableTechniqueObject,
                        1, 0, r.show_motion, 1, strings);
    ASSERT_EQ(strings.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      const std::string& text = strings[i].Text;
      // Unmarked lines end in two blanks instead. A text shorter than three characters would make
      // the subtraction wrap and substr throw.
      EXPECT_EQ(text.substr(text.size() - 3) == " # ", r.marked[i]) << text;
      // The element holds the very pointer passed in, so a technique has to outlive the lines made
      // for it.
      EXPECT_EQ(ElementOf(strings[i]).Technique, r.technique);
    }
  }
  // Only geocentric longitudes carry the mark.
  TTableStrings strings;
  FillPositionStrings(f.positions, f.motions, f.mask, f.cusps, &converse, kTableTechniqueObject, 1,
                      4, true, 1, strings);
  for (const TTableLine& line : strings) EXPECT_EQ(line.Text.find('#'), std::string::npos);
}

TEST_F(TableElementsTest, HarmonicsReduceCircularKindsOnlyAndDropSignAndHouse) {
  PositionsFixture f;
  TTableStrings strings;
  // Harmonic 3 of the latitudes: 0, 6 (not reduced) and -4.5 degrees.
  FillPositionStrings(f.positions, f.motions, f.mask, f.cusps, nullptr, kTableRadixObject, 3, 1,
                      true, 1, strings);
  ASSERT_EQ(strings.size(), 3u);
  const std::string moon_head = " " + ObjectGlyphs()[1] + "-";
  // Latitude 2.0 times 3 is 6 and -1.5 times 3 is -4.5, or -4°30'. The negative result is kept and
  // not brought into the range of a circle. A blank takes the place of the minus sign.
  EXPECT_EQ(strings[1].Text, moon_head + T(" 006°00'") + " ");
  EXPECT_EQ(strings[2].Text, " " + ObjectGlyphs()[2] + "-" + T("-004°30'") + " ");
  EXPECT_EQ(ElementOf(strings[1]).Harmonic, 3);
  EXPECT_EQ(ElementOf(strings[1]).CoordKind, 1);

  // Harmonic 2 of the longitudes: the Moon's 200 degrees become 40.
  FillPositionStrings(f.positions, f.motions, f.mask, f.cusps, nullptr, kTableRadixObject, 2, 0,
                      false, 1, strings);
  ASSERT_EQ(strings.size(), 3u);
  // 200 times 2 is 400, less a full circle 40. Sign and house stay 0 although 40 degrees would
  // fall in sign 2, because a harmonic position is not a place in the chart.
  EXPECT_EQ(strings[1].Text, moon_head + ZodiacPosToStr(1, 40.0) + "  ");
  EXPECT_EQ(ElementOf(strings[1]).Sign, 0);
  EXPECT_EQ(ElementOf(strings[1]).House, 0);
}

TEST_F(TableElementsTest, FreeingTheObjectsKeepsTheLines) {
  PositionsFixture f;
  TTableStrings strings;
  FillPositionStrings(f.positions, f.motions, f.mask, f.cusps, nullptr, kTableRadixObject, 1, 0,
                      false, 1, strings);
  const std::vector<std::string> before = Lines(strings);
  // Drops the elements but leaves the texts on show. From here on the lines can no longer be
  // passed to ElementOf.
  FreeStringObjects(strings);
  EXPECT_EQ(Lines(strings), before);
  for (const TTableLine& line : strings) EXPECT_EQ(line.Object, nullptr);
}

TEST_F(TableElementsTest, AspectLinesGroupedByTechnique) {
  TScan first(1), second(2);
  // The break name is the source of the group headers, which show it in upper case.
  first.Settings.Break_Name = "Prog";
  second.Settings.Break_Name = "Solar arc";
  TAsp_List list;
  // The first technique returns after the second to show that a header marks a change between
  // neighbours and does not gather a technique's elements. The list is not sorted here, so this
  // order holds.
  const std::uint32_t techniques[] = {first.Handle(), first.Handle(), second.Handle(),
                                      first.Handle(), kNoScan};
  for (std::uint32_t handle : techniques) {
    TAspElement e;
    e.Kind = kEventScanToNatal;
    e.Object1 = 0;
    e.Object2 = 4;
    e.Aspect = 1;
    e.Technique = handle;
    list.AddTechniqueRadix(e);
  }
  std::string text;
  // One text serves for all five lines: the elements differ only in their technique, which does
  // not appear in the line.
  AspectLineText(AspectEventOfElement(list.Items(0)), 1, text);
  const std::string line = " " + text + " ";

  TTableStrings strings;
  // The last argument selects the grouping: 0 gives plain lines, 1 adds technique headers, and 2
  // yields no lines.
  list.FillStrings(strings, 1, 0);
  EXPECT_EQ(Lines(strings), std::vector<std::string>(5, line));
  for (const TTableLine& l : strings) {
    ASSERT_NE(l.Object, nullptr);
    EXPECT_EQ(ElementOf(l).Kind, kTableAspect);
  }
  EXPECT_EQ(ElementOf(strings[2]).Aspect->Technique, second.Handle());

  // Headers before the first, third and fourth elements; the last element
  // has no technique and gets none.
  list.FillStrings(strings, 1, 1);
  // Five elements and three headers make eight lines. The element without a technique simply
  // follows the last "PROG" group.
  EXPECT_EQ(Lines(strings),
            (std::vector<std::string>{"PROG", line, line, "SOLAR ARC", line, "PROG", line, line}));
  // A header carries no element, so users of the lines must test the object before casting it.
  EXPECT_EQ(strings[0].Object, nullptr);
  EXPECT_NE(strings[1].Object, nullptr);

  // The eight lines of the call before are cleared as well, so nothing stale is left.
  list.FillStrings(strings, 1, 2);
  EXPECT_TRUE(strings.empty());
  TAsp_List empty;
  strings.push_back(TTableLine{"old", nullptr});
  // An empty list still clears what the strings held.
  empty.FillStrings(strings, 1, 1);
  EXPECT_TRUE(strings.empty());
}

}  // namespace
}  // namespace pendrel
