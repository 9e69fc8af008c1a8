/*
 * Saves a back-testing record as settings text plus one binary block of results, and loads both
 * again. Writing puts the text out first and the block only when the text succeeded. Reading goes
 * the same way, since the counts parsed from the text decide how large the block must be and how
 * the record is allocated. CountsOf and ForEachStat serve both directions, so a change to the
 * block's order or sizes has to reach DataBytes, ReadDataBytes and BackTestingDataBytes together.
 * A scenario that loads while its block does not still returns true, with the reason in `error`.
 */
#include "models/neural/backtest/backtest_files.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <memory>

#include "foundation/files/byte_fields.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"

namespace pendrel {

namespace {

constexpr char kSection[] = "BT_OPTIONS";
constexpr std::int32_t kFileVersion = 3;
constexpr std::size_t kLabelRoom = 30;
constexpr std::size_t kLabelBytes = kLabelRoom + 1;
// The sizes of one cell in the file. The static_asserts further down tie the types in memory to
// them, because whole blocks are copied between the record and the file without conversion.
constexpr std::size_t kOutcomeBytes = 16;
constexpr std::size_t kStateBytes = 4;
// The legend's lines in one value.
constexpr char kLegendSeparator = '\x04';

// CountsOf fills the four counts by position, so their order matters. The factor 2 is the part k.
// With 2 models, 1 output, 11 steps and 3 criteria there are 2 * 1 * 2 * 11 * 3 = 132 cells and 2
// * 1 * 2 * 3 = 12 statistics.
struct TCounts {
  std::size_t models, outputs, steps, criteria;
  std::size_t Cells() const { return models * outputs * 2 * steps * criteria; }
  std::size_t Stats() const { return models * outputs * 2 * criteria; }
};

// The steps run from 0 to Increments, so 10 increments give 11 steps; -1 or anything lower gives
// none instead of wrapping round in the unsigned type.
TCounts CountsOf(const TBack_Testing_Info& info) {
  return {static_cast<std::size_t>(info.ModelCount()), static_cast<std::size_t>(info.OutputCount()),
          // In 64 bits: the largest count of increments a file can give
          // has no room for its one more step in 32.
          static_cast<std::size_t>(std::max<std::int64_t>(info.Increments, -1) + 1),
          static_cast<std::size_t>(info.CriterionCount())};
}

// Calls f for each statistics record in file order, the criterion fastest, with the byte place of
// that record counted from `base`. The writer uses the place; the reader ignores it, as its bytes
// arrive in sequence.
template <typename F>
void ForEachStat(const TCounts& n, std::size_t base, F&& f) {
  std::size_t at = base;
  for (std::size_t m = 0; m < n.models; ++m)
    for (std::size_t o = 0; o < n.outputs; ++o)
      for (std::int32_t k = 0; k < 2; ++k)
        for (std::size_t c = 0; c < n.criteria; ++c, at += TBTStat::kBytes)
          f(static_cast<std::int32_t>(m), static_cast<std::int32_t>(o), k,
            static_cast<std::int32_t>(c), at);
}

// Puts the cells of one (model, output, k) in file order at `out`: the
// first `steps` from the record, the rest empty.
template <typename T, std::size_t kBytes, typename Put>
void PutBlock(const TBack_Testing_Info& info, const TCounts& n, std::int32_t m, std::int32_t o,
              std::int32_t k, std::size_t steps,
              TBack_Testing_Info::TStepCells<T> (TBack_Testing_Info::*of)(
                  std::int32_t, std::int32_t, std::int32_t, std::int32_t) const,
              std::uint8_t* out, Put&& put) {
  // The bytes of one step. The record hands out cells along the steps of one criterion while the
  // file has the criterion fastest, so each write jumps a row: with 3 criteria of 16 bytes, step 2
  // of criterion 1 lands at 2 * 48 + 16 = 112.
  const std::size_t row = n.criteria * kBytes;
  // The test on `steps` keeps the record from being asked at all when it holds nothing for this
  // block: its accessors throw for a place outside the results.
  for (std::size_t c = 0; c < n.criteria && steps > 0; ++c) {
    const auto cells = (info.*of)(m, o, k, static_cast<std::int32_t>(c));
    for (std::size_t s = 0; s < steps; ++s)
      put(out + s * row + c * kBytes, cells.At(static_cast<std::int32_t>(s)));
  }
  for (std::size_t s = steps; s < n.steps; ++s)
    for (std::size_t c = 0; c < n.criteria; ++c) put(out + s * row + c * kBytes, T{});
}

void PutOutcome(std::uint8_t* at, const TBTOutcome& cell) {
  PutField(at, cell.Value);
  PutField(at + 8, cell.Value2);
}

void PutState(std::uint8_t* at, std::int32_t state) {
  PutField(at, state);
}

// Builds the whole companion in memory, so that it can be handed over for writing in one call. The
// string starts as zeros at its full size, and every part is put at an offset computed beforehand.
std::string DataBytes(const TBack_Testing_Info& info) {
  const TCounts n = CountsOf(info);
  std::string bytes(BackTestingDataBytes(info, true), '\0');
  auto* out = reinterpret_cast<std::uint8_t*>(bytes.data());
  // Each part starts where the one before it ends, and the last one ends at the size
  // BackTestingDataBytes gives. A part added here must be counted there too, or the writes run
  // past the string.
  const std::size_t states_at = n.Cells() * kOutcomeBytes;
  const std::size_t stats_at = states_at + n.Cells() * kStateBytes;
  const std::size_t labels_at = stats_at + n.Stats() * TBTStat::kBytes;
  const std::size_t moments_at = labels_at + n.steps * kLabelBytes;
  if (info.KeptAsCounted()) {
    // The record keeps these cells in the file's order and layout (as the
    // reading below takes them in place): each block is copied whole.
    static_assert(sizeof(TBTOutcome) == kOutcomeBytes && offsetof(TBTOutcome, Value2) == 8);
    static_assert(sizeof(std::int32_t) == kStateBytes);
    const std::span<const TBTOutcome> cells = info.KeptOutcomes();
    // An empty block may have a null address, which memcpy does not accept even for zero bytes.
    if (!cells.empty()) std::memcpy(out, cells.data(), cells.size_bytes());
    const std::span<const std::int32_t> states = info.KeptStates();
    if (!states.empty()) std::memcpy(out + states_at, states.data(), states.size_bytes());
  } else {
    // The lists changed since the results were made: rows beyond the
    // results hold no outcome, and a row is kept whole or not at all.
    const auto steps_kept = static_cast<std::size_t>(std::max(info.StepRoom(), 0));
    // Asking for the last criterion covers the whole row. Without criteria this is -1, InResults
    // says no, and nothing is read from the record.
    const auto last_criterion = static_cast<std::int32_t>(n.criteria) - 1;
    // Counts the (model, output, k) blocks in file order, so that block * cells is the block's
    // first cell. With 2 outputs, model 1, output 0, k 1 is block (1 * 2 + 0) * 2 + 1 = 5.
    std::size_t block = 0;
    for (std::size_t m = 0; m < n.models; ++m)
      for (std::size_t o = 0; o < n.outputs; ++o)
        for (std::int32_t k = 0; k < 2; ++k, ++block) {
          const auto mi = static_cast<std::int32_t>(m), oi = static_cast<std::int32_t>(o);
          // Steps added after the run beyond the record's room are written as empty cells by
          // PutBlock.
          const std::size_t steps =
              info.InResults(mi, oi, k, 0, last_criterion) ? std::min(n.steps, steps_kept) : 0;
          const std::size_t cells = n.steps * n.criteria;
          PutBlock<TBTOutcome, kOutcomeBytes>(info, n, mi, oi, k, steps,
                                              &TBack_Testing_Info::StepOutcomes,
                                              out + block * cells * kOutcomeBytes, PutOutcome);
          PutBlock<std::int32_t, kStateBytes>(
              info, n, mi, oi, k, steps, &TBack_Testing_Info::StepStates,
              out + states_at + block * cells * kStateBytes, PutState);
        }
  }
  // A criterion, output or model outside the room of the results gets a default record, so the
  // block keeps its full size.
  ForEachStat(n, stats_at, [&](auto m, auto o, auto k, auto c, std::size_t at) {
    (info.InResults(m, o, k, 0, c) ? info.Stat(m, o, k, c) : TBTStat{}).Write(out + at);
  });
  for (std::size_t s = 0; s < n.steps; ++s) {
    // The record allocates labels and moments with the same length, so one test of the size serves
    // both.
    const bool kept = s < info.StepLabels.size();
    PutShortString(out + labels_at + s * kLabelBytes, kept ? info.StepLabels[s] : "", kLabelRoom);
    PutField(out + moments_at + s * 8, kept ? info.StepMoments[s] : kMissing);
  }
  return bytes;
}

// Hands out a file's bytes in order through one buffer of a fixed size, so
// that reading a large results file neither holds the whole file nor fills
// a buffer of its size before reading into it.
class TSequentialReader {
 public:
  // The stream must outlive the reader. Refill reads ahead of what Take has handed out, so once a
  // reader exists the rest of the file has to come through it; ReadDataBytes makes it only after
  // its direct reads.
  explicit TSequentialReader(std::istream& in) : in_(in) {}

