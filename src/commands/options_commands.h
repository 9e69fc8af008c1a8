#pragma once
// The main window's smaller items of the "Options", "Tools" and "Help"
// menus and of the chart's pop-up menu: rebuilding the fast ephemeris, the
// added objects with the rebuild they may need, the aspect orbs and the
// aspect-strength figure, the clock synchronisation, the online help and
// the history saved as a text price file.
#include <string>

class TForm1;

namespace pendrel {

// The page "Help Online" shows; empty means the site of the report foot
// (ReportFrame().site_address).
struct TOnlineHelpSettings {
  std::string Address;
};
TOnlineHelpSettings& OnlineHelpSettings();
std::string OnlineHelpAddress();

inline constexpr char kRecreateFastEphemerisQuestion[] =
    "Would you like to recreate fast ephemeris?\r\nYou should to do that any time when the set "
    "of additional objects has been changed.";

void RectreateFastEphemersis1Click(TForm1& window);
void CustomizeObjects1Click(TForm1& window);
void SaveChartasText1Click(TForm1& window);
void HelpOnline1Click(TForm1& window);

void InstallOptionsCommands(TForm1& window);

}  // namespace pendrel
