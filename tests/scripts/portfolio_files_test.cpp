/*
 * Saves lists of portfolio items to ini files and loads them back, covering complete lists as well
 * as files with gaps, odd section names or missing keys. A list is one count in PD_OPTIONS1 and
 * one section per item, numbered from 0. The loader needs both: a section counts only when its
 * number lies below the count, and an item only when it has a security and a script. The fixture
 * works in the Portfolio_Data folder of the test's program directory, so all tests address their
 * files by bare name.
 */
#include "scripts/portfolio_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "platform/os.h"
#include "price/indicators/indicator_settings.h"
#include "program_state.h"

namespace pendrel {
namespace {

class PortfolioFilesTest : public test::ProgramStateTest {
 protected:
  // The folder has to exist before a test writes its first ini file there.
  PortfolioFilesTest() { std::filesystem::create_directories(ProgramFilePath("Portfolio_Data")); }
  static TPriceIndexRecord MovingAverage(std::int32_t window) {
    TPriceIndexRecord r = DefaultPriceIndex();
    r.SetKind(kIndexMovingAverage);
    r.SetMaWindow(window);
    return r;
  }
  static TPortfolioOneSecurity Item(const std::string& short_name, std::int32_t window) {
    return TPortfolioOneSecurity::Create(short_name + "*/data/" + short_name + ".txt*1",
                                         "Name " + short_name, "Comment", MovingAverage(window),
                                         "a.pdo", "s.pd");
  }
  std::string File(const std::string& name) const {
    // The name is appended directly, which relies on ProgramFilePath ending the folder with a
    // separator.
    return ProgramFilePath("Portfolio_Data") + name;
  }
};

TEST_F(PortfolioFilesTest, ItemsRoundTripWithTheirTargetAndTexts) {
  const std::vector<TPortfolioOneSecurity> items = {Item("DJI", 10), Item("SPX", 21)};
  ASSERT_TRUE(SavePortfolioList(items, File("p.pd_portfolio")));
  // The list starts with a stale item, so a loader that appended instead of replacing would return
  // three items and fail the size check.
  std::vector<TPortfolioOneSecurity> back = {Item("old", 3)};
  LoadPortfolioList(back, File("p.pd_portfolio"));
  ASSERT_EQ(back.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(back[i].Security, items[i].Security);
    EXPECT_EQ(back[i].Solution, "s.pd");
    EXPECT_EQ(back[i].Style, "a.pdo");
    EXPECT_EQ(back[i].Header, "Comment");
    EXPECT_EQ(back[i].Name, items[i].Name);
    EXPECT_TRUE(SameIndicatorSettings(back[i].Target, items[i].Target));
  }
  // Reading the raw keys pins the file format itself. A round trip alone would still pass if
  // writer and reader changed a key name together.
  const TSpecIniFile ini(File("p.pd_portfolio"));
  EXPECT_EQ(ini.ReadInteger("PD_OPTIONS1", "PORTFOLIO_COUNT_ITEMS", -1), 2);
  EXPECT_EQ(ini.ReadString("PORTFOLIO_ITEM_1", "PD_Security", ""), "SPX*/data/SPX.txt*1");
  EXPECT_EQ(ini.ReadInteger("PORTFOLIO_ITEM_1", "IIINNDEX_Kind", -1), kIndexMovingAverage);

  std::string caption;
  IndicatorShortCaption(items[0].Target, caption);
  // The display text shows the security only up to its first star, then script, style and the
  // indicator's short caption.
  EXPECT_EQ(items[0].DisplayText(), "DJI ; s.pd ; a.pdo ; " + caption);
}

TEST_F(PortfolioFilesTest, ItemsWithoutSecurityOrScriptAreDropped) {
  {
    TSpecIniFile ini(File("gaps.pd_portfolio"));
    ini.WriteInteger("PD_OPTIONS1", "PORTFOLIO_COUNT_ITEMS", 4);
    Item("A", 5).WriteToIni(ini, "PORTFOLIO_ITEM_0");
    Item("B", 6).WriteToIni(ini, "PORTFOLIO_ITEM_1");
    // Overwrites one key of a section already written in full, so item 1 has a security but no
    // script. Item 3 below is the opposite case.
    ini.WriteString("PORTFOLIO_ITEM_1", "PD_Solution", "");
    Item("C", 7).WriteToIni(ini, "PORTFOLIO_ITEM_2");
    ini.WriteString("PORTFOLIO_ITEM_3", "PD_Solution", "s.pd");  // no security
    ASSERT_TRUE(ini.UpdateFile());
  }
  std::vector<TPortfolioOneSecurity> items;
  LoadPortfolioList(items, File("gaps.pd_portfolio"));
  // Dropped items leave no holes: C, stored as number 2, ends up at index 1, so an index in the
  // list is not the section's number.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Name, "Name A");
  EXPECT_EQ(items[1].Name, "Name C");

  // A missing file gives no items.
  LoadPortfolioList(items, File("none.pd_portfolio"));
  // The list still held A and C from the load before, so it must be emptied even when there is no
  // file to read.
  EXPECT_TRUE(items.empty());
}

TEST_F(PortfolioFilesTest, TheCountReadsOnlyTheItemSectionsTheFileHas) {
  const std::string file = File("count.pd_portfolio");
  {
    TSpecIniFile ini(file);
    // The largest count walked item by item takes hours.
    ini.WriteInteger("PD_OPTIONS1", "PORTFOLIO_COUNT_ITEMS", 2147483647);
    Item("C", 7).WriteToIni(ini, "PORTFOLIO_ITEM_40");
    // Written after item 40 and in lower case, yet expected first: section names match without
    // regard to case, and items are ordered by their number, not by their place in the file.
    Item("A", 5).WriteToIni(ini, "portfolio_item_2");
    Item("B", 6).WriteToIni(ini, "PORTFOLIO_ITEM_3");
    // Not the name of an item: the reader never asked for these.
    Item("X", 1).WriteToIni(ini, "PORTFOLIO_ITEM_03");
    Item("Y", 1).WriteToIni(ini, "PORTFOLIO_ITEM_-1");
    // The number must be spelled just as the writer would spell it. A leading zero, a minus sign
    // or trailing text makes it some other section, so 03 doesn't become a second item 3.
    Item("Z", 1).WriteToIni(ini, "PORTFOLIO_ITEM_4x");
    ASSERT_TRUE(ini.UpdateFile());
  }
  std::vector<TPortfolioOneSecurity> items;
  LoadPortfolioList(items, file);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].Name, "Name A");
  EXPECT_EQ(items[1].Name, "Name B");
  EXPECT_EQ(items[2].Name, "Name C");

