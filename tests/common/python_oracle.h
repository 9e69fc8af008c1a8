#pragma once
// Runs a numpy reference script of a test (under PENDREL_TEST_DATA_DIR) with
// Debian's own python3, where python3-numpy and python3-scipy install: the
// script reads the input file and answers each request with one line of
// numbers on standard output.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <sstream>
#include <string>
#include <vector>

namespace pendrel::test {

// One vector of numbers per answer line; `requests` answers are expected.
inline std::vector<std::vector<double>> RunPythonOracle(const std::string& script,
                                                        const std::string& input,
                                                        std::size_t requests) {
  QProcess python;
  python.start("/usr/bin/python3",
               {QString(PENDREL_TEST_DATA_DIR) + "/" + QString::fromStdString(script),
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
  EXPECT_EQ(answers.size(), requests);
  answers.resize(requests);
  return answers;
}

// Whether Debian's python3 can import the modules ("numpy, scipy").
inline bool PythonModulesPresent(const QString& modules) {
  QProcess python;
  python.start("/usr/bin/python3", {"-c", "import " + modules});
  return python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit &&
         python.exitCode() == 0;
}

// Whether Debian's python3 has numpy.
inline bool NumpyPresent() {
  return PythonModulesPresent("numpy");
}

}  // namespace pendrel::test
