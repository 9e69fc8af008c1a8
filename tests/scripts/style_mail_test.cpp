#include "scripts/style_mail.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <string>
#include <vector>

#include "foundation/text/mail_text.h"
#include "shell/solution_style.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

TEST(StyleMailTest, SectionLinesBreakAtFiftyCharacters) {
  // Ten characters: the begin mark (17) and ten groups make 47; the end mark
  // (15) would pass 50, so it stands alone.
  const std::vector<std::string> ten = StyleMailSection("0123456789");
  ASSERT_EQ(ten.size(), 2u);
  EXPECT_EQ(ten[0], "*PD_STYLE_BEGINS*#30#31#32#33#34#35#36#37#38#39");
  EXPECT_EQ(ten[0].size(), 47u);
  EXPECT_EQ(ten[1], "*PD_STYLE_ENDS*");
  // Eleven: the line reaches 50 and ends there.
  const std::vector<std::string> eleven = StyleMailSection("0123456789A");
  ASSERT_EQ(eleven.size(), 2u);
  EXPECT_EQ(eleven[0].size(), 50u);
  EXPECT_EQ(eleven[1], "*PD_STYLE_ENDS*");
  // Short texts end on the first line.
  EXPECT_EQ(StyleMailSection("ab"),
            std::vector<std::string>{"*PD_STYLE_BEGINS*#61#62*PD_STYLE_ENDS*"});
}

TEST(StyleMailTest, PastedSectionsReadBackOrGiveNothing) {
  const std::string text = AllOptionsToText(DefaultSolutionStyle());
  std::vector<std::string> message = StyleMailSection(text);
  message.insert(message.begin(), kMailPasteMark);
  message.push_back(kMailEndMark);
  EXPECT_EQ(ReadPastedSection(message, kStyleMailSection), text);

  // A mail program wrapped the lines elsewhere: they are joined first.
  std::string joined;
  for (const std::string& line : message) joined += line;
  std::vector<std::string> wrapped;
  for (std::size_t i = 0; i < joined.size(); i += 33) wrapped.push_back(joined.substr(i, 33));
  EXPECT_EQ(ReadPastedSection(wrapped, kStyleMailSection), text);

  struct Case {
    const char* what;
    std::vector<std::string> lines;
  };
  const Case bad[] = {
      {"lower-case digits", {"*PD_STYLE_BEGINS*#4a#4B*PD_STYLE_ENDS*"}},
      {"no end mark", {"*PD_STYLE_BEGINS*#41#42"}},
      {"no begin mark", {"#41#42*PD_STYLE_ENDS*"}},
      {"a group of three", {"*PD_STYLE_BEGINS*#414*PD_STYLE_ENDS*"}},
      {"another section", {"*PD_FAM_FORM_BEGINS*#41*PD_FAM_FORM_ENDS*"}},
  };
  for (const Case& c : bad) EXPECT_EQ(ReadPastedSection(c.lines, kStyleMailSection), "") << c.what;
  // One digit stands for a leading zero; runs of "#" count as one.
  EXPECT_EQ(ReadPastedSection({"*PD_STYLE_BEGINS*#9##41*PD_STYLE_ENDS*"}, kStyleMailSection),
            std::string("\x09"
                        "A"));
}

TEST(StyleMailTest, AddressDecodesToTheMarkersAndTheSection) {
  // A name with blanks, a "#" and quotes: all must reach the mail program.
  T_PD_All_Options style = DefaultSolutionStyle();
  style.Name = "My \"best\" #1 style";
  const std::string text = AllOptionsToText(style);
  const std::string address = StyleMailAddress(text);
  EXPECT_EQ(address.rfind("mailto:?subject=Pendrel%3A%20&body=", 0), 0u);
  EXPECT_EQ(address.find_first_of(" #\""), std::string::npos);

  test::TempProgramDir dir;
  ASSERT_TRUE(test::WriteFileBytes(dir.file("address.txt"), address));
  QProcess python;
  python.start("/usr/bin/python3", {QString(PENDREL_TEST_DATA_DIR) + "/mailto_body.py",
                                    QString::fromStdString(dir.file("address.txt"))});
  ASSERT_TRUE(python.waitForFinished(60000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  const QByteArray out = python.readAllStandardOutput();
  const std::string read(out.constData(), static_cast<std::size_t>(out.size()));

  std::string body = std::string(kMailPasteMark) + "\r\n";
  for (const std::string& line : StyleMailSection(text)) body += line + "\r\n";
  body += std::string(kMailEndMark) + "\r\n";
  EXPECT_EQ(read, "FRAGMENT=\nSUBJECT=Pendrel: \n" + body);
}

}  // namespace
}  // namespace pendrel
