#pragma once
// The "Turbo Wavelet" model window TMMM_Wavelet1: the projection of a bank
// of sine and cosine wavelets centred at the LBC (TurboWaveletProjection,
// models/spectrum/turbo_wavelet/), computed when the user presses "OK" and
// drawn on the main chart in the line colour. It does not follow moves of
// the LBC by itself; 1352 closes it.
#include <QWidget>
#include <cstdint>

#include "foundation/lists/typed_lists.h"
#include "models/spectrum/turbo_wavelet/turbo_wavelet.h"
#include "shell/ui/model_window.h"
#include "shell/ui/window_registry.h"

class QPushButton;
class QSpinBox;
class TNumInp;
class TShape;

class TMMM_Wavelet1 : public TPredictorForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT
 public:
  static constexpr char kClassName[] = "TMMM_Wavelet1";
  explicit TMMM_Wavelet1(QWidget* parent = nullptr);
  ~TMMM_Wavelet1() override;

  TNumInp* NumInp1;      // "Min cycle"
  TNumInp* NumInp2;      // "Max cycle"
  QSpinBox* SpinEdit1;   // "N"
  TNumInp* NumInp3;      // "Alpha="
  TNumInp* NumInp4;      // "Beta="
  QPushButton* BitBtn1;  // "OK"
  TShape* InfoShape;

  // One value per entry of the history's time axis, 1e10 where nothing was
  // computed; empty before the first "OK".
  pendrel::TQoraDoubleList Curve;

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  pendrel::TTurboWaveletSettings Settings() const;
  // "OK": the projection at the profile's LBC bar over the whole time axis.
  void ComputeProjection();

  void DrawProjection(pendrel::platform::TCanvas& canvas, const pendrel::TRect& panel,
                      const pendrel::TRect& scale, bool on_screen, bool bar_view) override;
  // The base panel with its "Separate Panel" button down.
  void CreateServePanel() override;

 protected:
  void ShowLineColor(pendrel::platform::TColor color) override;
};
