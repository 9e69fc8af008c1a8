#include "event_editors/ui/editor_pages/editor_texts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "event_editors/ui/events_model_editor.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"

namespace pendrel::editor_pages {
namespace {

using platform::Cp1251;
using platform::ToQt;

// The items of an '&'-separated list; empty items are kept.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> words(1);
  for (char c : text) {
    if (c == '&')
      words.emplace_back();
    else
      words.back() += c;
  }
  return words;
}

struct TEditorText {
  const char* control;  // objectName; "" is the window itself
  std::string text;     // 1251; '&' separates the items of a list
};

// Set once, when the window is made.
const std::vector<TEditorText>& CreationTexts() {
  static const std::vector<TEditorText> rows = {
      {"BitBtn17", Cp1251(u8"Подсказка")},
      {"Fasa_GroupBox_Part", Cp1251(u8"Трети")},
      {"Pos_ComboBox_IngressType",
       Cp1251(u8"Ингрессия&Ингрессия в 1-й градус&Ингрессия в 30-й градус")},
  };
  return rows;
}

// Set every time the window is shown.
const std::vector<TEditorText>& ShowTexts() {
  static const std::vector<TEditorText> rows = {
      {"", Cp1251(u8"Редактор логических моделей")},
      {"Label7", Cp1251(u8"Найти время ")},
      {"Label12", Cp1251(u8"Найти время ")},
      {"EvPage19_Title", Cp1251(u8"Зодиакальная Рецепция")},
      {"EvPage20_Title", Cp1251(u8"Домовая Рецепция")},
      {"EvPage21_Title", Cp1251(u8"Статус Управителя")},
  };
  return rows;
}

void Apply(TWW_EdEv& editor, const std::vector<TEditorText>& rows) {
  for (const TEditorText& row : rows) {
    if (row.control[0] == '\0') {
      editor.setWindowTitle(ToQt(row.text));
      continue;
    }
    QWidget* w = editor.findChild<QWidget*>(row.control);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      const int item = combo->currentIndex();
      combo->clear();
      for (const std::string& word : Split(row.text)) combo->addItem(ToQt(word));
      combo->setCurrentIndex(item < combo->count() ? item : -1);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      label->setText(ToQt(row.text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      button->setText(ToQt(row.text));
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
      group->setTitle(ToQt(row.text));
    }
  }
}

}  // namespace

void ApplyCreationTexts(TWW_EdEv& editor) {
  Apply(editor, CreationTexts());
}
void ApplyShowTexts(TWW_EdEv& editor) {
  Apply(editor, ShowTexts());
}

std::vector<std::string> CoordinateWords(TCoordinateWords list) {
  switch (list) {
    case kZodiacCoordinates:
      return Split(Cp1251(u8"Эклиптика&Пр Восхождение&Гелио&Siderial&In Mundo"));
    case kMotionCoordinates:
      return Split(Cp1251(u8"Эклиптика&Пр Восхождение"));
    case kTenCoordinates:
      return Split(
          Cp1251(u8"Эклиптика&Пр Восхождение&Гелио&Сфер. Угол&Гео Широта&"
                 u8"Склонение&Гелио Широта&Фазы&In Mundo&Dec Long"));
    case kMidpointCoordinates:
      return Split(Cp1251(u8"Эклиптика&Пр Восхождение&Гелио&Declination"));
  }
  return {};
}

std::string ZodiacModeLabel(int mode) {
  return mode == 0 ? Cp1251(u8"в") : Cp1251(u8"Вхождение");
}

}  // namespace pendrel::editor_pages
