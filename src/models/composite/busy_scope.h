#pragma once
// A calculation's busy flag, set for the scope's life and cleared on every
// way out of it.

namespace pendrel {

class TBusyScope {
 public:
  explicit TBusyScope(bool& busy) : busy_(busy) { busy_ = true; }
  ~TBusyScope() { busy_ = false; }
  TBusyScope(const TBusyScope&) = delete;
  TBusyScope& operator=(const TBusyScope&) = delete;

 private:
  bool& busy_;
};

}  // namespace pendrel
