#pragma once
// "Annual/Daily/Astro Cycles" (the button SpeedButton30 and the item
// "Annual Cycle" of "Solutions", Ctrl+U): one astro cycle chosen in the
// "Astronomical Cycle" dialog, or a committee of it over several lengths of
// market memory, laid over the main chart as strategy elements. The older
// composite window computes each curve and is freed afterwards; the
// elements stay. Offered while the dialog's slot is filled and the older
// composite window exists in the build.
class TForm1;

namespace pendrel {

void SpeedButton30Click(TForm1& window);
void InstallAnnualCycleCommand(TForm1& window);

}  // namespace pendrel