  // A section at or beyond the count is no item.
  {
    TSpecIniFile ini(file);
    ini.WriteInteger("PD_OPTIONS1", "PORTFOLIO_COUNT_ITEMS", 4);
    ASSERT_TRUE(ini.UpdateFile());
  }
  LoadPortfolioList(items, file);
  // With a count of 4, items 2 and 3 remain and item 40 is left out, though its section is still
  // in the file.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].Name, "Name B");

  // A saved list reads back to the same file, byte for byte.
  const std::string saved = File("saved.pd_portfolio");
  ASSERT_TRUE(SavePortfolioList({Item("DJI", 10), Item("SPX", 21), Item("NDX", 3)}, saved));
  LoadPortfolioList(items, saved);
  ASSERT_EQ(items.size(), 3u);
  // A fresh file name matters here, because saving over an existing file keeps whatever old
  // sections it holds.
  const std::string again = File("again.pd_portfolio");
  ASSERT_TRUE(SavePortfolioList(items, again));
  std::string saved_bytes, again_bytes;
  ASSERT_TRUE(platform::ReadFileBytes(saved, saved_bytes));
  ASSERT_TRUE(platform::ReadFileBytes(again, again_bytes));
  EXPECT_EQ(again_bytes, saved_bytes);
}

TEST_F(PortfolioFilesTest, SavingFewerItemsKeepsTheOldSectionsButReadsTheCount) {
  const std::string file = File("shrink.pd_portfolio");
  ASSERT_TRUE(SavePortfolioList(
      {Item("A", 1), Item("B", 2), Item("C", 3), Item("D", 4), Item("E", 5)}, file));
  ASSERT_TRUE(SavePortfolioList({Item("X", 8), Item("Y", 9)}, file));
  const TSpecIniFile ini(file);
  EXPECT_EQ(ini.ReadInteger("PD_OPTIONS1", "PORTFOLIO_COUNT_ITEMS", -1), 2);
  // Sections 2 to 4 still hold C, D and E from the first save. The count of 2 alone keeps them out
  // of the loaded list, so it has to be written on every save.
  for (int i = 2; i <= 4; ++i)
    EXPECT_FALSE(ini.ReadString("PORTFOLIO_ITEM_" + std::to_string(i), "PD_Security", "").empty())
        << i;
  std::vector<TPortfolioOneSecurity> items;
  LoadPortfolioList(items, file);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].Name, "Name Y");
}

TEST_F(PortfolioFilesTest, MissingTargetKeysKeepTheProgramsDefault) {
  {
    TSpecIniFile ini(File("plain.pd_portfolio"));
    ini.WriteInteger("PD_OPTIONS1", "PORTFOLIO_COUNT_ITEMS", 1);
    // Security and script are the least an item needs to be kept. No target key is written, so the
    // target must equal the default price index in full, and the style stays empty.
    ini.WriteString("PORTFOLIO_ITEM_0", "PD_Security", "DJI*x*1");
    ini.WriteString("PORTFOLIO_ITEM_0", "PD_Solution", "s.pd");
    ASSERT_TRUE(ini.UpdateFile());
  }
  std::vector<TPortfolioOneSecurity> items;
  LoadPortfolioList(items, File("plain.pd_portfolio"));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_TRUE(items[0].Style.empty());
  EXPECT_EQ(items[0].Target, DefaultPriceIndex());
}

TEST_F(PortfolioFilesTest, ExtensionsAndOutputDefaults) {
  EXPECT_EQ(WithExtension("/a/b/mine.txt", kPortfolioFileExtension), "/a/b/mine.pd_portfolio");
  // Only a dot in the file name starts an extension. The one in the folder "b.c" is left alone,
  // and the new extension is added at the end.
  EXPECT_EQ(WithExtension("/a/b.c/mine", kPortfolioFileExtension), "/a/b.c/mine.pd_portfolio");
  EXPECT_EQ(WithExtension("/r/Report.html", ".htm"), "/r/Report.htm");
  const TPortfolioOutputStruct d = DefaultPortfolioOutput();
  EXPECT_EQ(d.ReportFile, ProgramFilePath("Portfolio_Reports") + "pd_portfolio_report.htm");
  EXPECT_EQ(d.BarsAhead, 100);
  EXPECT_TRUE(d.FinalForecast);
  EXPECT_FALSE(d.PredictionZones);
  EXPECT_EQ(d.PictureWidth, 600);
  EXPECT_EQ(d.PictureHeight, 350);
  EXPECT_EQ(d.JpegQuality, 100);
}

}  // namespace
}  // namespace pendrel
