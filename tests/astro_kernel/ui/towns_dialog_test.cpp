/*
 * Drives the atlas window against a sample atlas in a temporary folder and checks the place it
 * hands back. Run opens the window through SelectTownFromAtlas and lets a function act on it; the
 * answer arrives in name, zone, longitude and latitude, and OK also stores the choice in
 * AtlasChoice(). The lists depend on one another: the country in ListBox2 fills the states in
 * ListBox3, and a state fills the towns in ListBox1. A value of 1e10 means that a coordinate or
 * zone could not be determined.
 */
#include "astro_kernel/ui/towns_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "atlas_fixture.h"
#include "foundation/text/glyph_bitmaps.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"

namespace pendrel {
namespace {

using platform::FromQt;
using platform::mrCancel;
using platform::mrOk;

class TownsDialog : public test::ProgramStateTest {
 protected:
  // The window reads its index and towns from these files, so a failed write ends the test here.
  void SetUp() override { ASSERT_TRUE(test::WriteSampleAtlas(dir_)); }

  // Runs the atlas with `drive` acting on the window.
  bool Run(std::function<int(TDD_Towns&)> drive) {
    // The cast is unchecked: the next modal window must be the atlas.
    dialogs_.AnswerModal([drive](QWidget& w) { return drive(static_cast<TDD_Towns&>(w)); });
    return SelectTownFromAtlas(nullptr, "ignored", name, kMarketAtlasMoment, zone, longitude,
                               latitude, 6);
  }
  // Clicks the button and does not simply return mrOk, because a click on a disabled button does
  // nothing and so gives no OK.
  static int PressOk(TDD_Towns& f) {
    f.BitBtn2->click();
    return f.property("modalResult").toInt();
  }

