/*
 * Builds an hourly price history whose bars leave a night empty, draws its time marks onto an
 * off-screen image and looks at the texts that come out. The canvas hands each text to a callback,
 * so the tests count or collect labels instead of comparing pixels. Both tests of the bar range
 * and of the empty history rest on the same rule: a slice the axis can't cover leaves the picture
 * without any text.
 */
#include "price/ui/time_marks.h"

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "platform/canvas.h"
#include "program_state.h"

namespace pendrel {
namespace {

class TimeMarks : public test::ProgramStateTest {
 protected:
  // Hourly bars 10:00 .. 15:00 UT on two days: a night between them that
  // the slot axis does not show.
  TimeMarks() {
    for (int day : {2, 3})
      for (int hour = 10; hour <= 15; ++hour) {
        auto bar = std::make_unique<TSingle_Time_Set>();
        bar->Moment = DateToCenturies(1998, 3, day, hour);
        bar->Fields[kClose] = 1;
        history_.AddBar(std::move(bar));
      }
    Program().ExcludeWeekendsInNN = false;
    // LastBarTime is read for the axis only after the range has been computed from the added bars,
    // so the two calls keep this order.
    history_.ComputeTimeRange();
    history_.BuildTimeAxis(history_.LastBarTime);
  }
  std::vector<std::string> Draw(std::int32_t first, std::int32_t last) {
    QImage image(600, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    std::vector<std::string> texts;
    platform::TCanvas canvas(&image);
    canvas.OnTextOut = [&](int, int, std::string_view text, const platform::TFontSpec&) {
      texts.emplace_back(text);
    };
    DrawTimeMarks(history_, canvas, TRect{0, 0, 599, 39}, nullptr, first, last);
    return texts;
  }
  TTime_Set history_{100, DayInCenturies / 24};
};

TEST_F(TimeMarks, DrawsTheSliceAndNothingBeyondTheAxis) {
  // Two days of six bars make 12 slots, counted from 1. Bar 12 is the last one; a slice to 13
  // draws nothing at all rather than being cut back to 12.
  EXPECT_FALSE(Draw(1, 12).empty());
  EXPECT_TRUE(Draw(1, 13).empty());
  TTime_Set empty(100, DayInCenturies);
  QImage image(100, 40, QImage::Format_RGB32);
  platform::TCanvas canvas(&image);
  int texts = 0;
  canvas.OnTextOut = [&](int, int, std::string_view, const platform::TFontSpec&) { ++texts; };
  DrawTimeMarks(empty, canvas, TRect{0, 0, 99, 39}, nullptr, 1, 1);
  EXPECT_EQ(texts, 0);
}

}  // namespace
}  // namespace pendrel
