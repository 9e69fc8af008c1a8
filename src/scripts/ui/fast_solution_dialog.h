#pragma once
// "Fast Solution": before a fast solution is built, the style to use (the
// current one, which the dialog lets the user edit) and the target to
// forecast, kept in "Target.out" of the Solutions folder.
#include "foundation/program/price_index_record.h"
#include "foundation/ui/base_forms.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TFrame_Stock_Index;

namespace pendrel {
class TFindDynamic;
}

class TWWPD_Fast_Solution : public TQoraFontForm {
  Q_OBJECT

 public:
  // The target kinds the frame offers.
  static constexpr int kTargetKinds = 73;

  explicit TWWPD_Fast_Solution(QWidget* parent = nullptr);

  void FormShow();
  // "Style": the style editor on the dialog's page.
  void BitBtnStyleClick();
  // OK: the frame's target goes to "Target.out"; the dialog stays open
  // when it cannot be written.
  void BitBtn1Click();

  pendrel::TFindDynamic* Dynamic = nullptr;
  std::uint8_t Kind = 1;  // 1 astro cycles, 2 spectrum model
  pendrel::TPriceIndexRecord Target;

  QGroupBox* GroupBoxStyle;
  QPushButton* BitBtnStyle;
  QLabel* PanelStyle;  // the current style's name
  QCheckBox* CheckBoxManually;
  QGroupBox* GroupBoxTarget;
  TFrame_Stock_Index* Frame_Stock_Index1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool shown_once_ = false;
};

namespace pendrel {

// The dialog beside the mouse cursor, modally, for style page `kind`;
// `manual` := the "Manually" box, which `show_manual` shows, is ticked.
// True on OK.
bool ExecuteFastSolutionDialog(TFindDynamic* table, int kind, bool& manual, bool show_manual);

// Fills the shell's fast-solution slot.
void RegisterFastSolutionDialog();

}  // namespace pendrel
