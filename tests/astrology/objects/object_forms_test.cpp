// What the Customize Objects dialog builds: the records of its "Add"s, the
// force table, the asteroid lines, the library check and the file names.
#include "astrology/objects/object_forms.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "astro_events/per_bar/star_table.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "foundation/text/angle_text.h"
#include "platform/text_codec.h"
#include "program_state.h"

using pendrel::platform::Cp1251;

namespace pendrel {
namespace {

class ObjectFormsTest : public test::ProgramStateTest {
 protected:
  void TearDown() override { SetSwissLibraryHiddenForTests(false); }
};

TEST_F(ObjectFormsTest, TheForceTableRelativeToTheSunAndToTheEarth) {
  const TForceTable geo = ForceTable(false);
  EXPECT_EQ(geo[0][1], " Gravity from (Sun=1)");
  EXPECT_EQ(geo[0][2], " Tidal from (Sun=1)");
  EXPECT_EQ(geo[1][1], "  1");
  EXPECT_EQ(geo[1][2], "  1");
  // The Moon and Jupiter from the mass and distance tables.
  EXPECT_EQ(geo[2][1], "  0.0055");
  EXPECT_EQ(geo[2][2], "   2.14");
  EXPECT_EQ(geo[6][1], "  3.45e-05");
  EXPECT_EQ(geo[6][2], "  6.56e-06");
  EXPECT_EQ(geo[6][0], PlanetShortNames()[5]);

  const TForceTable helio = ForceTable(true);
  EXPECT_EQ(helio[0][1], " Gravity from (Earth=1)");
  EXPECT_EQ(helio[1][0], "Earth");
  EXPECT_EQ(helio[1][1], "      1");
  EXPECT_EQ(helio[2][1], "  ***");
  EXPECT_EQ(helio[2][2], "  ***");
  // Jupiter's pull on the Sun against the Earth's: (m / d^2) / (m_E / 1).
  char expected[32];
  std::snprintf(expected, sizeof expected, "  %5.3g",
                (9.54794308662085e-04 / (5.2 * 5.2)) / 2.915451895043732e-06);
  EXPECT_EQ(helio[6][1], expected);
}

TEST_F(ObjectFormsTest, TheRecordsOfTheAdds) {
  TNewObjectDef r;
  // Jupiter, direct to retrograde, forward; its glyph + " TP" cut to 12.
  ObjectGlyphStyles()[5].glyph = "JJJJJJJJJJ";
  TurningPointRecord(r, 3, Cp1251(u8"Юпитер"), 1, 1);
  EXPECT_EQ(r.Kind, kObjectTurningPoint);
  EXPECT_EQ(r.Name, Cp1251(u8"Юпитер TP D->R F"));
  EXPECT_EQ(r.StationBody, 5);
  EXPECT_EQ(r.StationKind, 1);
  EXPECT_EQ(r.StationDirection, 1);
  EXPECT_EQ(r.ShortName, "TP");
  EXPECT_EQ(r.Glyph.glyph, "JJJJJJJJJJ T");
  EXPECT_EQ(r.Glyph.font_name, "QoraFont");
  EXPECT_EQ(r.Glyph.size, 20);
  EXPECT_EQ(r.FlagB, 10);
  TurningPointRecord(r, 0, "Mercury", 0, 0);
  EXPECT_EQ(r.Name, "Mercury TP R->D B");
  TurningPointRecord(r, 0, "Mercury", 2, 0);
  EXPECT_EQ(r.Name, "Mercury TP B");

  // "Sun/Earth" and "Perihelion": body 0, the two texts joined.
  NodeRecord(r, 0, "Sun/Earth", 2, "Perihelion");
  EXPECT_EQ(r.Kind, kObjectNode);
  EXPECT_EQ(r.NodeBody, 0);
  EXPECT_EQ(r.NodeKind, 2);
  EXPECT_EQ(r.Name, "Sun/Earth Perihelion");
  EXPECT_EQ(r.Glyph.glyph, ObjectGlyphStyles()[0].glyph + " PERIH");

  // 15 degrees of the second sign.
  EXPECT_EQ(FixedPointRecord(r, 1, 15.0), 45.0);
  EXPECT_EQ(r.FixedLongitude, 45.0);
  EXPECT_EQ(r.Name, ZodiacPosToStrShort(1, 45.0));
  EXPECT_EQ(r.Glyph.glyph, ZodiacPosToStr(1, 45.0).substr(0, 12));

  // A resultant after a midpoint has its own short name; the midpoint's
  // bodies stay in the record.
  MidpointRecord(r, 0, "Sun", 5, "Jupiter");
  EXPECT_EQ(r.ShortName, "MIDPOINT");
  EXPECT_EQ(r.Name, "Sun/Jupiter");
  ResultantBodySet() = ObjectSet{0, 1};
  ResultantRecord(r, 1);
  EXPECT_EQ(r.Kind, kObjectResultant);
  EXPECT_EQ(r.ShortName, "RESULTANT TIDAL");
  EXPECT_EQ(r.Glyph.glyph, "RT");
  EXPECT_EQ(r.BodySet, (ObjectSet{0, 1}));
  EXPECT_EQ(r.Force, 1);
  EXPECT_EQ(r.Body2, 5);
  EXPECT_DOUBLE_EQ(r.Period, 100.0 / 36525);

  UranianRecord(r, 7);
  EXPECT_EQ(r.Kind, kObjectUranian);
  EXPECT_EQ(r.Index, 7);
  EXPECT_EQ(r.Name, UranianBodies()[7].name);
  EXPECT_EQ(r.ShortName, UranianBodies()[7].name.substr(0, 3));
  EXPECT_EQ(r.Glyph.glyph, std::string(1, static_cast<char>(189)));

  IsisNibiruRecord(r, 1);
  EXPECT_EQ(r.Number, 49 - 10000);
  EXPECT_EQ(r.ShortName, "NIBIRU");
  EXPECT_DOUBLE_EQ(r.Period, YearsToPeriod(3500));

  // The star's glyph is the first five characters of its list text.
  StarRecord(r, 7, StarListText(StarTable()[7]));
  EXPECT_EQ(r.Name, "Vega");
  EXPECT_EQ(r.ShortName, "Veg");
  EXPECT_EQ(r.Glyph.glyph, "VEGA,");
  EXPECT_EQ(r.Text2, "alLyr");
  EXPECT_EQ(r.Item, 7);
  EXPECT_EQ(StarListText(StarTable()[0]), "Gal.Center,SgrA*  ( SgrA* )");
}

TEST_F(ObjectFormsTest, AsteroidLinesOfTheList) {
  TNewObjectDef r;
  ASSERT_TRUE(AsteroidLineRecord(r, "Ceres@1@0.21400@4.60000@CERES"));
  EXPECT_EQ(r.Kind, kObjectAsteroid);
  EXPECT_EQ(r.Number, 1);
  EXPECT_EQ(r.Name, "Ceres");
  EXPECT_EQ(r.ShortName, "CERES");
  EXPECT_EQ(r.Glyph.glyph, "CERES");
  EXPECT_DOUBLE_EQ(r.Period, YearsToPeriod(4.6));
  // No period: four years.
  ASSERT_TRUE(AsteroidLineRecord(r, "Pallas@2@1.0000000000e10@10000000000.00000@PAL"));
  EXPECT_DOUBLE_EQ(r.Period, YearsToPeriod(4));
  ASSERT_TRUE(AsteroidLineRecord(r, "Juno@3"));
  EXPECT_DOUBLE_EQ(r.Period, YearsToPeriod(4));
  // A number that does not read leaves the record.
  EXPECT_FALSE(AsteroidLineRecord(r, "Vesta@four@1@1@V"));
  EXPECT_EQ(r.Name, "Juno");
}

TEST_F(ObjectFormsTest, TheLibraryCheckAndTheTexts) {
  LoadSwissLibrary();
  ASSERT_TRUE(SwissBinding().loaded);
  EXPECT_TRUE(SwissKnowsMinorBody(1));
  SwissFunctions saved = SwissBinding().functions;
  SwissBinding().functions.get_planet_name = [](int, char* name) {
    std::strcpy(name, "body 123 Not Found");
    return name;
  };
  EXPECT_FALSE(SwissKnowsMinorBody(123));
  SwissBinding().functions = saved;
  SetSwissLibraryHiddenForTests(true);
  EXPECT_FALSE(SwissKnowsMinorBody(1));

  EXPECT_EQ(UpperCase1251(Cp1251(u8"юпитер ёж, Abc")), Cp1251(u8"ЮПИТЕР ЁЖ, ABC"));
  EXPECT_EQ(CustomizeFileName("/tmp/list.txt"), "/tmp/list.cust");
  EXPECT_EQ(CustomizeFileName("/tmp/list"), "/tmp/list.cust");
  EXPECT_EQ(CustomizeFileName("/tmp/a.b/list.cust"), "/tmp/a.b/list.cust");
  EXPECT_EQ(DefaultObjectGlyph(), (TGlyphStyle{"A", "QoraFont", 20, 0, 0}));
  EXPECT_EQ(ResultantBodySet(), ObjectSet::Range(0, 9));
}

}  // namespace
}  // namespace pendrel
