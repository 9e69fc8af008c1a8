/*
 * Turns a record of one or two bodies or place angles into a price curve over the bars of a price
 * history, and draws it as a fan of parallel copies one harmonic step apart. The constructor runs
 * Compute, which fills the value list; Draw only reads that list, so a changed record or history
 * needs Compute again before the next Draw. A failed computation leaves the list empty, and Draw
 * turns that into a status text. The remaining functions build captions and convert records to and
 * from separated text; only the record is stored, so loading computes the curves afresh.
 */
#include "models/planetary/pl_line.h"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "astro_kernel/chart/midpoints.h"
#include "astro_kernel/reduction/place_angles.h"
#include "astro_kernel/time/planetary_time.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

// The two separators nest: one parts the fields of a line, the other parts whole lines, so a
// single settings key can hold a list of lines.
constexpr char kFieldSeparator = '\x01';
constexpr char kLineSeparator = '\x02';
constexpr int kTextFields = 18;

// The price of one degree, as the scale caption writes it.
constexpr const char* kScaleTexts[kPlLineScaleCount] = {
    "0.000001", "0.00001", "0.0001", "0.001", "0.01", "0.1", "1", "10", "100", "1000", "10000"};
// Must stay in step with the texts above, entry by entry, since the caption and the computed scale
// are looked up with the same index.
constexpr double kScaleFactors[kPlLineScaleCount] = {0.000001, 0.00001, 0.0001, 0.001, 0.01, 0.1,
                                                     1,        10,      100,    1000,  10000};

// Whether the program's planetary time scale has its table. Asking for a
// record loads it once; a missing cache is not looked for again on every
// recomputation.
bool PlanetaryTableReady() {
  TPlanetary_T& scale = ProgramPlanetaryTime();
  if (!scale.Loaded()) scale.PairRecord(0, 0, 0);
  return scale.Loaded();
}

// The range of curves k whose fan values[j] + k step (sign +1) or
// k step - values[j] (sign -1) reach low..high at six samples of the shown
// bars. False when it needs more than 101 curves; a sample on an empty
// value needs more than any fan can have. Worked out in doubles: near an
// empty value over the smallest step the quotients leave every integer
// type.
bool CurveRange(const TQoraDoubleList& values, std::int32_t first_bar, std::int32_t last_bar,
                double step, double low, double high, double sign, std::int64_t& lo,
                std::int64_t& hi, bool& bad_index) {
  // The limits start crossed, so the first sample sets both.
  double dlo = 1e9, dhi = -1e9;
  bad_index = false;
  for (int s = 0; s <= 5; ++s) {
    const std::int32_t idx = ValueToPixel(first_bar, last_bar, 0, 5, s);
    if (idx < 0 || idx >= values.Count()) {
      bad_index = true;
      return false;
    }
    const double stored = values.Items()[static_cast<std::size_t>(idx)];
    if (IsMissing(stored)) return false;
    const double v = sign * stored;
    // Truncation goes toward zero, so one extra curve is taken on each side. With prices 100 to
    // 200, a value of 130 and a step of 45, the quotients -0.67 and 1.56 give k from -1 to 2, that
    // is curves at 85, 130, 175 and 220.
    dlo = std::min(dlo, std::trunc((low - v) / step) - 1);
    dhi = std::max(dhi, std::trunc((high - v) / step) + 1);
  }
  // Written as a negated comparison so that a NaN also counts as too many, before the casts to
  // integer below.
  if (!(dhi - dlo <= kPlLineMostCurves - 1)) return false;
  lo = static_cast<std::int64_t>(dlo);
  hi = static_cast<std::int64_t>(dhi);
  return true;
}

// Fields are numbered from 1. A field that is absent or not an integer reads as 1, the neutral
// value for sign, harmonic and multiplier; for the yes/no fields it means set.
std::int32_t IntField(const std::vector<std::string_view>& words, int n) {
  if (n > static_cast<int>(words.size())) return 1;
  std::int32_t v = 0;
  return StrToIntCheck(words[static_cast<std::size_t>(n - 1)], v) ? v : 1;
}

