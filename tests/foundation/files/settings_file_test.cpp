/*
 * Checks the typed layer over the ini file: floats, number arrays, sets and string lists, each
 * stored as the text of a single key. A typical test writes a value, looks at the stored text with
 * ReadString and reads it back through the typed call, or stores odd text and sees what the typed
 * call makes of it. An item that is no number takes the default of its own position and does not
 * spoil its neighbours. Tests that must prove the file itself close the object first, because its
 * changes reach the disk on destruction.
 */
#include "foundation/files/settings_file.h"

#include <array>
#include <bitset>
#include <cfloat>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace pendrel {
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;

// Members must lie in 0 to 255; bitset::set throws for anything larger.
std::bitset<256> SetOf(std::initializer_list<int> members) {
  std::bitset<256> set;
  for (int m : members) set.set(static_cast<std::size_t>(m));
  return set;
}

class SettingsFileTest : public test::ProgramDirTest {
 protected:
  std::string Path() const { return dir_.file("settings.ini"); }
};

TEST_F(SettingsFileTest, FloatsInTheirFixedForm) {
  TSpecIniFile ini(Path());
  const struct {
    double value;
    const char* text;
  } written[] = {{1.5, "1.5000000000"},
                 {-0.25, "-0.2500000000"},
                 {1e10, "10000000000.0000000000"},
                 {0, "0.0000000000"}};
  for (const auto& w : written) {
    SCOPED_TRACE(w.text);
    ini.WriteFloat("S", "F", w.value);
    EXPECT_EQ(ini.ReadString("S", "F", ""), w.text);
    // The default 7 is not among the written values, so a read that fell back to it would be
    // noticed.
    EXPECT_EQ(ini.ReadFloat("S", "F", 7), w.value);
  }

  const struct {
    const char* text;
    double expected;
  } read[] = {{"1,5", 1.5}, {" 2.5 ", 2.5}, {"-1e3", -1000}, {"abc", 7},
              {"", 7},      {"1.5x", 7},    {"1,5,6", 7}};
  // A comma may stand for the decimal point, but only once: "1,5,6" is refused as a whole and not
  // cut to 1.5. Trailing text, as in "1.5x", also gives the default.
  for (const auto& r : read) {
    SCOPED_TRACE(r.text);
    ini.WriteString("S", "F", r.text);
    // This overload gives the result twice, as return value and through the reference, and both
    // must agree, also when the default is used.
    double value = 0;
    EXPECT_EQ(ini.ReadFloat("S", "F", 7, value), r.expected);
    EXPECT_EQ(value, r.expected);
  }
  EXPECT_EQ(ini.ReadFloat("S", "Missing", 7), 7);
}

TEST_F(SettingsFileTest, DoubleArrays) {
  TSpecIniFile ini(Path());
  const std::vector<double> values = {1.5, 2, 1.0 / 3, 1e20, -1.5e-7, 1e10};
  // Items end with ";" because a comma inside an item can be a decimal point.
  ini.WriteDoubleArray("S", "D", values);
  // 1/3 needs more than 15 digits to read back exactly.
  EXPECT_EQ(ini.ReadString("S", "D", ""), "1.5;2;0.3333333333333333;1E20;-1.5E-7;10000000000;");
  std::vector<double> back(values.size(), 0);
  ini.ReadDoubleArray("S", "D", std::vector<double>(values.size(), 9), back);
  EXPECT_EQ(back, values);

  const struct {
    const char* text;
    std::array<double, 3> expected;
  } cases[] = {
      {"2.5;", {2.5, -1, -2}},
      {"1,5; x ;3;4;", {1.5, -1, 3}},
      {";;\t7;", {7, -1, -2}},
      {"", {0, -1, -2}},
  };
  // An item that is no number still takes up a position, so in "1,5; x ;3;4;" the x gives -1, 3
  // lands third and 4 has no room. Empty items take none, so the 7 in ";;\t7;" lands first.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ini.WriteString("S", "D", c.text);
    std::array<double, 3> out{};
    ini.ReadDoubleArray("S", "D", std::array<double, 3>{0, -1, -2}, out);
    EXPECT_EQ(out, c.expected);
  }
}

