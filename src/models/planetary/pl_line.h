#pragma once
// The planetary line of the "Planetary Lines (New)" module: the ecliptic
// longitude of a body, or the difference or midpoint of two bodies, as a
// price curve over the time axis of the loaded history. One degree is a
// fixed amount of price (the scale); the curve repeats every 360/H degrees
// (the harmonic H), so that a fan of parallel curves covers the shown price
// range. A line can be mirrored, multiplied, moved up by some degrees and
// moved in time by some days.
//
// TPlLineRecord holds the settings of one line, TPlLine its value series
// and drawing; the caption, the text form and the list of lines as one
// settings value stand beside them. The older planetary lines
// (planetary_lines.h) are a model of their own and share nothing with
// these.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/lists/typed_lists.h"
#include "foundation/math/rect.h"
#include "platform/canvas.h"

namespace pendrel {

class TPlanetary_T;
class TSpecIniFile;
class TTime_Set;

// Line object codes beyond the bodies 0..9 (Sun to Pluto).
enum TPlLineObject : std::int32_t {
  kPlLineAscendant = 10,
  kPlLineMidheaven = 11,
  kPlLineVertex = 12,
  kPlLineFortune = 13,  // ascendant + Moon - Sun
};
inline constexpr std::int32_t kPlLineObjectCount = 14;
inline constexpr std::int32_t kPlLineScaleCount = 11;
// A fan is drawn with at most this many curves.
inline constexpr std::int32_t kPlLineMostCurves = 101;

// The settings of one line, in the order of its text form.
struct TPlLineRecord {
  std::int32_t sign = 1;     // 1 or -1
  std::int32_t object1 = 2;  // line object code
  std::int32_t chart1 = 1;   // 0 "Nat" (the natal moment), 1 "Trs" (each axis moment)
  std::int32_t object2 = 2;
  std::int32_t chart2 = 1;
  std::int32_t coordinate = 0;  // 0 geocentric, 1 heliocentric
  // Carried in the record and its text form; no computation uses them.
  std::int32_t anchor = 0;       // 0 "No anchor", k bar k of the history
  std::int32_t anchorField = 0;  // 0..3 "O", "H", "L", "C"
  std::int32_t harmonic = 1;     // 1..1000
  std::int32_t scaleIndex = 6;   // into the scale table
  std::int32_t color = 0x0000FF;
  std::int32_t width = 1;  // pixels, 1..10
  bool mirror = false;
  bool midpoint = false;  // a pair line uses the midpoint instead of the difference
  std::int32_t multiplier = 1;
  double verticalShift = 0;    // degrees added before the scale applies
  double horizontalShift = 0;  // days added to every moment a body is taken at

  bool operator==(const TPlLineRecord&) const = default;
};

// Price per degree: 0.000001 (index 0) to 10000 (index 10) by powers of
// ten; 1 for any other index.
double PlLineScaleFactor(std::int32_t scale_index);

class TPlLine {
 public:
  // Copies the record, starts visible and computes the values. `history`
  // is not owned and must outlive the line.
  TPlLine(const TTime_Set* history, double natal_moment, const TPlLineRecord& record);

  const TTime_Set* history;
  TPlLineRecord rec;
  // Julian centuries UT: the moment of the "Nat" bodies, fixed at creation.
  double natalMoment;
  // One value per time-axis entry (entry 0 the empty 1e10); empty when a
  // body has no value somewhere or there is no planetary time scale.
  TQoraDoubleList values;
  bool visible = true;
  double scaleFactor = 1;
  // The price between two neighbouring curves of the fan: 360 / H x scale.
  double step = 360;

  // The line is single-bodied when both bodies and both charts agree.
  bool SingleBodied() const;
  // Recomputes scaleFactor, step and the values from rec over the
  // history's time axis, as it stands now.
  void Compute();
  // The angle of body `code` at axis entry `axis_index` (or at the natal
  // moment without use_axis_moment), shift_days later; 1e10 when it has
  // none (an angle code in the heliocentric coordinate, a moment outside
  // the scale).
  double ObjectValue(bool use_axis_moment, std::int32_t code, double shift_days,
                     std::int32_t axis_index, std::int32_t coordinate) const;
  // Draws the fan into `rect` for the price range lowest..highest: x by
  // moment (x_mode 0, earliest..latest) or by axis index (x_mode 1,
  // first_bar..last_bar). `status` becomes "OK" or says why nothing was
  // drawn ("Price is out of range", "Invalid interval", "Too many lines");
  // a bad index ends the drawing quietly and leaves it as it then is.
  void Draw(platform::TCanvas& canvas, const TRect& rect, std::string& status, bool emphasize_first,
            bool number_harmonics, std::int32_t x_mode, std::int32_t first_bar,
            std::int32_t last_bar, double earliest_time, double latest_time, double lowest_price,
            double highest_price) const;

 private:
  // The angle of body `code` at `moment` + shift_days at the place
  // (decimal degrees).
  static double AngleAt(TPlanetary_T& scale, double moment, double shift_days, std::int32_t code,
                        std::int32_t coordinate, double longitude, double latitude);
};

using TPlLineList = std::vector<std::unique_ptr<TPlLine>>;

// The scale as the module writes it in the glyph font: " S", the degree
// sign, character 247, "T", the price of one degree and " $"; S becomes the
// harmonic and T the multiplier with " X " (see the .cpp). At most 50
// characters.
std::string PlLineScaleCaption(std::int32_t scale_index, std::int32_t multiplier,
                               std::int32_t harmonic);
// The caption of a line in the module's box, in the glyph font.
std::string PlLineCaption(const TPlLineRecord& rec);
// The glyph text of a line object code (10..13 show as objects 18, 27, 39
// and 35); empty for another code.
std::string PlLineObjectGlyph(std::int32_t code);

// 18 fields joined by character 1 (the 16th always "1"). Reading takes
// missing or unreadable integers as 1 and shifts as 0; a harmonic outside
// 1..1000 as 1.
std::string PlLineToText(const TPlLineRecord& rec);
TPlLineRecord PlLineFromText(const std::string& text);

// The lines as one settings value, their texts joined by character 2.
// Loading appends a new visible line per stored text after the lines
// already in the list; a missing key adds none.
bool SavePlLines(const TPlLineList& lines, TSpecIniFile& ini, const std::string& section,
                 const std::string& key);
void LoadPlLines(TPlLineList& lines, const TSpecIniFile& ini, const TTime_Set* history,
                 const std::string& section, const std::string& key, double natal_moment);

}  // namespace pendrel
