/*
 * Applies the sort's rules to a list of hypotheses and stores the chosen ones as an event file
 * with a separate notes file. SelectHypotheses yields list indices, and WritePredictionFile takes
 * such indices and writes one numbered section for each, so the list must not lose or reorder
 * entries between the two calls. The levels live in one shared settings object. The readers find
 * files regardless of letter case, while the writers use the name as given and refuse a read-only
 * file first.
 */
#include "event_editors/prediction_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "events/definitions/event_ini.h"
#include "foundation/files/multi_file.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/short_string.h"
#include "foundation/text/table_export.h"
#include "platform/os.h"

namespace pendrel {
namespace {

constexpr char kOptions[] = "OPTIONS";
constexpr char kHeader[] = "HEADER";
// The sections a prediction file may hold events in: as many as a
// hypothesis list has records.
constexpr int kEventSections = 12001;

std::string EventSection(int k) {
  return "Event" + std::to_string(k);
}

// Erases "Event0".."Event12000", looking only at the sections the file
// has: asking for each of the 12,001 names takes a second.
void EraseEventSections(TSpecIniFile& ini) {
  // The names are collected in full before the first erase, so the loop does not depend on a
  // section list that changes under it.
  std::vector<std::string> sections;
  ini.ReadSections(sections);
  for (const std::string& name : sections) {
    if (name.size() < 6 || UpperAscii(name.substr(0, 5)) != "EVENT") continue;
    const std::string number = name.substr(5);
    // At most five digits reach std::stoi, so the number is 99999 at the largest and the
    // conversion cannot overflow or throw.
    if (number.size() > 5 || number.find_first_not_of("0123456789") != std::string::npos) continue;
    const int k = std::stoi(number);
    // Rebuilding the name rejects leading zeros: "Event007" reads as 7 but does not match
    // "Event7", so it stays. The prefix is taken from the constant, so "EVENT7" is erased as well.
    if (k < kEventSections && EventSection(k) == "Event" + number) ini.EraseSection(name);
  }
}

}  // namespace

// Returns a reference to one object created on the first call, so a change made by any caller is
// seen by all later ones.
THypothesisSortSettings& HypothesisSortSettings() {
  static THypothesisSortSettings settings;
  return settings;
}

// Unselected hypotheses get their flag cleared, so an earlier selection does not linger. Both
// levels are inclusive. With levels 0.5 and 1.5, a CORR of 0.5 or 1.5 is chosen and 1.2 is not.
std::vector<int> SelectHypotheses(TSortableHypotheses& list,
                                  const THypothesisSortSettings& levels) {
  std::vector<int> selected;
  for (int i = 0; i < list.Count(); ++i) {
    const double corr = list.Corr(i);
    const bool chosen = list.Occurrences(i) >= levels.MinOccurrence &&
                        (corr <= levels.DownLevel || corr >= levels.UpLevel);
    list.SetSelected(i, chosen);
    if (chosen) selected.push_back(i);
  }
  return selected;
}

TCorrelationDistribution CorrelationDistribution(const TSortableHypotheses& list) {
  TCorrelationDistribution d;
  for (int i = 0; i < list.Count(); ++i) {
    // A CORR of 0.75 gives 7.5 and bin 7; 2.05 gives 20.5 and the last bin, 20; 2.1 gives 21 and
    // is left out. A NaN fails both comparisons and is skipped too.
    const double tenths = list.Corr(i) * 10;
    // Checked as a double first: a missing CORR has no integer bin.
    if (!(tenths > -1 && tenths < kCorrelationBins)) continue;
    const auto bin = static_cast<std::size_t>(std::trunc(tenths));
    d.Bins[bin] += 1;
    d.Largest = std::max(d.Largest, d.Bins[bin]);
  }
  return d;
}

std::int32_t LargestOccurrence(const TSortableHypotheses& list) {
  std::int32_t largest = 1;
  for (int i = 0; i < list.Count(); ++i) largest = std::max(largest, list.Occurrences(i));
  return largest;
}

std::int32_t StartingMinOccurrence(const TSortableHypotheses& list) {
  if (list.Count() == 0) return 0;
  // Summed in 64 bits so that many large counts cannot overflow. Both divisions drop the
  // remainder: counts 7 and 8 give 15 / 2 = 7, then 7 / 4 = 1.
  std::int64_t sum = 0;
  for (int i = 0; i < list.Count(); ++i) sum += list.Occurrences(i);
  return static_cast<std::int32_t>(sum / list.Count() / 4);
}

void InvertCorrelations(TSortableHypotheses& list) {
  for (int i = 0; i < list.Count(); ++i) {
    const double corr = list.Corr(i);
    // Zero is tested first to keep it away from the division. Ordinary values swap sides of 1: 0.5
    // becomes 2, and 2 becomes 0.5.
    if (corr == 0)
      list.SetCorr(i, kNoEventValue);
    else if (IsMissing(corr))
      list.SetCorr(i, 0);
    else
      list.SetCorr(i, 1 / corr);
  }
}

std::string SelectionSummary(int selected, int total) {
  const double share = total > 0 ? 100.0 * selected / total : 0.0;
  char text[48];
  // The width of 5 pads small shares with a space: 1 from 30 gives "use  3.33% hypothesis (1 from
  // 30)".
  std::snprintf(text, sizeof text, "use %5.2f", share);
  return std::string(text) + "% hypothesis (" + std::to_string(selected) + " from " +
         std::to_string(total) + ")";
}

std::string PredictionFilePath(const std::string& name) {
  return ProgramFilePath("DYN") + ChangeFileExt(name, ".PRD");
}

std::string PredictionNotesPath(const std::string& name) {
  return ProgramFilePath("DYN") + ChangeFileExt(name, ".INF");
}

bool WritePredictionFile(const std::string& file_name, const std::string& description,
                         const TSortableHypotheses& list, const std::vector<int>& selected) {
  if (CheckReadOnly(file_name, true)) return false;
  TSpecIniFile ini(file_name);
  EraseEventSections(ini);
  bool ok = ini.WriteString(kOptions, kHeader, CutToShort(description));
  int k = 0;
  // An index outside the list is skipped without using up a section number, so the sections stay
  // consecutive: {4, 99, 7} on a list of ten writes Event0 from 4 and Event1 from 7. The first
  // failed write ends the loop, and UpdateFile is then not called.
  for (int index : selected) {
    if (!ok) break;
    if (index < 0 || index >= list.Count()) continue;
    const double corr = list.Corr(index);
    ok = WriteEventToIni(list.Event(index), ini, EventSection(k++), corr, "", kNoEventValue,
                         kNoEventValue);
  }
  return ok && ini.UpdateFile();
}

std::optional<std::string> ReadPredictionHeader(const std::string& file_name) {
  const std::string found = platform::FindFileIgnoringCase(file_name);
  if (found.empty()) return std::nullopt;
  std::string bytes;
  // The bytes are read only to learn whether the file can be read. This lets the caller tell an
  // unreadable file (no value) from one that has no header (an empty string).
  if (!platform::ReadFileBytes(found, bytes)) return std::nullopt;
  const TSpecIniFile ini(found);
  return ini.ReadString(kOptions, kHeader, "");
}

std::vector<std::string> ReadPredictionNotes(const std::string& file_name) {
  const std::string found = platform::FindFileIgnoringCase(file_name);
  std::string bytes;
  if (found.empty() || !platform::ReadFileBytes(found, bytes)) return {};
  return SplitLines(bytes);
}

bool WritePredictionNotes(const std::string& file_name, const std::vector<std::string>& lines) {
  if (CheckReadOnly(file_name, true)) return false;
  return platform::WriteFileAtomic(file_name, JoinLines(lines));
}

}  // namespace pendrel