// Also numbered from 1, but an absent field gives 0, which for the two shifts means no shift.
double FloatField(const std::vector<std::string_view>& words, int n) {
  if (n > static_cast<int>(words.size())) return 0;
  double v = 0;
  TryStrToFloatAnySep(words[static_cast<std::size_t>(n - 1)], v, 0);
  return v;
}

// The shortest text that reads back as the same value: a shift in hours
// or minutes has more decimals than the adaptive form keeps, and a box
// saved and opened again must move its lines by the same amount.
std::string ShiftText(double x) {
  return FloatToShortest(x);
}

}  // namespace

// An index outside the table gives 1, the same price per degree the caption falls back to.
double PlLineScaleFactor(std::int32_t scale_index) {
  if (scale_index < 0 || scale_index >= kPlLineScaleCount) return 1;
  return kScaleFactors[scale_index];
}

// The history pointer is kept, not owned, and is read again by every Draw, so the history must
// outlive the line or be replaced in it.
TPlLine::TPlLine(const TTime_Set* history_in, double natal_moment, const TPlLineRecord& record)
    : history(history_in), rec(record), natalMoment(natal_moment) {
  Compute();
}

// Equal objects in different charts, such as a moving body against its own natal place, still make
// a pair.
bool TPlLine::SingleBodied() const {
  return rec.object1 == rec.object2 && rec.chart1 == rec.chart2;
}

// Without the axis moment the natal moment is used, and a null history then puts the place at
// latitude and longitude 0. With it, a null history or an index off the axis gives the missing
// value.
double TPlLine::ObjectValue(bool use_axis_moment, std::int32_t code, double shift_days,
                            std::int32_t axis_index, std::int32_t coordinate) const {
  double moment = natalMoment;
  if (use_axis_moment) {
    if (history == nullptr || axis_index < 0 || axis_index >= history->TimeAxis.Count())
      return kMissing;
    moment = history->TimeAxis.Items()[static_cast<std::size_t>(axis_index)];
  }
  const double latitude = history != nullptr ? PackedDMSToDecimal(history->DLatitude) : 0;
  const double longitude = history != nullptr ? PackedDMSToDecimal(history->DLongitude) : 0;
  return AngleAt(ProgramPlanetaryTime(), moment, shift_days, code, coordinate, longitude, latitude);
}

double TPlLine::AngleAt(TPlanetary_T& scale, double moment, double shift_days, std::int32_t code,
                        std::int32_t coordinate, double longitude, double latitude) {
  if (IsMissing(moment)) return kMissing;
  // The shift is in days while moments count in centuries.
  moment += shift_days * DayInCenturies;
  if (code >= 0 && code <= 9)
    return scale.PlanetaryTime(code, code, longitude, latitude, moment, coordinate);
  // The place angles exist only for coordinate 0; any other coordinate, like an unknown code,
  // gives the missing value, which makes Compute leave the whole curve empty.
  if (code < kPlLineAscendant || code > kPlLineFortune || coordinate != 0) return kMissing;
  switch (code) {
    case kPlLineAscendant:
      return AscendantOfPlace(false, longitude, latitude, moment);
    case kPlLineMidheaven:
      return MidheavenOfPlace(false, longitude, moment);
    case kPlLineVertex:
      return VertexOfPlace(longitude, latitude, moment);
    default: {
      const double moon = scale.PlanetaryTime(1, 1, longitude, latitude, moment, 0);
      const double sun = scale.PlanetaryTime(0, 0, longitude, latitude, moment, 0);
      if (IsMissing(moon) || IsMissing(sun)) return kMissing;
      // The sum is not reduced to one circle: an ascendant of 300, a moon of 100 and a sun of 20
      // give 380. The ascendant part can still jump, which is why Compute unwraps this code too.
      return AscendantOfPlace(false, longitude, latitude, moment) + moon - sun;
    }
  }
}

