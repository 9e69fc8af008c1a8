#pragma once
// The numpy and scipy reference of the spectrum tests (spectrum_oracle.py,
// run by Debian's own python3): the series is written to a file with "nan"
// for an empty item, one request a line, one line of numbers per answer.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "python_oracle.h"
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
  return test::RunPythonOracle("spectrum_oracle.py", input, requests.size());
}

}  // namespace
}  // namespace pendrel
