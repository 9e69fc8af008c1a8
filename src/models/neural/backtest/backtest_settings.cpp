/*
 * Reduces a report name to a safe-to-join base in two passes, first the path part and leading
 * dots, then single characters, and adds folder and ending only if something is left.
 */
#include "models/neural/backtest/backtest_settings.h"

#include "foundation/files/program_files.h"

namespace pendrel {

std::string BackTestingBaseName(std::string_view name) {
  const std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  const std::size_t start = name.find_first_not_of('.');
  return start == std::string_view::npos ? std::string() : std::string(name.substr(start));
}

namespace {

std::string ReportPath(std::string_view report_name, const char* ending) {
  std::string base;
  // "x/my report-1.2" becomes "my report-1.2" and then "myreport12"; "+-" loses everything and
  // gives "", not a path made of the ending alone.
  for (const char ch : BackTestingBaseName(report_name))
    if (std::string_view(" \"@!#%&()*+,-.:;^").find(ch) == std::string_view::npos) base += ch;
  return base.empty() ? std::string() : ProgramFilePath("Reports") + base + ending;
}

}  // namespace

std::string StatisticReportPath(std::string_view report_name) {
  return ReportPath(report_name, "_results.htm");
}

std::string DetailedReportPath(std::string_view report_name) {
  return ReportPath(report_name, ".htm");
}

}  // namespace pendrel
