#include "shell/ui/model_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "platform/forms.h"
#include "platform/shape.h"
#include "program_state.h"
#include "shell/lbc_profile.h"

namespace pendrel {
namespace {

// A model window with nothing to draw.
class TTestModel : public TPredictorForm {
 public:
  // The serve panel's name label takes its text from this title.
  TTestModel() { setWindowTitle("Test Model"); }
  void DrawProjection(platform::TCanvas&, const TRect&, const TRect&, bool, bool) override {}
};

// One that keeps its data when the models' data goes stale.
class TKeepingModel : public TTestModel {
 protected:
  // Asked when the stale-data message arrives; false leaves the window open.
  bool FreedWhenDataInvalid() const override { return false; }
};

class TNeuralModel : public TTestModel {
 public:
  // Replaces the standard panel. The new one is a child of the panel host, not of the model
  // window.
  void CreateServePanel() override { AttachServePanel(new TNNServePanel(Links().PanelHost)); }
};

// The main window's part of the protocol: it records the codes of 1374,
// lays out the panels on 1 and takes the mouse back on 5.
class TMainStandIn : public TForm {
 public:
  bool UserMessage(int message, std::intptr_t code, std::intptr_t) override {
    if (message != kModelWindowMessage) return false;
    // Broadcasts arrive here as well, so a close-all code sent by a test shows up in the list
    // beside the codes the windows send.
    codes.push_back(static_cast<int>(code));
    if (code == kLayoutPanelsCode) LayoutServePanels();
    if (code == kMouseBackCode) MouseOwnerWindow() = nullptr;
    return true;
  }
  std::vector<int> codes;
};

// Runs the pending deferred deletes at once. Without this call a released window would still exist
// at the checks that follow.
void FreeReleased() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ModelWindowTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    // An unusual size, so the creation test can tell that a new window took the main window's
    // font.
    main_.setFont(QFont("DejaVu Sans", 13));
    links_.BarTable = &table_;
    links_.Profile = &profile_;
    links_.MainWindow = &main_;
    links_.PanelHost = &host_;
    links_.ChartPaintBox = &paint_box_;
  }
  void TearDown() override {
    // Entries whose window is already gone are null, which delete accepts. The windows must go
    // before the table, profile and widgets their links point to.
    for (QPointer<TPredictorForm>& w : opened_) delete w.data();
    FreeReleased();
    MouseOwnerWindow() = nullptr;
  }
  template <class Window = TTestModel>
  Window* Open(int keep_open = 0) {
    Window* window = CreateModelWindow<Window>(links_);
    // A creator may mark it after creating it.
    window->DescendantState = keep_open;
    // Kept in order of opening, so opened_[0] is the first window of a test.
    opened_.emplace_back(window);
    return window;
  }
  // Open, marked and then shown: the mark survives the first show.
  TTestModel* OpenKeptOpen() {
    // The lambda makes the object, so the mark is already set when the window comes back to the
    // creation steps and is shown.
    auto* window = static_cast<TTestModel*>(CreateModelWindow(links_, [] {
      auto* made = new TTestModel;
      made->DescendantState = 1;
      return made;
    }));
    opened_.emplace_back(window);
    return window;
  }

  TFindDynamic table_;
  TPredictorProfile profile_{table_};
  TMainStandIn main_;
  QWidget host_;
  QWidget paint_box_;
  TModelWindowLinks links_;
  std::vector<QPointer<TPredictorForm>> opened_;
};

TEST_F(ModelWindowTest, CreationStepsInOrder) {
  TTestModel* window = Open();
  EXPECT_EQ(window->Tag, kModelWindowOpenTag);
  EXPECT_EQ(window->font().pointSize(), 13);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->Links().Profile, &profile_);
  EXPECT_EQ(window->Links().BarTable, &table_);
  // The layout comes before the repaint, and each is asked for once per new window.
  EXPECT_EQ(main_.codes, (std::vector<int>{kLayoutPanelsCode, kRepaintCode}));

  TServePanel* panel = window->ServePanel();
  ASSERT_NE(panel, nullptr);
  // The panel lives in the host while OwnerWindow leads back to its model window.
  EXPECT_EQ(panel->parentWidget(), &host_);
  EXPECT_EQ(panel->OwnerWindow, window);
  EXPECT_EQ(panel->NameLabel->text(), "Test Model");
  // The first standard colour, everywhere the line colour shows.
  EXPECT_EQ(window->LineColor(), platform::clRed);
  EXPECT_EQ(panel->Color, platform::clRed);
  EXPECT_EQ(panel->ColorShape->BrushColor(), platform::clRed);
  EXPECT_EQ(panel->NameLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_EQ(panel->pos(), QPoint(1, 1));
  EXPECT_TRUE(window->ProjectionVisible());
  EXPECT_FALSE(window->SeparatePanel());
  EXPECT_EQ(window->PanelHeightPercent(), 100);

  TTestModel* second = Open();
  EXPECT_EQ(second->LineColor(), platform::clBlue);
  // Panels are 40 high and stacked from y = 1, so the second stands at 1 + 40 = 41.
  EXPECT_EQ(second->ServePanel()->pos(), QPoint(1, 41));
}

