#pragma once
// The model library and the model folders that the Read Model dialog lists.
//
// The library is the program sub-folder "Events_Lib" with its index
// "db.ini": section "OPTIONS", key "ITEMS", category items joined by "@",
// each a file-name prefix and a display name joined by "^"
// ("A^First@B^Second"). A library model of a category is a file of the
// folder that matches the mask and whose name begins with the prefix and
// "^" (any letter case); it is shown by the second "^"-word of its name cut
// at its first "." ("PLANETS^Moon phases.lmd" shows as "Moon phases").
//
// A library model may hold a section "REPLACE": its key "@OBJECT1" marks a
// placeholder for one body (0 Sun .. 9 Pluto), "@HEADER_OBJECT1" the
// caption of the body chooser. The dialog then hands its caller a prepared
// copy, in the program sub-folder "Ini", in which every "@OBJECT1" reads the
// body's number.
//
// Files are listed and read by their paths; the process's current folder
// is never changed.
#include <optional>
#include <string>
#include <vector>

namespace pendrel {

inline constexpr char kModelLibraryIndex[] = "db.ini";
inline constexpr char kPlaceholderKey[] = "@OBJECT1";
inline constexpr char kPlaceholderCaptionKey[] = "@HEADER_OBJECT1";

// "Events_Lib" and "DYN" below the program folder, ending with "/".
std::string ModelLibraryFolder();
std::string DefaultModelFolder();

struct TModelCategory {
  std::string Prefix;
  std::string Name;
  bool operator==(const TModelCategory&) const = default;
};
// The categories of an index file in their order; none when the file is
// missing or its "ITEMS" is empty.
std::vector<TModelCategory> ReadModelCategories(const std::string& index_file);

struct TModelFile {
  std::string Path;  // folder + file name
  std::string Shown;
  bool operator==(const TModelFile&) const = default;
};
// The files of a folder that match the mask, by name, each shown by its
// name; none when the folder does not exist.
std::vector<TModelFile> ListModelFolder(const std::string& folder, const std::string& mask);
// The library models of the category with that prefix.
std::vector<TModelFile> ListLibraryModels(const std::string& folder, const std::string& mask,
                                          const std::string& prefix);
// The second "^"-word of a file name, cut at its first ".".
std::string LibraryModelShownName(const std::string& file_name);

// The keys of section "REPLACE" of a model file, and the body chooser's
// caption ("REPLACE"/"@HEADER_OBJECT1", empty when missing).
std::vector<std::string> ReadReplaceKeys(const std::string& model_file, std::string& caption);
// "OPTIONS"/"USERNAME", else "OPTIONS"/"Header"; empty when neither.
std::string ReadModelDescription(const std::string& model_file);
// The ".doc" document beside a model file (same folder and name).
std::string ModelDocumentFile(const std::string& model_file);

// The body chooser's items, 0 Sun .. 9 Pluto.
const std::vector<std::string>& PlaceholderBodies();

// Copies the model into the program's "Ini" folder under its own file name,
// with every "@OBJECT1" replaced by `body` when the keys hold that key; the
// copy's full name. Nothing (the file untouched) when the model cannot be
// read or the copy cannot be written.
std::optional<std::string> PreparePlaceholderCopy(const std::string& model_file,
                                                  const std::vector<std::string>& replace_keys,
                                                  int body);

}  // namespace pendrel
