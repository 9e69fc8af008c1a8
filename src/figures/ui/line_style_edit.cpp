/*
 * Sends a style edit to its registered hook or, when that hook is empty, to the colour dialog,
 * which changes the pen colour and nothing else.
 */
#include "figures/ui/line_style_edit.h"

#include "platform/dialogs.h"

namespace pendrel {

// The static is built on the first call, so a hook can be registered even during static
// initialisation elsewhere.
EditLineStyleHook& LineStyleEditor() {
  static EditLineStyleHook hook;
  return hook;
}

void SetEditLineStyleHook(EditLineStyleHook hook) {
  LineStyleEditor() = std::move(hook);
}

namespace {

// Cancel yields no colour and leaves pen_color untouched.
bool EditPenColor(std::int32_t& pen_color) {
  const std::optional<platform::TColor> color =
      platform::ColorDialog(static_cast<platform::TColor>(pen_color));
  if (!color) return false;
  pen_color = static_cast<std::int32_t>(*color);
  return true;
}

}  // namespace

bool EditLineStyle(TLineStyle& style) {
  if (const EditLineStyleHook& hook = LineStyleEditor()) return hook(style);
  return EditPenColor(style.PenColor);
}

EditLineWidthColorHook& LineWidthColorEditor() {
  static EditLineWidthColorHook hook;
  return hook;
}

bool EditLineWidthColor(std::int32_t& color, std::int32_t& width) {
  if (const EditLineWidthColorHook& hook = LineWidthColorEditor()) return hook(color, width);
  return EditPenColor(color);
}

}  // namespace pendrel
