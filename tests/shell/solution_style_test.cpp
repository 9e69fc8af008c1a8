/*
 * Pins down how a solution style is stored and which bars it selects. AllOptionsToText joins six
 * parts, each split again into fields, and AllOptionsFromText takes the text apart, so most tests
 * write a style, look at the text and read it back into an object that already holds other values.
 * The ini entry and the style file carry that same text, and the binary encoders are checked by
 * size and offset. The last tests lay criteria over a 200-bar table whose LBC is the last day and
 * compare the bar numbers that come out.
 */
#include "shell/solution_style.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/short_string.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "shell/lbc_profile.h"

namespace pendrel {
namespace {

// The style text nests its separators: this one between parts, kField between the fields of a
// part, and \x04 between the entries of one list field. \x03 ends a line of the description.
constexpr char kPart = '\x02';
constexpr char kField = '\x01';

// Copies each view that SplitFields returns into a string. Callers pass temporaries such as
// AllOptionsToText(...), and views into those would dangle once the call's statement ends.
std::vector<std::string> Split(const std::string& s, char separator) {
  std::vector<std::string> out;
  for (std::string_view f : SplitFields(s, separator)) out.emplace_back(f);
  return out;
}

// A style with every field away from its default.
T_PD_All_Options ChangedStyle() {
  T_PD_All_Options o;
  o.Name = "Gann weekly";
  // Each line of a description ends with \x03, the last one too.
  o.Description = "first line\x03second line\x03";
  o.AstroCycles.Algorithm = 0;
  o.AstroCycles.MemoryCycles = 7.25;
  o.AstroCycles.Overtones = 3;
  o.AstroCycles.MinOvertoneTicks = 11;
  o.AstroCycles.VerifyCycles = 0.8;
  o.AstroCycles.CriticalCorrelation = 0.333;
  o.AstroCycles.IndependentIntervals = 4;
  o.AstroCycles.RestrictionBars = 5000;
  // Object 200 is the highest the text can hold, and object 1 is one the default set leaves out,
  // so neither end of the set can be lost unnoticed.
  o.AstroCycles.Objects = ObjectSet{1, 10, 39, 200};
  o.AstroCycles.OrbAccuracy = 12.5;
  o.AstroCycles.OrbAccuracyInner = 3;
  o.AstroCycles.OrbAccuracyMoon = 40;
  o.AstroRegime = {3, 250, 2.5, 16};
  o.FixedCycles.BasicInterval = 2;
  o.FixedCycles.LastBars = 400;
  o.FixedCycles.MemoryCycles = 9.5;
  o.FixedCycles.Overtones = 2;
  o.FixedCycles.MinOvertoneTicks = 4;
  o.FixedCycles.MinCycleTicks = 9;
  o.FixedCycles.CriticalPeriodTicks = 300;
  o.FixedCycles.MetricMode = 2;
  o.FixedCycles.Metric = {1, 2, 3, 1, 2};
  o.FixedCycles.WaveletCycles = 3;
  o.FixedCycles.RestrictionBars = 20000;
  o.FixedCycles.WaveForm = 2;
  o.FixedCycles.WaveFormBorders = 1;
  o.FixedCycles.StrongestCycles = 7;
  // A value as small as 1e-5 checks that the number's text form keeps small fractions.
  o.FixedCyclesRegime = {0, 100, 1e-5, 64};
  return o;
}

TEST(SolutionStyleTest, GroupsKeepTheirStoredSizes) {
  std::string bytes;
  EncodeProjectionLineCriteria(TProjectionLineCriteria{}, bytes);
  // Stored records depend on these sizes and offsets, so a changed size means that data already
  // written no longer lines up.
  EXPECT_EQ(bytes.size(), 97u);
  // The object set's 32 bytes at offset 41: objects 0 and 2..9.
  EXPECT_EQ(static_cast<unsigned char>(bytes[41]), 0xFDu);
  // Bit 0 of a byte is its lowest object: objects 0 and 2..7 give 0xFD in the first byte, objects
  // 8 and 9 give 0x03 in the second.
  EXPECT_EQ(static_cast<unsigned char>(bytes[42]), 0x03u);
  // The encoder replaces what the string held. If it appended, the size here would be 117 and not
  // 20.
  EncodeTrainingRegimeOptions(TTrainingRegimeOptions{}, bytes);
  EXPECT_EQ(bytes.size(), 20u);
  EncodeFixedCyclesOptions(TFixedCyclesOptions{}, bytes);
  EXPECT_EQ(bytes.size(), 73u);
  // StrongestCycles, the last field, at offset 69.
  EXPECT_EQ(bytes[69], 5);
}

TEST(SolutionStyleTest, TextRoundTrips) {
  for (const auto& [name, style] :
       {std::pair{"defaults", DefaultSolutionStyle()}, std::pair{"changed", ChangedStyle()}}) {
    SCOPED_TRACE(name);
    const std::string text = AllOptionsToText(style);
    // The target starts out with changed values, so in the defaults case a field the reader
    // skipped would keep its old value and fail the comparison.
    T_PD_All_Options back = ChangedStyle();
    back.Name = "something else";
    AllOptionsFromText(back, text);
    EXPECT_EQ(back, style);
    // Name, description, criteria, a training regime, the fixed cycles and the second regime, in
    // that order.
    EXPECT_EQ(Split(text, kPart).size(), 6u);
  }
  const std::string text = AllOptionsToText(DefaultSolutionStyle());
  const std::vector<std::string> parts = Split(text, kPart);
  EXPECT_EQ(parts[0], "Default Style");
  // An empty description is written as one blank, as an empty name is.
  EXPECT_EQ(parts[1], " ");
  const std::vector<std::string> criteria = Split(parts[2], kField);
  ASSERT_EQ(criteria.size(), 12u);
  // Every object number is followed by '*', the last one included.
  EXPECT_EQ(criteria[7], "0*2*3*4*5*6*7*8*9*");
  EXPECT_EQ(criteria[1], "6.0");
  EXPECT_EQ(criteria[11], "10000000");
  EXPECT_EQ(Split(parts[4], kField).size(), 14u);
  // The metric's five entries share one field. The literal is cut after each \x04 because a hex
  // escape takes every hex digit that follows, and "\x040" would be a single character.
  EXPECT_EQ(Split(parts[4], kField)[9],
            "0\x04"
            "0\x04"
            "0\x04"
            "0\x04"
            "0");
}

// Writing drops the separator characters but does not shorten a name; the cut to 50 characters
// happens on reading. A blank name reads back as the default one.
TEST(SolutionStyleTest, NamesAndDescriptionsCannotBreakTheText) {
  struct Case {
    const char* label;
    std::string name;
    std::string written;
    std::string read_back;
  } cases[] = {
      {"a part separator is dropped", "Gann\x02week", "Gannweek", "Gannweek"},
      {"field and line separators too",
       "a\x01"
       "b\x03"
       "c",
       "abc", "abc"},
      {"an empty name is a blank", "", " ", "Default Style"},
      {"a long name is cut to 50", std::string(60, 'n'), std::string(60, 'n'),
       std::string(50, 'n')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    T_PD_All_Options o;
    o.Name = c.name;
    const std::string text = AllOptionsToText(o);
    EXPECT_EQ(Split(text, kPart)[0], c.written);
    T_PD_All_Options back;
    AllOptionsFromText(back, text);
    EXPECT_EQ(back.Name, c.read_back);
  }
  T_PD_All_Options o;
  // The separator inside a line is dropped and each line then gets its own \x03, so the empty
  // third line leaves a bare \x03. DescriptionToLines does not give that trailing empty line back.
  LinesToDescription(o, {"one\x02", "two\x03x", ""});
  EXPECT_EQ(o.Description, "one\x03twox\x03\x03");
  EXPECT_EQ(DescriptionToLines(o), (std::vector<std::string>{"one", "twox"}));
  T_PD_All_Options back;
  AllOptionsFromText(back, AllOptionsToText(o));
  EXPECT_EQ(back.Description, o.Description);
}

TEST(SolutionStyleTest, ObjectsReadFromWordsInRange) {
  // Objects 0..200 are what the writer writes: one above them read in would
  // be saved as the blank that reads as the default set.
  struct Case {
    const char* label;
    std::string field;
    ObjectSet expected;
  } cases[] = {
      {"members and separators", "1*;7*200*", ObjectSet{1, 7, 200}},
      {"other words are skipped", "x*3*300*-1*4.5*12*201*255", ObjectSet{3, 12}},
      {"only words outside 0..200", "201*255*256*-3*abc*", ObjectSet{0, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"empty", "", ObjectSet{0, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TProjectionLineCriteria criteria;
    // Object 33 is in no expected set, so a reader that added to the set instead of replacing it
    // would fail every row.
    criteria.Objects = ObjectSet{33};
    // Seven valid fields come first because the objects are the eighth field, index 7. A word
    // counts only if it is a whole number in 0..200, and a field without one such word gives the
    // default set.
    SpectrumOptionsFromText(criteria, std::string("1\x01"
                                                  "6\x01"
                                                  "6\x01"
                                                  "8\x01"
                                                  "1.2\x01"
                                                  "0.15\x01"
                                                  "2\x01") +
                                          c.field);
    EXPECT_EQ(criteria.Objects, c.expected);
    // What was read is written and read back as it is.
    TProjectionLineCriteria back;
    SpectrumOptionsFromText(back, SpectrumOptionsToText(criteria));
    EXPECT_EQ(back.Objects, criteria.Objects);
  }
}

TEST(SolutionStyleTest, MissingAndBadFieldsKeepDefaultsOrFallbacks) {
  // Only the name, the description and the criteria.
  T_PD_All_Options o = ChangedStyle();
  const std::vector<std::string> parts = Split(AllOptionsToText(ChangedStyle()), kPart);
  AllOptionsFromText(o, parts[0] + kPart + parts[1] + kPart + parts[2]);
  EXPECT_EQ(o.AstroCycles, ChangedStyle().AstroCycles);
  EXPECT_EQ(o.AstroRegime, TTrainingRegimeOptions{});
  EXPECT_EQ(o.FixedCycles, TFixedCyclesOptions{});
  EXPECT_EQ(o.FixedCyclesRegime, TTrainingRegimeOptions{});

  // Bad numbers keep the defaults; a comma is read as the decimal point; a
  // missing restriction falls back to 1,000,000 rather than the default.
  TProjectionLineCriteria c;
  // The fields in order are Algorithm (bad), MemoryCycles, Overtones (empty) and MinOvertoneTicks;
  // the rest are absent.
  SpectrumOptionsFromText(c,
                          "x\x01"
                          "7,5\x01"
                          "\x01"
                          "9");
  EXPECT_EQ(c.Algorithm, 1);
  EXPECT_EQ(c.MemoryCycles, 7.5);
  EXPECT_EQ(c.Overtones, 6);
  EXPECT_EQ(c.MinOvertoneTicks, 9);
  EXPECT_EQ(c.VerifyCycles, 1.2);
  EXPECT_EQ(c.RestrictionBars, 1000000);
  EXPECT_EQ(c.Objects, (ObjectSet{0, 2, 3, 4, 5, 6, 7, 8, 9}));

  TFixedCyclesOptions f;
  // Not the default of 5, so the check below proves that a field absent from the text is
  // overwritten.
  f.StrongestCycles = 9;
  FixedCyclesFromText(f,
                      "0\x01"
                      "abc");
  EXPECT_EQ(f.BasicInterval, 0);
  EXPECT_EQ(f.LastBars, 1000);
  EXPECT_EQ(f.StrongestCycles, 5);
  EXPECT_EQ(f.RestrictionBars, 1000000);

  TTrainingRegimeOptions r;
  TrainingRegimeFromText(r,
                         "2\x01"
                         "\x01"
                         "bad\x01"
                         "8");
  // The empty second field and the bad third one give the defaults 1000 and 6.0, while the good
  // values around them are kept.
  EXPECT_EQ(r, (TTrainingRegimeOptions{2, 1000, 6.0, 8}));

  // An empty text has an empty name part.
  AllOptionsFromText(o, "");
  // Without any text the name stays empty. Only a written blank turns into "Default Style".
  T_PD_All_Options unnamed = DefaultSolutionStyle();
  unnamed.Name.clear();
  EXPECT_EQ(o, unnamed);
}

TEST(SolutionStyleTest, Summaries) {
  EXPECT_EQ(ModelSettingsSummary(TFixedCyclesOptions{}), "Sm=12;ov=6;min=8;strong=5;r=1000000");
  struct Case {
    const char* label;
    TFixedCyclesOptions f;
    std::string expected;
  };
  // BasicInterval picks the opening words: 0 gives "All bars" and 2 the LastBars count, while the
  // default prints "Sm=". A restriction of 10000000 counts as none and drops the "r=" item, while
  // 1000000 is still printed.
  TFixedCyclesOptions all, last, bars, full;
  all.BasicInterval = 0;
  all.RestrictionBars = 10000000;
  last.BasicInterval = 2;
  last.LastBars = 700;
  last.WaveletCycles = 2;
  bars.MetricMode = 1;
  bars.WaveForm = 0;
  bars.WaveFormBorders = 2;
  full = ChangedStyle().FixedCycles;
  const Case cases[] = {
      {"all bars, no restriction", all, "Use=All bars;ov=6;min=8;strong=5"},
      {"last bars and wavelets", last, "Use=700 bars;ov=6;min=8;strong=5;r=1000000;w cycles=2"},
      {"bars as metric, borders only", bars,
       "Sm=12;ov=6;min=8;m=bar;strong=5;r=1000000;w form:Sin restrict:back/front"},
      {"another metric", full,
       "Use=400 bars;ov=2;min=4;m=Commulative ADX;strong=7;r=20000;w cycles=3;"
       "w form:Triangle restrict:back"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(ModelSettingsSummary(c.f), c.expected);
  }
  EXPECT_EQ(ProjectionSummary(TProjectionLineCriteria{}),
            "sm=6.00; verify=2 int 1.20 cycl.;r=0.15; ov=6 ;min=8");
  TProjectionLineCriteria c;
  // Algorithm 0 has no "sm=" item, but the blank before "verify" stays.
  c.Algorithm = 0;
  EXPECT_EQ(ProjectionSummary(c), " verify=2 int 1.20 cycl.;r=0.15; ov=6 ;min=8");
}

class SolutionStyleFileTest : public test::ProgramStateTest {};

TEST_F(SolutionStyleFileTest, DefaultStyleFileAndStyleFiles) {
  T_PD_All_Options o = ChangedStyle();
  LoadDefaultAllOptions(o);
  // With no ini entry yet the text read is empty, which resets every field to its default but
  // leaves the name empty.
  EXPECT_EQ(o.Name, "");
  o.Name = DefaultSolutionStyle().Name;
  EXPECT_EQ(o, DefaultSolutionStyle());

  ASSERT_TRUE(SaveDefaultAllOptions(ChangedStyle()));
  {
    const TSpecIniFile ini(dir_.file("PD_V1B.ini"));
    EXPECT_EQ(ini.ReadString("PD_OPTIONS_NEW", "INI_STR", ""), AllOptionsToText(ChangedStyle()));
  }
  LoadDefaultAllOptions(CurrentSolutionStyle());
  EXPECT_EQ(CurrentSolutionStyle(), ChangedStyle());
  // Loading into the current style must not touch the default one, which the fallbacks compare
  // with.
  EXPECT_EQ(DefaultSolutionStyle(), T_PD_All_Options{});

  const std::string style_file = dir_.file("weekly.sty");
  {
    // Binary mode keeps the \r\n exactly as given, so the reader has to strip the \r itself. Only
    // the first line is the style; what follows it is ignored.
    std::ofstream out(style_file, std::ios::binary);
    out << AllOptionsToText(ChangedStyle()) << "\r\nsecond line\r\n";
  }
  LoadAllOptionsFromFile(o, style_file);
  EXPECT_EQ(o, ChangedStyle());
  LoadAllOptionsFromFile(o, dir_.file("missing.sty"));
  // A missing style file gives the whole default style, its name included, unlike a missing ini
  // entry.
  EXPECT_EQ(o, DefaultSolutionStyle());
}

// Daily bars 1..200 on days 0..199, the per-bar table on the same days.
class CriteriaRangeTest : public test::ProgramStateTest {
 protected:
  // Moments count in centuries of 36525 days, so this is one day.
  static constexpr double kDay = 1.0 / 36525;
  static double Day(double d) { return 1.0 + d * kDay; }
  void SetUp() override {
    TTime_Set& history = table_.History();
    history.TimeTick = kDay;
    Program().ExcludeWeekendsInNN = false;
    for (int d = 0; d < 200; ++d) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = Day(d);
      bar->Fields[3] = 100 + d;
      ASSERT_TRUE(history.AddBar(std::move(bar)));
    }
    history.ComputeTimeRange();
    // The axis runs on past the last bar, which is day 199.
    history.BuildTimeAxis(Day(210));
    table_.SetTimeRange(Day(0), Day(199));
    ASSERT_EQ(table_.Reallocate(200), TReallocation::Done);
    profile_.SetLbc(Day(199));
  }
  TFindDynamic table_;
  // Built from table_, so it must stay declared after it.
  TPredictorProfile profile_{table_};
};

// For a period of 20 the check takes 1.2 * 20 = 24 bars: it ends at 200, the fit ends at 176 and
// starts 6 * 20 bars earlier, at 56. Each step of k moves all three back by 24. A restriction
// counts from the check's end, so 100 bars start at 100. A refused range still fills in its
// numbers: with period 5 the fit is 164..194 and only 6 bars are left to check.
TEST_F(CriteriaRangeTest, RangesBeforeTheLbc) {
  struct Case {
    const char* label;
    std::uint8_t algorithm;
    double memory;
    std::int32_t restriction;
    double period;
    std::int32_t k;
    bool ok;
    std::int32_t start, end, check;
  } cases[] = {
      // 1.2 cycles of 20 days to verify, 6 more of memory before them.
      {"latest interval", 1, 6, 10000000, 20, 0, true, 56, 176, 200},
      {"one interval back", 1, 6, 10000000, 20, 1, true, 32, 152, 176},
      {"algorithm 0 fits from bar 1", 0, 6, 10000000, 20, 0, true, 1, 176, 200},
      {"restriction cuts the memory", 1, 6, 100, 20, 0, true, 100, 176, 200},
      {"restriction leaves under 25 bars", 1, 6, 30, 20, 0, false, 170, 176, 200},
      {"under 10 checking bars", 1, 6, 10000000, 5, 0, false, 164, 194, 200},
      {"under two cycles fitted", 1, 1.5, 10000000, 20, 0, false, 146, 176, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TProjectionLineCriteria criteria;
    criteria.Algorithm = c.algorithm;
    criteria.MemoryCycles = c.memory;
    criteria.RestrictionBars = c.restriction;
    std::int32_t start = 0, end = 0, check = 0;
    EXPECT_EQ(CriteriaBarRange(criteria, table_, profile_, c.period, c.k, start, end, check), c.ok);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(check, c.check);
  }
  std::int32_t start = 0, end = 0, check = 0;
  // A period far longer than the history is refused as well.
  EXPECT_FALSE(CriteriaBarRange({}, table_, profile_, 1e10, 0, start, end, check));
  EXPECT_TRUE(CriteriaBarRangeOnScale({}, table_, profile_, 20, 1, start, end, check));
  EXPECT_EQ(end - start, 120);
  EXPECT_EQ(check - end, 24);
  // The LBC on the last row: the latest interval ends there.
  EXPECT_TRUE(CriteriaBarRangeOnScale({}, table_, profile_, 20, 0, start, end, check));
  EXPECT_EQ(check, 200);
  EXPECT_EQ(check - end, 24);
}

// Setting an LBC on a table without bars is allowed; both range functions then refuse.
TEST(CriteriaRangeEmptyTest, NoBarsNoRange) {
  TFindDynamic table;
  TPredictorProfile profile(table);
  profile.SetLbc(1.0);
  std::int32_t start = 0, end = 0, check = 0;
  EXPECT_FALSE(CriteriaBarRange({}, table, profile, 20, 0, start, end, check));
  EXPECT_FALSE(CriteriaBarRangeOnScale({}, table, profile, 20, 0, start, end, check));
}

}  // namespace
}  // namespace pendrel
