#pragma once
// The "Event's Information" dialog in which a new knowledge entry gets its
// status and brief information: the status list with its mark beside it,
// the information memo and the event's text.
// The dialog is TDD_KnEd; the knowledge base reaches it through its hook.
#include <cstdint>
#include <string>

#include "platform/forms.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace pendrel {
class TFlickerFreePaintBox;
}

class TDD_KnEd : public TForm {
  Q_OBJECT
 public:
  explicit TDD_KnEd(QWidget* parent = nullptr);

  // The event's text, drawn in the glyph font.
  void SetEventText(const std::string& text);
  const std::string& EventText() const { return event_text_; }
  // The status of the chosen item (-2..2); `fallback` when none is chosen.
  std::int32_t ChosenStatus(std::int32_t fallback) const;
  // The memo's lines joined by one blank, cut to 255 characters.
  std::string Information() const;

  QLabel* Label1;
  QListWidget* ListBox1;  // the five statuses, -2 first
  pendrel::TFlickerFreePaintBox* PaintBox1;
  QGroupBox* GroupBox1;
  QPlainTextEdit* Memo1;
  QGroupBox* GroupBox2;
  pendrel::TFlickerFreePaintBox* Panel1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

 private:
  std::string event_text_;
};

namespace pendrel {

// Shows the dialog at `status` with an empty memo and the event's text. On
// OK the status becomes the chosen one (unchanged when none is chosen) and
// the information the memo's text; true. On Cancel the status stays and
// the information is empty.
bool ShowEventInformationDialog(std::int32_t& status, std::string& information,
                                const std::string& event_text);

// Lets the knowledge base ask through this dialog.
void RegisterKnowledgeDialog();

}  // namespace pendrel
