/*
 * Builds, stores and loads a grid of precomputed sky records. A build sizes the grid, runs one
 * pass per record kind into memory, then replaces the files with the header last. Load goes the
 * other way, checking the header and the file length before it fills records_. Open ties the two
 * together: it tries Load, falls back to a build, and leaves the new records for a later Open. A
 * kind already in memory is not read again, so new files take effect only after Unload.
 */
#include "astro_events/fast_ephemeris/compact_ephemeris.h"

#include <cmath>
#include <limits>
#include <new>
#include <span>

#include "astro_kernel/chart/calculation_settings.h"
#include "foundation/files/program_files.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"

namespace pendrel {
namespace {

// The name a file is found under (any letter case), or the name as given
// for a file that does not exist yet.
std::string ExistingOrGiven(const std::string& path) {
  // On a file system that tells letter case apart, writing under the found name replaces the old
  // file instead of leaving a second one beside it.
  std::string found = platform::FindFileIgnoringCase(path);
  return found.empty() ? path : found;
}

// The parent folder of a path, ending with "/" (the current folder for a
// bare name).
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// One pass over the grid into `bytes`; false when Break was pressed or a
// record could not be computed.
bool RunPass(std::uint8_t kind, const TFastEphemerisHeader& header,
             TFastEphemerisProgress* progress, std::string& bytes, bool& computed) {
  const std::int32_t n = header.Count;
  bytes.clear();
  bytes.reserve(static_cast<std::size_t>(n) * kFastRecordSize);
  TFastEphemerisRecord record;
  for (std::int32_t i = 0; i < n; ++i) {
    const double t = LinearInterpolate(header.First, header.Last, 0, n - 1, i);
    if (!MakeFastEphemerisRecord(kind, record, t)) {
      // Separates the two ways of returning false: computed stays true on Break, and the caller
      // picks its message by it.
      computed = false;
      return false;
    }
    const auto stored = FastRecordToBytes(record);
    bytes.append(reinterpret_cast<const char*>(stored.data()), stored.size());
    if (progress == nullptr) continue;
    if (i % 100 == 0) {
      const std::int32_t p =
          kind == 0 ? ValueToPixel(0, 50, 0, n - 1, i) : ValueToPixel(50, 100, 0, n - 1, i);
      // The count runs on through the second pass: with n = 58441 its first text reads 50% and
      // 58441 charts.
      const std::int64_t charts = kind == 0 ? i : std::int64_t{n} + i;
      progress->SetText(std::to_string(p) + "%  done (" + std::to_string(charts) + " charts)");
    }
    if (progress->BreakPressed()) return false;
  }
  return true;
}

FastEphemerisWindowHook& WindowHookStorage() {
  // Constructed on first use, so a registration that runs during static initialization finds it
  // ready.
  static FastEphemerisWindowHook hook;
  return hook;
}

}  // namespace

FastEphemerisWindowHook& FastEphemerisWindow() {
  return WindowHookStorage();
}

TFastEphemerisHeader FastEphemerisGrid(int first_year, int last_year, double step_hours) {
  TFastEphemerisHeader header;
  header.First = DateToCenturies(first_year, 1, 1, 0);
  header.Last = DateToCenturies(last_year, 1, 1, 0);
  const double step = step_hours * DayInCenturies / 24;
  // 1950 to 2030 is 29220 days or 58440 half-day steps, so 58441 moments unless rounding drops
  // one. The value stays a double until it has passed the range test below, because casting an
  // out-of-range double to an integer is undefined.
  const double moments = std::trunc((header.Last - header.First) / step) + 1;
  // The bytes of both passes together, at 564 a record, must fit a signed 32-bit number: at most
  // 1903797 moments.
  const double most = std::numeric_limits<std::int32_t>::max() / (2.0 * kFastRecordSize);
  header.Count = header.Last > header.First && step > 0 && moments >= 2 && moments <= most &&
                         std::int64_t{last_year} - first_year <= kFastMostYears
                     ? static_cast<std::int32_t>(moments)
                     : 0;
  return header;
}

TFastBuild BuildFastEphemeris(const std::string& base_name, int first_year, int last_year,
                              double step_hours, TFastEphemerisProgress* progress) {
  // The returns below go through here, so the window is closed before a message box appears; an
  // empty message, as after Break, shows none.
  auto finish = [progress](TFastBuild result, const std::string& message) {
    if (progress != nullptr) {
      progress->Close();
      if (!message.empty()) progress->Message(message);
    }
    return result;
  };

  const TFastEphemerisHeader header = FastEphemerisGrid(first_year, last_year, step_hours);
  // Fewer than two moments would give a header that no read can divide by.
  if (header.Count < 2) {
    return finish(TFastBuild::Refused,
                  "The fast ephemeris needs a last year after its first year, at most " +
                      std::to_string(kFastMostYears) + " years later; got " +
                      std::to_string(first_year) + " to " + std::to_string(last_year) + ".");
  }

  const std::string header_path = ExistingOrGiven(base_name + kFastHeaderExtension);
  const std::string true_path = ExistingOrGiven(base_name + kFastTrueExtension);
  const std::string visible_path = ExistingOrGiven(base_name + kFastVisibleExtension);
  const std::string cannot_write = "The fast ephemeris could not be written to " +
                                   FolderOf(header_path) +
                                   "; the positions are computed without it.";
  // Two passes cost minutes: a folder that cannot take the files is said
  // before they are spent.
  if (!platform::FolderWritable(FolderOf(header_path)))
    return finish(TFastBuild::WriteFailed, cannot_write);

  std::string true_records, visible_records;
  bool computed = true;
  try {
    // The second pass starts only when the first is complete. No file has been touched yet, so
    // stopping here leaves the old set as it was.
    if (!RunPass(0, header, progress, true_records, computed) ||
        !RunPass(1, header, progress, visible_records, computed)) {
      return finish(TFastBuild::Broken,
                    computed ? ""
                             : "The fast ephemeris could not be computed: a chart is "
                               "being computed. Try again when it is done.");
    }
  } catch (const std::bad_alloc&) {
    return finish(TFastBuild::Refused, "Not enough memory !");
  }

  // Without its header the old files are never read again, whatever of the
  // new ones gets written.
  DeleteFileIfExists(header_path);
  const auto header_bytes = FastHeaderToBytes(header);
  // The chain stops at the first failure, so the header is written only after both record files
  // have been.
  const bool written =
      platform::WriteFileAtomic(true_path, true_records) &&
      platform::WriteFileAtomic(visible_path, visible_records) &&
      platform::WriteFileAtomic(header_path,
                                std::string_view(reinterpret_cast<const char*>(header_bytes.data()),
                                                 header_bytes.size()));
  if (!written) return finish(TFastBuild::WriteFailed, cannot_write);
  return finish(TFastBuild::Created, "The fast ephemeris has been created!");
}

std::string TCompactEphem::FileName() {
  return ProgramFilePath("") + kFastEphemerisBase;
}

// Leaves first_ and kind_ alone, so Loaded() can still be true with no records; Unload resets them
// as well.
void TCompactEphem::Clear() {
  records_.clear();
  records_.shrink_to_fit();
}

void TCompactEphem::Unload() {
  Clear();
  first_ = kFastNothingLoaded;
  kind_ = -1;
}

TFastBuild TCompactEphem::BuildDefault() {
  std::unique_ptr<TFastEphemerisProgress> window;
  // Calling an empty hook would throw, so it is tested first; a null window makes the build run
  // silently.
  if (FastEphemerisWindow()) window = FastEphemerisWindow()();
  const TFastBuild result = BuildFastEphemeris(FileName(), FirstYear, LastYear, 12.0, window.get());
  window.reset();
  // Without this, kind_ could still match and the next Load would return at once with the old
  // records.
  if (result == TFastBuild::Created) Unload();
  // Broken is left out, so after Break the next Open may build again.
  if (result == TFastBuild::WriteFailed || result == TFastBuild::Refused) build_failed_ = true;
  return result;
}

void TCompactEphem::Open(const std::function<void()>& yield) {
  std::string message;
  Load(FileName(), Calculation().UseVLight, message, yield);
  if (!Loaded() && !build_failed_) BuildDefault();
}

bool TCompactEphem::Load(const std::string& base_name, std::uint8_t kind, std::string& message,
                         const std::function<void()>& yield) {
  // Any nonzero kind counts as 1, so a setting of 2 finds a loaded kind 1; the -1 of an empty
  // cache matches neither.
  const std::int32_t wanted = kind == 0 ? 0 : 1;
  if (kind_ == wanted) return true;
  Clear();
  auto fail = [this, &message](const char* text) {
    message = text;
    Unload();
    return false;
  };

  const std::string header_path = platform::FindFileIgnoringCase(base_name + kFastHeaderExtension);
  const std::string records_path = platform::FindFileIgnoringCase(
      base_name + (wanted == 0 ? kFastTrueExtension : kFastVisibleExtension));
  std::string header_bytes, record_bytes;
  if (header_path.empty() || records_path.empty() ||
      !platform::ReadFileBytes(header_path, header_bytes)) {
    return fail("File not found");
  }
  // Has to precede the fixed-size span below, which takes 24 bytes unchecked; bytes beyond those
  // are ignored.
  if (header_bytes.size() < kFastHeaderSize) return fail("File invalid format #1");
  const TFastEphemerisHeader header =
      FastHeaderFromBytes(std::span<const std::uint8_t, kFastHeaderSize>(
          reinterpret_cast<const std::uint8_t*>(header_bytes.data()), kFastHeaderSize));
  if (yield) yield();
  // A count below 1 or a span that is not positive would divide by zero in
  // every read.
  if (header.Count < 1 || !(header.Last > header.First)) return fail("File invalid format #1");
  if (!platform::ReadFileBytes(records_path, record_bytes)) return fail("File not found");
  // The exact length keeps the loop below inside the buffer; the count is known to be positive
  // here, so the cast cannot wrap.
  if (record_bytes.size() != static_cast<std::size_t>(header.Count) * kFastRecordSize)
    return fail("File invalid format #1");

  records_.resize(static_cast<std::size_t>(header.Count));
  const auto* at = reinterpret_cast<const std::uint8_t*>(record_bytes.data());
  for (std::size_t i = 0; i < records_.size(); ++i) {
    records_[i] = FastRecordFromBytes(
        std::span<const std::uint8_t, kFastRecordSize>(at + i * kFastRecordSize, kFastRecordSize));
    if (i % 100 == 0 && yield) yield();
  }
  // Set after the last record, so a cache that started empty does not report Loaded() while yield
  // runs.
  first_ = header.First;
  last_ = header.Last;
  count_ = header.Count;
  kind_ = wanted;
  message.clear();
  return true;
}

TCompactEphem& ProgramFastEphemeris() {
  static TCompactEphem ephemeris;
  return ephemeris;
}

}  // namespace pendrel
