/*
 * Checks how an indicator record turns into captions, ini keys and panel decisions. Small builder
 * functions make a record of one kind with just that kind's fields set, and most tests feed such
 * records through tables or loops whose failures name the row. The ini tests write and read real
 * files in a temporary directory, and there the kind key decides which numbered keys matter and
 * which defaults apply. Several tests fill in stale or marker values first, so that a field left
 * alone can be told from one that was set.
 */
#include "price/indicators/indicator_settings.h"

#include <gtest/gtest.h>

#include "foundation/files/settings_file.h"
#include "foundation/program/program_flags.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using test::ProgramDirTest;
using test::ReadFileBytes;
using test::WriteFileBytes;

// Sets nothing but the kind, so the other fields stay as default construction leaves them. The
// whole-record comparison in the write and read test depends on that.
TIndicatorSettings Record(std::int32_t kind) {
  TIndicatorSettings s;
  s.SetKind(kind);
  return s;
}

TIndicatorSettings MovingAverage(std::int32_t window, std::int32_t method, std::int32_t field) {
  TIndicatorSettings s = Record(kIndexMovingAverage);
  s.SetMaWindow(window);
  s.SetMaMethod(method);
  s.SetMaField(field);
  return s;
}

TIndicatorSettings RelativeOscillator(std::int32_t w1, std::int32_t w2, std::int32_t w3,
                                      std::int32_t method, std::int32_t field) {
  TIndicatorSettings s = Record(kIndexRelativeOscillator);
  s.SetRpoWindow1(w1);
  s.SetRpoWindow2(w2);
  s.SetRpoWindow3(w3);
  s.SetRpoMethod(method);
  s.SetRpoField(field);
  return s;
}

// The curvature is fixed at 1.5 for each form, but in the captions it shows only for form 1, as
// "Curv=1.500" in the long text and "Curv= 1.50" in the short one.
TIndicatorSettings Zigzag(double percent, std::int32_t form) {
  TIndicatorSettings s = Record(kIndexZigzag);
  s.SetZigPercent(percent);
  s.SetZigForm(form);
  s.SetZigCurvature(1.5);
  return s;
}

TIndicatorSettings Standard(std::int32_t code) {
  TIndicatorSettings s = Record(kIndexStandard);
  s.SetStdField(code);
  return s;
}

// The text starts as "unchanged" so that two outcomes stay apart: kind -1 leaves the caller's
// string alone, while standard code 300 replaces it with an empty one.
std::string Long(const TIndicatorSettings& s) {
  std::string text = "unchanged";
  IndicatorCaption(s, text);
  return text;
}
std::string Short(const TIndicatorSettings& s) {
  std::string text = "unchanged";
  IndicatorShortCaption(s, text);
  return text;
}

