#pragma once
// The neural-net workspace's small windows: the learning-rate dialog
// (TWWPD_NN_Opt_LR), the net options (TTPD_NN_Opt: training process,
// activation, topology, sub-optimisation), the colours of one output
// (TWWPD_NN_Out_Col) and the results strip that the workspace draws its
// diagrams into (TPD_NN_InfoWindow). The workspace creates each, fills it,
// shows it and reads the result.
#include <QFrame>
#include <QPointer>
#include <QSlider>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/ui/base_forms.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QSplitter;
class QTableWidget;
class QTimer;
class QToolButton;
class TNumInp;
class TShape;

namespace pendrel {
class TFlickerFreePaintBox;
class TNeuroNet;
class TStockEventStruct;
struct TNNSettings;
namespace platform {
class TCanvas;
}
}  // namespace pendrel

// A track bar that also marks a few chosen positions.
class TMarkedTrackBar : public QSlider {
  Q_OBJECT
 public:
  explicit TMarkedTrackBar(QWidget* parent = nullptr);
  std::vector<int> Marks;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TWWPD_NN_Opt_LR : public TAjustXYForm {
  Q_OBJECT
 public:
  explicit TWWPD_NN_Opt_LR(QWidget* parent = nullptr);

  // The track at the position of the rate (rounded, held to the track).
  void SetLearningRate(double rate);
  // The rate of the track's position.
  double LearningRate() const;
  // Marks at the positions of 0.1, 0.2 and 0.05.
  void PlaceMarks();

  TMarkedTrackBar* TrackBar1;  // 10 .. 300
  QLabel* Label1;              // "Learning Rate=" ...
  QPushButton* SpeedButton1;   // "Fast" 0.2
  QPushButton* SpeedButton2;   // "Regular" 0.1
  QPushButton* SpeedButton3;   // "Smooth" 0.05
  QPushButton* SpeedButton4;   // "Gentle" 0.01
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowRate();
};

class TTPD_NN_Opt : public TAjustXYForm {
  Q_OBJECT
 public:
  explicit TTPD_NN_Opt(QWidget* parent = nullptr);

  // Set by the workspace before the show.
  pendrel::TNeuroNet* Net = nullptr;
  std::int32_t InputCount = 0;
  std::int32_t OutputCount = 0;
  bool AllowTopology = false;
  // The training regime's error kind; read back after OK.
  std::int32_t ErrorKind = 0;
  // After OK: the topology was changed, so the workspace rebuilds the net.
  bool TopologyChanged = false;

  // Every control from its value, the topology group by AllowTopology.
  void PrepareShow(const pendrel::TNNSettings& settings);
  // Every value back (OK).
  void WriteBack(pendrel::TNNSettings& settings);
  // The 300 ms step: the third layer's controls only for two hidden layers.
  void Timer1Timer();
  // A topology control changed after the show.
  void TopologyEdited();
  void PaintTopology(pendrel::platform::TCanvas& canvas, int width, int height);
  // The layer sizes the picture shows: inputs, hidden layers, outputs.
  std::vector<std::int32_t> PictureLayers() const;

  // "NN Training"
  TNumInp* NumInp1;            // "Learning Rate"
  TNumInp* NumInp2;            // "Momentum"
  TNumInp* NumInp3;            // "Noise"
  QCheckBox* CheckBox1;        // "Train Neural Net"
  QCheckBox* CheckBox2;        // "Train Simple Linear Model"
  QComboBox* ComboBox4;        // sub-optimisation
  QRadioButton* RadioButton3;  // "Minimize absolute Error"
  QRadioButton* RadioButton4;  // "Inversions Scheme"
  // "Activation"
  QComboBox* ComboBox1;  // "Layer 1-Layer 2"
  QComboBox* ComboBox2;  // "Layer 2- Layer 3"
  QLabel* Label3;
  QComboBox* ComboBox3;  // "Layer 3- Layer 4( 4L)"
  TNumInp* NumInp4;      // "Sigmoid Coof.="
  // "NN Topology"
  QGroupBox* GroupBox1;
  QRadioButton* RadioButton1;  // "1 Hidden Layer"
  QRadioButton* RadioButton2;  // "2 Hidden Layers"
  QSpinBox* SpinEdit1;         // "2nd Layer: Number of Hidden Units"
  QLabel* Label2;
  QSpinBox* SpinEdit2;  // "3rd Layer: Number of Hidden Units"
  QLabel* Image1;       // shown while the topology may not change
  QWidget* PaintBox1;   // the topology picture
  // "NN Advanced Options"
  TNumInp* NumInp5;     // "OrbOpt_AvSum"
  TNumInp* NumInp6;     // "Shift_orb_ratio"
  QSpinBox* SpinEdit3;  // "Recalcualte_LR_After_Global_Step"
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QTimer* Timer1;

