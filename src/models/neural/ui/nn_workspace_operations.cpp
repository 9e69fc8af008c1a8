// The frame's operations that scripts, the main window and the module
// window drive without the user's hands: model and output loading, scripted
// training, colours, the control statistics, the regime setters with the
// minimum-occurrence filter, autosave, new bars and the reconstruction tab.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/time/date_time_text.h"
#include "events/models/event_models.h"
#include "foundation/files/program_files.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/notifications.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/num_input.h"
#include "models/neural/engine/net_settings_block.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "models/neural/ui/reconstruction_windows.h"
#include "models/neural/workspace/net_files.h"
#include "models/neural/workspace/workspace_operations.h"
#include "models/neural/workspace/workspace_signals.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "shell/lbc_profile.h"
#include "shell/run_options.h"

using pendrel::platform::ToQt;

namespace {

// ShowLineColor sends this to the host form with the colour as the last parameter, so the host
// needs no access to the model to show it.
constexpr int kLineColorMessage = 1406;
constexpr int kEventsModelMessage = 1404;
constexpr int kAstroBoxCode = 100;
// Axis bars shown before and after the LBC for a scripted run. With the LBC at index 200 the view
// spans 150 to 300, before SetViewByIndexes clamps it to the axis.
constexpr std::int32_t kViewBefore = 50;
constexpr std::int32_t kViewAfter = 100;
constexpr char kAutoSaveFolder[] = "PD_Neural_Net";
constexpr char kAutoSaveName[] = "AutoSave";
constexpr std::int32_t kAutoSaveRetrainingSteps = 10000;

// Lets pending paints and clicks through during long work on this thread. Handlers can run inside
// this call, so a flag such as Break may differ afterwards and has to be read again.
void Serve() {
  QCoreApplication::processEvents();
}

}  // namespace

// ---- Model and outputs -----------------------------------------------------

void TTPD_NN_Window::SetHiddenUnits(std::int32_t count) {
  // The new count takes effect only through RebuildNet; writing the block alone would leave the
  // built layers at their old size.
  if (Model->Net == nullptr) return;
  Model->Net->Block.HiddenUnits = count;
  Model->RebuildNet();
}

namespace {

// The steps every way of loading a model shares once the list is filled.
void ApplyLoadedModel(TTPD_NN_Window& frame, pendrel::TEvList& list) {
  list.CheckCycleItems();
  if (frame.Model->Net != nullptr) {
    frame.Model->Net->Block.UseNN = 1;
    frame.Model->Net->Block.UseLIN = 1;
  }
  frame.CheckBox_Show_NN->setChecked(true);
  frame.CheckBox_Show_BB->setChecked(true);
  // New inputs, the trained flag cleared, the net rebuilt with them.
  frame.Model->SetCriteria(list);
}

}  // namespace

namespace {

// The error_code overload makes an unreadable path answer false instead of throwing. A folder
// answers false too, since only regular files count.
bool FileExists(const std::string& file_name) {
  std::error_code error;
  return std::filesystem::is_regular_file(pendrel::platform::NativePath(file_name), error);
}

}  // namespace

void TTPD_NN_Window::LoadModelFromFile(const std::string& file_name, bool replace) {
  // A missing file leaves the model as it is, even when it would replace it.
  if (!FileExists(file_name)) return;
  pendrel::TEvList list;
  // Without replace the file is read into a copy of the current criteria. The model itself changes
  // only when ApplyLoadedModel passes the finished list to SetCriteria.
  if (!replace) list = Model->Criteria;
  list.LoadFromFile(file_name, "", 0);
  ApplyLoadedModel(*this, list);
}

// The list starts empty here and in the clipboard variant, so the current criteria are not carried
// over as they are by LoadModelFromFile without replace.
void TTPD_NN_Window::LoadModelFromString(const std::string& text) {
  pendrel::TEvList list;
  list.FromText(text, "");
  ApplyLoadedModel(*this, list);
}

void TTPD_NN_Window::LoadModelFromClipboard() {
  pendrel::TEvList list;
  pendrel::PasteFromEventsClipboard(list);
  ApplyLoadedModel(*this, list);
}

