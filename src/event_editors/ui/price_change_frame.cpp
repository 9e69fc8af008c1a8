/*
 * Edits one price-change target through a row of widgets whose contents depend on the kind chosen.
 * The owner calls DoWhenFormCreate, which fixes the offered kinds and captions and loads a first
 * target. SetPriceChangeTarget then loads targets into the widgets, and GetPriceChangeTarget reads
 * them back. Between these calls the widgets hold the state, and list rows double as data: a kind
 * row is the Kind value, a grade row is the grade, and direction row 0 means negative.
 * KindListChange keeps the visible widgets in step with the kind, whether the user or the code
 * changed it.
 */
#include "event_editors/ui/price_change_frame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <array>
#include <cmath>
#include <cstdlib>

#include "event_editors/event_page_conversions.h"
#include "event_editors/ui/fuzzy_grade_dialog.h"
#include "events/targets/price_change_targets.h"
#include "figures/ui/tool_pages/owner_drawn_items.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/ui/num_input.h"
#include "platform/canvas.h"
#include "platform/text_codec_qt.h"

using pendrel::platform::RGBColor;
using pendrel::platform::TCanvas;
using pendrel::platform::ToQt;

namespace {

constexpr int kKindRowHeight = 18;
constexpr int kDirectionRowHeight = 15;
// This must remain the last kind row. DoWhenFormCreate may delete it, and rows 0 to 2 then still
// equal their Kind values.
constexpr int kNonActiveRow = 3;
constexpr pendrel::platform::TColor kSelectedGround = RGBColor(40, 160, 255);

// The order is part of the data, since the row number is stored as the target's Kind. The switch
// in KindIcon follows the same order.
const std::array<const char*, 4> kKindCaptions = {"Changes in points", "Changes in %",
                                                  "Fuzzy Grade", "Non Active"};

// The icon of kind row i: a rising line for points, a per cent sign, three
// graded bars for a fuzzy grade, a cross for not active.
const QImage& KindIcon(int kind) {
  // The icons are painted once, on the first call, and shared by every frame afterwards.
  static const std::array<QImage, 4> icons = [] {
    std::array<QImage, 4> made;
    for (int k = 0; k < 4; ++k) {
      QImage image(16, 16, QImage::Format_ARGB32);
      image.fill(Qt::transparent);
      QPainter p(&image);
      p.setRenderHint(QPainter::Antialiasing);
      switch (k) {
        case 0:
          p.setPen(QPen(QColor(0, 128, 0), 2));
          p.drawLine(2, 13, 13, 2);
          break;
        case 1: {
          QFont font("Arial");
          font.setBold(true);
          font.setPixelSize(13);
          p.setFont(font);
          p.setPen(QColor(0, 0, 160));
          p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, "%");
          break;
        }
        case 2:
          // The bars share a bottom edge: their tops are at 12, 8 and 4 and their heights 3, 7 and
          // 11, so each one ends at 15.
          for (int bar = 0; bar < 3; ++bar)
            p.fillRect(2 + bar * 5, 12 - bar * 4, 3, 3 + bar * 4, QColor(40 + bar * 100, 60, 200));
          break;
        default:
          p.setPen(QPen(QColor(200, 0, 0), 2));
          p.drawLine(3, 3, 12, 12);
          p.drawLine(12, 3, 3, 12);
          break;
      }
      made[static_cast<std::size_t>(k)] = image;
    }
    return made;
  }();
  // A kind outside 0 to 3 gets the cross, so the array is never indexed out of range.
  return icons[static_cast<std::size_t>(kind < 0 || kind > 3 ? 3 : kind)];
}

void PaintGround(TCanvas& canvas, const QRect& rect, bool highlighted) {
  canvas.brush.color = highlighted ? kSelectedGround : pendrel::platform::clWhite;
  canvas.FillRect(rect);
}

