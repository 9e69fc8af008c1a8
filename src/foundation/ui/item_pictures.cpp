/*
 * Paints the items of owner-drawn combo boxes: a ground, a small picture in the leftmost 16 pixels
 * or so, and a text from 17 pixels on. The three Draw...Item functions start with PrepareItem,
 * which refuses other controls and sets up brush and font, and then choose picture and colours by
 * the item's index. They leave the canvas with changed pen, brush and font, so a caller sets what
 * it needs before each item. DrawItemCheckBox and PaintComboFace instead let the widget's style
 * draw and return the rectangle left for the caller.
 */
#include "foundation/ui/item_pictures.h"

#include <QComboBox>
#include <QPainter>
#include <QStylePainter>
#include <string>

#include "foundation/drawing/gradient_bars.h"
#include "platform/text_codec_qt.h"

namespace pendrel {
namespace {

using platform::TCanvas;

// The common part: the item ground (light blue when selected or focused),
// black bold Arial; false when the control is no combo box.
bool PrepareItem(QWidget* control, TCanvas& canvas, const TRect& r, std::uint32_t state) {
  if (!qobject_cast<QComboBox*>(control)) return false;
  // An item neither selected nor focused keeps the brush colour the canvas came with, so the
  // caller chooses the normal ground.
  if (state & (kOdSelected | kOdFocus)) canvas.brush.color = 16752936;
  canvas.brush.style = platform::BrushStyle::Solid;
  canvas.font.color = platform::clBlack;
  canvas.FillRect(r.Left, r.Top, r.Right, r.Bottom);
  canvas.font.name = "Arial";
  canvas.font.bold = true;
  return true;
}

void Line(TCanvas& canvas, int x1, int y1, int x2, int y2) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

// The clear brush keeps the text from painting a box behind itself. The style is put back because
// the pictures drawn afterwards fill with the same brush.
void ItemText(TCanvas& canvas, int x, int y, const std::string& text) {
  const platform::BrushStyle saved = canvas.brush.style;
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.TextOut(x, y, text);
  canvas.brush.style = saved;
}

// An index outside the list, such as -1 for a combo box with no current item, gives an empty text.
std::string ItemTextOf(QWidget* control, int index) {
  auto* combo = qobject_cast<QComboBox*>(control);
  return combo && index >= 0 && index < combo->count() ? platform::FromQt(combo->itemText(index))
                                                       : "";
}

// The full blue-to-red bar of the colour-scale choices.
void ScaleBar(TCanvas& canvas, const TRect& r) {
  DrawGradientBarH(canvas, r, 16711680, 255, 100, 0, 1, 1, 0);
}

}  // namespace

// `option` is a copy, so its rectangle and state can be changed here without touching the
// caller's.
QRect DrawItemCheckBox(QWidget* list, QPainter& painter, QStyleOptionViewItem option) {
  const QRect rect = option.rect;
  const QRect check =
      list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
  // The ground ends one pixel past the box, just where the returned rectangle begins. With an item
  // at 0 and a box over pixels 3 to 15, right() is 15, the fill is 17 wide (0 to 16) and the rest
  // starts at 17.
  painter.fillRect(QRect(rect.left(), rect.top(), check.right() + 2 - rect.left(), rect.height()),
                   list->palette().color(QPalette::Base));
  option.rect = check;
  // The style draws the mark from the state flags, not from checkState, so the old flags are
  // cleared and the matching one is set. Dropping the focus flag keeps focus out of the box's
  // look.
  option.state &=
      ~(QStyle::State_HasFocus | QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
  option.state |= option.checkState == Qt::Checked            ? QStyle::State_On
                  : option.checkState == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                              : QStyle::State_Off;
  list->style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &option, &painter, list);
  return QRect(QPoint(check.right() + 2, rect.top()), rect.bottomRight());
}

QRect PaintComboFace(QComboBox* combo, QStylePainter& painter) {
  QStyleOptionComboBox opt;
  opt.initFrom(combo);
  opt.editable = false;
  opt.frame = combo->hasFrame();
  painter.drawComplexControl(QStyle::CC_ComboBox, opt);
  // Asked with the same option the frame was drawn with, so the field returned fits that frame.
  return combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField,
                                        combo);
}

