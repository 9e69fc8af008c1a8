#pragma once
// How a model window keeps its curve as a strategy element: the element
// goes into the next free slot of the table, named, coloured and sized in
// the "Strategy" dialog, and the other windows are told.
#include <QFont>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/canvas.h"

class QWidget;

namespace pendrel {

class TStrategyElement;

// Builds the element from the window's series under the chosen name; null
// makes none.
using TStrategyElementMaker =
    std::function<std::unique_ptr<TStrategyElement>(const std::string& name)>;

// The element into the next free slot with the colour and width, then the
// repaint (1349) and the strategy change (1362) broadcast; -1, and nothing
// sent, with the table full or no element.
std::int32_t AddStrategyElement(std::unique_ptr<TStrategyElement> element, platform::TColor colour,
                                std::int32_t width);

// With the table full, or the dialog ending otherwise than with OK, nothing
// happens (-1). Else the element made under the dialog's name takes the
// dialog's colour and width and its slot (returned), and the repaint (1349)
// and the strategy change (1362) are broadcast.
std::int32_t CreateStrategyElement(const QFont& font, const std::string& default_name,
                                   const TStrategyElementMaker& make, QWidget* parent = nullptr);

}  // namespace pendrel
