#pragma once
// A small neural-net task the window tests share: one output (the price
// rises 1%) and three Sun positions as inputs; and the window opened by the
// main window's "Neural Net" command.
#include <QApplication>
#include <string>

#include <gtest/gtest.h>

#include "commands/main_window_commands.h"
#include "events/definitions/event_templates.h"
#include "models/neural/engine/output_definition.h"
#include "models/neural/ui/nn_model_window.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "shell/ui/main_window.h"

namespace pendrel::test {

inline TOutputDefinition PriceGoesUp() {
  TOutputDefinition def;
  def.OutKind = kOutputPriceChange;
  def.CriticalChange = 0.01;
  def.Kind = 1;
  def.FullName = "Price goes up 1%";
  def.ShortName = "Up 1%";
  return def;
}

inline TEvList SunCriteria() {
  TEvList list;
  for (int k = 0; k < 3; ++k) {
    TEventDef e;
    MakePositionEvent(0, 0, 0, 120.0 * k, 0, 0, e);
    list.Add(e, "Sun " + std::to_string(k), 1, 1e10, 1e10, 1);
  }
  return list;
}

// The user's "Neural Net" on the main window: the window it opened (the last
// one), or null.
inline TWWPD_NN* OpenNeuralNetFromTheMenu(TForm1& w) {
  InstallMainWindowCommands(w);
  RegisterNeuralNetWindow();
  w.Timer1Timer();
  EXPECT_TRUE(w.NeuralNet1->isEnabled());
  w.NeuralNet1->trigger();
  TWWPD_NN* opened = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* net = qobject_cast<TWWPD_NN*>(top)) opened = net;
  return opened;
}

}  // namespace pendrel::test
