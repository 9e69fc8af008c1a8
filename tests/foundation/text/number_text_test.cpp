/*
 * Pins down the exact results of number parsing and formatting, along with colour lookup, clamping
 * and sums that skip missing values. Most tests walk a table of inputs and expected results. The
 * parsers differ in what they leave behind on failure: an error position, an untouched variable or
 * a default. One test changes the process-wide locale and puts it back before it ends.
 */
#include "foundation/text/number_text.h"

#include <clocale>
#include <cstring>

#include <gtest/gtest.h>

#include "foundation/math/missing_value.h"

namespace pendrel {
namespace {

TEST(NumberText, HexDigits) {
  EXPECT_EQ(ByteToHex(0), "00");
  EXPECT_EQ(ByteToHex(0xAF), "AF");
  EXPECT_EQ(HexDigitValue('9'), 9);
  EXPECT_EQ(HexDigitValue('F'), 15);
  // Only upper-case hexadecimal digits count; -1 marks everything else tried here.
  EXPECT_EQ(HexDigitValue('f'), -1);
  EXPECT_EQ(HexDigitValue('G'), -1);
}

TEST(NumberText, IntegerParsing) {
  // Error positions count from 1. Input that ends too early fails one past its last character, so
  // "-" gives 2, while 2147483648 fails at 10, the digit that overflows.
  struct Case {
    const char* text;
    bool ok;
    int value;  // the number, or the error position
  } cases[] = {
      {"12 ", true, 12},
      {"-7", true, -7},
      {"+7", true, 7},
      {"  42", true, 42},
      {"1x", false, 2},
      {"", false, 1},
      {" ", false, 1},
      {"-", false, 2},
      {"1 2", false, 2},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, static_cast<int>(-2147483648LL)},
      {"2147483648", false, 10},
      {"1.5", false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No case expects -99, so a parser that leaves the variable unwritten is noticed on success
    // and on failure.
    std::int32_t v = -99;
    EXPECT_EQ(StrToIntCheck(c.text, v), c.ok);
    EXPECT_EQ(v, c.value);
    std::int32_t w = -99;
    EXPECT_EQ(StrToIntVar(c.text, w), c.ok);
    EXPECT_EQ(w, c.value);
  }
}

TEST(NumberText, FloatParsing) {
  // Comma and point are both accepted, but only once: "1,5,0" fails at its second comma, position
  // 4. A number too large for a double, such as 1e999, reports position 1.
  struct Case {
    const char* text;
    bool ok;
    double value;  // the number, or the error position
  } cases[] = {
      {"1,5", true, 1.5}, {"1.5  ", true, 1.5}, {"-0.25", true, -0.25}, {".5", true, 0.5},
      {"5.", true, 5.0},  {"1e3", true, 1000},  {"2.5E-1", true, 0.25}, {"abc", false, 1},
      {"", false, 1},     {"1,5,0", false, 4},  {"1e", false, 3},       {"1.2.3", false, 4},
      {"- 1", false, 2},  {"1e999", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double v = -99;
    EXPECT_EQ(StrToFloatCheck(c.text, v), c.ok);
    EXPECT_DOUBLE_EQ(v, c.value);
    double pair = -99;
    EXPECT_EQ(StrToFloatPair(c.text, pair), c.ok);
    EXPECT_DOUBLE_EQ(pair, c.ok ? c.value : -99);  // untouched on failure
  }
}

TEST(NumberText, FloatWithEitherSeparatorOrDefault) {
  double v = 0;
  EXPECT_TRUE(TryStrToFloatAnySep("2.5", v, 9));
  EXPECT_EQ(v, 2.5);
  EXPECT_TRUE(TryStrToFloatAnySep("2,5", v, 9));
  EXPECT_EQ(v, 2.5);
  EXPECT_FALSE(TryStrToFloatAnySep("no number", v, 9));
  // The failed call replaces the earlier 2.5 with the default.
  EXPECT_EQ(v, 9);
  EXPECT_EQ(StrToFloatDefault(" 3,75 ", 1e10), 3.75);
  EXPECT_EQ(StrToFloatDefault("", kMissing), kMissing);
}

TEST(NumberText, FixedNotationIgnoresTheLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // The text is copied because a later setlocale call may overwrite the string behind the returned
  // pointer.
  const std::string saved = previous ? previous : "C";
  // A locale with a decimal comma, when the machine has one.
  const bool comma_locale = std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") != nullptr ||
                            std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  EXPECT_EQ(FloatToFixed(8, 2, 3.14159), "    3.14");
  EXPECT_EQ(FloatToStrPoint(1.5), "1.5000");
  // The locale belongs to the whole process. The checks above are EXPECTs, so a failure there
  // still reaches this restoring call.
  std::setlocale(LC_NUMERIC, saved.c_str());
  if (!comma_locale) GTEST_LOG_(INFO) << "no decimal-comma locale installed";
}

TEST(NumberText, FixedAndAdaptiveTexts) {
  // The width is a minimum, so -123.46 overruns a width of 2 uncut, and a value that rounds to
  // zero loses its minus sign. For the K, M and B texts, 750000 already counts as 0.750M, while
  // 6e18 falls back to plain notation.
  struct Case {
    std::string got;
    const char* want;
  } cases[] = {
      {FloatToFixed(8, 2, 3.14159), "    3.14"},
      {FloatToFixed(2, 2, -123.456), "-123.46"},
      {FloatToFixed(6, 2, 0.125), "  0.12"},  // ties to even
      {FloatToFixed(6, 2, -0.001), "  0.00"},
      {FloatToFixed(0, 0, 2.5), "2"},
      {FloatToShort2(0), "0.0"},
      {FloatToShort2(-2.5), "-2.50"},
      {FloatToStrPoint(0.05), "0.05000"},
      {FloatToStrPoint(-3.25), "-3.2500"},
      {FloatToStrPoint(1234.567), "1234.57"},
      {FloatToShortKMB(499.9), "499.9000"},
      {FloatToShortKMB(-2500), "-2.500K"},
      {FloatToShortKMB(1500), "1.500K"},
      {FloatToShortKMB(750000), "0.750M"},
      {FloatToShortKMB(6e9), "6.000B"},
      {FloatToShortKMB(6e18), "6000000000000000000.0000"},
      {FloatToAdaptive(false, 0), "0.0"},
      {FloatToAdaptive(false, 0.00001234), "0.00001234"},
      {FloatToAdaptive(false, 1.5), "1.5"},
      {FloatToAdaptive(false, 2), "2.0"},
      {FloatToAdaptive(false, -1234.5), "-1234.5"},
      {FloatToAdaptive(true, 0.5), "0.5"},
      {OrdinalSuffix(1), "st"},
      {OrdinalSuffix(2), "nd"},
      {OrdinalSuffix(3), "rd"},
      {OrdinalSuffix(11), "th"},
      {OrdinalSuffix(21), "th"},
      {IntToShortStr(-15), "-15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(c.got, c.want);
  }
}

TEST(NumberText, ColorNames) {
  // Names match in either case and with blanks dropped, even inside the word. Red sits in the low
  // byte, so navy is 0x800000. Plain digits are taken as the value itself, and anything else
  // returns the default 7.
  EXPECT_EQ(ColorFromName("  navy ", 7), 0x800000u);
  EXPECT_EQ(ColorFromName("Red", 7), 0x0000FFu);
  EXPECT_EQ(ColorFromName("fuch sia", 7), 0xFF00FFu);
  EXPECT_EQ(ColorFromName("abc", 7), 7u);
  EXPECT_EQ(ColorFromName("255", 7), 255u);
  EXPECT_EQ(ColorFromName("", 7), 7u);
}

TEST(NumberText, RangesAndSums) {
  EXPECT_EQ(EnsureRangeInt(5, 10, 0), 5);
  EXPECT_EQ(EnsureRangeInt(-5, 10, 0), 0);
  EXPECT_EQ(EnsureRangeInt(50, 10, 0), 10);
  // The argument order differs from the integer version: here it is minimum, maximum, value, there
  // value, maximum, minimum.
  EXPECT_EQ(EnsureRangeFloat(0, 1, 1.5), 1);
  EXPECT_EQ(EnsureRangeFloat(0, 1, -1), 0);
  double a = 3, b = 1;
  OrderPair(a, b);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
  int x[3] = {1, 2, 3}, y[3] = {4, 5, 6};
  // The size is in bytes, and sizeof gives that only because x is an array here, not a pointer.
  SwapMemory(x, y, sizeof x);
  EXPECT_EQ(x[2], 6);
  EXPECT_EQ(y[0], 1);

  // A missing sum acts as empty, not as a number: the first real value replaces it, a missing
  // addend leaves 2 alone, and adding 3 then gives 5.
  double acc = kMissing;
  EXPECT_EQ(AddSkippingEmpty(acc, kMissing), kMissing);
  EXPECT_EQ(AddSkippingEmpty(acc, 2), 2);
  EXPECT_EQ(AddSkippingEmpty(acc, kMissing), 2);
  EXPECT_EQ(AddSkippingEmpty(acc, 3), 5);
}

TEST(NumberText, FormatUsesPoint) {
  EXPECT_EQ(StrFormat("%7.3f Mb", 12.5), " 12.500 Mb");
  // Formatted text longer than 255 characters must come out whole.
  EXPECT_EQ(StrFormat("%s", std::string(300, 'z').c_str()).size(), 300u);
}

}  // namespace
}  // namespace pendrel
