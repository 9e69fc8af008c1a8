#pragma once
// The drawing of the "Add Price Record" window: its grid of the last bars
// (colours by column, the selected row marked), the two lists of the file
// import with the marks of the format detection, and the small chart of the
// last bars.
#include <QComboBox>
#include <QStyledItemDelegate>
#include <cstdint>

#include "foundation/math/rect.h"
#include "platform/canvas.h"

namespace pendrel {

class TPerBarTable;

// Cell colours ($BBGGRR) of the grid of bars, by column: the data rows, the
// selected row and the header row.
inline constexpr platform::TColor kRecordDataColours[7] = {0xD1D1D2, 0xFFFED4, 0xFFDDFF, 0xC7FFFF,
                                                           0xFFD1D1, 0xDCDDFF, 0xD1D1D2};
inline constexpr platform::TColor kRecordSelectedColours[7] = {
    0x6FFFFF, 0xA2FFE0, 0xA2D2FF, 0xA2E3E4, 0xFFA3C7, 0x71FFFF, 0x6FFFFF};
inline constexpr platform::TColor kRecordHeaderColour = 0xD1D2D2;
// The column of Volume, written in a smaller face.
inline constexpr int kRecordVolumeColumn = 5;

// Paints the cells of the grid of bars: each cell filled with its column's
// colour and its text on that ground; the selected row in its own colours
// with a small red triangle at the left of its date. The texts of the Open,
// Low, Close and Volume columns stand at the right of their cells when they
// fit.
class TRecordGridDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

// Item data of the detection lists: the item's pair read the sample, its
// time format read under several layouts, its moments fell somewhere.
inline constexpr int kDetectionParsedRole = Qt::UserRole + 1;
inline constexpr int kDetectionSeveralRole = Qt::UserRole + 2;
inline constexpr int kDetectionDescendingRole = Qt::UserRole + 3;
// The text colour of an item whose pair did not read.
inline constexpr platform::TColor kDetectionFailedColour = 0x808080;

// One item of a detection list in `rect`: a parsed item in `text_colour`
// after a small lime square outlined in blue, with a red "!" for several
// layouts and a purple "B" for falling moments; any other item in grey.
void DrawDetectionItem(QPainter& painter, const QRect& rect, const QString& text, bool parsed,
                       bool several, bool descending, const QColor& text_colour);

class TDetectionItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

// A combo box whose items, in the list and on its closed face, show the
// marks of the detection.
class TDetectionComboBox : public QComboBox {
 public:
  explicit TDetectionComboBox(QWidget* parent = nullptr);
  // Sets the item's marks; they show at the next repaint.
  void SetItemMarks(int index, bool parsed, bool several, bool descending);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The small chart of the window: a white box; for a history with bars, the
// bars from one before `first_bar` to five past the last (within the
// table's span) with the shown slots, Volume in a band of its own when the
// history shows it in a panel, a black line under the prices, the time
// scale in the lowest quarter and a red line down the middle. The history's
// view ranges are as they were afterwards.
void DrawRecordChart(TPerBarTable& dynamics, platform::TCanvas& canvas, const TRect& rect,
                     std::int32_t first_bar);

}  // namespace pendrel
