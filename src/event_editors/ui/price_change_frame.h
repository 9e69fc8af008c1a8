#pragma once
// The editor of one price-change target: the kind of change (points, per
// cent, a fuzzy grade, or not active), its size with the unit, its
// direction, and for a fuzzy grade the grade among a chosen number of
// grades. The events model editor places several on its price pages; its
// owner sets it up once with DoWhenFormCreate.
#include <QFrame>
#include <functional>
#include <string>

#include "events/records/event_records.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class TNumInp;

class TFFr_Changes : public QFrame {
  Q_OBJECT

 public:
  explicit TFFr_Changes(QWidget* parent = nullptr);
  ~TFFr_Changes() override;

  // Stores the tag and owner, shows the direction list only with `showSign`
  // (its row 0 reads `downCaption`, row 1 `upCaption`), offers "Non Active"
  // only with `allowNonActive`, and shows the default target.
  void DoWhenFormCreate(int tag, QWidget* owner, bool showSign, bool allowNonActive,
                        const std::string& upCaption, const std::string& downCaption);

  int Tag() const { return tag_; }
  QWidget* Owner() const { return owner_; }
  bool ShowSign() const { return show_sign_; }
  bool AllowNonActive() const { return allow_non_active_; }
  bool Creating() const { return creating_; }

  // The unit label, the value edit, the grade panel and the direction list
  // follow the chosen kind.
  void KindListChange();
  // The grade button: a new number of grades from the grade dialog, then
  // the grade list again with the same row chosen (the last one when the
  // list became shorter).
  void GradeButtonClick();
  // Refills the grade list with grades 0 to the number of grades.
  void FillGradeList();

  // Called after every change of the kind list, the owner's hook.
  std::function<void()> OnKindChange;

  QListWidget* ListBoxKind;       // "Changes in points" .. "Non Active"
  TNumInp* NumInpValue;           // the size of the change
  QLabel* LabelUnit;              // "pt" or "%"
  QListWidget* ListBoxDirection;  // row 0 down, row 1 up
  QWidget* PanelGrade;
  QListWidget* ListBoxGrade;  // "No Changes" and the grade names
  QPushButton* BitBtnGrade;   // opens the grade dialog
  QSpinBox* SpinEditGrades;   // the number of grades

 private:
  int tag_ = 0;
  QWidget* owner_ = nullptr;
  bool show_sign_ = true;
  bool allow_non_active_ = true;
  bool creating_ = false;
};

namespace pendrel {

// The largest number of grades a frame offers, and the largest size of a
// change that can be typed.
inline constexpr int kFrameMaxGrades = 10;
inline constexpr double kFrameMaxValue = 100000;

// The target into the frame. A kind the frame does not offer (the value
// itself, or "Non Active" where it is not offered) chooses no kind.
void SetPriceChangeTarget(TFFr_Changes& frame, const TPriceChangeTarget& target);
// The frame into the target. Points and per cent set the value (negative
// for the down direction), a fuzzy grade the grade and count, "Non Active"
// only the kind; the other fields keep what they held. With no kind chosen
// the target is kept whole.
void GetPriceChangeTarget(const TFFr_Changes& frame, TPriceChangeTarget& target);
// How many targets a search over the frame's choices tries, from the
// target the frame holds.
int TargetCombinationCount(const TFFr_Changes& frame, bool excludeZeroGrade);

}  // namespace pendrel
