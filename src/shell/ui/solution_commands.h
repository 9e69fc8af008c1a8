#pragma once
// The main window's commands over all its model windows that need nothing
// above the shell: "Close All Solutions", "Un-Magnify" and "Pause".
#include <functional>

class QWidget;
class TForm1;

namespace pendrel {

class TScriptNeuralNet;
class TScriptSpectrum;

// The script interfaces of a window (shell/script_model_windows.h): its own,
// or its adapter; null for none or a window of another kind.
TScriptNeuralNet* ScriptNeuralNetOf(QWidget* window);
TScriptSpectrum* ScriptSpectrumOf(QWidget* window);

// "Close All Solutions": nothing while a neural net trains (after telling
// the user) or when the user keeps the strategies; else every keep-open
// mark cleared and every model window closed.
void CloseAllSolutions1Click(TForm1& window);

// "Pause" (Ctrl+P, ticked and unticked by each click): while it is ticked
// the caption says so and the queue is served 2000 messages at a time;
// then the caption from before is put back. A click from inside a pause
// (the second Ctrl+P) runs once more inside the first.
inline constexpr char kPauseCaption[] = "Pendrel: Pause. Press Ctrl-P to continue ...";
inline constexpr int kPauseMessagesPerRound = 2000;
void PauseMainWindow(TForm1& window);
// Waits for and handles one message of the queue (tests replace it).
std::function<void()>& PauseMessagePump();

}  // namespace pendrel
