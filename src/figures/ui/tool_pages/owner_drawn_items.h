#pragma once
// Lists and combo boxes of the Charting Tool pages whose items the pages
// draw themselves: the prolongation choices (one picture per mode, no text)
// and the retracement levels (their colour and a sample of their line).
#include <QImage>
#include <QRect>
#include <functional>

#include "figures/line_styles.h"

class QComboBox;
class QListWidget;
class QPainter;
class QWidget;

// Draws item `index` into `rect`. `focused`: the item under the user's
// focus (the highlighted item of an open list).
using TDrawItem = std::function<void(QPainter& painter, int index, const QRect& rect, bool selected,
                                     bool focused)>;

// Hands every item of the combo box (in its list and on its face) to
// `draw`, each `item_height` pixels high.
void OwnerDrawCombo(QComboBox* combo, int item_height, TDrawItem draw);
// The same for a list; a check list keeps the toolkit's check box in front
// and hands over the rest of the item.
void OwnerDrawList(QListWidget* list, int item_height, TDrawItem draw);

// The picture of prolongation mode 0..5: a short slanted line through two
// anchor marks, drawn out past them the ways the mode prolongs it.
const QImage& ProlongPicture(int mode);
// A prolongation item: its picture 15 pixels from the left and 2 from the
// top; the focused item on light blue with a small red triangle at its left
// edge.
void DrawProlongItem(QPainter& painter, int mode, const QRect& rect, bool focused);
inline constexpr int kProlongItemHeight = 18;

// A combo box of the six prolongation modes, item i mode i.
QComboBox* NewProlongCombo(QWidget* parent, const char* name);

// A retracement level: on light blue when selected, its ratio in its pen
// colour at the top left, then a sample of its line to the right edge.
void DrawLevelItem(QPainter& painter, const pendrel::TRatioLevel& level, const QRect& rect,
                   bool selected, const QColor& ground);
