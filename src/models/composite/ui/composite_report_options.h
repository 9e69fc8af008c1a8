#pragma once
// "Report" (RUR_S22_AddSum1A), the options of a composite window's report:
// what the report scans (coordinate systems, harmonics, chart objects, the
// pair modes), which scanned terms it keeps (the filter and the minimum
// number of cycles), what its HTML document holds, whether it is made,
// shown or saved, its pictures' size and quality, and whether the kept
// terms go to the Composite Box.
//
// Each composite window makes one and keeps it hidden between uses; the
// owner sets the state below before every use and shows the window
// modally. The report reads the controls while it runs. Showing the window
// (unless Silent) reads the saved defaults "Ini/PD_Composite_Report1.ini",
// so every use starts from them, the object set excepted.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/chart/object_set.h"
#include "foundation/ui/base_forms.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QSpinBox;
class TCheckListBox;
class TNumInp;

class QImage;

namespace pendrel {
class TFindDynamic;
struct TReportDocument;
struct TReportPairMode;
struct TReportSection;
}  // namespace pendrel

class RUR_S22_AddSum1A : public TQoraFontForm {
  Q_OBJECT

 public:
  static constexpr char kOptionsFile[] = "PD_Composite_Report1.ini";
  static constexpr char kComponentExtension[] = ".in2";
  // Memo colours of a usable and an unusable filter (0x00BBGGRR).
  static constexpr std::uint32_t kUsableColor = 32768;
  static constexpr std::uint32_t kUnusableColor = 255;

  explicit RUR_S22_AddSum1A(QWidget* parent = nullptr);

  // State set by the owner before each use.
  QWidget* Owner = nullptr;
  // The owner's set of active objects (not owned); the objects button and
  // the options files read and write through it. Null: no object set.
  pendrel::ObjectSet* Objects = nullptr;
  // The per-bar table whose active objects the objects button offers.
  pendrel::TFindDynamic* Table = nullptr;
  bool CorrelationAvailable = false;
  bool PredictableAvailable = false;
  std::int32_t IntervalKind = 0;  // 0..6, as IntervalCaption names them
  std::string IntervalName;       // its caption, at most 255 characters
  // Set by the solution scripts while they run the report unattended.
  bool Silent = false;
  // The scripts' guided mode: the tutorial on the next activation.
  bool TutorialPending = false;
  bool AdvisorOn = false;
  bool* OutsideBreak = nullptr;
  // The next activation moves the pointer to OK.
  bool CursorToOk = false;

  // Reads the options or a component file; nothing when it does not exist.
  // With `with_objects` the object set is read too.
  void LoadOptions(const std::string& file_name, bool with_objects);
  void WriteDef(const std::string& file_name);
  // The 23 controls of the files, in their order.
  std::vector<QObject*> FileControls() const;

  // "Action" is "Create" or "Save into File".
  bool ReportWanted() const;
  // Harmonics scanned for a coordinate code (1 for Geo Lat and Decl) and
  // for a coordinate list position (1 for Decl and Geo Lat); otherwise
  // the number of checked harmonics.
  std::int32_t HarmonicCountByCode(std::int32_t code) const;
  std::int32_t HarmonicCount(std::int32_t coordinate_item) const;
  // The harmonic list's item of the n-th checked harmonic (0 for Decl and
  // Geo Lat); -1 when there are fewer.
  std::int32_t HarmonicIndex(std::int32_t coordinate_item, std::int32_t n) const;
  // Which zones the chosen filter needs.
  void NeededZones(bool& predictable, bool& active) const;
  // The pair modes checked ("Angle Difference", "Middle Points"), in scan
  // order.
  std::vector<const pendrel::TReportPairMode*> CheckedPairModes() const;
  // The sections of `table` whose kinds are checked, in its order; "In
  // Mundo" only while its box is enabled (it needs intraday bars).
  std::vector<const pendrel::TReportSection*> CheckedSections(
      const std::array<pendrel::TReportSection, 6>& table) const;
  // The bitmap as a JPEG of the "Pictures Quality"; false after a message
  // naming the file when it cannot be written.
  bool SaveReportPicture(const QImage& bitmap, const std::string& file_name) const;
  // The run's document completed from these options (comments, zones,
  // criterion), the history's file name, the moments of the table's first
  // cell and of `lbc_cell` and the footer, then written whole. False after
  // a message naming the file when it cannot be written.
  bool WriteReportDocument(const std::string& file_name, pendrel::TReportDocument document,
                           const pendrel::TFindDynamic& table, std::int32_t lbc_cell,
                           bool zones_calculated) const;
  // The harmonic list from the owner: the items, the first checked and
  // selected.
  void SetHarmonicItems(const std::vector<std::string>& items);
  // The object set's text on the objects button.
  void ShowObjects();

