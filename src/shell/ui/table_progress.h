#pragma once
// The program's progress window as the per-bar table's long loops see it.
#include "astro_events/per_bar/dynamic_table.h"

namespace pendrel {

class TProgramTableProgress : public TTableProgress {
 public:
  // The window with its abort button, its first line as caption.
  void Show(const std::string& line1, const std::string& line2) override;
  void Step(std::int32_t percent) override;
  void SetCaption(const std::string& caption) override;
  bool Aborted() override;
  // A fresh hidden window takes the place of the shown one.
  void Close() override;
  void Message(const std::string& text) override;
  // The window's remaining-time line.
  void StartEstimate(std::int64_t total) override;
  void UpdateEstimate(std::int64_t done) override;
};

}  // namespace pendrel
