// The neural-net window as the solution scripts and the main window's fast
// solutions drive it (shell/script_model_windows.h): an adapter that the
// window owns, made on first use.
#include "models/neural/ui/nn_script_control.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/price_index_record.h"
#include "foundation/text/short_string.h"
#include "models/neural/engine/output_definition.h"
#include "models/neural/engine/stock_event.h"
#include "models/neural/engine/training_regime.h"
#include "models/neural/ui/nn_model_window.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "platform/os.h"
#include "price/indicators/indicator_settings.h"
#include "shell/script_model_windows.h"
#include "shell/state_rules/solution_defaults.h"

namespace pendrel {
namespace {

// The name is the key for finding an adapter again: the constructor sets it on the object and the
// hook at the end looks for a child of the window that bears it. Both sides must keep using this
// one constant, or a second adapter would be made.
constexpr char kAdapterName[] = "NNScriptControl";
// Counted in chars by substr: a caption of 60 keeps its first 50, one of 50 or fewer passes whole.
constexpr std::size_t kModelNameMax = 50;

// The fast solutions' output: a relative oscillator 1, 25, 25 in red, blue
// and black, with the target of "Target.out" read over it.
TOutputDefinition FastSolutionOutput() {
  // The oscillator is filled in completely before the target file is looked for, because the two
  // early returns below hand out this definition as it stands when the file is not found or its
  // section has no keys.
  TOutputDefinition def;
  def.OutKind = 2;
  def.Kind = 4;
  def.Index.SetKind(kIndexRelativeOscillator);
  def.Index.SetRpoWindow1(1);
  def.Index.SetRpoWindow2(25);
  def.Index.SetRpoWindow3(25);
  def.FullName = def.ShortName = "Rel. Osc. (1,25,25)";
  // Colours carry red in the lowest byte and blue in the highest, so 0x0000FF is red and 0xFF0000
  // is blue.
  def.NNLineColor = 0x0000FF;
  def.LinearLineColor = 0xFF0000;
  def.TargetLineColor = 0;
  const std::string target =
      platform::FindFileIgnoringCase(ProgramFilePath("Solutions") + kSolutionsTargetFile);
  if (target.empty()) return def;
  const TSpecIniFile ini(target);
  std::vector<std::string> keys;
  // The key names serve just as a test that the section has content; the values are read by
  // ReadIndicatorSettings. An empty section must not reach it, so that the captions set above
  // still fit the index.
  ini.ReadSection(kSolutionsTargetSection, keys);
  if (keys.empty()) return def;
  ReadIndicatorSettings(ini, kSolutionsTargetSection, def.Index);
  // The settings just read may have changed the index, so both captions are built again from it;
  // otherwise the literal name of the default oscillator would stay on another indicator. The
  // three line colours are kept.
  IndicatorCaption(def.Index, def.FullName);
  IndicatorShortCaption(def.Index, def.ShortName);
  def.FullName = LeftShort(def.FullName, TOutputDefinition::kNameRoom);
  def.ShortName = LeftShort(def.ShortName, TOutputDefinition::kNameRoom);
  return def;
}

// A thin layer without state of its own: calls go to the frame, its controls or its model, so what
// a script sets and what the user sets end up in the same place.
class TNNScriptControl : public QObject, public TScriptNeuralNet {
 public:
  // The window is passed as the QObject parent, so Qt deletes the adapter together with it.
  // Callers hold a borrowed pointer and must not delete it.
  explicit TNNScriptControl(TWWPD_NN& window) : QObject(&window), window_(window) {
    setObjectName(kAdapterName);
  }

  // Frame is read afresh on each call instead of being stored. It must not be null here; the hook
  // below tests that before it hands the adapter out.
  TTPD_NN_Window& F() const { return *window_.Frame; }

