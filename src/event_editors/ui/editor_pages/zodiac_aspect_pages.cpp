// Pages 0 to 3: zodiac position, direct and retrograde motion, aspects and
// midpoints.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "event_editors/event_page_conversions.h"
#include "event_editors/ui/editor_pages/editor_texts.h"
#include "event_editors/ui/editor_pages/page_controls.h"
#include "event_editors/ui/events_model_editor.h"
#include "events/records/event_kind.h"
#include "foundation/ui/mask_edits.h"
#include "platform/text_codec_qt.h"

using namespace pendrel::editor_pages;
using pendrel::EventKind;
using pendrel::ObjectSet;

// Builds pages 0 and 1 and keeps their controls for ShowZodiacPages and ReadZodiacPages. The
// planet, sign and house sets P1, P2, P3 and V1 are reached by reference through their buttons, so
// those two methods do not handle them.
void TWW_EdEv::BuildZodiacPages() {
  QWidget* p = Page(EventKind::Zodiac);
  PageGrid(p,
           "Find the time when one of the planets ingresses or is in one of the Signs or one of "
           "the Houses");
  Label7 = AddLabel(p, "Label7", "Find the time ");
  Pos_ComboBox3 = AddCombo(p, "Pos_ComboBox3", "", {"Position in", "Ingress in"});
  // Empty here because its wording depends on the mode; ShowZodiacPages fills it from
  // ZodiacModeLabel.
  Label3 = AddLabel(p, "Label3", "");
  Pos_ComboBox_IngressType =
      AddCombo(p, "Pos_ComboBox_IngressType", "",
               {"Ingress", "Ingress in the first degree", "Ingress in the last degree"});
  Pos_ComboBox2 = AddFrameCombo(p, "Pos_ComboBox2", "");
  Pos_BitBtn3 = AddButton(p, "Pos_BitBtn3", "Planets");
  // The set is looked up when the function is called, so the button works on the current record.
  // The frame comes from P0, the field that Pos_ComboBox2 is read into.
  BindSetButton(
      Pos_BitBtn3, []() -> ObjectSet& { return WorkingFields<EventKind::Zodiac>().P1; }, 0, 100,
      FrameOf<EventKind::Zodiac>(&pendrel::EventFields<EventKind::Zodiac>::P0));
  Pos_BitBtn4 = AddButton(p, "Pos_BitBtn4", "Signs");
  // Signs and houses carry no frame, so the last argument is empty. The number after the function
  // tells the sort of set: 0 for planets, 1 for aspects, 2 for signs and 3 for houses.
  BindSetButton(Pos_BitBtn4, []() -> ObjectSet& { return WorkingFields<EventKind::Zodiac>().P3; },
                2, 100, {});
  Pos_BitBtn5 = AddButton(p, "Pos_BitBtn5", "Houses");
  BindSetButton(Pos_BitBtn5, []() -> ObjectSet& { return WorkingFields<EventKind::Zodiac>().P2; },
                3, 100, {});
  // These items hold only until FillCoordinateLists clears the list and fills it again. The order
  // of the rows matters, because the row number is what gets translated into the stored code P4.
  Pos_ComboBox1 =
      AddCombo(p, "Pos_ComboBox1", "", {"Geo", "Right Asc", "Helio", "Siderial", "In Mundo"});
  Pos_ComboBox_HouseNatTr =
      AddCombo(p, "Pos_ComboBox_HouseNatTr", "", {"Natal House", "Transit House"});
  BitBtn10 = AddButton(p, "BitBtn10", "Standard Criteria");
  // The number matches the kind of the page: 0 here, 1 for motion and 2 for aspects.
  BindStandardCriteria(BitBtn10, 0);

  p = Page(EventKind::DirectRetro);
  PageGrid(p, "One of the planets is moving :");
  Label12 = AddLabel(p, "Label12", "Find the time ");
  Vel_ComboBox3 =
      AddCombo(p, "Vel_ComboBox3", "", {"Planets Moving", "Change direction or acceleration"});
  Vel_ComboBox_Rasw = AddFrameCombo(p, "Vel_ComboBox_Rasw", "");
  Vel_BitBtn1 = AddButton(p, "Vel_BitBtn1", "Planets");
  BindSetButton(
      Vel_BitBtn1, []() -> ObjectSet& { return WorkingFields<EventKind::DirectRetro>().V1; }, 0,
      100, FrameOf<EventKind::DirectRetro>(&pendrel::EventFields<EventKind::DirectRetro>::V0));
  // The check boxes of this page stand for bits: stationary, slow and fast share V2, accelerate
  // and slow down share V3, direct and retrograde share V4. Several can be checked at once within
  // a group.
  Vel_CheckBox_Stat = AddCheck(p, "Vel_CheckBox_Stat", "Stationary");
  Vel_CheckBox_Slow = AddCheck(p, "Vel_CheckBox_Slow", "Slow");
  Vel_CheckBox_Fast = AddCheck(p, "Vel_CheckBox_Fast", "Fast");
  Label18 = AddLabel(p, "Label18", "and");
  Vel_CheckBox_Accelerate = AddCheck(p, "Vel_CheckBox_Accelerate", "Accelerate");
  Vel_CheckBox_SlowDown = AddCheck(p, "Vel_CheckBox_SlowDown", "SlowDown");
  Vel_CheckBox_Dir = AddCheck(p, "Vel_CheckBox_Dir", "Direct");
  Vel_CheckBox_Retro = AddCheck(p, "Vel_CheckBox_Retro", "Retrograde");
  BitBtn8 = AddButton(p, "BitBtn8", "Standard Criteria");
  BindStandardCriteria(BitBtn8, 1);
  Vel_ComboBox2 = AddCombo(p, "Vel_ComboBox2", "", {"Ecliptic", "Right Asc"});
}

