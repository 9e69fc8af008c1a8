/*
 * Checks the town atlas from its smallest words up to its files. Table-driven tests cover
 * coordinates, zone expressions, dated zone texts and whole town lines, each building on the one
 * before. The file tests then write a container and an index into the temporary directory, read
 * sections, rebuild the index from section headers and store the last choice. Angles and hours are
 * packed decimals, so 55.45 means 55 degrees 45 minutes, and 1e10 marks a value that could not be
 * determined.
 */
#include "astro_kernel/atlas/atlas_towns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "atlas_fixture.h"
#include "foundation/files/multi_file.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "program_state.h"

namespace pendrel {
namespace {

using Lines = std::vector<std::string>;

// The letter stands where the decimal point would and gives the sign: "33S5200" is -33.52, and
// lower case works too. A word with a plain decimal point is taken as the number it is. Minutes
// need two digits, optionally followed by two for seconds, so "55N453" and "12N301545" are
// refused.
TEST(AtlasWords, Coordinates) {
  const struct {
    const char* word;
    bool reads;
    double value;
  } cases[] = {
      {"55N4500", true, 55.45},  {"37E35", true, 37.35},  {"33S5200", true, -33.52},
      {"70w4000", true, -70.40}, {"12N301545", false, 0}, {"70W", false, 0},
      {"12.5", true, 12.5},      {"N45", false, 0},       {"55N4x", false, 0},
      {"55N453", false, 0},      {"abc", false, 0},       {"", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    // The odd start value shows that a word which does not read leaves the output untouched.
    double v = -99;
    EXPECT_EQ(ParseAtlasCoordinate(c.word, v), c.reads);
    EXPECT_NEAR(v, c.reads ? c.value : -99, 1e-12);
  }
}

// The suffix chooses what is added to the base zone: SZ and AR add one hour, DZ adds two, and an
// unknown suffix such as XX counts as standard time. The hour is added in real minutes before
// packing, so "0W30SZ" is -30 + 60 = 30 minutes, packed as 0.30. LM ignores the written zone and
// divides the longitude by 15.
TEST(AtlasWords, ZoneExpressions) {
  const struct {
    const char* expression;
    double longitude;
    bool reads;
    double zone;
    int kind;
  } cases[] = {
      {"5W00ST", 0, true, -5.00, kZoneStandard},
      {"1E00SZ", 0, true, 2.00, kZoneSummer},
      {"2e00dz", 0, true, 4.00, kZoneDoubleSummer},
      {"3E00AR", 0, true, 4.00, kZoneWar},
      {"3E30XX", 0, true, 3.30, kZoneStandard},
      // 37 deg 35 min east is 2 h 30 min 20 s of local mean time.
      {"0E00LM", 37.35, true, 2.3020, kZoneLocalMean},
      // Summer time of a zone less than an hour west stays a packed value.
      {"0W30SZ", 0, true, 0.30, kZoneSummer},
      {"ST", 0, false, 0, -1},
      {"500ST", 0, false, 0, -1},
      {"5WST", 0, false, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expression);
    double zone = -99;
    // Rows that fail expect -1, so the kind must also stay as it was.
    int kind = -1;
    EXPECT_EQ(ParseZoneWithKind(c.expression, c.longitude, zone, kind), c.reads);
    EXPECT_NEAR(zone, c.reads ? c.zone : -99, 1e-9);
    EXPECT_EQ(kind, c.kind);
  }
  double zone = 0;
  // The bare word carries no suffix and gets no hour added; it still needs the E or W letter.
  EXPECT_TRUE(ParseZoneWord("5W00", zone));
  EXPECT_EQ(zone, -5);
  EXPECT_FALSE(ParseZoneWord("500", zone));
}

// A text is a base expression followed by comma-separated changes, with the date written month
// first. 1 June 1989 lies after 4/2 and before 10/29, so "5W00SZ" applies: -5 + 1 = -4. A bad item
// spoils the whole text, even when the base alone would read.
TEST(AtlasWords, DatedZoneTexts) {
  const std::string text = "5W00ST,4/2/1989 5W00SZ,10/29/1989 5W00ST";
  const struct {
    const char* name;
    std::string text;
    double moment;
    double zone;
    int kind;
  } cases[] = {
      {"after the last change", text, DateToCenturies(1999, 1, 1, 0), -5.00, kZoneStandard},
      {"summer", text, DateToCenturies(1989, 6, 1, 0), -4.00, kZoneSummer},
      {"before every change", text, DateToCenturies(1980, 1, 1, 0), -5.00, kZoneStandard},
      {"one item", "3E00SZ", 0, 4.00, kZoneSummer},
      {"blanks in the base", " 3E 00 ST , 1/1/1990  3E00SZ", DateToCenturies(1989, 1, 1, 0), 3.00,
       kZoneStandard},
      {"a bad date", "5W00ST,13/2/1989 5W00SZ", 0, 1e10, -1},
      {"an item without a date", "5W00ST,5W00SZ", 0, 1e10, -1},
      {"an unreadable expression", "5W00ST,4/2/1989 xx", 0, 1e10, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int kind = -1;
    EXPECT_NEAR(ZoneFromText(c.text, kind, 37.35, c.moment), c.zone, 1e-9);
    EXPECT_EQ(kind, c.kind);
  }
}

TEST(AtlasWords, TownLines) {
  // The value of a key ends at a second '=', so "=ignored" does not reach the zone parser. The
  // blank after TIME2 is deliberate input for the key check at the end.
  const Lines times = {"XTIME=1E00ST", "TIME1=3E00ST,3/31/1991 3E00SZ=ignored", "TIME2 = 2E00ST"};
  const double moment = DateToCenturies(1999, 6, 1, 0);
  const struct {
    const char* name;
    std::string line;
    std::string shown;
    double latitude, longitude, zone;
    // The kind stays 0 when no zone text applies, even with an undetermined zone, so it says
    // nothing unless the zone is known.
    int kind;
  } cases[] = {
      {"coordinates only", "Moscow" + std::string(41, ' ') + "55N4500  37E3500", "Moscow", 55.45,
       37.35, 1e10, 0},
      {"a zone word", "Kiev 2E00 50N2600 30E3100", "Kiev 2E00", 50.26, 30.31, 2.00, 0},
      {"a zone text", "Rome 41N5400 12E2900@1E00ST,3/28/1999 1E00SZ", "Rome", 41.54, 12.29, 2.00,
       1},
      {"a time key", "Murmansk 68N5800 33E0500@ TIME1", "Murmansk", 68.58, 33.05, 4.00, 1},
      {"a time key without a line", "Omsk 55N0000 73E2400@TIME9", "Omsk", 55.00, 73.24, 1e10, 0},
      {"a zone word and a key without a line", "Omsk 6E00 55N0000 73E2400@TIME9", "Omsk 6E00",
       55.00, 73.24, 6.00, 0},
      {"coordinates that do not read", "Nowhere 70W 30E@3E00ST", "Nowhere", 1e10, 1e10, 1e10, 0},
      {"two words", "Nowhere 30E", "Nowhere 30E", 1e10, 1e10, 1e10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The last two words before '@' are the coordinates and are cut from the shown name; a zone
    // word ahead of them stays in it. For Murmansk, TIME1 resolves to the dated text, and June
    // 1999 is past 3/31/1991, giving 3 + 1 = 4.00. If the coordinates do not read, the zone text
    // is not used either.
    const TTownValues town = ParseTownLine(c.line, times, moment);
    EXPECT_EQ(town.Name, c.shown);
    EXPECT_EQ(TownDisplayName(c.line), c.shown);
    EXPECT_NEAR(town.Latitude, c.latitude, 1e-9);
    EXPECT_NEAR(town.Longitude, c.longitude, 1e-9);
    EXPECT_NEAR(town.Zone, c.zone, 1e-9);
    EXPECT_EQ(town.Kind, c.kind);
  }
  EXPECT_EQ(ResolveZoneText("TIME2", times), "") << "the key must be followed by '='";
  // Text that is already a zone expression passes through unchanged, leading blank included.
  EXPECT_EQ(ResolveZoneText(" 3E00ST,1/1/1990 3E00SZ", times), " 3E00ST,1/1/1990 3E00SZ");
}

TEST(AtlasWords, InformationLine) {
  // The initializer is positional: name, kind, zone, latitude, longitude. This differs from the
  // column order in the town line table, and swapping numbers would still compile. Signs turn into
  // letters on output, so -33.05 prints as 33.0500W.
  TTownValues town{"Murmansk", kZoneSummer, 4.0, 68.58, -33.05};
  EXPECT_EQ(TownInfoLine(town),
            "Murmansk  Lat= 68.5800N, Long= 33.0500W DT=  4.0000E " + platform::Cp1251(u8"Летнее"));
  // The zone part is cut to 20 characters.
  EXPECT_EQ(ZoneInfoText(-5, kZoneDoubleSummer), "  5.0000W " + platform::Cp1251(u8"Двойное Ле"));
  // Each part is replaced by the word on its own at 1e10, and the kind, still summer, is no longer
  // printed.
  town.Zone = 1e10;
  town.Latitude = town.Longitude = 1e10;
  const std::string unknown = platform::Cp1251(u8"не определено");
  EXPECT_EQ(TownInfoLine(town),
            "Murmansk  Lat=" + unknown + ", Long=" + unknown + " DT=" + unknown);
}

TEST(AtlasIndex, ReadsCountriesAndStatesInFileOrder) {
  // The input mixes line endings, a blank line and doubled brackets on purpose. A state line ahead
  // of the first country belongs to none and is dropped.
  const auto countries = ParseAtlasIndex(
      "ignored@before\r\n[Russia]\r\nRussia@Russia.tww\r\n\r\n"
      "[[Chile]]\nSantiago@Chile1.tww\nValparaiso@Chile2.tww");
  ASSERT_EQ(countries.size(), 2u);
  EXPECT_EQ(countries[0].Name, "Russia");
  EXPECT_EQ(countries[0].States, (Lines{"Russia@Russia.tww"}));
  EXPECT_EQ(countries[1].Name, "Chile");
  EXPECT_EQ(countries[1].States, (Lines{"Santiago@Chile1.tww", "Valparaiso@Chile2.tww"}));
  // Country names are held to 50 characters.
  EXPECT_EQ(ParseAtlasIndex("[" + std::string(60, 'x') + "]")[0].Name.size(), 50u);
}

class AtlasFiles : public test::ProgramStateTest {};

TEST_F(AtlasFiles, SectionsGiveTownAndTimeLines) {
  ASSERT_TRUE(test::WriteSampleAtlas(dir_));
  TMultiFile atlas(TMultiFile::IndexedKind{}, dir_.file("TOWNS.ND"));
  Lines towns, times;
  ReadAtlasSection(atlas, "Russia.tww", towns, times);
  ASSERT_EQ(towns.size(), 4u);
  EXPECT_EQ(TownDisplayName(towns[1]), "Murmansk");
  EXPECT_EQ(times, (Lines{"TIME1=3E00ST,3/31/1991 3E00SZ"}));
  // The same two lists are reused: a read replaces their contents, so the Russian towns and times
  // must be gone, and an unknown section leaves no towns.
  ReadAtlasSection(atlas, "Chile1.tww", towns, times);
  EXPECT_EQ(towns, (Lines{"Santiago 33S2700 70W4000@4W00ST"}));
  EXPECT_TRUE(times.empty());
  ReadAtlasSection(atlas, "Peru.tww", towns, times);
  EXPECT_TRUE(towns.empty());
}

TEST_F(AtlasFiles, IndexRebuiltFromTheSectionHeaders) {
  std::vector<test::AtlasSection> sections = test::SampleAtlas();
  // A section with the index's own name must not be taken for towns, so it appears neither in the
  // callback's list nor in the rebuilt text.
  sections.push_back({"towns.ndx", {"[Nothing]"}});
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("TOWNS.ND"), test::AtlasContainerBytes(sections)));
  TMultiFile atlas(TMultiFile::IndexedKind{}, dir_.file("TOWNS.ND"));
  Lines seen;
  const auto countries = CollectAtlasIndex(atlas, [&](const std::string& s) { seen.push_back(s); });
  EXPECT_EQ(seen, (Lines{"Russia.tww", "Chile1.tww", "Chile2.tww"}));
  EXPECT_EQ(AtlasIndexText(countries), test::SampleAtlasIndex());
}

// Names the index cannot hold as they stand, and sections with too few
// lines: what the rebuild writes reads back as it was built, and each state
// splits into its name and the key of its own section.
TEST_F(AtlasFiles, RebuiltIndexReadsBackAsBuilt) {
  const std::string long_name(60, 'L');
  // "State [north]" loses its brackets, because they would read back as a country line. A section
  // without a country line uses its state name as the country, cut to 50 characters, while the
  // state keeps its 60. Brackets in a key cannot be dropped without losing the section, so
  // "odd[1].tww" is left out and reported.
  std::vector<test::AtlasSection> sections = {
      {"north.tww", {"[$COUNTRY=Land]", "\x01State [north]", "Town 1N00 1E00"}},
      {"ns.tww", {"[$COUNTRY=Land]", "\x01North@South", "Twin 2N00 2E00"}},
      {"empty.tww", {}},
      {"bare.tww", {"[$COUNTRY=Land]"}},
      {"odd[1].tww", {"\x01Odd"}},
      {"long.tww", {"\x01" + long_name}},
      {"after.tww", {"\x01[After]"}},
  };
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("TOWNS.ND"), test::AtlasContainerBytes(sections)));
  TMultiFile atlas(TMultiFile::IndexedKind{}, dir_.file("TOWNS.ND"));
  Lines left_out;
  const auto built = CollectAtlasIndex(atlas, {}, &left_out);
  EXPECT_EQ(left_out, (Lines{"odd[1].tww"}));
  const auto back = ParseAtlasIndex(AtlasIndexText(built));
  // Six sections remain but three share the country Land, which gives four countries in order of
  // first appearance. This size check also keeps the loop below within the expected table.
  ASSERT_EQ(back.size(), 4u);
  // A section without lines reads no header from the section after it.
  const std::vector<std::pair<std::string, Lines>> expected = {
      {"Land", {"State north@north.tww", "North@South@ns.tww", "@bare.tww"}},
      {"", {"@empty.tww"}},
      {std::string(50, 'L'), {long_name + "@long.tww"}},
      {"After", {"After@after.tww"}},
  };
  for (std::size_t i = 0; i < back.size(); ++i) {
    SCOPED_TRACE(expected[i].first);
    EXPECT_EQ(back[i].Name, built[i].Name);
    EXPECT_EQ(back[i].States, built[i].States);
    EXPECT_EQ(back[i].Name, expected[i].first);
    EXPECT_EQ(back[i].States, expected[i].second);
  }
  const TAtlasState twin = SplitAtlasState(back[0].States[1]);
  EXPECT_EQ(twin.Name, "North@South");
  EXPECT_EQ(twin.Key, "ns.tww");
  Lines towns, times;
  // Reading by the split key proves that it still leads to its own section, and the header lines
  // are not returned as towns.
  ReadAtlasSection(atlas, twin.Key, towns, times);
  EXPECT_EQ(towns, (Lines{"Twin 2N00 2E00"}));
  EXPECT_EQ(SplitAtlasState("no key").Key, "");
}

// A directory that places a section at the largest line number: the
// rebuild reads no header there and the counter does not run over.
TEST_F(AtlasFiles, SectionPlacedPastTheFile) {
  // 2147483647 is the largest signed 32-bit value, so stepping one line further would overflow.
  // The entry "near" points at lines that exist and must still get its header.
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("TOWNS.ND"),
                                   "far@2147483647@2147483647\r\nnear@4@5\r\n"
                                   "far@0@2147483647\r\n[$\r\n\x01Near\r\n"));
  TMultiFile atlas(TMultiFile::IndexedKind{}, dir_.file("TOWNS.ND"));
  const auto built = CollectAtlasIndex(atlas, {});
  ASSERT_EQ(built.size(), 3u);
  EXPECT_EQ(built[0].States, (Lines{"@far"}));
  EXPECT_EQ(built[1].States, (Lines{"Near@near"}));
  // A counter that had wrapped would be negative here.
  EXPECT_GE(atlas.Current(), 0);
}

