/*
 * Builds an HTML page in one string while walking the job's events, and writes it to disk once,
 * after the loop. For each event a coverage path is computed on the report grid, painted over the
 * world map into an off-screen image and handed to the caller's picture hook. The page refers to
 * that picture by its bare name, so page and pictures must stay in one folder. Neither a failed
 * picture nor an early stop keeps the page from being put out.
 */
#include "astrology/eclipses/eclipse_report.h"

#include <cmath>

#include "astrology/eclipses/path_drawing.h"
#include "astrology/eclipses/world_map.h"
#include "foundation/files/program_files.h"
#include "platform/canvas.h"
#include "platform/os.h"

namespace pendrel {

namespace {

constexpr char kLineEnd[] = "\r\n";

// Changes A to Z alone, whatever the locale, so the bytes of accented or other multi-byte
// characters pass through unharmed.
char LowerLatin(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The map with the path's largest coverage over it, the whole map, no towns.
QImage EventPicture(const TMapFile& map, const TEclipsePath& path, int width, int height) {
  // A job's width and height default to 0, and a QImage without size is null and cannot be painted
  // on, hence the least size of 1 by 1.
  QImage picture(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  picture.fill(Qt::white);
  platform::TCanvas canvas(&picture);
  const TRect p{0, 0, picture.width(), picture.height()};
  // The map has to be there first: the cells are combined with the pixels already under them.
  map.Draw(canvas, p);
  DrawCells(canvas, p, 0, 0, map.MapRect, path);
  return picture;
}

}  // namespace

std::string ReportImageName(std::string_view line) {
  std::string name;
  for (const char c : line) {
    if (c == ' ') {
      // Looks at the last character kept, so blanks parted only by a dropped character also give
      // one "_": "5 % x" becomes "5_x".
      if (name.empty() || name.back() != '_') name += '_';
    } else if (c != '%' && c != '.') {
      name += LowerLatin(c);
    }
  }
  return name;
}

std::string ReportFileName(const std::string& chosen) {
  const std::string path = platform::NormalizeSlashes(chosen);
  const std::size_t slash = path.rfind('/');
  // Without a slash the whole string is the file's name. "Docs/My/Report.HTML" keeps "Docs/My/"
  // and ends as "Docs/My/report.htm".
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::string lowered = path.substr(0, start);
  for (std::size_t i = start; i < path.size(); ++i) lowered += LowerLatin(path[i]);
  return ChangeFileExt(lowered, ".htm");
}

std::string ReportHeading(int page, int solar_min_coverage, const std::string& body_name) {
  if (page == kSearchSolar)
    return "<p align=\"center\"><font size=\"5\" color=\"#FF0000\"><b>Kestrane Software Eclipse "
           "Report<br>Min coverage=" +
           std::to_string(solar_min_coverage) + "%</b></font></p><br><br>";
  return "<p align=\"center\"><font size=\"5\" color=\"#FF0000\"><b>Kestrane Software "
         "Occultation Report<br>Occultation Moon with " +
         body_name + "</b></font></p><br><br>";
}

std::string ReportEventTitle(const std::string& line) {
  return "<hr><p align=\"center\"><font size=\"3\" color=black><b>" + line +
         "</b></font></p><br><br>";
}

std::string ReportPictureLine(const std::string& picture_name) {
  return "<center><p><img border=\"0\" src=\"" + picture_name + "\"></p></center>";
}

TEclipseReportResult WriteEclipseReport(const TEclipseReportJob& job, const TMapFile& map,
                                        const TEclipseReportHooks& hooks) {
  TEclipseReportResult result;
  result.FileName = ReportFileName(job.ChosenName);
  const std::size_t slash = result.FileName.rfind('/');
  // Keeps the trailing slash, or is empty for a name without folders, so a picture name can be
  // appended directly in both cases.
  const std::string folder = slash == std::string::npos ? "" : result.FileName.substr(0, slash + 1);
  std::string page;
  const auto line = [&page](const std::string& text) { page += text + kLineEnd; };
  line("<html><body>");
  line(ReportHeading(job.Page, job.SolarMinCoverage, job.BodyName));
  const int count = static_cast<int>(job.Events.size());
  for (int i = 0; i < count; ++i) {
    const TEclipseInfo& event = job.Events[i];
    {
      TEclipsePath path(kReportGrid.HalfSteps, event.Kind, event.Body, kReportGrid.CellDegrees,
                        event.Moment);
      path.Compute(hooks.Compute);
      const std::string picture = ReportImageName(event.EventText) + ".jpg";
      const QImage image = EventPicture(map, path, job.PictureWidth, job.PictureHeight);
      // With no hook set, each picture counts as failed; the event's lines still go into the page
      // and it still counts as done.
      if (!hooks.SavePicture || !hooks.SavePicture(image, folder + picture))
        result.FailedPictures.push_back(folder + picture);
      line(ReportEventTitle(event.EventText));
      line(ReportPictureLine(picture));
      ++result.EventsDone;
    }
    // Counts the event just finished, so the last one gives 100; three events report 33, 67 and
    // 100.
    const int percent = static_cast<int>(std::nearbyint((i + 1) * 100.0 / count));
    if (hooks.Step && !hooks.Step(percent)) break;
  }
  // The closing tags in the order the report has always had them.
  line("</html></body>");
  result.Written = platform::WriteFileAtomic(result.FileName, page);
  return result;
}

}  // namespace pendrel
