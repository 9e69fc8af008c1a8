#include "models/planetary/phenomena.h"

#include <algorithm>
#include <cmath>

#include "astro_kernel/chart/body_at_time.h"
#include "astro_kernel/chart/zodiac_rulers.h"
#include "astro_kernel/time/planetary_hours.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/zodiac.h"
#include "foundation/files/program_files.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"

namespace pendrel {
namespace {

constexpr double kDay = 1.0 / 36525;
constexpr double kSpanBeforeMoon = 3 * kDay;

const ObjectSet& FastPoints() {
  static const ObjectSet set = ObjectSet::Range(18, 29) | ObjectSet{35, 36, 38, 39};
  return set;
}

bool HoldsAny(const ObjectSet& set, const ObjectSet& of) {
  return !(set & of).Empty();
}

std::string ItemText(const std::string& glyph, const std::string& suffix) {
  return LeftShort(glyph + suffix, kPhenomenaTextMax);
}

// The boundaries of a state on the circle, ascending from 0: n of equal
// width (360 k / n), or the 60 starts of a term table. The states are the
// regions between them, region k beginning at boundary k.
class TBoundaries {
 public:
  static TBoundaries Uniform(std::int32_t n) { return TBoundaries(n, nullptr); }
  static TBoundaries Table(const std::array<double, 60>& starts) {
    return TBoundaries(60, &starts);
  }
  std::int32_t Count() const { return count_; }
  double At(std::int32_t k) const {
    return table_ != nullptr ? (*table_)[static_cast<std::size_t>(k)]
                             : 360.0 * static_cast<double>(k) / count_;
  }
  // The region holding an angle of [0, 360).
  std::int32_t RegionOf(double angle) const {
    if (table_ == nullptr)
      return std::clamp(static_cast<std::int32_t>(std::floor(angle * count_ / 360.0)), 0,
                        count_ - 1);
    std::int32_t k = 0;
    while (k + 1 < count_ && (*table_)[static_cast<std::size_t>(k + 1)] <= angle) ++k;
    return k;
  }
  std::int32_t Wrap(std::int64_t k) const {
    const std::int64_t n = count_;
    return static_cast<std::int32_t>(((k % n) + n) % n);
  }

  // One boundary met in a step: its index and its arc from the step's start.
  struct TMet {
    double Arc;
    std::int32_t Index;
  };
  // The boundaries on the arc that leaves `from` by `arc` degrees (either
  // sign, |arc| <= 180), the start itself left out and the end included,
  // in the order they are met. `met` is reused from step to step.
  void Met(double from, double arc, std::vector<TMet>& met) const {
    met.clear();
    const double length = std::fabs(arc);
    if (length == 0) return;
    const bool forward = arc > 0;
    if (table_ == nullptr) {
      // A few boundaries at most lie on a step's arc: they are counted off
      // from the start's region rather than tried one by one, which would
      // cost the whole table (up to 2,000,000 parts) each step.
      const double scale = count_ / 360.0;
      std::int64_t first, last;
      if (forward) {
        first = static_cast<std::int64_t>(std::floor(from * scale)) + 1;
        last = static_cast<std::int64_t>(std::floor((from + length) * scale));
        for (std::int64_t k = first; k <= last; ++k) Add(met, from, forward, Wrap(k));
      } else {
        first = static_cast<std::int64_t>(std::ceil(from * scale)) - 1;
        last = static_cast<std::int64_t>(std::ceil((from - length) * scale));
        for (std::int64_t k = first; k >= last; --k) Add(met, from, forward, Wrap(k));
      }
      return;
    }
    for (std::int32_t k = 0; k < count_; ++k) {
      const double b = At(k);
      const double d = forward ? FloatMod(360, b - from) : FloatMod(360, from - b);
      if (d > 0 && d < 360 && d <= length) met.push_back({d, k});
    }
    std::sort(met.begin(), met.end(), [](const TMet& a, const TMet& b) { return a.Arc < b.Arc; });
  }

