#pragma once
// The strategy report of a model line: "Choose Index"
// (TWUPD_BSS_Report_Index) picks the line and the part of the history the
// report covers; "Pendrel Strategy Report" (TWUPD_BSS_Report) shows the
// engine's profit profile, past signals and recommended signals on three
// pages, and saves the page in front as a rich-text file or prints it.
//
// The opener (the neural-net window) fills both: it lists its models with
// a flag each, runs its trading engine on the chosen line over the covered
// interval and lets the engine write the pages through ReportPage().
#include <QPushButton>
#include <QTextEdit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analysis/ui/signals/signals_editor_window.h"
#include "foundation/lists/typed_lists.h"
#include "platform/forms.h"

class QComboBox;
class QLabel;
class QListWidget;
class QTabWidget;
class QTimer;

namespace pendrel {

// A rich-text document of the lines: one paragraph each, in its colour,
// bold where it is bold, in Arial 10. Characters beyond ASCII (the 1251
// texts) are written as \'hh escapes under code page 1251; "\", "{" and
// "}" are escaped.
std::string RichTextDocument(const std::vector<TStyledLine>& lines);

}  // namespace pendrel

class TWUPD_BSS_Report;

namespace pendrel {

// What the opener does with the dialog's answer: the coverage text in the
// top panel, " (" + name + ")" after the caption, the engine run on the
// line over the covered interval (0 first..last index, 1 the learning
// border..last, 2 the learning border..the end of the verification
// interval), the three pages written, the first page in front; coverage 2
// has no recommended signals and loses their page.
void FillStrategyReport(TWUPD_BSS_Report& report, TBSS& engine, const TBSS_Proj_Line& line,
                        const TBSS_Params& options, int coverage, const std::string& coverage_text,
                        const std::string& name, std::int32_t lbc_bar, std::int32_t last_bar,
                        std::int32_t verify_end_bar);

// Hands the algorithm editor, "Choose Index" and the report window to the
// neural-net window (SignalWindows() of the neural-net models).
void RegisterSignalWindows();

}  // namespace pendrel

class TWUPD_BSS_Report_Index : public TForm {
  Q_OBJECT
 public:
  explicit TWUPD_BSS_Report_Index(QWidget* parent = nullptr);
  ~TWUPD_BSS_Report_Index() override;

  // One flag per line of ListBox1: whether that model can be reported.
  std::unique_ptr<pendrel::TQoraBooleanList> Reportable;

  void FormShow();
  // OK is enabled exactly while the selected line's flag is set.
  void Timer1Timer();

  QListWidget* ListBox1;
  QComboBox* ComboBox1;  // "Report covers"
  QPushButton* BitBtnOK;
  QPushButton* BitBtnCancel;
  QTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;
};

class TWUPD_BSS_Report : public TForm {
  Q_OBJECT
 public:
  explicit TWUPD_BSS_Report(QWidget* parent = nullptr);
  ~TWUPD_BSS_Report() override;

  // The box the engine writes page 0, 1 or 2 through.
  pendrel::TStyledTextEdit& ReportPage(int page);
  // Coverage 2 (the verification interval only) has no recommended
  // signals: their page goes.
  void HideRecommendedPage();

  void SpeedButton1Click();  // "Save Report"
  void SpeedButton2Click();  // "Print Report"

  QTabWidget* PageControl1;
  QTextEdit* RichEdit1;  // "Profit Profile"
  QTextEdit* RichEdit2;  // "Buy/Sell Signals in Past"
  QTextEdit* RichEdit3;  // "Recommended Buy/Sell Signals"
  QLabel* Panel2;        // the coverage text
  QPushButton* SpeedButton1;
  QPushButton* SpeedButton2;

 private:
  std::unique_ptr<pendrel::TStyledTextEdit> pages_[3];
};
