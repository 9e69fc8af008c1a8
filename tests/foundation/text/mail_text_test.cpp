// The text of an e-mail that carries a data block: the marker lines and the
// "mailto:" address, taken apart again by Python's URL parsing.
#include "foundation/text/mail_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "foundation/text/hex_section.h"
#include "python_oracle.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

std::string FromBytes(const std::vector<double>& bytes) {
  std::string text;
  for (const double b : bytes) text += static_cast<char>(static_cast<unsigned char>(b));
  return text;
}

TEST(MailText, PercentEncodingKeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(PercentEncode("Az09-._~"), "Az09-._~");
  EXPECT_EQ(PercentEncode("a b#c&d=e%f\"*"), "a%20b%23c%26d%3De%25f%22%2A");
  EXPECT_EQ(PercentEncode("\x01\xE9\r\n"), "%01%E9%0D%0A");
  EXPECT_EQ(MailBodyLines({"x"}), (std::vector<std::string>{kMailPasteMark, "x", kMailEndMark}));
}

TEST(MailText, PythonReadsTheLinesBackFromTheAddress) {
  // A hexadecimal block's lines start with "#", which unescaped would end
  // the address as a fragment.
  std::vector<std::string> block;
  WriteHexSection("0;0;1;10@1;3;4;7,5@ & = % +", block, "PD_FAM_FORM");
  ASSERT_GT(block.size(), 2u);
  const std::vector<std::string> lines = MailBodyLines(block);
  const std::string address = MailtoAddress("Pendrel: ", lines);
  EXPECT_EQ(address.rfind("mailto:?subject=Pendrel%3A%20&body=", 0), 0u) << address;
  EXPECT_EQ(address.find('#'), std::string::npos);
  EXPECT_EQ(address.find(' '), std::string::npos);

  test::TempProgramDir dir;
  const std::string file = dir.file("address.txt");
  std::ofstream(file, std::ios::binary) << address;
  const auto answers = test::RunPythonOracle("text/mail_unquote.py", file, 2);
  EXPECT_EQ(FromBytes(answers[0]), "Pendrel: ");
  std::string expected;
  for (const std::string& line : lines) expected += line + "\r\n";
  EXPECT_EQ(FromBytes(answers[1]), expected);
}

}  // namespace
}  // namespace pendrel
