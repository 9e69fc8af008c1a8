#include "models/planetary/planetary_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "astro_events/engine/event_value.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/name_tables.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "models/planetary/line_tables.h"

namespace pendrel {
namespace {

// The coordinate code of the event engine's readers (ChartCoordinate,
// BlockCoordinate) for each line coordinate.
constexpr std::array<int, kLineCoordinateCount> kCoordinateCodes = {0, 2, 1, 5, 4, 6, 10, 13};
// The per-bar table's motion modes; the sidereal and declination longitudes
// have no motion.
constexpr std::array<int, kLineCoordinateCount> kMotionModes = {0, 2, 1, 5, 4, 6, -1, -1};
// The declination longitude is taken at this fixed moment (centuries), the
// obliquity of 2000.
constexpr double kDeclinationLongitudeMoment = 1.0;

constexpr char kRecordEnd = '\x01';
const CharSet kRecordSeparators{kRecordEnd};
const CharSet kFieldSeparators{','};

bool ValidCoordinate(int coordinate) {
  return coordinate >= 0 && coordinate < kLineCoordinateCount;
}

std::string CutText(std::string text) {
  if (text.size() > kLineTextMax) text.resize(kLineTextMax);
  return text;
}

// The short name of an object: its display name without trailing blanks,
// at most 12 characters.
std::string ShortName(int object) {
  if (object < 0 || object >= static_cast<int>(ObjectNames().size())) return {};
  std::string name = TrimRightShort(ObjectNames()[static_cast<std::size_t>(object)]);
  if (name.size() > 12) name.resize(12);
  return name;
}

std::string UpperName(int coordinate) {
  return UpperAscii(LineCoordinateName(coordinate));
}

// Saturating: a far price range gives a quotient past 64 bits.
std::int64_t TruncToInt64(double q) {
  constexpr double kLimit = 9.2e18;
  if (q >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (q <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(std::trunc(q));
}

std::int64_t SpanOf(std::int64_t first, std::int64_t last) {
  std::int64_t d = 0;
  if (__builtin_sub_overflow(last, first, &d) || d == std::numeric_limits<std::int64_t>::min())
    return std::numeric_limits<std::int64_t>::max();
  return d < 0 ? -d : d;
}

// The signed shortest arc from a to b. Neighbouring bars rarely lie half a
// circle apart, so the plain difference serves unless it is outside
// (-180, 180].
double ShortestArc(double a, double b) {
  const double d = b - a;
  return d > -180 && d <= 180 ? d : ArcDifference(a, b);
}

std::int32_t ReadInt(const std::vector<std::string_view>& fields, std::size_t i,
                     std::int32_t default_value) {
  std::int32_t v = 0;
  if (i < fields.size() && StrToIntCheck(fields[i], v)) return v;
  return default_value;
}

std::optional<double> ReadFloat(const std::vector<std::string_view>& fields, std::size_t i) {
  double v = 0;
  if (i < fields.size() && TryStrToFloatAnySep(fields[i], v, 0) && std::isfinite(v)) return v;
  return std::nullopt;
}

// The bar of a moment read from a text form. The nearest bar, so a moment
// written for a bar reads back as that bar whatever its last digit, and a
// moment within half a bar beyond either end of the table still counts as
// that end's bar. Nothing for other moments.
std::optional<std::int32_t> BarOfTextMoment(const TFindDynamic& table, double moment) {
  const std::int32_t n = DynamicBarCount();
  const double first = table.FirstMoment(), last = table.LastMoment();
  const double half_bar = n > 1 ? (last - first) / (n - 1) / 2 : 0;
  if (!(moment >= first - half_bar && moment <= last + half_bar)) return std::nullopt;
  const std::int32_t bar = table.NearestBarOfTime(std::clamp(moment, first, last));
  if (bar < 1 || bar > n) return std::nullopt;
  return bar;
}

}  // namespace

TPlanetsLine::TPlanetsLine(TFindDynamic* dynamic)
    : TLineAbstract(dynamic), Values(1, DynamicBarCount()) {
  ScaleIndex = 0;
  Harmonic = 0;
}

TPlanetsLineSettings TPlanetsLine::Settings() const {
  TPlanetsLineSettings s;
  s.ChartA = ChartA;
  s.ObjectA = ObjectA;
  s.ChartB = ChartB;
  s.ObjectB = ObjectB;
  s.Coordinate = Coordinate;
  s.Quantity = Quantity;
  s.Harmonic = Harmonic;
  s.HarmonicMode = HarmonicMode;
  s.Multiplier = Multiplier;
  s.DensityMode = DensityMode;
  s.Sign = Sign;
  s.ScaleIndex = ScaleIndex;
  return s;
}

std::int64_t TPlanetsLine::CopySpan() const {
  return SpanOf(FirstCopy, LastCopy);
}

double TPlanetsLine::CopyValue(std::int64_t k, std::int32_t bar) const {
  const double v = Values.GetValue(bar);
  return IsMissing(v) ? kMissing : v + static_cast<double>(k) * Step + Base;
}

std::int32_t TPlanetsLine::Bars() const {
  return std::min(DynamicBarCount(), Values.Last());
}

// The raw values r(i), handed over as they are read so that the caller
// works each bar once.
template <class Sink>
bool TPlanetsLine::ForEachRaw(std::int32_t n, Sink&& sink) const {
  if (Dynamic == nullptr || !ValidCoordinate(Coordinate)) return false;
  const auto c = static_cast<std::size_t>(Coordinate);
  if (Quantity == kQuantityVelocity || Quantity == kQuantityAcceleration) {
    const int mode = kMotionModes[c];
    if (mode < 0) return false;
    // Both bodies from the bars, whatever their chart codes: the table gives
    // B's motion minus A's (A's alone for one object).
    for (std::int32_t i = 1; i <= n; ++i)
      sink(i, Quantity == kQuantityVelocity ? Dynamic->BarObjectValue(i, mode, ObjectA, ObjectB)
                                            : Dynamic->BarObjectRate(i, mode, ObjectA, ObjectB));
    return true;
  }
  if (Quantity != kQuantityPosition) return false;
  const bool single = ObjectA == ObjectB && ChartA == ChartB;
  if (Coordinate == kCoordinateDeclinationLongitude &&
      (ObjectB >= kDeclinationLongitudeBodies ||
       (!single && ObjectA >= kDeclinationLongitudeBodies)))
    return false;
  const int code = kCoordinateCodes[c];
  const TChartRec& natal = ProgramCharts()[0];
  // A natal body stands still: its value is read once.
  const auto natal_value = [&](int object) {
    return ChartCoordinate(natal, object, code, natal.Moment);
  };
  const bool natal_a = ChartA == kChartNatal, natal_b = ChartB == kChartNatal;
  const double fixed_a = natal_a ? natal_value(ObjectA) : kMissing;
  const double fixed_b = natal_b ? natal_value(ObjectB) : kMissing;
  // The bar's moment serves the sidereal longitude alone; the declination
  // longitude takes the fixed one.
  const bool sidereal = Coordinate == kCoordinateSidereal;
  const auto bar_value = [&](const TDynamicBar& bar, std::int32_t i, int object) {
    return BlockCoordinate(bar, object, code,
                           sidereal ? Dynamic->TimeOfBar(i) : kDeclinationLongitudeMoment);
  };
  // The bars lie far apart in memory: the longitudes of a bar some bars
  // later are asked for ahead, so that its record arrives while these are
  // worked. Only the speed depends on it.
  constexpr std::int32_t kAhead = 16;
  const auto object_a = static_cast<std::size_t>(std::clamp(ObjectA, 0, 39));
  const auto object_b = static_cast<std::size_t>(std::clamp(ObjectB, 0, 39));
  for (std::int32_t i = 1; i <= n; ++i) {
    if (i + kAhead <= n)
      if (const TDynamicBar* ahead = Dynamic->Bar(i + kAhead)) {
        __builtin_prefetch(&ahead->Longitudes[object_b]);
        if (!single) __builtin_prefetch(&ahead->Longitudes[object_a]);
      }
    const TDynamicBar* bar = Dynamic->Bar(i);
    double b = natal_b ? fixed_b : (bar ? bar_value(*bar, i, ObjectB) : kMissing);
    if (!single && !IsMissing(b)) {
      const double a = natal_a ? fixed_a : (bar ? bar_value(*bar, i, ObjectA) : kMissing);
      b = IsMissing(a) ? kMissing : b - a;
    }
    sink(i, b);
  }
  return true;
}

void TPlanetsLine::Compute(const TPlanetsLineSettings& settings, double price_low,
                           double price_high, std::optional<TStartPoint> start_point) {
  ClearPoints();
  ChartA = settings.ChartA;
  ObjectA = settings.ObjectA;
  ChartB = settings.ChartB;
  ObjectB = settings.ObjectB;
  Coordinate = settings.Coordinate;
  Quantity = settings.Quantity;
  Harmonic = settings.Harmonic;
  HarmonicMode = settings.HarmonicMode;
  Multiplier = settings.Multiplier;
  DensityMode = settings.DensityMode;
  Sign = settings.Sign;
  ScaleIndex = settings.ScaleIndex;
  PriceLow = price_low;
  PriceHigh = price_high;

  // A new history changes the bar count: the series follows it, so neither
  // the computation nor the drawing walks past it.
  const std::int32_t n = DynamicBarCount();
  if (Values.First() != 1 || Values.Last() != n) Values = TDArray(1, n);
  work_.resize(static_cast<std::size_t>(n) + 1);

  // The start point: copy 0 passes through its price at its bar. One whose
  // bar lies outside the series or has no raw value cannot anchor the line.
  StartPoint = TStartPoint{};
  const std::int32_t start_bar =
      start_point && start_point->Bar >= 1 && start_point->Bar <= n ? start_point->Bar : -1;
  double start_raw = kMissing;
  double low = 1e38, high = -1e38;
  // The series goes into Values in one pass at the end, where the 6-byte
  // conversion runs alone rather than beside each bar's reads.
  const auto store = [&](std::int32_t i, double v) {
    work_[static_cast<std::size_t>(i)] = v;
    if (IsMissing(v)) return;
    low = std::min(low, v);
    high = std::max(high, v);
  };

  // Sign, unwrapping and scaling of each raw value as it is read, which also
  // stores the series of a line without a start point. A missing value stays
  // missing and the unwrapping goes on from the last value present, so a gap
  // in the records neither becomes a price nor breaks the curve.
  const double factor =
      HarmonicMode == 0 ? (Harmonic != 0 ? 1.0 / Harmonic : 0.0) : static_cast<double>(Harmonic);
  const double scale = factor * Multiplier;
  const double sign = Sign;
  double previous = kMissing;
  // Inlined into the reading loop, which calls it once per bar.
  const auto unwrap = [&](std::int32_t i, double v) __attribute__((always_inline)) {
    if (i == start_bar) start_raw = v;
    if (!IsMissing(v)) {
      v *= sign;
      if (!IsMissing(previous)) v = previous + ShortestArc(previous, v);
      previous = v;
      v *= scale;
    }
    store(i, v);
  };
  // Without raw values the series is worked on as it stands.
  if (!ForEachRaw(n, unwrap))
    for (std::int32_t i = 1; i <= n; ++i) unwrap(i, Values.GetValue(i));
  if (start_bar != -1 && !IsMissing(start_raw)) {
    StartPoint = *start_point;
    const double offset = start_point->Price - work_[static_cast<std::size_t>(start_bar)];
    low = 1e38;
    high = -1e38;
    for (std::int32_t i = 1; i <= n; ++i) {
      const double v = work_[static_cast<std::size_t>(i)];
      store(i, IsMissing(v) ? v : v + offset);
    }
  }
  Values.SetValues(1, std::span<const double>(work_).subspan(1));
  Values.Minimum = low;
  Values.Maximum = high;
  const bool any_value = low <= high;

  Base = 0;
  const double full_turn = 360 * Multiplier;
  switch (DensityMode) {
    case 1:
      Step = factor != 0 ? full_turn / factor : full_turn;
      break;
    case 2:
      Step = factor != 0 ? NumeralPower(-1) * full_turn / factor : NumeralPower(-1) * full_turn;
      break;
    default:
      Step = full_turn;
      break;
  }

  const double q_first = (PriceLow - high - Base) / Step;
  const double q_last = (PriceHigh - low - Base) / Step;
  if (!any_value) {
    // No bar has a value: no copy can reach the range.
    FirstCopy = LastCopy = 0;
  } else if (Step == 0 || !std::isfinite(q_first) || !std::isfinite(q_last)) {
    Step = 0;
  } else {
    FirstCopy = TruncToInt64(q_first);
    LastCopy = TruncToInt64(q_last);
    if (LastCopy < std::numeric_limits<std::int64_t>::max()) ++LastCopy;
  }

  const std::int64_t span = CopySpan();
  if (LastCopy >= FirstCopy)
    for (std::int64_t j = 0; j <= std::min<std::int64_t>(span, TFlagSet4096::kLast); ++j)
      EnabledCopies.Include(static_cast<int>(j));

  // The count of visible copies; above the copy limit the texts say so
  // whatever it is.
  std::int64_t count = 0;
  if (span <= kMostCopySpan && any_value && n >= 2) {
    for (std::int64_t k = FirstCopy; k <= LastCopy; ++k) {
      if (!EnabledCopies.Contains(static_cast<int>(k - FirstCopy))) continue;
      const double shift = static_cast<double>(k) * Step + Base;
      // A copy wholly on or beyond one end of the range has no value inside.
      if (low + shift >= PriceHigh || high + shift <= PriceLow) continue;
      for (std::int32_t i = 1; i <= n; ++i) {
        const double v = work_[static_cast<std::size_t>(i)];
        if (IsMissing(v)) continue;
        const double price = v + shift;
        if (PriceLow < price && price < PriceHigh) {
          ++count;
          break;
        }
      }
    }
  }
  StatusText = CutText("There are " + IntToShortStr(count) + " Lines");
  if (count == 0) {
    StatusText = "No Planetary Lines";
    ErrorText = StatusText;
  }
  if (span > kMostCopySpan) {
    StatusText = CutText("Too many lines (" + IntToShortStr(span) + ")");
    ErrorText = StatusText;
  }
}

std::string TPlanetsLine::GetCaption() const {
  std::string s = UpperName(Coordinate);
  s += "  ";
  s += ShortName(ObjectB);
  s += ChartTag(ChartB);
  if (!(ObjectA == ObjectB && ChartA == ChartB)) {
    s += "-";
    s += ShortName(ObjectA);
    s += ChartTag(ChartA);
  }
  s += " ";
  s += SignCharacter(Sign);
  if (HarmonicMode == 0) s += "1:";
  s += IntToShortStr(Harmonic);
  s += "H";
  s += " ";
  s += QuantityText(Quantity);
  s += " ";
  s += ScaleText(ScaleIndex);
  // The spacing of copies that density mode 1 gives, as an angle; a
  // harmonic of 0 has none.
  if (DensityMode == 1 && Harmonic != 1 && Harmonic != 0)
    s += "  (DENSITY " + AngleToStr(1, 360.0 / Harmonic) + ")";
  return CutToShort(s);
}

std::unique_ptr<TLineAbstract> TPlanetsLine::Clone() const {
  auto line = std::make_unique<TPlanetsLine>(Dynamic);
  line->Visible = Visible;
  line->Color = Color;
  TPlanetsLineSettings settings = Settings();
  settings.ScaleIndex = -1;
  std::optional<TStartPoint> start;
  if (StartPoint.Bar != -1) start = StartPoint;
  line->Compute(settings, PriceLow, PriceHigh, start);
  line->EnabledCopies = EnabledCopies;
  return line;
}

void TPlanetsLine::CopyTo(std::unique_ptr<TPlanetsLine>& destination) const {
  std::unique_ptr<TLineAbstract> copy = Clone();
  destination.reset(static_cast<TPlanetsLine*>(copy.release()));
}

bool TPlanetsLine::SameAs(const TLineAbstract& other) const {
  const auto* o = dynamic_cast<const TPlanetsLine*>(&other);
  return o != nullptr && o->ObjectA == ObjectA && o->ObjectB == ObjectB &&
         o->Coordinate == Coordinate && o->Quantity == Quantity && o->Harmonic == Harmonic &&
         o->HarmonicMode == HarmonicMode && o->Multiplier == Multiplier &&
         o->DensityMode == DensityMode && o->Sign == Sign;
}

std::string TPlanetsLine::ToText() const {
  std::string s;
  const auto field = [&s](const std::string& text) {
    s += text;
    s += ',';
  };
  for (std::int64_t v : {std::int64_t{ChartA}, std::int64_t{ObjectA}, std::int64_t{ChartB},
                         std::int64_t{ObjectB}, std::int64_t{Coordinate}, std::int64_t{Quantity},
                         std::int64_t{Harmonic}, std::int64_t{HarmonicMode}})
    field(IntToShortStr(v));
  field(FloatToAdaptive(true, Multiplier));
  for (std::int64_t v : {std::int64_t{DensityMode}, std::int64_t{Sign}, std::int64_t{ScaleIndex},
                         std::int64_t{static_cast<std::int32_t>(Color)}})
    field(IntToShortStr(v));
  s += kRecordEnd;

  // Bar -1 lies before the history, so its moment reads back as no start
  // point.
  const auto moment = [this](std::int32_t bar) {
    return Dynamic != nullptr ? Dynamic->TimeOfBar(bar) : 0.0;
  };
  const bool anchored = StartPoint.Bar != -1;
  s += FloatToAdaptive(true, moment(anchored ? StartPoint.Bar : -1));
  s += ',';
  s += FloatToAdaptive(true, anchored ? StartPoint.Price : 0.0);
  s += kRecordEnd;

  s += IntToShortStr(static_cast<long long>(Points.size()));
  s += kRecordEnd;
  for (const TIntersect& p : Points) {
    s += IntToShortStr(p.Copy) + "," + FloatToAdaptive(true, moment(p.Bar)) + "," +
         IntToShortStr(p.Kind);
    s += kRecordEnd;
  }
  return s;
}

void TPlanetsLine::FromText(const std::string& text, double price_low, double price_high) {
  Visible = true;
  const std::vector<std::string_view> records = SplitWords(text, kRecordSeparators);
  const auto fields = [&records](std::size_t r) {
    return r < records.size() ? SplitWords(records[r], kFieldSeparators)
                              : std::vector<std::string_view>{};
  };

  const std::vector<std::string_view> f = fields(0);
  TPlanetsLineSettings s;
  s.ChartA = ReadInt(f, 0, 0);
  s.ObjectA = ReadInt(f, 1, 0);
  s.ChartB = ReadInt(f, 2, 0);
  s.ObjectB = ReadInt(f, 3, 0);
  s.Coordinate = ReadInt(f, 4, 0);
  s.Quantity = ReadInt(f, 5, 0);
  s.Harmonic = ReadInt(f, 6, 1);
  // Only 0 divides; any other code reads as the default, multiply.
  s.HarmonicMode = ReadInt(f, 7, 1) == 0 ? 0 : 1;
  s.Multiplier = ReadFloat(f, 8).value_or(1.0);
  s.DensityMode = static_cast<std::uint8_t>(ReadInt(f, 9, 1));
  s.Sign = ReadInt(f, 10, 1);
  s.ScaleIndex = ReadInt(f, 11, 1);
  Color = static_cast<platform::TColor>(ReadInt(f, 12, 0));

  std::optional<TStartPoint> start;
  const std::vector<std::string_view> sp = fields(1);
  if (Dynamic != nullptr) {
    const std::optional<double> moment = ReadFloat(sp, 0);
    const std::optional<double> price = ReadFloat(sp, 1);
    const std::optional<std::int32_t> bar =
        moment ? BarOfTextMoment(*Dynamic, *moment) : std::nullopt;
    if (bar && price) start = TStartPoint{*bar, *price};
  }
  Compute(s, price_low, price_high, start);

  const std::int32_t count = ReadInt(fields(2), 0, 0);
  for (std::int32_t r = 0; r < count && 3 + static_cast<std::size_t>(r) < records.size(); ++r) {
    const std::vector<std::string_view> p = fields(3 + static_cast<std::size_t>(r));
    const std::optional<double> moment = ReadFloat(p, 1);
    if (!moment || Dynamic == nullptr) continue;
    const std::optional<std::int32_t> bar = BarOfTextMoment(*Dynamic, *moment);
    if (!bar) continue;
    std::int32_t kind = ReadInt(p, 2, 1);
    if (kind < -1 || kind > 1) kind = 1;
    Points.push_back(TIntersect{ReadInt(p, 0, 1), *bar, static_cast<std::int8_t>(kind)});
  }
}

TPlanetsLineHand::TPlanetsLineHand(TFindDynamic* dynamic, double range_low, double range_high,
                                   std::int32_t object_a, std::int32_t object_b,
                                   std::int32_t coordinate, std::int32_t quantity)
    : TLineAbstract(dynamic),
      RangeLow(range_low),
      RangeHigh(range_high),
      ObjectA(object_a),
      ObjectB(object_b),
      Coordinate(coordinate),
      Quantity(quantity),
      Values(1, DynamicBarCount()) {}

std::string TPlanetsLineHand::GetCaption() const {
  return CutToShort(UpperName(Coordinate) + "  " + ShortName(ObjectA) + "-" + ShortName(ObjectB) +
                    " USER");
}

std::unique_ptr<TLineAbstract> TPlanetsLineHand::Clone() const {
  auto line = std::make_unique<TPlanetsLineHand>(Dynamic, RangeLow, RangeHigh, ObjectA, ObjectB,
                                                 Coordinate, Quantity);
  for (std::int32_t i = 1; i <= line->Values.Last(); ++i)
    line->Values.SetValue(i, Values.GetValue(i));
  line->Color = Color;
  return line;
}

bool TPlanetsLineHand::SameAs(const TLineAbstract& other) const {
  const auto* o = dynamic_cast<const TPlanetsLineHand*>(&other);
  return o != nullptr && o->ObjectA == ObjectA && o->ObjectB == ObjectB &&
         o->Coordinate == Coordinate && o->Quantity == Quantity && o->RangeLow == RangeLow &&
         o->RangeHigh == RangeHigh;
}

TLineNatal::TLineNatal(TFindDynamic* dynamic, std::uint8_t natal_object, double multiplier,
                       double harmonic_factor, platform::TColor color, std::int32_t coordinate)
    : TLineAbstract(dynamic),
      NatalObject(natal_object),
      Coordinate(coordinate),
      Multiplier(multiplier),
      HarmonicFactor(harmonic_factor) {
  Color = color;
}

std::optional<double> TLineNatal::Value() const {
  if (NatalObject >= kChartObjectCount) return std::nullopt;
  const TChartRec& natal = ProgramCharts()[0];
  double longitude = kMissing;
  if (Coordinate == kCoordinateGeo) longitude = natal.GeoLongitude[NatalObject];
  if (Coordinate == kCoordinateHelio) longitude = natal.HelioLongitude[NatalObject];
  if (IsMissing(longitude)) return std::nullopt;
  return longitude * Multiplier * HarmonicFactor;
}

std::string TLineNatal::LabelText() const {
  std::string s = ShortName(NatalObject) + "1:" + IntToShortStr(Harmonic) + "H" + "  ";
  s += ScaleText(ScaleIndex);
  if (Coordinate == kCoordinateHelio) s += " HELIO";
  return CutToShort(s);
}

std::string TLineNatal::GetCaption() const {
  return CutToShort("NATAL  " + LabelText());
}

void TLineList::Delete(std::size_t i) {
  if (i < lines_.size()) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
}

bool TLineList::ContainsSame(const TLineAbstract& line) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&line](const auto& member) { return member->SameAs(line); });
}

int PointKindIcon(const TLineAbstract& line) {
  const auto all = [&line](std::int8_t kind) {
    return !line.Points.empty() &&
           std::all_of(line.Points.begin(), line.Points.end(),
                       [kind](const TIntersect& p) { return p.Kind == kind; });
  };
  if (all(-1)) return 0;
  if (all(1)) return 1;
  return 2;
}

}  // namespace pendrel
