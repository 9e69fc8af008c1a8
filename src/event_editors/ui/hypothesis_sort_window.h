#pragma once
// ' Hypothesis Sort': the hypotheses of the hypothesis-test window sorted
// by their correlation value and occurrence count; the user sets the
// levels that select them, sees the distribution of the values and the
// prediction the selection gives, deletes the rest, inverts the values,
// marks the essential ones and writes the selection as a prediction file.
// Made at start and kept for the run; it works on the hypothesis-test
// window that has published its list (HypothesisTest()).
#include <QImage>
#include <memory>
#include <vector>

#include "event_editors/prediction_file.h"
#include "foundation/ui/base_forms.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMouseEvent;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QShowEvent;
class QSlider;
class QSpinBox;
class QTableWidget;
class QToolButton;

namespace pendrel {
class TFindDynamic;
class TFlickerFreePaintBox;
class TSingleEventsList;
namespace platform {
class TCanvas;
class TTimer;
}  // namespace platform
}  // namespace pendrel

class TDD_Find2 : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TDD_Find2(QWidget* parent = nullptr);
  ~TDD_Find2() override;

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // The selection by the levels, the summary and the grid.
  void UpdateSelection();
  void FillGrid();
  void BitBtn1Click();  // 'Delete Unselected'
  void BitBtn2Click();  // 'Prepeare Prediction File'
  void BitBtn3Click();  // 'Inverse'
  void BitBtn4Click();  // 'Select essential events'
  void BitBtn5Click();  // 'Recalculate Prediction'
  void BitBtn6Click();  // the X/Y ratio applied
  void Timer1Timer();

  const std::vector<int>& SelectedIndices() const { return selected_; }
  const pendrel::TCorrelationDistribution& Distribution() const { return distribution_; }
  const QImage& PredictionPicture() const { return picture_; }
  bool PictureDrawn() const { return picture_drawn_; }

  QTableWidget* StringGrid1;
  pendrel::TFlickerFreePaintBox* PaintBox1;  // the distribution
  QGroupBox* GroupBox1;                      // 'Sort Parametrs'
  QSlider* TrackBar1;                        // up level x 100
  QSlider* TrackBar2;                        // down level x 100
  QLabel* Label2;
  QLabel* Label3;
  QScrollBar* ScrollBar3;  // minimum occurrence
  QLabel* Label5;
  QLabel* Label4;        // the selection's summary
  QComboBox* ComboBox1;  // 'Prediction algoriphm'
  QComboBox* ComboBox2;  // 'Prediction Chart Style'
  QCheckBox* CheckBox1;  // 'Show only Selected'
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QToolButton* SpeedButton1;  // the chart selection window
  QGroupBox* GroupBox2;       // the prediction panel
  QScrollArea* ScrollBox1;
  pendrel::TFlickerFreePaintBox* PaintBox2;  // the prediction picture
  QPushButton* BitBtn5;
  QSpinBox* SpinEdit1;  // 'X/Y='
  QPushButton* BitBtn6;
  QLabel* Label8;  // the moment under the mouse
  pendrel::platform::TTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  class TTestList;
  void BuildGrid();
  void BuildSortGroup();
  void BuildPredictionPanel();
  void ShowWindow();
  void ResetMinOccurrence();
  void ShowLevels();
  void SetPanelsEnabled(bool enabled);
  void DrawDistribution(pendrel::platform::TCanvas& canvas);
  void DrawPrediction();
  pendrel::TFindDynamic* Table() const;
  double MomentAtX(int x) const;
  void PictureMouseMove(int x);
  void PictureMouseUp(int x);

  std::unique_ptr<TTestList> list_;
  std::vector<int> selected_;
  pendrel::TCorrelationDistribution distribution_;
  QImage picture_;
  std::unique_ptr<pendrel::TSingleEventsList> occurrences_;
  int drag_anchor_ = -1000;
  bool picture_drawn_ = false;
  // While the controls are set from the state, their signals change nothing.
  bool filling_ = false;
};

namespace pendrel {

// Registers the window class "TDD_Find2" with the shell's registry.
void RegisterHypothesisSortWindow();

}  // namespace pendrel
