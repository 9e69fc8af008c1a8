/*
 * Keeps a list of check items as '|'-separated strings and draws and operates them as rows of a
 * scrolling list box. Every property of an item except its object pointer lives in its string, so
 * the getters parse it and the setters rewrite one field of it. The strings class reports each
 * change through two hooks: a changed count makes the box drop its current row and recompute the
 * scroll range, while a changed item only repaints. Mouse and keyboard handlers go through
 * SetItemIndex and Toggle, and painting reads everything back from the strings.
 */
#include "foundation/ui/check_list_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "foundation/text/number_text.h"
#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"

using pendrel::platform::ToQt;

namespace {

// The order of the fields in a stored string: "1|Sun|1|7" is a checked, enabled item with text
// "Sun" and tag 7.
constexpr int kStateField = 0;
constexpr int kTextField = 1;
constexpr int kEnabledField = 2;
constexpr int kTagField = 3;
constexpr char kGlyphMark[] = "SetQoradineFont@";

// a * b / c rounded to the nearest integer, halves away from zero; -1 for
// c = 0.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  // Multiplying as double keeps a * b from overflowing int.
  return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

std::int32_t IntOr(const std::string& s, std::int32_t fallback) {
  std::int32_t v = 0;
  return pendrel::StrToIntCheck(s, v) ? v : fallback;
}

}  // namespace

// ---- Stored form -----------------------------------------------------------

std::string CheckListField(const std::string& stored, int field, const std::string& missing) {
  // Skips `field` bars, then takes the text up to the next bar or the end. Only a field that is
  // absent gives `missing`; one that is present but empty gives an empty string, as field 1 of
  // "1||0" does.
  std::size_t start = 0;
  for (int i = 0; i < field; ++i) {
    const std::size_t bar = stored.find('|', start);
    if (bar == std::string::npos) return missing;
    start = bar + 1;
  }
  const std::size_t end = stored.find('|', start);
  return stored.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

namespace {

std::string FourFields(const std::string& state, const std::string& text,
                       const std::string& enabled, const std::string& tag) {
  return state + "|" + text + "|" + enabled + "|" + tag;
}

TCheckBoxState StateOf(const std::string& stored) {
  const std::string s = CheckListField(stored, kStateField, "0");
  if (s == "1") return cbChecked;
  if (s == "2") return cbGrayed;
  return cbUnchecked;
}

std::string TextOf(const std::string& stored) {
  // A string without a bar has no text field and is itself the text.
  return CheckListField(stored, kTextField, stored);
}

}  // namespace

std::string CheckListStoredForm(const std::string& s) {
  // Any '|' makes the input count as stored form, so a plain text must not contain one. "Sun"
  // becomes "0|Sun|1|0", and "2|Sun" becomes "2|Sun|1|0".
  if (s.find('|') == std::string::npos) return FourFields("0", s, "1", "0");
  // The enum's numbers are what is stored, so they must match the "1" and "2" that StateOf
  // recognises.
  const std::string state = std::to_string(static_cast<int>(StateOf(s)));
  const bool enabled = IntOr(CheckListField(s, kEnabledField, "1"), 1) != 0;
  const std::int32_t tag = IntOr(CheckListField(s, kTagField, "0"), 0);
  return FourFields(state, TextOf(s), enabled ? "1" : "0", std::to_string(tag));
}

std::string CheckListDisplayText(const std::string& text, bool& glyph_font) {
  glyph_font = false;
  if (text.find(kGlyphMark) == std::string::npos) return text;
  glyph_font = true;
  // Keeps what stands between the first two '@', or all after the first when there is no second:
  // "SetQoradineFont@AB@x" gives "AB".
  const std::size_t at = text.find('@');
  const std::size_t next = text.find('@', at + 1);
  return text.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
}

// ---- TCheckListStrings ---------------------------------------------------

void TCheckListStrings::CheckIndex(std::int32_t index) const {
  // The accessors cast the index to size_t, which would turn -1 into a huge position, so this
  // check has to run before them.
  if (index < 0 || index >= Count()) pendrel::ThrowListIndexError(index);
}

std::string TCheckListStrings::Get(std::int32_t index) const {
  CheckIndex(index);
  return TextOf(items_[static_cast<std::size_t>(index)].stored);
}

std::string TCheckListStrings::Stored(std::int32_t index) const {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)].stored;
}

