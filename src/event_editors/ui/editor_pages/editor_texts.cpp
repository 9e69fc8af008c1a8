/*
 * Supplies the Russian captions of the events model editor and puts them on its controls. Two
 * tables pair an object name with a text, one for the creation of the window and one for each
 * showing, and both pass through Apply to ApplyCaption. The literals are UTF-8, are held as 1251
 * byte strings and become Qt strings only on application. Controls are found by object name, so
 * renaming one means changing its row here too. CoordinateWords and ZodiacModeLabel stand apart
 * from the tables and merely return words to their caller.
 */
#include "event_editors/ui/editor_pages/editor_texts.h"

#include "event_editors/ui/events_model_editor.h"
#include "foundation/ui/caption_table.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"

namespace pendrel::editor_pages {
namespace {

using platform::Cp1251;
using platform::ToQt;

// The items of an '&'-separated list; empty items are kept.
std::vector<std::string> Split(const std::string& text) {
  // Starting with one empty word keeps back() valid from the first character on. The result has
  // one item more than there are separators: "a&&b" gives "a", "" and "b", and an empty text gives
  // one empty item. Going byte by byte is right because 1251 uses a single byte per character, so
  // '&' cannot be part of another letter.
  std::vector<std::string> words(1);
  for (char c : text) {
    if (c == '&')
      words.emplace_back();
    else
      words.back() += c;
  }
  return words;
}

// The name is a bare pointer, which suits the string literals used below; a name built at run time
// would have to outlive the table.
struct TEditorText {
  const char* control;  // objectName; "" is the window itself
  std::string text;     // 1251; '&' separates the items of a list
};

// The two items of the aspect pages' mode lists.
std::string AspectModes() {
  // Shared by the lists of pages 2, 3, 8 and 16, so a change of wording or order reaches those
  // four together. Position 0 is the time during which the aspect lasts, position 1 the moment of
  // its culmination.
  return Cp1251(u8"Находим время аспектирования&Находим момент кульминации");
}

// Set once, when the window is made: the pages 19 to 29 and the controls
// named with them.
const std::vector<TEditorText>& CreationTexts() {
  // Built on the first call and kept for the rest of the program. Within a list the order of items
  // carries meaning: in ComboBox_TrsTime_Kind, "Между" must stay third, because
  // UpdateCycleControls tests for position 2. Where a long text is split over two literals, the
  // '&' at the end of the first keeps the neighbouring items apart.
  static const std::vector<TEditorText> rows = {
      {"BitBtn17", Cp1251(u8"Подсказка")},
      {"Fasa_GroupBox_Part", Cp1251(u8"Трети")},
      {"Pos_ComboBox_IngressType",
       Cp1251(u8"Ингрессия&Ингрессия в 1-й градус&Ингрессия в 30-й градус")},
      {"EvPage19_Title", Cp1251(u8"Зодиакальная Рецепция")},
      {"EvPage20_Title", Cp1251(u8"Домовая Рецепция")},
      {"EvPage21_Title", Cp1251(u8"Статус Управителя")},
      {"PageControl1", Cp1251(u8"В Знаке&В Доме&Директн./Ретр.&Аспект к Управителю&"
                              u8"Достоинства&Достоинства по Дому&Во включенном доме")},
      {"Rule_DirRetro", Cp1251(u8"Директн.&Ретр.")},
      {"ComboBox_SRule_Dignity1", Cp1251(u8"Управление&Экзальтация&Изгнание&Падение")},
      {"ComboBox_SRule_Dignity2", Cp1251(u8"Управление&Экзальтация&Изгнание&Падение")},
      {"ComboBox_Dignity_Dignity", Cp1251(u8"Управление&Экзальтация&Изгнание&Падение")},
      {"EvPage23_Title", Cp1251(u8"Стеллиум")},
      {"CheckBox_InSector_Arc_Center", Cp1251(u8"используем")},
      {"EvPage24_Title", Cp1251(u8"Достоинства планет")},
      {"ComboBox_Dignity_Zod", Cp1251(u8"Положение в Знаке&Положение в Доме")},
      {"EvPage25_Title", Cp1251(u8"Первый/Последний аспект Луны")},
      {"ComboBox_MoonAspect_Kind",
       Cp1251(u8"Первый аспект&Последний аспект&Аспект перед свободным уходом")},
      {"EvPage26_Title", Cp1251(u8"Аспекты к Астероидам")},
      {"ComboBox_TrsTime_Kind", Cp1251(u8"До&После&Между")},
      {"Label_TrsTime_Years", Cp1251(u8"Лет после дня рождения")},
      {"Label_TrsTime_And", Cp1251(u8"и")},
  };
  return rows;
}

// Set every time the window is shown, by page.
const std::vector<TEditorText>& ShowTexts() {
  // Pos_ComboBox_IngressType appears here as well as in the creation table with the same text.
  // These rows are applied on each showing and so win over the earlier ones; a new wording belongs
  // in both places.
  static const std::vector<TEditorText> rows = {
      {"", Cp1251(u8"Редактор логических моделей")},
      // Page 0.
      {"EvPage0_Title", Cp1251(u8"Одна из планет входит(находится) в один из Знаков или Домов")},
      {"Label7", Cp1251(u8"Найти время ")},
      {"Pos_ComboBox3", Cp1251(u8"Нахождения&Вхождения")},
      {"BitBtn10", Cp1251(u8"Стандартные критерии")},
      {"Pos_ComboBox_HouseNatTr", Cp1251(u8"Natal Дома&Transit Дома")},
      {"Pos_ComboBox_IngressType",
       Cp1251(u8"Ингрессия&Ингрессия в 1-й градус&Ингрессия в 30-й градус")},
      // Page 1.
      {"EvPage1_Title", Cp1251(u8"Движение одной из планет")},
      {"Vel_CheckBox_Dir", Cp1251(u8"Прямое")},
      {"Vel_CheckBox_Retro", Cp1251(u8"Ретрогр.")},
      {"Vel_CheckBox_Stat", Cp1251(u8"Стац.")},
      {"Vel_CheckBox_Slow", Cp1251(u8"Медл.")},
      {"Vel_CheckBox_Fast", Cp1251(u8"Быстрое")},
      {"Vel_CheckBox_Accelerate", Cp1251(u8"Ускоряется")},
      {"Vel_CheckBox_SlowDown", Cp1251(u8"Замедляется")},
      {"Label12", Cp1251(u8"Найти время ")},
      {"Vel_ComboBox3", Cp1251(u8"Планета движется&Изменяет характер движения")},
      {"BitBtn8", Cp1251(u8"Стандартные критерии")},
      // Page 2.
      {"EvPage2_Title", Cp1251(u8"Одна из планет образует аспект к другой планете")},
      {"Asp_CheckBox1", Cp1251(u8"Склад.")},
      {"Asp_CheckBox2", Cp1251(u8"Распад.")},
      {"BitBtn11", Cp1251(u8"Стандартные критерии")},
      {"Asp_ComboBox4", AspectModes()},
      {"Asp_ComboBox_LeftRight", Cp1251(u8"Все&Впереди&Позади")},
      // Page 3.
      {"EvPage3_Title", Cp1251(u8"Планета аспектирует среднюю точку двух других планет")},
      {"Med_ComboBox_ContMera", AspectModes()},
      // Page 4.
      {"EvPage4_Title", Cp1251(u8"Одна из планет находится :")},
      {"Cord_ComboBox_ContMera", Cp1251(u8"Найти время нахождения планеты в интервале&"
                                        u8"Найти время вхождения планеты в интервал")},
      // Page 5.
      {"EvPage5_Title", Cp1251(u8"Одна из планет имеет скорость")},
      {"Vel1_ComboBox_ContMera",
       Cp1251(u8"Найти время когда планета имеет заданную скорость&"
              u8"Найти момент когда планета достигает заданной скорости")},
      // Page 6.
      {"EvPage6_Title", Cp1251(u8"Разность скоростей :")},
      {"VelDif_ComboBox_ContMera",
       Cp1251(u8"Найти время когда разность скоростей в заданных пределах&"
              u8"Найти момент когда разность скоростей достигает заданной величины")},
      // Page 7.
      {"EvPage7_Title", Cp1251(u8"Фазы Планет :")},
      {"Fasa_CheckBox_Part1", Cp1251(u8"1-я треть")},
      {"Fasa_CheckBox_Part2", Cp1251(u8"2-я треть")},
      {"Fasa_CheckBox_Part3", Cp1251(u8"3-я треть")},
      // Page 8.
      {"EvPage8_Title", Cp1251(u8"Угол между двумя планетами равен :")},
      {"Angl_Continue_ComboBox", AspectModes()},
      {"Angl_AspType_ComboBox", Cp1251(u8"Складывающ.&Распадающ.&Без разницы")},
      // Page 9.
      {"EvPage9_Title", Cp1251(u8"Прохождение планеты чарез :")},
      {"Orbit_Orbit_CheckBox0", Cp1251(u8"Перигелий")},
      {"Orbit_Orbit_CheckBox1", Cp1251(u8"Афелий")},
      {"Orbit_Orbit_CheckBox2", Cp1251(u8"Собств. Северный Узел")},
      {"Orbit_Orbit_CheckBox3", Cp1251(u8"Собств. Южный Узел")},
      // Page 10.
      {"EvPage10_Title", Cp1251(u8"Планеты образуют фигуру")},
      // Page 11.
      {"EvPage11_Title", Cp1251(u8"Одна из планет впереди/сзади другой :")},
      {"LeftRight_ComboBox_LeftRight", Cp1251(u8"Впереди&Сзади")},
      // Page 12.
      {"EvPage12_Title", Cp1251(u8"Одна из планет в окружении других :")},
      // Page 13.
      {"EvPage13_Title", Cp1251(u8"Одна из планет приближается/удаляется к/от углу :")},
      {"ComeTo_ComboBox_ComeTo", Cp1251(u8"Приближается&Удаляется")},
      // Pages 14 to 18.
      {"EvPage14_Title", Cp1251(u8"Дни недели")},
      {"EvPage15_Title", Cp1251(u8"Свободный курс Луны")},
      {"EvPage16_Title", Cp1251(u8"Аспект планетарных фигур")},
      {"ComboBox_Pict_Cont", AspectModes()},
      {"EvPage17_Title", Cp1251(u8"Первая планета перед ...")},
      {"EvPage18_Title", Cp1251(u8"Планета во включенном доме")},
  };
  return rows;
}

// A list's rows hold all its items (or tabs), '&'-separated.
void Apply(TWW_EdEv& editor, const std::vector<TEditorText>& rows) {
  // Rows are applied in table order, so if a control were listed twice the later row would decide.
  for (const TEditorText& row : rows) ApplyCaption(editor, row.control, kAllItems, ToQt(row.text));
}

}  // namespace

// The editor's controls must already exist and carry their object names, as the rows refer to them
// by name.
void ApplyCreationTexts(TWW_EdEv& editor) {
  Apply(editor, CreationTexts());
}
void ApplyShowTexts(TWW_EdEv& editor) {
  Apply(editor, ShowTexts());
}

// Returns a fresh list on each call, in 1251 like the tables. Callers depend on the order, since a
// word is identified by its position only.
std::vector<std::string> CoordinateWords(TCoordinateWords list) {
  switch (list) {
    case kZodiacCoordinates:
      return Split(Cp1251(u8"Эклиптика&Пр Восхождение&Гелио&Siderial&In Mundo"));
    case kMotionCoordinates:
      return Split(Cp1251(u8"Эклиптика&Пр Восхождение"));
    case kTenCoordinates:
      // The two literals join into one text before it is split. The '&' closing the first
      // separates "Гео Широта" from "Склонение"; without it the two would merge and nine items
      // would result instead of ten.
      return Split(
          Cp1251(u8"Эклиптика&Пр Восхождение&Гелио&Сфер. Угол&Гео Широта&"
                 u8"Склонение&Гелио Широта&Фазы&In Mundo&Dec Long"));
    case kMidpointCoordinates:
      return Split(Cp1251(u8"Эклиптика&Пр Восхождение&Гелио&Declination"));
  }
  // Reached only with a value outside the four cases; the caller then gets an empty list.
  return {};
}

// Mode 0 gives "в" (in), for a planet's stay in a sign; any other value, 1 as well as 2, gives
// "Вхождение" (entry).
std::string ZodiacModeLabel(int mode) {
  return mode == 0 ? Cp1251(u8"в") : Cp1251(u8"Вхождение");
}

}  // namespace pendrel::editor_pages