  platform::TestDialogs dialogs_;
  // Starting values unlike those of the sample towns show which results a call has written.
  std::string name = "before";
  double zone = -1, longitude = 10.1, latitude = 20.2;
};

TEST_F(TownsDialog, OpensAtTheStoredTownAndAnswersWithTheChosenOne) {
  ASSERT_TRUE(Run([](TDD_Towns& f) {
    EXPECT_EQ(f.ListBox2->count(), 2);
    EXPECT_EQ(f.ListBox2->currentItem()->text(), "Russia");
    EXPECT_EQ(f.ListBox3->currentItem()->text(), "Russia");
    EXPECT_EQ(f.ListBox1->count(), 4);
    EXPECT_EQ(f.ListBox1->currentItem()->text(), "Moscow");
    EXPECT_TRUE(f.Panel7->text().isEmpty()) << "no information line at opening";
    EXPECT_TRUE(f.BitBtn2->isEnabled());
    EXPECT_EQ(f.Label1->text(), platform::ToQt(platform::Cp1251(u8"Найти")));
    // Typing selects the first town that begins with the text, any case.
    QTest::keyClicks(f.Edit1, "mu");
    EXPECT_EQ(f.ListBox1->currentItem()->text(), "Murmansk");
    EXPECT_TRUE(f.Panel7->text().startsWith("Murmansk  Lat= 68.5800N, Long= 33.0500E DT="));
    EXPECT_TRUE(f.CheckBox1->isEnabled());
    return PressOk(f);
  }));
  // The zone of 1999: summer time from 1991 on; the name cut to 6.
  EXPECT_EQ(name, "Murman");
  EXPECT_DOUBLE_EQ(latitude, 68.58);
  EXPECT_DOUBLE_EQ(longitude, 33.05);
  // Moscow time is 3 hours, and summer time adds one.
  EXPECT_DOUBLE_EQ(zone, 4.0);
  // The stored choice keeps the full name; the limit of 6 applies to the name handed back.
  EXPECT_EQ(AtlasChoice().Town, "Murmansk");
  TAtlasChoice stored;
  // The question mark must be overwritten by the read, which shows that the choice was saved and
  // not merely held in memory.
  stored.Town = "?";
  ReadAtlasChoice(stored);
  EXPECT_EQ(stored.Town, "Murmansk");
  EXPECT_EQ(stored.State, "Russia@Russia.tww");
}

TEST_F(TownsDialog, FindNextAndOtherStates) {
  ASSERT_TRUE(Run([](TDD_Towns& f) {
    QTest::keyClicks(f.Edit1, "mo");
    EXPECT_EQ(f.ListBox1->currentRow(), 0);
    const QString info = f.Panel7->text();
    f.SpeedButton2->click();
    EXPECT_EQ(f.ListBox1->currentItem()->text(), "Mozhaysk");
    EXPECT_EQ(f.Panel7->text(), info) << "Find Next only moves the town selection";
    f.SpeedButton2->click();  // no further town begins with MO
    // With no further match the selection stays on Mozhaysk, row 2, and does not wrap round to
    // Moscow.
    EXPECT_EQ(f.ListBox1->currentRow(), 2);
    // Another country: its states, no towns until a state is chosen.
    QTest::keyClicks(f.Edit2, "ch");
    EXPECT_EQ(f.ListBox3->count(), 2);
    EXPECT_EQ(f.ListBox1->count(), 0);
    EXPECT_FALSE(f.BitBtn2->isEnabled());
    QTest::keyClicks(f.Edit3, "v");
    EXPECT_EQ(f.ListBox1->count(), 1);
    f.ListBox1->setCurrentRow(0);
    EXPECT_FALSE(f.CheckBox1->isEnabled()) << "Valparaiso has no zone";
    return PressOk(f);
  }));
  EXPECT_EQ(name, "Valpar");
  EXPECT_DOUBLE_EQ(latitude, -33.02);
  EXPECT_DOUBLE_EQ(longitude, -71.38);
  // A town without a zone can still be chosen: its coordinates are returned and the zone alone is
  // undefined.
  EXPECT_EQ(zone, 1e10);
  EXPECT_EQ(AtlasChoice().Country, "Chile");
  EXPECT_EQ(AtlasChoice().State, "Valparaiso@Chile2.tww");
}

TEST_F(TownsDialog, UnreadableTownShowsUndefined) {
  ASSERT_TRUE(Run([](TDD_Towns& f) {
    f.ListBox1->setCurrentRow(3);  // "Nowhere 70W 30E"
    const QString undefined = platform::ToQt(platform::Cp1251(u8"не определено"));
    EXPECT_TRUE(f.Panel7->text().endsWith("DT=" + undefined));
    EXPECT_FALSE(f.CheckBox1->isEnabled());
    // 70W is no latitude, as those are written with N or S. The place is unreadable as a whole, so
    // the zone is undefined too, yet OK accepts the town.
    EXPECT_EQ(f.MarkLatitude, 1e10);
    return PressOk(f);
  }));
  EXPECT_EQ(latitude, 1e10);
  EXPECT_EQ(longitude, 1e10);
  EXPECT_EQ(zone, 1e10);
}

TEST_F(TownsDialog, CancelKeepsThePlaceAndTheStoredChoice) {
  // Opening the atlas must leave the program's current folder as it was.
  const std::string folder = std::filesystem::current_path().string();
  const TAtlasChoice before = AtlasChoice();
  EXPECT_FALSE(Run([](TDD_Towns& f) {
    QTest::keyClicks(f.Edit2, "chile");
    f.BitBtn3->click();
    return f.property("modalResult").toInt();
  }));
  // Cancel does not restore everything: the name is emptied and the zone set to 0, while the
  // coordinates keep the caller's values.
  EXPECT_EQ(name, "");
  EXPECT_EQ(zone, 0);
  EXPECT_EQ(latitude, 20.2);
  EXPECT_EQ(longitude, 10.1);
  EXPECT_EQ(AtlasChoice().Country, before.Country);
  EXPECT_EQ(AtlasChoice().Town, before.Town);
  EXPECT_EQ(std::filesystem::current_path().string(), folder);
}

TEST_F(TownsDialog, StoredChoiceNoLongerInTheIndex) {
  AtlasChoice().State = "Gone@gone.tww";
  Run([](TDD_Towns& f) {
    EXPECT_EQ(f.ListBox2->currentRow(), 0);
    EXPECT_EQ(f.ListBox3->currentRow(), -1);
    EXPECT_EQ(f.ListBox1->count(), 0);
    EXPECT_FALSE(f.BitBtn2->isEnabled());
    // The button is disabled, so this click sets no result and the call ends like a cancelled one,
    // with an empty name.
    f.BitBtn2->click();
    return f.property("modalResult").toInt();
  });
  EXPECT_EQ(name, "");
}

TEST_F(TownsDialog, MapShownOnlyWithItsPicture) {
  Run([](TDD_Towns& f) {
    EXPECT_TRUE(f.GroupBox3->isHidden());
    return static_cast<int>(mrCancel);
  });
  QImage world(72, 36, QImage::Format_RGB32);
  world.fill(Qt::blue);
  // The picture is looked up without regard to letter case; a later test writes it as "Atlas.atl".
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("atlas.ATL"), WriteBmpImage(world)));
  Run([](TDD_Towns& f) {
    EXPECT_FALSE(f.GroupBox3->isHidden());
    EXPECT_EQ(f.MapBitmap.size(), QSize(72, 36));
    // The mark of Murmansk: a red cross and a yellow dot on the map, which
    // keeps its 2 : 1 shape in its group box.
    f.ListBox1->setCurrentRow(1);
    f.resize(700, 560);
    const QImage shown = f.PaintBox1->grab().toImage();
    EXPECT_EQ(shown.width(), 2 * shown.height());
    // x is (180 + 33.05) / 360 * 199 = 117.8, rounded to 118, and y is (90 - 68.58) / 180 * 99 =
    // 11.8, rounded to 12. The size less one is the scale, so that the map's edges fall on the
    // first and last pixels.
    EXPECT_EQ(TDD_Towns::MapPoint(200, 100, f.MarkLatitude, f.MarkLongitude), QPoint(118, 12));
    const QPoint p =
        *TDD_Towns::MapPoint(shown.width(), shown.height(), f.MarkLatitude, f.MarkLongitude);
    EXPECT_EQ(shown.pixelColor(p), QColor(Qt::yellow));
    // Ten pixels below the centre lies on an arm of the cross; ten pixels off in both directions
    // is plain map again.
    EXPECT_EQ(shown.pixelColor(p.x(), p.y() + 10), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(p.x() + 10, p.y() + 10), QColor(Qt::blue));
    return static_cast<int>(mrCancel);
  });
  EXPECT_EQ(TDD_Towns::MapPoint(361, 181, 90, -180), QPoint(0, 0));
  EXPECT_EQ(TDD_Towns::MapPoint(361, 181, -90, 180), QPoint(360, 180));
  // A place beyond 180 degrees of longitude or 90 of latitude has no point and is not moved to the
  // edge.
  EXPECT_FALSE(TDD_Towns::MapPoint(400, 200, 0, 1937579040));
  EXPECT_FALSE(TDD_Towns::MapPoint(400, 200, -90.5, 0));
}

