#pragma once
// The windows that event models reach through their hooks.
#include <QPointer>

#include "events/models/event_models.h"
#include "platform/forms.h"

class QLabel;

namespace pendrel {

// The small stay-on-top notice "Save into clipboard" near the top right
// corner of the screen, shown while a model is saved into the transfer file.
class TTransferNotice : public TForm {
  Q_OBJECT
 public:
  explicit TTransferNotice(QWidget* parent = nullptr);
  QLabel* Label1;
};

// The notice while it is shown; null otherwise.
TTransferNotice* TransferNoticeWindow();

// Sets the event model hooks: the transfer notice and the progress picture;
// and the knowledge base's "Event's Information" dialog.
void RegisterEventModelWindows();

// Puts the model's weights text on the system clipboard, one line per item.
void CopyWeightsText(const TEvList& model);

}  // namespace pendrel
