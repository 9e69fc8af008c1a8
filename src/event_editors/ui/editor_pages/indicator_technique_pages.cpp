// Pages 40 to 51: rulership terms, astro indicators, aspect strength, astro
// techniques, occultations, fundamentals, steps and parallax. The wavelet,
// wave and double-position events are made elsewhere: their pages show the
// event's text only.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "event_editors/event_page_conversions.h"
#include "event_editors/ui/editor_pages/page_controls.h"
#include "event_editors/ui/events_model_editor.h"
#include "event_editors/ui/orb_figure_dialog.h"
#include "events/definitions/event_templates.h"
#include "events/names/event_display_names.h"
#include "events/records/event_kind.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "platform/text_codec_qt.h"

using namespace pendrel::editor_pages;
using pendrel::EventKind;
using pendrel::ObjectSet;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// Longest series name that ReadIndicatorPages stores in F_1. The cut is made on the converted
// std::string, so it counts bytes of that text.
constexpr std::size_t kFundamentalNameMax = 50;
// 0 degrees 15 minutes, the visible radius of the Sun and the Moon.
constexpr double kVisibleRadiusPacked = 0.15;
// Position in ComboBox5, counted from 0, of the one entry for which UpdateIndicatorControls hides
// H. It is tied to the item order in BuildIndicatorPages: an entry inserted above it shifts it by
// one.
constexpr int kHoffIndex = 16;

// Takes an item position of ComboBox5. Positions 0 to 3 are the planetary pictures and 10 to 13
// the midpoint conjunctions and oppositions; the sums, differences and indexes between and after
// them have no orb. With no entry chosen the position is -1 and the answer is false.
bool IndicatorHasOrb(int indicator) {
  return (indicator >= 0 && indicator <= 3) || (indicator >= 10 && indicator <= 13);
}

// The panel starts empty and gets its text from ShowDisplayText. Word wrap is on because the text
// of an event can be longer than the page is wide.
QLabel* AddDisplayPanel(QWidget* page, const char* name) {
  QLabel* panel = AddLabel(page, name, "");
  panel->setWordWrap(true);
  panel->setFrameShape(QFrame::StyledPanel);
  return panel;
}

// `kind` is used directly as an index into EventTemplates, so it must be a valid kind number. The
// text is a snapshot: when the template changes, the panel keeps the old text until
// ShowIndicatorPages runs again.
void ShowDisplayText(QLabel* panel, int kind) {
  const pendrel::TEventDef& def = pendrel::EventTemplates()[static_cast<std::size_t>(kind)];
  panel->setText(ToQt(pendrel::EventDisplayName(def, true, "")));
}

}  // namespace

