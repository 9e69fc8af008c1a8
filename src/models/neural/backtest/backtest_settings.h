#pragma once
// The program-wide settings of neural-net back testing: where the report and
// the backups go, the report pictures and the runner's switches. They live
// while the program runs and are never written to a file.
#include <cstdint>
#include <string>
#include <string_view>

namespace pendrel {

struct TBackTestingSettings {
  // File names (at most 100 characters) in the "Reports" folder: the report
  // with ".htm", the backup with ".bt_result". Each new back-testing record
  // stamps both with the moment it is made.
  std::string BTReportName = "pd_bt_report";
  std::string BTBackupName = "pd_bt_backup";
  std::int32_t BackupInterval = 0;  // steps between backups; 0 none
  std::int32_t PictureWidth = 400;
  std::int32_t PictureHeight = 300;
  std::int32_t PictureQuality = 85;  // JPEG, 50..100
  bool StrictStyle = true;
  bool AstroCyclesFromFirstOutput = true;
  bool FastCalculations = false;
  double MinR = 0.15;
  std::int32_t ValidateInterval = 0;  // bars before the LBC; 0 no validation
};

TBackTestingSettings& BackTestingSettings();

inline constexpr std::size_t kBackTestingNameMax = 100;

// A report or backup name as the plain file base name it is in "Reports":
// the text after the last "/" or "\", leading dots dropped, so that no name
// reaches outside the folder. "" when nothing is left.
std::string BackTestingBaseName(std::string_view name);
// The report names shown beside the results: the base name of the report
// name without blanks, double quotes and the characters @!#%&()*+,-.:;^,
// in "Reports", with "_results.htm" (the statistic report) or ".htm" (the
// detailed report that a run writes). "" when the name leaves nothing.
std::string StatisticReportPath(std::string_view report_name);
std::string DetailedReportPath(std::string_view report_name);

}  // namespace pendrel