TEST_F(SettingsFileTest, EveryFloatSurvivesTheFileExactly) {
  const double kInf = std::numeric_limits<double>::infinity();
  // Ten decimals are kept where they read back as the same number, as for 0.1. With them 1e-12
  // would become zero and 1/3 would lose digits, so these are stored in a longer or exponent form.
  // Very large values such as 1e255 also use the exponent, while 1e10 in the first test does not.
  const struct {
    double value;
    const char* float_text;  // as WriteFloat stores it
    const char* array_text;  // as WriteDoubleArray stores it
  } cases[] = {
      {DBL_MAX, "1.7976931348623157e+308", "1.7976931348623157E308;"},
      {-DBL_MAX, "-1.7976931348623157e+308", "-1.7976931348623157E308;"},
      {std::numeric_limits<double>::denorm_min(), "5e-324", "4.94065645841247E-324;"},
      {0.1, "0.1000000000", "0.1;"},
      {1e255, "1e+255", "1E255;"},
      {1e-12, "1e-12", "1E-12;"},
      {1.0 / 3, "0.3333333333333333", "0.3333333333333333;"},
      {kInf, "inf", "inf;"},
      {-kInf, "-inf", "-inf;"},
  };
  {
    TSpecIniFile ini(Path());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      ini.WriteFloat("F", std::to_string(i), cases[i].value);
      ini.WriteDoubleArray("A", std::to_string(i), std::span(&cases[i].value, 1));
    }
    // NaN is unequal even to itself, so it cannot go through the table's EXPECT_EQ and is checked
    // with isnan.
    ini.WriteFloat("F", "nan", std::numeric_limits<double>::quiet_NaN());
    ini.WriteDoubleArray("A", "nan",
                         std::vector<double>{-std::numeric_limits<double>::quiet_NaN()});
  }
  // Opened anew, so that the values come from the file and not from the memory of the object that
  // wrote them.
  const TSpecIniFile ini(Path());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].float_text);
    EXPECT_EQ(ini.ReadString("F", std::to_string(i), ""), cases[i].float_text);
    EXPECT_EQ(ini.ReadFloat("F", std::to_string(i), 7), cases[i].value);
    EXPECT_EQ(ini.ReadString("A", std::to_string(i), ""), cases[i].array_text);
    std::array<double, 1> out{};
    ini.ReadDoubleArray("A", std::to_string(i), std::array<double, 1>{7}, out);
    EXPECT_EQ(out[0], cases[i].value);
  }
  EXPECT_EQ(ini.ReadString("F", "nan", ""), "nan");
  EXPECT_TRUE(std::isnan(ini.ReadFloat("F", "nan", 7)));
  std::array<double, 1> out{};
  ini.ReadDoubleArray("A", "nan", std::array<double, 1>{7}, out);
  EXPECT_TRUE(std::isnan(out[0]));
}

TEST_F(SettingsFileTest, ALongNumberIsReadWhole) {
  // 300 digits: a cut at 255 characters would read 1e254.
  TSpecIniFile ini(Path());
  ini.WriteString("S", "F", "1" + std::string(300, '0') + ".5");
  // The added .5 is far below what a double can resolve at this size, so the result is exactly
  // 1e300.
  EXPECT_EQ(ini.ReadFloat("S", "F", 7), 1e300);
}

TEST_F(SettingsFileTest, TypedWritesRefuseWhatALineCannotHold) {
  TSpecIniFile ini(Path());
  // One case for each reason to refuse: "=" in a key, a line feed in a section name and a key that
  // starts like a header. The typed calls must pass the refusal on to their caller.
  EXPECT_FALSE(ini.WriteFloat("S", "a=b", 1.5));
  EXPECT_FALSE(ini.WriteSet("S\n", "K", std::bitset<256>{}));
  EXPECT_FALSE(ini.WriteStrings("S", "[K", {"x"}, '|'));
  EXPECT_FALSE(ini.Modified());
  // Lines holding line feeds come back as they were.
  const std::vector<std::string> lines = {"one\ntwo", "[three]"};
  EXPECT_TRUE(ini.WriteStrings("S", "L", lines, '|'));
  std::vector<std::string> back;
  ini.ReadStrings("S", "L", back, '|');
  EXPECT_EQ(back, lines);
}

