#pragma once
// The program's own check-list box: a one-column grid whose rows show a
// check box (unchecked, checked or grayed) and a text, can be disabled and
// coloured one by one, and can draw a text in the glyph font. Its items keep
// the check state, the enabled flag and a tag inside each stored string,
// "state|text|enabled|tag". This is not the settings file's check-list kind
// (TCheckListBox): the control-state writer leaves it alone.
#include <QAbstractScrollArea>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/lists/list_error.h"
#include "platform/canvas.h"

enum TCheckBoxState : std::uint8_t { cbUnchecked = 0, cbChecked = 1, cbGrayed = 2 };

// The items of the grid. A string given with a "|" is read field by field
// (missing fields take their defaults: state 0, the whole string as text,
// enabled 1, tag 0) and stored again in the four-field form; one without is
// stored as "0|" + string + "|1|0". Get returns the text field. Bad indexes
// raise EListError before anything changes.
class TCheckListStrings {
 public:
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  std::string Get(std::int32_t index) const;
  void Put(std::int32_t index, const std::string& s);
  // Returns the new item's index (the end: items are never placed by sort
  // order, even while Sorted is on).
  std::int32_t Add(const std::string& s);
  std::int32_t AddObject(const std::string& s, void* object);
  void Insert(std::int32_t index, const std::string& s);
  void Delete(std::int32_t index);
  void Clear();
  // Sorts by text, letter case ignored; does nothing while Sorted is on.
  void Sort();
  bool Sorted() const { return sorted_; }
  // True sorts the items once; false only clears the flag.
  void SetSorted(bool sorted);

  // The stored four-field string.
  std::string Stored(std::int32_t index) const;
  void* Objects(std::int32_t index) const;
  TCheckBoxState State(std::int32_t index) const;
  void SetState(std::int32_t index, TCheckBoxState state);
  bool Enabled(std::int32_t index) const;
  void SetEnabled(std::int32_t index, bool enabled);
  std::int32_t Tag(std::int32_t index) const;
  void SetTag(std::int32_t index, std::int32_t tag);

  // After Add, AddObject, Insert, Delete and Clear.
  std::function<void()> OnCountChange;
  // After Put and field writes with the item's index; after Sort with -1.
  std::function<void(std::int32_t)> OnItemChange;

 private:
  struct Item {
    std::string stored;
    void* object = nullptr;
  };
  void CheckIndex(std::int32_t index) const;
  void SetField(std::int32_t index, int field, const std::string& value);
  void Sort(bool force);

  std::vector<Item> items_;
  bool sorted_ = false;
};

// The "|"-separated part `field` (0-based) of a stored string, or `missing`.
std::string CheckListField(const std::string& stored, int field, const std::string& missing);
// The four-field form of a string as Put stores it.
std::string CheckListStoredForm(const std::string& s);
// What a row shows of its text: the part after "SetQoradineFont@" (up to the
// next "@") in the glyph font when the text holds that mark, else the text.
std::string CheckListDisplayText(const std::string& text, bool& glyph_font);

class TQoraCheckListBox : public QAbstractScrollArea {
  Q_OBJECT

 public:
  enum TCheckStyle { csAutoDetect, csNew, csWin31 };
  enum TCheckOrder { coCheckUncheck, coCheckUncheckGray, coCheckGrayUncheck };
  enum TCheckMode { cmCheckboxClick, cmDoubleClick, cmBoth };
  static constexpr int kColorRows = 2001;

  explicit TQoraCheckListBox(QWidget* parent = nullptr);

  TCheckListStrings& Items() { return items_; }
  const TCheckListStrings& Items() const { return items_; }
  // Copies the strings into the items, then adjusts the rows.
  void SetItems(const std::vector<std::string>& strings);

  std::int32_t ItemIndex() const { return item_index_; }
  void SetItemIndex(std::int32_t index);
  TCheckBoxState Checked(std::int32_t index) const { return items_.State(index); }
  void SetChecked(std::int32_t index, TCheckBoxState state);
  bool ItemEnabled(std::int32_t index) const { return items_.Enabled(index); }
  void SetItemEnabled(std::int32_t index, bool enabled) { items_.SetEnabled(index, enabled); }
  std::int32_t ItemTag(std::int32_t index) const { return items_.Tag(index); }
  void SetItemTag(std::int32_t index, std::int32_t tag) { items_.SetTag(index, tag); }
  bool Sorted() const { return items_.Sorted(); }
  void SetSorted(bool sorted) { items_.SetSorted(sorted); }

  // Gives item `index` its next state by CheckOrder, through the two state
  // events; does nothing for -1 or a disabled item.
  void Toggle(std::int32_t index);

  bool SelectDisabled = true;
  TCheckOrder CheckOrder = coCheckUncheck;
  TCheckMode CheckMode = cmBoth;
  int CheckSize = 13;
  bool CheckCtl3D() const { return check_ctl3d_; }
  void SetCheckCtl3D(bool on);
  bool GrayCheckMark() const { return gray_check_mark_; }
  void SetGrayCheckMark(bool on);
  TCheckStyle CheckStyle() const { return check_style_; }
  void SetCheckStyle(TCheckStyle style);
  bool IntegralHeight() const { return integral_height_; }
  void SetIntegralHeight(bool on);
  bool ShowFocusRect() const { return show_focus_rect_; }
  void SetShowFocusRect(bool on);
  // A sunken border of two pixels; off, a plain one of one pixel.
  bool Ctl3D() const { return ctl3d_; }
  void SetCtl3D(bool on);

  int RowHeight() const { return row_height_; }
  int RowCount() const { return std::max<std::int32_t>(1, items_.Count()); }
  // True when the check marks take the new look (a tick, not a cross).
  bool NewCheckStyle() const { return check_style_ != csWin31; }

  // May change the new state before it is stored.
  std::function<void(TQoraCheckListBox*, std::int32_t, TCheckBoxState&)> OnStateChange;
  std::function<void(TQoraCheckListBox*, std::int32_t, TCheckBoxState)> OnStateChanged;

  // Text colour of each row (0x00BBGGRR), black after creation; rows beyond
  // the table draw black.
  std::array<pendrel::platform::TColor, kColorRows> ItemColors{};

  // Draws row `row` into `r`.
  void DrawCell(QPainter& p, std::int32_t row, const QRect& r);
  // The row under a point of the viewport; -1 below the rows.
  std::int32_t RowAt(QPoint viewport_point) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void AdjustRows();
  void UpdateRowHeight();
  void ApplyIntegralHeight();
  void UpdateScrollBar();
  void RepaintRow(std::int32_t row);
  void MakeVisible(std::int32_t row);
  void DrawCheckBox(QPainter& p, const QRect& box, TCheckBoxState state);

  TCheckListStrings items_;
  std::int32_t item_index_ = -1;
  int row_height_ = 13;
  bool check_ctl3d_ = true;
  bool gray_check_mark_ = false;
  TCheckStyle check_style_ = csAutoDetect;
  bool integral_height_ = true;
  bool show_focus_rect_ = true;
  bool ctl3d_ = true;
  bool adjusting_height_ = false;
};