TEST_F(ModelWindowTest, NewWindowTakesTheLeastUsedColour) {
  // Each window finds the colours before its own used once and the rest unused, so the colours
  // come in table order.
  for (platform::TColor expected : StandardLineColors) EXPECT_EQ(Open()->LineColor(), expected);
  // All seven once: red again, the earliest of the equals.
  TTestModel* eighth = Open();
  EXPECT_EQ(eighth->LineColor(), platform::clRed);
  // Red now twice: the next goes to blue, and so on down the table.
  EXPECT_EQ(NextFreeLineColor(), platform::clBlue);

  // Released but not yet freed (tag 1000): still counted.
  eighth->Tag = kModelWindowClosingTag;
  eighth->Release();
  EXPECT_EQ(NextFreeLineColor(), platform::clBlue);
  // Now the eighth window is really gone and each colour is used once again, so the tie goes back
  // to red. The count follows existing windows, not the tag.
  FreeReleased();
  EXPECT_EQ(NextFreeLineColor(), platform::clRed);

  // A colour outside the table counts for none.
  opened_[0]->SetLineColor(0x123456);
  EXPECT_EQ(NextFreeLineColor(), platform::clRed);
}

TEST_F(ModelWindowTest, CloseAllFreesUnmarkedWindowsAfterTheMessage) {
  TTestModel* plain = Open();
  TTestModel* kept = OpenKeptOpen();
  TTestModel* mouse = Open();
  MouseOwnerWindow() = mouse;
  // Guarded pointers turn null when the object is deleted, so they can be tested safely after the
  // free.
  QPointer<TTestModel> plain_alive(plain), kept_alive(kept), mouse_alive(mouse);
  main_.codes.clear();

  BroadcastToForms(kModelWindowMessage, kCloseAllCode, 0);
  // Still there until the message is done, but out of the layout already.
  ASSERT_TRUE(plain_alive && mouse_alive);
  EXPECT_EQ(plain->Tag, kModelWindowClosingTag);
  EXPECT_EQ(mouse->Tag, kModelWindowClosingTag);
  EXPECT_EQ(kept->Tag, kModelWindowOpenTag);
  // The mouse owner gave the mouse back first.
  EXPECT_EQ(main_.codes, (std::vector<int>{kCloseAllCode, kMouseBackCode}));
  EXPECT_EQ(MouseOwnerWindow(), nullptr);

  // Drops the codes of the closing message, leaving only what the freeing itself sends.
  main_.codes.clear();
  FreeReleased();
  EXPECT_FALSE(plain_alive);
  EXPECT_FALSE(mouse_alive);
  ASSERT_TRUE(kept_alive);
  // Each freed window had the panels laid out again and the chart
  // repainted: the kept one's panel moved up.
  EXPECT_EQ(main_.codes,
            (std::vector<int>{kLayoutPanelsCode, kRepaintCode, kLayoutPanelsCode, kRepaintCode}));
  // The kept window was opened second, with its panel at y = 41; with the others gone it stands
  // first.
  EXPECT_EQ(kept->ServePanel()->pos(), QPoint(1, 1));

  // A plain 101 leaves the marked window; with the marks cleared, as at
  // exit, it closes too.
  BroadcastToForms(kModelWindowMessage, kCloseAllCode, 0);
  FreeReleased();
  EXPECT_TRUE(kept_alive);
  // The mark is all that held the window, so the same message now closes it and no panel remains
  // in the host.
  ClearKeepOpenMarks();
  BroadcastToForms(kModelWindowMessage, kCloseAllCode, 0);
  FreeReleased();
  EXPECT_FALSE(kept_alive);
  EXPECT_TRUE(host_.findChildren<TServePanel*>().isEmpty());
}

