#pragma once
// "Choices of Criteria": the generator of event lists. The user picks a
// family of criteria on one of 26 pages, chooses its objects, aspects,
// orbs and steps, and "Add to List" appends every single event the choice
// stands for to the caller's list. Only RunCriteriaChooser opens it; the
// picker sets and a few controls outlive the window in ChooserState().
#include <QFont>
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "event_editors/chooser_state.h"
#include "events/utilities/event_utilities.h"
#include "foundation/ui/base_forms.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QProgressBar;
class QSpinBox;
class QTabWidget;
class QWidget;
class TCheckListBox;
class THEditMask;
class TNumInp;

namespace pendrel {
class ObjectSet;
class TEvList;
class TFindDynamic;
namespace platform {
class TTimer;
}
}  // namespace pendrel

class TWWEv_Iter : public TQoraFontForm {
  Q_OBJECT

 public:
  // The pages in order, with the tag that a caller's kind set selects.
  static constexpr int kPageCount = 26;
  static const std::array<int, kPageCount> kPageTags;
  static const std::array<const char*, kPageCount> kPageCaptions;
  enum Page {
    kAspectsPage = 0,
    kMidpointsPage = 1,
    kPositionPage = 2,
    kPatternsPage = 3,
    kCoordinatesPage = 4,
    kRetrogradesPage = 5,
    kFamPage = 6,
    kPicturesPage = 7,
    kBackFrontPage = 8,
    kTowardsPage = 9,
    kPhasesPage = 10,
    kStelliumPage = 11,
    kZodiacalPage = 12,
    kAngleValuePage = 13,
    kDaysPage = 14,
    kHoursPage = 15,
    kArtificialPage = 16,
    kGravitationPage = 17,
    kSpeedPage = 18,
    kWaxingPage = 19,
    kFundamentalsPage = 20,
    kBetweenPage = 21,
    kKeyChartPage = 22,
    kDoublePositionPage = 23,
    kRisesPage = 24,
    kOptionsPage = 25
  };

  explicit TWWEv_Iter(QWidget* parent = nullptr);
  ~TWWEv_Iter() override;

  // What the opening hands over; the list is the caller's.
  pendrel::TEvList* List = nullptr;
  pendrel::TFindDynamic* History = nullptr;
  bool NatalMode = false;
  bool RestrictObjects = false;
  pendrel::TChooserOptions Options;

  // Shows the pages whose tag 0..255 is in the set (all for an empty set);
  // the last shown page becomes the active one.
  void ShowPagesOf(const std::set<int>& kind_set);
  // The options' panels and the key-chart list, after Options is set.
  void ApplyOptions();
  void FormShow();
  void ApplyNatalMode();
  void RefreshPickerCaptions();
  void Timer1Timer();
  // "Add to List": the builder of the active page.
  void BuildCriteria();
  // "Natal Data" and "Key Chart Date": the window chart in the chart-data
  // dialog; a cancelled dialog changes nothing.
  void EditWindowChart();
  // One of the four key-chart dates.
  void SetKeyChartDate(int item);
  // "Add this chart".
  void AddKeyChart();
  // The fundamentals page's file button.
  void ChooseFundamentalsFile();
  // The FAM page's preview.
  void PaintFamPreview(QWidget& box);
  void FormClose();
  // Writes "Iterator3.ini" and keeps the window chart's birth data.
  void FormDestroy();
  void RefillList();
  bool PageShown(int page) const;
  int ActivePage() const;

  // The list commands. While a build runs (it turns the event loop to keep
  // the window painting), they and a second "Add to List" are refused: the
  // list is half made and its builder still indexes it.
  void DeleteSelected();
  void ClearList();
  void SaveEventsList();
  void CopyToClipboard();

  // ---- Common controls
  QTabWidget* PageControl1 = nullptr;
  std::array<QWidget*, kPageCount> Pages{};
  QListWidget* ListBox2 = nullptr;  // page captions, hidden
  QGroupBox* Panel_List = nullptr;
  QListWidget* ListBox1 = nullptr;
  QPushButton* Button_Add = nullptr;
  QPushButton* Button_Clear = nullptr;
  QPushButton* BitBtn_OK = nullptr;
  QPushButton* BitBtn_Cancel = nullptr;
  QPushButton* Button_Delete = nullptr;
  QPushButton* SpeedButton_Save = nullptr;
  QPushButton* SpeedButton_Clipboard = nullptr;
  QPushButton* SpeedButton_Profile = nullptr;
  QLabel* Panel_Count = nullptr;
  QProgressBar* Gauge1 = nullptr;

