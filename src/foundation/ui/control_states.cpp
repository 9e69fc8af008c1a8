/*
 * Saves and restores the state of Qt controls in a settings file, one key per control.
 * WriteControls and ReadControls walk the given controls, ask KindFor for the first kind that
 * accepts each one, and hand it to that kind's write or read function. The program's own kinds sit
 * in one shared list that RegisterControlStateKind and UnregisterControlStateKind change. The
 * built-in table is assembled once from typed lambdas, which KindOf wraps into the untyped form
 * the walk uses.
 */
#include "foundation/ui/control_states.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>
#include <vector>

#include "foundation/files/settings_file.h"
#include "platform/check_list_box.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"

namespace pendrel {

namespace {

using platform::FromQt;
using platform::ToQt;

std::vector<ControlStateKind>& RegisteredKinds() {
  static std::vector<ControlStateKind> kinds;
  return kinds;
}

// A kind over one Qt class, in the shape most kinds share.
template <typename Control>
ControlStateKind KindOf(
    const char* name,
    std::function<void(TSpecIniFile&, const std::string&, const std::string&, Control*)> write,
    std::function<void(const TSpecIniFile&, const std::string&, const std::string&, Control*)>
        read) {
  // qobject_cast also accepts classes derived from Control, so the order of the kinds decides
  // which one gets a derived control. The casts in write and read go unchecked because
  // WriteControls and ReadControls call them only after matches returned true for the same object.
  return {name, [](const QObject* o) { return qobject_cast<const Control*>(o) != nullptr; },
          [write](TSpecIniFile& ini, const std::string& s, const std::string& k, QObject* o) {
            write(ini, s, k, qobject_cast<Control*>(o));
          },
          [read](const TSpecIniFile& ini, const std::string& s, const std::string& k, QObject* o) {
            read(ini, s, k, qobject_cast<Control*>(o));
          }};
}

// A kind whose state is its integer value (spin edit, scroll bar, track
// bar); the control keeps the value within its own range.
template <typename Control>
ControlStateKind ValueKindOf(const char* name) {
  return KindOf<Control>(
      name,
      [](TSpecIniFile& ini, const std::string& s, const std::string& k, Control* c) {
        ini.WriteInteger(s, k, c->value());
      },
      [](const TSpecIniFile& ini, const std::string& s, const std::string& k, Control* c) {
        // The current value doubles as the default, so a missing key sets the control to what it
        // already shows. A spin box with the range 0 to 99 that reads 150 ends at 99.
        c->setValue(ini.ReadInteger(s, k, c->value()));
      });
}

// A selected item's index read back: -1 (none) or 0..count-1; `current`
// when the value is damaged or outside the items.
int ReadIndex(const TSpecIniFile& ini, const std::string& section, const std::string& key,
              int current, int count) {
  const int index = ini.ReadInteger(section, key, current);
  // With three items, -1 to 2 pass and a stored 3 gives `current`; with no items only -1 passes.
  return index >= -1 && index < count ? index : current;
}

// The whole items of a stored check-list value: each text that "~" ends.
std::vector<std::string> CheckedItems(const std::string& stored) {
  std::vector<std::string> items;
  std::size_t start = 0;
  // "Sun~Moon~" gives "Sun" and "Moon"; an empty string gives no items, and a tail without its "~"
  // is dropped.
  for (std::size_t end; (end = stored.find('~', start)) != std::string::npos; start = end + 1)
    items.push_back(stored.substr(start, end - start));
  return items;
}

// KindFor takes the first match, so a derived class must stand before its base here, or the base's
// entry would handle it.
const std::vector<ControlStateKind>& BuiltInKinds() {
  static const std::vector<ControlStateKind> kinds = {
      KindOf<QTabWidget>(
          "page control",
          [](TSpecIniFile& ini, const std::string& s, const std::string& k, QTabWidget* c) {
            ini.WriteInteger(s, k, c->currentIndex());
          },
          [](const TSpecIniFile& ini, const std::string& s, const std::string& k, QTabWidget* c) {
            const int index = ini.ReadInteger(s, k, -1);
            if (index >= 0 && index < c->count()) c->setCurrentIndex(index);
          }),
      KindOf<QCheckBox>(
          "check box",
          [](TSpecIniFile& ini, const std::string& s, const std::string& k, QCheckBox* c) {
            ini.WriteBool(s, k, c->isChecked());
          },
          [](const TSpecIniFile& ini, const std::string& s, const std::string& k, QCheckBox* c) {
            c->setChecked(ini.ReadBool(s, k, c->isChecked()));
          }),
      KindOf<QComboBox>(
          "combo box",
          [](TSpecIniFile& ini, const std::string& s, const std::string& k, QComboBox* c) {
            ini.WriteInteger(s, k, c->currentIndex());
          },
          [](const TSpecIniFile& ini, const std::string& s, const std::string& k, QComboBox* c) {
            c->setCurrentIndex(ReadIndex(ini, s, k, c->currentIndex(), c->count()));
          }),
      ValueKindOf<QSpinBox>("spin edit"),
      // Before the plain list box, which it derives from.
      KindOf<TCheckListBox>(
          "check-list box",
          [](TSpecIniFile& ini, const std::string& s, const std::string& k, TCheckListBox* c) {
            std::string text;
            for (int i = 0; i < c->count(); ++i)
              if (c->Checked(i)) text += c->ItemText(i) + "~";
            ini.WriteString(s, k, text);
          },
          [](const TSpecIniFile& ini, const std::string& s, const std::string& k,
             TCheckListBox* c) {
            // Whole items are compared, so that "Black Sun~" does not check
            // an item "Sun".
            const std::vector<std::string> checked = CheckedItems(ini.ReadString(s, k, ""));
            // Each item is set one way or the other, so marks made before the read do not survive
            // it. Items with equal texts come back checked together if one of them was.
            for (int i = 0; i < c->count(); ++i)
              c->SetChecked(
                  i, std::find(checked.begin(), checked.end(), c->ItemText(i)) != checked.end());
          }),
      KindOf<QListWidget>(
          "list box",
          [](TSpecIniFile& ini, const std::string& s, const std::string& k, QListWidget* c) {
            ini.WriteInteger(s, k, c->currentRow());
          },
          [](const TSpecIniFile& ini, const std::string& s, const std::string& k, QListWidget* c) {
            c->setCurrentRow(ReadIndex(ini, s, k, c->currentRow(), c->count()));
          }),
      ValueKindOf<QScrollBar>("scroll bar"),
      KindOf<QLineEdit>(
          "edit box",
          [](TSpecIniFile& ini, const std::string& s, const std::string& k, QLineEdit* c) {
            ini.WriteString(s, k, FromQt(c->text()));
          },
          [](const TSpecIniFile& ini, const std::string& s, const std::string& k, QLineEdit* c) {
            c->setText(ToQt(ini.ReadString(s, k, FromQt(c->text()))));
          }),
      KindOf<TShape>(
          "shape",
          [](TSpecIniFile& ini, const std::string& s, const std::string& k, TShape* c) {
            ini.WriteInteger(s, k, static_cast<std::int32_t>(c->BrushColor()));
          },
          [](const TSpecIniFile& ini, const std::string& s, const std::string& k, TShape* c) {
            const auto current = static_cast<std::int32_t>(c->BrushColor());
            c->SetBrushColor(static_cast<platform::TColor>(ini.ReadInteger(s, k, current)));
          }),
      ValueKindOf<QSlider>("track bar"),
  };
  return kinds;
}

// The pointer may lead into the registered list, so it holds only until the next register or
// unregister call; a kind's write or read must not make one. Null means that no kind matches, and
// the callers then skip the control.
const ControlStateKind* KindFor(const QObject* control) {
  for (const ControlStateKind& kind : RegisteredKinds())
    if (kind.matches(control)) return &kind;
  for (const ControlStateKind& kind : BuiltInKinds())
    if (kind.matches(control)) return &kind;
  return nullptr;
}

}  // namespace

void RegisterControlStateKind(ControlStateKind kind) {
  // Removing the old entry first keeps names unique in the list. The new kind goes to the end, so
  // replacing one also moves it behind the others in the matching order.
  UnregisterControlStateKind(kind.name);
  RegisteredKinds().push_back(std::move(kind));
}

void UnregisterControlStateKind(const std::string& name) {
  // Only registered kinds are searched: a built-in name such as "shape" removes nothing from the
  // built-in table, and an unknown name changes nothing.
  std::erase_if(RegisteredKinds(), [&](const ControlStateKind& k) { return k.name == name; });
}

void TSpecIniFile::WriteControls(const std::string& section,
                                 const std::vector<QObject*>& controls) {
  for (QObject* control : controls) {
    if (!control || control->objectName().isEmpty()) continue;
    if (const ControlStateKind* kind = KindFor(control))
      kind->write(*this, section, FromQt(control->objectName()), control);
  }
}

// Signals are not blocked, so a setter that changes a control runs the handlers connected to it.
// Such a handler can still see controls later in the list in their old state.
void TSpecIniFile::ReadControls(const std::string& section, const std::vector<QObject*>& controls) {
  for (QObject* control : controls) {
    if (!control || control->objectName().isEmpty()) continue;
    if (const ControlStateKind* kind = KindFor(control))
      kind->read(*this, section, FromQt(control->objectName()), control);
  }
}

}  // namespace pendrel
