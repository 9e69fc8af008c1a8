#pragma once
// The composite report of the older composite window: a scan over the
// chosen coordinate systems, objects, pairs and harmonics that keeps the
// terms passing a filter and writes an HTML document of them. The window
// drives the scan (it recalculates its own model for every term); what
// stands here are its rules and texts: the filters and their explanations,
// the sections and pair modes with their HTML headings and picture names,
// the zone lines of a kept term, the events made from a kept term, the
// ranking of the objects and the document's lines.
//
// Texts are 1251 byte strings. Every value that comes from data (file
// names, moments, object names, term headers) is HTML-escaped where it is
// put into the page; the markup the report builds itself stays.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pendrel {

class TCompositeBoxTerm;
class TEvList;
class TQoraDoubleList;

// The "Filter" list of the report options.
enum TReportFilter : std::int32_t {
  kFilterAllTerms = 0,
  kFilterCorrelationPositive = 1,
  kFilterPredictable = 2,
  kFilterCorrelationAndPredictable = 3,
  kFilterActiveZone = 4,
  kFilterPredictableAndActive = 5,
  kFilterCorrelationAndActive = 6,
  kFilterCorrelationPredictableAndActive = 7,
  kFilterPredictableOrActive = 8,
  kFilterCorrelationAndPredictableOrActive = 9,
};
inline constexpr std::int32_t kReportFilters = 10;

// What a filter looks at: the correlation (1, 3, 6, 7, 9), the predictable
// zones (2, 3, 5, 7, 8, 9), the active zones (4 to 9). False for a number
// outside the list.
bool FilterUsesCorrelation(std::int32_t filter);
bool FilterUsesPredictableZones(std::int32_t filter);
bool FilterUsesActiveZones(std::int32_t filter);

// The explanation of a filter in words, the interval's caption inside the
// correlation part; empty for a number outside the list.
std::string FilterDescription(std::int32_t filter, const std::string& interval_name);

// Whether the owner can give what the filter needs, and the lines the
// options window shows: the explanation alone (green) when it can, else
// two lines (red) that say why not, either of them empty when that reason
// does not apply.
struct TFilterCheck {
  bool Usable = false;
  std::vector<std::string> Lines;
};
TFilterCheck CheckFilter(std::int32_t filter, bool correlation_available,
                         bool predictable_available, std::int32_t interval_kind,
                         const std::string& interval_name);

// Whether the current term passes the filter: Corr is a correlation that
// has a value and is above `min_correlation` (the options' "Min
// Correlation", 0 by default), Predict the predictable-zones flag, AZ the
// active-zone mark. A number outside the list keeps nothing.
bool ReportTermPasses(std::int32_t filter, double correlation, bool predictable, bool active,
                      double min_correlation = 0);

// The report actions ("Action").
enum TReportAction : std::int32_t {
  kReportDoNotCreate = 0,
  kReportCreate = 1,
  kReportSaveIntoFile = 2,
};

// The statistics choice maps to the zone texts' detail (0 none, 1 brief,
// 2 detailed); a coordinate list position without harmonics (Decl, Geo
// Lat) scans the first harmonic only.
inline constexpr bool CoordinateScansOneHarmonic(std::int32_t coordinate_item) {
  return coordinate_item == 3 || coordinate_item == 4;
}

// One zodiac section of the report, in the report's order.
struct TReportSection {
  std::int32_t CoordinateItem;  // position in the window's coordinate list
  const char* Anchor;           // of the positions part
  const char* Heading;
  const char* Link;
  const char* Tag;  // picture tag
  const char* PairAnchor;
  const char* PairHeading;  // followed by the pair mode's caption
  const char* PairLink;
  const char* PairTag;
  bool PairBreak;  // the pair heading starts with "<br><br>"
};
// "Geo Longitude", "Helio Longitude", "Declination", "Planetary Phase",
// "Geo Latitude", "In Mundo".
const std::array<TReportSection, 6>& ReportSections();

