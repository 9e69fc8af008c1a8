#pragma once
// What the main window uses of the event model editors before they exist:
// the events editor's formula, the fast view, the orb figure dialog and the
// Auto Break Inspector. The editors fill the members when they register at
// start; an empty member is an editor that is not there.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

class TForm1;

namespace pendrel {

class TEventsList;
struct TEventDef;

// The Auto Break Inspector window, made by its subsystem. The main window
// finds one among the live windows by the identity of the training window
// it serves before it asks for a new one.
class TAutoBreakInspector {
 public:
  virtual ~TAutoBreakInspector() = default;
  std::intptr_t OwnerIdentity = 0;
};

struct TEventEditorHooks {
  // The single-event editor: the user edits the definition and its name (at
  // most the given length), in a private window when the flag is set; true
  // on OK.
  std::function<bool(TEventDef& def, std::string& name, int name_max, bool private_instance)>
      EditSingleEvent;
  // The same under a caption of the caller's ("Add Event") in place of the
  // editor's own, for that edit only.
  std::function<bool(TEventDef& def, std::string& name, int name_max, bool private_instance,
                     const std::string& caption)>
      EditSingleEventTitled;
  // The event kind chosen in the events editor window, -1 when none is;
  // with the kind's template it gives a new event its start.
  std::function<int()> CurrentEventKind;
  // The events model editor in model mode on the main window's simple
  // model, shown non-modally.
  std::function<void(TForm1& main_window)> OpenEventsModelEditor;
  // The formula text of the events editor window.
  std::function<std::string()> EventsEditorFormula;
  // The formula text of the events editor window set, its formula applied.
  std::function<void(const std::string& formula)> SetEventsEditorFormula;
  // The events editor window's "Refresh", when the window exists: its
  // model takes what the editor shows.
  std::function<void()> RefreshEventsEditor;
  // The events editor after the main window replaced its model: the
  // formula applied, the event list refilled and its first event shown.
  std::function<void()> ShowEventsEditorModel;
  // The fast view window is handed the model's events.
  std::function<void(TEventsList& events)> FastViewEvents;
  // The number of grades of a fuzzy price target (2 to the maximum), in the
  // grade dialog; true on OK.
  std::function<bool(int& grade, int max_grade)> EditFuzzificationGrade;
  // The orb figure dialog, modally; true on OK.
  std::function<bool()> OrbFigureDialog;
  // A new Auto Break Inspector window (a TAutoBreakInspector), not shown.
  std::function<QWidget*()> MakeAutoBreakInspector;
};
TEventEditorHooks& EventEditorHooks();

}  // namespace pendrel