TEST_F(TownsDialog, IndexRebuild) {
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("TOWNS.NDX"), "[Old]\r\nOld@old.tww\r\n"));
  Run([this](TDD_Towns& f) {
    f.BitBtn1->click();
    EXPECT_TRUE(f.Panel7->text().isEmpty());
    EXPECT_EQ(f.ListBox2->count(), 1) << "the lists shown are not reloaded";
    EXPECT_EQ(test::ReadFileBytes(dir_.file("TOWNS.NDX")), test::SampleAtlasIndex());
    // A failed write is told, and the index stays.
    EXPECT_TRUE(test::WriteFileBytes(dir_.file("TOWNS.NDX"), "[Old]\r\n"));
    // The failure switch is program-wide, so it is turned off again right after the click.
    platform::SetFailRenameForTests(true);
    f.BitBtn1->click();
    platform::SetFailRenameForTests(false);
    EXPECT_EQ(test::ReadFileBytes(dir_.file("TOWNS.NDX")), "[Old]\r\n");
    return static_cast<int>(mrCancel);
  });
  // Shown() counts the atlas window itself as the first entry. The second is the message about the
  // failed write, so the successful rebuild showed none.
  ASSERT_EQ(dialogs_.Shown().size(), 2u);
  EXPECT_EQ(dialogs_.Shown()[1].kind, platform::DialogKind::Message);
}

