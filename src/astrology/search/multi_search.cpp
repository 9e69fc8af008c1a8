/*
 * Scores natal charts against the transits of one moment and turns the scores into list lines,
 * details and bars. PrepareNatalSearch does the work common to the charts once: the object flags
 * and three transit records. RunNatalSearch then takes the charts one by one through NatalWeight,
 * which computes a chart's record and hands it with the transit records to the event engine.
 * NatalDetails repeats that path for a single chart to list its hits.
 */
#include "astrology/search/multi_search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro_events/engine/event_info_moment.h"
#include "astro_events/engine/event_series.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/database/chart_database.h"
#include "astro_kernel/database/chart_files.h"
#include "events/availability/hit_availability.h"
#include "events/models/event_models.h"
#include "events/models/formula_models.h"
#include "events/names/event_display_names.h"
#include "events/records/event_records.h"
#include "foundation/chart/object_set.h"
#include "foundation/files/program_files.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"

namespace pendrel {
namespace {

constexpr std::size_t kDetailLineMax = 255;
constexpr std::uint32_t kGreenFrom = 0x008000;
constexpr std::uint32_t kGreenTo = 0x00FF00;
constexpr std::uint32_t kPinkFrom = 0xE8A3FF;
constexpr std::uint32_t kRedTo = 0x0000FF;
constexpr std::int32_t kGreenSteps = 50;
constexpr std::int32_t kRedSteps = 20;

// The call of the event engine for one natal chart: the transit records at
// T - 1 hour, T and T + 1 hour (the last in two slots), the natal record in
// all four slots.
EventCall NatalCall(const TNatalSearch& search, const TChartRec& natal) {
  EventCall call;
  // The call holds addresses inside search and natal, so both must outlive it.
  call.Bars = {&search.Transit[0], &search.Transit[1], &search.Transit[2], &search.Transit[2]};
  call.Charts = {&natal, &natal, &natal, &natal};
  // Both steps are defined in centuries and passed on in days: 1/24 and 1/1152.
  call.BarStepDays = kNatalTransitStep / DayInCenturies;
  call.ChartStepDays = kNatalSpeedStep / DayInCenturies;
  call.CurBarMoment = search.Moment;
  call.CurChartMoment = natal.Moment;
  call.ZoneHours = 0;
  call.PlaceLatitude = search.Latitude;
  call.PlaceLongitude = search.Longitude;
  return call;
}

std::string Printf(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

TNatal_Info TNatal_Info::Create(const TChartDbRecord& record) {
  TNatal_Info natal;
  natal.NatalChart.BirthData = record.Header;
  natal.NatalChart.ChartName = record.Name;
  // These flags do not steer a search: ComputeNatalRecord works with the search's NatalFlags
  // instead.
  natal.NatalChart.ObjectFlags.fill(1);
  return natal;
}

std::string NatalListLine(const TNatal_Info& natal) {
  return natal.NatalChart.ChartName + "  " + DateToStr(natal.NatalChart.BirthData, 0);
}

TNatalSearch PrepareNatalSearch(const TEventsList& events, std::string_view formula, double moment,
                                double packed_latitude, double packed_longitude) {
  TNatalSearch search;
  // Only the address is kept, so the events list must live as long as the search.
  search.Events = &events;
  search.Formula = std::string(formula.substr(0, kNatalFormulaMax));
  search.Moment = moment;
  ObjectSet natal_set, transit_set;
  events.CollectObjects(natal_set, transit_set);
  FlagsFromThreeSets(search.NatalFlags, natal_set, ObjectSet(), ObjectSet());
  FlagsFromThreeSets(search.TransitFlags, transit_set, ObjectSet(), ObjectSet());
  search.Place.Latitude = packed_latitude;
  search.Place.Longitude = packed_longitude;
  search.Place.TimeZone = 0;
  search.Latitude = PackedDMSToDecimal(packed_latitude);
  search.Longitude = PackedDMSToDecimal(packed_longitude);
  for (int k = 0; k < 3; ++k) {
    const double t = moment + (k - 1) * kNatalTransitStep;
    // A fresh copy for each step takes the date of t, leaving search.Place as it was set above.
    TBirthData place = search.Place;
    SetChartFromCenturies(place, t);
    FillBarAstroFromChart(search.Transit[static_cast<std::size_t>(k)], place, search.TransitFlags,
                          t);
  }
  return search;
}

TChartRec ComputeNatalRecord(const TNatalSearch& search, const TNatal_Info& natal) {
  // A shared work record that each call overwrites. The result is returned as a copy and so
  // survives the next chart, but two computations must not run at once.
  TChartRec& chart = ProgramCharts()[4];
  chart.BirthData = natal.NatalChart.BirthData;
  chart.ChartName = natal.NatalChart.ChartName;
  chart.ObjectFlags = search.NatalFlags;
  chart.Moment = ChartUTCenturies(chart.BirthData);
  ComputeChart(chart, 1);
  return chart;
}

double NatalWeight(const TNatalSearch& search, const TNatal_Info& natal) {
  if (search.Events == nullptr) return kMissing;
  // Held in a local because NatalCall stores its address, which must stay valid until the series
  // is calculated.
  const TChartRec record = ComputeNatalRecord(search, natal);
  double weight = kMissing;
  if (!CalcEventListSeries(*search.Events, NatalCall(search, record), search.Formula, nullptr,
                           weight))
    return kMissing;
  return weight;
}

std::string NatalResultLine(const std::string& name, double weight) {
  return name + "  W=" + TrimShort(Printf("%5.1f", weight));
}

TNatalSearchRun RunNatalSearch(const TNatalSearch& search, std::vector<TNatal_Info>& natals,
                               TQoraDoubleAndStringList& results, std::vector<std::string>& lines,
                               const std::function<bool(int, int)>& step) {
  TNatalSearchRun run;
  const int n = static_cast<int>(natals.size());
  for (int i = 0; i < n; ++i) {
    TNatal_Info& natal = natals[static_cast<std::size_t>(i)];
    const double w = NatalWeight(search, natal);
    // Letting the missing value 1e10 through would swamp MaxWeight and with it the scale of the
    // bars.
    if (w != 0 && w != kMissing) {
      const std::string& name = natal.NatalChart.ChartName;
      results.Add(name, w, 0, 0, i);
      natal.Weight = w;
      // The start values 1e25 and -1e25 let the first listed chart set both ends. With none listed
      // the minimum stays above the maximum, a range for which NatalBarLayout gives no bar.
      run.MinWeight = std::min(run.MinWeight, w);
      run.MaxWeight = std::max(run.MaxWeight, w);
      lines.push_back(NatalResultLine(name, w));
      ++run.Found;
    }
    // Asked after the chart is stored, so a stop keeps its result; an empty step never stops the
    // run.
    if (step && !step(i, n)) {
      run.Stopped = true;
      break;
    }
  }
  return run;
}

std::vector<std::string> NatalDetails(const TNatalSearch& search, const TNatal_Info& natal) {
  std::vector<std::string> lines;
  if (search.Events == nullptr) return lines;
  const TChartRec record = ComputeNatalRecord(search, natal);
  TEvList list;
  TEventDef event;
  for (int i = 0; i < kFormulaModelSlots; ++i) {
    if (!search.Events->Occupied(i)) continue;
    search.Events->GetEvent(i, event);
    list.Add(event, "", 1.0, kMissing, kMissing, 2.7);
  }
  TSingleEventsList hits;
  std::vector<TEvInfoElementAboutExt> elements =
      EventInfoAtMoment(list, NatalCall(search, record), hits);
  for (const TEvInfoElementAboutExt& element : elements) {
    for (const TEventHit& hit : element.Hits) lines.push_back(NatalDetailLine(hit));
  }
  // The lines own their text, so releasing the elements after the loops leaves them intact.
  FreeInfoElementList(elements);
  return lines;
}

std::string NatalDetailLine(const TEventHit& hit) {
  TEventDef def;
  HitToEventDef(hit, def);
  std::string line = EventDisplayName(def, true, "MAXORB");
  if (hit.Deviation != kMissing) line += " ORB: " + AngleToStr(1, std::fabs(hit.Deviation));
  return line.substr(0, kDetailLineMax);
}

TNatalBarLayout NatalBarLayout(const TRect& line, double weight, double min_weight,
                               double max_weight) {
  TNatalBarLayout layout;
  layout.Cell = {line.Right - kNatalWeightCellWidth, line.Top, line.Right, line.Bottom};
  // The negated test also catches a NaN end. A run with a single listed chart has equal ends and
  // so gets the cell without a bar.
  if (weight == kMissing || !(max_weight > min_weight)) return layout;
  TGradientBarSpec& bar = layout.Bar;
  const TRect& cell = layout.Cell;
  // With the maximum above the minimum, a negative product means that zero lies strictly between
  // them.
  if (min_weight * max_weight < 0) {
    layout.ZeroX = ValueToPixel(cell.Left, cell.Right, min_weight, max_weight, 0);
    // Each side has its own scale from zero outwards. With weights from -50 to 100, a weight of 20
    // stands as 20 on 0 to 100, while -20 becomes 20 on 0 to 50, drawn from the right.
    if (weight > 0) {
      bar = {{layout.ZeroX, cell.Top, cell.Right, cell.Bottom},
             kGreenFrom,
             kGreenTo,
             kGreenSteps,
             0,
             max_weight,
             weight,
             0};
    } else {
      // Measured from the zero point leftwards.
      bar = {{cell.Left, cell.Top, layout.ZeroX, cell.Bottom},
             kPinkFrom,
             kRedTo,
             kRedSteps,
             0,
             -min_weight,
             -weight,
             1};
    }
    layout.HasBar = weight != 0;
    return layout;
  }
  // The scale starts at the smallest weight here, not at zero, so that chart's value equals the
  // bar's minimum. A range without a positive weight falls through with no bar.
  if (min_weight >= 0 && max_weight > 0) {
    bar = {cell, kGreenFrom, kGreenTo, kGreenSteps, min_weight, max_weight, weight, 0};
    layout.HasBar = true;
  }
  return layout;
}

std::string NatalListFileName(const std::string& chosen) {
  return ChangeFileExt(chosen, ".QRN");
}

bool SaveNatalList(std::span<const TNatal_Info> natals, const std::string& file_name) {
  std::vector<TChartDbRecord> records;
  records.reserve(natals.size());
  // Only birth data and name go into the records; the weights of a search are not saved.
  for (const TNatal_Info& natal : natals)
    records.push_back(ChartToDbRecord(natal.NatalChart.BirthData, natal.NatalChart.ChartName));
  return WriteChartFile(records, file_name);
}

}  // namespace pendrel
