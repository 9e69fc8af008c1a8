/*
 * Paints the cells of the record grid, list items with marks for how a sample was read, and a
 * small chart running from a given bar to the end of the history. The open list and the closed
 * combo field read the same item roles and share one drawing function, so an item looks alike in
 * both. The chart borrows the view ranges of the history: it puts its own in, draws, and sets the
 * old ones back before it returns. The delegates save and restore the painter, which the view uses
 * for its other cells too.
 */
#include "price/ui/add_record_drawing.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

#include "astro_kernel/ui/time_scale_drawing.h"
#include "foundation/program/program_flags.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_settings.h"
#include "price/series/field_ranges.h"
#include "price/series/per_bar_table.h"
#include "price/ui/price_chart.h"

namespace pendrel {

namespace {

// Beyond every moment a history holds: no bar is left out.
constexpr double kNoTimeLimit = 10000;
// Room at the left of the date cell for the selected row's triangle.
constexpr int kTriangleRoom = 10;
constexpr int kTextMargin = 2;

bool RightAlignedColumn(int column) {
  return column == 1 || column == 3 || column == 4 || column == kRecordVolumeColumn;
}

// The slot of the plain Volume series when the history draws it in a panel
// of its own; -1 otherwise.
int VolumePanelSlot(const TTime_Set& history) {
  TSlotSet own;
  history.IndicatorSlotsOfGroup(true, own);
  // The lowest matching slot wins; the small chart has room for one volume panel.
  for (int slot = 0; slot < kSlotCount; ++slot)
    if (own.test(static_cast<std::size_t>(slot)) &&
        IsVolumeSettings(history.Slots.IndicatorSettings[static_cast<std::size_t>(slot)]))
      return slot;
  return -1;
}

}  // namespace

void TRecordGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  // The column indexes both colour tables, so it is held to 0..6; an invalid index, whose column
  // is -1, paints as column 0.
  const int column = std::clamp(index.column(), 0, 6);
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  const QRect& r = option.rect;
  painter->save();
  painter->fillRect(r, platform::ToQColor(selected ? kRecordSelectedColours[column]
                                                   : kRecordDataColours[column]));
  if (selected && column == 0) {
    // In a cell at left 0, top 0 and height 20 the points are (2,6), (2,14) and (6,10), well left
    // of the date text, which starts at 12.
    const int mid = r.top() + r.height() / 2;
    const QPoint triangle[3] = {QPoint(r.left() + 2, mid - 4), QPoint(r.left() + 2, mid + 4),
                                QPoint(r.left() + 6, mid)};
    painter->setPen(Qt::red);
    painter->setBrush(Qt::red);
    painter->drawPolygon(triangle, 3);
  }
  QFont font = option.font;
  // The font has to be set before the width is measured below, or the fit would be judged by
  // another font.
  if (column == kRecordVolumeColumn) font = QFont("Arial", 8);
  painter->setFont(font);
  painter->setPen(option.palette.color(QPalette::Text));
  const QString text = index.data(Qt::DisplayRole).toString();
  QRect area = r.adjusted(kTextMargin + (column == 0 ? kTriangleRoom : 0), 0, -kTextMargin, 0);
  // A text too wide for its cell keeps its start in view.
  const bool fits = painter->fontMetrics().horizontalAdvance(text) <= area.width();
  // Right alignment of a text wider than the cell would push its start out at the left, so such a
  // text falls back to the left edge.
  const Qt::Alignment horizontal =
      RightAlignedColumn(column) && fits ? Qt::AlignRight : Qt::AlignLeft;
  painter->drawText(area, static_cast<int>(horizontal | Qt::AlignVCenter), text);
  painter->restore();
}

// Draws a square, "!", "B" and the text in fixed places. x moves on whether or not a mark is
// drawn, so the texts of all items line up: with a "W" 11 wide and the left edge at 0, they stand
// at 2, 14, 25 and 38. An item that was not parsed shows no marks and takes the failure colour in
// place of text_colour.
void DrawDetectionItem(QPainter& painter, const QRect& rect, const QString& text, bool parsed,
                       bool several, bool descending, const QColor& text_colour) {
  painter.save();
  const int mid = rect.top() + rect.height() / 2;
  int x = rect.left() + 2;
  if (parsed) {
    painter.setPen(platform::ToQColor(platform::clBlue));
    painter.setBrush(platform::ToQColor(platform::clLime));
    painter.drawRect(x, mid - 4, 8, 8);
  }
  x += 12;
  QFont bold = painter.font();
  bold.setBold(true);
  const QFont plain = painter.font();
  // Measured while the plain font is still set; both marks get this width although they are drawn
  // in bold.
  const int mark_width = painter.fontMetrics().horizontalAdvance("W");
  if (parsed && several) {
    painter.setFont(bold);
    painter.setPen(platform::ToQColor(platform::clRed));
    painter.drawText(QRect(x, rect.top(), mark_width, rect.height()), Qt::AlignCenter, "!");
  }
  x += mark_width;
  if (parsed && descending) {
    painter.setFont(bold);
    painter.setPen(platform::ToQColor(platform::clPurple));
    painter.drawText(QRect(x, rect.top(), mark_width, rect.height()), Qt::AlignCenter, "B");
  }
  x += mark_width + 2;
  painter.setFont(plain);
  painter.setPen(parsed ? text_colour : platform::ToQColor(kDetectionFailedColour));
  painter.drawText(QRect(x, rect.top(), rect.right() - x, rect.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text);
  painter.restore();
}

void TDetectionItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  // The base class paint is not called, so the selection background has to be filled here, before
  // the item is drawn over it.
  if (selected) painter->fillRect(option.rect, option.palette.highlight());
  painter->save();
  // DrawDetectionItem derives its plain and bold fonts from the painter, so the item's font goes
  // in first.
  painter->setFont(option.font);
  DrawDetectionItem(*painter, option.rect, index.data(Qt::DisplayRole).toString(),
                    index.data(kDetectionParsedRole).toBool(),
                    index.data(kDetectionSeveralRole).toBool(),
                    index.data(kDetectionDescendingRole).toBool(),
                    option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  painter->restore();
}

TDetectionComboBox::TDetectionComboBox(QWidget* parent) : QComboBox(parent) {
  // The view does not take ownership of a delegate; the combo as its parent deletes it.
  setItemDelegate(new TDetectionItemDelegate(this));
}

void TDetectionComboBox::SetItemMarks(int index, bool parsed, bool several, bool descending) {
  setItemData(index, parsed, kDetectionParsedRole);
  setItemData(index, several, kDetectionSeveralRole);
  setItemData(index, descending, kDetectionDescendingRole);
  // Asks for a repaint of the closed field, which shows the marks when this is the current item.
  update();
}

void TDetectionComboBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // The style gets neither text nor icon, so what stands in the field comes from DrawDetectionItem
  // alone.
  option.currentText.clear();
  option.currentIcon = QIcon();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const int current = currentIndex();
  // With nothing selected the index is -1 and the field stays bare.
  if (current < 0) return;
  const QRect field =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  // The marks have fixed places whatever the width; the clip keeps them off the arrow button in a
  // narrow combo.
  painter.setClipRect(field);
  DrawDetectionItem(
      painter, field, itemText(current), itemData(current, kDetectionParsedRole).toBool(),
      itemData(current, kDetectionSeveralRole).toBool(),
      itemData(current, kDetectionDescendingRole).toBool(), palette().color(QPalette::Text));
}

