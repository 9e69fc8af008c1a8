#pragma once
// A progress window for the per-bar table's long loops that records what it
// is told and answers abort at the n-th question (0: never).
#include <cstdint>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"

namespace pendrel::test {

class FakeProgress : public TTableProgress {
 public:
  explicit FakeProgress(int abort_at = 0) : abort_at_(abort_at) {}
  void Show(const std::string& a, const std::string& b) override { lines = {a, b}; }
  void Step(std::int32_t percent) override { gauge.push_back(percent); }
  void SetCaption(const std::string& c) override { captions.push_back(c); }
  bool Aborted() override { return ++questions == abort_at_; }
  void Close() override { closed = true; }
  void Message(const std::string& text) override { messages.push_back(text); }
  void StartEstimate(std::int64_t total) override { estimate_total = total; }
  void UpdateEstimate(std::int64_t done) override { estimates.push_back(done); }

  std::vector<std::string> lines, captions, messages;
  std::vector<std::int32_t> gauge;
  std::vector<std::int64_t> estimates;
  std::int64_t estimate_total = 0;
  int questions = 0;
  bool closed = false;

 private:
  int abort_at_;
};

}  // namespace pendrel::test
