// The report and backup names as file names in "Reports": a name is a base
// name, whatever folders or leading dots it was given.
#include <gtest/gtest.h>

#include "foundation/files/program_files.h"
#include "models/neural/backtest/backtest_settings.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

class ReportNamesTest : public ProgramStateTest {};

TEST_F(ReportNamesTest, NamesStayInsideReports) {
  struct Case {
    const char* name;
    const char* given;
    const char* base;
    const char* detailed;  // below "Reports"
  } cases[] = {
      {"a plain name", "report_28_Dec_2026 13_50", "report_28_Dec_2026 13_50",
       "report_28_Dec_202613_50.htm"},
      {"a relative path upwards", "../../etc/passwd", "passwd", "passwd.htm"},
      {"a stored folder", "C:\\Nets\\alpha", "alpha", "alpha.htm"},
      {"a hidden name", "..hidden", "hidden", "hidden.htm"},
      {"the removed characters", "a b\"c@d!e#f%g&h(i)j*k+l,m-n.o:p;q^r",
       "a b\"c@d!e#f%g&h(i)j*k+l,m-n.o:p;q^r", "abcdefghijklmnopqr.htm"},
      {"nothing left", "../", "", ""},
      {"empty", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BackTestingBaseName(c.given), c.base);
    const std::string detailed = DetailedReportPath(c.given);
    if (*c.detailed == 0) {
      EXPECT_EQ(detailed, "");
      EXPECT_EQ(StatisticReportPath(c.given), "");
    } else {
      EXPECT_EQ(detailed, ProgramFilePath("Reports") + c.detailed);
    }
  }
  EXPECT_EQ(StatisticReportPath("my report"), ProgramFilePath("Reports") + "myreport_results.htm");
}

}  // namespace
}  // namespace pendrel::test
