// Pages 11 to 15: one object in front of, between or moving towards others,
// the calendar and the void-of-course Moon.
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "event_editors/event_page_conversions.h"
#include "event_editors/ui/editor_pages/page_controls.h"
#include "event_editors/ui/events_model_editor.h"
#include "events/records/event_kind.h"
#include "foundation/ui/mask_edits.h"
#include "platform/check_list_box.h"

using namespace pendrel::editor_pages;
using pendrel::EventKind;
using pendrel::ObjectSet;

namespace {

// A check list shown from a set whose item i is member i + 1.
void ShowSetItems(TCheckListBox* list, const ObjectSet& set) {
  // Sets every item, ticked or not, so that nothing remains from the record shown before.
  for (int i = 0; i < list->count(); ++i) list->SetChecked(i, pendrel::SetItemChecked(set, i, 1));
}
// The inverse of ShowSetItems, with the same shift by one: items 0 and 6 ticked give members 1 and
// 7, and no ticks give an empty set. Change the shift in both or neither.
ObjectSet ReadSetItems(const TCheckListBox* list) {
  ObjectSet set;
  for (int i = 0; i < list->count(); ++i)
    if (list->Checked(i)) set.Add(i + 1);
  return set;
}

}  // namespace

// Creates the widgets of five pages and binds the object buttons straight to the working records.
// It has to run before ShowRelationPages and ReadRelationPages, which do not check the pointers.
void TWW_EdEv::BuildRelationPages() {
  QWidget* p = Page(EventKind::BackFront);
  PageGrid(p, "One Planet is in front of (back of) another");
  LeftRight_ComboBox_Rasw1 = AddFrameCombo(p, "LeftRight_ComboBox_Rasw1", "");
  LeftRight_BitBtn_Planet1 = AddButton(p, "LeftRight_BitBtn_Planet1", "Planets");
  BindSetButton(
      LeftRight_BitBtn_Planet1,
      []() -> ObjectSet& { return WorkingFields<EventKind::BackFront>().LR2; }, 0, 100,
      FrameOf<EventKind::BackFront>(&pendrel::EventFields<EventKind::BackFront>::LR1));
  LeftRight_ComboBox_LeftRight = AddCombo(p, "LeftRight_ComboBox_LeftRight", "",
                                          {"Front Of (Occidental)", "Back To (Oriental)"});
  LeftRight_ComboBox_Rasw2 = AddFrameCombo(p, "LeftRight_ComboBox_Rasw2", "");
  LeftRight_BitBtn_Planet2 = AddButton(p, "LeftRight_BitBtn_Planet2", "Planet");
  // The second side is one object stored in a byte, so it takes the object binding and not the set
  // binding used above. Its frame is LR3, separate from LR1 of the first side.
  BindObjectButton(
      LeftRight_BitBtn_Planet2,
      []() -> std::uint8_t& { return WorkingFields<EventKind::BackFront>().LR4; },
      FrameOf<EventKind::BackFront>(&pendrel::EventFields<EventKind::BackFront>::LR3));
  LeftRight_HEditMask_Angle = AddAngle(p, "LeftRight_HEditMask_Angle", "Max Angle");

  p = Page(EventKind::Between);
  PageGrid(p, "One planet is between two others");
  Between_ComboBox_Rasw1 = AddFrameCombo(p, "Between_ComboBox_Rasw1", "");
  Between_BitBtn_Planet1 = AddButton(p, "Between_BitBtn_Planet1", "Planets");
  BindSetButton(
      Between_BitBtn_Planet1,
      []() -> ObjectSet& { return WorkingFields<EventKind::Between>().BT2; }, 0, 100,
      FrameOf<EventKind::Between>(&pendrel::EventFields<EventKind::Between>::BT1));
  Between_ComboBox_Rasw2 = AddFrameCombo(p, "Between_ComboBox_Rasw2", "");
  Between_BitBtn_Planet2 = AddButton(p, "Between_BitBtn_Planet2", "Planet");
  BindObjectButton(
      Between_BitBtn_Planet2,
      []() -> std::uint8_t& { return WorkingFields<EventKind::Between>().BT4; },
      FrameOf<EventKind::Between>(&pendrel::EventFields<EventKind::Between>::BT3));
  Between_BitBtn_Planet3 = AddButton(p, "Between_BitBtn_Planet3", "Planet");
  // The two outer planets share the frame BT3 and its one list; just the object differs, BT4 for
  // the first and BT5 for this one.
  BindObjectButton(
      Between_BitBtn_Planet3,
      []() -> std::uint8_t& { return WorkingFields<EventKind::Between>().BT5; },
      FrameOf<EventKind::Between>(&pendrel::EventFields<EventKind::Between>::BT3));
  Between_HEditMask_Angle = AddAngle(p, "Between_HEditMask_Angle", "Max Angle");
  // The position in this list is stored in BT7, so 0 means "Any" and 4 "Separate/Apply". New kinds
  // belong at the end if stored events are to keep their meaning.
  ComboBoxBetween_Kind =
      AddCombo(p, "ComboBoxBetween_Kind", "",
               {"Any", "Apply/Apply", "Separate/Separate", "Apply/Separate", "Separate/Apply"});

  p = Page(EventKind::TowardsFrom);
  PageGrid(p, "Two planets move towards / from the angle");
  ComeTo_Zod_ComboBox =
      AddCombo(p, "ComeTo_Zod_ComboBox", "", {"Geo", "Helio", "Phase", "In Mundo"});
  ComeTo_ComboBox_Rasw1 = AddFrameCombo(p, "ComeTo_ComboBox_Rasw1", "");
  ComeTo_BitBtn_Planet1 = AddButton(p, "ComeTo_BitBtn_Planet1", "Planets");
  BindSetButton(
      ComeTo_BitBtn_Planet1,
      []() -> ObjectSet& { return WorkingFields<EventKind::TowardsFrom>().CT2; }, 0, 100,
      FrameOf<EventKind::TowardsFrom>(&pendrel::EventFields<EventKind::TowardsFrom>::CT1));
  ComeTo_ComboBox_Rasw2 = AddFrameCombo(p, "ComeTo_ComboBox_Rasw2", "");
  ComeTo_BitBtn_Planet2 = AddButton(p, "ComeTo_BitBtn_Planet2", "Planet");
  BindObjectButton(
      ComeTo_BitBtn_Planet2,
      []() -> std::uint8_t& { return WorkingFields<EventKind::TowardsFrom>().CT4; },
      FrameOf<EventKind::TowardsFrom>(&pendrel::EventFields<EventKind::TowardsFrom>::CT3));
  ComeTo_ComboBox_ComeTo = AddCombo(p, "ComeTo_ComboBox_ComeTo", "", {"move towards", "move from"});
  ComeTo_HEditMask_Angle = AddAngle(p, "ComeTo_HEditMask_Angle", "angle");

  p = Page(EventKind::Calendar);
  PageGrid(p, "Days of Week, Day of Month, Month of Year ");
  ComboBox__DayWeek_Cont = AddCombo(p, "ComboBox__DayWeek_Cont", "", {"Continue", "Ingress"});
  // The index of the chosen tab is stored in DAY1, so the order in which the tabs are added below
  // is part of the record: 0 is the day of the week, 3 the time and 5 the leap year.
  PageControl_Day = new QTabWidget(p);
  PageControl_Day->setObjectName("PageControl_Day");
  AddRow(p, {}, PageControl_Day);
  // Needs PageControl_Day to exist already, as the new page becomes its child and is owned by it.
  auto tab = [this](const char* caption) {
    auto* page = new QWidget(PageControl_Day);
    PageControl_Day->addTab(page, caption);
    return page;
  };
  QWidget* week = tab("Day of Week");
  CheckListBox_DayWeek = AddCheckList(week, "CheckListBox_DayWeek", "");
  QWidget* month = tab("Day of Month");
  CheckListBox_DayMonth = AddCheckList(month, "CheckListBox_DayMonth", "");
  QWidget* year = tab("Month of Year");
  CheckListBox_MonthYear = AddCheckList(year, "CheckListBox_MonthYear", "");
  QWidget* time = tab("Time");
  AddLabel(time, "Label_Military", "Military Time");
  HEditMask5 = AddTime(time, "HEditMask5", "from");
  HEditMask6 = AddTime(time, "HEditMask6", "till");
  QWidget* digit = tab("Decimal Pattern");
  // One digit, hence the range 0 to 9: as the example label shows, 8 stands for 1908, 1918, 1928
  // and so on.
  SpinEdit9 = AddSpin(digit, "SpinEdit9", "Year=XXX", 0, 9);
  AddLabel(digit, "Label_YearExample", "Example: 1908 1918 1928 1938 1948 1958");
  // This tab has no controls and its page pointer is not kept. Selecting the tab is the whole
  // choice, recorded as index 5 in DAY1.
  tab("Leap Year");

  p = Page(EventKind::VoidOfCourse);
  PageGrid(p, "Void of course Moon");
  ComboBox_Course_Asp_Rasw = AddFrameCombo(p, "ComboBox_Course_Asp_Rasw", "");
}

