// The term panel on a container of its own, as the Bradley window stacks
// one per group.
#include "models/planetary/ui/term_panel.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

namespace {

// The four handlers given to a panel write their sender into one list, so a test sees both who
// called and in what order. The panels are locals of the tests and go before host_, their
// container.
class TermPanelTest : public ::testing::Test {
 protected:
  // The track bar's range runs from lo to hi, and the 3 comes back as TermIndex.
  std::unique_ptr<TTermPanel1> Make(double lo, double hi) {
    QPixmap picture(16, 16);
    picture.fill(Qt::green);
    return std::make_unique<TTermPanel1>(
        &host_, QColor(Qt::yellow), "Mars", lo, hi, [this](QObject* s) { calls_.push_back(s); },
        [this](QObject* s) { calls_.push_back(s); }, 3, picture, picture,
        [this](QObject* s) { calls_.push_back(s); }, [this](QObject* s) { calls_.push_back(s); });
  }

  QWidget host_;
  std::vector<QObject*> calls_;
};

TEST_F(TermPanelTest, BuildsItsControlsOnTheContainer) {
  host_.resize(300, 200);
  auto panel = Make(-10, 10);
  EXPECT_EQ(panel->MainPanel->parentWidget(), &host_);
  EXPECT_FALSE(panel->MainPanel->isWindow());
  EXPECT_EQ(panel->MainPanel->height(), 52);
  EXPECT_EQ(panel->HeaderPanel->geometry(), QRect(3, 4, 170, 22));
  EXPECT_EQ(panel->HeaderPanel->text(), "Mars");
  EXPECT_EQ(panel->HeaderPanel->font().family(), "Arial");
  EXPECT_EQ(panel->ValuePanel->geometry(), QRect(177, 4, 87, 22));
  EXPECT_EQ(panel->TrackBar->geometry(), QRect(37, 27, 230, 23));
  EXPECT_EQ(panel->TrackBar->maximum(), 1000);
  EXPECT_EQ(panel->ShowCheckBox->parentWidget(), panel->HeaderPanel.data());
  EXPECT_FALSE(panel->ShowCheckBox->isChecked());
  EXPECT_EQ(panel->IncButton->parentWidget(), panel->ValuePanel.data());
  // The buttons are placed from the right edge of the value panel, which is 87 wide: they start at
  // 66 and 47, and being 18 wide leave one pixel between them.
  EXPECT_EQ(panel->IncButton->geometry(), QRect(87 - 21, 1, 18, 18));
  EXPECT_EQ(panel->DecButton->geometry(), QRect(87 - 40, 1, 18, 18));
  EXPECT_EQ(panel->IncButton->text(), ">>");
  EXPECT_TRUE(panel->IncButton->font().bold());
  // The button carries its track bar as a property, so a handler that receives just the sender can
  // find the bar to move.
  EXPECT_EQ(panel->IncButton->property("TrackBar").value<QObject*>(), panel->TrackBar.data());
  EXPECT_EQ(panel->Image1->geometry(), QRect(2, 3, 16, 16));
  EXPECT_EQ(panel->Image2->geometry(), QRect(1, 30, 16, 16));
  EXPECT_EQ(panel->TermIndex, 3);
  // Set up by ShowWeight(1.0).
  EXPECT_EQ(panel->ValuePanel->text(), "1.000");

  panel->IncButton->click();
  panel->DecButton->click();
  // Exactly two entries, so building the panel ran no handler.
  EXPECT_EQ(calls_, (std::vector<QObject*>{panel->IncButton, panel->DecButton}));

  // The panel frees its controls; a container with a layout stacks rows.
  QPointer<QWidget> row = panel->MainPanel.data();
  // Freed before the layout is made, so the count below is that of the two new rows, which add
  // themselves to the container's layout.
  panel.reset();
  EXPECT_TRUE(row.isNull());
  auto* layout = new QVBoxLayout(&host_);
  auto first = Make(0, 1), second = Make(0, 1);
  EXPECT_EQ(layout->count(), 2);
}

TEST_F(TermPanelTest, WeightsAndTrackPositions) {
  // The bar has 1000 steps over lo to hi. For 0.0123 in -10 to 10 that is 10.0123 / 20 * 1000 =
  // 500.6, so 501, which reads back as -10 + 501 * 0.02 = 0.02. The text still shows the weight as
  // given. Equal bounds have no width: the bar stays at 0 and reads back the bound. Red marks
  // weights above zero, so zero itself is blue.
  struct Case {
    const char* name;
    double lo, hi, weight;
    int position;
    double read_back;
    const char* text;
    bool red;
  };
  const Case cases[] = {
      {"zero in the middle", -10, 10, 0.0, 500, 0.0, "0.000", false},
      {"held to the thousandth of the range", -10, 10, 0.0123, 501, 0.02, "0.012", true},
      {"equal bounds", 2, 2, 5.0, 0, 2.0, "5.000", true},
      {"a negative weight", -10, 10, -1.5, 425, -1.5, "-1.500", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto panel = Make(c.lo, c.hi);
    calls_.clear();
    panel->SetParam(true, c.weight);
    EXPECT_EQ(panel->TrackBar->value(), c.position);
    EXPECT_TRUE(panel->UseCheckBox->isChecked());
    EXPECT_EQ(panel->ValuePanel->text().toStdString(), c.text);
    EXPECT_EQ(panel->ValuePanel->palette().color(QPalette::WindowText),
              c.red ? QColor(Qt::red) : QColor(Qt::blue));
    // The handlers ran as on a user change (the track bar only when it moved).
    EXPECT_EQ(calls_.front(), panel->UseCheckBox.data());
    // A Qt slider reports a change only when its value differs, and a new bar already stands at 0.
    EXPECT_EQ(calls_.size(), c.position == 0 ? 1u : 2u);
    bool use = false;
    double weight = 0;
    panel->GetParam(use, weight);
    EXPECT_TRUE(use);
    EXPECT_NEAR(weight, c.read_back, 1e-12);
    EXPECT_NEAR(panel->Weight, c.read_back, 1e-12);
  }

  auto panel = Make(-10, 10);
  panel->ShowWeight(2);
  EXPECT_EQ(panel->ValuePanel->text(), "2.000");
  EXPECT_EQ(panel->ValuePanel->palette().color(QPalette::WindowText), QColor(Qt::red));
  // Setting the field alone changes nothing on the screen; UpdateInfo brings the text in line with
  // it.
  panel->Weight = -0.5;
  panel->UpdateInfo();
  EXPECT_EQ(panel->ValuePanel->text(), "-0.500");
}

}  // namespace
