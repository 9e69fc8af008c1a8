#pragma once
// 'PD Add-On: The Best Planetary Picture' (TWAdd_Ons_2): searches the
// signed sums of three to six longitudes (models/planetary/
// planetary_pictures.h) whose harmonic fit to a price oscillator before
// the LBC still correlates with it on the checking intervals, lists the
// pictures found by rating, collects chosen ones in the Pictures Box and
// hands the box's curve to the strategy table. The window draws its own
// chart and nothing on the main chart.
//
// "Find !" lets the event loop run before and after every step; "Break"
// ends it. Meanwhile the window refuses to close, the commands that free
// its lists are refused, and 1352 closes the window once the search has
// returned.
#include <QPoint>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/chart/object_set.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/ui/base_forms.h"
#include "models/planetary/planetary_pictures.h"
#include "shell/solution_style.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class TFrame_Stock_Index;

namespace pendrel {
class TFindDynamic;
class TFlickerFreePaintBox;
class TPredictorProfile;
class TTempArray;
}  // namespace pendrel

// One picture of the Pictures Box: its definition, score and fitted curve
// over the rows (a copy).
class TATerm {
 public:
  TATerm(const pendrel::TPictureDef& def, const pendrel::TQoraDoubleList& curve,
         const pendrel::TPictureScore& score);
  pendrel::TPictureDef Def;
  pendrel::TPictureScore Score;
  pendrel::TQoraDoubleList Curve;
};

// One found picture: its list text, rating and definition.
struct TA_Info {
  std::string Text;
  double Rating = 0;
  pendrel::TPictureDef Def;
};

class TWAdd_Ons_2 : public TQoraFontForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT
 public:
  explicit TWAdd_Ons_2(QWidget* parent = nullptr);
  ~TWAdd_Ons_2() override;

  QTabWidget* PageControl1;
  QToolButton* SpeedButton8;   // all rows
  QToolButton* SpeedButton7;   // widen
  QToolButton* SpeedButton9;   // narrow
  QToolButton* SpeedButton10;  // later
  QToolButton* SpeedButton11;  // earlier
  QCheckBox* CheckBoxTarget;   // "ViewTarget Oscillator"
  QComboBox* ComboBox1;        // "Final Mode", "Back Testing Mode"
  pendrel::TFlickerFreePaintBox* FlickerFreePaintBox1;
  QCheckBox* CheckBoxView;    // the result group's "View"
  QToolButton* SpeedButton1;  // "Find !"
  QPushButton* BitBtn3ABC;    // "Break"
  QProgressBar* Gauge1;
  QListWidget* ListBox1;
  QCheckBox* CheckBoxBoxView;  // the Pictures Box's "View"
  QPushButton* BitBtnDel;
  QPushButton* BitBtnClear;
  QToolButton* SpeedButton13;  // the strategy element
  QPushButton* BitBtnAdd;
  QListWidget* ListBox2;
  std::array<QCheckBox*, 4> SizeBoxes{};  // "3 Planet" .. "6 Planet"
  QComboBox* ComboBox4;                   // "Auto RPO", "Simple Index"
  QComboBox* ComboBox5;                   // the field of "Simple Index"
  QToolButton* SpeedButton14;             // "Use Filter"
  QCheckBox* CheckBoxTraining;
  QCheckBox* CheckBoxValidation;
  QCheckBox* CheckBoxTesting;
  QWidget* CriteriaFrame = nullptr;  // the spectrum models' frame, when registered
  TFrame_Stock_Index* Frame_Stock_Index1;
  QPushButton* BitBtnOk;  // "Ok" of "Target for Picture Box"
  std::array<QLabel*, 3> StatusPanels{};
  QTimer* Timer1;

  pendrel::ObjectSet Objects = pendrel::ObjectSet::Range(0, 9);
  pendrel::TProjectionLineCriteria Criteria;
  std::vector<pendrel::TPictureDef> Candidates;
  std::vector<std::unique_ptr<TA_Info>> Found;
  std::vector<std::unique_ptr<TATerm>> Box;
  pendrel::TQoraDoubleList ViewedCurve, BoxCurve;
  pendrel::TPictureDef ViewedDef;
  pendrel::TPictureScore ViewedScore;
  std::int32_t FirstRow = 1, LastRow = 1;
  bool BreakFlag = false;
  bool Busy = false;

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // "Find !".
  void SpeedButton1Click();
  // Shows the chosen picture; false when it fails its score.
  bool ListBox1Click();
  void BitBtnAddClick();
  void BitBtnDelClick();
  void BitBtnClearClick();
  void ComboBox1Click();
  void UpdatePicturesBox();
  void SpeedButton13Click();
  void Timer1Timer();
  // The navigation buttons: widen, narrow, later, earlier.
  void Navigate(QToolButton* button);
  // The visible rows, clamped to the table and swapped when reversed;
  // refused when fewer than 5 rows apart.
  void ApplyRows(std::int32_t first, std::int32_t last);
  // Rows from two x positions of the chart, when more than 5 apart.
  void ZoomToPixels(int x1, int x2);
  // The chart's drag frame follows the pointer; a release zooms to it.
  void DragTo(int x, int y, bool released);
  // The criteria as the search reads them.
  pendrel::TProjectionLineCriteria ReadCriteria() const;
  // The target a period (days) is scored against.
  const pendrel::TTempArray& ChooseTarget(double period_days) const;
  std::int32_t Rows() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildChartPage();
  void BuildOptionsPage();
  void PaintChart(pendrel::platform::TCanvas& canvas);
  void RepaintChart();
  // The row tables of a search: moments, the bars, the longitudes.
  void PrepareRows();
  // The picture's values at the rows into `values_`; its period.
  double ComputePicture(const pendrel::TPictureDef& def);
  // The rows of step j for the period; false when they cannot be formed.
  bool PictureRows(double period, std::int32_t step, pendrel::TPictureRows& rows) const;
  // The target by row (1e10 where the row has no bar or value).
  void TargetRows(const pendrel::TTempArray& target, std::vector<double>& by_row) const;
  // The score of the picture in `values_` with the target of its period.
  bool ScoreCandidate(double period, const pendrel::TPictureRows& rows,
                      pendrel::TPictureScore& score);
  void SortResults();
  void ShowStatus(int panel, const std::string& text);

  pendrel::TFindDynamic* table_ = nullptr;
  pendrel::TPredictorProfile* profile_ = nullptr;
  // The five oscillators, the simple index and the box target.
  std::array<std::unique_ptr<pendrel::TTempArray>, 5> oscillators_;
  std::unique_ptr<pendrel::TTempArray> simple_index_, box_target_;
  const pendrel::TTempArray* current_target_ = nullptr;
  pendrel::TPictureScorer scorer_;
  std::vector<double> moments_, values_, target_rows_;
  std::vector<std::int32_t> row_bars_;
  std::vector<std::array<double, 40>> longitudes_;
  bool shown_once_ = false;
  bool close_pending_ = false;
  QPoint drag_start_{-10000, 0}, drag_now_;
};

namespace pendrel {

inline constexpr char kBestPictureWindowClassName[] = "TWAdd_Ons_2";
inline constexpr char kPictureBoxStrategyName[] = "Planetary Picture Box  ";

// Registers "TWAdd_Ons_2" for the main window's "Tools" menu.
void RegisterBestPictureWindow();

}  // namespace pendrel
