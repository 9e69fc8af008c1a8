#pragma once
// The events model editor: one page per event kind, each editing the
// program's template event of its kind (EventTemplates()) in place, so a
// page opened again shows what was last left on it. Two modes: single-event
// mode (EditSingleEvent: one definition and a name, modal, OK and Cancel)
// and model mode (the main window's event list and formula, non-modal, on
// top). One window is made at start; EditSingleEvent can also use a private
// one for one edit.
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "events/records/event_kind.h"
#include "events/records/event_records.h"
#include "foundation/ui/base_forms.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;
class QListWidget;
class QCloseEvent;
class TCheckListBox;
class TFFr_Changes;
class THEditMask;
class TNumInp;

namespace pendrel {
class TEventsList;
class TFindDynamic;
class TPrice_Ev_Abstract;
class TPredictorProfile;
namespace platform {
class TCanvas;
class TTimer;
}  // namespace platform
}  // namespace pendrel

class TForm1;

class TWW_EdEv : public TAjustXYForm {
  Q_OBJECT

 public:
  explicit TWW_EdEv(QWidget* parent = nullptr);
  ~TWW_EdEv() override;

  static std::string SettingsFile();
  // The notification by which the help window asks for the example
  // selected in it.
  static constexpr int kHelpExampleMessage = 6912;

  // The active page, which is the current kind; an index outside 0..51
  // leaves no page active (-1).
  int GetEventKind() const;
  void SetEventKind(int kind);
  // The definition becomes its kind's working record and its page the
  // current one, shown and selected in the kind list.
  void SetCurrentEvent(const pendrel::TEventDef& def);
  void TakeHelpExample(const pendrel::TEventDef& def);
  // Every page from its kind's working record, and every page back.
  void ShowCurrentEvent();
  void ReadCurrentEvent();
  // The kind list from the visible categories (and the current kind).
  void FillKindList();

  // Model mode as the main window sets it; any reference may be null. The
  // window then stays on top and is shown non-modally by the caller.
  void SetModelMode(pendrel::TEventsList* model, pendrel::TFindDynamic* dynamics,
                    pendrel::TPrice_Ev_Abstract* price_events, pendrel::TPredictorProfile* profile,
                    QPushButton* designer_button);
  // Single-event mode: no model, dynamics or price events.
  void SetSingleEventMode(const std::string& name);
  bool ModelMode() const { return !single_event_mode_; }

  // The working record of the current kind into "PD_EdEv.ini"; false (with
  // a message) when the file cannot be written.
  bool BitBtnSaveDefaultClick();
  // The saved default event, when the file holds one; false otherwise.
  bool ReadDefaultEvent(pendrel::TEventDef& def) const;

  // The timer's rules, run by Timer1 while the window is visible.
  void Timer1Timer();

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  std::string Formula = "L1";
  bool Recolor = true;

  // The common controls.
  QTabWidget* PageControl_1A;
  QComboBox* ComboBox2;          // the visible kinds
  TCheckListBox* CheckListBox2;  // the view categories
  QGroupBox* GroupBox3;          // 'View'
  QSpinBox* SpinEdit10;          // 'Lag='
  QWidget* Panel2;               // the model panel
  QListWidget* ComboBox1;        // the model's events, owner-drawn
  QPlainTextEdit* VEdit1;        // the formula
  QPushButton* BitBtnSaveDefault;
  QPushButton* BitBtn5;   // 'Get Events from Clipboard'
  QPushButton* BitBtn12;  // 'Efficiency Test'
  QPushButton* BitBtn17;  // help
  QLineEdit* Edit2;       // the event name
  QPushButton* BitBtn6;   // OK
  QPushButton* BitBtn7;   // Cancel
  pendrel::platform::TTimer* Timer1;

