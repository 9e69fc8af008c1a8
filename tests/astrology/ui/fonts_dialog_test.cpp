// "Astrology Fonts" from the program options' "Astrological Font": the
// records it edits in place, the glyph texts that follow, and Cancel.
#include "astrology/ui/settings/fonts_dialog.h"

#include <gtest/gtest.h>

#include "foundation/chart/glyph_tables.h"
#include "platform/dialogs.h"
#include "program_state.h"
#include "shell/ui/dialog_hooks.h"

namespace pendrel {
namespace {

// The dialog is registered first because the tests open it through the shell hook, not by building
// a TDD_Font themselves.
class FontsDialogTest : public test::ProgramStateTest {
 protected:
  void SetUp() override { RegisterFontsDialog(); }
  // The answer is queued before the hook is called, since the modal showing runs the callback in
  // place of a user. FormShow is called by hand so that the form is filled before `drive` touches
  // it, and the value `drive` returns becomes the modal result.
  void Open(const std::function<int(TDD_Font&)>& drive) {
    dialogs_.AnswerModal([&](QWidget& w) {
      auto& fonts = static_cast<TDD_Font&>(w);
      fonts.FormShow();
      return drive(fonts);
    });
    ShellDialogs().ShowGlyphFontDialog(QFont());
  }
  platform::TestDialogs dialogs_;
};

TEST_F(FontsDialogTest, CancelGivesBackObjectAspectAndSign) {
  // `const auto` makes value copies. References would follow the dialog's edits in place, and the
  // comparisons at the end would prove nothing.
  const auto objects = ObjectGlyphStyles();
  const auto signs = SignGlyphTable();
  const auto aspects = AspectGlyphStyles();
  const auto object_texts = ObjectGlyphs();
  const auto sign_texts = SignGlyphs();
  const auto aspect_texts = AspectGlyphs();
  Open([](TDD_Font& w) {
    w.ComboBoxObj->setCurrentIndex(4);
    w.SelectRecord();
    // Row and column give the character code as row * 16 + column, so (4, 1) is 65. A double click
    // replaces the glyph.
    w.CellDoubleClick(4, 1);  // "A"
    w.CheckBox1->click();
    EXPECT_EQ(ObjectGlyphStyles()[4].glyph, "A");
    EXPECT_EQ(ObjectGlyphs()[4], "A");
    EXPECT_EQ(ObjectGlyphStyles()[4].style & 1, 1);
    w.PageControl1->setCurrentWidget(w.TabSheetAsp);
    // Aspect and sign lists start at record 1, so index 2 edits aspect 3 and index 11 edits sign
    // 12; object indexes match their records.
    w.ComboBoxAsp->setCurrentIndex(2);
    w.SelectRecord();
    w.CellDoubleClick(4, 2);
    EXPECT_EQ(AspectGlyphStyles()[3].glyph, "B");
    EXPECT_EQ(AspectGlyphs()[3], "B");
    w.PageControl1->setCurrentWidget(w.TabSheetZod);
    w.ComboBoxZod->setCurrentIndex(11);
    w.SelectRecord();
    w.CellClick(4, 3);
    EXPECT_EQ(SignGlyphs()[12], SignGlyphTable()[12].glyph);
    w.BitBtn2->click();
    return platform::mrCancel;
  });
  EXPECT_EQ(ObjectGlyphStyles(), objects);
  EXPECT_EQ(SignGlyphTable(), signs);
  EXPECT_EQ(AspectGlyphStyles(), aspects);
  EXPECT_EQ(ObjectGlyphs(), object_texts);
  EXPECT_EQ(SignGlyphs(), sign_texts);
  EXPECT_EQ(AspectGlyphs(), aspect_texts);
}

TEST_F(FontsDialogTest, OkKeepsTheChangesAndTheGlyphStopsAtTwelve) {
  // Eleven characters leave room for one more: the first click adds "1", and "2" and "3" are
  // dropped.
  ObjectGlyphStyles()[0].glyph = "ABCDEFGHIJK";
  Open([](TDD_Font& w) {
    // No object chosen: the Sun.
    w.ComboBoxObj->setCurrentIndex(-1);
    w.SelectRecord();
    w.CellClick(3, 1);  // "1"
    w.CellClick(3, 2);
    w.CellClick(3, 3);
    return platform::mrOk;
  });
  EXPECT_EQ(ObjectGlyphStyles()[0].glyph, "ABCDEFGHIJK1");
  EXPECT_EQ(ObjectGlyphs()[0], "ABCDEFGHIJK1");
  // Typing sets the glyph; its text follows only at the next start.
  const std::string text_before = ObjectGlyphs()[2];
  Open([](TDD_Font& w) {
    w.ComboBoxObj->setCurrentIndex(2);
    w.SelectRecord();
    w.Edit1->setText("Me");
    w.Edit1Change();
    return platform::mrOk;
  });
  EXPECT_EQ(ObjectGlyphStyles()[2].glyph, "Me");
  EXPECT_EQ(ObjectGlyphs()[2], text_before);
}

}  // namespace
}  // namespace pendrel
