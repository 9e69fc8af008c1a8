// "Customize Objects": the "Add"s of every page, the list, the ".cust"
// files and the glyph editor.
#include "astrology/ui/objects/customize_objects_dialog.h"

#include <QAction>
#include <QTableWidget>

#include <cstring>
#include <filesystem>

#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "astrology/objects/object_forms.h"
#include "astrology/ui/settings/glyph_editor.h"
#include "foundation/chart/name_tables.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/added_object_store.h"
#include "foundation/ui/mask_edits.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"
#include "shell/ui/dialog_hooks.h"

using pendrel::platform::Cp1251;

namespace pendrel::test {
namespace {

// Each test works on a fresh window with the Swiss library loaded. Additions are read back from
// the program's object store, so what was really stored is checked apart from what the list shows.
class CustomizeObjectsTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    LoadSwissLibrary();
    // The chooser is a hook outside the window that one test replaces; TearDown puts the saved one
    // back for the tests that follow.
    saved_chooser_ = AsteroidListChooser();
    window_ = std::make_unique<TW_Add_NewObj>();
    window_->FormShow();
  }
  void TearDown() override {
    AsteroidListChooser() = saved_chooser_;
    // Reset here, so the library becomes visible again even when a test that hid it stops early at
    // a failed ASSERT.
    SetSwissLibraryHiddenForTests(false);
  }
  static const TNewObjectDef& Stored(int i) {
    // A cast to a reference throws when the stored object has another type, so a wrong kind fails
    // the test at once.
    return dynamic_cast<const TAddedObject&>(*NewObjects(i)).Definition();
  }
  static std::string Name(int i) { return Stored(i).Name; }
  platform::TestDialogs dialogs_;
  std::unique_ptr<TW_Add_NewObj> window_;
  TAsteroidListChooser saved_chooser_;
};