// Fills both pages from their working records. It has to run after the coordinate lists are
// filled, since filling clears them and loses the selected row.
void TWW_EdEv::ShowZodiacPages() {
  auto& z = WorkingFields<EventKind::Zodiac>();
  ShowIndex(Pos_ComboBox2, z.P0);
  // P4 holds a coordinate code and not a row number, so it is turned into a row through the same
  // table that ReadZodiacPages uses for the way back.
  ShowIndex(Pos_ComboBox1, pendrel::CoordinateItem(pendrel::ZodiacCoordinateCodes(), z.P4));
  ShowIndex(Pos_ComboBox_HouseNatTr, z.P5);
  ShowIndex(Pos_ComboBox_IngressType, z.P6);
  ShowIndex(Pos_ComboBox3, WorkingMode(EventKind::Zodiac));
  Label3->setText(pendrel::platform::ToQt(ZodiacModeLabel(WorkingMode(EventKind::Zodiac))));

  auto& v = WorkingFields<EventKind::DirectRetro>();
  ShowIndex(Vel_ComboBox_Rasw, v.V0);
  // Each box tests one bit. A V2 of 5 is 4 + 1, so Stationary and Fast are checked and Slow is
  // not.
  Vel_CheckBox_Stat->setChecked(v.V2 & 1);
  Vel_CheckBox_Slow->setChecked(v.V2 & 2);
  Vel_CheckBox_Fast->setChecked(v.V2 & 4);
  Vel_CheckBox_Accelerate->setChecked(v.V3 & 1);
  Vel_CheckBox_SlowDown->setChecked(v.V3 & 2);
  Vel_CheckBox_Dir->setChecked(v.V4 & 1);
  Vel_CheckBox_Retro->setChecked(v.V4 & 2);
  ShowIndex(Vel_ComboBox2, v.V5);
  ShowIndex(Vel_ComboBox3, WorkingMode(EventKind::DirectRetro));
  // The word between the two groups of boxes follows the mode: "and" for mode 0, "or" for anything
  // else.
  Label18->setText(WorkingMode(EventKind::DirectRetro) == 0 ? "and" : "or");
}

