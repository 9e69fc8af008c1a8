#pragma once
// The portfolio run: every item of a chosen portfolio file forecast in turn
// on the main window (its price history loaded unattended, its target and
// style applied, its script run), one chart picture and one block per item
// in the HTML report of PortfolioOutput(). With it the main-window routines
// the run and the outlook report share: the view over the last slots or
// around the LBC, and the main chart saved as a JPEG picture.
#include <cstdint>
#include <string>
#include <vector>

class QWidget;
class TForm1;

namespace pendrel {

// The price-data list line the price-file window is to load next; keeps
// the last line loaded.
std::string& PortfolioSourceLine();

// Slots max(1, N - n) .. N of the N table slots in view, their moments
// linear between the table's first and last moments; both panels repainted.
void SetViewLastBars(TForm1& window, std::int32_t n);
// Slots max(1, L - before) .. min(N, L + after) around the LBC's slot L (1
// without an LBC), as SetViewLastBars.
void SetViewAroundLBC(TForm1& window, std::int32_t before, std::int32_t after);
// The main chart drawn into (0, 0, width, height) of a picture one pixel
// larger each way, saved as a JPEG of PortfolioOutput().JpegQuality; a file
// that cannot be written is passed over.
void SaveMainChartJpeg(TForm1& window, std::int32_t width, std::int32_t height,
                       const std::string& file_name);
// "Download historical price data" for the line without the user: the
// price-file window takes PortfolioOutput().BarsAhead bars ahead, loads the
// line's source and closes, the market dialog accepts itself; then the LBC
// at 85 %. True when the window loaded a history (a failed load leaves the
// one before, which the caller must not take for the line's).
bool LoadPortfolioSecurity(TForm1& window, const std::string& line);
// The open neural-net windows.
std::vector<QWidget*> NeuralNetWindows();
// The "Separate Panel" of every neural-net window released, so that its
// projection is drawn over the prices.
void ReleaseNeuralNetPanels();

// The "Run" of the portfolio page: a portfolio file chosen in
// "Portfolio_Data", its items run into the report; the style of before is
// current again at the end.
void RunPortfolio(TForm1& window);
// Fills the shell's slot of the portfolio page's "Run".
void RegisterPortfolioRun();

}  // namespace pendrel
