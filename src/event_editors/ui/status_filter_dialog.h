#pragma once
// The planets-status filter: edits a position condition (the signs and the
// houses an object must be in, the houses it must or must not rule, the
// direction of its motion, and whether the used tests are joined by OR or
// by AND).
#include "events/records/event_records.h"
#include "foundation/ui/base_forms.h"

class QCheckBox;
class QComboBox;
class QFont;
class QLabel;
class QPushButton;
class QTimer;

class TW_EdEvStatus : public TAjustXYForm {
  Q_OBJECT

 public:
  explicit TW_EdEvStatus(QWidget* parent = nullptr);
  ~TW_EdEvStatus() override;

  // Takes the condition into the working copy and the incoming copy and
  // sets the controls from it.
  void SetCondition(const pendrel::TPositionCondition& cond);
  // The working copy (what OK hands back).
  const pendrel::TPositionCondition& Condition() const { return working_; }

  // The set buttons show their sets.
  void Timer1Timer();
  // "OR" or "AND" between the rows, from the logic list.
  void UpdateLogicLabels();
  void ClearStatus();

  QCheckBox* CheckBoxSign;   // row 1 "Use"
  QLabel* LabelSign;         // "The planet is in sign"
  QPushButton* BitBtnSigns;  // the sign set
  QCheckBox* CheckBoxHouse;  // row 2 "Use"
  QLabel* LabelHouse;        // "The planet is in the house"
  QPushButton* BitBtnHouses;
  QLabel* LabelHouseUse;          // "Use"
  QComboBox* ComboBoxHouseChart;  // Natal / Transit
  QLabel* LabelHouseHouse;        // "House"
  QCheckBox* CheckBoxRuler;       // row 3 "Use"
  QLabel* LabelRuler;             // "The planet"
  QComboBox* ComboBoxRulerMode;   // "Rules the house" / "Not Rules"
  QPushButton* BitBtnRuledHouses;
  QLabel* LabelRulerUse;
  QComboBox* ComboBoxRulerChart;
  QLabel* LabelRulerHouse;
  QCheckBox* CheckBoxVelocity;  // row 4 "Use"
  QLabel* LabelVelocity;        // "Velocity"
  QComboBox* ComboBoxVelocity;  // not tested / direct / retrograde
  QLabel* LabelLogic;           // "Logic"
  QComboBox* ComboBoxLogic;     // OR / AND
  QLabel* LabelLogic1;          // between rows 1 and 2
  QLabel* LabelLogic2;
  QLabel* LabelLogic3;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;
  QPushButton* BitBtnClear;  // "Clear Status"
  QTimer* Timer1;

 private:
  void ChooseSet(pendrel::ObjectSet& set, int mode);
  void Accept();

  pendrel::TPositionCondition working_;
  pendrel::TPositionCondition incoming_;
};

namespace pendrel {

// The filter on `cond` in `font`, modally; OK writes the edited condition
// back, any other ending leaves `cond` as it was.
void EditPositionCondition(TPositionCondition& cond, const QFont& font);

}  // namespace pendrel
