#pragma once
// Inputs of a test net: a table of values by bar and input (kMissing where
// an input has none), with names and cycle marks.
#include <cstdint>
#include <string>
#include <vector>

#include "models/neural/engine/net_inputs.h"

namespace pendrel::test {

class TableInputs : public TInputsAbstract {
 public:
  // rows[bar][input]
  explicit TableInputs(std::vector<std::vector<double>> rows, std::vector<bool> cycles = {})
      : rows_(std::move(rows)), cycles_(std::move(cycles)) {}
  std::int32_t Count() const override {
    return rows_.empty() ? 0 : static_cast<std::int32_t>(rows_[0].size());
  }
  double Value(std::int32_t index, std::int32_t bar, std::int32_t) const override {
    return rows_.at(static_cast<std::size_t>(bar)).at(static_cast<std::size_t>(index));
  }
  std::string Name(std::int32_t index) const override { return "input " + std::to_string(index); }
  bool IsCycle(std::int32_t index) const override {
    return static_cast<std::size_t>(index) < cycles_.size() &&
           cycles_[static_cast<std::size_t>(index)];
  }
  std::vector<std::vector<double>>& rows() { return rows_; }

 private:
  std::vector<std::vector<double>> rows_;
  std::vector<bool> cycles_;
};

}  // namespace pendrel::test
