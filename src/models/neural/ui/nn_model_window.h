#pragma once
// The neural-net model window TWWPD_NN: the window the main window's
// "Neural Net" command opens. It holds one workspace frame (TTPD_NN_Window),
// initialises it on the main window's links when it is handed them, and
// keeps its service panel on the main window. While the frame runs a loop
// the window refuses to close; when it closes it writes the frame's view
// and stop settings.
#include <cstdint>

#include <string>

#include "shell/neural_net_worksheet.h"
#include "shell/random_lbc_targets.h"
#include "shell/train_all_targets.h"
#include "shell/ui/model_window.h"
#include "shell/ui/window_registry.h"

class QCloseEvent;
class TPD_NN_InfoWindow;
class TTPD_NN_Window;

class TWWPD_NN : public TPredictorForm,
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
  // The projection of the forecasts on the main chart comes with the
  // model's drawing; nothing is drawn yet.
  void DrawProjection(pendrel::platform::TCanvas&, const pendrel::TRect&, const pendrel::TRect&,
                      bool, bool) override {}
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
  // panel's label and the workspace's caption from it.
  void SetCaption(const std::string& text) override;

  TTPD_NN_Window* Frame;
  // The results panel with the frame's two diagrams, below the frame; shown
  // while the frame's results panel button is down.
  TPD_NN_InfoWindow* ResultsPanel;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void ShowLineColor(pendrel::platform::TColor color) override;
};

namespace pendrel {
// Makes TWWPD_NN known to the window registry.
void RegisterNeuralNetWindow();
}  // namespace pendrel
