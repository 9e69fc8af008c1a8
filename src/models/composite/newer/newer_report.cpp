/*
 * Adapts the older window's report through thin wrappers, stateless apart from a section list
 * built on first use.
 */
#include "models/composite/newer/newer_report.h"

#include "foundation/math/missing_value.h"
#include "models/composite/box/composite_box.h"

namespace pendrel {

const std::array<TReportSection, 6>& NewerReportSections() {
  static const std::array<TReportSection, 6> sections = [] {
    // Patches a copy, so the list behind ReportSections keeps its own sixth pair link.
    std::array<TReportSection, 6> s = ReportSections();
    s[5].PairLink = "In Mundo Aspects";
    return s;
  }();
  return sections;
}

std::string NewerReportDocumentName(std::int32_t action, const std::string& chosen,
                                    const std::string& temp_folder, std::int32_t number) {
  switch (action) {
    case kReportCreate:
      // No separator is added: temp_folder must end with one.
      return temp_folder + "CompTemp" + std::to_string(number) + ".htm";
    case kReportSaveIntoFile:
      return BoxReportFileName(chosen);
    default:
      return "";
  }
}

bool NewerReportTermPasses(std::int32_t filter, double correlation, double min_correlation,
                           bool predictable, bool active) {
  // The minimum goes last here, unlike in this function's own parameters.
  return ReportTermPasses(filter, correlation, predictable, active, min_correlation);
}

}  // namespace pendrel
