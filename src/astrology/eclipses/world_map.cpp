/*
 * Draws the world map, its towns and the coverage cells, and converts between degrees and pixels.
 * Drawing and conversion share a pair of rectangles, one in pixels for where the map lies and one
 * in degrees for what it covers; things drawn with the same pair line up. LayoutMap derives the
 * pixel rectangle from the whole map and the visible part, so it can reach past the window's area.
 * The map is a picture from a file or, when none is loaded, outline rings drawn as lines.
 */
#include "astrology/eclipses/world_map.h"

#include <QImage>
#include <QPoint>
#include <cmath>
#include <cstdlib>

#include "astrology/eclipses/world_outline.h"
#include "foundation/files/line_reader.h"
#include "foundation/files/program_files.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/number_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"
#include "platform/canvas.h"
#include "platform/os.h"

namespace pendrel {

namespace {

constexpr std::size_t kTownNameRoom = 32;
constexpr std::size_t kTownValueRoom = 10;
constexpr char kLabelProbe[] = "Yes it is";
constexpr int kLabelsAcross = 55;
// Far past any canvas (2^28 pixels).
constexpr int kFarPixel = 1 << 28;
constexpr platform::TColor kFirstCellColor = 0xFFF500, kSecondCellColor = 0xA04FFF;
constexpr int kFullCover = 250;
constexpr int kHalfTurnHundredths = 18000;

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Round(double x) {
  return static_cast<int>(std::nearbyint(x));
}

// A packed degrees.MMSS value whose decimal point is one of two letters, the
// second making it negative; a value without either is a plain number.
double TownAngle(std::string word, char positive, char negative) {
  if (word.size() > kTownValueRoom) word.resize(kTownValueRoom);
  const std::size_t letter = word.find_first_of(std::string{positive, negative});
  double value = 0;
  if (letter == std::string::npos) {
    if (!StrToFloatPair(word, value)) value = 0;
    return value;
  }
  // Has to be read before the letter is overwritten.
  const bool south_or_west = word[letter] == negative;
  // "51N30" becomes 51.30, read as 51 degrees 30 minutes, thus 51.5. The sign is applied after the
  // conversion, so "0W30" still comes out as -0.5.
  word[letter] = '.';
  if (!StrToFloatPair(word, value)) return 0;
  value = PackedDMSToDecimal(value);
  return south_or_west ? -value : value;
}

}  // namespace

double MapRectWidth(const TGeoRect& r) {
  return std::abs(r.Right - r.Left);
}
// Latitude grows upwards, so Top is normally the larger number; the absolute value makes the order
// of the edges irrelevant.
double MapRectHeight(const TGeoRect& r) {
  return std::abs(r.Top - r.Bottom);
}

bool TMapFile::LoadFromFile(const std::string& file_name) {
  const std::string found = platform::FindFileIgnoringCase(file_name);
  if (found.empty()) {
    // Dropping the former picture makes Draw fall back to the outline rather than show an outdated
    // map.
    MapPicture.Clear();
    return false;
  }
  return MapPicture.LoadFromFile(found);
}

void TMapFile::LoadWorldMap() {
  LoadFromFile(ProgramFilePath("") + kWorldMapFileName);
  // Set whether or not the picture loaded, since the outline is placed by MapRect as well.
  MapRect = kWorldMapRect;
  ViewRect = kWorldMapRect;
}

void TMapFile::Draw(platform::TCanvas& canvas, const TRect& p) const {
  // Right and Bottom of a TRect lie just outside it, while a QRect made from two corners includes
  // both, hence the -1.
  const QRect target(QPoint(p.Left, p.Top), QPoint(p.Right - 1, p.Bottom - 1));
  if (!MapPicture.Empty()) {
    canvas.brush = {platform::clWhite, platform::BrushStyle::Solid};
    canvas.FillRect(target);
    MapPicture.StretchDraw(canvas.Painter(), target);
    return;
  }
  canvas.brush = {platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(target);
  canvas.pen = {platform::clBlack, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
  std::vector<QPoint> points;
  const auto flush = [&] {
    // A line needs two points; a shorter remainder is discarded.
    if (points.size() >= 2) canvas.Polyline(points);
    points.clear();
  };
  for (const std::span<const TOutlinePoint>& ring : WorldOutlineRings()) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const TOutlinePoint& q = ring[i];
      // A ring that crosses 180 degrees steps from one edge of the map to
      // the other there: no line is drawn across the map.
      if (i > 0 && std::abs(q.Lon - ring[i - 1].Lon) > kHalfTurnHundredths) flush();
      // Outline coordinates are hundredths of a degree. A step from 17990 to -17990 differs by
      // 35980, more than the half turn of 18000, so the line before it has been ended and this
      // point begins a new one.
      const TPoint px = DegreesToPixel(p, MapRect, q.Lon / 100.0, q.Lat / 100.0);
      // Neighbouring points that fall on the same pixel are kept once.
      if (points.empty() || points.back() != QPoint(px.X, px.Y)) points.emplace_back(px.X, px.Y);
    }
    flush();
  }
}

TRect LayoutMap(int area_width, int area_height, double pixel_aspect, const TMapFile& map) {
  const TGeoRect& a = map.MapRect;
  const TGeoRect& b = map.ViewRect;
  const double q = pixel_aspect;
  const double w = area_width, h = area_height;
  // The width the view needs for each pixel of height. A view of 360 by 180 degrees with pixel
  // aspect 1 gives 2: in an area of 800 by 600 it would need 1200 pixels, so the width decides and
  // the map becomes 800 by 400.
  const double k = q * (b.Right - b.Left) / (b.Top - b.Bottom);
  int width = 0, height = 0;
  if (Round(h * k) >= area_width) {
    // The view's width fills the area.
    width = Round(MapRectWidth(a) * w / MapRectWidth(b));
    height = Round(width / (q * MapRectWidth(a) / MapRectHeight(a)));
  } else {
    height = Round(MapRectHeight(a) * h / MapRectHeight(b));
    width = Round(height / (q * MapRectHeight(a) / MapRectWidth(a)));
  }
  // Shifts the whole map so that the view's corner falls on the area's origin. With a map from
  // -180 to 180 laid out 1600 pixels wide and a view starting at -90, left is -400.
  const int left = -Round((b.Left - a.Left) * width / (a.Right - a.Left));
  const int top = -Round((b.Top - a.Top) * height / (a.Bottom - a.Top));
  return {left, top, left + width, top + height};
}

double PixelAspect(int aspect_x, int aspect_y) {
  return aspect_y != 0 ? static_cast<double>(aspect_x) / aspect_y : 1.0;
}

TPoint DegreesToPixel(const TRect& p, const TGeoRect& g, double lon, double lat) {
  // Latitude is paired from Bottom to Top on both sides, because pixels grow downwards and degrees
  // northwards.
  return {ValueToPixel(p.Left, p.Right, g.Left, g.Right, lon),
          ValueToPixel(p.Bottom, p.Top, g.Bottom, g.Top, lat)};
}

void PixelToDegrees(const TRect& p, const TGeoRect& g, int x, int y, double& lon, double& lat) {
  // The foundation's interpolation takes the values first, then the pixels.
  lon = LinearInterpolate(g.Left, g.Right, p.Left, p.Right, x);
  lat = LinearInterpolate(g.Top, g.Bottom, p.Top, p.Bottom, y);
}

TTown TTown::CreateFromLine(std::string_view line) {
  TTown town;
  // A comment line stays in the list as an entry of its own class, which DrawTowns skips.
  if (line.substr(0, 2) == "/*") {
    town.TownName = std::string(line.substr(0, kTownNameRoom));
    town.TownClass = kCommentLine;
    return town;
  }
  const CharSet blanks{' '};
  town.TownName = ExtractWordShort(1, line, blanks).substr(0, kTownNameRoom);
  town.TownLatitude = TownAngle(ExtractWordShort(2, line, blanks), 'N', 'S');
  town.TownLongitude = TownAngle(ExtractWordShort(3, line, blanks), 'E', 'W');
  const std::string kind = UpperAscii(ExtractWordShort(4, line, blanks));
  // The comparison is made in upper case, and any other fourth word makes a plain town.
  town.TownClass = kind == "CAP" ? kCapitalTown : kind == "SM" ? kSmallTown : kPlainTown;
  return town;
}

std::vector<TTown> LoadTowns(const std::string& file_name) {
  std::vector<TTown> towns;
  TLineReader reader;
  reader.Open(file_name);
  std::string line;
  while (!reader.Eof()) {
    reader.ReadLine(line, 255);
    if (!line.empty()) towns.push_back(TTown::CreateFromLine(line));
  }
  return towns;
}

int PlaceTownLabel(int x, int y, int w, const std::vector<TRect>& placed) {
  for (const TRect& r : placed) {
    const int h = r.Bottom - r.Top;
    // The middle the new label would have at this rectangle's height. If it lies between top and
    // bottom, edges included, the product is 0 or negative and the label moves up by one height.
    // Against a label from 100 to 112, y = 104 gives m = 110 and -10 * 2 = -20, so y becomes 92,
    // which the later rectangles are then tested with.
    const int m = y + h / 2;
    if (std::abs(r.Left - x) <= w &&
        static_cast<long long>(r.Top - m) * static_cast<long long>(r.Bottom - m) < 1)
      y -= h;
  }
  return y;
}

void DrawTowns(platform::TCanvas& canvas, const TRect& p, const TGeoRect& g,
               const std::vector<TTown>& towns) {
  using namespace platform;
  canvas.font.name = "Arial";
  canvas.pen.mode = PenMode::Copy;
  const int probe = canvas.TextWidth(kLabelProbe);
  // Labels need a map at least 55 probe widths across: a probe of 50 pixels asks for 2750. On a
  // narrower map the towns are marks only.
  const bool labels = kLabelsAcross * probe <= p.Right - p.Left;
  std::vector<TRect> placed;
  for (const TTown& town : towns) {
    if (town.TownClass == kCommentLine) continue;
    // A town off the globe has no place on the map (NaN included).
    if (!(std::abs(town.TownLatitude) <= 90) || !(std::abs(town.TownLongitude) <= 180)) continue;
    const TPoint at = DegreesToPixel(p, g, town.TownLongitude, town.TownLatitude);
    // A zoom can still put a town millions of pixels away: such a town is
    // far off any canvas, and leaving it out keeps its mark and label
    // arithmetic well inside int.
    if (at.X < -kFarPixel || at.X > kFarPixel || at.Y < -kFarPixel || at.Y > kFarPixel) continue;
    const int x = at.X;
    int y = at.Y;
    canvas.pen.style = PenStyle::Solid;
    canvas.brush.style = BrushStyle::Solid;
    const int half = labels ? 2 : 1;
    if (town.TownClass == kCapitalTown) {
      canvas.font.size = 9;
      canvas.font.color = clRed;
      canvas.font.italic = false;
      canvas.pen.color = clRed;
      canvas.brush.color = clRed;
      canvas.Ellipse(x - 2, y - 2, x + 2, y + 2);
    } else {
      canvas.font.size = town.TownClass == kSmallTown ? 7 : 8;
      canvas.font.color = clBlack;
      canvas.font.italic = true;
      canvas.pen.color = clBlue;
      canvas.brush.color = town.TownClass == kSmallTown ? RGBColor(0, 128, 0) : clBlue;
      canvas.Rectangle(x - half, y - half, x + half, y + half);
    }
    if (!labels) continue;
    // Keeps the text's background from covering the map and earlier marks; the next town sets the
    // brush solid again.
    canvas.brush.style = BrushStyle::Clear;
    // Moves the label alone; the town's mark is already drawn at its true place.
    y = PlaceTownLabel(x, y, probe, placed);
    canvas.TextOut(x, y, town.TownName);
    placed.push_back(
        {x, y, x + canvas.TextWidth(town.TownName), y + canvas.TextHeight(town.TownName)});
  }
}

std::uint32_t CellColor(int value) {
  return ColorByValue(kFirstCellColor, kSecondCellColor, 0, kFullCover, value);
}

void DrawCoverageGrid(platform::TCanvas& canvas, const TRect& p, int lon_cells, int lat_cells,
                      const std::function<int(int k, int j)>& value, int min_coverage,
                      const TGeoRect& g) {
  // Cell places run from edge to edge over one interval fewer than there are cells, so a single
  // cell would leave nothing to interpolate over.
  if (lon_cells < 2 || lat_cells < 2) return;
  // Integer division rounds down, and the extra pixel makes neighbours overlap instead of leaving
  // gaps: 800 pixels over 361 cells give 3, not 2.
  const int cw = (p.Right - p.Left) / lon_cells + 1;
  const int ch = (p.Bottom - p.Top) / lat_cells + 1;
  // One patch, refilled per cell; its spare column and row stay white,
  // which leaves the map under them as it is.
  QImage patch(cw + 1, ch + 1, QImage::Format_RGB32);
  patch.fill(Qt::white);
  // Turns per cent into the cells' own scale, where 250 is full cover: 30 per cent becomes 75.
  const int threshold = Round(min_coverage * kFullCover / 100.0);
  for (int k = 0; k < lon_cells; ++k) {
    // The cell's place as the grid computes it.
    const double lon = LinearInterpolate(-180, 180, 0, lon_cells - 1, k);
    // The product is positive when both edges lie on the same side of the cell, thus when it is
    // out of view. It works for either order of the edges and keeps a cell exactly on one.
    if ((g.Left - lon) * (g.Right - lon) > 0) continue;
    for (int j = 0; j < lat_cells; ++j) {
      const int v = value(k, j);
      // Zero is tested separately because a least coverage of 0 gives a threshold of 0, which
      // would let empty cells through.
      if (v == 0 || v < threshold) continue;
      const double lat = LinearInterpolate(-90, 90, 0, lat_cells - 1, j);
      if ((g.Top - lat) * (g.Bottom - lat) > 0) continue;
      const QColor c = platform::ToQColor(CellColor(v));
      for (int yy = 0; yy < ch; ++yy) {
        auto* line = reinterpret_cast<QRgb*>(patch.scanLine(yy));
        for (int xx = 0; xx < cw; ++xx) line[xx] = c.rgb();
      }
      const TPoint at = DegreesToPixel(p, g, lon, lat);
      // Centres the patch on the cell's point. Combining by AND keeps black map lines black and
      // gives white ground the cell's colour.
      canvas.DrawAnd(at.X - cw / 2, at.Y - ch / 2, patch);
    }
  }
}

}  // namespace pendrel