TEST(IndicatorCaptions, LongAndShort) {
  TIndicatorSettings big = Record(kIndexBigChanges);
  big.SetBigMinChange(2);
  // Both copies are taken after the minimum change is set, so all three records show 2.00 and
  // differ only in the unit.
  TIndicatorSettings big_percent = big;
  big_percent.SetBigInPercent(1);
  TIndicatorSettings big_odd = big;
  // A unit value other than 0 or 1 gets neither " pt" nor "%", and the closing bracket goes with
  // them: the caption stops at "Big Changes ( 2.00".
  big_odd.SetBigInPercent(7);
  TIndicatorSettings rsi = Record(kIndexRsi);
  rsi.SetRsiPeriod(14);
  TIndicatorSettings adx = Record(kIndexAdx);
  adx.SetAdxPeriod(10);
  TIndicatorSettings hurst = Record(kIndexHurst);
  hurst.SetHurstWindow(50);
  TIndicatorSettings momentum = Record(kIndexSmoothMomentum);
  momentum.SetSmWindow(2);
  momentum.SetSmLag(5);
  TIndicatorSettings osc = Record(kIndexOscillator);
  osc.SetOscWindow(12);
  osc.SetOscField(3);
  // One row gives a record and both of its captions. Percentages are padded to five characters
  // with two decimals, so 5 prints as " 5.00" and 12.5 as "12.50"; the blank after the bracket is
  // part of the expected text. The moving average caption shows field and window but not the
  // method, whereas the relative oscillator shows its method as a word.
  struct Case {
    const char* name;
    TIndicatorSettings settings;
    const char* long_caption;
    const char* short_caption;
  } cases[] = {
      {"close", Standard(3), "Close", "Close"},
      {"code 7", Standard(7), "% High-Low (True range)", "% H-L"},
      {"moving average", MovingAverage(10, 0, 3), "MA(Close W=10)", "MA(Close W=10)"},
      {"oscillator", osc, "Osc.(Close W=12)", "OSC(W=12)"},
      {"relative (H+L+C)/3", RelativeOscillator(10, 20, 0, 1, 6),
       "Rel. Osc.(10,20,0 (H+L+C)/3,Exp)", "RPO(10,20,0,Exp)"},
      {"relative (H+L)/2", RelativeOscillator(1, 5, 5, 2, 7), "Rel. Osc.(1,5,5 (H+L)/2,Sym1)",
       "RPO(1,5,5,Sym1)"},
      {"relative on open", RelativeOscillator(1, 5, 5, 3, 0), "Rel. Osc.(1,5,5 Open,Sym2)",
       "RPO(1,5,5,Sym2)"},
      {"macd", Record(kIndexMacd), "MACD(12,26,9)", "MACD"},
      {"zigzag", Zigzag(5, 0), "Zigzag ( 5.00%)", "ZIGZAG ( 5.00%)"},
      {"detrended zigzag", Zigzag(12.5, 1), "Detr. Zig.(12.50%), Curv=1.500)",
       "DETR ZIGZAG(12.50% Curv= 1.50)"},
      {"trend zones", Zigzag(5, 2), "Up/Down Trend Zones ( 5.00%)", "UP/DOWN TR. ZONES ( 5.00%)"},
      {"half way", Zigzag(5, 3), "Half way zones ( 5.00%)", "HALF WAY TR. ZONES ( 5.00%)"},
      {"trend phase", Zigzag(5, 4), "Trend Phase ( 5.00%)", "TREND PHASE ( 5.00%)"},
      {"zigzag form 5", Zigzag(5, 5), "unchanged", "unchanged"},
      {"intraday", Record(kIndexIntradayChange), "Intraday Change", "Intr Ch"},
      {"volatility", Record(kIndexVolatility), "Volatility", "VX"},
      {"rsi", rsi, "RSI(14)", "RSI(14)"},
      {"big changes", big, "Big Changes ( 2.00 pt)", "Big Ch ( 2.00 pt)"},
      {"big changes %", big_percent, "Big Changes ( 2.00%)", "Big Ch ( 2.00%)"},
      {"big changes, odd unit", big_odd, "Big Changes ( 2.00", "Big Ch ( 2.00"},
      {"adx", adx, "ADX 10", "ADX 10"},
      {"hurst", hurst, "Hurst 50", "HURST 50"},
      {"smooth momentum", momentum, "Smooth Momentum(MA=2 ,Lag=5)", "SM MOMENT(2,5)"},
      {"none", Record(-1), "unchanged", "unchanged"},
      {"kind 13", Record(13), "unchanged", "unchanged"},
      {"kind 100", Record(kUseDefaultIndexKind), "unchanged", "unchanged"},
      // Indexes outside their tables (from a damaged profile) give no text
      // for their part.
      {"MA field 40", MovingAverage(10, 0, 40), "MA( W=10)", "MA( W=10)"},
      {"MA field -1", MovingAverage(10, 0, -1), "MA( W=10)", "MA( W=10)"},
      {"RPO method 12", RelativeOscillator(1, 2, 3, 12, 3), "Rel. Osc.(1,2,3 Close)", "RPO(1,2,3)"},
      {"RPO field 9", RelativeOscillator(1, 2, 3, 1, 9), "Rel. Osc.(1,2,3,Exp)", "RPO(1,2,3,Exp)"},
      {"code 300", Standard(300), "", ""},
  };
  for (const Case& c : cases) {
    // Adds the row's name to a failure message, as the loop would otherwise report the same source
    // position for every row.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Long(c.settings), c.long_caption);
    EXPECT_EQ(Short(c.settings), c.short_caption);
  }
}

