#pragma once
// Program-wide options of the chart figures: how they are picked, snapped,
// marked and labelled. The pick distance is the program's
// PrimitivePickRadius (foundation/program/program_flags.h), which the price
// history's picking reads too.
// ChartingOptions() holds them for the whole program.
#include <cstdint>

namespace pendrel {

class TSpecIniFile;

struct TChartingOptions {
  // Bars searched on either side of a point for a swing high or low while
  // high/low catching is on.
  std::uint8_t High_Low_LookUp_D = 3;
  // Half-size in pixels and colour (0x00BBGGRR) of the anchor marks.
  std::int32_t Primitive_Metka_Radius = 4;
  std::int32_t Primitive_Metka_Color1 = 0x800080;
  // The main window follows the bar under the pointer.
  bool Use_Active_Cursor = true;
  // The drawing and editing hints are shown on the chart.
  bool Use_Design_Hints = true;
  // Several figures can be selected at once.
  bool PD_Charting_Tools_MultiSelection = true;
  // Fibonacci ellipses sized by 0 the inner, 1 the outer radius.
  std::int32_t Primitive_Fib_Ellipse_Adjust_To = 0;
  // Points of the planetary-time texts; not stored, 9 in every run.
  std::int32_t PlanetaryTimeFontSize = 9;
  // Angle texts of more turns than this are written in cycles; 0 never.
  std::int32_t PD_Critical_X_Cycles_For_Angle_Presentation = 5;
  // The main window's "Enable/Disable High/Low Auto Catching" switch: every
  // point handed to a figure is first snapped to a swing high or low. Not
  // stored; off at start.
  bool HighLowCatching = false;
};

// The one set of charting options.
TChartingOptions& ChartingOptions();

// The stored options in the section "OPTIONS" of the program options file
// under their own keys; a missing key keeps the value the options hold.
inline constexpr char kChartingOptionsSection[] = "OPTIONS";
void ReadChartingOptions(const TSpecIniFile& ini, TChartingOptions& options);
void WriteChartingOptions(TSpecIniFile& ini, const TChartingOptions& options);

// The buttons "Free", "45 deg" and "-45 deg" of the charting panel.
enum class TDrawingMode { Free, Up45, Down45 };
// The pointer's y for the next anchor while exactly one anchor is placed:
// on the 45-degree diagonal through the first anchor's pixel (x1, y1), up
// or down; the pointer's own y when drawing freely.
int DiagonalPointerY(TDrawingMode mode, int x1, int y1, int pointer_x, int pointer_y);

}  // namespace pendrel
