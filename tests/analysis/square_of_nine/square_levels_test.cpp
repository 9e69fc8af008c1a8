// The Square of Nine's levels and pattern file, and the turning points that
// "Auto" marks: the line text form, the lines of marked cells, the marks and
// lines written and read back, and the turning-point test on the zigzag
// line's raw neighbours with the marking of their cells.
#include "analysis/square_of_nine/square_levels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/square_of_nine/turning_point_pick.h"
#include "foundation/files/settings_file.h"
#include "foundation/time/calendar.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

constexpr double kNone = 1e10;

TSq9TextMetrics Metrics() {
  return {[](const std::string& s) { return static_cast<int>(6 * s.size()); },
          [](const std::string&) { return 12; }};
}

TEST(SquareOfNineLevels, TheTextFormOfALine) {
  TSuppResistLine line{12.5, TLineStyle{0x0000FF, 0x00FFFF, 1, 2}};
  const std::string text = SuppResistLineToText(line);
  EXPECT_EQ(text.substr(0, text.find('\x02')), "12.5");
  TSuppResistLine read;
  TextToSuppResistLine(text, read);
  EXPECT_EQ(read.Level, 12.5);
  EXPECT_EQ(read.Style, line.Style);
  // A decimal comma reads; a level that does not read is no level; a
  // missing style keeps the new line's zeros.
  TSuppResistLine comma;
  TextToSuppResistLine("7,25", comma);
  EXPECT_EQ(comma.Level, 7.25);
  EXPECT_EQ(comma.Style, TLineStyle{});
  TSuppResistLine bad;
  TextToSuppResistLine("", bad);
  EXPECT_EQ(bad.Level, kNone);
  EXPECT_EQ(DefaultLevelStyle(), (TLineStyle{0x0000FF, 0x00FFFF, 0, 1}));
}

TEST(SquareOfNineLevels, MarkedCellsGiveLinesInTheirColours) {
  TSquareOfNine square;
  square.Options.Cycles = 5;
  square.BuildSquare(Metrics(), {});
  square.Cell(12).MarkColor = kSq9AngleColors[0];  // 45 degrees
  square.Cell(20).MarkColor = kSq9AngleColors[1];  // 60 degrees
  square.Cell(30).MarkColor = 0xFF00FF;            // a close catch in fuchsia
  square.Cell(40).Framed = 1;                      // no colour
  square.Cell(149'000).MarkColor = 0x0000FF;       // beyond the square
  const std::vector<TSuppResistLine> lines = MarkedCellLevels(square);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].Level, 12);
  EXPECT_EQ(lines[0].Style, (TLineStyle{0x6166FF, 0x00FFFF, 1, 1}));
  EXPECT_EQ(lines[1].Style, (TLineStyle{0x95FF94, 0x00FFFF, 1, 1}));
  EXPECT_EQ(lines[2].Style, (TLineStyle{0xFF00FF, 0xFF00FF, 0, 1}));
  EXPECT_EQ(lines[3].Style, (TLineStyle{0x808000, 0xFFFFFF, 0, 1}));
  EXPECT_EQ(lines[4].Level, 149'000);
  // The level is the cell's number over the scale.
  square.Options.Initial = 100;
  square.Options.Step = 5;
  square.Options.ScaleIndex = 2;  // 10 units a dollar
  EXPECT_DOUBLE_EQ(MarkedCellLevels(square)[0].Level, (11 * 5 + 100) / 10.0);
  square.Options.Step = 0;
  EXPECT_TRUE(MarkedCellLevels(square).empty());
  EXPECT_EQ(LevelListText(TSuppResistLine{1234.5, {}}), "1234.50");
}

