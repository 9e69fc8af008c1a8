#pragma once
// The "Black Box" model window TMM_BB: a weighted index of the events of a
// user's model (black_box/), evaluated at every slot of the per-bar table,
// edited in the "Model Editor" grid (event and weight), loaded from the
// event-model library ("Lib", "*.hyp") and drawn on the main chart, by
// default in a panel of its own.
//
// A weight edit recomputes the index from the kept series without a new
// evaluation; the other model edits leave the model uncalculated until the
// next calculation. With "View events on SELECTED interval only" the grid
// lists the events active in the main chart's visible slots, rebuilt on
// 1434.
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "events/records/event_records.h"
#include "models/spectrum/black_box/black_box.h"
#include "shell/ui/model_window.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QComboBox;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;
class QWidget;
class TShape;

class TMM_BB : public TPredictorForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT
 public:
  static constexpr char kClassName[] = "TMM_BB";
  // The notification of a changed visible bar range.
  static constexpr int kVisibleRangeMessage = 1434;
  explicit TMM_BB(QWidget* parent = nullptr);
  ~TMM_BB() override;

  QPushButton* BitBtn1;       // calculate
  QPushButton* BitBtn2;       // open a model
  QPushButton* BitBtn4;       // "Add Event"
  QPushButton* BitBtn5;       // delete the selected event
  QPushButton* BitBtn6;       // clear the model
  QPushButton* BitBtn7;       // events from the criteria chooser
  QComboBox* ComboBox1;       // "View ALL events", "View events on SELECTED interval only"
  QTableWidget* StringGrid1;  // "Model Editor": event, weight
  QWidget* Panel1;            // the gauge and "Break" of a running calculation
  QProgressBar* Gauge1;
  QPushButton* BitBtn3;  // "Break"
  QCheckBox* CheckBox1;  // "Colored"
  TShape* InfoShape;     // the index colour
  QTimer* Timer1;        // keeps BitBtn1 enabled only while the model has events

  pendrel::TBlackBoxModel Box;
  // The model indices of the grid's rows.
  std::vector<int> GridList;
  // The definition "Add Event" starts from; it keeps the last edit.
  pendrel::TEventDef NewEvent;
  bool BreakFlag = false;
  // The evaluation of the events at a slot; the table's own evaluator when
  // none is set.
  std::unique_ptr<pendrel::TBlackBoxEvaluator> Evaluator;

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  // With a sender (the button) the progress shows in the window, else in
  // the program's progress window.
  void Calculate(bool from_button);
  void OpenModel();
  void AddEvent();
  void DeleteSelectedEvent();
  void ClearModel();
  void AddChosenCriteria();
  void FillGrid();
  void UpdateButtons();

  void DrawProjection(pendrel::platform::TCanvas& canvas, const pendrel::TRect& panel,
                      const pendrel::TRect& scale, bool on_screen, bool bar_view) override;
  void CreateServePanel() override;
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

 protected:
  void ShowLineColor(pendrel::platform::TColor color) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildEditor();
  QWidget* BuildView();
  // The model changed: not calculated, the grid rebuilt, the chart repainted.
  void ModelChanged();
  void WeightEdited(int row, int column);
  void RepaintChart();

  bool filling_ = false;
  bool busy_ = false;
};

namespace pendrel {

// Registers the window class for the main window's "Black Box".
void RegisterBlackBoxWindow();

}  // namespace pendrel