using IndicatorKeys = ProgramDirTest;

// Writes one record per slot, reads each into a fresh record and expects equality. Non-default
// values are used so that a key lost on either side shows up.
TEST_F(IndicatorKeys, WriteThenReadKeepsEveryKind) {
  TIndicatorSettings zig = Zigzag(7.25, 1);
  zig.SetZigHighLow(true);
  zig.SetZigField(2);
  zig.SetZigSmooth(3);
  zig.SetZigSkipGaps(true);
  zig.SetZigWaveHL(1);
  zig.SetZigForce(1);
  zig.SetZigLastWave(60);
  TIndicatorSettings vol = Record(kIndexVolatility);
  vol.SetVolKind(1);
  vol.SetVolMethod(2);
  vol.SetVolAlpha(0.15);
  vol.SetVolThreshold(0.001);
  TIndicatorSettings big = Record(kIndexBigChanges);
  big.SetBigInPercent(1);
  big.SetBigMinChange(2.5);
  TIndicatorSettings hurst = Record(kIndexHurst);
  hurst.SetHurstWindow(30);
  hurst.SetHurstKind(2);
  TIndicatorSettings momentum = Record(kIndexSmoothMomentum);
  momentum.SetSmField(7);
  momentum.SetSmWindow(9);
  momentum.SetSmMethod(1);
  momentum.SetSmLag(4);
  TIndicatorSettings rsi = Record(kIndexRsi);
  rsi.SetRsiPeriod(21);
  TIndicatorSettings adx = Record(kIndexAdx);
  adx.SetAdxPeriod(9);
  // Each record is built from a fresh one and holds values for its own kind only. A record with
  // leftovers from another kind would fail the full comparison below, because such fields are not
  // stored.
  const TIndicatorSettings records[] = {Standard(12),
                                        MovingAverage(10, 1, 3),
                                        RelativeOscillator(1, 50, 50, 1, 6),
                                        zig,
                                        vol,
                                        big,
                                        hurst,
                                        momentum,
                                        rsi,
                                        adx,
                                        Record(kIndexMacd)};
  const std::string file = dir_.file("profile.ini");
  {
    // The inner block ends this object's life before the same file is opened again for reading and
    // before its bytes are compared.
    TSpecIniFile ini(file);
    for (std::size_t i = 0; i < std::size(records); ++i)
      WriteIndicatorSettings(ini, "SLOT" + std::to_string(i), records[i]);
  }
  TSpecIniFile ini(file);
  for (std::size_t i = 0; i < std::size(records); ++i) {
    SCOPED_TRACE(i);
    TIndicatorSettings read;
    ReadIndicatorSettings(ini, "SLOT" + std::to_string(i), read);
    // This comparison looks only at the fields that belong to the kind; the next one covers the
    // entire record.
    EXPECT_TRUE(SameIndicatorSettings(read, records[i]));
    EXPECT_EQ(read, records[i]);  // no stale fields of other kinds were written
  }
  // Slot 3 is the zigzag record, and its section is compared byte by byte, so key order and line
  // ends count. Doubles are stored with ten decimals, true as 1, K7 comes before K6, and K18 packs
  // ZigForce and ZigLastWave into one text, "1;60".
  EXPECT_NE(
      ReadFileBytes(file).find("[SLOT3]\r\nIIINNDEX_Kind=5\r\nIIINNDEX_K1=1\r\nIIINNDEX_K2=2\r\n"
                               "IIINNDEX_K3=3\r\nIIINNDEX_K4=7.2500000000\r\nIIINNDEX_K5=1\r\n"
                               "IIINNDEX_K7=1.5000000000\r\nIIINNDEX_K6=1\r\nIIINNDEX_K17=1\r\n"
                               "IIINNDEX_K18=1;60\r\n"),
      std::string::npos);
}

