#pragma once
// The object-set chooser: one program-wide modal dialog in which the user
// ticks chart objects, aspects, zodiac signs or houses. It is made once at
// start and reached through ChooseObjectSet, which hands it the set chosen
// so far, the members that may be offered, a caption, the kind of members
// and the most members that may be ticked. For chart objects the user can
// keep named sets ("Customize"), stored in "Standard_Set_0_0.ini".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "astro_events/options/customized_sets.h"
#include "foundation/chart/object_set.h"
#include "foundation/ui/base_forms.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class TGlyphPanel;

class TDD_ObjSet : public TQoraFontForm {
  Q_OBJECT

 public:
  static constexpr int kCheckBoxWidth = 120;
  static constexpr int kGlyphPanelWidth = 20;

  // Reads the customized sets of kind 0.
  explicit TDD_ObjSet(QWidget* parent = nullptr);

  // 0 chart objects 0..39, 1 aspects 1..AspectsInUse(), 2 signs 1..12, 3
  // houses 1..12.
  std::uint8_t Kind = 0;
  // The most members that may be ticked.
  std::uint8_t Limit = 250;
  int FirstMember = 0;
  int LastMember = 39;
  pendrel::ObjectSet Offered;
  pendrel::ObjectSet Chosen;
  // The members of the three group buttons of the kind.
  std::array<pendrel::ObjectSet, 3> Groups;
  std::vector<pendrel::TStandarts> CustomizedSets;

  // One check box and one glyph panel per offered member of the kind's
  // range, laid out in columns, with the group buttons of the kind.
  void FormShow();
  // The check boxes and glyph panels go.
  void FormClose();

  // The offered members ticked now.
  pendrel::ObjectSet TickedMembers() const;
  bool Ticked(int member) const;
  // Ticks or unticks a member as a click would, with the limit test.
  void SetTicked(int member, bool ticked);
  // The member's check box; nullptr when it is not offered.
  QCheckBox* MemberBox(int member) const;

  // "Все", "Очистка" and the group buttons (0..2).
  void TickAllClick();
  void ClearClick();
  void GroupClick(int group);
  void AddToSetClick();
  void ChooseClick();
  void DeleteClick();
  // The customized sets of the dialog's kind from its file.
  void ReadCustomizedSets();
  // Every cell placed by the height of the check-box area.
  void LayOutCells();

  QScrollArea* ScrollBox1;  // the check-box area
  QWidget* CellArea;        // its contents
  QPushButton* BitBtnAll;
  QPushButton* BitBtnClear;
  std::array<QPushButton*, 3> GroupButtons{};
  QLabel* PanelCount;
  QPushButton* SpeedButtonCustomize;
  QWidget* PanelSets;
  QListWidget* ListBox1;
  QPushButton* BitBtnAdd;
  QPushButton* BitBtnChoose;
  QPushButton* BitBtnDelete;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // The check-box area's own resizes lay the cells out again: its height is
  // known only once the dialog has been laid out on its first show.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateCells();
  // After member `clicked` changed: the ticks held to the limit.
  void LimitTest(int clicked);
  void RefreshMarks();
  void WriteAndReadBack();
  void Finish(int result);

  struct TCell {
    int Member = 0;
    QCheckBox* Box = nullptr;
    TGlyphPanel* Glyph = nullptr;
  };
  std::vector<TCell> cells_;
  int cell_width_ = 0;
  int row_height_ = 0;
  bool in_limit_test_ = false;
};

namespace pendrel {

// The one dialog, made at start as a window of `owner` (the main window).
TDD_ObjSet& ObjectSetDialog(QWidget* owner = nullptr);

// The members of `offered` within the kind's range shown with those of
// `chosen` ticked; OK makes the ticked ones the chosen set, Cancel leaves
// it. A kind outside 0..3 offers nothing and leaves the set as it is.
void ChooseObjectSet(ObjectSet& chosen, const ObjectSet& offered, const std::string& caption,
                     std::uint8_t kind, std::uint8_t limit);

}  // namespace pendrel