  void ScriptShowModels(bool nn, bool linear) override {
    // setChecked does not emit clicked, and the frame's handlers that copy these two boxes into
    // the net are connected to clicked. The flags of the net are therefore written here as well;
    // without a net the boxes alone hold the choice.
    F().CheckBox_Show_NN->setChecked(nn);
    F().CheckBox_Show_BB->setChecked(linear);
    if (F().Model->Net != nullptr) {
      F().Model->Net->Block.UseNN = nn ? 1 : 0;
      F().Model->Net->Block.UseLIN = linear ? 1 : 0;
    }
  }
  void ScriptSetShowBuySell(bool on) override { F().SetShowBuySell(on); }
  void ScriptSetBuySellBox(bool on) override { F().SetShowBuySell(on); }
  void ScriptSetProgressLabel(QLabel* label) override { F().ExternalLabel = label; }
  void ScriptSetPredictableZones(bool on) override { F().CheckBox3->setChecked(on); }
  // The address of the frame's own flag, not a copy: a script that polls or sets it acts on the
  // running work at once. It is valid as long as the frame lives.
  bool* ScriptBreakFlag() override { return &F().Break; }
  QObject* ScriptBreakOwner() override { return &window_; }
  void ScriptSetHiddenUnits(std::int32_t count) override { F().SetHiddenUnits(count); }
  void ScriptSetTrainingRegime(const TTrainingRegimeOptions& regime) override {
    F().SetTrainingRegime(regime);
  }
  void ScriptLoadModelFromClipboard() override { F().LoadModelFromClipboard(); }
  void ScriptLoadModelFromFile(const std::string& path, bool replace) override {
    F().LoadModelFromFile(path, replace);
  }
  void ScriptLoadModelFromString(const std::string& text) override {
    F().LoadModelFromString(text);
  }
  void ScriptSetTrainLastPoints(std::int32_t n, std::int32_t m) override {
    F().SetTrainLastPoints(n, m);
  }
  void ScriptSetTrainAllPoints() override { F().SetTrainAllPoints(); }
  void ScriptSetMultiframeTraining(double memory) override { F().SetMultiframeTraining(memory); }
  void ScriptLoadOutputsFromFile(const std::string& path) override {
    F().LoadOutputsFromFile(path);
  }
  void ScriptSetVisibleTargets(const std::bitset<256>& set) override { F().SetVisibleTargets(set); }
  void ScriptSetOutputColors(std::uint32_t nn, std::uint32_t linear) override {
    F().SetOutputColors(nn, linear);
  }
  void ScriptAddPositionInputs(const ObjectSet& objects, int kind, double orb) override {
    F().AddPositionInputs(objects, kind, orb);
  }
  void ScriptAddAspectInputs(double orb) override { F().AddAspectInputs(orb); }
  void ScriptAddFamInputs(int first, int second, int kind, double orb) override {
    F().AddFamInputs(first, second, kind, orb);
  }
  void ScriptAddFamInputsForObjects(int first, const ObjectSet& objects, int kind,
                                    double orb) override {
    F().AddFamInputsForObjects(first, objects, kind, orb);
  }
  void ScriptSetModelName(const std::string& name) override {
    F().Model->Caption = name.substr(0, kModelNameMax);
  }
  bool ScriptSetRelOscOutput(std::int32_t period) override { return F().SetRelOscOutput(period); }
  bool ScriptSetStandardOutput(const std::string& name) override {
    return F().SetStandardOutput(name);
  }
  bool ScriptSetZigzagOutput(double percent) override { return F().SetZigzagOutput(percent); }
  // The definition is built anew for each call, so an edited target file takes effect the next
  // time without a restart.
  void ScriptSetFastSolutionOutput() override { F().SetSingleOutput(FastSolutionOutput()); }
  void ScriptShowResultsPanel(bool shown) override {
    // The order matters: SpeedButton9Click reads the button's checked state to decide between
    // showing and hiding, and setChecked by itself does not run it.
    F().SpeedButton9->setChecked(shown);
    F().SpeedButton9Click();
  }
  void ScriptToMainWindow() override { F().BitBtn1Click(); }
  bool ScriptMainWindowEnabled() const override { return F().BitBtn1->isEnabled(); }
  void ScriptShowTrainingButton(bool shown) override { F().SpeedButton1->setVisible(shown); }
  QWidget* ScriptOptionsButton() override { return F().SpeedButton6; }
  void ScriptTrainForSteps(std::int32_t steps, bool set_view) override {
    F().TrainForSteps(steps, set_view);
  }
  void ScriptTrainWithPredictableZone(std::int32_t first_steps, std::int32_t zone_bars,
                                      std::int32_t second_steps) override {
    F().TrainWithPredictableZone(first_steps, zone_bars, second_steps);
  }
  std::int32_t ScriptRegimeKind() const override {
    // A missing regime reads as 0, which a caller cannot tell from a regime whose Kind is 0; the
    // count below behaves the same way.
    return F().Model->Regime != nullptr ? F().Model->Regime->Kind : 0;
  }
  std::int32_t ScriptRegimeCount() const override {
    return F().Model->Regime != nullptr ? F().Model->Regime->Bars : 0;
  }
  void ScriptSetRegime(std::int32_t kind, std::int32_t count) override {
    if (F().Model->Regime == nullptr) return;
    // Kind is stored in one byte, so the value has to lie in 0..255; 256 would be stored as 0.
    F().Model->Regime->Kind = static_cast<std::uint8_t>(kind);
    F().Model->Regime->Bars = count;
    F().PaintBox2Paint();
  }
  void ScriptSetRegimeFromRequest(std::int32_t kind, double memory, std::int32_t last_n) override {
    if (F().Model->Regime == nullptr) return;
    F().Model->Regime->Kind = static_cast<std::uint8_t>(kind);
    F().Model->Regime->Memory = memory;
    // Zero means that the request names no count, and the present Bars stay. ScriptSetRegime above
    // differs: it stores a zero too.
    if (last_n != 0) F().Model->Regime->Bars = last_n;
    F().PaintBox2Paint();
  }
  void ScriptCalculateControlR() override { F().CalculateControlR(); }
  std::array<double, 9> ScriptControlStatistics() const override { return F().ControlStatistics; }
  double ScriptControlR() const override { return F().ZoneCorrelation; }
  std::string ScriptFirstOutputName() const override {
    return F().Model->Outputs.empty() ? std::string() : F().Model->Outputs[0]->FullName;
  }
  void ScriptSetHighlightFirstBars(std::int32_t n) override { F().SpinEdit6->setValue(n); }
  void ScriptSetReconstructionDisplay(bool on) override { F().CheckBox10->setChecked(on); }
  std::int32_t ScriptThickness() const override { return F().SpinEdit3->value(); }
  void ScriptSetThickness(std::int32_t thickness) override { F().SpinEdit3->setValue(thickness); }
  bool ScriptWriteSignalsHtml(std::ostream& out) override { return F().WriteSignalsHtml(out); }
  bool ScriptTraining() const override { return F().Model->Training != 0; }
  bool ScriptTrained() const override { return F().Model->TotalSteps > 0; }
  void ScriptClearBreak() override {
    // A stop is held in two separate flags, the frame's Break, which the training-interval search
    // tests between its passes, and the model's StopTraining. Clearing one would leave the other
    // standing.
    F().Break = false;
    F().Model->StopTraining = 0;
  }
  void ScriptAstroBox() override { F().BitBtn4Click(); }
  void ScriptStoreLineColor() override { F().StoreLineColor(); }

 private:
  TWWPD_NN& window_;
};

}  // namespace

void RegisterNeuralNetScriptControl() {
  ScriptModelWindowHooks().NeuralNetOf = [](QWidget& window) -> TScriptNeuralNet* {
    auto* net = qobject_cast<TWWPD_NN*>(&window);
    // A window of another class gives null from the cast, and a neural-net window without its
    // frame is treated alike: the caller gets null and has to test for it.
    if (net == nullptr || net->Frame == nullptr) return nullptr;
    // The search stays with direct children, where the constructor puts the adapter. dynamic_cast
    // is used because the class has no Q_OBJECT macro, which qobject_cast needs.
    if (auto* made = dynamic_cast<TNNScriptControl*>(
            net->findChild<QObject*>(kAdapterName, Qt::FindDirectChildrenOnly)))
      return made;
    // Ownership passes to the window through the constructor, and the next request finds this
    // object by its name, so a window gets one adapter for its lifetime.
    return new TNNScriptControl(*net);
  };
}

}  // namespace pendrel