  // ---- "Aspects"
  QLabel* Asp_Label_Title = nullptr;
  QPushButton* SpeedButton3 = nullptr;  // first objects each alone
  QPushButton* Asp_BitBtn1 = nullptr;
  QComboBox* Asp_ComboBox_Rasw1 = nullptr;
  QLabel* Asp_Label_To = nullptr;
  QPushButton* SpeedButton5 = nullptr;  // second objects each alone
  QPushButton* Asp_BitBtn2 = nullptr;
  QComboBox* Asp_ComboBox_Rasw2 = nullptr;
  QPushButton* SpeedButton4 = nullptr;  // aspects each alone
  QPushButton* Asp_BitBtn3 = nullptr;
  QPushButton* Asp_BitBtn_Cond1 = nullptr;
  QPushButton* Asp_BitBtn_Cond2 = nullptr;
  QLabel* Asp_Label_Coord = nullptr;
  QComboBox* Asp_ComboBox_Coord = nullptr;
  QComboBox* Asp_ComboBox_CM = nullptr;
  QLabel* Asp_Label_Direction = nullptr;
  QComboBox* ComboBox13 = nullptr;  // apply/separate
  QComboBox* Asp_ComboBox_FB = nullptr;
  QComboBox* Asp_ComboBox_OrbMode = nullptr;
  THEditMask* HEditMask1 = nullptr;
  QPushButton* Asp_BitBtn_Orb = nullptr;
  QSpinBox* Asp_SpinEdit_H = nullptr;
  QPushButton* SpeedButton_Motion = nullptr;
  QWidget* Panel_Copies1 = nullptr;
  QSpinBox* SpinEdit_Copies1 = nullptr;
  QLabel* Shape_Ext1 = nullptr;

  // ---- "Middle Points"
  QLabel* Mid_Label_Title = nullptr;
  QPushButton* Mid_BitBtn1 = nullptr;
  QLabel* Mid_Label_Plus = nullptr;
  QPushButton* Mid_BitBtn2 = nullptr;
  QComboBox* Mid_ComboBox_Rasw1 = nullptr;
  QPushButton* SpeedButton2 = nullptr;  // third objects each alone
  QPushButton* Mid_BitBtn3 = nullptr;
  QComboBox* Mid_ComboBox_Rasw2 = nullptr;
  QPushButton* SpeedButton1 = nullptr;  // aspects each alone
  QPushButton* Mid_BitBtn4 = nullptr;
  QLabel* Mid_Label_Coord = nullptr;
  QComboBox* Mid_ComboBox_Coord = nullptr;
  QComboBox* Mid_ComboBox_CM = nullptr;
  QLabel* Mid_Label_Orb = nullptr;
  THEditMask* Mid_HEditMask_Orb = nullptr;
  TCheckListBox* Mid_CheckListBox_H = nullptr;
  QLabel* Shape_Ext2 = nullptr;

  // ---- "Position"
  QLabel* Pos_Label_Title = nullptr;
  QPushButton* SpeedButton6 = nullptr;  // "Each alone"
  QPushButton* SpeedButton7 = nullptr;  // one definition per sign and per house
  QPushButton* Pos_BitBtn_Objects = nullptr;
  QPushButton* Pos_BitBtn_Signs = nullptr;
  QPushButton* Pos_BitBtn_Houses = nullptr;
  QPushButton* Pos_SignsNone = nullptr;
  QPushButton* Pos_SignsAll = nullptr;
  QPushButton* Pos_HousesNone = nullptr;
  QPushButton* Pos_HousesAll = nullptr;
  QLabel* Pos_Label_Or = nullptr;
  QLabel* Pos_Label_Use = nullptr;
  QLabel* Pos_Label_Mera = nullptr;
  QLabel* Pos_Label_Coord = nullptr;
  QLabel* Pos_Label_In = nullptr;
  QComboBox* Pos_ComboBox_Houses = nullptr;
  QComboBox* Pos_ComboBox_Rasw = nullptr;
  QComboBox* Pos_ComboBox_Coord = nullptr;
  QComboBox* Pos_ComboBox_Mode = nullptr;

