#pragma once
// A Charting Tool window opened on one figure, its controls found by
// objectName as a user would see them.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>

#include "figures/primitive.h"
#include "figures/ui/charting_tool_window.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel::test {

class ToolPageTest : public ProgramStateTest {
 protected:
  // A new window on a new figure of the kind, its anchors placed.
  TPrimitive& Open(int kind, int time_bar = 0) {
    form_.reset();  // the window deselects its figure as it closes
    figure_ = std::make_unique<TPrimitive>(kind, time_bar, &history_, 0);
    figure_->ClickProceessed = figure_->ClickCount;
    Reopen();
    return *figure_;
  }
  // A fresh window on the same figure (what the next opening shows).
  void Reopen() {
    form_.reset();
    form_ = std::make_unique<TWW_Primitive>();
    form_->SetFigure(*figure_, nullptr, "", {}, 1, 1);
  }
  template <class Control>
  Control* Find(const char* name) const {
    auto* control = form_->findChild<Control*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  TWW_Primitive& Form() { return *form_; }

  TTime_Set history_{100, DayInCenturies};
  std::unique_ptr<TPrimitive> figure_;
  std::unique_ptr<TWW_Primitive> form_;  // after the figure: closes first
};

}  // namespace pendrel::test
