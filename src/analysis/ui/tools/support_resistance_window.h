#pragma once
// The "Support/Resistance Line Analyzer" TWWPD_Sup_Res: what the price does
// after it meets a level given by a formula of price keywords
// (analysis/tools/support_resistance_paths.h), drawn as the average path of
// the closes after every event, and every single path on request.
//
// "Tools" > "Support/Resistance Line Analyzer" makes a new window each time
// through the window registry with the main window's font and per-bar
// table, whose price history it analyses; it stays on top, is not modal,
// keeps no settings and is freed when it closes. Notification 1352 (the
// models' data became invalid) closes it; 1389 (new bars) is taken and
// changes nothing.
#include <cstdint>

#include "analysis/tools/support_resistance_paths.h"
#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace pendrel {
class TFindDynamic;
class TFlickerFreePaintBox;
namespace platform {
class TCanvas;
}

// The keywords' help of the "Notations" box.
extern const char kSupportResistanceNotations[];

// The chart into `box`: white; with `separate` every path over the chart
// area (20..97 % across, 3..80 % down), each on its own range, on the
// gradient from blue (the first) to red (the last; a single path red); the
// average on its own range in teal, 2 pixels wide; under it the scale of
// the bars 0 .. horizon - 1 after the event, left of it the average's scale
// in per cent of the close at the event; with paths, the chart area starts
// below a legend of what was measured.
void PaintSupportResistanceChart(platform::TCanvas& canvas, const TRect& box,
                                 const TSupResPaths& paths, bool separate, std::int32_t horizon);

}  // namespace pendrel

class TWWPD_Sup_Res : public TQoraFontForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT

 public:
  static constexpr char kClassName[] = "TWWPD_Sup_Res";
  static constexpr int kDataInvalidMessage = 1352;
  static constexpr int kNewBarsMessage = 1389;

  explicit TWWPD_Sup_Res(QWidget* parent = nullptr);
  ~TWWPD_Sup_Res() override;

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // "Calculate": the analysis, then a repaint.
  void BitBtn1Click();
  pendrel::TSupResSettings Settings() const;

  pendrel::TFindDynamic* FindDynamic = nullptr;
  pendrel::TSupResPaths Result;
  // The horizon of the last analysis, which its scale shows.
  std::int32_t ResultHorizon = 10;

  QComboBox* ComboBox1;  // "Next Trade Event"
  QLineEdit* Edit1;      // "Line Formula"
  QPlainTextEdit* RichEdit1;
  QPushButton* BitBtn1;  // "Calculate"
  QSpinBox* SpinEdit1;   // "Forecast Horizon"
  QSpinBox* SpinEdit2;   // "Left Margin"
  QCheckBox* CheckBox1;  // "Separate"
  pendrel::TFlickerFreePaintBox* PaintBox1;

 protected:
  void closeEvent(QCloseEvent* event) override;
};

namespace pendrel {

// Registers "TWWPD_Sup_Res", through which "Tools" > "Support/Resistance
// Line Analyzer" opens the window.
void RegisterSupportResistanceWindow();

}  // namespace pendrel