  // ---- "Patterns"
  QLabel* Pat_Label_Title = nullptr;
  QPushButton* Pat_BitBtn1 = nullptr;
  QComboBox* Pat_ComboBox_Rasw1 = nullptr;
  QPushButton* Pat_BitBtn2 = nullptr;
  QComboBox* Pat_ComboBox_Rasw2 = nullptr;
  QLabel* Pat_Label_Orb = nullptr;
  THEditMask* HEditMask3 = nullptr;
  QGroupBox* Pat_GroupBox = nullptr;
  QCheckBox* CheckBox9 = nullptr;   // grand trine
  QCheckBox* CheckBox10 = nullptr;  // grand square

  // ---- "Coordinates"
  QPushButton* Crd_BitBtn = nullptr;
  QComboBox* Crd_ComboBox_Rasw = nullptr;
  QComboBox* Crd_ComboBox_Coord = nullptr;
  QComboBox* Crd_ComboBox_Step = nullptr;
  QCheckBox* Crd_CheckBox_Presence = nullptr;

  // ---- "Retrogrates"
  QPushButton* Ret_BitBtn = nullptr;
  QComboBox* Ret_ComboBox_Rasw = nullptr;
  QCheckBox* Ret_CheckBox_Retro = nullptr;   // "Retrograde"
  QCheckBox* Ret_CheckBox_Direct = nullptr;  // "Direct"

  // ---- "Angle Between (FAM)"
  QPushButton* Fam_BitBtn1 = nullptr;
  QComboBox* Fam_ComboBox_Rasw1 = nullptr;
  QPushButton* Fam_BitBtn2 = nullptr;
  QComboBox* Fam_ComboBox_Rasw2 = nullptr;
  TCheckListBox* Fam_CheckListBox_Coord = nullptr;
  QComboBox* Fam_ComboBox_Step = nullptr;
  QPushButton* Fam_BitBtn_Step = nullptr;
  QComboBox* Fam_ComboBox_Overlap = nullptr;
  QComboBox* Fam_ComboBox_Apply = nullptr;
  QCheckBox* Fam_CheckBox_Position = nullptr;
  QCheckBox* Fam_CheckBox_Aspects = nullptr;
  QCheckBox* Fam_CheckBox_Angle = nullptr;   // "Angle"
  QCheckBox* Fam_CheckBox_Middle = nullptr;  // "Middle Points"
  QWidget* Fam_PaintBox = nullptr;           // the preview of the slices' curves
  QWidget* Panel_Copies2 = nullptr;
  QSpinBox* SpinEdit_Copies2 = nullptr;
  QLabel* Shape_Ext3 = nullptr;

  // ---- "Pl. Picture Aspects"
  QPushButton* Pic_BitBtn1 = nullptr;
  QComboBox* Pic_ComboBox_Rasw1 = nullptr;
  QPushButton* Pic_BitBtn2 = nullptr;
  QComboBox* Pic_ComboBox_Rasw2 = nullptr;
  QPushButton* Pic_BitBtn3 = nullptr;
  QComboBox* Pic_ComboBox_Mode = nullptr;
  QComboBox* Pic_ComboBox_Coord = nullptr;
  THEditMask* Pic_HEditMask_Orb = nullptr;
  QSpinBox* Pic_SpinEdit_H = nullptr;
  QCheckBox* CheckBox19 = nullptr;  // 1 planet
  QCheckBox* CheckBox11 = nullptr;  // 2 planets
  QCheckBox* CheckBox12 = nullptr;  // 3 planets
  QLabel* Shape_Ext4 = nullptr;

  // ---- "Back/Front"
  QPushButton* BF_BitBtn1 = nullptr;
  QComboBox* BF_ComboBox_Rasw1 = nullptr;
  QPushButton* BF_BitBtn2 = nullptr;
  QComboBox* BF_ComboBox_Rasw2 = nullptr;
  QComboBox* BF_ComboBox_Mode = nullptr;
  QSpinBox* BF_SpinEdit_Max = nullptr;

