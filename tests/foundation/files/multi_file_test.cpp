/*
 * Checks the container class in its two layouts and the line reader. In the first layout a list of
 * names comes first and sections follow, each closed by a separator line; all of it is held in
 * memory, and names pair with sections by position. In the second layout a directory at the top
 * gives every section a range of line numbers, and sections are read from the file line by line.
 * There OpenSection has to come first, because it sets the current line and the end that the
 * reading calls and EndOfSection work with.
 */
#include "foundation/files/multi_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/files/line_reader.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;
using Lines = std::vector<std::string>;

// The separator as the writer puts it down. Cases with another line end build theirs from
// kMultiFileSeparator.
const std::string kSep = std::string(kMultiFileSeparator) + "\r\n";

using MultiFile = test::ProgramDirTest;

TEST_F(MultiFile, SeparatorIsFortyCharacters) {
  // The reader compares whole lines with the separator, so a change in its length would turn the
  // separators of existing containers into ordinary lines.
  EXPECT_EQ(std::string(kMultiFileSeparator).size(), 40u);
}

TEST_F(MultiFile, WriteDropsEmptyLinesInsideSectionsAndReadsBack) {
  const std::string path = dir_.file("task.txt");
  TMultiFile out(path);
  // Position ties a name to its section, so the empty second name has to be kept, while empty
  // lines inside sections are dropped.
  out.Names() = {"first", ""};
  out.Sections() = {{"1", "", "2"}, {"3"}};
  ASSERT_TRUE(out.WriteSections(path));
  // The first separator ends the names and each section adds one more, so two sections give three
  // separators.
  EXPECT_EQ(ReadFileBytes(path), "first\r\n\r\n" + kSep + "1\r\n2\r\n" + kSep + "3\r\n" + kSep);

  TMultiFile in(path);
  EXPECT_EQ(in.Names(), (Lines{"first", ""}));
  ASSERT_EQ(in.Sections().size(), 2u);
  EXPECT_EQ(in.Sections()[0], (Lines{"1", "2"}));
  EXPECT_EQ(in.Sections()[1], (Lines{"3"}));
  // -1 means that no section is open for line reading. An indexed file also starts out this way.
  EXPECT_EQ(in.Current(), -1);
}

TEST_F(MultiFile, ReadingOddContainers) {
  struct Case {
    const char* name;
    std::string bytes;
    Lines names;
    std::vector<Lines> sections;
  } cases[] = {
      {"no separator: names only", "a\r\nb\r\n", {"a", "b"}, {}},
      {"truncated inside a section", "a\r\nb\r\n" + kSep + "x\r\ny", {"a", "b"}, {{"x", "y"}}},
      {"last separator without line end",
       "a\r\n" + kSep + "x\r\n" + std::string(kMultiFileSeparator),
       {"a"},
       {{"x"}}},
      {"LF line ends", "a\n" + std::string(kMultiFileSeparator) + "\nx\n", {"a"}, {{"x"}}},
      {"empty section between separators",
       "a\r\nb\r\n" + kSep + kSep + "y\r\n" + kSep,
       {"a", "b"},
       {{}, {"y"}}},
      {"separator with a trailing blank is a line",
       "a\r\n" + std::string(kMultiFileSeparator) + " \r\n",
       {"a", std::string(kMultiFileSeparator) + " "},
       {}},
      {"empty file", "", {}, {}},
  };
  // A separator closes what stands before it. The last one in a file therefore adds no empty
  // section, while two in a row enclose one. A section cut off by the end of the file keeps the
  // lines it has.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_.file("c.txt");
    ASSERT_TRUE(WriteFileBytes(path, c.bytes));
    TMultiFile f(path);
    EXPECT_EQ(f.Names(), c.names);
    EXPECT_EQ(f.Sections(), c.sections);
  }
}

TEST_F(MultiFile, MissingFileLeavesObjectEmptyAndRereadClears) {
  TMultiFile f(dir_.file("absent.txt"));
  EXPECT_TRUE(f.Names().empty());
  EXPECT_TRUE(f.Sections().empty());
  f.Names().push_back("x");
  f.Sections().push_back({"y"});
  // A read that finds no file still empties both lists, so old entries cannot pass for the
  // contents of the new path.
  f.ReadSections("");
  EXPECT_TRUE(f.Names().empty());
  EXPECT_TRUE(f.Sections().empty());
}

