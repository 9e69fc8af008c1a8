// The eclipse map's files: the first byte picks the town file
// ("AtlasT.twn") or the map picture ("World.emf"), the rest is the file.
// Every town's name keeps to its room; the towns are drawn over the whole
// map wide enough for labels and over a map zoomed far in; the picture is
// drawn over both as well.
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "astrology/eclipses/world_map.h"
#include "fuzz_support.h"
#include "platform/canvas.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  pendrel::fuzz::EnsureApplication();
  const std::string& folder = pendrel::fuzz::TempFolder();
  const bool towns_file = data[0] % 2 == 0;
  const std::string path = folder + (towns_file ? "AtlasT.twn" : "World.emf");
  pendrel::fuzz::WriteTempFile(path, pendrel::fuzz::Bytes(data + 1, size - 1));
  // The whole map, 55 labels across; and one zoomed so far that the map is
  // some two billion pixels wide.
  const pendrel::TRect whole{0, 0, 4000, 2000};
  const pendrel::TRect zoomed{-1000000000, -500000000, 1000000000, 500000000};
  QImage image(200, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  pendrel::platform::TCanvas canvas(&image);
  if (towns_file) {
    const std::vector<pendrel::TTown> towns = pendrel::LoadTowns(path);
    for (const pendrel::TTown& town : towns) Check(town.TownName.size() <= 32, "a long town name");
    for (const pendrel::TRect& p : {whole, zoomed})
      pendrel::DrawTowns(canvas, p, pendrel::kWorldMapRect, towns);
  } else {
    pendrel::TMapFile map;
    map.LoadFromFile(path);
    for (const pendrel::TRect& p : {whole, zoomed}) map.Draw(canvas, p);
  }
  return 0;
}