 private:
  TBoundaries(std::int32_t count, const std::array<double, 60>* table)
      : count_(std::max<std::int32_t>(count, 1)), table_(table) {}
  void Add(std::vector<TMet>& met, double from, bool forward, std::int32_t k) const {
    const double b = At(k);
    const double d = forward ? FloatMod(360, b - from) : FloatMod(360, from - b);
    // Rounding may put the start's own boundary a hair inside the arc.
    if (d > 0 && d < 360) met.push_back({d, k});
  }

  std::int32_t count_;
  const std::array<double, 60>* table_;
};

// What an item shows: its text after the object's glyph and its fill.
struct TState {
  std::string Suffix;
  std::uint32_t Fill = kNoRulerColor;
};

TState RulerState(int ruler) {
  if (ruler < 0 || ruler > 9) return {"", kNoRulerColor};
  return {ObjectGlyphs()[static_cast<std::size_t>(ruler)],
          RulerColors[static_cast<std::size_t>(ruler)]};
}

TState SignState(const std::array<std::string, 13>& glyphs, int sign) {
  return {glyphs[static_cast<std::size_t>(sign)], SignColors[static_cast<std::size_t>(sign)]};
}

// The run over the range, shared by the searching kinds.
class TPhenomenaRun {
 public:
  TPhenomenaRun(const TPhenomenaRequest& request, TPhenomenaSky& sky,
                const TPhenomenaProgress& progress)
      : request_(request), sky_(sky), progress_(progress) {
    met_.reserve(64);
  }

  // One angle followed from `start` in steps of `step` while the step's
  // start lies in the range. Every boundary met gives on_cross(moment,
  // region entered, moving backward); with `always_backward` every
  // crossing counts as one moving backward. False when stopped.
  template <typename Angle, typename OnCross>
  bool Search(double start, double step, const Angle& angle, const TBoundaries& boundaries,
              bool always_backward, const OnCross& on_cross) {
    double t = start;
    double a0 = angle(t);
    while (t <= request_.Last) {
      const double t1 = t + step;
      const double a1 = angle(t1);
      if (!IsMissing(a0) && !IsMissing(a1)) {
        const double arc = ArcDifference(a0, a1);
        boundaries.Met(a0, arc, met_);
        const bool backward = arc < 0 || always_backward;
        for (const TBoundaries::TMet& m : met_) {
          const double moment = InterpolateTimeOfAngle(t, t1, a0, a1, boundaries.At(m.Index));
          const std::int32_t region = backward ? boundaries.Wrap(m.Index - 1) : m.Index;
          on_cross(moment, region, arc < 0);
        }
      }
      if (!Step(t)) return false;
      t = t1;
      a0 = a1;
    }
    return true;
  }

  // Reports the step at t; false when the run is to stop.
  bool Step(double t) const {
    if (!progress_) return true;
    // The Moon's search starts before the range: its first steps show 0.
    return progress_(std::clamp(ValueToPixel(0, 100, request_.First, request_.Last, t), 0, 100));
  }

  const TPhenomenaRequest& Request() const { return request_; }
  TPhenomenaSky& Sky() { return sky_; }

