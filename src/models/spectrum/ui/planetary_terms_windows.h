#pragma once
// The start-up registration of the two 'Revealing Astronomical Cycles'
// windows: the class the main window's 'Revealing Astro Cycles' opens, the
// openers of the solutions and the neural-net window (also as the criteria
// menu's astronomical-cycles picker), and the events model
// editor that 'Create Planetary Wave' hands its formula to. Inline: the
// library itself needs nothing of the registry but its header.
#include "models/spectrum/ui/planetary_terms_window.h"
#include "shell/criteria_sources.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/window_registry.h"

namespace pendrel {

inline void RegisterPlanetaryTermsWindows() {
  RegisterWindowClass(TTPD_Pl_Terms::kClassName,
                      [](QWidget* parent) { return new TTPD_Pl_Terms(parent); });
  ShellEntryPoints().OpenPlanetaryTerms = &OpenPlanetaryTermsFor;
  ShellEntryPoints().ExtractAstroCycles = &ExtractAstroCyclesForNN;
  CriteriaSources().PickAstronomicalCycles = [](TFindDynamic* table, TPredictorProfile* profile,
                                                TEvList& found) {
    return table != nullptr && ExtractAstroCyclesForNN(*table, profile, found);
  };
  EventsEditorFormulaSink() = [](const std::string& formula) {
    const TEventEditorHooks& editor = EventEditorHooks();
    if (!editor.SetEventsEditorFormula) return false;
    editor.SetEventsEditorFormula(formula);
    return true;
  };
}

}  // namespace pendrel
