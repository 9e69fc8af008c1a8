// The "Color Legend" and the "Spectrum" window of the composite windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <cmath>
#include <vector>

#include "foundation/drawing/distribution.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/num_input.h"
#include "models/composite/composite_colors.h"
#include "models/composite/ui/color_legend.h"
#include "models/composite/ui/composite_spectrum.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"

namespace pendrel {
namespace {

using platform::TCanvas;

using ColorLegendTest = test::ProgramStateTest;

// Drives the two windows as bare widgets and reads the outcome from their public fields, their
// shapes and painted pixels. The legend tests queue dialog answers, click a colour button and
// follow the chosen colour into the shared palette, the swatch and those distributions that depend
// on it. The spectrum tests put a made-up curve straight into the window, paint it into an
// off-screen image and then send mouse presses and clicks. Painting comes before the mouse input
// throughout, and requests to the owner are recorded instead of answered with a calculation.
TEST_F(ColorLegendTest, ColourButtonsRecolourOnlyTheirDistributions) {
  platform::TestDialogs dialogs;
  TDistribution diagram, buy, sell;
  // Four different small values make an unwanted overwrite visible: 1, 2 and 4 are read back below
  // as PosFrom, PosTo and NegTo.
  buy.SetColors(1, 2, 3, 4);
  RUR_S22_Colors legend;
  legend.MainDistribution = &diagram;
  legend.BuyZones = &buy;
  legend.SellZones = &sell;
  EXPECT_EQ(legend.Shapes[kTopPointColor]->BrushColor(), CompositeColors()[kTopPointColor]);

  // A marker colour: the swatch and the colour change, no distribution.
  const TDistribution before = diagram;
  // The answer has to be queued before the click, because the click opens the dialog that takes
  // it.
  dialogs.AnswerColor(0x00AA00);
  legend.findChild<QPushButton*>("BitBtn5")->click();
  EXPECT_EQ(CompositeColors()[kTopPointColor], 0x00AA00u);
  EXPECT_EQ(legend.Shapes[kTopPointColor]->BrushColor(), 0x00AA00u);
  EXPECT_EQ(diagram.PosFrom, before.PosFrom);
  EXPECT_EQ(buy.PosTo, 2u);

  // A scale colour: the diagram's distribution takes the four again.
  dialogs.AnswerColor(0x112233);
  legend.ColorButtons[kMaxColdColor]->click();
  // The maximum cold colour lands in NegFrom of the diagram, while the buy zones still hold their
  // own 2 in PosTo.
  EXPECT_EQ(diagram.NegFrom, 0x112233u);
  EXPECT_EQ(buy.PosTo, 2u);
  // A clustering colour: the zone distributions, in the places of the
  // maximum hot and cold colours only.
  dialogs.AnswerColor(0x445566);
  legend.ColorButtons[kClusteringHighColor]->click();
  EXPECT_EQ(buy.PosTo, 0x445566u);
  EXPECT_EQ(buy.PosFrom, 1u);
  EXPECT_EQ(buy.NegTo, 4u);
  // A cancelled dialog changes nothing.
  dialogs.Answer(platform::mrCancel);
  legend.ColorButtons[kMinHotColor]->click();
  // This colour was not altered earlier in the test, so the default is the value a cancelled
  // dialog must leave.
  EXPECT_EQ(CompositeColors()[kMinHotColor], DefaultCompositeColors()[kMinHotColor]);

  legend.BitBtnRestore->click();
  EXPECT_EQ(CompositeColors(), DefaultCompositeColors());
  EXPECT_EQ(legend.Shapes[kTopPointColor]->BrushColor(), 255u);
  EXPECT_EQ(diagram.NegFrom, DefaultCompositeColors()[kMaxColdColor]);
  // Restoring applies the default palette to the zones again; it does not bring back the 2 that
  // PosTo held before the legend touched it.
  EXPECT_EQ(buy.PosTo, DefaultCompositeColors()[kClusteringHighColor]);
  // All four queued answers were used up, and restoring the defaults asked for none.
  EXPECT_EQ(dialogs.Pending(), 0u);
}

TEST_F(ColorLegendTest, OpensModallyAndCloses) {
  platform::TestDialogs dialogs;
  bool shown = false;
  // Registered before the legend opens, since the callback acts as the user while the window is
  // modal. If no window came up, shown would stay false and the test would fail.
  dialogs.AnswerModal([&](QWidget& window) {
    shown = window.windowTitle() == "Color Legend";
    window.findChild<QPushButton*>("BitBtnClose")->click();
    return platform::mrOk;
  });
  OpenColorLegend(nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(shown);
}

// The owner of a spectrum window, keeping what it was told.
class SpectrumOwner : public TForm {
 public:
  // Stores the request code from arg1 and reports the message as handled; other messages go on to
  // the form's own handling.
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override {
    if (message == kCompositeSpectrumMessage) {
      requests.push_back(static_cast<int>(arg1));
      return true;
    }
    return TForm::UserMessage(message, arg1, arg2);
  }
  std::vector<int> requests;
};

class SpectrumWindowTest : public test::ProgramStateTest {
 protected:
  QImage Paint(RUR_S22_New_Spectrum& window) {
    // The grey fill marks untouched pixels, and the paint rectangle covers the whole image, so a
    // count of grey pixels tells whether anything was drawn.
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::gray);
    TCanvas canvas(&image);
    window.Paint(canvas, TRect{0, 0, 400, 200});
    return image;
  }
  // A peak at index 60 of 100 points from 1/50 to 1/30 cycles a day.
  void Fill(RUR_S22_New_Spectrum& window) {
    // The value is 1 at index 60 and falls to exp(-1), about 0.37, at indexes 50 and 70. Points
    // are appended, so the window must be empty beforehand for LastIndex 99 to match the 100
    // points.
    for (int i = 0; i < 100; ++i) window.Spectrum.Add(std::exp(-0.01 * (i - 60) * (i - 60)));
    window.FirstFrequency = 1.0 / 50;
    window.LastFrequency = 1.0 / 30;
    window.FirstIndex = 0;
    window.LastIndex = 99;
  }
  // Matches exact colours, so blended edge pixels are not counted.
  static int CountColor(const QImage& image, QRgb color) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == color) ++n;
    return n;
  }
};

