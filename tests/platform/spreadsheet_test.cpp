// The spreadsheet stand-in read back with Qt's XML reader, following the
// format's own white-space rules, so what a spreadsheet program shows is
// what the caller put in the cells.
#include "platform/spreadsheet.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "flat_sheet_reader.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "temp_dir.h"

namespace pendrel::platform {
namespace {

using pendrel::test::ProgramDirTest;
using pendrel::test::ReadSheet;

class SpreadsheetTest : public ProgramDirTest {
 protected:
  void SetUp() override {
    ProgramDirTest::SetUp();
    SetSpreadsheetFolderForTests(dir_.path());
    SetLaunchHookForTests([this](const std::string& document, const std::vector<std::string>&) {
      opened_.push_back(document);
      return desktop_takes_it_;
    });
  }
  void TearDown() override {
    SetLaunchHookForTests(nullptr);
    SetSpreadsheetFolderForTests("");
    ProgramDirTest::TearDown();
  }
  std::vector<std::string> opened_;
  bool desktop_takes_it_ = true;
};

TEST_F(SpreadsheetTest, CellsAndFontsReadBackAsTheCallerWroteThem) {
  const std::vector<std::string> texts = {
      "     Sun \xCA Moon",          // the list's five blanks, a glyph code
      "a  b   c",                    // inner runs
      "<&> \"quoted\"",              // markup characters
      Cp1251(u8"Луна\tв Овне"),      // Cyrillic and a tab
      "trailing  ",                  //
      std::string("x\x01y") + "\n",  // a control code XML cannot hold; a line break
  };
  TSpreadsheetSheet sheet;
  sheet.SetRangeFont(2, 1, static_cast<std::int32_t>(texts.size()), "QoraFont");
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const auto row = static_cast<std::int32_t>(i + 1);
    sheet.SetCell(row, 1, "date " + std::to_string(row));
    sheet.SetCell(row, 2, texts[i]);
  }
  sheet.SetCell(0, 1, "ignored");
  std::string file;
  ASSERT_TRUE(ShowSpreadsheet(sheet, &file));
  ASSERT_EQ(opened_, std::vector<std::string>{file});
  EXPECT_EQ(file.rfind(dir_.path(), 0), 0u);
  EXPECT_EQ(file.substr(file.size() - 5), ".fods");

  std::string xml;
  ASSERT_TRUE(pendrel::platform::ReadFileBytes(file, xml));
  const auto rows = ReadSheet(xml);
  ASSERT_EQ(rows.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(rows[i].size(), 2u);
    EXPECT_EQ(rows[i][0].Text, "date " + std::to_string(i + 1));
    EXPECT_EQ(rows[i][0].Font, "");
    const std::string expected = i == 5 ? std::string("xy\n") : texts[i];
    EXPECT_EQ(rows[i][1].Text, expected);
    EXPECT_EQ(rows[i][1].Font, "QoraFont");
  }
}

TEST_F(SpreadsheetTest, EachShowingIsANewFileAndAFailureIsReported) {
  TSpreadsheetSheet sheet;
  sheet.SetCell(2, 3, "only");
  std::string first, second;
  ASSERT_TRUE(ShowSpreadsheet(sheet, &first));
  std::string first_bytes;
  ASSERT_TRUE(pendrel::platform::ReadFileBytes(first, first_bytes));
  sheet.SetCell(1, 1, "changed");
  // Nothing takes the file: the showing fails, the file stays for the user.
  desktop_takes_it_ = false;
  EXPECT_FALSE(ShowSpreadsheet(sheet, &second));
  EXPECT_NE(first, second);
  std::string again;
  ASSERT_TRUE(pendrel::platform::ReadFileBytes(first, again));
  EXPECT_EQ(again, first_bytes);
  // Cells never set are empty cells of the grid.
  const auto rows = ReadSheet(first_bytes);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].size(), 3u);
  EXPECT_EQ(rows[1][2].Text, "only");

  // A folder that cannot hold the file: nothing is handed on.
  SetSpreadsheetFolderForTests(dir_.path() + "missing/");
  std::string none = "x";
  EXPECT_FALSE(ShowSpreadsheet(sheet, &none));
  EXPECT_EQ(none, "");
  EXPECT_EQ(opened_.size(), 2u);
}

}  // namespace
}  // namespace pendrel::platform
