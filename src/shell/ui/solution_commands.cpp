/*
 * Carries out commands of the main window that reach across its model windows: finding a window's
 * script interface, closing all solutions, going back to the previous bar range and pausing. The
 * pause runs an event loop of its own through PauseMessagePump, so other commands, even closing
 * the window, can happen inside it.
 */
#include "shell/ui/solution_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>

#include "foundation/text/short_string.h"
#include "platform/text_codec_qt.h"
#include "shell/script_model_windows.h"
#include "shell/ui/main_window.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/model_window.h"

namespace pendrel {

TScriptNeuralNet* ScriptNeuralNetOf(QWidget* window) {
  if (window == nullptr) return nullptr;
  if (auto* own = dynamic_cast<TScriptNeuralNet*>(window)) return own;
  // A window that does not implement the interface itself may have an adapter behind the hook,
  // which may be unset.
  const auto& of = ScriptModelWindowHooks().NeuralNetOf;
  return of ? of(*window) : nullptr;
}

TScriptSpectrum* ScriptSpectrumOf(QWidget* window) {
  if (window == nullptr) return nullptr;
  if (auto* own = dynamic_cast<TScriptSpectrum*>(window)) return own;
  const auto& of = ScriptModelWindowHooks().SpectrumOf;
  return of ? of(*window) : nullptr;
}

void CloseAllSolutions1Click(TForm1& window) {
  if (const auto& training = MainWindowHooks().NeuralNetTraining; training && training()) return;
  if (!window.ConfirmCloseStrategies()) return;
  // Cleared only after both refusals are past, and before the closing, so that marked windows
  // close too.
  ClearKeepOpenMarks();
  window.CloseAllSolutions();
}

}  // namespace pendrel

void TForm1::SpeedButtonUnDoClick() {
  std::int32_t first = 0, last = 0;
  if (!IntervalStack.Pop(first, last)) return;
  ApplyBarView(first, last);
}

namespace pendrel {

std::function<void()>& PauseMessagePump() {
  static std::function<void()> pump = [] {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  };
  return pump;
}

void PauseMainWindow(TForm1& window) {
  // A handled message may destroy the window; the guard then turns null and the loop ends without
  // touching it.
  const QPointer<TForm1> guard(&window);
  const QString before = platform::ToQt(LeftShort(platform::FromQt(window.windowTitle()), 255));
  window.setWindowTitle(platform::ToQt(kPauseCaption));
  do {
    for (int i = 0; i < kPauseMessagesPerRound && guard; ++i) PauseMessagePump()();
  } while (guard && guard->Pause1->isChecked());
  if (guard) guard->setWindowTitle(before);
}

}  // namespace pendrel