TEST_F(MultiFile, TextImportAndExtract) {
  ASSERT_TRUE(WriteFileBytes(dir_.file("notes.txt"), "alpha\r\n\r\nomega\r\n"));
  ASSERT_TRUE(WriteFileBytes(dir_.file("empty.txt"), ""));
  TMultiFile f("");
  // A failed import must add neither a name nor a section. A name alone would shift every later
  // pair by one.
  EXPECT_FALSE(f.ImportTextFile(dir_.file("missing.txt"), "Gone"));
  EXPECT_TRUE(f.ImportTextFile(dir_.file("notes.txt"), "Notes"));
  EXPECT_TRUE(f.ImportTextFile(dir_.file("empty.txt"), "Empty"));
  EXPECT_EQ(f.Names(), (Lines{"Notes", "Empty"}));
  // An empty text file is held as one empty line, not as a section without lines.
  EXPECT_EQ(f.Sections()[1], (Lines{""}));

  // The name is found whatever its letter case; empty lines are kept.
  const std::string target = dir_.file("out.txt");
  // The blank line survives because this works straight from memory. A trip through WriteSections
  // would have dropped it.
  EXPECT_TRUE(f.ExtractTextSection("NOTES", target));
  EXPECT_EQ(ReadFileBytes(target), "alpha\r\n\r\nomega\r\n");

  // An absent name still deletes the old target.
  EXPECT_FALSE(f.ExtractTextSection("Other", target));
  EXPECT_EQ(::access(target.c_str(), F_OK), -1);

  // A name without a section at its position.
  f.Names().push_back("Orphan");
  ASSERT_TRUE(WriteFileBytes(target, "old"));
  EXPECT_FALSE(f.ExtractTextSection("orphan", target));
  EXPECT_EQ(::access(target.c_str(), F_OK), -1);
}

TEST_F(MultiFile, BinaryRoundTripThroughTheContainer) {
  // The length is given because the first byte is zero; without it the string would end there and
  // be empty.
  const std::string bytes("\x00\xff\x10", 3);
  ASSERT_TRUE(WriteFileBytes(dir_.file("data.bin"), bytes));
  TMultiFile f("");
  EXPECT_FALSE(f.ImportBinaryFile(dir_.file("none.bin"), "None"));
  ASSERT_TRUE(f.ImportBinaryFile(dir_.file("data.bin"), "Data"));
  // Two capital hex digits per byte on a single line, so bytes that would be line ends or
  // separators cannot disturb the container.
  EXPECT_EQ(f.Sections().back(), (Lines{"00FF10"}));

  const std::string path = dir_.file("box.txt");
  ASSERT_TRUE(f.WriteSections(path));
  TMultiFile g(path);
  EXPECT_TRUE(g.ExtractBinarySection("data", dir_.file("back.bin")));
  EXPECT_EQ(ReadFileBytes(dir_.file("back.bin")), bytes);
}

TEST_F(MultiFile, BinaryDecoding) {
  struct Case {
    const char* line;
    bool ok;
    std::string bytes;
  } cases[] = {
      {"00FF10", true, std::string("\x00\xff\x10", 3)},
      {"00ff1a", true, std::string("\x00\xff\x1a", 3)},
      {"41424", true, "AB"},  // an odd last digit is ignored
      {"0G", false, ""},
      {"4 ", false, ""},
      {"", true, ""},
  };
  // In "41424" the pairs 41 and 42 give "AB" and the lone 4 is left over. A blank is no hex digit,
  // so "4 " fails, while an empty line is a valid file of no bytes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string target = dir_.file("out.bin");
    // Old content in the target shows whether a failed extraction really removes it and does not
    // just leave it untouched.
    ASSERT_TRUE(WriteFileBytes(target, "previous"));
    TMultiFile f("");
    f.Names() = {"Bin"};
    // Only the first line of a section is decoded. The second holds no hex digits and would make
    // every case fail if it were read.
    f.Sections() = {{c.line, "ignored"}};
    EXPECT_EQ(f.ExtractBinarySection("Bin", target), c.ok);
    if (c.ok)
      EXPECT_EQ(ReadFileBytes(target), c.bytes);
    else
      EXPECT_EQ(::access(target.c_str(), F_OK), -1) << "a bad line leaves no target";
  }
  TMultiFile f("");
  const std::string target = dir_.file("out.bin");
  ASSERT_TRUE(WriteFileBytes(target, "previous"));
  EXPECT_FALSE(f.ExtractBinarySection("Bin", target));
  EXPECT_EQ(::access(target.c_str(), F_OK), -1);
}

