#pragma once
// Stands for the main window in the side windows' tests: records the
// model-line notices (1378, with the model-line name and the clipboard's
// size when each arrives) and the clear-model notice (1426); it can refuse
// a model line by throwing. The neural-net model requests (1402) are
// recorded too.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "events/models/event_models.h"
#include "platform/forms.h"
#include "shell/shell_entry_points.h"

class TForm1 : public TForm {
  Q_OBJECT

 public:
  struct Message {
    int message;
    std::intptr_t arg1;
    std::intptr_t arg2;
    std::string name;
    int clipboard_items;
  };
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override {
    if (message == 1378 && ThrowOnModelLine) throw std::runtime_error("model line refused");
    if (message == 1378 || message == 1426 || message == 1402)
      Received.push_back(
          {message, arg1, arg2, pendrel::ModelLineName(), pendrel::EventsClipboard().Count()});
    return true;
  }
  std::vector<Message> Received;
  // Makes the first model line fail, as a step that throws.
  bool ThrowOnModelLine = false;
};
