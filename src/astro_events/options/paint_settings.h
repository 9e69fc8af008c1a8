#pragma once
// The program-wide switches of the painters over the per-bar grid, set by
// the main window and the view options and read at every paint, and the
// colours of the learning intervals that the program options give.
#include <cstdint>

namespace pendrel {

struct TGridPaintSettings {
  // How graded event curves are drawn: 0 a presence band, 1 a distribution
  // of coloured cells, 2 and 3 a value curve (the main window sets it from
  // "Colored" and "as Diagram": 1 with "Colored", 2 with "as Diagram" when
  // the model can be drawn as a diagram, 3 with both).
  std::uint8_t CurveMode = 0;
  // The price axis shows the range of the Close (1) or of the first field
  // in use (0).
  std::uint8_t PriceAxisOfClose = 1;
  // Model windows draw their caption box.
  std::uint8_t ShowCaption = 1;
  // The chart selection is drawn, as a line in the marker's pen style (the
  // pen styles' numbers: 0 solid .. 6 inside frame) and colours (0x00BBGGRR).
  std::uint8_t ShowSelection = 1;
  std::uint8_t MarkerPenStyle = 2;
  std::uint32_t MarkerPenColor = 0x0000FF;
  std::uint32_t MarkerBrushColor = 0x0000FF;
  // The events the main chart names at a time (the ZAR strip's "Events").
  std::int32_t MarkedEvents = 8;
};

TGridPaintSettings& GridPaintSettings();

// The training colour (LearningColorRed, LearningColorGreen, blue 255), the
// testing colour (red 255, TestColorGreen, TestColorBlue) and the
// verifying colour VerifyingIntervalDensity per cent of the way from the
// first to the second, as 0x00BBGGRR.
std::uint32_t TrainingIntervalColor();
std::uint32_t TestingIntervalColor();
std::uint32_t VerifyingIntervalColor();

}  // namespace pendrel