// After Rebuild, a state whose name holds "@" or brackets is listed with its
// own towns, a section the index cannot name is told, and a town whose
// place lies off the globe gets no mark on the map.
TEST_F(TownsDialog, RebuiltStatesListTheirTownsAndFarTownsGetNoMark) {
  std::vector<test::AtlasSection> sections = test::SampleAtlas();
  // The byte 1 starts a line with a state's name. A hex escape takes in all hex digits that
  // follow, so a name beginning with A to F would need the string split after it.
  sections.push_back({"ns.tww", {"[$COUNTRY=Land]", "\x01North@South", "Twin 2N00 2E00"}});
  sections.push_back({"br.tww",
                      {"[$COUNTRY=Land]", "\x01State [north]", "Edge 0N00 1937579040E00",
                       "Pole 91N00 0E00", "Near 1N00 1E00"}});
  sections.push_back({"odd[1].tww", {"\x01Odd"}});
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("TOWNS.ND"), test::AtlasContainerBytes(sections)));
  QImage world(72, 36, QImage::Format_RGB32);
  world.fill(Qt::blue);
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("Atlas.atl"), WriteBmpImage(world)));
  Run([](TDD_Towns& f) {
    f.BitBtn1->click();
    return static_cast<int>(mrCancel);
  });
  ASSERT_EQ(dialogs_.Shown().size(), 2u);
  // Entry 0 is the atlas window; the message must name the section that was left out.
  EXPECT_NE(dialogs_.Shown()[1].text.find("odd[1].tww"), std::string::npos);

  Run([](TDD_Towns& f) {
    QTest::keyClicks(f.Edit2, "land");
    EXPECT_EQ(f.ListBox3->count(), 2);
    QTest::keyClicks(f.Edit3, "north@");
    EXPECT_EQ(f.ListBox3->currentItem()->text(), "North@South");
    EXPECT_EQ(f.ListBox1->count(), 1);
    // keyClicks adds to the text already there, so the field is cleared first.
    f.Edit3->clear();
    QTest::keyClicks(f.Edit3, "state");
    // The brackets are dropped from the name, as the index uses them to enclose its country
    // headings.
    EXPECT_EQ(f.ListBox3->currentItem()->text(), "State north");
    EXPECT_EQ(f.ListBox1->count(), 3);
    f.resize(700, 560);
    for (int row = 0; row < 3; ++row) {
      SCOPED_TRACE(row);
      f.ListBox1->setCurrentRow(row);
      const QImage shown = f.PaintBox1->grab().toImage();
      // The map is one plain blue, so any other pixel belongs to a mark. Rows 0 and 1 are Edge and
      // Pole, off the globe in longitude and latitude; row 2 is Near.
      int marked = 0;
      for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
          if (shown.pixelColor(x, y) != QColor(Qt::blue)) ++marked;
      EXPECT_EQ(marked > 0, row == 2) << "only the town on the globe is marked";
    }
    return static_cast<int>(mrCancel);
  });
}

}  // namespace
}  // namespace pendrel