// Copies the working records to the widgets. The objects chosen through the buttons are not shown
// here, since those buttons are bound to the records themselves.
void TWW_EdEv::ShowRelationPages() {
  auto& lr = WorkingFields<EventKind::BackFront>();
  ShowIndex(LeftRight_ComboBox_Rasw1, lr.LR1);
  ShowIndex(LeftRight_ComboBox_Rasw2, lr.LR3);
  ShowIndex(LeftRight_ComboBox_LeftRight, lr.LR5);
  ShowAngle(LeftRight_HEditMask_Angle, lr.LR6);

  auto& bt = WorkingFields<EventKind::Between>();
  ShowIndex(Between_ComboBox_Rasw1, bt.BT1);
  ShowIndex(Between_ComboBox_Rasw2, bt.BT3);
  ShowAngle(Between_HEditMask_Angle, bt.BT6);
  ShowIndex(ComboBoxBetween_Kind, bt.BT7);

  auto& ct = WorkingFields<EventKind::TowardsFrom>();
  ShowIndex(ComeTo_Zod_ComboBox, ct.CT0);
  ShowIndex(ComeTo_ComboBox_Rasw1, ct.CT1);
  ShowIndex(ComeTo_ComboBox_Rasw2, ct.CT3);
  ShowIndex(ComeTo_ComboBox_ComeTo, ct.CT5);
  ShowAngle(ComeTo_HEditMask_Angle, ct.CT6);

  auto& day = WorkingFields<EventKind::Calendar>();
  // A stored index beyond the last tab, such as 9 with six tabs, opens the first one. QTabWidget
  // ignores an index out of range, so without the test the tab of the previous record would stay
  // open.
  PageControl_Day->setCurrentIndex(day.DAY1 < PageControl_Day->count() ? day.DAY1 : 0);
  ShowSetItems(CheckListBox_DayWeek, day.DAY2);
  ShowSetItems(CheckListBox_DayMonth, day.DAY3);
  ShowSetItems(CheckListBox_MonthYear, day.DAY4);
  // The record holds minutes while the mask works with packed hours, so the value is converted
  // here and turned back in ReadRelationPages.
  HEditMask5->SetValue(pendrel::PackedHoursFromMinutes(day.DAY5));
  HEditMask6->SetValue(pendrel::PackedHoursFromMinutes(day.DAY6));
  // DAY7 is a set, but the spin box can show a single number, so YearDigitShown reduces the set to
  // one digit.
  SpinEdit9->setValue(pendrel::YearDigitShown(day.DAY7));
  // The list has two items, so a mode other than 0 is shown as "Ingress".
  ComboBox__DayWeek_Cont->setCurrentIndex(WorkingMode(EventKind::Calendar) == 0 ? 0 : 1);

  ShowIndex(ComboBox_Course_Asp_Rasw, WorkingFields<EventKind::VoidOfCourse>().VC0);
}

