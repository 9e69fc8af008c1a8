// The workspace frame's net files: saving and loading the set of three
// files, the price events (".nn_out") and the criteria (".hyp", ".hpp").
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>
#include <filesystem>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "models/neural/ui/net_file_dialogs.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "models/neural/workspace/net_files.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "shell/lbc_profile.h"
#include "shell/ui/model_window.h"

using pendrel::platform::ToQt;

namespace {

// The number of characters of the status line that are kept during a load or save and put back
// afterwards. A longer text comes back shortened.
constexpr std::size_t kStatusRoom = 70;
// The step count a model gets when its net has been loaded from a file.
constexpr std::int32_t kLoadSteps = 3000;
constexpr char kDrawKey[] = "DRAW";
constexpr char kInverseKey[] = "INVERSE";

// The models folder "Lib", made when missing, for the dialogs to start in.
std::string LibFolder() {
  const std::string folder = pendrel::ProgramFilePath("Lib");
  std::error_code error;
  // The error code is taken so that a folder that cannot be made raises no exception. The dialog
  // then still gets the path.
  std::filesystem::create_directories(pendrel::platform::NativePath(folder), error);
  return folder;
}

}  // namespace

// The controls whose state travels with a net file. Writer and reader both take this list, so what
// one stores the other looks for.
std::vector<QObject*> TTPD_NN_Window::NetViewControls() const {
  return {CheckBox_Show_NN, CheckBox_Show_BB,     CheckBox_PrCh, CheckBox_PrEvent1,
          CheckBox_SSc,     CheckBox_MP,          SpinEdit3,     SpinEdit_PrL,
          SpinEdit1,        CheckBox_Show_BuySell};
}

// Finds a button on the host's side panel: 0 is the target button, any other number the inverse
// line. The result is null when the host is gone or is another kind of window, or its panel is of
// another type, so callers must test it.
QAbstractButton* TTPD_NN_Window::HostPanelButton(int which) const {
  const auto* host = qobject_cast<TPredictorForm*>(Host.data());
  const auto* panel = host ? qobject_cast<TNNServePanel*>(host->ServePanel()) : nullptr;
  if (panel == nullptr) return nullptr;
  return which == 0 ? static_cast<QAbstractButton*>(panel->ShowTargetButton)
                    : static_cast<QAbstractButton*>(panel->InverseLineButton);
}

// Builds the settings as text in memory, so WriteNetSet can commit it together with the net and
// the criteria. Without with_settings the view controls and panel buttons are left out.
std::string TTPD_NN_Window::NetSettingsText(bool with_settings) {
  pendrel::TSpecIniFile ini("");
  pendrel::WriteNetOutputs(ini, *Model, with_settings);
  if (with_settings) {
    ini.WriteControls(pendrel::kNetControlsSection, NetViewControls());
    for (int which = 0; which < 2; ++which)
      if (QAbstractButton* button = HostPanelButton(which))
        ini.WriteBool(pendrel::kNetPanelSection, which == 0 ? kDrawKey : kInverseKey,
                      button->isChecked());
  }
  return ini.Text();
}

bool TTPD_NN_Window::WriteNetSettings(const std::string& file_name, bool with_settings) {
  return pendrel::platform::WriteFileAtomic(file_name, NetSettingsText(with_settings));
}

// The counterpart of NetSettingsText: the outputs go into the model first, then the view controls
// and the panel buttons if they are wanted.
void TTPD_NN_Window::ReadNetSettings(const std::string& file_name, bool with_settings) {
  pendrel::TSpecIniFile ini(file_name);
  pendrel::ReadNetOutputs(ini, *Model, with_settings);
  if (!with_settings) return;
  // ReadControls keeps the state of a control whose key is missing.
  ini.ReadControls(pendrel::kNetControlsSection, NetViewControls());
  // The button's present state is the default value, so a file without the key leaves the button
  // as it is.
  for (int which = 0; which < 2; ++which)
    if (QAbstractButton* button = HostPanelButton(which))
      button->setChecked(ini.ReadBool(pendrel::kNetPanelSection,
                                      which == 0 ? kDrawKey : kInverseKey, button->isChecked()));
}