 private:
  const TPhenomenaRequest& request_;
  TPhenomenaSky& sky_;
  const TPhenomenaProgress& progress_;
  std::vector<TBoundaries::TMet> met_;
};

void AddItem(TQoraDoubleAndStringList& band, double moment, const std::string& text,
             std::uint32_t fill) {
  band.Add(text, moment, fill, 0, 0);
}

bool MoonSigns(TPhenomenaRun& run, TPhenomenaBands& bands, double step) {
  const TPhenomenaRequest& r = run.Request();
  TPhenomenaSky& sky = run.Sky();
  const auto angle = [&sky](double t) { return sky.Value(1, 0, t); };
  // The band begins with the ingress before the range; no item at its start.
  return run.Search(r.First - kSpanBeforeMoon, step, angle, TBoundaries::Uniform(12), false,
                    [&](double moment, std::int32_t region, bool) {
                      const TState s = SignState(SignGlyphs(), region + 1);
                      AddItem(bands.MainBand, moment, s.Suffix, s.Fill);
                    });
}

// Kinds 1, 3 and 6: one angle per object, a uniform set of boundaries and
// the state of each region.
template <typename StateOf>
bool UniformStates(TPhenomenaRun& run, TPhenomenaBands& bands, double step, int kind,
                   std::int32_t count, const StateOf& state_of) {
  const TPhenomenaRequest& r = run.Request();
  TPhenomenaSky& sky = run.Sky();
  const TBoundaries boundaries = TBoundaries::Uniform(count);
  for (int j = 0; j < 40; ++j) {
    if (!bands.BandSet.Contains(j)) continue;
    const auto angle = [&sky, j, kind](double t) { return sky.Value(j, kind, t); };
    const double at_first = angle(r.First);
    if (IsMissing(at_first)) continue;
    TQoraDoubleAndStringList& band = bands.ObjectBands[static_cast<std::size_t>(j)];
    const std::string& glyph = ObjectGlyphs()[static_cast<std::size_t>(j)];
    const TState first = state_of(boundaries.RegionOf(FloatMod(360, at_first)));
    AddItem(band, r.First, ItemText(glyph, first.Suffix), first.Fill);
    const bool done = run.Search(r.First, step, angle, boundaries, false,
                                 [&](double moment, std::int32_t region, bool) {
                                   const TState s = state_of(region);
                                   AddItem(band, moment, ItemText(glyph, s.Suffix), s.Fill);
                                 });
    if (!done) return false;
  }
  return true;
}

bool Stations(TPhenomenaRun& run, TPhenomenaBands& bands, double step) {
  const TPhenomenaRequest& r = run.Request();
  TPhenomenaSky& sky = run.Sky();
  const auto text = [](const std::string& glyph, bool direct) {
    return ItemText(glyph, direct ? "D" : "#");
  };
  for (int j = 2; j < 40; ++j) {
    if (!bands.BandSet.Contains(j)) continue;
    double la = sky.Value(j, 0, r.First - step);
    double lb = sky.Value(j, 0, r.First);
    if (IsMissing(la) || IsMissing(lb)) continue;
    TQoraDoubleAndStringList& band = bands.ObjectBands[static_cast<std::size_t>(j)];
    const std::string& glyph = ObjectGlyphs()[static_cast<std::size_t>(j)];
    // A motion of exactly 0 counts as retrograde.
    const bool direct = ArcDifference(la, lb) > 0;
    AddItem(band, r.First, text(glyph, direct),
            direct ? kDirectMotionColor : kRetrogradeMotionColor);
    for (double t = r.First; t <= r.Last;) {
      const double t1 = t + step;
      const double lc = sky.Value(j, 0, t1);
      if (!IsMissing(lc)) {
        // Each step's motion is dated at the step's end: the earlier one at
        // t, the later one at t1.
        const double d1 = ArcDifference(la, lb), d2 = ArcDifference(lb, lc);
        if (d1 * d2 < 0) {
          const double moment = LinearInterpolate(t, t1, d1, d2, 0);
          AddItem(band, moment, text(glyph, d2 > 0),
                  d2 > 0 ? kDirectMotionColor : kRetrogradeMotionColor);
        }
        la = lb;
        lb = lc;
      }
      if (!run.Step(t)) return false;
      t = t1;
    }
  }
  return true;
}

// The text of part n of N: its position in the zodiac (or the houses, in
// mundo), whole degrees when the part is a whole number of them.
std::string PartPosition(std::int32_t n, std::int32_t parts, bool in_mundo) {
  const int style = 360 % parts == 0 ? 1 : 5;
  const double position = 360.0 * n / parts;
  return TrimShort(in_mundo ? ZodiacPosToHouseGlyphStr(style, position)
                            : ZodiacPosToStr(style, position));
}

bool Subdivisions(TPhenomenaRun& run, TPhenomenaBands& bands, double step) {
  const TPhenomenaRequest& r = run.Request();
  TPhenomenaSky& sky = run.Sky();
  const int kind = PhenomenaCoordinateKind(r.Coordinate);
  const bool in_mundo = r.Coordinate == kInMundoCoordinate;
  const std::int32_t parts = std::max<std::int32_t>(r.Parts, 1);
  // The angle a subdivision is met by: the duad angle for the terms of
  // the duads.
  const bool duad_angle =
      r.Subdivision == kEgyptianDuadTermsDivision || r.Subdivision == kPtolemaicDuadTermsDivision;
  TBoundaries boundaries = TBoundaries::Uniform(36);
  switch (r.Subdivision) {
    case kEgyptianTermsDivision:
    case kEgyptianDuadTermsDivision:
      boundaries = TBoundaries::Table(EgyptianTerms());
      break;
    case kPtolemaicTermsDivision:
    case kPtolemaicDuadTermsDivision:
      boundaries = TBoundaries::Table(PtolemaicTerms());
      break;
    case kDegreesDivision:
      boundaries = TBoundaries::Uniform(360);
      break;
    case kPartsDivision:
      boundaries = TBoundaries::Uniform(parts);
      break;
    case kClassicDuadsDivision:
    case kModernDuadsDivision:
    case kDuadZodiacDivision:
      boundaries = TBoundaries::Uniform(144);
      break;
    default:
      break;
  }
  // The state of region k; `marked` with the retrograde mark of 'Parts'.
  const auto state_of = [&](std::int32_t k, bool mark, bool backward) -> TState {
    const double start = boundaries.At(k);
    switch (r.Subdivision) {
      case kEgyptianTermsDivision:
      case kEgyptianDuadTermsDivision:
        return RulerState(SubdivisionRuler(1, start));
      case kPtolemaicTermsDivision:
      case kPtolemaicDuadTermsDivision:
        return RulerState(SubdivisionRuler(2, start));
      case kFacesDivision:
        return RulerState(SubdivisionRuler(3, start));
      case kDecanatesDivision:
        return RulerState(SubdivisionRuler(4, start));
      case kDegreesDivision:
        return {std::to_string(k + 1), SignColors[static_cast<std::size_t>(k % 12 + 1)]};
      case kPartsDivision: {
        std::string suffix = PartPosition(k, parts, in_mundo);
        if (mark) suffix += backward && !in_mundo ? "#" : "  ";
        return {suffix, SignColors[static_cast<std::size_t>(k % 12 + 1)]};
      }
      case kClassicDuadsDivision:
        return RulerState(ZodiacRuler(kRulerClassicalDuads, start));
      case kModernDuadsDivision:
        return RulerState(ZodiacRuler(kRulerModernDuads, start));
      case kDuadZodiacDivision: {
        const int s = (SignNumber(start) + SignNumber(FloatMod(360, 12 * start)) - 2) % 12 + 1;
        return SignState(SignGlyphs(), s);
      }
      default:
        return {};
    }
  };
  for (int j = 0; j < 40; ++j) {
    if (!bands.BandSet.Contains(j)) continue;
    const auto angle = [&sky, j, kind, duad_angle](double t) {
      const double a = sky.Value(j, kind, t);
      if (IsMissing(a)) return a;
      return FloatMod(360, duad_angle ? 12 * a : a);
    };
    const double at_first = angle(r.First);
    if (IsMissing(at_first)) continue;
    TQoraDoubleAndStringList& band = bands.ObjectBands[static_cast<std::size_t>(j)];
    const std::string& glyph = ObjectGlyphs()[static_cast<std::size_t>(j)];
    const TState first = state_of(boundaries.RegionOf(at_first), false, false);
    AddItem(band, r.First, ItemText(glyph, first.Suffix), first.Fill);
    // In mundo the parts are counted as met moving backward.
    const bool always_backward = r.Subdivision == kPartsDivision && in_mundo;
    const bool done = run.Search(r.First, step, angle, boundaries, always_backward,
                                 [&](double moment, std::int32_t region, bool backward) {
                                   const TState s = state_of(region, true, backward);
                                   AddItem(band, moment, ItemText(glyph, s.Suffix), s.Fill);
                                 });
    if (!done) return false;
  }
  return true;
}

void PlanetaryHourRulers(TPhenomenaRun& run, TPhenomenaBands& bands) {
  const TPhenomenaRequest& r = run.Request();
  TQoraDoubleAndIntList hours;
  run.Sky().PlanetaryHours(hours, r.HoursPerDay, r.First, r.Last + kDay);
  bands.MainBand.Clear();
  const auto add = [&](double moment, int ruler) {
    const TState s = RulerState(ruler);
    AddItem(bands.MainBand, moment, s.Suffix, s.Fill);
  };
  if (!r.SubdivideHours) {
    for (std::int32_t i = 0; i < hours.Count(); ++i) add(hours.Get(i).Value, hours.Get(i).Int1);
    return;
  }
  const std::array<std::uint8_t, 7>& order = ChaldeanOrder();
  const std::int32_t m = std::max<std::int32_t>(r.HourParts, 1);
  // The last hour has no end to divide by.
  for (std::int32_t i = 0; i + 1 < hours.Count(); ++i) {
    const double start = hours.Get(i).Value, end = hours.Get(i + 1).Value;
    const auto found = std::find(order.begin(), order.end(), hours.Get(i).Int1);
    const std::int32_t i0 =
        found != order.end() ? static_cast<std::int32_t>(found - order.begin()) : 0;
    for (std::int32_t c = 1; c <= m; ++c)
      add(start + (end - start) * (c - 1) / m, order[static_cast<std::size_t>((i0 + c - 1) % 7)]);
  }
}

}  // namespace

int PhenomenaCoordinateKind(int coordinate) {
  static constexpr int kKinds[5] = {0, 4, 7, 2, 5};
  return coordinate >= 0 && coordinate < 5 ? kKinds[coordinate] : 0;
}

double TChartSky::Value(int object, int kind, double moment) {
  return ObjectValueAtTime(object, kind, moment, latitude_, longitude_);
}

void TChartSky::PlanetaryHours(TQoraDoubleAndIntList& hours, int hours_per_day, double first,
                               double last) {
  ComputePlanetaryHoursRange(hours, hours_per_day, longitude_, latitude_, first, last);
}

double PhenomenaFineStep(const ObjectSet& planets) {
  if (HoldsAny(planets, FastPoints())) return kDay / 120;
  if (planets.Contains(1)) return kDay / 36;
  if (HoldsAny(planets, ObjectSet{0, 2, 3, 4})) return kDay / 8;
  return kDay;
}

double PhenomenaStep(const TPhenomenaRequest& r) {
  // Each rule overrides the ones before it.
  double s = kDay;
  if (r.Kind == kPhenomenaMoon) s = kDay / 4;
  if (r.Kind == kPhenomenaSubdivisions) s = kDay / 8;
  const double f = PhenomenaFineStep(r.Planets);
  if (r.Kind == kPhenomenaSubdivisions) {
    switch (r.Subdivision) {
      case kFacesDivision:
        s = kDay / 3;
        break;
      case kDegreesDivision:
      case kClassicDuadsDivision:
      case kModernDuadsDivision:
      case kDuadZodiacDivision:
        s = f;
        break;
      case kPartsDivision:
        s = f * 360 / std::max<std::int32_t>(r.Parts, 1);
        break;
      case kEgyptianDuadTermsDivision:
      case kPtolemaicDuadTermsDivision:
        s = f / 12;
        break;
      default:
        break;
    }
    if (r.Coordinate == kInMundoCoordinate) s = kDay / 144;
  }
  // Mundane positions turn once a day: a day's step would come back to
  // almost the same place. The sectors take the step of the subdivisions
  // in mundo.
  if (r.Kind == kPhenomenaInMundo) s = kDay / 144;
  if (r.Kind == kPhenomenaPhases) s = kDay / 5;
  if (r.Intraday && r.Topocentric) s = std::min(s, r.Planets.Contains(1) ? kDay / 144 : kDay / 24);
  if (r.Intraday && HoldsAny(r.Planets, ObjectSet::Range(18, 29))) s = kDay / 2400;
  return s;
}

ObjectSet PhenomenaBandSet(int kind, const ObjectSet& planets) {
  switch (kind) {
    case kPhenomenaMotion:
      return planets & (ObjectSet::Range(2, 14) | ObjectSet{30});
    case kPhenomenaInMundo:
      return planets & ObjectSet::Range(0, 9);
    case kPhenomenaPhases:
      return planets & ObjectSet::Range(1, 9);
    default:
      return planets;
  }
}

void TPhenomenaBands::Clear() {
  MainBand.Clear();
  for (TQoraDoubleAndStringList& band : ObjectBands) band.Clear();
}

const TQoraDoubleAndStringList& TPhenomenaBands::Band(int object) const {
  if (BandKind == kPhenomenaMoon || BandKind == kPhenomenaHours || object < 0 || object >= 40)
    return MainBand;
  return ObjectBands[static_cast<std::size_t>(object)];
}

bool ComputePhenomena(const TPhenomenaRequest& request, TPhenomenaSky& sky, TPhenomenaBands& bands,
                      const TPhenomenaProgress& progress) {
  bands.Clear();
  bands.BandKind = static_cast<std::uint8_t>(std::clamp(request.Kind, 0, kPhenomenaKindCount - 1));
  bands.BandSet = PhenomenaBandSet(request.Kind, request.Planets);
  const double step = PhenomenaStep(request);
  TPhenomenaRun run(request, sky, progress);
  switch (request.Kind) {
    case kPhenomenaMoon:
      return MoonSigns(run, bands, step);
    case kPhenomenaSigns:
    case kPhenomenaInMundo: {
      const bool mundo = request.Kind == kPhenomenaInMundo;
      const int kind = mundo ? 7 : (request.Sidereal ? 5 : 0);
      const auto& glyphs = mundo ? SectorGlyphs() : SignGlyphs();
      return UniformStates(run, bands, step, kind, 12,
                           [&glyphs](std::int32_t k) { return SignState(glyphs, k + 1); });
    }
    case kPhenomenaMotion:
      return Stations(run, bands, step);
    case kPhenomenaSubdivisions:
      return Subdivisions(run, bands, step);
    case kPhenomenaHours:
      PlanetaryHourRulers(run, bands);
      return true;
    case kPhenomenaPhases:
      return UniformStates(run, bands, step, 9, 8, [](std::int32_t k) {
        return TState{std::to_string(k + 1), PhaseColors[static_cast<std::size_t>(k)]};
      });
    default:
      return true;
  }
}

// ---- the change list and the calendar

std::unique_ptr<TQoraDoubleAndStringList> PhenomenaChangeList(const TPhenomenaBands& bands,
                                                              double first_moment) {
  struct TChange {
    double Value;
    const std::string* Text;
  };
  std::vector<TChange> changes;
  const auto take = [&](const TQoraDoubleAndStringList& band) {
    for (std::int32_t i = 0; i < band.Count(); ++i) {
      const TDoubleAndString& item = band.Get(i);
      if (item.Value != first_moment) changes.push_back({item.Value, &item.Text});
    }
  };
  if (bands.BandKind == kPhenomenaMoon || bands.BandKind == kPhenomenaHours)
    take(bands.MainBand);
  else
    for (const TQoraDoubleAndStringList& band : bands.ObjectBands) take(band);
  // Earliest first; a stable sort keeps the order of the objects at equal
  // moments, as the list's own bubble sort would, without its n^2 passes.
  std::stable_sort(changes.begin(), changes.end(),
                   [](const TChange& a, const TChange& b) { return a.Value < b.Value; });
  auto list = std::make_unique<TQoraDoubleAndStringList>();
  for (const TChange& c : changes) list->Add(*c.Text, c.Value, 0, 0, 0);
  return list;
}

std::string CalendarShortText(const std::string& text) {
  std::string s = text.substr(0, 10);
  if (s.size() == 2) s.insert(1, 1, '\xF7');
  return s;
}

std::vector<std::string> PhenomenaCalendarLines(const TQoraDoubleAndStringList& changes) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(changes.Count()));
  for (std::int32_t i = 0; i < changes.Count(); ++i) {
    const TDoubleAndString& item = changes.Get(i);
    lines.push_back(FloatToFixed(18, 15, item.Value) + '\x01' + CalendarShortText(item.Text));
  }
  return lines;
}

std::string CalendarFileName(const std::string& chosen) {
  return ChangeFileExt(chosen, ".pd_ics");
}

std::string CalendarProgramArgument(const std::string& file) {
  std::string argument;
  for (char c : file) {
    if (c == ' ')
      argument += "%20";
    else
      argument += c;
  }
  return argument;
}

}  // namespace pendrel
