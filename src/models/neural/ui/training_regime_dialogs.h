#pragma once
// Where a neural net learns from: the embeddable frame with the four
// settings of a training regime (TFFr_Training_Regime), the "Training
// Regime" dialog of the workspace with its per-bar importance editor
// (TMM_NN_DistrLearn) and the "Set Training/Verifying/Testing Intervals"
// dialog (TWW_TestVerify) that moves the LBC and sets the verification
// share, reached through ShowIntervalsDialog.
#include <QFrame>
#include <QWidget>
#include <cstdint>

#include "foundation/ui/base_forms.h"
#include "models/neural/workspace/dialog_rules.h"
#include "shell/solution_style.h"

class QCheckBox;
class QGroupBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolButton;
class TNumInp;
class TShape;

namespace pendrel {
class TFlickerFreePaintBox;
class TFindDynamic;
class TPredictorProfile;
class TTrainingRegime;
namespace platform {
class TCanvas;
}
}  // namespace pendrel

// The five regime kinds as the lists show them.
const std::vector<const char*>& TrainingRegimeKindNames();

class TFFr_Training_Regime : public QFrame {
  Q_OBJECT
 public:
  explicit TFFr_Training_Regime(QWidget* parent = nullptr);

  // The controls from the record, then the layout.
  void SetRegime(const pendrel::TTrainingRegimeOptions& regime);
  // The record from the controls; returns the hidden units.
  std::int32_t GetRegime(pendrel::TTrainingRegimeOptions& regime) const;
  // "Use Last" ... "Price Bars" for kinds 1 and 2, "Stock Market Memory"
  // for kind 3.
  void UpdateLayout();

  QComboBox* ComboBox1;  // the kind
  QWidget* Panel1;       // "Use Last" ... "Price Bars"
  QSpinBox* SpinEdit1;   // 7 .. 10,000,000
  QWidget* Panel2;       // "Stock Market Memory"
  TNumInp* NumInp1;      // 2 .. 1000, one decimal
  QSpinBox* SpinEdit2;   // hidden units, 1 .. 10000
};

class TMM_NN_DistrLearn;

// The importance editor's picture; it paints and takes the mouse through
// its dialog.
class TDistrLearnPicture : public QWidget {
  Q_OBJECT
 public:
  TDistrLearnPicture(QWidget* parent, TMM_NN_DistrLearn& owner);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TMM_NN_DistrLearn& owner_;
};

class TMM_NN_DistrLearn : public TAjustXYForm {
  Q_OBJECT
 public:
  static constexpr int kManualHeight = 477;
  static constexpr int kPlainHeight = 165;

  explicit TMM_NN_DistrLearn(QWidget* parent = nullptr);

  // What the workspace hands the dialog before each show. The weights are
  // edited in place.
  void SetData(const pendrel::TQoraDoubleList* axis, pendrel::TQoraIntegerList* weights,
               pendrel::TFindDynamic* table, pendrel::TPredictorProfile* profile);
  // The kind selects the list item and the importance editor's page.
  void SelectKind(int kind);
  int Kind() const;
  // The panels by the kind, the editor only for "Manually" (the window
  // 477 pixels high then, 165 otherwise), and the span of the last bars.
  void UpdateLayout();

  // The view buttons.
  void ViewAll();
  void ZoomOut();
  void ZoomIn();
  void ShiftRight();
  void ShiftLeft();
  // Every moment gets the importance of the pressed "Use" button.
  void SetAll();
  // The importance of the pressed "Use" button.
  std::int32_t ChosenImportance() const;

  // The editor's mouse, in picture pixels.
  void EditorMouseDown(int x, int y);
  void EditorMouseMove(int x, int y);
  void EditorMouseUp(int x, int y);
  void PaintEditor(pendrel::platform::TCanvas& canvas, int width, int height);
  // The moment at a picture pixel.
  double MomentAt(int x) const;

  pendrel::TBarView View;

