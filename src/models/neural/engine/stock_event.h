#pragma once
// One output of a neural net (TStockEventStruct): its definition, the
// per-bar target computed from it over the loaded price history, its value
// at a time-axis index, its value range and its drawing; the output list
// files, the target file that scripts hand to the workspace, and the small
// legend of an output's three line colours.
//
// An event output holds the time-axis indexes at which its event occurs
// (its value there is 1.0, elsewhere 0.0); a series output holds a value
// per time-axis index (1e10 where none).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "astro_kernel/series/position_series.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/rect.h"
#include "models/neural/engine/output_definition.h"

namespace pendrel {

namespace platform {
class TCanvas;
}
class TPerBarTable;
class TSpecIniFile;

// How an output is drawn: 0 a marker at each event bar, 1 the series as a
// line, 2 an arrow per value (up for a positive one) about a middle line.
std::int32_t OutputDisplayMode(const TOutputDefinition& def);

class TStockEventStruct {
 public:
  // Copies the definition, computes the target over the table's history for
  // the indexes of `time_axis` and copies the names and colours.
  TStockEventStruct(TPerBarTable& table, const TQoraDoubleList& time_axis,
                    const TOutputDefinition& def);
  TStockEventStruct(const TStockEventStruct&) = delete;
  TStockEventStruct& operator=(const TStockEventStruct&) = delete;

  // Price changes, and turning points that give tops, bottoms or both as
  // event bars; the series of trend changes, the detrended zigzag and the
  // price index are series outputs.
  static bool IsEventKind(const TOutputDefinition& def);

  // Empties the events, or makes a new series over the current axis, and
  // computes again.
  void Recompute(TPerBarTable& table, const TQoraDoubleList& time_axis);

  bool IsEventList() const { return EventBars != nullptr; }
  double ValueAt(std::int32_t index) const;

  // The least and greatest present value of first..last (both included),
  // from 1e9 and -1e9; an event output gives lowest 1e10 and leaves highest.
  void RangeByIndex(std::int32_t first, std::int32_t last, double& lowest, double& highest) const;
  // The same over the indexes whose moments, mapped from window_start ..
  // window_end onto the rectangle's width, lie within its left and right.
  void RangeByTime(const TRect& r, const TQoraDoubleList& time_axis, double window_start,
                   double window_end, double& lowest, double& highest) const;

  // Draws the output in a chart rectangle whose bottom shows `lowest` and
  // top `highest`, by moment over the window or by index over first..last.
  // The canvas's pen and brush are as before afterwards.
  void DrawByTime(TPerBarTable& table, platform::TCanvas& canvas, const TRect& r,
                  double window_start, double window_end, const TQoraDoubleList& time_axis,
                  bool show_points, double lowest, double highest) const;
  void DrawByIndex(TPerBarTable& table, platform::TCanvas& canvas, const TRect& r,
                   std::int32_t first, std::int32_t last, bool show_points, double lowest,
                   double highest) const;

  std::unique_ptr<TQoraIntegerList> EventBars;
  std::unique_ptr<TDArray> Values;
  std::int32_t KindCode = 0;
  std::string FullName;
  std::string ShortName;
  TOutputDefinition Definition;
  // The workspace may change them; they start as the definition's.
  std::uint32_t NNColor = 0;
  std::uint32_t LinearColor = 0;
  std::uint32_t TargetColor = 0;

 private:
  void Compute(TPerBarTable& table);
};

using TOutputList = std::vector<std::unique_ptr<TStockEventStruct>>;

// "OPTIONS" Count, then each definition in "OUTPUT0", "OUTPUT1", ...; the
// file holds the list alone. False when it could not be written.
bool WriteOutputList(const std::string& file_name, const TOutputList& list);
// The same sections into a file being written, whose other sections stay.
void WriteOutputList(TSpecIniFile& ini, const TOutputList& list);
// Replaces the list's outputs by those of the file; a missing file gives an
// empty list and a missing section the definition's defaults. A Count
// beyond the sections the file holds is held to them.
void ReadOutputList(const std::string& file_name, TPerBarTable& table,
                    const TQoraDoubleList& time_axis, TOutputList& list);
// The list becomes one output of the definition, drawn in `nn_color`.
void ReplaceOutputs(const TOutputDefinition& def, TPerBarTable& table,
                    const TQoraDoubleList& time_axis, TOutputList& list, std::uint32_t nn_color);

// "Target.out" in the program's "Solutions" folder (made when missing): one
// price-index output of the record, named by its captions, NN line red,
// linear line blue, target line black. False when it could not be written.
bool WriteTargetFile(const TPriceIndexRecord& index);
std::string TargetFileName();

// Three boxes of the rectangle's height, 8 pixels wide and 9 apart, in the
// three colours, marked "N", "L" and "T" in the inverse colour.
void DrawOutputLegend(std::uint32_t nn_color, std::uint32_t linear_color,
                      std::uint32_t target_color, platform::TCanvas& canvas, const TRect& r);

}  // namespace pendrel