void* TCheckListStrings::Objects(std::int32_t index) const {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)].object;
}

void TCheckListStrings::Put(std::int32_t index, const std::string& s) {
  CheckIndex(index);
  // Replaces the whole string, not just the text: putting back the plain text that Get returned
  // resets the item to unchecked, enabled and tag 0. The object pointer is kept.
  items_[static_cast<std::size_t>(index)].stored = CheckListStoredForm(s);
  if (OnItemChange) OnItemChange(index);
}

std::int32_t TCheckListStrings::Add(const std::string& s) {
  return AddObject(s, nullptr);
}

std::int32_t TCheckListStrings::AddObject(const std::string& s, void* object) {
  items_.push_back(Item{CheckListStoredForm(s), object});
  if (OnCountChange) OnCountChange();
  return Count() - 1;
}

void TCheckListStrings::Insert(std::int32_t index, const std::string& s) {
  // Unlike the other index checks, this one admits Count(), which appends.
  if (index < 0 || index > Count()) pendrel::ThrowListIndexError(index);
  items_.insert(items_.begin() + index, Item{CheckListStoredForm(s), nullptr});
  if (OnCountChange) OnCountChange();
}

void TCheckListStrings::Delete(std::int32_t index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
  if (OnCountChange) OnCountChange();
}

void TCheckListStrings::Clear() {
  // An already empty list reports no change, so the hook does not run for nothing.
  if (items_.empty()) return;
  items_.clear();
  if (OnCountChange) OnCountChange();
}

void TCheckListStrings::Sort() {
  Sort(false);
}

void TCheckListStrings::Sort(bool force) {
  if (sorted_ && !force) return;
  // Letter case ignored, Cyrillic letters included.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    return ToQt(TextOf(a.stored)).compare(ToQt(TextOf(b.stored)), Qt::CaseInsensitive) < 0;
  });
  // The count is the same, so -1 asks for a repaint of all rows instead of the count hook, which
  // would drop the current row.
  if (OnItemChange) OnItemChange(-1);
}

void TCheckListStrings::SetSorted(bool sorted) {
  if (sorted == sorted_) return;
  // The sort is forced and done before the flag is set. Turning the flag off leaves the items in
  // their present order.
  if (sorted) Sort(true);
  sorted_ = sorted;
}

void TCheckListStrings::SetField(std::int32_t index, int field, const std::string& value) {
  CheckIndex(index);
  std::string& stored = items_[static_cast<std::size_t>(index)].stored;
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Splits at every bar, the last part running to the end, so that one part can be replaced and
  // the rest joined again unchanged: field 0 of "0|Sun|1|0" set to "1" gives "1|Sun|1|0".
  for (;;) {
    const std::size_t bar = stored.find('|', start);
    parts.push_back(
        stored.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  while (static_cast<int>(parts.size()) <= field) parts.emplace_back();
  parts[static_cast<std::size_t>(field)] = value;
  stored = parts[0];
  for (std::size_t i = 1; i < parts.size(); ++i) stored += "|" + parts[i];
  // All the setters for state, enabled and tag end here, so each of them repaints its row through
  // this hook.
  if (OnItemChange) OnItemChange(index);
}

TCheckBoxState TCheckListStrings::State(std::int32_t index) const {
  return StateOf(Stored(index));
}

void TCheckListStrings::SetState(std::int32_t index, TCheckBoxState state) {
  SetField(index, kStateField, std::to_string(static_cast<int>(state)));
}

bool TCheckListStrings::Enabled(std::int32_t index) const {
  return IntOr(CheckListField(Stored(index), kEnabledField, "1"), 1) != 0;
}

void TCheckListStrings::SetEnabled(std::int32_t index, bool enabled) {
  SetField(index, kEnabledField, enabled ? "1" : "0");
}

std::int32_t TCheckListStrings::Tag(std::int32_t index) const {
  return IntOr(CheckListField(Stored(index), kTagField, "0"), 0);
}

void TCheckListStrings::SetTag(std::int32_t index, std::int32_t tag) {
  SetField(index, kTagField, std::to_string(tag));
}

// ---- TQoraCheckListBox ---------------------------------------------------

TQoraCheckListBox::TQoraCheckListBox(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);
  viewport()->setBackgroundRole(QPalette::Base);
  // The hooks hold `this`, so changes made directly on the strings reach the box as well.
  items_.OnCountChange = [this] { AdjustRows(); };
  items_.OnItemChange = [this](std::int32_t index) {
    if (index < 0)
      viewport()->update();
    else
      RepaintRow(index);
  };
  connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(),
          [this] { viewport()->update(); });
  // The row height has to be known before ApplyIntegralHeight divides by it.
  UpdateRowHeight();
  resize(121, 97);
  ApplyIntegralHeight();
}