// The pair modes: angle difference (the window's '-') and middle points
// ('/').
struct TReportPairMode {
  bool MidPoint;
  const char* Suffix;   // of anchors and picture names
  const char* Caption;  // after the pair heading and link
};
const std::array<TReportPairMode, 2>& ReportPairModes();

std::string PositionsHeading(const TReportSection& section);
std::string PositionsLink(const TReportSection& section);
std::string PairHeading(const TReportSection& section, const TReportPairMode& mode);
std::string PairLink(const TReportSection& section, const TReportPairMode& mode);

// The picture prefix: the file part of the chosen document name without
// blanks and dots, in lower case; "temp" when that leaves nothing.
std::string ReportPicturePrefix(const std::string& chosen);
// The document: "CompositeTemp.htm" in `temp_folder` for "Create", the
// chosen name with the extension ".htm" for "Save into File"; empty for
// "Do not Create".
std::string ReportDocumentName(std::int32_t action, const std::string& chosen,
                               const std::string& temp_folder);
// prefix + tag + i + "_" + h + ".jpg" (positions), prefix + tag + i + "_" +
// j + suffix + "_" + h + ".jpg" (pairs).
std::string PositionPictureName(const std::string& prefix, const TReportSection& section,
                                std::int32_t i, std::int32_t h);
std::string PairPictureName(const std::string& prefix, const TReportSection& section,
                            const TReportPairMode& mode, std::int32_t i, std::int32_t j,
                            std::int32_t h);
// The picture's line of the document (at most 255 characters).
std::string PictureLine(const std::string& picture_name);

// The scan's steps for n objects: n k + p k n (n - 1) / 2 per running
// section, k its harmonic count and p the pair modes that run.
std::int64_t ReportStepCount(const std::vector<std::int32_t>& section_harmonics, std::int32_t n,
                             std::int32_t pair_modes);

// The lines a kept term adds after its picture: the predictable zones
// (when asked for, calculated, flagged and not empty), the active zones
// (when asked for and not empty) and a spacer.
std::vector<std::string> ReportZoneLines(bool predictable_wanted, bool predictable_shown,
                                         const std::string& predictable_text, bool active_wanted,
                                         const std::string& active_text);

// The events of a kept term, appended to `events`: position events of its
// pair at the angles RangeLow, RangeLow + step, ... up to RangeHigh, the
// step XF x SpreadOrb (more coarse on long histories), only for a term of
// harmonic 1 whose coordinate has both objects. With `pz_only` and zones
// an angle counts only where the zones list has a value. With
// `take_first` RangeLow is walked even when it lies above RangeHigh. The
// number added.
double ReportEventStep(double xf, double spread_orb, std::int32_t bars);
std::int32_t AddReportTermEvents(const TCompositeBoxTerm& term, double xf, std::int32_t bars,
                                 bool midpoint, bool pz_only, const TQoraDoubleList& zones,
                                 TEvList& events, bool take_first = false);

// The objects of the kept terms (0..39) that occur, with their counts,
// the most frequent first, equal counts in object order.
std::vector<std::pair<std::string, std::int32_t>> RankReportObjects(
    const std::array<std::int32_t, 40>& counts);

// What the document is made of.
struct TReportDocument {
  std::vector<std::string> Contents;  // one link per finished section
  std::vector<std::string> Body;      // the finished sections
  std::int32_t Kept = 0;
  std::string HistoryName;  // the price file without folder
  std::string FirstMoment;  // point 1 of the per-bar table
  std::string LbcMoment;
  bool Comments = true;
  bool Calculate = false;  // the window's predictable zones are calculated
  bool PredictableZones = true;
  bool ActiveZones = true;
  std::string FilterText;  // FilterDescription of the chosen filter
  std::array<std::int32_t, 40> Counts{};
  std::string Footer;  // HtmlReportFooter
};
std::vector<std::string> ReportDocumentLines(const TReportDocument& document);

}  // namespace pendrel
