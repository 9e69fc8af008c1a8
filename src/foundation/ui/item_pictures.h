#pragma once
// The small pictures drawn in front of the items of owner-drawn combo boxes:
// a source choice (list item), a colour-scale choice (combo item) and the
// training range of a model. Each draws nothing unless `control` is a combo
// box.
#include <QRect>
#include <QStyleOptionViewItem>
#include <QWidget>
#include <cstdint>

#include "foundation/math/rect.h"
#include "platform/canvas.h"

class QComboBox;
class QPainter;
class QStylePainter;

namespace pendrel {

// The parts of owner-drawn items that stay the toolkit's. A check-list
// item's check box, drawn at its left on the list's ground (`option` set up
// for the item); the rest of the item, for the caller to draw, is returned.
QRect DrawItemCheckBox(QWidget* list, QPainter& painter, QStyleOptionViewItem option);
// A combo box's frame and button; the field that shows its current item is
// returned.
QRect PaintComboFace(QComboBox* combo, QStylePainter& painter);

// Owner-draw state bits of an item.
enum : std::uint32_t { kOdSelected = 0x0001, kOdFocus = 0x0010 };

void DrawPictureListItem(QWidget* control, platform::TCanvas& canvas, int index, const TRect& r,
                         std::uint32_t state);
void DrawPictureComboItem(QWidget* control, platform::TCanvas& canvas, int index, const TRect& r,
                          std::uint32_t state);
void DrawTrainingRangeItem(QWidget* control, platform::TCanvas& canvas, int index, const TRect& r,
                           std::uint32_t state);

}  // namespace pendrel
