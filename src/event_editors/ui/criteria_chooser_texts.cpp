// The Russian texts that replace the chooser's English ones each time it is
// shown; controls not named here keep their English texts.
#include "event_editors/ui/criteria_chooser.h"
#include "foundation/ui/caption_table.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"

namespace {

// One replacement text for a control, looked up by name at run time. The pointers refer to string
// literals, so rows own nothing and stay valid for the whole run.
struct TTextRow {
  const char* control;
  // Entries of a list count from 0, so a combo box with three choices needs rows 0, 1 and 2.
  int item;  // -1: the caption
  const char8_t* text;
};

// Control names are plain strings, so renaming a control in the form without changing its rows
// here still compiles. Item numbers follow the order of the entries in each combo box:
// {"Asp_ComboBox_FB", 2} is its third entry, and reordering the entries means renumbering the
// rows. No control and item pair occurs twice, so the order of rows does not affect the result.
const TTextRow kShowTexts[] = {
    {"Asp_Label_Title", -1, u8"Планеты образуют аспект"},
    {"Asp_Label_To", -1, u8"к"},
    {"Asp_Label_Coord", -1, u8"Угол в"},
    {"Asp_Label_Direction", -1, u8"Направление"},
    {"Asp_ComboBox_Coord", 0, u8"Гео Долгота"},
    {"Asp_ComboBox_Coord", 1, u8"Пр. Восхожд."},
    {"Asp_ComboBox_Coord", 2, u8"Гелио Долгота"},
    {"Asp_ComboBox_Coord", 3, u8"Гео Широта"},
    {"Asp_ComboBox_Coord", 4, u8"Склонение"},
    {"Asp_ComboBox_Coord", 5, u8"Гелио широта"},
    {"Asp_ComboBox_CM", 0, u8"Аспект в орбе"},
    {"Asp_ComboBox_CM", 1, u8"Аспект кульминирует"},
    {"Asp_ComboBox_FB", 0, u8"Все"},
    {"Asp_ComboBox_FB", 1, u8"Впереди"},
    {"Asp_ComboBox_FB", 2, u8"Позади"},
    {"Mid_Label_Title", -1, u8"Одна из планет образует аспект к средней точке двух других плает"},
    {"Mid_Label_Plus", -1, u8"+"},
    {"Mid_Label_Coord", -1, u8"Угол в"},
    {"Mid_Label_Orb", -1, u8"Orb="},
    {"Mid_ComboBox_Coord", 0, u8"Гео Долгота"},
    {"Mid_ComboBox_Coord", 1, u8"Пр. Восхожд."},
    {"Mid_ComboBox_Coord", 2, u8"Гелио Долгота"},
    {"Mid_ComboBox_CM", 0, u8"Аспект в орбе"},
    {"Mid_ComboBox_CM", 1, u8"Аспект кульминирует"},
    {"Pos_Label_Title", -1, u8"Одна из планет входит в Знак либо в Дом"},
    {"Pos_Label_Or", -1, u8"или"},
    {"Pos_Label_Use", -1, u8"Исп."},
    {"Pos_Label_Mera", -1, u8"Мера"},
    {"Pos_Label_Coord", -1, u8"Угол в"},
    {"Pos_Label_In", -1, u8"В"},
    {"Pos_ComboBox_Houses", 0, u8"Natal Дома"},
    {"Pos_ComboBox_Houses", 1, u8"Transit Дома"},
    {"Pos_ComboBox_Coord", 0, u8"Гео"},
    {"Pos_ComboBox_Coord", 1, u8"Гелио"},
    {"Pos_ComboBox_Mode", 0, u8"Положение"},
    {"Pos_ComboBox_Mode", 1, u8"Вхождение"},
    {"Pat_Label_Title", -1, u8"Планеты образуют Фигуру:"},
    {"Pat_Label_Orb", -1, u8"Orb="},
    {"Pat_GroupBox", -1, u8"Фигура"},
    {"CheckBox9", -1, u8"Большой трин"},
    {"CheckBox10", -1, u8"Большой крест"},
    {"Button_Add", -1, u8"Добавить"},
    {"Button_Clear", -1, u8"Очистить"},
    {"BitBtn_OK", -1, u8"OK"},
    {"Panel_List", -1, u8"Список факторов"},
    {"SpeedButton_Motion", -1, u8"Учитываем скорость планет"},
};

}  // namespace

// Walks the whole table on every call and keeps no record of earlier runs, so texts changed in
// between are overwritten again. Each u8 literal goes through Cp1251 before ToQt, so new rows
// should keep to characters that code page 1251 can hold.
void TWWEv_Iter::ApplyShowTexts() {
  for (const TTextRow& row : kShowTexts)
    pendrel::ApplyCaption(*this, row.control, row.item,
                          pendrel::platform::ToQt(pendrel::platform::Cp1251(row.text)));
}