bool TTPD_NN_Window::SaveNetFiles(const std::string& file_name, bool with_settings) {
  const std::string kept_status = StatusText().substr(0, kStatusRoom);
  SetStatus("Saving NN ...");
  // The save blocks the window, so pending paint events are handled first. Otherwise the new
  // status text would not be seen.
  QCoreApplication::processEvents();
  const bool saved = WriteNetSet(file_name, with_settings);
  SetStatus(kept_status);
  return saved;
}

// All three texts are finished before anything is written. An empty net image ends the save before
// CommitFileSet is reached, and the message names the settings file.
bool TTPD_NN_Window::WriteNetSet(const std::string& file_name, bool with_settings) {
  const pendrel::TNetFileSet set = pendrel::NetFileSetOf(file_name);
  const std::string settings = NetSettingsText(with_settings);
  const std::string criteria = pendrel::CriteriaFileText(*Model);
  const std::string net = Model->Net->FileImage(*Model->Regime);
  const bool saved =
      !net.empty() &&
      pendrel::CommitFileSet({{set.Settings, settings}, {set.Criteria, criteria}, {set.Net, net}});
  if (!saved)
    pendrel::platform::ShowMessage("The neural net could not be saved as " + set.Settings +
                                   " ! The files saved before are kept.");
  return saved;
}

// Asks for a name and header fields when saving as, or when the model has no file name yet.
// Leaving either dialog ends the command before the model is touched. Otherwise the set is written
// over the known name without a question.
void TTPD_NN_Window::SaveNet(bool save_as, bool with_settings) {
  const std::string kept = Model->NetFileName;
  std::string name = save_as ? std::string() : kept;
  pendrel::TNetHeaderFields fields;
  const bool new_name = name.empty();
  if (new_name) {
    const auto chosen = pendrel::platform::SaveFileDialog("Save Neural Net", pendrel::NetFolder(),
                                                          "Neural Net (*.nn1)");
    if (!chosen) return;
    TWWPD_NN_Write dialog;
    dialog.setFont(font());
    dialog.Prepare(pendrel::platform::FromQt(
                       QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat)),
                   Model->TrainingIntervalDays());
    if (pendrel::platform::ExecModal(dialog) != pendrel::platform::mrOk) return;
    fields = dialog.Fields();
    // The set is known by the name of its settings file, whichever name was chosen. LoadNet stores
    // the same form in NetFileName.
    name = pendrel::NetFileSetOf(*chosen).Settings;
  }
  // The header takes the dialog's fields only with the save itself, so a
  // cancelled or failed save leaves the model as it was.
  const pendrel::TNetSettingsBlock header = Model->Net->Block;
  if (new_name) {
    pendrel::TNetSettingsBlock& block = Model->Net->Block;
    pendrel::ApplyHeaderFields(fields, block);
    if (Model->Table != nullptr) block.PriceHistoryName = Model->Table->History().LoadedFileName;
    // TrainingStart in the model is an index on the time axis, while the header holds the moment
    // itself. An index outside the axis leaves the header's former value.
    if (Model->TrainingStart >= 0 && Model->TrainingStart < Model->TimeAxis.Count())
      block.TrainingStart = Model->TimeAxis.Get(Model->TrainingStart);
    if (Model->Profile != nullptr) block.Lbc = Model->Profile->Lbc();
  }
  const std::string kept_status = StatusText().substr(0, kStatusRoom);
  SetStatus("Saving NN : " + name);
  QCoreApplication::processEvents();
  const bool saved = WriteNetSet(name, with_settings);
  SetStatus(kept_status);
  // The header was changed before the write because the file image is made from it, so a failed
  // save has to put the former one back.
  if (!saved) {
    Model->Net->Block = header;
    return;
  }
  // Save as writes a copy: the model keeps its former name.
  Model->NetFileName = save_as ? kept : name;
}

