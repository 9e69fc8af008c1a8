#pragma once
// The main window's price-history commands: "Open Price History File" of
// the "File" menu, "Add Price Data" (its item and the upper tool bar's
// "Add"), the "rpo" and "zig" indicator buttons, "Save As Default
// Indicators" and the portfolio page's price data list ("Save", "Open" and
// the list itself).
//
// The buttons are made here, under their names: SpeedButton24 ("rpo") and
// SpeedButton27 ("zig") on the upper tool bar after "Indicator", BitBtn5
// ("Save As Default Indicators") on the second tool bar; ListBox1, BitBtn10
// ("Save") and BitBtn11 ("Open") on the portfolio page (TabSheet3), with
// the portfolios' BitBtnMakePortfolio ("Create"), BitBtnPorfolioNew ("Run")
// and BitBtn2 ("Options") offered while their shell slots are filled.
class QListWidget;
class TForm1;

namespace pendrel {

// The price data lists' folder under the program folder and their
// extension.
inline constexpr char kPortfolioDataFolder[] = "Portfolio_Data";
inline constexpr char kPriceDataListExtension[] = ".pdl";

void InstallPriceHistoryCommands(TForm1& window);

// "Open Price History File": as the download button, with the LBC at 85 %
// of the span afterwards, also when the dialog was cancelled.
void OpenProject1Click(TForm1& window);
// "Add Price Data": the add-record window on the program's history,
// modally, then 1389 (new bars) to every window.
void SpeedButton2Click(TForm1& window);
// "rpo" (relative price oscillator) and "zig" (zigzag): the indicator into
// the next free slot of the main history, or "Слишком много индексов !"
// when none is free; 1350 and then 1349 (both with 0) in either case.
void SpeedButton24Click(TForm1& window);
void SpeedButton27Click(TForm1& window);
// "Save As Default Indicators": the main history's indicator layout into
// the default indicator file in "INI", unless that file is read-only (then
// the read-only message and nothing written).
void BitBtn5Click(TForm1& window);
// The portfolio's price data list saved to a chosen name (its extension
// made ".pdl"), or loaded from a chosen file; both dialogs open in
// "Portfolio_Data". Opening refills the list box, chosen or not.
void BitBtn10Click(TForm1& window);
void BitBtn11Click(TForm1& window);
// The list box's items: the file name (without its folder) of each entry's
// first "*"-separated word.
void RefillPortfolioList(QListWidget& list);
// The list box's hint: the chosen entry's first word, its full name.
void ListBox1Click(QListWidget& list);

}  // namespace pendrel
