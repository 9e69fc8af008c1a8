/*
 * Takes script text apart in the order a script run needs it: the text is split into lines, each
 * line gets a kind by its key, and its words, stage or number are read. The variant state then
 * decides line by line whether a line runs. Readers don't report errors: missing words come back
 * as empty strings and unreadable numbers as -1. The variant blocks build on that, because a block
 * number of -1 means no restriction.
 */
#include "scripts/script_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pendrel {
namespace {

TEST(ScriptFormatTest, LineKindsByKeyAtTheFirstColumn) {
  // Keys ignore case but must start in the first column; one leading blank turns the line into a
  // comment. The PZ key begins with the whole plain key, so it has to be tried first, or every PZ
  // line would count as a plain macro. Keys with a colon need it, which is why VARIANT_END without
  // one is a comment.
  struct Case {
    const char* line;
    TScriptLineKind kind;
  } cases[] = {
      {"RunMacro@SPECTRUM_CLOSE", TScriptLineKind::Macro},
      {"runmacro@spectrum_close", TScriptLineKind::Macro},
      {" RunMacro@SPECTRUM_CLOSE", TScriptLineKind::Comment},
      {"RunMacro@MACRO_SPECTRUM_NN_MODEL_PZ", TScriptLineKind::PzMacro},
      {"RunMacro@Macro_Spectrum_NN_Model_PZ@x@stage", TScriptLineKind::PzMacro},
      {"RunMacro@MACRO_SPECTRUM_NN_MODEL", TScriptLineKind::PlainMacro},
      // Any further characters behind the shorter key still run the plain
      // macro.
      {"RunMacro@MACRO_SPECTRUM_NN_MODEL_P", TScriptLineKind::PlainMacro},
      {"RunMacro@MACRO_SPECTRUM_NN_MODELS", TScriptLineKind::PlainMacro},
      {"AMOUNT_OF_TEST_BARS_AT_LEAST:200", TScriptLineKind::TestBarsAtLeast},
      {"Variant:1", TScriptLineKind::Variant},
      {"EXCLUDE_VARIANT:0", TScriptLineKind::ExcludeVariant},
      {"MULTISELECTION_VARIANT:3", TScriptLineKind::MultiSelectionVariant},
      {"VARIANT_END:", TScriptLineKind::VariantEnd},
      {"VARIANT_END", TScriptLineKind::Comment},
      {"USE_PD_STYLE:x", TScriptLineKind::UseStyle},
      {"FORCE_PZ_PERIOD:60", TScriptLineKind::ForcePzPeriod},
      {"VARIANT_MENU:A@B", TScriptLineKind::Comment},
      {"", TScriptLineKind::Comment},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ScriptLineKind(c.line), c.kind);
  }
  EXPECT_TRUE(IsMacroLine("runmacro@MACRO_SPECTRUM_NN_MODEL"));
  // The at-sign belongs to the key, so the bare word is no macro line.
  EXPECT_FALSE(IsMacroLine("RUNMACRO"));
}

TEST(ScriptFormatTest, WordsHaveNoEmptyOnes) {
  const std::string staged = "RunMacro@SPECTRUM_EXTRACT_CYCLES@ @Extracting the Cycles";
  EXPECT_EQ(AtWord(2, staged), "SPECTRUM_EXTRACT_CYCLES");
  // A blank between two at-signs is a word. It holds the argument's place, so the stage remains
  // the fourth word.
  EXPECT_EQ(AtWord(3, staged), " ");
  EXPECT_EQ(StageOf(staged), "Extracting the Cycles");
  // Two at-signs count as one: the text is the argument, and no stage.
  const std::string doubled = "RunMacro@NN_TRAIN@@Training";
  EXPECT_EQ(AtWord(3, doubled), "Training");
  EXPECT_EQ(StageOf(doubled), "");
  // A trailing at-sign adds no word; a leading one is skipped.
  EXPECT_EQ(AtWord(3, "RunMacro@user@example.com@"), "example.com");
  // Here "user" is word 2 and "example.com" word 3. The at-sign inside an argument splits it like
  // any other.
  EXPECT_EQ(AtWord(4, "RunMacro@user@example.com@"), "");
  EXPECT_EQ(AtWord(1, "@@a@b"), "a");
  // A comment of four words has a stage.
  EXPECT_EQ(StageOf("Note@this@is@A comment stage"), "A comment stage");
  // Colon words: the value is the text up to the next colon.
  EXPECT_EQ(ColonWord(2, "VARIANT_MENU:A@B:C"), "A@B");
  EXPECT_EQ(ColonWord(2, "VARIANT:"), "");
  // The style text is everything after its key, colons and all.
  EXPECT_EQ(StyleTextOf("USE_PD_STYLE:a:b@c"), "a:b@c");
  EXPECT_EQ(StyleTextOf("use_pd_style:"), "");
}

