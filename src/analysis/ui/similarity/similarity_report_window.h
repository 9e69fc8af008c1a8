#pragma once
// "Similarity Back Testing Report" (TMM_Similarity_BT): the outcome of a
// back test of the Similar Periods Finder as a table with one column per
// order and one row per horizon, for a chosen statistic, line and
// committee size; the best and worst cells coloured, the scores filtered
// by the committee's quality, everything kept in a ".similarity_bt" file
// (analysis/similarity/similarity_report_file.h) that it opens again.
//
// The back test creates the window, fills it and refreshes it while it
// runs; meanwhile the window cannot be closed and its "Break" asks the
// run to stop after the current bar. The open and save buttons appear once
// the run has ended.
#include <QStyledItemDelegate>
#include <functional>
#include <string>

#include "analysis/similarity/similarity_report_file.h"
#include "foundation/ui/base_forms.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class QToolButton;

class TMM_Similarity_BT : public TQoraFontForm {
  Q_OBJECT
 public:
  static constexpr int kColumnWidth = 132;
  explicit TMM_Similarity_BT(QWidget* parent = nullptr);
  ~TMM_Similarity_BT() override;

  QToolButton* SpeedButtonOpen;
  QToolButton* SpeedButtonSave;
  QComboBox* ComboBox1;  // line
  QComboBox* ComboBox2;  // "N Committee"
  QComboBox* ComboBox3;  // "Criteria"
  QComboBox* ComboBox4;  // "View"
  QCheckBox* CheckBox1;  // "Order > Horizon"
  QLabel* ProgressText;
  QPushButton* BitBtnBreak;
  QProgressBar* ProgressBar1;
  QDoubleSpinBox* NumEdit1;  // "Synergy Factor R (0..100)"
  QDoubleSpinBox* NumEdit2;  // "Synergy Factor CD (0..100)"
  QSpinBox* SpinEdit1;       // "Min lines in committee"
  QDoubleSpinBox* NumEdit3;  // "Min CD"
  QDoubleSpinBox* NumEdit4;  // "Min R"
  QPushButton* OkButton1;
  QPushButton* OkButton2;
  QPushButton* OkButton3;
  QPushButton* OkButton4;
  QTabWidget* PageControl1;
  QTableWidget* StringGrid1;
  QListWidget* ListBox1;  // the tested bars

  pendrel::TSimilarityReport Report;
  // The marks of the table shown, by [row][column].
  pendrel::TReportTable Table;
  // Set by the back test while it runs: what "Break" does.
  std::function<void()> BreakRequest;

  // The back test's part: the arrays, the committee sizes in their box, and
  // the run's state (no system menu, "Break" shown, no file buttons).
  void StartRun();
  void EndRun();
  bool Running() const { return running_; }
  void AddTestedBar(const std::string& date);
  void SetProgress(std::int32_t scored, std::int32_t available);

  pendrel::TReportFilters Filters() const;
  void RefreshReport();
  void ShowReport();
  void ClearResults();
  void SaveReport();
  void OpenReport();
  // The two file steps without their dialogs; a failure is shown in a
  // message and leaves the report as it was.
  bool SaveReportTo(const std::string& file);
  bool OpenReportFrom(const std::string& file);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FillCommitteeBox();
  bool running_ = false;
};

// Paints the report's cells by their marks.
class TReportCellDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  TReportCellDelegate(TMM_Similarity_BT& report, QObject* parent);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  TMM_Similarity_BT& report_;
};

namespace pendrel {

inline constexpr char kReportFolder[] = "BT";

// The background and font of a cell by its text and mark (0x00BBGGRR; a
// background of -1 leaves the grid's own).
struct TReportCellStyle {
  std::int64_t Background = -1;
  std::int64_t Outline = -1;
  std::uint32_t FontColor = 0;
  bool Bold = false;
};
TReportCellStyle ReportCellStyle(const std::string& text, std::int32_t mark);

}  // namespace pendrel