// Builds each page from top to bottom, since AddRow puts every control below the one before it.
// PageGrid has to come first on a page that has a title: the first AddRow would otherwise make the
// grid without one, and a later PageGrid call returns the existing grid and ignores its title. The
// list positions made here are what the Show and Read methods exchange with the records, so
// reordering items changes the meaning of stored events.
void TWW_EdEv::BuildIndicatorPages() {
  PageGrid(Page(EventKind::Wavelet), "Wavelet");
  Panel18 = AddDisplayPanel(Page(EventKind::Wavelet), "Panel18");
  PageGrid(Page(EventKind::Wave), "Wave");
  Panel19 = AddDisplayPanel(Page(EventKind::Wave), "Panel19");
  PageGrid(Page(EventKind::DoublePosition), "Double Position");
  Panel24 = AddDisplayPanel(Page(EventKind::DoublePosition), "Panel24");
  PageGrid(Page(EventKind::WaveForm), "Wave Form");

  QWidget* p = Page(EventKind::TermsFacesDecanates);
  PageGrid(p, "angle between ... and ...; the same planet means position");
  ComboBox_Ext_Rule_Rasw = AddCombo(p, "ComboBox_Ext_Rule_Rasw", "", {"Natal ", "Transit"});
  BitBtn_Ext_Rule_Obj1 = AddButton(p, "BitBtn_Ext_Rule_Obj1", "angle between");
  // The field is passed as a function, so the working record is looked up at each click and
  // refresh and not once while the page is built. The fixed set Range(0, 9) takes the place of the
  // frame-dependent offer, which is why the frame argument stays empty.
  BindObjectButton(
      BitBtn_Ext_Rule_Obj1,
      []() -> std::uint8_t& { return WorkingFields<EventKind::TermsFacesDecanates>().U_R_2; }, {},
      255, ObjectSet::Range(0, 9));
  BitBtn_Ext_Rule_Obj2 = AddButton(p, "BitBtn_Ext_Rule_Obj2", "and");
  BindObjectButton(
      BitBtn_Ext_Rule_Obj2,
      []() -> std::uint8_t& { return WorkingFields<EventKind::TermsFacesDecanates>().U_R_3; }, {},
      255, ObjectSet::Range(0, 9));
  // U_R_4 stores the position in this list, for example 2 for the Egyptian term and 6 for
  // exaltation. New entries belong at the end, or the events already stored change their meaning.
  ComboBox_Ext_Rule_Kind = AddCombo(
      p, "ComboBox_Ext_Rule_Kind", "",
      {"in Classical Ruler of", "in Detriment of", "in Egiptian Term of", "in Ptolemey Term of",
       "in Face of", "in Decanate of", "in Exaltation of", "in Fall of", "in Modern Ruler of",
       "in Modernd Detriment of", "in Classical Duad of", "in  Modern Duad of"});
  BitBtn_Ext_Rule_Ruler = AddButton(p, "BitBtn_Ext_Rule_Ruler", "");
  BindSetButton(
      BitBtn_Ext_Rule_Ruler,
      []() -> ObjectSet& { return WorkingFields<EventKind::TermsFacesDecanates>().U_R_5; }, 0, 20,
      {});
  // Unlike the lists around it, this one is not stored by position: ShowIndicatorPages and
  // ReadIndicatorPages translate between the item and a code through RulershipCoordinateCodes. Its
  // items must stay in the order of that table.
  ComboBox_Ext_Rule_Mera = AddCombo(p, "ComboBox_Ext_Rule_Mera", "", {"Geo", "Helio", "In Mundo"});
  ComboBox6 = AddCombo(p, "ComboBox6", "", {"Position", "Ingress"});

  p = Page(EventKind::AstroIndicators);
  PageGrid(p, "Most important indicators are marked");
  // The item positions are used in four places: I_1 stores them, IndicatorHasOrb and kHoffIndex
  // decide by them which edits are seen, and the owner drawing of the list marks rows by them.
  // Change the order only together with all of these.
  ComboBox5 = AddCombo(
      p, "ComboBox5", "",
      {"Planetary pictures Geo (0-180 scale)", "[Berg] Planetary pictures Helio (0-180 scale)",
       "Planetary pictures Geo (0-360 scale)", "Planetary pictures Helio (0-360 scale)",
       "Sum of angle separation (-180..+180) between planels Geo (Front position positive, Back "
       "- negative)",
       "Sum of angle separation (-180..+180) between planels Helio (Front position positive, "
       "Back - negative)",
       "[Barbault (Jup..Pluto)]Sum of ABSOLUTE angle separation (0..+180) between planels Geo "
       "(no Front/Back separation)",
       "Sum of ABSOLUTE angle separation (0..+180) between planels Helio (no Front/Back "
       "separation)",
       "Sum of angle separation between planels with 0..360 scale Geo",
       "Sum of angle separation between planels with 0..360 scale Helio",
       "Amount MidPoits conjunctions Geo", "Amount MidPoits conjunctions Helio",
       "Amount MidPoits oppositions Geo", "Amount MidPoits oppositions Helio",
       "[Index of cyclical variation] amount Waxing - amount Waning Geo",
       "[Index of cyclical variation] amount Waxing - amount Waning Helio", "Hoff Zodiacal Index",
       "Waning separations - Waxing separations Geo (0..180)",
       "[Ganeau Index of Cyclic Equilbrium] Waning separations - Waxing separations Helio "
       "(0..180)"});
  Label_Indicator_Orb = AddLabel(p, "Label_Indicator_Orb", "Orb");
  HEditMask2 = AddAngle(p, "HEditMask2", "");
  BitBtn30 = AddButton(p, "BitBtn30", "Planets");
  BindSetButton(BitBtn30,
                []() -> ObjectSet& { return WorkingFields<EventKind::AstroIndicators>().I_3; }, 0,
                100, {});
  Label_Indicator_H = AddLabel(p, "Label_Indicator_H", "H");
  SpinEdit6 = AddSpin(p, "SpinEdit6", "", 1, 100);
  // Connected after the items are in, because Qt selects item 0 when the first item joins an empty
  // list and the handler would then run too early. UpdateIndicatorControls also uses
  // AdvAsp_ComboBox_CulmKind from the next page, so the index of ComboBox5 must not change before
  // that page is built.
  connect(ComboBox5, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { UpdateIndicatorControls(); });

  p = Page(EventKind::AspectStrength);
  PageGrid(p, "Aspect Strength (%x planets aspected together)");
  AdvAsp_BitBtn31 = AddButton(p, "AdvAsp_BitBtn31", "Involved Objects");
  BindSetButton(AdvAsp_BitBtn31,
                []() -> ObjectSet& { return WorkingFields<EventKind::AspectStrength>().C_1; }, 0,
                100, {});
  // The edit can show only 3 or 4. A stored 5 is shown as 4, and ReadSpin gives 5 back as long as
  // the edit still shows 4.
  AdvAsp_SpinEdit7 = AddSpin(p, "AdvAsp_SpinEdit7", "Involves (objects)", 3, 4);
  AdvAsp_BitBtn32 = AddButton(p, "AdvAsp_BitBtn32", "Aspects");
  // Mode 1 marks a set of aspects where the object buttons pass 0. BindSetButton hands the same
  // mode to the caption, to the offered members and to the dialog, so the three agree.
  BindSetButton(AdvAsp_BitBtn32,
                []() -> ObjectSet& { return WorkingFields<EventKind::AspectStrength>().C_3; }, 1,
                100, {});
  AdvAsp_ComboBox7 = AddCombo(p, "AdvAsp_ComboBox7", "", {"Geo", "Helio"});
  AdvAsp_HEditMask3 = AddAngle(p, "AdvAsp_HEditMask3", "Orb");
  AdvAsp_ComboBox72 = AddCombo(p, "AdvAsp_ComboBox72", "",
                               {"One of the planet makes the aspects to other planets",
                                "Close Figure - All planets are aspected"});
  AdvAsp_ComboBox_CulmKind =
      AddCombo(p, "AdvAsp_ComboBox_CulmKind", "",
               {"To calculate culmination use AVERAGE ORB of all aspects", "DO NOT use culmination",
                "To calculate culmination use EQUIDISTANT POINT (the same orb to two planets)"});
  AdvAsp_ComboBoxDiskrCont =
      AddCombo(p, "AdvAsp_ComboBoxDiskrCont", "", {"Aspects is in orb", "Culmination"});
  SpeedButton4 = AddButton(p, "SpeedButton4", "");
  SpeedButton4->setText("Orbis Figure");
  connect(SpeedButton4, &QPushButton::clicked, this, [] { pendrel::ShowAspectStrengthDialog(); });
  connect(AdvAsp_ComboBox_CulmKind, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { UpdateIndicatorControls(); });

  p = Page(EventKind::AstroTechniques);
  PageGrid(p, "Astro Techniques");
  // With this single item only a stored 0 can be shown. For a stored 1, ShowIndex selects nothing
  // and ReadIndex32 then returns the old 1, so the value is not lost by opening and confirming the
  // page.
  AstroTech_ComboBox_Rasw1 = AddCombo(p, "AstroTech_ComboBox_Rasw1", "", {"Natal"});
  AstroTech_BitBtn_Obj1 = AddButton(p, "AstroTech_BitBtn_Obj1", "Objects");
  BindSetButton(AstroTech_BitBtn_Obj1,
                []() -> ObjectSet& { return WorkingFields<EventKind::AstroTechniques>().S_2; }, 0,
                100, {});
  AstroTech_ComboBox_Rasw2 = AddCombo(p, "AstroTech_ComboBox_Rasw2", "", {"Natal"});
  AstroTech_BitBtn_Obj2 = AddButton(p, "AstroTech_BitBtn_Obj2", "Objects");
  BindSetButton(AstroTech_BitBtn_Obj2,
                []() -> ObjectSet& { return WorkingFields<EventKind::AstroTechniques>().S_4; }, 0,
                100, {});
  AstTech_HEditMask_Orb = AddAngle(p, "AstTech_HEditMask_Orb", "Orb");
  AstroTech_BitBtn_Asp = AddButton(p, "AstroTech_BitBtn_Asp", "Aspects");
  BindSetButton(AstroTech_BitBtn_Asp,
                []() -> ObjectSet& { return WorkingFields<EventKind::AstroTechniques>().S_6; }, 1,
                100, {});
  AstTech_ComboBoxZod = AddCombo(p, "AstTech_ComboBoxZod", "",
                                 {"Geo", "Helio", "Geo Latitude", "Declination", "Helio Latitude"});
  AstTech_ComboBox_Cont =
      AddCombo(p, "AstTech_ComboBox_Cont", "", {"Aspects is in orb", "Culmination"});

  p = Page(EventKind::Occultations);
  PageGrid(p, "Occultation (spherical conjunction)");
  BitBtn31_Occult = AddButton(p, "BitBtn31_Occult", "");
  BindSetButton(BitBtn31_Occult,
                []() -> ObjectSet& { return WorkingFields<EventKind::Occultations>().U_1; }, 0, 100,
                {});
  AddLabel(p, "Label_Occult", "spheric conjunction");
  BitBtn32_Occult = AddButton(p, "BitBtn32_Occult", "");
  BindSetButton(BitBtn32_Occult,
                []() -> ObjectSet& { return WorkingFields<EventKind::Occultations>().U_2; }, 0, 100,
                {});
  HEditMask_Occult = AddAngle(p, "HEditMask_Occult", "Orb");
  SpeedButton2 = AddButton(p, "SpeedButton2", "");
  SpeedButton2->setText("Sun, Moon visible radius");
  // The constant is already packed as D.MMSS, so it goes straight to the mask. ShowAngle would
  // take 0.15 as decimal degrees and show 0 degrees 9 minutes. When the page is read, ReadAngle
  // turns the packed 0.15 into 0.25 degrees for U_3.
  connect(SpeedButton2, &QPushButton::clicked, this,
          [this] { HEditMask_Occult->SetValue(kVisibleRadiusPacked); });
  ComboBox7_Occult = AddCombo(p, "ComboBox7_Occult", "", {"Aspects is in orb", "Culmination"});

  // Every control of the fundamentals page lies on its panel.
  p = Page(EventKind::Fundamentals);
  PageGrid(p, "Fundamentals");
  // The panel is one row of the page and has a grid of its own, so the controls below are added to
  // `f` and not to `p`. BuildSeriesAndStepTools later adds its buttons to the same panel, and they
  // follow as further rows.
  Panel22_Fund = new QWidget(p);
  Panel22_Fund->setObjectName("Panel22_Fund");
  AddRow(p, {}, Panel22_Fund);
  QWidget* f = Panel22_Fund;
  PageGrid(f, {});
  Edit1_Fund = new QLineEdit(f);
  Edit1_Fund->setObjectName("Edit1_Fund");
  // The name is not typed: SpeedButton3_FundClick fills it together with the mode that belongs to
  // the chosen file. A name entered by hand would leave the mode of the previous series in place.
  Edit1_Fund->setReadOnly(true);
  AddRow(f, "Series", Edit1_Fund);
  SpeedButton3_Fund = AddButton(f, "SpeedButton3_Fund", "");
  SpeedButton3_Fund->setText("Series...");
  NumInpLag_Fund = AddNumber(f, "NumInpLag_Fund", "Lag= (days)");
  // The position of the current tab is the event's mode: 0 for 'Function and Range', 1 for
  // 'Moment'. The order of the two addTab calls is therefore part of the stored data.
  PageControl2 = new QTabWidget(f);
  PageControl2->setObjectName("PageControl2");
  AddRow(f, {}, PageControl2);
  auto* function_page = new QWidget(PageControl2);
  PageControl2->addTab(function_page, "Function and Range");
  ComboBoxFunc_Fund = AddCombo(function_page, "ComboBoxFunc_Fund", "", {"Value", "Ln", "ROC"});
  NumInp3_Fund = AddNumber(function_page, "NumInp3_Fund", "Range");
  // The second number of the range, F_4. It has no label because it continues the 'Range' row
  // above, which holds F_3.
  NumInp4_Fund = AddNumber(function_page, "NumInp4_Fund", "");
  ComboBox7_Fund = AddCombo(function_page, "ComboBox7_Fund", "",
                            {"No Range", "Inside Interval", "Outside Interval"});
  auto* moment_page = new QWidget(PageControl2);
  PageControl2->addTab(moment_page, "Moment");
  ComboBox7 = AddCombo(moment_page, "ComboBox7", "",
                       {"Moment", "Moment when value increases", "Moment when value decreases"});

  // Every control of the step page lies on its panel.
  p = Page(EventKind::Step);
  PageGrid(p, "Step");
  Panel22 = new QWidget(p);
  Panel22->setObjectName("Panel22");
  AddRow(p, {}, Panel22);
  QWidget* s = Panel22;
  PageGrid(s, {});
  BitBtn31 = AddButton(s, "BitBtn31", "Objects");
  // The frame is always 1, which is 'Transit' in the order of the frame lists, since this page has
  // no frame list to ask.
  BindSetButton(
      BitBtn31, []() -> ObjectSet& { return WorkingFields<EventKind::Step>().ST_1; }, 0, 100,
      [] { return std::optional<std::uint8_t>(1); });
  // Made without items. As long as it is empty, ShowIndex can select nothing in it and ReadIndex
  // keeps the stored ST_2.
  Step_ComboBox_Mera = AddCombo(s, "Step_ComboBox_Mera", "", {});
  HEditMask3 = AddAngle(s, "HEditMask3", "Initial angle");
  HEditMask4 = AddAngle(s, "HEditMask4", "Angle Step");
  // SpinEdit8 holds the steps above (ST_5) and SpinEdit7 the steps below (ST_6), so the numbers in
  // the names run against the order of the fields. Keep the pairing the same in Show, Read and
  // Step_ComboBox_MeraChange.
  SpinEdit8 = AddSpin(s, "SpinEdit8", "Steps above", 0, 1296000);
  SpinEdit7 = AddSpin(s, "SpinEdit7", "Steps below", 0, 1296000);

  p = Page(EventKind::Parallax);
  PageGrid(p, "Parallax");
  ComboBox8 = AddCombo(p, "ComboBox8", "",
                       {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus",
                        "Neptune", "Pluto"});
  ComboBox9 = AddCombo(p, "ComboBox9", "", {"in minutes", "in seconds"});
}

