#pragma once
// "Astronomical Cycles (Floating Angle Model - FAM)": the modal builder in
// which the user picks cycles of object pairs from four grids (Geo, Helio,
// In Mundo, Dynamic Terms) and turns them into events appended to a
// caller's list, with one FAM line per cycle. A spectrum preview of the
// price series shows which periods are strong, and a hidden older composite
// window draws the composite of the clicked cycle.
//
// It is reached only through RunFamBuilder, which the neural-net windows
// and the script maker call through CriteriaSources().RunFamBuilder
// (RegisterFamBuilder at start). The grids and the "H", "Min Cycle", "Use
// Composite" and "Double click orb" controls are kept in "FAM_Profile.ini"
// in the program folder.
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/lists/typed_lists.h"
#include "foundation/program/price_index_record.h"
#include "foundation/ui/base_forms.h"
#include "models/planetary/fam_cycles.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TFrame_Stock_Index;
class TNumInp;

namespace pendrel {
class TCompositePreview;
class TEvList;
class TFindDynamic;
class TFlickerFreePaintBox;
class TPredictorProfile;
class TTempArray;
namespace platform {
class TTimer;
}
}  // namespace pendrel

class TWWEv_FAM : public TQoraFontForm {
  Q_OBJECT
 public:
  static constexpr char kProfileFile[] = "FAM_Profile.ini";
  static constexpr int kTimerInterval = 300;
  // With this many bars or more neither preview is offered.
  static constexpr std::int32_t kNoPreviewBars = 50000;
  // Above this many bars the composite preview starts switched off.
  static constexpr std::int32_t kCompositeBars = 2000;

  explicit TWWEv_FAM(QWidget* parent = nullptr);
  ~TWWEv_FAM() override;

  // Given by RunFamBuilder, not owned.
  pendrel::TFindDynamic* Dynamic = nullptr;
  pendrel::TPredictorProfile* Profile = nullptr;
  pendrel::TEvList* Events = nullptr;

  // The objects of the four grids.
  pendrel::TFamGrids Lists;
  std::vector<std::string> FamLines;
  // The period of the last clicked cell, Julian centuries; 1e10 for none.
  double ChosenPeriod = 1e10;
  pendrel::TSpectrumRange Range;
  pendrel::TPriceIndexRecord PriceIndex{};
  std::unique_ptr<pendrel::TTempArray> Series;
  pendrel::TQoraDoubleList Spectrum;
  // True while the spectrum is computed (the event loop runs then).
  bool Calculating = false;

