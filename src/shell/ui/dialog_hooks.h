#pragma once
// Dialogs of the subsystems above the shell that its windows open: the
// astrology settings (the chart-data dialog, rulership, Swiss Ephemeris,
// planetary picture formula, orbs and the glyph font), the aspect-strength
// dialog of the event editors, the price-points dialog of the event
// statistics and the solution-style options. Each registers its entry at
// start; while an entry is empty the control that opens it is off.
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QFont;

namespace pendrel {

struct TShellDialogHooks {
  // The chart-data dialog on one of the program's six chart records
  // (ProgramCharts() index 0..5) with the given caption and the flags
  // below; true on OK, the record then holds the entered data.
  std::function<bool(int chart, const QFont& font, const std::string& caption, int flags)>
      EditChartData;
  std::function<void()> ShowRulershipDialog;
  std::function<void(const QFont& font)> ShowSwissEphemerisSettings;
  // The 'Asteroid List' dialog: at most `limit` asteroids, one line each
  // whose second word (words separated by "@") is the asteroid's number;
  // none on Cancel.
  std::function<std::optional<std::vector<std::string>>(const std::string& caption, int limit)>
      ChooseAsteroids;
  std::function<void(const QFont& font)> ShowPlanetaryPictureFormulaDialog;
  std::function<void()> ShowAspectStrengthDialog;
  std::function<void(const QFont& font)> ShowOrbsDialog;
  std::function<void(const QFont& font)> ShowGlyphFontDialog;
  // The modal "Customize Objects" dialog of the added objects.
  std::function<void(const QFont& font)> ShowCustomizeObjectsDialog;
  // Compares the computer's clock with an Internet time server.
  std::function<void()> SynchronizeComputerClock;
  // "Algorithm to calculate price points": edits the four
  // "GetInvolvedPrices_..." options.
  std::function<void()> ShowPricePointsDialog;
  // The solution-style options on one page (kSolutionStyleSpectrumPage or
  // kSolutionStyleAstroPage), editing CurrentSolutionStyle(); true on OK.
  std::function<bool(int page, const QFont& font)> ShowSolutionStyleOptions;
};

// The flags of EditChartData, one bit each from the lowest: the chart data
// bank is offered; a flag without effect; the contact-block button shows;
// the person fields (sex, relation) show and are written back; the
// computer-location button is on; only name, date and calendar show.
inline constexpr int kChartDataOfferDataBank = 1 << 0;
inline constexpr int kChartDataIgnoredFlag = 1 << 1;
inline constexpr int kChartDataContactButton = 1 << 2;
inline constexpr int kChartDataPersonFields = 1 << 3;
inline constexpr int kChartDataComputerLocation = 1 << 4;
inline constexpr int kChartDataDateOnly = 1 << 5;

inline constexpr int kSolutionStyleSpectrumPage = 0;
inline constexpr int kSolutionStyleAstroPage = 1;

// The program's entries, all empty at start.
TShellDialogHooks& ShellDialogs();

}  // namespace pendrel