  // ---- "Move Towards/From"
  QPushButton* TF_BitBtn1 = nullptr;
  QComboBox* TF_ComboBox_Rasw1 = nullptr;
  QPushButton* TF_BitBtn2 = nullptr;
  QComboBox* TF_ComboBox_Rasw2 = nullptr;
  QComboBox* TF_ComboBox_Mode = nullptr;
  QSpinBox* TF_SpinEdit_H = nullptr;
  QComboBox* ComboBox23 = nullptr;  // step
  TCheckListBox* TF_CheckListBox_Coord = nullptr;

  // ---- "Planetary Phases"
  QPushButton* Ph_BitBtn = nullptr;
  QComboBox* Ph_ComboBox_Rasw = nullptr;
  QCheckBox* Ph_CheckBox_Sub = nullptr;  // "Subdivision"

  // ---- "Stellium"
  QPushButton* St_BitBtn = nullptr;
  QComboBox* St_ComboBox_Rasw = nullptr;
  QComboBox* St_ComboBox_Mode = nullptr;
  QComboBox* St_ComboBox_Step = nullptr;
  QPushButton* St_BitBtn_H = nullptr;
  QSpinBox* St_SpinEdit_Min = nullptr;     // "Minimum planets in stellium"
  QSpinBox* St_SpinEdit_Divide = nullptr;  // "Divide on"
  QSpinBox* St_SpinEdit_Max = nullptr;     // "Maximum Sector"
  QCheckBox* St_CheckBox_Geo = nullptr;
  QCheckBox* St_CheckBox_Helio = nullptr;

  // ---- "Zodiacal Aspects"
  QPushButton* SpeedButton13 = nullptr;
  QPushButton* ZA_BitBtn1 = nullptr;
  QComboBox* ZA_ComboBox_Rasw1 = nullptr;
  QPushButton* SpeedButton14 = nullptr;
  QPushButton* ZA_BitBtn2 = nullptr;
  QComboBox* ZA_ComboBox_Rasw2 = nullptr;
  QPushButton* ZA_BitBtn_Cond1 = nullptr;
  QPushButton* ZA_BitBtn_Cond2 = nullptr;
  QComboBox* ZA_ComboBox_Kind = nullptr;
  QComboBox* ZA_ComboBox_Houses = nullptr;
  QPushButton* SpeedButton15 = nullptr;
  TCheckListBox* ZA_CheckListBox_Dist = nullptr;
  QPushButton* ZA_BitBtn_AllDist = nullptr;

  // ---- "Angle Between (Value)"
  QPushButton* AV_BitBtn1 = nullptr;
  QPushButton* AV_BitBtn2 = nullptr;
  QComboBox* AV_ComboBox_Measure = nullptr;
  QCheckBox* AV_CheckBox_Angle = nullptr;  // "Angle Difference"
  QCheckBox* AV_CheckBox_360 = nullptr;    // "0..360"
  QCheckBox* AV_CheckBox_180 = nullptr;    // "-180..+180"
  QCheckBox* AV_CheckBox_Position = nullptr;
  QCheckBox* AV_CheckBox_Angles = nullptr;
  QCheckBox* CheckBox33 = nullptr;  // sin/cos
  QCheckBox* CheckBox34 = nullptr;  // triangle wave
  QCheckBox* CheckBox36 = nullptr;  // max
  QCheckBox* CheckBox37 = nullptr;  // min
  QCheckBox* AV_CheckBox_Extremum = nullptr;
  QCheckBox* AV_CheckBox_Zero = nullptr;
  TCheckListBox* AV_CheckListBox_Coord = nullptr;
  QPushButton* AV_BitBtn_H = nullptr;

  // ---- "Days of Week", "Planetary Hours"
  TCheckListBox* Days_CheckListBox = nullptr;
  QComboBox* PH_ComboBox_Mode = nullptr;
  QPushButton* PH_BitBtn = nullptr;

  // ---- "Artificial Chart"
  QPushButton* Art_BitBtn_Transit = nullptr;
  QPushButton* Art_BitBtn_Natal = nullptr;
  QPushButton* Art_BitBtn_Aspects = nullptr;
  QComboBox* Art_ComboBox_Coord = nullptr;
  QComboBox* Art_ComboBox_Sign = nullptr;
  QLabel* Art_Panel_Chart = nullptr;
  THEditMask* Art_HEditMask_Orb = nullptr;
  QTabWidget* Art_PageControl = nullptr;    // "Natal Chart", "Fixed Point"
  QPushButton* Art_Button_Natal = nullptr;  // "Natal Data"
  THEditMask* Art_HEditMask_Degree = nullptr;

