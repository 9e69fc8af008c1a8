#pragma once
// The main window's gauge and stop button as the lower layers see them
// (MainControls): the main window wraps its two controls in these and
// registers them when it is created. The stop button's click sets its tag
// to the stop request; the tag lives in the button's "tag" property.
#include <QAbstractButton>
#include <QPointer>
#include <QProgressBar>

#include "foundation/program/main_window_controls.h"

namespace pendrel {

class TProgressBarRef : public TProgressGaugeRef {
 public:
  explicit TProgressBarRef(QProgressBar* bar) : bar_(bar) {}
  void SetVisible(bool visible) override {
    if (bar_) bar_->setVisible(visible);
  }
  void SetProgress(std::int32_t percent) override {
    if (bar_) bar_->setValue(percent);
  }

 private:
  QPointer<QProgressBar> bar_;
};

class TStopButtonWidgetRef : public TStopButtonRef {
 public:
  // Connects the click that asks loops to stop.
  explicit TStopButtonWidgetRef(QAbstractButton* button);
  void SetVisible(bool visible) override;
  std::int32_t Tag() const override;
  void SetTag(std::int32_t tag) override;

 private:
  QPointer<QAbstractButton> button_;
};

}  // namespace pendrel