  // Page 0 'Zodiac'.
  QComboBox* Pos_ComboBox2;
  QPushButton* Pos_BitBtn3;
  QPushButton* Pos_BitBtn5;
  QPushButton* BitBtn10;  // 'Standard Criteria'
  QPushButton* Pos_BitBtn4;
  QComboBox* Pos_ComboBox1;
  QComboBox* Pos_ComboBox_HouseNatTr;
  QComboBox* Pos_ComboBox_IngressType;
  QComboBox* Pos_ComboBox3;
  QLabel* Label3;
  QLabel* Label7;
  // Page 1 'Direct/Retro'.
  QComboBox* Vel_ComboBox_Rasw;
  QPushButton* Vel_BitBtn1;
  QPushButton* BitBtn8;  // 'Standard Criteria'
  QCheckBox* Vel_CheckBox_Stat;
  QCheckBox* Vel_CheckBox_Slow;
  QCheckBox* Vel_CheckBox_Fast;
  QCheckBox* Vel_CheckBox_Accelerate;
  QCheckBox* Vel_CheckBox_SlowDown;
  QCheckBox* Vel_CheckBox_Dir;
  QCheckBox* Vel_CheckBox_Retro;
  QComboBox* Vel_ComboBox2;
  QComboBox* Vel_ComboBox3;
  QLabel* Label12;
  QLabel* Label18;
  QWidget* PaintBox1;    // the sample track
  QPushButton* BitBtn9;  // '->'
  // Page 2 'Aspects'.
  QComboBox* Asp_ComboBox1;
  QPushButton* Asp_BitBtn1;
  QPushButton* Asp_BitBtn14;
  QPushButton* BitBtn11;  // 'Standard Criteria'
  QPushButton* Asp_BitBtn2;
  QComboBox* Asp_ComboBox2;
  QPushButton* Asp_BitBtn3;
  QPushButton* BitBtn14;
  QCheckBox* Asp_CheckBox1;
  QCheckBox* Asp_CheckBox2;
  THEditMask* Asp_HEditMask1;
  QComboBox* Asp_ComboBox3;
  QComboBox* Asp_ComboBox_LeftRight;
  QSpinBox* Asp_HSpinEdit;
  QCheckBox* Asp_Horary_CheckBox;
  QComboBox* Asp_ComboBox4;
  // Page 3 'Middle Points'.
  QComboBox* Med_ComboBox_Rasw1;
  QPushButton* Med_BitBtn_Planet1;
  QPushButton* Med_BitBtn_Planet2;
  QPushButton* Med_BitBtn_Asp;
  QComboBox* Med_ComboBox_Rasw2;
  QPushButton* Med_BitBtn_Planet3;
  THEditMask* Med_HEditMask;
  QComboBox* Med_ComboBox_Pos_Mera;
  QSpinBox* Med_HSpinEdit;
  QComboBox* Med_ComboBox_Faster;
  QComboBox* Med_ComboBox_ContMera;
  // Page 4 'Position'.
  QComboBox* Cord_ComboBox_Rasw;
  QPushButton* Cord_BitBtn_Planet1;
  QPushButton* Cord_BitBtn_Zod;
  QComboBox* Cord_ComboBox_Mera;
  THEditMask* Cord_HEditMask_AngleMin;
  THEditMask* Cord_HEditMask_AngleMax;
  QComboBox* Cord_ComboBox_ContMera;
  // Page 5 'Speed'.
  QComboBox* Vel1_ComboBox_Rasw1;
  QPushButton* Vel1_BitBtn_Planet1;
  QComboBox* Vel1_ComboBox_Mera;
  THEditMask* Vel1_HEditMask_VelMin;
  THEditMask* Vel1_HEditMask_VelMax;
  QComboBox* Vel1_ComboBox_Type;
  QComboBox* Vel1_ComboBox_ContMera;
  // Page 6 'Speed Differ.'.
  QComboBox* VelDif_ComboBox_Rasw1;
  QPushButton* VelDif_BitBtn_Planet1;
  QPushButton* VelDif_BitBtn_Planet2;
  QComboBox* VelDif_ComboBox_Mera;
  THEditMask* VelDif_HEditMask_VelMin;
  THEditMask* VelDif_HEditMask_VelMax;
  QComboBox* VelDif_ComboBox_Type;
  QComboBox* VelDif_ComboBox_ContMera;
  // Page 7 'Planetary Phase'.
  QComboBox* ComboBox_Phase_Pl;
  QComboBox* Fasa_ComboBox_Rasw1;
  std::array<QCheckBox*, 8> Fasa_CheckBox{};       // Fasa_CheckBox1 .. 8
  std::array<QCheckBox*, 3> Fasa_CheckBox_Part{};  // Fasa_CheckBox_Part1 .. 3
  QGroupBox* Fasa_GroupBox_Part;
  QPushButton* BitBtn27;  // 'Waxing'
  QPushButton* BitBtn28;  // 'Waning'
  // Page 8 'FAM Model'.
  QComboBox* Angl_Rasw1_ComboBox;
  QComboBox* Angl_Rasw2_ComboBox;
  QPushButton* Angl_Planet1_BitBtn;
  QPushButton* Angl_Planet2_BitBtn;
  THEditMask* Angl_Angl_HEditMask;
  THEditMask* Angl_Orb_HEditMask;
  QComboBox* Angl_MinusPlus_ComboBox;
  QComboBox* Angl_Mera_ComboBox;
  QComboBox* Angl_AspType_ComboBox;
  QComboBox* Angl_Continue_ComboBox;
  // Page 9 'Orbit'.
  QComboBox* Orbit_Rasw1_ComboBox2;
  QPushButton* Orbit_Planet1_BitBtn;
  std::array<QCheckBox*, 6> Orbit_Orbit_CheckBox{};  // Orbit_Orbit_CheckBox0 .. 5
  THEditMask* Orbit_Orb_HEditMask1;
  QLabel* Panel21;
  // Page 10 'Pl. Patterns'.
  QComboBox* Figure_Rasw1_ComboBox;
  QPushButton* Figure_Planet1_BitBtn;
  QPushButton* Figure_Planet1_Status_BitBtn;
  QComboBox* Figure_Rasw2_ComboBox;
  QPushButton* Figure_Planet2_BitBtn;
  TCheckListBox* Figure_Kind_CheckListBox;
  THEditMask* Figure_Orb_HEditMask;
  QComboBox* Figure_Mera_ComboBox;
  QWidget* PaintBox2;  // the pattern picture
  // Page 11 'Back/Front'.
  QComboBox* LeftRight_ComboBox_Rasw1;
  QComboBox* LeftRight_ComboBox_Rasw2;
  QPushButton* LeftRight_BitBtn_Planet1;
  QPushButton* LeftRight_BitBtn_Planet2;
  QComboBox* LeftRight_ComboBox_LeftRight;
  THEditMask* LeftRight_HEditMask_Angle;
  // Page 12 'Between'.
  QComboBox* Between_ComboBox_Rasw1;
  QComboBox* Between_ComboBox_Rasw2;
  QPushButton* Between_BitBtn_Planet1;
  QPushButton* Between_BitBtn_Planet2;
  QPushButton* Between_BitBtn_Planet3;
  THEditMask* Between_HEditMask_Angle;
  QComboBox* ComboBoxBetween_Kind;
  // Page 13 'Towards/From'.
  QComboBox* ComeTo_Zod_ComboBox;
  QComboBox* ComeTo_ComboBox_Rasw1;
  QComboBox* ComeTo_ComboBox_Rasw2;
  QPushButton* ComeTo_BitBtn_Planet1;
  QPushButton* ComeTo_BitBtn_Planet2;
  QComboBox* ComeTo_ComboBox_ComeTo;
  THEditMask* ComeTo_HEditMask_Angle;
  // Page 14 'Calendar'.
  QTabWidget* PageControl_Day;
  TCheckListBox* CheckListBox_DayWeek;
  TCheckListBox* CheckListBox_DayMonth;
  TCheckListBox* CheckListBox_MonthYear;
  THEditMask* HEditMask5;
  THEditMask* HEditMask6;
  QSpinBox* SpinEdit9;
  QComboBox* ComboBox__DayWeek_Cont;
  // Page 15 'Void of Course'.
  QComboBox* ComboBox_Course_Asp_Rasw;
  // Page 16 'Pl. Picture Asp.'.
  std::array<QComboBox*, 4> ComboBox_Pict_Obj{};   // Obj1, Obj2, Obj3, Obj5
  std::array<QComboBox*, 4> ComboBox_Pict_Sign{};  // Sign1, Sign2, Sign3, Sign5
  THEditMask* HEditMask_Pict_Offset;
  QPushButton* BitBtn_Pict_Asp;
  QPushButton* BitBtn_Pict_Obj4;
  QComboBox* ComboBox_Pict_Kind1;
  QComboBox* ComboBox_Pict_Kind2;
  THEditMask* HEditMask_Pict_Orb;
  QSpinBox* SpinEdit_Pict_H;
  QComboBox* ComboBox_Pict_Zodiac;
  QComboBox* ComboBox_Pict_Cont;
  // Page 17 'First Pl. Before'.
  QComboBox* ComboBox_First_Rasw;
  QComboBox* ComboBox_First_Obj1;
  QComboBox* ComboBox_First_Obj2;
  // Page 18 'Interception'.
  QTabWidget* PageControl_Intercepted;
  QPushButton* BitBtn_Intercepted_House;
  QComboBox* ComboBox_Intercept_Rasw;
  QPushButton* BitBtn_Intercept_Obj;
  QComboBox* ComboBox_Intercept_HouseFrom;
  // Page 19 'Zodiac Recept.'.
  QComboBox* Zod_Recept_Rasw;
  QComboBox* ZodReception_Obj1;
  QComboBox* ZodReception_Obj2;
  // Page 20 'House Recept.'.
  QComboBox* House_Recept_Rasw;
  QSpinBox* HReception_H1;
  QSpinBox* HReception_H2;
  // Page 21 'Rule Status'.
  QComboBox* Hous_Rule_Stattus_Rasw;
  QComboBox* ComboBox_Rule_Use_House_From;
  QSpinBox* Rule_H;
  QComboBox* Rule_Kind;
  QTabWidget* PageControl1;
  QPushButton* Rule_In_Zod;
  QPushButton* Rule_In_H;
  QComboBox* Rule_DirRetro;
  QSpinBox* Rule_H1;
  QPushButton* Rule_Asp;
  THEditMask* Rule_Orb;
  QComboBox* ComboBox_SRule_Dignity1;
  QComboBox* ComboBox_SRule_Dignity2;
  // Page 23 'Stellium'.
  QComboBox* ComboBox_InSector_Rasw;
  QSpinBox* SpinEdit_InSector_H;
  QPushButton* BitBtn_InSector_Obj;
  QSpinBox* SpinEdit_InSector_N;
  THEditMask* HEditMask_InSector_Arc;
  THEditMask* HEditMask_InSector_Arc_Center;
  QCheckBox* CheckBox_InSector_Arc_Center;
  QComboBox* ComboBox_InSector_Mera;
  // Page 24 'Planets Dignity'.
  QComboBox* ComboBox_Dignity_Rasw;
  QComboBox* ComboBox_Dignity_Zod;
  QComboBox* ComboBox_Dignity_Dignity;
  QPushButton* BitBtn_Dignity_Planets;
  // Page 25 'First/Last Moon A.'.
  QComboBox* ComboBox_MoonAspect_Rasw;
  QComboBox* ComboBox_MoonAspect_Kind;
  QPushButton* BitBtn_MoonAspect_Planet;
  QPushButton* BitBtn_MoonAspect_Use_Objects;
  QPushButton* BitBtn_MoonAspect_Planet_Status;
  QPushButton* BitBtn_MoonAspect_Asp;
  // Page 26 'Asteroid Asp.'.
  QWidget* Panel12;
  QLabel* Shape1;  // red while the Swiss Ephemeris is off, lime while on
  QComboBox* ComboBox_AsteroidAsteroid_Rasw;
  QPlainTextEdit* Memo_Asteroid_Set;
  QPushButton* BitBtn19;      // 'Load List'
  QPushButton* BitBtn20;      // 'Save List'
  QPushButton* BitBtn23;      // '48'
  QPushButton* BitBtn15;      // 'Add'
  QPushButton* SpeedButton1;  // 'Clear'
  QPushButton* BitBtn37;      // 'Check'
  QPushButton* BitBtn38;      // the Swiss Ephemeris settings
  QPushButton* BitBtn_Asteroid_Asp;
  QComboBox* ComboBox_Asteroid_PlanetRasw;
  QPushButton* BitBtn_Asteroid_PlanetSet;
  THEditMask* HEditMask_Asteroid_Orb;
  QComboBox* ComboBox10;
  QComboBox* ComboBox_AsteroidContinue;
  // Page 29 'Age'.
  QComboBox* ComboBox_TrsTime_Kind;
  QLineEdit* MaskEdit_TrsTime_T1;
  QLineEdit* MaskEdit_TrsTime_T2;
  QLabel* Label_TrsTime_And;
  // Page 30 'Cycles/Gravit.'.
  QComboBox* ComboBox_NumKind;
  QComboBox* ComboBox_NumRasw;
  QWidget* Panel13;
  TNumInp* NumInp_Num_Cycle;
  THEditMask* HEditMask_Num_AddAngle;
  QPushButton* BitBtn29;  // 'Period'
  QComboBox* ComboBox_NumObjGravit;
  QLabel* Label_Curvature;
  TNumInp* NumInp2;
  QPushButton* BitBtn13;  // 'Create Cycle!'
  // Page 31 'Angle Diff./Orbit'.
  QComboBox* ComboBox_NumAngl_Rasw;
  QComboBox* ComboBox_NumAngl_Obj1;
  QComboBox* ComboBox_NumAngl_Obj2;
  QComboBox* ComboBox_NumAngl_Mera;
  QComboBox* ComboBox_NumAngl_Kind;
  QComboBox* ComboBox_NumAngl_Func;
  QSpinBox* SpinEdit_NumAngl_H;
  QWidget* Panel20;
  TNumInp* NumInp1;
  THEditMask* HEditMask1;
  QPushButton* BitBtn16;  // 'Standard Criteria'
  // Page 32 'Pl. Hours/Lunar D.'.
  QComboBox* ComboBox4;
  QSpinBox* SpinEdit5;
  QPushButton* BitBtn_PlanetaryH_S;
  QComboBox* ComboBox15;
  // Page 33 'Experement.'.
  QComboBox* ComboBox_Planetary_Time_Metric;
  QComboBox* ComboBox_Planetary_Time_Func;
  QComboBox* ComboBox_Planetary_Time_Obj1;
  QComboBox* ComboBox_Planetary_Time_Obj2;
  TNumInp* NumInp_Planetary_Time_Scale;
  QComboBox* ComboBox__Planetary_Time_Algorithm;
  // Page 34 'Price Regress.'.
  QSpinBox* SpinEdit4;
  QSpinBox* SpinEdit2;
  QComboBox* ComboBox3;
  TFFr_Changes* FFr_Changes_Event34_Kind0;
  QLabel* Panel14;
  QLabel* Panel15;
  QLabel* Label122;
  QLabel* Label77;
  QLabel* Label19;
  QLabel* Label2;
  QLabel* Label59;
  QLabel* Label123;
  // Page 35 'Price Bar Prop.'.
  QSpinBox* SpinEdit3;
  TFFr_Changes* Fr_PriceEv_PrBarStruct_LowHigh;
  TFFr_Changes* Fr_PriceEv_PrBarStruct_OpenClose;
  TFFr_Changes* Fr_PriceEv_PrBarStruct_LowOpen;
  QLabel* Image5;
  QLabel* Image6;
  QLabel* Image7;
  QLabel* Panel17;
  QPushButton* BitBtnBest;  // 'Set to LBC'
  // Pages 40 'Wavelet', 41 'Wave' and 51 'Double Position': the event's text.
  QLabel* Panel18;
  QLabel* Panel19;
  QLabel* Panel24;
  // Page 42 'Terms/Faces/Decanates'.
  QComboBox* ComboBox_Ext_Rule_Rasw;
  QPushButton* BitBtn_Ext_Rule_Obj1;
  QPushButton* BitBtn_Ext_Rule_Obj2;
  QComboBox* ComboBox_Ext_Rule_Kind;
  QPushButton* BitBtn_Ext_Rule_Ruler;
  QComboBox* ComboBox_Ext_Rule_Mera;
  QComboBox* ComboBox6;
  // Page 43 'Astro Indicators'.
  QComboBox* ComboBox5;
  QLabel* Label_Indicator_Orb;
  THEditMask* HEditMask2;
  QPushButton* BitBtn30;
  QLabel* Label_Indicator_H;
  QSpinBox* SpinEdit6;
  // Page 45 'Aspect Strength'.
  QPushButton* AdvAsp_BitBtn31;
  QSpinBox* AdvAsp_SpinEdit7;
  QPushButton* AdvAsp_BitBtn32;
  QComboBox* AdvAsp_ComboBox7;
  THEditMask* AdvAsp_HEditMask3;
  QComboBox* AdvAsp_ComboBox72;
  QComboBox* AdvAsp_ComboBox_CulmKind;
  QComboBox* AdvAsp_ComboBoxDiskrCont;
  QPushButton* SpeedButton4;  // 'Orbis Figure'
  // Page 46 'Astro Techniques'.
  QComboBox* AstroTech_ComboBox_Rasw1;
  QPushButton* AstroTech_BitBtn_Obj1;
  QComboBox* AstroTech_ComboBox_Rasw2;
  QPushButton* AstroTech_BitBtn_Obj2;
  THEditMask* AstTech_HEditMask_Orb;
  QPushButton* AstroTech_BitBtn_Asp;
  QComboBox* AstTech_ComboBoxZod;
  QComboBox* AstTech_ComboBox_Cont;
  // Page 47 'Occultations'.
  QPushButton* BitBtn31_Occult;
  QPushButton* BitBtn32_Occult;
  THEditMask* HEditMask_Occult;
  QPushButton* SpeedButton2;  // 'Sun, Moon visible radius'
  QComboBox* ComboBox7_Occult;
  // Page 48 'Fundamentals'.
  QWidget* Panel22_Fund;
  QLineEdit* Edit1_Fund;
  QPushButton* SpeedButton3_Fund;  // the series file
  QPushButton* SpeedButton3;       // 'Time Set'
  QPushButton* BitBtn33;           // 'Single events'
  QTabWidget* PageControl2;
  QComboBox* ComboBoxFunc_Fund;
  TNumInp* NumInpLag_Fund;
  TNumInp* NumInp3_Fund;
  TNumInp* NumInp4_Fund;
  QComboBox* ComboBox7_Fund;
  QComboBox* ComboBox7;
  // Page 49 'Step'.
  QWidget* Panel22;
  QPushButton* BitBtn31;
  QComboBox* Step_ComboBox_Mera;
  THEditMask* HEditMask3;
  THEditMask* HEditMask4;
  QSpinBox* SpinEdit8;
  QSpinBox* SpinEdit7;
  QLabel* Panel23;  // the angle-range line
  // Page 50 'Parallax'.
  QComboBox* ComboBox8;
  QComboBox* ComboBox9;

