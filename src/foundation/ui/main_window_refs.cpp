/*
 * Keeps the stop request in the button's own "tag" property: a click writes it, Tag() reads it and
 * SetTag() overwrites it.
 */
#include "foundation/ui/main_window_refs.h"

#include <QVariant>

namespace pendrel {

TStopButtonWidgetRef::TStopButtonWidgetRef(QAbstractButton* button) : button_(button) {
  if (!button) return;
  QObject::connect(button, &QAbstractButton::clicked, button,
                   [button] { button->setProperty("tag", kStopRequested); });
}

void TStopButtonWidgetRef::SetVisible(bool visible) {
  if (button_) button_->setVisible(visible);
}

// 0 also stands for a button that is gone or has no tag yet.
std::int32_t TStopButtonWidgetRef::Tag() const {
  return button_ ? button_->property("tag").toInt() : 0;
}

void TStopButtonWidgetRef::SetTag(std::int32_t tag) {
  if (button_) button_->setProperty("tag", tag);
}

}  // namespace pendrel