void TTPD_NN_Window::LoadOutputsFromFile(const std::string& file_name) {
  if (!FileExists(file_name)) return;
  // Reading clears the trained flag, refills the lists and rebuilds the net.
  Model->ReadOutputsFile(file_name);
  RepaintMainChart();
}

void TTPD_NN_Window::SetVisibleTargets(const std::bitset<256>& set) {
  // Bit i drives row i. Rows from 256 on have no bit and keep their check state; bits beyond the
  // last row are ignored.
  for (int i = 0; i < CheckListBox1->count() && i < 256; ++i)
    CheckListBox1->SetChecked(i, set.test(static_cast<std::size_t>(i)));
}

void TTPD_NN_Window::SetShowBuySell(bool on) {
  CheckBox_Show_BuySell->setChecked(on);
  // setChecked emits no clicked signal, and the handler is connected to clicked, so it must be
  // called here or the signals and the chart would stay as they were.
  CheckBox_Show_BuySellClick();
}

// ---- Scripted training ------------------------------------------------------

void TTPD_NN_Window::SetViewByIndexes(std::int32_t first, std::int32_t last) {
  const std::int32_t n = Model->TimeAxis.Count();
  // The empty axis has to leave before the clamps: with n = 0 the upper limit would be -1, below
  // the lower limit 0, which std::clamp does not allow.
  if (n == 0 || Model->Table == nullptr) return;
  first = std::clamp(first, 0, n - 1);
  last = std::clamp(last, 0, n - 1);
  // The view is kept as table bars while the arguments are axis indexes, so each index is turned
  // into its time and then into a bar. For n = 1000, the request -30 to 120 becomes the times at 0
  // and 120.
  Model->ViewFirst = Model->Table->BarOfTimeClamped(Model->TimeAxis.Get(first));
  Model->ViewLast = Model->Table->BarOfTimeClamped(Model->TimeAxis.Get(last));
}

void TTPD_NN_Window::TrainForSteps(std::int32_t steps, bool set_view) {
  if (set_view) {
    const std::int32_t i = LbcIndex();
    SetViewByIndexes(i - kViewBefore, i + kViewAfter);
  }
  // The step count reaches SpeedButton1Click through this model field rather than as an argument.
  // The earlier value is put back straight after the call, so a scripted count does not carry over
  // to later runs.
  const std::int32_t kept = Model->StepsWithoutSender;
  Model->StepsWithoutSender = steps;
  if (!Break) SpeedButton1Click(false);
  Model->StepsWithoutSender = kept;
  SpeedButton9->setChecked(true);
  // Break is tested again because it may have been set while the training ran. The handler is
  // called directly, as setChecked emits no clicked signal.
  if (!Break) SpeedButton9Click();
}

// Trains in two passes. The first runs with the LBC moved back by zone_bars, and the net's line is
// then correlated with the real values of the bars passed over. The second runs with the LBC at
// its starting bar again. For i = 500 and zone_bars = 30, the first pass has the LBC at 470, and
// the 31 bars 470 to 500 are compared.
void TTPD_NN_Window::TrainWithPredictableZone(std::int32_t first_steps, std::int32_t zone_bars,
                                              std::int32_t second_steps) {
  const std::int32_t i = LbcIndex();
  SetViewByIndexes(i - kViewBefore, i + kViewAfter);
  const std::int32_t n = Model->TimeAxis.Count();
  if (Model->Profile == nullptr || i < 0 || i >= n) return;
  // A zone longer than the history before the LBC stops at index 1. Only for i = 0 does j lie past
  // i, and then the comparison loop below adds no pairs.
  const std::int32_t j = std::max(1, i - zone_bars);
  // Read from the axis before the LBC is moved, since this is the value put back for the second
  // pass.
  const double lbc = Model->TimeAxis.Get(i);
  if (j < n) Model->Profile->SetLbc(Model->TimeAxis.Get(j));
  const std::int32_t kept = Model->StepsWithoutSender;
  Model->StepsWithoutSender = first_steps;
  if (!Break) SpeedButton1Click(false);
  if (!Break) BitBtn1Click();
  if (!Break && !Model->Outputs.empty()) {
    const pendrel::TStockEventStruct& output = *Model->Outputs[0];
    // Results runs parallel to Outputs, so the check for a non-empty Outputs also covers this
    // index.
    const pendrel::TQoraDoubleList& line = Model->Results[0]->NNAll;
    pendrel::TQoraDoubleAndDoubleList pairs;
    // Both ends are included. The line may hold fewer entries than the axis, so its own count
    // bounds the loop as well.
    for (std::int32_t b = j; b <= i && b < line.Count(); ++b)
      pairs.Add(output.ValueAt(b), line.Get(b), b);
    ZoneCorrelation = pairs.Correlation(0);
  }
  // Put back without asking Break, so a run interrupted in the first pass does not leave the LBC
  // at the start of the zone.
  Model->Profile->SetLbc(lbc);
  Model->StepsWithoutSender = second_steps;
  if (!Break) SpeedButton1Click(false);
  Model->StepsWithoutSender = kept;
  SpeedButton9->setChecked(true);
  if (!Break) SpeedButton9Click();
}