  // The filter's explanation (green, OK enabled) or why it cannot be used
  // (red, OK disabled).
  void CheckFilter();
  std::string FilterDescription() const;
  std::vector<std::string> MemoLines() const;
  std::uint32_t MemoColor() const { return memo_color_; }

  void FormShow();
  void FormActivate();
  void RunTutorial();
  void BitBtn3Click();  // objects
  void Save1Click();
  void SaveasPDComponent1Click();
  void BitBtn4Click();  // help

  // "Report".
  QGroupBox* GroupBox8;
  QLabel* Label4;
  QComboBox* ComboBox2;  // "Action"
  QWidget* Panel1;
  QCheckBox* CheckBox2;  // "Comments"
  QCheckBox* CheckBox3;  // "Predictable Zones"
  QCheckBox* CheckBox4;  // "Active Zones"
  QComboBox* ComboBox3;  // statistics
  QLabel* Label13;
  QScrollBar* ScrollBar1;  // "Pictures Quality"
  QLabel* Label5;
  QSpinBox* SpinEdit1;  // "Width"
  QLabel* Label6;
  QSpinBox* SpinEdit2;  // "Height"
  // "Timing Model".
  QGroupBox* GroupBox3;
  QCheckBox* CheckBox12;  // "Add to Composite Box"
  QCheckBox* CheckBoxNN;  // "Run Neural Net"
  QWidget* Panel2;
  QCheckBox* CheckBox7;  // "PZ Only"
  TNumInp* NumInp1;      // "XF"
  // "Filters Options".
  QGroupBox* GroupBox1;
  QLabel* Label3;
  QComboBox* ComboBox1;  // "Filter"
  QLabel* Label14;
  TNumInp* NumInp2;  // "Min number Cycles (A)"
  QLabel* Label8;
  QComboBox* ComboBox10;  // the correlation's interval
  TNumInp* NumInpMinCorrelation;
  QPlainTextEdit* Memo1;
  // "Zodiacs".
  QGroupBox* GroupBox9;
  QCheckBox* CheckBox15;  // "Angle Difference"
  QCheckBox* CheckBox16;  // "Middle Points"
  QCheckBox* CheckBox1;   // "Geo Longitude"
  QCheckBox* CheckBox8;   // "Helio Longitude"
  QCheckBox* CheckBox9;   // "Declination"
  QCheckBox* CheckBox18;  // "Geo Latitude"
  QCheckBox* CheckBox10;  // "Planetary Phase"
  QCheckBox* CheckBox6;   // "In Mundo"
  QLabel* Label1;
  QPushButton* BitBtn3;  // objects
  QGroupBox* GroupBox2;
  TCheckListBox* CheckListBox1;  // harmonics
  QPushButton* BitBtn1;          // OK
  QPushButton* BitBtn2;          // Cancel
  QPushButton* BitBtn4;          // "Help"
  QPushButton* BitBtn5;          // save
  QMenu* PopupMenu1;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildReportGroup();
  void BuildTimingGroup();
  void BuildFilterGroup();
  void BuildZodiacGroup();
  void SetRussianTexts();
  void ShowPanel1();
  std::int32_t CheckedHarmonics() const;

  std::uint32_t memo_color_ = kUsableColor;
  bool centred_ = false;
};
