#pragma once
// "Open PD Worksheet" (SpeedButton45) and "Save PD Worksheet"
// (SpeedButton46) on the upper tool bar, after "Open": they run the
// worksheet commands through the shell's entry points and are offered only
// while those are there. The model-window kinds whose openers are here are
// registered with the worksheet at the same time (shell/ui/worksheet_kinds.h);
// a kind's windows are written when they implement
// TWindowSettingsWriter, and read back through their opener.
class TForm1;

namespace pendrel {

void InstallWorksheetCommands(TForm1& window);
// The kinds alone (the install registers them too).
void RegisterWorksheetWindowKinds();

}  // namespace pendrel
