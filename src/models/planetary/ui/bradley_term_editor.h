#pragma once
// The Bradley term editor TWBradley_New_Edit ("Edit Model"): the window in
// which the user edits the terms of the Bradley window's model. The
// Bradley window makes it when it is shown, hands it its model and the
// bounds of its view, and shows it from its "Edit" button. Editing the
// terms is not built yet: the window holds the model's references and
// answers the Bradley window's calls.
#include <cstdint>

#include "foundation/ui/base_forms.h"

namespace pendrel {
class TBradleyTEvList;
class TFindDynamic;
class TPredictorProfile;
}  // namespace pendrel

class TWBradley_New_Edit : public TQoraFontForm {
  Q_OBJECT
 public:
  explicit TWBradley_New_Edit(QWidget* parent = nullptr);

  // The Bradley window's table, model and LBC profile, not owned.
  void SetModel(pendrel::TFindDynamic* dynamic, pendrel::TBradleyTEvList* model,
                pendrel::TPredictorProfile* profile);
  // The first and last bar of the Bradley window's view, not owned.
  void SetViewRange(const std::int32_t* first, const std::int32_t* last);
  // The term list anew, `term` current.
  void FillTermList(std::int32_t term);
  // The term list and the event grid after the in-view marks changed.
  void RefreshTerms();
  // "Add Term".
  void AddTermClick();

  pendrel::TFindDynamic* Dynamic = nullptr;
  pendrel::TBradleyTEvList* Model = nullptr;
  pendrel::TPredictorProfile* Profile = nullptr;
  const std::int32_t* ViewFirst = nullptr;
  const std::int32_t* ViewLast = nullptr;
  std::int32_t CurrentTerm = 0;
};
