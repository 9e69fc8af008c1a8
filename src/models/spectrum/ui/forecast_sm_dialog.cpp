/*
 * Builds a two-page form, keeps its input values in a settings file between runs and reports
 * whether the user left it with OK. Run ties the steps together: it loads the kept controls, shows
 * the form modally near the cursor, then writes the same controls back. After Run returns, the
 * caller reads the entered values straight from the public controls, with CommitteePage telling
 * which page's values apply.
 */
#include "models/spectrum/ui/forecast_sm_dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/window_services.h"
#include "models/spectrum/ui/side_window_parts.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"

namespace {

// Run reads and writes under this one section name, so changing it makes settings saved earlier go
// unread.
constexpr char kSection[] = "OPTIONS";

TNumInp* StockMemoryInput(QWidget* parent, const char* name, double value) {
  auto* input = pendrel::Named(new TNumInp(parent), name);
  input->SetDecimals(5);
  input->SetMin(0.1);
  input->SetMax(1000);
  input->SetValue(value);
  return input;
}

using pendrel::NewNamedLabel;

}  // namespace

// Tab order matters here: "Single line" is added first and gets index 0, "Committee" gets index 1,
// and CommitteePage tests for that number.
RUR_S29NN1_Forecast_SM::RUR_S29NN1_Forecast_SM(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("RUR_S29NN1_Forecast_SM");
  setWindowTitle("Forecast Stock Memory");
  resize(300, 190);
  auto* layout = new QVBoxLayout(this);
  PageControl1 = pendrel::Named(new QTabWidget(this), "PageControl1");
  layout->addWidget(PageControl1, 1);

  TabSheet1 = pendrel::Named(new QWidget(PageControl1), "TabSheet1");
  auto* single = new QGridLayout(TabSheet1);
  Label1 = NewNamedLabel(TabSheet1, "Label1", "Forecast Stock Memory (SM)");
  NumInp1 = StockMemoryInput(TabSheet1, "NumInp1", 3);
  single->addWidget(Label1, 0, 0);
  single->addWidget(NumInp1, 0, 1);
  PageControl1->addTab(TabSheet1, "Single line");

  TabSheet2 = pendrel::Named(new QWidget(PageControl1), "TabSheet2");
  auto* committee = new QGridLayout(TabSheet2);
  Label2 = NewNamedLabel(TabSheet2, "Label2", "SM Min");
  NumInp2 = StockMemoryInput(TabSheet2, "NumInp2", 1);
  Label3 = NewNamedLabel(TabSheet2, "Label3", "SM Max");
  NumInp3 = StockMemoryInput(TabSheet2, "NumInp3", 7);
  Label4 = NewNamedLabel(TabSheet2, "Label4", "Amount");
  SpinEdit1 = pendrel::NamedSpin(TabSheet2, "SpinEdit1", 2, 100, 3);
  CheckBox1 =
      pendrel::Named(new QCheckBox("Clear Strategy before calculation", TabSheet2), "CheckBox1");
  committee->addWidget(Label2, 0, 0);
  committee->addWidget(NumInp2, 0, 1);
  committee->addWidget(Label3, 1, 0);
  committee->addWidget(NumInp3, 1, 1);
  committee->addWidget(Label4, 2, 0);
  committee->addWidget(SpinEdit1, 2, 1);
  committee->addWidget(CheckBox1, 3, 0, 1, 2);
  PageControl1->addTab(TabSheet2, "Committee");

  pendrel::AddOkCancelRow(*this, *layout, BitBtn1, BitBtn2);
}

std::string RUR_S29NN1_Forecast_SM::SettingsFile() {
  return pendrel::ProgramFilePath("Ini") + "Forecast_SM";
}

// Loading and saving both use this list, so a new input must be added here to be remembered.
// PageControl1 is in it so that the active page is kept as well.
std::vector<QObject*> RUR_S29NN1_Forecast_SM::KeptControls() const {
  return {PageControl1, NumInp1, NumInp2, NumInp3, SpinEdit1, CheckBox1};
}

bool RUR_S29NN1_Forecast_SM::Run() {
  {
    // The inner block destroys this settings object before the modal loop starts, so it is not
    // held while the dialog is open.
    pendrel::TSpecIniFile ini(SettingsFile());
    ini.ReadControls(kSection, KeptControls());
  }
  pendrel::PlaceNearCursor(*this, true, true);
  const bool ok = pendrel::platform::ExecModal(*this) == pendrel::platform::mrOk;
  // The folder has to exist before the file is written. The write happens after Cancel too, so
  // edits the user cancelled still come back at the next run; only the return value differs.
  QDir().mkpath(QFileInfo(pendrel::platform::ToQt(SettingsFile())).absolutePath());
  pendrel::TSpecIniFile ini(SettingsFile());
  ini.WriteControls(kSection, KeptControls());
  return ok;
}

bool RUR_S29NN1_Forecast_SM::CommitteePage() const {
  return PageControl1->currentIndex() == 1;
}
