#pragma once
// "Rules": edits a copy of the sign rulership tables (rulers, exaltation,
// detriment, fall and the one main ruler of each sign), loads the two
// built-in presets and reads and writes rulership files (*.rlsh). Only OK
// copies the tables back into the program's.
#include <QComboBox>
#include <QPushButton>
#include <array>

#include "foundation/chart/zodiac.h"
#include "foundation/ui/base_forms.h"

class QShowEvent;

class TDD_Rules : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TDD_Rules(QWidget* parent = nullptr);

  // The program's tables into the copy, the signs into the combo, the first
  // sign chosen.
  void FormShow();
  void ComboBox2Click();
  void RefreshRulesView();
  // Level 0 rulers .. 3 fall: the set of the chosen sign edited.
  void EditLevel(int level);
  void MainRulerClick();
  void ClassicalClick();
  void ModernClick();
  void ReadClick();
  void WriteClick();
  void SaveAsDefaultClick();
  void OkClick();

  const pendrel::DignityTables& Copy() const { return copy_; }

  QComboBox* ComboBox2;
  std::array<QPushButton*, 4> LevelButtons;  // rulers, exaltation, detriment, fall
  QPushButton* BitBtnMain;
  QPushButton* BitBtnClassical;
  QPushButton* BitBtnModern;
  QPushButton* BitBtnRead;
  QPushButton* BitBtnWrite;
  QPushButton* BitBtnDefault;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int Sign() const;  // 0..11, or -1
  pendrel::DignityTables copy_;
  bool shown_ = false;
};

namespace pendrel {

// Opens the editor modally with the main window's font.
void ShowRulesEditor();
// Makes it the program options' "Rulership".
void RegisterRulesEditor();

}  // namespace pendrel
