/*
 * Tabulates, on a half-day grid, how far the angle of a body or between two bodies has advanced,
 * and answers from the tables both the angle at a moment and the moment of an angle.
 * BuildMetricsCache computes a chart for each grid moment, adds up the angles without wrapping at
 * 360 and writes one fixed-size record per pair; TPlanetary_T reads that file on first need and
 * finds records through an index by kind and pair. The ascendant and midheaven have no records and
 * are computed on request. Queries call EnsureLoaded before they look up a record, while Record,
 * SideValue and Interpolate rely on their callers for that. Loaded and missing state belongs to
 * each scale; the hooks and the count of cache writes are shared by the program.
 */
#include "astro_kernel/time/planetary_time.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/reduction/place_angles.h"
#include "astro_kernel/time/date_time_text.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/files/byte_fields.h"
#include "foundation/files/program_files.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"

namespace pendrel {
namespace {

// The last grid point whose neighbours on both sides exist, and the first
// that has a neighbour below it.
constexpr int kLastInner = kPlanetaryGridValues - 3;  // 107,997
// With k kept between these two bounds, every slot from k - 2 to k + 2 lies inside the 108,000
// values, which the three-point parabolas need in either direction.
constexpr int kFirstInner = 2;
// Three 4-byte integers, one flag byte and four 8-byte doubles come before the values: 12 + 1 + 32
// = 45.
constexpr std::size_t kValuesOffset = 45;

// These two depend on the place as well as the moment, so no table can hold them, and each query
// branches on this test before it looks for a record.
bool IsPlaceBody(int body) {
  return body == kBodyAscendant || body == kBodyMidheaven;
}

bool InGrid(std::int64_t k) {
  return k >= kFirstInner && k <= kLastInner;
}

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char above 127 can be.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// Two points a day, so 108,000 values span 54,000 days, a little under 148 years.
double PlanetaryGridStep() {
  return DayInCenturies / 2;
}

// Slots count from 1 here: j = 1 is the start of the grid and j = 3 one day later.
double PlanetaryGridMoment(int j) {
  return kPlanetaryGridStart + (j - 1) * PlanetaryGridStep();
}

// Counts whole steps since the start, which is one less than the slot PlanetaryGridMoment takes:
// the moment of j = 5 gives 4. A result k thus means that the moment lies between slots k + 1 and
// k + 2, and the interpolation and the searches below build on that offset.
std::int64_t PlanetaryGridIndex(double moment) {
  // A grid moment computed from its index must give that index back, not
  // the one below: a ten-millionth of a step is allowed for rounding.
  const double k = std::trunc((moment - kPlanetaryGridStart) / PlanetaryGridStep() + 1e-7);
  // Written as a negated comparison so that NaN fails it too. Converting NaN or a value too large
  // for the integer type would be undefined; -1 lies outside the grid, so callers treat such
  // moments as not covered.
  if (!(std::abs(k) < 1e15)) return -1;
  return static_cast<std::int64_t>(k);
}

// The fields are packed without padding, so the doubles start at odd offsets such as 13 and go
// through PutField rather than a struct copy. A record with fewer values than the grid is filled
// up with zeros, which keeps every record the same length.
void EncodePlanetaryRecord(const TPlanetaryRecord& record, std::string& out) {
  out.assign(kPlanetaryRecordBytes, '\0');
  auto* at = reinterpret_cast<std::uint8_t*>(out.data());
  PutField(at + 0, record.BodyA);
  PutField(at + 4, record.BodyB);
  PutField(at + 8, record.Kind);
  PutField(at + 12, record.NonMonotonic);
  PutField(at + 13, record.Period);
  PutField(at + 21, record.MeanDeviation);
  PutField(at + 29, record.MaxDeviation);
  PutField(at + 37, record.MeanStep);
  for (std::size_t j = 0; j < kPlanetaryGridValues; ++j)
    PutField(at + kValuesOffset + 8 * j, j < record.Values.size() ? record.Values[j] : 0.0);
}

// Mirrors EncodePlanetaryRecord offset by offset; a change to one needs the same change in the
// other, and files written before it no longer fit. Input that is too short returns false before
// the record is touched, and bytes beyond one record are ignored.
bool DecodePlanetaryRecord(std::string_view bytes, TPlanetaryRecord& record) {
  static_assert(kValuesOffset + 8 * kPlanetaryGridValues == kPlanetaryRecordBytes);
  if (bytes.size() < kPlanetaryRecordBytes) return false;
  const auto* at = reinterpret_cast<const std::uint8_t*>(bytes.data());
  record.BodyA = GetField<std::int32_t>(at + 0);
  record.BodyB = GetField<std::int32_t>(at + 4);
  record.Kind = GetField<std::int32_t>(at + 8);
  record.NonMonotonic = GetField<std::uint8_t>(at + 12);
  record.Period = GetField<double>(at + 13);
  record.MeanDeviation = GetField<double>(at + 21);
  record.MaxDeviation = GetField<double>(at + 29);
  record.MeanStep = GetField<double>(at + 37);
  record.Values.resize(kPlanetaryGridValues);
  for (std::size_t j = 0; j < kPlanetaryGridValues; ++j)
    record.Values[j] = GetField<double>(at + kValuesOffset + 8 * j);
  return true;
}

namespace {

// Counts the cache files written, so a scale that found none knows when
// looking again can help.
std::atomic<std::uint64_t>& CacheWrites() {
  // A function-local static is constructed on first use, so a count is available even to code that
  // runs during static initialisation.
  static std::atomic<std::uint64_t> writes{0};
  return writes;
}

std::string CachePath() {
  return ProgramFilePath("") + TPlanetary_T::MetricsCacheFileName();
}

}  // namespace

bool WritePlanetaryCache(const std::string& path, std::span<const TPlanetaryRecord> records) {
  // One buffer is reused for each encoded record, and the whole file is built in memory before it
  // is written. At 864,045 bytes a record the full set takes about 90 MB, hence the reserve before
  // the loop.
  std::string bytes, one;
  bytes.reserve(records.size() * kPlanetaryRecordBytes);
  for (const TPlanetaryRecord& r : records) {
    EncodePlanetaryRecord(r, one);
    bytes += one;
  }
  if (!platform::WriteFileAtomic(path, bytes)) return false;
  // Counted only after the write has succeeded, because a new count makes scales that found no
  // file look again.
  ++CacheWrites();
  return true;
}

// Kind 0 gives 52 pairs: 49 with a first body of 0 to 6, and bodies 7, 8 and 9 only with
// themselves. Kind 1 drops the pairs of the Moon with another body, and kind 2 has single bodies 1
// to 9 only. The list sets both what BuildMetricsCache writes and what LoadCache demands, so a
// longer list makes existing files count as incomplete.
const std::vector<PlanetaryPair>& PlanetaryCachePairs() {
  static const std::vector<PlanetaryPair> pairs = [] {
    std::vector<PlanetaryPair> p;
    for (int kind = 0; kind <= 1; ++kind) {
      for (int a = 0; a <= 9; ++a) {
        for (int b = a; b <= 9; ++b) {
          if (a >= 7 && b != a) continue;
          if (kind == 1 && a != b && (a == kObjMoon || b == kObjMoon)) continue;
          p.push_back({a, b, kind});
        }
      }
    }
    for (int a = 1; a <= 9; ++a) p.push_back({a, a, 2});
    return p;
  }();
  return pairs;
}

// One mutable set for the whole program. Both hooks may be left empty: without a builder a missing
// cache stays missing, and without a gauge loading shows no progress.
PlanetaryCacheHooks& PlanetaryTimeHooks() {
  static PlanetaryCacheHooks hooks;
  return hooks;
}

// Nothing is read here; -1 marks a pair without a record, so Record gives null until a load has
// filled the index.
TPlanetary_T::TPlanetary_T(std::string cache_file_name) : file_name_(std::move(cache_file_name)) {
  for (auto& table : index_)
    for (auto& row : table) row.fill(-1);
}

// Names are compared without regard to case.
bool TPlanetary_T::IsCacheFor(std::string_view cache_file_name) const {
  return Upper(file_name_) == Upper(cache_file_name);
}

namespace {

// A file whose size is not a whole number of records, or fewer records than
// the scale's pairs, was cut (a full disk, a copy broken off): it counts as
// missing.
bool CacheSizeWhole(const std::string& path) {
  std::error_code error;
  // The overload with an error code does not throw, so a file that does not exist ends up as false
  // in the return below.
  const std::uintmax_t size = std::filesystem::file_size(platform::NativePath(path), error);
  return !error && size % kPlanetaryRecordBytes == 0 &&
         size / kPlanetaryRecordBytes >= PlanetaryCachePairs().size();
}

}  // namespace

// Asks for a build at most once per call: before reading when the size is wrong, or after reading
// when whole records still leave a pair out. If the build was already offered, whatever the file
// then holds is accepted, so a user who declines is not asked twice. The three parameters are
// unused.
void TPlanetary_T::LoadCache(int /*flag*/, double /*longitude*/, double /*latitude*/) {
  const std::string path = CachePath();
  bool offered = false;
  if (!CacheSizeWhole(path) && PlanetaryTimeHooks().BuildMissingCache) {
    offered = true;
    PlanetaryTimeHooks().BuildMissingCache();
  }
  // Has to follow the offer above, so that a cache built just now is the one read.
  ReadCacheRecords(path);
  if (missing_ || offered || !PlanetaryTimeHooks().BuildMissingCache) return;
  // Whole records that still lack a pair of the scale (damaged ones).
  const bool complete =
      std::all_of(PlanetaryCachePairs().begin(), PlanetaryCachePairs().end(),
                  [this](const PlanetaryPair& p) { return Record(p.a, p.b, p.kind) != nullptr; });
  if (complete) return;
  PlanetaryTimeHooks().BuildMissingCache();
  ReadCacheRecords(path);
}

// Starts from empty tables, so pointers obtained from Record earlier must not be kept across a
// reload. A file that cannot be opened leaves the path and the write count behind for EnsureLoaded
// to compare.
void TPlanetary_T::ReadCacheRecords(const std::string& path) {
  records_.clear();
  for (auto& table : index_)
    for (auto& row : table) row.fill(-1);

  std::ifstream in(platform::NativePath(path), std::ios::binary);
  missing_ = !in;
  if (missing_) {
    missing_path_ = path;
    missing_writes_ = CacheWrites();
    return;
  }
  in.seekg(0, std::ios::end);
  const auto size = static_cast<std::uint64_t>(in.tellg());
  in.seekg(0);
  // Only whole records count: a cut-off tail (of a cache the user chose not
  // to build again) is left out.
  const std::uint64_t count = size / kPlanetaryRecordBytes;
  TProgressGaugeRef* gauge = PlanetaryTimeHooks().LoadGauge;
  if (gauge) gauge->SetVisible(true);
  std::string bytes(kPlanetaryRecordBytes, '\0');
  for (std::uint64_t n = 0; n < count; ++n) {
    if (n % 5 == 0 && gauge) {
      gauge->SetProgress(static_cast<std::int32_t>(n * 100 / count));
      ProcessPendingMessages();
    }
    // A short read ends the loop and keeps the records already taken in.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(kPlanetaryRecordBytes))) break;
    auto record = std::make_shared<TPlanetaryRecord>();
    if (!DecodePlanetaryRecord(bytes, *record)) break;
    const int a = record->BodyA, b = record->BodyB, kind = record->Kind;
    // A record that names no pair of the scale is kept out of the tables.
    if (a < 0 || a > 9 || b < 0 || b > 9 || kind < 0 || kind > 2) continue;
    // The position is taken before the push, so it is the slot the new record will occupy. Both
    // orders of the pair point to it, and if a pair occurs twice in the file the later record is
    // the one found.
    const int index = static_cast<int>(records_.size());
    records_.push_back(std::move(record));
    index_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(a)]
          [static_cast<std::size_t>(b)] = index;
    index_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(b)]
          [static_cast<std::size_t>(a)] = index;
  }
  if (gauge) gauge->SetVisible(false);
  loaded_ = true;
}

