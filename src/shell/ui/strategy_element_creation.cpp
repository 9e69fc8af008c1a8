/*
 * Puts a finished curve into the table of strategy elements, either directly or after asking for
 * name, colour and width. CreateStrategyElement ends in AddStrategyElement, which owns the element
 * from then on.
 */
#include "shell/ui/strategy_element_creation.h"

#include <QLineEdit>

#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/text_codec_qt.h"
#include "shell/notifications.h"
#include "shell/strategy_elements.h"
#include "shell/ui/style_dialogs.h"

namespace pendrel {

std::int32_t AddStrategyElement(std::unique_ptr<TStrategyElement> element, platform::TColor colour,
                                std::int32_t width) {
  const std::int32_t slot = FreeElementSlot();
  if (slot == -1 || !element) return -1;
  element->Color = colour;
  element->Width = width;
  // The broadcasts wait for this, so that receivers find the element in the table.
  if (!PutStrategyElement(slot, std::move(element))) return -1;
  platform::BroadcastUserMessage(kRepaintMessage, 0, 0);
  platform::BroadcastUserMessage(kStrategyElementsMessage, 0, 0);
  return slot;
}

std::int32_t CreateStrategyElement(const QFont& font, const std::string& default_name,
                                   const TStrategyElementMaker& make, QWidget* parent) {
  // Tested first so that nobody fills in the dialog for a full table. AddStrategyElement looks for
  // the slot again, because messages are handled while the dialog is open.
  const std::int32_t slot = FreeElementSlot();
  if (slot == -1) return -1;
  RUR_S31 dialog(parent);
  dialog.setFont(font);
  dialog.Edit1->setText(platform::ToQt(default_name));
  if (platform::ExecModal(dialog) != platform::mrOk) return -1;
  return AddStrategyElement(make(platform::FromQt(dialog.Edit1->text())), dialog.Color,
                            dialog.Width);
}

}  // namespace pendrel
