/*
 * Checks how the one-byte codes of the glyph font become pictures and control texts. GlyphForCode
 * turns a code into a character, a label or nothing; DrawGlyphText and GlyphTextSize work on whole
 * strings of codes, and SetGlyphCaption puts the translated text on a control. Drawings are judged
 * by comparing whole images, so the pictures compared share one size and format. One test starts
 * the test program again as a child process, because it needs a different set of fonts.
 */
#include "platform/glyph_font.h"

#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <set>

#include <gtest/gtest.h>

#include "platform/text_codec_qt.h"
#include "temp_dir.h"

namespace pendrel::platform {
namespace {

using Kind = GlyphDrawing::Kind;

TEST(GlyphFont, EveryCodeHasADrawing) {
  // The counter is an int: an unsigned char would wrap from 255 to 0 and the loop would never end.
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const GlyphDrawing d = GlyphForCode(static_cast<unsigned char>(code));
    switch (d.kind) {
      case Kind::kCharacter:
        // A character is not enough by itself: some backing font must have it, or the user would
        // see a missing-glyph box.
        EXPECT_FALSE(BackingFamilyFor(d.code_point).isEmpty())
            << "no backing font has U+" << std::hex << static_cast<unsigned>(d.code_point);
        break;
      case Kind::kLabel:
        // STRNE compares the characters; a plain comparison would compare two pointers.
        EXPECT_STRNE(d.label, "");
        break;
      case Kind::kNothing:
        // Control codes and the one byte without a character draw nothing.
        EXPECT_TRUE(code < 32 || code == 0x7F || code == 0x98);
        break;
    }
  }
}

TEST(GlyphFont, DigitsLettersAndBlanksDrawAsThemselves) {
  for (unsigned char c : std::string("0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZabcdfgz")) {
    SCOPED_TRACE(c);
    const GlyphDrawing d = GlyphForCode(c);
    // An ASSERT, because the code point says something only when the drawing is a character.
    ASSERT_EQ(d.kind, Kind::kCharacter);
    EXPECT_EQ(d.code_point, static_cast<char32_t>(c));
  }
  EXPECT_EQ(GlyphForCode(0xB0).code_point, U'\u00B0');  // degree sign of angle texts
}

TEST(GlyphFont, TableCodesAreDistinctSymbols) {
  // A code standing for two things would make glyph texts ambiguous.
  std::set<unsigned char> seen;
  // One set serves all the tables below, so a code shared by two tables fails just as one repeated
  // within a table does. insert() reports false in `second` when the code was already there.
  auto add = [&](unsigned char code) {
    EXPECT_TRUE(seen.insert(code).second) << "code " << int(code) << " used twice";
    const GlyphDrawing d = GlyphForCode(code);
    // Letters lie below U+2000 and the symbols above it: the Sun, U+2609, passes, while a Latin A,
    // U+0041, or a Cyrillic letter, from U+0400 on, means that the code fell through to plain
    // text. A label passes whatever its text is.
    const bool symbol =
        d.kind == Kind::kLabel || (d.kind == Kind::kCharacter && d.code_point >= 0x2000);
    EXPECT_TRUE(symbol) << "code " << int(code) << " draws a plain character";
  };
  for (unsigned char c : kObjectGlyphCodes) add(c);
  for (unsigned char c : kSignGlyphCodes) add(c);
  for (unsigned char c : kAspectGlyphCodes) add(c);
  for (unsigned char c : kUranianGlyphCodes) add(c);
  for (unsigned char c :
       {kOtherAspectGlyphCode, kRetrogradeMark, kUnselectedMark, kSelectedMark, kUpMark, kDownMark,
        kGradedMark, kYesNoMark, kFromMark, kTowardsMark, kStarMark, kAspectLineMark})
    add(c);
}

// Draws codes black on white at a fixed pixel size, so the result does not depend on the screen's
// resolution. The 48-pixel square leaves room around a 32-pixel glyph placed at (4, 4).
QImage Draw(std::string_view codes) {
  QImage image(48, 48, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::black);
  QFont font(kGlyphFontName);
  font.setPixelSize(32);
  DrawGlyphText(painter, font, QPointF(4, 4), codes);
  return image;
}

TEST(GlyphFont, SunMoonAriesAndTrineAreFourDistinctPictures) {
  const std::string codes[] = {
      std::string(1, char(kObjectGlyphCodes[0])), std::string(1, char(kObjectGlyphCodes[1])),
      std::string(1, char(kSignGlyphCodes[0])), std::string(1, char(kAspectGlyphCodes[3]))};
  QImage blank(48, 48, QImage::Format_RGB32);
  blank.fill(Qt::white);
  std::vector<QImage> pictures;
  for (const std::string& c : codes) {
    pictures.push_back(Draw(c));
    // Checked before the pairs are compared: a blank picture would also differ from three good
    // ones and pass there unnoticed.
    EXPECT_NE(pictures.back(), blank) << "code " << int(static_cast<unsigned char>(c[0]));
  }
  for (std::size_t i = 0; i < pictures.size(); ++i)
    for (std::size_t j = i + 1; j < pictures.size(); ++j)
      EXPECT_NE(pictures[i], pictures[j]) << i << " and " << j;
}

TEST(GlyphFont, OwnDrawingsInkTheImage) {
  // Same size and format as the images of Draw(), since QImage counts images that differ in either
  // as unequal. With another size here the checks below would pass even for a glyph that draws
  // nothing.
  QImage blank(48, 48, QImage::Format_RGB32);
  blank.fill(Qt::white);
  for (unsigned char c : kUranianGlyphCodes) EXPECT_NE(Draw(std::string(1, char(c))), blank);
  EXPECT_NE(Draw(std::string(1, char(kObjectGlyphCodes[37]))), blank);  // Proserpina
  EXPECT_NE(Draw(std::string(1, char(kObjectGlyphCodes[32]))), blank);  // White Moon
}

TEST(GlyphFont, WidthFollowsTheCodesAndSize) {
  QFont font(kGlyphFontName);
  font.setPixelSize(20);
  const qreal one = GlyphTextSize(font, "\xD5").width();
  EXPECT_GT(one, 0);
  // Widths are fractional, so the doubled width is compared with a small tolerance.
  EXPECT_NEAR(GlyphTextSize(font, "\xD5\xD5").width(), 2 * one, 0.01);
  EXPECT_EQ(GlyphTextSize(font, "").width(), 0);
  font.setPixelSize(40);
  const qreal larger = GlyphTextSize(font, "\xD5").width();
  EXPECT_GT(larger, one);
  // Measured again, each size keeps its own width.
  font.setPixelSize(20);
  // Exact equality is meant here. A width remembered by code alone, without the size, would give
  // the 40-pixel width back for the 20-pixel font.
  EXPECT_EQ(GlyphTextSize(font, "\xD5").width(), one);
  font.setPixelSize(40);
  EXPECT_EQ(GlyphTextSize(font, "\xD5").width(), larger);
}

TEST(GlyphFont, FontInstalledAnswersForTheGlyphFont) {
  EXPECT_TRUE(FontInstalled(nullptr, "QoraFont"));
  EXPECT_TRUE(FontInstalled(nullptr, "qorafont"));
  EXPECT_TRUE(FontInstalled(nullptr, "dejavu sans"));
  EXPECT_FALSE(FontInstalled(nullptr, "No Such Font Family"));
  // Created before the call, so that a message box opened by EnsureGlyphFont would be recorded in
  // Shown().
  TestDialogs dialogs;
  EXPECT_TRUE(EnsureGlyphFont(nullptr));
  EXPECT_TRUE(dialogs.Shown().empty()) << "no start may ask to install the glyph font";
}

// The start with DejaVu Sans alone: this test runs itself again in a child
// process whose fontconfig knows only the DejaVu folder. There the message
// names Symbola and its package, not the fonts that are there nor a font
// file that the system does not ship, and standard error carries the same
// text.
TEST(GlyphFontStart, NamesTheMissingFontAndItsPackage) {
  // The variable is set further down, for the child alone. The child does its checks here and
  // returns; if it went on, it would start a child of its own, and so on.
  if (qEnvironmentVariableIsSet("PENDREL_GLYPH_FONT_CHILD")) {
    EXPECT_EQ(MissingGlyphFamilies(), QStringList{"Symbola"});
    TestDialogs dialogs;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(EnsureGlyphFont(nullptr));
    const std::string error = ::testing::internal::GetCapturedStderr();
    // Exactly one message, and an ASSERT because the next line reads element 0.
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    const QString text = ToQt(dialogs.Shown()[0].text);
    EXPECT_TRUE(text.contains("Symbola") && text.contains("fonts-symbola")) << text.toStdString();
    EXPECT_FALSE(text.contains("DejaVu") || text.contains("QoraFont")) << text.toStdString();
    EXPECT_EQ(error, "pendrel: " + text.toStdString() + "\n");
    return;
  }
  test::TempProgramDir dir;
  ASSERT_TRUE(test::WriteFileBytes(
      dir.file("fonts.conf"),
      "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
      "<dir>/usr/share/fonts/truetype/dejavu</dir>\n<cachedir>" +
          dir.path() + "cache</cachedir>\n</fontconfig>\n"));
  QProcess child;
  // Starts from the inherited environment, so the child keeps the other settings this run has; the
  // three insertions only add to it or replace entries.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Fontconfig takes its configuration from the file named here instead of the system's. The file
  // lists one font folder and a cache folder inside the temporary directory.
  environment.insert("FONTCONFIG_FILE", QString::fromStdString(dir.file("fonts.conf")));
  environment.insert("PENDREL_TEST_OWN_FONTCONFIG", "1");
  environment.insert("PENDREL_GLYPH_FONT_CHILD", "1");
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=GlyphFontStart.NamesTheMissingFontAndItsPackage"});
  // Waits up to 60 seconds. The exit status and code mean nothing while the child still runs,
  // hence the ASSERT.
  ASSERT_TRUE(child.waitForFinished(60000));
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  // Failed checks in the child are printed to its own output, so both streams are added to the
  // message here.
  EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString()
                                 << child.readAllStandardError().toStdString();
}

// Controls show glyph codes as the symbols they stand for; text around them
// stays as it is.
TEST(GlyphFont, ControlsShowSymbolsNotTheCodesLetters) {
  // `codes` holds glyph font bytes, `shown` the Unicode text expected on the control.
  struct Case {
    const char* name;
    std::string codes;
    QString shown;
  };
  // In the event name, 0xD5, 0xA1 and 0xD7 become symbols while the spaces and MAXORB stay. The
  // label 0x83 turns into the letters Asc with a thin space on either side. The arrow's literal is
  // split after \xF7 because a hex escape takes in the digits that follow it: the 1 would become
  // part of the escape.
  const Case cases[] = {
      {"Sun to Pluto", "\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xDD\xDE",
       QString::fromUtf8("\u2609\u263D\u263F\u2640\u2642\u2643\u2644\u2645\u2646\u2647")},
      {"Aries to Pisces", "\xC9\xCA\xD4", QString::fromUtf8("\u2648\u2649\u2653")},
      {"major aspects", "\xA1\xA2\xA4\xA5\xA6",
       QString::fromUtf8("\u260C\u26B9\u25A1\u25B3\u260D")},
      {"an event name", "\xD5 \xA1 \xD7 MAXORB 10\xB0",
       QString::fromUtf8("\u2609 \u260C \u263F MAXORB 10\u00B0")},
      {"the arrow of a scale caption",
       " 1\xB0\xF7"
       "1 $",
       QString::fromUtf8(" 1\u00B0\u21921 $")},
      {"a label", "\x83", QString::fromUtf8("\u2009Asc\u2009")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GlyphTextForControl(c.codes), c.shown);
  }

  QPushButton button;
  button.setFont(QFont(kGlyphFontName, 10));
  SetGlyphCaption(&button, "\xD5\xD6");
  EXPECT_EQ(button.text(), QString::fromUtf8("\u2609\u263D"));
  // The caption is now Unicode text, so the glyph font gives way to real families that have the
  // symbols; the point size stays.
  EXPECT_FALSE(button.font().families().contains(kGlyphFontName));
  EXPECT_TRUE(button.font().families().contains("Symbola"));
  EXPECT_EQ(button.font().pointSize(), 10);
  // Reads back the codes, not the symbols shown, so code that gets a caption and sets it again
  // loses nothing.
  EXPECT_EQ(GlyphCaption(&button), "\xD5\xD6");
  // A control in a plain face keeps it for its letters.
  QLabel label;
  label.setFont(QFont("DejaVu Serif", 9));
  SetGlyphCaption(&label, "\xC9 MAXORB");
  // Qt tries the families in order, so the first draws the letters it has and later ones can
  // supply the symbol.
  EXPECT_EQ(label.font().families().front(), "DejaVu Serif");
  EXPECT_EQ(label.text(), QString::fromUtf8("\u2648 MAXORB"));
  QListWidget list;
  // Made with the list as its parent, so the list owns the item and deletes it.
  auto* item = new QListWidgetItem(&list);
  SetGlyphCaption(item, list.font(), "\xA4");
  EXPECT_EQ(item->text(), QString::fromUtf8("\u25A1"));
}

// Each symbol a control shows is drawn from a font that has it, not as a
// box: the button's pixels match those of the same symbol in its backing
// font, and differ from the Cyrillic letter of the code.
TEST(GlyphFont, AGlyphCaptionDrawsTheSymbol) {
  // Renders a button without showing it. The size matches that of the button under test, as images
  // of different sizes would never be equal.
  const auto grab = [](const QString& text, const QFont& font) {
    QPushButton b;
    b.setFont(font);
    b.setText(text);
    b.setFixedSize(60, 30);
    return b.grab().toImage();
  };
  QPushButton glyph;
  glyph.setFont(QFont(kGlyphFontName, 14));
  glyph.setFixedSize(60, 30);
  SetGlyphCaption(&glyph, "\xD5");
  const QImage shown = glyph.grab().toImage();
  QFont dejavu("DejaVu Sans", 14);
  EXPECT_EQ(shown, grab(QString::fromUtf8("\u2609"), dejavu));
  // Read as text, 0xD5 is the Cyrillic letter U+0425. If the buttons painted no text at all, the
  // check above would still hold, but this one would fail.
  EXPECT_NE(shown, grab(ToQt("\xD5"), dejavu));
}

}  // namespace
}  // namespace pendrel::platform