// Tries again after a miss only when the path differs or the write count has moved on. Once
// records are loaded, later cache writes are not picked up through this method.
void TPlanetary_T::EnsureLoaded() {
  if (loaded_) return;
  // The event engine asks once per bar: a missing cache must not mean a
  // file probe and a build request on every bar. Nothing can have changed
  // until a cache is written or the folder is another.
  if (missing_ && missing_path_ == CachePath() && missing_writes_ == CacheWrites()) return;
  LoadCache();
}

// Looks up without loading. The range test comes first because the numbers index the tables
// directly, and the place bodies must be handled by the caller beforehand.
const TPlanetaryRecord* TPlanetary_T::Record(int a, int b, int kind) {
  if (a < 0 || a > 9 || b < 0 || b > 9 || kind < 0 || kind > 2) return nullptr;
  const int index = index_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(a)]
                          [static_cast<std::size_t>(b)];
  return index < 0 ? nullptr : records_[static_cast<std::size_t>(index)].get();
}

const TPlanetaryRecord* TPlanetary_T::PairRecord(int a, int b, int kind) {
  EnsureLoaded();
  return Record(a, b, kind);
}

// Extends the parabola of slots k - 1, k and k + 1 forward by up to one step, since the moment
// lies at or after slot k + 1. Moments too near either end of the grid, and those outside it, give
// kMissing.
double TPlanetary_T::Interpolate(const TPlanetaryRecord& record, double moment) const {
  const std::int64_t k = PlanetaryGridIndex(moment);
  if (k < kFirstInner || k >= kPlanetaryGridValues - 2) return kMissing;
  const auto j = static_cast<int>(k);
  const auto& v = record.Values;
  // The parabola through the points k - 1, k, k + 1; the moment lies just
  // beyond the last of them.
  return ParabolaThrough3(v[static_cast<std::size_t>(j - 1)], v[static_cast<std::size_t>(j)],
                          v[static_cast<std::size_t>(j + 1)], PlanetaryGridMoment(j - 1),
                          PlanetaryGridMoment(j), PlanetaryGridMoment(j + 1), moment);
}

