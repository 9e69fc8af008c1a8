#pragma once
// "Charting Panel": the figures of a price history in a check list (the
// check mark shows or hides a figure), with buttons that delete, clear,
// copy, lock and unlock them, load and save figure files and add the
// harmonic of a planetary bar; a second page edits the charting options.
// One panel lives from start to end and rebuilds its list whenever the
// figures of a history change.
// The panel is TWW_Primitive_Panel.
#include <QPointer>
#include <functional>
#include <vector>

#include "figures/charting_options.h"
#include "foundation/ui/base_forms.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolButton;
class TCheckListBox;

namespace pendrel {
class TPrimitive;
class TTime_Set;
}  // namespace pendrel

class TWW_Primitive_Panel : public TQoraFontForm {
  Q_OBJECT
 public:
  explicit TWW_Primitive_Panel(QWidget* parent = nullptr);

  // The history the panel works on when one is set; else the main chart's,
  // as the main-chart hook gives it.
  void SetTimeSet(pendrel::TTime_Set* history) { explicit_history_ = history; }
  static void SetMainHistoryHook(std::function<pendrel::TTime_Set*()> hook);
  // In place of the Charting Tool window, which the panel opens on a
  // figure with the group of figures it edits together (empty for one
  // figure), the chart and its scales; none restores the window.
  using FigureEditorHook = std::function<void(
      pendrel::TPrimitive& figure, const std::vector<pendrel::TPrimitive*>& group, QWidget* chart,
      double horizontal_scale, double vertical_scale)>;
  static void SetFigureEditorHook(FigureEditorHook hook);
  pendrel::TTime_Set* CurrentTimeSet() const;
  // The chart repainted after every change, and its scales for the
  // Charting Tool window.
  void SetChart(QWidget* chart, double horizontal_scale, double vertical_scale);

  void RebuildList();
  pendrel::TDrawingMode DrawingMode() const;
  // Loads every option control from its option.
  void LoadOptions();

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  QTabWidget* PageControl1;
  TCheckListBox* ListBox1;
  QToolButton* SpeedButton7;   // Open
  QToolButton* SpeedButton8;   // Save
  QToolButton* SpeedButton1;   // Delete
  QToolButton* SpeedButton2;   // Clear
  QToolButton* SpeedButton4;   // Make Copy
  QToolButton* SpeedButton5;   // Lock All
  QToolButton* SpeedButton6;   // Unlock All
  QToolButton* SpeedButton3;   // Options
  QToolButton* SpeedButton9;   // Free
  QToolButton* SpeedButton10;  // 45 deg
  QToolButton* SpeedButton11;  // -45 deg
  QPushButton* BitBtn2;        // 2D
  QPushButton* BitBtn3;        // H
  QTimer* Timer1;
  QSpinBox* SpinEdit1;
  QSpinBox* SpinEdit2;
  QCheckBox* CheckBox3;
  QSpinBox* SpinEdit3;
  QPushButton* BitBtn1;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QComboBox* ComboBox1;
  QSpinBox* SpinEdit4;
  QSpinBox* SpinEdit5;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  pendrel::TPrimitive* SelectedFigure() const;
  void UpdateSelectionButtons();
  void Repaint();
  void Delete();
  void Clear();
  void MakeCopy();
  void SetAllLocked(bool locked);
  void Open();
  void Save();
  void Harmonic();
  void OpenEditor(pendrel::TPrimitive& figure, const std::vector<pendrel::TPrimitive*>& group);
  void TwoD();

  pendrel::TTime_Set* explicit_history_ = nullptr;
  QPointer<QWidget> chart_;
  double horizontal_scale_ = 0;
  double vertical_scale_ = 0;
  bool loading_ = false;
};
