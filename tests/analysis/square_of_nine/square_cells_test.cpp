// The Square of Nine's spiral: the layout in both directions, the cell under
// a point, prices and moments to cells and back, the cell moments against
// GNU date in a zone with a daylight-saving change, the weekend rule, the
// angle marks, the mark texts, the point angle and the planet rays.
#include "analysis/square_of_nine/square_cells.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "astro_kernel/time/date_time_text.h"
#include "astro_kernel/time/time_zone_history.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

// A font of 6 pixels a character and 12 a line.
TSq9TextMetrics Metrics() {
  return {[](const std::string& s) { return static_cast<int>(6 * s.size()); },
          [](const std::string&) { return 12; }};
}

struct Position {
  int col, row;
  bool operator==(const Position&) const = default;
};

Position PositionOf(const TSquareOfNine& sq, int k) {
  const TSq9Cell& c = sq.Cell(k);
  return {(c.CellLeft - sq.FirstLeft) / sq.CellWidth, (c.CellTop - sq.FirstTop) / sq.CellHeight};
}

TSquareOfNine Built(int cycles, bool clockwise = true) {
  TSquareOfNine sq;
  sq.Options.Cycles = cycles;
  sq.Options.Clockwise = clockwise;
  sq.BuildSquare(Metrics(), {});
  return sq;
}

TEST(SquareOfNineSpiral, LaysTheRingsOutInBothDirections) {
  const TSquareOfNine sq = Built(5);
  EXPECT_EQ(sq.LaidOut(), 121);
  const std::vector<Position> ring2 = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1},
                                       {1, 0},  {1, 1},   {0, 1},  {-1, 1}};
  for (int k = 2; k <= 9; ++k) EXPECT_EQ(PositionOf(sq, k), ring2[k - 2]) << k;
  EXPECT_EQ(PositionOf(sq, 1), (Position{0, 0}));
  EXPECT_EQ(PositionOf(sq, 25), (Position{-2, 2}));
  EXPECT_EQ(PositionOf(sq, 121), (Position{-5, 5}));
  // The centre and the corners of every ring are the side ends.
  for (int k = 1; k <= 121; ++k) {
    const Position p = PositionOf(sq, k);
    const bool corner = std::abs(p.col) == std::abs(p.row);
    EXPECT_EQ(sq.Cell(k).SideEnd, corner ? 1 : 0) << k;
    EXPECT_EQ(sq.Cell(k).RingNo, std::max(std::abs(p.col), std::abs(p.row)) + 1) << k;
  }
  EXPECT_FALSE(sq.InUse(122));
  // Cell size from the font: 121 cells under 1000 give "999" + 5 across
  // and a line + 1 down; the picture and its centre.
  EXPECT_EQ(sq.CellWidth, 23);
  EXPECT_EQ(sq.CellHeight, 13);
  EXPECT_EQ(sq.Width, 11 * 23 + 2);
  EXPECT_EQ(sq.CentreX, sq.Width / 2);
  EXPECT_EQ(sq.FirstLeft, sq.CentreX - 11);
  const TSquareOfNine anti = Built(5, false);
  EXPECT_EQ(PositionOf(anti, 2), (Position{1, 0}));
  EXPECT_EQ(PositionOf(anti, 9), (Position{1, 1}));
  for (int k = 1; k <= 121; ++k) {
    EXPECT_EQ(PositionOf(anti, k).col, -PositionOf(sq, k).col) << k;
    EXPECT_EQ(PositionOf(anti, k).row, PositionOf(sq, k).row) << k;
  }
}

TEST(SquareOfNineSpiral, CellSizesFollowTheNumbersAndTheFont) {
  struct Case {
    int cycles, initial, step, font;
    bool date_view, square;
    int width, height;
  };
  const Case cases[] = {
      {5, 1, 1, 11, false, false, 3 * 6 + 5, 13},    // 122 units
      {5, 900, 1, 11, false, false, 4 * 6 + 3, 13},  // 1021
      {18, 1, 10, 11, false, false, 5 * 6 + 3, 13},  // 13,691
      {5, 1, 1, 11, true, false, 10 * 6 + 3, 13},    // "99/99/9999"
      {5, 1, 1, 11, false, true, 23, 23},
      {5, 1, 1, 1, false, false, 4, 4},
      {5, 1, 1, 2, true, false, 7, 7},
  };
  for (const Case& c : cases) {
    TSquareOfNine sq;
    sq.Options.Cycles = c.cycles;
    sq.Options.Initial = c.initial;
    sq.Options.Step = c.step;
    sq.Options.FontSize = c.font;
    sq.Options.View = c.date_view ? TSq9View::kDate : TSq9View::kPrice;
    sq.Options.HeightEqualsWidth = c.square;
    sq.MeasureCells(Metrics());
    EXPECT_EQ(sq.CellWidth, c.width) << c.initial << " " << c.font;
    EXPECT_EQ(sq.CellHeight, c.height) << c.initial << " " << c.font;
  }
}