void TPlLine::Compute() {
  scaleFactor = PlLineScaleFactor(rec.scaleIndex);
  // The price distance between neighbouring curves of the fan: harmonic 8 at scale 0.1 gives 45
  // degrees, or 4.5 in price. The lower limit of 1 keeps a record not read from text from dividing
  // by zero.
  step = 360.0 / std::max(rec.harmonic, 1) * scaleFactor;
  // Cleared first, so that each early return below leaves an empty list and never the curve of an
  // earlier record.
  values.Clear();
  if (history == nullptr || !PlanetaryTableReady()) return;
  const std::int32_t n = history->TimeAxis.Count();
  if (n < 1) return;
  std::vector<double> v;
  v.reserve(static_cast<std::size_t>(n));
  // Entry 0 carries no value; from 1 on, an entry's index equals its index on the time axis.
  v.push_back(kMissing);
  const bool single = SingleBodied();
  // The planetary time of a body never jumps at 360; midpoints and the
  // angles of the place do.
  const bool unwrap = (!single && rec.midpoint) || rec.object1 >= kPlLineAscendant ||
                      rec.object2 >= kPlLineAscendant;
  // The sign turns the angle only, not the vertical shift, and the scale covers both. An angle of
  // 100 with multiplier 2, sign -1, shift 30 and scale 0.1 becomes (-200 + 30) * 0.1 = -17.
  const double factor = static_cast<double>(rec.multiplier) * rec.sign;
  // The place once for the whole axis.
  const double latitude = PackedDMSToDecimal(history->DLatitude);
  const double longitude = PackedDMSToDecimal(history->DLongitude);
  const std::span<const double> axis = history->TimeAxis.Items();
  TPlanetary_T& scale = ProgramPlanetaryTime();
  const auto angle_of = [&](std::int32_t chart, std::int32_t code, std::int32_t i) {
    return AngleAt(scale, chart == 1 ? axis[static_cast<std::size_t>(i)] : natalMoment,
                   rec.horizontalShift, code, rec.coordinate, longitude, latitude);
  };
  for (std::int32_t i = 1; i < n; ++i) {
    const double a = angle_of(rec.chart1, rec.object1, i);
    // One missing angle gives up the whole curve; the values gathered so far are dropped with the
    // local list.
    if (IsMissing(a)) return;
    double angle = a;
    if (!single) {
      const double b = angle_of(rec.chart2, rec.object2, i);
      if (IsMissing(b)) return;
      angle = rec.midpoint ? Midpoint(FloatMod(360, a), FloatMod(360, b)) : a - b;
    }
    // Without unwrapping the scale applies at once.
    v.push_back((angle * factor + rec.verticalShift) * (unwrap ? 1 : scaleFactor));
  }
  // Unwrapping has to see degrees. Scaled by 0.1 first, a jump of 360 would be only 36 and could
  // not be told from real movement, so the scale follows afterwards.
  if (unwrap) {
    values.AssignValues(v);
    values.UnwrapAngles(1);
    v.assign(values.Items().begin(), values.Items().end());
    for (double& x : v)
      if (!IsMissing(x)) x *= scaleFactor;
  }
  values.AssignValues(v);
}