  // The next n bytes, contiguous; null when the file ends before them.
  const std::uint8_t* Take(std::size_t n) {
    // The returned address holds only until the next Take, which may move the unread bytes or
    // replace the buffer.
    if (end_ - pos_ < n && !Refill(n)) return nullptr;
    const std::uint8_t* at = buffer_.get() + pos_;
    pos_ += n;
    return at;
  }

 private:
  static constexpr std::size_t kBlock = std::size_t{1} << 20;

  // Brings at least n unread bytes together at the front of the buffer. The unread rest is carried
  // over first: with 10 bytes left and 40 wanted, the 10 move to the front and the read continues
  // behind them, up to the full capacity.
  bool Refill(std::size_t n) {
    const std::size_t kept = end_ - pos_;
    if (n > capacity_ || !buffer_) {
      const std::size_t capacity = std::max(kBlock, n);
      // The array is left unset, since the copy and the read fill every byte that is later handed
      // out.
      auto grown = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
      if (kept > 0) std::memcpy(grown.get(), buffer_.get() + pos_, kept);
      buffer_ = std::move(grown);
      capacity_ = capacity;
    } else if (kept > 0) {
      // The old and the new place can overlap, which memmove allows and memcpy does not.
      std::memmove(buffer_.get(), buffer_.get() + pos_, kept);
    }
    pos_ = 0;
    end_ = kept;
    // The last read of a file usually comes up short and sets the stream's fail state, which ends
    // the loop; gcount still counts the bytes that did arrive.
    while (end_ < n && in_) {
      in_.read(reinterpret_cast<char*>(buffer_.get() + end_),
               static_cast<std::streamsize>(capacity_ - end_));
      end_ += static_cast<std::size_t>(in_.gcount());
    }
    return end_ >= n;
  }

