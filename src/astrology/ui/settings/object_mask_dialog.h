#pragma once
// The object mask dialog: one status button per chart object (use, the
// second role, no use) and the group buttons for the planets, the cusps and
// the nodes; OK hands the mask back with the house rule applied. Beside it
// the chooser of a technique's aspects.
#include <string>

#include "astrology/settings/object_mask.h"
#include "foundation/chart/object_set.h"
#include "platform/forms.h"

class QFrame;
class QPushButton;
class TObjStatusButton;

class TTD_OMaska : public TForm {
  Q_OBJECT

 public:
  explicit TTD_OMaska(QWidget* parent = nullptr);

  void FormCreate();
  // The Russian captions and the buttons from the working mask.
  void FormShow();
  void OKBtnClick();
  void ButtonClearClick();
  void BitBtn1Click();  // the planetary picture formula
  // A group button changed its state.
  void GroupButtonClick(QPushButton* button, const pendrel::TObjectMask& group);

  // The buttons show the mask again.
  void ShowMask();
  // The mask the buttons show.
  pendrel::TObjectMask ButtonMask() const;

  pendrel::TObjectMask Mask{};

  QFrame* Panel1;
  TObjStatusButton* StatusButtons[pendrel::kChartObjectCount] = {};
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* ButtonClear;
  QPushButton* BitBtn1;
  QPushButton* ButtonPlanets;
  QPushButton* ButtonCusps;
  QPushButton* ButtonNodes;
};

namespace pendrel {

// The dialog on a copy of `mask` with the caller's font and caption; on OK
// the mask takes the chosen flags (the house rule applied) and the result is
// true, on Cancel it stays as it was.
bool ShowObjectMask(TObjectMask& mask, const QFont& font, const std::string& caption);

// The aspects of a technique: the object-set chooser over the aspect
// numbers 1..250, at most 250 of them, captioned with the technique's name.
void ChooseAspectSet(const std::string& name, ObjectSet& aspects);

}  // namespace pendrel
