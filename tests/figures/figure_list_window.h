#pragma once
// A window that counts the notifications the figure lists refresh on.
#include <cstdint>

#include "platform/forms.h"
#include "price/history/price_history.h"

namespace pendrel {

class FigureListWindow : public TForm {
 public:
  bool UserMessage(int message, std::intptr_t, std::intptr_t) override {
    if (message != kFiguresChangedMessage) return false;
    ++received;
    return true;
  }
  int received = 0;
};

}  // namespace pendrel
