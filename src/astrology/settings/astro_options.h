#pragma once
// The astrology settings that the chart wheels and the chart-data dialog
// read. The astrology settings store fills them at start and writes them
// back at the end; until then they hold the start values below.
#include <cstdint>

namespace pendrel {

struct TZodiacOptions {
  // Section "ZODIAC". On: a wheel's zero direction at nine o'clock with
  // longitudes growing counter-clockwise; off: mirrored, from three o'clock
  // clockwise.
  bool Left_Right_Circle = true;
  // The wheel is turned to the first chart's ascendant, and the wheel labels
  // write the ascendant and descendant with the sign glyph.
  bool Relative_Asc = true;
  // The sign and house sectors of a wheel are filled in their element
  // colours.
  bool Draw_Elements = true;
  // Section "OPTIONS". Signs holding no house cusp are drawn highlighted on
  // technique wheels; a cusp in the same sign as the next one gets "(H)"
  // after its label.
  bool Point_Intercepted_Sign = false;
  bool Point_Intercepted_House = false;
  // Section "CALCULATION": pen widths of applying and separating aspect
  // lines of technique wheels.
  std::int32_t Aspects_Apply_Width = 3;
  std::int32_t Aspects_Separate_Width = 1;

  bool operator==(const TZodiacOptions&) const = default;
};

// The program's wheel options.
TZodiacOptions& ZodiacOptions();

// "Det_0_12_or_0_24" of section "ZODIAC": how times are shown and entered,
// 0 in the 12-hour form with am/pm, 1 in the 24-hour form.
std::uint8_t& TimeDisplayMode();

}  // namespace pendrel
