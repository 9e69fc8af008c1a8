#pragma once
// 'Hypothesis Test': where the user collects event hypotheses, tests them
// against the marked intervals of the price history and keeps the strong
// ones. The window is made at start and kept for the run; each show builds
// its hypothesis list anew from the current hypothesis file, and closing
// frees it (unsaved changes go with it). Events come one by one from the
// events editor or in bulk from the criteria chooser; the test runs item by
// item with a 'Break', letting the event loop run between items (closing is
// refused meanwhile); the filter selects hypotheses by strength and
// frequency; the info panel shows one hypothesis's occurrences on a small
// price chart; selected hypotheses go to the knowledge base. The hypothesis
// forecast window reaches the list through THypothesisTestAccess.
//
// Notifications broadcast: 1345 when the window closes, 1346 after every
// change of the list, 1347 after a test.
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "event_stats/hypotheses/hypothesis_list.h"
#include "events/models/formula_models.h"
#include "foundation/ui/base_forms.h"
#include "platform/canvas.h"
#include "shell/hypothesis_test.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSlider;
class QTabWidget;
class QTimer;
class QToolButton;

namespace pendrel {
class TFindDynamic;
class TFlickerFreePaintBox;
class TKnowledgeDB;
}  // namespace pendrel

class TDD_Find : public TAjustXYForm, public pendrel::THypothesisTestAccess {
  Q_OBJECT

 public:
  static constexpr int kClosedMessage = 1345;
  static constexpr int kListChangedMessage = 1346;
  static constexpr int kTestedMessage = 1347;

  // The per-bar table and the knowledge base are the main window's when
  // `parent` is it (its knowledge base is read when it is used: the main
  // window makes it on its first show, after this window).
  explicit TDD_Find(QWidget* parent = nullptr);
  ~TDD_Find() override;

  // For a window made without the main window.
  void SetTable(pendrel::TFindDynamic* table) { table_ = table; }
  void SetKnowledgeBase(pendrel::TKnowledgeDB* base) { knowledge_ = base; }
  pendrel::TKnowledgeDB* KnowledgeBase() const;

  // ---- Controls, in the order the window shows them
  QTabWidget* PageControl1;
  QWidget* TabSheet1;  // "General"
  QToolButton* SpeedButtonOpen;
  QToolButton* SpeedButtonInsert;
  QToolButton* SpeedButtonDelete;
  QToolButton* SpeedButtonSave;
  QToolButton* SpeedButtonAdd;
  QToolButton* SpeedButtonEdit;
  QToolButton* SpeedButtonClear;
  QToolButton* SpeedButtonCriteria;
  QToolButton* SpeedButtonClipboard;
  QPushButton* BitBtnBreak;   // "Break", shown while a test runs
  QProgressBar* Gauge1;       // the test's progress
  QLabel* Image1;             // shown once the list is tested
  QCheckBox* CheckBox1;       // "Show Info Charts"
  QPushButton* BitBtn7;       // "Test !"
  QPushButton* BitBtn13;      // "Del Unselected"
  QToolButton* SpeedButton1;  // select the marked rows
  QToolButton* SpeedButton2;  // unselect the marked rows
  QToolButton* SpeedButton3;  // the clicked item to the knowledge base
  QToolButton* SpeedButton4;  // "Selected" to the knowledge base
  // "Sort": the ' Hypothesis Sort' window the start made, on this window's
  // list (shown only while the list is loaded).
  QToolButton* SpeedButtonSort;
  static constexpr char kSortForm[] = "DD_Find2";
  void SortClick();
  QGroupBox* GroupBox1;   // "Hypothesis Filter", once tested
  QLabel* Label7;         // "Events Strength"
  QSlider* TrackBar1;     // strength, 100..200
  QLabel* Label8;         // "Frequency of Occurrence"
  QSlider* TrackBar2;     // frequency, 1..100
  QPushButton* BitBtn11;  // "Select"
  QProgressBar* Gauge2;   // passing share
  QLabel* Label9;         // passing / count
  QListWidget* ListBox1;  // the items, drawn rows of 32 pixels
  QFrame* Panel1;         // the info panel
  QLabel* Label1;
  QListWidget* ListBox2;  // the occurrences, in the glyph font
  QLabel* Label2;
  pendrel::TFlickerFreePaintBox* PaintBox2;  // the info chart
  QLabel* Label4;
  QWidget* TabSheet2;                        // "Statistic"
  QLabel* Label5;                            // "Special Events"
  QListWidget* ListBox3;                     // the special items, by number
  QLabel* Label6;                            // "Statistic"
  pendrel::TFlickerFreePaintBox* PaintBox1;  // the per-object statistics
  QTimer* Timer1;

