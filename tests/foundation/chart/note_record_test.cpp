/*
 * Tests turning note lines into one stored text and back, with the limits on length and the
 * handling of empty lines.
 */
#include "foundation/chart/note_record.h"

#include <gtest/gtest.h>

namespace pendrel {
namespace {

TEST(NoteRecord, LinesRoundTripAndEmptyPiecesAreDropped) {
  TNoteRecord record;
  LinesToNoteRecord({"first", "", "second"}, "Chart name", record);
  // Each line is closed by a carriage return, so the empty one is stored as a lone return and
  // disappears only on reading.
  EXPECT_EQ(record.note, "first\r\rsecond\r");
  std::vector<std::string> lines = {"old"};
  std::string name;
  // The last argument limits the name: 5 cuts "Chart name" to "Chart".
  NoteRecordToLines(record, lines, name, 5);
  EXPECT_EQ(lines, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(name, "Chart");
}

TEST(NoteRecord, LengthsAreBounded) {
  TNoteRecord record;
  LinesToNoteRecord({std::string(100, 'x')}, std::string(90, 'n'), record);
  EXPECT_EQ(record.note.size(), 69u);
  EXPECT_EQ(record.name.size(), 70u);
  // A stored note ends at its zero byte.
  record.note = std::string("ab\rc\0zz", 7);
  std::vector<std::string> lines;
  std::string name;
  NoteRecordToLines(record, lines, name, 100);
  EXPECT_EQ(lines, (std::vector<std::string>{"ab", "c"}));
}

}  // namespace
}  // namespace pendrel
