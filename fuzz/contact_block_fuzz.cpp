// The contact block of a chart record: the input's first 141 bytes (short
// inputs padded with zeros) are a block as a chart file carries it. The
// address and e-mail text keep to their rooms, packing what was read reads
// back the same, and that packed block packs to the same bytes again.
#include <algorithm>
#include <cstdint>
#include <string>

#include "astrology/chart_data/contact_block.h"
#include "fuzz_support.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pendrel::TContactBlock block{};
  std::copy(data, data + std::min(size, block.size()), block.begin());
  const pendrel::TNoteRecord read = pendrel::UnpackContactBlock(block);
  Check(read.name.size() <= pendrel::kContactAddressMax, "an address longer than its room");
  Check(read.note.size() <= pendrel::kContactMailMax, "an e-mail text longer than its room");
  Check(pendrel::ContactMailText(block).size() <= 70, "a mail text longer than 70");
  const pendrel::TContactBlock packed = pendrel::PackContactBlock(read);
  const pendrel::TNoteRecord back = pendrel::UnpackContactBlock(packed);
  Check(back.name == read.name, "the address changed through a block");
  Check(back.note == read.note, "the e-mail text changed through a block");
  Check(pendrel::PackContactBlock(back) == packed, "a packed block packs to other bytes");
  return 0;
}
