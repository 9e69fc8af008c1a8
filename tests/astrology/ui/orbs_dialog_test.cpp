// The "Orbs" and "Add Aspect" dialogs driven as a user would: Cancel puts
// the aspect settings back, the button states, setting a selection, the
// cells OK takes, the orb-table files and the glyph grid; the main
// window's "Customize Aspects" opens it (astrology_windows_test).
#include "astrology/ui/settings/orbs_dialog.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>

#include "astrology/settings/orb_table_file.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/ui/mask_edits.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

using platform::DialogKind;
using platform::FromQt;
using platform::ToQt;

// A cell without an item reads as an empty string. SetCell has no such check and needs a cell that
// already holds an item.
std::string Cell(const QTableWidget& grid, int row, int column) {
  const QTableWidgetItem* item = grid.item(row, column);
  return item ? FromQt(item->text()) : std::string();
}

void SetCell(QTableWidget& grid, int row, int column, const std::string& text) {
  grid.item(row, column)->setText(ToQt(text));
}

// Holds the queue of dialog answers. An answer for "Add Aspect" can be queued while "Orbs" is
// already running, which is how the nested dialog gets its input.
class OrbsDialogTest : public ProgramStateTest {
 protected:
  // "Orbs" as ShowOrbsDialog runs it, driven by `drive`.
  void Run(const std::function<int(TDD_Orb&)>& drive) {
    dialogs_.AnswerModal([&](QWidget& w) { return drive(static_cast<TDD_Orb&>(w)); });
    ShowOrbsDialog(QFont());
  }
  // The next "Add Aspect" answers with these fields and OK.
  void AnswerAdd(const std::string& name, double orb_packed) {
    // Captured by value, because the callback runs after AnswerAdd has returned and its arguments
    // may be gone.
    dialogs_.AnswerModal([=](QWidget& w) {
      auto& add = static_cast<TDD_OrbAdd&>(w);
      add.Edit1->setText(ToQt(name));
      add.HEditMask1->SetValue(72);
      // The orb is packed as degrees and minutes: 3.3 means 3 degrees 30 minutes, or 3.5 degrees.
      add.HEditMask2->SetValue(orb_packed);
      // The grid starts at code 32 with 16 codes to a row, so row 2, column 3 is 32 + 32 + 3 = 67.
      add.StringGrid1DblClick(2, 3);
      return platform::mrOk;
    });
  }
  platform::TestDialogs dialogs_;
};

TEST_F(OrbsDialogTest, CancelAfterAddDeleteAndEditsGivesBackWhatWasOpened) {
  // The count is fixed before the copies are taken and the dialog opens. It gives 26 rows, 25
  // aspects and a header; the 41 columns are 40 objects and a header.
  AspectTable().InUse = 25;
  const TAspectTable table = AspectTable();
  const OrbSettings orbs = Orbs();
  const TAstroSettings astro = AstroSettings();
  Run([&](TDD_Orb& d) {
    EXPECT_EQ(FromQt(d.windowTitle()), platform::Cp1251(u8"Установка орбисов"));
    EXPECT_EQ(d.StringGridOrbis->rowCount(), 26);
    EXPECT_EQ(d.StringGridOrbis->columnCount(), 41);
    AnswerAdd("Quintile", 3.3);
    d.BitBtn1Click();
    EXPECT_EQ(AspectsInUse(), 26);
    EXPECT_EQ(d.StringGridOrbis->rowCount(), 27);
    EXPECT_EQ(Cell(*d.StringGridOrbis, 26, 0), "Quintile");
    EXPECT_EQ(Cell(*d.StringGridOrbis, 26, 1), " 3.5\xB0");  // 3 deg 30'
    // Two deletions take the count from 26 to 24, below the 25 at opening, so Cancel has to bring
    // back an original aspect as well as drop the new one.
    d.BitBtn2Click();
    d.BitBtn2Click();
    EXPECT_EQ(AspectsInUse(), 24);
    SetCell(*d.StringGrid1, 2, 1, "7");
    d.HEditMaskDecl->SetValue(5);
    d.BitBtn4Click();
    return platform::mrCancel;
  });
  EXPECT_EQ(AspectsInUse(), 25);
  EXPECT_EQ(AspectTable().Entries[26].Name, table.Entries[26].Name);
  EXPECT_EQ(AspectTable().Entries[26].Angle, table.Entries[26].Angle);
  EXPECT_EQ(Orbs().AspectOrbTable, orbs.AspectOrbTable);
  EXPECT_EQ(Orbs().ParallelOrb, orbs.ParallelOrb);
  EXPECT_EQ(AstroSettings().NatalOrbV, astro.NatalOrbV);
  EXPECT_EQ(AstroSettings().SynastryOrbV, astro.SynastryOrbV);
  // The glyph and abbreviation "Add" gave stay.
  EXPECT_EQ(AspectGlyphStyles()[26].glyph, std::string(1, static_cast<char>(32 + 32 + 3)));
  // The abbreviation is the first three letters of "Quintile".
  EXPECT_EQ(AstroSettings().AspectAbbreviations[26], "Qui");
  // A dialog closed by its frame is a Cancel too.
  Run([](TDD_Orb& d) {
    // No button handler is called after the deletion; the mrCancel result alone must be enough to
    // restore the aspects.
    d.BitBtn2Click();
    return platform::mrCancel;
  });
  EXPECT_EQ(AspectsInUse(), 25);
}

