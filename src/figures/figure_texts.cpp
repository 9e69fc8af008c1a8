// Texts, number lists and rounding shared by the kinds' drawing.
#include <cmath>
#include <stdexcept>

#include "astro_kernel/time/date_time_text.h"
#include "figures/figure_frame.h"
#include "figures/primitive.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "platform/canvas.h"
#include "price/history/price_history.h"

namespace pendrel {

std::string MomentText(const TPrimitive& figure, double t) {
  const double moment = figure.BarToTime(t);
  std::string text;
  if (figure.Owner != nullptr)
    figure.Owner->FormatTime(1, false, moment, false, text);
  else
    LocalDateTimeText(1, false, text, moment, 0);
  return text;
}

std::string MomentOfHistoryText(const TTime_Set* owner, double moment) {
  if (owner == nullptr || moment == kNoAnchor) return {};
  std::string text;
  owner->FormatTime(1, false, moment, false, text);
  return text;
}

std::vector<double> NumberWords(std::string_view text) {
  const CharSet separators{' ', ';'};
  std::vector<double> numbers;
  const int n = WordCountShort(text, separators);
  for (int i = 1; i <= n; ++i) {
    double v = 0;
    if (TryStrToFloatAnySep(ExtractWordShort(i, text, separators), v, 0)) numbers.push_back(v);
  }
  return numbers;
}

std::int64_t RoundEven(double v) {
  // Far offsets of 500 times a pixel distance stay far inside this bound.
  if (!std::isfinite(v) || std::fabs(v) > 1e15) throw std::overflow_error("pixel out of range");
  return static_cast<std::int64_t>(std::nearbyint(v));
}

bool IsPlaced(double price, double t) {
  return price != kNoAnchor && t != kNoAnchor;
}

std::string PeriodText(const TPrimitive& f, double ta, double tb) {
  const double span = std::fabs(tb - ta);
  if (f.TimeBar == 1) return TrimShort(FloatToFixed(7, 1, span)) + " bars";
  // Whole days in centuries rarely divide back into an exact whole number
  // (and bar moments count a day as the rounded DayInCenturies): that noise
  // alone must not turn "3 d" into "3.0000 d".
  double days = span / kDaysToCenturies;
  const double whole = std::nearbyint(days);
  if (std::fabs(days - whole) < 1e-6) days = whole;
  return PeriodToStr(0, days);
}

int SetCycleLabelFont(platform::TCanvas& canvas, int y1, int y2) {
  canvas.font.name = "Arial";
  canvas.font.size = 8;
  canvas.font.bold = true;
  canvas.font.italic = canvas.font.underline = canvas.font.strikeout = false;
  canvas.font.color = platform::clBlack;
  const int h = canvas.TextHeight("Yi");
  return y2 > y1 ? h : -h;
}

TPanelClip::TPanelClip(platform::TCanvas& canvas, const TRect& panel) : canvas_(canvas) {
  canvas_.SetClipRect(QRect(QPoint(panel.Left, panel.Top), QPoint(panel.Right, panel.Bottom)));
}

TPanelClip::~TPanelClip() {
  canvas_.ClearClip();
}

}  // namespace pendrel
