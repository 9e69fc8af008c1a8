#pragma once
// Binds the main window's menu items and buttons to the commands of this
// library. The start-up calls it once, right after the main window is made;
// each group of commands adds the controls it needs and connects them.
class TForm1;

namespace pendrel {

void InstallMainWindowCommands(TForm1& window);

}  // namespace pendrel