TEST_F(OrbsDialogTest, AddAndDeleteAreOfferedByTheCountEveryThreeTenthsOfASecond) {
  // The clock is created before the dialog, so that the dialog's timer runs on test time from its
  // start.
  platform::TestClock clock;
  Run([&](TDD_Orb& d) {
    EXPECT_TRUE(d.BitBtn1->isEnabled());
    EXPECT_FALSE(d.BitBtn2->isEnabled());
    AnswerAdd("New", 2);
    d.BitBtn1Click();
    // The aspect has been added, but the button changes only when the timer fires: nothing at 299
    // ms, enabled at 300.
    clock.Advance(299);
    EXPECT_FALSE(d.BitBtn2->isEnabled());
    clock.Advance(1);
    EXPECT_TRUE(d.BitBtn2->isEnabled());
    // Sets the count straight to the limit instead of adding aspects one by one. The next tick
    // must then withdraw "Add".
    AspectTable().InUse = kAddAspectLimit;
    clock.Advance(300);
    EXPECT_FALSE(d.BitBtn1->isEnabled());
    d.BitBtn3Click();
    return platform::mrOk;
  });
  // OK keeps what the dialog changed.
  EXPECT_EQ(AspectsInUse(), kAddAspectLimit);
}

TEST_F(OrbsDialogTest, SetSelectedTakesOrbsUpToTwentyDegrees) {
  Run([&](TDD_Orb& d) {
    QTableWidget& grid = *d.StringGridOrbis;
    // The selection deliberately takes in row 0 and column 0, to show that the header cells are
    // passed over.
    grid.setRangeSelected(QTableWidgetSelectionRange(0, 0, 2, 3), true);
    // 20.30 is 20 degrees 30 minutes, or 20.5, which is over the limit. The click changes nothing
    // and the cells keep 2.0.
    d.HEditMask1->SetValue(20.30);
    d.BitBtn7Click();
    EXPECT_EQ(Cell(grid, 1, 1), " 2.0\xB0");
    d.HEditMask1->SetValue(20.0);
    d.BitBtn7Click();
    EXPECT_EQ(Cell(grid, 1, 1), "20.0\xB0");
    EXPECT_EQ(Cell(grid, 2, 3), "20.0\xB0");
    // Column 4 lies just outside the selection and keeps its orb.
    EXPECT_EQ(Cell(grid, 2, 4), " 2.0\xB0");
    EXPECT_EQ(Cell(grid, 0, 1), ObjectNames()[0]);  // headers stay
    EXPECT_EQ(Cell(grid, 1, 0), AspectTable()[1].Name);
    // A click on a cell puts its orb into the field.
    SetCell(grid, 5, 5, " 7.5\xB0");
    d.StringGridOrbisClick(5, 5);
    EXPECT_DOUBLE_EQ(d.HEditMask1->RealValue(), 7.5);
    d.BitBtn3Click();
    return platform::mrOk;
  });
  // The table stores tenths of a degree, by aspect and then object, and the object index is the
  // column less one. The cell in row 5, column 5 with 7.5 degrees is therefore entry [5][4] with
  // 75.
  EXPECT_EQ(Orbs().AspectOrbTable[1][0], 200);
  EXPECT_EQ(Orbs().AspectOrbTable[2][2], 200);
  EXPECT_EQ(Orbs().AspectOrbTable[2][3], 20);
  EXPECT_EQ(Orbs().AspectOrbTable[5][4], 75);
}

