#pragma once
// The workbench's main window. It holds the program's per-bar table with
// its price history, which the price windows see as the program's per-bar
// table, and the Charting Panel, made once with the window and kept until
// the end; the panel lists the figures of that history.
// TForm1 registers its table (BarTable()) as ProgramPerBarTable() unless
// another was registered first, reads and writes the program options files
// with its font (ReadProgramOptionsFiles, WriteProgramOptionsFiles) and
// shows the panel from its button SpeedButtonChartPanel.
#include <QMainWindow>
#include <memory>

class QToolBar;
class QToolButton;
class TWW_Primitive_Panel;

namespace pendrel {
class TTime_Set;
class TFindDynamic;
}  // namespace pendrel

class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The price history of the program's per-bar table: this window's own
  // until another table is registered.
  static pendrel::TTime_Set* MainHistory();
  TWW_Primitive_Panel* ChartingPanel() const { return panel_; }
  pendrel::TFindDynamic& BarTable() const { return *bar_table_; }

  // The program options files into the program's settings and back. The
  // window's font is handed over through the options' font record: filled
  // from the window first, applied to it after reading.
  void ReadProgramOptionsFiles();
  bool WriteProgramOptionsFiles();

  // "Charting Panel": the panel, its list rebuilt, next to the mouse
  // pointer.
  void SpeedButtonChartPanelClick();

  QToolBar* Panel3;
  QToolButton* SpeedButtonChartPanel;

 private:
  void StoreFontRecord() const;
  std::unique_ptr<pendrel::TFindDynamic> bar_table_;
  TWW_Primitive_Panel* panel_ = nullptr;
};