// ---- Colours -----------------------------------------------------------------

void TTPD_NN_Window::SetOutputColors(std::uint32_t nn, std::uint32_t linear) {
  if (Model->Outputs.empty()) return;
  pendrel::TStockEventStruct& output = *Model->Outputs[0];
  // kKeepColor leaves that colour untouched, so a caller can change one of the two. Only the first
  // output is coloured.
  if (nn != kKeepColor) output.NNColor = nn;
  if (linear != kKeepColor) output.LinearColor = linear;
  ShowLineColor();
}

void TTPD_NN_Window::StoreLineColor() {
  if (Model->Outputs.empty()) return;
  pendrel::TStockEventStruct& output = *Model->Outputs[0];
  // A negative LineColor stands for no colour and is not stored; the repaints below still run.
  if (Model->LineColor >= 0) {
    const auto color = static_cast<std::uint32_t>(Model->LineColor);
    output.NNColor = color;
    // With only the linear line shown, the colour goes to both fields. In any other combination
    // the linear line keeps its own colour.
    if (!CheckBox_Show_NN->isChecked() && CheckBox_Show_BB->isChecked()) output.LinearColor = color;
  }
  CheckListBox1->viewport()->update();
  RepaintMainChart();
  RefreshDiagrams();
}

void TTPD_NN_Window::ShowLineColor() {
  if (Model->Outputs.empty()) return;
  const pendrel::TStockEventStruct& output = *Model->Outputs[0];
  // The linear colour is reported only when that line is shown alone. With both lines or neither
  // shown, the net's colour is used.
  const bool linear_only = !CheckBox_Show_NN->isChecked() && CheckBox_Show_BB->isChecked();
  const std::uint32_t color = linear_only ? output.LinearColor : output.NNColor;
  Model->LineColor = color;
  // The cast gives null when the host is gone or is not a TForm. LineColor is already updated by
  // then; only the message is left out.
  if (auto* host = dynamic_cast<TForm*>(Host.data()))
    pendrel::platform::SendUserMessage(host, kLineColorMessage, 0,
                                       static_cast<std::intptr_t>(color));
}

void TTPD_NN_Window::ShowLinearLineOnly() {
  if (Model->Net != nullptr) {
    // The block flags and the check boxes are set together so that the model and the display
    // agree. ApplyLoadedModel turns both lines on again.
    Model->Net->Block.UseNN = 0;
    Model->Net->Block.UseLIN = 1;
  }
  CheckBox_Show_NN->setChecked(false);
  CheckBox_Show_BB->setChecked(true);
}

// ---- Regime ------------------------------------------------------------------

void TTPD_NN_Window::PaintBox2Paint() {
  // The icon is a pixmap drawn once, not a live view of the regime, so each method that changes
  // the regime calls this afterwards.
  if (Model->Regime == nullptr) return;
  QImage image;
  Model->Regime->DrawIcon(image);
  PaintBox2->setPixmap(QPixmap::fromImage(image));
}