TEST_F(MultiFile, EmptyBinaryFileSurvivesWriting) {
  ASSERT_TRUE(WriteFileBytes(dir_.file("zero.bin"), ""));
  TMultiFile f("");
  ASSERT_TRUE(f.ImportBinaryFile(dir_.file("zero.bin"), "Zero"));
  ASSERT_TRUE(f.WriteSections(dir_.file("box.txt")));
  TMultiFile g(dir_.file("box.txt"));
  // Writing drops empty lines, so a section of no bytes may come back without any line. It still
  // has to count as present, unlike the missing section in the next test.
  EXPECT_TRUE(g.ExtractBinarySection("Zero", dir_.file("back.bin")));
  EXPECT_EQ(ReadFileBytes(dir_.file("back.bin")), "");
}

TEST_F(MultiFile, BinaryNameWhoseSectionIsMissingFromATruncatedContainer) {
  // "Data" is listed but the file ends before its section: nothing to
  // extract, so no empty file passes for it.
  ASSERT_TRUE(WriteFileBytes(dir_.file("cut.txt"), "Text\r\nData\r\n" + kSep + "x\r\n" + kSep));
  TMultiFile f(dir_.file("cut.txt"));
  // The separator after "x" closes the first section and nothing follows it, so "Data" at position
  // 1 has no section.
  ASSERT_EQ(f.Sections().size(), 1u);
  const std::string target = dir_.file("data.bin");
  ASSERT_TRUE(WriteFileBytes(target, "previous"));
  EXPECT_FALSE(f.ExtractBinarySection("Data", target));
  EXPECT_EQ(::access(target.c_str(), F_OK), -1);
  EXPECT_FALSE(f.ExtractTextSection("Data", target));
}

TEST_F(MultiFile, ReadOnlyContainerIsNotReplaced) {
  const std::string path = dir_.file("locked.txt");
  ASSERT_TRUE(WriteFileBytes(path, "old"));
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  TMultiFile f("");
  f.Names() = {"n"};
  f.Sections() = {{"x"}};
  EXPECT_FALSE(f.WriteSections(path));
  EXPECT_EQ(ReadFileBytes(path), "old");
}

// A scrambler for the tests: reversing a line is its own inverse and never
// makes a line end.
std::string Reversed(std::string_view s) {
  return std::string(s.rbegin(), s.rend());
}

// Scrambles each line separately and adds the line end afterwards, so line numbers in the built
// file match the indexes of the plain list.
std::string IndexedFile(const Lines& plain) {
  std::string bytes;
  for (const std::string& line : plain) bytes += Reversed(line) + "\r\n";
  return bytes;
}

TEST_F(MultiFile, IndexedSectionsReadLineRanges) {
  const Lines plain = {
      "Europe@5@8",      // 0
      "Asia@8@9",        // 1
      "note [$ inside",  // 2: skipped
      "[$end",           // 3: ends the directory
      "Ignored@0@1",     // 4: never a directory line
      "Paris",           // 5
      "Berlin",          // 6
      "Rome",            // 7
      "Tokyo",           // 8
  };
  const std::string path = dir_.file("atlas.dat");
  ASSERT_TRUE(WriteFileBytes(path, IndexedFile(plain)));
  TMultiFile f(TMultiFile::IndexedKind{}, path, Reversed);
  ASSERT_EQ(f.DirectoryCount(), 2);
  EXPECT_EQ(f.DirectoryName(0), "Europe");
  EXPECT_EQ(f.DirectoryName(1), "Asia");
  EXPECT_EQ(f.Names()[0], Reversed("Europe@5@8")) << "stored as read";
  EXPECT_EQ(f.Current(), -1);

  // Read Asia first, then Europe: opening a section starts over from the top.
  ASSERT_TRUE(f.OpenSection("Asia"));
  std::string line;
  Lines asia;
  while (!f.EndOfSection() && f.ReadSectionLine(line)) asia.push_back(line);
  EXPECT_EQ(asia, (Lines{"Tokyo"}));

  ASSERT_TRUE(f.OpenSection("Europe"));
  // Current is the number of the line that the next read returns, and the section is finished when
  // it reaches SectionEnd.
  EXPECT_EQ(f.Current(), 5);
  EXPECT_EQ(f.SectionEnd(), 8);
  Lines europe;
  while (!f.EndOfSection()) {
    // The cut to four characters comes after the transform: "Paris" gives "Pari". Cutting the
    // stored "siraP" first would give "aris".
    ASSERT_TRUE(f.ReadSectionLineShort(line, 4));
    europe.push_back(line);
  }
  EXPECT_EQ(europe, (Lines{"Pari", "Berl", "Rome"}));

  EXPECT_FALSE(f.OpenSection("europe")) << "letter case counts";
  EXPECT_FALSE(f.OpenSection("Eur"));
  // After a failed open the section counts as finished, so a loop guarded by EndOfSection reads
  // nothing.
  EXPECT_TRUE(f.EndOfSection());
}

