/*
 * Checks which lines the ini class reads and the exact bytes it writes back. The file tests mostly
 * follow one path: put raw bytes into the test's own folder, open them in an inner block, change
 * something, then compare the file once the block has closed. The block matters because a changed
 * object writes itself on destruction, so the file is final only after that. UpdateFile forces the
 * same write early and reports its result, and Modified tells whether a write is due. Names are
 * looked up without regard to letter case, and the first match wins.
 */
#include "foundation/files/ini_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/os.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;

class IniFileTest : public test::ProgramDirTest {
 protected:
  std::string Path() const { return dir_.file("test.ini"); }
};

TEST_F(IniFileTest, ReadsEitherLineEndAndWritesTheWholeFileBack) {
  // LF and CRLF mixed, blank lines, a line without "=", a last line without
  // a line end.
  ASSERT_TRUE(WriteFileBytes(Path(),
                             "; note before any section\n"
                             "[Options]\r\n"
                             "Width=10\r\n"
                             "free text line\n"
                             "\n"
                             "width=99\n"
                             "[Empty]\n"
                             "[Other]\n"
                             "A=1"));
  {
    TBigIniFile ini(Path());
    EXPECT_EQ(ini.ReadString("OPTIONS", "WIDTH", "?"), "10");  // the first line of the key
    EXPECT_EQ(ini.ReadString("other", "a", "?"), "1");
    // Without "=" the line is no key, so the read falls back to its default, yet the line itself
    // survives the rewrite below.
    EXPECT_EQ(ini.ReadString("Options", "free text line", "?"), "?");
    EXPECT_EQ(ini.ReadString("Missing", "A", "?"), "?");
    EXPECT_FALSE(ini.Modified());

    std::vector<std::string> names, keys, lines;
    ini.ReadSections(names);
    // "Empty" is a header with nothing under it, so it is not listed. It is still kept, as the
    // later write puts E under the old header.
    EXPECT_EQ(names, (std::vector<std::string>{"Options", "Other"}));
    ini.ReadSection("options", keys);
    // Keys that differ only in letter case are not merged: both lines are listed as they stand in
    // the file.
    EXPECT_EQ(keys, (std::vector<std::string>{"Width", "width"}));
    ini.ReadSectionValues("Options", lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"Width=10", "width=99"}));

    // The write hits the same line that a read finds, the first one. It becomes "Width=11" with
    // its stored spelling, while "width=99" below it stays.
    ini.WriteString("options", "WIDTH", "11");
    ini.WriteString("Options", "Height", "5");
    ini.WriteString("Empty", "E", "x y");
    ini.WriteString("New", "N", "");
  }
  // A rewrite brings the whole text to one form: CRLF everywhere and one blank line after each
  // section, whatever blank lines stood there before. A new key goes to the end of its section and
  // a new section to the end of the file.
  EXPECT_EQ(ReadFileBytes(Path()),
            "; note before any section\r\n\r\n"
            "[Options]\r\nWidth=11\r\nfree text line\r\nwidth=99\r\nHeight=5\r\n\r\n"
            "[Empty]\r\nE=x y\r\n\r\n"
            "[Other]\r\nA=1\r\n\r\n"
            "[New]\r\nN=\r\n\r\n");
}

TEST_F(IniFileTest, WritesOnlyWhenSomethingChanged) {
  const std::string old_bytes = "[S]\nK=1\n";
  ASSERT_TRUE(WriteFileBytes(Path(), old_bytes));
  {
    TBigIniFile ini(Path());
    // An equal value is no change. If it counted as one, the file would be rewritten and its LF
    // line ends would become CRLF.
    ini.WriteString("s", "k", "1");  // the same value
    ini.EraseSection("Nothing");
    EXPECT_FALSE(ini.Modified());
  }
  EXPECT_EQ(ReadFileBytes(Path()), old_bytes);
  {
    TBigIniFile ini(dir_.file("never.ini"));
    (void)ini.ReadInteger("S", "K", 0);
  }
  EXPECT_FALSE(std::filesystem::exists(dir_.file("never.ini")));
}