  // The count of target combinations of page 35 into Panel17, and the
  // pictures of its active targets.
  void UpdateCombinationCount();
  // The sentence of page 34 from its spin edits and price index.
  void UpdatePriceSentence();

  // ---- The model panel (events_model_panel.cpp) ----
  QPushButton* BitBtn1;      // 'Add Event'
  QPushButton* BitBtn2;      // 'Delete Event'
  QPushButton* BitBtn3;      // 'Replace Event'
  QPushButton* BitBtn24;     // 'Events Color'
  QPushButton* BitBtnClear;  // 'Clear List'
  QPushButton* BitBtn4;      // 'Refresh'
  QPushButton* BitBtn32;     // 'Events Formula into separate window'
  QPushButton* BitBtn34;     // 'Single event into separate window'
  QPushButton* BitBtn26;     // 'Calculate'
  QPushButton* BitBtnNew;    // 'New Model', hidden
  QPushButton* BitBtn21;     // 'Read Model'
  QPushButton* BitBtnSave;   // 'Save Model'
  QPushButton* BitBtn22;     // 'Save Model As'
  QPushButton* BitBtn25;     // 'Add Model'
  QPushButton* BitBtn35;     // the document designer
  QPushButton* BitBtn36;     // 'Calendar'
  QPushButton* BitBtn18;     // to the knowledge base
  QSpinBox* SpinEdit1;       // 'Font Size'
  QLabel* ImageFormula;      // the formula check's picture
  // The result of the last formula check (0, 1 or 2).
  int FormulaCheck = 2;

