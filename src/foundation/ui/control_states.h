#pragma once
// The kinds of controls whose state TSpecIniFile::WriteControls and
// ReadControls keep, one key per control (its objectName):
//
//   page control  QTabWidget     index of the active page; -1 or an index
//                                outside the pages leaves the page as it is
//   check box     QCheckBox      "1" or "0"
//   combo box     QComboBox      index of the selected item, -1 for none
//   spin edit     QSpinBox       its value
//   list box      QListWidget    index of the current item, -1 for none
//   scroll bar    QScrollBar     its position
//   check-list    TCheckListBox  the text of each checked item followed by "~"
//   edit box      QLineEdit      its text
//   shape         TShape         its brush colour as a signed 32-bit integer
//   track bar     QSlider        its position
//
// A read falls back to the control's current state when the key is missing
// or its value is damaged, except for the check-list box, whose items all end
// unchecked when its key is missing. An index outside the control's items
// counts as damaged.
//
// Further kinds (the program's own controls) are added with
// RegisterControlStateKind; they are tried before the kinds above, so a
// control derived from one of these classes is handled as its own kind.
#include <functional>
#include <string>

class QObject;

namespace pendrel {

class TSpecIniFile;

struct ControlStateKind {
  // Names the kind, for replacing or removing it.
  std::string name;
  // True for a control of this kind.
  std::function<bool(const QObject*)> matches;
  // Keep the state under `key` of `section`, and restore it from there.
  std::function<void(TSpecIniFile&, const std::string& section, const std::string& key, QObject*)>
      write;
  std::function<void(const TSpecIniFile&, const std::string& section, const std::string& key,
                     QObject*)>
      read;
};

// Adds a kind, or replaces the one of the same name.
void RegisterControlStateKind(ControlStateKind kind);
void UnregisterControlStateKind(const std::string& name);

}  // namespace pendrel
