#pragma once
// The numpy reference of the harmonic fits (harmonic_oracle.py): the fitted
// and evaluated items and the values go to a file, the sums, the fit and
// sum |x| come back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "python_oracle.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

struct THarmonicAnswer {
  std::vector<double> S, C, Fit;
  double SumAbs = 0;
};

// `period` > 0: the items are moments and their phase 360 t / period;
// 0: the items are phases in degrees. Items after `weight_after` weigh 3.
THarmonicAnswer HarmonicOracle(int harmonics, double divisor, double period, double weight_after,
                               const std::vector<double>& fitted, const std::vector<double>& x,
                               const std::vector<double>& evaluated) {
  test::TempProgramDir dir;
  const std::string input = dir.file("harmonics.txt");
  {
    std::ofstream out(input);
    out.precision(17);
    out << harmonics << ' ' << divisor << ' ' << period << ' ' << weight_after << '\n';
    for (const auto* row : {&fitted, &x, &evaluated}) {
      for (double v : *row) out << v << ' ';
      out << '\n';
    }
  }
  const auto answers = test::RunPythonOracle("harmonic_oracle.py", input, 4);
  THarmonicAnswer a{answers[0], answers[1], answers[2], answers[3].empty() ? 0.0 : answers[3][0]};
  return a;
}

}  // namespace
}  // namespace pendrel
