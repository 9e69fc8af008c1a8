#pragma once
// The Square of Nine: numbers laid on a square spiral that starts in the
// centre cell and winds outward ring by ring, so that values on one ray
// from the centre (one angle) can be read as price or time targets. Every
// cell carries a price number (its ordinal turned into price units) and a
// calendar moment (a start date advanced by a number of days per cell,
// weekends skipped on request). The square maps prices and moments onto
// cells and back, marks cells at equal angles around a ring, and gives the
// angle of a picture point and the ray of a planet's longitude.
//
// No Qt: the cell size comes from the text metrics of the picture's font,
// which the window hands in.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pendrel {

class T_TZ;
struct TChartRec;

// The fixed number of cells, numbered from 1; only (2C + 1)^2 of them are
// laid out for C cycles.
inline constexpr std::int32_t kSq9CellCount = 150'000;
inline constexpr std::int32_t kSq9MinCycles = 5;
inline constexpr std::int32_t kSq9MaxCycles = 100;
// The mouse position while the mouse has not moved over the picture since
// the square was built.
inline constexpr std::int32_t kSq9NoMouse = -10'000;
// No colour mark.
inline constexpr std::int32_t kSq9White = 0xFFFFFF;

// The colours of the angle marks, "Mark 45 degrees" .. "Mark 120 degrees".
inline constexpr std::int32_t kSq9AngleColors[4] = {0x6166FF, 0x95FF94, 0x0000FF, 0x00FF00};

struct TSq9Cell {
  // The cell's top-left corner in the picture; a left edge of 0 marks a
  // cell that is not laid out.
  std::int32_t CellLeft = 0;
  std::int32_t CellTop = 0;
  // 1 for the centre, r for the cells r - 1 steps from it.
  std::int32_t RingNo = 0;
  // 1 for the centre and the four corners of every ring.
  std::int32_t SideEnd = 0;
  // The mark state: a fill colour (white for none), a fill kind (1 red,
  // 2 blue; only pattern files set it), the whole ring marked, a frame.
  std::int32_t MarkColor = kSq9White;
  std::uint8_t MarkKind = 0;
  std::uint8_t RingMarked = 0;
  std::uint8_t Framed = 0;
  // In Julian centuries.
  double CellMoment = 0;

  // Not laid out, no marks; the ring and moment stay until the next layout.
  void ResetCell();
  void ClearCellMarks();
  bool CellMarksEmpty() const;
  // The four mark fields in decimal, kind, colour, ring, frame, separated by
  // the character of code 1.
  std::string CellMarksToText() const;
  // Reads such a text; a missing or unreadable field keeps its value.
  void TextToCellMarks(std::string_view text);
};

enum class TSq9Weekend : std::int32_t { kWithWeekend = 0, kNoWeekend = 1 };
enum class TSq9View : std::int32_t { kPrice = 0, kDate = 1 };

// What the window's controls set.
struct TSq9Options {
  std::int32_t Cycles = 18;     // C, 5..100
  std::int32_t Initial = 1;     // I, the number of the centre cell
  std::int32_t Step = 1;        // S, units per cell; 0 counts as 1 for the numbers
  std::int32_t ScaleIndex = 3;  // "1000 cell unit = 1$" .. "1 cell unit =1000$"
  // The start date of the moments.
  std::int32_t StartYear = 2000, StartMonth = 1, StartDay = 1;
  std::int32_t DayStep = 1;  // D, 1..1000
  TSq9Weekend Weekend = TSq9Weekend::kNoWeekend;
  bool Clockwise = true;
  std::int32_t FontSize = 11;  // F, the font's height in pixels, 1..100
  bool HeightEqualsWidth = false;
  TSq9View View = TSq9View::kPrice;
};

// The exchange's zone for the moments: its history, the offset used where it
// has none at a local date (the program's zone setting) and the one used at a
// moment (the series' own offset).
struct TSq9Zone {
  const T_TZ* Zone = nullptr;
  double LocalDefault = -5;
  double MomentDefault = -5;
};

// The text metrics of the picture's font.
struct TSq9TextMetrics {
  std::function<int(const std::string&)> Width;
  std::function<int(const std::string&)> Height;
};

// The program-wide name of the square's font, "Arial".
std::string& SquareFontName();

// Cell units per dollar of the scale list's index: 1000 .. 0.001, 1 for any
// other index.
double CellsPerDollar(std::int32_t scale_index);

