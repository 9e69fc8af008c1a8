// The Spectrum Analyzer as the solution scripts and the main window's fast
// solutions drive it: an adapter that the window owns, made on first use.
#include "models/spectrum/ui/spectrum_script_control.h"

#include <QComboBox>

#include "foundation/ui/mask_edits.h"
#include "models/spectrum/ui/spectrum_analyzer.h"
#include "shell/script_model_windows.h"

namespace pendrel {
namespace {

// Translates script calls into the methods and controls a user would work on the analyzer window,
// so a script run takes the same path as clicks. Registration installs a hook that finds or makes
// one adapter per window; it holds no state beyond the reference to that window.
constexpr char kAdapterName[] = "SpectrumScriptControl";
// "Last %x Bars" of the bar limits of ComboBox2.
constexpr int kLastBars = 2;

class TSpectrumScriptControl : public QObject, public TScriptSpectrum {
 public:
  explicit TSpectrumScriptControl(RUR_S29N1& window) : QObject(&window), window_(window) {
    setObjectName(kAdapterName);
  }

  void ScriptLoadOptions(const std::string& path) override { window_.ReadOptions(path); }
  void ScriptLoadTarget(const std::string& path) override { window_.LoadTarget(path); }
  void ScriptSetLastCycles(double cycles) override { window_.SetCyclesBeforeLbc(cycles); }
  void ScriptSetMaxPriceBars(std::int32_t bars) override {
    // Selecting the entry from code does not emit activated, so the longest period is recalculated
    // explicitly, after both values are in place.
    window_.ComboBox2->setCurrentIndex(kLastBars);
    window_.LongEditMask1->SetValue(bars);
    window_.RecalcMaxPeriod();
  }
  void ScriptApplySolutionStyle() override { window_.ApplySolutionStyle(); }
  void ScriptExtractCycles(std::int32_t astro_cycles) override {
    // Flags left by an earlier run are lowered first, since the clicks below run one after another
    // on each other's results.
    window_.ActivityBreak = false;
    window_.CommitteeBreak = false;
    window_.Updating = false;
    window_.SpeedButton2Click();
    window_.BitBtn1Click();
    window_.BitBtn7Click();
    // Zero skips the astro cycles.
    if (astro_cycles != 0) window_.ExtractAstroCycles(astro_cycles);
  }
  QWidget* ScriptTargetPanel() override { return window_.Panel10; }
  QWidget* ScriptPeriodFramePanel() override { return window_.Panel20; }

 private:
  RUR_S29N1& window_;
};

}  // namespace

void RegisterSpectrumScriptControl() {
  ScriptModelWindowHooks().SpectrumOf = [](QWidget& window) -> TScriptSpectrum* {
    auto* spectrum = qobject_cast<RUR_S29N1*>(&window);
    if (spectrum == nullptr) return nullptr;
    // The adapter is found again by its name among the window's direct children.
    if (auto* made = dynamic_cast<TSpectrumScriptControl*>(
            spectrum->findChild<QObject*>(kAdapterName, Qt::FindDirectChildrenOnly)))
      return made;
    return new TSpectrumScriptControl(*spectrum);
  };
}

}  // namespace pendrel
