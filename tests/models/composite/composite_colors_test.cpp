/*
 * Checks how the composite colour table moves between memory, its settings file and the
 * distributions that take colours from it. CompositeColors() is shared state: ReadDiagramColors
 * lays the file's values over it, WriteDiagramColors saves it, and the two Apply functions copy
 * entries into a distribution. Each test therefore sets up the table, the file or a distribution
 * first and then compares what the call left behind.
 */
#include "models/composite/composite_colors.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "foundation/drawing/distribution.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "program_state.h"

namespace pendrel {
namespace {

using CompositeColorsTest = test::ProgramStateTest;

// Red goes into the low byte, green into the next and blue above them, so Rgb(119, 0, 119) is
// 0x770077. A part above 255 would spill into its neighbour.
std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return r | g << 8 | b << 16;
}

std::string FileText() {
  // Binary mode keeps the carriage returns, which the line comparisons need.
  std::ifstream in(ProgramFilePath("") + kCompositeColorsFile, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(CompositeColorsTest, DefaultsWithoutAFileAndAllElevenKeysWritten) {
  // The defaults as their red, green and blue parts.
  const TCompositeColors expected = {Rgb(119, 0, 119),   Rgb(255, 16, 255),  Rgb(0, 115, 0),
                                     Rgb(0, 255, 0),     Rgb(255, 0, 0),     Rgb(0, 0, 255),
                                     Rgb(255, 102, 101), Rgb(102, 102, 255), Rgb(255, 255, 255),
                                     Rgb(255, 0, 0),     Rgb(192, 192, 192)};
  EXPECT_EQ(DefaultCompositeColors(), expected);
  ReadDiagramColors();
  EXPECT_EQ(CompositeColors(), expected);

  ASSERT_TRUE(WriteDiagramColors());
  const std::string text = FileText();
  EXPECT_EQ(text.rfind("[COLORS]\r\n", 0), 0u) << text;
  // The section header fills the first ten bytes, so even the first key is found beyond 0.
  std::size_t at = 0;
  for (std::int32_t k = 0; k < kCompositeColorCount; ++k) {
    SCOPED_TRACE(CompositeColorKey(k));
    const std::string line = std::string(CompositeColorKey(k)) + "=" +
                             std::to_string(expected[static_cast<std::size_t>(k)]) + "\r\n";
    const std::size_t found = text.find(line);
    ASSERT_NE(found, std::string::npos) << text;
    EXPECT_GT(found, at);  // in the table's order
    at = found;
  }
}

TEST_F(CompositeColorsTest, MissingKeysKeepTheirColours) {
  {
    TSpecIniFile ini(ProgramFilePath("") + kCompositeColorsFile);
    ini.WriteInteger(kCompositeColorsSection, "SpecPoints_Top_Color", 0x00FF00);
    // A colour name is accepted in place of a number: red must read back as 255.
    ini.WriteString(kCompositeColorsSection, "Predictable_Zones_High", "red");
  }
  // The file lacks this key and the value is no default, so a read that reset the table first
  // would fail below.
  CompositeColors()[kMinHotColor] = 0x123456;
  ReadDiagramColors();
  EXPECT_EQ(CompositeColors()[kTopPointColor], 0x00FF00u);
  EXPECT_EQ(CompositeColors()[kMinHotColor], 0x123456u);
  EXPECT_EQ(CompositeColors()[kPredictabilityHighColor], 255u);
  // A written file reads back the same colours.
  ASSERT_TRUE(WriteDiagramColors());
  const TCompositeColors written = CompositeColors();
  // Resetting the table makes the comparison depend on the file, not on values left in memory.
  CompositeColors() = DefaultCompositeColors();
  ReadDiagramColors();
  EXPECT_EQ(CompositeColors(), written);
}

TEST_F(CompositeColorsTest, DistributionsTakeTheirColours) {
  TDistribution diagram, zones;
  // Four distinct markers show which ends get replaced; 1 and 4 must survive.
  zones.SetColors(1, 2, 3, 4);
  ApplyDiagramColors(diagram);
  const TCompositeColors& c = CompositeColors();
  EXPECT_EQ(diagram.PosFrom, c[kMinHotColor]);
  EXPECT_EQ(diagram.PosTo, c[kMaxHotColor]);
  EXPECT_EQ(diagram.NegFrom, c[kMaxColdColor]);
  EXPECT_EQ(diagram.NegTo, c[kMinColdColor]);
  ApplyClusteringColors(zones);
  EXPECT_EQ(zones.PosFrom, 1u);
  EXPECT_EQ(zones.PosTo, c[kClusteringHighColor]);
  EXPECT_EQ(zones.NegFrom, c[kClusteringLowColor]);
  EXPECT_EQ(zones.NegTo, 4u);
}

}  // namespace
}  // namespace pendrel