void TQoraCheckListBox::SetItems(const std::vector<std::string>& strings) {
  const auto on_count = items_.OnCountChange;
  items_.OnCountChange = nullptr;  // one adjustment for the whole copy
  items_.Clear();
  for (const std::string& s : strings) items_.Add(s);
  items_.OnCountChange = on_count;
  // The hook was silent during the copy, so the current row and the scroll range are brought up to
  // date here by hand.
  AdjustRows();
}

void TQoraCheckListBox::AdjustRows() {
  // After an insertion or deletion the old index could name another item, so no row stays current.
  item_index_ = -1;
  UpdateScrollBar();
  viewport()->update();
}

void TQoraCheckListBox::UpdateScrollBar() {
  // The scroll bar counts rows, not pixels. With 20 rows of 16 pixels in a viewport 93 high, 5
  // whole rows fit and the bar runs from 0 to 15.
  const int visible = std::max(1, viewport()->height() / std::max(1, row_height_));
  verticalScrollBar()->setRange(0, std::max(0, RowCount() - visible));
  verticalScrollBar()->setPageStep(visible);
}

void TQoraCheckListBox::SetItemIndex(std::int32_t index) {
  if (index == item_index_) return;
  const std::int32_t old = item_index_;
  item_index_ = index;
  // Both rows are repainted after item_index_ has changed, because the cell drawing compares
  // against it to choose the background.
  if (old >= 0) RepaintRow(old);
  if (index >= 0) {
    MakeVisible(index);
    RepaintRow(index);
  }
}

void TQoraCheckListBox::MakeVisible(std::int32_t row) {
  QScrollBar* bar = verticalScrollBar();
  if (row < bar->value())
    bar->setValue(row);
  else if (row >= bar->value() + bar->pageStep())
    bar->setValue(row - bar->pageStep() + 1);
}

void TQoraCheckListBox::SetChecked(std::int32_t index, TCheckBoxState state) {
  items_.SetState(index, state);  // repaints the row
}

void TQoraCheckListBox::Toggle(std::int32_t index) {
  // The -1 test comes first because Enabled throws an index error for it; the space key passes -1
  // when no row is current.
  if (index == -1 || !items_.Enabled(index)) return;
  TCheckBoxState next = cbUnchecked;
  const TCheckBoxState now = items_.State(index);
  // The first order leads a grayed item to unchecked. The second runs unchecked, grayed, checked
  // and round again; the third runs unchecked, checked, grayed and round again.
  switch (CheckOrder) {
    case coCheckUncheck:
      next = now == cbUnchecked ? cbChecked : cbUnchecked;
      break;
    case coCheckUncheckGray:
      next = now == cbUnchecked ? cbGrayed : now == cbChecked ? cbUnchecked : cbChecked;
      break;
    case coCheckGrayUncheck:
      next = now == cbUnchecked ? cbChecked : now == cbChecked ? cbGrayed : cbUnchecked;
      break;
  }
  // The first event comes while the item still holds its old state, the second once the new one is
  // stored. SetChecked called directly raises neither and does not ask whether the item is
  // enabled.
  if (OnStateChange) OnStateChange(this, index, next);
  SetChecked(index, next);
  if (OnStateChanged) OnStateChanged(this, index, next);
}

void TQoraCheckListBox::SetCheckCtl3D(bool on) {
  if (on == check_ctl3d_) return;
  check_ctl3d_ = on;
  viewport()->update();
}

