#pragma once
// The numpy reference of the chaos tests (chaos_oracle.py, run by Debian's
// own python3): the series and the bar moments go to a file, one request a
// line, one line of numbers per answer. A machine without numpy skips the
// test that asks.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "python_oracle.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using test::NumpyPresent;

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
  return test::RunPythonOracle("chaos/chaos_oracle.py", input, requests.size());
}

}  // namespace
}  // namespace pendrel
