/*
 * Lays one chosen cycle, or a committee of them, over the chart with the help of a composite
 * window that lives only for the length of the call. The chooser comes first, so a cancelled
 * choice opens no window. Each curve is then computed and added in turn, and the window is deleted
 * at the end. The installer ties a menu item and a button to the same handler and gives both one
 * test of availability.
 */
#include "commands/annual_cycle_command.h"

#include <QAction>
#include <QKeySequence>
#include <QPointer>
#include <QToolButton>

#include "commands/command_controls.h"
#include "commands/model_window_commands.h"
#include "foundation/math/missing_value.h"
#include "shell/annual_cycle.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/main_window.h"
#include "shell/ui/window_registry.h"

namespace pendrel {

void SpeedButton30Click(TForm1& window) {
  const auto& choose = ShellEntryPoints().ChooseAstronomicalCycle;
  if (!choose) return;
  TAstronomicalCycleChoice choice;
  if (!choose(choice, window.BarTable(), window.LbcProfile())) return;
  // False asks for the older window. With true, SpeedButton18Click may open the newer one and
  // return null, which leaves nothing to compute with.
  const QPointer<QWidget> opened = SpeedButton18Click(window, false);
  auto* composite = dynamic_cast<TCycleComposite*>(opened.data());
  if (composite != nullptr) {
    composite->SetCycleTerm(choice.SecondItem, choice.FirstItem, choice.CoordinateItem);
    const auto add = [&](double basis, std::uint32_t colour, std::int32_t width) {
      // Computing comes first: the period in the element's name is read from the composite
      // afterwards, and AddCycleElement is given no curve of its own.
      composite->ComputeWithMemory(basis);
      composite->AddCycleElement(
          CycleElementName(choice.Caption, composite->CyclePeriodDays(), basis), colour, width);
    };
    if (choice.Mode == 0) {
      add(choice.Basis, choice.Colour, choice.Width);
    } else if (const TPredictorProfile* profile = window.LbcProfile(); profile != nullptr) {
      // Without an LBC or a period there is no memory to divide.
      const double memory = CommitteeMemory(*profile, choice.Period);
      if (!IsMissing(memory))
        for (const TCycleMember& member :
             CommitteeMembers(choice.Members, memory, choice.Logarithmic, choice.FirstColour,
                              choice.LastColour, choice.Width))
          add(member.Basis, member.Colour, member.Width);
    }
  }
  // Reached as well when the cast fails. The QPointer is null if the window has already gone, and
  // deleting null does nothing.
  delete opened.data();
}

void InstallAnnualCycleCommand(TForm1& w) {
  TForm1* window = &w;
  // Both parts are needed: without the slot the handler returns at once, and without the class it
  // gets no window.
  const auto available = [] {
    return static_cast<bool>(ShellEntryPoints().ChooseAstronomicalCycle) &&
           WindowClassRegistered(kOlderCompositeClass);
  };
  QAction* item = CommandMenuItem(w.Solutions1, "AnnualCycle1", "Annual Cycle");
  item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
  QObject::connect(item, &QAction::triggered, &w, [window] { SpeedButton30Click(*window); });
  MarkCommandBuilt(*item, available);
  QToolButton* button =
      CommandButton(w.Panel3, "SpeedButton30", "Cycles", "Annual/Daily/Astro Cycles");
  InsertAfter(w.Panel3, w.SpeedButton18, button);
  QObject::connect(button, &QToolButton::clicked, &w, [window] { SpeedButton30Click(*window); });
  MarkCommandBuilt(*button, available);
}

}  // namespace pendrel