  std::istream& in_;
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
};

// Reads n bytes straight into `to`; false when the file ends before them.
bool ReadExactly(std::istream& in, void* to, std::size_t n) {
  // The count is compared instead of the stream's state, so that the answer rests on the bytes
  // that arrived.
  in.read(static_cast<char*>(to), static_cast<std::streamsize>(n));
  return static_cast<std::size_t>(in.gcount()) == n;
}

// Reads the companion in file order into results made by
// AllocateResultsForReading: every cell within the counts is written. The
// outcomes and states lie in the record as in the file (little-endian
// doubles and integers, side by side), so each block is read in place.
// False when the file ends early.
bool ReadDataBytes(TBack_Testing_Info& info, std::istream& file, bool with_steps) {
  static_assert(sizeof(TBTOutcome) == kOutcomeBytes && offsetof(TBTOutcome, Value2) == 8);
  static_assert(sizeof(std::int32_t) == kStateBytes);
  const TCounts n = CountsOf(info);
  const std::span<TBTOutcome> cells = info.KeptOutcomes();
  const std::span<std::int32_t> states = info.KeptStates();
  // The tests run in order and stop at the first failure. The reads in place are right only while
  // the record's blocks have exactly the file's counts, so that is settled before a byte is read.
  if (!info.KeptAsCounted() || cells.size() != n.Cells() ||
      !ReadExactly(file, cells.data(), cells.size_bytes()) ||
      !ReadExactly(file, states.data(), states.size_bytes()))
    return false;
  // ForEachStat cannot be left midway. After the first missing record this flag turns the
  // remaining visits into empty ones.
  bool complete = true;
  TSequentialReader in(file);
  ForEachStat(n, 0, [&](auto m, auto o, auto k, auto c, std::size_t) {
    const std::uint8_t* at = complete ? in.Take(TBTStat::kBytes) : nullptr;
    if (at == nullptr) {
      complete = false;
      return;
    }
    info.Stat(m, o, k, c).Read(at);
  });
  if (!complete) return false;
  if (!with_steps) return true;
  // All labels are taken as one piece, 11 steps being 11 * 31 = 341 bytes, and are decoded before
  // the moments are taken, because that next Take may move them.
  const std::uint8_t* labels = in.Take(n.steps * kLabelBytes);
  if (labels == nullptr) return false;
  for (std::size_t s = 0; s < n.steps; ++s)
    info.StepLabels[s] = GetShortString(labels + s * kLabelBytes, kLabelRoom);
  const std::uint8_t* moments = in.Take(n.steps * 8);
  if (moments == nullptr) return false;
  for (std::size_t s = 0; s < n.steps; ++s) info.StepMoments[s] = GetField<double>(moments + s * 8);
  return true;
}

}  // namespace

// A cell costs 16 + 4 = 20 bytes and a step 31 + 8 = 39. For 132 cells and 11 steps that is 2640
// and 429 bytes, with the statistics between them. DataBytes sizes its string by this and the
// reader checks the file against it.
std::size_t BackTestingDataBytes(const TBack_Testing_Info& info, bool with_steps) {
  const TCounts n = CountsOf(info);
  return n.Cells() * (kOutcomeBytes + kStateBytes) + n.Stats() * TBTStat::kBytes +
         (with_steps ? n.steps * (kLabelBytes + 8) : 0);
}

std::string BackTestingDataFileName(const std::string& file_name) {
  return ChangeFileExt(file_name, ".bt_dat");
}

bool WriteBackTestingInfo(const TBack_Testing_Info& info, const std::string& file_name,
                          bool with_results) {
  TSpecIniFile ini(file_name);
  // The file is the record alone: sections of an older version go.
  ini.EraseAllSections();
  WriteOutputList(ini, info.Outputs);
  ini.WriteString(kSection, "BT_Name", info.Name);
  // This is the version of the layout DataBytes builds, not info.Version, which may come from an
  // older file. The reader decides by it where to look for the labels and moments.
  ini.WriteInteger(kSection, "BT_Version", kFileVersion);
  ini.WriteInteger(kSection, "BT_InputL_Count", info.ModelCount());
  for (std::int32_t i = 0; i < info.ModelCount(); ++i)
    ini.WriteString(kSection, "BT_InputL_" + std::to_string(i),
                    ModelInfoToText(info.Models[static_cast<std::size_t>(i)]));
  ini.WriteInteger(kSection, "BT_Criteria_Count", info.CriterionCount());
  for (std::int32_t i = 0; i < info.CriterionCount(); ++i)
    ini.WriteString(kSection, "BT_Test_" + std::to_string(i),
                    CriterionToText(info.Criteria[static_cast<std::size_t>(i)]));
  ini.WriteInteger(kSection, "BT_IncrementLBCTimes", info.Increments);
  // The spelling of the key belongs to the file form: the reader asks for the same one, and a
  // corrected key would miss the value in files already written.
  ini.WriteInteger(kSection, "BT_IncrimentShift", info.Shift);
  ini.WriteBool(kSection, "BT_Randomize", info.Randomize != 0);
  ini.WriteInteger(kSection, "BT_Normalize_LBC", info.LbcMode);
  ini.WriteInteger(kSection, "BT_Singular_Shift", info.SingularShift);
  ini.WriteFloat(kSection, "BT_LBC_0H_1", info.Lbc0H);
  ini.WriteFloat(kSection, "BT_LBC_24H_1", info.Lbc24H);
  ini.WriteBool(kSection, "BT_AutoBreak", info.AutoBreak != 0);
  ini.WriteFloat(kSection, "BT_AutoBreak_MinPercentage", info.AutoBreakMinPercentage);
  ini.WriteInteger(kSection, "BT_AutoBreak_MinSampleSize", info.AutoBreakMinSampleSize);
  ini.WriteBool(kSection, "BT_Create_Detailed", info.Detailed != 0);
  // Only the first kBackTestingLegendMax lines are copied; the reader cuts to the same number.
  std::vector<std::string> legend(
      info.Legend.begin(), info.Legend.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                     info.Legend.size(), kBackTestingLegendMax)));
  ini.WriteStrings(kSection, "BT_Info_ABOUT", legend, kLegendSeparator);
  ini.WriteString(kSection, "GENERAL_OPTIONS", GeneralOptionsToText(info.General));
  ini.WriteInteger(kSection, "InputL_Best", info.BestModel);
  ini.WriteInteger(kSection, "OutPutL_Best", info.BestOutput);
  ini.WriteInteger(kSection, "NN_BB_Best", info.BestK);
  ini.WriteInteger(kSection, "Criteria_Best", info.BestCriterion);
  // The companion is written only after the text is stored. Without results to write, the function
  // ends before touching a companion.
  if (!ini.UpdateFile()) return false;
  if (!with_results || !info.HasResults()) return true;
  return platform::WriteFileAtomic(BackTestingDataFileName(ini.FileName()), DataBytes(info));
}