  // The model's lines, the selection kept where it can be.
  void FillModelList();
  // The selected event as the current definition.
  void SelectModelEvent();
  // The list shows the occupied slots only: the slot of a line (-1 for
  // none) and the line of a slot. A model read with an empty slot among its
  // events keeps each event at its number.
  int SlotOfRow(int row) const;
  int RowOfSlot(int slot) const;
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn24Click();
  void BitBtn4Click();
  void BitBtnClearClick();
  void BitBtnNewClick();
  // Model mode: the model and its formula from the file; event mode: the
  // file's first event becomes the current one. A file that is no events
  // list leaves both as they were and gives false, after the reader's
  // message when `report`.
  bool LoadModelFile(const std::string& fileName, bool report = true);
  void BitBtn21Click();
  void BitBtn25Click();
  void BitBtnSaveClick();
  void BitBtn22Click();
  void BitBtn12Click();
  void BitBtn26Click();
  void BitBtn32Click();
  void BitBtn34Click();
  void BitBtn18Click();
  void DesignerClick(int tag);
  // The memo's lines joined without separator.
  std::string MemoFormula() const;

  // Page tools (editor_pages/page_tools.cpp).
  // The sample track of page 1 with the working kind-1 definition.
  void DrawSampleTrack(pendrel::platform::TCanvas& canvas, int width, int height);
  // The pattern chosen on page 10 over the whole picture.
  void DrawPatternPicture(pendrel::platform::TCanvas& canvas, int width, int height);
  // The leave checks of the orb edits (culmination by a zero orb) and of
  // the bound edits (moment by equal bounds), also run by the timer.
  void OrbExitChecks();
  void BoundsExitCheck(int kind);
  // 'Set to LBC': the bar-proportion targets that score best at the
  // learning border; nothing without a price-event source with bars.
  void BitBtnBestClick();
  // The asteroid tools of page 26.
  void AsteroidLoadClick();
  void AsteroidSaveClick();
  void AsteroidCheckClick();
  // Pages 48 and 49.
  void SpeedButton3_FundClick();
  // Page changes asked by the user are refused (false).
  bool PageControl2Changing() const { return false; }
  void SpeedButton3Click();
  void BitBtn33Click();
  void Step_ComboBox_MeraChange();
  // 'Help': the help window, made when none is open.
  void OpenHelpWindow();

