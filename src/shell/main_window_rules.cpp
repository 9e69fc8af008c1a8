/*
 * Turns a snapshot of facts about the main window into a list of control states, and formats two
 * panels of the status line. Nothing here touches a window or keeps state, so equal input gives
 * equal output. The control rules rest on a few combined conditions built first, and each rule
 * then appends one entry per control name in a fixed order.
 */
#include "shell/main_window_rules.h"

#include <cstdio>
#include <initializer_list>

namespace pendrel {

std::vector<TControlState> MainWindowControlStates(const TMainWindowFacts& f) {
  // h, hc and hcu are nested, so each one implies those before it. cu leaves the history out: with
  // the table filled and a ZAR model shown but no history loaded, cu is true and hcu false, so
  // "BitBtn12" is enabled while "SpeedButton28" is not.
  const bool h = f.HistoryLoaded;
  const bool hc = h && f.TableFilled;
  const bool hcu = hc && f.ZarShown;
  const bool cu = f.TableFilled && f.ZarShown;
  std::vector<TControlState> states;
  // A rule that gives only names and a condition sets Enabled on the main window. Visible or
  // another window must be passed explicitly.
  const auto add = [&states](std::initializer_list<const char*> names, bool on,
                             TControlProperty property = TControlProperty::Enabled,
                             const char* window = "") {
    for (const char* name : names) states.push_back({name, property, on, window});
  };
  add({"Advanced1", "SpeedButton20", "ULEModelMainScreen1"}, hc);
  add({"Phenomena1", "PriceDataInformation1", "StatisticInformation1", "AddIndicator1",
       "MainWindowView1", "AddPriceData1", "Cycles1", "ChaosTheory1", "ZigzagAnalyzer1",
       "Calculator1", "imeBar1", "PlanetaryBar1", "PlanetaryBar2", "SupportResistanceLineAnalyzer1",
       "GoldenMean1", "HypothesisTest1", "TurboCyclesBackTesting1"},
      h);
  add({"SpeedButton65", "SpeedButton46", "BitBtnAdvancedCharting", "SpeedButton25", "SpeedButton24",
       "SpeedButton27", "SpeedButton69", "CheckBox7", "SpeedButton26", "BitBtn9",
       "SpeedButtonLBCManually", "SpeedButton71", "SpeedButton2", "SpeedButton21"},
      h);
  add({"BestPlanetaryPicture1", "BradleyBarometer1", "RunBackTestingScenario1", "Solutions1",
       "PlanetaryLinesNew1", "AstronomyComposite1", "Spectrum", "NeuralNet1", "Pendrels1",
       "SetRandomLBC1", "RvealingAstroCycles1", "AstroCyclePeriods1", "PlanetaryLines1",
       "UpcomingEvents1", "Similarity1", "IntermarketAnalysis1", "PendrelOutlook1"},
      hc);
  add({"SpeedButton17", "SpeedButton47", "SpeedButton18", "SpeedButton30", "SpeedButtonComp_NN",
       "SpeedButtonSpectr_NN", "SpeedButton13", "SpeedButton14", "SpeedButton3",
       "SpeedButtonHarmonicBox", "SpeedButtonAstroBox"},
      hc);
  add({"CreateBackTestingSceanario1", "SpeedButton64", "AnuualCycles1", "FastAstronomySolution1",
       "FastSpectrumSolution1", "SpeedButton63"},
      hc);
  add({"SpeedButton28", "SpeedButton29", "SpeedButton53"}, hcu);
  add({"BitBtn7"}, f.TableFilled);
  add({"BitBtn12", "SpeedButton54", "SpeedButton55", "SpeedButtonFlip", "BitBtn3", "BitBtn16"}, cu);
  add({"Panel11"}, h && f.Page == 0);
  add({"ComboBoxViewTime"}, f.Page == 0 && !f.LockTimeBarDown);
  // "Calculate" is offered for a loaded history only: before one there is
  // nothing to calculate, and the box would stand over the empty chart.
  add({"GroupBox1"}, h && !f.TableFilled && f.AstroTools, TControlProperty::Visible);
  add({"SpeedButton5", "SpeedButton8"}, !f.NeuralInfoShown);
  add({"BitBtn10"}, !f.PortfolioListEmpty);
  add({"SpeedButtonUnDo"}, f.IntervalStackCount > 0);
  add({"StaticTextPricePointer"}, f.PricePointerShown, TControlProperty::Visible);
  add({"StaticTextDataPointer"}, f.DataPointerShown, TControlProperty::Visible);
  add({"PlanetaryPriceChartSlice1"}, f.TimeView);
  add({"GroupBox6"}, cu, TControlProperty::Visible, "RUR_S13_PD");
  add({"ComboBox2"}, f.Page == 0, TControlProperty::Visible, "RUR_S13_PD");
  return states;
}

std::string DataFeedPanelText(bool feed_window_exists, const std::string& instrument,
                              bool feed_running, const std::string& last_bar_text) {
  if (!feed_window_exists) return {};
  // The instrument is cut before the date is appended and the whole is cut again. With 45
  // characters of instrument and a 10-character date, "(" and the first four date characters
  // remain; with 50, none of the date shows.
  std::string text = instrument.substr(0, 50);
  if (feed_running && !last_bar_text.empty()) text += "(" + last_bar_text + ")";
  return text.substr(0, 50);
}

TFreeMemoryPanel FreeMemoryPanel(std::uint64_t free_bytes) {
  const double megabytes = static_cast<double>(free_bytes) / 1e6;
  TFreeMemoryPanel panel;
  char text[64];
  // The width of 7 pads small values: 64,000,000 bytes give " 64.000". Even the largest 64-bit
  // count needs only 18 characters, so the buffer holds any input.
  std::snprintf(text, sizeof text, "%7.3f", megabytes);
  panel.Text = std::string(text) + " Mb free";
  // The unrounded value picks the colour, so 500.0004 reads "500.000" and is already green, while
  // exactly 500 is yellow.
  panel.Colour = megabytes > 500 ? 0x00FF00u : megabytes > 100 ? 0x00FFFFu : 0x0000FFu;
  return panel;
}

}  // namespace pendrel