void TQoraCheckListBox::SetGrayCheckMark(bool on) {
  if (on == gray_check_mark_) return;
  gray_check_mark_ = on;
  viewport()->update();
}

void TQoraCheckListBox::SetCheckStyle(TCheckStyle style) {
  if (style == check_style_) return;
  check_style_ = style;
  viewport()->update();
}

void TQoraCheckListBox::SetIntegralHeight(bool on) {
  if (on == integral_height_) return;
  integral_height_ = on;
  if (on) ApplyIntegralHeight();
}

void TQoraCheckListBox::SetShowFocusRect(bool on) {
  if (on == show_focus_rect_) return;
  show_focus_rect_ = on;
  if (hasFocus() && item_index_ >= 0) RepaintRow(item_index_);
}

void TQoraCheckListBox::SetCtl3D(bool on) {
  if (on == ctl3d_) return;
  ctl3d_ = on;
  setFrameShape(on ? QFrame::StyledPanel : QFrame::Box);
  setFrameShadow(on ? QFrame::Sunken : QFrame::Plain);
  setLineWidth(1);
  // The border allowance depends on ctl3d_, so the height is fitted again after the change.
  if (integral_height_) ApplyIntegralHeight();
}

void TQoraCheckListBox::UpdateRowHeight() {
  // The font's height in pixels at the screen's logical resolution, with a
  // fifth more for the line gap.
  const int points = font().pointSize() > 0 ? font().pointSize() : 8;
  // At 8 points and 96 dpi: 11 pixels, a fifth more gives 13, plus 3 makes 16. CheckSize is the
  // lower limit so that the check box always fits in its row.
  row_height_ = std::max(CheckSize, MulDiv(MulDiv(points, logicalDpiY(), 72), 120, 100) + 3);
  UpdateScrollBar();
}

void TQoraCheckListBox::ApplyIntegralHeight() {
  // The resize below can come back here through resizeEvent; the flag stops that second round.
  if (!integral_height_ || adjusting_height_) return;
  adjusting_height_ = true;
  const int border = ctl3d_ ? 4 : 2;
  // A height of 97 with rows of 16 gives 6 rows and, with the border of 4, a target of 100.
  // Fitting 100 again gives 6 rows as well, so the height settles.
  const int rows = std::max(1, height() / row_height_);
  const int target = rows * row_height_ + border;
  if (target != height()) resize(width(), target);
  adjusting_height_ = false;
}

void TQoraCheckListBox::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  ApplyIntegralHeight();
  // Runs after the height has been fitted, so that the page step counts the rows of the final
  // size.
  UpdateScrollBar();
}

void TQoraCheckListBox::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    UpdateRowHeight();
    ApplyIntegralHeight();
    viewport()->update();
  } else if (event->type() == QEvent::EnabledChange) {
    viewport()->update();
  }
}

std::int32_t TQoraCheckListBox::RowAt(QPoint viewport_point) const {
  // Integer division rounds toward zero, so without this test a point just above the viewport
  // would count as the first visible row.
  if (viewport_point.y() < 0) return -1;
  const std::int32_t row = verticalScrollBar()->value() + viewport_point.y() / row_height_;
  return row < RowCount() ? row : -1;
}

void TQoraCheckListBox::RepaintRow(std::int32_t row) {
  // Uses the same row geometry as paintEvent, so the update covers just that row's cell.
  const int top = (row - verticalScrollBar()->value()) * row_height_;
  viewport()->update(QRect(0, top, viewport()->width(), row_height_));
}

void TQoraCheckListBox::mousePressEvent(QMouseEvent* event) {
  QAbstractScrollArea::mousePressEvent(event);
  // The base handler ignores the event, so it is accepted after that call, not before.
  event->accept();
  const QPoint pos = event->position().toPoint();
  const std::int32_t row = RowAt(pos);
  if (row < 0 || row >= items_.Count()) return;
  if (!items_.Enabled(row) && !SelectDisabled) return;
  SetItemIndex(row);
  // The check box column is as wide as the row is high, which is also where DrawCell starts the
  // text. Toggle itself refuses a disabled row that SelectDisabled let become current.
  if (pos.x() <= row_height_ && (CheckMode == cmCheckboxClick || CheckMode == cmBoth)) Toggle(row);
}

void TQoraCheckListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  QAbstractScrollArea::mouseDoubleClickEvent(event);
  event->accept();
  const std::int32_t row = RowAt(event->position().toPoint());
  // Qt sends this event in place of the second press, so the press handler has run once by now.
  // The row must already be current, which leaves out disabled rows the press refused to select.
  if (row >= 0 && row == item_index_ && (CheckMode == cmDoubleClick || CheckMode == cmBoth))
    Toggle(row);
}

void TQoraCheckListBox::keyPressEvent(QKeyEvent* event) {
  const std::int32_t count = items_.Count();
  if (event->key() == Qt::Key_Space) {
    Toggle(item_index_);
    event->accept();
    return;
  }
  const int key = event->key();
  if (key != Qt::Key_Home && key != Qt::Key_End && key != Qt::Key_Up && key != Qt::Key_Down) {
    // Other keys, such as Page Up and Page Down, go to the base class, which may scroll but does
    // not move the current row.
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  event->accept();
  if (count == 0) return;
  const std::int32_t cur = item_index_;
  auto usable = [this](std::int32_t i) { return SelectDisabled || items_.Enabled(i); };
  // Stays -1 when no usable row lies in the key's direction, and the current row is then kept.
  // With no current row (-1), Down starts at row 0, End searches the whole list and Up finds
  // nothing.
  std::int32_t target = -1;
  if (key == Qt::Key_Home) {
    // The first usable item before the current one (any, when none is current).
    const std::int32_t end = cur < 0 ? count : cur;
    for (std::int32_t i = 0; i < end && target < 0; ++i)
      if (usable(i)) target = i;
  } else if (key == Qt::Key_End) {
    for (std::int32_t i = count - 1; i > cur && target < 0; --i)
      if (usable(i)) target = i;
  } else if (key == Qt::Key_Up) {
    for (std::int32_t i = cur - 1; i >= 0 && target < 0; --i)
      if (usable(i)) target = i;
  } else {
    for (std::int32_t i = cur + 1; i < count && target < 0; ++i)
      if (usable(i)) target = i;
  }
  if (target >= 0) SetItemIndex(target);
}

void TQoraCheckListBox::paintEvent(QPaintEvent* event) {
  QPainter p(viewport());
  const int first = verticalScrollBar()->value();
  const int width = viewport()->width();
  for (std::int32_t row = first; row < RowCount(); ++row) {
    const QRect r(0, (row - first) * row_height_, width, row_height_);
    // Rows below the viewport are not visited; a last row that is only partly visible is still
    // drawn.
    if (r.top() > viewport()->height()) break;
    if (r.intersects(event->rect())) DrawCell(p, row, r);
  }
}

void TQoraCheckListBox::DrawCheckBox(QPainter& p, const QRect& box, TCheckBoxState state) {
  const QColor black(Qt::black);
  const QColor shadow = palette().color(QPalette::Dark);
  const QColor face = palette().color(QPalette::Button);
  const QColor highlight = palette().color(QPalette::Light);
  const QColor window = palette().color(QPalette::Base);
  const bool new_style = NewCheckStyle();
  const int l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
  // Two nested one-pixel frames, dark at the top left and light at the bottom right, make the box
  // look sunken.
  if (check_ctl3d_) {
    p.setPen(shadow);
    p.drawLine(l, t, r, t);
    p.drawLine(l, t, l, b);
    p.setPen(black);
    p.drawLine(l + 1, t + 1, r - 1, t + 1);
    p.drawLine(l + 1, t + 1, l + 1, b - 1);
    p.setPen(face);
    p.drawLine(l + 1, b - 1, r - 1, b - 1);
    p.drawLine(r - 1, t + 1, r - 1, b - 1);
    p.setPen(highlight);
    p.drawLine(l, b, r, b);
    p.drawLine(r, t, r, b);
  } else {
    p.setPen(new_style ? shadow : black);
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen makes drawRect reach one pixel beyond the rectangle at the right and bottom,
    // hence -2 there for a frame that lies one pixel inside the box on all sides.
    p.drawRect(box.adjusted(1, 1, -2, -2));
  }
  const QRect inside = box.adjusted(2, 2, -2, -2);
  // A flat old-style box keeps the plain background when grayed and shows the state by the dot
  // pattern below instead.
  const bool gray_face = state == cbGrayed && (new_style || check_ctl3d_);
  p.fillRect(inside, gray_face ? face : window);
  if (state == cbUnchecked) return;
  const QColor mark = state == cbGrayed && gray_check_mark_ ? shadow : black;
  const QRect m = box.adjusted(3, 3, -3, -3);
  p.setPen(mark);
  if (new_style) {
    const int left = m.left();
    const int mid = box.top() + box.height() / 2 + 1;
    // The tick is drawn three times, each one pixel lower, to give it thickness. Its size is fixed
    // at 7 pixels across and does not follow the box.
    for (int k = -1; k <= 1; ++k) {
      p.drawLine(left, mid + k, left + 2, mid + 2 + k);
      p.drawLine(left + 2, mid + 2 + k, left + 7, mid - 3 + k);
    }
  } else if (state == cbGrayed && !check_ctl3d_) {
    // Every other line starts one pixel further right, which gives a checkerboard of dots.
    for (int y = m.top(); y <= m.bottom(); ++y)
      for (int x = m.left() + ((y - m.top()) & 1); x <= m.right(); x += 2) p.drawPoint(x, y);
  } else {
    p.drawLine(m.topLeft(), m.bottomRight());
    p.drawLine(m.bottomLeft(), m.topRight());
    if (check_ctl3d_) {
      // A second pair of diagonals, shifted by one pixel, thickens the cross.
      p.drawLine(m.topLeft() + QPoint(1, 0), m.bottomRight() + QPoint(0, -1));
      p.drawLine(m.bottomLeft() + QPoint(1, 0), m.topRight() + QPoint(0, 1));
    }
  }
}

void TQoraCheckListBox::DrawCell(QPainter& p, std::int32_t row, const QRect& r) {
  p.setFont(font());
  // The current row in light cyan (0x00BBGGRR FFFFB3).
  const QColor background =
      row == item_index_ ? QColor(0xB3, 0xFF, 0xFF) : palette().color(QPalette::Base);
  p.fillRect(r, background);
  // A row without an item gets the background only; the item calls below would throw for it.
  if (items_.Count() == 0 || row >= items_.Count()) return;

  // Centres the box in the row; the offset cannot be negative because UpdateRowHeight keeps rows
  // at least CheckSize high.
  const int offset = (r.height() - CheckSize) / 2;
  DrawCheckBox(p, QRect(r.left() + offset, r.top() + offset, CheckSize, CheckSize),
               items_.State(row));

  const bool enabled = items_.Enabled(row) && isEnabled();
  // The colour belongs to the row number, not to the item, so it stays in place when Insert or
  // Sort moves the items. Rows from kColorRows on are black.
  const pendrel::platform::TColor color =
      row < kColorRows ? ItemColors[static_cast<std::size_t>(row)] : pendrel::platform::clBlack;
  p.setPen(enabled ? pendrel::platform::ToQColor(color) : palette().color(QPalette::Dark));
  const QRect text_rect = r.adjusted(row_height_, 0, 0, 0);
  bool glyph = false;
  const std::string text = CheckListDisplayText(items_.Get(row), glyph);
  if (glyph) {
    QFont glyph_font = font();
    glyph_font.setFamily(pendrel::platform::kGlyphFontName);
    const QSizeF size = pendrel::platform::GlyphTextSize(glyph_font, text);
    // Glyph text goes out as its raw codes, without the ToQt conversion used for ordinary text,
    // and is centred in the row by its measured height.
    pendrel::platform::DrawGlyphText(
        p, glyph_font,
        QPointF(text_rect.left(), text_rect.top() + (text_rect.height() - size.height()) / 2),
        text);
  } else {
    p.drawText(text_rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ToQt(text));
  }
  if (show_focus_rect_ && hasFocus() && row == item_index_) {
    QPen pen(Qt::black);
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Shortened by one pixel because the pen would otherwise draw the right and bottom edges
    // outside the row, where repainting this row alone would not clear them.
    p.drawRect(r.adjusted(0, 0, -1, -1));
  }
}