  QComboBox* ComboBox1;
  QWidget* Panel1;  // "Use Last" ... "Price Bars"
  QSpinBox* SpinEdit1;
  QLabel* Label2;   // the span of the last bars
  QWidget* Panel2;  // "Stock Market Memory"
  TNumInp* NumInp1;
  QTabWidget* PageControl1 = nullptr;
  TDistrLearnPicture* PaintBox1 = nullptr;
  QToolButton* SpeedButtonDeEmphasize;
  QToolButton* SpeedButtonRegular;
  QToolButton* SpeedButtonEmphasize;
  TShape* Shape1;
  TShape* Shape2;
  TShape* Shape3;
  QToolButton* SpeedButtonSelect;
  QToolButton* SpeedButtonZoom;
  QToolButton* SpeedButtonAll;
  QToolButton* SpeedButtonZoomOut;
  QToolButton* SpeedButtonZoomIn;
  QToolButton* SpeedButtonRight;
  QToolButton* SpeedButtonLeft;
  QPushButton* ButtonSetAll;
  QStatusBar* StatusBar1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildKindPanels();
  void BuildEditorPage();
  std::int32_t MaxBars() const;
  int BarX(std::int32_t bar, int width) const;

  const pendrel::TQoraDoubleList* axis_ = nullptr;
  pendrel::TQoraIntegerList* weights_ = nullptr;
  pendrel::TFindDynamic* table_ = nullptr;
  pendrel::TPredictorProfile* profile_ = nullptr;
  bool dragging_ = false;
  int drag_x0_ = 0;
  int drag_y0_ = 0;
  int drag_x1_ = 0;
  int drag_y1_ = 0;
};

class TWW_TestVerify : public TAjustXYForm {
  Q_OBJECT
 public:
  explicit TWW_TestVerify(QWidget* parent = nullptr);

  // Set before the show: the bars "Auto" leaves after the LBC and the
  // least verifying count (-1 for none of each), the profile.
  std::int32_t AutoBars = -1;
  std::int32_t MinVerifyingPoints = -1;
  pendrel::TPredictorProfile* Profile = nullptr;

  // The shapes, the three counts and the verifying label's mark.
  void RefreshIntervals();
  void VerifyingChanged();
  // The "OK" beside "LBC Position".
  void SetLbcPosition();
  void AutoClick();
  // The 500 ms step: OK only while the verifying label is not red.
  void Timer1Timer();
  void CancelClick();
  // The share and the LBC found on show back in force.
  void Restore();
  // What the show does, once: keeps the share and the LBC for Cancel and
  // sets the controls from them.
  void PrepareShow();
  pendrel::TVerifyingMark Mark() const;

  QSpinBox* SpinEdit1;   // "Verifying Interval", 0 .. 100 %
  TNumInp* NumInp1;      // "LBC Position", 10 .. 100 %
  QPushButton* BitBtn3;  // "OK" of the LBC position
  QPushButton* BitBtn4;  // "Auto"
  TShape* Shape1;
  TShape* Shape2;
  TShape* Shape3;
  QLabel* Label1;        // training points
  QLabel* Label2;        // verifying points
  QLabel* Label3;        // testing points
  QGroupBox* GroupBox1;  // "All Available Price Points": the interval strip
  pendrel::TFlickerFreePaintBox* PaintBox1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::int32_t saved_share_ = 0;
  double saved_lbc_ = 0;
  bool refreshing_ = false;
  bool prepared_ = false;
};

namespace pendrel {

// The intervals dialog, modally: a visible chart view window of the main
// window is closed first; "Auto" is offered when AutoLbcAllowed. True after
// OK.
bool ShowIntervalsDialog(std::int32_t auto_bars, std::int32_t min_verifying_points,
                         TPredictorProfile& profile);

// The style editor's training-regime frames and the solutions' target
// file of the fast-solution dialog and the script chooser.
void RegisterStyleEditorRegime();

}  // namespace pendrel