  // The controls of a run of neighbouring pages: made once, shown from and
  // read into the working records of their kinds.
  struct PageGroup {
    void (TWW_EdEv::*build)();
    void (TWW_EdEv::*show)();
    void (TWW_EdEv::*read)();
  };
  // How the editor offers each event kind.
  struct KindRow {
    int kind;
    // The view category: 0 astronomy, 1 astrology, 2 math, 3 time, 4 price;
    // -1 for a kind whose page is never listed.
    int category;
    bool offered;
    // False for a kind whose single events EditSingleEvent refuses.
    bool editable;
    const PageGroup* pages;
  };
  // Row K is kind K.
  static const std::array<KindRow, pendrel::kEventKindCount>& KindRows();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  void ApplyEditorTexts();
  void FillCoordinateLists();
  void FillObjectLists();
  // "Natal" and the loaded astro techniques, for both lists of page 46.
  void FillTechniqueLists();

  void BuildCommonControls();
  void BuildModelPanel(QWidget* panel);
  void ModelPanelTimer();
  // 1343 to every window.
  void ModelChanged();
  void BuildZodiacPages();     // pages 0 and 1
  void BuildAspectPages();     // pages 2 and 3
  void BuildRangePages();      // pages 4 to 6
  void BuildAnglePages();      // pages 7 to 10
  void BuildRelationPages();   // pages 11 to 15
  void BuildPicturePages();    // pages 16 to 21
  void BuildStelliumPages();   // pages 22 to 29
  void BuildCyclePages();      // pages 30 to 33
  void BuildPricePages();      // pages 34 to 39
  void BuildIndicatorPages();  // pages 40 to 51
  void ShowZodiacPages();
  void ReadZodiacPages();
  void ShowAspectPages();
  void ReadAspectPages();
  void ShowRangePages();
  void ReadRangePages();
  void ShowAnglePages();
  void ReadAnglePages();
  void ShowRelationPages();
  void ReadRelationPages();
  void ShowPicturePages();
  void ReadPicturePages();
  void ShowStelliumPages();
  void ReadStelliumPages();
  void ShowCyclePages();
  void ReadCyclePages();
  void ShowPricePages();
  void ReadPricePages();
  void ShowIndicatorPages();
  void ReadIndicatorPages();
  // The controls of pages 29 to 31 and 43 that follow the chosen item.
  void UpdateCycleControls();
  void UpdateIndicatorControls();