void TPlLine::Draw(platform::TCanvas& canvas, const TRect& rect, std::string& status,
                   bool emphasize_first, bool number_harmonics, std::int32_t x_mode,
                   std::int32_t first_bar, std::int32_t last_bar, double earliest_time,
                   double latest_time, double lowest_price, double highest_price) const {
  // The negated test also turns away a NaN limit and an empty price range, which the pixel
  // conversion could not spread over the height.
  if (!(lowest_price < highest_price)) {
    status = "Price is out of range";
    return;
  }
  status = "OK";
  if (values.Count() == 0) {
    status = "Invalid interval";
    return;
  }
  std::int64_t lo = 0, hi = 0;
  bool bad_index = false;
  if (!CurveRange(values, first_bar, last_bar, step, lowest_price, highest_price, 1, lo, hi,
                  bad_index)) {
    if (!bad_index) status = "Too many lines";
    return;
  }
  if (history == nullptr) return;
  const std::span<const double> v = values.Items();
  const std::span<const double> axis = history->TimeAxis.Items();
  const std::span<const std::int32_t> sessions = history->AxisSessions.Items();
  const std::int32_t count = values.Count();
  // Up to five bars beyond each end are included so the curve can run on past the shown range.
  // Entry 0 has no value, so the start is at least 1. For bars 100 to 200 and 151 values the loop
  // covers 95 to 150.
  const std::int32_t first_j = std::clamp(first_bar - 5, 1, std::max(count - 1, 1));
  const std::int32_t last_j = std::min({std::clamp(last_bar + 5, 1, std::max(count - 1, 1)),
                                        static_cast<std::int32_t>(axis.size()) - 1});
  // Every index read below lies within the values, the axis and its
  // sessions; a list out of step with the others ends the drawing.
  if (last_j >= count || last_j >= static_cast<std::int32_t>(sessions.size())) return;
  const bool intraday = history->IsIntraday();
  const std::int32_t h = std::max(rec.harmonic, 1);

  // Mode 0 places bars by their moment, leaving room for gaps in time; other modes space them
  // evenly by bar number.
  const auto x_of = [&](std::int32_t j) {
    if (x_mode == 0)
      return ValueToPixel(rect.Left, rect.Right, earliest_time, latest_time,
                          axis[static_cast<std::size_t>(j)]);
    return ValueToPixel(rect.Left, rect.Right, first_bar, last_bar, j);
  };
  const auto y_of = [&](double price) {
    return ValueToPixel(rect.Bottom, rect.Top, lowest_price, highest_price, price);
  };
  const platform::TFontSpec font = canvas.font;
  const platform::TBrush brush = canvas.brush;
  std::int32_t label_height = -1;
  // The height is measured once per Draw, at the first label, and only after the label font is
  // set, since it depends on that font.
  const auto label = [&](std::int64_t k, int x, int y) {
    if (label_height < 0) {
      canvas.font = {};
      canvas.font.name = "Arial";
      canvas.font.size = 8;
      canvas.font.color = platform::clBlack;
      label_height = canvas.TextHeight("12345");
    } else {
      canvas.font.name = "Arial";
      canvas.font.size = 8;
      canvas.font.color = platform::clBlack;
    }
    canvas.brush.style = platform::BrushStyle::Clear;
    // Numbers repeat around the circle: with harmonic 4, curves 0 and 4 are both labelled 1 and
    // curve 5 is labelled 2.
    canvas.TextOut(x + 1, y - label_height - 1, IntToShortStr(std::llabs(k % h) + 1));
    canvas.MoveTo(x, y);
  };
  const auto labels_wanted = number_harmonics && h != 1;

  // Each segment goes out as one polyline; the buffer is reused.
  std::vector<QPoint> segment;
  segment.reserve(static_cast<std::size_t>(last_j - first_j + 2));
  const auto flush = [&] {
    if (segment.size() >= 2) canvas.Polyline(segment);
    segment.clear();
  };
  // The pen within the widths the window offers, whatever a file held.
  const int width = std::clamp(rec.width, 1, 10);
  const auto width_of = [&](std::int64_t k) {
    // Every h-th curve lies a whole 360 degrees from the base curve; with harmonic 4 these are -4,
    // 0, 4 and so on.
    return emphasize_first && k % h == 0 ? width * 2 : width;
  };

  canvas.SetClipRect(QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top));
  canvas.pen.color = static_cast<platform::TColor>(rec.color);
  for (std::int64_t k = lo; k <= hi; ++k) {
    canvas.pen.width = width_of(k);
    std::int32_t previous_group = -1, drawn = 0;
    bool labelled = false;
    const double offset = static_cast<double>(k) * step;
    for (std::int32_t j = first_j; j <= last_j; ++j) {
      const int y = y_of(v[static_cast<std::size_t>(j)] + offset);
      // A point outside the rectangle is skipped without ending the segment, so the curve joins
      // straight across the skipped stretch within a session.
      if (y < rect.Top || y > rect.Bottom) continue;
      const int x = x_of(j);
      const std::int32_t g = sessions[static_cast<std::size_t>(j)];
      // Sessions 1, 1, 2, 2 give two separate segments on intraday bars. On other bars they give
      // one, made of the first, second and fourth points.
      const bool joins = g == previous_group || (!intraday && drawn > 0);
      if (!joins) {
        flush();
        segment.emplace_back(x, y);
      } else if (g == previous_group) {
        segment.emplace_back(x, y);
      }
      // A joining point of a new group is passed over: the segment runs on
      // from the last drawn point to the next one.
      ++drawn;
      previous_group = g;
      if (labels_wanted && !labelled && x >= rect.Left) {
        label(k, x, y);
        labelled = true;
      }
    }
    // Empties the shared buffer, so the next curve does not start from this one's last point.
    flush();
  }

  if (rec.mirror) {
    std::int64_t mlo = 0, mhi = 0;
    // The mirrored fan is left out quietly when it needs too many curves.
    if (CurveRange(values, first_bar, last_bar, step, lowest_price, highest_price, -1, mlo, mhi,
                   bad_index)) {
      for (std::int64_t k = mlo; k <= mhi; ++k) {
        canvas.pen.width = width_of(k);
        bool labelled = false;
        const double offset = static_cast<double>(k) * step;
        for (std::int32_t j = first_j; j <= last_j; ++j) {
          // Here the fan is k steps minus the value: with a step of 45, a value of 130 and k = 4
          // the point lies at 50.
          const int y = y_of(offset - v[static_cast<std::size_t>(j)]);
          // Unlike the main fan, the mirrored one breaks where it leaves the rectangle and pays no
          // heed to sessions.
          if (y < rect.Top || y > rect.Bottom) {
            flush();
            continue;
          }
          const int x = x_of(j);
          segment.emplace_back(x, y);
          if (labels_wanted && !labelled && x >= rect.Left) {
            label(k, x, y);
            labelled = true;
          }
        }
        flush();
      }
    }
  }
  // The returns above all come before the first change to the canvas, so restoring here is enough.
  // The pen colour is not put back.
  canvas.ClearClip();
  canvas.pen.width = 1;
  canvas.font = font;
  canvas.brush = brush;
}