TEST_F(IndicatorKeys, KindsWithoutParametersStoreTheKindAlone) {
  const std::string file = dir_.file("kinds.ini");
  {
    TSpecIniFile ini(file);
    for (const std::int32_t kind : {4, 6, -1}) {
      TIndicatorSettings s = MovingAverage(10, 1, 3);  // stale fields of another kind
      s.SetKind(kind);
      WriteIndicatorSettings(ini, "K" + std::to_string(kind), s);
    }
  }
  // The moving average's 10, 1 and 3 must not appear under any of these kinds. Each section closes
  // with an empty line, and a negative kind is written with its sign.
  EXPECT_EQ(ReadFileBytes(file),
            "[K4]\r\nIIINNDEX_Kind=4\r\n\r\n[K6]\r\nIIINNDEX_Kind=6\r\n\r\n[K-1]\r\nIIINNDEX_Kind=-"
            "1\r\n\r\n");
  TSpecIniFile ini(file);
  // Starts with relative oscillator values to show that reading kind 6 replaces the kind and
  // leaves the rest, so the second window is still 4.
  TIndicatorSettings read = RelativeOscillator(3, 4, 5, 1, 2);
  ReadIndicatorSettings(ini, "K6", read);
  EXPECT_EQ(read.Kind(), 6);
  EXPECT_EQ(read.RpoWindow2(), 4);
}

