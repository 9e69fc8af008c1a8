#pragma once
// The floating angle model (FAM): astronomical cycles picked from four square
// grids of object pairs (Geo, Helio, In Mundo and Dynamic Terms), the cell
// texts kept as one "cycle-grid text", the events and the one-line "FAM
// lines" the cycles turn into, and the spectrum preview of a price series
// over a logarithmic range of periods that helps the user see which cycles
// are strong. The builder window (ui/fam_builder_window.h) shows the grids
// and calls these.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pendrel {

class ObjectSet;
class TEvList;
class TQoraDoubleList;
class TTempArray;
class TTime_Set;

enum TFamGridKind : int { kFamGeo = 0, kFamHelio = 1, kFamInMundo = 2, kFamDynamic = 3 };
inline constexpr int kFamGridCount = 4;
// The In Mundo grid always has this many rows and columns, headers included.
inline constexpr int kInMundoGridSize = 10;

// The cell text with its first ',' read as '.'; 1e10 when it is no number
// (or a number of 1e10 or more), and such a cell counts as empty.
double CellValue(const std::string& text);

// One cycle grid: its objects in rising index and the text of each cell.
// Cell (c, r), both from 0, is the cycle of the pair (Objects[c],
// Objects[r]); the window shows it at column c + 1 and row r + 1.
struct TFamGrid {
  std::vector<int> Objects;
  std::vector<std::vector<std::string>> Cells;  // [column][row]

  // Objects.size() squared empty cells.
  void Reset(std::vector<int> objects);
  void ClearCells();
  int Size() const { return static_cast<int>(Objects.size()); }
  // The list index of the object, -1 when it is not in the grid.
  int IndexOf(int object) const;
  std::string& Cell(int column, int row);
  const std::string& Cell(int column, int row) const;
};
using TFamGrids = std::array<TFamGrid, kFamGridCount>;

// The grids' objects from the active objects of the per-bar table, the IC,
// the DSC, the cusps of houses 8, 9, 11 and 12 and the South Node left out:
// Geo and Dynamic every remaining object, Helio those of 0, 2..9 and 30, In
// Mundo those of 1..9. Every cell empty.
TFamGrids FamGridsFor(const ObjectSet& active);

// The grid captions of the window: "Geo Cycles", "Helio Cycles", "In Mundo
// Cycles (for intrday)", "Dynamic Terms".
const std::array<std::string, kFamGridCount>& FamGridCaptions();

// Records "grid;column object;row object;cell text@" for every non-empty
// cell, grid by grid, column by column, row by row: "0;0;1;10@3;2;4;30@".
std::string GridsToText(const TFamGrids& grids);
// Empties every cell, then sets the cells of the records whose grid is 0..3
// and whose two objects stand in that grid; other records are skipped.
void TextToGrids(const std::string& text, TFamGrids& grids);

// "FAM:" + the short names of the column's and the row's object, each
// followed by ",", then "GEO,", "HELIO,", "PHASE," or a tab and
// " DYNAMIC,", then the cell text: "FAM:SUN,MOON,GEO,10".
std::string FamLine(int grid, int column_object, int row_object, const std::string& cell_text);

// What the build takes of the window: the program's FAM version (0 angle
// steps, 1 wave harmonics), whether the history is intraday (the In Mundo
// grid is built only then), "H" and the shortest cycle in days ("Min
// Cycle" bars).
struct TFamBuildOptions {
  std::int32_t Version = 1;
  bool Intraday = false;
  std::int32_t Harmonics = 12;
  double ShortestDays = 0;
};

// A cell's steps make at most this many events of its pair: 360 degrees
// by the step, 180 in the Dynamic grid.
inline constexpr int kFamMostSteps = 3600;
// The finest step of the grid's cells: 0.1 degree, 0.05 in the Dynamic
// grid.
double FamFinestStep(int grid);

// A cell whose number is used as an angle step (every grid in version 0,
// the Dynamic grid always) but is not above 0, or is finer than the
// grid's finest step (TooFine).
struct TFamBadStep {
  int Grid = 0;
  int ColumnObject = 0;
  int RowObject = 0;
  std::string Text;
  bool TooFine = false;
};
// The first such cell among the cells the build would use.
std::optional<TFamBadStep> FindBadStep(const TFamGrids& grids, const TFamBuildOptions& options);
// The message that refuses it, naming the grid and the pair.
std::string BadStepMessage(const TFamBadStep& bad);

// Clears `events` (and its protection) and `lines`, then walks the grids
// Geo, Helio, In Mundo (intraday only), Dynamic, column by column and row by
// row, and for every used cell adds its FAM line and its events: the angle
// steps (version 0) or the wave harmonics (version 1) of the pair in the
// grid's coordinate (0, 2, 8), or for the Dynamic grid the towards/from
// events, which make the list a protected model.
void BuildFamEvents(const TFamGrids& grids, const TFamBuildOptions& options, TEvList& events,
                    std::vector<std::string>& lines);

// ---- Spectrum preview

inline constexpr std::int32_t kSpectrumPeriods = 400;

// Period i of first..last on the logarithmic scale shortest..longest (days):
// shortest * (longest / shortest)^((i - first) / (last - first)); the
// shortest when longest is 0 (or first = last).
double SpectrumPeriod(std::int32_t first, std::int32_t last, std::int32_t i, double shortest,
                      double longest);

// The period range of the preview in days: five bar lengths to a third of
// the history; both 1e10 without bars.
struct TSpectrumRange {
  double Shortest = 1e10;
  double Longest = 1e10;
};
TSpectrumRange SpectrumRangeOf(const TTime_Set& history);

// The 400 amplitudes hypot(sum v cos, sum v sin) of the phase 360 t / P
// (t the bar moment, P the period, both in Julian centuries) over the bars
// 1..last_bar whose series value v is not missing, smoothed by three-point
// means five times. Empty when the shortest period is missing. `progress`,
// when given, hears the per cent done after every period.
void ComputeSpectrum(const TTime_Set& history, const TTempArray& series, std::int32_t last_bar,
                     const TSpectrumRange& range, TQoraDoubleList& spectrum,
                     const std::function<void(std::int32_t percent)>& progress = {});
// The same amplitudes before smoothing, over plain moment and value lists.
void SpectrumAmplitudes(const std::vector<double>& moments, const std::vector<double>& values,
                        const TSpectrumRange& range, std::vector<double>& amplitudes,
                        const std::function<void(std::int32_t percent)>& progress = {});

// x of a period (days) on the preview's logarithmic axis over left..right.
std::int32_t PeriodToX(std::int32_t left, std::int32_t right, double period,
                       const TSpectrumRange& range);

}  // namespace pendrel