void TTPD_NN_Window::SetTrainingRegime(const pendrel::TTrainingRegimeOptions& record) {
  // Done before the regime check, so the hidden units are applied even when the model has no
  // regime.
  SetHiddenUnits(record.HiddenUnits);
  if (Model->Regime == nullptr) return;
  Model->Regime->Kind = static_cast<std::uint8_t>(record.Kind);
  Model->Regime->Bars = record.LastBars;
  // Taken as given: the kKeepMemory value that SetMultiframeTraining honours is not looked for
  // here.
  Model->Regime->Memory = record.MemoryCycles;
  PaintBox2Paint();
}

void TTPD_NN_Window::SetTrainAllPoints() {
  if (Model->Regime == nullptr) return;
  Model->Regime->Kind = pendrel::kRegimeAllBars;
  PaintBox2Paint();
}

void TTPD_NN_Window::SetTrainLastPoints(std::int32_t n, std::int32_t m) {
  if (Model->Regime == nullptr) return;
  Model->Regime->Kind = pendrel::kRegimeLastBars;
  // The bar count depends on the LBC at the moment of the call; moving the LBC later does not
  // update it.
  Model->Regime->Bars = pendrel::LastPointsCount(n, m, LbcIndex());
  PaintBox2Paint();
}

void TTPD_NN_Window::SetMultiframeTraining(double memory) {
  if (Model->Regime == nullptr) return;
  Model->Regime->Kind = pendrel::kRegimeMultiframe;
  if (memory != pendrel::kKeepMemory) Model->Regime->Memory = memory;
  PaintBox2Paint();
}

void TTPD_NN_Window::SpeedButton28Click() {
  BitBtn2Click();
}

void TTPD_NN_Window::SpeedButton30Click() {
  if (Model->Regime == nullptr) return;
  Model->Regime->Kind = pendrel::kRegimeAllBars;
  // Besides changing the regime, as SetTrainAllPoints does, the button runs the input filter
  // again, though only if the model has been calculated.
  UpdateActiveInputs(true);
  PaintBox2Paint();
}

// Runs the minimum-occurrence filter over the inputs while Panel4 shows its progress. The status
// text is saved first and put back at the end. With only_when_trained set, an uncalculated model
// is left alone.
void TTPD_NN_Window::UpdateActiveInputs(bool only_when_trained) {
  if (only_when_trained && Model->Calculated == 0) return;
  Panel4->show();
  Serve();
  const std::string kept = StatusText();
  auto* ops = dynamic_cast<pendrel::TNNModelOperations*>(Model->Operations.get());
  // The threshold is also copied into the operations object, so that it holds the same value as
  // the one given to the filter below.
  if (ops != nullptr) ops->MinOccurrence = SpinEdit2->value();
  if (SpinEdit2->value() >= 2) SetStatus("Range Events ...");
  pendrel::FilterActiveInputs(*Model, SpinEdit2->value(), [this](std::int32_t percent) {
    Gauge3->setValue(percent);
    SetStatus("Range Events ..." + std::to_string(percent) + "%");
    Serve();
    // The answer turns false once Break is set, or once StopTraining and CalculationBreak are both
    // set. Either of these two alone lets the filter go on.
    return !Break && !(Model->StopTraining != 0 && Model->CalculationBreak != 0);
  });
  // A built net with a layer count other than 3 or 4 keeps the panel text it had.
  if (Model->Net == nullptr || Model->Net->LayerCount() == 3 || Model->Net->LayerCount() == 4 ||
      !Model->Net->IsBuilt())
    Panel17->setText(ToQt(Model->NetShapeText()));
  SetStatus(kept);
  Serve();
  Panel4->hide();
}

// ---- Control r ---------------------------------------------------------------