 private:
  QWidget* BuildTrainingPage();
  QWidget* BuildActivationPage();
  QWidget* BuildTopologyPage();
  QWidget* BuildAdvancedPage();
  bool shown_ = false;
};

class TWWPD_NN_Out_Col : public TAjustXYForm {
  Q_OBJECT
 public:
  explicit TWWPD_NN_Out_Col(QWidget* parent = nullptr);

  // The output's colours into the shapes, kept for Cancel; the caption
  // gets ": " and the output's name.
  void SetOutput(pendrel::TStockEventStruct* output);
  // Line 0 NN, 1 linear model, 2 target: the colour dialog on it; a chosen
  // colour goes into the output at once.
  void ChooseColor(int line);
  // The colours found on show back into the output.
  void RestoreColors();

  std::array<TShape*, 3> Shapes{};
  QPushButton* SpeedButton1;  // "NN Results Line"
  QPushButton* SpeedButton2;  // "Linear Model Line"
  QPushButton* SpeedButton3;  // "Target Line"
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 private:
  void ShowColors();
  pendrel::TStockEventStruct* output_ = nullptr;
  std::array<std::uint32_t, 3> saved_{};
};

class TPD_NN_InfoWindow : public QFrame {
  Q_OBJECT
 public:
  static constexpr int kNoMarker = -10000;

  explicit TPD_NN_InfoWindow(QWidget* parent = nullptr);

  // Both cursor markers to kNoMarker: none is drawn.
  void ResetMarkers();
  // The panel that every workspace shows on the main window, placed in the
  // main window's host widget at the first call and found there after.
  static TPD_NN_InfoWindow* SharedIn(QWidget& host);
  // On a host, the host shows and hides with the panel.
  void SetShown(bool shown);
  bool OnHost() const { return on_host_; }
  // The workspace whose diagrams the panel shows now; the others leave
  // its hooks and mouse alone.
  QPointer<QObject> Owner;
  // The host's "Enable/Disable Neural Net Results Panel" button that
  // BitBtnEnable acts on.
  void BindHostButton(QAbstractButton* button);
  void EnableClick();

  std::array<int, 2> Markers{kNoMarker, kNoMarker};
  // The workspace's view operations behind the view buttons and "View All
  // Test Points"; a button without one does nothing.
  std::function<void()> OnZoomOut, OnZoomIn, OnShiftRight, OnShiftLeft, OnAllTestPoints;

  QSplitter* Splitter1;
  QWidget* Panel1;            // the caption panel
  QLabel* Label1;             // the caption
  TShape* Shape1;             // the model's line colour
  QToolButton* SpeedButton1;  // "Correlations Info"
  QToolButton* SpeedButton2;  // "View All Test Points"
  QToolButton* SpeedButton3;  // "Zoom Out"
  QToolButton* SpeedButton4;  // "Zoom In"
  QToolButton* SpeedButton5;  // "Shift Left"
  QToolButton* SpeedButton6;  // "Shift Right"
  QGroupBox* GroupBox1;       // "Correlations"
  QTableWidget* StringGrid1;  // two columns
  QWidget* Panel2;
  QToolButton* BitBtnEnable;  // "Enable/Disable Neural Net Results Panel"
  pendrel::TFlickerFreePaintBox* PaintBoxM1;
  pendrel::TFlickerFreePaintBox* PaintBoxM2;

 private:
  QPointer<QAbstractButton> host_button_;
  bool on_host_ = false;
};
