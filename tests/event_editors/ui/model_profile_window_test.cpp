// The model profile: which events mark which cell of the five family grids,
// the cell texts and colours, and the criteria chooser's "Profile" button.
#include "event_editors/ui/model_profile_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "event_editors/ui/criteria_chooser.h"
#include "events/models/event_models.h"
#include "events/records/event_records.h"
#include "foundation/chart/glyph_tables.h"
#include "platform/dialogs.h"
#include "program_state.h"

namespace pendrel {
namespace {

using platform::mrCancel;
using platform::mrOk;

// Builds event records by hand, has the profile window fill its grids from them and reads the
// marks back as cell text or painted pixels. Fill() puts the records in the fixture's list, makes
// a new window on that list and fills it, so each call starts from an empty profile.
// ProfileMarkOf() is asked directly about records that must mark nothing, and the last test
// reaches the same window through the criteria chooser. Cells are addressed as grid, column, row,
// with the grid numbers named here.
constexpr int kFamGeo = 0, kFamHelio = 1, kFamPhase = 2, kAspects = 3, kMove = 4;

// Both chart numbers default to 1, with which the event can mark a cell. Passing 0 for either side
// gives a record that marks nothing.
TEventDef Aspect(ObjectSet first, ObjectSet second, double orb, int chart_a = 1, int chart_b = 1) {
  TEventDef def;
  def.SetKind(2);
  auto* f = def.Fields<2>();
  f->A0 = static_cast<std::uint8_t>(chart_a);
  f->A1 = first;
  f->A3 = static_cast<std::uint8_t>(chart_b);
  f->A4 = second;
  f->A6 = orb;
  return def;
}

// The coordinate decides the grid: 0, 2 and 7 lead to the first three grids, while 1 marks none.
// The harmonic supplies the cell text.
TEventDef Fam(int a, int b, int coordinate, double harmonic) {
  TEventDef def;
  def.SetKind(8);
  auto* f = def.Fields<8>();
  f->AN1 = 1;
  f->AN2 = ObjectSet{a};
  f->AN3 = 1;
  f->AN4 = ObjectSet{b};
  f->AN6 = harmonic;
  f->AN7 = static_cast<std::uint8_t>(coordinate);
  return def;
}

// The first object is stored as a set, the second as a plain object number.
TEventDef Towards(int a, int b) {
  TEventDef def;
  def.SetKind(13);
  auto* f = def.Fields<13>();
  f->CT1 = 1;
  f->CT2 = ObjectSet{a};
  f->CT3 = 1;
  f->CT4 = static_cast<std::uint8_t>(b);
  return def;
}

class ModelProfileTest : public test::ProgramStateTest {
 protected:
  // The returned reference lasts until the next call, which replaces window_. The list has to be
  // attached before FillModelProfile() reads it.
  TWW_EdEv_W_View& Fill(std::initializer_list<TEventDef> defs) {
    list_.Clear();
    for (const TEventDef& def : defs) list_.Add(def, "", 1, 1e10, 1e10, 2.7);
    window_ = std::make_unique<TWW_EdEv_W_View>();
    window_->List = &list_;
    window_->FillModelProfile();
    return *window_;
  }
  // Every marked data cell of every grid.
  static int MarkedCells(const TWW_EdEv_W_View& w) {
    // Column 0 and row 0 hold the headers, so counting starts at 1. A cell holding a single space
    // counts as marked.
    int n = 0;
    for (int g = 0; g < kProfileGridCount; ++g)
      for (int c = 1; c < kProfileGridSize; ++c)
        for (int r = 1; r < kProfileGridSize; ++r) n += !w.CellText(g, c, r).empty();
    return n;
  }
  // Declared before window_, so it is destroyed after the window that points at it.
  TEvList list_;
  std::unique_ptr<TWW_EdEv_W_View> window_;
  platform::TestDialogs dialogs_;
};

// Objects 0 and 3 meet at column 4, row 1 in either order: the higher number plus one gives the
// column, the lower plus one the row.
TEST_F(ModelProfileTest, AnAspectMarksTheUpperTriangleWithItsRoundedOrb) {
  for (bool sun_first : {true, false}) {
    TWW_EdEv_W_View& w = sun_first ? Fill({Aspect(ObjectSet{0}, ObjectSet{3}, 7.6)})
                                   : Fill({Aspect(ObjectSet{3}, ObjectSet{0}, 7.6)});
    EXPECT_EQ(w.CellText(kAspects, 4, 1), "8") << sun_first;
    EXPECT_EQ(MarkedCells(w), 1) << sun_first;
  }
  // {0, 5} is the Sun; a later event of the same pair overwrites.
  TWW_EdEv_W_View& w = Fill({Aspect(ObjectSet{0, 5}, ObjectSet{3}, 2.5),
                             Aspect(ObjectSet{3}, ObjectSet{0}, 3.5), Aspect({5}, {9}, 0.5)});
  // The first event's 2.5 would give "2"; "4", from 3.5, proves that the second one replaced it.
  EXPECT_EQ(w.CellText(kAspects, 4, 1), "4");
  // An orb of 0.5 halves to the even 0, and the cell is still marked because its text is "0" and
  // not empty.
  EXPECT_EQ(w.CellText(kAspects, 10, 6), "0");
  EXPECT_EQ(MarkedCells(w), 2);
}

TEST_F(ModelProfileTest, EachFamilyHasItsGridAndOtherEventsMarkNothing) {
  TWW_EdEv_W_View& w = Fill(
      {Fam(1, 2, 0, 2.5), Fam(2, 1, 2, 3.5), Fam(4, 9, 7, 12), Towards(6, 2), Fam(3, 4, 1, 5)});
  EXPECT_EQ(w.CellText(kFamGeo, 3, 2), "2");  // halves to the even integer
  // 3.5 halves to the even 4, and the pair given as 2, 1 lands in the same cell position as 1, 2.
  EXPECT_EQ(w.CellText(kFamHelio, 3, 2), "4");
  EXPECT_EQ(w.CellText(kFamPhase, 10, 5), "12");
  // This grid marks with a space and no number, which MarkedCells() still counts.
  EXPECT_EQ(w.CellText(kMove, 7, 3), " ");
  // The right-ascension FAM event is not among them.
  EXPECT_EQ(MarkedCells(w), 4);

  const TEventDef nothing[] = {
      Aspect(ObjectSet{0}, ObjectSet{3}, 5, 0, 1),  // natal first object
      Aspect(ObjectSet{0}, ObjectSet{3}, 5, 1, 0),  // natal second object
      Aspect(ObjectSet{10}, ObjectSet{3}, 5),       // the node
      Aspect(ObjectSet{2}, ObjectSet{22}, 5),       // an asteroid
      Aspect(ObjectSet{2}, ObjectSet{}, 5),         // no second object
      Towards(4, 12),
  };
  // The range 0 to 9 is the set of objects allowed to mark, so 10, 12 and 22 fall outside it.
  for (const TEventDef& def : nothing) {
    TProfileMark mark;
    EXPECT_FALSE(ProfileMarkOf(def, ObjectSet::Range(0, 9), mark));
  }
  TEventDef other;
  other.SetKind(0);
  TProfileMark mark;
  EXPECT_FALSE(ProfileMarkOf(other, ObjectSet::Range(0, 9), mark));
}

TEST_F(ModelProfileTest, HeadersHoldTheGlyphsAndMarkedCellsAreShaded) {
  TWW_EdEv_W_View& w = Fill({Aspect(ObjectSet{0}, ObjectSet{3}, 7.6)});
  for (int g = 0; g < kProfileGridCount; ++g) {
    // Headers are shifted by one because index 0 is the corner: object 0 heads column 1 and object
    // 9 heads row 10.
    EXPECT_EQ(w.CellText(g, 1, 0), ObjectGlyphs()[0]) << g;
    EXPECT_EQ(w.CellText(g, 0, 10), ObjectGlyphs()[9]) << g;
    EXPECT_EQ(w.CellText(g, 0, 0), "") << g;
  }
  // Paints one cell on its own and samples the bottom right pixel, where the background shows and
  // not the text.
  const auto ground = [&](int column, int row) {
    QImage image(25, 25, QImage::Format_RGB32);
    QPainter painter(&image);
    w.DrawCell(painter, QRect(0, 0, 25, 25), kAspects, column, row);
    painter.end();
    return image.pixelColor(24, 24);
  };
  EXPECT_EQ(ground(4, 1), QColor(255, 183, 160));
  EXPECT_EQ(ground(5, 1), QColor(Qt::white));
  EXPECT_EQ(ground(0, 3), QColor(192, 192, 192));
  // The strips under the grids stay empty.
  EXPECT_TRUE(w.PanelAspectGlyphs->text().isEmpty());
  EXPECT_TRUE(w.PanelMove2->text().isEmpty());
}

TEST_F(ModelProfileTest, TheChoosersProfileButtonShowsItsList) {
  TEvList list;
  list.Add(Aspect(ObjectSet{3}, ObjectSet{0}, 7.6), "", 1, 1e10, 1e10, 2.7);
  std::string seen;
  // The inner answer is queued while the chooser is open and before the click, since that click
  // opens the profile window modally and needs an answer waiting.
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& chooser = static_cast<TWWEv_Iter&>(w);
    EXPECT_TRUE(chooser.SpeedButton_Profile->isEnabled());
    dialogs_.AnswerModal([&](QWidget& v) {
      seen = static_cast<TWW_EdEv_W_View&>(v).CellText(kAspects, 4, 1);
      return int(mrOk);
    });
    chooser.SpeedButton_Profile->click();
    // Cancelling the chooser does not matter to the check, as the text was already taken from the
    // inner window.
    return int(mrCancel);
  });
  RunCriteriaChooser(QApplication::font(), list, nullptr, false, true, nullptr, {});
  EXPECT_EQ(seen, "8");
}

}  // namespace
}  // namespace pendrel
