#pragma once
// The worksheet file (*.wpd) as plain code: the names of its sections, the
// running window number, how opening pairs a window's sections, the task
// options the Save Task dialog stores, the view and object switches of
// "Task File:USE_OBJECTS", the composite window's options section and the
// re-timing of the bars under a new exchange zone.
//
// A worksheet is a section container (foundation/files/multi_file.h): the
// task file's sections first, then one or more sections per saved model
// window, numbered by one counter n across every kind ("COMPOSITE_TERMS_0",
// "NN_TERMS_NN1_1", ...), then the strategy curves by their slot
// ("PD_STRATEGY_17"). Every section passes through the scratch files
// "Temp.$$$" and "Temp1.$$$" of the "Ini" folder.
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/composite_worksheet.h"

namespace pendrel {

class TSpecIniFile;
class TTime_Set;
class T_TZ;

inline constexpr char kWorksheetExtension[] = ".wpd";
inline constexpr char kWorksheetFilter[] = "PD Worksheet|*.wpd";
inline constexpr char kWorksheetFolder[] = "Work";
inline constexpr char kScratchFile[] = "Temp.$$$";
inline constexpr char kScratchFile2[] = "Temp1.$$$";

inline constexpr char kRealTimeSection[] = "Task File:RT_PARAMETERS_VIEW";
inline constexpr char kUseObjectsSection[] = "Task File:USE_OBJECTS";
inline constexpr char kEventModelSection[] = "ULE_MODEL_LMD";
inline constexpr char kStrategyPrefix[] = "PD_STRATEGY_";
inline constexpr char kCompositeTermsPrefix[] = "COMPOSITE_TERMS_";
inline constexpr char kCompositeOptionsPrefix[] = "COMPOSITE_OPTIONS_";
inline constexpr char kSimpleModelPrefix[] = "SIMPLE_ULE_";
inline constexpr char kSimpleModelOptionsPrefix[] = "OPT_SIMPLE_ULE_";
inline constexpr char kNeuralNetPrefix1[] = "NN_TERMS_NN1_";
inline constexpr char kNeuralNetPrefix2[] = "NN_TERMS_NN2_";
inline constexpr char kNeuralNetPrefix3[] = "NN_TERMS_NN3_";

// The two scratch files, in the "Ini" folder of the program folder.
std::string ScratchFilePath();
std::string ScratchFile2Path();

// "COMPOSITE_TERMS_" and 3 give "COMPOSITE_TERMS_3".
std::string NumberedSection(const std::string& prefix, std::int32_t number);

// Directory indexes of the entries that begin with `prefix` (letter case
// counting), first to last.
std::vector<int> EntriesWithPrefix(const std::vector<std::string>& names,
                                   const std::string& prefix);
// The entry right after `index` when its name begins with `prefix`; -1 when
// there is none or it belongs to another kind (a writer that made no second
// file leaves the next window's section there).
int SecondEntry(const std::vector<std::string>& names, int index, const std::string& prefix);
// The entry named as `name` with its first `prefix` replaced by
// `other_prefix` (letter case ignored in the look-up); -1 when none is.
int SiblingEntry(const std::vector<std::string>& names, const std::string& name,
                 const std::string& prefix, const std::string& other_prefix);

// The worksheet name the Save Task dialog stores: the extension replaced by
// ".wpd", and a name without folder put into `work_folder` (which ends with
// "/"). Empty stays empty.
std::string WorksheetFileName(const std::string& typed, const std::string& work_folder);

// The viewed interval of the main window as the worksheet keeps it.
struct TWorksheetView {
  std::int32_t FirstSlot = 1;   // "I1"
  std::int32_t LastSlot = 1;    // "I2"
  double FirstMoment = 0;       // "I3"
  double LastMoment = 0;        // "I4"
  std::int32_t FirstIndex = 1;  // "I5"
  std::int32_t LastIndex = 1;   // "I6"
};
void WriteWorksheetView(TSpecIniFile& ini, const TWorksheetView& view);
// Each key read with `current` as its default.
TWorksheetView ReadWorksheetView(const TSpecIniFile& ini, const TWorksheetView& current);
// What opening makes of a read view on the new history: the slots held to
// 1..slot_count, the moments to first..last moment (one that is no number
// to the first or the last moment it stands for), the axis indexes to
// 1..axis_count - 1; equal indexes under different moments are found again
// from the moments by `index_of_moment`.
template <class IndexOf>
TWorksheetView ClampWorksheetView(TWorksheetView v, std::int32_t slot_count, double first_moment,
                                  double last_moment, std::int32_t axis_count,
                                  IndexOf index_of_moment);

// The four object switches of "OPTIONS"; a switch this build has no control
// for is not written, and a missing key leaves it.
struct TWorksheetObjectSwitches {
  std::array<std::optional<bool>, 4> On;  // "B1".."B4"
};
void WriteObjectSwitches(TSpecIniFile& ini, const TWorksheetObjectSwitches& switches);
void ReadObjectSwitches(const TSpecIniFile& ini, TWorksheetObjectSwitches& switches);

// Written into an open settings file; keys there already are replaced.
void WriteCompositeWindowOptions(TSpecIniFile& ini, const TCompositeWindowOptions& options);
// Read with `options` as the defaults; the current term (SpeedButton16 and
// the four combo boxes) only when "CURRENT"/"ObjModel" reads 0.
void ReadCompositeWindowOptions(const TSpecIniFile& ini, TCompositeWindowOptions& options);

// A change of the exchange's zone history that keeps every bar's local
// time: the local times under the history's zone (entry 0 unused, 1e10),
// then, after the zone was replaced, each bar's moment moved so that it
// shows the same local time under the new zone (taken at its old moment).
std::vector<double> LocalBarTimes(const TTime_Set& history);
void RetimeBarsToLocal(TTime_Set& history, const std::vector<double>& local_times);

// ---- template definitions ----

template <class IndexOf>
TWorksheetView ClampWorksheetView(TWorksheetView v, std::int32_t slot_count, double first_moment,
                                  double last_moment, std::int32_t axis_count,
                                  IndexOf index_of_moment) {
  const auto hold = [](auto value, auto low, auto high) {
    return value < low ? low : (value > high ? high : value);
  };
  const std::int32_t slot_max = slot_count < 1 ? 1 : slot_count;
  v.FirstSlot = hold(v.FirstSlot, 1, slot_max);
  v.LastSlot = hold(v.LastSlot, 1, slot_max);
  // A moment that is no number passes every comparison: it is held to the
  // end of the history that it stands for.
  v.FirstMoment =
      std::isnan(v.FirstMoment) ? first_moment : hold(v.FirstMoment, first_moment, last_moment);
  v.LastMoment =
      std::isnan(v.LastMoment) ? last_moment : hold(v.LastMoment, first_moment, last_moment);
  const std::int32_t last_index = axis_count - 1 < 1 ? 1 : axis_count - 1;
  v.FirstIndex = hold(v.FirstIndex, 1, last_index);
  v.LastIndex = hold(v.LastIndex, 1, last_index);
  if (v.FirstMoment != v.LastMoment && v.FirstIndex == v.LastIndex) {
    v.FirstIndex = hold(index_of_moment(v.FirstMoment), 1, last_index);
    v.LastIndex = hold(index_of_moment(v.LastMoment), 1, last_index);
  }
  return v;
}

}  // namespace pendrel
