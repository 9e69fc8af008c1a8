#pragma once
// The sources the price-file window remembers: entries of texts joined by
// "*". A file entry is name*folder*page (page 0 the text page, where the
// name is the file's full name; 1 the CSI page, the list item; 2 the
// MetaStock page, the security's name); a folder entry is folder*page. The
// folder history "OpenDir.ini" and the file history "OpenDirF.ini" in the
// folder "Ini" hold one entry a line, the newest first, at most 15 each.
#include <string>
#include <vector>

namespace pendrel {

inline constexpr int kSourceHistorySize = 15;
inline constexpr char kFolderHistoryFile[] = "OpenDir.ini";
inline constexpr char kFileHistoryFile[] = "OpenDirF.ini";

std::string FileHistoryEntry(const std::string& name, const std::string& folder, int page);
std::string FolderHistoryEntry(const std::string& folder, int page);
// Word `index` (from 0) of an entry; empty when it has fewer words.
std::string EntryWord(const std::string& entry, int index);
// Word `index` read as a whole decimal number; -1 when it is not one.
int EntryNumber(const std::string& entry, int index);

// The entry moves to the top when the list holds it, otherwise it is put on
// top and the oldest beyond kSourceHistorySize drops out.
void PushHistoryEntry(std::vector<std::string>& list, const std::string& entry);

// The path of a history file ("Ini" under the program folder).
std::string SourceHistoryPath(const char* file_name);
// The non-empty lines of the file, at most kSourceHistorySize; empty when
// it is missing.
std::vector<std::string> ReadSourceHistory(const std::string& path);
// The whole list written through the safe writer (the folder made when
// missing); false when it cannot be.
bool WriteSourceHistory(const std::string& path, const std::vector<std::string>& list);

}  // namespace pendrel