// False means that the scenario itself could not be read. Trouble with the companion returns true
// with `error` set, so a caller has to look at both.
bool ReadBackTestingInfo(TBack_Testing_Info& info, const std::string& file_name,
                         TPerBarTable& table, const TQoraDoubleList& time_axis, bool with_results,
                         std::string& error) {
  error.clear();
  const std::string found = platform::FindFileIgnoringCase(file_name);
  if (found.empty()) {
    error = "The file " + file_name + " does not exist";
    return false;
  }
  ReadOutputList(found, table, time_axis, info.Outputs);
  info.Models.clear();
  info.Criteria.clear();
  // The old results were sized for the old lists, so they go before new counts come in.
  info.FreeResults();
  // What a key that is missing, or not reached, leaves.
  info.Name = "Back Testing";
  // Most reads below pass the field's present value as the default, so these lines decide what an
  // absent key gives. Increments, Shift, Randomize, LbcMode and Detailed are not preset here and
  // keep what the record held before the call.
  info.Version = 0;
  info.SingularShift = 0;
  info.Lbc0H = 0;
  info.Lbc24H = 24;
  info.AutoBreak = 0;
  info.AutoBreakMinPercentage = 54;
  info.AutoBreakMinSampleSize = 100;
  // General needs values up front, because GeneralOptionsFromText replaces only the fields whose
  // words parse.
  info.CaptureGeneralOptions();
  info.BestModel = info.BestOutput = info.BestK = info.BestCriterion = -1;

  const TSpecIniFile ini(found);
  info.Name = CutToShort(ini.ReadString(kSection, "BT_Name", info.Name));
  info.Version = ini.ReadInteger(kSection, "BT_Version", info.Version);
  const std::int32_t models = ini.ReadInteger(kSection, "BT_InputL_Count", 0);
  for (std::int32_t i = 0; i < models; ++i) {
    const std::string key = "BT_InputL_" + std::to_string(i);
    TBT_Model_Info model;
    std::string why;
    if (!ModelInfoFromText(ini.ReadString(kSection, key, ""), model, why)) {
      error = key + ": " + why;
      return false;
    }
    // A model joins the list only after its text has parsed, so on failure the list holds exactly
    // the models before the named key.
    info.Models.push_back(std::move(model));
  }
  const std::int32_t criteria = ini.ReadInteger(kSection, "BT_Criteria_Count", 0);
  for (std::int32_t i = 0; i < criteria; ++i) {
    const std::string key = "BT_Test_" + std::to_string(i);
    TBT_Criterion criterion;
    std::string why;
    if (!CriterionFromText(ini.ReadString(kSection, key, ""), criterion, why)) {
      error = key + ": " + why;
      return false;
    }
    info.Criteria.push_back(criterion);
  }
  // A negative count of steps would leave none; keep the record's.
  const std::int32_t increments =
      ini.ReadInteger(kSection, "BT_IncrementLBCTimes", info.Increments);
  if (increments >= 0) info.Increments = increments;
  info.Shift = ini.ReadInteger(kSection, "BT_IncrimentShift", info.Shift);
  info.Randomize = ini.ReadBool(kSection, "BT_Randomize", info.Randomize != 0) ? 1 : 0;
  info.LbcMode =
      static_cast<std::uint8_t>(ini.ReadInteger(kSection, "BT_Normalize_LBC", info.LbcMode));
  info.SingularShift = ini.ReadInteger(kSection, "BT_Singular_Shift", info.SingularShift);
  info.Lbc0H = ini.ReadFloat(kSection, "BT_LBC_0H_1", info.Lbc0H);
  info.Lbc24H = ini.ReadFloat(kSection, "BT_LBC_24H_1", info.Lbc24H);
  info.AutoBreak = ini.ReadBool(kSection, "BT_AutoBreak", false) ? 1 : 0;
  info.AutoBreakMinPercentage =
      ini.ReadFloat(kSection, "BT_AutoBreak_MinPercentage", info.AutoBreakMinPercentage);
  info.AutoBreakMinSampleSize =
      ini.ReadInteger(kSection, "BT_AutoBreak_MinSampleSize", info.AutoBreakMinSampleSize);
  info.Detailed = ini.ReadBool(kSection, "BT_Create_Detailed", info.Detailed != 0) ? 1 : 0;
  ini.ReadStrings(kSection, "BT_Info_ABOUT", info.Legend, kLegendSeparator);
  if (info.Legend.size() > kBackTestingLegendMax) info.Legend.resize(kBackTestingLegendMax);
  GeneralOptionsFromText(ini.ReadString(kSection, "GENERAL_OPTIONS", ""), info.General);
  info.BestModel = ini.ReadInteger(kSection, "InputL_Best", -1);
  info.BestOutput = ini.ReadInteger(kSection, "OutPutL_Best", -1);
  info.BestK = ini.ReadInteger(kSection, "NN_BB_Best", -1);
  info.BestCriterion = ini.ReadInteger(kSection, "Criteria_Best", -1);

  if (!with_results || info.IsEmpty()) return true;
  const std::string data = platform::FindFileIgnoringCase(BackTestingDataFileName(found));
  // A scenario without a companion is an ordinary case: `error` stays empty and the record has no
  // results.
  if (data.empty()) return true;
  // A file without a version key has version 0 here and so counts as one of the older layout.
  const bool with_steps = info.Version >= kFileVersion;
  std::ifstream file(platform::NativePath(data), std::ios::binary | std::ios::ate);
  // The file was opened at its end, so the position is its size. The seek back to the start must
  // follow before anything is read.
  const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
  if (size < 0 || !file.seekg(0)) {
    error = "The results file " + data + " cannot be read";
    return true;
  }
  // A short file belongs to other counts or was cut off: partial results
  // would put outcomes under the wrong models and steps.
  const std::size_t needed = BackTestingDataBytes(info, with_steps);
  // The size is known not to be negative here, so the cast keeps its value. A file longer than
  // needed passes, and its surplus is not read.
  if (static_cast<std::size_t>(size) < needed) {
    error = "The results file " + data + " holds " + std::to_string(size) +
            " bytes where the scenario needs " + std::to_string(needed) +
            "; the results are not read";
    return true;
  }
  if (!info.AllocateResultsForReading()) {
    error = "Not enough memory for the results of " + found;
    return true;
  }
  if (!ReadDataBytes(info, file, with_steps)) {
    // Cut off while it was read: no results rather than cells never set.
    info.FreeResults();
    error = "The results file " + data + " cannot be read";
    return true;
  }
  // Labels and moments of the older layout come from the settings file, under V_0 to V_10 for 10
  // increments. Labels are cut to the same 30 characters as in the companion, and an absent moment
  // becomes kMissing.
  if (!with_steps)
    for (std::size_t s = 0; s < static_cast<std::size_t>(info.Increments) + 1; ++s) {
      const std::string key = "V_" + std::to_string(s);
      info.StepLabels[s] = ini.ReadString("V_LBC", key, "").substr(0, kLabelRoom);
      info.StepMoments[s] = ini.ReadFloat("V_LBC_T", key, kMissing);
    }
  return true;
}

}  // namespace pendrel