TEST(ScriptFormatTest, IntegersAndWhatIsNone) {
  // -1 is the answer for text that is no integer, so a genuine -1 can't be told from an error.
  // Leading blanks are skipped, trailing ones are not allowed. Hexadecimal may fill all 32 bits,
  // so $FFFFFFFF is read as a bit pattern and truly gives -1, while decimal 2147483648 is already
  // too large. A leading zero does not mean octal: "08" is 8.
  struct Case {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"12", 12},
      {"  12", 12},
      {"+7", 7},
      {"-7", -7},
      {"$1F", 31},
      {"0x1F", 31},
      {"x1f", 31},
      {"0X1f", 31},
      {"-$10", -16},
      {"$FFFFFFFF", -1},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", -1},
      {"$123456789", -1},
      {"12 ", -1},
      {"", -1},
      {" ", -1},
      {"1.5", -1},
      {"abc", -1},
      {"$", -1},
      {"0x", -1},
      {"-", -1},
      {"$G", -1},
      {"08", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ScriptInteger(c.text), c.value);
  }
  EXPECT_EQ(LineValue("FORCE_PZ_PERIOD:60"), 60);
  // The value ends at the next colon, so further text behind it doesn't spoil the number.
  EXPECT_EQ(LineValue("FORCE_PZ_PERIOD:60:more"), 60);
  EXPECT_EQ(LineValue("FORCE_PZ_PERIOD:sixty"), -1);
}

TEST(ScriptFormatTest, LinesSplitAtLineFeeds) {
  // A line ending at the very end adds no empty line, but an empty line in the middle is kept.
  EXPECT_EQ(SplitScriptLines("a\r\nb\nc\r\n"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(SplitScriptLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(SplitScriptLines("").empty());
  // Filled beforehand to show that a failed read clears the list, so a caller never goes on with
  // the lines of an earlier script.
  std::vector<std::string> lines{"left over"};
  EXPECT_FALSE(ReadScriptLines("/nonexistent/script.pd", lines));
  EXPECT_TRUE(lines.empty());
}

// Which lines run, line by line through a script's blocks.
TEST(ScriptFormatTest, VariantBlocks) {
  // Item 2 is the only one selected. The set has 256 places, so block 300 must be answered with
  // false without looking it up.
  std::bitset<256> set;
  set.set(2);
  struct Case {
    const char* label;
    std::int32_t variant;
    // With item 1 chosen, VARIANT:0 and VARIANT:1 both run and VARIANT:2 doesn't: such a block
    // runs for its own number and for every higher item. EXCLUDE_VARIANT:n runs for item n alone,
    // despite its name. A chosen item of -1 lies below every numbered block, so all of them are
    // skipped.
    std::vector<std::pair<std::string, bool>> lines;  // line, runs
  } cases[] = {
      {"a three-item menu, the second item",
       1,
       {{"before", true},
        {"VARIANT:0", true},
        {"in 0", true},
        {"VARIANT:1", true},
        {"in 1", true},
        {"VARIANT:2", false},
        {"in 2", false},
        {"EXCLUDE_VARIANT:0", false},
        {"exclusive 0", false},
        {"EXCLUDE_VARIANT:1", true},
        {"VARIANT_END:", true},
        {"after", true}}},
      {"no menu skips every numbered block",
       -1,
       {{"VARIANT:0", false}, {"EXCLUDE_VARIANT:0", false}, {"VARIANT_END:", true}}},
      {"a block number that is no integer always runs",
       -1,
       {{"VARIANT:x", true}, {"EXCLUDE_VARIANT:", true}, {"MULTISELECTION_VARIANT:two", true}}},
      {"multi-selection blocks by the set",
       0,
       {{"MULTISELECTION_VARIANT:2", true},
        {"MULTISELECTION_VARIANT:1", false},
        {"MULTISELECTION_VARIANT:300", false},
        {"MULTISELECTION_VARIANT:-3", false},
        // The end keeps the mode; a new block replaces the old one.
        {"VARIANT_END:", true},
        {"VARIANT:0", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // One state lives through all lines of a case, since a plain line such as "in 2" is judged by
    // the block opened before it.
    TVariantState state;
    for (const auto& [line, runs] : c.lines) {
      SCOPED_TRACE(line);
      // The line is applied before the question is asked, so a block's opening line already
      // follows its own rule, and VARIANT_END: itself runs again.
      state.Apply(line);
      EXPECT_EQ(state.Active(c.variant, set), runs);
    }
  }
  TVariantState state;
  state.Apply("MULTISELECTION_VARIANT:4");
  state.Apply("VARIANT_END:");
  // Block -1 lifts the restriction in whatever mode is left over, which is why the end doesn't
  // have to reset the mode.
  EXPECT_EQ(state.Block(), -1);
  EXPECT_EQ(state.Mode(), TVariantMode::MultiSelection);
}

}  // namespace
}  // namespace pendrel
