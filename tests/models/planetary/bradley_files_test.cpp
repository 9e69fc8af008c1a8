// The Bradley window's plain rules: the description shown for a model
// name, the name of a custom model, where Save writes, the exported curve
// values, and the model index's listing of a folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "events/models/event_models.h"
#include "foundation/files/program_files.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/missing_value.h"
#include "models/planetary/bradley_files.h"
#include "models/planetary/model_index.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// Words are split at "@". The leading digit of word two is cut only when text follows it: "5Moon
// days" gives "Moon days", while a lone "5" stays whole. An empty first word still holds its
// place, so "@7abc@x" gives "abc" and not "x".
TEST(BradleyNames, DescriptionIsWordTwoLessItsDigit) {
  struct Row {
    const char* name;
    const char* header;
    const char* description;
  } rows[] = {
      {"custom model", "Custom@5Moon days@Custom model@01.02.2026", "Moon days"},
      {"single digit kept", "Custom@5@Custom model@", "5"},
      {"digit 9 is cut as well", "Stocks@9abc@info", "abc"},
      {"no digit", "Stocks@abc", "abc"},
      {"empty tradable keeps the places", "@7abc@x", "abc"},
      {"one word only", "Stocks", ""},
      {"empty name", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(BradleyDescription(row.header), row.description);
  }
}

TEST(BradleyNames, CustomModelNameReadsBackItsDescription) {
  const std::string name = CustomModelName("Venus terms", "28.12.2026");
  EXPECT_EQ(name, "Custom@5Venus terms@Custom model@28.12.2026");
  EXPECT_EQ(BradleyDescription(name), "Venus terms");
  // An empty description becomes one blank, so word two is "5 " and not a lone digit, which would
  // be shown as the description itself.
  EXPECT_EQ(CustomModelName("", "d"), "Custom@5 @Custom model@d");
}

class BradleyFilesTest : public test::ProgramStateTest {};

// Only the base name of the given path survives: its folder gives way to "Dyn" and its extension
// to ".brd". The name is appended directly, so the path from ProgramFilePath has to end in a
// separator.
TEST_F(BradleyFilesTest, SaveWritesIntoTheBradleyFolderUnderTheFilesName) {
  const std::string dyn = ProgramFilePath("Dyn");
  EXPECT_EQ(BradleySaveFile("/elsewhere/models/Moon.legend"), dyn + "Moon.brd");
  EXPECT_EQ(BradleySaveFile(dyn + "terms.brd"), dyn + "terms.brd");
  EXPECT_EQ(BradleySaveFile("plain"), dyn + "plain.brd");
  // No file name yet: Save asks for one rather than writing "Dyn/.brd".
  EXPECT_EQ(BradleySaveFile(""), "");
  // A path ending in a separator has no base name either, so it counts as unnamed.
  EXPECT_EQ(BradleySaveFile("/elsewhere/"), "");
}

// Bar b lands at index b - 1 as (value - least) / (largest - least), and one extra entry without a
// value closes the curve. Bar 250 holds -0.5, the least is -2.99 and the range 9.99, so index 249
// reads 2.49 / 9.99 = 249 / 999.
TEST(BradleyExport, CurveIsScaledToZeroOneAndSizedToTheRows) {
  constexpr std::int32_t kRows = 1000;
  TQoraDoubleList barometer;
  barometer.Add(kMissing);  // index 0 holds no bar
  // The gap at bar 500 must stay out of the least and the largest, or bar 1000 would not come out
  // as 1.
  for (std::int32_t bar = 1; bar <= kRows; ++bar)
    barometer.Add(bar == 500 ? kMissing : -3.0 + 0.01 * bar);
  const std::vector<float> curve = StrategyCurveValues(barometer, kRows);
  ASSERT_EQ(curve.size(), 1001u);
  EXPECT_FLOAT_EQ(curve[0], 0.0f);    // bar 1, the least
  EXPECT_FLOAT_EQ(curve[999], 1.0f);  // bar 1000, the largest
  EXPECT_NEAR(curve[249], 249.0f / 999.0f, 1e-6);
  EXPECT_GE(curve[499], 1e10f);   // bar 500 has no value
  EXPECT_GE(curve[1000], 1e10f);  // past the rows

  TQoraDoubleList flat;
  flat.Add(kMissing);
  for (int bar = 1; bar <= 4; ++bar) flat.Add(bar == 2 ? kMissing : 2.5);
  const std::vector<float> zeros = StrategyCurveValues(flat, 4);
  EXPECT_EQ(zeros, (std::vector<float>{0.0f, 1e10f, 0.0f, 0.0f, 1e10f}))
      << "a flat barometer is stored as 0, not divided by zero";

  // A series shorter than the table: the missing bars have no value.
  const std::vector<float> longer = StrategyCurveValues(flat, 6);
  // Six rows and the closing entry make 7. The series ends at bar 4, so indexes 4 and 5, bars 5
  // and 6, are the missing ones.
  ASSERT_EQ(longer.size(), 7u);
  EXPECT_GE(longer[5], 1e10f);
}

// folder_ is filled during construction, after the base class and before SetUp, so a program
// folder changed in SetUp would not reach it.
class ModelIndexTest : public test::ProgramStateTest {
 protected:
  std::string folder_ = ProgramFilePath("Dyn");
  // The list has no events, since the index tests need only its header. A failed ASSERT_TRUE
  // leaves just this helper; the calling test runs on.
  void Model(const std::string& name, const std::string& header) {
    std::filesystem::create_directories(folder_);
    TEvList list;
    list.HEADER = header;
    ASSERT_TRUE(list.SaveToFile(folder_ + name, ""));
  }
};

// The order of the masks comes before the order of the names: b.legend is written first and sorts
// before c.brd, yet comes last because its mask is second. other.hyp fits neither mask.
TEST_F(ModelIndexTest, MasksListInTheirOrderWithTheModelNames) {
  Model("b.legend", "Stocks@3Legend@one^two@2025");
  Model("a.brd", "Custom@5abc@Custom model@28.12.2026");
  Model("c.brd", "");
  ASSERT_TRUE(test::WriteFileBytes(folder_ + "junk.brd", "\x01\x02 not a model"));
  Model("other.hyp", "x@y");

  const std::vector<TModelIndexEntry> entries = ListModelFiles(folder_, "*.brd;*.legend");
  std::vector<std::string> names;
  for (const TModelIndexEntry& e : entries) names.push_back(e.FileName);
  EXPECT_EQ(names, (std::vector<std::string>{"a.brd", "c.brd", "junk.brd", "b.legend"}));
  // The file name is put before the header, so each header word moves one place on in the line.
  EXPECT_EQ(entries[0].Line, "a.brd@Custom@5abc@Custom model@28.12.2026");
  EXPECT_EQ(entries[2].Line, "junk.brd@") << "an unreadable file is listed with no fields";
  // A file matched by two masks is listed once.
  EXPECT_EQ(ListModelFiles(folder_, "*.brd;a.*").size(), 3u);
  // Nothing in this test creates this folder; the listing is then empty.
  EXPECT_TRUE(ListModelFiles(ProgramFilePath("Empty"), "*.brd").empty());
}

TEST(ModelIndexRows, FieldsOfTheDisplayLine) {
  // File is the part before the first dot, in lower case, so "Test.Model.brd" gives "test". Unlike
  // BradleyDescription, the row keeps the digit in front of the description.
  const TModelIndexRow row = ModelIndexRow("Test.Model.brd@Custom@5abc@Custom model@28.12.2026");
  EXPECT_EQ(row.File, "test");
  EXPECT_EQ(row.Tradable, "Custom");
  EXPECT_EQ(row.Description, "5abc");
  EXPECT_EQ(row.Created, "28.12.2026");
  // The info is word four of the line, cut at "^"; an empty piece between two marks is kept so
  // that later pieces hold their places.
  EXPECT_EQ(ModelIndexInfo("a@b@c@first^^third@d"),
            (std::vector<std::string>{"first", "", "third"}));
  EXPECT_TRUE(ModelIndexInfo("a@b@c").empty());
  const TModelIndexRow bare = ModelIndexRow("x.brd@");
  EXPECT_EQ(bare.File, "x");
  EXPECT_EQ(bare.Description, "");

  // A rating needs a digit in range and text after it: "5abc" gives 5, but a lone "5" gives 0, as
  // do the digits 0 and 7.
  struct Rating {
    const char* text;
    int rating;
  } ratings[] = {{"5abc", 5}, {"1x", 1}, {"7abc", 0}, {"5", 0}, {"0abc", 0}, {"abc", 0}, {"", 0}};
  for (const Rating& r : ratings) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(ModelRating(r.text), r.rating);
  }
}

}  // namespace
}  // namespace pendrel