TEST_F(OrbsDialogTest, OkTakesEveryCellUnreadableOnesAsTwo) {
  Run([&](TDD_Orb& d) {
    // This cell shows "**" instead of a number and is left alone; OK reads it as unreadable, which
    // gives the 2.0 in NatalOrbV[0][0].
    EXPECT_EQ(Cell(*d.StringGrid1, 1, 1), "**");
    SetCell(*d.StringGridOrbis, 1, 1, "abc");
    SetCell(*d.StringGridOrbis, 1, 2, "30.0");
    // A comma is accepted as the decimal sign. In this grid the column comes first in the stored
    // table, so row 3, column 2 ends up in [1][2].
    SetCell(*d.StringGrid2, 3, 2, "1,5");
    // 0.30 is 30 minutes of arc, stored as 0.5 degrees.
    d.HEditMaskDecl->SetValue(0.30);
    d.BitBtn3Click();
    return platform::mrOk;
  });
  EXPECT_EQ(AstroSettings().NatalOrbV[0][0], 2.0);
  EXPECT_EQ(Orbs().AspectOrbTable[1][0], 20);
  // 30 degrees would be 300 tenths; the stored value stops at 255.
  EXPECT_EQ(Orbs().AspectOrbTable[1][1], 255);
  EXPECT_DOUBLE_EQ(AstroSettings().SynastryOrbV[1][2], 1.5);
  EXPECT_DOUBLE_EQ(Orbs().ParallelOrb, 0.5);
}

TEST_F(OrbsDialogTest, FilesAreWrittenAndReadWithTheTableExtension) {
  namespace fs = std::filesystem;
  const std::string folder = ProgramFilePath("");
  Run([&](TDD_Orb& d) {
    SetCell(*d.StringGridOrbis, 2, 2, "5");
    // The file name is queued before the button asks for it. Its .txt is replaced by .OR3, not
    // kept in front of it.
    dialogs_.AnswerText(folder + "x.txt");
    d.BitBtn6Click();
    // Writes the table under the program's own file name, without a file prompt having been
    // answered for it.
    d.BitBtn8Click();
    d.BitBtn4Click();
    return platform::mrCancel;
  });
  EXPECT_TRUE(fs::exists(folder + "x.OR3"));
  EXPECT_FALSE(fs::exists(folder + "x.txt"));
  EXPECT_TRUE(fs::exists(folder + OrbTableFileName()));
  // Cancel gave the open-time orbs back; the file keeps the written one.
  EXPECT_EQ(Orbs().AspectOrbTable[2][1], 20);
  {
    // Changes the saved file by hand to hold a 25th aspect, so that loading it must also enlarge
    // the grid.
    TSpecIniFile ini(folder + "x.OR3");
    ini.WriteInteger("OPTIONS", "MaxNumAspects", 25);
    ini.WriteString("ADDITIONAL", "ADD_NAME25", "Semi");
    ini.UpdateFile();
  }
  Run([&](TDD_Orb& d) {
    // The name has no extension this time; reading adds the same .OR3 as writing did.
    dialogs_.AnswerText(folder + "x");
    d.BitBtn5Click();
    EXPECT_EQ(d.StringGridOrbis->rowCount(), 26);
    EXPECT_EQ(Cell(*d.StringGridOrbis, 25, 0), "Semi");
    EXPECT_EQ(Cell(*d.StringGridOrbis, 2, 2), " 5.0\xB0");
    d.BitBtn3Click();
    return platform::mrOk;
  });
  EXPECT_EQ(AspectsInUse(), 25);
  // This time OK is pressed, so the 5 degrees read from the file stay, as 50 tenths.
  EXPECT_EQ(Orbs().AspectOrbTable[2][1], 50);
  const auto& shown = dialogs_.Shown();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[1].kind, DialogKind::SaveFile);
}

