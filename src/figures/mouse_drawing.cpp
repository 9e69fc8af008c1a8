// Placing a figure's anchors with the mouse, snapping points to swings and
// the kind 25 script file.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "figures/charting_options.h"
#include "figures/primitive.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

// AddClickPoint and DragTo must agree on these figures: one sets both anchors at a release, the
// other shows no rubber band for them.
bool IsCounterAtOnePoint(const TPrimitive& f) {
  return f.Kind == 23 && (f.Counter_Kind == 21 || f.Counter_Kind == 22);
}

}  // namespace

// Returns a reference, so callers write the anchor through it. Any n outside 1 to 4 reaches the
// fifth field, so callers check n against PlacedAnchorCount first. AnchorTime uses the same
// numbering, which keeps price n and time n one point.
double& TPrimitive::AnchorPrice(int n) {
  switch (n) {
    case 1:
      return price_min;
    case 2:
      return price_max;
    case 3:
      return price_grid;
    case 4:
      return price_grid1;
    default:
      return price_grid2;
  }
}

double& TPrimitive::AnchorTime(int n) {
  switch (n) {
    case 1:
      return t_min;
    case 2:
      return t_max;
    case 3:
      return t_grid;
    case 4:
      return t_grid1;
    default:
      return t_grid2;
  }
}

// The highest result is 5, matching the five fields the accessors reach. With 0, clicks are still
// counted but no anchor is stored and dragging does nothing.
int TPrimitive::PlacedAnchorCount() const {
  switch (Kind) {
    case 0:
    case 1:
    case 8:
    case 9:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 21:
    case 22:
    case 23:
    case 24:
    case 27:
      return 2;
    case 2:
      return FibKind == 2 ? 3 : 2;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 17:
    case 25:
    case 26:
      return 3;
    case 10:
      return (Figure_Kind == 2 || Figure_Kind == 3 || Figure_Kind == 4 || Figure_Kind == 7) ? 3 : 2;
    case 11:
      switch (Cycle_Kind) {
        case 0:
        case 1:
        case 4:
        case 7:
          return 2;
        case 2:
          return 3;
        case 3:
          return 5;
        default:
          return 0;
      }
    case 20:
      return 4;
    default:
      return 0;
  }
}

// These are exactly the cases where PlacedAnchorCount gives 3 or more, so a change to one list
// needs the same change in the other. Click-drawn figures count releases only; the others count
// press and release, so one drag places both anchors.
bool TPrimitive::IsClickDrawn() const {
  switch (Kind) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 17:
    case 20:
    case 25:
    case 26:
      return true;
    case 10:
      return Figure_Kind == 2 || Figure_Kind == 3 || Figure_Kind == 4 || Figure_Kind == 7;
    case 11:
      return Cycle_Kind == 2 || Cycle_Kind == 3;
    case 2:
      return FibKind == 2;
    default:
      return false;
  }
}

void TPrimitive::AddClickPoint(std::uint8_t axis_mode, bool is_release, double price, double time) {
  // A pointer outside the price panel has no price or time.
  if (price >= kNoAnchor || time >= kNoAnchor) return;
  // The figure takes points only in the axis mode it is itself laid out by, since its times would
  // otherwise mix two units.
  if (axis_mode != TimeBar || IsComplete()) return;
  if (ChartingOptions().HighLowCatching) SnapToSwing(price, time);
  // The one-point counters need a single click but stand on two anchors:
  // the click is taken at the release and sets both, so a press alone never
  // completes them.
  if (IsCounterAtOnePoint(*this)) {
    if (!is_release) return;
    ++ClickProceessed;
    price_min = price_max = price;
    t_min = t_max = time;
    return;
  }
  if (IsClickDrawn() && !is_release) return;
  ++ClickProceessed;
  // The click has been counted already, so the first click writes anchor 1. Clicks beyond the last
  // anchor are counted without writing past the fields.
  if (ClickProceessed <= PlacedAnchorCount()) {
    AnchorPrice(ClickProceessed) = price;
    AnchorTime(ClickProceessed) = time;
  }
  // The second point also gives its time to the first, so both anchors of this kind end up at one
  // time.
  if (Kind == 15 && ClickProceessed == 2) t_min = t_max;
}