  // ---- Operations
  // Runs on every show: captions, T and M, the list loaded from the current
  // file, one row per item.
  void FormShow();
  void Timer1Timer();
  void ListBox1Click();
  void ListBox1DblClick();
  void CheckBox1Click();
  void AddClick();
  void InsertClick();
  void EditClick();
  void DeleteClick();
  void ClearClick();
  void OpenClick();
  void SaveClick();
  void CriteriaClick();
  void DeleteUnselectedClick();
  void ClipboardClick();
  void BitBtn7Click();
  void BreakClick() { not_running_ = 1; }
  void BitBtn11Click();
  void TrackBar1Change();
  void TrackBar2Change();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void UpdateFilterSummary();
  void ComputeObjectStatistics();
  void FillItemInfo(int index);
  void PaintBox1Paint(pendrel::platform::TCanvas& canvas);
  void PaintBox2Paint(pendrel::platform::TCanvas& canvas);

  // ---- State
  pendrel::THypothesisList* List() const { return list_.get(); }
  pendrel::TSingleEventsList* WorkList() const { return work_.get(); }
  bool Running() const { return not_running_ == 0; }
  bool StatisticsShown() const { return statistics_shown_ != 0; }
  bool InfoComputed() const { return info_computed_ != 0; }
  std::int32_t MarkedBars() const { return marked_bars_; }
  std::int32_t TotalBars() const { return total_bars_; }
  double Strength() const { return strength_; }
  std::int32_t Frequency() const { return frequency_; }
  const std::array<double, 40>& ObjectAverages() const { return object_sums_; }
  const std::vector<std::uint8_t>& BarMarks() const { return bar_marks_; }
  const std::vector<std::uint8_t>& OccurrenceMarks() const { return occurrence_marks_; }

  // ---- THypothesisTestAccess
  int Count() const override;
  bool Tested() const override { return tested_ != 0; }
  std::int32_t Occurrences(int index) const override;
  double Ratio(int index) const override;
  void SetRatio(int index, double ratio) override;
  bool Selected(int index) const override;
  void SetSelected(int index, bool selected) override;
  bool Applied(int index) const override;
  void SetApplied(int index, bool applied) override;
  pendrel::TEventDef Event(int index) const override;
  void DeleteItem(int index) override;
  void RefreshItemList() override;
  void Repaint() override;
  void ApplyAll(int mode, pendrel::TSingleEventsList& work) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildToolBar();
  void BuildFilterGroup();
  void BuildItemList();
  void BuildInfoPanel();
  void BuildStatisticPage();

  // The item list's rows anew, one per item.
  void RebuildRows();
  // Add, insert, edit, open and clear start from an untested list.
  void ResetToUntested();
  // The template of the events editor's current kind.
  pendrel::TEventDef TemplateEvent() const;
  bool EditEvent(pendrel::TEventDef& event, const std::string& name);
  void Broadcast(int message);
  void DrawRow(QPainter& painter, const QRect& rect, int index, bool highlight);

  pendrel::TFindDynamic* table_ = nullptr;
  pendrel::TKnowledgeDB* knowledge_ = nullptr;
  QPointer<QWidget> main_;
  std::unique_ptr<pendrel::THypothesisList> list_;
  std::unique_ptr<pendrel::TSingleEventsList> work_;
  std::uint8_t not_running_ = 1;
  std::uint8_t tested_ = 0;
  std::uint8_t statistics_shown_ = 0;
  std::uint8_t info_computed_ = 0;
  std::int32_t total_bars_ = 0;
  std::int32_t marked_bars_ = 0;
  std::int32_t frequency_ = 1;
  double strength_ = 1.2;
  double inverse_strength_ = 1 / 1.2;
  pendrel::THypothesisItem current_;
  std::vector<std::uint8_t> bar_marks_;
  std::vector<std::uint8_t> occurrence_marks_;
  std::array<double, 40> object_sums_{};
  std::array<double, 40> object_counts_{};

  friend class HypothesisRowDelegate;
};

namespace pendrel {

// Registers the window class "TDD_Find" with the shell's window registry,
// and the hypothesis-file chooser as ShellEntryPoints().ChooseHypothesisFiles.
void RegisterHypothesisTestWindow();

}  // namespace pendrel