TEST_F(ModelWindowTest, UserCloseSendsNothing) {
  TTestModel* closed = Open();
  TTestModel* other = Open();
  QPointer<TTestModel> alive(closed);
  main_.codes.clear();
  closed->close();
  // The panel is detached during close itself, before the window is freed.
  EXPECT_EQ(closed->Closing, 1);
  EXPECT_EQ(closed->ServePanel(), nullptr);
  FreeReleased();
  EXPECT_FALSE(alive);
  // Unlike a window freed by close-all, one closed by the user asks for neither layout nor
  // repaint. That is why the test calls the layout itself.
  EXPECT_TRUE(main_.codes.empty());
  // The next layout has the other window's panel at the top.
  LayoutServePanels();
  EXPECT_EQ(other->ServePanel()->pos(), QPoint(1, 1));
}

TEST_F(ModelWindowTest, StaleDataFreesTheWindowsThatAnswerIt) {
  QPointer<TTestModel> freed(Open());
  QPointer<TKeepingModel> keeping(Open<TKeepingModel>());
  main_.codes.clear();
  BroadcastToForms(kModelDataInvalidMessage, 1, 0);
  // The message only schedules the deletion, so the window is still there when the broadcast
  // returns.
  ASSERT_TRUE(freed);
  FreeReleased();
  EXPECT_FALSE(freed);
  EXPECT_TRUE(keeping);
  EXPECT_EQ(main_.codes, (std::vector<int>{kLayoutPanelsCode, kRepaintCode}));
}

TEST_F(ModelWindowTest, PanelButtonsToggleOnTheirOwnAndAskForARepaint) {
  TTestModel* a = Open();
  TTestModel* b = Open();
  QToolButton* sa = a->ServePanel()->SeparatePanelButton;
  QToolButton* sb = b->ServePanel()->SeparatePanelButton;
  // Removes the layout and repaint codes of the two creations, so that only clicks are counted.
  main_.codes.clear();

  sa->click();
  EXPECT_TRUE(a->SeparatePanel());
  EXPECT_FALSE(b->SeparatePanel());
  sb->click();
  EXPECT_TRUE(a->SeparatePanel());
  EXPECT_TRUE(b->SeparatePanel());
  sa->click();
  EXPECT_FALSE(a->SeparatePanel());
  EXPECT_TRUE(b->SeparatePanel());
  a->ServePanel()->CheckBoxVisible->click();
  EXPECT_FALSE(a->ProjectionVisible());
  EXPECT_TRUE(b->ProjectionVisible());
  // Four clicks, two on one separate-panel button, one on the other and one on the check box, give
  // four repaints and no new layout.
  EXPECT_EQ(main_.codes, std::vector<int>(4, kRepaintCode));

  // A closing window's panel stays quiet.
  main_.codes.clear();
  // Set by hand: the window and its panel still exist, and the flag alone must silence them.
  b->Closing = 1;
  sb->click();
  b->ServePanel()->CheckBoxVisible->click();
  EXPECT_TRUE(main_.codes.empty());
}

TEST_F(ModelWindowTest, ShowWindowBringsTheWindowBack) {
  TTestModel* window = Open();
  window->hide();
  // The button can be clicked while its window is hidden, because the panel is a child of the
  // host.
  window->ServePanel()->ShowWindowButton->click();
  EXPECT_TRUE(window->isVisible());
  window->showMinimized();
  window->ServePanel()->ShowWindowButton->click();
  EXPECT_FALSE(window->isMinimized());
}

TEST_F(ModelWindowTest, LayoutSkipsWindowsAboutToBeFreed) {
  TTestModel* first = Open();
  TTestModel* middle = Open();
  TTestModel* last = Open();
  // Only the tag is set and the window is not released, so the layout must go by the tag.
  middle->Tag = kModelWindowClosingTag;
  // The result is the y below the last panel: 1 + 2 * 40 = 81. With the middle one skipped, the
  // last panel moves up to 41.
  EXPECT_EQ(LayoutServePanels(), 81);
  EXPECT_EQ(first->ServePanel()->pos(), QPoint(1, 1));
  EXPECT_EQ(last->ServePanel()->pos(), QPoint(1, 41));
}

