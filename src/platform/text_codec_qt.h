#pragma once
// The system's 1251 byte strings at the toolkit's edge: Qt speaks Unicode.
#include <QString>
#include <string>
#include <string_view>

namespace pendrel::platform {

// 1251 bytes to a QString and back; a character outside the code page
// becomes '?'.
QString ToQt(std::string_view cp1251);
std::string FromQt(const QString& text);

}  // namespace pendrel::platform
