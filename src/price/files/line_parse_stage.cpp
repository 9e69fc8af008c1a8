#include "price/files/line_parse_stage.h"

#include <algorithm>
#include <exception>

#include "foundation/text/short_string.h"

namespace pendrel {
namespace {

// Below this many lines a load reads every line itself.
constexpr std::size_t kParallelLines = 20000;
// The machine is shared: a few workers keep the storing thread busy.
constexpr int kMostWorkers = 6;
// Chunks read ahead per worker.
constexpr std::size_t kSlotsPerWorker = 3;

}  // namespace

bool IsSkippedPriceLine(std::string_view line) {
  return line.empty() || line.find("{$") != std::string_view::npos ||
         line.find("//") != std::string_view::npos || line.find("<!") != std::string_view::npos;
}

void BlankControlChars(std::string& line) {
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 32 && c != '\t') c = ' ';
}

void CopyPriceLine(std::string_view view, std::string& line) {
  line.assign(view.data(), std::min(view.size(), kShortStringMax));
}

void DropByteOrderMark(std::string_view& first_line) {
  if (first_line.starts_with(kByteOrderMark)) first_line.remove_prefix(kByteOrderMark.size());
}

void DropByteOrderMark(std::string& first_line) {
  if (first_line.starts_with(kByteOrderMark)) first_line.erase(0, kByteOrderMark.size());
}

bool IsSkippedImportLine(std::string_view line) {
  return IsSkippedPriceLine(line.substr(0, kShortStringMax));
}

int LineParseWorkers(std::size_t lines, int asked) {
  if (asked >= 0) return asked;
  if (lines < kParallelLines) return 0;
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 0, kMostWorkers);
}

TLineParseStage::TLineParseStage(const std::vector<std::string_view>& lines, std::int32_t first,
                                 std::int32_t end, const T_TZ& zone, double default_hours,
                                 const TLineLayout& layout, double default_offset,
                                 bool decimal_comma, int workers)
    : lines_(lines),
      first_(first),
      end_(std::max(first, end)),
      zone_(zone),
      default_hours_(default_hours),
      layout_(layout),
      default_offset_(default_offset),
      decimal_comma_(decimal_comma),
      chunk_count_((end_ - first_ + kChunkLines - 1) / kChunkLines) {
  if (workers <= 0 || chunk_count_ == 0) return;
  const std::size_t slots = std::min<std::size_t>(
      kSlotsPerWorker * static_cast<std::size_t>(workers), static_cast<std::size_t>(chunk_count_));
  // Every slot is made here, so the workers never allocate one.
  slots_.resize(slots);
  for (std::vector<TStagedLine>& slot : slots_) slot.resize(static_cast<std::size_t>(kChunkLines));
  slot_chunk_.assign(slots, -1);
  try {
    for (int w = 0; w < workers; ++w) workers_.emplace_back(&TLineParseStage::Work, this);
  } catch (const std::exception&) {
    // Without threads the caller reads the lines itself.
    Stop();
  }
}

TLineParseStage::~TLineParseStage() {
  Stop();
}

void TLineParseStage::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  work_wanted_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
}

void TLineParseStage::Work() {
  std::string line, scratch;
  const auto slots = static_cast<std::int32_t>(slots_.size());
  for (;;) {
    std::unique_lock<std::mutex> lock(mutex_);
    // A chunk may go into its slot once the chunk before it there is done
    // with: the storing thread has moved past it.
    work_wanted_.wait(lock, [&] {
      return stop_ || next_chunk_ >= chunk_count_ ||
             next_chunk_ < std::max(slots, taken_chunk_ + slots);
    });
    if (stop_ || next_chunk_ >= chunk_count_) return;
    const std::int32_t chunk = next_chunk_++;
    lock.unlock();
    const auto slot = static_cast<std::size_t>(chunk % slots);
    ReadChunk(chunk, slots_[slot], line, scratch);
    lock.lock();
    slot_chunk_[slot] = chunk;
    lock.unlock();
    chunk_read_.notify_all();
  }
}

void TLineParseStage::ReadChunk(std::int32_t chunk, std::vector<TStagedLine>& into,
                                std::string& line, std::string& scratch) const {
  const std::int32_t from = first_ + chunk * kChunkLines;
  const std::int32_t to = std::min(end_, from + kChunkLines);
  into.resize(static_cast<std::size_t>(to - from));
  for (std::int32_t k = from; k < to; ++k) {
    TStagedLine& staged = into[static_cast<std::size_t>(k - from)];
    staged.Outcome = kLineUnread;
    staged.Skipped = false;
    staged.Bar.reset();
    try {
      CopyPriceLine(lines_[static_cast<std::size_t>(k)], line);
      staged.Skipped = IsSkippedPriceLine(line);
      if (staged.Skipped) continue;
      BlankControlChars(line);
      if (!ParseTextValues(line, zone_, default_hours_, layout_, default_offset_, decimal_comma_,
                           scratch, staged.Parsed))
        continue;
      // The bar is made here too: its memory is had (and its pages touched)
      // on the workers, not on the thread that stores every bar.
      staged.Bar = std::make_unique<TSingle_Time_Set>();
      ApplyParsedLine(staged.Parsed, *staged.Bar);
      staged.Outcome = kLineRead;
    } catch (const std::exception&) {
      staged.Bar.reset();
      staged.Outcome = kLineFailed;
    }
  }
}

TLineParseStage::TStagedLine& TLineParseStage::Line(std::int32_t k) {
  const std::int32_t chunk = (k - first_) / kChunkLines;
  const auto slots = static_cast<std::int32_t>(slots_.size());
  // Chunks are taken one after the other, even those whose lines are all
  // skipped, so that no slot is handed on while a worker still fills it.
  while (taken_chunk_ < chunk) {
    std::unique_lock<std::mutex> lock(mutex_);
    const std::int32_t next = taken_chunk_ + 1;
    const auto slot = static_cast<std::size_t>(next % slots);
    chunk_read_.wait(lock, [&] { return slot_chunk_[slot] == next; });
    taken_chunk_ = next;
    taken_lines_ = slots_[slot].data();
    lock.unlock();
    work_wanted_.notify_all();
  }
  return taken_lines_[(k - first_) % kChunkLines];
}

}  // namespace pendrel
