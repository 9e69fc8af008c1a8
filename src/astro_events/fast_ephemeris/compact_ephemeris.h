#pragma once
// The fast ephemeris: the positions of objects 0..14 and the lunar node
// precomputed every 12 hours from 1 January of a first year to 1 January of
// a last year (1950 and 2030 unless the options dialog says otherwise), kept
// in three files of the program folder and read whole into memory, so that
// the per-bar fill gets a bar's sky from three stored records by parabolic
// interpolation instead of a chart computation.
//
// The files, "fast_eph_14" and an extension: ".ep2" the 24-byte header,
// ".ep1" the records computed with the visible positions off (true
// positions), ".ep1a" those computed with them on; both record files hold
// the header's count of records. Which one is loaded follows the
// "Use_V_Light" setting.
//
// Moments are Julian centuries of universal time from JD 2415020.
//
// ProgramFastEphemeris() is the program's cache; its reading is in
// ephemeris_reading.cpp.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "astro_events/fast_ephemeris/ephemeris_records.h"
#include "foundation/chart/element_record.h"

namespace pendrel {

inline constexpr char kFastEphemerisBase[] = "fast_eph_14";
inline constexpr char kFastHeaderExtension[] = ".ep2";
inline constexpr char kFastTrueExtension[] = ".ep1";
inline constexpr char kFastVisibleExtension[] = ".ep1a";
// The first moment of a cache that holds nothing.
inline constexpr double kFastNothingLoaded = -10000;

// What a build shows and asks while it runs: the "Fast Ephemeris" window,
// which the window library hands in. The main window takes no input while
// it is shown.
class TFastEphemerisProgress {
 public:
  virtual ~TFastEphemerisProgress() = default;
  // Shows the progress text and lets pending window messages run.
  virtual void SetText(const std::string& text) = 0;
  // True once the user pressed "Break".
  virtual bool BreakPressed() = 0;
  // Frees the window and gives the main window its input back.
  virtual void Close() = 0;
  // A message box with an OK button and no caption, after Close.
  virtual void Message(const std::string& text) = 0;
};

// The window that BuildDefault runs with; the window library registers it at
// start. Without one a build runs silently and cannot be broken.
using FastEphemerisWindowHook = std::function<std::unique_ptr<TFastEphemerisProgress>()>;
FastEphemerisWindowHook& FastEphemerisWindow();

enum class TFastBuild {
  // Every file written: "The fast ephemeris has been created!".
  Created,
  // Break was pressed: nothing was written and the files stay as they were.
  Broken,
  // The span holds fewer than two moments: nothing was computed.
  Refused,
  // The folder or a file could not be written; said once.
  WriteFailed,
};

// The longest span a build takes: both record files are held in memory
// while they are built (some 0.8 GB each at 12 hours).
inline constexpr int kFastMostYears = 2000;

// The grid of a build: 1 January, 0 hours, of the first year to that of the
// last year, n = trunc((last - first) / step) + 1 moments. A count below 2
// (no span, a last year before the first or beyond kFastMostYears) means no
// grid.
TFastEphemerisHeader FastEphemerisGrid(int first_year, int last_year, double step_hours);

// Writes the three files of `base_name` (a path without extension) for 1
// January, 0 hours, of the first year to that of the last year with a step
// of `step_hours`: n = trunc((last - first) / step) + 1 moments, record i at
// first + i (last - first) / (n - 1). Two passes compute the records with
// the visible positions off, then on; the progress text is p + "%  done (" +
// i + " charts)" every 100th record, p running to 50 in the first pass and
// on to 100 in the second, and Break is read after every record. The files
// are written only when both passes are complete, each under a temporary
// name renamed over the old one, the header last and the old header removed
// first, so no file is ever short and no header describes records of
// another build.
TFastBuild BuildFastEphemeris(const std::string& base_name, int first_year, int last_year,
                              double step_hours, TFastEphemerisProgress* progress);

// The records of one kind in memory, with the header that describes them.
class TCompactEphem {
 public:
  // Empty: first moment -10000, kind -1.
  TCompactEphem() = default;

  // The program folder + "fast_eph_14", without extension.
  static std::string FileName();

  // Empties the record array (the header fields stay).
  void Clear();
  // Nothing loaded: records, first moment -10000, kind -1.
  void Unload();

  // BuildFastEphemeris of FileName() for FirstYear..LastYear every 12
  // hours with the registered window. A build that wrote its files unloads
  // the cache, so that the next Open reads the new records. A build that
  // could not write (or was refused its years) keeps Open from building
  // again in this run.
  TFastBuild BuildDefault();
  // Loads the records that match the "Use_V_Light" setting; when that
  // fails, builds the files (once per run, see BuildDefault) but does not
  // load them: the caller's fill then computes with the kernel. `yield`
  // lets pending window messages run.
  void Open(const std::function<void()>& yield = {});
  // Loads the header and the records of kind 0 (".ep1") or any other (1,
  // ".ep1a"). Nothing is read when that kind is loaded already. A missing
  // file gives "File not found"; a header whose count is below 1 or whose
  // last moment is not after its first, or a record file of another length
  // than 564 times the count, gives "File invalid format #1"; either leaves
  // the cache empty and returns false. `yield` runs after the header and
  // after every 100th record.
  bool Load(const std::string& base_name, std::uint8_t kind, std::string& message,
            const std::function<void()>& yield = {});

  bool Loaded() const { return first_ != kFastNothingLoaded; }
  double FirstMoment() const { return first_; }
  double LastMoment() const { return last_; }
  std::int32_t Count() const { return count_; }
  // -1 nothing, 0 the ".ep1" records, 1 the ".ep1a" records.
  std::int32_t LoadedKind() const { return kind_; }
  const std::vector<TFastEphemerisRecord>& Records() const { return records_; }
  // True once a build of this run could not write its files.
  bool BuildFailed() const { return build_failed_; }

  // The years of the next BuildDefault; the options dialog sets them before
  // it rebuilds. Not saved.
  int FirstYear = 1950;
  int LastYear = 2030;

 private:
  double first_ = kFastNothingLoaded;
  double last_ = 0;
  std::int32_t count_ = 0;
  std::int32_t kind_ = -1;
  std::vector<TFastEphemerisRecord> records_;
  bool build_failed_ = false;
};

// The program's cache, empty at start and never freed.
TCompactEphem& ProgramFastEphemeris();

// Fills the positions of `bar` at moment t from the cache: the moment and its
// obliquity first, every position 1e10; then, when t lies inside the grid
// with a record on either side of the central record c = trunc((t - first)
// n / (last - first)) (1 <= c <= n - 3), the central record's obliquity and
// the parabola through records c - 1, c and c + 1 of every value that
// record c holds (angles continuous across 0/360): the longitudes of objects
// 0..14 (topocentric for 0..8 with `parallax`), the node (30) and south node
// (31), the mean apogee (33) and perigee (32), the figure (34); with
// `with_houses` the cusps (18..29) of the house-system setting, the east
// point (38), the vertex (39) and the part points (35, 36) by the
// "Pars_UseDayNight" setting. The positions in mundo of the bodies come
// from the kernel's mundane routine at the bar's moment and place, with or
// without houses, as a chart computation gives them. The place
// is in decimal degrees, north and east positive. False, when nothing is
// loaded (the bar untouched) or t is outside (the bar's positions cleared):
// the caller computes the bar with the kernel.
bool ReadFastEphemeris(const TCompactEphem& ephem, bool with_houses, bool parallax, double t,
                       double latitude, double longitude, TElementRecord& bar);

}  // namespace pendrel
