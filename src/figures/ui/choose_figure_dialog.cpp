/*
 * Lets the user tell candidates apart by rewriting the Use flags of the caller's figures: the
 * selected row's figure gets true, the others false, and a broadcast asks for a repaint.
 * ChooseFigure sets the order: SetCandidates fills the list, BeginPreview saves the flags, the
 * modal loop runs, and EndPreview puts the flags back before the row is returned. The figures are
 * borrowed pointers and must outlive the dialog.
 */
#include "figures/ui/choose_figure_dialog.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "figures/figure_services.h"
#include "foundation/program/abstract_bases.h"
#include "foundation/program/notifications.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"

TWWA_T_Set_Primitive::TWWA_T_Set_Primitive(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      saved_cursor_(QCursor::pos()) {
  setObjectName("TWWA_T_Set_Primitive");
  setWindowTitle("Choose Figure");
  if (QWidget* main = QApplication::activeWindow()) setFont(main->font());

  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  BitBtn1 = new QPushButton("OK", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton("Cancel", this);
  BitBtn2->setObjectName("BitBtn2");
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  // Filling the list also changes the current row; previewing_ is still false then, so no Use flag
  // is overwritten before BeginPreview has saved it.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] {
    if (previewing_) Preview();
  });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListBox1);
  layout->addLayout(buttons);
  resize(322, 160);
}

TWWA_T_Set_Primitive::~TWWA_T_Set_Primitive() {
  // Does nothing after ChooseFigure's own EndPreview; it restores the flags when the dialog is
  // destroyed in mid-preview.
  EndPreview();
  // Platforms that do not let a program move the pointer ignore this.
  QCursor::setPos(saved_cursor_);
}

void TWWA_T_Set_Primitive::SetCandidates(const std::vector<std::string>& captions,
                                         const std::vector<pendrel::TPrimitiveAbstract*>& figures) {
  figures_ = figures;
  // Keeps row i and figures_[i] paired: with three captions and two figures, row 2 gets null, and
  // selecting it hides the other two.
  figures_.resize(captions.size(), nullptr);
  ListBox1->clear();
  for (const std::string& caption : captions) ListBox1->addItem(pendrel::platform::ToQt(caption));
  if (!captions.empty()) ListBox1->setCurrentRow(0);
}

void TWWA_T_Set_Primitive::BeginPreview() {
  shown_before_.clear();
  // A null entry stores false as a placeholder, so the indexes stay in step with figures_.
  for (const pendrel::TPrimitiveAbstract* f : figures_) shown_before_.push_back(f && f->Use);
  previewing_ = true;
  Preview();
}

void TWWA_T_Set_Primitive::Preview() {
  const int selected = ListBox1->currentRow();
  for (std::size_t i = 0; i < figures_.size(); ++i)
    if (figures_[i] != nullptr) figures_[i]->Use = static_cast<int>(i) == selected;
  pendrel::BroadcastToForms(pendrel::kRepaintChartMessage, 0, 0);
}

void TWWA_T_Set_Primitive::EndPreview() {
  if (!previewing_) return;
  previewing_ = false;
  // Every line's figure gets its own flag back, however long the list.
  for (std::size_t i = 0; i < figures_.size(); ++i)
    if (figures_[i] != nullptr) figures_[i]->Use = shown_before_[i];
  pendrel::BroadcastToForms(pendrel::kRepaintChartMessage, 0, 0);
}

namespace pendrel {

int ChooseFigure(const std::vector<std::string>& captions,
                 const std::vector<TPrimitiveAbstract*>& figures) {
  TWWA_T_Set_Primitive form;
  PlaceNearCursor(form, true, true);
  form.SetCandidates(captions, figures);
  form.BeginPreview();
  const int result = platform::ExecModal(form);
  const int row = form.ListBox1->currentRow();
  form.EndPreview();
  // An empty list has row -1, so even OK returns -1.
  return result == platform::mrOk && row >= 0 && row < static_cast<int>(captions.size()) ? row : -1;
}

void RegisterChooseFigureDialog() {
  SetChooseFigureHook(&ChooseFigure);
}

}  // namespace pendrel
