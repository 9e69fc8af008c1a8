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

}  // namespace
}  // namespace pendrel::platform
