#pragma once
// The small pictures drawn in front of the items of owner-drawn combo boxes:
// a source choice (list item), a colour-scale choice (combo item) and the
// training range of a model. Each draws nothing unless `control` is a combo
// box.
#include <QWidget>
#include <cstdint>

#include "foundation/math/rect.h"
#include "platform/canvas.h"

namespace pendrel {

// Owner-draw state bits of an item.
enum : std::uint32_t { kOdSelected = 0x0001, kOdFocus = 0x0010 };

void DrawPictureListItem(QWidget* control, platform::TCanvas& canvas, int index, const TRect& r,
                         std::uint32_t state);
void DrawPictureComboItem(QWidget* control, platform::TCanvas& canvas, int index, const TRect& r,
                          std::uint32_t state);
void DrawTrainingRangeItem(QWidget* control, platform::TCanvas& canvas, int index, const TRect& r,
                           std::uint32_t state);

}  // namespace pendrel
