/*
 * Lets the user choose a number of grades in a modal dialog and previews the name of each grade in
 * a coloured list. The spin box is the single source: FillGradeNames rebuilds the list from its
 * value, and the row painter takes its colour range from the number of rows.
 * EditFuzzificationGrade sets the dialog up, runs it and copies the value back on OK. The event
 * editor reaches it through a hook that RegisterFuzzificationGrade has to fill first.
 */
#include "event_editors/ui/fuzzy_grade_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "events/targets/price_change_targets.h"
#include "figures/ui/tool_pages/owner_drawn_items.h"
#include "foundation/math/angle_math.h"
#include "foundation/ui/window_services.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/main_window.h"

using pendrel::platform::TCanvas;

namespace {

constexpr int kGradeRowHeight = 16;
constexpr int kDesignMaxGrade = 20;

// Paints the whole row itself on white; the caller ignores the painter callback's two flags, so
// every row is drawn in the same way whatever its state.
void DrawGradeItem(QListWidget* list, QPainter& painter, int row, const QRect& rect) {
  TCanvas canvas(painter);
  canvas.brush.color = pendrel::platform::clWhite;
  canvas.FillRect(rect);
  // The spin box starts from 2, so a filled list has at least two rows and the colour range 0 to
  // rows - 1 is not empty. With 5 rows, row 0 is blue, row 4 red and row 2 halfway between.
  const int rows = list->count();
  // Blue for the first row to red for the last, channel by channel.
  canvas.font.color =
      pendrel::ColorByValue(pendrel::platform::clBlue, pendrel::platform::clRed, 0, rows - 1, row);
  // Leaves one pixel above and below the text: a 16-pixel row gets 14-pixel letters.
  canvas.font.SetCellHeight(rect.height() - 2);
  canvas.brush.style = pendrel::platform::BrushStyle::Clear;
  canvas.TextOut(rect.left() + 1, rect.top() + 1,
                 pendrel::platform::FromQt(list->item(row) ? list->item(row)->text() : QString()));
}

}  // namespace

TDFuzzy_Grade::TDFuzzy_Grade(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("DFuzzy_Grade");
  setWindowTitle("Fuzzification Grade");
  auto* root = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  root->addLayout(top);
  top->addWidget(new QLabel("Max Grade", this));
  SpinEdit1 = pendrel::NamedSpin(this, "SpinEdit1", 2, kDesignMaxGrade, 2);
  top->addWidget(SpinEdit1);
  GroupBox1 = new QGroupBox("Grades Signature", this);
  GroupBox1->setObjectName("GroupBox1");
  auto* names = new QVBoxLayout(GroupBox1);
  ListBox1 = new QListWidget(GroupBox1);
  ListBox1->setObjectName("ListBox1");
  OwnerDrawList(ListBox1, kGradeRowHeight, [this](QPainter& p, int i, const QRect& r, bool, bool) {
    DrawGradeItem(ListBox1, p, i, r);
  });
  names->addWidget(ListBox1);
  root->addWidget(GroupBox1, 1);
  auto* buttons = new QHBoxLayout;
  root->addLayout(buttons);
  BitBtnOk = pendrel::Named(new QPushButton("OK", this), "BitBtnOk");
  BitBtnCancel = pendrel::Named(new QPushButton("Cancel", this), "BitBtnCancel");
  buttons->addStretch();
  buttons->addWidget(BitBtnOk);
  buttons->addWidget(BitBtnCancel);
  resize(240, 320);

  connect(SpinEdit1, qOverload<int>(&QSpinBox::valueChanged), this, [this] { FillGradeNames(); });
  connect(BitBtnOk, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrOk); });
  connect(BitBtnCancel, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrCancel); });
}

TDFuzzy_Grade::~TDFuzzy_Grade() = default;

// All rows are rebuilt because a grade's name depends on the total as well as on its number. For 3
// grades the texts are those of (3, 1), (3, 2) and (3, 3), in rows 0 to 2.
void TDFuzzy_Grade::FillGradeNames() {
  ListBox1->clear();
  const int count = SpinEdit1->value();
  for (int grade = 1; grade <= count; ++grade)
    ListBox1->addItem(pendrel::platform::ToQt(pendrel::PriceChangeText(count, grade)));
}

namespace pendrel {

bool EditFuzzificationGrade(int& grade, int maxGrade) {
  TDFuzzy_Grade dialog;
  PlaceNearCursor(dialog, true, true);
  if (TForm1* main = TForm1::Instance()) dialog.setFont(main->font());
  {
    // Holds back valueChanged while value and limit are set, so the list is not filled for passing
    // states. The block ends before the dialog runs, and the user's own changes do refill the
    // list.
    const QSignalBlocker block(dialog.SpinEdit1);
    dialog.SpinEdit1->setValue(grade);
    dialog.SpinEdit1->setMaximum(maxGrade);
  }
  // Needed even apart from the blocker: a spin box emits nothing when it is set to the value it
  // already has, and the list would then stay empty.
  dialog.FillGradeNames();
  // On any result but OK the caller's grade is left as it was.
  if (platform::ExecModal(dialog) != platform::mrOk) return false;
  grade = dialog.SpinEdit1->value();
  return true;
}

void RegisterFuzzificationGrade() {
  // The lambda captures nothing, so it stays valid after this function returns and can be called
  // at any later time.
  EventEditorHooks().EditFuzzificationGrade = [](int& grade, int max_grade) {
    return EditFuzzificationGrade(grade, max_grade);
  };
}

}  // namespace pendrel
