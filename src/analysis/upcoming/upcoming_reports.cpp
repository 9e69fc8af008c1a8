/*
 * Turns the occurrences of a finished calculation into output: the same date, event name and
 * effect text go into table rows, HTML lines, spreadsheet cells and calendar lines. The HTML
 * report is built from the rows of OccurrenceTable, while the sheet and the calendar read the
 * occurrences themselves. The profit test takes another path: UpcomingSignals turns occurrences
 * into signals on bars, and UpcomingProfitTest trades them and pairs profit with capital. An
 * occurrence without an effect yields nothing on either path.
 */
#include "analysis/upcoming/upcoming_reports.h"

#include "event_stats/zezuduvovuv/calendar_file.h"
#include "events/names/event_display_names.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/report_frame.h"
#include "foundation/text/short_string.h"
#include "platform/spreadsheet.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

// The glyph font, in which the event names are written.
constexpr char kGlyphFont[] = "QoraFont";
constexpr int kCalendarMomentWidth = 18;

bool StartsWith(const std::string& text, const char* head) {
  return text.rfind(head, 0) == 0;
}

}  // namespace

// The two range kinds are positive as well, so they must be taken out before the sign decides
// between up and down. UpcomingHtmlLines picks its colour by the first letters of these words, so
// a change of wording here must be followed there.
std::string EffectKindWord(std::int32_t kind) {
  if (kind == kHighTrueRange) return "TRUE RANGE ";
  if (kind == kLargeCloseChange) return "CLOSE-prev CLOSE ";
  return kind > 0 ? "UP " : "DOWN ";
}

std::string OccurrenceEffectText(const TEasyStrategy& effect) {
  return EffectKindWord(effect.Kind) + effect.EffectText(0);
}

std::string EffectEventName(const TEasyStrategy& effect) {
  return EventDisplayName(effect.Event(), false, "MAXORB");
}

std::string ImportantEventLine(const TEasyStrategy& effect) {
  return EffectEventName(effect) + "    " + UpperAscii(effect.EffectText(1));
}

std::string OccurrenceDateText(const TTime_Set& history, double moment, bool with_weekday) {
  std::string text;
  history.FormatTime(1, true, moment, with_weekday, text);
  return text;
}

std::vector<TOccurrenceRow> OccurrenceTable(const TTime_Set& history,
                                            const std::vector<T1_1>& occurrences) {
  std::vector<TOccurrenceRow> rows;
  rows.reserve(occurrences.size() + 1);
  // The header stands even over an empty list; UpcomingHtmlLines takes row 0 for it and starts its
  // data at row 1.
  rows.push_back({"Data", "Event", "Effect"});
  for (const T1_1& o : occurrences) {
    if (o.Effect == nullptr) continue;
    rows.push_back({OccurrenceDateText(history, o.Moment, true), EffectEventName(*o.Effect),
                    OccurrenceEffectText(*o.Effect)});
  }
  return rows;
}

std::vector<std::string> UpcomingHtmlLines(const std::vector<TOccurrenceRow>& table,
                                           const std::string& footer) {
  std::vector<std::string> lines;
  lines.push_back(
      "<html><head><title>Upcoming Events</title></head><body><p align=\"center\"><b><font "
      "color=\"#FF0000\" size=\"5\">Upcoming Events</font></b></p>");
  lines.push_back("<table border=\"1\" width=\"100%\">");
  if (!table.empty()) {
    const TOccurrenceRow& head = table.front();
    lines.push_back("<tr><td><center>" + HtmlEscape(head[0]) + "</center></td><td><center>" +
                    HtmlEscape(head[1]) + "</center></td><td><center>" + HtmlEscape(head[2]) +
                    "</center></td>");
  }
  for (std::size_t r = 1; r < table.size(); ++r) {
    const TOccurrenceRow& row = table[r];
    // Range effects begin with neither word and keep the default colour.
    const std::string colour = StartsWith(row[2], "UP")     ? "<font color=\"#00FF00\">"
                               : StartsWith(row[2], "DOWN") ? "<font color=\"#FF0000\">"
                                                            : "";
    // The font face is the one kGlyphFont names for the sheet; the two must change together.
    lines.push_back("<tr><td>" + HtmlEscape(row[0]) + "</td><td><font face=\"QoraFont\">" +
                    HtmlEscape(row[1]) + "</font></td><td>" + colour + HtmlEscape(row[2]) +
                    "</font></td>");
  }
  lines.push_back("</table><br><br>");
  // Unlike the cells, the foot line goes in unescaped, so the caller passes it as finished HTML.
  lines.push_back(footer);
  return lines;
}

