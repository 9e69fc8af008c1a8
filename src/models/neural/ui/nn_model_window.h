#pragma once
// The neural-net model window TWWPD_NN: the window the main window's
// "Neural Net" command opens. It holds one workspace frame (TTPD_NN_Window),
// initialises it on the main window's links when it is handed them, keeps
// its service panel on the main window, answers the program's
// notifications and draws the model's projection lines on the main chart
// (nn_projection_drawing.cpp).
//
// Several can be open; each is a model of its own. The window refuses to
// close while its workspace trains (unless a stop was asked for) or runs
// another loop; 1352 stops the training and closes the window once the
// loop has returned, so the workspace is never freed under a running loop.
// 1374 with 101 leaves it open. When it closes it writes the frame's view
// and stop settings.
#include <cstdint>

#include <string>

#include "foundation/math/rect.h"
#include "shell/neural_net_worksheet.h"
#include "shell/random_lbc_targets.h"
#include "shell/train_all_targets.h"
#include "shell/ui/model_window.h"
#include "shell/ui/window_registry.h"

class QCloseEvent;
class QPushButton;
class QShowEvent;
class TPD_NN_InfoWindow;
class TTPD_NN_Window;

class TWWPD_NN : public TPredictorFormActiveMouse,
                 public pendrel::TWindowHandOverReceiver,
                 public pendrel::TTrainAllNeuralNet,
                 public pendrel::TRandomLbcNeuralNet,
                 public pendrel::TNeuralNetWorksheetWindow {
  Q_OBJECT
 public:
  static constexpr char kClassName[] = "TWWPD_NN";

  explicit TWWPD_NN(QWidget* parent = nullptr);
  ~TWWPD_NN() override;

  // Init and the time axis of the frame, on the main window's links.
  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  // The ticked outputs' NN and linear projection lines, their marks and
  // target curves, the predictable-zone strip, one value axis and the
  // colour mark, into `plot`; `axis` is the panel with its side margins
  // (equal to `plot` over the prices). An exception ends the drawing and
  // keeps what was drawn.
  void DrawProjection(pendrel::platform::TCanvas& canvas, const pendrel::TRect& plot,
                      const pendrel::TRect& axis, bool on_screen, bool bar_view) override;
  // The workspace's line colour.
  pendrel::platform::TColor LineColor() const override;
  // The neural net's service panel: "Separate Panel" down, the lamp in the
  // line colour, every button but "Show Window" asking for a repaint.
  void CreateServePanel() override;
  bool ModelWindowMessage(std::intptr_t code, std::intptr_t argument) override;
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // "Train all Neural Nets".
  bool TrainAllTrainable() const override;
  std::string TrainAllCaption() const override;
  void TrainAllClearStop() override;
  void TrainAllTrain(std::int32_t steps) override;
  void TrainAllShowResults() override;
  void TrainAllStop() override;

  // One step of the main window's random-LBC run.
  bool RandomLbcBusy() const override;
  std::int32_t RandomLbcInputEvents() const override;
  std::int32_t RandomLbcOutputEvents() const override;
  bool RandomLbcTrained() const override;
  void RandomLbcResultsOutdated() override;
  void RandomLbcRandomize() override;
  void RandomLbcTrain(std::int32_t steps) override;
  void RandomLbcShowResults() override;

  // Worksheets.
  bool SaveWorksheetFiles(const std::string& base_name) override;
  bool LoadWorksheetFiles(const std::string& base_name, bool history_cut) override;
  void HideResultsPanel() override;
  std::string WorkspaceCaption() const override;
  // The window's caption (at most 255 characters), then the service
  // panel's label and the workspace's caption (its first 50 characters)
  // from it.
  void SetCaption(const std::string& text) override;

  // "H": a new name from the input box "Neural Network"; Cancel keeps it.
  void BitBtn1Click();
  // The panel's "Show Window": the window shown (restored when minimised),
  // the chart's tool buttons released and the chart's mouse offered to it.
  void ServeShowWindowClick();
  // The panel's other buttons: the main chart repaints.
  void ServeRepaintClick();
  // "H" only on the workspace's first page.
  void PD_NN_Window1PageControl1Change();
  // The workspace's 300 ms step, then stay on top unless the program runs
  // minimised; an exception is dropped.
  void PD_NN_Window1Timer1Timer();

  // Notifications.
  void WMRepaint();                                              // 1349
  void WMModelsInvalid();                                        // 1352
  void WMUpdateTestPoints();                                     // 1374
  void WMResultsPanelRelease(std::intptr_t a, std::intptr_t b);  // 1386
  void WMAlphaBlend();                                           // 1408
  void WMStayOnTop();                                            // 1424

  TTPD_NN_Window* Frame;
  // "H", over the workspace's first page.
  QPushButton* BitBtn1;
  // The LBC's bar index when the test points were last counted; -1 at
  // creation.
  std::int32_t CachedLbcIndex = -1;
  // The results panel with the frame's two diagrams, below the frame; shown
  // while the frame's results panel button is down.
  // The main window's shared results panel, or this window's own when it
  // has no main window.
  QPointer<TPD_NN_InfoWindow> ResultsPanel;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void ShowLineColor(pendrel::platform::TColor color) override;

 private:
  void FormCreate();
  void FormShow();
  // "H" at its place, moved down by what this build's tab row is taller
  // than the design's, so that it covers no tab.
  void PlaceHeaderButton();
  void SetStayOnTop(bool on);
  // The window closes as soon as no loop of its workspace runs any more:
  // at once, or from a later turn of the event loop.
  void CloseWhenIdle();
  void SetLampColor(pendrel::platform::TColor color);

  bool shown_once_ = false;
  bool lamp_coloured_ = false;
  bool close_pending_ = false;
};

namespace pendrel {
// Makes TWWPD_NN known to the window registry.
void RegisterNeuralNetWindow();
}  // namespace pendrel