TEST(SquareOfNineLevels, ThePatternFileKeepsTheMarksAndTheLines) {
  test::TempProgramDir dir;
  const std::string file = dir.file("pattern.sq9");
  TSquareOfNine square;
  square.Options.Cycles = 5;
  square.BuildSquare(Metrics(), {});
  square.Cell(3).MarkColor = 0x00FF00;
  square.Cell(3).Framed = 1;
  square.Cell(50).RingMarked = 1;
  square.Cell(50).MarkKind = 2;
  square.Cell(1000).MarkColor = 0xFF0000;  // beyond 121 cells
  const std::vector<TSuppResistLine> lines = {{10.5, {1, 2, 0, 1}}, {20, {3, 4, 1, 2}}};
  {
    TSpecIniFile ini(file);
    ini.WriteString("OLD", "Key", "x");
    ini.EraseAllSections();
    WriteSq9Marks(ini, square, lines);
  }
  {
    const TSpecIniFile ini(file);
    EXPECT_EQ(ini.ReadString("OLD", "Key", ""), "");
    EXPECT_EQ(ini.ReadString("POS", "Pos3", ""),
              "0\x01"
              "65280\x01"
              "0\x01"
              "1");
    EXPECT_EQ(ini.ReadString("POS", "Pos4", "none"), "none");
    EXPECT_EQ(ini.ReadString("POS", "Pos1000", ""),
              "0\x01"
              "16711680\x01"
              "0\x01"
              "0");
    EXPECT_EQ(ini.ReadInteger("SUP", "COUNT", 0), 2);
  }
  // Read into a square built afresh: the marks of the drawn cells come
  // back, the one beyond it does not.
  TSquareOfNine read;
  read.Options.Cycles = 5;
  read.BuildSquare(Metrics(), {});
  std::vector<TSuppResistLine> read_lines = {{1, {}}};
  ReadSq9Marks(TSpecIniFile(file), read, read_lines);
  EXPECT_EQ(read.Cell(3).CellMarksToText(), square.Cell(3).CellMarksToText());
  EXPECT_EQ(read.Cell(50).CellMarksToText(), square.Cell(50).CellMarksToText());
  EXPECT_TRUE(read.Cell(1000).CellMarksEmpty());
  EXPECT_TRUE(read.Cell(4).CellMarksEmpty());
  ASSERT_EQ(read_lines.size(), 2u);
  EXPECT_EQ(read_lines[1].Level, 20);
  EXPECT_EQ(read_lines[1].Style, (TLineStyle{3, 4, 1, 2}));
  // Only the line keys the file has are lines, in the order of their
  // numbers below "COUNT": keys 2 and 0 of a count of 3 give two lines.
  {
    TSpecIniFile ini(file);
    ini.EraseAllSections();
    ini.WriteInteger("SUP", "COUNT", 3);
    ini.WriteString("SUP", "SUP2", SuppResistLineToText(lines[1]));
    ini.WriteString("SUP", "SUP0", SuppResistLineToText(lines[0]));
  }
  ReadSq9Marks(TSpecIniFile(file), read, read_lines);
  ASSERT_EQ(read_lines.size(), 2u);
  EXPECT_EQ(read_lines[0].Level, 10.5);
  EXPECT_EQ(read_lines[1].Level, 20);
  EXPECT_EQ(read_lines[1].Style, (TLineStyle{3, 4, 1, 2}));
  // A huge count, or one past the keys, makes no lines of its own; keys at
  // or past the count, or not in the plain form, are not lines.
  struct Case {
    std::int32_t count;
    std::vector<std::string> keys;
    std::size_t lines;
  };
  for (const Case& c : {Case{2147483647, {"SUP0"}, 1}, Case{2147483647, {"SUP2147483646"}, 1},
                        Case{1000000, {"SUP0", "SUP1"}, 2}, Case{2, {"SUP0", "SUP5"}, 1},
                        Case{5, {"SUP01", "SUP-1", "SUPX", "SUP"}, 0}, Case{-1, {"SUP0"}, 0},
                        Case{3, {"sup1"}, 1}}) {
    SCOPED_TRACE(c.count);
    {
      TSpecIniFile ini(file);
      ini.EraseAllSections();
      ini.WriteInteger("SUP", "COUNT", c.count);
      for (const std::string& key : c.keys)
        ini.WriteString("SUP", key, SuppResistLineToText(lines[0]));
    }
    ReadSq9Marks(TSpecIniFile(file), read, read_lines);
    ASSERT_EQ(read_lines.size(), c.lines);
    for (const TSuppResistLine& line : read_lines) EXPECT_EQ(line.Level, 10.5);
  }
  // A file without sections: no lines, and the marks stay as they were.
  ReadSq9Marks(TSpecIniFile(dir.file("missing.sq9")), read, read_lines);
  EXPECT_TRUE(read_lines.empty());
}