// Gives the angle of one side alone. For an ordinary body that is its own kind 0 record, the one
// stored with the same body on both sides.
double TPlanetary_T::SideValue(int body, double longitude, double latitude, double moment) {
  if (body == kBodyAscendant) return AscendantOfPlace(true, longitude, latitude, moment);
  if (body == kBodyMidheaven) return MidheavenOfPlace(true, longitude, moment);
  const TPlanetaryRecord* r = Record(body, body, 0);
  return r ? Interpolate(*r, moment) : kMissing;
}

double TPlanetary_T::PlanetaryTime(int a, int b, double longitude, double latitude, double moment,
                                   int kind) {
  EnsureLoaded();
  if (IsMissing(moment)) return kMissing;
  if (!IsPlaceBody(a) && !IsPlaceBody(b)) {
    if (kind == 1 && a != b && (a == kObjMoon || b == kObjMoon)) return kMissing;
    // Records are stored with the smaller body first, so the result does not depend on the order
    // in which the two bodies are given.
    const TPlanetaryRecord* r = Record(std::min(a, b), std::max(a, b), kind);
    return r ? Interpolate(*r, moment) : kMissing;
  }
  // A place angle can only be set against geocentric values, so the other kinds have no answer
  // here.
  if (kind != 0) return kMissing;
  const double va = SideValue(a, longitude, latitude, moment);
  // Needed before the subtraction: one body given twice means its own angle, not a difference of
  // zero.
  if (a == b) return va;
  const double vb = SideValue(b, longitude, latitude, moment);
  if (IsMissing(va) || IsMissing(vb)) return kMissing;
  return va - vb;
}

