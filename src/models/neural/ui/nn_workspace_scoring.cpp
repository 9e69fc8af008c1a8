// The frame's part in a back-testing step: its range calculation feeds the
// scoring of the back-testing library.
#include "models/neural/backtest/criteria_scoring.h"
#include "models/neural/ui/nn_workspace_frame.h"

void TTPD_NN_Window::ScoreBackTestingCriteria(pendrel::TBack_Testing_Info& info,
                                              std::string& performance,
                                              std::vector<std::string>& validation,
                                              pendrel::TCriteriaScoringLists* lists) {
  pendrel::ScoreBackTestingCriteria(
      *Model, info, [this](std::int32_t first, std::int32_t last) { CalculateRange(first, last); },
      performance, validation, lists);
}