// Reads the set, then has the run train from code so that the inputs and lines exist for the view.
// A false result means that the net or its criteria could not be read, although the settings were
// already taken over.
bool TTPD_NN_Window::LoadNet(const std::string& file_name, bool as_template, bool with_settings) {
  const std::string kept_status = StatusText().substr(0, kStatusRoom);
  SetStatus("Reading NN ...");
  QCoreApplication::processEvents();
  const pendrel::TNetFileSet set = pendrel::NetFileSetOf(file_name);
  ReadNetSettings(set.Settings, with_settings);
  const bool read = pendrel::ReadNetAndCriteria(*Model, set);
  // Set before the result is tested, so the list shows the mode the net really has even after a
  // failed read.
  ComboBox1->setCurrentIndex(Model->Net->GetModelMode());
  // A failed load leaves the model without a name, so a later save asks for one and cannot
  // overwrite an earlier file.
  Model->NetFileName.clear();
  if (!read) {
    SetStatus(kept_status);
    FillStopList();
    ShowNetInfo();
    return false;
  }
  // A template is trained anew, and its minimum occurrence starts at 0.
  if (as_template) SpinEdit2->setValue(0);

  // One step trained from code computes the inputs and refreshes the view.
  Model->TotalSteps = kLoadSteps;
  // The value is borrowed for this one run and put back afterwards, so other runs started from
  // code keep their own step count.
  const std::int32_t steps = Model->StepsWithoutSender;
  Model->StepsWithoutSender = 1;
  SpeedButton1Click(false);
  Model->StepsWithoutSender = steps;
  CalculateAllBars();

  // A purely linear model would draw nothing with its line switched off, whatever the file's
  // settings said.
  if (Model->Net->Block.UseNN == 0) CheckBox_Show_BB->setChecked(true);
  RepaintMainChart();
  if (!with_settings) Model->Operations->StoreLineColor(*Model);
  SetStatus(kept_status);
  QCoreApplication::processEvents();
  // The name is given after the training step, the recalculation and the repaint, and on the
  // successful path alone.
  Model->NetFileName = set.Settings;
  FillStopList();
  PaintBox1->update();
  ShowNetInfo();
  return true;
}

void TTPD_NN_Window::SpeedButton10Click() {
  bool as_template = false;
  std::string file;
  // The browser hands back its answers through as_template and file. An empty file name means that
  // nothing was chosen.
  ShowNeuralNetBrowser(Model->Table, as_template, file, Model->HistoryDaysBeforeLbc());
  if (!file.empty()) LoadNet(file, as_template, true);
}

void TTPD_NN_Window::SpeedButton12Click() {
  SaveNet(false, true);
}

// Saves a copy under a new name, while later saves still go to the model's own file.
void TTPD_NN_Window::BitBtn509Click() {
  SaveNet(true, true);
}

// Takes over just the outputs of the file. The net is rebuilt for them, the results count as not
// calculated, and the cleared name makes the next save ask for a file.
void TTPD_NN_Window::SpeedButton13Click() {
  const auto file = pendrel::platform::OpenFileDialog("Read NN Price Events", LibFolder(),
                                                      "NN Outputs (*.nn_out)");
  if (!file) return;
  ReadNetSettings(*file, false);
  Model->Calculated = 0;
  Model->RebuildNet();
  Model->NetFileName.clear();
  RepaintMainChart();
}

void TTPD_NN_Window::SpeedButton14Click() {
  const auto file = pendrel::platform::SaveFileDialog("Save NN Price Events", LibFolder(),
                                                      "NN Outputs (*.nn_out)");
  if (!file) return;
  // The extension is added before the write, so both messages name the file that was really meant.
  const std::string name = pendrel::WithExtension(*file, ".nn_out");
  if (!WriteNetSettings(name, false)) {
    pendrel::platform::MessageBox("The file " + name + " cannot be written!", "");
    return;
  }
  pendrel::platform::MessageBox("File " + name + " has been created!", "");
}

// The extension follows the model's protection: a protected model is offered and saved as ".hpp"
// only, any other as ".hyp".
void TTPD_NN_Window::SpeedButton16Click() {
  const bool is_protected = Model->Criteria.ProtectedModel;
  const char* extension = is_protected ? ".hpp" : ".hyp";
  const auto file = pendrel::platform::SaveFileDialog(
      "Save NN Criteria", LibFolder(),
      is_protected ? "Events File (*.hpp)" : "Events File (*.hyp)");
  if (!file) return;
  const std::string name = pendrel::WithExtension(*file, extension);
  // The model's own writer says when the file cannot be written.
  if (Model->Criteria.SaveToFile(name, ""))
    pendrel::platform::MessageBox("File " + name + " has been created!", "");
}
