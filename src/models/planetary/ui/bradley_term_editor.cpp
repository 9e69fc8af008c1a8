#include "models/planetary/ui/bradley_term_editor.h"

TWBradley_New_Edit::TWBradley_New_Edit(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("WBradley_New_Edit");
  setWindowTitle("Edit Model");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resize(644, 427);
  FinishCreate();
}

void TWBradley_New_Edit::SetModel(pendrel::TFindDynamic* dynamic, pendrel::TBradleyTEvList* model,
                                  pendrel::TPredictorProfile* profile) {
  Dynamic = dynamic;
  Model = model;
  Profile = profile;
}

void TWBradley_New_Edit::SetViewRange(const std::int32_t* first, const std::int32_t* last) {
  ViewFirst = first;
  ViewLast = last;
}

void TWBradley_New_Edit::FillTermList(std::int32_t term) {
  CurrentTerm = term;
}

void TWBradley_New_Edit::RefreshTerms() {}

void TWBradley_New_Edit::AddTermClick() {}
