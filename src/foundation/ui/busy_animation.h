#pragma once
// A small animation that shows work going on: a sheet flies from one folder
// to another while the indicator runs. It moves only while the event loop
// turns, so a long loop that lets events run keeps it going.
#include <QWidget>

class QTimer;

namespace pendrel {

class TBusyAnimation : public QWidget {
 public:
  explicit TBusyAnimation(QWidget* parent = nullptr);

  // Starts again from the first picture; Stop keeps the picture shown.
  void Start();
  void Stop();
  bool Active() const;
  int Frame() const { return frame_; }
  // The next picture (the timer's step).
  void Advance();

  static constexpr int kFrames = 12;
  QSize sizeHint() const override { return {96, 40}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QTimer* timer_;
  int frame_ = 0;
};

}  // namespace pendrel
