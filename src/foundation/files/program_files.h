#pragma once
// Where the program's files live and small file services on them. Paths are
// 1251 byte strings with "/" as separator; folders end with "/".
#include <string>
#include <string_view>

namespace pendrel {

// Folder of the ephemeris files below the program folder.
inline constexpr char EphemerisFolderName[] = "EPHEM";

// The program folder followed by `name`, ending with "/": the program folder
// itself for an empty name, program folder + "Temp/" for "Temp". A "\" in the
// name is read as "/". Callers append a file name.
std::string ProgramFilePath(std::string_view name);

// Names of the general settings file and of the stock-index settings file.
std::string IniFileName();
std::string StockIndexIniFileName();

// True when the file exists and its mode has no write bit for its owner (a
// missing file is not read-only). With `show`, a read-only file is also
// reported in a message box: "The file <name> is read only!".
bool CheckReadOnly(const std::string& file_name, bool show);

// Creates `folder` with an "Info.txt" holding `line`, when the folder has no
// "Info.txt" yet. A folder that exists without one is left untouched; any
// failure ends the routine silently.
void WriteFolderInfo(const std::string& folder, const std::string& line);

// True when the file existed, could be opened and was deleted.
bool DeleteFileIfExists(const std::string& file_name);

// Copies the source's bytes into the target, replacing it. False when the
// source is missing or unreadable, or the target cannot be written (a
// read-only target is refused); a failed write leaves an old target as it was.
bool CopyFileBytewise(const std::string& source, const std::string& target);

// `file_name` with the extension of its last part (from its last ".")
// replaced by `extension` (".jpg"); appended when the name has none.
std::string ChangeFileExt(const std::string& file_name, std::string_view extension);

}  // namespace pendrel