TEST_F(CustomizeObjectsTest, AllUranianPlanetsNeedEightPlacesAndComeInOrder) {
  TW_Add_NewObj& w = *window_;
  // The store holds 40 objects, as the panel text below shows with 8 used and 32 free. These 33
  // leave 7 places: one too few for the whole set of eight, but enough for a single planet.
  for (int i = 0; i < kAddedObjectCapacity - 7; ++i) w.ResultantAddClick();
  w.Timer1Timer();
  EXPECT_FALSE(w.BitBtnAllUranian->isEnabled());
  EXPECT_TRUE(w.BitBtnAddPlanet->isEnabled());
  // This clears the store behind the window's back, so the list must be refreshed and the timer
  // handler run before the buttons show the new room.
  ClearNewObjects();
  w.RefreshObjectList();
  w.Timer1Timer();
  ASSERT_TRUE(w.BitBtnAllUranian->isEnabled());
  w.BitBtnAllUranian->click();
  ASSERT_EQ(NewObjectCount(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(Stored(i).Kind, kObjectUranian);
    EXPECT_EQ(Stored(i).Index, i);
    EXPECT_EQ(Name(i), UranianBodies()[static_cast<std::size_t>(i)].name);
  }
  EXPECT_EQ(w.ListBox1->count(), 8);
  EXPECT_EQ(platform::FromQt(w.Panel1->text()),
            Cp1251(u8"Дополнительных объектов: 8, свободно: 32"));
  // The Uranian planets keep their glyphs.
  w.ListBox1->setCurrentRow(0);
  w.Timer1Timer();
  EXPECT_FALSE(w.BitBtnEditGlyph->isEnabled());
}

TEST_F(CustomizeObjectsTest, EachPageAddsItsObjectAndTheNewGlyphIsEditedAtOnce) {
  TW_Add_NewObj& w = *window_;
  // The glyph editor opens at once on a turning point; its OK keeps the
  // typed glyph.
  int edits = 0;
  // The counter proves that the "Add" itself opened the editor, since nothing else in the test
  // asks for it.
  dialogs_.AnswerModal([&](QWidget& editor) {
    ++edits;
    auto& e = static_cast<TDD_EdGlyph&>(editor);
    e.CellDoubleClick(1, 0);  // code 48, "0"
    return platform::mrOk;
  });
  w.PageControl1->setCurrentIndex(3);
  w.ListBoxTPPlanet->setCurrentRow(3);  // Jupiter
  w.ListBoxTPKind->setCurrentRow(1);
  w.ListBoxTPDirection->setCurrentRow(1);
  w.BitBtnTPAdd->click();
  ASSERT_EQ(NewObjectCount(), 1);
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(Name(0), Cp1251(u8"Юпитер TP D->R F"));
  // Row 3 of this list is body 5, because its rows begin with body 2; the Sun and the Moon have no
  // turning points to offer.
  EXPECT_EQ(Stored(0).StationBody, 5);
  EXPECT_EQ(Stored(0).Glyph.glyph, "0");
  EXPECT_EQ(w.ListBox1->currentRow(), 0);

  // Cancelled edits leave the glyph the "Add" gave.
  w.ListBoxNodePlanet->setCurrentRow(0);
  w.ListBoxNodeKind->setCurrentRow(2);
  w.BitBtnNodeAdd->click();
  EXPECT_EQ(Name(1), "Sun/Earth Perihelion");
  EXPECT_EQ(Stored(1).NodeBody, 0);

  w.HEditMaskDegrees->SetValue(15.0);
  w.ComboBoxSign->setCurrentIndex(1);
  w.BitBtnPointAdd->click();
  // Index 1 is the second sign, which starts at 30 degrees, so 15 degrees in it is stored as 30 +
  // 15 = 45.
  EXPECT_EQ(Stored(2).FixedLongitude, 45.0);
  // The definition and the object made from it each hold the longitude, so both are checked.
  EXPECT_EQ(dynamic_cast<const TFixPoint&>(*NewObjects(2)).FixedLongitude, 45.0);

  w.BitBtnMidAdd->click();  // the Sun and the Moon, as the page starts
  EXPECT_EQ(Stored(3).Body1, 0);
  EXPECT_EQ(Stored(3).Body2, 1);
  w.BitBtnResultantAdd->click();
  EXPECT_EQ(Stored(4).ShortName, "RESULTANT TIDAL");
  EXPECT_EQ(Stored(4).BodySet, ObjectSet::Range(0, 9));

  // A fragment in lower case is enough: the search selects the star that "Add" then takes.
  w.EditFind->setText("aldeb");
  w.StarSearchChange();
  w.BitBtnStarAdd->click();
  EXPECT_EQ(Name(5), "Aldebaran");
  EXPECT_EQ(dynamic_cast<const TNewStar&>(*NewObjects(5)).StarRow.Designation, "alTau");

  w.ListBoxUranian->setCurrentRow(2);
  w.BitBtnAddPlanet->click();
  EXPECT_EQ(Stored(6).Index, 2);
  EXPECT_EQ(NewObjectCount(), 7);

  // An "Add" without a selection does nothing.
  w.ListBoxUranian->clearSelection();
  w.ListBoxTPPlanet->clearSelection();
  w.ListBoxMid2->clearSelection();
  // The handlers are called directly to reach their own check for a selection. A click on a
  // disabled button does nothing and would pass even without that check.
  w.AddPlanetClick();
  w.TurningPointAddClick();
  w.MidpointAddClick();
  EXPECT_EQ(NewObjectCount(), 7);

  // "Del" and "Clear".
  w.ListBox1->setCurrentRow(0);
  // The timer handler brings the button states up to date with the new current row before the
  // click.
  w.Timer1Timer();
  w.BitBtnDel->click();
  // The objects after the deleted one move down, so the former second object is now at index 0.
  EXPECT_EQ(Name(0), "Sun/Earth Perihelion");
  w.BitBtnClear->click();
  EXPECT_EQ(NewObjectCount(), 0);
  EXPECT_EQ(w.ListBox1->count(), 0);
}

TEST_F(CustomizeObjectsTest, AsteroidsNeedALibraryThatKnowsThem) {
  TW_Add_NewObj& w = *window_;
  w.BitBtnIsisAdd->click();
  ASSERT_EQ(NewObjectCount(), 1);
  // Numbers are stored less the 10000 that the library adds for asteroids. Body 48 therefore
  // becomes -9952, and adding 10000 gives the library's body back.
  EXPECT_EQ(Stored(0).Number, 48 - 10000);
  EXPECT_TRUE(dialogs_.Shown().empty());

  // Three lines from the list, one of them unknown: two objects and one
  // question.
  AsteroidListChooser() = [](int free_places, TGlyphStyle& glyph) {
    // One of the 40 places is taken by the object added above.
    EXPECT_EQ(free_places, 39);
    // The glyph is passed by reference, and the colour set here becomes the default for added
    // objects, as checked below.
    glyph.color = 0xFF;
    return std::optional<std::vector<std::string>>(
        {"Ceres@1@0.2@4.6@CER", "Nowhere@999999@@@N", "Pallas@2@0.2@4.62@PAL"});
  };
  // The function table belongs to the whole program, so it is copied here and put back right after
  // the click.
  SwissFunctions saved = SwissBinding().functions;
  SwissBinding().functions.get_planet_name = [](int body, char* name) {
    // The library reports an unknown body through the text of its name. Asteroid 999999 is asked
    // for as body 1009999, and its "not found" makes the line count as unknown.
    std::strcpy(name, body == 10000 + 999999 ? "999999: not found" : "Known");
    return name;
  };
  dialogs_.Answer(platform::mrNo);
  w.Timer1Timer();
  ASSERT_TRUE(w.BitBtnAsteroidList->isEnabled());
  w.BitBtnAsteroidList->click();
  SwissBinding().functions = saved;
  // One object from before and two from the list: the unknown line between them is skipped and
  // does not stop the lines after it.
  ASSERT_EQ(NewObjectCount(), 3);
  EXPECT_EQ(Name(1), "Ceres");
  EXPECT_EQ(Name(2), "Pallas");
  EXPECT_EQ(Stored(2).Glyph.glyph, "PAL");
  EXPECT_DOUBLE_EQ(Stored(2).Period, YearsToPeriod(4.62));
  EXPECT_EQ(DefaultObjectGlyph().color, 0xFFu);
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text,
            "You should set the Swiss Ephemeris directory correctly!\n"
            "Do you want to set Swiss Ephemeris directory?");

  // Without the library nothing is made.
  SetSwissLibraryHiddenForTests(true);
  // Forgets the earlier question, so the count below covers this click alone.
  dialogs_.ClearShown();
  w.BitBtnIsisAdd->click();
  EXPECT_EQ(NewObjectCount(), 3);
  EXPECT_EQ(dialogs_.Shown().size(), 1u);
}