TEST_F(MultiFile, IndexedWithoutTransformOrFile) {
  ASSERT_TRUE(WriteFileBytes(dir_.file("plain.dat"), "A@3@4\nB@9@10\n[$\nx\n"));
  TMultiFile f(TMultiFile::IndexedKind{}, dir_.file("plain.dat"));
  ASSERT_EQ(f.DirectoryCount(), 2);
  std::string line;
  ASSERT_TRUE(f.OpenSection("A"));
  EXPECT_TRUE(f.ReadSectionLine(line));
  EXPECT_EQ(line, "x");
  EXPECT_TRUE(f.EndOfSection());
  // Opening succeeds because the name is in the directory. That the lines are not there shows only
  // on the first read, which also empties the string.
  ASSERT_TRUE(f.OpenSection("B"));
  EXPECT_FALSE(f.ReadSectionLine(line)) << "section beyond the end of the file";
  EXPECT_EQ(line, "");

  TMultiFile none(TMultiFile::IndexedKind{}, dir_.file("none.dat"));
  EXPECT_EQ(none.DirectoryCount(), 0);
  EXPECT_FALSE(none.OpenSection("A"));
  // An index outside the directory gives an empty name.
  EXPECT_EQ(none.DirectoryName(0), "");
}

// A damaged directory may place a section at any 32-bit line. A read at the
// end of the file is no line read, so the counter stays where it is, even
// at the largest line number, and reading on keeps failing.
TEST_F(MultiFile, ReadsAtTheEndOfTheFileAreNotCounted) {
  ASSERT_TRUE(WriteFileBytes(dir_.file("far.dat"), "Far@2147483647@2147483647\nNear@3@4\n[$\nx\n"));
  TMultiFile f(TMultiFile::IndexedKind{}, dir_.file("far.dat"));
  std::string line;
  ASSERT_TRUE(f.OpenSection("Far"));
  EXPECT_EQ(f.Current(), 2147483647);
  // The counter already holds the largest 32-bit value, so adding one for a read that got nothing
  // would overflow a signed number.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(f.ReadSectionLine(line));
    EXPECT_EQ(f.Current(), 2147483647);
  }
  ASSERT_TRUE(f.OpenSection("Near"));
  EXPECT_TRUE(f.ReadSectionLineShort(line, 10));
  EXPECT_EQ(f.Current(), 4);
  EXPECT_FALSE(f.ReadSectionLineShort(line, 10));
  EXPECT_EQ(f.Current(), 4);
  // The failed read cleared the string, so the "x" from the read before cannot be taken for a new
  // line.
  EXPECT_EQ(line, "");
}

// What the indexed writer puts down, the indexed reader reads back section
// by section: empty lines and lines that look like the directory's end
// included.
TEST_F(MultiFile, IndexedWriterRoundTrip) {
  const std::vector<std::string> names = {"Russia.tww", "Chile"};
  // Text that looks like directory syntax does no harm inside a section, because sections are
  // found by line number and their content is not searched for markers.
  const std::vector<Lines> sections = {
      {"\x01Russia", "Moscow 55N4521  37E3704@TIME1", "", "[$TIME]", "TIME1=3E00ST"},
      {"[$COUNTRY=Chile]", "Santiago"}};
  const std::string path = dir_.file("towns.nd");
  ASSERT_TRUE(TMultiFile::WriteIndexed(path, names, sections));
  TMultiFile f(TMultiFile::IndexedKind{}, path);
  ASSERT_EQ(f.DirectoryCount(), 2);
  for (std::size_t k = 0; k < names.size(); ++k) {
    SCOPED_TRACE(names[k]);
    EXPECT_EQ(f.DirectoryName(static_cast<int>(k)), names[k]);
    ASSERT_TRUE(f.OpenSection(names[k]));
    Lines read;
    std::string line;
    while (!f.EndOfSection() && f.ReadSectionLine(line)) read.push_back(line);
    EXPECT_EQ(read, sections[k]);
  }

  // Names the directory cannot hold, and unpaired lists, write nothing.
  const std::string refused = dir_.file("refused.nd");
  const struct {
    const char* why;
    std::vector<std::string> names;
    std::vector<Lines> sections;
  } bad[] = {
      {"a name with @", {"a@b"}, {{"x"}}},
      {"an empty name", {""}, {{"x"}}},
      {"a name that ends the directory", {"[$X"}, {{"x"}}},
      {"a line break inside a line", {"a"}, {{"x\ny"}}},
      {"more names than sections", {"a", "b"}, {{"x"}}},
  };
  // Each entry would spoil the directory or its line numbers. "@" separates the fields, "[$" would
  // end the directory early, and a line break inside a line would move all the following lines
  // down by one.
  for (const auto& c : bad) {
    SCOPED_TRACE(c.why);
    EXPECT_FALSE(TMultiFile::WriteIndexed(refused, c.names, c.sections));
    EXPECT_FALSE(std::filesystem::exists(refused));
  }
}

