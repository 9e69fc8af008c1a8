#pragma once
// The newer composite window on a small per-bar table, made the way the
// model windows' creation makes it, with the pictures its tests read.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "../older_composite_fixture.h"
#include "models/composite/ui/newer_composite_window.h"
#include "platform/canvas.h"
#include "platform/forms.h"
#include "shell/ui/model_window.h"
#include "test_images.h"

namespace pendrel {
namespace {

using namespace test_older;

// Keeps the notifications broadcast to every window.
class TNotices : public TForm {
 public:
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t) override {
    Heard.emplace_back(message, arg1);
    return false;
  }
  std::vector<std::pair<int, std::intptr_t>> Heard;
  bool HeardModel(int code) const {
    return std::find(Heard.begin(), Heard.end(), std::pair<int, std::intptr_t>{1374, code}) !=
           Heard.end();
  }
};

class NewerWindowTest : public OlderCompositeTest {
 protected:
  void SetUp() override {
    OlderCompositeTest::SetUp();
    Build(
        300, kDay, [](std::int32_t i) { return 100 + 10 * std::sin(i / 8.0); }, SunAt(3, 1.7));
    table_.SetActiveObjects(false, false);
    TTime_Set& history = table_.History();
    history.BuildTimeAxis(history.LastBarTime);
    profile_.SetLbc(table_.TimeOfBar(200));
    first_slot_ = 1;
    last_slot_ = table_.Positions();
    first_index_ = 1;
    last_index_ = std::max(table_.History().TimeAxis.Count() - 1, 2);
  }
  void TearDown() override {
    for (QPointer<RUR_S22_NewNew>& w : windows_) delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    OlderCompositeTest::TearDown();
  }
  TModelWindowLinks Links() {
    TModelWindowLinks links;
    links.BarTable = &table_;
    links.Profile = &profile_;
    links.PanelHost = &host_;
    links.ChartPaintBox = &chart_;
    links.ViewFirstSlot = &first_slot_;
    links.ViewLastSlot = &last_slot_;
    links.ViewFirstIndex = &first_index_;
    links.ViewLastIndex = &last_index_;
    return links;
  }
  // Made, linked, given its panel and colour and shown, as every model
  // window is.
  RUR_S22_NewNew& Open() {
    auto* w = CreateModelWindow<RUR_S22_NewNew>(Links());
    windows_.emplace_back(w);
    return *w;
  }
  // The projection into a white picture, the chart running by time or by
  // bars.
  QImage Projection(RUR_S22_NewNew& w, bool bar_view = false) {
    QImage image = test::White(kWidth, kHeight);
    platform::TCanvas canvas(&image);
    w.DrawProjection(canvas, kPanel, kPanel, true, bar_view);
    return image;
  }
  static std::set<platform::TColor> Colours(const QImage& image) {
    std::set<platform::TColor> found;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) found.insert(test::At(image, x, y));
    return found;
  }
  // The rows (top, bottom) the colour reaches; (-1, -1) when absent.
  static std::pair<int, int> Rows(const QImage& image, platform::TColor colour) {
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (test::At(image, x, y) == colour) {
          if (top < 0) top = y;
          bottom = y;
        }
    return {top, bottom};
  }

  static constexpr int kWidth = 320, kHeight = 200;
  static constexpr TRect kPanel{10, 20, 310, 180};
  static constexpr platform::TColor kGreen = 0x008000;

  QWidget host_, chart_;
  std::int32_t first_slot_ = 1, last_slot_ = 1, first_index_ = 1, last_index_ = 1;
  std::vector<QPointer<RUR_S22_NewNew>> windows_;
};

}  // namespace
}  // namespace pendrel
