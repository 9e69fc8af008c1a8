#pragma once
// The system's 1251 byte strings at the toolkit's edge: Qt speaks Unicode.
#include <QString>
#include <string>
#include <string_view>

namespace pendrel::platform {

// 1251 bytes to a QString and back; a character outside the code page
// becomes '?'. ToQt also reads the marked letters of a path (text_codec.h).
QString ToQt(std::string_view cp1251);
std::string FromQt(const QString& text);
// A path that the toolkit gives (a file dialog's answer, a folder list's
// entry, a file name shown in a list or an edit) as a 1251 path text: a
// letter outside the code page is marked, not turned into '?', so that
// ToQt(FromQtPath(text)) == text and the file calls reach that very file.
std::string FromQtPath(const QString& path);

}  // namespace pendrel::platform
