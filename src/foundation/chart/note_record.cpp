/*
 * Converts a chart note between one CR-separated text and a list of lines; empty lines are stored
 * but dropped on reading back.
 */
#include "foundation/chart/note_record.h"

#include <algorithm>

namespace pendrel {

namespace {
constexpr std::size_t kNameMax = 70;
constexpr std::size_t kNoteMax = 69;
}  // namespace

void NoteRecordToLines(const TNoteRecord& record, std::vector<std::string>& lines,
                       std::string& name, int max_name_length) {
  lines.clear();
  // The stored note ends at its terminating zero.
  const std::string note = record.note.substr(0, std::min(record.note.find('\0'), kNoteMax));
  std::size_t start = 0;
  while (start <= note.size()) {
    // Without a further CR, find returns npos, which min turns into the size: the last line is
    // still kept, and start becomes size + 1, which ends the loop.
    const std::size_t end = std::min(note.find('\r', start), note.size());
    if (end > start) lines.push_back(note.substr(start, end - start));
    start = end + 1;
  }
  name = record.name.substr(0, static_cast<std::size_t>(std::max(0, max_name_length)));
}

void LinesToNoteRecord(const std::vector<std::string>& lines, const std::string& name,
                       TNoteRecord& out) {
  std::string note;
  for (const std::string& line : lines) note += line + '\r';
  out.note = note.substr(0, kNoteMax);
  out.name = name.substr(0, kNameMax);
}

}  // namespace pendrel
