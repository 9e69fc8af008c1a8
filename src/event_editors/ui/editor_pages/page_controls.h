#pragma once
// Makers of the controls of the editor's pages: each control gets its
// objectName and joins the page's layout with its label, and the two-way
// conversions of the kinds of control most pages share.
#include <QComboBox>
#include <QSpinBox>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "events/definitions/event_templates.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;
class TCheckListBox;
class THEditMask;
class TNumInp;

namespace pendrel::editor_pages {

// The mode list of the aspect pages: in orb (0) or the culmination (1).
inline const std::initializer_list<std::string> kAspectModeTexts = {
    "Find the time when the aspect is in orb", "Find the culmination of the aspect"};

// The page's grid: one row per control, its label in the first column.
QGridLayout* PageGrid(QWidget* page, const std::string& title);
// The items are 1251 texts.
QComboBox* AddCombo(QWidget* page, const char* name, const std::string& label,
                    std::initializer_list<std::string> items);
// 'Natal', 'Transit'.
QComboBox* AddFrameCombo(QWidget* page, const char* name, const std::string& label);
QPushButton* AddButton(QWidget* page, const char* name, const std::string& label);
QCheckBox* AddCheck(QWidget* page, const char* name, const std::string& text);
QSpinBox* AddSpin(QWidget* page, const char* name, const std::string& label, int min, int max);
// An angle mask (degrees, sign allowed where `signed_angle`) or a time mask.
THEditMask* AddAngle(QWidget* page, const char* name, const std::string& label,
                     bool signed_angle = false);
THEditMask* AddTime(QWidget* page, const char* name, const std::string& label);
// A number edit that takes any finite value.
TNumInp* AddNumber(QWidget* page, const char* name, const std::string& label);
TCheckListBox* AddCheckList(QWidget* page, const char* name, const std::string& label);
QLabel* AddLabel(QWidget* page, const char* name, const std::string& text);
// Puts `child` into the next row of the page's grid.
void AddRow(QWidget* page, const std::string& label, QWidget* child);

// A list shown at a stored index: the item, or none when it has no such item.
void ShowIndex(QComboBox* combo, int value);
// The byte a list stores: its item index, or `old` when none is chosen.
std::uint8_t ReadIndex(const QComboBox* combo, std::uint8_t old);
std::int32_t ReadIndex32(const QComboBox* combo, std::int32_t old);
// A spin edit shows a stored number brought into its range. Read back, the
// stored number stays unless the spin edit shows another number than it
// showed for it, so a value outside the range survives an OK that did not
// touch it.
template <typename T>
T ReadSpin(const QSpinBox* spin, T old) {
  const auto shown = std::clamp<long long>(old, spin->minimum(), spin->maximum());
  return spin->value() == shown ? old : static_cast<T>(spin->value());
}
// An angle field in decimal degrees, shown packed D.MMSS; a text that the
// mask cannot read keeps the field's `old` value.
void ShowAngle(THEditMask* mask, double degrees);
double ReadAngle(const THEditMask* mask, double old);

// The working record of kind K (the program's template of that kind), with
// its kind fields.
template <int K>
EventFields<K>& WorkingFields() {
  TEventDef& def = EventTemplates()[static_cast<std::size_t>(K)];
  if (!def.Fields<K>()) def.SetKind(K);
  return *def.Fields<K>();
}
// The frame field `field` of kind K's working record, for a set picker.
template <int K, typename Field>
std::function<std::optional<std::uint8_t>()> FrameOf(Field EventFields<K>::*field) {
  return [field] {
    return std::optional<std::uint8_t>(static_cast<std::uint8_t>(WorkingFields<K>().*field));
  };
}
inline std::uint8_t& WorkingMode(int kind) {
  return EventTemplates()[static_cast<std::size_t>(kind)].CM;
}

}  // namespace pendrel::editor_pages
