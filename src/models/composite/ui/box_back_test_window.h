#pragma once
// The "Back Testing" window (RUR_S22NNN_SumNew_BT): the step and the
// forecast horizons of a Composite Box back test, then its result table,
// which can be saved as HTML; and the "Transparency" window
// (TWWPD_Transparent) that sets how translucent such result windows are.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ui/base_forms.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTableWidget;
class QWidget;

namespace pendrel {
class TFindDynamic;
namespace platform {
class TTimer;
}  // namespace platform
}  // namespace pendrel

// The transparency broadcast: the program options' alpha values changed.
inline constexpr int kTransparencyMessage = 1408;

class RUR_S22NNN_SumNew_BT : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit RUR_S22NNN_SumNew_BT(QWidget* parent = nullptr);
  ~RUR_S22NNN_SumNew_BT() override;

  static std::string SettingsFile();
  void ReadSettings();
  void WriteSettings() const;

  pendrel::TFindDynamic* PerBarTable = nullptr;
  std::int32_t BarsAfterLbc = 0;

  std::int32_t Step() const;
  std::vector<std::string> MemoLines() const;
  // Hides the settings, shows the result panel filling the window.
  void ShowResultPanel();
  // The table's cells, rows of columns.
  void ShowTable(const std::vector<std::vector<std::string>>& rows);
  // Asks for a file and writes the grid as HTML; false when nothing was
  // written (a failure is reported with the file name).
  bool BitBtn3Click();
  // Writes the grid to `file` with its extension made ".htm".
  bool SaveGrid(const std::string& file);
  void BitBtn6Click();
  // Opacity from the program options.
  void ApplyTransparency();
  void TimerTick();
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  QSpinBox* SpinEdit1;    // "Shift LBC on", bars
  QPlainTextEdit* Memo1;  // "Forecast Horizons"
  QLabel* Panel1;         // "LBC: ..."
  QLabel* Panel2;         // the availability text
  QWidget* SettingsPanel;
  QPushButton* OKButton;
  QPushButton* CancelButton;
  QWidget* ResultPanel;
  QTableWidget* StringGrid1;
  QPushButton* BitBtn3;  // save
  QLabel* Panel3;        // "R-Correlation, CD - Close Direction "
  QPushButton* BitBtn6;  // "Transparency"
  pendrel::platform::TTimer* Timer1;
};

class TWWPD_Transparent : public TQoraFontForm {
  Q_OBJECT

 public:
  static constexpr char kClassName[] = "TWWPD_Transparent";
  explicit TWWPD_Transparent(QWidget* parent = nullptr);

  QScrollBar* ScrollBar1;  // 50..255
  QCheckBox* CheckBox1;    // "Use"

 protected:
  void showEvent(QShowEvent* event) override;
};

namespace pendrel {
// The class "TWWPD_Transparent", for the back-testing windows of other
// subsystems (the neural-net run's progress window).
void RegisterTransparencyWindow();
}  // namespace pendrel
