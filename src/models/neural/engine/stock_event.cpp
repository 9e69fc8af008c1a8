/*
 * Turns an output definition into per-bar results, either a list of event bars or a series of
 * values, then draws them and keeps lists of definitions in settings files. Constructing an output
 * picks one of the two stores and fills it through ComputeOutputTarget; Recompute does the same
 * after the prices change. To draw, a range comes from RangeByIndex or RangeByTime and goes to
 * DrawByIndex or DrawByTime, which differ just in how they place an index horizontally and share
 * DrawOutput. Files hold definitions, not results, so reading a list computes each output afresh
 * from the table's history.
 */
#include "models/neural/engine/stock_event.h"

#include <algorithm>
#include <filesystem>

#include "foundation/drawing/canvas_drawing.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "models/neural/engine/price_targets.h"
#include "platform/canvas.h"
#include "platform/os.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_settings.h"
#include "price/series/per_bar_table.h"

namespace pendrel {

namespace {

constexpr double kNone = 1e10;

// 1e10 marks a missing value. A NaN also fails this comparison and so counts as missing.
bool Present(double v) {
  return v < kNone;
}

// The pen and brush of a canvas, put back when the drawing ends.
class PenAndBrush {
 public:
  // Copies the pen and brush as they are now. The font is not covered, so code that changes it
  // must put it back itself.
  explicit PenAndBrush(platform::TCanvas& canvas)
      : canvas_(canvas), pen_(canvas.pen), brush_(canvas.brush) {}
  ~PenAndBrush() {
    canvas_.pen = pen_;
    canvas_.brush = brush_;
  }
  PenAndBrush(const PenAndBrush&) = delete;
  PenAndBrush& operator=(const PenAndBrush&) = delete;