// Stores the widget values in the records and settles the modes. The first three pages offer no
// choice of mode, so theirs is set to 0 whatever it was before.
void TWW_EdEv::ReadRelationPages() {
  auto& lr = WorkingFields<EventKind::BackFront>();
  lr.LR1 = ReadIndex(LeftRight_ComboBox_Rasw1, lr.LR1);
  lr.LR3 = ReadIndex(LeftRight_ComboBox_Rasw2, lr.LR3);
  lr.LR5 = ReadIndex(LeftRight_ComboBox_LeftRight, lr.LR5);
  lr.LR6 = ReadAngle(LeftRight_HEditMask_Angle, lr.LR6);
  WorkingMode(EventKind::BackFront) = 0;

  auto& bt = WorkingFields<EventKind::Between>();
  bt.BT1 = ReadIndex(Between_ComboBox_Rasw1, bt.BT1);
  bt.BT3 = ReadIndex(Between_ComboBox_Rasw2, bt.BT3);
  bt.BT6 = ReadAngle(Between_HEditMask_Angle, bt.BT6);
  // Without the test, an empty selection would store -1 in BT7; as it is, the old kind stays.
  if (ComboBoxBetween_Kind->currentIndex() >= 0) bt.BT7 = ComboBoxBetween_Kind->currentIndex();
  WorkingMode(EventKind::Between) = 0;

  auto& ct = WorkingFields<EventKind::TowardsFrom>();
  ct.CT0 = ReadIndex(ComeTo_Zod_ComboBox, ct.CT0);
  ct.CT1 = ReadIndex(ComeTo_ComboBox_Rasw1, ct.CT1);
  ct.CT3 = ReadIndex(ComeTo_ComboBox_Rasw2, ct.CT3);
  ct.CT5 = ReadIndex(ComeTo_ComboBox_ComeTo, ct.CT5);
  ct.CT6 = ReadAngle(ComeTo_HEditMask_Angle, ct.CT6);
  WorkingMode(EventKind::TowardsFrom) = 0;

  auto& day = WorkingFields<EventKind::Calendar>();
  // The six tabs made in BuildRelationPages give an index from 0 to 5, which fits the byte.
  day.DAY1 = static_cast<std::uint8_t>(PageControl_Day->currentIndex());
  day.DAY2 = ReadSetItems(CheckListBox_DayWeek);
  day.DAY3 = ReadSetItems(CheckListBox_DayMonth);
  day.DAY4 = ReadSetItems(CheckListBox_MonthYear);
  // Text that does not form a valid time yields no value, and the stored minutes stay as they
  // were. The two times are judged separately, so a bad "from" does not prevent a good "till" from
  // being stored.
  if (auto v = HEditMask5->ValidValue(HEditMask5->Text()))
    day.DAY5 = pendrel::MinutesFromPackedHours(*v);
  if (auto v = HEditMask6->ValidValue(HEditMask6->Text()))
    day.DAY6 = pendrel::MinutesFromPackedHours(*v);
  // Replaces the whole set by one member: a spin box at 8 stores a set holding just 8.
  day.DAY7 = ObjectSet{SpinEdit9->value()};
  // Compared with 0 instead of being cast, so the mode is 0 or 1 even if the list has no
  // selection; an index of -1 gives 1.
  WorkingMode(EventKind::Calendar) = ComboBox__DayWeek_Cont->currentIndex() == 0 ? 0 : 1;

  auto& vc = WorkingFields<EventKind::VoidOfCourse>();
  // The frame is the one value this page has, and its mode is left as it is.
  vc.VC0 = ReadIndex(ComboBox_Course_Asp_Rasw, vc.VC0);
}