// Depends on two lists from two pages and sets everything anew at each call, so it can be called
// at any time once both pages stand. It changes only what is seen or enabled: hidden and disabled
// controls keep their values, and ReadIndicatorPages still reads them.
void TWW_EdEv::UpdateIndicatorControls() {
  const int indicator = ComboBox5->currentIndex();
  const bool orb = IndicatorHasOrb(indicator);
  HEditMask2->setVisible(orb);
  Label_Indicator_Orb->setVisible(orb);
  // With no indicator chosen the position is -1, which differs from kHoffIndex, so H stays visible
  // while the orb is hidden.
  const bool harmonic = indicator != kHoffIndex;
  SpinEdit6->setVisible(harmonic);
  Label_Indicator_H->setVisible(harmonic);
  const int culmination = AdvAsp_ComboBox_CulmKind->currentIndex();
  // Items 0 and 2 compute a culmination, so the choice between orb and culmination has a meaning.
  // Item 1 turns culmination off and disables the list, and so does an empty choice (-1).
  AdvAsp_ComboBoxDiskrCont->setEnabled(culmination == 0 || culmination == 2);
}

// Fills the controls from the working records, the counterpart of ReadIndicatorPages. The captions
// of the set and object buttons are not set here: they come from RefreshSetButtons. Fields and
// controls must be paired exactly as in ReadIndicatorPages, or a value moves to another field when
// the page is shown and read back.
void TWW_EdEv::ShowIndicatorPages() {
  ShowDisplayText(Panel18, 40);
  ShowDisplayText(Panel19, 41);
  ShowDisplayText(Panel24, 51);

  auto& ur = WorkingFields<EventKind::TermsFacesDecanates>();
  ShowIndex(ComboBox_Ext_Rule_Rasw, ur.U_R_1);
  ShowIndex(ComboBox_Ext_Rule_Kind, ur.U_R_4);
  // A coordinate the list does not offer leaves the list as it was.
  const int coordinate = pendrel::CoordinateItem(pendrel::RulershipCoordinateCodes(), ur.U_R_6);
  if (coordinate >= 0) ComboBox_Ext_Rule_Mera->setCurrentIndex(coordinate);
  ShowIndex(ComboBox6, WorkingMode(EventKind::TermsFacesDecanates));

  auto& ind = WorkingFields<EventKind::AstroIndicators>();
  ShowIndex(ComboBox5, ind.I_1);
  ShowAngle(HEditMask2, ind.I_2);
  SpinEdit6->setValue(ind.I_4);

  auto& c = WorkingFields<EventKind::AspectStrength>();
  AdvAsp_SpinEdit7->setValue(c.C_2);
  ShowIndex(AdvAsp_ComboBox7, c.C_4);
  ShowAngle(AdvAsp_HEditMask3, c.C_5);
  ShowIndex(AdvAsp_ComboBox72, c.C_6);
  ShowIndex(AdvAsp_ComboBox_CulmKind, c.C_7);
  ShowIndex(AdvAsp_ComboBoxDiskrCont, WorkingMode(EventKind::AspectStrength));

  auto& st = WorkingFields<EventKind::AstroTechniques>();
  ShowIndex(AstroTech_ComboBox_Rasw1, st.S_1);
  ShowIndex(AstroTech_ComboBox_Rasw2, st.S_3);
  ShowAngle(AstTech_HEditMask_Orb, st.S_5);
  ShowIndex(AstTech_ComboBoxZod, st.S_7);
  ShowIndex(AstTech_ComboBox_Cont, WorkingMode(EventKind::AstroTechniques));

  auto& u = WorkingFields<EventKind::Occultations>();
  ShowAngle(HEditMask_Occult, u.U_3);
  ShowIndex(ComboBox7_Occult, WorkingMode(EventKind::Occultations));

  auto& fund = WorkingFields<EventKind::Fundamentals>();
  Edit1_Fund->setText(ToQt(fund.F_1));
  ShowIndex(ComboBoxFunc_Fund, fund.F_6);
  NumInpLag_Fund->SetValue(fund.F_2);
  NumInp3_Fund->SetValue(fund.F_3);
  NumInp4_Fund->SetValue(fund.F_4);
  ShowIndex(ComboBox7_Fund, fund.F_5);
  ShowIndex(ComboBox7, fund.F_7);
  const int page = WorkingMode(EventKind::Fundamentals);
  // The page has two tabs, so a mode of 2 or more leaves the current tab as it is. The user cannot
  // turn the tabs, because BuildSeriesAndStepTools blocks the tab bar.
  if (page < PageControl2->count()) PageControl2->setCurrentIndex(page);

  auto& step = WorkingFields<EventKind::Step>();
  ShowIndex(Step_ComboBox_Mera, step.ST_2);
  ShowAngle(HEditMask3, step.ST_3);
  ShowAngle(HEditMask4, step.ST_4);
  SpinEdit8->setValue(step.ST_5);
  SpinEdit7->setValue(step.ST_6);

  auto& par = WorkingFields<EventKind::Parallax>();
  ShowIndex(ComboBox8, par.PAR_1);
  ShowIndex(ComboBox9, par.PAR_2);
  // The explicit call is needed because a combo box sends no change signal when it is set to the
  // index it already has. The visible edits would then not have been checked for this event.
  UpdateIndicatorControls();
}

