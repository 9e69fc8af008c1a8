#pragma once
// The numpy and scipy reference of the spectrum tests (spectrum_oracle.py,
// run by Debian's own python3): the series is written to a file with "nan"
// for an empty item, one request a line, one line of numbers per answer.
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

// Runs the numpy and scipy reference on one series and its requests; one
// vector of numbers per request.
std::vector<std::vector<double>> Oracle(const std::vector<double>& series,
                                        const std::vector<std::string>& requests) {
  test::TempProgramDir dir;
  const std::string input = dir.file("oracle.txt");
  {
    std::ofstream out(input);
    out.precision(17);
    for (double v : series) {
      if (v == 1e10)
        out << "nan ";
      else
        out << v << ' ';
    }
    out << '\n';
    for (const std::string& r : requests) out << r << '\n';
  }
  QProcess python;
  // Debian's own python3, where python3-numpy and python3-scipy install.
  python.start("/usr/bin/python3", {QString(PENDREL_TEST_DATA_DIR) + "/spectrum_oracle.py",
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