// Walks outward from the start, one step forward and one back in turn, until two crossings of the
// target are found or the range runs out, and returns the one nearer in time. Two are collected
// because the first met is not certain to be nearer: the walk goes by slots, while the distance is
// measured from the exact start.
double TPlanetary_T::RecordTimeNear(const TPlanetaryRecord& record, double start,
                                    double target) const {
  const std::int64_t k64 = PlanetaryGridIndex(start);
  if (!InGrid(k64)) return kMissing;
  const auto k = static_cast<int>(k64);
  const auto& v = record.Values;
  const auto value = [&](int j) { return v[static_cast<std::size_t>(j)]; };
  const auto crosses = [&](int p) { return (value(p) - target) * (value(p + 1) - target) <= 0; };
  // The time of one arc second at the mean rate.
  const double h = record.Period * DayInCenturies / 1296000;
  std::vector<std::pair<double, double>> found;  // distance from start, moment
  // Works in three stages: a parabola with angle and time exchanged, a straight line where that
  // strays more than a step beyond the interval, then one secant step. The secant uses
  // Interpolate, so the moment found agrees closely with the value PlanetaryTime reports for it.
  const auto refine = [&](int p) {
    // Near the end of the grid the three points are moved back so that q + 2 stays within the
    // values.
    const int q = std::min(p, kPlanetaryGridValues - 3);
    double t =
        ParabolaThrough3(PlanetaryGridMoment(q), PlanetaryGridMoment(q + 1),
                         PlanetaryGridMoment(q + 2), value(q), value(q + 1), value(q + 2), target);
    // Where the values bend too much for the parabola, the straight line
    // between the two points of the step.
    if (IsMissing(t) || t < PlanetaryGridMoment(p - 1) || t > PlanetaryGridMoment(p + 2))
      t = LinearInterpolate(PlanetaryGridMoment(p), PlanetaryGridMoment(p + 1), value(p),
                            value(p + 1), target);
    if (h > 0) {
      const double low = Interpolate(record, t - h), high = Interpolate(record, t + h);
      if (!IsMissing(low) && !IsMissing(high) && high != low)
        t = (t - h) + (target - low) * 2 * h / (high - low);
    }
    found.emplace_back(std::abs(t - start), t);
  };
  for (int i = 1; i <= kLastInner - k && found.size() < 2; ++i) {
    // A product of zero counts as a crossing, so a target that equals a stored value is found.
    if (crosses(k + i - 1)) refine(k + i - 1);
    if (found.size() >= 2) break;
    if (k - i > 2 && crosses(k - i)) refine(k - i);
  }
  if (found.empty()) return kMissing;
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  return found.front().second;
}

// Inverse of PlanetaryTime. Pairs with a record are searched in their table; place angles have
// none and are solved by repeated straight-line steps from the start.
double TPlanetary_T::UniversalTime(int a, int b, double longitude, double latitude, double start,
                                   double value, int kind) {
  EnsureLoaded();
  if (!IsPlaceBody(a) && !IsPlaceBody(b)) {
    if (kind == 1 && a != b && (a == kObjMoon || b == kObjMoon)) return kMissing;
    const TPlanetaryRecord* r = Record(std::min(a, b), std::max(a, b), kind);
    return r ? RecordTimeNear(*r, start, value) : kMissing;
  }
  if (kind != 0) return kMissing;
  // The span between the two samples shrinks fivefold each round: a day, then 4.8 hours, then 57.6
  // minutes. Each round starts from the last estimate, and a missing value in any of them abandons
  // the search.
  double step = DayInCenturies;
  double T = start;
  for (int round = 0; round < 25; ++round) {
    const double v = PlanetaryTime(a, b, longitude, latitude, T, kind);
    if (IsMissing(v)) return kMissing;
    const double v2 = PlanetaryTime(a, b, longitude, latitude, T + step, kind);
    if (IsMissing(v2)) return kMissing;
    T = LinearInterpolate(T, T + step, v, v2, value);
    step /= 5;
  }
  return T;
}

