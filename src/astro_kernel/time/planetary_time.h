#pragma once
// The planetary time scale: for a pair of bodies (or one body) and a
// coordinate kind, the angle the pair has turned through since the start of
// the scale, continuous beyond 360, at any moment, and the moments at which
// it reaches given values. The series are precomputed every half day from
// the end of 1883 over 53,999 days into the cache file "Metrics_pd_v7.dat"
// in the program folder and answered by interpolation.
//
// Moments are Julian centuries of universal time from JD 2415020.0; angles
// degrees; the place decimal degrees, east and north positive. Bodies 0..9
// are the Sun, Moon and planets; 10 and 11 stand for the ascendant and the
// midheaven of the place, which need no cache. Kinds: 0 geocentric
// longitude, 1 heliocentric longitude, 2 phase value. 1e10 means no value.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pendrel {

class TProgressGaugeRef;
class TQoraDoubleAndDoubleList;

inline constexpr double kPlanetaryGridStart = -0.16;
inline constexpr int kPlanetaryGridValues = 108000;  // value 0 unused, 1..107,999
inline constexpr std::size_t kPlanetaryRecordBytes = 864045;
inline constexpr int kPlanetaryRecordCount = 104;
inline constexpr int kBodyAscendant = 10;
inline constexpr int kBodyMidheaven = 11;

// Half a day, in centuries.
double PlanetaryGridStep();
// The moment of grid point j: start + (j - 1) steps.
double PlanetaryGridMoment(int j);
// trunc((moment + 0.16) / step), a grid moment giving its own index.
std::int64_t PlanetaryGridIndex(double moment);

// One record of the cache file, field by field (little-endian, 864,045
// bytes): bodies a <= b, kind, the direction-change byte, the period in
// days, the mean and largest deviation from the straight trend in days, the
// mean step in degrees, and the 108,000 values.
struct TPlanetaryRecord {
  std::int32_t BodyA = 0;
  std::int32_t BodyB = 0;
  std::int32_t Kind = 0;
  std::uint8_t NonMonotonic = 0;
  double Period = 0;
  double MeanDeviation = 0;
  double MaxDeviation = 0;
  double MeanStep = 0;
  std::vector<double> Values = std::vector<double>(kPlanetaryGridValues, 0.0);
};

void EncodePlanetaryRecord(const TPlanetaryRecord& record, std::string& out);
// False when fewer than kPlanetaryRecordBytes bytes are given.
bool DecodePlanetaryRecord(std::string_view bytes, TPlanetaryRecord& record);
// Writes the records in order, through a temporary file; false when the
// file cannot be written (the old one stays). A scale that found no cache
// looks for it again on its next query after a write.
bool WritePlanetaryCache(const std::string& path, std::span<const TPlanetaryRecord> records);

// The pairs and kinds of the cache, in the order of its records: kind 0
// every pair a <= b of bodies 0..9, from body 7 on single bodies only;
// kind 1 the same without the Moon paired with another body; kind 2 the
// single bodies 1..9.
struct PlanetaryPair {
  int a, b, kind;
};
const std::vector<PlanetaryPair>& PlanetaryCachePairs();

// What the program around the kernel provides: building a missing cache
// (the main window's cache-building dialog, with the place of its current
// chart) and a gauge shown while the cache loads. Either may be empty.
struct PlanetaryCacheHooks {
  std::function<void()> BuildMissingCache;
  TProgressGaugeRef* LoadGauge = nullptr;
};
PlanetaryCacheHooks& PlanetaryTimeHooks();

class TPlanetary_T {
 public:
  explicit TPlanetary_T(std::string cache_file_name);

  // Builds a missing file through the hook, then reads every whole record
  // of the file; a file cut short (a size of no whole count of records, or
  // fewer records than pairs) or one whose records lack a pair counts as
  // missing and is offered for a build once; a file still missing leaves the scale unloaded and all
  // queries give 1e10. Queries try again only once a cache has been written
  // or the program folder has changed; an explicit call always tries.
  // flag and the place only ever named the file.
  void LoadCache(int flag = 0, double longitude = 0, double latitude = 0);
  bool Loaded() const { return loaded_; }

  double PlanetaryTime(int a, int b, double longitude, double latitude, double moment, int kind);
  // The moment nearest `start` at which the pair reaches `value`; 1e10 when
  // it does not within the scale.
  double UniversalTime(int a, int b, double longitude, double latitude, double start, double value,
                       int kind);
  // Days; 1 for the ascendant and the midheaven; 0 without a record.
  double PairPeriod(int a, int b, int kind);
  std::string PairStatisticsText(int a, int b, int kind);
  std::uint8_t PairIsNonMonotonic(int a, int b, int kind);
  const TPlanetaryRecord* PairRecord(int a, int b, int kind);

  // Moments at which the planetary time repeats the step between the
  // anchors A and B, as (moment, planetary time - value at A) within the
  // visible range widened by half its length each side; `step` receives
  // that step (1e10 when there is none), `anchor_value` the value at A.
  // Ends after `count` crossings as described in the .cpp.
  void PlanetaryTimeLines(int a, int b, int kind, double longitude, double latitude, double first,
                          double last, double anchor_a, double anchor_b, int count,
                          TQoraDoubleAndDoubleList& list, double& anchor_value, double& step);
  // For each offset o the first moment from the anchor at which the value
  // at the anchor plus o (and minus o) is reached, as (moment, +-o).
  void PlanetaryTimeOffsets(int a, int b, int kind, double longitude, double latitude,
                            double anchor, std::span<const double> offsets,
                            TQoraDoubleAndDoubleList& list, double& anchor_value);
  // Every moment in first..last at which the value at the anchor plus m
  // whole turns (m = -turns..turns) is reached, as (moment, 0); records only.
  void PlanetaryTimeReturns(int a, int b, int kind, double anchor, double first, double last,
                            int turns, TQoraDoubleAndDoubleList& list, double& anchor_value);

  static std::string MetricsCacheFileName() { return "Metrics_pd_v7.dat"; }
  bool IsCacheFor(std::string_view cache_file_name) const;

 private:
  const TPlanetaryRecord* Record(int a, int b, int kind);
  double Interpolate(const TPlanetaryRecord& record, double moment) const;
  double SideValue(int body, double longitude, double latitude, double moment);
  double RecordTimeNear(const TPlanetaryRecord& record, double start, double target) const;
  void EnsureLoaded();
  void ReadCacheRecords(const std::string& path);

  bool loaded_ = false;
  // Where the last load found no file, and the count of cache writes then.
  bool missing_ = false;
  std::string missing_path_;
  std::uint64_t missing_writes_ = 0;
  std::string file_name_;
  std::array<std::array<std::array<int, 10>, 10>, 3> index_{};
  std::vector<std::shared_ptr<const TPlanetaryRecord>> records_;
};

// The program's one scale, on the program folder's cache file.
TPlanetary_T& ProgramPlanetaryTime();

// Computes every record from the charts of the grid moments at the place and
// writes the cache file: the gauge follows the percentage, `label` receives
// the date text of every 50th moment. Parallax off and aberration on for the
// build. False when the file could not be written or a chart computation was
// refused.
bool BuildMetricsCache(double longitude, double latitude, TProgressGaugeRef* gauge,
                       const std::function<void(const std::string&)>& label);

}  // namespace pendrel