TEST_F(IniFileTest, InMemoryFileKeepsItsTextAndNeverWrites) {
  const std::string text = "[A]\r\nk=v\r\n\r\n[B]\r\nx=1\r\n\r\n";
  {
    TBigIniFile ini("");
    ini.SetText(text);
    EXPECT_EQ(ini.ReadString("b", "X", ""), "1");
    EXPECT_EQ(ini.Text(), text);
    // This is a real change, but an object opened with an empty path has no file to take it, so
    // UpdateFile returns false and the folder stays empty.
    ini.WriteString("A", "new", "2");
    EXPECT_FALSE(ini.UpdateFile());
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

TEST_F(IniFileTest, ErasedSectionIsNotWritten) {
  ASSERT_TRUE(WriteFileBytes(Path(), "[A]\nx=1\n[B]\ny=2\n"));
  {
    TBigIniFile ini(Path());
    ini.EraseSection("a");
    EXPECT_EQ(ini.ReadString("A", "x", "gone"), "gone");
  }
  EXPECT_EQ(ReadFileBytes(Path()), "[B]\r\ny=2\r\n\r\n");
}

TEST_F(IniFileTest, ErasingASectionErasesEveryCopyOfItsName) {
  // Reading takes the first copy of a name; an erasure that left a later
  // copy would bring it back.
  ASSERT_TRUE(WriteFileBytes(Path(), "[Event0]\nx=1\n[B]\ny=2\n[event0]\n_H=stale\n"));
  {
    TBigIniFile ini(Path());
    // The lookup stops at the first [Event0], which has no _H, and does not go on to the second
    // copy.
    EXPECT_EQ(ini.ReadString("Event0", "_H", "first copy only"), "first copy only");
    ini.EraseSection("EVENT0");
    EXPECT_EQ(ini.ReadString("Event0", "_H", "gone"), "gone");
    // Writing to an erased name starts from nothing. The section returns at its old place before
    // [B], not at the end where a wholly new name goes.
    ini.WriteString("Event0", "T", "4");
    std::vector<std::string> keys;
    ini.ReadSection("Event0", keys);
    EXPECT_EQ(keys, std::vector<std::string>{"T"});
  }
  EXPECT_EQ(ReadFileBytes(Path()), "[Event0]\r\nT=4\r\n\r\n[B]\r\ny=2\r\n\r\n");
}

TEST_F(IniFileTest, FailedRenameLeavesTheOldFileByteForByte) {
  const std::string old_bytes = "[S]\nK=1\nodd line\n";
  ASSERT_TRUE(WriteFileBytes(Path(), old_bytes));
  {
    TBigIniFile ini(Path());
    ini.WriteString("S", "K", "2");
    // The switch stays on until it is turned off. It is on for UpdateFile, off for the check, and
    // on again so that the destructor's write fails too.
    platform::SetFailRenameForTests(true);
    EXPECT_FALSE(ini.UpdateFile());
    // A failed write must leave the change pending, otherwise the destructor would have nothing
    // left to retry.
    EXPECT_TRUE(ini.Modified());
    platform::SetFailRenameForTests(false);
    EXPECT_EQ(ReadFileBytes(Path()), old_bytes);
    platform::SetFailRenameForTests(true);
  }  // the write on destruction fails the same way
  // Turned off outside the block, after the destructor has run. Left on, it would break the writes
  // of later tests in the same process.
  platform::SetFailRenameForTests(false);
  EXPECT_EQ(ReadFileBytes(Path()), old_bytes);
  // No temporary file is left behind.
  EXPECT_EQ(platform::FindFiles(dir_.path(), "*"), (std::vector<std::string>{"test.ini"}));
}

TEST_F(IniFileTest, KeepsTheModeAndRefusesAReadOnlyFile) {
  ASSERT_TRUE(WriteFileBytes(Path(), "[S]\nK=1\n"));
  ASSERT_EQ(chmod(Path().c_str(), 0600), 0);
  {
    TBigIniFile ini(Path());
    ini.WriteInteger("S", "K", 2);
    EXPECT_TRUE(ini.UpdateFile());
  }
  struct stat st {};
  ASSERT_EQ(stat(Path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // On POSIX a rename needs write permission on the folder, not on the file it replaces, so a 0444
  // file is kept only if the class looks at the mode itself.
  ASSERT_EQ(chmod(Path().c_str(), 0444), 0);
  const std::string before = ReadFileBytes(Path());
  {
    TBigIniFile ini(Path());
    ini.WriteInteger("S", "K", 3);
    EXPECT_FALSE(ini.UpdateFile());
  }
  // Compared after the block, so this covers both the explicit UpdateFile and the attempt on
  // destruction.
  EXPECT_EQ(ReadFileBytes(Path()), before);
}

TEST_F(IniFileTest, FindsTheFileWhateverTheCaseOfItsName) {
  ASSERT_TRUE(WriteFileBytes(dir_.file("FormSize.INI"), "[OPTIONS]\nW_X=5\n"));
  {
    TBigIniFile ini(dir_.file("formsize.ini"));
    EXPECT_EQ(ini.ReadInteger("options", "w_x", 0), 5);
    // The change must go to the file found on disk. On a case-sensitive file system, writing to
    // the requested spelling would leave two files.
    ini.WriteInteger("OPTIONS", "W_X", 6);
  }
  EXPECT_EQ(platform::FindFiles(dir_.path(), "*"), (std::vector<std::string>{"FormSize.INI"}));
}

TEST_F(IniFileTest, SectionAndKeyNamesIgnoreCyrillicLetterCase) {
  TBigIniFile ini(Path());
  // In Windows-1251 the capital and small forms of these letters lie 0x20 apart: 0xCE against 0xEE
  // and 0xCA against 0xEA. Folding ASCII letters alone would miss the match.
  ini.WriteString("\xCE\xEF\xF6\xE8\xE8", "\xCA\xEB\xFE\xF7", "1");  // Опции / Ключ
  EXPECT_EQ(ini.ReadString("\xEE\xEF\xF6\xE8\xE8", "\xEA\xEB\xFE\xF7", "?"), "1");
  EXPECT_FALSE(SameTextIgnoringCase("ab", "abc"));
}

TEST_F(IniFileTest, IntegersAndBooleans) {
  struct Case {
    const char* text;
    std::int32_t expected;
  };
  // Blanks around a number are dropped. Hex is taken as a 32-bit pattern, so 0XFFFFFFFF reads as
  // -1, and nine digits are too many. A decimal one past INT32_MAX gives the default 99 and is not
  // clamped.
  const Case cases[] = {
      {"42", 42},
      {" -7 ", -7},
      {"0x1F", 31},
      {"0XFFFFFFFF", -1},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"2147483648", 99},
      {"12a", 99},
      {"", 99},
      {"0x", 99},
      {"0x123456789", 99},
      {"1.5", 99},
  };
  TBigIniFile ini(Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ini.WriteString("S", "K", c.text);
    EXPECT_EQ(ini.ReadInteger("S", "K", 99), c.expected);
  }
  EXPECT_EQ(ini.ReadInteger("S", "Missing", 99), 99);

  ini.WriteBool("S", "B", true);
  EXPECT_EQ(ini.ReadString("S", "B", ""), "1");
  EXPECT_TRUE(ini.ReadBool("S", "B", false));
  // A boolean is read as a number: -3 is not zero, so it is true. "yes" is no number, so each of
  // the next two reads returns its own default.
  ini.WriteString("S", "B", "-3");
  EXPECT_TRUE(ini.ReadBool("S", "B", false));
  ini.WriteString("S", "B", "yes");
  EXPECT_FALSE(ini.ReadBool("S", "B", false));
  EXPECT_TRUE(ini.ReadBool("S", "B", true));
}

TEST_F(IniFileTest, EveryWriteReadsBackEqualOrIsRefused) {
  // Values holding line ends and the escape byte come back whole, and the
  // lines around them keep their meaning.
  const std::string values[] = {
      "x\n[Evil]\ninjected=1",      "a\r\nb", "ends in CR\r", "\n", "dle \x10 n \x10n", "\x10",
      "  [brackets] = and blanks  "};
  {
    TBigIniFile ini(Path());
    for (std::size_t i = 0; i < std::size(values); ++i)
      EXPECT_TRUE(ini.WriteString("S", "K" + std::to_string(i), values[i]));
    EXPECT_TRUE(ini.WriteString("S", "After", "1"));
  }
  const std::string bytes = ReadFileBytes(Path());
  EXPECT_EQ(bytes.find("\n[Evil]"), std::string::npos);
  // A new object is needed here, since only it reads the values from disk and not from the memory
  // of the one that wrote them.
  TBigIniFile ini(Path());
  for (std::size_t i = 0; i < std::size(values); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ini.ReadString("S", "K" + std::to_string(i), "?"), values[i]);
  }
  EXPECT_EQ(ini.ReadString("S", "After", "?"), "1");
  EXPECT_EQ(ini.ReadString("Evil", "injected", "?"), "?");
  std::vector<std::string> names;
  ini.ReadSections(names);
  EXPECT_EQ(names, (std::vector<std::string>{"S"}));

  // Keys and section names that a line cannot hold are refused, and nothing
  // changes.
  const struct {
    const char* section;
    const char* key;
  } refused[] = {{"S", "[Evil]"}, {"S", " \t[x"}, {"S", "a=b"}, {"S", "a\nb"},
                 {"S", "a\rb"},   {"A\nB", "K"},  {"A\r", "K"}};
  // Each of these would be read back as something else. A key "a=b" would split at its first "=",
  // a line break would make two lines, and " \t[x" with the value "]" would give "[x=]", which
  // looks like a section header.
  for (const auto& r : refused) {
    SCOPED_TRACE(std::string(r.section) + "/" + r.key);
    EXPECT_FALSE(ini.WriteString(r.section, r.key, "]"));
    EXPECT_FALSE(ini.WriteInteger(r.section, r.key, 1));
  }
  // This object has only been read from since it was opened, so a true result could come only from
  // one of the refused writes.
  EXPECT_FALSE(ini.Modified());
  // Brackets elsewhere in keys and names are fine.
  EXPECT_TRUE(ini.WriteString("[odd] name", "a[1]", "]"));
  EXPECT_EQ(ini.ReadString("[odd] name", "a[1]", "?"), "]");
}

TEST_F(IniFileTest, AnEscapeByteWithoutItsLetterStaysAsItStands) {
  // In B the escape byte is followed by the line end and not by the letter "n", so it stays a
  // plain byte. Only C holds the full pair.
  ASSERT_TRUE(WriteFileBytes(Path(), "[S]\nA=x\x10q\nB=\x10\nC=\x10n\n"));
  TBigIniFile ini(Path());
  EXPECT_EQ(ini.ReadString("S", "A", "?"), "x\x10q");
  EXPECT_EQ(ini.ReadString("S", "B", "?"), "\x10");
  EXPECT_EQ(ini.ReadString("S", "C", "?"), "\n");
}

}  // namespace
}  // namespace pendrel