void DrawKindItem(QListWidget* list, QPainter& painter, int row, const QRect& rect, bool selected,
                  bool focused) {
  TCanvas canvas(painter);
  // The ground is filled first because the icon and the text are drawn over it. A focused row
  // looks the same as a selected one.
  PaintGround(canvas, rect, selected || focused);
  canvas.Draw(rect.left(), rect.top() + (rect.height() - 16) / 2, KindIcon(row));
  canvas.font.name = "Arial";
  canvas.font.bold = true;
  canvas.font.SetCellHeight(rect.height() - 1);
  canvas.font.color = pendrel::platform::clBlack;
  canvas.brush.style = pendrel::platform::BrushStyle::Clear;
  canvas.TextOut(rect.left() + 18, rect.top(),
                 pendrel::platform::FromQt(list->item(row) ? list->item(row)->text() : QString()));
}

void DrawDirectionItem(QListWidget* list, QPainter& painter, int row, const QRect& rect,
                       bool selected, bool focused) {
  TCanvas canvas(painter);
  PaintGround(canvas, rect, selected || focused);
  // The box with the arrow: blue and down for row 0, red and up for row 1.
  const bool up = row == 1;
  // The box covers the first 10 pixels of the ground, so the highlight shows only to its right,
  // where the text begins at 12.
  canvas.brush.color = up ? RGBColor(255, 196, 193) : RGBColor(142, 194, 255);
  canvas.FillRect(QRect(rect.left(), rect.top(), 10, rect.height()));
  canvas.pen.color = up ? pendrel::platform::clRed : pendrel::platform::clBlue;
  const int x = rect.left() + 5;
  const int top = rect.top() + 2, bottom = rect.bottom() - 1;
  if (up)
    pendrel::DrawArrow(canvas, x, bottom, x, top, -3, 30);
  else
    pendrel::DrawArrow(canvas, x, top, x, bottom, -3, 30);
  canvas.font.name = "Arial";
  canvas.font.bold = true;
  canvas.font.size = 8;
  canvas.font.color = pendrel::platform::clBlack;
  canvas.brush.style = pendrel::platform::BrushStyle::Clear;
  const QFontMetrics metrics(painter.font());
  canvas.TextOut(rect.left() + 12, rect.top() + (rect.height() - metrics.height()) / 2,
                 pendrel::platform::FromQt(list->item(row) ? list->item(row)->text() : QString()));
}

QListWidget* NewList(QWidget* parent, const char* name, int rows, int row_height) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  // The 4 extra pixels come on top of the rows: four kind rows of 18 give 76, two direction rows
  // of 15 give 34.
  list->setFixedHeight(rows * row_height + 4);
  return list;
}

}  // namespace

TFFr_Changes::TFFr_Changes(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::StyledPanel);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);

  ListBoxKind = NewList(this, "ListBoxKind", 4, kKindRowHeight);
  for (const char* caption : kKindCaptions) ListBoxKind->addItem(caption);
  OwnerDrawList(ListBoxKind, kKindRowHeight,
                [this](QPainter& p, int i, const QRect& r, bool selected, bool focused) {
                  DrawKindItem(ListBoxKind, p, i, r, selected, focused);
                });
  row->addWidget(ListBoxKind);

  NumInpValue = new TNumInp(this);
  NumInpValue->setObjectName("NumInpValue");
  NumInpValue->SetNumericType(TNumericType::ntFixed);
  NumInpValue->SetDecimals(5);
  // The edit holds only the size of a change. Its sign comes from the direction list, so negative
  // input is not needed.
  NumInpValue->SetMin(0);
  NumInpValue->SetMax(pendrel::kFrameMaxValue);
  row->addWidget(NumInpValue);
  LabelUnit = new QLabel("pt", this);
  LabelUnit->setObjectName("LabelUnit");
  row->addWidget(LabelUnit);

  ListBoxDirection = NewList(this, "ListBoxDirection", 2, kDirectionRowHeight);
  // Both rows must exist from the start, because DoWhenFormCreate sets their captions through
  // item(0) and item(1).
  ListBoxDirection->addItem(QString());
  ListBoxDirection->addItem(QString());
  OwnerDrawList(ListBoxDirection, kDirectionRowHeight,
                [this](QPainter& p, int i, const QRect& r, bool selected, bool focused) {
                  DrawDirectionItem(ListBoxDirection, p, i, r, selected, focused);
                });
  row->addWidget(ListBoxDirection);

  PanelGrade = new QWidget(this);
  PanelGrade->setObjectName("PanelGrade");
  auto* grade = new QGridLayout(PanelGrade);
  grade->setContentsMargins(0, 0, 0, 0);
  ListBoxGrade = new QListWidget(PanelGrade);
  ListBoxGrade->setObjectName("ListBoxGrade");
  grade->addWidget(ListBoxGrade, 0, 0, 2, 1);
  BitBtnGrade = new QPushButton("Grades...", PanelGrade);
  BitBtnGrade->setObjectName("BitBtnGrade");
  grade->addWidget(BitBtnGrade, 0, 1);
  SpinEditGrades = new QSpinBox(PanelGrade);
  SpinEditGrades->setObjectName("SpinEditGrades");
  SpinEditGrades->setRange(2, pendrel::kFrameMaxGrades);
  SpinEditGrades->setValue(5);
  // The number of grades changes through the grade dialog only.
  SpinEditGrades->setReadOnly(true);
  SpinEditGrades->setButtonSymbols(QAbstractSpinBox::NoButtons);
  grade->addWidget(SpinEditGrades, 1, 1);
  row->addWidget(PanelGrade, 1);

  // The widgets are updated before the owner's hook runs, so the hook sees the frame in its new
  // state. The hook is held back while DoWhenFormCreate is working.
  connect(ListBoxKind, &QListWidget::currentRowChanged, this, [this] {
    KindListChange();
    if (OnKindChange && !creating_) OnKindChange();
  });
  connect(BitBtnGrade, &QPushButton::clicked, this, [this] { GradeButtonClick(); });
}

