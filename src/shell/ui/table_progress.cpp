/*
 * Passes the per-bar table's progress calls on to the program's progress window, its wait estimate
 * and its message box, fitting the numbers to their narrower types on the way.
 */
#include "shell/ui/table_progress.h"

#include <algorithm>
#include <cstdint>

#include "foundation/ui/progress_windows.h"
#include "platform/dialogs.h"

namespace pendrel {

void TProgramTableProgress::Show(const std::string& line1, const std::string& line2) {
  ShowProgress(line1, line2, true);
}

void TProgramTableProgress::Step(std::int32_t percent) {
  // Clamped before the cast to 8 bits, where 300 would otherwise wrap to 44 instead of standing at
  // 100.
  SetProgress(static_cast<std::uint8_t>(std::clamp(percent, 0, 100)));
}

void TProgramTableProgress::SetCaption(const std::string& caption) {
  SetProgressCaption(caption);
}

bool TProgramTableProgress::Aborted() {
  return ProgressAborted();
}

void TProgramTableProgress::Close() {
  CreateProgressWindow();
}

void TProgramTableProgress::Message(const std::string& text) {
  platform::MessageBox(text, "", platform::MsgButtons::Ok);
}

void TProgramTableProgress::StartEstimate(std::int64_t total) {
  // A total above INT32_MAX counts as INT32_MAX and a negative one as 0.
  StartWaitEstimate(0, static_cast<std::int32_t>(std::clamp<std::int64_t>(total, 0, INT32_MAX)));
}

void TProgramTableProgress::UpdateEstimate(std::int64_t done) {
  UpdateWaitEstimate(static_cast<std::int32_t>(std::clamp<std::int64_t>(done, 0, INT32_MAX)));
}

}  // namespace pendrel
