#include "platform/text_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_codec_qt.h"

namespace pendrel::platform {
namespace {

TEST(TextCodec, EveryByteRoundTripsThroughUnicode) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(FromQt(ToQt(all)), all);
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
}

TEST(TextCodec, RussianLiteralBecomes1251Bytes) {
  // "Привет, Ёж" in Windows-1251.
  EXPECT_EQ(Cp1251(u8"Привет, Ёж"), "\xCF\xF0\xE8\xE2\xE5\xF2, \xA8\xE6");
  EXPECT_EQ(ToQt("\xCF\xF0\xE8\xE2\xE5\xF2"), QString::fromUtf8("Привет"));
  EXPECT_EQ(FromQt(QString::fromUtf8("€№")), "\x88\xB9");
}

TEST(TextCodec, CharacterOutsideCodePageBecomesQuestionMark) {
  EXPECT_EQ(FromQt(QString::fromUtf8("a\xE2\x98\x89"
                                     "b")),
            "a?b");  // U+2609 sun
}

// The Qt-free UTF-8 reader gives what the toolkit's reader gives, broken
// sequences included, so texts read before and after the split agree.
TEST(TextCodec, Utf8ReaderAgreesWithTheToolkit) {
  const std::vector<std::string> cases = {
      "plain ASCII",
      "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",  // "Привет"
      "\xE2\x82\xAC\xE2\x84\x96",                          // euro sign, numero sign
      "\xEF\xBB\xBF"
      "bom first",
      "\xF0\x9F\x98\x80 outside the basic plane",
      "stray \x80 continuation",
      "cut at the end \xD0",
      "cut \xE2\x82 in the middle",
      "overlong \xC0\xAF and \xE0\x80\xAF",
      "surrogate \xED\xA0\x80",
      "beyond \xF4\x90\x80\x80 and \xF8\x88\x80\x80\x80",
      "\xFF\xFE",
  };
  for (const std::string& utf8 : cases) {
    SCOPED_TRACE(utf8);
    EXPECT_EQ(Utf8ToCp1251(utf8),
              FromQt(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))));
  }
}

TEST(TextCodec, DosCodePageConversions) {
  const std::string win = Cp1251(u8"АаЯяЁё");
  const std::string dos = Cp1251ToCp866(win);
  EXPECT_EQ(dos, "\x80\xA0\x9F\xEF\xF0\xF1");
  EXPECT_EQ(Cp866ToCp1251(dos), win);
}

// A path keeps the file system's own bytes through the system's 1251
// texts: letters of the code page as its bytes (so stored files read as
// before), the others marked, shown as themselves and given back whole.
TEST(TextCodec, PathsKeepEveryLetterOfTheFileSystem) {
  const struct {
    const char* name;
    std::string native;
    std::string text;  // as the system holds it
  } cases[] = {
      {"ASCII", "/home/u/Work/a b.wpd", "/home/u/Work/a b.wpd"},
      {"Cyrillic", reinterpret_cast<const char*>(u8"/Прогноз.txt"), Cp1251(u8"/Прогноз.txt")},
      {"Latin letter", reinterpret_cast<const char*>(u8"josé"),
       "jos\x98"
       "0000233"},
      {"Japanese", reinterpret_cast<const char*>(u8"株価"),
       "\x98"
       "0026666\x98"
       "0020385"},
      {"outside the basic plane", "\xF0\x9F\x98\x80",
       "\x98"
       "0128512"},
      {"no UTF-8", "\xE9t\xE9",
       "\x98"
       "0056553t\x98"
       "0056553"},
      {"byte-order mark first", "\xEF\xBB\xBFx",
       "\x98"
       "0065279x"},
      // The code page's own U+0098, then digits: never read as a mark.
      {"U+0098 and digits",
       "\xC2\x98"
       "0000233",
       "\x98"
       "0000152"
       "0000233"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PathFromUtf8(c.native), c.text);
    EXPECT_EQ(PathToUtf8(c.text), c.native);
    const QString shown = ToQt(c.text);
    EXPECT_EQ(FromQtPath(shown), c.text);
    EXPECT_EQ(HoldsMarkedLetters(c.text), c.text.find('\x98') != std::string::npos);
  }
  EXPECT_EQ(ToQt(PathFromUtf8(reinterpret_cast<const char*>(u8"株価/josé"))),
            QString::fromUtf8("株価/josé"));
  // A mark passes the case mappings, the trimming and the slash rule of texts.
  EXPECT_EQ(ToQt(PathFromUtf8(reinterpret_cast<const char*>(u8"é"))).toUpper(),
            ToQt(PathLetter(0xC9)));
  // Texts other than paths keep their rule: a letter outside is "?".
  EXPECT_EQ(FromQt(QString::fromUtf8("josé")), "jos?");
  // Half a mark, or one for a letter the code page has, is no mark.
  for (const std::string& text : {std::string("\x98"
                                              "00002"),
                                  std::string("\x98"
                                              "0000065"),
                                  std::string("\x98"
                                              "9999999"),
                                  std::string("\x98"
                                              "00002x3")}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(HoldsMarkedLetters(text));
    EXPECT_EQ(ToQt(text).front(), QChar(0x98));
  }
}

}  // namespace
}  // namespace pendrel::platform
