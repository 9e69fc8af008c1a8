// The signal windows handed to the neural-net window (SignalWindows()).
#include <QComboBox>
#include <QListWidget>

#include "analysis/ui/signals/signals_editor_window.h"
#include "analysis/ui/signals/strategy_report_windows.h"
#include "foundation/ui/window_services.h"
#include "models/neural/signals/signal_windows.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"

namespace pendrel {

namespace {

// Calculations made in the editor act on the caller's own engine, so its trades can change even
// when the user cancels.
bool EditSignals(TSignalEditorRequest& request) {
  TWWPD_BSS editor;
  if (request.Font != nullptr) editor.setFont(*request.Font);
  editor.Engine = request.Engine;
  // The lines are moved, not copied, and go back below whatever the answer, so a cancelled edit
  // costs the caller nothing.
  editor.Lines = std::move(request.Lines);
  editor.LineOutputs = request.LineOutputs;
  // A copy: Cancel leaves the caller's settings as they were.
  editor.LineOptions = request.Settings;
  editor.LbcBar = request.LbcIndex;
  editor.LastBar = request.LastIndex;
  editor.VerifyEndBar = request.VerifyEndIndex;
  if (request.DropVerificationChoice) editor.DropVerificationChoice();
  const bool ok = platform::ExecModal(editor) == platform::mrOk;
  request.Lines = std::move(editor.Lines);
  if (ok) request.Settings = editor.LineOptions;
  return ok;
}

// Cancel leaves choice untouched. OK without a selected row writes Line as -1 and still returns
// false.
bool ChooseReportLine(const QFont* font, const std::vector<TReportLineChoice>& lines,
                      TReportChoice& choice) {
  TWUPD_BSS_Report_Index dialog;
  if (font != nullptr) dialog.setFont(*font);
  for (const TReportLineChoice& line : lines) {
    dialog.ListBox1->addItem(platform::ToQt(line.Name));
    // Filled in step with the rows of ListBox1, so entry i tells about row i.
    dialog.Reportable->Add(line.Shown);
  }
  PlaceNearCursor(dialog, true, true);
  if (platform::ExecModal(dialog) != platform::mrOk) return false;
  choice.Line = dialog.ListBox1->currentRow();
  choice.Coverage = dialog.ComboBox1->currentIndex();
  choice.CoverageText = platform::FromQt(dialog.ComboBox1->currentText());
  return choice.Line >= 0;
}

// Modeless: the call returns while the report is open, so the report lives on the heap and deletes
// itself on closing.
void ShowStrategyReport(const TStrategyReportRequest& request) {
  if (request.Engine == nullptr || request.Line == nullptr) return;
  auto* report = new TWUPD_BSS_Report();
  report->setAttribute(Qt::WA_DeleteOnClose);
  if (request.Font != nullptr) report->setFont(*request.Font);
  FillStrategyReport(*report, *request.Engine, *request.Line, request.Settings,
                     request.Choice.Coverage, request.Choice.CoverageText, request.HostCaption,
                     request.LbcIndex, request.LastIndex, request.VerifyEndIndex);
  report->show();
}

}  // namespace

// The functions above are local to this file and are reached through these entries, so this must
// run before their first use. Running it again stores the same values.
void RegisterSignalWindows() {
  TSignalWindows& windows = SignalWindows();
  windows.EditSignals = &EditSignals;
  windows.ChooseReportLine = &ChooseReportLine;
  windows.ShowStrategyReport = &ShowStrategyReport;
}

}  // namespace pendrel