// In days. A place angle counts as one turn a day, and a pair without a record gives 0, which
// callers must not divide by.
double TPlanetary_T::PairPeriod(int a, int b, int kind) {
  EnsureLoaded();
  if (IsPlaceBody(a) || IsPlaceBody(b)) return 1;
  const TPlanetaryRecord* r = Record(std::min(a, b), std::max(a, b), kind);
  return r ? r->Period : 0;
}

std::string TPlanetary_T::PairStatisticsText(int a, int b, int kind) {
  EnsureLoaded();
  if (IsPlaceBody(a) || IsPlaceBody(b)) return {};
  const TPlanetaryRecord* r = Record(std::min(a, b), std::max(a, b), kind);
  if (!r) return {};
  // The literal has to end right after the hex escape, because such an escape takes in every hex
  // digit that follows it.
  return "Av(UT-PT)=\xB1" + PeriodToStr(0, r->MeanDeviation) + "  Max(UT-PT)=\xB1" +
         PeriodToStr(0, r->MaxDeviation) + "  Av Step=" + AngleToStr(1, r->MeanStep);
}

std::uint8_t TPlanetary_T::PairIsNonMonotonic(int a, int b, int kind) {
  EnsureLoaded();
  if (IsPlaceBody(a) || IsPlaceBody(b)) return 0;
  const TPlanetaryRecord* r = Record(std::min(a, b), std::max(a, b), kind);
  return r ? r->NonMonotonic : 0;
}