std::string PlLineScaleCaption(std::int32_t scale_index, std::int32_t multiplier,
                               std::int32_t harmonic) {
  const char* price =
      kScaleTexts[scale_index >= 0 && scale_index < kPlLineScaleCount ? scale_index : 6];
  std::string text = std::string(" S\xB0\xF7T") + price + " $";
  std::int64_t m = multiplier, h = harmonic;
  // Multiplier 1 with harmonic 8 gives 360 / 8 = 45, shown as 360 against 45. With harmonic 7 the
  // division leaves a remainder and the numbers stay 1 and 7. A harmonic of 0 skips the remainder
  // test, which would divide by it.
  if (!(m == 1 && h == 1) && h != 0) {
    // A whole number of degrees per curve reads as 360 divided by it.
    const std::int64_t c = m * 360;
    if (c % h == 0) {
      m = c / h;
      h = 360;
    }
  }
  // S and T are placeholders. S goes first; T then takes the multiplier, or is removed by the last
  // replacement when the multiplier is 1.
  text = ReplaceFirst("S", IntToShortStr(h), text);
  if (m != 1) text = ReplaceFirst("T", IntToShortStr(m) + " X ", text);
  text = ReplaceFirst("T", "", text);
  return LeftShort(text, 50);
}

// Codes 0 to 9 index the glyph table directly, while the place angles go through a small table
// that must keep the order of their codes. Other codes give an empty text.
std::string PlLineObjectGlyph(std::int32_t code) {
  static constexpr std::int32_t kAngleObjects[] = {18, 27, 39, 35};
  std::int32_t object = code;
  if (code >= kPlLineAscendant && code <= kPlLineFortune)
    object = kAngleObjects[code - kPlLineAscendant];
  else if (code < 0 || code > 9)
    return "";
  return ObjectGlyphs()[static_cast<std::size_t>(object)];
}

