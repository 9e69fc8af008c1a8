// The contact block in its 141 bytes, the notes file names and files, and
// the "mailto:" link of the e-mail button.
#include "astrology/chart_data/chart_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "astrology/chart_data/contact_block.h"
#include "foundation/files/program_files.h"
#include "platform/os.h"
#include "program_state.h"

namespace pendrel {
namespace {

// The address has its length in byte 0 and its text from byte 1 on; the mail text has no length
// and ends at a NUL. The e-mail lines in it are separated by a bare CR.
TEST(ContactBlock, AddressAndMailTextInTheirFields) {
  const TContactBlock block = PackContactBlock({"Main Street 1", "a@x.org\rb@y.org\r"});
  EXPECT_EQ(block[0], 13);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&block[1]), 13), "Main Street 1");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&block[kContactMailAt]), 16),
            "a@x.org\rb@y.org\r");
  EXPECT_EQ(block[kContactMailAt + 16], 0);
  const TNoteRecord back = UnpackContactBlock(block);
  EXPECT_EQ(back.name, "Main Street 1");
  EXPECT_EQ(back.note, "a@x.org\rb@y.org\r");
  EXPECT_EQ(ContactMailText(block), "a@x.org\rb@y.org\r");

  // Cut to the fields: 70 and 69 characters and the NUL.
  const TContactBlock full = PackContactBlock({std::string(90, 'a'), std::string(90, 'm')});
  EXPECT_EQ(full[0], 70);
  EXPECT_EQ(UnpackContactBlock(full).name, std::string(70, 'a'));
  EXPECT_EQ(UnpackContactBlock(full).note, std::string(69, 'm'));
  EXPECT_EQ(full[kChartExtensionBytes - 1], 0);
  // A length byte beyond the field and a text without its NUL (a foreign
  // file) stay inside the block.
  TContactBlock odd{};
  // With no NUL anywhere the reader has to stop at the end of the field. ContactMailText then
  // takes all 70 bytes, UnpackContactBlock only 69.
  odd.fill('z');
  odd[0] = 200;
  EXPECT_EQ(UnpackContactBlock(odd).name.size(), 70u);
  EXPECT_EQ(UnpackContactBlock(odd).note.size(), 69u);
  EXPECT_EQ(ContactMailText(odd).size(), 70u);
}

// The replacements contain "$", which is itself replaced. The name is therefore handled in one
// pass: a quote gives "$Rtyh$", and those two signs are not turned into "$Dol$" again.
TEST(ChartNotes, SafeNamesReplaceEachCharacterOnce) {
  EXPECT_EQ(FileSafeName("a\"b#c$d%e*f/g:h?i\\j"),
            "a$Rtyh$b$Perc$c$Dol$d$Prc$e$TTYY$f$RegSl$g$DblPt$h$Qst$i$BkSl$j");
  EXPECT_EQ(FileSafeName("plain name.txt"), "plain name.txt");
  EXPECT_EQ(ReplaceChars("a b  c", ' ', "%20"), "a%20b%20%20c");
}

class ChartNotesFiles : public test::ProgramStateTest {};

TEST_F(ChartNotesFiles, NamesAndTheEmptyMemo) {
  // Only the name is made safe; the date follows the "@" without leading zeros, and a year before
  // 0 keeps its minus.
  EXPECT_EQ(NotesFileName("A/B", 2008, 3, 5), ProgramFilePath("") + "A$RegSl$B@2008_3_5.NTS");
  EXPECT_EQ(NotesFileName("", -44, 12, 31), ProgramFilePath("") + "@-44_12_31.NTS");

  const std::string file = NotesFileName("Smith", 1970, 5, 1);
  // A file that does not exist reads as an empty memo.
  EXPECT_TRUE(ReadNotes(file).empty());
  ASSERT_TRUE(WriteNotes(file, {"first", "", "third"}));
  // Every line ends in CR LF, the last one too, and reading does not make an extra empty line of
  // it.
  EXPECT_EQ(test::ReadFileBytes(file), "first\r\n\r\nthird\r\n");
  EXPECT_EQ(ReadNotes(file), (std::vector<std::string>{"first", "", "third"}));
  // An empty memo writes nothing: the file stays.
  EXPECT_TRUE(WriteNotes(file, {}));
  EXPECT_EQ(ReadNotes(file).size(), 3u);
}

TEST(MailLink, EveryPartIsEncodedSoNothingAddsAParameter) {
  struct Case {
    const char* name;
    std::string address, body, link;
  } cases[] = {
      {"blanks", "a b@x.org", "30.12.2026 06:05:00",
       "mailto:a%20b@x.org?subject=&body=30.12.2026%2006%3A05%3A00"},
      {"a second recipient", "x@y.org&bcc=z@w.org", "",
       "mailto:x@y.org%26bcc%3Dz@w.org?subject=&body="},
      {"two e-mail lines", "a@x.org\rb@y.org", "", "mailto:a@x.org%0Db@y.org?subject=&body="},
      {"a body up to its NUL", "a@x.org", std::string("hi\0there", 8),
       "mailto:a@x.org?subject=&body=hi"},
      {"? and #", "a?cc=b#c@x.org", "", "mailto:a%3Fcc%3Db%23c@x.org?subject=&body="},
  };
  for (const Case& c : cases) EXPECT_EQ(MailtoLink(c.address, "", c.body), c.link) << c.name;
  // The body is cut to 30000 characters. "b" needs no encoding, so each one adds a single
  // character to the link.
  EXPECT_EQ(MailtoLink("a@x.org", "", std::string(40000, 'b')).size(),
            std::string("mailto:a@x.org?subject=&body=").size() + 30000);
}

}  // namespace
}  // namespace pendrel
