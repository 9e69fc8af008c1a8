/*
 * Pins the string helpers on single-byte text, mostly by comparing literal input and output.
 * Functions with Short in their names are held to 255 characters where length is tested, while
 * their plain partners keep longer text. Word functions skip empty pieces and count from 1,
 * whereas field splitting keeps them. The later tests use Windows Cyrillic bytes, where one letter
 * is one position, and then the two conversions to and from the DOS code page.
 */
#include "foundation/text/short_string.h"

#include <gtest/gtest.h>

#include "platform/text_codec.h"

namespace pendrel {
namespace {

// Padding fills up to the width but does not cut, so five characters stay five at width 4.
// Shortening counts the two dots within the width: abcdef at 4 keeps ab and adds them.
TEST(ShortString, CuttingAndPadding) {
  EXPECT_EQ(CutToShort(std::string(300, 'x')).size(), 255u);
  EXPECT_EQ(PadRight("ab", '*', 4), "ab**");
  EXPECT_EQ(PadRight("abcde", '*', 4), "abcde");
  EXPECT_EQ(PadLeft("7", '0', 3), "007");
  EXPECT_EQ(PadRightBlanks("", 2), "  ");
  EXPECT_EQ(CharString('-', 0), "");
  EXPECT_EQ(TrimShort("\t a b \r\n"), "a b");
  EXPECT_EQ(TrimLeftShort("  a "), "a ");
  EXPECT_EQ(TrimRightShort("  a "), "  a");
  EXPECT_EQ(LeftShort("abc", 5), "abc");
  EXPECT_EQ(ShortenWithDots("abcdef", 4), "ab..");
  EXPECT_EQ(ShortenWithDots("abcd", 4), "abcd");
  EXPECT_EQ(NonEmptyText(""), " ");
  std::string s = "ab";
  DeleteLastChar(s);
  DeleteLastChar(s);
  // The third call meets an empty string and must leave it so.
  DeleteLastChar(s);
  EXPECT_EQ(s, "");
}

TEST(ShortString, DeletingCharacters) {
  EXPECT_EQ(DelBlanks(" a b  c "), "abc");
  EXPECT_EQ(DelChar("a.b.c", '.'), "abc");
  EXPECT_EQ(DelCharSet("N40.25E", CharSet::Of("ENSW")), "40.25");
  // Both calls drop the one b from 301 characters; the short form then holds 255 and the plain
  // form all 300.
  EXPECT_EQ(DelCharShort(std::string(300, 'a') + "b", 'b').size(), 255u);
  EXPECT_EQ(DelChar(std::string(300, 'a') + "b", 'b').size(), 300u);
}

TEST(ShortString, ReplaceFirstAndAll) {
  EXPECT_EQ(ReplaceFirst("ab", "X", "abab"), "Xab");
  // The first replacement turns aab into ab, which matches again and becomes b.
  EXPECT_EQ(ReplaceAll("ab", "b", "aab"), "b");  // repeated on the result
  EXPECT_EQ(ReplaceAll("x", "", "axbxc"), "abc");
  // An empty search text matches nothing and must not loop.
  EXPECT_EQ(ReplaceAll("", "y", "abc"), "abc");
  // Replacement goes on until no ab is left, which moves both b in front of both a.
  EXPECT_EQ(ReplaceAll("ab", "ba", "aabb"), "bbaa");
}

TEST(ShortString, ReplaceAllEndsWhenReplacementContainsOld) {
  // Each pass would find old again: the loop stops after a bounded number
  // of passes instead of running for ever.
  const std::string grown = ReplaceAll("a", "aa", "xa");
  EXPECT_EQ(grown.substr(0, 2), "xa");
  EXPECT_LT(grown.size(), 100u);
  EXPECT_EQ(ReplaceAll("a", "a", "aaa"), "aaa");  // a pass that changes nothing
  const std::string short_grown = ReplaceAllShort("a", "ba", "a");
  EXPECT_LE(short_grown.size(), 255u);
  // The final a is the part that keeps matching. It must still be there, so growth has to stop
  // without cutting the end off.
  EXPECT_EQ(short_grown.back(), 'a');
  EXPECT_EQ(ReplaceAllShort("ab", "ab", "xab"), "xab");
}

TEST(ShortString, BackslashAndPlainCharacters) {
  // Empty text and C: get no separator, and a path that already ends in one does not get a second.
  EXPECT_EQ(AddBackslash(""), "");
  EXPECT_EQ(AddBackslash("C:"), "C:");
  EXPECT_EQ(AddBackslash("/tmp"), "/tmp/");
  EXPECT_EQ(AddBackslash("/tmp/"), "/tmp/");
  // Capitals, digits and the blank pass. Empty text passes too, as it has no character to reject.
  EXPECT_TRUE(AllPlainChars(""));
  EXPECT_TRUE(AllPlainChars("AB 09"));
  EXPECT_FALSE(AllPlainChars("Ab"));
  EXPECT_FALSE(AllPlainChars(":"));
}

// A run of delimiters counts as one and leading ones are skipped, so b is word 2 of "a,,b" at
// position 4. Positions start at 1, leaving 0 to mean that there is no such word.
TEST(ShortString, Words) {
  const CharSet comma{','};
  const CharSet blank{' '};
  struct Case {
    const char* text;
    // Points at the sets declared above, which therefore have to outlive the table.
    const CharSet* delims;
    int n;
    const char* word;
    int position;
  } cases[] = {
      {"a,,b", &comma, 3, "", 0},   {"a,,b", &comma, 2, "b", 4}, {" a  b", &blank, 2, "b", 5},
      {" a  b", &blank, 1, "a", 2}, {"", &blank, 1, "", 0},      {"   ", &blank, 1, "", 0},
      {"abc", &blank, 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " #" + std::to_string(c.n));
    EXPECT_EQ(ExtractWord(c.n, c.text, *c.delims), c.word);
    EXPECT_EQ(GetWord(c.n, c.text, *c.delims), c.word);
    EXPECT_EQ(WordPosition(c.n, c.text, *c.delims), c.position);
  }
  EXPECT_EQ(WordCount("a,,b", comma), 2);
  EXPECT_EQ(CountWords(",a,b,", comma), 2);
  EXPECT_EQ(WordCountShort("", comma), 0);
}

TEST(ShortString, FieldsKeepEmptyOnes) {
  using Fields = std::vector<std::string_view>;
  // The results are views, so the split text must live as long as they are used. The field count
  // is the delimiter count plus one, which is why empty text still gives one empty field.
  EXPECT_EQ(SplitFields("a;;b", ';'), (Fields{"a", "", "b"}));
  EXPECT_EQ(SplitFields(";a;", ';'), (Fields{"", "a", ""}));
  EXPECT_EQ(SplitFields("", ';'), (Fields{""}));
  EXPECT_EQ(SplitFields("a,b", ';'), (Fields{"a,b"}));
}

TEST(ShortString, CyrillicSurvivesByteForByte) {
  const std::string name = platform::Cp1251(u8"Москва, Ёлкино-Щучье");
  const CharSet delims{',', '-', ' '};
  EXPECT_EQ(ExtractWord(1, name, delims), platform::Cp1251(u8"Москва"));
  EXPECT_EQ(ExtractWordShort(3, name, delims), platform::Cp1251(u8"Щучье"));
  // Six letters, a comma and a blank come first, so the second word starts at 9. In a multi-byte
  // encoding this position and the widths below would differ.
  EXPECT_EQ(WordPosition(2, name, delims), 9);
  EXPECT_EQ(TrimShort(" " + name + "\xA0"), name + "\xA0");  // no-break space 0xA0 is not below 33
  // The name has 20 characters, so width 22 adds two blanks.
  EXPECT_EQ(PadLeft(name, ' ', 22), "  " + name);
  EXPECT_EQ(ShortenWithDots(name, 8), platform::Cp1251(u8"Москва.."));
  EXPECT_EQ(DelBlanks(name), platform::Cp1251(u8"Москва,Ёлкино-Щучье"));
  EXPECT_EQ(ReplaceAll(platform::Cp1251(u8"Ё"), platform::Cp1251(u8"Е"), name),
            platform::Cp1251(u8"Москва, Елкино-Щучье"));
  // Case conversion touches ASCII letters only; the small Cyrillic ones stay small.
  EXPECT_EQ(UpperAscii(name), name);
  // The DOS tables have no image of the letter Yo: it becomes a blank.
  EXPECT_EQ(DosToWinText(WinToDosText(name)), platform::Cp1251(u8"Москва,  лкино-Щучье"));
}

// The tables are not inverses of each other. DOS 0xF9 and 0xFE both become 0xB7, which goes back
// to 0xF9 only, and characters with no counterpart become blanks.
TEST(ShortString, DosCodePageTables) {
  struct Case {
    unsigned char dos;
    unsigned char win;
  } dos_to_win[] = {
      {0x80, 0xC0}, {0xAF, 0xEF}, {0xE0, 0xF0}, {0xEF, 0xFF}, {0xB0, ' '},
      {0xDF, ' '},  {0xF0, 0xA1}, {0xF1, 0xBF}, {0xF2, 0xAB}, {0xF3, 0xBB},
      {0xF4, '"'},  {0xF5, '"'},  {0xF6, ' '},  {0xFB, ' '},  {0xFF, ' '},
      {0xF9, 0xB7}, {0xFE, 0xB7}, {0xF8, 0xB0}, {0x41, 0x41},
  };
  for (const Case& c : dos_to_win) {
    // Printed as a number, since the raw byte may not be readable in the failure output.
    SCOPED_TRACE(static_cast<int>(c.dos));
    EXPECT_EQ(DosToWinText(std::string(1, static_cast<char>(c.dos))),
              std::string(1, static_cast<char>(c.win)));
  }
  struct Case2 {
    unsigned char win;
    unsigned char dos;
  } win_to_dos[] = {
      {0xC0, 0x80}, {0xFF, 0xEF}, {0xA1, 0xF0}, {0xA4, 0xFD}, {0xAB, 0xF2}, {0xB0, 0xF8},
      {0xB7, 0xF9}, {0xBB, 0xF3}, {0xBF, 0xF1}, {0xA8, ' '},  {0x80, ' '},  {0x7F, 0x7F},
  };
  for (const Case2& c : win_to_dos) {
    SCOPED_TRACE(static_cast<int>(c.win));
    EXPECT_EQ(WinToDosText(std::string(1, static_cast<char>(c.win))),
              std::string(1, static_cast<char>(c.dos)));
  }
}

}  // namespace
}  // namespace pendrel