  void PrepareTables();
  void FormShow();
  // Asks to save a changed library, writes the profile and frees the
  // composite window.
  void FormClose();
  // OK: the build, then the window closes; refused bad steps keep it open.
  void BitBtn1Click();
  // The build into the caller's list; false (nothing built) when a cell's
  // step is refused.
  bool BuildEvents();
  void ShowCellCycle(int grid);
  void StringGridGeoDblClick(int grid);
  void ClearCycleGrid(int grid);
  void ComputeSpectrum();
  void BitBtn6Click();
  void CheckBox2Click();
  void SpeedButton1Click();
  void Timer1Timer();
  void PaintBox1Paint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& box);
  void PaintBox2Paint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& box);
  // One cell of a grid, as the grids draw it.
  void StringGridGeoDrawCell(int grid, QPainter& painter, const QRect& rect, int column, int row);

  // The cycle library (fam_library_panel.cpp).
  std::vector<std::string> Library;
  std::string LibraryFile;  // empty when none
  bool LibraryChanged = false;
  // "Lib/PD.fam_library" when it exists.
  void LoadDefaultLibrary();
  void FillLibraryGrid();
  std::string DescribeCycles(const std::string& text, bool with_periods) const;
  // A changed library with a file name is saved when the user says Yes.
  void AskSaveLibrary();
  void SpeedButton2Click();
  void BitBtn9Click();   // "Open "
  void BitBtn10Click();  // "Save"
  void BitBtn13Click();  // "New"
  void BitBtn15Click();  // 'Use this Library "As Default"'
  void BitBtn11Click();  // "from Linbrary"
  void BitBtn12Click();  // "Add Model"
  void BitBtn14Click();  // "Delete from Library"
  void StringGrid1Click();
  void StringGrid1DrawCell(QPainter& painter, const QRect& rect, int column, int row);
  // "Send Style by e-mail" and "get Style".
  void BitBtnSedClick();
  void BitBtnFromEMailClick();
  // The "mailto:" address of the grids.
  std::string MailAddress() const;

  // The grids' cells as they stand, and the cycle-grid text of them.
  pendrel::TFamGrids GridsFromControls() const;
  void GridsToControls(const pendrel::TFamGrids& grids);
  std::string GridText() const;
  void SetGridText(const std::string& text);
  pendrel::TFamBuildOptions BuildOptions() const;
  bool Intraday() const;
  std::int32_t BarCount() const;
  // The hidden composite window's preview; null when there is none.
  pendrel::TCompositePreview* Composite() const;
  static std::string ProfileFileName();

  std::array<QTableWidget*, pendrel::kFamGridCount> Grids{};
  std::array<QGroupBox*, pendrel::kFamGridCount> GridBoxes{};
  QTableWidget* StringGridGeo;
  QTableWidget* StringGridHelio;
  QTableWidget* StringGridPhase;
  QTableWidget* StringGridDynamic;
  QGroupBox* GroupBoxPhase;  // shown for intraday histories only
  std::array<QPushButton*, pendrel::kFamGridCount> ClearButtons{};  // BitBtn3, 4, 5, 7
  QPushButton* BitBtn8;                                             // "Clear All"
  QLabel* Label1;                                                   // "Double click orb"
  TNumInp* NumInp1;
  QLabel* Panel2;                // the clicked cycle
  QCheckBox* CheckBox1;          // "Add To List"
  QCheckBox* CheckBox2;          // "Use Composite"
  QGroupBox* GroupBox6;          // "Harmonics"
  QSpinBox* SpinEdit1;           // "H"
  QSpinBox* SpinEdit2;           // "Min Cycle"
  QToolButton* SpeedButton1;     // "Save as Events File"
  QToolButton* SpeedButton2;     // "Library"
  QGroupBox* GroupBox5;          // the library panel
  QPushButton* BitBtn9;          // "Open "
  QPushButton* BitBtn10;         // "Save"
  QPushButton* BitBtn13;         // "New"
  QPushButton* BitBtn15;         // 'Use this Library "As Default"'
  QPushButton* BitBtn11;         // "from Linbrary"
  QPushButton* BitBtn12;         // "Add Model"
  QPushButton* BitBtn14;         // "Delete from Library"
  QTableWidget* StringGrid1;     // the library
  QPlainTextEdit* Memo1;         // the chosen model's cycles with periods
  QPushButton* BitBtn16;         // "Add Model to Library"
  QPushButton* BitBtnSed;        // "Send Style by e-mail"
  QPushButton* BitBtnFromEMail;  // "get Style"
  QTabWidget* PageControl1;
  QWidget* TabSheet1;  // "Spectrum"
  QWidget* TabSheet2;  // "Composite"
  QWidget* TabSheet3;  // "Spectrum Options"
  pendrel::TFlickerFreePaintBox* PaintBox1;
  pendrel::TFlickerFreePaintBox* PaintBox2;
  TFrame_Stock_Index* Frame_Stock_Index1;
  QPushButton* BitBtn6;  // "Recalculate Periodogram"
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
  pendrel::platform::TTimer* Timer1;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildGrids(QWidget* host);
  void BuildOptionControls(QWidget* host);
  void BuildPreviews(QWidget* host);
  void BuildButtons(QWidget* host);
  void BuildLibraryPanel();
  void WriteLibraryTo(const std::string& file_name);
  void FormCreate();
  void FillGrid(int grid);
  void ComputeSeries();
  void ReadProfile();
  double BarDays() const;

  QPointer<QWidget> composite_;
};

namespace pendrel {

// The builder, modally, on the table, the profile and the list to fill.
// "Add To List" is offered unless add_to_list is -1, and then add_to_list
// comes back as 1 when it was checked, else 0. On OK the FAM lines go to
// `lines` when one is given. True when the user closed it with OK.
bool RunFamBuilder(TFindDynamic* dynamic, TPredictorProfile* profile, TEvList& events,
                   int& add_to_list, std::vector<std::string>* lines);
// Fills CriteriaSources().RunFamBuilder.
void RegisterFamBuilder();

}  // namespace pendrel