void DrawPictureListItem(QWidget* control, TCanvas& canvas, int index, const TRect& r,
                         std::uint32_t state) {
  if (!PrepareItem(control, canvas, r, state)) return;
  const int l = r.Left, t = r.Top, b = r.Bottom;
  // The text height follows the item: 16 pixels high gives a character cell of 15.
  canvas.font.SetCellHeight(b - t - 1);
  ItemText(canvas, l + 17, t, ItemTextOf(control, index));
  canvas.pen.color = platform::clBlack;
  Line(canvas, l, b - 2, l + 15, b - 2);
  if (index == 0) {
    canvas.brush.color = platform::clYellow;
    canvas.FillRect(l + 3, t + 3, l + 12, b - 3);
    return;
  }
  // A red arrow pointing right at a vertical bar. Its heights count from the bottom: with t = 0
  // and b = 16 the shaft is at 7 and the head spans 3 to 11. An item under 13 pixels high would
  // have the head start above its top.
  canvas.pen.color = platform::clRed;
  Line(canvas, l + 10, b - 3, l + 10, t + 1);
  Line(canvas, l + 1, b - 9, l + 10, b - 9);
  Line(canvas, l + 10, b - 9, l + 5, b - 13);
  Line(canvas, l + 10, b - 9, l + 5, b - 5);
}

void DrawPictureComboItem(QWidget* control, TCanvas& canvas, int index, const TRect& r,
                          std::uint32_t state) {
  if (!PrepareItem(control, canvas, r, state)) return;
  const int l = r.Left, t = r.Top, b = r.Bottom;
  canvas.font.SetCellHeight(b - t - 1);
  ItemText(canvas, l + 17, t, ItemTextOf(control, index));
  if (index == 0) {
    canvas.brush.color = platform::clYellow;
    canvas.FillRect(l, t, l + 15, b);
    canvas.pen.color = platform::clRed;
    // A clear brush makes the ellipse an outline, so the yellow block stays visible inside it.
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.Ellipse(l + 1, t + 2, l + 14, b - 2);
    canvas.brush.style = platform::BrushStyle::Solid;
    return;
  }
  ScaleBar(canvas, TRect{l, t, l + 15, b});
  // Drawn after the bar, which would otherwise cover it. This arrow is placed from the top, its
  // shaft at t + 8, and so does not move with the item's height.
  canvas.pen.color = platform::clWhite;
  Line(canvas, l + 1, t + 8, l + 14, t + 8);
  Line(canvas, l + 14, t + 8, l + 5, t + 4);
  Line(canvas, l + 14, t + 8, l + 5, t + 12);
}

// The texts are fixed by index and the combo box's own item texts are not used. An index other
// than 0, 1 or 2 gets no text but the same gradient picture as index 1.
void DrawTrainingRangeItem(QWidget* control, TCanvas& canvas, int index, const TRect& r,
                           std::uint32_t state) {
  if (!PrepareItem(control, canvas, r, state)) return;
  const int l = r.Left, t = r.Top, b = r.Bottom;
  // Set before the measuring below, which depends on the font.
  canvas.font.size = 8;
  std::string text;
  if (index == 0) text = "All Points";
  if (index == 1) {
    text = "Last Cycles (Multi Frame)";
    // The 20 pixels cover the 17 before the text and a small margin. If the long text measures
    // 130, an item 140 wide gets the short one and an item 150 wide keeps the long one.
    if (r.Right - r.Left < canvas.TextWidth(text) + 20) text = "Last Cycles";
  }
  if (index == 2) text = "Last Bars";
  // Centres the text in the first 17 rows, whatever the item's height: a text 13 high starts 2
  // below the top.
  if (!text.empty()) ItemText(canvas, l + 17, t + (17 - canvas.TextHeight("Y")) / 2, text);
  if (index == 0 || index == 2) {
    canvas.brush.color = platform::clRed;
    canvas.FillRect(l + 2, t + 1, l + 14, b - 4);
    // Yellow goes over the left 5 of the 12 red columns, and a black line marks where the red
    // begins.
    if (index == 2) {
      canvas.brush.color = platform::clYellow;
      canvas.FillRect(l + 2, t + 1, l + 7, b - 4);
      canvas.pen.color = platform::clBlack;
      Line(canvas, l + 7, b - 4, l + 7, t + 1);
    }
  } else {
    ScaleBar(canvas, TRect{l + 2, b - 4, l + 14, t});
  }
  // The frame comes last because its left line lies on the first column of the fill and would be
  // painted over.
  canvas.pen.color = platform::clBlack;
  Line(canvas, l + 2, b - 4, l + 2, t);
  Line(canvas, l + 14, b - 4, l + 14, t);
  Line(canvas, l, b - 4, l + 16, b - 4);
}

}  // namespace pendrel