// Writes the controls back into the working records. The object and aspect sets are missing here
// on purpose: their buttons write into the record as soon as the dialog has answered. Each reader
// gets the present field as the fallback, so an empty list or an unreadable angle leaves the field
// unchanged.
void TWW_EdEv::ReadIndicatorPages() {
  auto& ur = WorkingFields<EventKind::TermsFacesDecanates>();
  ur.U_R_1 = ReadIndex(ComboBox_Ext_Rule_Rasw, ur.U_R_1);
  ur.U_R_4 = ReadIndex(ComboBox_Ext_Rule_Kind, ur.U_R_4);
  // The stored number is a coordinate code and not the item position, so the position goes through
  // the same table that ShowIndicatorPages uses in the other direction.
  ur.U_R_6 = pendrel::CoordinateCode(pendrel::RulershipCoordinateCodes(),
                                     ComboBox_Ext_Rule_Mera->currentIndex(), 0);
  WorkingMode(EventKind::TermsFacesDecanates) =
      ReadIndex(ComboBox6, WorkingMode(EventKind::TermsFacesDecanates));

  auto& ind = WorkingFields<EventKind::AstroIndicators>();
  ind.I_1 = ReadIndex32(ComboBox5, ind.I_1);
  ind.I_2 = ReadAngle(HEditMask2, ind.I_2);
  ind.I_4 = ReadSpin(SpinEdit6, ind.I_4);

  auto& c = WorkingFields<EventKind::AspectStrength>();
  c.C_2 = ReadSpin(AdvAsp_SpinEdit7, c.C_2);
  c.C_4 = ReadIndex32(AdvAsp_ComboBox7, c.C_4);
  c.C_5 = ReadAngle(AdvAsp_HEditMask3, c.C_5);
  c.C_6 = ReadIndex32(AdvAsp_ComboBox72, c.C_6);
  c.C_7 = ReadIndex32(AdvAsp_ComboBox_CulmKind, c.C_7);
  // Only item 0 gives mode 0; item 1 gives 1, and an empty choice (-1) is stored as 1 as well.
  WorkingMode(EventKind::AspectStrength) = AdvAsp_ComboBoxDiskrCont->currentIndex() == 0 ? 0 : 1;

  auto& st = WorkingFields<EventKind::AstroTechniques>();
  st.S_1 = ReadIndex32(AstroTech_ComboBox_Rasw1, st.S_1);
  st.S_3 = ReadIndex32(AstroTech_ComboBox_Rasw2, st.S_3);
  st.S_5 = ReadAngle(AstTech_HEditMask_Orb, st.S_5);
  st.S_7 = ReadIndex(AstTech_ComboBoxZod, st.S_7);
  WorkingMode(EventKind::AstroTechniques) =
      ReadIndex(AstTech_ComboBox_Cont, WorkingMode(EventKind::AstroTechniques));

  auto& u = WorkingFields<EventKind::Occultations>();
  u.U_3 = ReadAngle(HEditMask_Occult, u.U_3);
  WorkingMode(EventKind::Occultations) =
      ReadIndex(ComboBox7_Occult, WorkingMode(EventKind::Occultations));

  auto& fund = WorkingFields<EventKind::Fundamentals>();
  fund.F_1 = FromQt(Edit1_Fund->text()).substr(0, kFundamentalNameMax);
  fund.F_6 = ReadIndex32(ComboBoxFunc_Fund, fund.F_6);
  fund.F_2 = NumInpLag_Fund->Value();
  fund.F_3 = NumInp3_Fund->Value();
  fund.F_4 = NumInp4_Fund->Value();
  fund.F_5 = ReadIndex32(ComboBox7_Fund, fund.F_5);
  fund.F_7 = ReadIndex32(ComboBox7, fund.F_7);
  WorkingMode(EventKind::Fundamentals) = static_cast<std::uint8_t>(PageControl2->currentIndex());

  auto& step = WorkingFields<EventKind::Step>();
  step.ST_2 = ReadIndex(Step_ComboBox_Mera, step.ST_2);
  step.ST_3 = ReadAngle(HEditMask3, step.ST_3);
  step.ST_4 = ReadAngle(HEditMask4, step.ST_4);
  step.ST_5 = ReadSpin(SpinEdit8, step.ST_5);
  step.ST_6 = ReadSpin(SpinEdit7, step.ST_6);

  auto& par = WorkingFields<EventKind::Parallax>();
  par.PAR_1 = ReadIndex32(ComboBox8, par.PAR_1);
  par.PAR_2 = ReadIndex32(ComboBox9, par.PAR_2);
}