// The children of the two panels at their places, relative to the panel.
TEST_F(ModelWindowTest, PanelChildrenAtTheirPlaces) {
  struct Child {
    const char* name;
    QRect rect;
  };
  const std::vector<Child> ee = {
      {"NameLabel", {0, 0, 133, 16}},
      {"ColorShape", {1, 21, 15, 15}},
      {"LampShape", {17, 23, 10, 10}},
      {"ShowWindowButton", {27, 17, 27, 22}},
      {"SeparatePanelButton", {54, 17, 27, 22}},
      {"CheckBoxVisible", {82, 17, 100, 22}},
  };
  const std::vector<Child> nn = {
      {"NameLabel", {0, 0, 133, 16}},
      {"ColorShape", {1, 21, 12, 12}},
      {"LampShape", {14, 23, 7, 7}},
      {"ShowWindowButton", {21, 17, 22, 22}},
      {"SeparatePanelButton", {43, 17, 22, 22}},
      {"ShowTargetButton", {65, 17, 18, 22}},
      {"InverseLineButton", {83, 17, 18, 22}},
      {"CheckBoxVisible", {102, 17, 50, 22}},
  };
  // Made without a model window, so the checks see the panels' own initial values, such as the
  // name "YES", before any window sets them.
  TEEServePanel ee_panel(&host_);
  TNNServePanel nn_panel(&host_);
  for (auto [panel, children] :
       {std::pair<TServePanel*, const std::vector<Child>*>{&ee_panel, &ee}, {&nn_panel, &nn}}) {
    SCOPED_TRACE(panel->objectName().toStdString());
    EXPECT_EQ(panel->size(), QSize(133, 40));
    EXPECT_EQ(panel->x(), 1);
    EXPECT_EQ(panel->NameLabel->text(), "YES");
    EXPECT_EQ(panel->Color, platform::clRed);
    EXPECT_EQ(panel->CheckBoxVisible->text(), "<");
    EXPECT_TRUE(panel->CheckBoxVisible->isChecked());
    EXPECT_EQ(panel->ShowWindowButton->toolTip(), "Show Window");
    EXPECT_EQ(panel->SeparatePanelButton->toolTip(), "Separate Panel");
    EXPECT_TRUE(panel->SeparatePanelButton->isCheckable());
    EXPECT_EQ(panel->LampShape->PenColor(), platform::clYellow);
    EXPECT_EQ(panel->ColorShape->ShapeKind(), TShape::Kind::RoundSquare);
    EXPECT_EQ(panel->LampShape->ShapeKind(), TShape::Kind::Circle);
    for (const Child& c : *children) {
      // Children are looked up by object name, so renaming one breaks this test even if its place
      // stays the same.
      auto* child = panel->findChild<QWidget*>(c.name);
      ASSERT_NE(child, nullptr) << c.name;
      EXPECT_EQ(child->geometry(), c.rect) << c.name;
    }
    // Comparing the number of direct children catches an extra child, which the lookup by name
    // would miss.
    EXPECT_EQ(panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(),
              static_cast<qsizetype>(children->size()));
  }
  EXPECT_EQ(nn_panel.ShowTargetButton->toolTip(), "Show Target (Price Events)");
  EXPECT_EQ(nn_panel.InverseLineButton->toolTip(), "Inverse Projection Line");
  // The neural-net panel's toggles are independent as well.
  nn_panel.ShowTargetButton->click();
  EXPECT_TRUE(nn_panel.ShowTargetButton->isChecked());
  EXPECT_FALSE(nn_panel.InverseLineButton->isChecked());
  EXPECT_FALSE(nn_panel.SeparatePanelButton->isChecked());
}

TEST_F(ModelWindowTest, NeuralWindowMakesItsOwnPanel) {
  TNeuralModel* window = Open<TNeuralModel>();
  // The cast gives null for a standard panel, so the check below proves that the override was
  // used. Colour and name are still filled in by the common creation steps.
  auto* panel = qobject_cast<TNNServePanel*>(window->ServePanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Color, platform::clRed);
  EXPECT_EQ(panel->NameLabel->text(), "Test Model");
}

TEST_F(ModelWindowTest, GridRectOnlyWithTheGridOn) {
  // A named object, because the function returns the address of the very rectangle it was given,
  // and null when the grid is off.
  const TRect rect{1, 2, 3, 4};
  Program().DrawTimeGrid = false;
  EXPECT_EQ(GridRectIfShown(rect), nullptr);
  Program().DrawTimeGrid = true;
  EXPECT_EQ(GridRectIfShown(rect), &rect);
}

}  // namespace
}  // namespace pendrel