void TTPD_NN_Window::CalculateControlRange(double high, double low) {
  // The view calculation must have finished before its bounds are changed below; the second wait
  // comes before the view is calculated anew.
  Run->WaitForView();
  if (Model->Profile == nullptr || Model->Table == nullptr) return;
  const std::int32_t a = Model->Profile->LbcAxisIndex();
  const pendrel::TTime_Set& h = Model->Table->History();
  const std::int32_t b = Model->Table->BarOfTimeClamped(h.LastBarTime);
  // Turns the high and low limits into view bounds, using the LBC's axis index and the last loaded
  // bar. The former view is not put back, so the window stays on this range.
  pendrel::ControlRangeBars(a, b, high, low, Model->ViewFirst, Model->ViewLast);
  Run->WaitForView();
  CalculateView();
  if (CheckBox_Show_BuySell->isChecked()) RecalculateSignals(pendrel::kDiagramLineSignals);
  UpdateActiveInputs(true);
  RefreshDiagrams();
}

void TTPD_NN_Window::CalculateControlR() {
  for (std::size_t k = 0; k < pendrel::kControlRanges.size(); ++k) {
    CalculateControlRange(pendrel::kControlRanges[k][0], pendrel::kControlRanges[k][1]);
    const pendrel::TQoraDoubleList& r = Model->StatisticList;
    const pendrel::TQoraIntegerList& n = Model->CountList;
    // Each range fills three neighbouring slots: two statistics, then a count. Range k = 1 writes
    // slots 3, 4 and 5. A value the lists lack is stored as 1e10, the missing value.
    ControlStatistics[3 * k] = r.Count() > 0 ? r.Get(0) : 1e10;
    ControlStatistics[3 * k + 1] = r.Count() > 1 ? r.Get(1) : 1e10;
    ControlStatistics[3 * k + 2] = n.Count() > 0 ? n.Get(0) : 1e10;
  }
}

// ---- Astro Box ---------------------------------------------------------------

void TTPD_NN_Window::BitBtn4Click() {
  // Works on a copy of the list, which carries the weights to the clipboard.
  pendrel::TEvList list = Model->Criteria;
  const pendrel::TNeuroNet* net = Model->Net.get();
  for (int k = 0; k < list.Count(); ++k) {
    // The trained weight of the input: the first weight of its input unit.
    if (net == nullptr || !net->IsBuilt() || k >= net->LayerSize(1)) continue;
    // Input k feeds unit k of layer 1. Items without such a unit, or whose unit has no
    // connections, keep the weight they came with.
    const pendrel::TNeuro& unit = net->Unit(1, k);
    if (unit.Capacity() > 0) list.ItemPtr(k)->WEIGHT = unit.Connection(0).weight;
  }
  list.BuildPlanetGroups();
  pendrel::CopyToEventsClipboard(list);
  Serve();
  // The message carries only a code, not the list, so the clipboard has to be filled before it is
  // sent.
  pendrel::BroadcastToForms(kEventsModelMessage, kAstroBoxCode, 0);
}

// ---- Autosave and new bars -----------------------------------------------------

