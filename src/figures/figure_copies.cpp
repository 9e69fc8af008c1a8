/*
 * Makes new figures from an existing one, either by a round trip through a settings file or by
 * building a fresh TPrimitive whose second time anchor lies 1/n of the way along the source. A
 * typed answer becomes n through ParseHarmonic, and Cycle_Kind then decides the builder: 101 goes
 * to the interval bar, 0 and 100 to the planetary lines. Both builders leave the source unchanged
 * and answer nullptr for a figure or n they do not take. The caller owns the figure returned.
 */
#include "figures/figure_copies.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "astro_kernel/time/planetary_time.h"
#include "figures/kinds/planetary_figures.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"
#include "price/history/price_history.h"

namespace pendrel {

std::string FigureCopyFileName() {
  return ProgramFilePath("Ini") + "copy.ini";
}

std::unique_ptr<TPrimitive> CopyFigureThroughFile(const TPrimitive& source,
                                                  const std::string& file_name) {
  const std::filesystem::path folder =
      std::filesystem::path(platform::NativePath(file_name)).parent_path();
  // The error code keeps a failed folder creation from throwing; whether the copy goes on is
  // decided by UpdateFile alone.
  std::error_code error;
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  {
    TSpecIniFile ini(file_name);
    // Some keys are written only for certain kinds, such as PlLines_H for kind 22, so keys of an
    // earlier copy would stay in the section without this.
    ini.EraseSection("DOUBLE");
    source.WriteIni(ini, "DOUBLE");
    if (!ini.UpdateFile()) return nullptr;
  }
  auto copy = std::make_unique<TPrimitive>(source.Kind, source.TimeBar, source.Owner, 0);
  const TSpecIniFile ini(file_name);
  copy->ReadIni(ini, "DOUBLE", true);
  return copy;
}

std::optional<int> ParseHarmonic(const std::string& answer) {
  const std::string text = TrimShort(answer);
  int n = 0;
  const char* end = text.data() + text.size();
  // The whole text must be the number: "12x" stops before the end and is refused, as are an empty
  // text and one too large for int. "-3" is accepted.
  const auto [ptr, ec] = std::from_chars(text.data(), end, n);
  if (ec != std::errc() || ptr != end || n == 0) return std::nullopt;
  return n;
}

bool TakesHarmonic(const TPrimitive& figure) {
  return figure.Kind == 13 &&
         (figure.Cycle_Kind == 0 || (figure.Cycle_Kind >= 100 && figure.Cycle_Kind <= 110));
}

std::unique_ptr<TPrimitive> HarmonicIntervalBar(const TPrimitive& source, int n) {
  if (n == 0 || source.Kind != 13 || source.Cycle_Kind != 101) return nullptr;
  auto bar = std::make_unique<TPrimitive>(13, source.TimeBar, source.Owner, 101);
  bar->t_min = source.t_min;
  // With anchors 100 and 160, n = 3 gives 120; a negative n = -2 gives 70, on the other side of
  // the first anchor.
  bar->t_max = source.t_min + (source.t_max - source.t_min) / n;
  bar->price_min = source.price_min;
  bar->price_max = source.price_max;
  bar->ClickProceessed = source.ClickCount;
  return bar;
}

std::unique_ptr<TPrimitive> HarmonicPlanetaryLines(const TPrimitive& source, int n) {
  if (n == 0 || source.Kind != 13 || (source.Cycle_Kind != 0 && source.Cycle_Kind != 100) ||
      source.Owner == nullptr || !PlanetaryTimeAvailable())
    return nullptr;
  const TTime_Set& owner = *source.Owner;
  // The planetary scale works on moments, so bar positions are converted here and the result is
  // converted back for t_max.
  const bool by_bar = source.TimeBar == 1;
  const double t1 = by_bar ? owner.AxisPositionToTime(false, source.t_min) : source.t_min;
  const double t2 = by_bar ? owner.AxisPositionToTime(false, source.t_max) : source.t_max;
  TPlanetary_T& scale = ProgramPlanetaryTime();
  const int a = source.Pl_Time_Lines_Obj1;
  const int b = source.Pl_Time_Lines_Obj2;
  const int kind = source.Pl_Time_Lines_Zod;
  // The place is stored packed (degrees.minutes seconds), as the lines draw it.
  const double lon = PackedDMSToDecimal(owner.DLongitude);
  const double lat = PackedDMSToDecimal(owner.DLatitude);
  const double pa = scale.PlanetaryTime(a, b, lon, lat, t1, kind);
  const double pb = scale.PlanetaryTime(a, b, lon, lat, t2, kind);
  if (pa == kNoAnchor || pb == kNoAnchor) return nullptr;
  // The division is made in planetary time, not clock time: from 10 to 40 with n = 3 the target is
  // 20, and the scale is asked for the moment that reaches it.
  const double moment = scale.UniversalTime(a, b, lon, lat, t1, pa + (pb - pa) / n, kind);
  if (moment == kNoAnchor) return nullptr;

  auto copy = std::make_unique<TPrimitive>(13, source.TimeBar, source.Owner, source.Cycle_Kind);
  copy->Cycle_Kind = source.Cycle_Kind;
  copy->t_min = source.t_min;
  copy->price_min = source.price_min;
  copy->price_max = source.price_max;
  copy->t_max = by_bar ? owner.TimeToAxisPosition(moment) : moment;
  copy->ClickProceessed = source.ClickCount;
  // Settings are carried over one by one, so a new one that the harmonic needs must be added here;
  // the file copy gets it through VisitKeys.
  copy->Pl_Time_Lines_Obj1 = a;
  copy->Pl_Time_Lines_Obj2 = b;
  copy->Pl_Time_Lines_Zod = kind;
  copy->Pl_Time_Lines_Point_Angle = source.Pl_Time_Lines_Point_Angle;
  copy->Pl_Time_Lines_MaxLines1 = source.Pl_Time_Lines_MaxLines1;
  copy->Pl_Time_Lines_What_Draw = source.Pl_Time_Lines_What_Draw;
  // Set apart from the source: 35 percent further from white than its colour.
  const auto paler = [](std::int32_t colour) {
    return static_cast<std::int32_t>(
        ColorByValue(0xFFFFFF, static_cast<std::uint32_t>(colour), 0, 100, 135));
  };
  copy->Bar_Color_Plus = paler(source.Bar_Color_Plus);
  copy->Bar_Color_Minus = paler(source.Bar_Color_Minus);
  return copy;
}

}  // namespace pendrel