void FillUpcomingSheet(const TTime_Set& history, const std::vector<T1_1>& occurrences,
                       platform::TSpreadsheetSheet& sheet) {
  const auto n = static_cast<std::int32_t>(occurrences.size());
  if (n > 0) sheet.SetRangeFont(3, 1, n, kGlyphFont);
  for (std::int32_t i = 1; i <= n; ++i) {
    const T1_1& o = occurrences[static_cast<std::size_t>(i - 1)];
    // The row follows the place in the list, so an occurrence without an effect leaves its row
    // empty instead of moving the later ones up.
    if (o.Effect == nullptr) continue;
    sheet.SetCell(i, 1, OccurrenceDateText(history, o.Moment, false));
    sheet.SetCell(i, 2, OccurrenceEffectText(*o.Effect));
    sheet.SetCell(i, 3, EffectEventName(*o.Effect));
  }
}

std::vector<std::string> UpcomingCalendarLines(const std::vector<T1_1>& occurrences) {
  std::vector<std::string> lines;
  lines.reserve(occurrences.size());
  for (const T1_1& o : occurrences) {
    if (o.Effect == nullptr) continue;
    lines.push_back(
        CalendarDateLine(o.Moment, kCalendarMomentWidth,
                         {EffectEventName(*o.Effect), OccurrenceEffectText(*o.Effect)}));
  }
  return lines;
}

void UpcomingSignals(const std::vector<T1_1>& occurrences, const TTime_Set& history,
                     TBSS_List& out) {
  out.Clear();
  const std::int32_t bars = history.BarCount();
  if (bars == 0) return;
  const double last = history.Bar(bars)->Moment;
  for (const T1_1& o : occurrences) {
    const std::int32_t direction = o.Direction();
    // An occurrence after the last bar has no bar to trade on. Without back testing the
    // occurrences begin at the last bar's moment, so at most those exactly on it give a signal;
    // with an earlier learning border, those between the border and the last bar do.
    if (o.Moment > last || direction == 0) continue;
    out.Add(direction, history.BarIndexAtTime(1, o.Moment), 0);
  }
}

std::vector<T1_BSS> UpcomingProfitTest(const std::vector<T1_1>& occurrences,
                                       const TTime_Set& history, std::int32_t scheme,
                                       std::int32_t mode, const TEconomicSettings& economics) {
  TBSS_List signals, traded, profits, capitals;
  UpcomingSignals(occurrences, history, signals);
  signals.Trades(scheme, mode, economics, history, traded, profits, capitals);
  std::vector<T1_BSS> trades;
  // Entry i of both lists is taken as the state after the same trade, so the shorter list sets the
  // count.
  const std::int32_t n = std::min(profits.Count(), capitals.Count());
  trades.reserve(static_cast<std::size_t>(std::max(n, 0)));
  for (std::int32_t i = 0; i < n; ++i) {
    std::int32_t bar = profits.Get(i).Int1;
    // The subsequent scheme's first point (bar 0) is the position opened at
    // the first signal, with nothing gained yet.
    if (bar < 1 && traded.Count() > 0) bar = traded.Get(0).Int1;
    const TSingle_Time_Set* b = history.Bar(bar);
    if (b == nullptr) continue;
    trades.push_back({b->Moment, b->Fields[kClose], profits.Get(i).Value, capitals.Get(i).Value});
  }
  return trades;
}

}  // namespace pendrel