void DrawRecordChart(TPerBarTable& dynamics, platform::TCanvas& canvas, const TRect& r,
                     std::int32_t first_bar) {
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(r.Left, r.Top, r.Right, r.Bottom);
  TTime_Set& h = dynamics.History();
  // Has to come before the clamp, which needs a lower bound not above the upper one; bars count
  // from 1, so an empty history would give 1..0. The chart is then a plain white area.
  if (h.BarCount() == 0) return;
  first_bar = std::clamp(first_bar, 1, h.BarCount());
  // The span starts one tick before the first bar and ends five ticks after the last, within the
  // limits of the table: bars at 100 and 110 with a tick of 1 give 99..115 if the limits are
  // wider.
  const double t1 = std::max(dynamics.FirstMoment(), h.Bar(first_bar)->Moment - h.TimeTick);
  const double t2 = std::min(dynamics.LastMoment(), h.Bar(h.BarCount())->Moment + 5 * h.TimeTick);
  // The ranges of this span are the small chart's only: the main chart's
  // view keeps its own.
  const auto view_min = h.ViewMin;
  const auto view_max = h.ViewMax;
  if (t2 > t1) {
    // The ranges are stored in the history, not passed on, so they must be computed before the
    // drawing calls below.
    ComputeFieldRangesInTime(h, false, t1, t2, kNoTimeLimit);
    const int height = r.Bottom - r.Top;
    const int volume_slot = VolumePanelSlot(h);
    // With a height of 200, prices take 0..100, volume 100..150 and the time scale 150..200;
    // without a volume panel prices reach down to 150. Multiplying before dividing keeps the
    // integer percentages exact to a pixel.
    const int price_bottom = r.Top + height * (volume_slot >= 0 ? 50 : 75) / 100;
    const int scale_top = r.Top + height * 75 / 100;
    const TRect prices{r.Left, r.Top, r.Right, price_bottom};
    if (volume_slot >= 0) {
      const auto v = static_cast<std::size_t>(volume_slot);
      DrawFieldByTime(h, canvas, TRect{r.Left, price_bottom, r.Right, scale_top}, volume_slot,
                      h.Slots.NormalColour[v], h.Slots.SelectColour[v], kSlotHistogram, t1, t2, 0,
                      -1, kNoTimeLimit);
    }
    if (dynamics.PriceBarsShown())
      DrawChartByTime(h, canvas, prices, Program().StockColor, 0, t1, t2, 0, kNoTimeLimit);
    // Drawn after the price bars, so the indicator lines lie on top of them, and drawn even when
    // the bars are switched off.
    TSlotSet over_prices;
    h.IndicatorSlotsOfGroup(false, over_prices);
    DrawFieldsByTime(h, canvas, prices, over_prices, h.Slots.NormalColour, h.Slots.SelectColour,
                     kSlotLine, t1, t2, 0, kNoTimeLimit);
    canvas.pen = platform::TPen{platform::clBlack, 1};
    canvas.MoveTo(r.Left, price_bottom);
    canvas.LineTo(r.Right, price_bottom);
    DrawTimeScaleLabels(&h.TradeTime, canvas, TRect{r.Left, scale_top, r.Right, r.Bottom}, {}, true,
                        nullptr, Program().StandardFontName, dynamics.SeriesZoneHours(), t1, t2);
  }
  // No path may return between the copies above and this point, or the main chart would be left
  // with the ranges of the small span.
  h.ViewMin = view_min;
  h.ViewMax = view_max;
  // The red middle line comes last, above the series, and is drawn even when the time span is
  // empty.
  const int middle = r.Left + (r.Right - r.Left) / 2;
  canvas.pen = platform::TPen{platform::clRed, 1};
  canvas.MoveTo(middle, r.Bottom - 1);
  canvas.LineTo(middle, r.Top - 1);
}

}  // namespace pendrel