// Lists the moments at which the pair reaches the levels of the two anchors and further levels
// spaced by their difference D, each with its distance from the value at the earlier anchor.
// Anchors at 100 and 130 give D = 30 and further levels 160, 190 and so on upward, 70, 40 and so
// on downward. The step stays kMissing when the anchors coincide or lack a value.
void TPlanetary_T::PlanetaryTimeLines(int a, int b, int kind, double longitude, double latitude,
                                      double first, double last, double anchor_a, double anchor_b,
                                      int count, TQoraDoubleAndDoubleList& list,
                                      double& anchor_value, double& step) {
  list.Clear();
  step = kMissing;
  EnsureLoaded();
  // Points are kept up to half the visible length beyond either end, so lines that start or finish
  // just outside the view are still listed.
  const double half = (last - first) / 2;
  const auto add = [&](double t, double y) {
    if (!IsMissing(t) && t >= first - half && t <= last + half) list.Add(t, y, 0);
  };
  // The anchors may come in either order; the earlier one becomes the zero of the listed
  // distances.
  const double A = std::min(anchor_a, anchor_b), B = std::max(anchor_a, anchor_b);
  int crossings = 0;

  if (!IsPlaceBody(a) && !IsPlaceBody(b)) {
    const TPlanetaryRecord* r = Record(std::min(a, b), std::max(a, b), kind);
    if (!r) return;
    const auto& v = r->Values;
    const auto value = [&](std::int64_t j) { return v[static_cast<std::size_t>(j)]; };
    const auto moment = [](std::int64_t j) { return PlanetaryGridMoment(static_cast<int>(j)); };
    // The clamp keeps the neighbours i + 2 and i - 2, used by the parabolas, within the values
    // even when the visible range reaches past the grid.
    const std::int64_t lowest =
        std::clamp<std::int64_t>(PlanetaryGridIndex(first) - 10003, kFirstInner, kLastInner);
    const std::int64_t highest =
        std::clamp<std::int64_t>(PlanetaryGridIndex(last) + 10003, kFirstInner, kLastInner);
    const std::int64_t kA = PlanetaryGridIndex(A);
    if (!InGrid(kA)) return;
    const double vA = Interpolate(*r, A);
    anchor_value = vA;
    add(A, 0);
    const std::int64_t kB = PlanetaryGridIndex(B);
    if (!InGrid(kB)) return;
    const double vB = Interpolate(*r, B);
    if (B != A) add(B, vB - vA);
    const auto parabola = [&](std::int64_t i, std::int64_t j, std::int64_t l, double level) {
      return ParabolaThrough3(moment(i), moment(j), moment(l), value(i), value(j), value(l), level);
    };
    // Forward from `from`: stops after `count` crossings (the counter is
    // the caller's) or past the visible end; `lag` is how many points past
    // i the end test looks.
    const auto forward = [&](double level, std::int64_t from, int lag) {
      for (std::int64_t i = from; i <= highest; ++i) {
        if ((value(i) - level) * (value(i + 1) - level) > 0) continue;
        add(parabola(i, i + 1, i + 2, level), level - vA);
        ++crossings;
        if (crossings >= count ||
            kPlanetaryGridStart + static_cast<double>(i + lag) * PlanetaryGridStep() > last)
          return true;
      }
      return false;
    };
    const auto backward = [&](double level, std::int64_t from) {
      for (std::int64_t i = from; i >= lowest; --i) {
        if ((value(i) - level) * (value(i - 1) - level) > 0) continue;
        add(parabola(i, i - 1, i - 2, level), level - vA);
        ++crossings;
        if (crossings >= count ||
            kPlanetaryGridStart + static_cast<double>(i - 1) * PlanetaryGridStep() < first)
          return true;
      }
      return false;
    };
    // Starts two slots to either side of the earlier anchor, so that the anchor's own point,
    // already added, is not met again as a crossing. Each direction gets a fresh counter and so
    // its own quota.
    const auto both_ways = [&](double level) {
      crossings = 0;
      forward(level, kA + 2, 1);
      crossings = 0;
      backward(level, kA - 2);
    };
    both_ways(vA);
    if (B == A) return;
    both_ways(vB);
    const double D = vB - vA;
    step = D;
    // A negative count wants the anchor levels and the step, but no further levels.
    if (count < 0) return;
    crossings = 0;
    // Anchors in the grid's last step would start the backward walk past the
    // last value.
    const std::int64_t back_from = std::min<std::int64_t>(kA + 3, kPlanetaryGridValues - 1);
    for (int n = 1; n <= count + 1; ++n) {
      forward(vB + n * D, kB + 1, 0);
      if (crossings >= count) return;
      crossings = 0;
      backward(vA - n * D, back_from);
      if (crossings >= count) return;
    }
    return;
  }

  // The ascendant or the midheaven: sampled every minute of a day's sixtieth.
  std::vector<std::pair<double, double>> samples;
  // That is 24 minutes, with a day added at both ends of the range. The limit of 500,001 samples
  // covers about 8,333 days, so a longer range is cut at its far end.
  const double sample_step = DayInCenturies / 60;
  for (double t = first - DayInCenturies; samples.size() < 500001; t += sample_step) {
    samples.emplace_back(t, PlanetaryTime(a, b, longitude, latitude, t, kind));
    if (t > last + DayInCenturies) break;
  }
  const double vA = PlanetaryTime(a, b, longitude, latitude, A, kind);
  const double vB = PlanetaryTime(a, b, longitude, latitude, B, kind);
  anchor_value = vA;
  if (IsMissing(vA)) return;
  add(A, 0);
  if (B == A || IsMissing(vB)) return;
  add(B, vB - vA);
  const double D = vB - vA;
  step = D;
  if (count < 0) return;
  // Tests each pair of neighbouring samples and skips those with a missing value. It stops at the
  // count, which spans calls because the counter lives outside.
  const auto scan = [&](double level) {
    for (std::size_t j = 0; j + 2 < samples.size(); ++j) {
      const double y0 = samples[j].second, y1 = samples[j + 1].second;
      if (IsMissing(y0) || IsMissing(y1) || (y0 - level) * (y1 - level) > 0) continue;
      add(ParabolaThrough3(samples[j].first, samples[j + 1].first, samples[j + 2].first, y0, y1,
                           samples[j + 2].second, level),
          level - vA);
      if (++crossings >= count) return true;
    }
    return false;
  };
  crossings = 0;
  for (int n = 1; n <= count + 1; ++n) {
    if (scan(vA + n * D)) return;
    crossings = 0;
    if (scan(vA - n * D)) return;
  }
}

// For each offset, lists a moment at which the angle is that much above its value at the anchor
// and one at which it is that much below. Offsets without a solution are left out, and
// anchor_value stays untouched when the pair has no record or the anchor is outside the grid.
void TPlanetary_T::PlanetaryTimeOffsets(int a, int b, int kind, double longitude, double latitude,
                                        double anchor, std::span<const double> offsets,
                                        TQoraDoubleAndDoubleList& list, double& anchor_value) {
  list.Clear();
  EnsureLoaded();
  const bool place = IsPlaceBody(a) || IsPlaceBody(b);
  const TPlanetaryRecord* r = place ? nullptr : Record(std::min(a, b), std::max(a, b), kind);
  double vA = kMissing;
  if (place) {
    vA = PlanetaryTime(a, b, longitude, latitude, anchor, kind);
  } else {
    if (!r || !InGrid(PlanetaryGridIndex(anchor))) return;
    vA = Interpolate(*r, anchor);
  }
  anchor_value = vA;
  if (IsMissing(vA)) return;
  const auto search = [&](double from, double target) {
    return place ? UniversalTime(a, b, longitude, latitude, from, target, kind)
                 : RecordTimeNear(*r, from, target);
  };
  // Five degrees of the pair's mean motion, to look past a nearer moment
  // before the anchor.
  const double ahead = PairPeriod(a, b, kind) * DayInCenturies * 5 / 360;
  const auto after_anchor = [&](double target) {
    double t = search(anchor, target);
    // The searches return the nearest solution on either side. When that falls before the anchor,
    // one more search from a later start favours the next one; its answer is taken as it comes.
    if (!IsMissing(t) && t < anchor) t = search(anchor + ahead, target);
    return t;
  };
  for (const double o : offsets) {
    const double up = after_anchor(vA + o);
    if (!IsMissing(up)) list.Add(up, o, 0);
    // An offset of zero has the same target both ways and would be listed twice.
    if (o == 0) continue;
    const double down = after_anchor(vA - o);
    if (!IsMissing(down)) list.Add(down, -o, 0);
  }
}

