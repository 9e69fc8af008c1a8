#pragma once
// What the solution-style editor, the fast-solution dialog and the script
// chooser take from subsystems they may not link: the criteria frame of the
// astro cycles and the Time Metrics dialog (spectrum models), the training
// regime frame and the solutions' target file (neural nets). Each subsystem
// fills its members when it registers at start. While a frame maker is
// empty the editor keeps that part of the style as it was shown; an empty
// metric dialog is a cancelled one; an empty target writer fails.
#include <functional>

class QWidget;

namespace pendrel {

class TFindDynamic;
struct TMetricSettings;
class TPriceIndexRecord;
struct TProjectionLineCriteria;
struct TTrainingRegimeOptions;

// A frame made for a window and its operations on the style's records.
template <typename Record>
struct TStyleFrameHooks {
  std::function<QWidget*(QWidget* parent)> Make;
  std::function<void(QWidget& frame, const Record& record, TFindDynamic* table)> Set;
  std::function<void(QWidget& frame, Record& record)> Get;
};

struct TStyleEditorHooks {
  TStyleFrameHooks<TProjectionLineCriteria> CriteriaFrame;
  TStyleFrameHooks<TTrainingRegimeOptions> RegimeFrame;
  // "Time Metrics" on a metric, modally; true on OK with the metric changed.
  std::function<bool(TMetricSettings& metric, QWidget* owner)> EditTimeMetric;
  // "Target.out" of the Solutions folder for the target; false when it
  // could not be written.
  std::function<bool(const TPriceIndexRecord& target)> WriteSolutionsTarget;
};

// The program's hooks, all empty at start.
TStyleEditorHooks& StyleEditorHooks();

}  // namespace pendrel
