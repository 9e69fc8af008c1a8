#pragma once
// The "Mesa Wavelet" model window TMM_Mesa: continues the chosen price
// index past the LBC with an autoregressive prediction of the order set in
// the window (TMesaPrediction, models/spectrum/mesa/) and draws it on the
// main chart in red at a scale of its own. It keeps no settings.
//
// Notifications: 1400 (its price-index frame changed) and every 1374
// recalculate and repaint the main chart, as does a new order; 101 still
// closes it as every model window. 1352 does not free it.
#include <QWidget>
#include <cstdint>

#include "foundation/lists/typed_lists.h"
#include "shell/ui/model_window.h"
#include "shell/ui/window_registry.h"

class QSpinBox;
class TFrame_Stock_Index;
class TShape;

// The price-index frame's notice that its choice changed.
inline constexpr int kPriceIndexChangedMessage = 1400;

class TMM_Mesa : public TPredictorForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT
 public:
  static constexpr char kClassName[] = "TMM_Mesa";
  explicit TMM_Mesa(QWidget* parent = nullptr);
  ~TMM_Mesa() override;

  TFrame_Stock_Index* Frame_Stock_Index1;
  QSpinBox* SpinEdit1;  // "Order"
  TShape* InfoShape;

  // The p predicted values, in order.
  pendrel::TQoraDoubleList Prediction;
  // The moments of the bars, then of the future bar positions.
  pendrel::TQoraDoubleList TimeList;

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  void BuildTimeAxis();
  void Calculate();
  // The LBC bar of the last calculation; -1 when the LBC was unset.
  std::int32_t LbcBar() const { return lbc_bar_; }

  void DrawProjection(pendrel::platform::TCanvas& canvas, const pendrel::TRect& panel,
                      const pendrel::TRect& scale, bool on_screen, bool bar_view) override;
  // The base panel with its "Separate Panel" button down.
  void CreateServePanel() override;
  bool ModelWindowMessage(std::intptr_t code, std::intptr_t argument) override;
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void ShowLineColor(pendrel::platform::TColor color) override;
  bool FreedWhenDataInvalid() const override { return false; }

 private:
  void Recalculate();
  void RepaintChart();

  std::int32_t lbc_bar_ = -1;
  bool shown_once_ = false;
};

namespace pendrel {

// Registers the window classes of the Mesa Wavelet and Turbo Wavelet
// windows for the main window's commands.
void RegisterWaveletModelWindows();

}  // namespace pendrel
