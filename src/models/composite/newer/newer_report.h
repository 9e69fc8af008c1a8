#pragma once
// The report of the newer composite window. It scans like the older
// window's report and shares its texts, sections, events and document
// (older/older_report.h); what differs stands here: the In Mundo pair
// links, the temporary document's name, and a filter whose correlation
// must exceed a chosen minimum.
#include <array>
#include <cstdint>
#include <string>

#include "models/composite/older/older_report.h"

namespace pendrel {

// "Geo Longitude", "Helio Longitude", "Declination", "Planetary Phase"
// (positions only), "Geo Latitude", "In Mundo"; the In Mundo pair links
// read "In Mundo Aspects" and the mode's caption.
const std::array<TReportSection, 6>& NewerReportSections();

// The document: "CompTemp" + number + ".htm" in `temp_folder` for
// "Create", the chosen name with the extension ".htm" for "Save into
// File"; empty for "Do not Create".
std::string NewerReportDocumentName(std::int32_t action, const std::string& chosen,
                                    const std::string& temp_folder, std::int32_t number);

// The filter with Corr = a correlation that has a value and exceeds
// `min_correlation`.
bool NewerReportTermPasses(std::int32_t filter, double correlation, double min_correlation,
                           bool predictable, bool active);

}  // namespace pendrel