  // A page of PageControl_1A, made on creation.
  QWidget* Page(int kind) const { return pages_[static_cast<std::size_t>(kind)]; }

  // A button that edits a set of the working record through the object-set
  // chooser (mode 0 objects, 1 aspects, 2 signs, 3 houses; limit 1 edits a
  // single object) and shows the set's text.
  struct TSetButton {
    QPushButton* button;
    std::function<void()> refresh;
  };
  // The frame field of a set (0 natal, else transit); empty for a set
  // without one.
  using TFrameField = std::function<std::optional<std::uint8_t>()>;
  void BindSetButton(QPushButton* button, std::function<pendrel::ObjectSet&()> field, int mode,
                     int limit, TFrameField frame, const std::string& caption = "");
  // A single object: the lowest member of the answer (0 for none) up to
  // `last`; with `offered` set, that set is offered instead of the frame's.
  void BindObjectButton(QPushButton* button, std::function<std::uint8_t&()> field,
                        TFrameField frame, int last = 39,
                        std::optional<pendrel::ObjectSet> offered = std::nullopt);
  // Calls f with each page group once, in kind order.
  template <typename F>
  void ForEachPageGroup(F&& f);
  void BuildPageTools();
  // The steps of BuildPageTools, by the pages they serve.
  void BuildSampleTrack();
  void ConnectStoringLists();
  void BuildPhaseAndPatternTools();
  void BuildAsteroidAndCycleTools();
  void BuildPictureLists();
  void BuildSeriesAndStepTools();
  void PageToolsTimer();
  void BindStatusButton(QPushButton* button, std::function<pendrel::TPositionCondition&()> field);
  // The button runs the standard criteria of the page (0..3) on the
  // working record of its kind and shows the result.
  void BindStandardCriteria(QPushButton* button, int page);
  void RefreshSetButtons();