TEST_F(OrbsDialogTest, AddAspectEditsTheGlyphAndCutsTheName) {
  double angle = 72, orb = 2;
  std::string name = "Quint";
  TGlyphStyle glyph;
  glyph.glyph = "Z";
  glyph.color = 0x0000FF;
  // Cancel changes nothing.
  dialogs_.AnswerModal([](QWidget& w) {
    static_cast<TDD_OrbAdd&>(w).Edit1->setText("Other");
    return platform::mrCancel;
  });
  // The last argument is the longest name allowed, here 10 characters: "Quintile-long" comes back
  // as "Quintile-l".
  EXPECT_FALSE(ShowAddAspectDialog(QFont(), angle, orb, name, glyph, 10));
  EXPECT_EQ(name, "Quint");
  // Without an edit the record keeps its glyph.
  dialogs_.AnswerModal([](QWidget& w) {
    auto& add = static_cast<TDD_OrbAdd&>(w);
    EXPECT_EQ(FromQt(add.windowTitle()), platform::Cp1251(u8"Добавление Аспекта"));
    EXPECT_EQ(add.GroupBox1->toolTip(), "Double click to replace/Click to type");
    EXPECT_EQ(add.StringGrid1->currentRow(), 1);
    EXPECT_EQ(add.StringGrid1->currentColumn(), 1);
    EXPECT_EQ(add.Edit1->text(), "Quint");
    EXPECT_DOUBLE_EQ(add.HEditMask1->RealValue(), 72);
    // The glyph field starts empty although the record holds "Z". Emptiness here means no edit, so
    // OK must not store it as a blank glyph.
    EXPECT_TRUE(add.Edit2->text().isEmpty());
    add.Edit1->setText("Quintile-long");
    add.HEditMask2->SetValue(1.30);
    return platform::mrOk;
  });
  ASSERT_TRUE(ShowAddAspectDialog(QFont(), angle, orb, name, glyph, 10));
  EXPECT_EQ(name, "Quintile-l");
  EXPECT_DOUBLE_EQ(orb, 1.5);
  EXPECT_EQ(glyph.glyph, "Z");
  // Clicks append up to 12 codes, a double click replaces, the colour is
  // taken, and typing adds after the codes shown.
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& add = static_cast<TDD_OrbAdd&>(w);
    // Fourteen clicks on code 33 give twelve characters; the last two are refused.
    for (int i = 0; i < 14; ++i) add.StringGrid1Click(0, 1);  // "!"
    EXPECT_EQ(add.GlyphText(), std::string(12, '!'));
    // 32 + 13 * 16 + 15 = 255, the last code of the grid.
    add.StringGrid1DblClick(13, 15);
    EXPECT_EQ(add.GlyphText(), "\xFF");
    // The handler takes the whole text of the field, so the new letters are joined to what is
    // already shown.
    add.Edit2Change(add.Edit2->text() + "ab");
    // The literal is split because a hex escape takes in all the hex digits that follow, and "a"
    // and "b" are hex digits.
    EXPECT_EQ(add.GlyphText(),
              "\xFF"
              "ab");
    dialogs_.AnswerColor(0x00FF00);
    add.BitBtn3Click();
    EXPECT_EQ(add.Edit2->palette().color(QPalette::Text), QColor(0, 255, 0));
    return platform::mrOk;
  });
  ASSERT_TRUE(ShowAddAspectDialog(QFont(), angle, orb, name, glyph, 10));
  EXPECT_EQ(glyph.glyph,
            "\xFF"
            "ab");
  EXPECT_EQ(glyph.color, 0x00FF00u);
}

}  // namespace
}  // namespace pendrel::test