TEST_F(IndicatorKeys, MissingKeysTakeTheKindsDefaults) {
  // Everything below reads this file, so a failed write ends the test at once. Most sections hold
  // just a kind, and the others add values that are out of range, unreadable or paired.
  ASSERT_TRUE(WriteFileBytes(
      dir_.file("bare.ini"),
      "[RSI]\r\nIIINNDEX_Kind=8\r\n[ADX]\r\nIIINNDEX_Kind=10\r\n[HURST]\r\nIIINNDEX_Kind=11\r\n"
      "[SM]\r\nIIINNDEX_Kind=12\r\n[ZIG]\r\nIIINNDEX_Kind=5\r\n[MA]\r\nIIINNDEX_Kind=1\r\n"
      "[WAVE7]\r\nIIINNDEX_Kind=5\r\nIIINNDEX_K17=7\r\nIIINNDEX_K18=x;70\r\n"
      "[WAVE-3]\r\nIIINNDEX_Kind=5\r\nIIINNDEX_K17=-3\r\nIIINNDEX_K4=abc\r\n"
      "[PAIR]\r\nIIINNDEX_Kind=5\r\nIIINNDEX_K18=1;60\r\n"
      "[NOKIND]\r\nIIINNDEX_K1=99\r\n"));
  TSpecIniFile ini(dir_.file("bare.ini"));
  // Takes the record by value, so each call begins with the same stale fields and no section's
  // result leaks into the next.
  const auto read = [&](const char* section, TIndicatorSettings s) {
    ReadIndicatorSettings(ini, section, s);
    return s;
  };
  // Values chosen to differ from the defaults under test, such as period 3 against 14. A result of
  // 14 then proves that the default was applied, and a result of 3 that the old value was kept.
  TIndicatorSettings stale;
  stale.SetRsiPeriod(3);
  stale.SetAdxPeriod(3);
  stale.SetHurstWindow(3);
  stale.SetHurstKind(3);
  stale.SetSmField(9);
  stale.SetZigCurvature(9);
  stale.SetZigWaveHL(1);
  stale.SetZigForce(1);
  stale.SetZigLastWave(40);
  stale.SetZigPercent(3);
  stale.SetMaWindow(12);
  EXPECT_EQ(read("RSI", stale).RsiPeriod(), 14);
  EXPECT_EQ(read("ADX", stale).AdxPeriod(), 14);
  EXPECT_EQ(read("HURST", stale).HurstWindow(), 14);
  EXPECT_EQ(read("HURST", stale).HurstKind(), 0);
  const TIndicatorSettings sm = read("SM", stale);
  EXPECT_EQ(sm.SmField(), 3);
  EXPECT_EQ(sm.SmWindow(), 2);
  EXPECT_EQ(sm.SmMethod(), 0);
  EXPECT_EQ(sm.SmLag(), 5);
  const TIndicatorSettings zig = read("ZIG", stale);
  // A missing curvature keeps the record's own.
  EXPECT_EQ(zig.ZigCurvature(), 9);
  // Unlike the curvature, a missing K17 does not keep the old value: the stale 1 becomes 0.
  EXPECT_EQ(zig.ZigWaveHL(), 0);
  EXPECT_EQ(zig.ZigForce(), 1);  // no pair text: both bytes kept
  EXPECT_EQ(zig.ZigLastWave(), 40);
  EXPECT_EQ(zig.ZigPercent(), 3);
  EXPECT_EQ(read("MA", stale).MaWindow(), 12);  // kinds without defaults keep the record's values
  // A stored 7 is read as 1. In "x;70" the halves are handled separately: the first is unreadable
  // and keeps the stale 1, the second replaces 40 with 70.
  const TIndicatorSettings wave7 = read("WAVE7", stale);
  EXPECT_EQ(wave7.ZigWaveHL(), 1);
  EXPECT_EQ(wave7.ZigForce(), 1);  // "x" does not read
  EXPECT_EQ(wave7.ZigLastWave(), 70);
  const TIndicatorSettings wave_minus = read("WAVE-3", stale);
  // The stored -3 becomes 0, so neither 7 nor -3 survives as such in this field.
  EXPECT_EQ(wave_minus.ZigWaveHL(), 0);
  EXPECT_EQ(wave_minus.ZigPercent(), 3);  // a float that does not read keeps the value
  // Starts from a fresh record instead of the stale one, so that 60 has to come from the pair
  // text.
  const TIndicatorSettings pair = read("PAIR", Record(5));
  EXPECT_EQ(pair.ZigForce(), 1);
  EXPECT_EQ(pair.ZigLastWave(), 60);
  // Without a kind key the record keeps its kind.
  const TIndicatorSettings no_kind = read("NOKIND", Standard(3));
  EXPECT_EQ(no_kind.Kind(), 0);
  EXPECT_EQ(no_kind.StdField(), 99);
}

TEST(IndicatorPenPairs, TwoBytesAsText) {
  EXPECT_EQ(PenPairToText(1, 60), "1;60");
  std::uint8_t a = 5;
  std::uint8_t b = 6;
  // Without a semicolon only the first byte is set, and the second keeps its 6.
  TextToPenPair(a, b, "7");
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 6);
  // An empty first half keeps 7. The second number is cut to its low byte, so 300 is stored as 44.
  TextToPenPair(a, b, ";300");
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 300 & 0xFF);
  TextToPenPair(a, b, "");
  EXPECT_EQ(a, 7);
}

TEST(IndicatorQuestions, SameSettings) {
  TIndicatorSettings macd_a = MovingAverage(10, 0, 3);
  macd_a.SetKind(kIndexMacd);
  TIndicatorSettings macd_b = RelativeOscillator(1, 2, 3, 1, 6);
  macd_b.SetKind(kIndexMacd);
  EXPECT_TRUE(SameIndicatorSettings(macd_a, macd_b));  // stale fields do not count
  EXPECT_FALSE(SameIndicatorSettings(Standard(3), Standard(4)));
  EXPECT_FALSE(SameIndicatorSettings(Standard(3), MovingAverage(0, 0, 0)));
  EXPECT_TRUE(SameIndicatorSettings(MovingAverage(10, 1, 3), MovingAverage(10, 1, 3)));
  // Only the method differs here, which is enough to make two moving averages unequal.
  EXPECT_FALSE(SameIndicatorSettings(MovingAverage(10, 1, 3), MovingAverage(10, 2, 3)));
  TIndicatorSettings zig = Zigzag(5, 0);
  TIndicatorSettings other = zig;
  other.SetZigLastWave(50);
  EXPECT_FALSE(SameIndicatorSettings(zig, other));
  // Kind -1 has no fields to compare, so two such records are equal.
  EXPECT_TRUE(SameIndicatorSettings(Record(-1), Record(-1)));
}

