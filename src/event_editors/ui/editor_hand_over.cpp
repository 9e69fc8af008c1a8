/*
 * Pushes formulas and events into the event editor, and does nothing to it when WW_EdEv() returns
 * null. A full hand-over replaces the target list's contents with one event, then loads that event
 * back from the list into the editor. Other forms are notified last, once list and editor are up
 * to date.
 */
#include "event_editors/ui/editor_hand_over.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "event_editors/ui/events_model_editor.h"
#include "events/definitions/event_operations.h"
#include "events/definitions/event_templates.h"
#include "events/models/formula_models.h"
#include "foundation/program/notifications.h"
#include "platform/forms.h"
#include "platform/text_codec_qt.h"

namespace pendrel {
namespace {

constexpr int kModelChangedMessage = 1343;
constexpr int kRefreshEventListsMessage = 1376;

}  // namespace

// Without refresh only the visible text changes; the editor's Formula keeps its old value.
void SetEditorFormula(const std::string& formula, bool refresh) {
  TWW_EdEv* editor = WW_EdEv();
  if (editor == nullptr) return;
  editor->VEdit1->setPlainText(platform::ToQt(formula));
  if (!refresh) return;
  // Assigned before the click, because click() emits its signal within the call.
  editor->Formula = formula;
  editor->BitBtn4->click();
}

void FillEditorList() {
  if (TWW_EdEv* editor = WW_EdEv()) editor->FillModelList();
}

void ShowTargetInEditor(TEventsList& target, bool make_state, bool run_test, QWidget* main_window) {
  if (TWW_EdEv* editor = WW_EdEv()) {
    editor->FillModelList();
    if (editor->ComboBox1->count() > 0) editor->ComboBox1->setCurrentRow(0);
    if (target.Occupied(0)) {
      TEventDef def;
      target.GetEvent(0, def);
      if (make_state) MakeStateEvent(def);
      // The kind indexes the template table, so one at or beyond kEventKindCount is neither stored
      // nor shown.
      if (def.T < kEventKindCount) {
        editor->SetEventKind(def.T);
        EventTemplates()[static_cast<std::size_t>(def.T)] = def;
        editor->ShowCurrentEvent();
      }
    }
  }
  // Sent even with no editor or an empty target.
  BroadcastToForms(kModelChangedMessage, 0, 0);
  // A null window or one that is not a TForm yields null here and skips the message.
  if (auto* main = qobject_cast<TForm*>(main_window))
    platform::SendUserMessage(main, kRefreshEventListsMessage, run_test ? 1 : 0, 0);
}

void HandEventToEditor(TEventsList& target, const TEventDef& def, bool make_state, bool run_test,
                       QWidget* main_window) {
  // Copied before Clear(), so def may even refer to an event inside target.
  TEventDef handed = def;
  if (make_state) MakeStateEvent(handed);
  SetEditorFormula("L1");
  target.Clear();
  target.Add(handed, true);
  target.RecolorByEffect();
  ShowTargetInEditor(target, make_state, run_test, main_window);
}

}  // namespace pendrel
