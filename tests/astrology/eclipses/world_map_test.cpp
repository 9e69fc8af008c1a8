// The eclipse map: the town file's values and labels, the layout of the map
// in a window, degrees and pixels, the painting of a coverage grid, the map
// picture read from a metafile and the built-in outline.
#include "astrology/eclipses/world_map.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "astrology/eclipses/world_outline.h"
#include "emf_builder.h"
#include "foundation/files/program_files.h"
#include "platform/canvas.h"
#include "program_state.h"
#include "test_images.h"

namespace pendrel {
namespace {

using platform::TCanvas;
using test::At;

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

TEST(WorldMapTowns, ValuesClassesAndCommentsOfALine) {
  struct Case {
    const char* line;
    const char* name;
    double lat, lon;
    int kind;
  } cases[] = {
      {"Sydney 33S52 151E12 CAP", "Sydney", -33.8667, 151.2, kCapitalTown},
      {"Greenwich 51N29 0W05", "Greenwich", 51.4833, -0.0833, kPlainTown},
      {"Moscow 55N45 37E37 cap", "Moscow", 55.75, 37.6167, kCapitalTown},
      {"Village 10N30 20E15 sm", "Village", 10.5, 20.25, kSmallTown},
      {"Plain 12.5 -7.25 other", "Plain", 12.5, -7.25, kPlainTown},
      {"Broken xxNyy 1E2x3", "Broken", 0, 0, kPlainTown},
      {"Lonely", "Lonely", 0, 0, kPlainTown},
      {"A_name_that_is_longer_than_thirty_two 1N0 1E0", "A_name_that_is_longer_than_thirt", 1, 1,
       kPlainTown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const TTown town = TTown::CreateFromLine(c.line);
    EXPECT_EQ(town.TownName, c.name);
    EXPECT_NEAR(town.TownLatitude, c.lat, 1e-4);
    EXPECT_NEAR(town.TownLongitude, c.lon, 1e-4);
    EXPECT_EQ(town.TownClass, c.kind);
  }
  const TTown comment = TTown::CreateFromLine("/* Towns of Europe 55N45 37E37");
  EXPECT_EQ(comment.TownClass, kCommentLine);
  EXPECT_EQ(comment.TownName, "/* Towns of Europe 55N45 37E37");
}

class WorldMapFiles : public test::ProgramStateTest {};

TEST_F(WorldMapFiles, TheTownFileSkipsEmptyLinesAndAMissingFileGivesNone) {
  WriteFile(ProgramFilePath("") + kTownFileName,
            "/* capitals\r\nParis 48N52 2E20 CAP\r\n\r\nLyon 45N45 4E50\n");
  const std::vector<TTown> towns = LoadTowns(ProgramFilePath("") + "atlast.TWN");
  ASSERT_EQ(towns.size(), 3u);
  EXPECT_EQ(towns[0].TownClass, kCommentLine);
  EXPECT_EQ(towns[1].TownName, "Paris");
  EXPECT_EQ(towns[2].TownName, "Lyon");
  EXPECT_TRUE(LoadTowns(ProgramFilePath("") + "none.twn").empty());
}

TEST(WorldMapTowns, ALabelInTheWayMovesUpByItsHeight) {
  const std::vector<TRect> placed = {{100, 50, 140, 62}};
  EXPECT_EQ(PlaceTownLabel(103, 50, 45, placed), 38);  // close beside it: stacked
  EXPECT_EQ(PlaceTownLabel(200, 50, 45, placed), 50);  // further right than w
  EXPECT_EQ(PlaceTownLabel(103, 70, 45, placed), 70);  // below it
  // One pass: the label moved up by the second is not compared again with
  // the first.
  const std::vector<TRect> two = {{100, 38, 140, 50}, {100, 50, 140, 62}};
  EXPECT_EQ(PlaceTownLabel(100, 50, 45, two), 38);
}

TEST(WorldMapTowns, NearbyTownsGetStackedLabelsAndCommentsAreNeverDrawn) {
  // Wide enough for labels: 55 labels of "Yes it is" across.
  const TRect p{0, 0, 4000, 2000};
  const TGeoRect g = kWorldMapRect;
  const double step = MapRectWidth(g) / 4000 * 3;  // 3 pixels of longitude
  std::vector<TTown> towns = {TTown::CreateFromLine("/* 10N0 10E0"),
                              {"First", 10, 10, kPlainTown},
                              {"Second", 10, 10 + step, kPlainTown}};
  towns[0].TownLatitude = 10;
  towns[0].TownLongitude = 10;
  QImage image = test::White(p.Right, p.Bottom);
  std::map<std::string, int> label_y;
  {
    TCanvas canvas(&image);
    canvas.OnTextOut = [&](int, int y, std::string_view text, const platform::TFontSpec&) {
      label_y[std::string(text)] = y;
    };
    DrawTowns(canvas, p, g, towns);
  }
  ASSERT_EQ(label_y.size(), 2u);  // the comment wrote nothing
  EXPECT_LT(label_y["Second"], label_y["First"]);
  // Without room for labels only the marks are drawn.
  const TRect narrow{0, 0, 400, 200};
  QImage small = test::White(narrow.Right, narrow.Bottom);
  label_y.clear();
  {
    TCanvas canvas(&small);
    canvas.OnTextOut = [&](int, int y, std::string_view text, const platform::TFontSpec&) {
      label_y[std::string(text)] = y;
    };
    DrawTowns(canvas, narrow, g, towns);
  }
  EXPECT_TRUE(label_y.empty());
  const TPoint at = DegreesToPixel(narrow, g, 10, 10);
  EXPECT_EQ(At(small, at.X, at.Y), platform::clBlue);
}

TEST(WorldMapTowns, TownsOffTheGlobeOrFarOffTheCanvasAreNotDrawn) {
  const TRect p{0, 0, 4000, 2000};
  const TGeoRect g = kWorldMapRect;
  std::vector<TTown> towns = {TTown::CreateFromLine("Edge 0 2151077061 CAP"),
                              {"North", 91, 0, kPlainTown},
                              {"West", 0, -180.5, kSmallTown},
                              {"Nowhere", std::nan(""), 0, kPlainTown},
                              {"Kept", 10, 10, kPlainTown},
                              {"Corner", -90, 180, kCapitalTown}};
  std::vector<std::string> labels;
  QImage image = test::White(p.Right, p.Bottom);
  {
    TCanvas canvas(&image);
    canvas.OnTextOut = [&](int, int, std::string_view text, const platform::TFontSpec&) {
      labels.emplace_back(text);
    };
    DrawTowns(canvas, p, g, towns);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"Kept", "Corner"}));
  // A map zoomed so far that a town on the globe lands millions of pixels
  // away: nothing of it is drawn.
  const TRect zoomed{-1000000000, -500000000, 1000000000, 500000000};
  labels.clear();
  {
    TCanvas canvas(&image);
    canvas.OnTextOut = [&](int, int, std::string_view text, const platform::TFontSpec&) {
      labels.emplace_back(text);
    };
    DrawTowns(canvas, zoomed, g, {{"Far", 80, 170, kCapitalTown}});
  }
  EXPECT_TRUE(labels.empty());
}

TEST(WorldMapLayout, TheWholeMapFillsOneDirectionAndAZoomPutsItsCornerAtTheOrigin) {
  TMapFile map;
  // Wide area: the map's height decides.
  TRect box = LayoutMap(900, 300, 1.0, map);
  EXPECT_EQ(box.Left, 0);
  EXPECT_EQ(box.Top, 0);
  EXPECT_EQ(box.Bottom - box.Top, 300);
  EXPECT_LT(box.Right - box.Left, 900);
  // Tall area: the width decides.
  box = LayoutMap(600, 400, 1.0, map);
  EXPECT_EQ(box.Right - box.Left, 600);
  EXPECT_EQ(box.Bottom - box.Top, 301);  // 600 / (360.6 / 181.1)
  // Zoomed on Europe: the paint box grows and the view's top-left corner
  // lands on the area's origin.
  map.ViewRect = {-10, 60, 30, 35};
  box = LayoutMap(600, 400, 1.0, map);
  const TRect client{0, 0, box.Right - box.Left, box.Bottom - box.Top};
  const TPoint corner = DegreesToPixel(client, map.MapRect, -10, 60);
  EXPECT_NEAR(corner.X + box.Left, 0, 1);
  EXPECT_NEAR(corner.Y + box.Top, 0, 1);
  EXPECT_GT(client.Right, 600);
}

TEST(WorldMapLayout, PixelsAndDegreesGoBothWays) {
  const TRect p{0, 0, 721, 362};
  for (const auto& [lon, lat] : {std::pair{0.0, 0.0}, {151.2, -33.87}, {-179.5, 89.5}}) {
    const TPoint px = DegreesToPixel(p, kWorldMapRect, lon, lat);
    double lon2 = 0, lat2 = 0;
    PixelToDegrees(p, kWorldMapRect, px.X, px.Y, lon2, lat2);
    EXPECT_NEAR(lon2, lon, 0.5);
    EXPECT_NEAR(lat2, lat, 0.5);
  }
  // North is up.
  EXPECT_LT(DegreesToPixel(p, kWorldMapRect, 0, 60).Y, DegreesToPixel(p, kWorldMapRect, 0, 0).Y);
}

// A grid of 36 by 18 cells (10 degrees) with the values given.
struct TestGrid {
  std::map<std::pair<int, int>, int> values;
  int operator()(int k, int j) const {
    const auto it = values.find({k, j});
    return it == values.end() ? 0 : it->second;
  }
};

TEST(WorldMapCells, ACellKeepsItsColourOverWhiteAndTheBlackOfALine) {
  const TRect p{0, 0, 720, 360};
  QImage image = test::White(p.Right, p.Bottom);
  TCanvas canvas(&image);
  // A black line through the cell of (k 18, j 9).
  const double lon = -180 + 360.0 * 18 / 35, lat = -90 + 180.0 * 9 / 17;
  const TPoint c = DegreesToPixel(p, kWorldMapRect, lon, lat);
  canvas.pen = {platform::clBlack, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
  canvas.MoveTo(c.X, 0);
  canvas.LineTo(c.X, p.Bottom);
  TestGrid grid;
  grid.values = {{{18, 9}, 250}, {{5, 5}, 100}, {{7, 7}, 20}};
  DrawCoverageGrid(canvas, p, 36, 18, grid, 10, kWorldMapRect);
  EXPECT_EQ(At(image, c.X + 3, c.Y), CellColor(250));
  EXPECT_EQ(CellColor(250), 0xA04FFFu);
  EXPECT_EQ(CellColor(0), 0xFFF500u);
  EXPECT_EQ(At(image, c.X, c.Y), platform::clBlack);
  // A lunar value of 100 takes the colour of 100 on the 0..250 scale.
  const TPoint five = DegreesToPixel(p, kWorldMapRect, -180 + 360.0 * 5 / 35, -90 + 180.0 * 5 / 17);
  EXPECT_EQ(At(image, five.X, five.Y), CellColor(100));
  // 20 lies below 10 per cent of 250.
  const TPoint seven =
      DegreesToPixel(p, kWorldMapRect, -180 + 360.0 * 7 / 35, -90 + 180.0 * 7 / 17);
  EXPECT_EQ(At(image, seven.X, seven.Y), platform::clWhite);
}

TEST(WorldMapCells, ACellOutsideTheGeographicRectangleIsNotPainted) {
  const TRect p{0, 0, 720, 360};
  QImage image = test::White(p.Right, p.Bottom);
  TCanvas canvas(&image);
  TestGrid grid;
  grid.values = {{{0, 9}, 250}, {{35, 9}, 250}};
  // The view ends short of 180 degrees either way.
  const TGeoRect g{-170, 90, 170, -90};
  DrawCoverageGrid(canvas, p, 36, 18, grid, 0, g);
  for (int x = 0; x < p.Right; ++x)
    for (int y = 0; y < p.Bottom; y += 7) ASSERT_EQ(At(image, x, y), platform::clWhite);
}

TEST_F(WorldMapFiles, AMetafileWithOneRectanglePaintsThePixelsOfItsDegrees) {
  // The picture covers the map rectangle at 10 reference pixels a degree:
  // logical x = (lon - left) * 10, y = (top - lat) * 10.
  const TGeoRect a = kWorldMapRect;
  const auto x = [&](double lon) { return static_cast<int>(std::lround((lon - a.Left) * 10)); };
  const auto y = [&](double lat) { return static_cast<int>(std::lround((a.Top - lat) * 10)); };
  test::EmfBuilder emf(0, 0, static_cast<int>(MapRectWidth(a) * 100),
                       static_cast<int>(MapRectHeight(a) * 100));
  emf.Brush(1, 0, platform::clRed)
      .Select(1)
      .Poly(86, {{x(10), y(30)}, {x(40), y(30)}, {x(40), y(10)}, {x(10), y(10)}});
  WriteFile(ProgramFilePath("") + "world.EMF", emf.Bytes());
  TMapFile map;
  map.LoadWorldMap();
  ASSERT_FALSE(map.MapPicture.Empty());
  const TRect p{0, 0, 721, 362};
  QImage image = test::White(p.Right, p.Bottom);
  {
    TCanvas canvas(&image);
    map.Draw(canvas, p);
  }
  const auto at = [&](double lon, double lat) {
    const TPoint px = DegreesToPixel(p, map.MapRect, lon, lat);
    return At(image, px.X, px.Y);
  };
  EXPECT_EQ(at(25, 20), platform::clRed);
  EXPECT_EQ(at(11, 29), platform::clRed);
  EXPECT_EQ(at(5, 20), platform::clWhite);
  EXPECT_EQ(at(25, 35), platform::clWhite);
  EXPECT_EQ(at(-100, -40), platform::clWhite);
}

TEST(WorldOutline, RingsAreClosedInsideTheFrameAndReachCapeAgulhas) {
  const auto& rings = WorldOutlineRings();
  ASSERT_GT(rings.size(), 100u);
  bool agulhas = false;
  for (const auto& ring : rings) {
    ASSERT_GE(ring.size(), 4u);
    EXPECT_EQ(ring.front().Lon, ring.back().Lon);
    EXPECT_EQ(ring.front().Lat, ring.back().Lat);
    for (const TOutlinePoint& q : ring) {
      const double lon = q.Lon / 100.0, lat = q.Lat / 100.0;
      ASSERT_TRUE(lon >= kWorldMapRect.Left && lon <= kWorldMapRect.Right) << lon;
      ASSERT_TRUE(lat <= kWorldMapRect.Top && lat >= kWorldMapRect.Bottom) << lat;
      if (std::hypot(lon - 20.0, lat + 34.8) < 1.0) agulhas = true;
    }
  }
  EXPECT_TRUE(agulhas);
}

TEST_F(WorldMapFiles, WithoutAPictureTheOutlineIsDrawnBlackOnWhite) {
  TMapFile map;
  map.LoadWorldMap();  // no "World.emf" in the fresh program folder
  ASSERT_TRUE(map.MapPicture.Empty());
  const TRect p{0, 0, 721, 362};
  QImage image(p.Right, p.Bottom, QImage::Format_RGB32);
  image.fill(Qt::red);
  {
    TCanvas canvas(&image);
    map.Draw(canvas, p);
  }
  int black = 0;
  for (int y = 0; y < p.Bottom; ++y)
    for (int x = 0; x < p.Right; ++x) {
      const std::uint32_t c = At(image, x, y);
      ASSERT_TRUE(c == platform::clBlack || c == platform::clWhite) << x << "," << y;
      black += c == platform::clBlack;
    }
  EXPECT_GT(black, 1000);
  // The middle of the Pacific is open sea, and so is the South Atlantic on
  // the latitude where the ring of Fiji steps across 180 degrees.
  const TPoint sea = DegreesToPixel(p, map.MapRect, -150, 0);
  EXPECT_EQ(At(image, sea.X, sea.Y), platform::clWhite);
  const TPoint atlantic = DegreesToPixel(p, map.MapRect, -25, -16.3);
  for (int dy = -2; dy <= 2; ++dy)
    EXPECT_EQ(At(image, atlantic.X, atlantic.Y + dy), platform::clWhite) << dy;
}

}  // namespace
}  // namespace pendrel
