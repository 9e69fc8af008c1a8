#pragma once
// The "Chaos Theory" window TWW_PDMemoryStatus: the Hurst exponent of a
// series of the loaded price history with its periodogram and distribution
// (tab "Hurst Exponent"), and the phase space of two series (tab "Phase
// Space"). The main window's command makes a new window each time through
// the window registry, hands it the per-bar table and the font and shows it;
// the window stays on top, keeps no settings and is freed when it closes.
// Notification 1352 (the models' data became invalid: another history was
// opened) closes it; 1409 (a phase-space frame's series changed)
// recalculates the phase space when "Auto recalculate" is on.
//
// The Hurst run lets the event loop run through its progress window, so
// while it runs the window refuses to close, the algorithm and overlap
// boxes wait, and 1352 ends the run after its current window size and
// closes the window once the run has returned.
//
// The boxes of the Hurst tab are painted by the plain drawing functions at
// the end of this header.
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analysis/chaos/hurst.h"
#include "analysis/chaos/phase_space.h"
#include "analysis/ui/chaos/phase_space_view.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/rect.h"
#include "foundation/program/price_index_record.h"
#include "platform/forms.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QToolButton;
class TFrame_Stock_Index;
class TNumInp;

namespace pendrel {
class TFindDynamic;
class TTempArray;
}  // namespace pendrel

class TWW_PDMemoryStatus : public TForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT

 public:
  static constexpr int kDataInvalidMessage = 1352;
  static constexpr int kIndexChangedMessage = 1409;
  // Histories of more bars open with "Auto recalculate" off.
  static constexpr std::int32_t kAutoRecalculateBars = 50'000;

  explicit TWW_PDMemoryStatus(QWidget* parent = nullptr);
  ~TWW_PDMemoryStatus() override;

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  void FormShow();
  // The Hurst "Calculate".
  void BitBtn1Click();
  // The phase-space "Calculate" (also the lag spin edits' change): nothing
  // while the window is being prepared, nor when "Auto recalculate" is off
  // and `sender` is not the button.
  void BitBtn2Click(QObject* sender);
  // The algorithm or the overlap changed: the diagram is blank until the
  // next "Calculate".
  void ComboBox1Change();
  void ComboBox3Change();
  void FlickerFreePaintBox1MouseMove(int x);
  void UpdateSelectionInfo();
  void PaintBox1MouseMove(int x);
  bool HurstRunning() const { return running_; }

  // Fields.
  pendrel::TPriceIndexRecord FHurstIndex;
  pendrel::THurstData Hurst;
  std::unique_ptr<pendrel::TTempArray> FIndexSeries, FPhaseX, FPhaseY;
  pendrel::TQoraDoubleList FPeriodogram;
  pendrel::TPhaseViewState Phase;
  pendrel::TRect FDiagramRect;
  bool FInitializing = false;
  pendrel::TFindDynamic* FDynamic = nullptr;

  // Controls.
  QTabWidget* PageControl1;
  QWidget* TabSheet1;  // "Hurst Exponent"
  QWidget* TabSheet2;  // "Phase Space"
  QWidget* TabSheet3;  // "Options"
  TFrame_Stock_Index* Frame_Stock_Index1;
  QComboBox* ComboBox1;                           // "R/S", "DFA"
  QComboBox* ComboBox2;                           // the overlap
  pendrel::TChaosPaintBox* FlickerFreePaintBox1;  // the diagram
  pendrel::TChaosPaintBox* FlickerFreePaintBox2;  // the index view
  pendrel::TChaosPaintBox* FlickerFreePaintBox3;  // the periodogram
  pendrel::TChaosPaintBox* FlickerFreePaintBox4;  // the distribution
  QComboBox* ComboBox6;                           // "Days", "Bars"
  QPushButton* BitBtn1;
  QFrame* Panel3;
  TFrame_Stock_Index* Frame_Stock_Index3;  // X
  QSpinBox* SpinEdit2;                     // X lag
  TFrame_Stock_Index* Frame_Stock_Index2;  // Y
  QSpinBox* SpinEdit1;                     // Y lag
  QComboBox* ComboBox3;                    // the mode
  QComboBox* ComboBox5;                    // "Traject.", "Scatter."
  QFrame* Panel5;
  QLabel* LabelDelta;
  TNumInp* NumInp1;
  QLabel* LabelPercent;
  QSpinBox* SpinEdit3;  // R
  QSpinBox* SpinEdit4;  // bins
  QComboBox* ComboBox4;
  QFrame* Panel7;
  TNumInp* NumInp2;  // XMin
  TNumInp* NumInp3;  // XMax
  QPushButton* BitBtn2;
  QFrame* Panel4;
  pendrel::TChaosPaintBox* FlickerFreePaintBox5;
  QSplitter* Splitter1;
  QGroupBox* GroupBoxInfo;
  QPlainTextEdit* Memo1;
  QPlainTextEdit* RichEdit1;
  QGroupBox* GroupBox9;
  pendrel::TChaosPaintBox* PaintBox1;
  QFrame* Panel6;
  QToolButton* SpeedButton1;
  QCheckBox* CheckBox1;  // "Auto recalculate"

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildHurstTab();
  void BuildPhaseTab();
  pendrel::TPhaseViewOptions ViewOptions() const;
  void PaintPhaseView(pendrel::platform::TCanvas& canvas);
  void RepaintHurstBoxes();

  QWidget* panel3_area_ = nullptr;  // the scroll area around Panel3
  bool shown_once_ = false;
  bool running_ = false;
  bool close_pending_ = false;
  bool algorithm_change_pending_ = false;
  std::int32_t notify_id_ = 0;
};

namespace pendrel {

// The program's standard-series record the Hurst tab starts from: "Ln Gain".
TPriceIndexRecord LnGainIndex();
// The relative price oscillator of the phase-space frames: the program's
// default record, exponential, of the close, with the periods 5, 100, 100.
TPriceIndexRecord PhaseSpaceOscillatorIndex();

// The Hurst tab's boxes, each filled white first. The diagram stores its plot
// rectangle in `diagram_rect`; `algorithm` is the chosen algorithm's item.
void PaintHurstDiagram(platform::TCanvas& canvas, const TRect& box, const THurstData& data,
                       bool in_bars, const std::string& algorithm, TRect& diagram_rect);
void PaintIndexView(platform::TCanvas& canvas, const TRect& box, const TTempArray& series);
void PaintIndexPeriodogram(platform::TCanvas& canvas, const TRect& box,
                           const TQoraDoubleList& periodogram, const THurstData& data);
void PaintIndexDistribution(platform::TCanvas& canvas, const TRect& box,
                            const TQoraDoubleList& values);

// Registers the window class "TWW_PDMemoryStatus", through which the main
// window's "Chaos Theory" command opens it.
inline void RegisterChaosTheoryWindow() {
  RegisterWindowClass("TWW_PDMemoryStatus",
                      [](QWidget* parent) { return new TWW_PDMemoryStatus(parent); });
}

}  // namespace pendrel