TEST_F(AtlasFiles, IndexPresenceNeedsBothFiles) {
  EXPECT_FALSE(AtlasIndexExists());
  // Written in lower case and read below as TOWNS.NDX, so finding the file must not depend on the
  // case of its name.
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("towns.ndx"), test::SampleAtlasIndex()));
  EXPECT_FALSE(AtlasIndexExists());
  // Presence is enough: an empty container counts.
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("TOWNS.ND"), ""));
  EXPECT_TRUE(AtlasIndexExists());
  std::vector<TAtlasCountry> countries;
  EXPECT_TRUE(ReadAtlasIndex(dir_.file("TOWNS.NDX"), countries));
  EXPECT_EQ(countries.size(), 2u);
  EXPECT_FALSE(ReadAtlasIndex(dir_.file("missing.ndx"), countries));
}

TEST_F(AtlasFiles, ChoiceKeptInTheOptionsFile) {
  TAtlasChoice choice;
  EXPECT_EQ(choice.Town.size(), 63u);
  // A file that is no settings file reads as none: the held values stay.
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("DDataTownsOptions.ini"), "\x01\xff[[=\n=x\n"));
  ReadAtlasChoice(choice);
  EXPECT_EQ(choice.Country, "Russia");
  EXPECT_EQ(choice.State, "Russia@Russia.tww");
  // The country exceeds the stored length and comes back as 50 characters; the state is short
  // enough to survive unchanged.
  choice.Country = std::string(60, 'C');
  choice.State = "Santiago@Chile1.tww";
  choice.Town = "Santiago";
  // The unreadable file is still in place, so writing must succeed over it.
  ASSERT_TRUE(WriteAtlasChoice(choice));
  // Reading into a fresh object shows that the values come from the file and not from the choice
  // just written.
  TAtlasChoice read;
  ReadAtlasChoice(read);
  EXPECT_EQ(read.Country, std::string(50, 'C'));
  EXPECT_EQ(read.State, choice.State);
  EXPECT_EQ(read.Town, "Santiago");
}

}  // namespace
}  // namespace pendrel
