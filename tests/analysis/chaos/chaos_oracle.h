#pragma once
// The numpy reference of the chaos tests (chaos_oracle.py, run by Debian's
// own python3): the series and the bar moments go to a file, one request a
// line, one line of numbers per answer. A machine without numpy skips the
// test that asks.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace pendrel {
namespace {

inline bool NumpyPresent() {
  QProcess python;
  python.start("/usr/bin/python3", {"-c", "import numpy"});
  return python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit &&
         python.exitCode() == 0;
}

inline std::vector<std::vector<double>> ChaosOracle(const std::vector<double>& series,
                                                    const std::vector<double>& moments,
                                                    const std::vector<std::string>& requests) {
  test::TempProgramDir dir;
  const std::string input = dir.file("chaos_oracle.txt");
  {
    std::ofstream out(input);
    out.precision(17);
    for (double v : series) out << v << ' ';
    out << '\n';
    for (double t : moments) out << t << ' ';
    out << '\n';
    for (const std::string& r : requests) out << r << '\n';
  }
  QProcess python;
  python.start("/usr/bin/python3", {QString(PENDREL_TEST_DATA_DIR) + "/chaos/chaos_oracle.py",
                                    QString::fromStdString(input)});
  EXPECT_TRUE(python.waitForFinished(120000));
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  std::vector<std::vector<double>> answers;
  std::istringstream lines(python.readAllStandardOutput().toStdString());
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<double> values;
    for (double v; words >> v;) values.push_back(v);
    answers.push_back(values);
  }
  EXPECT_EQ(answers.size(), requests.size());
  answers.resize(requests.size());
  return answers;
}

}  // namespace
}  // namespace pendrel
