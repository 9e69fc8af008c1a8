#pragma once
// The lines of a long text price file read into bar values on worker
// threads, chunk by chunk ahead of the one thread that stores the bars. The
// storing thread still takes every line in order and does all that touches
// the history, the dialogs and the progress display, so a load that goes
// through the stage ends exactly as one that reads each line itself.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "astro_kernel/time/time_zone_history.h"
#include "price/files/bar_text_lines.h"
#include "price/history/price_bar.h"

namespace pendrel {

// A line the import passes over: empty, or holding "{$", "//" or "<!".
bool IsSkippedPriceLine(std::string_view line);
// Control characters other than the tab become blanks.
void BlankControlChars(std::string& line);
// The line as the import reads it: cut to 255 characters, into `line`,
// whose buffer is kept from line to line.
void CopyPriceLine(std::string_view view, std::string& line);

// The UTF-8 byte-order mark some programs write at the start of a text
// file; the first line loses it before it is read.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
void DropByteOrderMark(std::string_view& first_line);
void DropByteOrderMark(std::string& first_line);
// The line a full import passes over (IsSkippedPriceLine), cut as it reads
// it.
bool IsSkippedImportLine(std::string_view line);

// Worker threads for a load of `lines` lines: none for a short file (the
// threads would cost more than they save), else one per core but one up to
// a few. `asked` >= 0 fixes the count (0: none).
int LineParseWorkers(std::size_t lines, int asked);

class TLineParseStage {
 public:
  // One line read ahead: whether the import passes over it, else
  // ReadLineValues' outcome and values, and for a line that read its bar,
  // made on the worker (the storing thread takes it).
  struct TStagedLine {
    TParsedLine Parsed;
    std::unique_ptr<TSingle_Time_Set> Bar;
    std::int32_t Outcome = kLineUnread;
    bool Skipped = false;
  };

  // Reads lines first .. end - 1 of `lines` (which must outlive the stage)
  // with a copy of the zone and the switches given, on `workers` threads.
  TLineParseStage(const std::vector<std::string_view>& lines, std::int32_t first, std::int32_t end,
                  const T_TZ& zone, double default_hours, const TLineLayout& layout,
                  double default_offset, bool decimal_comma, int workers);
  // Stops the workers (a load may end at any line) and waits for them.
  ~TLineParseStage();
  TLineParseStage(const TLineParseStage&) = delete;
  TLineParseStage& operator=(const TLineParseStage&) = delete;

  // False when no worker could be started: the caller then reads each line
  // itself.
  bool Running() const { return !workers_.empty(); }
  // Line k, once its chunk is read. k only ever grows from call to call.
  TStagedLine& Line(std::int32_t k);

 private:
  static constexpr std::int32_t kChunkLines = 4096;

  void Work();
  void ReadChunk(std::int32_t chunk, std::vector<TStagedLine>& into, std::string& line,
                 std::string& scratch) const;
  void Stop();

  const std::vector<std::string_view>& lines_;
  const std::int32_t first_;
  const std::int32_t end_;
  const T_TZ zone_;
  const double default_hours_;
  const TLineLayout layout_;
  const double default_offset_;
  const bool decimal_comma_;
  const std::int32_t chunk_count_;
  // A ring of chunks: chunk c is read into slot c % slots_.size(), once the
  // storing thread is done with the chunk that held it before.
  std::vector<std::vector<TStagedLine>> slots_;
  // Under mutex_: the chunk each slot holds when it is read (-1 none), the
  // next chunk for a worker, the chunk the storing thread takes lines from.
  std::vector<std::int32_t> slot_chunk_;
  std::int32_t next_chunk_ = 0;
  std::int32_t taken_chunk_ = -1;
  // The storing thread's own: the lines of the chunk it takes them from.
  TStagedLine* taken_lines_ = nullptr;
  bool stop_ = false;
  std::mutex mutex_;
  std::condition_variable work_wanted_;
  std::condition_variable chunk_read_;
  std::vector<std::thread> workers_;
};

}  // namespace pendrel