class SquareOfNineTurningPoints : public test::ProgramStateTest {
 protected:
  // Bars with a high of close + 1 and a low of close - 1.
  void Load(const std::vector<double>& closes) {
    double day = DateToCenturies(2020, 1, 6, 15);
    for (double close : closes) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = day;
      bar->Fields[kOpen] = bar->Fields[kClose] = close;
      bar->Fields[kHigh] = close + 1;
      bar->Fields[kLow] = close - 1;
      ASSERT_TRUE(history_.AddBar(std::move(bar)));
      day += DayInCenturies;
    }
    history_.AfterLoad();
  }
  TTime_Set history_{2000, DayInCenturies};
  TQoraDoubleAndDoubleList points_;
};

// Bars 1 .. 10 of the line: bar 2 beside the line's start with its other
// neighbour below (no top), bar 3 a bottom, bar 4 a top, bars 5 and 6 a
// plateau, bar 7 a top, bar 8 beside the line's end with its other
// neighbour above (a bottom).
const std::vector<double> kLine = {kNone, kNone, 9, 5, 7, 6, 6, 8, 3, kNone, kNone};

TEST_F(SquareOfNineTurningPoints, TheLineTurnsWhereBothNeighboursLieOnOneSide) {
  Load({10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
  FindTurningPoints(history_, kLine, points_);
  ASSERT_EQ(points_.Count(), 4);
  const int bars[] = {3, 4, 7, 8};
  const double values[] = {-11, 14, 17, -16};  // minus the Low of a bottom, the High of a top
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(points_.Get(i).X, history_.Bar(bars[i])->Moment) << i;
    EXPECT_EQ(points_.Get(i).Y, values[i]) << i;
  }
  const std::string bottom = TurningPointText(history_, points_.Get(0));
  EXPECT_EQ(bottom.substr(0, 8), "BOTTOM  ");
  EXPECT_NE(bottom.find("  Price: 11.00"), std::string::npos) << bottom;
  EXPECT_EQ(TurningPointText(history_, points_.Get(1)).substr(0, 5), "TOP  ");
  // Fewer than three bars: none.
  TTime_Set two{2000, DayInCenturies};
  for (int i = 1; i <= 2; ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = history_.Bar(i)->Moment;
    bar->Fields = history_.Bar(i)->Fields;
    ASSERT_TRUE(two.AddBar(std::move(bar)));
  }
  FindTurningPoints(two, std::vector<double>{kNone, 5, 9, 5}, points_);
  EXPECT_EQ(points_.Count(), 0);
}

TEST_F(SquareOfNineTurningPoints, TheChosenValuesMarkTheirCells) {
  Load({10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
  // A cell a day from the first bar's date: bar i lies in cell i.
  TSquareOfNine square;
  square.Options.Cycles = 5;
  square.Options.StartYear = 2020;
  square.Options.StartMonth = 1;
  square.Options.StartDay = 6;
  square.Options.Weekend = TSq9Weekend::kWithWeekend;
  square.BuildSquare(Metrics(), {});
  FindTurningPoints(history_, kLine, points_);
  const auto marked = [&square] {
    std::vector<int> cells;
    for (int k = 1; k <= 121; ++k)
      if (!square.Cell(k).CellMarksEmpty()) cells.push_back(k);
    return cells;
  };
  // Only "Low Data": the date cells of the two bottoms.
  MarkTurningPoints(square, points_, {true, true, true, true},
                    TTurningPointMarks{false, false, false, true});
  EXPECT_EQ(marked(), (std::vector<int>{3, 8}));
  EXPECT_EQ(square.Cell(3).MarkColor, kLowDateColor);
  // Every value of the first top alone: its price cell (14) and its date
  // cell (4).
  square.ClearAllMarks();
  MarkTurningPoints(square, points_, {false, true, false, false}, TTurningPointMarks{});
  EXPECT_EQ(marked(), (std::vector<int>{4, 14}));
  EXPECT_EQ(square.Cell(14).MarkColor, kHighPriceColor);
  EXPECT_EQ(square.Cell(4).MarkColor, kHighDateColor);
  // Nothing checked, nothing marked.
  square.ClearAllMarks();
  MarkTurningPoints(square, points_, {false, false, false, false}, TTurningPointMarks{});
  EXPECT_TRUE(marked().empty());
}

}  // namespace
}  // namespace pendrel