// The cell found from the column and row of a point is the one whose
// rectangle holds it, over every pixel of a small square and both
// directions; the border's half cell hovers nothing.
TEST(SquareOfNineSpiral, TheCellUnderAPointIsTheOneWhoseRectangleHoldsIt) {
  for (bool clockwise : {true, false}) {
    TSquareOfNine sq = Built(5, clockwise);
    for (int y = 0; y < sq.Height; ++y)
      for (int x = 0; x < sq.Width; ++x) {
        int scanned = -1;
        for (int k = 1; sq.InUse(k); ++k) {
          const TSq9Cell& c = sq.Cell(k);
          if (x >= c.CellLeft && x < c.CellLeft + sq.CellWidth && y >= c.CellTop &&
              y < c.CellTop + sq.CellHeight) {
            scanned = k;
            break;
          }
        }
        ASSERT_EQ(sq.CellAtPoint(x, y), scanned) << x << "," << y;
      }
    sq.HoverAt(sq.CentreX, sq.CentreY);
    EXPECT_EQ(sq.HoverCell, 1);
    EXPECT_EQ(sq.HoverRing, 1);
    sq.HoverAt(sq.CellWidth / 2, sq.CentreY);  // the outermost column, at the border
    EXPECT_EQ(sq.HoverCell, -1);
    EXPECT_EQ(sq.MouseX, sq.CellWidth / 2);
    sq.HoverAt(sq.CellWidth / 2 + 1, sq.CentreY);
    EXPECT_EQ(sq.HoverRing, 6);
  }
}

TEST(SquareOfNineSpiral, PricesToCellsAndBack) {
  TSquareOfNine sq = Built(5);
  struct Case {
    int initial, step, scale;
    double price;
    int cell;
  };
  const Case cases[] = {
      {1, 1, 3, 10.7, 10}, {1, 1, 3, 0.5, 1},      {1, 1, 3, -0.5, -1},       {1, 1, 3, 1e10, -1},
      {1, 0, 3, 10, -1},   {1000, 10, 0, 1.5, 51}, {1, 1, 3, 150000, 150000}, {1, 1, 3, 150001, -1},
      {1, 1, 6, 2500, 2},  {0, -2, 3, -8, 5},
  };
  for (const Case& c : cases) {
    sq.Options.Initial = c.initial;
    sq.Options.Step = c.step;
    sq.Options.ScaleIndex = c.scale;
    EXPECT_EQ(sq.CellOfPrice(c.price), c.cell) << c.price << " " << c.step;
  }
  sq.Options = TSq9Options{};
  sq.Options.Step = 0;
  sq.Options.Initial = 7;
  EXPECT_EQ(sq.CellNumber(4), 10);  // k - 1 + I
  sq.Options.Step = 5;
  sq.Options.ScaleIndex = 4;  // 1 cell unit = 10$
  EXPECT_EQ(sq.CellNumber(4), 22);
  EXPECT_DOUBLE_EQ(sq.PriceOfCell(4), 220);
  EXPECT_EQ(CellsPerDollar(0), 1000);
  EXPECT_EQ(CellsPerDollar(6), 0.001);
  EXPECT_EQ(CellsPerDollar(9), 1);
}

// Seconds since 1970 of a moment.
long long Epoch(double moment) {
  return std::llround((moment * 36525 + 2415020 - 2440587.5) * 86400);
}