TEST_F(MultiFile, LineReaderDropsLineEnds) {
  ASSERT_TRUE(WriteFileBytes(dir_.file("r.txt"), "ab\r\nc"));
  TLineReader r;
  r.Open(dir_.file("r.txt"));
  // Size counts the bytes of the file, line ends included: "ab", CR, LF and "c" make 5.
  EXPECT_EQ(r.Size(), 5);
  std::string line;
  ASSERT_FALSE(r.Eof());
  r.ReadLine(line, 255);
  EXPECT_EQ(line, "ab");
  ASSERT_FALSE(r.Eof());
  // A last line without a line end is still returned, and Eof turns true only after it.
  r.ReadLine(line, 255);
  EXPECT_EQ(line, "c");
  EXPECT_TRUE(r.Eof());
  r.Close();

  // A CR inside a line is dropped; bytes beyond the maximum are consumed.
  ASSERT_TRUE(WriteFileBytes(dir_.file("s.txt"), "x\ry\nlonger line\n\n"));
  r.Open(dir_.file("s.txt"));
  r.ReadLine(line, 255);
  EXPECT_EQ(line, "xy");
  r.ReadLine(line, 3);
  EXPECT_EQ(line, "lon");
  // "x\ry\n" takes 4 bytes and "longer line\n" takes 12, which makes 16. The part cut from the
  // line is passed over and does not come back as another line.
  EXPECT_EQ(r.Position(), 16);
  r.ReadLine(line, 255);
  EXPECT_EQ(line, "");
  EXPECT_TRUE(r.Eof());

  TLineReader missing;
  missing.Open(dir_.file("none.txt"));
  // A file that could not be opened is at its end at once, so the usual loop on Eof does nothing.
  EXPECT_TRUE(missing.Eof());
  EXPECT_EQ(missing.Size(), 0);
}

TEST_F(MultiFile, LinesReadAtOnceAreThoseReadOneByOne) {
  const std::string long_line = std::string(300, 'a') + "\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    int max_length;
  } cases[] = {
      {"empty", "", 255},
      {"one LF", "\n", 255},
      {"CR LF ends", "ab\r\ncd\r\n", 255},
      {"no last LF", "ab\ncd", 255},
      {"CRs alone", "\r\r\r", 255},
      {"CRs inside and doubled", "x\ry\r\r\n\r\nz\r", 255},
      {"empty lines", "\n\n\na\n\n", 255},
      {"long lines", long_line + long_line + "b", 255},
      {"a short maximum", "longer line\r\nab\r\n", 3},
      {"no maximum", "abc\n", 0},
  };
  // No expected lines are written out: the ReadLine loop supplies them, and ReadRemainingLines
  // must agree with it for the same maximum length.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_.file("lines.txt");
    ASSERT_TRUE(WriteFileBytes(path, c.bytes));
    Lines one_by_one;
    TLineReader r;
    r.Open(path);
    std::string line;
    while (!r.Eof()) {
      r.ReadLine(line, c.max_length);
      one_by_one.push_back(line);
    }
    r.Close();
    // From the start, and after one line read the usual way.
    for (std::size_t skipped : {0, 1}) {
      // An empty file has no first line to skip.
      if (skipped > one_by_one.size()) continue;
      r.Open(path);
      // Moves the reader off the start, so the bulk read has to begin at the current position and
      // not at the top of the file.
      if (skipped == 1) r.ReadLine(line, c.max_length);
      TTextLines at_once;
      r.ReadRemainingLines(at_once, c.max_length);
      EXPECT_TRUE(r.Eof());
      // Copied into the same type as one_by_one so that the two can be compared directly.
      const Lines read(at_once.Lines.begin(), at_once.Lines.end());
      EXPECT_EQ(read,
                Lines(one_by_one.begin() + static_cast<std::ptrdiff_t>(skipped), one_by_one.end()));
      r.Close();
    }
  }
}

}  // namespace
}  // namespace pendrel