  std::array<QWidget*, pendrel::kEventKindCount> pages_{};
  std::vector<TSetButton> set_buttons_;
  pendrel::TEventsList* model_ = nullptr;
  pendrel::TFindDynamic* dynamics_ = nullptr;
  pendrel::TPrice_Ev_Abstract* price_events_ = nullptr;
  pendrel::TPredictorProfile* profile_ = nullptr;
  QPointer<QPushButton> designer_button_;
  bool single_event_mode_ = true;
  // SetEventKind outside 0..51: the page control keeps a page, but no kind
  // is current until a page is chosen again.
  bool no_current_kind_ = false;
};

namespace pendrel {

// The one window made at start (null until then).
TWW_EdEv* WW_EdEv();
// Makes it, as a window of `owner`.
TWW_EdEv& CreateEventsModelEditor(QWidget* owner = nullptr);
// The editor (made when missing) in model mode on the main window's own
// event model, with its font; not shown.
TWW_EdEv& PrepareEventsModelEditor(TForm1& main_window);

// Lets the user edit one definition and its name: true on OK, the definition
// (of the kind of the page left active) and the name (cut to 255, then to
// nameMax characters) then edited; false, both untouched, on Cancel and for
// the kinds the editor cannot edit (22, 27, 28 and any above 51). A private
// instance is a new window freed after the edit; otherwise WW_EdEv is used.
// A non-empty caption stands in the editor's title bar for this edit.
bool EditSingleEvent(TEventDef& def, std::string& name, int nameMax, bool privateInstance,
                     const std::string& caption = "");

// Whether the Swiss Ephemeris is switched on in the calculation settings;
// the asteroid page works only then.
bool SwissEphemerisOn();

// Makes the window and registers EditSingleEvent and the formula with the
// shell's hooks.
void RegisterEventsModelEditor();
// The model panel's hooks: the formula set from the main window, and the
// main window's "Read from Models Library" with its follow-up 'Calculate'.
void RegisterModelPanelHooks();

}  // namespace pendrel
