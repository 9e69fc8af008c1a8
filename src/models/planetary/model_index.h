#pragma once
// The listing behind the model index window: the model files of a folder
// that match one or more masks, each with the fields its model name
// carries.
//
// A display line is the file's name + "@" + its model name, so that its
// '@'-separated words are: 1 the file name, 2 the tradable class, 3 the
// description (an optional rating digit 1 to 5 first), 4 the information
// text (lines separated by '^'), 5 the creation date. Empty words keep
// their places.
#include <cstdint>
#include <string>
#include <vector>

namespace pendrel {

struct TModelIndexEntry {
  std::string FileName;  // as found in the folder, without the folder
  std::string Line;      // the display line
};

// For each ';'-separated mask in order, every file of `folder` matching it
// (sorted by name; a file matched by two masks is listed once, under the
// first), its model name read from the file's first section only. A file
// that is no readable model file is listed with an empty model name. The
// process's current folder is not touched.
std::vector<TModelIndexEntry> ListModelFiles(const std::string& folder, const std::string& masks);

// The grid's texts of one display line.
struct TModelIndexRow {
  std::string File;         // word 1 before its first '.', lower-cased
  std::string Tradable;     // word 2
  std::string Description;  // word 3 as it stands (with its rating digit)
  std::string Created;      // word 5
};
TModelIndexRow ModelIndexRow(const std::string& line);
// The lines of the information box: word 4 split at '^'; none when the
// word is empty.
std::vector<std::string> ModelIndexInfo(const std::string& line);
// The rating icon of a description cell: its digit 1 to 5 when the text has
// at least 2 characters and starts with one, else 0.
int ModelRating(const std::string& description);

}  // namespace pendrel
