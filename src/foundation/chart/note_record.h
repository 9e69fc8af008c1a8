#pragma once
// The name and note of a chart as the chart-data dialog keeps them: a name
// of at most 70 characters and a note of at most 69 whose lines are
// separated by CR (code 13).
#include <string>
#include <vector>

namespace pendrel {

struct TNoteRecord {
  std::string name;  // at most 70 characters
  std::string note;  // at most 69 characters; stored zero-terminated
};

// The note's non-empty lines into `lines` (cleared first) and the record's
// name, cut to `max_name_length`, into `name`.
void NoteRecordToLines(const TNoteRecord& record, std::vector<std::string>& lines,
                       std::string& name, int max_name_length);
// The record from lines (each followed by CR, at most 69 characters in all)
// and a name (cut to 70).
void LinesToNoteRecord(const std::vector<std::string>& lines, const std::string& name,
                       TNoteRecord& out);

}  // namespace pendrel
