#pragma once
// The "Standart Criteria" dialog: fills an event definition with one of the
// ready-made criteria of the page its caller chose.
#include <array>

#include "event_editors/standard_criteria.h"
#include "foundation/ui/base_forms.h"

class QFont;
class QListWidget;
class QPushButton;
class QTabWidget;

class TWW_EdEvA : public TAjustXYForm {
  Q_OBJECT

 public:
  explicit TWW_EdEvA(QWidget* parent = nullptr);
  ~TWW_EdEvA() override;

  // The page the dialog shows; the others cannot be reached.
  void SetPage(int page);
  // The selected row applied to the working copy (nothing without one).
  void ApplySelected();

  pendrel::TEventDef Def;

  QTabWidget* PageControl1;
  std::array<QListWidget*, pendrel::kStandardCriteriaPages> Lists{};
  std::array<QPushButton*, pendrel::kStandardCriteriaPages> OkButtons{};
  std::array<QPushButton*, pendrel::kStandardCriteriaPages> CancelButtons{};

 private:
  int page_ = 0;
};

namespace pendrel {

// The selected row of each page, kept from one showing to the next.
std::array<int, kStandardCriteriaPages>& StandardCriteriaSelection();

// The dialog on page 0..3 over a copy of `def`, modally: true and `def`
// with the chosen criterion on OK (unchanged when no row is chosen), false
// and `def` untouched otherwise. The selected rows are remembered either
// way.
bool RunStandardCriteria(TEventDef& def, int page, const QFont& font, QWidget* owner);

}  // namespace pendrel
