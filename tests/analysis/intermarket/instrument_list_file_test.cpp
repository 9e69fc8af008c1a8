/*
 * Checks how an instrument entry becomes one text of separated words and how a list of such texts
 * is kept in an ini file. The first test converts an entry to text and back, then reads texts with
 * missing or unreadable words. The second writes a list over a longer one, reopens the file to see
 * what remains, and reads hand-written bodies whose COUNT may not match the keys.
 */
#include "analysis/intermarket/instrument_list_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "foundation/files/settings_file.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

TEST(InstrumentText, RoundTripsAndDefaultsMissingWords) {
  TInstrumentEntry entry;
  entry.Source.Kind = 2;
  entry.Source.FileName = "/data/Work/gold.wpd";
  entry.PenWidth = 3;
  entry.Color = 0xFF00FF;
  const std::string text = InstrumentToText(entry);
  EXPECT_EQ(std::count(text.begin(), text.end(), kInstrumentWordSeparator), 2);
  const TInstrumentEntry back = InstrumentFromText(text);
  EXPECT_EQ(back.Source, entry.Source);
  EXPECT_EQ(back.PenWidth, 3);
  EXPECT_EQ(back.Color, 0xFF00FFu);

  // The last text splits its literal after \x04 because a hex escape takes in every hex digit that
  // follows: "\x043" would be the single character 0x43.
  struct Case {
    std::string text;
    std::int32_t kind, width;
    std::uint32_t color;
  } cases[] = {
      {"", -1, 1, 0x808000},
      {DownloadSourceToText(entry.Source), 2, 1, 0x808000},
      {DownloadSourceToText(entry.Source) + "\x04wide\x04red", 2, 1, 0x808000},
      {DownloadSourceToText(entry.Source) + "\x04"
                                            "3",
       2, 3, 0x808000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TInstrumentEntry read = InstrumentFromText(c.text);
    EXPECT_EQ(read.Source.Kind, c.kind);
    EXPECT_EQ(read.PenWidth, c.width);
    EXPECT_EQ(read.Color, c.color);
  }
}

TEST(InstrumentListFile, RewritesTheFileAndBoundsTheCount) {
  test::TempProgramDir dir;
  const std::string file = dir.file("list.intermarket");
  {
    TSpecIniFile ini(file);
    WriteInstrumentList(ini, {"a", "b", "c", "d", "e"});
    ini.WriteString("CONTROLS", "SpinEdit1", "250");
  }
  {
    TSpecIniFile ini(file);
    // Nothing of the longer list may survive: C3, C4 and the whole CONTROLS section must be gone.
    WriteInstrumentList(ini, {"x", "y", "z"});
  }
  {
    const TSpecIniFile ini(file);
    EXPECT_EQ(ReadInstrumentList(ini), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(ini.ReadString("OPTIONS", "C3", "none"), "none");
    EXPECT_EQ(ini.ReadString("OPTIONS", "C4", "none"), "none");
    EXPECT_EQ(ini.ReadString("CONTROLS", "SpinEdit1", "none"), "none");
    std::vector<std::string> keys;
    ini.ReadSection("OPTIONS", keys);
    EXPECT_EQ(keys, (std::vector<std::string>{"COUNT", "C0", "C1", "C2", "MODELS"}));
  }

  // COUNT alone does not size the result: 2000000000 gives three texts, as many as that section
  // has keys, and -4 gives none.
  struct Case {
    const char* name;
    const char* body;
    std::vector<std::string> texts;
  } cases[] = {
      {"no COUNT", "[OPTIONS]\nC0=a\n", {}},
      {"no file section", "[CONTROLS]\nSpinEdit1=300\n", {}},
      {"a missing key reads empty", "[OPTIONS]\nCOUNT=2\nC1=b\nMODELS=\n", {"", "b"}},
      {"a damaged count", "[OPTIONS]\nCOUNT=2000000000\nC0=a\nC1=b\n", {"a", "b", ""}},
      {"a negative count", "[OPTIONS]\nCOUNT=-4\nC0=a\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file("case.intermarket");
    // The temporary stream closes at the end of this statement, so the body is written out before
    // the ini file is opened.
    std::ofstream(path, std::ios::trunc) << c.body;
    const TSpecIniFile ini(path);
    EXPECT_EQ(ReadInstrumentList(ini), c.texts);
  }
}

}  // namespace
}  // namespace pendrel