TEST_F(SettingsFileTest, IntegerWordAndByteArrays) {
  TSpecIniFile ini(Path());
  ini.WriteIntegerArray("S", "I", std::vector<std::int32_t>{255, 0, 65280, -4});
  EXPECT_EQ(ini.ReadString("S", "I", ""), "255,0,65280,-4,");
  std::array<std::int32_t, 4> ints{};
  ini.ReadIntegerArray("S", "I", std::array<std::int32_t, 4>{}, ints);
  EXPECT_EQ(ints, (std::array<std::int32_t, 4>{255, 0, 65280, -4}));

  // The empty run does not count; "x" takes its position's default; the
  // fifth item has no position.
  ini.WriteString("S", "I", "10,,x,12,13,14,");
  ini.ReadIntegerArray("S", "I", std::array<std::int32_t, 4>{-1, -2, -3, -4}, ints);
  EXPECT_EQ(ints, (std::array<std::int32_t, 4>{10, -2, 12, 13}));
  ini.WriteString("S", "I", "1,2147483648,");  // out of range: no number
  ini.ReadIntegerArray("S", "I", std::array<std::int32_t, 4>{-1, -2, -3, -4}, ints);
  // 2147483648 is one more than a 32-bit integer holds, so position 1 takes its default. Positions
  // 2 and 3 have no item and take theirs.
  EXPECT_EQ(ints, (std::array<std::int32_t, 4>{1, -2, -3, -4}));

  std::array<std::uint16_t, 3> words{};
  ini.WriteWordArray("S", "W", std::array<std::uint16_t, 3>{65535, 0, 7});
  ini.ReadWordArray("S", "W", std::array<std::uint16_t, 3>{}, words);
  EXPECT_EQ(words, (std::array<std::uint16_t, 3>{65535, 0, 7}));
  ini.WriteString("S", "W", "70000,-1,y");  // cut to 16 bits
  ini.ReadWordArray("S", "W", std::array<std::uint16_t, 3>{1, 2, 3}, words);
  // 70000 - 65536 = 4464, and -1 becomes 65535. Only "y", which is no number, gets the default.
  EXPECT_EQ(words, (std::array<std::uint16_t, 3>{4464, 65535, 3}));

  std::array<std::uint8_t, 3> bytes{};
  ini.WriteBoolArray("S", "B", std::array<std::uint8_t, 3>{1, 0, 200});
  EXPECT_EQ(ini.ReadString("S", "B", ""), "1,0,200,");
  ini.ReadBoolArray("S", "B", std::array<std::uint8_t, 3>{}, bytes);
  // The bytes are kept as numbers, so 200 comes back as 200 and is not reduced to 1.
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 3>{1, 0, 200}));
  ini.WriteString("S", "B", "300");
  ini.ReadBoolArray("S", "B", std::array<std::uint8_t, 3>{5, 6, 7}, bytes);
  // 300 - 256 = 44, and the two positions without an item keep the defaults 6 and 7.
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 3>{44, 6, 7}));
}

