#pragma once
// How the fast view and the events clipboard window hand events to the
// events model editor and the main window: the editor takes a formula as
// its model formula, shows the target list and the list's first event, and
// the main window refreshes its event lists.
#include <string>

class QWidget;

namespace pendrel {

class TEventsList;
struct TEventDef;

// The formula becomes the editor's formula text and, with `refresh`, its
// formula: its 'Refresh' is clicked. Nothing without an editor.
void SetEditorFormula(const std::string& formula, bool refresh = true);

// The editor's event list filled anew from its model.
void FillEditorList();

// The editor's event list is filled from the target list and its first
// line selected; the target's first event becomes the editor's current
// event (its yes/no form with `make_state`); every window hears that the
// model changed (1343), and the main window is told to refresh its event
// lists (1376, with `run_test` 1: also to run the efficiency test).
void ShowTargetInEditor(TEventsList& target, bool make_state, bool run_test, QWidget* main_window);

// One event handed over: the editor's formula "L1" (refreshed), the target
// list holding that event alone (its yes/no form with `make_state`),
// recoloured by effect, then ShowTargetInEditor.
void HandEventToEditor(TEventsList& target, const TEventDef& def, bool make_state, bool run_test,
                       QWidget* main_window);

}  // namespace pendrel