// The first cell and the number of cells of ring r (2 and up).
constexpr std::int32_t FirstCellOfRing(std::int32_t r) {
  return (2 * r - 3) * (2 * r - 3) + 1;
}
constexpr std::int32_t RingCellCount(std::int32_t r) {
  return 8 * (r - 1);
}

struct TSq9Point {
  std::int32_t X = 0, Y = 0;
};

class TSquareOfNine {
 public:
  TSquareOfNine();

  TSq9Options Options;
  // Cells 1 .. kSq9CellCount at their numbers; index 0 is not a cell.
  std::vector<TSq9Cell> Cells;
  std::int32_t CellWidth = 0, CellHeight = 0;
  std::int32_t CentreX = 0, CentreY = 0;
  std::int32_t FirstLeft = 0, FirstTop = 0;
  // The picture's size.
  std::int32_t Width = 0, Height = 0;
  std::int32_t HoverCell = -1, HoverRing = -1;
  std::int32_t MouseX = kSq9NoMouse, MouseY = 0;

  // S, or 1 when S is 0.
  std::int32_t CellStep() const { return Options.Step == 0 ? 1 : Options.Step; }
  double CellsPerDollar() const { return pendrel::CellsPerDollar(Options.ScaleIndex); }
  // The cells laid out, 1 .. LaidOut().
  std::int32_t LaidOut() const { return laid_out_; }
  bool InUse(std::int32_t k) const {
    return k >= 1 && k <= kSq9CellCount && Cells[static_cast<std::size_t>(k)].CellLeft != 0;
  }
  TSq9Cell& Cell(std::int32_t k) { return Cells[static_cast<std::size_t>(k)]; }
  const TSq9Cell& Cell(std::int32_t k) const { return Cells[static_cast<std::size_t>(k)]; }

  // The cell size from the font (height F) and the view, then the picture's
  // size and centre.
  void MeasureCells(const TSq9TextMetrics& metrics);
  // Every cell reset (all marks lost), the mouse forgotten, the spiral laid
  // out in the chosen direction and every cell given its moment.
  void BuildSquare(const TSq9TextMetrics& metrics, const TSq9Zone& zone);
  // Every cell's marks cleared, the layout kept.
  void ClearAllMarks();

  // The number cell k shows: (k - 1) x CellStep + I.
  std::int64_t CellNumber(std::int32_t k) const;
  // Its price level: the number over the cell units per dollar.
  double PriceOfCell(std::int32_t k) const;
  // The cell of a price, or -1 (no price, a zero step, a cell number
  // outside 1 .. kSq9CellCount); it need not be laid out.
  std::int32_t CellOfPrice(double price) const;
  // The laid-out cell k whose moment is at or before `moment`, with the
  // next cell's after it; -1 for none (before the first cell, at or after
  // the last cell's moment, no moment).
  std::int32_t CellOfMoment(double moment) const;
  void MarkPriceCell(std::int32_t color, double price);
  void MarkMomentCell(std::int32_t color, double moment);
  // The cells at equal angles around the hovered cell's ring (3 and
  // beyond): mode 0 .. 3 for 45, 60, 90 and 120 degrees; the hovered cell
  // is the last of them.
  void MarkAngleSet(std::int32_t mode);
  // The cell of the hovered ring `angle` degrees further along the spiral.
  void MarkAtAngle(std::int32_t color, double angle);

  // The laid-out cell whose rectangle holds the point, or -1.
  std::int32_t CellAtPoint(std::int32_t x, std::int32_t y) const;
  // The mouse at (x, y): the cell under it hovered, none within half a cell
  // of the picture's border.
  void HoverAt(std::int32_t x, std::int32_t y);

  // The angle in degrees [0, 360) of a picture point around the centre, a
  // cell counted as square; 0 points to cell 2, and angles grow the way the
  // spiral winds.
  double PointAngle(std::int32_t x, std::int32_t y) const;
  // The point through which the ray of a longitude (degrees) is drawn.
  TSq9Point PlanetRayEnd(double angle) const;

 private:
  void LayCell(std::int32_t k, std::int32_t col, std::int32_t row, std::int32_t ring);
  std::int32_t laid_out_ = 0;
  // The moments of cells 1 .. laid_out_, rising, for the look-up by moment.
  std::vector<double> moments_;
};

// The angle in [0, 360) at which body `object` (0 the Sun .. 9 Pluto) of
// `chart` is drawn: its geocentric or heliocentric longitude times the
// harmonic (0 counts as 1) plus the shift in degrees; 1e10 without one.
double Sq9PlanetAngle(const TChartRec& chart, bool helio, std::int32_t object,
                      std::int32_t harmonic, double shift);

}  // namespace pendrel
