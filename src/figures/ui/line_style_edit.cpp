#include "figures/ui/line_style_edit.h"

#include "platform/dialogs.h"

namespace pendrel {

EditLineStyleHook& LineStyleEditor() {
  static EditLineStyleHook hook;
  return hook;
}

void SetEditLineStyleHook(EditLineStyleHook hook) {
  LineStyleEditor() = std::move(hook);
}

bool EditLineStyle(TLineStyle& style) {
  if (const EditLineStyleHook& hook = LineStyleEditor()) return hook(style);
  const std::optional<platform::TColor> color =
      platform::ColorDialog(static_cast<platform::TColor>(style.PenColor));
  if (!color) return false;
  style.PenColor = static_cast<std::int32_t>(*color);
  return true;
}

}  // namespace pendrel