void TPrimitive::DragTo(std::uint8_t axis_mode, double price, double time) {
  if (price >= kNoAnchor || time >= kNoAnchor) return;
  if (axis_mode != TimeBar || IsComplete()) return;
  // The spiral is placed click by click without a rubber band.
  if (Kind == 18 || Kind == 19 || Kind == 26) return;
  if (IsCounterAtOnePoint(*this)) return;
  // The rubber band writes the anchor after the last counted click but does not count it, so each
  // move overwrites it until AddClickPoint stores the final point there. Before the first click
  // there is nothing to stretch from.
  const int next = ClickProceessed + 1;
  if (ClickProceessed < 1 || next > PlacedAnchorCount()) return;
  if (ChartingOptions().HighLowCatching) SnapToSwing(price, time);
  AnchorPrice(next) = price;
  AnchorTime(next) = time;
}

std::string TPrimitive::DrawingHint() const {
  // The number shown is ClickCount, which MouseSettings can replace from a script, not
  // PlacedAnchorCount.
  const std::string hint = IsClickDrawn()
                               ? " Make " + std::to_string(ClickCount) +
                                     " mouse clicks to draw the \"" + Caption() + "\" element"
                               : " Drag mouse to draw the \"" + Caption() + "\" element";
  return CutToShort(hint);
}

// Loads the script's lines in upper case and takes ClickCount from it. False means a refused or
// unresolvable name, or a CLICKCOUNT line without a number; a file that is absent or unreadable
// gives true with no lines. The old lines and name are replaced before any check, so they are gone
// even after a refusal.
bool TPrimitive::MouseSettings(const std::string& script_name) {
  ScriptLines = std::make_unique<std::vector<std::string>>();
  ScriptFN = script_name;
  // The name comes from figure and task files: it may only name a file
  // inside the program folder.
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path folder =
      fs::weakly_canonical(fs::path(platform::NativePath(platform::ProgramFolder())), error);
  if (error) return false;
  // Resolving the joined path removes ".." parts before the comparison; an absolute name replaces
  // the folder in the join and is compared just the same.
  const fs::path wanted = fs::weakly_canonical(
      folder / platform::NativePath(platform::NormalizeSlashes(script_name)), error);
  if (error) return false;
  // Paths are compared part by part, so a neighbour folder whose name merely begins like the
  // program folder's does not match. The second condition below refuses the folder itself.
  const auto [end, rest] =
      std::mismatch(folder.begin(), folder.end(), wanted.begin(), wanted.end());
  if (end != folder.end() || rest == wanted.end()) return false;
  const std::string path =
      platform::FindFileIgnoringCase(platform::FromNativePath(wanted.string()));
  if (path.empty()) return true;
  std::string bytes;
  if (!platform::ReadFileBytes(path, bytes)) return true;
  bool good = true;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end_of_line = bytes.find('\n', start);
    // The last line may lack a newline; start then moves past the end and the loop stops.
    if (end_of_line == std::string::npos) end_of_line = bytes.size();
    std::string line = bytes.substr(start, end_of_line - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    start = end_of_line + 1;
    line = UpperAscii(line);
    ScriptLines->push_back(line);
    // The line is already in upper case, so any spelling matches. "ClickCount:4" sets 4; of
    // several such lines the last readable one holds, and a bad one does not stop the reading.
    if (line.rfind("CLICKCOUNT", 0) != 0) continue;
    std::int32_t count = 0;
    const std::vector<std::string_view> fields = SplitFields(line, ':');
    if (fields.size() >= 2 && StrToIntCheck(TrimShort(fields[1]), count)) {
      ClickCount = count;
    } else {
      good = false;
    }
  }
  return good;
}

}  // namespace pendrel

namespace pendrel {

// Replaces price and time together, so the point lands on an actual swing. Without an owner, or
// unless both a low and a high are found, the two stay as they were.
void TPrimitive::SnapToSwing(double& price, double& time) const {
  if (Owner == nullptr) return;
  const std::int32_t radius = ChartingOptions().High_Low_LookUp_D;
  const double at = BarToTime(time);
  double low = kNoAnchor, low_moment = kNoAnchor, high = kNoAnchor, high_moment = kNoAnchor;
  Owner->BarPriceAtTime(0, radius, low, low_moment, at);
  Owner->BarPriceAtTime(1, radius, high, high_moment, at);
  if (low_moment == kNoAnchor || high_moment == kNoAnchor) return;
  // The nearer price wins: for 12 between a low of 10 and a high of 15 it is the low. At equal
  // distance it is the high.
  const bool to_low = std::fabs(price - low) < std::fabs(price - high);
  price = to_low ? low : high;
  const double moment = to_low ? low_moment : high_moment;
  // A figure laid out by bar keeps axis positions, not moments.
  time = TimeBar == 1 ? static_cast<double>(Owner->TimeToAxisIndex(0, moment)) : moment;
}

}  // namespace pendrel
