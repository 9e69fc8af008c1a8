#pragma once
// The eclipse finder's HTML report: a heading, then for every listed event
// its line and a JPEG picture of its coverage over the world map, each
// path computed afresh on a fine grid (1 degree, 21 time steps). The page
// goes to the chosen name, its own file name lower-cased and its extension
// ".htm", lines ended by CR LF; the pictures lie beside it, named after
// their list lines.
#include <QImage>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "astrology/eclipses/eclipse_path.h"
#include "astrology/eclipses/eclipse_search.h"

namespace pendrel {

class TMapFile;

// The picture name of a list line: blanks become "_" (a run of them one),
// "%" and "." are dropped, the Latin capitals lower-cased. "Solar Eclipse
// 87%  [Partial]  8 Apr 2024" gives "solar_eclipse_87_[partial]_8_apr_2024".
std::string ReportImageName(std::string_view line);
// The report file for a chosen name: the file's own name lower-cased (its
// folders left as they are) with the extension ".htm".
std::string ReportFileName(const std::string& chosen);

// The heading line: the eclipse heading with the least coverage on the
// "Solar" page (0), the occultation heading with the body's name on any
// other.
std::string ReportHeading(int page, int solar_min_coverage, const std::string& body_name);
std::string ReportEventTitle(const std::string& line);
std::string ReportPictureLine(const std::string& picture_name);

struct TEclipseReportJob {
  std::string ChosenName;  // as the save dialog gave it
  int Page = 0;
  int SolarMinCoverage = 15;
  std::string BodyName;  // the body of the "Occultation" page
  std::vector<TEclipseInfo> Events;
  int PictureWidth = 0;  // the map's size on the screen
  int PictureHeight = 0;
};

struct TEclipseReportHooks {
  // Each event's path computation (the window's progress bar).
  TEclipseComputeHooks Compute;
  // Writes a picture; false when it could not be written.
  std::function<bool(const QImage& picture, const std::string& file_name)> SavePicture;
  // After each event, with the per cent of events done; false stops the
  // report (the progress window's abort).
  std::function<bool(int percent)> Step;
};

struct TEclipseReportResult {
  std::string FileName;  // the page's file
  bool Written = false;  // the page was written
  int EventsDone = 0;    // events whose lines are in it
  std::vector<std::string> FailedPictures;
};

// The report, also when stopped early: what was done so far is written,
// and the closing line with it.
TEclipseReportResult WriteEclipseReport(const TEclipseReportJob& job, const TMapFile& map,
                                        const TEclipseReportHooks& hooks);

}  // namespace pendrel