// Finds when the pair comes back to its angle at the anchor. The stored values run on past 360, so
// each full turn is a level of its own: a value of 100 with two turns looks for 100, then -620,
// -260, 460 and 820. The list is therefore grouped by level and not in order of time.
void TPlanetary_T::PlanetaryTimeReturns(int a, int b, int kind, double anchor, double first,
                                        double last, int turns, TQoraDoubleAndDoubleList& list,
                                        double& anchor_value) {
  list.Clear();
  EnsureLoaded();
  if (IsPlaceBody(a) || IsPlaceBody(b)) return;
  const TPlanetaryRecord* r = Record(std::min(a, b), std::max(a, b), kind);
  if (!r) return;
  const std::int64_t kA = PlanetaryGridIndex(anchor);
  // The index lies a step before the slots around the moment, so the scan begins slightly ahead of
  // the visible range and may list a crossing just before it.
  const std::int64_t low = std::max<std::int64_t>(kFirstInner, PlanetaryGridIndex(first));
  const std::int64_t high = std::min<std::int64_t>(kLastInner, PlanetaryGridIndex(last));
  if (!InGrid(kA)) return;
  const double vA = Interpolate(*r, anchor);
  anchor_value = vA;
  const auto& v = r->Values;
  const auto scan = [&](double level) {
    for (std::int64_t i = low; i <= high; ++i) {
      const double y0 = v[static_cast<std::size_t>(i)], y1 = v[static_cast<std::size_t>(i + 1)];
      if ((y0 - level) * (y1 - level) > 0) continue;
      const double t =
          LinearInterpolate(PlanetaryGridMoment(static_cast<int>(i)),
                            PlanetaryGridMoment(static_cast<int>(i + 1)), y0, y1, level);
      list.Add(t, 0, 0);
      if (kPlanetaryGridStart + static_cast<double>(i + 1) * PlanetaryGridStep() > last) return;
    }
  };
  scan(vA);
  for (int m = -turns; m <= turns; ++m)
    if (m != 0) scan(vA + 360.0 * m);
}

// Shared by the program and created on the first call; the cache itself is read only when a query
// needs it.
TPlanetary_T& ProgramPlanetaryTime() {
  static TPlanetary_T scale(TPlanetary_T::MetricsCacheFileName());
  return scale;
}

namespace {

// The angle of a pair in one chart: the second body's coordinate less the
// first's, or the one body's own; 1e10 when either has none.
double PairAngle(const TChartRec& chart, const PlanetaryPair& p) {
  const auto coordinate = [&](int body) -> double {
    const auto i = static_cast<std::size_t>(body);
    switch (p.kind) {
      case 0:
        return chart.GeoLongitude[i];
      case 1:
        return chart.HelioLongitude[i];
      default:
        return chart.PhaseValue[i];
    }
  };
  const double xa = coordinate(p.a);
  if (IsMissing(xa)) return kMissing;
  if (p.a == p.b) return xa;
  const double xb = coordinate(p.b);
  if (IsMissing(xb)) return kMissing;
  // The fold brings differences across the zero point back into one turn: 350 and 10 give -340,
  // which becomes 20.
  return FloatMod(360, xb - xa);
}

void FillStatistics(TPlanetaryRecord& r) {
  static constexpr int kPeriodMode[] = {0, 2, 7};
  const double centuries = r.BodyA == r.BodyB
                               ? ObjectPeriodByKind(r.BodyA, kPeriodMode[r.Kind])
                               : PairCyclePeriod(r.BodyA, r.BodyB, kPeriodMode[r.Kind]);
  r.Period = IsMissing(centuries) ? 0 : centuries / DayInCenturies;
  // Five half-day points per day of period cover two and a half turns: a period of 88 days uses
  // 440 points, or 220 days. The cap keeps j + 1 inside the values for the longest periods.
  const int n =
      static_cast<int>(std::min<double>(std::nearbyint(5 * r.Period), kPlanetaryGridValues - 2));
  // Without a usable period the other statistics keep their defaults; the test also protects the
  // division by n - 1 below.
  if (n < 2) return;
  TQoraDoubleList values;
  for (int j = 0; j <= n; ++j) values.Add(r.Values[static_cast<std::size_t>(j)]);
  double slope = 0, intercept = 0;
  values.LinearTrend(slope, intercept);
  double sum = 0, largest = 0, steps = 0;
  for (int j = 1; j <= n; ++j) {
    const double d = std::abs(r.Values[static_cast<std::size_t>(j)] - (slope * j + intercept));
    sum += d;
    largest = std::max(largest, d);
    if (j < n)
      steps += std::abs(ArcDifference(r.Values[static_cast<std::size_t>(j)],
                                      r.Values[static_cast<std::size_t>(j + 1)]));
  }
  // Degrees off the straight trend are turned into days at the mean rate: 10 degrees with a period
  // of 360 days are 10 days.
  r.MeanDeviation = sum / n * r.Period / 360;
  r.MaxDeviation = largest * r.Period / 360;
  r.MeanStep = steps / (n - 1);
  r.NonMonotonic = 0;
  for (int j = 0; j < n - 6; ++j) {
    const double d1 = ArcDifference(r.Values[static_cast<std::size_t>(j)],
                                    r.Values[static_cast<std::size_t>(j + 1)]);
    const double d2 = ArcDifference(r.Values[static_cast<std::size_t>(j + 1)],
                                    r.Values[static_cast<std::size_t>(j + 2)]);
    // Two successive steps of opposite sign mean that the motion turned back. A step of zero gives
    // a zero product and does not count by itself.
    if (d1 * d2 < 0) {
      r.NonMonotonic = 1;
      break;
    }
  }
}

}  // namespace