// Writes both pages back into their records. Stored values are passed along as fallbacks, except
// for the check boxes, which always have a definite state.
void TWW_EdEv::ReadZodiacPages() {
  auto& z = WorkingFields<EventKind::Zodiac>();
  z.P0 = ReadIndex(Pos_ComboBox2, z.P0);
  // With no row selected currentIndex is -1, which stands for no coordinate; the present P4 is
  // passed for such a case.
  z.P4 = pendrel::CoordinateCode(pendrel::ZodiacCoordinateCodes(), Pos_ComboBox1->currentIndex(),
                                 z.P4);
  z.P5 = ReadIndex(Pos_ComboBox_HouseNatTr, z.P5);
  z.P6 = ReadIndex(Pos_ComboBox_IngressType, z.P6);
  WorkingMode(EventKind::Zodiac) = ReadIndex(Pos_ComboBox3, WorkingMode(EventKind::Zodiac));

  auto& v = WorkingFields<EventKind::DirectRetro>();
  v.V0 = ReadIndex(Vel_ComboBox_Rasw, v.V0);
  // The position in the array decides the bit, so the order has to match the masks 1, 2 and 4
  // tested in ShowZodiacPages. Swapping two entries would exchange their meaning at the next show.
  const bool speed[] = {Vel_CheckBox_Stat->isChecked(), Vel_CheckBox_Slow->isChecked(),
                        Vel_CheckBox_Fast->isChecked()};
  const bool acceleration[] = {Vel_CheckBox_Accelerate->isChecked(),
                               Vel_CheckBox_SlowDown->isChecked()};
  const bool direction[] = {Vel_CheckBox_Dir->isChecked(), Vel_CheckBox_Retro->isChecked()};
  // With Stationary and Fast checked the array is true, false, true and V2 becomes 5. With nothing
  // checked it becomes 0, and the old value is not kept.
  v.V2 = pendrel::BitsFromChecks(speed);
  v.V3 = pendrel::BitsFromChecks(acceleration);
  v.V4 = pendrel::BitsFromChecks(direction);
  v.V5 = ReadIndex(Vel_ComboBox2, v.V5);
  WorkingMode(EventKind::DirectRetro) =
      ReadIndex(Vel_ComboBox3, WorkingMode(EventKind::DirectRetro));
}

