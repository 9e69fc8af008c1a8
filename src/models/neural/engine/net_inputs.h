#pragma once
// The inputs a neural net reads: a count, the value of input i at a bar
// (kMissing, 1e10, where it has none), its display name and whether it is a
// plain cycle input. The net does not own its inputs; the workspace attaches
// the criteria it computed, and the net file reader a TInputsSimple.
#include <cstdint>
#include <string>

namespace pendrel {

class TInputsAbstract {
 public:
  virtual ~TInputsAbstract() = default;
  virtual std::int32_t Count() const = 0;
  // The LBC index lets price-derived inputs refuse bars beyond the learning
  // border, so no price after it leaks into a pass.
  virtual double Value(std::int32_t index, std::int32_t bar, std::int32_t lbc_index) const = 0;
  virtual std::string Name(std::int32_t index) const = 0;
  virtual bool IsCycle(std::int32_t index) const = 0;
};

// Only a count: it stands in for the inputs while a stored net is read,
// before the caller attaches its own. Every input has no value, no name and
// is no cycle.
class TInputsSimple : public TInputsAbstract {
 public:
  explicit TInputsSimple(std::int32_t count) : count_(count < 0 ? 0 : count) {}
  std::int32_t Count() const override { return count_; }
  double Value(std::int32_t index, std::int32_t bar, std::int32_t lbc_index) const override;
  std::string Name(std::int32_t) const override { return {}; }
  bool IsCycle(std::int32_t) const override { return false; }

 private:
  std::int32_t count_;
};

}  // namespace pendrel