TEST(IndicatorQuestions, PanelsScalesSignalsAndLevels) {
  // Held until the test ends, because the loop below changes the shared Program() state.
  const test::SavedProgramState saved;
  // The three answers are separate questions. Every oscillator row also wants its own panel, but
  // volume and intraday want one without being oscillators, and MACD is an oscillator without
  // signals. For a zigzag the form matters: form 0 shares the price panel, form 1 does not, and
  // form 2 also loses the signals.
  struct Case {
    const char* name;
    TIndicatorSettings settings;
    bool oscillator, own_panel, signals;
  } cases[] = {
      {"close", Standard(3), false, false, true},
      {"volume", Standard(4), false, true, false},
      {"rsi slot", Standard(6), true, true, false},
      {"code 7", Standard(7), true, true, false},
      {"code 12", Standard(12), false, false, true},
      {"code 14", Standard(14), true, true, false},
      {"code 80", Standard(80), true, true, true},
      {"code 300", Standard(300), false, false, false},
      {"moving average", MovingAverage(10, 0, 3), false, false, true},
      {"relative", RelativeOscillator(1, 5, 5, 1, 3), true, true, true},
      {"macd", Record(kIndexMacd), true, true, false},
      {"zigzag", Zigzag(5, 0), false, false, true},
      {"detrended zigzag", Zigzag(5, 1), true, true, true},
      {"zones", Zigzag(5, 2), true, true, false},
      {"intraday", Record(kIndexIntradayChange), false, true, true},
      {"smooth momentum", Record(kIndexSmoothMomentum), true, true, false},
      {"none", Record(-1), false, false, false},
      {"kind 100", Record(kUseDefaultIndexKind), false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsOscillatorIndicator(c.settings), c.oscillator);
    // Set on each pass, since the previous one ended with 0. With 0 no indicator gets its own
    // panel, not even the RSI, so the expected column holds only for a nonzero value.
    Program().VolumeRectPart = 35;
    EXPECT_EQ(NeedsOwnPanel(c.settings), c.own_panel);
    Program().VolumeRectPart = 0;
    EXPECT_FALSE(NeedsOwnPanel(c.settings));
    EXPECT_EQ(HasBuySellSignals(c.settings), c.signals);
  }

  EXPECT_TRUE(IsVolumeSettings(Standard(4)));
  EXPECT_FALSE(IsVolumeSettings(Standard(3)));
  EXPECT_TRUE(IsKind100(Record(kUseDefaultIndexKind)));
  EXPECT_FALSE(IsKind100(Record(12)));

  // The value -1 is none of the expected levels, so it shows that a false result leaves both
  // outputs untouched.
  double lower = -1;
  double upper = -1;
  EXPECT_FALSE(IndicatorLevelLines(MovingAverage(10, 0, 3), lower, upper));
  EXPECT_EQ(lower, -1);
  EXPECT_EQ(upper, -1);
  EXPECT_TRUE(IndicatorLevelLines(Standard(6), lower, upper));
  EXPECT_EQ(lower, 30);
  EXPECT_EQ(upper, 70);
  EXPECT_TRUE(IndicatorLevelLines(Record(kIndexAdx), lower, upper));
  EXPECT_EQ(lower, 20);
  EXPECT_EQ(upper, 40);
  // The ADX call in between left 40 in the upper level, so 70 here cannot be a leftover from
  // standard code 6.
  EXPECT_TRUE(IndicatorLevelLines(Record(kIndexRsi), lower, upper));
  EXPECT_EQ(upper, 70);
}

}  // namespace
}  // namespace pendrel