// Builds the aspect and midpoint pages. Object sets and status conditions are edited in place
// through their buttons; everything else travels through ShowAspectPages and ReadAspectPages.
void TWW_EdEv::BuildAspectPages() {
  QWidget* p = Page(EventKind::Aspects);
  PageGrid(p, "One of the planets makes an aspect to another");
  Asp_ComboBox4 = AddCombo(p, "Asp_ComboBox4", "", kAspectModeTexts);
  Asp_ComboBox1 = AddFrameCombo(p, "Asp_ComboBox1", "");
  Asp_BitBtn1 = AddButton(p, "Asp_BitBtn1", "Planets");
  // The two sides of the aspect are independent: this set takes its frame from A0, the one further
  // down takes its own from A3.
  BindSetButton(
      Asp_BitBtn1, []() -> ObjectSet& { return WorkingFields<EventKind::Aspects>().A1; }, 0, 100,
      FrameOf<EventKind::Aspects>(&pendrel::EventFields<EventKind::Aspects>::A0));
  Asp_BitBtn14 = AddButton(p, "Asp_BitBtn14", "Status");
  // Each side also has its own condition, A11 for the first and A44 for the second.
  BindStatusButton(Asp_BitBtn14, []() -> pendrel::TPositionCondition& {
    return WorkingFields<EventKind::Aspects>().A11;
  });
  Asp_BitBtn2 = AddButton(p, "Asp_BitBtn2", "Aspects");
  BindSetButton(Asp_BitBtn2, []() -> ObjectSet& { return WorkingFields<EventKind::Aspects>().A2; },
                1, 100, {});
  Asp_ComboBox2 = AddFrameCombo(p, "Asp_ComboBox2", "");
  Asp_BitBtn3 = AddButton(p, "Asp_BitBtn3", "Planets");
  BindSetButton(
      Asp_BitBtn3, []() -> ObjectSet& { return WorkingFields<EventKind::Aspects>().A4; }, 0, 100,
      FrameOf<EventKind::Aspects>(&pendrel::EventFields<EventKind::Aspects>::A3));
  BitBtn14 = AddButton(p, "BitBtn14", "Status");
  BindStatusButton(BitBtn14, []() -> pendrel::TPositionCondition& {
    return WorkingFields<EventKind::Aspects>().A44;
  });
  BitBtn11 = AddButton(p, "BitBtn11", "Standard Criteria");
  BindStandardCriteria(BitBtn11, 2);
  Asp_CheckBox1 = AddCheck(p, "Asp_CheckBox1", "Applying");
  Asp_CheckBox2 = AddCheck(p, "Asp_CheckBox2", "Separating");
  Asp_HEditMask1 = AddAngle(p, "Asp_HEditMask1", "Orb=");
  // Left empty because FillCoordinateLists supplies the rows; FormCreate calls it, so they are
  // there before the page is first shown.
  Asp_ComboBox3 = AddCombo(p, "Asp_ComboBox3", "", {});
  Asp_ComboBox_LeftRight =
      AddCombo(p, "Asp_ComboBox_LeftRight", "", {"All", "Front of", "Back to"});
  Asp_HSpinEdit = AddSpin(p, "Asp_HSpinEdit", "H=", 1, 50000);
  Asp_Horary_CheckBox = AddCheck(p, "Asp_Horary_CheckBox", "Horary");

  p = Page(EventKind::MiddlePoints);
  PageGrid(p, "One of the planets is aspected between two other planets");
  Med_ComboBox_ContMera = AddCombo(p, "Med_ComboBox_ContMera", "", kAspectModeTexts);
  Med_ComboBox_Rasw1 = AddFrameCombo(p, "Med_ComboBox_Rasw1", "");
  Med_BitBtn_Planet1 = AddButton(p, "Med_BitBtn_Planet1", "Planets");
  // The two outer planet sets M1 and M2 both take their frame from M0, since one list serves the
  // pair. The third set, M5, has a frame of its own in M4.
  BindSetButton(
      Med_BitBtn_Planet1,
      []() -> ObjectSet& { return WorkingFields<EventKind::MiddlePoints>().M1; }, 0, 100,
      FrameOf<EventKind::MiddlePoints>(&pendrel::EventFields<EventKind::MiddlePoints>::M0));
  Med_BitBtn_Planet2 = AddButton(p, "Med_BitBtn_Planet2", "Planets");
  BindSetButton(
      Med_BitBtn_Planet2,
      []() -> ObjectSet& { return WorkingFields<EventKind::MiddlePoints>().M2; }, 0, 100,
      FrameOf<EventKind::MiddlePoints>(&pendrel::EventFields<EventKind::MiddlePoints>::M0));
  Med_BitBtn_Asp = AddButton(p, "Med_BitBtn_Asp", "Aspects");
  BindSetButton(Med_BitBtn_Asp,
                []() -> ObjectSet& { return WorkingFields<EventKind::MiddlePoints>().M3; }, 1, 100,
                {});
  Med_ComboBox_Rasw2 = AddFrameCombo(p, "Med_ComboBox_Rasw2", "");
  Med_BitBtn_Planet3 = AddButton(p, "Med_BitBtn_Planet3", "Planets");
  BindSetButton(
      Med_BitBtn_Planet3,
      []() -> ObjectSet& { return WorkingFields<EventKind::MiddlePoints>().M5; }, 0, 100,
      FrameOf<EventKind::MiddlePoints>(&pendrel::EventFields<EventKind::MiddlePoints>::M4));
  Med_HEditMask = AddAngle(p, "Med_HEditMask", "Orb=");
  // Also filled later by FillCoordinateLists, with at most four rows.
  Med_ComboBox_Pos_Mera = AddCombo(p, "Med_ComboBox_Pos_Mera", "", {});
  Med_HSpinEdit = AddSpin(p, "Med_HSpinEdit", "H=", 1, 200);
  Med_ComboBox_Faster = AddCombo(p, "Med_ComboBox_Faster", "",
                                 {"Aspects between all choosen planets",
                                  "Faster planets aspect the midpoints of slower planets"});
}