std::string Gnu(const std::string& arguments) {
  FILE* out = popen(("TZ=America/New_York date " + arguments).c_str(), "r");
  if (out == nullptr) return {};
  char line[128] = {};
  const bool read = std::fgets(line, sizeof line, out) != nullptr;
  pclose(out);
  std::string text = read ? line : "";
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

T_TZ NewYork() {
  T_TZ zone;
  for (const char* line : {"5.0,11,1,2020,2", "4.0,3,14,2021,2", "5.0,11,7,2021,2"}) {
    TZonePeriod period;
    EXPECT_TRUE(ParseZonePeriod(line, period));
    zone.Periods.push_back(period);
  }
  return zone;
}

TEST(SquareOfNineMoments, CellsStartAtOneInTheMorningLocalAndAgreeWithGnuDate) {
  const T_TZ zone = NewYork();
  TSquareOfNine sq;
  sq.Options.Cycles = 5;
  sq.Options.StartYear = 2021;
  sq.Options.StartMonth = 3;
  sq.Options.StartDay = 1;
  sq.Options.Weekend = TSq9Weekend::kWithWeekend;
  sq.BuildSquare(Metrics(), TSq9Zone{&zone, -5, -5});
  EXPECT_EQ(Epoch(sq.Cell(1).CellMoment), std::stoll(Gnu("-d '2021-03-01 01:00' +%s")));
  // A day a cell across the change to summer time on 14 March: the local
  // dates run on day by day.
  for (int k : {1, 2, 13, 14, 15, 16, 40, 121}) {
    const double moment = sq.Cell(k).CellMoment;
    int year, month, day;
    double hours, packed;
    CenturiesToDate(moment + zone.OffsetAtUT(moment, -5) / 24 * kDaysToCenturies, year, month, day,
                    hours, packed);
    char mine[16];
    std::snprintf(mine, sizeof mine, "%04d-%02d-%02d", year, month, day);
    EXPECT_EQ(mine, Gnu("-d @" + std::to_string(Epoch(moment)) + " +%F")) << k;
  }
  // The look-up by moment: each cell's own interval, none before the first
  // cell nor from the last cell's moment on.
  EXPECT_EQ(sq.CellOfMoment(sq.Cell(1).CellMoment), 1);
  EXPECT_EQ(sq.CellOfMoment(sq.Cell(40).CellMoment + 0.5 * kDaysToCenturies), 40);
  EXPECT_EQ(sq.CellOfMoment(sq.Cell(41).CellMoment - 1e-12), 40);
  EXPECT_EQ(sq.CellOfMoment(sq.Cell(1).CellMoment - 1e-9), -1);
  EXPECT_EQ(sq.CellOfMoment(sq.Cell(121).CellMoment), -1);
  EXPECT_EQ(sq.CellOfMoment(1e10), -1);
  sq.MarkMomentCell(0x00FF00, sq.Cell(40).CellMoment + 1e-7);
  EXPECT_EQ(sq.Cell(40).MarkColor, 0x00FF00);
}

TEST(SquareOfNineMoments, NoWeekendSkipsSaturdaysAndSundaysAtMostThirtySteps) {
  TSquareOfNine sq;
  sq.Options.Cycles = 5;
  // Friday 5 March 2021, a day a cell: Monday, Tuesday, ... Friday, Monday.
  sq.Options.StartYear = 2021;
  sq.Options.StartMonth = 3;
  sq.Options.StartDay = 5;
  sq.BuildSquare(Metrics(), {});
  const std::vector<int> weekdays = {6, 2, 3, 4, 5, 6, 2};  // 1 = Sunday
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(WeekdayNumber(sq.Cell(k).CellMoment, -5), weekdays[k - 1]);
  EXPECT_NEAR(sq.Cell(2).CellMoment - sq.Cell(1).CellMoment, 3 * kDaysToCenturies, 1e-15);
  // A week a cell from Saturday 6 March: every step lands on a Saturday, so
  // the next cell is 30 weeks on, still a Saturday.
  sq.Options.StartDay = 6;
  sq.Options.DayStep = 7;
  sq.BuildSquare(Metrics(), {});
  EXPECT_NEAR(sq.Cell(2).CellMoment - sq.Cell(1).CellMoment, 210 * kDaysToCenturies, 1e-12);
  EXPECT_EQ(WeekdayNumber(sq.Cell(2).CellMoment, -5), 7);
}

TEST(SquareOfNineMarks, AngleSetsAroundTheHoveredRing) {
  TSquareOfNine sq = Built(5);
  // Ring 3 holds cells 10 .. 25; cell 15 is at position 5.
  sq.HoverCell = 15;
  sq.HoverRing = 3;
  sq.MarkAngleSet(2);
  std::vector<int> marked;
  for (int k = 1; k <= 121; ++k)
    if (sq.Cell(k).MarkColor != kSq9White) marked.push_back(k);
  EXPECT_EQ(marked, (std::vector<int>{11, 15, 19, 23}));  // positions 1, 5, 9, 13
  EXPECT_EQ(sq.Cell(19).MarkColor, 0x0000FF);
  // 45 degrees on ring 2: nothing.
  sq.ClearAllMarks();
  sq.HoverCell = 5;
  sq.HoverRing = 2;
  sq.MarkAngleSet(0);
  for (int k = 1; k <= 121; ++k) ASSERT_TRUE(sq.Cell(k).CellMarksEmpty()) << k;
  // 60 degrees on ring 4 (24 cells) from position 0, and 120 degrees on
  // ring 3, rounded: 16/3 = 5.33, 10.67, 16.
  sq.HoverCell = 26;
  sq.HoverRing = 4;
  sq.MarkAngleSet(1);
  for (int p : {4, 8, 12, 16, 20, 0}) EXPECT_EQ(sq.Cell(26 + p).MarkColor, 0x95FF94) << p;
  sq.HoverCell = 10;
  sq.HoverRing = 3;
  sq.MarkAngleSet(3);
  for (int p : {5, 11, 0}) EXPECT_EQ(sq.Cell(10 + p).MarkColor, 0x00FF00) << p;
  // One angle further along the ring, negative angles backwards.
  sq.ClearAllMarks();
  sq.HoverCell = 12;
  sq.MarkAtAngle(0x123456, 90);
  EXPECT_EQ(sq.Cell(16).MarkColor, 0x123456);
  sq.MarkAtAngle(0x654321, -45);  // two cells back
  EXPECT_EQ(sq.Cell(10).MarkColor, 0x654321);
  sq.MarkAtAngle(0x111111, 0);
  EXPECT_EQ(sq.Cell(12).MarkColor, 0x111111);
  // Half a cell rounds to even: 0.5 to 0, 1.5 to 2.
  sq.MarkAtAngle(0x333333, 11.25);
  EXPECT_EQ(sq.Cell(12).MarkColor, 0x333333);
  sq.MarkAtAngle(0x444444, 33.75);
  EXPECT_EQ(sq.Cell(14).MarkColor, 0x444444);
  sq.HoverCell = -1;
  sq.MarkAtAngle(0x222222, 0);
  EXPECT_EQ(sq.Cell(12).MarkColor, 0x333333);
}

TEST(SquareOfNineMarks, TheMarkTextCarriesTheFourFields) {
  TSq9Cell cell;
  cell.MarkKind = 2;
  cell.MarkColor = 0x6166FF;
  cell.Framed = 1;
  EXPECT_EQ(cell.CellMarksToText(),
            "2\x01"
            "6383359\x01"
            "0\x01"
            "1");
  TSq9Cell read;
  read.TextToCellMarks(cell.CellMarksToText());
  EXPECT_EQ(read.CellMarksToText(), cell.CellMarksToText());
  EXPECT_FALSE(read.CellMarksEmpty());
  // Missing or unreadable fields keep what the cell had.
  TSq9Cell partial;
  partial.RingMarked = 1;
  partial.TextToCellMarks("1\x01x");
  EXPECT_EQ(partial.MarkKind, 1);
  EXPECT_EQ(partial.MarkColor, kSq9White);
  EXPECT_EQ(partial.RingMarked, 1);
  partial.ResetCell();
  EXPECT_TRUE(partial.CellMarksEmpty());
}

TEST(SquareOfNineAngles, PointAnglesAndPlanetRays) {
  TSquareOfNine sq = Built(5);
  const int cx = sq.CentreX, cy = sq.CentreY;
  struct Case {
    bool clockwise;
    int dx, dy;
    double angle;
  };
  const Case cases[] = {
      {true, -10, 0, 0},    // towards cell 2, left of the centre
      {true, 0, -10, 90},   // straight above
      {false, 0, -10, 90},  //
      {true, 0, 0, 90},     // on the centre
      {true, 10, 0, 180},   //
      {false, 10, 0, 0},    // cell 2 lies to the right
      {true, 0, 10, 270},   // below
  };
  for (const Case& c : cases) {
    sq.Options.Clockwise = c.clockwise;
    EXPECT_NEAR(sq.PointAngle(cx + c.dx, cy + c.dy), c.angle, 1e-9) << c.dx << "," << c.dy;
  }
  // A cell of 23 x 13 counts as square: a point one cell left and one up is
  // at 45 degrees.
  sq.Options.Clockwise = true;
  EXPECT_NEAR(sq.PointAngle(cx - 23, cy - 13), 45, 1e-9);
  const TSq9Point end = sq.PlanetRayEnd(90);
  EXPECT_EQ(end.X, cx);
  EXPECT_EQ(end.Y, cy - 100);
  const TSq9Point zero = sq.PlanetRayEnd(0);
  EXPECT_EQ(zero.X, cx - static_cast<int>(std::nearbyint(100.0 * 23 / 13)));
  sq.Options.Clockwise = false;
  EXPECT_EQ(sq.PlanetRayEnd(0).X, cx + static_cast<int>(std::nearbyint(100.0 * 23 / 13)));
}

}  // namespace
}  // namespace pendrel
