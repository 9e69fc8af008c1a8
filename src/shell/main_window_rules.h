#pragma once
// Which of the main window's commands are offered: one pure function of a
// few facts (a history loaded, the per-bar table calculated, a ZAR model
// shown, the active page ...) that names each control with the state it
// must show. The window applies the list to the controls it finds by name,
// so a control added later obeys its rule at once.
#include <cstdint>
#include <string>
#include <vector>

namespace pendrel {

struct TMainWindowFacts {
  bool HistoryLoaded = false;  // H: the history holds bars
  bool TableFilled = false;    // C: "Calculate" filled the per-bar table
  bool ZarShown = false;       // U: a ZezudUvovuv model is calculated and shown
  // 0 "Solutions", 1 "ZezudUvovuv", 2 "Portfolio".
  int Page = 0;
  bool LockTimeBarDown = false;  // "Lock Time/Bar"
  bool NeuralInfoShown = false;
  bool PortfolioListEmpty = true;
  int IntervalStackCount = 0;
  bool PricePointerShown = false;
  bool DataPointerShown = false;
  bool TimeView = true;
  // Member 4 of the feature set: the astro tools, "Calculate" among them.
  bool AstroTools = true;
};

enum class TControlProperty : std::uint8_t { Enabled, Visible };

struct TControlState {
  std::string Name;
  TControlProperty Property = TControlProperty::Enabled;
  bool On = false;
  // The top-level window the control lives in; empty for the main window.
  std::string Window;
  bool operator==(const TControlState&) const = default;
};

std::vector<TControlState> MainWindowControlStates(const TMainWindowFacts& facts);
// A control whose command is not built yet carries this property (true):
// the rules leave it disabled.
inline constexpr char kPendingCommand[] = "pendingCommand";

// The data-feed panel of the status line: the instrument (at most 50
// characters) while the data-feed window exists, with "(" + the last bar's
// date + ")" appended while its feed runs and the history has bars, all cut
// to 50 characters; empty without that window.
std::string DataFeedPanelText(bool feed_window_exists, const std::string& instrument,
                              bool feed_running, const std::string& last_bar_text);
// What the data-feed window writes there while it downloads, which the
// panel keeps.
inline constexpr char kDownloadingText[] = "Downloading...";

// The free-memory panel: the megabytes (of 1,000,000 bytes) as "%7.3f"
// and " Mb free", on green above 500, yellow above 100, red at 100 or less.
struct TFreeMemoryPanel {
  std::string Text;
  std::uint32_t Colour = 0;  // 0x00BBGGRR
};
TFreeMemoryPanel FreeMemoryPanel(std::uint64_t free_bytes);

}  // namespace pendrel