TFFr_Changes::~TFFr_Changes() = default;

void TFFr_Changes::DoWhenFormCreate(int tag, QWidget* owner, bool showSign, bool allowNonActive,
                                    const std::string& upCaption, const std::string& downCaption) {
  creating_ = true;
  tag_ = tag;
  owner_ = owner;
  show_sign_ = showSign;
  allow_non_active_ = allowNonActive;
  ListBoxDirection->setVisible(showSign);
  // takeItem hands the item over to the caller, hence the delete. The row is removed for good: a
  // later call with allowNonActive true does not bring it back.
  if (!allowNonActive && ListBoxKind->count() > kNonActiveRow)
    delete ListBoxKind->takeItem(kNonActiveRow);
  ListBoxKind->setFixedHeight(ListBoxKind->count() * kKindRowHeight + 4);
  ListBoxDirection->item(0)->setText(ToQt(downCaption));
  ListBoxDirection->item(1)->setText(ToQt(upCaption));
  // This comes after the row removal and the storing of show_sign_, because it judges the offered
  // kinds by the row count and KindListChange reads the sign flag.
  pendrel::SetPriceChangeTarget(*this, pendrel::DefaultPriceChangeTarget);
  creating_ = false;
}

// Works from the current row alone. Row 1 shows the edit with "%", row 2 the grade panel, and with
// no row chosen only the kind list itself stays visible.
void TFFr_Changes::KindListChange() {
  const int kind = ListBoxKind->currentRow();
  LabelUnit->setText(kind == 1 ? "%" : "pt");
  const bool sized = kind == 0 || kind == 1;
  LabelUnit->setVisible(sized);
  NumInpValue->setVisible(sized);
  PanelGrade->setVisible(kind == 2);
  // No kind chosen (a kind the frame does not offer) has no direction.
  ListBoxDirection->setVisible(kind >= 0 && kind != kNonActiveRow && show_sign_);
}

// A count of 5 gives six rows, 0 to 5, so that the row number is the grade itself. Clearing the
// list loses the chosen row, so callers choose one again afterwards.
void TFFr_Changes::FillGradeList() {
  ListBoxGrade->clear();
  const int count = SpinEditGrades->value();
  for (int grade = 0; grade <= count; ++grade)
    ListBoxGrade->addItem(ToQt(pendrel::PriceChangeText(count, grade)));
}