TEST_F(SettingsFileTest, Sets) {
  TSpecIniFile ini(Path());
  ini.WriteSet("S", "Set", SetOf({1, 4, 7}));
  EXPECT_EQ(ini.ReadString("S", "Set", ""), "1,4,7,");
  ini.WriteSet("S", "Empty", std::bitset<256>());
  // An empty set needs a mark of its own, because an empty value reads as the default, as the
  // texts below show.
  EXPECT_EQ(ini.ReadString("S", "Empty", ""), "*");
  ini.WriteSet("S", "All", std::bitset<256>().set());

  const std::bitset<256> def = SetOf({9});
  const struct {
    const char* name;
    const char* key;
    std::bitset<256> expected;
  } cases[] = {
      {"written set", "Set", SetOf({1, 4, 7})},
      {"empty set", "Empty", {}},
      {"missing key", "Missing", def},
      // 255 marks an item that is no number, so it never comes back
      {"every member", "All", std::bitset<256>().set().reset(255)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts with a member that no case expects, so a read that only added to the set would be
    // caught.
    std::bitset<256> value = SetOf({100});
    ini.ReadSet("S", c.key, def, value);
    EXPECT_EQ(value, c.expected);
  }

  const struct {
    const char* text;
    std::bitset<256> expected;
  } texts[] = {{"3,5,7,", SetOf({3, 5, 7})}, {"", def}, {"1, x,256,511,300", SetOf({0, 1, 44})}};
  // In the last text 256 wraps to 0 and 300 to 44. 511 wraps to 255 and is lost like the x,
  // because 255 is the mark for "no number".
  for (const auto& t : texts) {
    SCOPED_TRACE(t.text);
    ini.WriteString("S", "T", t.text);
    std::bitset<256> value;
    ini.ReadSet("S", "T", def, value);
    EXPECT_EQ(value, t.expected);
  }
}

TEST_F(SettingsFileTest, ObjectSetsUseTheSetForm) {
  TSpecIniFile ini(Path());
  ini.WriteSet("S", "Objects", ObjectSet{0, 9, 39});
  EXPECT_EQ(ini.ReadString("S", "Objects", ""), "0,9,39,");
  ObjectSet back;
  ini.ReadSet("S", "Objects", ObjectSet{}, back);
  EXPECT_EQ(back, (ObjectSet{0, 9, 39}));
  ini.ReadSet("S", "Missing", ObjectSet{2}, back);
  EXPECT_EQ(back, ObjectSet{2});
}

TEST_F(SettingsFileTest, StringLists) {
  TSpecIniFile ini(Path());
  ini.WriteStrings("S", "L", {"a", "", "b c"}, '|');
  // The separator goes before each item, not between them, so the empty second item shows as "||".
  EXPECT_EQ(ini.ReadString("S", "L", ""), "|a||b c");
  std::vector<std::string> lines = {"old"};
  ini.ReadStrings("S", "L", lines, '|');
  // Reading skips empty items, so three written lines come back as two, and the old content of the
  // list is replaced.
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b c"}));
  ini.ReadStrings("S", "Missing", lines, '|');
  EXPECT_TRUE(lines.empty());
}

TEST_F(SettingsFileTest, ErasingGroupsOfSections) {
  ASSERT_TRUE(
      WriteFileBytes(Path(), "; head\n[Fig1]\na=1\n[Fig2]\nb=2\n[fig3]\nc=3\n[Other]\nd=4\n"));
  {
    TSpecIniFile ini(Path());
    // Unlike the lookup of a section, the prefix respects letter case, so "fig3" stays.
    ini.EraseSectionsWithPrefix("Fig");
    std::vector<std::string> names;
    ini.ReadSections(names);
    EXPECT_EQ(names, (std::vector<std::string>{"fig3", "Other"}));
    // Every name begins with the empty prefix, so this erases all the sections.
    ini.EraseSectionsWithPrefix("");
    ini.ReadSections(names);
    EXPECT_TRUE(names.empty());
  }
  ASSERT_TRUE(WriteFileBytes(Path(), "; head\n[A]\na=1\n[B]\nb=2\n"));
  {
    TSpecIniFile ini(Path());
    ini.EraseAllSections();
    ini.WriteInteger("B", "n", 5);
  }
  // The note before the first section is gone as well, and [B] holds only the new key: nothing of
  // the old b=2 comes back.
  EXPECT_EQ(ReadFileBytes(Path()), "[B]\r\nn=5\r\n\r\n");
}

// A hand-damaged file: a key without "=", values that are no numbers, a
// Windows line end and a last line cut short. The damaged keys read as
// their defaults, every other key as written, and a rewrite keeps the lines
// it does not understand.
TEST_F(SettingsFileTest, DamagedFileGivesDefaultsForDamagedKeysOnly) {
  ASSERT_TRUE(WriteFileBytes(Path(),
                             "[OPTIONS]\r\n"
                             "Width=640\r\n"
                             "Height\r\n"
                             "Scale=abc\r\n"
                             "Ratio=0,75\n"
                             "Count=12x\r\n"
                             "Steps=3,q,5,\r\n"
                             "Marks=2,4,\r\n"
                             "Level=1.25"));
  {
    TSpecIniFile ini(Path());
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "Width", 100), 640);
    // "Height" has no "=", so it is not a key at all and reads like a missing one.
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "Height", 200), 200);
    EXPECT_EQ(ini.ReadFloat("OPTIONS", "Scale", 1.0), 1.0);
    EXPECT_EQ(ini.ReadFloat("OPTIONS", "Ratio", 1.0), 0.75);
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "Count", 7), 7);
    std::array<std::int32_t, 3> steps{};
    ini.ReadIntegerArray("OPTIONS", "Steps", std::array<std::int32_t, 3>{-1, -2, -3}, steps);
    // The bad item takes the default of position 1, and the 5 after it keeps position 2.
    EXPECT_EQ(steps, (std::array<std::int32_t, 3>{3, -2, 5}));
    std::bitset<256> marks;
    ini.ReadSet("OPTIONS", "Marks", std::bitset<256>(), marks);
    EXPECT_EQ(marks, SetOf({2, 4}));
    EXPECT_EQ(ini.ReadFloat("OPTIONS", "Level", 0), 1.25);
    // The only change, made to cause a rewrite. The damaged lines go back as text, and the
    // defaults returned above are not written in their place.
    ini.WriteInteger("OPTIONS", "Count", 8);
  }
  EXPECT_EQ(ReadFileBytes(Path()),
            "[OPTIONS]\r\nWidth=640\r\nHeight\r\nScale=abc\r\nRatio=0,75\r\nCount=8\r\n"
            "Steps=3,q,5,\r\nMarks=2,4,\r\nLevel=1.25\r\n\r\n");
}

}  // namespace
}  // namespace pendrel
