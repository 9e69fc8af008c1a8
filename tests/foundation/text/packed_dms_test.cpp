/*
 * Pins the two text forms used here: angles packed as degrees.minutes-seconds digits, so that
 * 55.4530 is 55 degrees 45 minutes 30 seconds, and byte strings written as hex between a begin and
 * an end mark. Table rows carry input and expected result, and a loop compares them under a trace
 * label. Angle tests go from plain conversion through splitting and joining to display text. The
 * hex tests write into a vector of lines and feed that same vector, or a hand-made damaged one, to
 * the reader.
 */
#include "foundation/text/packed_dms.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "foundation/text/hex_section.h"

namespace pendrel {
namespace {

// The two carry variants differ when seconds round up to 60. 1.0166 degrees is 1 degree 0 minutes
// 59.76 seconds: the plain form leaves 60 in the seconds place and gives 1.0060, the carrying form
// moves it on and gives 1.0100.
TEST(PackedDMS, Conversions) {
  struct Case {
    const char* name;
    double got;
    double want;
  } cases[] = {
      {"to packed", DecimalToPackedDMS(55.7583333), 55.4530},
      {"to decimal", PackedDMSToDecimal(55.4530), 55.0 + 45.0 / 60 + 30.0 / 3600},
      {"negative half", DecimalToPackedDMS(-0.5), -0.3000},
      {"no carry", DecimalToPackedDMS(1.0166), 1.0060},
      {"carry", DecimalToPackedDMSCarry(1.0166), 1.0100},
      {"carry keeps sign", DecimalToPackedDMSCarry(-0.5), -0.3000},
      {"seconds above 59 count", PackedDMSToDecimal(10.0099), 10 + 99.0 / 3600},
      {"negative to decimal", PackedDMSToDecimal(-74.0023), -(74 + 23.0 / 3600)},
      {"minute rounding up into degrees", RoundPackedToMinutes(10.5945), 11.0},
      {"minute rounding at 30 s", RoundPackedToMinutes(10.0030), 10.01},
      {"minute rounding down", RoundPackedToMinutes(-10.0029), -10.0},
      {"carried minutes complete a degree", DecimalToPackedDMSCarry(10.99999), 11.0},
      {"carried minutes keep the sign", DecimalToPackedDMSCarry(-10.99999), -11.0},
      {"60 minutes round into a degree", RoundPackedToMinutes(10.6000), 11.0},
      {"time zone", DecimalToPackedDMS(-5), -5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Packed values are decimal fractions with no exact binary form, so equality would be too
    // strict. One second is 0.0001 in a packed value, far above this tolerance.
    EXPECT_NEAR(c.got, c.want, 1e-12);
  }
}

// A whole part of 0 cannot hold a minus, so the sign travels in its own output: -0.3000 splits
// into 0, 30, 0 and -1.
TEST(PackedDMS, SplitAndJoinKeepSignBetweenMinusOneAndZero) {
  struct Case {
    double packed;
    int whole, minutes, seconds, sign;
  } cases[] = {
      {-0.3000, 0, 30, 0, -1},    {0.3000, 0, 30, 0, 1},  {55.4530, 55, 45, 30, 1},
      {-74.0023, -74, 0, 23, -1}, {-0.0001, 0, 0, 1, -1}, {0.0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.packed);
    // No row expects a 9, so an output the split leaves unwritten fails the comparison.
    int whole = 9, minutes = 9, seconds = 9, sign = 9;
    SplitPackedDMS(c.packed, whole, minutes, seconds, sign);
    EXPECT_EQ(whole, c.whole);
    EXPECT_EQ(minutes, c.minutes);
    EXPECT_EQ(seconds, c.seconds);
    EXPECT_EQ(sign, c.sign);
    // The whole part still has its own minus when it is not zero. Joining -74, 0, 23 with sign -1
    // must give -74.0023, so the sign may not be applied twice.
    EXPECT_DOUBLE_EQ(PackDMS(whole, minutes, seconds, sign), c.packed);
  }
  int whole = 0, minutes = 0, seconds = 0;
  // The form without a sign output loses the minus of an angle between -1 and 0.
  SplitPackedDMS(-0.3, whole, minutes, seconds);
  EXPECT_EQ(whole, 0);
  // The missing value does not wrap into an ordinary angle.
  SplitPackedDMS(1e10, whole, minutes, seconds);
  EXPECT_EQ(whole, 2147483647);
  SplitPackedDMS(-1e10, whole, minutes, seconds);
  // The lower limit is the negated upper one, not the smallest int, so its magnitude still fits an
  // int.
  EXPECT_EQ(whole, -2147483647);
  // With no sign argument the whole part decides, and the minutes extend it away from zero.
  EXPECT_DOUBLE_EQ(PackDMS(-3, 15, 0), -3.15);
}

// Mode 0 rounds to whole degrees, 2 to minutes and 4 to seconds, while 3 yields empty text.
// Rounding has to carry: 10.9917 is 10 degrees 59 minutes 30.12 seconds, which becomes 11.00 and
// not 10.60.
TEST(PackedDMS, AngleTexts) {
  struct Case {
    int mode;
    double decimal;
    const char* plain;
    // 0xB0 is the degree sign as a single byte. The literals below are split after it because a
    // hex escape takes in all hex digits that follow.
    const char* marks;
  } cases[] = {
      {0, 15.99, "16", "16\xB0"},
      {2, 15.5, " 15.30",
       " 15\xB0"
       "30'"},
      {2, 10.99, " 10.59",
       " 10\xB0"
       "59'"},  // 10 deg 59' 24"
      {2, 10.9917, " 11.00",
       " 11\xB0"
       "00'"},  // 10 deg 59' 30" rounds up a degree
      {4, 15.5, " 15.3000",
       " 15\xB0"
       "30'00\""},
      {4, 1.0166, "  1.0100",
       "  1\xB0"
       "01'00\""},
      {4, -0.5, " -0.3000",
       " -0\xB0"
       "30'00\""},
      {2, 10.99999, " 11.00",
       " 11\xB0"
       "00'"},  // 10 deg 59' 59.96"
      {4, 10.99999, " 11.0000",
       " 11\xB0"
       "00'00\""},
      {3, 15.5, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(PackedAngleText(c.mode, c.decimal), c.plain);
    EXPECT_EQ(PackedAngleTextMarks(c.mode, c.decimal), c.marks);
  }
}

TEST(HexSection, WriteAndRead) {
  std::vector<std::string> lines = {"old"};
  // Empty data still produces both marks, on one line, and the old contents of the vector are
  // replaced.
  WriteHexSection("", lines, "x");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "*X_BEGINS**X_ENDS*");

  std::string data;
  for (int i = 0; i < 16; ++i) data += static_cast<char>(i * 17);
  WriteHexSection(data, lines, "abc");
  ASSERT_EQ(lines.size(), 2u);
  // The 12 characters of the begin mark plus 13 bytes at three characters each make 51. The last
  // three bytes move to the second line with the end mark.
  EXPECT_EQ(lines[0].size(), 51u);
  EXPECT_EQ(lines[0].substr(0, 15), "*ABC_BEGINS*#00");
  EXPECT_EQ(lines[1], "#DD#EE#FF*ABC_ENDS*");

  std::string back = "junk";
  // The section was written as abc and is read as ABC, so the case of the name must not matter.
  ReadHexSection(lines, back, "ABC");
  EXPECT_EQ(back, data);

  std::string all_bytes;
  for (int b = 0; b < 256; ++b) all_bytes += static_cast<char>(b);
  WriteHexSection(all_bytes, lines, "Block");
  // All 256 byte values go through, including those of the star and the number sign, which cannot
  // be mistaken for marks because they are stored as digits.
  for (const std::string& line : lines) EXPECT_LE(line.size(), 51u);
  ReadHexSection(lines, back, "block");
  EXPECT_EQ(back, all_bytes);
}

// A damaged section gives empty data, not the part before the damage. In the padded row a number
// sign ends one line and its digit starts the next, so values may run across a line break.
TEST(HexSection, MalformedSectionsReadAsEmpty) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string want;
  } cases[] = {
      {"lower-case digit", {"*S_BEGINS*#0a*S_ENDS*"}, ""},
      {"no end mark", {"*S_BEGINS*#0A"}, ""},
      {"no start mark", {"#0A*S_ENDS*"}, ""},
      {"three digits", {"*S_BEGINS*#0A1*S_ENDS*"}, ""},
      {"one digit is padded", {"*S_BEGINS*#A#", "1*S_ENDS*"}, "\x0A\x01"},
      {"text around the marks", {"x*S_BEGINS*#41*S_ENDS*y"}, "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Old contents must be cleared even when the read fails.
    std::string data = "junk";
    ReadHexSection(c.lines, data, "s");
    EXPECT_EQ(data, c.want);
  }
}

}  // namespace
TEST(PackedDMS, AngleTextsOfValuesWithoutADegreeAreEmpty) {
  for (double x : {9.3e18, -9.3e18, 1e300, std::numeric_limits<double>::quiet_NaN(),
                   std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(PackedAngleText(0, x), "");
    EXPECT_EQ(PackedAngleTextMarks(0, x), "");
  }
  EXPECT_EQ(PackedAngleText(4, std::numeric_limits<double>::quiet_NaN()), "");
  EXPECT_EQ(PackedAngleTextMarks(2, -std::numeric_limits<double>::infinity()), "");
  // 9.1e18 is still below the 64-bit integer limit of about 9.22e18 and has a text; 9.3e18 above
  // is past it.
  EXPECT_EQ(PackedAngleText(0, 9.1e18), "9100000000000000001");
}

}  // namespace pendrel
