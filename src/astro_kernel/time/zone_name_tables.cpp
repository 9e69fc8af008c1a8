#include "astro_kernel/time/zone_name_tables.h"

#include <cmath>

namespace pendrel {

// The kernel stays free of the toolkit, so the Russian names are written as
// their 1251 bytes; the UTF-8 spelling stands beside each.
const std::array<std::string_view, 12> MonthNames = {
    "\xDF\xED\xE2\xE0\xF0\xFC",          // Январь
    "\xD4\xE5\xE2\xF0\xE0\xEB\xFC",      // Февраль
    "\xCC\xE0\xF0\xF2",                  // Март
    "\xC0\xEF\xF0\xE5\xEB\xFC",          // Апрель
    "\xCC\xE0\xE9",                      // Май
    "\xC8\xFE\xED\xFC",                  // Июнь
    "\xC8\xFE\xEB\xFC",                  // Июль
    "\xC0\xE2\xE3\xF3\xF1\xF2",          // Август
    "\xD1\xE5\xED\xF2\xFF\xE1\xF0\xFC",  // Сентябрь
    "\xCE\xEA\xF2\xFF\xE1\xF0\xFC",      // Октябрь
    "\xCD\xEE\xFF\xE1\xF0\xFC",          // Ноябрь
    "\xC4\xE5\xEA\xE0\xE1\xF0\xFC",      // Декабрь
};

const std::array<TimeZoneRow, 22> TimeZoneTable = {{
    // Определенное Пользователем
    {UserDefinedZoneOffset,
     "\xCE\xEF\xF0\xE5\xE4\xE5\xEB\xE5\xED\xED\xEE\xE5 "
     "\xCF\xEE\xEB\xFC\xE7\xEE\xE2\xE0\xF2\xE5\xEB\xE5\xEC"},
    {10.0, "GST or AEST"},
    {9.0, "JST"},
    {9.3, "ACST"},
    {8.0, "AWST or CCT"},
    {7.3, "JT"},
    {7.0, "SSUT"},
    {5.3, "IST"},
    // Среднее Гринвичское
    {0.0, "\xD1\xF0\xE5\xE4\xED\xE5\xE5 \xC3\xF0\xE8\xED\xE2\xE8\xF7\xF1\xEA\xEE\xE5"},
    // Центральное Европейское
    {1.0,
     "\xD6\xE5\xED\xF2\xF0\xE0\xEB\xFC\xED\xEE\xE5 \xC5\xE2\xF0\xEE\xEF\xE5\xE9\xF1\xEA\xEE\xE5"},
    // Восточное Европейское
    {2.0, "\xC2\xEE\xF1\xF2\xEE\xF7\xED\xEE\xE5 \xC5\xE2\xF0\xEE\xEF\xE5\xE9\xF1\xEA\xEE\xE5"},
    // Зимнее Московское
    {3.0, "\xC7\xE8\xEC\xED\xE5\xE5 \xCC\xEE\xF1\xEA\xEE\xE2\xF1\xEA\xEE\xE5"},
    // Летнее Московское
    {4.0, "\xCB\xE5\xF2\xED\xE5\xE5 \xCC\xEE\xF1\xEA\xEE\xE2\xF1\xEA\xEE\xE5"},
    {-3.3, "NST or ADT"},
    {-4.0, "EDT or EWT"},
    {-5.0, "EST"},
    {-5.0, "CDT or CWT"},
    {-6.0, "CST or MDT or MWT"},
    {-7.0, "MST or PDT or PWT"},
    {-8.0, "PST"},
    {-10.0, "AHST"},
    {-10.3, "HST"},
}};

std::optional<ZoneFieldChoice> ZoneFieldForRow(int row) {
  if (row < 1 || row >= static_cast<int>(TimeZoneTable.size())) return std::nullopt;
  const double offset = TimeZoneTable[static_cast<std::size_t>(row)].Offset;
  return ZoneFieldChoice{std::fabs(offset), offset >= 0};
}

}  // namespace pendrel
