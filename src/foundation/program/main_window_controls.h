#pragma once
// The main window's progress gauge and stop button, as long loops of the
// lower layers see them, the small gauge of its side panel that mirrors the
// progress window, and its pictures of the buy and sell marks. The main
// window registers them when it is created; before that (and in tests that
// register none) they are null: the loops run without them and the marks'
// drawers use pictures of their own.
#include <cstdint>

namespace pendrel {

namespace platform {
class TCanvas;
}

// A gauge showing a percentage.
class TProgressGaugeRef {
 public:
  virtual ~TProgressGaugeRef() = default;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetProgress(std::int32_t percent) = 0;
};

// The small stop button beside the gauge: its click sets Tag to
// kStopRequested, and loops that poll it stop when they see that value.
class TStopButtonRef {
 public:
  static constexpr std::int32_t kStopRequested = 100;
  virtual ~TStopButtonRef() = default;
  virtual void SetVisible(bool visible) = 0;
  virtual std::int32_t Tag() const = 0;
  virtual void SetTag(std::int32_t tag) = 0;
};

// A list of pictures of one size, drawn by index with their transparent
// parts left out.
class TImageListRef {
 public:
  virtual ~TImageListRef() = default;
  virtual std::int32_t Count() const = 0;
  // Top left at (x, y); an index outside the list draws nothing.
  virtual void Draw(platform::TCanvas& canvas, int x, int y, std::int32_t index) const = 0;
};

struct MainWindowControls {
  TProgressGaugeRef* Gauge1 = nullptr;
  TStopButtonRef* BitBtn18 = nullptr;
  // Shown with the progress window, set to each of its percentages, hidden
  // when the progress window is taken away.
  TProgressGaugeRef* ProgressSecondGauge = nullptr;
  // The buy and sell marks of trading signals: 9 x 12 pixels, picture 0
  // the buy mark, 1 the sell mark.
  const TImageListRef* ImageList_Buy_Sell_Main = nullptr;
};

// The program's one registration.
MainWindowControls& MainControls();

// Lets pending window messages run (a stop button's click among them); does
// nothing before the application object exists.
void ProcessPendingMessages();

}  // namespace pendrel