 private:
  platform::TCanvas& canvas_;
  platform::TPen pen_;
  platform::TBrush brush_;
};

// Two neighbouring series indexes (0-based bars) lie in different sessions
// of the history, so the line between them would bridge a gap in trading.
// Indexes past the last bar have no session and are never split.
bool BreakBetween(const TTime_Set& history, std::int32_t i) {
  // Index i is history bar i + 1 and its neighbour bar i + 2. With 10 bars, i = 8 compares bars 9
  // and 10, while i = 9 would need bar 11 and returns false.
  if (i < 0 || i + 2 > history.BarCount()) return false;
  return history.BarSession(i + 1) != history.BarSession(i + 2);
}

// Steps 1 to 4 of the drawing, with the horizontal place of index i given
// by x_of (false where the index has no place).
template <typename XOf>
void DrawOutput(const TStockEventStruct& out, const TTime_Set& history, platform::TCanvas& canvas,
                const TRect& r, std::int32_t first, std::int32_t last, XOf x_of, bool show_points,
                double lowest, double highest) {
  PenAndBrush keep(canvas);
  // The rectangle's bottom is passed first so that the lowest value lands at the bottom and the
  // highest at the top.
  const auto y_of = [&](double v) { return ValueToPixel(r.Bottom, r.Top, lowest, highest, v); };
  const auto within = [&](std::int32_t x) { return x >= r.Left && x <= r.Right; };
  const std::int32_t mode = OutputDisplayMode(out.Definition);

  // Event lines that fall exactly on the left or right edge are left out, unlike series points,
  // which within() accepts on both edges.
  if (out.EventBars != nullptr && mode == 0) {
    canvas.pen.color = out.TargetColor;
    for (const std::int32_t bar : out.EventBars->Items()) {
      std::int32_t x = 0;
      if (bar < first || bar > last || !x_of(bar, x) || x <= r.Left || x >= r.Right) continue;
      canvas.MoveTo(x, r.Bottom);
      canvas.LineTo(x, r.Top);
    }
  }
  const TDArray* values = out.Values.get();
  if (values != nullptr) {
    const std::int32_t from = std::max(first, values->First());
    const std::int32_t to = std::min(last, values->Last());
    // The range methods give 1e9 and -1e9 when the window holds no value, and a constant series
    // gives two equal ends. Both fail this test, so y_of is not used here with an empty span.
    if (mode == 1 && highest > lowest) {
      canvas.pen.color = out.TargetColor;
      for (std::int32_t i = from; i < to; ++i) {
        const double a = values->GetValue(i), b = values->GetValue(i + 1);
        std::int32_t xa = 0, xb = 0;
        // A segment needs a value and a place at both ends, so one missing value leaves a gap two
        // segments wide.
        if (!Present(a) || !Present(b) || !x_of(i, xa) || !x_of(i + 1, xb)) continue;
        if (!within(xa) || !within(xb) || BreakBetween(history, i)) continue;
        canvas.MoveTo(xa, y_of(a));
        canvas.LineTo(xb, y_of(b));
      }
      if (show_points) {
        // The dots need their own colours, so the line's pen is kept and put back after them.
        // Colours are 0x00BBGGRR: the outline is blue, the fill red.
        const platform::TPen line = canvas.pen;
        canvas.pen.color = 0xFF0000;
        canvas.pen.width = 1;
        canvas.brush.color = 0x0000FF;
        canvas.brush.style = platform::BrushStyle::Solid;
        // This runs up to and including the last index, while the segments stop one short because
        // each also reads i + 1. A value with gaps on both sides therefore still gets a dot.
        for (std::int32_t i = from; i <= to; ++i) {
          const double v = values->GetValue(i);
          std::int32_t x = 0;
          if (!Present(v) || !x_of(i, x) || !within(x)) continue;
          const std::int32_t y = y_of(v);
          canvas.Ellipse(x - 2, y - 2, x + 2, y + 2);
        }
        canvas.pen.color = line.color;
        canvas.pen.width = line.width;
      }
    } else if (mode == 2) {
      // Arrows show the sign alone: above 0 a red one runs from the middle to the top, otherwise a
      // blue one to the bottom. The value range plays no part in this mode.
      const std::int32_t m = (r.Top + r.Bottom) / 2;
      for (std::int32_t i = from; i <= to; ++i) {
        const double v = values->GetValue(i);
        std::int32_t x = 0;
        if (!Present(v) || !x_of(i, x) || !within(x)) continue;
        canvas.pen.color = v > 0 ? 0x0000FF : 0xFF0000;
        DrawArrow(canvas, x, m, x, v > 0 ? r.Top : r.Bottom, 0.08, 12);
      }
      // Drawn after the arrows so that the middle line covers their starting ends.
      canvas.pen.color = out.TargetColor;
      canvas.pen.width = 2;
      canvas.MoveTo(r.Left, m);
      canvas.LineTo(r.Right, m);
      canvas.pen.width = 1;
    }
  }
  // A level exists just for a price index whose range was made symmetric about 0. A range of -2 to
  // 3 becomes -3 to 3, so 0 normalises to 3 / 6 = 0.5.
  if (Present(out.Definition.ReferenceLevel)) {
    canvas.pen.color = 0x808000;
    canvas.pen.width = 1;
    canvas.pen.style = platform::PenStyle::DashDot;
    const std::int32_t y = y_of(out.Definition.ReferenceLevel);
    canvas.MoveTo(r.Left, y);
    canvas.LineTo(r.Right, y);
    canvas.pen.style = platform::PenStyle::Solid;
  }
}

}  // namespace

// Returns 0 for vertical event lines, 1 for a connected line and 2 for arrows. The order of the
// tests matters: with both trend switches down, the line wins over the arrows.
std::int32_t OutputDisplayMode(const TOutputDefinition& def) {
  switch (def.OutKind) {
    case kOutputPriceChange:
      return 0;
    case kOutputTurningPoints:
      if (def.Switch(kSwitchTrendChanges)) return 1;
      if (def.Switch(kSwitchAbsTrendChanges)) return 2;
      // The detrended zigzag is a series in 0..1: a line, never markers.
      if (def.Switch(kSwitchDetrendedZigzag)) return 1;
      return 0;
    case kOutputPriceIndex:
      return 1;
    default:
      return 0;
  }
}

// Decides which store an output gets, and must agree with OutputDisplayMode: mode 0 draws from
// EventBars, modes 1 and 2 from Values. An unknown kind gets a series that stays empty, and
// nothing of it is drawn.
bool TStockEventStruct::IsEventKind(const TOutputDefinition& def) {
  if (def.OutKind == kOutputPriceChange) return true;
  if (def.OutKind != kOutputTurningPoints) return false;
  return !def.Switch(kSwitchAbsTrendChanges) && !def.Switch(kSwitchTrendChanges) &&
         !def.Switch(kSwitchDetrendedZigzag);
}

TStockEventStruct::TStockEventStruct(TPerBarTable& table, const TQoraDoubleList& time_axis,
                                     const TOutputDefinition& def)
    : Definition(def) {
  // Exactly one store is created, and the other methods test which pointer is set. The series has
  // one slot per entry of the time axis, not per bar of the history.
  if (IsEventKind(def))
    EventBars = std::make_unique<TQoraIntegerList>();
  else
    Values = std::make_unique<TDArray>(0, time_axis.Count() - 1);
  // Works on the object's own Definition, where it sets the reference level and, for a price
  // index, the normalising range. The caller's def stays as it was.
  Compute(table);
  KindCode = Definition.Kind;
  FullName = Definition.FullName;
  ShortName = Definition.ShortName;
  NNColor = Definition.NNLineColor;
  LinearColor = Definition.LinearLineColor;
  TargetColor = Definition.TargetLineColor;
}

void TStockEventStruct::Compute(TPerBarTable& table) {
  // ComputeOutputTarget leaves the series untouched for an unknown kind, so without this fill old
  // values could remain.
  if (Values != nullptr) Values->Fill(kNone);
  ComputeOutputTarget(table.History(), Definition, EventBars.get(), Values.get());
}

// The kind of store chosen at construction is kept, as are names and colours. A series is
// allocated again because the time axis may have changed length; an event list needs no size.
void TStockEventStruct::Recompute(TPerBarTable& table, const TQoraDoubleList& time_axis) {
  if (EventBars != nullptr)
    EventBars->Clear();
  else
    Values = std::make_unique<TDArray>(0, time_axis.Count() - 1);
  Compute(table);
}

double TStockEventStruct::ValueAt(std::int32_t index) const {
  if (EventBars != nullptr) {
    const auto items = EventBars->Items();
    // The binary search relies on the bars being in ascending order, which holds because the
    // computations add them while walking forward through the history. An index that is not listed
    // gives 0.
    return std::binary_search(items.begin(), items.end(), index) ? 1.0 : 0.0;
  }
  return Values != nullptr ? Values->GetValue(index) : kNone;
}

// For an event output, lowest becomes 1e10 and highest is left unchanged, so the caller must check
// lowest first. A series without values in the window gives highest below lowest.
void TStockEventStruct::RangeByIndex(std::int32_t first, std::int32_t last, double& lowest,
                                     double& highest) const {
  if (Values == nullptr) {
    lowest = kNone;
    return;
  }
  lowest = 1e9;
  highest = -1e9;
  for (std::int32_t i = std::max(first, Values->First()); i <= std::min(last, Values->Last());
       ++i) {
    const double v = Values->GetValue(i);
    if (!Present(v)) continue;
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
}

void TStockEventStruct::RangeByTime(const TRect& r, const TQoraDoubleList& time_axis,
                                    double window_start, double window_end, double& lowest,
                                    double& highest) const {
  if (Values == nullptr) {
    lowest = kNone;
    return;
  }
  lowest = 1e9;
  highest = -1e9;
  // Bounded by both lengths, since the axis passed here need not be the one the series was sized
  // from.
  const std::int32_t last = std::min(Values->Last(), time_axis.Count() - 1);
  for (std::int32_t i = std::max(0, Values->First()); i <= last; ++i) {
    const double moment = time_axis.Get(i);
    if (!Present(moment)) continue;
    // Uses the same pixel mapping and edge test as the drawing, so the range covers just the
    // values that can appear in the rectangle.
    const std::int32_t x = ValueToPixel(r.Left, r.Right, window_start, window_end, moment);
    if (x < r.Left || x > r.Right) continue;
    const double v = Values->GetValue(i);
    if (!Present(v)) continue;
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
}

void TStockEventStruct::DrawByTime(TPerBarTable& table, platform::TCanvas& canvas, const TRect& r,
                                   double window_start, double window_end,
                                   const TQoraDoubleList& time_axis, bool show_points,
                                   double lowest, double highest) const {
  const auto x_of = [&](std::int32_t i, std::int32_t& x) {
    const double moment = time_axis.Get(i);
    // An axis entry without a moment has no place, and DrawOutput skips it.
    if (!Present(moment)) return false;
    x = ValueToPixel(r.Left, r.Right, window_start, window_end, moment);
    return true;
  };
  DrawOutput(*this, table.History(), canvas, r, 0, time_axis.Count() - 1, x_of, show_points, lowest,
             highest);
}

void TStockEventStruct::DrawByIndex(TPerBarTable& table, platform::TCanvas& canvas, const TRect& r,
                                    std::int32_t first, std::int32_t last, bool show_points,
                                    double lowest, double highest) const {
  const double a = first, b = last;
  const auto x_of = [&](std::int32_t i, std::int32_t& x) {
    x = ValueToPixel(r.Left, r.Right, a, b, i);
    return true;
  };
  DrawOutput(*this, table.History(), canvas, r, first, last, x_of, show_points, lowest, highest);
}

bool WriteOutputList(const std::string& file_name, const TOutputList& list) {
  TSpecIniFile ini(file_name);
  // Without this, saving one output over a file of three would leave OUTPUT1 and OUTPUT2 behind.
  ini.EraseAllSections();
  WriteOutputList(ini, list);
  return ini.UpdateFile();
}

void WriteOutputList(TSpecIniFile& ini, const TOutputList& list) {
  ini.WriteInteger("OPTIONS", "Count", static_cast<std::int32_t>(list.size()));
  for (std::size_t i = 0; i < list.size(); ++i)
    WriteOutputDefinition(list[i]->Definition, ini, "OUTPUT" + std::to_string(i));
}

void ReadOutputList(const std::string& file_name, TPerBarTable& table,
                    const TQoraDoubleList& time_axis, TOutputList& list) {
  // Cleared before the file is looked for, so a missing file yields an empty list rather than the
  // previous one.
  list.clear();
  const std::string found = platform::FindFileIgnoringCase(file_name);
  if (found.empty()) return;
  const TSpecIniFile ini(found);
  std::vector<std::string> sections;
  ini.ReadSections(sections);
  // A count that names more outputs than the file has sections would
  // create any number of outputs of the default definition.
  const std::int32_t count = std::clamp<std::int32_t>(ini.ReadInteger("OPTIONS", "Count", 0), 0,
                                                      static_cast<std::int32_t>(sections.size()));
  for (std::int32_t i = 0; i < count; ++i) {
    // A fresh record each time: ReadOutputDefinition keeps existing values for missing keys, so a
    // shared one would carry settings from one output into the next.
    TOutputDefinition def;
    ReadOutputDefinition(def, ini, "OUTPUT" + std::to_string(i));
    list.push_back(std::make_unique<TStockEventStruct>(table, time_axis, def));
  }
}

// def must not refer to a definition held by this list, because clear() destroys those outputs
// before def is copied.
void ReplaceOutputs(const TOutputDefinition& def, TPerBarTable& table,
                    const TQoraDoubleList& time_axis, TOutputList& list, std::uint32_t nn_color) {
  list.clear();
  auto out = std::make_unique<TStockEventStruct>(table, time_axis, def);
  // Overrides the colour on the object alone; Definition keeps its own, and that is the one
  // WriteOutputList stores.
  out->NNColor = nn_color;
  list.push_back(std::move(out));
}

std::string TargetFileName() {
  return ProgramFilePath("Solutions") + "Target.out";
}

// Writes a list of one price-index output in the layout ReadOutputList expects. Keys left out
// here, such as the switches, take the record's defaults on reading.
bool WriteTargetFile(const TPriceIndexRecord& index) {
  std::error_code error;
  // The error-code form does not throw on failure, and the code is not examined; the caller learns
  // the outcome from UpdateFile.
  std::filesystem::create_directories(platform::NativePath(ProgramFilePath("Solutions")), error);
  TSpecIniFile ini(TargetFileName());
  ini.EraseAllSections();
  ini.WriteInteger("OPTIONS", "Count", 1);
  const std::string section = "OUTPUT0";
  WriteIndicatorSettings(ini, section, index);
  ini.WriteInteger(section, "OutKind", kOutputPriceIndex);
  ini.WriteInteger(section, "Kind", 4);
  std::string caption, short_caption;
  IndicatorCaption(index, caption);
  IndicatorShortCaption(index, short_caption);
  ini.WriteString(section, "FullName", caption);
  ini.WriteString(section, "ShortName", short_caption);
  ini.WriteInteger(section, "NN_Line_Color", 255);
  ini.WriteInteger(section, "BB_Line_Color", 0xFF0000);
  ini.WriteInteger(section, "Target_Line_Color", 0);
  return ini.UpdateFile();
}

void DrawOutputLegend(std::uint32_t nn_color, std::uint32_t linear_color,
                      std::uint32_t target_color, platform::TCanvas& canvas, const TRect& r) {
  // Saved separately because PenAndBrush does not restore the font.
  const platform::TFontSpec font = canvas.font;
  PenAndBrush keep(canvas);
  const std::uint32_t colours[3] = {nn_color, linear_color, target_color};
  const char* letters[3] = {"N", "L", "T"};
  canvas.font.name = "Arial";
  canvas.font.size = -11;
  for (int i = 0; i < 3; ++i) {
    // Boxes are 8 pixels wide at a step of 9, leaving a one-pixel gap: they start at Left, Left +
    // 9 and Left + 18.
    const std::int32_t x = r.Left + 9 * i;
    canvas.brush.color = colours[i];
    canvas.brush.style = platform::BrushStyle::Solid;
    canvas.FillRect(x, r.Top, x + 8, r.Bottom);
    canvas.brush.style = platform::BrushStyle::Clear;
    // The letter takes the inverse of its box colour, so 0x0000FF gives 0xFFFF00. The mask keeps
    // the top byte zero.
    canvas.font.color = (colours[i] ^ 0xFFFFFFu) & 0xFFFFFFu;
    const int h = canvas.TextHeight(letters[i]);
    canvas.TextOut(x + 1, r.Top + (r.Bottom - r.Top - h) / 2, letters[i]);
  }
  canvas.font = font;
}

}  // namespace pendrel
