// The criteria chooser's orb/step file: the input is "IterOrbStep0.ini".
// Every value read is a finite number, and a table written and read again
// is the same.
#include <cmath>
#include <cstdint>

#include "event_editors/chooser_state.h"
#include "fuzz_support.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pendrel::fuzz::TempFolder();  // the program folder
  pendrel::fuzz::WriteTempFile(pendrel::OrbStepFileName(), pendrel::fuzz::Bytes(data, size));
  pendrel::TOrbStepTable table;
  table.fill(-1);
  pendrel::ReadOrbStepTable(table);
  for (double value : table) Check(std::isfinite(value), "a value read is no finite number");
  Check(pendrel::WriteOrbStepTable(table), "the table cannot be written back");
  pendrel::TOrbStepTable back;
  back.fill(-1);
  pendrel::ReadOrbStepTable(back);
  Check(back == table, "a table written reads back otherwise");
  return 0;
}
