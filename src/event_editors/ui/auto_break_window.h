#pragma once
// The 'Auto Break Inspector': follows the profit of a model window while it
// trains, one line per reported step, and with 'Auto Stop' stops the
// training once the profit reaches a chosen percentage. It also edits the
// program-wide number of steps after which a training recalculates.
//
// The main window makes one per training window on 1369 (its lParam the
// window's address) and finds it again by that identity. The inspector
// answers:
//   1370  lParam its model window: it closes and is freed;
//   1371  wParam 10: the 'recalculate after' number is shown again;
//   1372  the profit lines are emptied;
//   1373  a profit line of the model window's capital is added.
// "Ok" stores the number and broadcasts 1371 with wParam 100.
#include <QPointer>
#include <string>

#include "foundation/ui/base_forms.h"
#include "shell/ui/event_editor_hooks.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class TLongEditMask;

namespace pendrel {

// What the inspector expects of the model window it follows, which derives
// from this besides its window base: its capital in per cent of the
// starting capital, the text that heads a profit line, and its two training
// flags (a stopped training has the first 0 and the second 1).
class TAutoBreakTraining {
 public:
  virtual ~TAutoBreakTraining() = default;
  virtual double CapitalPercent() const = 0;
  virtual std::string ProfitLineHead() const = 0;
  std::uint8_t TrainingFlag1 = 1;
  std::uint8_t TrainingFlag2 = 0;
};

inline constexpr int kAutoBreakOpenMessage = 1369;
inline constexpr int kAutoBreakCloseMessage = 1370;
inline constexpr int kRecalculateStepsMessage = 1371;
inline constexpr int kAutoBreakClearMessage = 1372;
inline constexpr int kAutoBreakReportMessage = 1373;

}  // namespace pendrel

class TWBRD_Auto : public TQoraFontForm, public pendrel::TAutoBreakInspector {
  Q_OBJECT
 public:
  explicit TWBRD_Auto(QWidget* parent = nullptr);

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // The live model window of OwnerIdentity, null when it is gone or cannot
  // train.
  pendrel::TAutoBreakTraining* Training() const;
  // 1373: the line of the model window's capital, selected; with 'Auto Stop'
  // the training is stopped, with a beep, once the profit reaches SpinEdit1.
  void AddProfitLine();
  void BitBtn1Click();
  void CheckBox1Click();

  QLabel* Label1;
  QListWidget* ListBox1;
  QLabel* Label2;
  TLongEditMask* LongEditMask1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QCheckBox* CheckBox1;
  QLabel* Label3;
  QSpinBox* SpinEdit1;
  QLabel* Label4;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildBottomPanel();
};

namespace pendrel {

// Fills EventEditorHooks().MakeAutoBreakInspector, the main window's answer
// to 1369.
void RegisterAutoBreakInspector();

}  // namespace pendrel
