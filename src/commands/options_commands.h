#pragma once
// The main window's smaller items of the "Options", "Tools" and "Help"
// menus and of the chart's pop-up menu: rebuilding the fast ephemeris, the
// added objects with the rebuild they may need, the aspect orbs and the
// aspect-strength figure, the clock synchronisation, the online help, the
// about box and the history saved as a text price file.
#include <string>

class TForm1;

namespace pendrel {

// The page "Help Online" shows; empty means the site of the report foot
// (ReportFrame().site_address, the build's web address).
struct TOnlineHelpSettings {
  std::string Address;
};
TOnlineHelpSettings& OnlineHelpSettings();
// Empty when neither is set.
std::string OnlineHelpAddress();

// What "Help Online" says when there is no address to open.
inline constexpr char kNoHelpAddressMessage[] =
    "No help address is set. The program's web address is a setting of the build: configure "
    "the build with cmake -DPENDREL_WEB_ADDRESS=https://... and build again.";

inline constexpr char kRecreateFastEphemerisQuestion[] =
    "Would you like to recreate fast ephemeris?\r\nYou should to do that any time when the set "
    "of additional objects has been changed.";

void RectreateFastEphemersis1Click(TForm1& window);
void CustomizeObjects1Click(TForm1& window);
void SaveChartasText1Click(TForm1& window);
void HelpOnline1Click(TForm1& window);
// "About ...": the about box, modally, with the product, the build and,
// when the history has bars, the memory of its bars and of the per-bar
// charts.
void About1Click(TForm1& window);

void InstallOptionsCommands(TForm1& window);

}  // namespace pendrel
