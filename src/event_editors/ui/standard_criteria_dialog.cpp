/*
 * Lets the user pick one of the ready-made criteria, listed on several pages, and applies it to an
 * event definition. RunStandardCriteria opens the dialog on one fixed page with a copy of the
 * caller's event; OK or a double click changes the copy, and only an accepted dialog hands it
 * back. The rows chosen on all pages are remembered between calls.
 */
#include "event_editors/ui/standard_criteria_dialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"

using pendrel::platform::ToQt;

// Builds every page alike and files its list and buttons under the page index, which SetPage,
// ApplySelected and RunStandardCriteria rely on. Object names count from 1, so page 0 holds
// "ListBox1".
TWW_EdEvA::TWW_EdEvA(QWidget* parent)
    : TAjustXYForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("WW_EdEvA");
  setWindowTitle(ToQt(pendrel::platform::Cp1251(u8"Стандартные ситуации")));
  auto* root = new QVBoxLayout(this);
  PageControl1 = pendrel::Named(new QTabWidget(this), "PageControl1");
  root->addWidget(PageControl1);
  for (int page = 0; page < pendrel::kStandardCriteriaPages; ++page) {
    const auto p = static_cast<std::size_t>(page);
    auto* sheet = new QWidget(PageControl1);
    auto* layout = new QVBoxLayout(sheet);
    auto* list = new QListWidget(sheet);
    list->setObjectName(QString("ListBox%1").arg(page + 1));
    for (const std::string& row : pendrel::StandardCriteriaRows(page)) list->addItem(ToQt(row));
    layout->addWidget(list, 1);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    auto* ok = new QPushButton("OK", sheet);
    ok->setObjectName(QString("BitBtnOk%1").arg(page + 1));
    auto* cancel = new QPushButton(
        page == 2 ? ToQt(pendrel::platform::Cp1251(u8"Отмена")) : QString("Cancel"), sheet);
    cancel->setObjectName(QString("BitBtnCancel%1").arg(page + 1));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    PageControl1->addTab(sheet, ToQt(pendrel::StandardCriteriaPageCaption(page)));
    Lists[p] = list;
    OkButtons[p] = ok;
    CancelButtons[p] = cancel;
    connect(ok, &QPushButton::clicked, this, [this] {
      // Applied before the dialog ends, because the caller reads Def as soon as the modal loop
      // returns.
      ApplySelected();
      pendrel::FinishModal(*this, pendrel::platform::mrOk);
    });
    connect(list, &QListWidget::itemDoubleClicked, this, [this] {
      ApplySelected();
      pendrel::FinishModal(*this, pendrel::platform::mrOk);
    });
    connect(cancel, &QPushButton::clicked, this,
            [this] { pendrel::FinishModal(*this, pendrel::platform::mrCancel); });
  }
  resize(520, 420);
}

TWW_EdEvA::~TWW_EdEvA() = default;

void TWW_EdEvA::SetPage(int page) {
  // A page out of range goes to the nearest valid one, so -1 becomes 0.
  page_ = std::clamp(page, 0, pendrel::kStandardCriteriaPages - 1);
  // Selected before the others are disabled, since a tab widget moves away from a current tab that
  // gets disabled.
  PageControl1->setCurrentIndex(page_);
  // The caller fixes the page: the others cannot be chosen.
  for (int p = 0; p < pendrel::kStandardCriteriaPages; ++p)
    PageControl1->setTabEnabled(p, p == page_);
}

void TWW_EdEvA::ApplySelected() {
  const int row = Lists[static_cast<std::size_t>(page_)]->currentRow();
  // Without a chosen row, currentRow is -1 and Def stays as it was, yet the dialog still ends with
  // OK.
  if (row >= 0) pendrel::ApplyStandardCriterion(Def, page_, row);
}

namespace pendrel {

// Lives as long as the program and starts with zeros, so the first row of each page is preselected
// at first. Callers get the array itself and can change it.
std::array<int, kStandardCriteriaPages>& StandardCriteriaSelection() {
  static std::array<int, kStandardCriteriaPages> selection{};
  return selection;
}

bool RunStandardCriteria(TEventDef& def, int page, const QFont& font, QWidget* owner) {
  TWW_EdEvA dialog(owner);
  dialog.SetPage(page);
  dialog.setFont(font);
  dialog.Def = def;
  std::array<int, kStandardCriteriaPages>& selection = StandardCriteriaSelection();
  for (std::size_t p = 0; p < selection.size(); ++p) dialog.Lists[p]->setCurrentRow(selection[p]);
  const bool ok = platform::ExecModal(dialog) == platform::mrOk;
  // Saved whatever button ended the dialog, so a row chosen before 'Cancel' is preselected next
  // time, while def changes on OK only.
  for (std::size_t p = 0; p < selection.size(); ++p) selection[p] = dialog.Lists[p]->currentRow();
  if (ok) def = dialog.Def;
  return ok;
}

}  // namespace pendrel
