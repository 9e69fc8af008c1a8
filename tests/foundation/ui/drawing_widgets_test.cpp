/*
 * Exercises the widgets and helpers that draw or pop up things, mostly without a visible window.
 * The paint box keeps a picture made by its OnPaint handler and lays the overlay on top, so a
 * moving overlay need not rebuild the picture; PaintOverlayBands does that copying for given
 * regions. The other tests open a popup menu twice through the same pointer, look for colours
 * drawn by the item painters, and stop a running sort with a button click. Events are either sent
 * directly or delivered by processing the event loop.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/lists/pair_lists.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/item_pictures.h"
#include "foundation/ui/list_popup_menu.h"
#include "foundation/ui/main_window_refs.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

TEST(FlickerFreePaintBox, PaintsItsHandlersPictureInOneStep) {
  TFlickerFreePaintBox box;
  EXPECT_EQ(box.size(), QSize(100, 100));
  EXPECT_EQ(box.focusPolicy(), Qt::NoFocus);
  // With this attribute Qt does not clear the background first, so the box has to fill its whole
  // area itself.
  EXPECT_TRUE(box.testAttribute(Qt::WA_OpaquePaintEvent));
  box.resize(60, 40);
  box.Color = platform::clYellow;
  box.Font.size = 13;
  int calls = 0;
  box.OnPaint = [&](TFlickerFreePaintBox* sender, platform::TCanvas& canvas) {
    ++calls;
    EXPECT_EQ(sender, &box);
    // The box hands its own font to the canvas before it calls the handler.
    EXPECT_EQ(canvas.font.size, 13);
    canvas.brush.color = platform::clBlue;
    canvas.FillRect(0, 0, 10, 10);
  };
  // grab() paints the box into a pixmap without showing it, and that costs exactly one call of the
  // handler.
  const QImage shown = box.grab().toImage();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(platform::FromQColor(shown.pixelColor(5, 5)), platform::clBlue);
  // A point the handler did not touch shows the box's Color.
  EXPECT_EQ(platform::FromQColor(shown.pixelColor(30, 30)), platform::clYellow);
}

TEST(FlickerFreePaintBox, RepaintsOnlyTheOverlayFromTheKeptPicture) {
  TFlickerFreePaintBox box;
  box.resize(60, 40);
  int paints = 0, overlays = 0;
  box.OnPaint = [&](TFlickerFreePaintBox*, platform::TCanvas&) { ++paints; };
  box.OnOverlay = [&](TFlickerFreePaintBox*, platform::TCanvas&) { ++overlays; };
  box.show();
  // Repaint requests are posted and merged, so the counters are dependable only after the event
  // loop has had some turns.
  const auto settle = [] {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  };
  settle();
  // The counts below build on this single first paint, so the test ends here if it differs.
  ASSERT_EQ(paints, 1);
  EXPECT_EQ(overlays, 1);
  // A move: only the band, from the kept picture.
  box.UpdateOverlay(QRegion(10, 0, 1, 40));
  settle();
  EXPECT_EQ(paints, 1);
  // A lower bound, because the number of overlay calls for one move is not fixed; what matters is
  // that the picture was not made again.
  EXPECT_GE(overlays, 2);
  // A change of what the picture shows comes with update(): painted anew,
  // also when a move asked for a band at the same time.
  box.UpdateOverlay(QRegion(12, 0, 1, 40));
  // Both requests may arrive in one paint event. The full update must win, or the band would be
  // served from an outdated picture.
  box.update();
  settle();
  EXPECT_EQ(paints, 2);
  // A new size makes a new picture.
  box.resize(80, 40);
  settle();
  const int after_resize = paints;
  EXPECT_EQ(after_resize, 3);
  // x = 70 exists only since the box grew from 60 to 80, so the kept picture must already have the
  // new width.
  box.UpdateOverlay(QRegion(70, 0, 1, 40));
  settle();
  EXPECT_EQ(paints, after_resize);
  // Nothing asked outside the box is painted.
  const int overlays_before = overlays;
  // The box is 80 wide, so a band at x = 200 has no part inside it.
  box.UpdateOverlay(QRegion(200, 0, 1, 40));
  settle();
  EXPECT_EQ(overlays, overlays_before);
}

TEST(FlickerFreePaintBox, HandsEachMouseEventToItsHandlerAndLeavesTheRest) {
  struct TCase {
    QEvent::Type type;
    // A pointer to member, so that one loop can set and clear a different handler for each event
    // type.
    TFlickerFreePaintBox::TFFMouseEvent TFlickerFreePaintBox::*handler;
    Qt::MouseButton button;
    Qt::MouseButtons held;
    const char* seen;
  };
  const TCase cases[] = {
      {QEvent::MouseButtonPress, &TFlickerFreePaintBox::OnMouseDown, Qt::LeftButton, Qt::LeftButton,
       "5,6 b1 h1"},
      {QEvent::MouseMove, &TFlickerFreePaintBox::OnMouseMove, Qt::NoButton, Qt::LeftButton,
       "5,6 b0 h1"},
      {QEvent::MouseButtonRelease, &TFlickerFreePaintBox::OnMouseUp, Qt::RightButton, Qt::NoButton,
       "5,6 b2 h0 shift"},
      {QEvent::MouseButtonDblClick, &TFlickerFreePaintBox::OnDblClick, Qt::LeftButton,
       Qt::LeftButton, "5,6 b1 h1"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    TFlickerFreePaintBox box;
    std::vector<std::string> seen;
    // The string records position, button, held buttons and Shift. Left is 1 and right is 2, so a
    // right release with nothing held and Shift down gives "5,6 b2 h0 shift".
    box.*c.handler = [&](TFlickerFreePaintBox* sender, const TBoxMouse& m) {
      EXPECT_EQ(sender, &box);
      seen.push_back(std::to_string(m.X) + "," + std::to_string(m.Y) + " b" +
                     std::to_string(int(m.Button)) + " h" + std::to_string(int(m.Buttons)) +
                     (m.Shift & Qt::ShiftModifier ? " shift" : ""));
    };
    const Qt::KeyboardModifiers keys =
        c.type == QEvent::MouseButtonRelease ? Qt::ShiftModifier : Qt::NoModifier;
    // Sent by hand and handled before sendEvent returns, so no event loop or visible window is
    // needed.
    QMouseEvent event(c.type, QPointF(5, 6), box.mapToGlobal(QPointF(5, 6)), c.button, c.held,
                      keys);
    QApplication::sendEvent(&box, &event);
    EXPECT_TRUE(event.isAccepted());  // taken by the box
    EXPECT_EQ(seen, std::vector<std::string>{c.seen});
    // Without its handler the event is left for the parent, and no other
    // handler sees it: the second press of a double click is no press.
    box.*c.handler = nullptr;
    // By default Qt passes a double click on as a press. With OnMouseDown set, such a detour would
    // add "down" to the list.
    if (c.type == QEvent::MouseButtonDblClick)
      box.OnMouseDown = [&](TFlickerFreePaintBox*, const TBoxMouse&) { seen.push_back("down"); };
    QMouseEvent again(c.type, QPointF(5, 6), box.mapToGlobal(QPointF(5, 6)), c.button, c.held,
                      keys);
    QApplication::sendEvent(&box, &again);
    // The event starts out accepted, so this holds only if the box ignores it; that is what lets
    // Qt offer it to a parent.
    EXPECT_FALSE(again.isAccepted());
    EXPECT_EQ(seen.size(), 1u);
  }
}

TEST(FlickerFreePaintBox, HandsTheWheelToItsHandler) {
  TFlickerFreePaintBox box;
  // Returns whether the box took the event. Qt counts the angle in eighths of a degree, so 120
  // means a turn of 15 degrees.
  const auto turn = [&box](int degrees) {
    QWheelEvent wheel(QPointF(3, 4), box.mapToGlobal(QPointF(3, 4)), QPoint(), QPoint(0, degrees),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&box, &wheel);
    return wheel.isAccepted();
  };
  EXPECT_FALSE(turn(120));  // no handler: left for the parent
  int turned = 0;
  box.OnMouseWheel = [&](TFlickerFreePaintBox* sender, QWheelEvent& e) {
    EXPECT_EQ(sender, &box);
    turned += e.angleDelta().y();
  };
  EXPECT_TRUE(turn(-120));
  EXPECT_EQ(turned, -120);
}

TEST(PaintOverlayBands, CopiesTheBandsWithTheOverlayAndLeavesThePicture) {
  QImage picture(20, 10, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QImage screen(20, 10, QImage::Format_RGB32);
  screen.fill(Qt::white);
  // The overlay draws in the picture's coordinates over all of it.
  const auto overlay = [](platform::TCanvas& canvas) {
    // One line across the full width at y = 5; where it shows is decided by the bands alone.
    canvas.pen = platform::TPen{platform::clBlue, 1};
    canvas.MoveTo(0, 5);
    canvas.LineTo(20, 5);
  };
  {
    // The painter ends with this block, before the pixels are read.
    QPainter target(&screen);
    // The bands cover x 3 to 4 over the full height, and x 15 to 17 with y 4 to 6.
    PaintOverlayBands(picture, QRegion(3, 0, 2, 10) + QRegion(15, 4, 3, 3), overlay, target);
  }
  const auto at = [&](int x, int y) { return platform::FromQColor(screen.pixelColor(x, y)); };
  EXPECT_EQ(at(3, 0), platform::clRed);    // the band, copied
  EXPECT_EQ(at(4, 5), platform::clBlue);   // the overlay within it
  EXPECT_EQ(at(16, 5), platform::clBlue);  // and within the second band
  EXPECT_EQ(at(16, 4), platform::clRed);
  EXPECT_EQ(at(8, 5), platform::clWhite);  // nothing outside the bands
  EXPECT_EQ(at(5, 0), platform::clWhite);
  // The overlay must not get into the kept picture, or its old position would be copied back with
  // the next band.
  EXPECT_EQ(platform::FromQColor(picture.pixelColor(4, 5)), platform::clRed);
}

TEST(ListPopupMenu, OffersTheEntriesInOrderAndReportsTheTag) {
  QWidget owner;
  // Starts as null: the first call creates the menu as a child of the owner and stores it here.
  // The owner deletes it, so the pointer must not be used after that.
  QMenu* menu = nullptr;
  int chosen = -1;
  TQoraDoubleAndStringList list;
  for (const char* t : {"Sun", "Moon", "Mars"}) list.Add(t, 0, 0, 0, 0);
  ShowListPopupMenu(
      menu, &owner, list, [&](int tag) { chosen = tag; }, 10, 10);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->parent(), &owner);
  ASSERT_EQ(menu->actions().size(), 3);
  EXPECT_EQ(menu->actions()[1]->text(), "Moon");
  // The action carries the index of its entry, and this is the number the handler receives.
  EXPECT_EQ(menu->actions()[2]->data().toInt(), 2);
  menu->actions()[2]->trigger();
  EXPECT_EQ(chosen, 2);
  menu->close();

  QMenu* same = menu;
  // Takes plain strings and no handler. If the three old entries were still there, the count would
  // be 5.
  ShowListPopupMenu(menu, &owner, std::vector<std::string>{"a", "b"}, nullptr, 0, 0);
  EXPECT_EQ(menu, same);  // emptied and filled again
  EXPECT_EQ(menu->actions().size(), 2);
  menu->actions()[0]->trigger();  // no handler: nothing happens
  menu->close();
}

// Gathers the distinct colours of an image, so a test can ask whether a colour occurs without
// knowing where.
std::set<std::uint32_t> Colours(const QImage& img) {
  std::set<std::uint32_t> out;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) out.insert(platform::FromQColor(img.pixelColor(x, y)));
  return out;
}

TEST(ItemPictures, DrawOnlyForComboBoxes) {
  QComboBox combo;
  combo.addItem("First");
  combo.addItem("Second");
  QLineEdit edit;
  struct Case {
    const char* name;
    // The painters share this signature, which lets one table drive them all.
    void (*draw)(QWidget*, platform::TCanvas&, int, const TRect&, std::uint32_t);
    int index;
    std::uint32_t expected;  // a colour the picture must hold
  };
  const std::vector<Case> cases = {
      {"list item 0", DrawPictureListItem, 0, platform::clYellow},
      {"list item 1", DrawPictureListItem, 1, platform::clRed},
      {"combo item 1", DrawPictureComboItem, 1, platform::clBlue},
      {"training range 2", DrawTrainingRangeItem, 2, platform::clYellow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage img(120, 17, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
      platform::TCanvas canvas(&img);
      // A line edit is no combo box, so the painter must return without touching the white image.
      c.draw(&edit, canvas, c.index, TRect{0, 0, 120, 17}, 0);
    }
    EXPECT_EQ(Colours(img), (std::set<std::uint32_t>{platform::clWhite}));
    {
      platform::TCanvas canvas(&img);
      // Draws on the same image, known to be still white, this time for a combo box and with the
      // selected state.
      c.draw(&combo, canvas, c.index, TRect{0, 0, 120, 17}, kOdSelected);
    }
    const std::set<std::uint32_t> used = Colours(img);
    EXPECT_TRUE(used.count(c.expected));
    EXPECT_TRUE(used.count(16752936));  // the selected ground
  }
}

TEST(MainWindowRefs, AClickOfTheStopButtonStopsSortByValue) {
  QWidget window;
  auto* gauge = new QProgressBar(&window);
  auto* stop = new QPushButton(&window);
  TProgressBarRef gauge_ref(gauge);
  TStopButtonWidgetRef stop_ref(stop);
  // The list is shared program state and holds pointers to locals of this test, so it is emptied
  // again before they go out of scope.
  MainControls() = {&gauge_ref, &stop_ref};
  TQoraDoubleAndStringList list;
  // Values run down from 30 to 1, so each neighbouring pair is in the wrong order at the start.
  for (int v = 30; v >= 1; --v) list.Add("", v, 0, 0, 0);
  // The click is queued and runs while the sort lets pending messages run.
  QTimer::singleShot(0, stop, [stop] { stop->click(); });
  list.SortByValue(-1, nullptr);
  MainControls() = {};
  // The first merge pass sorted the pairs, and the sort stopped there.
  EXPECT_EQ(list.Count(), 30);
  // The first pass swaps within pairs: 30, 29 becomes 29, 30, and the last pair 2, 1 becomes 1, 2.
  // A finished sort would have 1 at the front.
  EXPECT_EQ(list.Get(0).Value, 29);
  EXPECT_EQ(list.Get(1).Value, 30);
  EXPECT_EQ(list.Get(29).Value, 2);
  // After the stopped sort the stop mark is back at 0 and both controls are hidden, so the click
  // does not carry over into a later run.
  EXPECT_EQ(stop_ref.Tag(), 0);
  EXPECT_TRUE(stop->isHidden());
  EXPECT_TRUE(gauge->isHidden());
}

}  // namespace
}  // namespace pendrel