void TTPD_NN_Window::AutoSaveNet() {
  if (Model->Net == nullptr) return;
  // This is the net's own block, not a copy: the author, the cleared memo and the other fields set
  // below stay that way in memory after the save.
  pendrel::TNetSettingsBlock& block = Model->Net->Block;
  block.Author = kAutoSaveName;
  block.CreationDate = pendrel::platform::FromQt(
      QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
  block.RecommendedStrategies.reset();
  block.RetrainingSteps = kAutoSaveRetrainingSteps;
  block.Memo.clear();
  block.MinTrainingInterval = 0;
  block.OptimalTrainingInterval = 0;
  block.MaxTrainingInterval = 0;
  // Without a table, a valid training start or a profile, the matching field keeps its earlier
  // value.
  if (Model->Table != nullptr) block.PriceHistoryName = Model->Table->History().LoadedFileName;
  if (Model->TrainingStart >= 0 && Model->TrainingStart < Model->TimeAxis.Count())
    block.TrainingStart = Model->TimeAxis.Get(Model->TrainingStart);
  if (Model->Profile != nullptr) block.Lbc = Model->Profile->Lbc();
  const std::string folder = pendrel::ProgramFilePath(kAutoSaveFolder);
  pendrel::WriteFolderInfo(folder, "NN Directory");
  const std::string kept = StatusText();
  SetStatus("Saving NN : " + folder + kAutoSaveName);
  Serve();
  // The name is fixed, so each autosave goes to the same .nn1 path as the one before.
  SaveNetFiles(folder + kAutoSaveName + ".nn1", true);
  SetStatus(kept);
  Serve();
}

void TTPD_NN_Window::ExtendToNewBars() {
  // The qualifier is needed: unqualified, the name would be looked up as this method itself.
  pendrel::ExtendToNewBars(*Model);
  Serve();
  RepaintMainChart();
  RefreshDiagrams();
}

// ---- Reconstruction ----------------------------------------------------------

void TTPD_NN_Window::ReadReconstructionSettings() {
  auto* ops = dynamic_cast<pendrel::TNNModelOperations*>(Model->Operations.get());
  // Another kind of operations object has no such settings, so the controls are then left unread.
  if (ops == nullptr) return;
  ops->Reconstruction.Choice = ComboBox5Reconstruct->currentIndex();
  ops->Reconstruction.Bars = SpinEdit10Reconstruct->value();
  ops->Reconstruction.Specific = NumInp3Reconstruct->Value();
}

void TTPD_NN_Window::ComputeReconstructionLines(std::int32_t first, std::int32_t last) {
  // The view lists of the range, reconstructed whatever "Use" says.
  Run->CalculateRange(first, last);
  // CalculateRange may have reconstructed the lines already. The flag keeps the reconstruction
  // from being applied a second time to the same lists.
  if (Model->ViewReconstructed == 0)
    Model->Operations->ReconstructLines(*Model, last, pendrel::TNNLineSet::View);
}

namespace {

// The callback holds the frame by reference and must not outlive it. It answers true each time, so
// the pair building is not cancelled from here.
std::function<bool(std::int32_t)> PairsProgress(TTPD_NN_Window& frame) {
  return [&frame](std::int32_t percent) {
    frame.Gauge3->setValue(percent);
    frame.SetStatus("Reconstruction ..." + std::to_string(percent) + "%");
    Serve();
    return true;
  };
}

}  // namespace

void TTPD_NN_Window::BitBtn7Click() {
  if (Model->Regime == nullptr) return;
  pendrel::BuildReconstructionPairs(*Model, Model->Regime->TrainingBars(), PairsProgress(*this));
  TWWPD_NN_Experiment1 window;
  if (!Model->Outputs.empty()) {
    // The window only borrows these lists from the model, so they must stay in place until
    // ExecModal returns.
    window.First = &Model->Results[0]->NNReconstruction;
    window.Second = &Model->Results[0]->LinearReconstruction;
  }
  pendrel::platform::ExecModal(window);
}

void TTPD_NN_Window::BitBtn9Click() {
  if (Model->Regime == nullptr || Model->Outputs.empty()) return;
  const std::int32_t i = LbcIndex();
  const std::int32_t n = Model->Regime->TrainingBars();
  const std::int32_t last = Model->TimeAxis.Count() - 1;
  // Takes as many bars on each side of the LBC as the regime trains on. For i = 500 and n = 100
  // the range is 400 to 600, cut to the axis at either end.
  ComputeReconstructionLines(std::max(1, i - n), std::min(last, i + n));
  const pendrel::TQoraDoubleList& line = Model->Results[0]->NNView;
  double before = 0, after = 0;
  std::int32_t nb = 0, na = 0;
  for (std::int32_t j = 0; j < line.Count(); ++j) {
    const double v = line.Get(j);
    if (pendrel::IsMissing(v)) continue;
    // The LBC bar itself counts as before. Missing values are skipped and not counted, so 2,
    // missing and 4 give a mean of 3 over 2 values.
    if (j <= i) {
      before += v;
      ++nb;
    } else {
      after += v;
      ++na;
    }
  }
  // A side without values prints 0 with the count 0, which also avoids dividing by zero.
  const std::string text = "Before " + pendrel::FloatToAdaptive(false, nb > 0 ? before / nb : 0) +
                           "(" + std::to_string(nb) + ")" + "  After " +
                           pendrel::FloatToAdaptive(false, na > 0 ? after / na : 0) + "(" +
                           std::to_string(na) + ")";
  if (OnMessage) OnMessage(text);
  Message(text);
}

void TTPD_NN_Window::BitBtn8Click() {
  ShowReconstructionClose(SpinEdit11->value(), ComboBox5->currentIndex());
}

// Lists, from the LBC on, the close derived from output k's net line beside the real close. With
// the LBC at 500 and bars_after_lbc = 10 it covers the bars 500 to 510.
void TTPD_NN_Window::ShowReconstructionClose(std::int32_t bars_after_lbc, std::int32_t k) {
  if (k < 0 || k >= static_cast<std::int32_t>(Model->Outputs.size()) || Model->Table == nullptr ||
      Model->Regime == nullptr)
    return;
  const auto o = static_cast<std::size_t>(k);
  const std::int32_t i = LbcIndex();
  const std::int32_t last = Model->TimeAxis.Count() - 1;
  if (i < 0) return;
  ComputeReconstructionLines(i, std::min(last, i + bars_after_lbc));
  const pendrel::TTime_Set& h = Model->Table->History();
  std::vector<double> closes;
  closes.reserve(static_cast<std::size_t>(h.BarCount()));
  // History bars count from 1 and this vector from 0, so closes[j] is bar j + 1 and matches axis
  // index j.
  for (std::int32_t b = 1; b <= h.BarCount(); ++b)
    closes.push_back(h.Bar(b)->Fields[pendrel::kClose]);
  const pendrel::TQoraDoubleList& line = Model->Results[o]->NNView;
  const pendrel::TStockEventStruct& output = *Model->Outputs[o];
  pendrel::TQoraDoubleAndDoubleList pairs;
  for (std::int32_t j = i; j <= std::min(last, i + bars_after_lbc) && j < line.Count(); ++j) {
    const double v = line.Get(j);
    if (pendrel::IsMissing(v)) continue;
    // The axis can run past the last loaded bar. There, or where the output has no value, the real
    // close is entered as missing and the line's value still gets its row.
    const bool real =
        j < static_cast<std::int32_t>(closes.size()) && !pendrel::IsMissing(output.ValueAt(j));
    pairs.Add(real ? closes[static_cast<std::size_t>(j)] : 1e10, v, j);
  }
  std::vector<double> rebuilt;
  if (pairs.Count() > 0) {
    // Refills NNReconstruction, which ReconstructClose reads just below, so the order matters.
    pendrel::BuildReconstructionPairs(*Model, Model->Regime->TrainingBars(), PairsProgress(*this));
    const std::int32_t period = pendrel::EmaDistancePeriod(output);
    if (period > 0)
      rebuilt =
          pendrel::ReconstructClose(pairs, Model->Results[o]->NNReconstruction, period, closes);
  }
  // Created on the heap because show() returns at once; a local window would be destroyed at the
  // end of this method.
  auto* window = new TWWPD_NN_Experiment2A();
  std::string text = "DATA  RECONSTRUCTED-CLOSE  REAL-CLOSE\n";
  for (std::int32_t p = 0; p < pairs.Count(); ++p) {
    const pendrel::TDoubleAndDouble& pair = pairs.Get(p);
    // Without the moving-average target the line's own values stand.
    const double value = rebuilt.empty() ? pair.Y : rebuilt[static_cast<std::size_t>(p)];
    std::string date;
    pendrel::DateText(date, Model->TimeAxis.Get(pair.Tag));
    text += date + "   " + pendrel::FloatToAdaptive(false, value);
    if (!pendrel::IsMissing(pair.X)) text += "   " + pendrel::FloatToAdaptive(false, pair.X);
    text += "\n";
    window->Lines.push_back(date + "\t" + pendrel::FloatToAdaptive(false, value));
    window->A.Add(value);
    // A and B get one entry per row of Lines, so the three stay aligned. A missing close is added
    // here as 1e10, while the text simply leaves it out.
    window->B.Add(pair.X);
  }
  window->RichEdit1->setPlainText(ToQt(text));
  window->show();
  ReconstructionClose = window;
}