std::string PlLineCaption(const TPlLineRecord& rec) {
  const auto chart = [](std::int32_t c) { return std::string(c == 0 ? "NAT" : ""); };
  std::string text = rec.sign != 1 ? "-" : "";
  text += chart(rec.chart1) + " " + PlLineObjectGlyph(rec.object1);
  if (!(rec.object1 == rec.object2 && rec.chart1 == rec.chart2))
    text +=
        std::string(rec.midpoint ? "/" : "-") + chart(rec.chart2) + PlLineObjectGlyph(rec.object2);
  if (rec.coordinate == 1) text += " HELIO";
  if (rec.harmonic != 1) text += " H" + IntToShortStr(rec.harmonic);
  text += " " + PlLineScaleCaption(rec.scaleIndex, rec.multiplier, rec.harmonic);
  if (rec.verticalShift != 0) text += " SHIFT:" + FloatToAdaptive(false, rec.verticalShift);
  return text;
}

// The position of a field is its only identity, so the order here must match the numbers in
// PlLineFromText. The sixteenth field is a constant 1 that the reader passes over; it keeps the
// shifts at 17 and 18.
std::string PlLineToText(const TPlLineRecord& rec) {
  const std::int32_t ints[] = {
      rec.sign,     rec.object1,          rec.chart1,     rec.object2,
      rec.chart2,   rec.coordinate,       rec.anchor,     rec.anchorField,
      rec.harmonic, rec.scaleIndex,       rec.color,      rec.mirror ? 1 : 0,
      rec.width,    rec.midpoint ? 1 : 0, rec.multiplier, 1};
  std::string text;
  for (std::int32_t x : ints) {
    text += IntToShortStr(x);
    text += kFieldSeparator;
  }
  text += ShiftText(rec.verticalShift);
  text += kFieldSeparator;
  text += ShiftText(rec.horizontalShift);
  return text;
}

// Apart from the harmonic, numbers are taken as they stand. Later code copes with the strays:
// PlLineScaleFactor with the scale index, Draw with the width, and AngleAt with unknown objects.
TPlLineRecord PlLineFromText(const std::string& text) {
  const std::vector<std::string_view> words = SplitWords(text, CharSet{kFieldSeparator});
  TPlLineRecord r;
  r.sign = IntField(words, 1);
  r.object1 = IntField(words, 2);
  r.chart1 = IntField(words, 3);
  r.object2 = IntField(words, 4);
  r.chart2 = IntField(words, 5);
  r.coordinate = IntField(words, 6);
  r.anchor = IntField(words, 7);
  r.anchorField = IntField(words, 8);
  r.harmonic = IntField(words, 9);
  // A harmonic of 0 or below would divide by zero in every drawing.
  if (r.harmonic < 1 || r.harmonic > 1000) r.harmonic = 1;
  r.scaleIndex = IntField(words, 10);
  r.color = IntField(words, 11);
  r.mirror = IntField(words, 12) != 0;
  r.width = IntField(words, 13);
  r.midpoint = IntField(words, 14) != 0;
  r.multiplier = IntField(words, 15);
  static_assert(kTextFields == 18);
  r.verticalShift = FloatField(words, 17);
  r.horizontalShift = FloatField(words, 18);
  return r;
}

// Writes the records in list order; each pointer in the list must be set.
bool SavePlLines(const TPlLineList& lines, TSpecIniFile& ini, const std::string& section,
                 const std::string& key) {
  std::vector<std::string> texts;
  texts.reserve(lines.size());
  for (const auto& line : lines) texts.push_back(PlLineToText(line->rec));
  return ini.WriteStrings(section, key, texts, kLineSeparator);
}

// Appends to the list without clearing it, so a caller wanting only the stored lines passes an
// empty one. Each line computes its curve here, from the history and natal moment given now.
void LoadPlLines(TPlLineList& lines, const TSpecIniFile& ini, const TTime_Set* history,
                 const std::string& section, const std::string& key, double natal_moment) {
  std::vector<std::string> texts;
  ini.ReadStrings(section, key, texts, kLineSeparator);
  for (const std::string& text : texts)
    lines.push_back(std::make_unique<TPlLine>(history, natal_moment, PlLineFromText(text)));
}

}  // namespace pendrel