  // ---- "Gravitation", "Graded Planetary Speed"
  QPushButton* Gr_BitBtn = nullptr;
  TCheckListBox* Gr_CheckListBox = nullptr;  // the twelve measures
  QPushButton* Sp_BitBtn = nullptr;
  TCheckListBox* Sp_CheckListBox_Coord = nullptr;
  QSpinBox* Sp_SpinEdit_Grades = nullptr;  // "Amount of grades"

  // ---- "Waxing/Waning"
  QPushButton* WW_BitBtn1 = nullptr;
  QPushButton* WW_BitBtn2 = nullptr;
  TCheckListBox* CheckListBox3 = nullptr;  // coordinates
  QCheckBox* CheckBox20 = nullptr;         // waning
  QCheckBox* CheckBox21 = nullptr;         // waxing
  QCheckBox* CheckBox32 = nullptr;         // graded orb
  QComboBox* ComboBox24 = nullptr;         // graded step
  QSpinBox* WW_SpinEdit_H = nullptr;

  // ---- "Fundamentals"
  QPushButton* Fund_BitBtn_File = nullptr;  // the series file
  QLineEdit* Fund_Edit_Name = nullptr;      // read-only: the series' name
  QComboBox* Fund_ComboBox_Type = nullptr;  // "Continue Event", "Instantaneous Event "
  TNumInp* Fund_NumInp_Low = nullptr;
  TNumInp* Fund_NumInp_High = nullptr;
  QComboBox* Fund_ComboBox_Range = nullptr;
  TNumInp* Fund_NumInp_MinLag = nullptr;
  TNumInp* Fund_NumInp_Step = nullptr;
  TNumInp* Fund_NumInp_MaxLag = nullptr;
  QCheckBox* Fund_CheckBox_Value = nullptr;
  QCheckBox* Fund_CheckBox_Ln = nullptr;
  QCheckBox* Fund_CheckBox_Roc = nullptr;

  // ---- "Between"
  QPushButton* Bt_BitBtn1 = nullptr;
  QPushButton* Bt_BitBtn2 = nullptr;
  QCheckBox* CheckBox14 = nullptr;  // between
  QCheckBox* CheckBox13 = nullptr;  // apply/separate
  QSpinBox* Bt_SpinEdit_Max = nullptr;

  // ---- "Key Chart Similarity"
  QPushButton* KC_BitBtn_Angles = nullptr;
  QPushButton* KC_BitBtn_Dignity = nullptr;
  TCheckListBox* KC_CheckListBox_Dignity = nullptr;  // the twelve rulership systems
  QCheckBox* KC_CheckBox_Sign = nullptr;
  QCheckBox* KC_CheckBox_Triplicity = nullptr;
  QCheckBox* KC_CheckBox_Cardinality = nullptr;
  QCheckBox* KC_CheckBox_Angle = nullptr;
  QCheckBox* KC_CheckBox_Degree = nullptr;  // "Position in degree"
  THEditMask* KC_HEditMask_Orb = nullptr;
  QComboBox* KC_ComboBox_Coord = nullptr;
  QPushButton* KC_Button_Chart = nullptr;  // "Key Chart Date"
  QPushButton* KC_BitBtn_Date = nullptr;   // the four dates' menu
  QComboBox* KC_ComboBox_Combine = nullptr;
  QPushButton* KC_Button_AddChart = nullptr;
  QLabel* KC_Panel_Chart = nullptr;
  QListWidget* KC_ListBox_Charts = nullptr;

  // ---- "Double Position", "Rises Before"
  QPushButton* DP_BitBtn1 = nullptr;
  QPushButton* DP_BitBtn2 = nullptr;
  QComboBox* DP_ComboBox_Div1 = nullptr;  // the two divisions
  QComboBox* DP_ComboBox_Div2 = nullptr;
  QComboBox* DP_ComboBox_Coord = nullptr;  // "Geo", "Helio", "In Mundo"
  QPushButton* RB_BitBtn1 = nullptr;
  QPushButton* RB_BitBtn2 = nullptr;
  QComboBox* ComboBox25 = nullptr;  // chart