// Runs through the grid once and fills all pairs from the same chart, so the costly chart
// computation is done 107,999 times and not once per pair. A chart that fails ends the build with
// false and nothing written, leaving an existing cache file as it was.
bool BuildMetricsCache(double longitude, double latitude, TProgressGaugeRef* gauge,
                       const std::function<void(const std::string&)>& label) {
  CalculationSettings& settings = Calculation();
  const std::uint8_t parallax = settings.ParalaksDetect, light = settings.UseVLight;
  settings.ParalaksDetect = 0;
  settings.UseVLight = 1;
  // The settings belong to the whole program, so the destructor puts them back on every way out,
  // including the early return for a failed chart.
  struct Restore {
    CalculationSettings& s;
    std::uint8_t parallax, light;
    ~Restore() {
      s.ParalaksDetect = parallax;
      s.UseVLight = light;
    }
  } restore{settings, parallax, light};

  const std::vector<PlanetaryPair>& pairs = PlanetaryCachePairs();
  std::vector<TPlanetaryRecord> records(pairs.size());
  std::vector<double> previous(pairs.size(), kMissing);
  for (std::size_t r = 0; r < pairs.size(); ++r) {
    records[r].BodyA = pairs[r].a;
    records[r].BodyB = pairs[r].b;
    records[r].Kind = pairs[r].kind;
  }
  TChartRec chart;
  for (int body = 0; body <= 9; ++body) chart.ObjectFlags[static_cast<std::size_t>(body)] = 1;
  chart.BirthData.Latitude = DecimalToPackedDMS(latitude);
  chart.BirthData.Longitude = DecimalToPackedDMS(longitude);
  chart.BirthData.TimeZone = 0;
  if (gauge) gauge->SetVisible(true);
  for (int j = 1; j < kPlanetaryGridValues; ++j) {
    chart.Moment = PlanetaryGridMoment(j);
    if (ComputeChart(chart, 1) == 0) return false;
    if (j % 50 == 1 && label) {
      std::string text;
      DateTimeText(1, text, chart.Moment);
      label(text);
    }
    if (j % 500 == 0 && gauge) {
      gauge->SetProgress(j * 100 / kPlanetaryGridValues);
      ProcessPendingMessages();
    }
    for (std::size_t r = 0; r < pairs.size(); ++r) {
      const double d = PairAngle(chart, pairs[r]);
      double& value = records[r].Values[static_cast<std::size_t>(j)];
      if (j == 1) {
        // The first value starts the running total; a missing angle starts it at zero.
        value = IsMissing(d) ? 0 : ArcDifference(0, d);
      } else {
        const double before = records[r].Values[static_cast<std::size_t>(j - 1)];
        // Adding the signed short arc keeps the series continuous: going from 359 to 1 adds 2
        // instead of dropping by 358. While an angle is missing the total stands still.
        value = IsMissing(d) || IsMissing(previous[r]) ? before
                                                       : before + ArcDifference(previous[r], d);
      }
      // Keeps the last known angle across a gap, so the first value after it adds the whole change
      // since then, provided that is less than half a turn.
      if (!IsMissing(d)) previous[r] = d;
    }
  }
  if (gauge) gauge->SetVisible(false);
  // Has to wait until the series are complete, because the trend is fitted over a long stretch of
  // each.
  for (TPlanetaryRecord& r : records) FillStatistics(r);
  return WritePlanetaryCache(ProgramFilePath("") + TPlanetary_T::MetricsCacheFileName(), records);
}

}  // namespace pendrel
