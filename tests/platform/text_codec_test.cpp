#include "platform/text_codec.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(FromQt(QString::fromUtf8("a\xE2\x98\x89" "b")), "a?b");  // U+2609 sun
}

TEST(TextCodec, DosCodePageConversions) {
  const std::string win = Cp1251(u8"АаЯяЁё");
  const std::string dos = Cp1251ToCp866(win);
  EXPECT_EQ(dos, "\x80\xA0\x9F\xEF\xF0\xF1");
  EXPECT_EQ(Cp866ToCp1251(dos), win);
}

}  // namespace
}  // namespace pendrel::platform
