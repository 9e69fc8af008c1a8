/*
 * Lays a number spiral out in picture coordinates and maps cells to prices, moments and angles and
 * back. BuildSquare comes first: it fixes the sizes, then numbers the cells outward from the
 * centre and records a moment for each, which the point and moment look-ups depend on. Prices need
 * no layout, since they are computed from Options alone. HoverAt stores the cell and ring under
 * the mouse, and the two angle-marking methods start from that stored pair. Marks live in the
 * cells themselves, so a rebuild wipes them.
 */
#include "analysis/square_of_nine/square_cells.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "astro_kernel/time/date_time_text.h"
#include "astro_kernel/time/time_zone_history.h"
#include "foundation/chart/chart_values.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"

namespace pendrel {

namespace {

constexpr char kMarkSeparator = '\x01';

// Succeeds only when the whole trimmed word is a decimal integer. On failure `value` is not
// written, which is how TextToCellMarks keeps a field whose word is missing or malformed.
bool ReadInt(std::string_view word, std::int64_t& value) {
  const std::string text(TrimShort(std::string(word)));
  if (text.empty()) return false;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (end == nullptr || *end != '\0') return false;
  value = v;
  return true;
}

// The number of the cell at (col, row) from the centre of a clockwise
// spiral: side 1 is the left column upward, side 2 the top row rightward,
// side 3 the right column downward, side 4 the bottom row leftward.
std::int32_t ClockwiseCellAt(std::int32_t col, std::int32_t row) {
  const std::int32_t d = std::max(std::abs(col), std::abs(row));
  if (d == 0) return 1;
  // A cell d steps out lies in ring d + 1, since the centre is ring 1. For d = 1 the ring starts
  // at cell 2, and p counts the cells from there.
  const std::int32_t first = FirstCellOfRing(d + 1);
  std::int32_t p = 0;
  // The bottom-left corner ends the ring, so `row < d` sends it to the last branch. With d = 1,
  // (-1, 0) gives p = 0 and cell 2, while (-1, 1) gives p = 6 + 1 = 7 and cell 9. The branch order
  // also gives each other corner to the side that ends on it.
  if (col == -d && row < d)
    p = (d - 1) - row;
  else if (row == -d)
    p = 2 * d + col + d - 1;
  else if (col == d)
    p = 4 * d + row + d - 1;
  else
    p = 6 * d + (d - 1 - col);
  return first + p;
}

}  // namespace

void TSq9Cell::ResetCell() {
  CellLeft = 0;
  CellTop = 0;
  SideEnd = 0;
  ClearCellMarks();
}

void TSq9Cell::ClearCellMarks() {
  MarkKind = 0;
  MarkColor = kSq9White;
  RingMarked = 0;
  Framed = 0;
}

bool TSq9Cell::CellMarksEmpty() const {
  return MarkKind == 0 && MarkColor == kSq9White && RingMarked == 0 && Framed == 0;
}

std::string TSq9Cell::CellMarksToText() const {
  return std::to_string(MarkKind) + kMarkSeparator + std::to_string(MarkColor) + kMarkSeparator +
         std::to_string(RingMarked) + kMarkSeparator + std::to_string(Framed);
}

void TSq9Cell::TextToCellMarks(std::string_view text) {
  const CharSet separator{kMarkSeparator};
  std::int64_t v = 0;
  if (ReadInt(ExtractWordShort(1, text, separator), v)) MarkKind = static_cast<std::uint8_t>(v);
  if (ReadInt(ExtractWordShort(2, text, separator), v)) MarkColor = static_cast<std::int32_t>(v);
  if (ReadInt(ExtractWordShort(3, text, separator), v)) RingMarked = static_cast<std::uint8_t>(v);
  if (ReadInt(ExtractWordShort(4, text, separator), v)) Framed = static_cast<std::uint8_t>(v);
}

std::string& SquareFontName() {
  static std::string name = "Arial";
  return name;
}

double CellsPerDollar(std::int32_t scale_index) {
  static constexpr double kDollarsPerUnit[] = {0.001, 0.01, 0.1, 1, 10, 100, 1000};
  if (scale_index < 0 || scale_index > 6) return 1;
  // Index 0 stands for 0.001 dollars per unit and so gives 1000 units per dollar; index 3 gives 1.
  return 1 / kDollarsPerUnit[scale_index];
}

// The vector has its full size from the start, whatever the number of cycles, so a mark can be put
// on a cell that is not laid out.
TSquareOfNine::TSquareOfNine() : Cells(static_cast<std::size_t>(kSq9CellCount) + 1) {}

void TSquareOfNine::MeasureCells(const TSq9TextMetrics& metrics) {
  if (Options.View == TSq9View::kPrice) {
    // Estimates the largest number shown, to pick a text width. 18 cycles, step 1 and initial 1
    // give 37 * 37 + 1 = 1370, hence four digits. The 64-bit type holds the product for large
    // steps, and a negative step counts by its size.
    const std::int64_t side = 2 * static_cast<std::int64_t>(Options.Cycles) + 1;
    const std::int64_t n =
        side * side * std::abs(static_cast<std::int64_t>(CellStep())) + Options.Initial;
    if (n > 10'000)
      CellWidth = metrics.Width("99999") + 3;
    else if (n > 1'000)
      CellWidth = metrics.Width("9999") + 3;
    else
      CellWidth = metrics.Width("999") + 5;
  } else {
    CellWidth = metrics.Width("99/99/9999") + 3;
  }
  CellHeight = Options.HeightEqualsWidth ? CellWidth : metrics.Height("99999") + 1;
  // These two font sizes use fixed square cells. They are applied last, so they override both the
  // measured text and HeightEqualsWidth.
  if (Options.FontSize == 1) CellWidth = CellHeight = 4;
  if (Options.FontSize == 2) CellWidth = CellHeight = 7;
  const std::int32_t side = 2 * Options.Cycles + 1;
  // The 2 extra pixels put the left edge of the outermost column at 1. With 5 cycles and cells 20
  // wide, Width is 222, CentreX 111 and FirstLeft 101, and column -5 starts at 101 - 100 = 1. An
  // edge at 0 would make InUse take those cells for ones not laid out.
  Width = side * CellWidth + 2;
  Height = side * CellHeight + 2;
  CentreX = Width / 2;
  CentreY = Height / 2;
  FirstLeft = CentreX - CellWidth / 2;
  FirstTop = CentreY - CellHeight / 2;
}

// Expects `col` already mirrored for the counter-clockwise direction. It clears SideEnd, so
// BuildSquare sets the corner flag after the cell is placed.
void TSquareOfNine::LayCell(std::int32_t k, std::int32_t col, std::int32_t row, std::int32_t ring) {
  TSq9Cell& cell = Cell(k);
  cell.CellLeft = FirstLeft + col * CellWidth;
  cell.CellTop = FirstTop + row * CellHeight;
  cell.RingNo = ring;
  cell.SideEnd = 0;
}

void TSquareOfNine::BuildSquare(const TSq9TextMetrics& metrics, const TSq9Zone& zone) {
  // The clamped value is written back because MeasureCells and CellAtPoint read it too. At 100
  // cycles the spiral has 201 * 201 = 40401 cells, which fits within the fixed cell count.
  Options.Cycles = std::clamp(Options.Cycles, kSq9MinCycles, kSq9MaxCycles);
  MeasureCells(metrics);
  MouseX = kSq9NoMouse;
  HoverCell = HoverRing = -1;
  for (TSq9Cell& cell : Cells) cell.ResetCell();
  laid_out_ = 0;
  moments_.clear();

  // 01:00 local on the start date, in universal time.
  const double local_offset =
      zone.Zone != nullptr ? zone.Zone->OffsetAtLocal(Options.StartYear, Options.StartMonth,
                                                      Options.StartDay, 12, zone.LocalDefault)
                           : zone.LocalDefault;
  // Subtracting the offset turns local time into universal time: with -5 hours, 01:00 local
  // becomes 06:00.
  double moment = DateToCenturies(Options.StartYear, Options.StartMonth, Options.StartDay, 1.0) -
                  local_offset * kDaysToCenturies / 24;
  // A day step below 1 counts as 1, which keeps the moments rising; the binary search in
  // CellOfMoment needs that order.
  const double step = std::max(1, Options.DayStep) * kDaysToCenturies;
  const auto advance = [&] {
    if (Options.Weekend == TSq9Weekend::kWithWeekend) {
      moment += step;
      return;
    }
    // At most 30 steps: a step of whole weeks from a weekend day stays on it.
    for (int i = 0; i < 30; ++i) {
      moment += step;
      // The offset is looked up anew for each candidate, so the weekday is that of the local date
      // at that moment.
      const double offset = zone.Zone != nullptr ? zone.Zone->OffsetAtUT(moment, zone.MomentDefault)
                                                 : zone.MomentDefault;
      const int weekday = WeekdayNumber(moment, offset);
      if (weekday != 1 && weekday != 7) return;
    }
  };
  // Stores the current moment first and advances afterwards, so cell 1 gets the start date itself,
  // even on a weekend. Cell k's moment ends up at moments_[k - 1].
  const auto place = [&](std::int32_t col, std::int32_t row, std::int32_t ring) {
    ++laid_out_;
    LayCell(laid_out_, Options.Clockwise ? col : -col, row, ring);
    Cell(laid_out_).CellMoment = moment;
    moments_.push_back(moment);
    advance();
  };
  place(0, 0, 1);
  Cell(1).SideEnd = 1;
  for (std::int32_t r = 2; r <= Options.Cycles + 1; ++r) {
    const std::int32_t d = r - 1;
    // The sides as the clockwise spiral runs them (the other direction
    // mirrors the columns): from where each starts, its step.
    struct Side {
      std::int32_t col, row, dcol, drow;
    };
    // Each side has 2d cells and ends on a corner. For d = 1 the sides start at (-1, 0), (0, -1),
    // (1, 0) and (0, 1), giving the 8 cells of ring 2. ClockwiseCellAt computes the same numbering
    // in closed form, so the two must change together.
    const Side sides[4] = {
        {-d, d - 1, 0, -1}, {-d + 1, -d, 1, 0}, {d, -d + 1, 0, 1}, {d - 1, d, -1, 0}};
    for (const Side& side : sides) {
      const std::int32_t first_col = Options.Clockwise ? side.col : -side.col;
      if (FirstLeft + first_col * CellWidth < 0 || FirstTop + side.row * CellHeight < 0) return;
      for (std::int32_t i = 0; i < 2 * d; ++i)
        place(side.col + i * side.dcol, side.row + i * side.drow, r);
      Cell(laid_out_).SideEnd = 1;
    }
  }
}

void TSquareOfNine::ClearAllMarks() {
  for (TSq9Cell& cell : Cells) cell.ClearCellMarks();
}

std::int64_t TSquareOfNine::CellNumber(std::int32_t k) const {
  // Widened before the multiplication, because a high cell number times a large step can exceed 32
  // bits.
  return static_cast<std::int64_t>(k - 1) * CellStep() + Options.Initial;
}

double TSquareOfNine::PriceOfCell(std::int32_t k) const {
  return static_cast<double>(CellNumber(k)) / CellsPerDollar();
}

std::int32_t TSquareOfNine::CellOfPrice(double price) const {
  if (IsMissing(price) || Options.Step == 0 || !std::isfinite(price)) return -1;
  // Inverts PriceOfCell. With 10 units per dollar, step 1 and initial 1, a price of 2.65 gives
  // 26.5 - 1 = 25.5, truncated to 25, hence cell 26, whose own price is 2.6.
  const double v = (price * CellsPerDollar() - Options.Initial) / CellStep();
  const double k = std::trunc(v) + 1;
  // The range is tested while k is still a double, since converting an out-of-range value to an
  // integer is undefined.
  if (!(k >= 1 && k <= kSq9CellCount)) return -1;
  return static_cast<std::int32_t>(k);
}

std::int32_t TSquareOfNine::CellOfMoment(double moment) const {
  if (IsMissing(moment) || moments_.size() < 2) return -1;
  // The moments rise with the cell number: the cell is the last one at or
  // before the moment, with a next one after it.
  const auto after = std::upper_bound(moments_.begin(), moments_.end(), moment);
  if (after == moments_.begin() || after == moments_.end()) return -1;
  // The distance counts the moments at or before the given one, which is the 1-based cell number.
  return static_cast<std::int32_t>(after - moments_.begin());
}

void TSquareOfNine::MarkPriceCell(std::int32_t color, double price) {
  // The test keeps a result of -1 from being used as an index. The cell found may lie beyond the
  // laid-out square, unlike one found by moment.
  if (const std::int32_t k = CellOfPrice(price); k > 0) Cell(k).MarkColor = color;
}

void TSquareOfNine::MarkMomentCell(std::int32_t color, double moment) {
  if (const std::int32_t k = CellOfMoment(moment); k > 0) Cell(k).MarkColor = color;
}

void TSquareOfNine::MarkAngleSet(std::int32_t mode) {
  static constexpr std::int32_t kMarks[4] = {8, 6, 4, 3};
  if (HoverCell < 1 || HoverRing < 3 || mode < 0 || mode > 3) return;
  const std::int32_t first = FirstCellOfRing(HoverRing), count = RingCellCount(HoverRing);
  const std::int32_t p = (HoverCell - first) % count, n = kMarks[mode];
  for (std::int32_t j = 1; j <= n; ++j) {
    // Ring 3 starts at cell 10 and has 16 cells. Hovering cell 12 gives p = 2, and mode 2 shifts
    // by 4, 8, 12 and 16, marking 16, 20, 24 and 12. Six or three marks may not divide the ring
    // evenly, so each shift is rounded from the start rather than summed from rounded steps.
    const auto shift =
        static_cast<std::int32_t>(std::nearbyint(static_cast<double>(j) * count / n));
    const std::int32_t k = (p + shift) % count + first;
    if (k <= kSq9CellCount) Cell(k).MarkColor = kSq9AngleColors[mode];
  }
}

void TSquareOfNine::MarkAtAngle(std::int32_t color, double angle) {
  if (HoverCell < 1 || HoverRing < 3 || !std::isfinite(angle)) return;
  const std::int32_t first = FirstCellOfRing(HoverRing), count = RingCellCount(HoverRing);
  const std::int32_t p = (HoverCell - first) % count;
  // The remainder of a negative angle's shift is taken into 0 .. count - 1.
  const double shift = std::nearbyint(count * angle / 360);
  // Hovering cell 12 in ring 3 with -90 degrees gives a shift of -4 and a remainder of -2; adding
  // 16 makes 14, hence cell 24.
  const auto at = static_cast<std::int64_t>(std::fmod(p + std::fmod(shift, count), count));
  const std::int32_t k = static_cast<std::int32_t>((at + count) % count) + first;
  if (k <= kSq9CellCount) Cell(k).MarkColor = color;
}

std::int32_t TSquareOfNine::CellAtPoint(std::int32_t x, std::int32_t y) const {
  if (laid_out_ == 0 || CellWidth <= 0 || CellHeight <= 0) return -1;
  // The cells tile the square without gaps: the column and row of the
  // point give its cell, which is checked against its own rectangle.
  const auto col =
      static_cast<std::int32_t>(std::floor(static_cast<double>(x - FirstLeft) / CellWidth));
  const auto row =
      static_cast<std::int32_t>(std::floor(static_cast<double>(y - FirstTop) / CellHeight));
  if (std::max(std::abs(col), std::abs(row)) > Options.Cycles) return -1;
  // Undoes the mirroring BuildSquare applied, since the closed form knows only the clockwise
  // spiral.
  const std::int32_t k = ClockwiseCellAt(Options.Clockwise ? col : -col, row);
  if (k > laid_out_) return -1;
  const TSq9Cell& cell = Cell(k);
  if (x < cell.CellLeft || x > cell.CellLeft + CellWidth - 1 || y < cell.CellTop ||
      y > cell.CellTop + CellHeight - 1)
    return -1;
  return k;
}

void TSquareOfNine::HoverAt(std::int32_t x, std::int32_t y) {
  // Cleared before the tests, so each early return leaves nothing hovered, while the mouse
  // position is still recorded.
  HoverCell = HoverRing = -1;
  MouseX = x;
  MouseY = y;
  if (x <= CellWidth / 2 || x >= Width - CellWidth / 2 || y <= CellHeight / 2 ||
      y >= Height - CellHeight / 2)
    return;
  const std::int32_t k = CellAtPoint(x, y);
  if (k < 0) return;
  HoverCell = k;
  HoverRing = Cell(k).RingNo;
}

double TSquareOfNine::PointAngle(std::int32_t x, std::int32_t y) const {
  const double aspect = CellWidth != 0 ? static_cast<double>(CellHeight) / CellWidth : 1;
  // Scaling the horizontal distance by height over width makes a cell count as square: with cells
  // 40 by 20, a point 40 left and 20 up of the centre gives 20 and 20. The sign flips with the
  // direction because cell 2 lies left of the centre clockwise and right of it otherwise.
  const double a = (Options.Clockwise ? CentreX - x : x - CentreX) * aspect;
  const double b = CentreY - y;
  return ArcTanFull(b, a) * 180 / std::numbers::pi;
}

TSq9Point TSquareOfNine::PlanetRayEnd(double angle) const {
  const double radians = angle * std::numbers::pi / 180;
  // The reverse stretch of PointAngle, so that a ray drawn at an angle reads back as that angle,
  // apart from pixel rounding.
  const double ratio = CellHeight != 0 ? static_cast<double>(CellWidth) / CellHeight : 1;
  const auto dx = static_cast<std::int32_t>(std::nearbyint(std::cos(radians) * ratio * 100));
  const auto dy = static_cast<std::int32_t>(std::nearbyint(std::sin(radians) * 100));
  return TSq9Point{Options.Clockwise ? CentreX - dx : CentreX + dx, CentreY - dy};
}

double Sq9PlanetAngle(const TChartRec& chart, bool helio, std::int32_t object,
                      std::int32_t harmonic, double shift) {
  const double value =
      HarmonicValueOfObject(chart, helio ? 4 : 0, object, harmonic == 0 ? 1 : harmonic);
  // Returned before the shift and the modulo, which would turn the missing marker into an
  // ordinary-looking angle.
  if (IsMissing(value)) return kMissing;
  return FloatMod(360, value + shift);
}

}  // namespace pendrel
