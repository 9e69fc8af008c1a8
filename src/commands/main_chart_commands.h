#pragma once
// The main window's commands that open a window on what its chart shows:
// the chart menu's "Magnifying Window", the magnifier switched on for the
// TForm1::kMagnifiedBars bars either side of the bar under the menu's point
// with the event strengths of the calculated ZezudUvovuv model, and the
// ZezudUvovuv page's "Efficiency Test" of the model's formula. The main
// window keeps their controls and the rules that offer them.
class TForm1;

namespace pendrel {

void MagnifyingWindow1Click(TForm1& window);
void SpeedButton28Click(TForm1& window);
void InstallMainChartCommands(TForm1& window);

}  // namespace pendrel