TEST_F(SpectrumWindowTest, EmptyWindowPaintsNothingAndIgnoresTheViewButtons) {
  RUR_S22_New_Spectrum window;
  EXPECT_TRUE(window.SpeedButton6->isChecked());
  EXPECT_DOUBLE_EQ(window.NumInp1->Value(), 30);
  EXPECT_DOUBLE_EQ(window.NumInp2->Value(), 50);
  const QImage image = Paint(window);
  EXPECT_EQ(CountColor(image, QColor(Qt::gray).rgb()), 400 * 200);
  for (QToolButton* b : {window.SpeedButton8, window.SpeedButton7, window.SpeedButton9,
                         window.SpeedButton10, window.SpeedButton11}) {
    // Without points there is no range to zoom or shift, and both indexes must stay at 0 after
    // every view button.
    b->click();
    EXPECT_EQ(window.FirstIndex, 0);
    EXPECT_EQ(window.LastIndex, 0);
  }
  window.MousePress(100, 50);
  window.MouseRelease(300, 50);
  EXPECT_EQ(window.LastIndex, 0);
}

TEST_F(SpectrumWindowTest, CurveMarkAndReadOut) {
  SpectrumOwner owner;
  RUR_S22_New_Spectrum window;
  window.Owner = &owner;
  Fill(window);
  const QRgb teal = platform::ToQColor(platform::clTeal).rgb();
  struct Case {
    const char* name;
    double mark;
    bool line;
  } cases[] = {
      {"inside", 1.0 / 40, true}, {"beyond", 1.0 / 20, false}, {"at an end", 1.0 / 50, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before painting, because the teal line is drawn from it. The range is 0.02 to 0.0333:
    // 1/40 = 0.025 lies inside, 1/20 = 0.05 beyond, and 1/50 sits exactly on the end, which does
    // not count as inside.
    window.MarkedFrequency = c.mark;
    const QImage image = Paint(window);
    EXPECT_GT(CountColor(image, qRgb(255, 0, 0)), 100);
    EXPECT_EQ(CountColor(image, teal) > 0, c.line);
  }
  // The read-out is the period under the mouse.
  const int x = 200;
  // Taken from the window's own mapping after the paint, so the read-out and the mark below are
  // compared with the same frequency.
  const double f = window.FrequencyAt(x);
  EXPECT_GT(f, 1.0 / 50);
  EXPECT_LT(f, 1.0 / 30);
  window.MouseMove(x, 50);
  EXPECT_EQ(window.Panel2->text(), platform::ToQt(FloatToFixed(10, 5, 1 / f) + " days"));

  // "Calculate" and the marker modes ask the owner.
  window.BitBtn1->click();
  window.SpeedButton5->click();
  window.MousePress(x, 50);
  window.MouseRelease(x, 50);
  // In this marker mode a press and release at one place sets the mark to the frequency under the
  // mouse, besides sending request 1.
  EXPECT_DOUBLE_EQ(window.MarkedFrequency, f);
  window.SpeedButton1->click();
  window.MousePress(x, 50);
  window.MouseRelease(x, 50);
  EXPECT_EQ(owner.requests, (std::vector<int>{0, 1, 2}));
  // The clicks in the marker modes did not zoom: the range still ends at the last point.
  EXPECT_EQ(window.LastIndex, 99);
}

TEST_F(SpectrumWindowTest, ZoomByDragAndButtons) {
  RUR_S22_New_Spectrum window;
  Fill(window);
  Paint(window);
  // Either direction of the drag gives the same range.
  const auto drag = [&](int from, int to) {
    // Every drag starts from the full range, otherwise the second one would zoom into the result
    // of the first.
    window.FirstIndex = 0;
    window.LastIndex = 99;
    window.MousePress(from, 50);
    window.MouseRelease(to, 50);
    return std::pair{window.FirstIndex, window.LastIndex};
  };
  const auto forward = drag(150, 300);
  EXPECT_EQ(drag(300, 150), forward);
  EXPECT_GT(forward.first, 0);
  EXPECT_LT(forward.second, 99);
  // Two indexes or fewer apart change nothing.
  EXPECT_EQ(drag(150, 151), std::pair(0, 99));
  // The short drag left 0 to 99, so this button takes six indexes off either end: 0 + 6 = 6 and 99
  // - 6 = 93. The next button returns to the full range.
  window.SpeedButton9->click();
  EXPECT_EQ(window.FirstIndex, 6);
  EXPECT_EQ(window.LastIndex, 93);
  window.SpeedButton8->click();
  EXPECT_EQ(window.FirstIndex, 0);
  EXPECT_EQ(window.LastIndex, 99);
}

}  // namespace
}  // namespace pendrel