// Fills both pages from the records, except for the sets and conditions behind the buttons.
void TWW_EdEv::ShowAspectPages() {
  auto& a = WorkingFields<EventKind::Aspects>();
  ShowIndex(Asp_ComboBox1, a.A0);
  ShowIndex(Asp_ComboBox2, a.A3);
  // Applying is bit 1 and separating is bit 2, so an A5 of 3 checks both boxes and 0 checks
  // neither.
  Asp_CheckBox1->setChecked(a.A5 & 1);
  Asp_CheckBox2->setChecked(a.A5 & 2);
  ShowAngle(Asp_HEditMask1, a.A6);
  // The coordinate of this record is V7, in spite of the letter it shares with the motion fields.
  // It is a code as well and goes through the aspect table.
  ShowIndex(Asp_ComboBox3, pendrel::CoordinateItem(pendrel::AspectCoordinateCodes(), a.V7));
  ShowIndex(Asp_ComboBox_LeftRight, a.A8);
  Asp_HSpinEdit->setValue(a.A9);
  // Only the value 1 counts as checked. An A55 of 2 would show as cleared, and ReadAspectPages
  // would then write 0.
  Asp_Horary_CheckBox->setChecked(a.A55 == 1);
  ShowIndex(Asp_ComboBox4, WorkingMode(EventKind::Aspects));

  auto& m = WorkingFields<EventKind::MiddlePoints>();
  ShowIndex(Med_ComboBox_Rasw1, m.M0);
  ShowIndex(Med_ComboBox_Rasw2, m.M4);
  ShowAngle(Med_HEditMask, m.M6);
  ShowIndex(Med_ComboBox_Pos_Mera,
            pendrel::CoordinateItem(pendrel::MidpointCoordinateCodes(), m.M7));
  Med_HSpinEdit->setValue(m.M8);
  ShowIndex(Med_ComboBox_Faster, m.M9);
  ShowIndex(Med_ComboBox_ContMera, WorkingMode(EventKind::MiddlePoints));
}

// Reads both pages back whatever kind is current. The object sets and conditions are not touched,
// as their buttons have already worked on the records.
void TWW_EdEv::ReadAspectPages() {
  auto& a = WorkingFields<EventKind::Aspects>();
  a.A0 = ReadIndex(Asp_ComboBox1, a.A0);
  a.A3 = ReadIndex(Asp_ComboBox2, a.A3);
  // The order follows the masks in ShowAspectPages, first applying and then separating. Separating
  // alone gives 2.
  const bool direction[] = {Asp_CheckBox1->isChecked(), Asp_CheckBox2->isChecked()};
  a.A5 = pendrel::BitsFromChecks(direction);
  a.A6 = ReadAngle(Asp_HEditMask1, a.A6);
  a.V7 = pendrel::CoordinateCode(pendrel::AspectCoordinateCodes(), Asp_ComboBox3->currentIndex(),
                                 a.V7);
  a.A8 = ReadIndex(Asp_ComboBox_LeftRight, a.A8);
  a.A9 = ReadSpin(Asp_HSpinEdit, a.A9);
  // A check box keeps its check while it is disabled, so the timer's greying of this box does not
  // change what is stored here.
  a.A55 = Asp_Horary_CheckBox->isChecked() ? 1 : 0;
  WorkingMode(EventKind::Aspects) = ReadIndex(Asp_ComboBox4, WorkingMode(EventKind::Aspects));

  auto& m = WorkingFields<EventKind::MiddlePoints>();
  m.M0 = ReadIndex(Med_ComboBox_Rasw1, m.M0);
  m.M4 = ReadIndex(Med_ComboBox_Rasw2, m.M4);
  m.M6 = ReadAngle(Med_HEditMask, m.M6);
  // Each page has its own code table. Using the aspect table for this list would turn the same row
  // number into a code from the wrong list.
  m.M7 = pendrel::CoordinateCode(pendrel::MidpointCoordinateCodes(),
                                 Med_ComboBox_Pos_Mera->currentIndex(), m.M7);
  m.M8 = ReadSpin(Med_HSpinEdit, m.M8);
  m.M9 = ReadIndex(Med_ComboBox_Faster, m.M9);
  WorkingMode(EventKind::MiddlePoints) =
      ReadIndex(Med_ComboBox_ContMera, WorkingMode(EventKind::MiddlePoints));
}