TEST_F(CustomizeObjectsTest, CustFilesTakeTheirExtension) {
  TW_Add_NewObj& w = *window_;
  w.BitBtnAllUranian->click();
  dialogs_.AnswerText(dir_.file("mine.txt"));
  w.SpeedButtonSave->click();
  ASSERT_TRUE(std::filesystem::exists(dir_.file("mine.cust")));
  EXPECT_FALSE(std::filesystem::exists(dir_.file("mine.txt")));

  // With the store emptied, the eight objects found after reading can only come from the file.
  ClearNewObjects();
  dialogs_.AnswerText(dir_.file("mine.cust"));
  w.SpeedButtonRead->click();
  EXPECT_EQ(NewObjectCount(), 8);
  EXPECT_EQ(w.ListBox1->count(), 8);

  // Reading takes the name as chosen, and a file with nothing readable
  // leaves the store empty.
  {
    // The file is valid but has no section the reader knows. The inner block ends before the read,
    // so the writer is gone by then.
    TSpecIniFile ini(dir_.file("junk.txt"));
    ini.WriteString("OTHER", "Key", "1");
    ini.UpdateFile();
  }
  dialogs_.AnswerText(dir_.file("junk.txt"));
  w.SpeedButtonRead->click();
  EXPECT_EQ(NewObjectCount(), 0);
  EXPECT_EQ(w.ListBox1->count(), 0);
}

TEST_F(CustomizeObjectsTest, TheForceTableFollowsGeoAndHelio) {
  TW_Add_NewObj& w = *window_;
  // The texts are compared with their leading blanks, so the padding of the cells is checked along
  // with the numbers.
  EXPECT_EQ(w.StringGridForce->item(6, 1)->text(), "  3.45e-05");
  EXPECT_EQ(w.StringGridForce->item(2, 2)->text(), "   2.14");
  w.ComboBoxGeoHelio->setCurrentIndex(1);
  w.RefreshForceTable();
  EXPECT_EQ(w.StringGridForce->item(1, 0)->text(), "Earth");
  EXPECT_EQ(w.StringGridForce->item(2, 1)->text(), "  ***");
}

TEST(GlyphEditor, ClicksAppendUpToTwelveAndCancelKeepsTheRecord) {
  TDD_EdGlyph editor;
  // The glyph starts with eleven characters, one below the limit: the first click adds the twelfth
  // and the second adds nothing.
  editor.SetRecord({"ABCDEFGHIJK", "QoraFont", 20, 1, 0x123456});
  editor.CellClick(0, 1);  // "!"
  editor.CellClick(0, 2);
  EXPECT_EQ(editor.Record().glyph, "ABCDEFGHIJK!");
  // A double click replaces the whole glyph, where a single click appends to it.
  editor.CellDoubleClick(2, 1);  // "A"
  EXPECT_EQ(editor.Record().glyph, "A");
  editor.Edit1->setText("xyz");
  editor.Edit1Change();
  EXPECT_EQ(editor.Record().glyph, "xyz");
  // A cell's code is 32 + 16 * row + column. Cell (2, 1) gives 65, "A", and the last cell (13, 15)
  // gives 32 + 208 + 15 = 255.
  EXPECT_EQ(TDD_EdGlyph::CellCode(13, 15), 255);

  platform::TestDialogs dialogs;
  TGlyphStyle record{"Q", "QoraFont", 14, 2, 0x00FF00};
  dialogs.AnswerModal([](QWidget& w) {
    auto& e = static_cast<TDD_EdGlyph&>(w);
    e.CellClick(1, 1);
    return platform::mrCancel;
  });
  // The same click is made in both runs, code 49 or "1", and only the modal result differs. After
  // Cancel the record must equal its old value in every field.
  EXPECT_FALSE(EditGlyph(record));
  EXPECT_EQ(record, (TGlyphStyle{"Q", "QoraFont", 14, 2, 0x00FF00}));
  dialogs.AnswerModal([](QWidget& w) {
    auto& e = static_cast<TDD_EdGlyph&>(w);
    e.CellClick(1, 1);
    return platform::mrOk;
  });
  EXPECT_TRUE(EditGlyph(record));
  // The click appended to the "Q" the record came with, and the colour passed through unchanged.
  EXPECT_EQ(record.glyph, "Q1");
  EXPECT_EQ(record.color, 0x00FF00u);
}

}  // namespace
}  // namespace pendrel::test