void TFFr_Changes::GradeButtonClick() {
  // The row is read before the refill drops it. With row 7 chosen and the count cut to 5, the last
  // row is 5 and becomes the choice; with no row chosen, none is chosen afterwards.
  const int row = ListBoxGrade->currentRow();
  int count = SpinEditGrades->value();
  if (pendrel::EditFuzzificationGrade(count, SpinEditGrades->maximum()))
    SpinEditGrades->setValue(count);
  FillGradeList();
  const int last = ListBoxGrade->count() - 1;
  ListBoxGrade->setCurrentRow(row < 0 ? -1 : std::min(row, last));
}

namespace pendrel {

void SetPriceChangeTarget(TFFr_Changes& frame, const TPriceChangeTarget& target) {
  const int kind = target.Kind;
  const bool offered = kind < frame.ListBoxKind->count();
  {
    // Signals are blocked so that loading a target does not run the owner's OnKindChange.
    // KindListChange is therefore called directly below.
    const QSignalBlocker block(frame.ListBoxKind);
    frame.ListBoxKind->setCurrentRow(offered ? kind : -1);
  }
  frame.KindListChange();
  // A count above the frame's largest stays as it came: the grade list and
  // the read-back use it.
  frame.SpinEditGrades->setMaximum(std::max(kFrameMaxGrades, target.Kind == 2 ? target.Count : 0));
  if (kind != 2) {
    // A stored size beyond what can be typed is shown and kept as it is.
    const double size = std::abs(target.Value);
    // The limit likewise goes first. A Value of -2.5 becomes size 2.5 with the down row, and zero
    // counts as up.
    frame.NumInpValue->SetMax(std::max(kFrameMaxValue, size));
    frame.NumInpValue->SetValue(size);
    frame.ListBoxDirection->setCurrentRow(target.Value >= 0 ? 1 : 0);
    // The grade widgets get a valid starting choice, grade 1 of 2, in case the user switches to a
    // fuzzy grade.
    frame.SpinEditGrades->setValue(2);
    frame.FillGradeList();
    frame.ListBoxGrade->setCurrentRow(1);
    return;
  }
  frame.NumInpValue->SetValue(1);
  if (frame.ShowSign()) frame.ListBoxDirection->setCurrentRow(target.Level >= 0 ? 1 : 0);
  frame.SpinEditGrades->setValue(target.Count);
  frame.FillGradeList();
  const int grade = std::abs(target.Level);
  // Level -3 chooses the down row and grade row 3. A grade beyond the count chooses no row, and
  // the read-back then leaves Level as the caller had it.
  frame.ListBoxGrade->setCurrentRow(grade < frame.ListBoxGrade->count() ? grade : -1);
}

void GetPriceChangeTarget(const TFFr_Changes& frame, TPriceChangeTarget& target) {
  const int kind = frame.ListBoxKind->currentRow();
  if (kind < 0) return;
  target.Kind = static_cast<std::uint8_t>(kind);
  const bool down = frame.ListBoxDirection->currentRow() == 0;
  if (kind == 0 || kind == 1) {
    target.Value = frame.NumInpValue->Value();
    // The direction row is used here even when the list is hidden, so a negative value loaded into
    // a frame without a sign is read back negative.
    if (down) target.Value = -target.Value;
  } else if (kind == 2) {
    const int grade = frame.ListBoxGrade->currentRow();
    if (grade >= 0) target.Level = grade;
    target.Count = frame.SpinEditGrades->value();
    // Level may still hold a negative number from before when no grade row is chosen. Negating its
    // absolute value keeps it negative instead of flipping it.
    if (frame.ShowSign() && down) target.Level = -std::abs(target.Level);
  }
}

int TargetCombinationCount(const TFFr_Changes& frame, bool excludeZeroGrade) {
  TPriceChangeTarget target;
  GetPriceChangeTarget(frame, target);
  // With no kind chosen the read-back leaves the fresh target untouched, so Kind is set here to 4,
  // a number that no row of the list has.
  if (frame.ListBoxKind->currentRow() < 0) target.Kind = 4;
  return TargetCombinations(target, frame.ShowSign(), excludeZeroGrade);
}

}  // namespace pendrel