  // ---- "Options"
  QGroupBox* GroupBox_Ext = nullptr;
  QSpinBox* SpinEdit_Ext = nullptr;

  pendrel::platform::TTimer* Timer1 = nullptr;

 private:
  // The families of BuildCriteria, each for its pages; false for another
  // family's page.
  bool BuildAspectCriteria(const pendrel::TChooserState& state, pendrel::TEvList& list,
                           int extension);
  bool BuildRelationCriteria(const pendrel::TChooserState& state, pendrel::TEvList& list,
                             int extension);
  bool BuildMotionCriteria(const pendrel::TChooserState& state, pendrel::TEvList& list);
  bool BuildPositionCriteria(const pendrel::TChooserState& state, pendrel::TEvList& list,
                             int extension);
  bool BuildSeriesCriteria(const pendrel::TChooserState& state, pendrel::TEvList& list,
                           int extension);
  // Runs `build` with the gauge shown, handing it the progress in per cent.
  void BuildWithGauge(const std::function<void(const std::function<void(int)>&)>& build);
  // "Add to List" is for every page but the key chart's, which has its own.
  bool AddAllowed() const;
  bool building_ = false;
  // A picker: the button, its set in ChooserState, what it offers.
  struct TPicker {
    QPushButton* Button = nullptr;
    pendrel::ObjectSet pendrel::TChooserState::*Set = nullptr;
    int Mode = 0;  // 0 objects, 1 aspects, 2 signs, 3 houses
    std::uint8_t Limit = 100;
    std::function<pendrel::ObjectSet()> Allowed;
  };

  void BuildCommonControls();
  void BuildAspectsPage();
  void BuildMidpointsPage();
  void BuildPositionPage();
  void BuildPatternsPage();
  void BuildCoordinatesPage();
  void BuildRetrogradesPage();
  void BuildFamPage();
  void BuildPicturesPage();
  void BuildBackFrontPage();
  void BuildTowardsPage();
  void BuildPhasesPage();
  void BuildStelliumPage();
  void BuildZodiacalPage();
  void BuildAngleValuePage();
  void BuildCalendarPages();
  void BuildArtificialPage();
  void BuildGravitationSpeedPages();
  void BuildWaxingPage();
  void BuildFundamentalsPage();
  void BuildBetweenPage();
  void BuildKeyChartPage();
  void BuildDoubleRisesPages();
  void BuildOptionsPage();
  void FormCreate();
  void ApplyShowTexts();
  void ReadSettings();
  std::vector<QObject*> SavedControls() const;

  // The harmonics picker of 64 harmonics on a set of ChooserState().
  void AddHarmonicsButton(QPushButton* button, pendrel::ObjectSet pendrel::TChooserState::*set);
  void AddPicker(QPushButton* button, pendrel::ObjectSet pendrel::TChooserState::*set, int mode,
                 std::uint8_t limit, std::function<pendrel::ObjectSet()> allowed);
  void Pick(const TPicker& picker);
  // The button opens the planets-status filter on the condition.
  void AddConditionButton(QPushButton* button,
                          pendrel::TPositionCondition pendrel::TChooserState::*condition);
  // The objects an object picker offers beside a Natal/Transit list (null:
  // counts as "Transit").
  pendrel::ObjectSet AllowedObjects(const QComboBox* chart) const;
  pendrel::ObjectSet AllowedAspects() const;
  pendrel::ObjectSet AllowedRetrogrades() const;
  void EditOrbStep();
  int Extension() const;
  std::vector<QComboBox*> ChartLists() const;

  std::vector<TPicker> pickers_;
};

namespace pendrel {

// Opens the chooser modally on the caller's list, which it only appends
// to (items added before a Cancel stay). The options, when given, come
// back with the key-chart combination. True on OK.
bool RunCriteriaChooser(const QFont& font, TEvList& list, TFindDynamic* history, bool natal_mode,
                        bool restrict_objects, TChooserOptions* options,
                        const std::set<int>& kind_set);

// Fills the chooser's slots of CriteriaSources().
void RegisterCriteriaChooser();

}  // namespace pendrel
