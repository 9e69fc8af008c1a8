#pragma once
// The main window's commands that only open a window or start a program:
// "Main Window View", "Price Data Information", the natal wheel, "Аспекты на
// день", the events model editor ("Edit" and the other events-editor
// buttons) and the companion astrology programs of the upper tool bar's own
// menu. The main window keeps their controls and the rules that offer them.
class TForm1;

namespace pendrel {

// "Main Window View": its window on the main window.
void SpeedButton26Click(TForm1& window);
// "Price Data Information": its window, made on first use (the main window
// deletes it with itself), shown.
void SpeedButton17Click(TForm1& window);
// "Natal Wheel": the window the start made, else one of the main window's
// own, with the main window's font.
void SpeedButton34Click(TForm1& window);
// "Аспекты на день": a new daily aspects window on each press, with the
// main window's font, shown without waiting.
void SpeedButtonDailyAspectsClick(TForm1& window);
// "Edit" and the other events-editor controls: the events model editor on
// the main window's model.
void BitBtn6Click(TForm1& window);
// Companion program `which` (0, or 1 with "$Serve") started from the
// program folder by the name the general settings file gives it; false,
// after telling the user, when it has no name or cannot be started.
bool StartCompanionProgram(int which);

void InstallWindowOpenerCommands(TForm1& window);

}  // namespace pendrel
