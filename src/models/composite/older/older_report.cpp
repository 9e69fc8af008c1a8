/*
 * Builds the text of the HTML composite report and decides which terms belong in it. CheckFilter
 * settles first whether the chosen criterion can be used and supplies its wording, then
 * ReportTermPasses applies the same criterion to one term's results. The section and pair-mode
 * tables feed the headings, links and picture names, so a link and its target agree because both
 * read the same table entry. ReportDocumentLines finally wraps the collected contents and body
 * into one page. AddReportTermEvents stands apart from the page: it turns a term into a series of
 * position events in a list that the caller owns. The functions keep no changing state between
 * calls.
 */
#include "models/composite/older/older_report.h"

#include <algorithm>
#include <cmath>

#include "events/models/event_models.h"
#include "events/records/event_kind.h"
#include "foundation/chart/name_tables.h"
#include "foundation/chart/object_set.h"
#include "foundation/lists/pair_lists.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/report_frame.h"
#include "foundation/text/short_string.h"
#include "models/composite/box/box_term.h"
#include "models/composite/box/composite_box.h"
#include "models/composite/box/term_lists.h"

namespace pendrel {
namespace {

// The limit covers the finished line, not just the name. The fixed markup in PictureLine takes 47
// characters, which leaves 208 for the picture name after HTML escaping.
constexpr std::size_t kLineMax = 255;

const char* const kCorrelationPart =
    "Composite that produces the predictive curve which correlates POSITIVELY to price data on ";
const char* const kPredictablePart =
    "Composite that is useful for prediction as it provides similar composite diagrams on "
    "independent price data sets";
const char* const kActivePart = "Composite that produces the Active Zones";
// Both joining words carry their own blanks, because FilterDescription puts the parts together
// without adding any.
const char* const kAnd = " AND AT THE SAME TIME ";
const char* const kOr = " OR ";

const char* const kVerifyingAdvice =
    "To define verifying interval set the Learning Border Cursor BEFORE the last price point and "
    "set the size of verifying interval (Main Window View)";
const char* const kTestingAdvice =
    "To define testing interval set the Learning Border Cursor BEFORE the last price point.";

// The interval kinds of the correlation whose advice the red line gives.
constexpr std::int32_t kVerifyingKind = 1;
constexpr std::int32_t kTestingKind = 3;
constexpr std::int32_t kVerifyingTestingKind = 4;

// The text goes in as markup, which is what lets Link pass a whole anchor element through here.
// Plain text from outside has to be escaped by the caller first.
std::string CentredTitle(const std::string& text) {
  return "<p align=\"center\"><b><font size=\"3\" color=\"#000000\">" + text + "</font></b></p>";
}

// The anchor must be the very string that Link receives for the same entry, or the contents line
// leads nowhere.
std::string Heading(bool leading_break, const std::string& anchor, const std::string& text) {
  return std::string(leading_break ? "<br><br>" : "") + "<a name=\"" + anchor +
         "\"></a><font size=\"4\"><b><center>" + text + "</center></b><font><br>";
}

std::string Link(const std::string& anchor, const std::string& text) {
  return CentredTitle("<a href=\"#" + anchor + "\">" + text + "</a>");
}

// The number indexes the name table without a range check, so callers must pass an existing
// object.
std::string ObjectName(std::int32_t object) {
  return TrimRightShort(ObjectNames()[static_cast<std::size_t>(object)]);
}

}  // namespace

// The numbers in this test and the two below repeat the criteria that ReportTermPasses spells out
// by name. A new or renumbered criterion has to be changed in all of these places and in
// FilterDescription.
bool FilterUsesCorrelation(std::int32_t filter) {
  return filter == 1 || filter == 3 || filter == 6 || filter == 7 || filter == 9;
}

// The "or" criteria 8 and 9 count as users too, although an active zone alone can satisfy their
// zone part. CheckFilter therefore refuses them when the predictable zones are not available.
bool FilterUsesPredictableZones(std::int32_t filter) {
  return filter == 2 || filter == 3 || filter == 5 || filter == 7 || filter == 8 || filter == 9;
}

bool FilterUsesActiveZones(std::int32_t filter) {
  return filter >= 4 && filter <= 9;
}

// Returns plain text, with the interval name inserted as given; ReportDocumentLines escapes the
// criterion text it is handed. An unknown filter gives an empty string.
std::string FilterDescription(std::int32_t filter, const std::string& interval_name) {
  const std::string c = kCorrelationPart + interval_name + " interval";
  const std::string p = kPredictablePart, z = kActivePart;
  switch (filter) {
    case kFilterAllTerms:
      return "Use all terms";
    case kFilterCorrelationPositive:
      return c;
    case kFilterPredictable:
      return p;
    case kFilterCorrelationAndPredictable:
      return c + kAnd + p;
    case kFilterActiveZone:
      return z;
    case kFilterPredictableAndActive:
      return p + kAnd + z;
    case kFilterCorrelationAndActive:
      return c + kAnd + z;
    case kFilterCorrelationPredictableAndActive:
      return c + kAnd + p + kAnd + z;
    case kFilterPredictableOrActive:
      return p + kOr + z;
    // The test behind this wording is correlation and (predictable or active): the correlation is
    // required whichever zone kind is present.
    case kFilterCorrelationAndPredictableOrActive:
      return p + kOr + z + kAnd + c;
    default:
      return "";
  }
}

// A usable filter gives one line, its description. A refused one gives exactly two, the
// correlation reason and then the zones reason, and either may be empty; a negative filter leaves
// both empty. Active zones have no availability test here, so filter 4 is not refused for lack of
// data.
TFilterCheck CheckFilter(std::int32_t filter, bool correlation_available,
                         bool predictable_available, std::int32_t interval_kind,
                         const std::string& interval_name) {
  TFilterCheck check;
  const bool correlation_missing = FilterUsesCorrelation(filter) && !correlation_available;
  const bool zones_missing = FilterUsesPredictableZones(filter) && !predictable_available;
  check.Usable = filter >= 0 && filter < kReportFilters && !correlation_missing && !zones_missing;
  if (check.Usable) {
    check.Lines.push_back(FilterDescription(filter, interval_name));
    return check;
  }
  std::string first;
  if (correlation_missing) {
    first = "Cannot use this criterion because it is impossible to calculate the correlation on " +
            interval_name + " interval.";
    // The kinds have the values of TCorrelationInterval: 1 is "B", 3 is "C" and 4 is "BC". For the
    // others, 0 and 2, the refusal stands without advice.
    if (interval_kind == kVerifyingKind)
      first += kVerifyingAdvice;
    else if (interval_kind == kTestingKind || interval_kind == kVerifyingTestingKind)
      first += kTestingAdvice;
  }
  // Pushed even when empty, so that the zones reason is at index 1 in each refusal.
  check.Lines.push_back(first);
  check.Lines.push_back(
      zones_missing ? "Cannot calculate the predictable zones.Please check \"splite\" option."
                    : "");
  return check;
}

// The comparison is strict: with a minimum of 0.2 a correlation of 0.2 fails and 0.21 passes. The
// missing marker is a huge number, 1e10 in the model, and would beat any ordinary minimum if it
// were not tested first. An unknown filter lets no term through.
bool ReportTermPasses(std::int32_t filter, double correlation, bool predictable, bool active,
                      double min_correlation) {
  // A correlation without a value is no evidence of a positive one.
  const bool corr = !IsMissing(correlation) && correlation > min_correlation;
  switch (filter) {
    case kFilterAllTerms:
      return true;
    case kFilterCorrelationPositive:
      return corr;
    case kFilterPredictable:
      return predictable;
    case kFilterCorrelationAndPredictable:
      return corr && predictable;
    case kFilterActiveZone:
      return active;
    case kFilterPredictableAndActive:
      return predictable && active;
    case kFilterCorrelationAndActive:
      return corr && active;
    case kFilterCorrelationPredictableAndActive:
      return corr && predictable && active;
    case kFilterPredictableOrActive:
      return predictable || active;
    case kFilterCorrelationAndPredictableOrActive:
      return corr && (predictable || active);
    default:
      return false;
  }
}

// The leading numbers agree with the window's coordinate list: 0 "Geo", 2 "Helio", 3 "Decl", 5
// "Phase", 4 "Geo Lat", 6 "In Mundo". Item 1, "Right Asc", has no section and "Phase" comes before
// "Geo Lat", so a position in this array must not be used as a coordinate item. Anchors and tags
// have to stay unique, since they become link targets and file names.
const std::array<TReportSection, 6>& ReportSections() {
  // The In Mundo pairs get a tag of their own so that their pictures never
  // overwrite those of another section.
  static const std::array<TReportSection, 6> sections = {{
      {0, "A1", "Geo Longitude Positions:", "Geo Longitude Position", "_geo_pos_", "A2",
       "Geo Longitude", "Geo Longitude", "_geo_angle_", true},
      {2, "A3", "Helio Longitude Positions:", "Helio Longitude Position", "_helio_pos_", "A4",
       "Helio Longitude", "Helio Longitude", "_helio_angle_", true},
      {3, "A5", "Declination Positions:", "Declination Position", "_decl_pos_", "A6", "Declination",
       "Declination", "_decl_angle_", true},
      {5, "A7", "Planetary Phase:", "Planetary Phase", "_phase_pos_", "A8", "Planetary Phase",
       "Planetary Phase", "_phase_angle_", false},
      {4, "A9", "Geo Latitude:", "Geo Latitude", "_geolat_pos_", "A10", "Geo Latitude",
       "Geo Latitude", "_geolat_angle_", false},
      {6, "A11", "In Mundo:", "In Mundo", "_inmundo_pos_", "A12", "In Mundo Aspects", "In Mundo",
       "_inmundo_angle_", false},
  }};
  return sections;
}

// The suffix goes into both the anchor and the picture name, which keeps the difference and the
// mid-point of the same two objects apart, as in "A2_angl" and "A2_med".
const std::array<TReportPairMode, 2>& ReportPairModes() {
  static const std::array<TReportPairMode, 2> modes = {{
      {false, "_angl", " Aspects"},
      {true, "_med", " Middle Point Position"},
  }};
  return modes;
}

std::string PositionsHeading(const TReportSection& section) {
  return Heading(true, section.Anchor, section.Heading);
}

std::string PositionsLink(const TReportSection& section) {
  return Link(section.Anchor, section.Link);
}

// The first section with the first mode gives the anchor "A2_angl" and the text "Geo Longitude
// Aspects:". PairLink has to compose the anchor in the same way.
std::string PairHeading(const TReportSection& section, const TReportPairMode& mode) {
  return Heading(section.PairBreak, std::string(section.PairAnchor) + mode.Suffix,
                 std::string(section.PairHeading) + mode.Caption + ":");
}

std::string PairLink(const TReportSection& section, const TReportPairMode& mode) {
  return Link(std::string(section.PairAnchor) + mode.Suffix,
              std::string(section.PairLink) + mode.Caption);
}

// The fallback gives pictures a usable prefix when no file name has been chosen.
std::string ReportPicturePrefix(const std::string& chosen) {
  const std::string base = BoxReportBaseName(chosen);
  return base.empty() ? "temp" : base;
}

// The folder is joined directly to the file name, so it must end with its separator. Creating
// ignores the chosen name, and an action other than the two handled gives an empty name.
std::string ReportDocumentName(std::int32_t action, const std::string& chosen,
                               const std::string& temp_folder) {
  switch (action) {
    case kReportCreate:
      return temp_folder + "CompositeTemp.htm";
    case kReportSaveIntoFile:
      return BoxReportFileName(chosen);
    default:
      return "";
  }
}

// Prefix "temp", the first section, i = 3 and h = 1 give "temp_geo_pos_3_1.jpg". The underscore
// between the numbers keeps 1 and 12 distinct from 11 and 2.
std::string PositionPictureName(const std::string& prefix, const TReportSection& section,
                                std::int32_t i, std::int32_t h) {
  return prefix + section.Tag + std::to_string(i) + "_" + std::to_string(h) + ".jpg";
}

// Prefix "temp", the first section and mode, i = 3, j = 5 and h = 1 give
// "temp_geo_angle_3_5_angl_1.jpg".
std::string PairPictureName(const std::string& prefix, const TReportSection& section,
                            const TReportPairMode& mode, std::int32_t i, std::int32_t j,
                            std::int32_t h) {
  return prefix + section.PairTag + std::to_string(i) + "_" + std::to_string(j) + mode.Suffix +
         "_" + std::to_string(h) + ".jpg";
}

std::string PictureLine(const std::string& picture_name) {
  return LeftShort(
      "<center><p><img border=\"0\" src=\"" + HtmlEscape(picture_name) + "\"></p></center>",
      kLineMax);
}

// Each harmonic of a section costs one step per object and one per unordered pair and pair mode.
// Ten objects make 45 pairs; with two modes that is 10 + 90 = 100 steps per harmonic, so sections
// with 1 and 3 harmonics total 400. The products are formed in 64 bits.
std::int64_t ReportStepCount(const std::vector<std::int32_t>& section_harmonics, std::int32_t n,
                             std::int32_t pair_modes) {
  std::int64_t total = 0;
  const std::int64_t objects = n, pairs = objects * (objects - 1) / 2;
  for (const std::int32_t k : section_harmonics) total += (objects + pair_modes * pairs) * k;
  return total;
}

std::vector<std::string> ReportZoneLines(bool predictable_wanted, bool predictable_shown,
                                         const std::string& predictable_text, bool active_wanted,
                                         const std::string& active_text) {
  std::vector<std::string> lines;
  if (predictable_wanted && predictable_shown && !predictable_text.empty()) {
    // The centre element opened here is closed by the next line, so the two must be added together
    // and in this order.
    lines.push_back("<center>The most <b>predictable zones</b> are:<br>");
    lines.push_back(predictable_text + "</center>");
  }
  if (active_wanted && !active_text.empty())
    lines.push_back("<br><center>The <b>active zones</b> are:<br>" + active_text + "</center><br>");
  lines.push_back("<br><br><br>");
  return lines;
}

// With xf = 0.5 and an orb of 12 the step is 6 up to 10000 bars, 0.75 x 12 = 9 up to 20000 and 12
// beyond. The lower clamp keeps the middle step positive even for xf = 0; on a short history such
// an xf gives a step of 0, which AddReportTermEvents turns away.
double ReportEventStep(double xf, double spread_orb, std::int32_t bars) {
  // Long histories take coarser steps, so that the events stay few enough
  // for the neural net that trains on them.
  if (bars > 20000) return spread_orb;
  if (bars > 10000) return std::min(std::max(xf * 1.5, 0.01), 0.8) * spread_orb;
  return xf * spread_orb;
}

// Walks the term's range in equal steps and adds one event per accepted position, returning how
// many were added. The early returns give 0 and leave the list untouched: no usable step or orb, a
// harmonic other than 1, or objects that do not fit the coordinate.
std::int32_t AddReportTermEvents(const TCompositeBoxTerm& term, double xf, std::int32_t bars,
                                 bool midpoint, bool pz_only, const TQoraDoubleList& zones,
                                 TEvList& events, bool take_first) {
  const double step = ReportEventStep(xf, term.SpreadOrb, bars);
  // A step of zero or less would never carry the loop below past the upper bound. Writing the test
  // as !(step > 0) rejects a NaN as well.
  if (!(step > 0) || IsMissing(step) || IsMissing(term.SpreadOrb)) return 0;
  if (term.Harmonic != 1) return 0;
  if (!AllObjectsValidForKind(term.Zod, ObjectSet{term.Obj1, term.Obj2})) return 0;
  TEventDef event = TermPositionEvent(term);
  // The pointer is used unchecked, so TermPositionEvent must return an event of the FamModel kind.
  // The reference points into the event, which is why setting AN5 in the loop changes what is
  // added next.
  auto& f = *event.Fields<EventKind::FamModel>();
  f.AN61 = midpoint ? 1 : 0;
  const double low = term.RangeLow, high = term.RangeHigh, span = high - low;
  const std::int32_t cells = zones.Count();
  // Maps a position to the nearest cell of the zone mask and accepts it when that cell has a
  // value. With a range of 0..360 and 181 cells, 90 falls at 90 / 360 x 180 = cell 45. An empty
  // mask accepts every position even with pz_only, and a range without width uses cell 0.
  const auto counts = [&](double a) {
    if (!pz_only || cells == 0) return true;
    const double at = span > 0 ? (a - low) / span * (cells - 1) : 0;
    const auto cell = static_cast<std::int32_t>(
        std::clamp(std::nearbyint(at), 0.0, static_cast<double>(cells - 1)));
    return !IsMissing(zones.Get(cell));
  };
  std::int32_t added = 0;
  for (std::int32_t k = 0;; ++k) {
    // Computed from k afresh instead of adding up steps, so that rounding errors do not accumulate
    // over a long range.
    const double a = low + k * step;
    // The upper bound is included: 0..360 with a step of 90 gives five positions. take_first keeps
    // the first position in play even when it lies above the bound, though the zone mask can still
    // reject it.
    if (a > high && !(take_first && k == 0)) break;
    if (!counts(a)) continue;
    f.AN5 = a;
    events.Add(event, "", 1.0, kMissing, kMissing, 2.7);
    ++added;
  }
  return added;
}

// The index in counts is the object number, and objects with a zero count are left out.
// ReportDocumentLines names the first entry as the most active, so the sort must put the largest
// count first.
std::vector<std::pair<std::string, std::int32_t>> RankReportObjects(
    const std::array<std::int32_t, 40>& counts) {
  TQoraDoubleAndStringList list;
  for (std::int32_t k = 0; k < 40; ++k)
    if (counts[static_cast<std::size_t>(k)] != 0)
      list.Add(ObjectName(k), counts[static_cast<std::size_t>(k)], 0, 0, k);
  list.SortByValue(1, nullptr);
  std::vector<std::pair<std::string, std::int32_t>> ranked;
  for (std::int32_t i = 0; i < list.Count(); ++i)
    ranked.emplace_back(list.Get(i).Text,
                        static_cast<std::int32_t>(std::lround(list.Get(i).Value)));
  return ranked;
}

// With nothing kept the page has only its title, the "No Active Composites!" line and the footer;
// Contents and Body are ignored. Contents, Body and Footer go in as finished markup, whereas
// names, moments and the filter text are escaped here.
std::vector<std::string> ReportDocumentLines(const TReportDocument& d) {
  std::vector<std::string> lines;
  lines.push_back("<html><body>");
  lines.push_back(
      "<p align=\"center\"><font size=\"5\" color=\"#FF0000\"><b>Pendrel Advanced Composite "
      "report</b></font></p><br><br>");
  lines.push_back(CentredTitle(d.Kept > 0 ? "Content:" : "No Active Composites!"));
  if (d.Kept > 0) {
    lines.insert(lines.end(), d.Contents.begin(), d.Contents.end());
    std::string analysis =
        "<br><br>&nbsp;&nbsp; &nbsp;&nbsp;&nbsp;&nbsp;Price history analysis for " +
        HtmlEscape(d.HistoryName) + "  from " + HtmlEscape(d.FirstMoment) + " to " +
        HtmlEscape(d.LbcMoment) + " reveals <b>" + std::to_string(d.Kept) +
        "</b> important factors.";
    if (d.Comments)
      analysis += " The program chooses the strongest composites. The choice criterion is: <i>" +
                  HtmlEscape(d.FilterText) + "</i><br>";
    lines.push_back(analysis);
    const auto ranked = RankReportObjects(d.Counts);
    lines.push_back(
        "&nbsp;&nbsp; &nbsp;&nbsp;&nbsp;&nbsp;The program evaluates the frequency of planet's "
        "presence in different composites and lists the planets according to their activity. The "
        "most active planet is: " +
        (ranked.empty() ? std::string() : HtmlEscape(ranked.front().first)));
    lines.push_back("<br>" + CentredTitle("Planets ranked by importance:"));
    for (const auto& [name, count] : ranked)
      lines.push_back("<br><center><b>   " + HtmlEscape(name) + "</b>  " + std::to_string(count) +
                      " points</center>");
    if (d.Comments) {
      std::string diagrams =
          "<ul><li>Following diagrams show the effect of the angle between the planets on trend.";
      if (d.Calculate)
        diagrams +=
            " Different curves of different colors represent composite diagram for different "
            "independent intervals.";
      lines.push_back(diagrams + "</li>");
      // The list item opened by the first of these lines is closed only by the third, so they
      // belong together in this order.
      if (d.PredictableZones) {
        lines.push_back(
            "<li>Red stripes (on the bottom part of diagram) show the regions where the influence "
            "of the planetary factor is strong.");
        lines.push_back(
            " These regions are called \"<b>Predictable Zones</b>\". Grey stripes show the regions "
            "where the connection between the price and the planetary factor is not so obvious.");
        lines.push_back(
            " We recommend to use red zones for prediction (as the results there are more "
            "predictable).</li>");
      }
      if (d.ActiveZones) {
        lines.push_back(
            "<li>There are some regions where the stock market (or your analyzed data set) behaves "
            "itself in some particular way. For example, it hits top turning points more often "
            "than it usually does (while the planet X is in some special position).");
        lines.push_back(
            "We call these regions as <b>\"Active Zones\"</b>. Right now, the program recognizes "
            "active zones for turning points and for the points when this market is involved into "
            "strong upward (or downward) movement.</li>");
      }
      lines.push_back("</ul>");
    }
    lines.push_back("<br><br>");
    lines.insert(lines.end(), d.Body.begin(), d.Body.end());
  }
  lines.push_back(d.Footer);
  lines.push_back("</html></body>");
  return lines;
}

}  // namespace pendrel
