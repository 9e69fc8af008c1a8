#pragma once
// The line-style dialog that the figures' style buttons open. The dialog
// itself belongs to the application shell, which registers it at start;
// until then the pen colour alone is edited through the colour dialog.
// EditLineStyle and EditLineWidthColor open it.
#include <functional>

#include "figures/line_styles.h"

namespace pendrel {

// Shows the style modally, pre-set from its four values; on OK writes the
// user's choice back and returns true, on Cancel leaves it as it was.
using EditLineStyleHook = std::function<bool(TLineStyle& style)>;

// The registered editor; an empty hook stands for the colour-dialog
// default. Program-wide, so tests can save and restore it.
EditLineStyleHook& LineStyleEditor();
void SetEditLineStyleHook(EditLineStyleHook hook);

bool EditLineStyle(TLineStyle& style);

// The same dialog limited to the pen colour and the pen width, for figures
// that use nothing else of their style; true on OK. An empty hook stands
// for the colour dialog on the colour.
using EditLineWidthColorHook = std::function<bool(std::int32_t& color, std::int32_t& width)>;
EditLineWidthColorHook& LineWidthColorEditor();
bool EditLineWidthColor(std::int32_t& color, std::int32_t& width);

}  // namespace pendrel
