#pragma once
// The world map of the eclipse finder and the path window: the map picture
// with the geographic rectangle it covers and the part shown, its fitting
// into a window with zoom, degrees to pixels and back, the towns of
// "AtlasT.twn" with their labels, and the painting of a coverage grid.
//
// A geographic rectangle is left longitude, top latitude, right longitude,
// bottom latitude in degrees, east and north positive. Pixel rectangles are
// the paint box's client rectangle (right and bottom just outside).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/math/rect.h"
#include "platform/emf_picture.h"

namespace pendrel::platform {
class TCanvas;
}

namespace pendrel {

struct TGeoRect {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;
  bool operator==(const TGeoRect&) const = default;
};
double MapRectWidth(const TGeoRect& r);
double MapRectHeight(const TGeoRect& r);

// What the map picture covers, in every window: its west edge lies a little
// beyond 180 W and its poles a little beyond 90 degrees.
inline constexpr TGeoRect kWorldMapRect{-180 * 1.0033467957964146, 90.4, 180.0, -90.7};
// The map picture's file in the program folder.
inline constexpr char kWorldMapFileName[] = "World.emf";

class TMapFile {
 public:
  // The picture from `file_name`; false when it is missing or unreadable,
  // and the built-in outline stands in for it.
  bool LoadFromFile(const std::string& file_name);
  // "World.emf" of the program folder, with both rectangles set to the whole
  // map, as every window makes its map.
  void LoadWorldMap();
  // The picture stretched over `p`; without one, the built-in coast outline
  // in black on white over MapRect's degrees.
  void Draw(platform::TCanvas& canvas, const TRect& p) const;

  platform::TMetafilePicture MapPicture;
  TGeoRect MapRect = kWorldMapRect;
  TGeoRect ViewRect = kWorldMapRect;
};

// The paint box that carries the whole map placed so that `map.ViewRect`
// fills a visible area of `area_width` by `area_height` pixels: its left,
// top, width and height (as Left, Top, Right - Left, Bottom - Top). The
// left and top are 0 or negative when zoomed. `pixel_aspect` is the paint
// box device's AspectX / AspectY.
TRect LayoutMap(int area_width, int area_height, double pixel_aspect, const TMapFile& map);
// The device's AspectX / AspectY.
double PixelAspect(int aspect_x, int aspect_y);

// A place's pixel on `p` showing `g` (rounded).
TPoint DegreesToPixel(const TRect& p, const TGeoRect& g, double lon, double lat);
// A pixel's longitude and latitude.
void PixelToDegrees(const TRect& p, const TGeoRect& g, int x, int y, double& lon, double& lat);

// Town classes of the town file.
inline constexpr int kCapitalTown = 0, kPlainTown = 1, kSmallTown = 2, kCommentLine = 100;
inline constexpr char kTownFileName[] = "AtlasT.twn";

struct TTown {
  std::string TownName;  // at most 32 characters; the whole line of a comment
  double TownLatitude = 0;
  double TownLongitude = 0;
  int TownClass = kPlainTown;

  // One line: "/*" a comment; otherwise name, latitude ("55N45" is 55 deg 45'
  // north, the letter standing for the decimal point of degrees.MMSS), longitude
  // ("151E12", "0W05") and class ("CAP", "SM", else a town), separated by
  // blanks. A value that does not parse is 0.
  static TTown CreateFromLine(std::string_view line);
};
// The towns of the file, line by line, empty lines skipped; none when the
// file is missing.
std::vector<TTown> LoadTowns(const std::string& file_name);

// The y at which a label of a town at (x, y) is written so that it does not
// cover the labels placed before it; `w` is the width of "Yes it is".
int PlaceTownLabel(int x, int y, int w, const std::vector<TRect>& placed);
// The towns over the map: capitals as red dots, towns and small towns as
// squares, names written when the map is wide enough for 55 labels.
void DrawTowns(platform::TCanvas& canvas, const TRect& p, const TGeoRect& g,
               const std::vector<TTown>& towns);

// The colour of a grid value 0..250: 0xFFF500 at 0 to 0xA04FFF at 250
// (0x00BBGGRR).
std::uint32_t CellColor(int value);
// A coverage grid of lon_cells by lat_cells over the map, each cell whose
// value is not 0 and at least min_coverage per cent of 250 as one patch of
// its colour combined by AND with the map (lines show through), centred on
// the cell's place; cells outside `g` are left out.
void DrawCoverageGrid(platform::TCanvas& canvas, const TRect& p, int lon_cells, int lat_cells,
                      const std::function<int(int k, int j)>& value, int min_coverage,
                      const TGeoRect& g);
}  // namespace pendrel
