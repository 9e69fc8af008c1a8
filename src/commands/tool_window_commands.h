#pragma once
// The main window's commands that show a window the program keeps for its
// run, or a dialog of the platform: "Spectrum Committee", "Current
// Information", "Events Clipboard Content" (also notification 1411), "Data
// Feeding", "Options" of the ZAR panel (the customised objects),
// "Documentation", "Print Setup", "Info" and "File Manager" of the
// ZezudUvovuv page, and "Statistic Information", which opens
// its window modally through the window registry. "Charting Panel" and
// "Close" are the main window's own; "About ..." is in options_commands.h.
//
// Controls made here: "Spectrum Committee" (SpectrumCommittee1) and "Events
// Clipboard Content" (Clipboard1) and "Statistic Information"
// (StatisticInformation1) of "Tools", "Current Information"
// (CurrentInformation1) of "View", the button "Data Feeding"
// (SpeedButtonDataFeeding) on the upper tool bar and "Options" (BitBtn8) on
// the ZezudUvovuv page; the page's "Fast View" (BitBtn14) is wired. A command whose window the
// start-up did not make is offered disabled.
class TForm1;

namespace pendrel {

// The form names of the windows shown again.
inline constexpr char kSpectrumCommitteeForm[] = "WSp_Committee";
inline constexpr char kCurrentInfoForm[] = "WW_Current_Info";
inline constexpr char kEventsClipboardForm[] = "WWPD_Clipboard";
inline constexpr char kUserObjectsForm[] = "UUPD_UseObj";
// The window class of "File Manager", a new window each time.
inline constexpr char kFileManagerClass[] = "RUR_S36";
// The window class of the ZezudUvovuv page's "Fast View", made once and
// shown again.
inline constexpr char kFastViewClass[] = "RUR_FastView";
// The window class of "Statistic Information".
inline constexpr char kStatisticsClass[] = "TWWPD_Stat";
// The help page, in the "Help" folder of the program folder.
inline constexpr char kHelpPage[] = "pd_pd.htm";

void InstallToolWindowCommands(TForm1& window);

void SpectrumCommittee1Click(TForm1& window);
void CurrentInformation1Click(TForm1& window);
// The events clipboard's window with the simple model's event list.
void Clipboard1Click(TForm1& window);
// The data-feed window next to the mouse pointer.
void SpeedButtonDataFeedingClick(TForm1& window);
// The customised objects, modally; on OK 1352 with 1 is served and the
// "Refresh" button clicked.
void BitBtn8Click(TForm1& window);
// The help page with the desktop's program for it.
void Help2Click(TForm1& window);
// The Statistics window on the per-bar table and the price-event source,
// modally, freed afterwards.
void StatisticInformation1Click(TForm1& window);
// The ZezudUvovuv information window in the main window's font.
void BitBtn13Click(TForm1& window);
// A new file manager in the main window's font, shown without waiting; it
// frees itself when closed.
void BitBtn46Click(TForm1& window);
// The fast view on the simple model's event list, made on first use with
// the main window's font, then shown again.
void BitBtn14Click(TForm1& window);
void PrintSetup1Click(TForm1& window);

}  // namespace pendrel
