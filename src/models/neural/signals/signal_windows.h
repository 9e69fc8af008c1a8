#pragma once
// The windows of the trading signals that the neural-net window opens but
// may not link: the "Buy/Sell Signals Algorithm Editor" and the strategy
// report's "Choose Index" dialog and report window. Their library fills the
// members when it registers at start; an empty member answers as a
// cancelled dialog.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "models/neural/signals/trade_simulation.h"

class QFont;

namespace pendrel {

// What the algorithm editor gets: the engine, the named projection lines
// with the output each belongs to, one settings record per output (taken
// back on OK), the LBC, last and verification-end indexes, and whether its
// third interval choice ("Verifying points  (no info leaks)") goes.
struct TSignalEditorRequest {
  const QFont* Font = nullptr;
  TBSS* Engine = nullptr;
  std::vector<std::unique_ptr<TBSS_Proj_Line>> Lines;
  std::vector<std::int32_t> LineOutputs;
  std::vector<TBSS_Params> Settings;
  std::int32_t LbcIndex = 0;
  std::int32_t LastIndex = 0;
  std::int32_t VerifyEndIndex = 0;
  bool DropVerificationChoice = false;
};

// One line the report may cover, with whether the net shows it.
struct TReportLineChoice {
  std::string Name;
  bool Shown = false;
};

// The answer of "Choose Index": the chosen line, the "Report covers" item
// (0 every bar, 1 the testing interval, 2 the verifying interval) and its
// text.
struct TReportChoice {
  std::int32_t Line = -1;
  std::int32_t Coverage = 0;
  std::string CoverageText;
};

// What the report window gets.
struct TStrategyReportRequest {
  const QFont* Font = nullptr;
  TBSS* Engine = nullptr;
  const TBSS_Proj_Line* Line = nullptr;
  TBSS_Params Settings;
  TReportChoice Choice;
  std::string HostCaption;
  std::int32_t LbcIndex = 0;
  std::int32_t LastIndex = 0;
  std::int32_t VerifyEndIndex = 0;
};

struct TSignalWindows {
  // The editor, modally; true on OK with the edited settings in the request.
  std::function<bool(TSignalEditorRequest&)> EditSignals;
  // "Choose Index" near the mouse; true on OK with a line chosen.
  std::function<bool(const QFont* font, const std::vector<TReportLineChoice>& lines,
                     TReportChoice& choice)>
      ChooseReportLine;
  // The report window filled from the engine's run and shown (not modally).
  std::function<void(const TStrategyReportRequest&)> ShowStrategyReport;
};

// The program's signal windows, all empty at start.
TSignalWindows& SignalWindows();

}  // namespace pendrel
