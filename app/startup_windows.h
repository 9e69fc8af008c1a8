#pragma once
// The windows the program makes at start and keeps for its whole run, in
// their fixed order, the main window first. Each is kept in the shell's
// window registry under its form name (StartupWindow("WSp_Committee")).
#include <string>
#include <vector>

class TForm1;

namespace pendrel {

// One row of the start-up windows: the window class, its form name and its
// caption (or what it is).
struct TStartupWindowRow {
  const char* ClassName;
  const char* FormName;
  const char* Caption;
};

// The 37 rows in their order.
const std::vector<TStartupWindowRow>& StartupWindowRows();

// Makes rows 2 to 37 after the main window (row 1): the windows this build
// has, those of higher subsystems through the classes they registered (an
// unregistered class is skipped), and a plain hidden window with its form
// name and caption for the rows that are placeholders (tools, interval
// choice, adviser, the demo strip). None is shown.
void CreateStartupWindows(TForm1& main_window);

}  // namespace pendrel
