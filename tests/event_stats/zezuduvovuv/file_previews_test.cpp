// The file manager's previews of each kind of file, written here as the
// programs that own them write them: the keys they read, one event line
// per section that holds an event, and what a missing or unreadable file
// gives.
#include "event_stats/zezuduvovuv/file_previews.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "events/definitions/event_ini.h"
#include "events/names/event_display_names.h"
#include "foundation/chart/name_tables.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "hypothesis_events.h"
#include "platform/os.h"
#include "program_state.h"

namespace pendrel {
namespace {

using test::MarsIn;
using test::NewMoon;

class FilePreviewsTest : public test::ProgramStateTest {
 protected:
  std::string File(const std::string& name) const { return ProgramFilePath("") + name; }
  // ASSERT_TRUE returns from the function it stands in, so the helper has to return void. A
  // failure ends this helper but not the test that called it.
  void Write(const std::string& name, const std::string& bytes) const {
    ASSERT_TRUE(platform::WriteFileAtomic(File(name), bytes));
  }
  // A settings file with OPTIONS keys and events in the named sections.
  void WriteKeyed(const std::string& name,
                  const std::vector<std::pair<std::string, std::string>>& options,
                  const std::vector<std::pair<std::string, TEventDef>>& events) const {
    // Nothing is checked on disk until UpdateFile has succeeded. Opening a file that exists keeps
    // its old sections and keys, so a second call with the same name adds to it.
    TSpecIniFile ini(File(name));
    for (const auto& [key, value] : options) ini.WriteString("OPTIONS", key, value);
    for (const auto& [section, event] : events)
      ASSERT_TRUE(WriteEventToIni(event, ini, section, 1, "", 1e10, 1e10));
    ASSERT_TRUE(ini.UpdateFile());
  }
  // Texts and Events split a preview into two parallel lists, so that a wrong text and a wrong
  // event mark fail separately.
  static std::vector<std::string> Texts(const TFilePreview& p) {
    std::vector<std::string> texts;
    for (const TPreviewLine& line : p.Lines) texts.push_back(line.Text);
    return texts;
  }
  static std::vector<bool> Events(const TFilePreview& p) {
    std::vector<bool> events;
    for (const TPreviewLine& line : p.Lines) events.push_back(line.Event);
    return events;
  }
  // These are the names the previews are expected to show, made by the same naming function with
  // the same arguments for each test. They are initialised after the base class part of the
  // fixture.
  const std::string moon_ = EventDisplayName(NewMoon(), true, "MAXORB");
  const std::string mars_ = EventDisplayName(MarsIn(5, 25), true, "MAXORB");
};

TEST_F(FilePreviewsTest, PlainTextKindsAndTheInformationFilesSymbols) {
  // The sample mixes CR LF with a bare LF and leaves the last line unterminated, yet must give
  // three lines without stray line-end characters. The extension's mixed case must not matter
  // either.
  Write("prices.TxT", "line 1\r\nline 2\nlast");
  Write("box.dmd", "weights\r\n");
  Write("notes.INF", "\xD5\xD6\r\n");
  // Lines are marked as events only for the information file with symbols switched on. The symbols
  // box depends on the extension alone: it is wanted with the switch off, and even for a .DAT file
  // that doesn't exist.
  const struct {
    const char* file;
    bool symbols;
    std::vector<std::string> lines;
    bool events, box;
  } cases[] = {
      {"prices.TxT", true, {"line 1", "line 2", "last"}, false, false},
      {"box.dmd", true, {"weights"}, false, false},
      {"notes.INF", true, {"\xD5\xD6"}, true, true},
      {"notes.INF", false, {"\xD5\xD6"}, false, true},
      {"missing.ASC", true, {}, false, false},
      {"missing.DAT", true, {}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.symbols ? " symbols" : " text"));
    const TFilePreview p = PreviewFile(File(c.file), c.symbols);
    EXPECT_EQ(Texts(p), c.lines);
    for (bool e : Events(p)) EXPECT_EQ(e, c.events);
    EXPECT_EQ(p.SymbolsBox, c.box);
    EXPECT_EQ(p.Picture, "");
  }
  // A kind without a preview gives no lines, although this file exists and holds text.
  Write("other.csv", "a,b\r\n");
  EXPECT_TRUE(PreviewFile(File("other.csv"), true).Lines.empty());
}

TEST_F(FilePreviewsTest, KeyedKindsListTheirHeadersAndTheSectionsHoldingEvents) {
  // "Event2" is no event: it is skipped, as a section past the last number.
  WriteKeyed("h.HYP", {{"HEADER", "My hypotheses"}},
             {{"Event0", NewMoon()},
              {"Event1", MarsIn(5, 25)},
              {"Event5", NewMoon()},
              {"Event301", NewMoon()}});
  {
    // The file is opened again to add a section that exists but holds no event, leaving the four
    // sections written before in place.
    TSpecIniFile ini(File("h.HYP"));
    ini.WriteString("Event2", "SOMETHING", "1");
    ASSERT_TRUE(ini.UpdateFile());
  }
  TFilePreview p = PreviewFile(File("h.HYP"), true);
  // The scan does not stop at a gap: after Event0 and Event1 it passes Event2 to Event4 and still
  // finds Event5.
  EXPECT_EQ(Texts(p), (std::vector<std::string>{"My hypotheses", moon_, mars_, moon_}));
  EXPECT_EQ(Events(p), (std::vector<bool>{false, true, true, true}));
  EXPECT_FALSE(p.SymbolsBox);

  // This kind starts with two header lines, of which only the first has its key here, and puts the
  // section's name before each event. L2 is absent and leaves no line.
  WriteKeyed("m.lmd", {{"USERNAME", "me"}}, {{"L1", NewMoon()}, {"L3", MarsIn(5, 25)}});
  p = PreviewFile(File("m.lmd"), true);
  // A missing key reads as an empty text.
  EXPECT_EQ(Texts(p), (std::vector<std::string>{"me", "", "L1 " + moon_, "L3 " + mars_}));
  EXPECT_EQ(Events(p), (std::vector<bool>{false, false, true, true}));

  // This kind has no header line, so the first event is also the first line. The two sections span
  // the numbers from 0 to 50.
  WriteKeyed("k.KNW", {}, {{"ITEM-0", MarsIn(5, 25)}, {"ITEM-50", NewMoon()}});
  EXPECT_EQ(Texts(PreviewFile(File("k.KNW"), true)), (std::vector<std::string>{mars_, moon_}));

  // The cycle chart's kind: its text for 0..8, an empty line otherwise or
  // when the key is missing.
  for (const auto& [type, header] : std::vector<std::pair<std::string, std::string>>{
           {"1", CycleChartKindText(1)}, {"9", ""}, {"", ""}}) {
    SCOPED_TRACE(type);
    // Without this, the reopened file would still hold the CycType of the previous round, and the
    // last case, which writes no key, would test the wrong thing.
    std::filesystem::remove(platform::NativePath(File("c.CYC")));
    std::vector<std::pair<std::string, std::string>> options;
    if (!type.empty()) options.push_back({"CycType", type});
    WriteKeyed("c.CYC", options, {{"Event0", NewMoon()}, {"Event7", MarsIn(5, 25)}});
    p = PreviewFile(File("c.CYC"), true);
    // The header line is present even when it is empty, so the events start at the second line in
    // all three cases.
    EXPECT_EQ(Texts(p), (std::vector<std::string>{header, "0 " + moon_, "7 " + mars_}));
  }
}

TEST_F(FilePreviewsTest, BradleyModelsShowTheirKeysTheirTextAndTheirPicture) {
  WriteKeyed("b.BMD",
             {{"STOCK_FILE", "dow.txt"}, {"ANALYZING_INDEX", "Close"}, {"TESTING_INTERVAL", "90"}},
             {});
  TFilePreview p = PreviewFile(File("b.BMD"), true);
  EXPECT_EQ(Texts(p),
            (std::vector<std::string>{"Stock File - dow.txt", "Index - Close", "Interval - 90"}));
  EXPECT_EQ(p.Picture, "");
  // The companion text and picture share the model's base name but not the case of its letters.
  // The text's two lines go below the three key lines, while the picture is reported as a path and
  // adds no line.
  Write("b.txt", "first\r\nsecond\r\n");
  Write("B.BMP", "BM");
  p = PreviewFile(File("b.BMD"), true);
  EXPECT_EQ(Texts(p), (std::vector<std::string>{"Stock File - dow.txt", "Index - Close",
                                                "Interval - 90", "first", "second"}));
  EXPECT_EQ(Events(p), std::vector<bool>(5, false));
  EXPECT_EQ(p.Picture, File("B.BMP"));
}

}  // namespace
}  // namespace pendrel
